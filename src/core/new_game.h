#pragma once

namespace korval {
struct Game;

// The board's own initialisation when it is first shown.
void LoadBoard(Game& g);
// Fills the board for the players and runs the first pregão.
void StartNewGame(Game& g);

// Difficulty levels.
inline constexpr int kSupremo = 7;
inline constexpr int kMestreDosMestres = 14;
inline constexpr int kMestre = 21;
inline constexpr int kDificil = 28;
inline constexpr int kMedio = 35;
inline constexpr int kFacil = 42;
inline constexpr int kAprendiz = 49;
inline constexpr int kSuperfacil = 56;
}  // namespace korval
