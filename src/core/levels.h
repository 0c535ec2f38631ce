// The difficulty levels, by the codes the start screen stores.
#pragma once

namespace korval {

inline constexpr int kSupremo = 7;
inline constexpr int kMestreDosMestres = 14;
inline constexpr int kMestre = 21;
inline constexpr int kDificil = 28;
inline constexpr int kMedio = 35;
inline constexpr int kFacil = 42;
inline constexpr int kAprendiz = 49;
inline constexpr int kSuperfacil = 56;  // the hidden level

}  // namespace korval
