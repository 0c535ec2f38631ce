// The makers of every form model, and small helpers the forms share.
#pragma once

#include <memory>
#include <string>

#include "ui/form.h"

namespace korval {

class Session;
struct Game;

std::unique_ptr<Form> MakeStartScreen(Session& s);      // FIniCiaL
std::unique_ptr<Form> MakeLevelScreen(Session& s);      // FNiVeL
std::unique_ptr<Form> MakeBoard(Session& s);            // Form1
std::unique_ptr<Form> MakeLotPurchase(Session& s);      // OPCompRa
std::unique_ptr<Form> MakeLotSale(Session& s);          // OpVenDa
std::unique_ptr<Form> MakeHoldingsTable(Session& s);    // TaBela
std::unique_ptr<Form> MakeQuotaDialog(Session& s);      // Form2
std::unique_ptr<Form> MakeVictoryScreen(Session& s);    // FViToRia
std::unique_ptr<Form> MakeAboutBox(Session& s);         // frmAbout
std::unique_ptr<Form> MakeBankWindow(Session& s);       // BKorVal
std::unique_ptr<Form> MakeCapitalFundDialog(Session& s); // FFunCaP
std::unique_ptr<Form> MakeInvestDialog(Session& s);     // InVesTiR
std::unique_ptr<Form> MakeRedeemDialog(Session& s);     // ResGataR
std::unique_ptr<Form> MakeGoldPurchase(Session& s);     // FOuRo
std::unique_ptr<Form> MakeDollarPurchase(Session& s);   // FDoLar
std::unique_ptr<Form> MakeTbkPurchase(Session& s);      // FTBkS
std::unique_ptr<Form> MakeGoodsDesk(Session& s);        // FMerCaD
std::unique_ptr<Form> MakePromissoryNote(Session& s);   // NTProM
std::unique_ptr<Form> MakeRemittanceDialog(Session& s); // FRMLucRo
std::unique_ptr<Form> MakeCreditTitleDialog(Session& s); // FTCreDiT
std::unique_ptr<Form> MakeDebentureDialog(Session& s);   // FDebenTuRe
std::unique_ptr<Form> MakePolicyDialog(Session& s);      // FAPoliCe
std::unique_ptr<Form> MakeChartsWindow(Session& s);      // FGraficos

// The hints of a window, set when it is made: what its buttons do and,
// where a click would be refused, why (recomputed before they are shown).
void AddFormHints(Form& form);
// The board's: the fixed ones once, and those that say why a click would be
// refused whenever the board is shown or read.
void SetBoardHints(Form& board);
void RefreshBoardHints(Form& board, const Game& g);

// A label with its text colour and alignment; `transparent` lets the form's
// picture show through.
inline Control& Label(Form& form, const std::string& name, int l, int t, int w, int h, const std::string& text,
                      Color fore = colors::Black, Align align = Align::Left, bool transparent = false) {
    Control& c = form.Add(ControlKind::Label, name, l, t, w, h, text);
    c.own.fore = fore;
    c.align = align;
    c.transparent = transparent;
    return c;
}

inline Control& Button(Form& form, const std::string& name, int l, int t, int w, int h, const std::string& text) {
    return form.Add(ControlKind::Button, name, l, t, w, h, text);
}

}  // namespace korval
