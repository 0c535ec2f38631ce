#include "core/income_tax.h"

#include "core/game.h"

namespace korval {

namespace {
const Money kCap = Money::Whole(2000000);
const Money kTaxFloor = Money::Whole(50001);
const char* const kCapTitle = "KORVAL-III Lema abaixo: ";
const char* const kCapText =
    "Seus lucros foram espantosos e surpreendentes !\n"
    "Tanto assim que a Receita Federal veio dar uma olhadela em seu progresso e decidiu que está na hora de "
    "cobrar seu imposto de renda.\n\n"
    "Quem não age com discrição acaba despertando o Leão !";
}  // namespace

// Declared with the wallets in core/game.h: every write of a wallet runs the
// tax at once.
void SetWallet(Game& g, int p, std::string_view text) {
    g.s.Wallet[p].SetText(text);
    IncomeTax(g, p);
}

void IncomeTax(Game& g, int p) {
    const BoardValue& wallet = g.s.Wallet[p];
    BoardValue& lastTaxed = g.s.LastTaxedWallet[p];
    // A wallet holding a word (absent or bankrupt player) pays no tax.
    const std::optional<Money> read = TryReadMoney(wallet);
    if (!read) return;
    try {
        // The wallet is read once: a number that reads at all reads the same every time.
        Money now = *read;
        if (now > kCap) {
            g.ui->MsgBox(Icon::Information, Buttons::Ok, kCapTitle, kCapText);
            SetWallet(g, p, Money::Whole(340000), TextForm::Grouped);  // runs this rule again, nested
            now = ReadMoney(wallet);
        }
        if (now > kTaxFloor) {
            const Money last = ReadMoney(lastTaxed);
            if (now > last) {
                g.s.ScratchAmount = Money::FromReal((now - last).ToDouble() * 0.12);
                lastTaxed.CopyText(wallet);
                SetWallet(g, p, now - g.s.ScratchAmount, TextForm::Grouped);
            }
        }
        lastTaxed.CopyText(wallet);
    } catch (const RuleError& e) {
        Skip(g, "IncomeTax", e.what());
    }
}

}  // namespace korval
