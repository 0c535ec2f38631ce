// Fixed tables of the game's companies, shared by the board and the markets.
#pragma once

#include <array>

#include "core/field.h"

namespace korval {

inline constexpr std::array<const char*, 8> kLotCompanyNames = {
    "  Tuayhido Computers", "  Agropec. FANVIL", "  IHRA Telecom",   "  BIBTE imp. exp. S.A.",
    "  Org. KAUXBAKUR",     "  VOBEK ind. pes.", "  DEON publicity", "  WUHGI corp."};

inline constexpr std::array<const char*, 8> kOpeningDividendRates = {"0,25", "0,15", "0,35", "0,15",
                                                                     "0,64", "0,28", "0,14", "0,48"};
inline constexpr std::array<double, 8> kOpeningDividendValues = {0.25, 0.15, 0.35, 0.15, 0.64, 0.28, 0.14, 0.48};

inline constexpr std::array<const char*, 9> kQuotaCompanyNames = {
    "AVLA tecnologies", "TUNDAG Telecom",   "DIFBA ind. química", "BENTUHRA turismo", "Armadores GAKIBM",
    "Agrícola MEUSGOR", "QIPTO security",   "Construtora OLTA",   "BIDROD Telecom"};

// The quota ticker fades from black to white, front to back.
inline constexpr std::array<Color, 8> kTickerBack = {0x000000, 0x000000, 0x000000, 0x404040,
                                                     0x808080, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF};
inline constexpr std::array<Color, 8> kTickerFore = {0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080,
                                                     0x404040, 0x000000, 0x400000, 0x800000};

}  // namespace korval
