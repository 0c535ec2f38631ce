/*
 * Gates and carries out the extra profit remittance. MayRemitExtra checks the pregão counter, and
 * KeepRemittanceInRange clamps the amount box's text. MakeExtraRemittance charges each player in
 * the game, sets the cooldown that DebtsForSale and BuyDebt read, and then charges the fee to the
 * current player.
 */
#include "bank/profit_remittance.h"

#include "core/game.h"

namespace korval {

namespace {
const char* const kTooEarlyTitle = "KORVAL-III \"Regras aborrecem mas nos fazem ganhar !\" ";
const char* const kTooEarlyText = "Só é possível fazer remessa extra de lucro à partir do pregão 80.";
}  // namespace

// The counter is read through ReadCount, so at exactly pregão 80 the remittance is already
// allowed.
bool MayRemitExtra(Game& g) {
    if (ReadCount(g.s.PregaoCounter) >= kFirstExtraRemittancePregao) return true;
    g.ui->MsgBox(Icon::Information, Buttons::Ok, kTooEarlyTitle, kTooEarlyText);
    return false;
}

std::string KeepRemittanceInRange(const std::string& amountText) {
    // No number counts as 0, which the floor below turns into 5000.
    const auto amount = static_cast<float>(TryParseReal(amountText).value_or(0));
    // Only out-of-range amounts are rewritten: 4999 becomes the floor's text and 300001 the
    // ceiling's text, while an in-range text comes back exactly as typed.
    if (amount < kLeastRemittance.ToDouble()) return FormatMoney(kLeastRemittance, TextForm::Grouped);
    if (amount > kMostRemittance.ToDouble()) return FormatMoney(kMostRemittance, TextForm::Grouped);
    return amountText;
}

void MakeExtraRemittance(Game& g, const std::string& amountText) {
    Money amount;
    try {
        // The amount is parsed before anyone is charged, so an unreadable amount leaves every
        // wallet and the cooldown as they were.
        amount = ParseMoney(amountText);
    } catch (const RuleError& e) {
        Skip(g, "MakeExtraRemittance.Amount", e.what());
        return;
    }
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (IsInGame(g, p)) Step(g, "MakeExtraRemittance.Charge", [&] { SetWallet(g, p, Wallet(g, p) - amount, TextForm::Grouped); });
    }
    // The cooldown is set whatever the amount, so even the smallest remittance closes the debt
    // purchase for the full 20 pregões.
    g.s.RemittanceCooldown = kRemittanceCooldownPregoes;
    const int payer = g.s.CurrentPlayer;
    // The fee comes on top of the payer's own share charged in the loop above, so the current
    // player pays the amount plus 4500.
    if (IsInGame(g, payer)) Step(g, "MakeExtraRemittance.Fee", [&] { SetWallet(g, payer, Wallet(g, payer) - kExtraRemittanceFee, TextForm::Grouped); });
    g.ui->PlayCue("Calc24");
}

}  // namespace korval
