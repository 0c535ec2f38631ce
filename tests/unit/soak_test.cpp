// The soak: a random player plays a few hundred short games through the
// script driver, sending any event to any control of any open form (texts
// empty, huge, negative, accented and garbage; random keys, ticks, menu
// choices and answers), and the state is checked after every event. A
// failure prints the seed and the shortest script that still fails, ready
// for korval-script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>

#include "core/money.h"
#include "script/driver.h"
#include "script/named_values.h"
#include "ui/input.h"
#include "ui/words.h"

namespace korval {
namespace {

// What is wrong with the game between two events ("" when nothing).
std::string BrokenInvariant(ScriptDriver& driver, const NamedValues& named) {
    Session& session = driver.session();
    GameState& s = session.game.s;
    // Modal forms first: each open one has its own loop running.
    int modal = 0;
    for (Form* f : session.OpenForms()) modal += f->modal;
    if (modal > driver.ModalDepth())
        return std::to_string(modal) + " modal forms open with " + std::to_string(driver.ModalDepth()) + " loops running";
    // The board's values are the game's while the board is open.
    if (!session.FindOpen("Form1")) return {};
    auto number = [&](const std::string& name) { return std::stoll(named.Get(name).value()); };
    for (int i = 0; i < 8; ++i) {
        long long lots = 0;
        for (int p = 1; p <= 3; ++p) lots += number("LotHoldings(" + std::to_string(i) + "," + std::to_string(p) + ")");
        const std::string free = s.BoardField(Idx("Label14", i))->text;
        try {
            if (lots + static_cast<long long>(ReadCount(*s.BoardField(Idx("Label14", i)))) != 1000)
                return "company " + std::to_string(i) + ": " + std::to_string(lots) + " lots held and " + free +
                       " available";
        } catch (const RuleError&) {
            return "lots available of company " + std::to_string(i) + " unreadable: " + Quote(free);
        }
    }
    for (int i = 0; i < 9; ++i) {
        long long cells = 0;
        for (int p = 1; p <= 3; ++p) {
            const long long q = number("QuotaCompanies(" + std::to_string(i) + ").Quotas(" + std::to_string(p) + ")");
            if (q < 0) return "negative quotas of company " + std::to_string(i);
            cells += q;
        }
        if (cells > 10) return "company " + std::to_string(i) + " has " + std::to_string(cells) + " quotas of 10";
    }
    std::vector<std::string> amounts = {"Label17", "LouRo", "LDoLaR", "LTBkS", "Label3", "Label20", "Label16"};
    for (int p = 1; p <= 3; ++p) {
        for (const char* cell : {"CarteiRa", "Op", "UoP", "FMoP", "BiM1", "BiM2", "BiM3"})
            amounts.push_back(cell[0] == 'B' ? Idx(cell, p) : cell + std::to_string(p));
        amounts.push_back(Idx("Label10", p));
    }
    for (const std::string& name : amounts) {
        const std::string& text = s.BoardField(name)->text;
        if (text == kAbsentWallet || text == kBankruptWallet) continue;
        try {
            ParseMoney(text);
        } catch (const RuleError&) {
            return "Form1." + name + " does not read as an amount: " + Quote(text);
        }
    }
    return {};
}

// Hands the driver one line at a time, asking `next` for each; nothing
// more once `next` has none.
class LineFeed : public std::streambuf {
public:
    explicit LineFeed(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        auto line = next_();
        if (!line) return traits_type::eof();
        buffer_ = *line + "\n";
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::optional<std::string>()> next_;
    std::string buffer_;
};

// Plays `lines` (or, once they run out, what `more` adds) and checks the
// state before each line and at the end. Returns what went wrong, "" when
// nothing did; `played` receives every line handed to the driver.
std::string Play(const std::vector<std::string>& lines, std::vector<std::string>* played,
                 const std::function<std::optional<std::string>(ScriptDriver&)>& more = nullptr) {
    std::string broken;
    std::size_t at = 0;
    ScriptDriver* running = nullptr;
    const NamedValues* named = nullptr;
    LineFeed feed([&]() -> std::optional<std::string> {
        if (!broken.empty() || running->session().Ended()) return std::nullopt;
        broken = BrokenInvariant(*running, *named);
        if (!broken.empty()) return std::nullopt;
        std::optional<std::string> line;
        if (at < lines.size()) line = lines[at++];
        else if (more) line = more(*running);
        if (line && played) played->push_back(*line);
        return line;
    });
    std::istream in(&feed);
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    const NamedValues values(driver.session().game.s);
    running = &driver;
    named = &values;
    driver.KeepGoing();
    driver.Run(err);
    if (broken.empty() && !driver.session().Ended()) broken = BrokenInvariant(driver, values);
    // Refused lines are the random player's slips; an internal error is ours.
    const auto internal = err.str().find("internal error");
    if (broken.empty() && internal != std::string::npos)
        broken = err.str().substr(internal, err.str().find('\n', internal) - internal);
    return broken;
}

// The random player: events for whatever is open, from one seed.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed, int events) : rng_(seed), left_(events) {
        lines_.push_back("seed " + std::to_string(seed));
        const int players = Pick(1, 3);
        for (int p = 1; p <= players; ++p)
            lines_.push_back(FormatInput(InputEvent::Type("FIniCiaL", Idx("Text1", p), Name())));
        lines_.push_back(FormatInput(InputEvent::Click("FIniCiaL", "Command1")));
    }

