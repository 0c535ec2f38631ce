// The open forms as data: a client far away that starts from the layouts and
// applies what the room sends after each event shows exactly what the room's
// forms hold, at every step of a game; so does one that joins at any moment.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <thread>

#include "room/form_state.h"
#include "rule_fixture.h"
#include "script/driver.h"
#include "ui/input.h"

namespace korval {
namespace {

// Hands the driver one line at a time, asking `next` for each, so that the
// state can be looked at between two events (also inside a modal form).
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

constexpr std::size_t kBoardBudget = 16384;  // the welcome's forms, in bytes

// A game of three played through the driver: the start screen, pregões, the
// bank, a purchase typed into, the charts, a question box; then random
// events on whatever is open. Before each line the room's shot is taken and
// two mirrors are checked against it: one fed every change, one that joins now.
TEST(FormState, MirrorsFollowEveryEventOfAGame) {
    const std::vector<std::string> script = {
        "seed 3",
        "type FIniCiaL.Text1(1) \"Ana Maria\"",
        "type FIniCiaL.Text1(2) \"Bruna\"",
        "type FIniCiaL.Text1(3) \"Carlos\"",
        "click FIniCiaL.Command1",
        "click Form1.Command7",
        "click Form1.CJoG1",
        "click Form1.Label28",
        "tick BKorVal.Timer1 3",
        "click BKorVal.Command1",
        "hover Form1.Label12(2)",
        "click Form1.Command4",
        "type OPCompRa.Text1 \"5\"",
        "type OPCompRa.Text1 \"50\"",
        "click OPCompRa.Command1",
        "key Form1 80",
        "click Form1.ImgGraficos",
        "click Form1.Command7",
        "answer no",
        "click Form1.Image2",
        "click Form1.Command7",
    };
    std::size_t at = 0;
    std::mt19937 rng(11);
    int randomEvents = 250;
    auto pick = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(rng); };

