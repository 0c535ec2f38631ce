#include "board/keyboard.h"

#include <cctype>

#include "board/current_player.h"
#include "core/game.h"
#include "core/pregao.h"
#include "markets/shares/lot_auction.h"

namespace korval {

namespace {

const char* const kFeeAlreadyZero = "A taxa administrativa já está zerada, não precisa ficar insistindo !";
const char* const kPardonText =
    "Não posso acreditar que você seja tão incopetente que precise dessa trapaça para saldar suas dívidas.\n"
    "Estou decepcionado.";

void BidIfOpen(Game& g, int p) {
    if (ReadCount(g.s.Label8) > 0) BidOnLot(g, p);
}

void RunKeyMap(Game& g, int key) {
    switch (key) {
        case 49: case 97: SelectPlayer(g, 1); break;
        case 50: case 98: SelectPlayer(g, 2); break;
        case 51: case 99: SelectPlayer(g, 3); break;
        case 65: case 90: BidIfOpen(g, 1); break;
        case 71: case 88: BidIfOpen(g, 2); break;
        case 67: case 76: BidIfOpen(g, 3); break;
        // The plus of the main keyboard (the "=+" key) as well as the keypad's:
        // a laptop has no keypad, and the board says to press "+".
        case 80: case 107: case 187: RunPregao(g); break;
        case 84: g.ui->ShowModal("TaBela"); break;
        default: break;
    }
}

bool EndsWith(const std::string& buffer, const char* code) {
    const std::string c(code);
    if (buffer.size() < c.size()) return false;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(buffer[buffer.size() - c.size() + i])) != c[i]) return false;
    return true;
}

void ForgiveAllLoans(GameState& s) {
    for (int p = 1; p <= 3; ++p) {
        s.Label25[p].back = colors::DarkRed;
        s.Loans[p] = Loan{};
    }
}

}  // namespace

void HandleBoardKey(Game& g, int key) {
    GameState& s = g.s;
    RunKeyMap(g, key);
    std::string& typed = s.Board.tag;  // TypedKeys
    // Keys beyond one byte (keypad, function keys) enter as their low byte.
    typed.push_back(static_cast<char>(key & 0xFF));
    if (typed.size() >= 19) typed.erase(0, typed.size() - 18);

    if (EndsWith(typed, "MORENDUS") && s.Command14.tag != "Z") {
        for (int p = 1; p <= 3; ++p)
            if (s.IsInGame(p)) Try([&] { SetWallet(g, p, Wallet(g, p) + Money::Whole(1000), TextForm::Grouped); });
        g.ui->PlayCue("Calc25");
        s.Command14.tag = "Z";
    }
    if (EndsWith(typed, "FIRUBENK")) {
        if (s.AdministrativeFee == Money()) {
            g.ui->PlayCue("Calc27");
            g.ui->MsgBox(Icon::None, Buttons::Ok, "KORVAL-III", kFeeAlreadyZero);
        } else {
            s.AdministrativeFee = Money();
            g.ui->PlayCue("Calc26");
            s.Board.text = "KORVAL-III E OS JOGADORES SAFADOS";
        }
    }
    if (EndsWith(typed, "WENDIMORB")) {
        bool allowed = false;
        Try([&] { allowed = ParseReal(s.Label17.tag) < 3; });
        if (allowed) {
            ForgiveAllLoans(s);
            g.ui->PlayCue("Calc26");
            s.Label17.tag = FormatMoney(ParseReal(s.Label17.tag) + 1, TextForm::PlainNumber);
            g.ui->MsgBox(Icon::None, Buttons::Ok, "KORVAL-III", kPardonText);
        }
    }
    if (EndsWith(typed, "BRUNEVISKODEMUR")) {
        if (s.Command3.tag == "Z") {
            s.Command3.tag = "X";
            g.ui->PlayCue("Calc24");
        } else {
            s.Command3.tag = "Z";
            g.ui->PlayCue("Calc26");
        }
    }
}

}  // namespace korval
