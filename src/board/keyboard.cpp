/*
 * Turns each board key press into actions. The shortcut map runs first: it selects players, places
 * lot bids, runs the pregão or opens the table. Then the key is appended to a rolling typed-key
 * buffer kept in the board state, and the buffer's tail is matched against typed codes. These
 * codes add money, zero the administrative fee, forgive all loans a limited number of times, or
 * toggle the note lock. Because shortcuts run before matching, the letters of a code also fire
 * their own shortcuts as they are typed.
 */
#include "board/keyboard.h"

#include <cctype>

#include "board/current_player.h"
#include "core/board_flags.h"
#include "core/game.h"
#include "core/key_codes.h"
#include "turn/pregao.h"
#include "markets/shares/lot_auction.h"

namespace korval {

namespace {

constexpr int kDebtPardonsAllowed = 3;

const char* const kFeeAlreadyZero = "A taxa administrativa já está zerada, não precisa ficar insistindo !";
const char* const kPardonText =
    "Não posso acreditar que você seja tão incopetente que precise dessa trapaça para saldar suas dívidas.\n"
    "Estou decepcionado.";

// Bids only while the auction clock reads above zero, so the bid keys do nothing between auctions.
void BidIfOpen(Game& g, int p) {
    if (ReadCount(g.s.AuctionSeconds) > 0) BidOnLot(g, p);
}

void RunKeyMap(Game& g, int key) {
    switch (key) {
        case key::Digit1: case key::Numpad1: SelectPlayer(g, 1); break;
        case key::Digit2: case key::Numpad2: SelectPlayer(g, 2); break;
        case key::Digit3: case key::Numpad3: SelectPlayer(g, 3); break;
        case key::A: case key::Z: BidIfOpen(g, 1); break;
        case key::G: case key::X: BidIfOpen(g, 2); break;
        case key::C: case key::L: BidIfOpen(g, 3); break;
        // The plus of the main keyboard (the "=+" key) as well as the keypad's:
        // a laptop has no keypad, and the board says to press "+".
        case key::P: case key::Add: case key::Equals: RunPregao(g); break;
        case key::T: g.ui->ShowModal("TaBela"); break;
        default: break;
    }
}

// Keys beyond one byte (keypad, function keys) enter as their low byte, the
// character of that number (187, the "=+" key, is "»"), written in UTF-8
// like every text of the game; the buffer keeps its last characters.
std::string KeptTypedKeys(const std::string& buffer, int key) {
    // Only the low byte of the key code is kept: 0x1BB and 0xBB both enter as 187.
    const auto c = static_cast<unsigned char>(key & 0xFF);
    std::string typed = buffer;
    if (c < 0x80) {
        typed += static_cast<char>(c);
    } else {
        // This is the two-byte UTF-8 form for 0x80..0xFF: 187 (0xBB) gives 0xC2 then 0xBB.
        typed += static_cast<char>(0xC0 | (c >> 6));
        typed += static_cast<char>(0x80 | (c & 0x3F));
    }
    auto continuation = [&typed](std::size_t i) { return (static_cast<unsigned char>(typed[i]) & 0xC0) == 0x80; };
    std::size_t chars = 0, from = typed.size();
    // Walks back from the end counting only lead bytes, so the cut lands on the lead byte of the
    // oldest kept character and never splits a two-byte character.
    while (from > 0 && chars < kTypedKeysKept) {
        --from;
        if (!continuation(from)) ++chars;
    }
    return typed.substr(from);
}

// The codes are capital letters: a character of two bytes never matches them.
bool EndsWith(const std::string& buffer, const char* code) {
    const std::string c(code);
    if (buffer.size() < c.size()) return false;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(buffer[buffer.size() - c.size() + i])) != c[i]) return false;
    return true;
}

void ForgiveAllLoans(GameState& s) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        // Resets the whole loan record, blocked titles included, without paying any lender.
        LowerLoanFlag(s, p);
        s.Loans[p] = Loan{};
    }
}

}  // namespace

void HandleBoardKey(Game& g, int key) {
    GameState& s = g.s;
    RunKeyMap(g, key);
    const std::string typed = KeptTypedKeys(s.TypedKeys.Text(), key);
    s.TypedKeys.SetText(typed);

    // The money code works once per game through the bonus-code mark; typing it again afterwards
    // does nothing.
    if (EndsWith(typed, "MORENDUS") && !BonusCodeUsed(s)) {
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
            if (s.IsInGame(p)) Step(g, "HandleBoardKey.BonusCode", [&] { SetWallet(g, p, Wallet(g, p) + Money::Whole(1000), TextForm::Grouped); });
        g.ui->PlayCue("Calc25");
        MarkBonusCodeUsed(s);
    }
    if (EndsWith(typed, "FIRUBENK")) {
        if (s.AdministrativeFee == Money()) {
            g.ui->PlayCue("Calc27");
            g.ui->MsgBox(Icon::None, Buttons::Ok, "KORVAL-III", kFeeAlreadyZero);
        } else {
            s.AdministrativeFee = Money();
            g.ui->PlayCue("Calc26");
            s.WindowTitle.SetText("KORVAL-III E OS JOGADORES SAFADOS");
        }
    }
    if (EndsWith(typed, "WENDIMORB")) {
        bool allowed = false;
        // allowed starts false, so the pardon runs only when this check completes. With a count of
        // 2 the pardon is allowed and the count becomes 3, after which typing the code again
        // silently does nothing.
        Step(g, "HandleBoardKey.PardonCode", [&] { allowed = ReadReal(s.DebtPardonCount) < kDebtPardonsAllowed; });
        if (allowed) {
            ForgiveAllLoans(s);
            g.ui->PlayCue("Calc26");
            WriteCount(s.DebtPardonCount, ReadReal(s.DebtPardonCount) + 1);
            g.ui->MsgBox(Icon::None, Buttons::Ok, "KORVAL-III", kPardonText);
        }
    }
    // This code toggles: each full typing flips the note lock between lifted and restored, with a
    // different cue each way.
    if (EndsWith(typed, "BRUNEVISKODEMUR")) {
        if (NoteLockLifted(s)) {
            RestoreNoteLock(s);
            g.ui->PlayCue("Calc24");
        } else {
            LiftNoteLock(s);
            g.ui->PlayCue("Calc26");
        }
    }
}

}  // namespace korval
