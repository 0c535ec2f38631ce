// The driver's own contract: exit statuses, error lines, and no crash or
// hang on a malformed script.
#include "script_run.h"

namespace korval::testing {
namespace {

TEST(ScriptDriverTest, MalformedLinesAreErrorsWithTheirLineNumber) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump Form1", "unknown command jump"},
        {"click Form9.Command1", "unknown form Form9"},
        {"click Form1.Command99", "unknown control Form1.Command99"},
        {"click OPCompRa.Command2", "form OPCompRa is not open"},
        {"type Form1.Command7 \"x\"", "Form1.Command7 is not a text box"},
        {"type FIniCiaL.Text1(1) \"open", "unclosed quote"},
        {"rnd 1", "rnd needs values in [0, 1): 1"},
        {"key Form1 300", "key needs a key code 0..255"},
        {"tick Form1.Timer1 2000000", "tick needs a count of 0 to 1000000"},
        {"menu Investir", "no menu is open"},
        {"print Nowhere", "unknown value Nowhere"},
        {"set CurrentPlayer \"two\"", "bad value: not a number: \"two\""},
        {"answer maybe", "answer takes yes, no or cancel"},
        // Numbers too big for their kind are errors, not wrapped or clamped.
        {"seed 99999999999999999999999999", "seed needs a whole number"},
        {"press Form1.Label12(2) 99999999999999999999 5", "press needs twips"},
        {"tick Form1.Timer1 99999999999999999999", "tick needs a count of 0 to 1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The script's lines are three start lines, a comment line (4), a blank line (5) and the
        // case line (6), so the expected 6 shows that comment and blank lines still count toward
        // line numbers.
        const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) + "# a comment\n\n" + c.line + "\n");
        // Status 2 marks a script the driver could not carry out, unlike status 1 for a failed
        // `expect`.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("korval-script: 6: ") + c.message + "\n");
    }
}

TEST(ScriptDriverTest, AWordHoldingANulByteIsAnError) {
    // The length argument keeps the embedded NUL byte, which a plain C string would cut off: 6 + 1
    // + 1 = 8 and 26 + 1 + 2 = 29 characters. The NUL is rejected whether it sits in a number or
    // inside a quoted string.
    for (const std::string& line : {std::string("seed 5\0" "9", 8), std::string("type FIniCiaL.Text1(1) \"An\0a\"", 29)}) {
        const ScriptRun run = RunScriptText(line + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "korval-script: 1: a NUL byte in the line\n");
    }
}

TEST(ScriptDriverTest, ALineThatCannotPrintWritesNothing) {
    std::istringstream in("print Nowhere\nprint forms\n");
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    driver.KeepGoing();
    EXPECT_EQ(driver.Run(err), 2);
    EXPECT_EQ(out.str().substr(out.str().find("forms")), "forms = \"FIniCiaL\"\n");
    EXPECT_EQ(err.str(), "korval-script: 1: unknown value Nowhere\n");
}

TEST(ScriptDriverTest, AnEventToACoveredFormIsAnError) {
    const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) + "click Form1.Command9\nclick Form1.Command7\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "korval-script: 5: form Form1 is covered by a modal form\n");
}

TEST(ScriptDriverTest, AQuestionWithoutAnAnswerIsAnError) {
    const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) + "click Form1.Image2\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "korval-script: 4: a question box with no answer queued\n");
}

TEST(ScriptDriverTest, AFailedExpectStopsWithStatusOne) {
    const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) +
                                        "expect Form1.CarteiRa1 \"6.800,00\"\nexpect CurrentPlayer 2\nclick Form1.Command7\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korval-script: 5: expected CurrentPlayer 2, got 1\n");
    EXPECT_FALSE(run.Has("cue Calc09"));  // nothing after the failure ran
}

TEST(ScriptDriverTest, NothingMayFollowTheEndOfTheProgram) {
    const ScriptRun run = RunScriptText("click FIniCiaL.Image2\nprint forms\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.Has("program ended"));
    EXPECT_EQ(run.err, "korval-script: 2: the program has ended\n");
}

TEST(ScriptDriverTest, AScriptEndingInsideAModalFormRanToItsEnd) {
    // A modal form still open when the input runs out is not an error: the status is 0.
    const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) + "click Form1.Command9\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.Has("open TaBela"));
}

TEST(ScriptDriverTest, KeepGoingReportsEachBadLineAndGoesOn) {
    std::istringstream in(std::string(kTwoPlayerStart) + "jump\nclick Form1.Command7\nexpect Form1.Label17 \"9\"\n");
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    driver.KeepGoing();
    EXPECT_EQ(driver.Run(err), 2);
    EXPECT_EQ(err.str(),
              "korval-script: 4: unknown command jump\n"
              "korval-script: 6: expected Form1.Label17 \"9\", got \"2\"\n");
}

}  // namespace
}  // namespace korval::testing
