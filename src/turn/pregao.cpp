/*
 * Advances the game by one pregão through a fixed sequence of steps, each change wrapped in a
 * labelled Step. The helpers share the scratch rate: MoveUltraFund writes it, MoveMercantilFund
 * overwrites it, and MoveDollar reads it, so these three must run in that order. The counter is
 * raised first, so every later check sees the new pregão number. The history row is appended only
 * after all wallets and prices have moved, and victory is checked last.
 */
#include "turn/pregao.h"

#include "bank/credit_titles.h"
#include "bank/insurance.h"
#include "bank/loan_collection.h"
#include "core/black_market.h"
#include "core/board_flags.h"
#include "core/end_of_game.h"
#include "core/game.h"
#include "markets/commodities/bank_titles.h"
#include "markets/shares/lot_auction.h"
#include "markets/shares/quotas.h"
#include "turn/fortune.h"
#include "turn/new_game.h"
#include "turn/remittance.h"

namespace korval {

namespace {

const char* const kApprenticeTitle = "KORVAL-III \"Treinando os investidores do amanhã !\" ";
const char* const kApprenticeText =
    "Este foi o pregão limite para o nível aprendiz.\n"
    "O nível aprendiz serve apenas para treino e teste das habilidades nas diversas formas de aplicação do "
    "KORVAL-III";

constexpr int kApprenticeLastPregao = 90;
constexpr Money kLeastDollarPrice = Money::Of("0,50");

// The Fundo Ultra usually earns -1 % to +4.39 %; 24 of its 540 draws crash it.
int UltraFundCrash(int m) {
    // The listed draw ranges return large negatives; any other draw passes through unchanged.
    if (m >= 86 && m <= 88) return -2410;
    if (m >= 93 && m <= 98) return -1410;
    if (m >= 111 && m <= 113) return -5710;
    if (m >= 213 && m <= 216) return -3410;
    if (m >= 327 && m <= 330) return -7310;
    if (m >= 400 && m <= 403) return -8410;
    return m;
}

// A fund cell earns its rate: cell x rate + cell.
void GrowFundCell(Game& g, std::string_view step, BoardValue& cell, double rate) {
    // For example, 1.000,00 at 0.0048 becomes 1.004,80.
    Step(g, step, [&] {
        const double x = ReadReal(cell);
        Write(cell, Money::FromReal(x * rate + x), TextForm::Grouped);
    });
}

void AddToWallet(Game& g, std::string_view step, int p, Money amount, TextForm form) {
    Step(g, step, [&] { SetWallet(g, p, Wallet(g, p) + amount, form); });
}

void MoveGold(Game& g) {
    Step(g, "RunPregao.MoveGold", [&] {
        // A draw r gives s = 35r − 15, and the price moves by s hundredths; for example, r = 0.2
        // gives s = −8 and a step of −0,08.
        const float s = 35.0f * static_cast<float>(g.Rnd()) - 15.0f;
        const Money step = Money::FromReal(Money::FromReal(s).ToDouble() / 100);
        Write(g.s.GoldPrice, ReadMoney(g.s.GoldPrice) + step, TextForm::PlainMoney);
    });
}

void MoveDividendRates(Game& g) {
    for (int i = 0; i < kLotCompanies; ++i) {
        Step(g, "RunPregao.MoveDividendRates", [&] {
            const auto k = IntPart(250 * g.Rnd());
            // k = 0 gives −0.012 and k = 249 gives +0.0129.
            const float delta = static_cast<float>(k - 120) / 10000.0f;
            Money rate = ReadMoney(g.s.DividendRate[i]) + Money::FromReal(delta);
            // A rate that falls below 0,03 is raised to 0,04, not to 0,03.
            if (rate < Money::Of("0,03")) rate = Money::Of("0,04");
            Write(g.s.DividendRate[i], rate, TextForm::Grouped);
        });
    }
}

void PayLotDividends(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        Step(g, "RunPregao.PayLotDividends", [&] {
            Money sum;
            for (int i = 0; i < kLotCompanies; ++i)
                sum += Money::FromReal(g.s.LotHoldings[i][p] * ReadMoney(g.s.DividendRate[i]).ToDouble());
            if (sum > Money()) SetWallet(g, p, Wallet(g, p) + sum, TextForm::PlainMoney);
        });
    }
}

void MoveWorldMarkets(Game& g) {
    for (int m = 1; m <= kWorldMarkets; ++m) {
        Step(g, "RunPregao.MoveWorldMarkets", [&] {
            const auto x = IntPart(2500 * g.Rnd()) - 1200;
            const float noise = static_cast<float>(x) / 580.0f;
            // The old index decays by a third plus noise of about ±2; an index of 3 with x = 0
            // becomes 2.
            const double index = ReadReal(g.s.WorldIndex[m]) / 1.5 + noise;
            const NumberText text = FormatNumber(index, TextForm::Index);
            g.s.WorldIndex[m].parsed().Learn(text);  // its exchange reads it back at once
            SetWorldIndex(g, m, text.Text());
        });
    }
}

void MoveUltraFund(Game& g) {
    Step(g, "RunPregao.MoveUltraFund", [&] {
        const int v = UltraFundCrash(static_cast<int>(IntPart(540 * g.Rnd())));
        // A draw of 0 gives −1 % and 539 gives +4,39 %; a crash value of −2410 gives
        // (−2510)/10000, a fall of 25,1 %.
        g.s.ScratchRate = static_cast<float>(v - 100) / 10000.0f;
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p) GrowFundCell(g, "RunPregao.MoveUltraFund", g.s.UltraFund[p], g.s.ScratchRate);
        WriteReal(g.s.UopRate, g.s.ScratchRate, TextForm::Percent);
    });
}

