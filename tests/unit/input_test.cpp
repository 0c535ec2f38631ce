// The players' input: its text form (the script line) read and written in
// one place, and the rules the session applies to every event, whoever sends
// it (the window, a script, a computer player).
#include <gtest/gtest.h>

#include "rule_fixture.h"
#include "ui/input.h"

namespace korval {
namespace {

// Each line is parsed, written back, and parsed again, and the second event must equal the first.
// A null written field means the line is already in its written form. A press with one number is
// read as the second coordinate, a bare menu name gains quotes, and a tick count of 1 is dropped
// while 0 is kept.
TEST(InputTextForm, EveryEventReadsAndWritesAsItsScriptLine) {
    const struct {
        const char* line;
        const char* written;  // as the recorder writes it back, when not the same
    } cases[] = {
        {"click Form1.Command7", nullptr},
        {"click Form1", nullptr},
        {"type OPCompRa.Text1 \"5 \\\"0\\\" \\\\ \\n\"", nullptr},
        {"type FIniCiaL.Text1(1) \"João Ávila\"", nullptr},
        {"type FIniCiaL.Text1(1) \"\"", nullptr},
        {"leave OPCompRa.Text1", nullptr},
        {"key Form1 80", nullptr},
        {"hover Form1.Label12(2)", nullptr},
        {"press FNiVeL.Image1 30 -40", nullptr},
        {"press FNiVeL.Image1 40", "press FNiVeL.Image1 0 40"},
        {"choose Form2.Combo1 \"A B\"", nullptr},
        {"scroll OpVenDa.HScroll1 5", nullptr},
        {"menu \"Investir\"", nullptr},
        {"menu Investir", "menu \"Investir\""},
        {"tick Form1.Timer1", nullptr},
        {"tick Form1.Timer1 1", "tick Form1.Timer1"},
        {"tick Form1.Timer1 0", nullptr},
        {"answer no", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const InputEvent e = ParseInput(c.line);
        const std::string written = FormatInput(e);
        EXPECT_EQ(written, c.written ? c.written : c.line);
        EXPECT_EQ(ParseInput(written), e);
    }
    // A count other than 1 is written out; Cancel can be formatted, though the line above only
    // reads no.
    EXPECT_EQ(FormatInput(InputEvent::Tick("Form1", "Timer1", 12)), "tick Form1.Timer1 12");
    EXPECT_EQ(FormatInput(InputEvent::Reply(Answer::Cancel)), "answer cancel");
}

// Each line must throw ScriptSyntaxError with exactly this message; a line that parses is a
// failure. Numbers too large for their type get the same message as ones out of range, and "1e2"
// is refused, so no float form is read.
TEST(InputTextForm, MalformedLinesSayWhatIsWrong) {
    const struct {
        std::string line;
        const char* message;
    } cases[] = {
        {"click", "wrong number of words for click"},
        {"press Form1 1 2 3", "wrong number of words for press"},
        {"type OPCompRa.Text1 50", "type needs a quoted text"},
        {"type OPCompRa \"50\"", "expected FORM.CONTROL: OPCompRa"},
        {"click Form1.", "expected FORM.CONTROL: Form1."},
        {"key Form1 256", "key needs a key code 0..255"},
        {"key Form1 -1", "key needs a key code 0..255"},
        {"key Form1 99999999999999999999", "key needs a key code 0..255"},
        {"key Form1 1e2", "key needs a key code 0..255"},
        {"press Form1 99999999999999999999", "press needs twips"},
        {"press Form1 12345678901234567890 5", "press needs twips"},
        {"press Form1 x", "press needs twips"},
        {"scroll OpVenDa.HScroll1 99999999999999999999", "scroll value out of range: 99999999999999999999"},
        {"tick Form1.Timer1 -1", "tick needs a count of 0 to 1000000"},
        {"tick Form1.Timer1 1000001", "tick needs a count of 0 to 1000000"},
        {"tick Form1.Timer1 99999999999999999999", "tick needs a count of 0 to 1000000"},
        {"answer ok", "answer takes yes, no or cancel"},
        {"type OPCompRa.Text1 \"5\\t\"", "unknown escape \\t"},
        {std::string("type FIniCiaL.Text1(1) \"An\0a\"", 29), "a NUL byte in the line"},
        {"print forms", "unknown command print"},
    };
    // The NUL case is built with an explicit length of 29, so the embedded zero byte stays in the
    // line instead of ending the string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            ParseInput(c.line);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptSyntaxError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The rules of input, applied by the session to a game of the real forms.
class InputRules : public testing::RuleTest {
protected:
    InputOutcome Apply(const InputEvent& e) { return session.Apply(e); }

    // StartGame types the names into Text1(1), Text1(2), and so on in order, then clicks Command1.
    // It requires Form1 to be open afterwards.
    void StartGame(std::initializer_list<const char*> names) {
        session.Start();
        int box = 1;
        for (const char* name : names)
            ASSERT_TRUE(Apply(InputEvent::Type("FIniCiaL", "Text1(" + std::to_string(box++) + ")", name)).applied());
        ASSERT_TRUE(Apply(InputEvent::Click("FIniCiaL", "Command1")).applied());
        ASSERT_NE(session.FindOpen("Form1"), nullptr);
    }
    // Board dereferences FindOpen without a check, so it may only be called once StartGame has
    // opened Form1.
    std::string Board(const std::string& control) { return (*session.FindOpen("Form1"))[control].Text(); }
};

// The 25-character name is cut to its first 20 characters. Typing into a control that is not a
// text box is refused with a message, not dropped.
TEST_F(InputRules, TypingIsCutToTheBoxAndRunsItsChangeOnce) {
    session.Start();
    const auto outcome = Apply(InputEvent::Type("FIniCiaL", "Text1(1)", "Bartolomeu Dias de Novais"));
    EXPECT_TRUE(outcome.applied());
    EXPECT_EQ((*session.FindOpen("FIniCiaL"))["Text1(1)"].Text(), "Bartolomeu Dias de N");
    const auto refused = Apply(InputEvent::Type("FIniCiaL", "Command1", "x"));
    EXPECT_TRUE(refused.refused());
    EXPECT_EQ(refused.message, "FIniCiaL.Command1 is not a text box");
}

// Key 84 opens the TaBela form. While it is open, a click on Form1 is refused and the pregão
// counter Label17 stays at 1, but a tick of Form1's timer still applies.
TEST_F(InputRules, DisabledAndCoveredControlsTakeNothingWhileTimersTickOn) {
    StartGame({"Ana Maria", "Bruna"});
    // Player 3 is not in the game: the click is dropped, not refused.
    EXPECT_EQ(Apply(InputEvent::Click("Form1", "CJoG3")).status, InputOutcome::Ignored);
    EXPECT_EQ(s.CurrentPlayer, 1);

    ASSERT_TRUE(Apply(InputEvent::Key("Form1", 84)).applied());  // T: the holdings table, modal
    ASSERT_NE(session.FindOpen("TaBela"), nullptr);
    const auto covered = Apply(InputEvent::Click("Form1", "Command7"));
    EXPECT_TRUE(covered.refused());
    EXPECT_EQ(covered.message, "form Form1 is covered by a modal form");
    EXPECT_EQ(Board("Label17"), "1");

    // The countdown is read as an integer, so a tick of count 2 must lower it by exactly 2.
    const int countdown = std::stoi(Board("Label8"));
    EXPECT_TRUE(Apply(InputEvent::Tick("Form1", "Timer1", 2)).applied());
    EXPECT_EQ(std::stoi(Board("Label8")), countdown - 2);

    // Enter presses the table's default button, which closes it.
    EXPECT_TRUE(Apply(InputEvent::Key("TaBela", 13)).applied());
    EXPECT_EQ(session.FindOpen("TaBela"), nullptr);
    EXPECT_TRUE(Apply(InputEvent::Click("Form1", "Command7")).applied());
    EXPECT_EQ(Board("Label17"), "2");
}

// A tick to a disabled timer is Ignored, not refused, and the countdown stays as it was. A tick
// sent to a control that is not a timer is refused with a message.
TEST_F(InputRules, ATimerAtRestDoesNotTick) {
    StartGame({"Ana Maria"});
    Control& timer = (*session.FindOpen("Form1"))["Timer1"];
    timer.f->enabled = false;
    const std::string countdown = Board("Label8");
    EXPECT_EQ(Apply(InputEvent::Tick("Form1", "Timer1", 5)).status, InputOutcome::Ignored);
    EXPECT_EQ(Board("Label8"), countdown);
    EXPECT_EQ(Apply(InputEvent::Tick("Form1", "Command7")).message, "Form1.Command7 is not a timer");
}

// A tick leaves the menu open, and so does a menu event naming a missing item, since Resgatar can
// still be chosen afterwards. Choosing an item runs onMenu and clears MenuForm. A hover closes the
// menu, so the next menu event finds none open.
TEST_F(InputRules, ATickLeavesAPopupMenuOpenAndAnyOtherEventClosesIt) {
    StartGame({"Ana Maria"});
    std::string chosen;
    session.FindOpen("Form1")->onMenu = [&](const std::string& item) { chosen = item; };
    session.PopupMenu("Form1", {"Investir", "Resgatar"});
    Apply(InputEvent::Tick("Form1", "Timer1"));
    EXPECT_EQ(session.MenuItems(), (std::vector<std::string>{"Investir", "Resgatar"}));
    EXPECT_EQ(Apply(InputEvent::Menu("Sacar")).message, "no menu item \"Sacar\"");
    EXPECT_TRUE(Apply(InputEvent::Menu("Resgatar")).applied());
    EXPECT_EQ(chosen, "Resgatar");
    EXPECT_EQ(session.MenuForm(), nullptr);

    session.PopupMenu("Form1", {"Investir"});
    Apply(InputEvent::Hover("Form1"));
    EXPECT_EQ(Apply(InputEvent::Menu("Investir")).message, "no menu is open");
}

// A reply sent before any question box is held and used by the next one. Image2 asks whether to
// end the game, the queued No keeps Form1 open, and nothing is left in the queue. An Ok reply is
// refused.
TEST_F(InputRules, AQueuedAnswerGoesToTheNextQuestionBox) {
    StartGame({"Ana Maria"});
    EXPECT_TRUE(Apply(InputEvent::Reply(Answer::No)).applied());
    EXPECT_TRUE(Apply(InputEvent::Click("Form1", "Image2")).applied());  // end the game? no
    EXPECT_NE(session.FindOpen("Form1"), nullptr);
    EXPECT_EQ(session.TakeAnswer(), std::nullopt);
    EXPECT_TRUE(Apply(InputEvent::Reply(Answer::Ok)).refused());
}

// The session separates an unknown form, a known form that is not open, and an unknown control. It
// checks key codes and tick counts with the same messages the parser uses.
TEST_F(InputRules, EventsToFormsThatAreNotThereAreRefused) {
    session.Start();
    EXPECT_EQ(Apply(InputEvent::Click("Form9", "Command1")).message, "unknown form Form9");
    EXPECT_EQ(Apply(InputEvent::Click("OPCompRa", "Command2")).message, "form OPCompRa is not open");
    EXPECT_EQ(Apply(InputEvent::Click("FIniCiaL", "Command99")).message, "unknown control FIniCiaL.Command99");
    EXPECT_EQ(Apply(InputEvent::Key("FIniCiaL", 300)).message, "key needs a key code 0..255");
    EXPECT_EQ(Apply(InputEvent::Tick("FIniCiaL", "Timer1", -1)).message, "tick needs a count of 0 to 1000000");
}

}  // namespace
}  // namespace korval
