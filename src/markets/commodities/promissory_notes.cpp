#include "markets/commodities/promissory_notes.h"

#include <algorithm>

#include "core/game.h"

namespace korval {

bool MayIssuePromissoryNote(const Game& g, int p) {
    return g.s.IsInGame(p) && g.s.TbkHoldings[p] >= kLeastTitlesForNotes;
}

void OpenPromissoryNotes(Game& g) {
    if (MayIssuePromissoryNote(g, g.s.CurrentPlayer)) g.ui->ShowModal("NTProM");
}

Money PromissoryNoteLimit(const Game& g, int p) {
    const GameState& s = g.s;
    return Money::Whole(s.TbkHoldings[p]) * ReadMoney(s.TbkPrice) - s.PromissoryDebt[p];
}

Money TypeNoteAmount(Money amount, int digit, Money limit) {
    if (digit >= 0) {
        // Past the limit the amount is the limit anyway.
        try {
            amount = amount * Money::Whole(10) + Money::Whole(digit);
        } catch (const RuleError&) {
            amount = limit;
        }
    }
    // Titles worth less than the notes pending allow no note, not a negative one.
    return std::clamp(amount, Money(), std::max(limit, Money()));
}

void IssuePromissoryNote(Game& g, int p, Money amount) {
    if (amount <= Money()) return;
    const Money debt = g.s.PromissoryDebt[p] + amount;
    SetWallet(g, p, Wallet(g, p) + amount, TextForm::Grouped);
    g.s.PromissoryDebt[p] = debt;
}

}  // namespace korval
