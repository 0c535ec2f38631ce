// The one table of the game's values. Every module value, board-level value,
// board value and board flag is named here once, with where it lives: the
// board's controls, the script driver's named values, its dump and saved
// games are all read from this table.
#include <limits>

#include "core/game_state.h"

namespace korval {

namespace {

// Names an indexed value as the board and script write it: At("Wallet", 2) is "Wallet(2)", and
// At("LotHoldings", 1, 2) is "LotHoldings(1,2)".
std::string At(const std::string& base, int i) { return base + "(" + std::to_string(i) + ")"; }
std::string At(const std::string& base, int i, int j) {
    return base + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

// A slot of `kind` named `name`, its pointer set by the caller.
ValueSlot Named(std::string name, ValueSlot::Kind kind) {
    ValueSlot v;
    v.name = std::move(name);
    v.kind = kind;
    return v;
}

// The pointer's type picks the IntegerRef alternative, so T must be std::uint8_t, std::int16_t or
// std::int32_t. With no bounds given, the slot takes T's whole range, 0 to 255 for a byte. The
// step stays 1.
template <typename T>
ValueSlot Integer(std::string name, T& ref, long long min = std::numeric_limits<T>::min(),
                  long long max = std::numeric_limits<T>::max()) {
    ValueSlot v = Named(std::move(name), ValueSlot::Kind::Integer);
    v.integer = &ref;
    v.min = min;
    v.max = max;
    return v;
}

ValueSlot MoneyValue(std::string name, Money& ref) {
    ValueSlot v = Named(std::move(name), ValueSlot::Kind::Money);
    v.money = &ref;
    return v;
}

ValueSlot Single(std::string name, float& ref) {
    ValueSlot v = Named(std::move(name), ValueSlot::Kind::Single);
    v.single = &ref;
    return v;
}

ValueSlot Flag(std::string name, bool& ref) {
    ValueSlot v = Named(std::move(name), ValueSlot::Kind::Flag);
    v.flag = &ref;
    return v;
}

// A maxChars of 0 sets no limit of the slot's own; HoldsText then caps the text at kMaxFieldText
// characters.
ValueSlot Text(std::string name, std::string& ref, std::size_t maxChars = 0) {
    ValueSlot v = Named(std::move(name), ValueSlot::Kind::Text);
    v.text = &ref;
    v.maxChars = maxChars;
    return v;
}

}  // namespace

void GameState::Bind(ValueSlot slot) {
    // Each board control is listed once, by the first slot bound to it: Wallet and LastTaxedWallet
    // both live on "CarteiRa1", and only Wallet's binding adds it. byName_ finds a control's Field
    // by name, and ordered_ keeps the controls in binding order. "Form1" is kept out of both.
    if (slot.kind == ValueSlot::Kind::Board && slot.control != "Form1" && !byName_.count(slot.control)) {
        byName_[slot.control] = &slot.board.field();
        ordered_.emplace_back(slot.control, &slot.board.field());
    }
    // The registration above reads slot before it is moved into values_, so the move must stay
    // last.
    values_.push_back(std::move(slot));
}

void GameState::BindValues() {
    using K = ValueSlot::Kind;
    values_.reserve(300);  // a few more than are bound below: bound where they will stay
    // A board value: its name, its handle, and the control and property that
    // carry it.
    auto board = [this](std::string name, BoardValue& handle, std::string control, Field& field, Property property) {
        handle = BoardValue(field, property);
        ValueSlot v = Named(std::move(name), K::Board);
        v.board = handle;
        v.control = std::move(control);
        Bind(std::move(v));
    };
    // What the rules read in the value bound last, and the words they write
    // there besides ("" where the board starts empty).
    auto reads = [this](TextRule rule, std::vector<std::string> words = {}, std::size_t maxChars = 0) {
        values_.back().rule = rule;
        values_.back().words = std::move(words);
        values_.back().maxChars = maxChars;
    };
    const auto Amount = TextRule::Amount, Percentage = TextRule::Percent, Count = TextRule::Count,
               Words = TextRule::Words;

    // --- module values ---
    Bind(Integer("CurrentPlayer", CurrentPlayer, kFirstPlayer, kLastPlayer));
    // 0 is accepted here, unlike CurrentPlayer, which starts at kFirstPlayer.
    Bind(Integer("PlayerCount", PlayerCount, 0, kLastPlayer));
    Bind(Integer("DifficultyLevel", DifficultyLevel, 7, 56));
    // The step applies to the slot just bound: with min 7, Holds accepts 7, 14, 21 and so on up to
    // 56, eight levels, and refuses 8.
    values_.back().step = 7;  // the levels go by 7; 56 is the hidden one
    Bind(MoneyValue("FundCapital", FundCapital));
    Bind(MoneyValue("AdministrativeFee", AdministrativeFee));
    // Company selections are zero-based indices, from 0 to one less than the company count.
    Bind(Integer("SelectedQuotaCompany", SelectedQuotaCompany, 0, kQuotaCompanies - 1));
    Bind(Integer("SelectedLotCompany", SelectedLotCompany, 0, kLotCompanies - 1));
    // No bounds are given, so the slot takes the whole range of the field's integer type.
    Bind(Integer("SelectedInvestment", SelectedInvestment));
    Bind(Integer("RemittanceCooldown", RemittanceCooldown, 0, 20));
    // Player values are bound player after player, so values_ holds all of one player's slots
    // before the next player's.
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        Bind(Text(At("PlayerNames", p), PlayerNames[p], 21));
        Bind(Integer(At("GoldGrams", p), GoldGrams[p]));
        Bind(MoneyValue(At("DollarHoldings", p), DollarHoldings[p]));
        Bind(Integer(At("TbkHoldings", p), TbkHoldings[p]));
        Bind(Single(At("CreditTitleHoldings", p), CreditTitleHoldings[p]));
        Bind(MoneyValue(At("PromissoryDebt", p), PromissoryDebt[p]));
        Bind(Integer(At("PolicyCountdown", p), PolicyCountdown[p]));
        const std::string loan = At("Loans", p);
        // Names join with a dot, as in "Loans(1).CreditLine" for player 1, whose credit line runs
        // from 0 to 5.
        Bind(Integer(loan + ".CreditLine", Loans[p].creditLine, 0, 5));
        Bind(Integer(loan + ".TermCode", Loans[p].termCode));
        Bind(MoneyValue(loan + ".Installment", Loans[p].installment));
        Bind(Integer(loan + ".BlockedTbks", Loans[p].blockedTbks));
        Bind(Integer(At("DebentureIssue.DebentureUnits", p), DebentureIssue.debentureUnits[p]));
        // LotHoldings is indexed company first, player second: "LotHoldings(2,1)" is company 2,
        // player 1, holding 0 to kLotsPerCompany lots.
        for (int i = 0; i < kLotCompanies; ++i)
            Bind(Integer(At("LotHoldings", i, p), LotHoldings[i][p], 0, kLotsPerCompany));
    }
    Bind(Integer("DebentureIssue.DebentureTerm", DebentureIssue.debentureTerm));
    Bind(MoneyValue("DebentureIssue.RedemptionValue", DebentureIssue.redemptionValue));
    for (int i = 0; i < kQuotaCompanies; ++i) {
        const std::string company = At("QuotaCompanies", i);
        // Each company's name is limited to 40 characters and its price has no range. Each
        // player's quotas run from 0 to kQuotaCells and are named like
        // "QuotaCompanies(0).Quotas(1)".
        Bind(Text(company + ".Name", QuotaCompanies[i].name, 40));
        Bind(MoneyValue(company + ".Price", QuotaCompanies[i].price));
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
            Bind(Integer(company + At(".Quotas", p), QuotaCompanies[i].quotas[p], 0, kQuotaCells));
    }