void MoveMercantilFund(Game& g) {
    Step(g, "RunPregao.MoveMercantilFund", [&] {
        float rate = static_cast<float>(ReadReal(g.s.WorldIndex[1]));
        rate = rate + static_cast<float>(ReadReal(g.s.WorldIndex[2]));
        rate = rate + static_cast<float>(ReadReal(g.s.WorldIndex[3]));
        rate = rate / 3.0f;
        rate = rate / 100.0f;
        // For example, indexes averaging 1.5 give 0.015 + 0.0015 = 0.0165, or 1,65 % per pregão.
        rate = rate + 0.0015f;
        // This overwrites the Ultra rate, so MoveDollar reads the Mercantil rate.
        g.s.ScratchRate = rate;
        WriteReal(g.s.FmopRate, rate, TextForm::Percent);
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p) GrowFundCell(g, "RunPregao.MoveMercantilFund", g.s.MercantilFund[p], rate);
    });
}

// The dollar moves against the world markets and never falls below 0.50.
void MoveDollar(Game& g) {
    Step(g, "RunPregao.MoveDollar", [&] {
        // With a rate of 0.0165, d = −0.016 and the dollar falls 1,6 %; any rate above 0.0085
        // makes it fall.
        const float d = -2.0f * g.s.ScratchRate + 0.017f;
        const Money price = ReadMoney(g.s.DollarPrice);
        Money next = price * Money::FromReal(d) + price;
        if (next < kLeastDollarPrice) next = kLeastDollarPrice;
        Write(g.s.DollarPrice, next, TextForm::Grouped);
    });
}

void PayFuncapDividends(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!g.s.IsInGame(p)) continue;
        Step(g, "RunPregao.PayFuncapDividends", [&] {
            const float pct = static_cast<float>(ReadShare(g.s.FundShare[p]));
            // For example, a 49 % share of a capital of 1.000.000 pays 49 / 4900 × 1.000.000 =
            // 10.000 per pregão.
            if (pct != 0) AddToWallet(g, "RunPregao.PayFuncapDividends", p, Money::FromReal(pct / 4900.0 * g.s.FundCapital.ToDouble()), TextForm::PlainMoney);
        });
    }
}

void ChargeAdministrativeFee(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!g.s.IsInGame(p)) continue;
        Step(g, "RunPregao.ChargeAdministrativeFee",
             [&] { SetWallet(g, p, Wallet(g, p) - g.s.AdministrativeFee, TextForm::Grouped); });
    }
}

