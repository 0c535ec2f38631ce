#include "core/game_state.h"

#include "core/tables.h"

namespace korval {

namespace {

Field Make(std::string text, Color back = colors::ButtonFace, Color fore = colors::Black) {
    Field f;
    f.text = std::move(text);
    f.back = back;
    f.fore = fore;
    return f;
}

std::string Indexed(const std::string& base, int i) { return base + "(" + std::to_string(i) + ")"; }

}  // namespace

std::string Name21(const std::string& name) {
    // Characters, not bytes: "Alé" is three characters and gets 18 blanks.
    std::size_t chars = 0, end = 0;
    while (end < name.size() && chars < 21) {
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
        ++chars;
    }
    std::string n = name.substr(0, end);
    n.append(21 - chars, ' ');
    return n;
}

GameState::GameState() {
    for (int i = 0; i < 9; ++i) QuotaCompanies[i].name = kQuotaCompanyNames[i];

    for (int p = 1; p <= 3; ++p) {
        CarteiRa[p] = Make(kAbsentWallet, PlayerColor(p));
        CarteiRa[p].tag = "0";
        // The fund and exchange cells show the game's own pointer: a click opens their menu.
        Op[p] = Make("0", PlayerColor(p));
        UoP[p] = Make("0", PlayerColor(p));
        FMoP[p] = Make("0", PlayerColor(p));
        for (int m = 1; m <= 3; ++m) BiM[m][p] = Make("0", PlayerColor(p));
        for (Field* cell : {&Op[p], &UoP[p], &FMoP[p], &BiM[1][p], &BiM[2][p], &BiM[3][p]})
            cell->pointer = Pointer::Custom;
        Label7[p] = Make("0%", PlayerColor(p));
        CJoG[p] = Make("");
        CJoG[p].enabled = p == 1;
        Label25[p] = Make("Dv", colors::DarkRed, colors::Red);
        Label25[p].pointer = Pointer::Hand;
    }
    CarteiRa[1].text = "0,00";

    Label17 = Make("0", colors::White, 0x0000FF);
    Label17.tag = "0";
    LouRo = Make("10", colors::White);
    LDoLaR = Make("1", colors::White);
    LTBkS = Make("6", colors::White);
    for (int i = 0; i < 8; ++i) {
        Label12[i] = Make(kLotCompanyNames[i], colors::PaleCyan);
        Label12[i].pointer = Pointer::Custom;
        Label13[i] = Make(kOpeningDividendRates[i], colors::White);
        Label14[i] = Make("1000", colors::PaleYellow);
    }
    LCoMPra = Make("", colors::PaleGreen, colors::Green);
    LVenDa = Make("", colors::PaleGreen, colors::Green);
    for (int m = 1; m <= 3; ++m) Label10[m] = Make("0", colors::White);
    Label11 = Make("", colors::DarkRed, colors::White);
    Label22 = Make("", colors::DarkRed, colors::White);

    for (int j = 0; j < 8; ++j) Label1[j] = Make(kQuotaCompanyNames[j], kTickerBack[j], kTickerFore[j]);
    Label2 = Make("", colors::PaleYellow, 0xC00000);
    Label3 = Make("", colors::PaleGreen, 0x004000);
    Label26 = Make("", colors::DarkRed, 0xFFFF00);
    for (int c = 1; c <= 10; ++c) {
        Label5[c] = Make("Cota", colors::LightBlue);
        Label5[c].tag = "R";
        Label5[c].pointer = Pointer::Custom;
    }

    Label18 = Make("", colors::Black, 0x00FF00);
    Label20 = Make("", colors::PaleGreen, 0x800000);
    Label23 = Make("0", colors::White, 0x800000);
    Label8 = Make("0", colors::Black, colors::Red);

    Label15 = Make("", colors::Black, 0x00FF00);
    Label15.tag = "Z";
    Label16 = Make("", colors::White);
    Picture2 = Make("");
    Label21 = Make("", colors::Black, 0x00FF00);
    Label9 = Make("", colors::DarkRed, colors::White);

    LbLJogadoR = Make("", colors::Player1);
    Label24_0 = Make("Mercadorias", colors::DarkRed, colors::White);
    Label24_0.pointer = Pointer::Hand;
    Check1 = Make("");
    Check1.enabled = false;
    LTCrediT = Make("Títulos de Crédito", colors::Olive);
    LDeBentuRe = Make("Debêntures do B.K.", colors::Olive);
    LDeBentuRe.pointer = Pointer::Hand;  // whatever its state
    Timer1 = Make("");
    Timer1.enabled = false;
    Command14 = Make("Inv");
    Command14.tag = "X";
    Command3 = Make("Inv");
    Command3.tag = "X";
    Image2 = Make("");
    Image2.pointer = Pointer::Hand;
    Line1 = Make("", colors::Blue, colors::Blue);
    Line1.visible = false;
    Board = Make(kBoardCaption, colors::DarkRed);

    auto bind = [this](const std::string& name, Field& f) {
        byName_[name] = &f;
        ordered_.emplace_back(name, &f);
    };
    for (int p = 1; p <= 3; ++p) {
        const std::string n = std::to_string(p);
        bind("CarteiRa" + n, CarteiRa[p]);
        bind("Op" + n, Op[p]);
        bind("UoP" + n, UoP[p]);
        bind("FMoP" + n, FMoP[p]);
        for (int m = 1; m <= 3; ++m) bind(Indexed("BiM" + std::to_string(m), p), BiM[m][p]);
        bind(Indexed("Label7", p), Label7[p]);
        bind("CJoG" + n, CJoG[p]);
        bind(Indexed("Label25", p), Label25[p]);
        bind(Indexed("Label10", p), Label10[p]);
    }
    for (int i = 0; i < 8; ++i) {
        bind(Indexed("Label12", i), Label12[i]);
        bind(Indexed("Label13", i), Label13[i]);
        bind(Indexed("Label14", i), Label14[i]);
        bind(Indexed("Label1", i), Label1[i]);
    }
    for (int c = 1; c <= 10; ++c) bind(Indexed("Label5", c), Label5[c]);
    bind("Label17", Label17);
    bind("LouRo", LouRo);
    bind("LDoLaR", LDoLaR);
    bind("LTBkS", LTBkS);
    bind("LCoMPra", LCoMPra);
    bind("LVenDa", LVenDa);
    bind("Label11", Label11);
    bind("Label22", Label22);
    bind("Label2", Label2);
    bind("Label3", Label3);
    bind("Label26", Label26);
    bind("Label18", Label18);
    bind("Label20", Label20);
    bind("Label23", Label23);
    bind("Label8", Label8);
    bind("Label15", Label15);
    bind("Label16", Label16);
    bind("Picture2", Picture2);
    bind("Label21", Label21);
    bind("Label9", Label9);
    bind("LbLJogadoR", LbLJogadoR);
    bind("Label24(0)", Label24_0);
    bind("Check1", Check1);
    bind("LTCrediT", LTCrediT);
    bind("LDeBentuRe", LDeBentuRe);
    bind("Timer1", Timer1);
    bind("Command14", Command14);
    bind("Command3", Command3);
    bind("Image2", Image2);
    bind("Line1", Line1);
}

Field* GameState::BoardField(const std::string& controlName) {
    auto it = byName_.find(controlName);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace korval
