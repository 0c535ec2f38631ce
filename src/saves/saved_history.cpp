/*
 * Writes and reads the pregão history of a saved game as arrays of whole numbers.
 * ForEachNamedNumber walks every number of a row in one fixed order, together with the name a
 * script uses for it. The writer (AppendHistoryRow, EncodeHistory) and the reader (DecodeHistory)
 * both go through that walk, so the column order is defined in one place. Money is stored as its
 * raw value and other fields as plain integers. Decoding checks each row's length, each number's
 * type and range, and that pregões rise, and throws through DamagedAt naming the row and the
 * value.
 */
#include "saves/saved_history.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "saves/saved_game.h"

namespace korval {

namespace {

// A number's name within its row, as the script reads it: a field, its
// index (-1 for none) and its player (0 for none).
struct NumberName {
    const char* field;
    int index = -1;
    int player = 0;
    std::string Text() const {
        std::string text = field;
        // With both an index and a player, the index comes first: index 2 of player 1 gives
        // "WorldMarketHoldings(2,1)".
        if (index >= 0 && player > 0) return text + "(" + std::to_string(index) + "," + std::to_string(player) + ")";
        // With only one of the two, that one is shown. Player 2's wallet gives "Wallet(2)", and
        // quota price 0 gives "QuotaPrice(0)", because index 0 still counts as present.
        if (index >= 0 || player > 0) return text + "(" + std::to_string(index >= 0 ? index : player) + ")";
        return text;
    }
};

// Every number of a row with its name, in the order the file holds them.
template <class Row, class Visit>
void ForEachNamedNumber(Row& r, Visit&& visit) {
    visit(r.pregao, NumberName{"Pregao"});
    visit(r.inGame, NumberName{"InGame"});
    // Players are numbered from 1, so the first seat's numbers read as "Wallet(1)" and so on.
    int player = 0;
    for (auto& p : r.players) {
        ++player;
        // These are plain pointers of wallet's type, so every field listed here must have exactly
        // that type. When Row is const, they are const pointers.
        const std::pair<decltype(&p.wallet), const char*> first[] = {
            {&p.wallet, "Wallet"},       {&p.lots, "Lots"},           {&p.quotas, "Quotas"},
            {&p.federalFund, "FederalFund"}, {&p.ultraFund, "UltraFund"}, {&p.mercantilFund, "MercantilFund"},
            {&p.funcap, "Funcap"}};
        for (const auto& [m, name] : first) visit(*m, NumberName{name, -1, player});
        int market = 0;
        // Markets are counted from 1 and named with the market first and then the player.
        for (auto& m : p.worldMarkets) visit(m, NumberName{"WorldMarketHoldings", ++market, player});
        const std::pair<decltype(&p.gold), const char*> rest[] = {
            {&p.gold, "Gold"},           {&p.dollars, "Dollars"},     {&p.tbks, "Tbks"},
            {&p.creditTitles, "CreditTitles"}, {&p.debentures, "Debentures"}, {&p.loansLent, "LoansLent"},
            {&p.loansOwed, "LoansOwed"}, {&p.promissoryDebt, "PromissoryDebt"}, {&p.netFortune, "NetFortune"}};
        for (const auto& [m, name] : rest) visit(*m, NumberName{name, -1, player});
    }
    int i = 0;
    // Quota prices, dividend rates and lots count from 0, while world indexes below count from 1.
    // Script names must use the same bases.
    for (auto& m : r.quotaPrices) visit(m, NumberName{"QuotaPrice", i++});
    i = 0;
    for (auto& m : r.dividendRates) visit(m, NumberName{"DividendRate", i++});
    i = 0;
    for (auto& n : r.lotsAvailable) visit(n, NumberName{"LotsAvailable", i++});
    visit(r.goldPrice, NumberName{"GoldPrice"});
    visit(r.dollarPrice, NumberName{"DollarPrice"});
    visit(r.tbkPrice, NumberName{"TbkPrice"});
    i = 0;
    for (auto& m : r.worldIndexes) visit(m, NumberName{"WorldIndex", ++i});
    const char* rates[] = {"FederalRate", "UopRate", "FmopRate"};
    i = 0;
    // The three fund rates take their names by position, not by index.
    for (auto& m : r.fundRates) visit(m, NumberName{rates[i++]});
}

// Every number of a row, in the order the file holds them.
template <class Row, class Visit>
void ForEachNumber(Row& r, Visit&& visit) {
    ForEachNamedNumber(r, [&visit](auto& v, const NumberName&) { visit(v); });
}

// Counts by walking a default row, so the count always follows whatever ForEachNamedNumber visits.
std::size_t NumbersPerRow() {
    HistoryRow row;
    std::size_t n = 0;
    ForEachNumber(row, [&n](auto&) { ++n; });
    return n;
}

[[noreturn]] void Damaged(std::size_t row, const std::string& value = "") {
    // The message names the row, and the value when one is given: "history[12].Wallet(2)", or just
    // "history[12]".
    throw DamagedAt("history[" + std::to_string(row) + "]" + (value.empty() ? "" : "." + value));
}

}  // namespace

void AppendHistoryRow(std::string& out, const HistoryRow& row) {
    // 24 characters hold any 64-bit integer in decimal, sign included, so to_chars has room for
    // every value.
    char digits[24];
    bool firstNumber = true;
    ForEachNumber(row, [&](const auto& v) {
        std::int64_t n = 0;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Money>)
            n = v.Raw();
        else
            n = v;
        if (!firstNumber) out += ',';
        firstNumber = false;
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    });
}

