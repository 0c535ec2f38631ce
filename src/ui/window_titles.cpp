/*
 * Builds the title the window manager shows for a form. A fixed table maps known form names to a
 * purpose, and those titles join the game's name and that purpose; any other form gets its own
 * caption with surrounding blanks removed, or the game's name alone when the caption is blank.
 */
#include "ui/window_titles.h"

#include <map>

#include "ui/form.h"

namespace korval {

namespace {

const char* const kGame = "KORVAL-III";

// What each window is for, by form name.
const std::map<std::string, const char*>& Purposes() {
    static const std::map<std::string, const char*> purposes = {
        {"FNiVeL", "Nível do jogo"},
        {"OPCompRa", "Compra de lotes"},
        {"OpVenDa", "Venda de lotes"},
        {"TaBela", "Lotes dos jogadores"},
        {"Form2", "Compra e venda de cotas"},
        {"FViToRia", "Vitória"},
        {"frmAbout", "Sobre o jogo"},
        {"BKorVal", "Banco Korval"},
        {"FFunCaP", "FUNCAP"},
        {"InVesTiR", "Investir"},
        {"ResGataR", "Resgatar"},
        {"FOuRo", "Compra de ouro"},
        {"FDoLar", "Compra de dólares"},
        {"FTBkS", "Compra de TBKs"},
        {"FMerCaD", "Balcão de mercadorias"},
        {"NTProM", "Nota promissória"},
        {"FRMLucRo", "Remessa de lucros"},
        {"FTCreDiT", "Títulos de crédito"},
        {"FDebenTuRe", "Debêntures"},
        {"FAPoliCe", "Apólices de seguro"},
        {"FGraficos", "Gráficos"},
    };
    return purposes;
}

std::string Trimmed(const std::string& text) {
    // Only spaces and tabs count as blanks: "  Board \t" gives "Board", and an all-blank text
    // gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string WindowTitle(const Form& form) {
    const auto it = Purposes().find(form.Name());
    if (it != Purposes().end()) return std::string(kGame) + " — " + it->second;
    const std::string caption = Trimmed(form.f->text);
    return caption.empty() ? kGame : caption;
}

}  // namespace korval
