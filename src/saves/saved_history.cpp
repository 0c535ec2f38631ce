#include "saves/saved_history.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "saves/saved_game.h"

namespace korval {

namespace {

// Far beyond any fortune of the game, yet safe to add up and draw.
constexpr std::int64_t kMaxRaw = 1'000'000'000'000'000;  // 10^11 in money

// Every number of a row, in the order the file holds them.
template <class Row, class Visit>
void ForEachNumber(Row& r, Visit&& visit) {
    visit(r.pregao);
    visit(r.inGame);
    for (auto& p : r.players) {
        for (auto* m : {&p.wallet, &p.lots, &p.quotas, &p.federalFund, &p.ultraFund, &p.mercantilFund, &p.funcap})
            visit(*m);
        for (auto& m : p.worldMarkets) visit(m);
        for (auto* m : {&p.gold, &p.dollars, &p.tbks, &p.creditTitles, &p.debentures, &p.loansLent, &p.loansOwed,
                        &p.promissoryDebt, &p.netFortune})
            visit(*m);
    }
    for (auto& m : r.quotaPrices) visit(m);
    for (auto& m : r.dividendRates) visit(m);
    for (auto& n : r.lotsAvailable) visit(n);
    for (auto* m : {&r.goldPrice, &r.dollarPrice, &r.tbkPrice}) visit(*m);
    for (auto& m : r.worldIndexes) visit(m);
    for (auto& m : r.fundRates) visit(m);
}

std::size_t NumbersPerRow() {
    HistoryRow row;
    std::size_t n = 0;
    ForEachNumber(row, [&n](auto&) { ++n; });
    return n;
}

[[noreturn]] void Damaged(std::size_t row) {
    throw SaveError("o arquivo está danificado (valor inválido em history[" + std::to_string(row) + "])");
}

}  // namespace

void AppendHistoryRow(std::string& out, const HistoryRow& row) {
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
    const std::size_t first = history.size() > kMaxSavedHistoryRows ? history.size() - kMaxSavedHistoryRows : 0;
    std::string out = "[";
    for (std::size_t i = first; i < history.size(); ++i) {
        out += i == first ? "\n  [" : ",\n  [";
        AppendHistoryRow(out, history[i]);
        out += ']';
    }
    out += history.size() > first ? "\n ]" : "]";
    return out;
}

History DecodeHistory(const nlohmann::json& rows) {
    if (!rows.is_array() || rows.size() > kMaxSavedHistoryRows) Damaged(0);
    const std::size_t perRow = NumbersPerRow();
    History history;
    history.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& numbers = rows[i];
        if (!numbers.is_array() || numbers.size() != perRow) Damaged(i);
        HistoryRow row;
        std::size_t k = 0;
        ForEachNumber(row, [&](auto& v) {
            const nlohmann::json& j = numbers[k++];
            if (!j.is_number_integer()) Damaged(i);
            if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxRaw)) Damaged(i);
            const std::int64_t n = j.get<std::int64_t>();
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Money>) {
                if (n < -kMaxRaw || n > kMaxRaw) Damaged(i);
                v = Money::FromRaw(n);
            } else {
                if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) Damaged(i);
                v = static_cast<T>(n);
            }
        });
        // Rows follow the pregões; players who never sat hold nothing.
        if (row.pregao < 1 || row.inGame > 7 || (!history.empty() && row.pregao <= history.back().pregao)) Damaged(i);
        history.push_back(row);
    }
    return history;
}

}  // namespace korval