    const std::vector<std::string>& Opening() const { return lines_; }

    std::optional<std::string> Next(ScriptDriver& driver) {
        if (left_-- <= 0) return std::nullopt;
        Session& session = driver.session();
        // An answer always waits for the next question box.
        if (session.QueuedAnswers() < 2)
            return FormatInput(InputEvent::Reply(Chance(50) ? Answer::Yes : Chance(50) ? Answer::No : Answer::Cancel));
        if (!session.MenuItems().empty() && Chance(50))
            return FormatInput(InputEvent::Menu(Chance(95) ? Of(session.MenuItems()) : Text()));
        const auto& open = session.OpenForms();
        if (open.empty()) return std::nullopt;
        // Mostly the form on top, now and then one that a modal form covers.
        Form& form = Chance(85) ? *open.back() : *open[static_cast<std::size_t>(Pick(0, int(open.size()) - 1))];
        if (Chance(10)) return FormatInput(InputEvent::Key(form.Name(), KeyCode()));
        const auto& controls = form.Controls();
        if (controls.empty() || Chance(8)) {
            const int x = Pick(-100, form.width + 100), y = Pick(-100, form.height + 100);
            return FormatInput(Chance(50) ? InputEvent::Click(form.Name()) : Chance(50) ? InputEvent::Hover(form.Name())
                                                                                        : InputEvent::Press(form.Name(), {}, x, y));
        }
        Control& c = *controls[static_cast<std::size_t>(Pick(0, int(controls.size()) - 1))];
        const std::string& f = form.Name();
        switch (c.kind) {
            case ControlKind::Timer: return FormatInput(InputEvent::Tick(f, c.name, Chance(80) ? Pick(1, 5) : Pick(0, 120)));
            case ControlKind::TextBox:
                if (Chance(15)) return FormatInput(InputEvent::Leave(f, c.name));
                return FormatInput(InputEvent::Type(f, c.name, Text()));
            case ControlKind::ComboBox:
                if (!c.list.empty() && Chance(90)) return FormatInput(InputEvent::Choose(f, c.name, Of(c.list)));
                return FormatInput(InputEvent::Choose(f, c.name, Text()));
            case ControlKind::HScrollBar:
                return FormatInput(InputEvent::Scroll(f, c.name, Chance(90) ? Pick(c.min, c.max) : Pick(-1000, 100000)));
            default: break;
        }
        if (Chance(60)) return FormatInput(InputEvent::Click(f, c.name));
        if (Chance(60)) return FormatInput(InputEvent::Hover(f, c.name));
        return FormatInput(InputEvent::Press(f, c.name, Pick(-15, c.width + 15), Pick(-15, c.height + 15)));
    }

private:
    int Pick(int least, int most) { return std::uniform_int_distribution<int>(least, std::max(least, most))(rng_); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    const std::string& Of(const std::vector<std::string>& items) {
        return items[static_cast<std::size_t>(Pick(0, int(items.size()) - 1))];
    }

    std::string Digits(int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d.push_back(static_cast<char>('0' + Pick(0, 9)));
        return d;
    }

    std::string Name() {
        static const std::vector<std::string> names = {"Ana Maria", "Bruna", "Carla Dias", "Zé", "João Ávila",
                                                       "meridano", "Meridan Jr", "x", "   ", "ÇÃÕ ÉÍÚ ção"};
        return Chance(80) ? Of(names) : Text();
    }

    // What a player might type: numbers of every shape, words, and garbage.
    std::string Text() {
        switch (Pick(0, 11)) {
            case 0: return "";
            case 1: return Digits(Pick(1, 4));
            case 2: return Digits(Pick(1, 7)) + "," + Digits(2);
            case 3: return "-" + Digits(Pick(1, 6));
            case 4: return Digits(1) + "." + Digits(3) + "." + Digits(3) + "," + Digits(2);
            case 5: return Chance(50) ? "99999999999999999999" : "1e300";
            case 6: return "Ação Ávila ÊÔ ç";
            case 7: return std::string(static_cast<std::size_t>(Pick(200, 3000)), static_cast<char>('0' + Pick(0, 9)));
            case 8: return Chance(50) ? "0" : "0,00";
            case 9: return "Investir";
            default: {
                std::string junk;
                for (int i = Pick(1, 24); i > 0; --i) {
                    char ch = static_cast<char>(Pick(1, 255));
                    if (ch == '\n') ch = '\r';
                    junk.push_back(ch);
                }
                return junk;
            }
        }
    }

    int KeyCode() {
        static const int keys[] = {13, 27, 8, 16, 17, 18, 32, 107, 109, 187, 189};
        switch (Pick(0, 4)) {
            case 0: return keys[Pick(0, int(std::size(keys)) - 1)];
            case 1: return Pick('0', '9');
            case 2: return Pick('A', 'Z');
            case 3: return Pick(96, 105);
            default: return Pick(0, 255);
        }
    }

    std::mt19937_64 rng_;
    int left_;
    std::vector<std::string> lines_;
};

// The shortest list of lines (the seed line kept) that still breaks, by
// removing ever smaller runs of lines while it does.
std::vector<std::string> Shrink(std::vector<std::string> lines) {
    for (std::size_t run = (lines.size() - 1) / 2; run >= 1; run /= 2) {
        for (std::size_t at = 1; at + run <= lines.size();) {
            std::vector<std::string> fewer(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(at));
            fewer.insert(fewer.end(), lines.begin() + static_cast<std::ptrdiff_t>(at + run), lines.end());
            if (!Play(fewer, nullptr).empty())
                lines = std::move(fewer);
            else
                at += run;
        }
        if (run == 1) break;
    }
    return lines;
}

long long FromEnvironment(const char* name, long long fallback) {
    const char* value = std::getenv(name);
    long long n = 0;
    return value && ParseWholeNumber(value, 0, 1000000000, n) ? n : fallback;
}

TEST(Soak, RandomPlayKeepsTheGameWhole) {
    // KORVAL_SOAK_GAMES and KORVAL_SOAK_SEED run more games, or others.
    const long long games = FromEnvironment("KORVAL_SOAK_GAMES", 200);
    const long long first = FromEnvironment("KORVAL_SOAK_SEED", 1);
    for (long long seed = first; seed < first + games; ++seed) {
        RandomPlayer player(static_cast<std::uint64_t>(seed), 120);
        std::vector<std::string> played;
        const std::string broken =
            Play(player.Opening(), &played, [&player](ScriptDriver& d) { return player.Next(d); });
        if (broken.empty()) continue;
        std::string script;
        for (const auto& line : Shrink(played)) script += line + "\n";
        ADD_FAILURE() << "seed " << seed << ": " << broken << "\nthe shortest script that still fails:\n" << script;
        return;
    }
}

}  // namespace
}  // namespace korval
