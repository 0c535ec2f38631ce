#include "players/errands.h"

#include <algorithm>
#include <cmath>

namespace korval {

namespace {

std::string Num(long n) { return std::to_string(n); }

using Decided = std::optional<InputEvent>;

Move On(const std::string& form, std::function<Decided(const Screen&)> event) {
    return Move{form, std::move(event)};
}
// An event decided before the turn: its window is the one it goes to.
Move Fixed(InputEvent event) {
    std::string form = event.form;
    return Move{std::move(form), [event = std::move(event)](const Screen&) { return Decided(event); }};
}

}  // namespace

std::optional<Money> WalletOf(const Screen& screen, int seat) {
    return screen.Amount("Form1", "CarteiRa" + Num(seat));
}

long PregaoShown(const Screen& screen) { return screen.Count("Form1", "Label17"); }

bool InGame(const Screen& screen, int seat) { return screen.Enabled("Form1", "CJoG" + Num(seat)); }

std::optional<long> NextRemittance(int level, long pregao) {
    if (level == 49) return std::nullopt;
    const long first = level == 7 ? 50 : 61;
    if (pregao < first) return first;
    const long every = level;
    return first + ((pregao - first) / every + 1) * every;
}

Money RemittanceDue(const Screen& screen, int level) {
    const Money base = Money::Whole(30000);
    if (level > 21) return base;
    const auto dollar = screen.Amount("Form1", "LDoLaR");
    return dollar ? Money::FromReal(30000 * dollar->ToDouble()) : base;
}

bool InsuranceOffered(int level) { return level != 7 && level != 14; }

double FundSharePercent(const Screen& screen, int seat) {
    std::string text = screen.Text("Form1", "Label7(" + Num(seat) + ")");
    if (!text.empty() && text.back() == '%') text.pop_back();
    try {
        return ParseReal(text);
    } catch (const RuleError&) {
        return 0;
    }
}

long FreeLots(const Screen& screen, int company) { return screen.Count("Form1", "Label14(" + Num(company) + ")"); }

Errand BuyLotsErrand(int company, Money budget, long most, long* bought) {
    return {
        Fixed(InputEvent::Hover("Form1", "Label12(" + Num(company) + ")")),
        Fixed(InputEvent::Click("Form1", "Command4")),
        On("OPCompRa",
           [budget, most](const Screen& s) -> Decided {
               const auto price = s.Amount("OPCompRa", "Label4");
               if (!price || price->Raw() <= 0) return std::nullopt;
               const long n = std::min<long>(most, static_cast<long>(budget.Raw() / price->Raw()));
               if (n <= 0) return std::nullopt;
               return InputEvent::Type("OPCompRa", "Text1", Num(n));
           }),
        On("OPCompRa",
           [bought](const Screen& s) -> Decided {
               const long n = s.Count("OPCompRa", "Text1");
               if (n <= 0) return std::nullopt;
               if (bought) *bought += n;
               return InputEvent::Click("OPCompRa", "Command2");
           }),
    };
}

Errand FundErrand(bool apply, long thousands) {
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
    for (char digit : Num(amount)) errand.push_back(Fixed(InputEvent::Key("NTProM", 48 + (digit - '0'))));
    errand.push_back(On("NTProM", [](const Screen& s) -> Decided {
        const auto amount = s.Amount("NTProM", "Label2");
        if (!amount || amount->Raw() <= 0) return std::nullopt;
        return InputEvent::Click("NTProM", "Command2");
    }));
    return errand;
}

Errand BlackMarketErrand() { return {Fixed(InputEvent::Click("Form1", "Command6"))}; }

Errand EndGameErrand() { return {Fixed(InputEvent::Click("Form1", "Image2"))}; }

Errand HoldingsErrand(std::function<void(const Screen&)> look) {
    return {
        Fixed(InputEvent::Click("Form1", "Command9")),
        On("TaBela",
           [look = std::move(look)](const Screen& s) -> Decided {
               look(s);
               return InputEvent::Click("TaBela", "Command1");
           }),
    };
}

}  // namespace korval
