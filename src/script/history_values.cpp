/*
 * Answers script names about the history and the standings: "Standings", "History.Count",
 * "NetFortune(p)" and "History(pregão).Field(...)". Indexed names are split by SplitIndexes and
 * checked by Index, which throws RuleError when an index is out of range. A name of the wrong
 * shape returns nullopt, so the caller can try other lookups. Field names and index bases match
 * those saved_history gives each number of a row.
 */
#include "script/history_values.h"

#include <climits>
#include <map>
#include <vector>

#include "core/game_state.h"
#include "script/named_values.h"
#include "ui/words.h"
#include "turn/fortune.h"

namespace korval {

namespace {

// "Name(1,2)" → "Name" and {1, 2}; false when the indexes are not numbers.
bool SplitIndexes(const std::string& text, std::string& base, std::vector<long long>& indexes) {
    const auto open = text.find('(');
    // Without a parenthesis, the whole text is the base and there are no indexes.
    if (open == std::string::npos) {
        base = text;
        return true;
    }
    // An unclosed parenthesis, as in "Wallet(2", is not a name of this form.
    if (text.back() != ')') return false;
    base = text.substr(0, open);
    // Takes the text between the parentheses: "Name(1,2)" gives "1,2".
    std::string inside = text.substr(open + 1, text.size() - open - 2);
    std::size_t start = 0;
    while (true) {
        const auto comma = inside.find(',', start);
        const std::string part = inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Kept whole: an index beyond an int is out of range, never wrapped onto a small one.
        long long v = 0;
        // Any part ParseWholeNumber rejects makes the whole name fail.
        if (!ParseWholeNumber(part, LLONG_MIN, LLONG_MAX, v)) return false;
        indexes.push_back(v);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

using PlayerAmount = Money PlayerFortune::*;
const std::map<std::string, PlayerAmount>& PlayerFields() {
    // Maps each field name to a member of PlayerFortune, read from the row's player.
    static const std::map<std::string, PlayerAmount> fields = {
        {"Wallet", &PlayerFortune::wallet},
        {"Lots", &PlayerFortune::lots},
        {"Quotas", &PlayerFortune::quotas},
        {"FederalFund", &PlayerFortune::federalFund},
        {"UltraFund", &PlayerFortune::ultraFund},
        {"MercantilFund", &PlayerFortune::mercantilFund},
        {"Funcap", &PlayerFortune::funcap},
        {"Gold", &PlayerFortune::gold},
        {"Dollars", &PlayerFortune::dollars},
        {"Tbks", &PlayerFortune::tbks},
        {"CreditTitles", &PlayerFortune::creditTitles},
        {"Debentures", &PlayerFortune::debentures},
        {"LoansLent", &PlayerFortune::loansLent},
        {"LoansOwed", &PlayerFortune::loansOwed},
        {"PromissoryDebt", &PlayerFortune::promissoryDebt},
        {"NetFortune", &PlayerFortune::netFortune},
    };
    return fields;
}

int Index(const std::vector<long long>& ix, std::size_t k, int lo, int hi) {
    // The k-th index must exist and lie within [lo, hi]. For "Wallet(4)" the message is "index out
    // of range: 4", and a missing index shows 0.
    if (ix.size() <= k || ix[k] < lo || ix[k] > hi)
        throw RuleError("index out of range: " + std::to_string(ix.size() > k ? ix[k] : 0));
    return static_cast<int>(ix[k]);
}

std::optional<std::string> RowField(const HistoryRow& row, const std::string& field) {
    std::string base;
    std::vector<long long> ix;
    if (!SplitIndexes(field, base, ix)) return std::nullopt;
    const auto player = PlayerFields().find(base);
    if (player != PlayerFields().end() && ix.size() == 1)
        return PrintMoney(row.Player(Index(ix, 0, 1, 3)).*(player->second));
    if (base == "WorldMarketHoldings" && ix.size() == 2)
        return PrintMoney(row.Player(Index(ix, 1, 1, 3)).worldMarkets[Index(ix, 0, 1, 3) - 1]);
    if (base == "InGame" && ix.size() == 1) return row.InGame(Index(ix, 0, 1, 3)) ? "True" : "False";
    // Plain values take no index. "GoldPrice(1)" falls through to nullopt.
    if (ix.empty()) {
        if (base == "Pregao") return std::to_string(row.pregao);
        if (base == "GoldPrice") return PrintMoney(row.goldPrice);
        if (base == "DollarPrice") return PrintMoney(row.dollarPrice);
        if (base == "TbkPrice") return PrintMoney(row.tbkPrice);
        if (base == "FederalRate") return PrintMoney(row.fundRates[0]);
        if (base == "UopRate") return PrintMoney(row.fundRates[1]);
        if (base == "FmopRate") return PrintMoney(row.fundRates[2]);
    } else if (ix.size() == 1) {
        // Quota prices accept 0 to 8. Dividend rates and lots accept 0 to 7, and world indexes
        // accept 1 to 3.
        if (base == "QuotaPrice") return PrintMoney(row.quotaPrices[Index(ix, 0, 0, 8)]);
        if (base == "DividendRate") return PrintMoney(row.dividendRates[Index(ix, 0, 0, 7)]);
        if (base == "LotsAvailable") return std::to_string(row.lotsAvailable[Index(ix, 0, 0, 7)]);
        if (base == "WorldIndex") return PrintMoney(row.worldIndexes[Index(ix, 0, 1, 3) - 1]);
    }
    return std::nullopt;
}

std::string StandingsText(const GameState& s) {
    std::string text;
    int place = 0;
    for (const Standing& st : Standings(s)) {
        // Names are trimmed of their padding spaces.
        std::string name = s.PlayerNames[st.player];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!text.empty()) text += " | ";
        if (st.bankrupt) {
            // Bankrupt players are listed without taking a place, so the next solvent player still
            // gets the next number.
            text += "- " + name + " FALIDO";
            continue;
        }
        // Only a positive change gets "+". Zero and negative changes are printed as PrintMoney
        // writes them.
        const std::string sign = st.change > Money() ? "+" : "";
        text += std::to_string(++place) + ". " + name + " " + PrintMoney(st.netFortune) + " (" + sign +
                PrintMoney(st.change) + ")";
    }
    return Quote(text);
}

}  // namespace

std::optional<std::string> HistoryValue(const GameState& s, const std::string& name) {
    if (name == "Standings") return StandingsText(s);
    if (name == "History.Count") return std::to_string(s.History.size());
    if (name.rfind("NetFortune(", 0) == 0) {
        std::string base;
        std::vector<long long> ix;
        if (!SplitIndexes(name, base, ix) || ix.size() != 1) return std::nullopt;
        // Computed from the current state through NetFortune, not from a history row. The player
        // must be 1 to 3.
        return PrintMoney(NetFortune(s, Index(ix, 0, 1, 3)));
    }
    if (name.rfind("History(", 0) != 0) return std::nullopt;
    // For "History(12).Wallet(2)", close is 11. The pregão is then the text from position 8, just
    // past "History(", up to close.
    const auto close = name.find(").");
    if (close == std::string::npos) return std::nullopt;
    const std::string number = name.substr(8, close - 8);
    // Only digits and '-' are accepted here, so other text returns nullopt instead of an error.
    if (number.empty() || number.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
    long long pregao = 0;
    // A pregão beyond an int is none the game held, never one wrapped onto a small number.
    const HistoryRow* row =
        ParseWholeNumber(number, INT_MIN, INT_MAX, pregao) ? HistoryOf(s, static_cast<int>(pregao)) : nullptr;
    // A well-formed name for a missing pregão is an error, not an unknown name.
    if (!row) throw RuleError("no history row for pregão " + Clip(number));
    // The text after ")." is resolved by RowField, and an unknown field name gives nullopt.
    return RowField(*row, name.substr(close + 2));
}

}  // namespace korval