void ProfitRemittance(Game& g) {
    GameState& s = g.s;
    s.RemittanceCycle = static_cast<std::uint8_t>(s.RemittanceCycle + 1);
    // The counter advances once per pregão, and players pay only when it reaches the due value. It
    // then restarts at due − level, so remittances recur every level pregões; level 35, for
    // example, pays every 35.
    if (s.RemittanceCycle != kRemittanceCycleDue) return;
    const int level = s.DifficultyLevel;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!s.IsInGame(p)) continue;
        Step(g, "RunPregao.ProfitRemittance", [&] {
            // Levels that pay in dollars have the base scaled by the current dollar price.
            const Money due = RemittanceAmount(level, RemittanceInDollars(level) ? ReadReal(s.DollarPrice) : 0);
            SetWallet(g, p, Wallet(g, p) - due, TextForm::Grouped);
        });
    }
    SettleInsuranceClaims(g);
    s.RemittanceCycle = static_cast<std::uint8_t>(RemittanceCycleAfterPayment(level));
}

// Fortunes above 80,000 are cut to 80 %.
void WealthCut(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!g.s.IsInGame(p)) continue;
        Step(g, "RunPregao.WealthCut", [&] {
            const Money w = Wallet(g, p);
            // The wallet alone is compared: a wallet of 100.000 becomes 80.000.
            if (w > Money::Whole(80000)) SetWallet(g, p, Money::FromReal(w.ToDouble() * 0.8), TextForm::Grouped);
        });
    }
}

}  // namespace

// Covers every player, in the game or not; each positive debt is charged with its fee and then
// cleared.
void SettlePromissoryNotes(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (g.s.PromissoryDebt[p] <= Money()) continue;
        Step(g, "RunPregao.SettlePromissoryNotes", [&] {
            SetWallet(g, p, Wallet(g, p) - g.s.PromissoryDebt[p] - kPromissoryCharge, TextForm::Grouped);
        });
        g.s.PromissoryDebt[p] = Money();
    }
}

void RunPregao(Game& g) {
    GameState& s = g.s;
    SetAuctionRunning(s, false);  // an auction still open is dropped
    Step(g, "RunPregao.CountPregao", [&] { WriteCount(s.PregaoCounter, ReadCount(s.PregaoCounter) + 1); });
    // After the message the game is ended, and the remaining steps of this pregão still run.
    if (ReadCount(s.PregaoCounter) > kApprenticeLastPregao && s.DifficultyLevel == kAprendiz) {
        g.ui->MsgBox(Icon::Information, Buttons::Ok, kApprenticeTitle, kApprenticeText);
        SetApprenticeEnd(s);
        EndGame(g);
    }
    ResetBonusCode(s);
    if (s.RemittanceCooldown > 0) --s.RemittanceCooldown;
    // Only players 1 to 3 are checked here.
    if (!s.IsInGame(1) && !s.IsInGame(2) && !s.IsInGame(3)) EndGame(g);
    // The cue is skipped on pregão 1, the one StartNewGame runs.
    if (ReadCount(s.PregaoCounter) > 1) g.ui->PlayCue("Calc09");
    CheckBankruptcy(g);
    MoveGold(g);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) GrowFundCell(g, "RunPregao.GrowFederalFund", s.FederalFund[p], kFederalFundGrowth);
    MoveDividendRates(g);
    PayLotDividends(g);
    MoveWorldMarkets(g);
    MoveUltraFund(g);
    MoveMercantilFund(g);
    MoveDollar(g);
    ValueBankTitles(g);
    RunCreditTitleCycle(g);
    VaryQuotaPrices(g);
    RunLotAuction(g);
    RunDebentureCycle(g);
    PayFuncapDividends(g);
    ChargeAdministrativeFee(g);
    ProfitRemittance(g);
    // The apprentice counter is reset after the remittance step, so it never reaches the due value
    // on that level.
    if (s.DifficultyLevel == kAprendiz) s.RemittanceCycle = kApprenticeRemittanceCycle;
    if (AnyLoanRunning(s)) CollectLoans(g);
    OfferBlackMarketDeal(g);
    WealthCut(g);
    SettlePromissoryNotes(g);
    AgePolicies(g);
    // Recorded after every wallet and price has moved, so the row holds the pregão's end state
    // that CheckVictory follows.
    RecordHistory(s);
    CheckVictory(g);
}

}  // namespace korval