std::string EncodeHistory(const History& history) {
    // Only the newest rows are written. With 20005 rows, first is 5, and rows 5 to 20004 go out.
    const std::size_t first = history.size() > kMaxSavedHistoryRows ? history.size() - kMaxSavedHistoryRows : 0;
    std::string out = "[";
    for (std::size_t i = first; i < history.size(); ++i) {
        out += i == first ? "\n  [" : ",\n  [";
        AppendHistoryRow(out, history[i]);
        out += ']';
    }
    // An empty history is written as "[]". Otherwise the closing bracket goes on its own line.
    out += history.size() > first ? "\n ]" : "]";
    return out;
}

History DecodeHistory(const nlohmann::json& rows) {
    if (!rows.is_array()) throw DamagedAt("history");
    if (rows.size() > kMaxSavedHistoryRows)
        throw SaveError("o arquivo está danificado (history tem " + std::to_string(rows.size()) +
                        " linhas, mais que as " + std::to_string(kMaxSavedHistoryRows) + " que um jogo guarda)");
    // Computed once, since every row must hold exactly this many numbers.
    const std::size_t perRow = NumbersPerRow();
    History history;
    history.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& numbers = rows[i];
        // The exact length check keeps numbers[k++] below within the array.
        if (!numbers.is_array() || numbers.size() != perRow) Damaged(i);  // the row as a whole
        HistoryRow row;
        std::size_t k = 0;
        ForEachNamedNumber(row, [&](auto& v, const NumberName& name) {
            const nlohmann::json& j = numbers[k++];
            // Any amount Money holds: a long game's prices grow without bound.
            const bool beyond = j.is_number_unsigned() &&
                                j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (!j.is_number_integer() || beyond) Damaged(i, name.Text());
            const std::int64_t n = j.get<std::int64_t>();
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Money>) {
                v = Money::FromRaw(n);
            } else {
                // Narrower fields are checked against their own type's limits before the cast, so
                // nothing is truncated.
                if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) Damaged(i, name.Text());
                v = static_cast<T>(n);
            }
        });
        // Rows follow the pregões; players who never sat hold nothing.
        if (row.pregao < 1 || (!history.empty() && row.pregao <= history.back().pregao)) Damaged(i, "Pregao");
        if (row.inGame > 7) Damaged(i, "InGame");
        history.push_back(row);
    }
    return history;
}

}  // namespace korval
