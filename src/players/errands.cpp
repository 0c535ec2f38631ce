/*
 * Builds the errands computer seats run, each a list of moves: a window name plus a function that
 * reads the screen when the move comes up and returns the input event, or nothing to abandon the
 * errand. Fixed moves are decided when the errand is built. The others check prices, counts or
 * enabled buttons on the live window first. Alongside are readers that take wallets, lots, quotas,
 * the remittance due and gold amounts off the board for the personalities' plans.
 */
#include "players/errands.h"

#include <algorithm>
#include <cmath>

#include "turn/remittance.h"

namespace korval {

namespace {

std::string Num(long n) { return std::to_string(n); }

using Decided = std::optional<InputEvent>;

Move On(const std::string& form, std::function<Decided(const Screen&)> event) {
    return Move{form, std::move(event)};
}
// An event decided before the turn: its window is the one it goes to.
Move Fixed(InputEvent event) {
    // The form is copied before the event is moved into the lambda, since reading event.form
    // afterwards would see a moved-from string; the lambda returns its own copy every time it
    // runs.
    std::string form = event.form;
    return Move{std::move(form), [event = std::move(event)](const Screen&) { return Decided(event); }};
}

// The digits of `n`, each a key pressed in `form`.
void TypeDigits(Errand& errand, const std::string& form, long n) {
    // Each digit becomes the key code 48 plus the digit, so 305 is typed as keys 51, 48, 53.
    for (char digit : Num(n)) errand.push_back(Fixed(InputEvent::Key(form, 48 + (digit - '0'))));
}

std::string QuotaCell(int i) { return "Label5(" + Num(i) + ")"; }

}  // namespace

std::optional<Money> WalletOf(const Screen& screen, int seat) {
    return screen.Amount("Form1", "CarteiRa" + Num(seat));
}

long PregaoShown(const Screen& screen) { return screen.Count("Form1", "Label17"); }

bool InGame(const Screen& screen, int seat) { return screen.Enabled("Form1", "CJoG" + Num(seat)); }

Money RemittanceAmountShown(const Screen& screen, int level) {
    const auto dollar = screen.Amount("Form1", "LDoLaR");
    // Without a readable dollar price, the remittance is reckoned at a price of 1.0.
    const double price = dollar ? dollar->ToDouble() : 1.0;
    try {
        return RemittanceAmount(level, price);
    } catch (const RuleError&) {
        // When RemittanceAmount rejects the level or price, the base amount times the price is
        // used, saturated instead of overflowing.
        return SaturatingFromReal(kRemittanceBase.ToDouble() * price);
    }
}

double FundSharePercent(const Screen& screen, int seat) {
    std::string text = screen.Text("Form1", "Label7(" + Num(seat) + ")");
    // The trailing percent sign is dropped so "12.5%" parses; unreadable text counts as 0.
    if (!text.empty() && text.back() == '%') text.pop_back();
    return TryParseReal(text).value_or(0);
}

long FreeLots(const Screen& screen, int company) { return screen.Count("Form1", "Label14(" + Num(company) + ")"); }

int MostFreeCompany(const Screen& screen) {
    int best = 0;
    // Companies 0 to 7 are scanned; only strictly more free lots replace the best, so a tie keeps
    // the lower index.
    for (int i = 1; i < 8; ++i)
        if (FreeLots(screen, i) > FreeLots(screen, best)) best = i;
    return best;
}

bool HasLoan(const Screen& screen, int seat) {
    return screen.Back("Form1", "Label25(" + Num(seat) + ")") == colors::PaleYellow;
}

long QuotasShown(const Screen& screen, int seat) {
    long n = 0;
    // Each of the ten quota cells whose background is the seat's colour adds 1.
    for (int i = 1; i <= 10; ++i) n += screen.Back("Form1", QuotaCell(i)) == PlayerColor(seat);
    return n;
}

long GramsFor(const Screen& screen, long korvals) {
    const auto price = screen.Amount("Form1", "LouRo");
    if (!price || price->Raw() <= 0 || korvals <= 0) return 0;
    // Both amounts are raw units, so the quotient is whole grams, truncated: 1000 korvals at a
    // price of 300 gives 3.
    return static_cast<long>(Money::Whole(korvals).Raw() / price->Raw());
}

Errand BuyLotsErrand(int company, Money budget, long most, long* bought) {
    return {
        Fixed(InputEvent::Hover("Form1", "Label12(" + Num(company) + ")")),
        Fixed(InputEvent::Click("Form1", "Command4")),
        On("OPCompRa",
           [budget, most](const Screen& s) -> Decided {
               const auto price = s.Amount("OPCompRa", "Label4");
               if (!price || price->Raw() <= 0) return std::nullopt;
               // The quantity is the smaller of `most` and what the budget buys at the window's
               // price: a budget of 1000 at 30 gives 33 unless `most` is lower.
               const long n = std::min<long>(most, static_cast<long>(budget.Raw() / price->Raw()));
               if (n <= 0) return std::nullopt;
               return InputEvent::Type("OPCompRa", "Text1", Num(n));
           }),
        On("OPCompRa",
           [bought](const Screen& s) -> Decided {
               // The count typed is read back from the window; when `bought` is given it is added
               // to that tally before the purchase is confirmed.
               const long n = s.Count("OPCompRa", "Text1");
               if (n <= 0) return std::nullopt;
               if (bought) *bought += n;
               return InputEvent::Click("OPCompRa", "Command2");
           }),
    };
}

Errand FundErrand(bool apply, long thousands) {
    // Applying clicks Command2 and redeeming clicks Command1 on the same fund window.
    const std::string button = apply ? "Command2" : "Command1";
    return {
        Fixed(InputEvent::Click("Form1", "Command14")),
        Fixed(InputEvent::Type("FFunCaP", "Text1", Num(std::clamp(thousands, 1L, 999L)))),
        On("FFunCaP",
           [button](const Screen& s) -> Decided {
               if (!s.Enabled("FFunCaP", button)) return std::nullopt;
               return InputEvent::Click("FFunCaP", button);
           }),
    };
}

Errand PolicyErrand(bool gold) {
    return {
        Fixed(InputEvent::Click("Form1", "Command13")),
        On("FAPoliCe",
           [gold](const Screen& s) -> Decided {
               // Gold picks Command1, otherwise Command2; the errand then confirms with Command3
               // only if it is enabled.
               const std::string button = gold ? "Command1" : "Command2";
               if (!s.Enabled("FAPoliCe", button)) return std::nullopt;
               return InputEvent::Click("FAPoliCe", button);
           }),
        On("FAPoliCe",
           [](const Screen& s) -> Decided {
               if (!s.Enabled("FAPoliCe", "Command3")) return std::nullopt;
               return InputEvent::Click("FAPoliCe", "Command3");
           }),
    };
}

Errand TbkErrand(Money budget) {
    return {
        Fixed(InputEvent::Click("Form1", "Command3")),
        On("FTBkS",
           [budget](const Screen& s) -> Decided {
               const auto price = s.Amount("FTBkS", "Label2");
               if (!price || price->Raw() <= 0) return std::nullopt;
               const long n = static_cast<long>(budget.Raw() / price->Raw());
               // Fewer than two titles abandons the errand, both when the count is typed and when
               // it is read back.
               if (n <= 1) return std::nullopt;
               return InputEvent::Type("FTBkS", "Text1", Num(n));
           }),
        On("FTBkS",
           [](const Screen& s) -> Decided {
               if (s.Count("FTBkS", "Text1") <= 1) return std::nullopt;
               return InputEvent::Click("FTBkS", "Command1");
           }),
    };
}

Errand NoteErrand(long amount) {
    Errand errand{Fixed(InputEvent::Click("Form1", "Command8"))};
    TypeDigits(errand, "NTProM", amount);
    errand.push_back(On("NTProM", [](const Screen& s) -> Decided {
        const auto amount = s.Amount("NTProM", "Label2");
        // The note is confirmed only once the window shows a positive amount for the typed digits.
        if (!amount || amount->Raw() <= 0) return std::nullopt;
        return InputEvent::Click("NTProM", "Command2");
    }));
    return errand;
}

Errand GoldErrand(long grams) {
    Errand errand{Fixed(InputEvent::Click("Form1", "Command1"))};
    TypeDigits(errand, "FOuRo", grams);
    errand.push_back(On("FOuRo", [](const Screen& s) -> Decided {
        const auto cost = s.Amount("FOuRo", "Label3");
        if (!cost || cost->Raw() <= 0) return std::nullopt;
        return InputEvent::Click("FOuRo", "Command1");
    }));
    return errand;
}

Errand LoanErrand(const std::string& line, int option, long amount) {
    return {
        Fixed(InputEvent::Click("Form1", "Label28")),
        Fixed(InputEvent::Click("BKorVal", line)),
        Fixed(InputEvent::Hover("BKorVal", "Label7(" + Num(option) + ")")),
        Fixed(InputEvent::Click("BKorVal", "Command8")),
        Fixed(InputEvent::Type("BKorVal", "Text1", Num(amount))),
        On("BKorVal",
           [](const Screen& s) -> Decided {
               const auto credited = s.Amount("BKorVal", "Label16");
               // The loan is confirmed only when the bank window shows a positive amount credited.
               if (!credited || credited->Raw() <= 0) return std::nullopt;
               return InputEvent::Click("BKorVal", "Command9");
           }),
    };
}

Errand BuyQuotasErrand(Money budget, long most) {
    return {
        On("Form1",
           [](const Screen& s) -> Decided {
               // The first quota cell with a light-blue background is opened; with none, the
               // errand is abandoned.
               for (int i = 1; i <= 10; ++i)
                   if (s.Back("Form1", QuotaCell(i)) == colors::LightBlue) return InputEvent::Click("Form1", QuotaCell(i));
               return std::nullopt;
           }),
        On("Form2",
           [budget, most](const Screen& s) -> Decided {
               const auto price = s.Amount("Form2", "Label3");
               if (!price || price->Raw() <= 0) return std::nullopt;
               // The count is the least of `most`, the number shown in Label4, and the budget over
               // the price: most 3, 5 shown and 1000 at 400 gives 2.
               const long n = std::min({most, s.Count("Form2", "Label4"), static_cast<long>(budget.Raw() / price->Raw())});
               if (n <= 0) return std::nullopt;
               return InputEvent::Choose("Form2", "Combo1", Num(n));
           }),
        On("Form2",
           [](const Screen& s) -> Decided {
               if (!s.Enabled("Form2", "Command2")) return std::nullopt;
               return InputEvent::Click("Form2", "Command2");
           }),
    };
}

Errand SellQuotasErrand(int seat) {
    return {
        On("Form1",
           [seat](const Screen& s) -> Decided {
               for (int i = 1; i <= 10; ++i)
                   if (s.Back("Form1", QuotaCell(i)) == PlayerColor(seat)) return InputEvent::Click("Form1", QuotaCell(i));
               return std::nullopt;
           }),
        On("Form2",
           [](const Screen& s) -> Decided {
               const long held = s.Count("Form2", "Label5");
               if (held <= 0) return std::nullopt;
               // Every quota the window shows as held is chosen for sale.
               return InputEvent::Choose("Form2", "Combo2", Num(held));
           }),
        On("Form2",
           [](const Screen& s) -> Decided {
               if (!s.Enabled("Form2", "Command3")) return std::nullopt;
               return InputEvent::Click("Form2", "Command3");
           }),
    };
}

Errand BlackMarketErrand() { return {Fixed(InputEvent::Click("Form1", "Command6"))}; }

Errand EndGameErrand() { return {Fixed(InputEvent::Click("Form1", "Image2"))}; }

Errand HoldingsErrand(std::function<void(const Screen&)> look) {
    return {
        Fixed(InputEvent::Click("Form1", "Command9")),
        On("TaBela",
           [look = std::move(look)](const Screen& s) -> Decided {
               // The callback reads the table while its window is open; the window is then always
               // closed.
               look(s);
               return InputEvent::Click("TaBela", "Command1");
           }),
    };
}

}  // namespace korval
