// The whole game: module values, board-level counters and the board's fields.
//
// A board value is the text of a board field: every write formats (and so
// rounds) the number, every read parses the text back. The board window only
// shows these fields; the rules work on them directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/board_value.h"
#include "core/field.h"
#include "core/history.h"
#include "core/money.h"
#include "core/value_slot.h"

namespace korval {

inline const std::string kAbsentWallet = "KORVAL-III     ";
inline const std::string kBankruptWallet = "FALIDO     ";
inline const std::string kBoardCaption = "     KORVAL-III    TRADORIUM";

struct QuotaCompany {
    std::string name;
    std::array<std::uint8_t, 4> quotas{};  // players 1..3
    Money price = Money::Whole(500);
};

struct Loan {
    std::uint8_t creditLine = 0;
    std::uint8_t termCode = 0;
    Money installment;
    std::int32_t blockedTbks = 0;
};

struct DebentureIssueRecord {
    std::uint8_t debentureTerm = 0;
    std::array<std::int16_t, 4> debentureUnits{};  // players 1..3
    Money redemptionValue;
};

// Per-player arrays are indexed 1..3 (kFirstPlayer..kLastPlayer); element 0
// is unused.
template <typename T>
using PerPlayer = std::array<T, 4>;

inline constexpr int kFirstPlayer = 1;
inline constexpr int kLastPlayer = 3;
inline constexpr int kLotCompanies = 8;     // index 0..7
inline constexpr int kLotsPerCompany = 1000;
inline constexpr int kQuotaCompanies = 9;   // index 0..8
inline constexpr int kQuotaTickerRows = 8;  // index 0..7
inline constexpr int kQuotaCells = 10;      // index 1..10
inline constexpr int kWorldMarkets = 3;     // 1 America, 2 Europe, 3 Asia
// The board keeps the characters of the last keys typed (Form1's tag), as
// many as the longest code needs and a few more.
inline constexpr std::size_t kTypedKeysKept = 18;

struct GameState {
    GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // --- module values ---
    std::uint8_t CurrentPlayer = 1;
    std::uint8_t PlayerCount = 0;
    PerPlayer<std::string> PlayerNames;  // 21 characters once set
    std::uint8_t DifficultyLevel = 35;
    Money FundCapital;
    Money AdministrativeFee;
    std::array<QuotaCompany, kQuotaCompanies> QuotaCompanies;
    std::uint8_t SelectedQuotaCompany = 0;
    std::array<PerPlayer<std::int16_t>, kLotCompanies> LotHoldings{};  // [company][player]
    std::uint8_t SelectedLotCompany = 0;
    std::uint8_t SelectedInvestment = 0;
    PerPlayer<std::int32_t> GoldGrams{};
    PerPlayer<Money> DollarHoldings{};
    PerPlayer<std::int32_t> TbkHoldings{};
    PerPlayer<float> CreditTitleHoldings{};
    PerPlayer<Money> PromissoryDebt{};
    PerPlayer<std::int16_t> PolicyCountdown{};
    PerPlayer<Loan> Loans{};
    DebentureIssueRecord DebentureIssue;
    std::uint8_t RemittanceCooldown = 0;

    // --- board-level counters and working values ---
    std::uint8_t RemittanceCycle = 0;
    std::uint8_t CreditTitleCycle = 0;
    std::int32_t PreviousTbkTotal = 0;
    Money PreviousWalletTotal;
    std::uint8_t AuctionCountdown = 0;
    bool AuctionSettling = false;
    std::uint8_t AuctionIssuerIndex = 0;
    std::string AuctionPaperName;
    std::int16_t AuctionMargin = 0;
    std::uint8_t DealerIndex = 0;
    float ScratchRate = 0;
    Money ScratchAmount;
    std::string VictoryTag;  // the winner's 21-character name and the victory kind

    // One row at the end of every pregão, oldest first (core/history.h).
    std::vector<HistoryRow> History;

    // --- board fields: the controls of Form1 that carry state, by control
    // name. They are what the window shows; the rules reach them through the
    // value names below. ---
    PerPlayer<Field> CarteiRa;
    Field Label17;
    Field LouRo, LDoLaR, LTBkS;
    std::array<Field, kLotCompanies> Label12, Label13, Label14;
    Field LCoMPra, LVenDa;
    PerPlayer<Field> Op, UoP, FMoP;
    std::array<PerPlayer<Field>, kWorldMarkets + 1> BiM;  // [market 1..3][player 1..3]
    std::array<Field, kWorldMarkets + 1> Label10;  // 1..3
    Field Label11, Label22;
    PerPlayer<Field> Label7;
    std::array<Field, kQuotaTickerRows> Label1;
    Field Label2, Label3, Label26;
    std::array<Field, kQuotaCells + 1> Label5;  // 1..10
    Field Label18, Label20, Label23, Label8;
    Field Label15, Label16, Picture2;
    Field Label21;
    Field Label9;
    PerPlayer<Field> CJoG;
    Field LbLJogadoR;
    PerPlayer<Field> Label25;
    Field Label24_0;
    Field Check1;
    Field LTCrediT, LDeBentuRe;
    Field Timer1;
    Field Command14, Command3;
    Field Image2;
    Field Line1;
    Field Board;                          // Form1 itself