    ScriptDriver* driver = nullptr;
    FormsShot last;
    ShotKeeper keeper;  // the room's way to the same changes
    FormMirror follower, joiner;
    int checked = 0;
    std::size_t boardWelcome = 0;
    auto check = [&](const std::string& before) {
        Session& session = driver->session();
        const FormsShot now = ShootOpenForms(session, &last);
        const std::string changes = ChangesJson(last, now);
        ASSERT_EQ(keeper.Update(session), changes) << "after " << before;
        ASSERT_TRUE(follower.Apply(changes)) << "after " << before << ": " << changes.substr(0, 400);
        ASSERT_TRUE(follower.Matches(now)) << "after " << before << ": " << changes.substr(0, 400);
        const std::string forms = FormsJson(now);
        ASSERT_TRUE(joiner.Reset(forms)) << "after " << before;
        ASSERT_TRUE(joiner.Matches(now)) << "after " << before;
        ASSERT_EQ(FormsJson(keeper.Shot()), forms) << "after " << before;
        if (now.forms.size() == 1 && now.forms[0]->name == "Form1") boardWelcome = std::max(boardWelcome, forms.size());
        EXPECT_EQ(follower.Open(), joiner.Open());
        last = now;
        ++checked;
    };
    std::string previous = "the start";
    LineFeed feed([&]() -> std::optional<std::string> {
        if (driver->session().Ended()) return std::nullopt;
        check(previous);
        if (::testing::Test::HasFatalFailure()) return std::nullopt;
        std::optional<std::string> line;
        Session& session = driver->session();
        if (at < script.size()) {
            line = script[at++];
        } else if (randomEvents-- > 0 && !session.OpenForms().empty()) {
            // Random events keep a question box answered; the exit stays shut.
            if (session.QueuedAnswers() < 2) {
                line = "answer no";
            } else {
                Form& form = *session.OpenForms().back();
                const auto& controls = form.Controls();
                const Control& c = *controls[static_cast<std::size_t>(pick(0, int(controls.size()) - 1))];
                if (c.kind == ControlKind::TextBox) line = FormatInput(InputEvent::Type(form.Name(), c.name, std::to_string(pick(0, 99))));
                else if (c.kind == ControlKind::Timer) line = FormatInput(InputEvent::Tick(form.Name(), c.name, pick(1, 3)));
                else if (c.name == "Image2" || c.name == "Command7") line = FormatInput(InputEvent::Hover(form.Name(), c.name));
                else line = FormatInput(InputEvent::Click(form.Name(), c.name));
            }
        }
        if (line) previous = *line;
        return line;
    });
    std::istream in(&feed);
    std::ostringstream out, err;
    ScriptDriver run(in, out);
    driver = &run;
    run.KeepGoing();
    run.Run(err);
    EXPECT_GT(checked, 200);
    // The board of a three-player game as a client joining gets it.
    EXPECT_GT(boardWelcome, 0u);
    EXPECT_LE(boardWelcome, kBoardBudget);
}

// A game of three on a session of its own, for the smaller checks.
struct Table : testing::TestSession {
    Table() {
        session.Start();
        for (const char* line : {"type FIniCiaL.Text1(1) \"Ana Maria\"", "type FIniCiaL.Text1(2) \"Bruna\"",
                                 "type FIniCiaL.Text1(3) \"Carlos\"", "click FIniCiaL.Command1"})
            session.Apply(ParseInput(line));
    }
};

TEST(FormState, AnUnchangedFormKeepsItsShotAndSendsNothing) {
    Table t;
    const FormsShot first = ShootOpenForms(t.session);
    const FormsShot second = ShootOpenForms(t.session, &first);
    ASSERT_EQ(second.forms.size(), 1u);
    EXPECT_EQ(second.forms[0].get(), first.forms[0].get());
    EXPECT_EQ(ChangesJson(first, second), "[]");

    // The caption changes: one form, one property.
    t.session.FindOpen("Form1")->f->text = "Teste";
    const FormsShot third = ShootOpenForms(t.session, &second);
    EXPECT_NE(third.forms[0].get(), second.forms[0].get());
    EXPECT_EQ(ChangesJson(second, third), R"([{"op":"change","name":"Form1","Caption":"Teste"}])");
}

// A board under a modal dialog takes no pointer: its hints stand still while
// covered and catch up in the first shot after the dialog closes.
TEST(FormState, ACoveredFormGetsItsHintsOnceUncovered) {
    Table t;
    auto hintOf = [](const FormsShot& shot) {
        for (const ControlShot& c : shot.forms.front()->controls)
            if (c.name == "CJoG1") return c.toolTip;
        return std::string();
    };
    const FormsShot open = ShootOpenForms(t.session);
    t.session.Apply(ParseInput("click Form1.Label28"));  // the bank, modal
    t.session.game.s.PlayerNames[1] = "Zilda";
    const FormsShot covered = ShootOpenForms(t.session, &open);
    ASSERT_EQ(covered.forms.size(), 2u);
    EXPECT_EQ(covered.forms[0].get(), open.forms[0].get());  // the board kept its shot
    EXPECT_EQ(hintOf(covered).rfind("Ana Maria (jogador 1)", 0), 0u);
    t.session.Apply(ParseInput("click BKorVal.Command1"));
    const FormsShot back = ShootOpenForms(t.session, &covered);
    ASSERT_EQ(back.forms.size(), 1u);
    EXPECT_EQ(hintOf(back).rfind("Zilda (jogador 1)", 0), 0u);
    EXPECT_NE(ChangesJson(covered, back).find("Zilda (jogador 1)"), std::string::npos);
}

TEST(FormState, MirrorPrintsPropertiesAsTheDriverDoes) {
    Table t;
    FormMirror mirror;
    ASSERT_TRUE(mirror.Reset(FormsJson(ShootOpenForms(t.session))));
    Form& board = *t.session.FindOpen("Form1");
    const struct {
        const char* control;
        const char* property;
        std::string printed;
    } cases[] = {
        {"CarteiRa1", "Text", "\"" + board["CarteiRa1"].Text() + "\""},
        {"CJoG2", "Text", "\"" + board["CJoG2"].Text() + "\""},
        {"Label25(1)", "BackColor", "#400000"},
        {"Command7", "Enabled", "True"},
        {"Image2", "MousePointer", "hand"},
        {"Command4", "Width", "1035"},
        {"Command4", "FontBold", "True"},
        {"", "Caption", "\"" + board.f->text + "\""},
        {"Command4", "Nothing", ""},
        {"Nothing", "Text", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        const auto printed = mirror.Property("Form1", c.control, c.property);
        if (c.printed.empty()) EXPECT_EQ(printed, std::nullopt);
        else EXPECT_EQ(printed, c.printed);
    }
    EXPECT_EQ(mirror.Property("OPCompRa", "Text1", "Text"), std::nullopt);
    // The name boxes' length is the one the protocol bounds names by.
    ASSERT_TRUE(mirror.Reset(R"([{"name":"FIniCiaL"}])"));
    EXPECT_EQ(mirror.Property("FIniCiaL", "Text1(3)", "MaxLength"), "20");
}

TEST(FormState, MalformedFormsLeaveTheMirrorAsItWas) {
    Table t;
    const FormsShot shot = ShootOpenForms(t.session);
    FormMirror mirror;
    ASSERT_TRUE(mirror.Reset(FormsJson(shot)));
    const char* resets[] = {
        "", "not json", "{}", "[1]", R"([{"Caption":"x"}])", R"([{"name":"Form1","op":"open"}])",
        R"([{"name":"Form1"},{"name":"Form1"}])",
    };
    for (const char* text : resets) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(mirror.Reset(text));
    }
    const char* changes[] = {
        "[", "{}", R"([{"name":"Form1"}])", R"([{"op":"shut","name":"Form1"}])",
        R"([{"op":"change","name":"FOuRo"}])", R"([{"op":"open","name":"Form1"}])", R"([{"op":"close","name":"FOuRo"}])",
        R"([{"op":"change","name":"Form1","BackColor":"red"}])",
        R"([{"op":"change","name":"Form1","Colour":"#FFFFFF"}])",
        R"([{"op":"change","name":"Form1","Left":"12"}])",
        R"([{"op":"change","name":"Form1","Left":4294967296}])",
        R"([{"op":"change","name":"Form1","Visible":1}])",
        R"([{"op":"change","name":"Form1","controls":{"CarteiRa1":{"MousePointer":"arrow"}}}])",
        R"([{"op":"change","name":"Form1","controls":{"CarteiRa1":{"Kind":"Slider"}}}])",
        R"([{"op":"change","name":"Form1","controls":{"Nothing":null}}])",
        R"([{"op":"change","name":"Form1","controls":{"CarteiRa1":{"Chart":{"title":"x"}}}}])",
        R"([{"op":"change","name":"Form1","controlOrder":["CarteiRa1"]}])",
        R"([{"op":"order","names":["Form1","Form1"]}])",
        // A good change before a bad one is not kept either.
        R"([{"op":"change","name":"Form1","Caption":"x"},{"op":"close","name":"FOuRo"}])",
        R"([{"op":"change","name":"Form1","controls":{"CarteiRa1":{"Left":77}}},{"op":"close","name":"FOuRo"}])",
        R"([{"op":"change","name":"Form1","controls":{"CarteiRa1":{"Left":77},"Novo":{"Left":1}}},)"
        R"({"op":"change","name":"Form1","controls":{"CarteiRa1":{"Top":5},"Novo":null}},{"op":"close","name":"FOuRo"}])",
        R"([{"op":"change","name":"Form1","controls":{"CarteiRa1":null}},{"op":"close","name":"FOuRo"}])",
        R"([{"op":"close","name":"Form1"},{"op":"open","name":"Form1","Caption":"y"},{"op":"close","name":"FOuRo"}])",
    };
    for (const char* text : changes) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(mirror.Apply(text));
        EXPECT_TRUE(mirror.Matches(shot));
    }
    // A far client's layouts are input too.
    FormMirror far([](const std::string&) -> std::optional<std::string> { return R"({"name":"Form1","Left":"x"})"; });
    EXPECT_FALSE(far.Reset(R"([{"name":"Form1"}])"));
}

TEST(FormState, EveryFormHasALayoutThatReadsBack) {
    EXPECT_EQ(LayoutJson("NoSuchForm"), std::nullopt);
    std::vector<std::string> first;
    std::vector<std::thread> threads;
    std::vector<std::vector<std::string>> seen(3);
    for (auto& out : seen)
        threads.emplace_back([&out] {
            for (const std::string& name : FormNames()) out.push_back(LayoutJson(name).value_or(""));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    for (const std::string& name : FormNames()) {
        SCOPED_TRACE(name);
        FormMirror mirror;
        EXPECT_TRUE(mirror.Reset("[{\"name\":\"" + name + "\"}]"));
        EXPECT_EQ(mirror.Open(), std::vector<std::string>{name});
    }
}

}  // namespace
}  // namespace korval
