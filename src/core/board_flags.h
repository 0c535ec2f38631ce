// The board's flags: states the board keeps in colours, tags and enabled
// states of its fields, and shows by them. This is the one place that knows
// which colour or tag letter means what; every rule asks and sets a state
// by its name.
#pragma once

namespace korval {

struct GameState;

// --- players ---
// A player whose name was accepted takes part; one who goes bankrupt leaves
// for good. The player's button is enabled exactly while in the game.
void AddToGame(GameState& s, int p);
void RemoveFromGame(GameState& s, int p);
// The current-player panel takes the colour of player p.
void ShowCurrentPlayerPanel(GameState& s, int p);

// --- LoanFlag: player p's "Dv" field is light yellow while a loan runs ---
bool LoanRunning(const GameState& s, int p);
bool AnyLoanRunning(const GameState& s);
void RaiseLoanFlag(GameState& s, int p);
void LowerLoanFlag(GameState& s, int p);

// --- GoodsIndicator: "Mercadorias" is red while the current player holds
// goods to sell, dark otherwise ---
bool GoodsIndicatorLit(const GameState& s);
void SetGoodsIndicator(GameState& s, bool lit);

// --- Insured: the board's check box ---
bool InsuredShown(const GameState& s);
void ShowInsured(GameState& s, bool insured);

// --- CreditTitleWindow: "Títulos de Crédito" is light yellow with the hand
// pointer while the titles are on sale, olive otherwise ---
bool CreditTitlesOnSale(const GameState& s);
void OpenCreditTitleWindow(GameState& s);
void CloseCreditTitleWindow(GameState& s);

// --- DebentureWindow: "Debêntures do B.K." ---
bool DebentureOfferOpen(const GameState& s);     // light yellow: subscriptions taken
bool DebentureIssueRunning(const GameState& s);  // lavender
void OpenDebentureOffer(GameState& s);
void MarkDebentureIssueRunning(GameState& s);    // lavender: running until redemption
void CloseDebentureWindow(GameState& s);         // olive

// --- AuctionRunning: the board's one-second timer ---
bool AuctionRunning(const GameState& s);
void SetAuctionRunning(GameState& s, bool running);

// --- BlackMarketState: the tag of the offer text ---
enum class BlackMarketStage {
    NoOffer,   // "Z": nothing pending (also after a deal)
    NewOffer,  // "M": drawn at this pregão
    OldOffer,  // "X": one pregão old
    Other,     // any other tag: the dealer stays away
};
BlackMarketStage BlackMarketStageOf(const GameState& s);
void SetBlackMarketStage(GameState& s, BlackMarketStage stage);

// --- BonusCodeState: board code 1 may be used once between pregões ---
bool BonusCodeUsed(const GameState& s);
void MarkBonusCodeUsed(GameState& s);
void ResetBonusCode(GameState& s);

// --- NoteLockOverride: players with promissory notes may not sell titles on
// the goods desk unless the lock was lifted by its code ---
bool NoteLockLifted(const GameState& s);
void LiftNoteLock(GameState& s);
void RestoreNoteLock(GameState& s);

// --- ApprenticeEnd: the apprentice level's last pregão ends the game
// without asking ---
bool ApprenticeEndSet(const GameState& s);
void SetApprenticeEnd(GameState& s);

// --- CodeClickMark: toggled by each click on a "Dv" field ---
void ToggleCodeClickMark(GameState& s);

// --- LotCompanySelection: the company pointed at shows white, the others
// pale cyan ---
bool LotCompanyHighlighted(const GameState& s, int i);
void HighlightLotCompany(GameState& s, int i, bool on);

// --- QuotaCellOwner and QuotaCellMark: the ten quota cells of the company on
// the ticker, light blue when free, in the owner's colour when taken ---
bool QuotaCellFree(const GameState& s, int c);      // shown free (light blue)
int QuotaCellOwner(const GameState& s, int c);      // the player whose colour it shows, or 0
void FreeQuotaCell(GameState& s, int c);
void GiveQuotaCell(GameState& s, int c, int p);

}  // namespace korval
