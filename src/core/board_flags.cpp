/*
 * Each board flag is a read or a write of one property of a board field: a back colour, a tag or
 * text letter, the enabled state, a check value or visibility. A read compares against the single
 * value that means the state, so any other colour or tag reads as its absence. Where a state spans
 * two properties (colour and pointer, colour and mark), the setters change both together.
 */
#include "core/board_flags.h"

#include "core/game_state.h"

namespace korval {

namespace {

// The tag letters the board keeps its states in.
const char* const kTagNoOffer = "Z";
const char* const kTagNewOffer = "M";
const char* const kTagOldOffer = "X";
const char* const kTagCodeFree = "X";
const char* const kTagCodeUsed = "Z";
const char* const kTagLockOn = "X";
const char* const kTagLockLifted = "Z";
const char* const kTagApprenticeEnd = "Aprendiz";
const char* const kTagCellFree = "R";
const char* const kTagCellTaken = "Z";

// field() is const yet returns a mutable Field, so one helper serves both the const readers and
// the setters.
Color& Back(const BoardValue& v) { return v.field().back; }

}  // namespace

void AddToGame(GameState& s, int p) { s.PlayerInGame[p].field().enabled = true; }
void RemoveFromGame(GameState& s, int p) { s.PlayerInGame[p].field().enabled = false; }

void ShowCurrentPlayerPanel(GameState& s, int p) { Back(s.CurrentPlayerPanel) = PlayerColor(p); }

// Only PaleYellow counts as a running loan; DarkRed, or any other colour, reads as none.
bool LoanRunning(const GameState& s, int p) { return Back(s.LoanFlag[p]) == colors::PaleYellow; }

bool AnyLoanRunning(const GameState& s) {
    // Covers kFirstPlayer through kLastPlayer inclusive and stops at the first running loan.
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
        if (LoanRunning(s, p)) return true;
    return false;
}

void RaiseLoanFlag(GameState& s, int p) { Back(s.LoanFlag[p]) = colors::PaleYellow; }
void LowerLoanFlag(GameState& s, int p) { Back(s.LoanFlag[p]) = colors::DarkRed; }

bool GoodsIndicatorLit(const GameState& s) { return Back(s.GoodsIndicator) == colors::Red; }
void SetGoodsIndicator(GameState& s, bool lit) { Back(s.GoodsIndicator) = lit ? colors::Red : colors::DarkRed; }

// Any nonzero value reads as insured; ShowInsured itself writes only 0 or 1.
bool InsuredShown(const GameState& s) { return s.Insured.field().value != 0; }
void ShowInsured(GameState& s, bool insured) { s.Insured.field().value = insured ? 1 : 0; }

// Judged by colour alone; the hand pointer is only set and cleared alongside it.
bool CreditTitlesOnSale(const GameState& s) { return Back(s.CreditTitleWindow) == colors::PaleYellow; }

void OpenCreditTitleWindow(GameState& s) {
    Back(s.CreditTitleWindow) = colors::PaleYellow;
    s.CreditTitleWindow.field().pointer = Pointer::Hand;
}

void CloseCreditTitleWindow(GameState& s) {
    Back(s.CreditTitleWindow) = colors::Olive;
    s.CreditTitleWindow.field().pointer = Pointer::Default;
}

// One colour holds three states: PaleYellow open, LightBlue running, Olive closed. Each reader
// tests a single colour, so Olive reads false in both.
bool DebentureOfferOpen(const GameState& s) { return Back(s.DebentureWindow) == colors::PaleYellow; }
bool DebentureIssueRunning(const GameState& s) { return Back(s.DebentureWindow) == colors::LightBlue; }
void OpenDebentureOffer(GameState& s) { Back(s.DebentureWindow) = colors::PaleYellow; }
void MarkDebentureIssueRunning(GameState& s) { Back(s.DebentureWindow) = colors::LightBlue; }
void CloseDebentureWindow(GameState& s) { Back(s.DebentureWindow) = colors::Olive; }

bool AuctionRunning(const GameState& s) { return s.AuctionRunning.field().enabled; }
void SetAuctionRunning(GameState& s, bool running) { s.AuctionRunning.field().enabled = running; }

// The whole tag text is compared, so a tag with extra characters falls to Other.
BlackMarketStage BlackMarketStageOf(const GameState& s) {
    const std::string& tag = s.BlackMarketState.Text();
    if (tag == kTagNoOffer) return BlackMarketStage::NoOffer;
    if (tag == kTagNewOffer) return BlackMarketStage::NewOffer;
    if (tag == kTagOldOffer) return BlackMarketStage::OldOffer;
    return BlackMarketStage::Other;
}

void SetBlackMarketStage(GameState& s, BlackMarketStage stage) {
    switch (stage) {
        case BlackMarketStage::NoOffer: s.BlackMarketState.SetText(kTagNoOffer); break;
        case BlackMarketStage::NewOffer: s.BlackMarketState.SetText(kTagNewOffer); break;
        case BlackMarketStage::OldOffer: s.BlackMarketState.SetText(kTagOldOffer); break;
        case BlackMarketStage::Other: break;  // only a script sets other tags
    }
}

// Only the used tag counts; any other text reads as unused.
bool BonusCodeUsed(const GameState& s) { return s.BonusCodeState.Text() == kTagCodeUsed; }
void MarkBonusCodeUsed(GameState& s) { s.BonusCodeState.SetText(kTagCodeUsed); }
void ResetBonusCode(GameState& s) { s.BonusCodeState.SetText(kTagCodeFree); }

// Any text but the lifted tag leaves the lock on.
bool NoteLockLifted(const GameState& s) { return s.NoteLockOverride.Text() == kTagLockLifted; }
void LiftNoteLock(GameState& s) { s.NoteLockOverride.SetText(kTagLockLifted); }
void RestoreNoteLock(GameState& s) { s.NoteLockOverride.SetText(kTagLockOn); }

bool ApprenticeEndSet(const GameState& s) { return s.ApprenticeEnd.Text() == kTagApprenticeEnd; }
void SetApprenticeEnd(GameState& s) { s.ApprenticeEnd.SetText(kTagApprenticeEnd); }

void ToggleCodeClickMark(GameState& s) {
    Field& mark = s.CodeClickMark.field();
    mark.visible = !mark.visible;
}

// Only White counts as highlighted; switching it off writes PaleCyan.
bool LotCompanyHighlighted(const GameState& s, int i) { return Back(s.LotCompanySelection[i]) == colors::White; }

void HighlightLotCompany(GameState& s, int i, bool on) {
    Back(s.LotCompanySelection[i]) = on ? colors::White : colors::PaleCyan;
}

bool QuotaCellFree(const GameState& s, int c) { return Back(s.QuotaCellOwner[c]) == colors::LightBlue; }

// Players are scanned in order and the first whose colour the cell shows is returned. A free cell
// or an unknown colour gives 0, and if two players shared a colour the lower number would win.
int QuotaCellOwner(const GameState& s, int c) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
        if (Back(s.QuotaCellOwner[c]) == PlayerColor(p)) return p;
    return 0;
}

// Colour and mark tag change together, so both show the same ownership.
void FreeQuotaCell(GameState& s, int c) {
    Back(s.QuotaCellOwner[c]) = colors::LightBlue;
    s.QuotaCellMark[c].SetText(kTagCellFree);
}

void GiveQuotaCell(GameState& s, int c, int p) {
    Back(s.QuotaCellOwner[c]) = PlayerColor(p);
    s.QuotaCellMark[c].SetText(kTagCellTaken);
}

}  // namespace korval
