// The difficulty levels, by the codes the start screen stores.
#pragma once

#include <array>

namespace korval {

inline constexpr int kSupremo = 7;
inline constexpr int kMestreDosMestres = 14;
inline constexpr int kMestre = 21;
inline constexpr int kDificil = 28;
inline constexpr int kMedio = 35;
inline constexpr int kFacil = 42;
inline constexpr int kAprendiz = 49;
inline constexpr int kSuperfacil = 56;  // the hidden level

// The SUSSEG broker sells no policy at the two hardest levels.
constexpr bool InsuranceOffered(int level) { return level != kSupremo && level != kMestreDosMestres; }

// The level picture: a band of pointer heights (twips inside the picture,
// both ends excluded) per level, easiest first; clicks between bands choose
// nothing.
struct LevelBand {
    int code;
    const char* name;
    int top, bottom;
};
inline constexpr std::array<LevelBand, 7> kLevelBands = {{{kAprendiz, "Aprendiz", 0, 375},
                                                          {kFacil, "Fácil", 480, 750},
                                                          {kMedio, "Médio", 840, 1125},
                                                          {kDificil, "Difícil", 1215, 1620},
                                                          {kMestre, "Mestre", 1665, 1980},
                                                          {kMestreDosMestres, "Mestre dos Mestres", 2055, 2400},
                                                          {kSupremo, "Supremo", 2475, 2880}}};

}  // namespace korval
