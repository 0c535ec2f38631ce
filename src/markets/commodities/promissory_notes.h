// Promissory notes: cash for one pregão against the player's bank titles.
// The pregão step settles them (SettlePromissoryNotes).
#pragma once

#include "core/money.h"

namespace korval {
struct Game;

// Notes are issued against two bank titles or more.
inline constexpr int kLeastTitlesForNotes = 2;
// True when player p, in the game, holds the titles notes need.
bool MayIssuePromissoryNote(const Game& g, int p);

// The board's "Promissórias": opens the note dialog NTProM for the current
// player when MayIssuePromissoryNote.
void OpenPromissoryNotes(Game& g);

// What player p may still borrow: the titles at today's price less the notes
// pending. Below 0 when the titles lost value after a note.
Money PromissoryNoteLimit(const Game& g, int p);

// The amount being typed, after one more key: `digit` (0..9) adds itself as
// the last whole korval, -1 adds nothing; then it is cut to the limit, and
// never below 0.
Money TypeNoteAmount(Money amount, int digit, Money limit);

// Pays `amount` (above 0) into the wallet and owes it until the next pregão.
void IssuePromissoryNote(Game& g, int p, Money amount);

}  // namespace korval
