/*
 * Writes the game's history as semicolon-separated text. From the players who took part, Columns
 * builds a list of headings, each paired with a function that formats one history row's value.
 * HistoryCsv writes the headings as the first line, then one line per history row, calling every
 * column's function in the same order. Each line therefore has as many cells as the heading line,
 * and lines end in CRLF.
 */
#include "ui/history_csv.h"

#include <functional>
#include <vector>

#include "core/game_state.h"
#include "core/tables.h"
#include "ui/fortune_charts.h"

namespace korval {

namespace {

struct Column {
    std::string heading;
    std::function<std::string(const HistoryRow&)> value;
};

// Every money amount, price, rate and index goes through this same plain-money format.
std::string Amount(Money m) { return FormatMoney(m, TextForm::PlainMoney); }

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(' ');
    // A text made only of blanks gives "", since find_first_not_of returns npos.
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The order is Pregão, then for each player 16 fortune parts with the three world-market holdings
// inserted after FUNCAP. Then come 9 quota prices, a dividend and a lots-available column for each
// of 8 companies, gold, dollar, TBK, 3 indexes and 3 fund rates. With n players that makes 35 +
// 19n columns, 92 for three.
std::vector<Column> Columns(const GameState& s) {
    std::vector<Column> cols = {{"Pregão", [](const HistoryRow& r) { return std::to_string(r.pregao); }}};
    using Part = Money PlayerFortune::*;
    const std::pair<const char*, Part> parts[] = {
        {"Carteira", &PlayerFortune::wallet},           {"Lotes", &PlayerFortune::lots},
        {"Cotas", &PlayerFortune::quotas},              {"Fundo Federal", &PlayerFortune::federalFund},
        {"Fundo Ultra", &PlayerFortune::ultraFund},     {"Fnd. Mercantil", &PlayerFortune::mercantilFund},
        {"FUNCAP", &PlayerFortune::funcap},             {"Ouro", &PlayerFortune::gold},
        {"Dólares", &PlayerFortune::dollars},           {"TBKs", &PlayerFortune::tbks},
        {"Títulos de crédito", &PlayerFortune::creditTitles}, {"Debêntures", &PlayerFortune::debentures},
        {"Empréstimos concedidos", &PlayerFortune::loansLent}, {"Empréstimos a pagar", &PlayerFortune::loansOwed},
        {"Promissórias", &PlayerFortune::promissoryDebt}, {"Patrimônio líquido", &PlayerFortune::netFortune},
    };
    const char* worlds[3] = {"América", "Europa", "Ásia"};
    for (int p : PlayersOfGame(s)) {
        const std::string who = " - " + PlayerName(s, p);
        for (const auto& [name, part] : parts) {
            // Headings join the part and the player, as "Carteira - Jogador 2" for a player with
            // no name.
            cols.push_back({name + who, [p, part](const HistoryRow& r) { return Amount(r.Player(p).*part); }});
            if (part == &PlayerFortune::funcap)
                for (int m = 0; m < 3; ++m)
                    cols.push_back({std::string("Bolsa ") + worlds[m] + who,
                                    [p, m](const HistoryRow& r) { return Amount(r.Player(p).worldMarkets[m]); }});
        }
    }
    for (int i = 0; i < 9; ++i)
        cols.push_back({"Cota " + Trim(kQuotaCompanyNames[i]), [i](const HistoryRow& r) { return Amount(r.quotaPrices[i]); }});
    for (int i = 0; i < 8; ++i) {
        const std::string company = Trim(kLotCompanyNames[i]);
        cols.push_back({"Dividendo " + company, [i](const HistoryRow& r) { return Amount(r.dividendRates[i]); }});
        cols.push_back({"Lotes disponíveis " + company,
                        [i](const HistoryRow& r) { return std::to_string(r.lotsAvailable[i]); }});
    }
    cols.push_back({"Ouro", [](const HistoryRow& r) { return Amount(r.goldPrice); }});
    cols.push_back({"Dólar", [](const HistoryRow& r) { return Amount(r.dollarPrice); }});
    cols.push_back({"TBK", [](const HistoryRow& r) { return Amount(r.tbkPrice); }});
    for (int m = 0; m < 3; ++m)
        cols.push_back({std::string("Índice ") + worlds[m] + " (%)",
                        [m](const HistoryRow& r) { return Amount(r.worldIndexes[m]); }});
    const char* funds[3] = {"Fundo Federal", "Fundo Ultra", "Fnd. Mercantil"};
    for (int k = 0; k < 3; ++k)
        cols.push_back({std::string("Taxa ") + funds[k] + " (%)", [k](const HistoryRow& r) { return Amount(r.fundRates[k]); }});
    return cols;
}

// A heading with ";" or a quote is quoted, as spreadsheets expect.
std::string Cell(const std::string& text) {
    // Text without ";", a quote or a newline is written as it is.
    if (text.find_first_of(";\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Inner quotes are doubled: a"b becomes "a""b".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string HistoryCsv(const GameState& s) {
    const std::vector<Column> cols = Columns(s);
    std::string out;
    for (std::size_t c = 0; c < cols.size(); ++c) out += (c ? ";" : "") + Cell(cols[c].heading);
    out += "\r\n";
    for (const HistoryRow& row : s.History) {
        // Values are written straight, without passing through Cell.
        for (std::size_t c = 0; c < cols.size(); ++c) out += (c ? ";" : "") + cols[c].value(row);
        out += "\r\n";
    }
    return out;
}

}  // namespace korval
