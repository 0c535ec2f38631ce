// The running game as the rules see it: its state, its random generator and
// the services of whoever shows it.
#pragma once

#include <functional>

#include "core/game_state.h"
#include "core/random.h"
#include "core/services.h"

namespace korval {

struct Game {
    GameState s;
    Random random;
    Services* ui = nullptr;

    double Rnd() { return random.Rnd(); }
};

// Runs one step of a rule; a failing step (RuleError) is skipped and the
// rule goes on with its next step.
template <typename F>
void Try(F&& step) {
    try {
        step();
    } catch (const RuleError&) {
    }
}

// Stores a wallet's text and runs the income tax on it at once.
void SetWallet(Game& g, int p, const std::string& text);
inline void SetWallet(Game& g, int p, Money value, TextForm form) { SetWallet(g, p, FormatMoney(value, form)); }
inline Money Wallet(const Game& g, int p) { return ReadMoney(g.s.CarteiRa[p]); }

// Stores a world index and pays that exchange's return on its holdings.
void SetWorldIndex(Game& g, int market, const std::string& text);

inline bool IsInGame(const Game& g, int p) { return g.s.IsInGame(p); }

}  // namespace korval
