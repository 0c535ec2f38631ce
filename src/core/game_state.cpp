/*
 * Sets up a new game's board. The constructor gives every board field its opening text, colours,
 * tag, enabled state and pointer. It then binds the named values to those fields and sets the
 * flags' first states through their helpers. Name21 fits a player name to the 21-character field,
 * and BoardField finds a field by its Form1 control name.
 */
#include "core/game_state.h"

#include "core/board_flags.h"
#include "core/tables.h"

namespace korval {

namespace {

// Only the text and colours are set; tag, flags, value, picture and pointer keep Field's defaults.
Field Make(std::string text, Color back = colors::ButtonFace, Color fore = colors::Black) {
    Field f;
    f.text = std::move(text);
    f.back = back;
    f.fore = fore;
    return f;
}

}  // namespace

std::string Name21(const std::string& name) {
    // Characters, not bytes: "Alé" is three characters and gets 18 blanks.
    std::size_t chars = 0, end = 0;
    // Each pass advances end by one whole character, and chars stops at 21, so a 30-character name
    // keeps its first 21.
    while (end < name.size() && chars < 21) {
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
        ++chars;
    }
    std::string n = name.substr(0, end);
    // chars never exceeds 21, so the padding is 21 - chars blanks, which is zero for a name cut at
    // 21.
    n.append(21 - chars, ' ');
    return n;
}

GameState::GameState() {
    for (int i = 0; i < kQuotaCompanies; ++i) QuotaCompanies[i].name = kQuotaCompanyNames[i];

    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        // Every seat starts absent, with a last-taxed tag of "0"; only player 1 is opened further
        // below.
        CarteiRa[p] = Make(kAbsentWallet, PlayerColor(p));
        CarteiRa[p].tag = "0";
        // The fund and exchange cells show the game's own pointer: a click opens their menu.
        Op[p] = Make("0", PlayerColor(p));
        UoP[p] = Make("0", PlayerColor(p));
        FMoP[p] = Make("0", PlayerColor(p));
        for (int m = 1; m <= kWorldMarkets; ++m) BiM[m][p] = Make("0", PlayerColor(p));
        for (Field* cell : {&Op[p], &UoP[p], &FMoP[p], &BiM[1][p], &BiM[2][p], &BiM[3][p]})
            cell->pointer = Pointer::Custom;
        Label7[p] = Make("0%", PlayerColor(p));
        CJoG[p] = Make("");
        // The enabled flag is the in-game flag, so player 1 is the only one in the game at the
        // start.
        CJoG[p].enabled = p == 1;
        // Dark red is the no-loan colour, so no player starts with a loan flag.
        Label25[p] = Make("Dv", colors::DarkRed, colors::Red);
        Label25[p].pointer = Pointer::Hand;
    }
    CarteiRa[1].text = "0,00";

    Label17 = Make("0", colors::White, 0x0000FF);
    Label17.tag = "0";
    LouRo = Make("10", colors::White);
    LDoLaR = Make("1", colors::White);
    LTBkS = Make("6", colors::White);
    for (int i = 0; i < kLotCompanies; ++i) {
        Label12[i] = Make(kLotCompanyNames[i], colors::PaleCyan);
        Label12[i].pointer = Pointer::Custom;
        Label13[i] = Make(kOpeningDividendRates[i], colors::White);
        // Each company starts with all 1000 of its lots available.
        Label14[i] = Make("1000", colors::PaleYellow);
    }
    LCoMPra = Make("", colors::PaleGreen, colors::Green);
    LVenDa = Make("", colors::PaleGreen, colors::Green);
    for (int m = 1; m <= kWorldMarkets; ++m) Label10[m] = Make("0", colors::White);
    Label11 = Make("", colors::DarkRed, colors::White);
    Label22 = Make("", colors::DarkRed, colors::White);

    // The ticker shows the names of the first 8 of the 9 quota companies.
    for (int j = 0; j < kQuotaTickerRows; ++j) Label1[j] = Make(kQuotaCompanyNames[j], kTickerBack[j], kTickerFore[j]);
    Label2 = Make("", colors::PaleYellow, 0xC00000);
    Label3 = Make("", colors::PaleGreen, 0x004000);
    Label26 = Make("", colors::DarkRed, 0xFFFF00);
    for (int c = 1; c <= kQuotaCells; ++c) {
        Label5[c] = Make("Cota");
        Label5[c].pointer = Pointer::Custom;
    }

    Label18 = Make("", colors::Black, 0x00FF00);
    Label20 = Make("", colors::PaleGreen, 0x800000);
    Label23 = Make("0", colors::White, 0x800000);
    Label8 = Make("0", colors::Black, colors::Red);

    Label15 = Make("", colors::Black, 0x00FF00);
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
    Command3 = Make("Inv");
    Image2 = Make("");
    Image2.pointer = Pointer::Hand;
    Line1 = Make("", colors::Blue, colors::Blue);
    Line1.visible = false;
    Board = Make(kBoardCaption, colors::DarkRed);

    // The flag helpers below write through the bound values, so the binding has to come first.
    BindValues();
    // The flags' first states, by name.
    for (int c = 1; c <= kQuotaCells; ++c) FreeQuotaCell(*this, c);
    SetBlackMarketStage(*this, BlackMarketStage::NoOffer);
    ResetBonusCode(*this);
    RestoreNoteLock(*this);
}

Field* GameState::BoardField(const std::string& controlName) {
    // An unknown control name gives null rather than a new map entry.
    auto it = byName_.find(controlName);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace korval
