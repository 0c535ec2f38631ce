// The end screens' account of the game: the final ranking by net fortune and
// the chart of every player's fortune over the whole game.
#pragma once

namespace korval {
class Form;
inline constexpr int kFinalRankingWidth = 6000;  // twips added to the right of a screen
// Adds the ranking and the chart in a column of kFinalRankingWidth at `left`,
// from `top` down `height` twips; nothing when the game kept no history.
void AddFinalRanking(Form& form, int left, int top, int height);
}  // namespace korval
