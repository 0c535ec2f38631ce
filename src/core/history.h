// The history of a game: one row kept at the end of every pregão.
//
// Plain data, so that the saved games can write and read it field by field.
// Amounts are Money as the board showed them; a game of 1,000 pregões keeps
// well under 1 MiB of rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/money.h"

namespace korval {

// What one player owned and owed at the end of a pregão, each holding valued
// as the net fortune values it (turn/fortune.h).
struct PlayerFortune {
    Money wallet;
    Money lots;            // lots at the sale price of their company
    Money quotas;          // quotas at their unit price
    Money federalFund, ultraFund, mercantilFund;
    Money funcap;          // the FUNCAP participation's share of the fund's capital
    std::array<Money, 3> worldMarkets{};  // America, Europe, Asia
    Money gold, dollars, tbks;
    Money creditTitles;    // credit-title payments still to come
    Money debentures;      // debenture redemptions still to come
    Money loansLent;       // loans to other players still to be repaid
    Money loansOwed;       // loan instalments still to pay (a positive amount)
    Money promissoryDebt;  // pending notes and their charge (a positive amount)
    Money netFortune;

    bool operator==(const PlayerFortune&) const = default;
};

struct HistoryRow {
    std::int32_t pregao = 0;
    std::uint8_t inGame = 0;  // bit p-1 set while player p is in the game
    std::array<PlayerFortune, 3> players{};  // players[0] is player 1; zero for a player out of the game
    std::array<Money, 9> quotaPrices{};
    std::array<Money, 8> dividendRates{};
    std::array<std::int16_t, 8> lotsAvailable{};
    Money goldPrice, dollarPrice, tbkPrice;
    std::array<Money, 3> worldIndexes{};  // in percent, as the board shows them
    std::array<Money, 3> fundRates{};     // Fundo Federal, Fundo Ultra, Fnd. Mercantil, in percent

    bool InGame(int p) const { return (inGame >> (p - 1)) & 1; }
    const PlayerFortune& Player(int p) const { return players[static_cast<std::size_t>(p - 1)]; }
    PlayerFortune& Player(int p) { return players[static_cast<std::size_t>(p - 1)]; }
    bool operator==(const HistoryRow&) const = default;
};

using History = std::vector<HistoryRow>;

}  // namespace korval
