/*
 * Opens the purchase windows for gold, dollars and bank titles (TBK) and carries out the
 * purchases. Each Open function acts for the current player only when that player is in play and
 * the wallet covers one unit at the board price; the TBK window also refuses a player with
 * promissory debt. It then plays a cue and shows the window. The Buy functions take the cost from
 * the wallet, add to the holding (refusing one that overflows) and light the goods indicator.
 * WholeUnitsFor divides an amount by a price, rounding down.
 */
#include "markets/commodities/gold_dollars_tbks.h"

#include <limits>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

constexpr std::int32_t kTbkCutLimit = 800000;

const char* const kPendingNotesTitle = "KORVAL-III \"Seu dinheiro é nossa alegria !\" ";
const char* const kPendingNotesText = ", você não pode investir em TBKs tendo promissórias pendentes.";
const char* const kTbkCutTitle = "KORVAL-III \"Só nossos golpes prevalecem !\" ";
const char* const kTbkCutText =
    "Você tem investido demasiadamente em TBKs.\n"
    "Por medida preventiva o Banco Korval cancelou um certo número de seus títulos, de forma a evitar uma quebra "
    "do sistema financeiro.";
const char* const kNoCashTitle = "KORVAL-III \"Só queremos uma coisa: Seu dinheiro.\" ";
const char* const kNoCashText =
    "Nós sentimos muito ( pode acreditar ), mas você não tem dinheiro em carteira para investir em Títulos do "
    "Banco Korval";

void ShowPurchase(Game& g, const char* form) {
    g.ui->PlayCue("Calc12");
    g.ui->ShowModal(form);
}

// A holding plus a purchase, refused when it would not fit the holding.
std::int32_t Added(std::int32_t held, std::int32_t bought) {
    std::int32_t sum;
    // Throws before the wallet or the holding is written, since BuyGold and BuyTbks call this
    // first.
    if (__builtin_add_overflow(held, bought, &sum)) throw RuleError("holding overflow");
    return sum;
}

}  // namespace

bool WalletCoversOneUnit(const Game& g, int p, const BoardValue& price) { return Wallet(g, p) >= ReadMoney(price); }

// A RuleError while reading the wallet or the price is recorded by Skip, and the window stays
// closed.
bool CoversOneUnit(const Game& g, const BoardValue& price) {
    const int p = g.s.CurrentPlayer;
    if (!g.s.IsInGame(p)) return false;
    try {
        return WalletCoversOneUnit(g, p, price);
    } catch (const RuleError& e) {
        Skip(g, "CoversOneUnit", e.what());
        return false;
    }
}

bool NotesPending(const GameState& s, int p) { return s.PromissoryDebt[p] > Money(); }

void OpenGoldPurchase(Game& g) {
    if (CoversOneUnit(g, g.s.GoldPrice)) ShowPurchase(g, "FOuRo");
}

void OpenDollarPurchase(Game& g) {
    if (CoversOneUnit(g, g.s.DollarPrice)) ShowPurchase(g, "FDoLar");
}

void OpenTbkPurchase(Game& g) {
    GameState& s = g.s;
    const int p = s.CurrentPlayer;
    if (!s.IsInGame(p)) return;
    if (NotesPending(s, p)) {
        g.ui->MsgBox(Icon::Information, Buttons::Ok, kPendingNotesTitle, Name21(s.PlayerNames[p]) + kPendingNotesText);
        return;
    }
    // Holding exactly the limit is allowed; above it the bank cancels two thirds.
    if (s.TbkHoldings[p] > kTbkCutLimit) {
        // Integer division: 800.001 becomes 266.667. The cut comes before the cash check, so it
        // happens even when the window then stays closed.
        s.TbkHoldings[p] /= 3;
        g.ui->MsgBox(Icon::Information, Buttons::Ok, kTbkCutTitle, kTbkCutText);
    }
    if (!CoversOneUnit(g, s.TbkPrice)) {
        g.ui->MsgBox(Icon::Information, Buttons::Ok, kNoCashTitle, kNoCashText);
        return;
    }
    ShowPurchase(g, "FTBkS");
}

void RefuseShortWallet(Game& g, int p) {
    g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, "KORVAL-III Tradorium",
                 "O jogador " + Name21(g.s.PlayerNames[p]) +
                     " não possui em carteira a quantidade de dinheiro necessária a essa operação de compra.");
}

bool BuyGold(Game& g, int p, std::int32_t grams, Money cost) {
    GameState& s = g.s;
    const Money wallet = Wallet(g, p);
    // A short wallet returns false with nothing changed. Zero grams still takes the cost but
    // leaves the indicator alone.
    if (wallet < cost) return false;
    const std::int32_t held = Added(s.GoldGrams[p], grams);
    SetWallet(g, p, wallet - cost, TextForm::Grouped);
    s.GoldGrams[p] = held;
    if (grams > 0) SetGoodsIndicator(s, true);
    return true;
}

bool BuyDollars(Game& g, int p, Money amount, Money dollars) {
    GameState& s = g.s;
    const Money wallet = Wallet(g, p);
    if (wallet < amount) return false;
    const Money held = s.DollarHoldings[p] + dollars;
    SetWallet(g, p, wallet - amount, TextForm::Grouped);
    s.DollarHoldings[p] = held;
    // Less than one whole dollar leaves nothing the desk would count.
    if (dollars >= Money::Whole(1)) SetGoodsIndicator(s, true);
    return true;
}

void BuyTbks(Game& g, int p, std::int32_t count, Money cost) {
    GameState& s = g.s;
    const std::int32_t held = Added(s.TbkHoldings[p], count);
    // The wallet is not compared with the cost here, and the holding is written before the wallet.
    const Money wallet = Wallet(g, p) - cost;
    s.TbkHoldings[p] = held;
    SetWallet(g, p, wallet, TextForm::Grouped);
    if (count > 0) SetGoodsIndicator(s, true);
}

std::int64_t WholeUnitsFor(Money amount, Money price) {
    if (price == Money()) throw RuleError("no price");
    const std::int64_t a = amount.Raw(), b = price.Raw();
    // This is the one quotient that does not fit std::int64_t.
    if (a == std::numeric_limits<std::int64_t>::min() && b == -1) throw OverflowError();
    std::int64_t q = a / b;
    // With a raw amount of -10 and a raw price of 3, division gives -3 with remainder -1 and the
    // signs differ, so the result is -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;  // towards minus infinity
    return q;
}

}  // namespace korval
