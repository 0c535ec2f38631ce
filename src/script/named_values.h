// The module and board-level values of the game by the names scripts use
// ("CurrentPlayer", "LotHoldings(2,1)", "Loans(1).Installment"), printed in
// plain C form ("6897.32", "-400", "True", "\"text\"").
#pragma once

#include <memory>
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
    // False for an unknown name; a RuleError for a value of the wrong kind.
    bool Set(const std::string& name, const std::string& value);
    std::vector<std::string> Names() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::string PrintMoney(Money m);
std::string PrintFloat(float v);
// "6897.32" → Money; a RuleError for anything else.
Money ReadPrintedMoney(const std::string& text);

}  // namespace korval
