// The extra profit remittance to ZOD: from pregão 80 on, a player makes
// every player in the game pay the same amount, pays a fee on top, and
// closes the debt purchase for 20 pregões (RemittanceCooldown).
#pragma once

#include <string>

#include "core/money.h"

namespace korval {
struct Game;

inline constexpr int kFirstExtraRemittancePregao = 80;
inline constexpr int kRemittanceCooldownPregoes = 20;
inline constexpr Money kExtraRemittanceFee = Money::Whole(4500);
inline constexpr Money kLeastRemittance = Money::Whole(5000);
inline constexpr Money kMostRemittance = Money::Whole(300000);
inline constexpr Money kProposedRemittance = Money::Whole(50000);

// True from pregão 80 on; before, a message tells the player so.
bool MayRemitExtra(Game& g);

// The amount box always holds 5000 to 300000: a smaller amount or a text
// that is no number becomes 5.000,00, a larger one 300.000,00, and any other
// text stays as typed. Compared in single precision.
std::string KeepRemittanceInRange(const std::string& amountText);

// Every player in the game pays the amount, in the order 1, 2, 3, whatever
// the wallet holds; then the current player pays the fee and the debt
// purchase closes for 20 pregões. An amount text that is no number remits
// and charges nothing.
void MakeExtraRemittance(Game& g, const std::string& amountText);

}  // namespace korval