    // --- board-level counters and working values ---
    Bind(Integer("RemittanceCycle", RemittanceCycle));
    Bind(Integer("CreditTitleCycle", CreditTitleCycle, 0, 20));
    Bind(Integer("PreviousTbkTotal", PreviousTbkTotal));
    Bind(MoneyValue("PreviousWalletTotal", PreviousWalletTotal));
    Bind(Integer("AuctionCountdown", AuctionCountdown, 0, 90));
    Bind(Flag("AuctionSettling", AuctionSettling));
    Bind(Integer("AuctionIssuerIndex", AuctionIssuerIndex, 0, 34));
    Bind(Text("AuctionPaperName", AuctionPaperName, 100));
    Bind(Integer("AuctionMargin", AuctionMargin));
    Bind(Integer("DealerIndex", DealerIndex, 0, 4));
    Bind(Single("ScratchRate", ScratchRate));
    Bind(MoneyValue("ScratchAmount", ScratchAmount));
    Bind(Text("VictoryTag", VictoryTag, 22));  // the winner's 21-character name and the victory kind

    // --- board values and flags, in board order ---
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        // Some controls carry the player number bare ("CarteiRa1", "Op1"), others as an index
        // ("Label7(1)"); the names follow the controls as they are.
        const std::string n = std::to_string(p);
        board(At("Wallet", p), Wallet[p], "CarteiRa" + n, CarteiRa[p], Property::Text);
        // A wallet reads as an amount, or as one of the two words that mark a seat not in play or
        // a bankrupt one.
        reads(Amount, {kAbsentWallet, kBankruptWallet});
        // The same control carries a second value in its Tag, also read as an amount; Bind does
        // not list the control again.
        board(At("LastTaxedWallet", p), LastTaxedWallet[p], "CarteiRa" + n, CarteiRa[p], Property::Tag);
        reads(Amount);
        board(At("FederalFund", p), FederalFund[p], "Op" + n, Op[p], Property::Text);
        reads(Amount);
        board(At("UltraFund", p), UltraFund[p], "UoP" + n, UoP[p], Property::Text);
        reads(Amount);
        board(At("MercantilFund", p), MercantilFund[p], "FMoP" + n, FMoP[p], Property::Text);
        reads(Amount);
        for (int m = 1; m <= kWorldMarkets; ++m) {
            // "BiM1(2)" is market 1, player 2; markets count from 1.
            board(At("WorldMarketHoldings", m, p), WorldMarketHoldings[m][p], At("BiM" + std::to_string(m), p),
                  BiM[m][p], Property::Text);
            reads(Amount);
        }
        board(At("FundShare", p), FundShare[p], At("Label7", p), Label7[p], Property::Text);
        // The fund share reads as a percentage such as "4,39%". No word is listed, so an empty
        // text is refused.
        reads(Percentage);
        board(At("PlayerButton", p), PlayerButton[p], "CJoG" + n, CJoG[p], Property::Text);
        // Enabled and BackColor values carry no text rule, so no reads call follows them.
        board(At("PlayerInGame", p), PlayerInGame[p], "CJoG" + n, CJoG[p], Property::Enabled);
        board(At("ComputerSeat", p), ComputerSeat[p], "CJoG" + n, CJoG[p], Property::Tag);
        reads(Words, {"", "1", "2"});  // "1" Cauteloso, "2" Arrojado, empty for a person
        board(At("LoanFlag", p), LoanFlag[p], At("Label25", p), Label25[p], Property::BackColor);
        board(At("WorldIndex", p), WorldIndex[p], At("Label10", p), Label10[p], Property::Text);
        reads(Amount);
    }
    for (int i = 0; i < kLotCompanies; ++i) {
        board(At("LotCompanyName", i), LotCompanyName[i], At("Label12", i), Label12[i], Property::Text);
        // One label carries both the name, as its text, and the selection, as its back colour.
        board(At("LotCompanySelection", i), LotCompanySelection[i], At("Label12", i), Label12[i], Property::BackColor);
        board(At("DividendRate", i), DividendRate[i], At("Label13", i), Label13[i], Property::Text);
        reads(Amount);
        board(At("LotsAvailable", i), LotsAvailable[i], At("Label14", i), Label14[i], Property::Text);
        reads(Count);
        board(At("QuotaTickerName", i), QuotaTickerName[i], At("Label1", i), Label1[i], Property::Text);
    }
    // Quota cells are numbered from 1 to kQuotaCells, and each label holds both an owner colour
    // and a tag.
    for (int c = 1; c <= kQuotaCells; ++c) {
        board(At("QuotaCellOwner", c), QuotaCellOwner[c], At("Label5", c), Label5[c], Property::BackColor);
        board(At("QuotaCellMark", c), QuotaCellMark[c], At("Label5", c), Label5[c], Property::Tag);
    }
    // Label17 holds two counters, one in its text and one in its Tag, both whole digits, at most
    // nine of them.
    board("PregaoCounter", PregaoCounter, "Label17", Label17, Property::Text);
    reads(Count);
    board("DebtPardonCount", DebtPardonCount, "Label17", Label17, Property::Tag);
    reads(Count);
    board("GoldPrice", GoldPrice, "LouRo", LouRo, Property::Text);
    reads(Amount);
    board("DollarPrice", DollarPrice, "LDoLaR", LDoLaR, Property::Text);
    reads(Amount);
    board("TbkPrice", TbkPrice, "LTBkS", LTBkS, Property::Text);
    reads(Amount);
    board("LotBuyPrice", LotBuyPrice, "LCoMPra", LCoMPra, Property::Text);
    reads(Amount, {""});
    board("LotSalePrice", LotSalePrice, "LVenDa", LVenDa, Property::Text);
    reads(Amount, {""});
    board("UopRate", UopRate, "Label11", Label11, Property::Text);
    reads(Percentage, {""});
    board("FmopRate", FmopRate, "Label22", Label22, Property::Text);
    reads(Percentage, {""});
    board("FeaturedQuotaCompany", FeaturedQuotaCompany, "Label2", Label2, Property::Text);
    board("QuotaTickerStep", QuotaTickerStep, "Label2", Label2, Property::Tag);
    // The ticker step is a single digit from 1 to 9, or empty, so "10" is refused.
    reads(Words, {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    board("FeaturedQuotaPrice", FeaturedQuotaPrice, "Label3", Label3, Property::Text);
    reads(Amount, {""});
    board("QuotaVariation", QuotaVariation, "Label26", Label26, Property::Text);
    board("AuctionNotice", AuctionNotice, "Label18", Label18, Property::Text);
    board("AuctionBid", AuctionBid, "Label20", Label20, Property::Text);
    reads(Amount, {""});
    board("AuctionLeader", AuctionLeader, "Label23", Label23, Property::Text);
    // The leader is "0" to "3". Unlike the prices, no empty text is listed here, so "" is refused.
    reads(Words, {"0", "1", "2", "3"});
    board("AuctionSeconds", AuctionSeconds, "Label8", Label8, Property::Text);
    reads(Count);
    board("BlackMarketOffer", BlackMarketOffer, "Label15", Label15, Property::Text);
    board("BlackMarketState", BlackMarketState, "Label15", Label15, Property::Tag);
    reads(Words, {"Z", "M", "X"});
    board("BlackMarketPrice", BlackMarketPrice, "Label16", Label16, Property::Text);
    reads(Amount, {""});
    // The picture value carries no text rule.
    board("DealerPicture", DealerPicture, "Picture2", Picture2, Property::Picture);
    board("CurrentPlayerName", CurrentPlayerName, "Label21", Label21, Property::Text);
    board("WorldMarketHint", WorldMarketHint, "Label9", Label9, Property::Text);
    board("CurrentPlayerPanel", CurrentPlayerPanel, "LbLJogadoR", LbLJogadoR, Property::BackColor);
    board("GoodsIndicator", GoodsIndicator, "Label24(0)", Label24_0, Property::BackColor);
    board("Insured", Insured, "Check1", Check1, Property::Value);
    board("CreditTitleWindow", CreditTitleWindow, "LTCrediT", LTCrediT, Property::BackColor);
    board("DebentureWindow", DebentureWindow, "LDeBentuRe", LDeBentuRe, Property::BackColor);
    board("AuctionRunning", AuctionRunning, "Timer1", Timer1, Property::Enabled);
    board("BonusCodeState", BonusCodeState, "Command14", Command14, Property::Tag);
    reads(Words, {"X", "Z"});
    board("NoteLockOverride", NoteLockOverride, "Command3", Command3, Property::Tag);
    reads(Words, {"X", "Z"});
    board("ApprenticeEnd", ApprenticeEnd, "Image2", Image2, Property::Tag);
    board("CodeClickMark", CodeClickMark, "Line1", Line1, Property::Visible);
    // Both Form1 values are bound to the Board field and, by Bind's check, never enter byName_ or
    // ordered_.
    board("WindowTitle", WindowTitle, "Form1", Board, Property::Text);
    board("TypedKeys", TypedKeys, "Form1", Board, Property::Tag);
    // Typed keys follow no rule but keep at most kTypedKeysKept characters, instead of the 400
    // that every other uncapped text gets.
    reads(TextRule::Any, {}, kTypedKeysKept);
}

}  // namespace korval
