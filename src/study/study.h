// Plays many games of computer players and sums up what happened.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "players/headless_table.h"

namespace korval {

struct StudyOptions {
    long games = 1000;
    std::vector<PersonalityKind> seats;
    int level = 35;
    std::uint64_t seed = 1;
    int jobs = 1;
    long maxPregoes = 2000;
    // Each game is also played saved and resumed at these pregões.
    std::vector<long> resumeAt;
};

// Every game's outcome, in the order of the games whatever the threads.
std::vector<GameOutcome> PlayStudy(const StudyOptions& options);
// With `resumeAt`: how many games played on otherwise once resumed.
long ResumedGamesThatDiffer(const StudyOptions& options);
// The seed of game `index` of a study.
std::uint64_t GameSeed(std::uint64_t seed, long index);

void PrintStudyTable(std::ostream& out, const StudyOptions& options, const std::vector<GameOutcome>& games);
// One Markdown row per level: each seat's share of wins and bankruptcies and
// median net fortune, and how long the games lasted.
struct LevelStudy {
    int level;
    std::vector<GameOutcome> games;
};
void PrintLevelsTable(std::ostream& out, const StudyOptions& options, const std::vector<LevelStudy>& levels);
const char* LevelName(int level);

void WriteStudyCsv(std::ostream& out, const StudyOptions& options, const std::vector<GameOutcome>& games);

}  // namespace korval