    // --- board values by name, bound to the fields above by the one table
    // of values (value_table.cpp) ---
    PerPlayer<BoardValue> Wallet;            // CarteiRa p; writes go through SetWallet
    PerPlayer<BoardValue> LastTaxedWallet;   // CarteiRa p, tag
    BoardValue PregaoCounter;                // Label17
    BoardValue DebtPardonCount;              // Label17, tag
    BoardValue GoldPrice, DollarPrice, TbkPrice;  // LouRo, LDoLaR, LTBkS
    std::array<BoardValue, kLotCompanies> LotCompanyName;    // Label12(i)
    std::array<BoardValue, kLotCompanies> DividendRate;     // Label13(i)
    std::array<BoardValue, kLotCompanies> LotsAvailable;     // Label14(i)
    BoardValue LotBuyPrice, LotSalePrice;         // LCoMPra, LVenDa
    PerPlayer<BoardValue> FederalFund, UltraFund, MercantilFund;  // Op p, UoP p, FMoP p
    std::array<PerPlayer<BoardValue>, kWorldMarkets + 1> WorldMarketHoldings;    // BiM m(p)
    std::array<BoardValue, kWorldMarkets + 1> WorldIndex;        // Label10(m); writes go through SetWorldIndex
    BoardValue UopRate, FmopRate;                 // Label11, Label22
    PerPlayer<BoardValue> FundShare;              // Label7(p)
    std::array<BoardValue, kQuotaTickerRows> QuotaTickerName;   // Label1(j)
    BoardValue FeaturedQuotaCompany;              // Label2
    BoardValue QuotaTickerStep;                   // Label2, tag
    BoardValue FeaturedQuotaPrice;                // Label3
    BoardValue QuotaVariation;                    // Label26
    BoardValue AuctionNotice;                     // Label18: the paper on auction or the buy-back
    BoardValue AuctionBid, AuctionLeader, AuctionSeconds;  // Label20, Label23, Label8
    BoardValue BlackMarketOffer, BlackMarketPrice;         // Label15, Label16
    BoardValue CurrentPlayerName;                 // Label21
    BoardValue WorldMarketHint;                   // Label9
    PerPlayer<BoardValue> PlayerButton;           // CJoG p: the player's name as a 21-character field
    PerPlayer<BoardValue> ComputerSeat;           // CJoG p, tag: "1" Cauteloso, "2" Arrojado, empty for a person
    BoardValue WindowTitle;                       // Form1, caption
    BoardValue TypedKeys;                         // Form1, tag: the last 18 key characters

    // --- board flags: read and written only through board_flags.h ---
    PerPlayer<BoardValue> PlayerInGame;           // CJoG p, enabled
    BoardValue CurrentPlayerPanel;                // LbLJogadoR, back colour
    PerPlayer<BoardValue> LoanFlag;               // Label25(p), back colour
    BoardValue GoodsIndicator;                    // Label24(0), back colour
    BoardValue Insured;                           // Check1, value
    BoardValue CreditTitleWindow;                 // LTCrediT, back colour (and pointer)
    BoardValue DebentureWindow;                   // LDeBentuRe, back colour
    BoardValue AuctionRunning;                    // Timer1, enabled
    BoardValue BlackMarketState;                  // Label15, tag
    BoardValue DealerPicture;                     // Picture2, picture cell
    BoardValue BonusCodeState;                    // Command14, tag: code 1 used
    BoardValue NoteLockOverride;                  // Command3, tag
    BoardValue ApprenticeEnd;                     // Image2, tag
    BoardValue CodeClickMark;                     // Line1, visible
    std::array<BoardValue, kLotCompanies> LotCompanySelection;  // Label12(i), back colour
    std::array<BoardValue, kQuotaCells + 1> QuotaCellOwner;     // Label5(c), back colour
    std::array<BoardValue, kQuotaCells + 1> QuotaCellMark;     // Label5(c), tag

    // Every value of the game by name: module values, board-level values,
    // board values and flags, in board order.
    const std::vector<ValueSlot>& Values() const { return values_; }

    // The board field behind a Form1 control name ("Label13(2)"), or null.
    Field* BoardField(const std::string& controlName);

    // Every board field with its control name, in board order.
    const std::vector<std::pair<std::string, Field*>>& BoardFields() const { return ordered_; }

    bool IsInGame(int p) const { return PlayerInGame[p].field().enabled; }

private:
    void BindValues();  // the table itself, in value_table.cpp
    void Bind(ValueSlot slot);

    std::vector<ValueSlot> values_;
    std::unordered_map<std::string, Field*> byName_;
    std::vector<std::pair<std::string, Field*>> ordered_;
};

// --- reading and writing a field's text directly (dialog fields) ---
inline Money ReadMoney(const Field& f) { return ParseMoney(f.text); }
inline double ReadReal(const Field& f) { return ParseReal(f.text); }
inline double ReadCount(const Field& f) { return ParseLeadingNumber(f.text); }
inline void Write(Field& f, Money v, TextForm form) { f.text = FormatMoney(v, form); }
inline void WriteReal(Field& f, double v, TextForm form) { f.text = FormatMoney(v, form); }

// A player's name as a 21-character field: padded with blanks or cut.
std::string Name21(const std::string& name);

}  // namespace korval
