// The running game as the rules see it: its state, its random generator and
// the services of whoever shows it.
#pragma once

#include <functional>
#include <string_view>

#include "core/computer_seats.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/services.h"

namespace korval {

struct Game {
    GameState s;
    Random random;
    // The computer seats' own memory and generators, and their turns' progress.
    ComputerSeats computers;
    Services* ui = nullptr;

    double Rnd() { return random.Rnd(); }
};

// A step of a rule that failed (a text that is not a number, an overflow)
// and is skipped, as the rules ask: it is named to whoever shows the game,
// which prints it when tracing, so that a skip never passes unseen.
void Skip(const Game& g, std::string_view step, std::string_view reason);

// Runs one step of a rule; a failing step (RuleError) is skipped and named,
// and the rule goes on with its next step.
template <typename F>
void Step(const Game& g, std::string_view name, F&& step) {
    try {
        step();
    } catch (const RuleError& e) {
        Skip(g, name, e.what());
    }
}

// Stores a wallet's text and runs the income tax on it at once (defined with
// the tax, core/income_tax.cpp).
void SetWallet(Game& g, int p, std::string_view text);
inline void SetWallet(Game& g, int p, Money value, TextForm form) {
    const NumberText text = FormatNumber(value, form);
    g.s.Wallet[p].parsed().Learn(text);
    SetWallet(g, p, text.Text());
}
inline Money Wallet(const Game& g, int p) { return ReadMoney(g.s.Wallet[p]); }

// Stores a world index and pays that exchange's return on its holdings
// (defined with the exchanges, markets/commodities/world_markets.cpp).
void SetWorldIndex(Game& g, int market, std::string_view text);

inline bool IsInGame(const Game& g, int p) { return g.s.IsInGame(p); }

}  // namespace korval
