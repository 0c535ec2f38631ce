/*
 * Runs the end-of-pregão money checks and the ways a game ends. CheckBankruptcy charges interest
 * on each negative wallet, then strips a player below the bankruptcy line of every holding and
 * takes them out of the game. Once player 3 has been checked, it rewrites each company's available
 * lots from the three holdings. CheckVictory and EndGame pick a winner and hand over to
 * ShowVictory, which shows the victory screen and ends the program.
 */
#include "core/end_of_game.h"

#include <charconv>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

const char* const kBankruptcyTitle = "KORVAL-III  Tradorium";
const char* const kEndTitle = "KORVAL-III \"Continue nos dando lucro, por favor !\" ";
// Only a wallet strictly below this is bankrupt: a wallet of exactly -58,000 stays in play.
const Money kBankruptcyLine = Money::Whole(-58000);

void DeclareBankrupt(Game& g, int p) {
    GameState& s = g.s;
    g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, kBankruptcyTitle,
                 "A dívida do jogador " + std::to_string(p) +
                     " é excessiva para continuar jogando.\n"
                     "Está, portanto, decretada a falência do mesmo e ele está fora do jogo.");
    g.ui->PlayCue("Calc23");
    for (auto& company : s.QuotaCompanies) company.quotas[p] = 0;
    s.UltraFund[p].SetText("0");
    s.FederalFund[p].SetText("0");
    s.MercantilFund[p].SetText("0");
    for (int m = 1; m <= kWorldMarkets; ++m) s.WorldMarketHoldings[m][p].SetText("0");
    s.GoldGrams[p] = 0;
    s.DollarHoldings[p] = Money();
    s.TbkHoldings[p] = 0;
    s.CreditTitleHoldings[p] = 0;
    // The bankrupt player's lots go back to the market.
    for (int i = 0; i < kLotCompanies; ++i) {
        // The holding is added back before it is zeroed; in the other order nothing would return
        // to the market.
        WriteCount(s.LotsAvailable[i], ReadCount(s.LotsAvailable[i]) + s.LotHoldings[i][p]);
        s.LotHoldings[i][p] = 0;
    }
    s.PromissoryDebt[p] = Money();
    s.DebentureIssue.debentureUnits[p] = 0;
    LowerLoanFlag(s, p);
    s.Loans[p].blockedTbks = 0;
    s.Loans[p].installment = Money();
    s.Loans[p].termCode = 0;
    s.FundShare[p].SetText("0%");
    RemoveFromGame(s, p);
    // Once the bankrupt word is set here, CheckBankruptcy passes over this player on every later
    // check.
    SetWallet(g, p, kBankruptWallet);
}

int TotalLots(const GameState& s, int p) {
    int total = 0;
    for (int i = 0; i < kLotCompanies; ++i) total += s.LotHoldings[i][p];
    return total;
}

}  // namespace

void CheckBankruptcy(Game& g) {
    GameState& s = g.s;
    bool thirdChecked = false;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (s.Wallet[p].Text() == kBankruptWallet) continue;
        if (p > 1 && !s.IsInGame(p)) continue;
        if (p == 3) thirdChecked = true;
        Step(g, "CheckBankruptcy.Overdraft", [&] {
            // The interest has the wallet's sign, so -10,000 becomes -10,000 + (-720) = -10,720.
            const Money w = Wallet(g, p);
            // A debt grows by 7.2 % per pregão.
            if (w < Money()) SetWallet(g, p, w + Money::FromReal(w.ToDouble() * 0.072), TextForm::Grouped);
        });
        bool bankrupt = false;
        // The wallet is read again after the interest, so the interest alone can push a wallet
        // past the line.
        Step(g, "CheckBankruptcy.Line", [&] { bankrupt = Wallet(g, p) < kBankruptcyLine; });
        if (bankrupt) DeclareBankrupt(g, p);
    }
    if (thirdChecked) {
        for (int i = 0; i < kLotCompanies; ++i) {
            const int held = s.LotHoldings[i][1] + s.LotHoldings[i][2] + s.LotHoldings[i][3];
            // Mostly the count already shown: it is written only when it changes.
            char digits[12];
            // Available lots are 1000 minus what the three players hold: 250 held leaves "750".
            const char* end = std::to_chars(digits, digits + sizeof digits, kLotsPerCompany - held).ptr;
            const std::string_view count(digits, static_cast<std::size_t>(end - digits));
            if (s.LotsAvailable[i].Text() != count) s.LotsAvailable[i].SetText(count);
        }
    }
}

void CheckVictory(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        int complete = 0;
        for (int i = 0; i < kLotCompanies; ++i)
            if (g.s.LotHoldings[i][p] == kLotsPerCompany) ++complete;
        // A player wins here with kind '1' only when holding all 1000 lots of every one of the 8
        // companies.
        if (complete == kLotCompanies) {
            g.ui->SetBusyPointer(true);
            ShowVictory(g, p, '1');
        }
    }
}

void EndGame(Game& g) {
    GameState& s = g.s;
    if (s.PlayerCount != 1) {
        const int t[4] = {0, TotalLots(s, 1), TotalLots(s, 2), TotalLots(s, 3)};
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
            // a and b are the other two players: p=1 gives 2 and 3, p=2 gives 3 and 1, p=3 gives 1
            // and 2.
            const int a = p % 3 + 1, b = (p + 1) % 3 + 1;
            // A strict lead over both rivals is needed; when players tie for the most lots, nobody
            // wins here.
            if (t[p] > t[a] && t[p] > t[b]) {
                g.ui->SetBusyPointer(true);
                // The kind is '3' while either rival is still in the game and '2' when both are
                // out.
                ShowVictory(g, p, (s.IsInGame(a) || s.IsInGame(b)) ? '3' : '2');
            }
        }
    }
    // With the apprentice end flag set, the question is skipped; otherwise No or Cancel returns
    // and the game goes on.
    if (!ApprenticeEndSet(s)) {
        if (g.ui->MsgBox(Icon::Question, Buttons::YesNoCancel, kEndTitle, "Deseja realmente encerrar o jogo ?") !=
            Answer::Yes)
            return;
    }
    g.ui->ShowModal("frmAbout");
    g.ui->EndProgram();
}

void ShowVictory(Game& g, int p, char kind) {
    g.s.VictoryTag = Name21(g.s.PlayerNames[p]) + kind;
    g.ui->ShowModal("FViToRia");
    // The victory screen's OK ends the program; should it ever close another
    // way, the game is over all the same.
    g.ui->EndProgram();
}

}  // namespace korval
