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

#include "core/field.h"
#include "core/history.h"
#include "core/money.h"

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

// Per-player arrays are indexed 1..3; element 0 is unused.
template <typename T>
using PerPlayer = std::array<T, 4>;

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
    std::array<QuotaCompany, 9> QuotaCompanies;
    std::uint8_t SelectedQuotaCompany = 0;
    std::array<PerPlayer<std::int16_t>, 8> LotHoldings{};  // [company][player]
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

    // --- board fields (the controls of Form1 that carry state) ---
    PerPlayer<Field> CarteiRa;        // wallets; tag = last taxed mark
    Field Label17;                    // pregão number; tag = DebtPardonCount
    Field LouRo, LDoLaR, LTBkS;       // gold, dollar, bank-title prices
    std::array<Field, 8> Label12;     // lot company names
    std::array<Field, 8> Label13;     // dividend rates
    std::array<Field, 8> Label14;     // lots available
    Field LCoMPra, LVenDa;            // lot buy and sale prices
    PerPlayer<Field> Op, UoP, FMoP;   // Fundo Federal, Fundo Ultra, Fnd. Mercantil
    std::array<PerPlayer<Field>, 4> BiM;  // [market 1..3][player 1..3]
    std::array<Field, 4> Label10;     // world indexes 1..3
    Field Label11, Label22;           // UoP and FMoP rates
    PerPlayer<Field> Label7;          // FUNCAP shares
    std::array<Field, 8> Label1;      // quota ticker names
    Field Label2, Label3, Label26;    // featured quota company, price, variation
    std::array<Field, 11> Label5;     // quota cells 1..10
    Field Label18, Label20, Label23, Label8;  // lot auction
    Field Label15, Label16, Picture2; // black market
    Field Label21;                    // current player's name
    Field Label9;                     // world-market hint
    PerPlayer<Field> CJoG;            // player buttons
    Field LbLJogadoR;                 // current-player panel
    PerPlayer<Field> Label25;         // "Dv" loan flags
    Field Label24_0;                  // "Mercadorias"
    Field Check1;                     // insured indicator
    Field LTCrediT, LDeBentuRe;       // bank papers
    Field Timer1;                     // auction timer (enabled)
    Field Command14, Command3;        // tags: code 1 used, note lock
    Field Image2;                     // tag: apprentice end
    Field Line1;                      // code-click mark
    Field Board;                      // Form1 itself: caption, tag = TypedKeys

    // The board field behind a Form1 control name ("Label13(2)"), or null.
    Field* BoardField(const std::string& controlName);

    // Every board field with its control name, in board order.
    const std::vector<std::pair<std::string, Field*>>& BoardFields() const { return ordered_; }

    bool IsInGame(int p) const { return CJoG[p].enabled; }

private:
    std::unordered_map<std::string, Field*> byName_;
    std::vector<std::pair<std::string, Field*>> ordered_;
};

// --- reading and writing board values ---
inline Money ReadMoney(const Field& f) { return ParseMoney(f.text); }
inline double ReadReal(const Field& f) { return ParseReal(f.text); }
inline double ReadCount(const Field& f) { return ParseLeadingNumber(f.text); }
inline void Write(Field& f, Money v, TextForm form) { f.text = FormatMoney(v, form); }
inline void WriteReal(Field& f, double v, TextForm form) { f.text = FormatMoney(v, form); }

// A player's name as a 21-character field: padded with blanks or cut.
std::string Name21(const std::string& name);

}  // namespace korval
