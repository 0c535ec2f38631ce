// Every value of the game's table of values by the name scripts use
// ("CurrentPlayer", "LotHoldings(2,1)", "Loans(1).Installment", "GoldPrice",
// "LoanFlag(2)"), printed in plain C form ("6897.32", "-400", "True",
// "\"text\"", "#FFFFC0"). A store is checked against the value's range.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace korval {

class NamedValues {
public:
    explicit NamedValues(GameState& s);
    ~NamedValues();
    std::optional<std::string> Get(const std::string& name) const;
    // False for an unknown name; a RuleError naming the range for a value of
    // the wrong kind or out of range (nothing is stored then).
    bool Set(const std::string& name, const std::string& value);
    // The module and board-level values, sorted.
    std::vector<std::string> Names() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::string PrintMoney(Money m);
std::string PrintFloat(float v);
// "6897.32" → Money; a RuleError for anything else.
Money ReadPrintedMoney(const std::string& text);

// The whole game as `dump` prints it.
void DumpGame(GameState& s, std::uint64_t randomDraws, std::ostream& out);

}  // namespace korval
