// A window is its controls and the named fields it keeps of its own, all in
// the model: `dump` lists the fields, and a window whose controls and fields
// are set from their printed text acts as the one the players filled in by
// clicking, so a reopened game or a remote table can rebuild any dialog.
#include <gtest/gtest.h>

#include "core/property_text.h"
#include "script_run.h"

namespace korval::testing {
namespace {

struct Dialog {
    const char* form;
    const char* setUp;     // after the two-player start, before the dialog opens
    const char* open;      // opens the dialog
    const char* reopen;    // opens it where its state is then set from text (when not `open`)
    const char* choices;   // what the players click, type and point at
    const char* finish;    // what they do next
    std::vector<std::string> fields;  // the dialog's lines in `dump` after the choices
};

const std::vector<Dialog>& Dialogs() {
    static const std::vector<Dialog> dialogs = {
        // A CredInvest contract at 15 lances and 10 %, open for the amount.
        {"BKorVal", "", "click Form1.Label28\n", nullptr,
         "click BKorVal.Command3\nhover BKorVal.Label7(2)\nclick BKorVal.Command8\n",
         "type BKorVal.Text1 \"1000\"\nclick BKorVal.Command9\n",
         {"BKorVal.SelectedCreditLine = 1", "BKorVal.SelectedTerm = 15", "BKorVal.SelectedRate = 0.1",
          "BKorVal.SelectedDebtor = 0"}},
        // A loan from player 2: the lender rides in the term.
        {"BKorVal", "", "click Form1.Label28\n", nullptr,
         "click BKorVal.Command7\nhover BKorVal.Label7(3)\nclick BKorVal.Command8\nclick BKorVal.Command11\n",
         "type BKorVal.Text1 \"1000\"\nclick BKorVal.Command9\n",
         {"BKorVal.SelectedCreditLine = 3", "BKorVal.SelectedTerm = 125", "BKorVal.SelectedRate = 1",
          "BKorVal.SelectedDebtor = 0"}},
        // The debt of player 2, pointed at and bought.
        {"BKorVal", "set Form1.LTBkS \"6,00\"\nset Form1.CarteiRa2 \"-10.000,00\"\n", "click Form1.Label28\n",
         nullptr, "hover BKorVal.Label2(2)\n", "click BKorVal.Command2\n",
         {"BKorVal.SelectedCreditLine = 0", "BKorVal.SelectedTerm = 0", "BKorVal.SelectedRate = 0",
          "BKorVal.SelectedDebtor = 2"}},
        // A note of 12 korvals typed so far; a 3 makes it 123.
        {"NTProM", "set Form1.LTBkS \"6,00\"\nset TbkHoldings(1) 100\n", "click Form1.Command8\n", nullptr,
         "key NTProM 49\nkey NTProM 50\n", "key NTProM 51\nclick NTProM.Command2\n", {"NTProM.NoteAmount = 12"}},
        // An issue at 1.500,00 a debenture, set over one drawn at another price.
        {"FDebenTuRe", "set Form1.LDeBentuRe.BackColor #FFFFC0\n", "rnd 0.28 0.39 0.5\nclick Form1.LDeBentuRe\n",
         "rnd 0.9 0.9 0.9\nclick Form1.LDeBentuRe\n", "", "type FDebenTuRe.Text1 \"3\"\nclick FDebenTuRe.Command1\n",
         {"FDebenTuRe.UnitPrice = 1500"}},
        // Player 2 chosen in FUNCAP while player 1 plays.
        {"FFunCaP", "", "click Form1.Command14\n", nullptr, "click FFunCaP.Label3(2)\n",
         "type FFunCaP.Text1 \"1\"\nclick FFunCaP.Command2\n", {"FFunCaP.SelectedParticipant = 2"}},
        // The quotas' chart over the last 20 pregões.
        {"FGraficos", "", "click Form1.ImgGraficos\n", nullptr,
         "click FGraficos.Command1(2)\nclick FGraficos.Command2(0)\n", "print FGraficos.Chart1\n",
         {"FGraficos.SelectedChart = 2", "FGraficos.ZoomPregoes = 20"}},
        // The gold policy: its check mark is the choice.
        {"FAPoliCe", "set Form1.CarteiRa1 \"20.000,00\"\n", "click Form1.Command13\n", nullptr,
         "click FAPoliCe.Command1\n", "click FAPoliCe.Command3\n", {}},
    };
    return dialogs;
}

std::string Start(const Dialog& d) { return std::string("seed 11\n") + kTwoPlayerStart + d.setUp; }

// What a script printed from the first line that starts with `marker` on.
std::string After(const ScriptRun& run, const std::string& marker) {
    std::string text;
    bool found = false;
    for (const auto& line : run.lines) {
        found = found || line.rfind(marker, 0) == 0;
        if (found) text += line + "\n";
    }
    return text;
}

// `set` lines that give form `name`, as the script left it, every control
// property and named field it holds.
std::string StateAsSetLines(const std::string& script, const std::string& name) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    EXPECT_EQ(driver.Run(err), 0) << err.str();
    Form* form = driver.session().FindOpen(name);
    EXPECT_NE(form, nullptr) << name << " is not open";
    if (!form) return "";
    std::string lines = "set " + name + ".Caption " + Quote(form->f->text) + "\n" + "set " + name + ".Tag " +
                        Quote(form->f->tag) + "\n";
    for (const auto& c : form->Controls()) {
        const Field& f = *c->f;
        const std::string at = "set " + name + "." + c->name + ".";
        lines += at + "Text " + Quote(f.text) + "\n" + at + "Tag " + Quote(f.tag) + "\n";
        lines += at + "BackColor " + ColorText(f.back) + "\n" + at + "ForeColor " + ColorText(f.fore) + "\n";
        lines += at + "Enabled " + FlagText(f.enabled) + "\n" + at + "Visible " + FlagText(f.visible) + "\n";
        lines += at + "Value " + std::to_string(f.value) + "\n" + at + "Picture " + std::to_string(f.picture) + "\n";
        lines += at + "FontUnderline " + FlagText(f.underline) + "\n";
    }
    for (const auto& field : form->Fields())
        lines += "set " + name + "." + field->name + " " + PrintNamedField(*field) + "\n";
    return lines;
}

TEST(FormFieldsTest, EveryDialogsStateShowsInDump) {
    for (const Dialog& d : Dialogs()) {
        SCOPED_TRACE(std::string(d.form) + ": " + d.choices);
        const ScriptRun run = RunScriptText(Start(d) + d.open + d.choices + "dump\n");
        ASSERT_EQ(run.status, 0) << run.Transcript();
        std::vector<std::string> fields;
        for (const auto& line : run.lines)
            if (line.rfind(std::string(d.form) + ".", 0) == 0) fields.push_back(line);
        EXPECT_EQ(fields, d.fields);
    }
}

TEST(FormFieldsTest, ADialogSetFromTextActsAsTheOneFilledInByClicking) {
    for (const Dialog& d : Dialogs()) {
        SCOPED_TRACE(std::string(d.form) + ": " + d.choices);
        const std::string reopen = d.reopen ? d.reopen : d.open;
        const std::string tail = std::string("print forms\n") + d.finish + "print forms\ndump\n";
        const ScriptRun clicked = RunScriptText(Start(d) + d.open + d.choices + tail);
        ASSERT_EQ(clicked.status, 0) << clicked.Transcript();
        const std::string sets = StateAsSetLines(Start(d) + d.open + d.choices, d.form);
        const ScriptRun set = RunScriptText(Start(d) + reopen + sets + tail);
        ASSERT_EQ(set.status, 0) << set.Transcript();
        EXPECT_EQ(After(set, "forms = "), After(clicked, "forms = "));
        // Without the choices the same finish ends elsewhere: the state matters.
        const ScriptRun unchosen = RunScriptText(Start(d) + reopen + tail);
        EXPECT_TRUE(unchosen.status != 0 || After(unchosen, "forms = ") != After(clicked, "forms = "));
    }
}

TEST(FormFieldsTest, AFieldIsPrintedAndSetWithinItsRange) {
    const std::string bank = std::string("seed 11\n") + kTwoPlayerStart + "click Form1.Label28\n";
    const std::string note = std::string("seed 11\n") + kTwoPlayerStart +
                             "set Form1.LTBkS \"6,00\"\nset TbkHoldings(1) 100\nclick Form1.Command8\n";
    const struct {
        std::string script;
        const char* line;
        const char* error;  // nullptr: the line holds
    } cases[] = {
        {bank, "set BKorVal.SelectedRate 0.25\nexpect BKorVal.SelectedRate 0.25", nullptr},
        {note, "set NTProM.NoteAmount 12.5\nexpect NTProM.NoteAmount 12.5", nullptr},
        {note, "set NTProM.NoteAmount 0.0001\nexpect NTProM.NoteAmount 0.0001", nullptr},
        // A term without a line opens no contract; a purchase without a debtor buys nothing.
        {bank, "set BKorVal.SelectedTerm 5\nclick BKorVal.Command8\nexpect BKorVal.Picture1.Visible False", nullptr},
        {bank + "set Form1.LTBkS \"6,00\"\nset Form1.CarteiRa2 \"-10.000,00\"\n",
         "set BKorVal.Label4 \"10.000,00\"\nset BKorVal.Label5 \"4.800,00\"\nset BKorVal.Command2.Enabled True\n"
         "click BKorVal.Command2\nexpect Form1.CarteiRa2 \"-10.000,00\"",
         nullptr},
        {bank, "set BKorVal.SelectedTerm 256", "bad value: SelectedTerm holds 0 to 255, not 256"},
        {bank, "set BKorVal.SelectedTerm -1", "bad value: SelectedTerm holds 0 to 255, not -1"},
        {bank, "set BKorVal.SelectedTerm 1.5", "bad value: not a whole number: 1.5"},
        {bank, "set BKorVal.SelectedRate 1.5", "bad value: SelectedRate holds 0 to 1, not 1.5"},
        {bank, "set BKorVal.SelectedRate nan", "bad value: not a number: nan"},
        {bank, "set BKorVal.SelectedRate \"0.1\"", "bad value: not a number: \"0.1\""},
        {note, "set NTProM.NoteAmount 1.23456", "bad value: not an amount of four decimals at most: 1.23456"},
        {note, "set NTProM.NoteAmount 1,5", "bad value: not an amount of four decimals at most: 1,5"},
        {note, "set NTProM.NoteAmount 922337203685478", "bad value: not an amount of four decimals at most: 922337203685478"},
        {note, "set NTProM.NoteAmount -1", "bad value: NoteAmount holds 0 to 922337203685477.5807, not -1"},
        {bank, "print BKorVal.SelectedLine", "unknown control BKorVal.SelectedLine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptRun run = RunScriptText(c.script + c.line + "\n");
        if (!c.error) {
            EXPECT_EQ(run.status, 0) << run.Transcript();
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string(": ") + c.error + "\n"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace korval::testing
