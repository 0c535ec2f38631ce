// Walks every form model: names unique, every control inside its window, the
// default and cancel buttons where the game has them.
#include <gtest/gtest.h>

#include <set>

#include "rule_fixture.h"

namespace korval {
namespace {

class FormLayoutTest : public testing::RuleTest {
protected:
};

TEST_F(FormLayoutTest, EveryFormKeepsItsControlsInsideAndNamedOnce) {
    for (const std::string& name : FormNames()) {
        SCOPED_TRACE(name);
        auto form = CreateForm(session, name);
        ASSERT_NE(form, nullptr);
        EXPECT_GT(form->width, 0);
        EXPECT_GT(form->height, 0);
        std::set<std::string> names;
        int defaults = 0, cancels = 0;
        for (const auto& c : form->Controls()) {
            SCOPED_TRACE(c->name);
            EXPECT_TRUE(names.insert(c->name).second) << "duplicate control";
            if (c->kind == ControlKind::Timer) continue;
            EXPECT_GE(c->left, 0);
            EXPECT_GE(c->top, 0);
            EXPECT_LE(c->left + c->width, form->width);
            EXPECT_LE(c->top + c->height, form->height);
            // A panel may bring its own buttons; one of each kind shows at a time.
            defaults += c->isDefault && c->f->visible;
            cancels += c->isCancel && c->f->visible;
        }
        EXPECT_LE(defaults, 1);
        EXPECT_LE(cancels, 1);
    }
}

// Enter presses the default button and Escape the cancel or close button
// ("" where the window has none); the window manager's close does what the
// cancel button does; on the board it has a meaning of its own (stop for now).
TEST_F(FormLayoutTest, EnterEscapeAndCloseReachTheGamesButtons) {
    const struct {
        const char* form;
        const char* enter;
        const char* escape;
        const char* close;
    } cases[] = {
        {"Form1", "Command7", "", ""},             {"FIniCiaL", "Command1", "", ""},
        {"FNiVeL", "Command1", "Command1", "Command1"}, {"OPCompRa", "Command2", "Command1", "Command1"},
        {"OpVenDa", "Command1", "Command1", "Command1"}, {"TaBela", "Command1", "Command1", "Command1"},
        {"Form2", "", "Command1", "Command1"},      {"FFunCaP", "Command2", "Command3", "Command3"},
        {"InVesTiR", "Command1", "Command2", "Command2"}, {"FOuRo", "Command1", "Command2", "Command2"},
        {"FDoLar", "Command1", "Command2", "Command2"}, {"FTBkS", "", "Command2", "Command2"},
        {"FMerCaD", "Command4", "Command4", "Command4"}, {"NTProM", "", "Command1", "Command1"},
        {"BKorVal", "", "Command1", "Command1"},    {"FRMLucRo", "", "Command2", "Command2"},
        {"FTCreDiT", "Command1", "", ""},           {"FDebenTuRe", "", "Command2", "Command2"},
        {"FAPoliCe", "", "Command4", "Command4"},   {"frmAbout", "cmdOK", "cmdOK", "cmdOK"},
    };
    auto name = [](Control* c) { return c ? c->name : std::string(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto form = CreateForm(session, c.form);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(name(form->DefaultButton()), c.enter);
        EXPECT_EQ(name(form->CancelButton()), c.escape);
        EXPECT_EQ(name(form->CloseControl()), c.close);
        EXPECT_EQ(form->onCloseWindow != nullptr, std::string(c.form) == "Form1");
    }
    // The bank's contract panel, once shown, brings its own cancel button.
    auto bank = CreateForm(session, "BKorVal");
    for (const char* covered : {"Command1", "Command8"}) (*bank)[covered].own.visible = false;
    (*bank)["Command10"].own.visible = true;
    EXPECT_EQ(name(bank->CancelButton()), "Command10");
}

TEST_F(FormLayoutTest, BoardControlsShowTheGameState) {
    auto board = CreateForm(session, "Form1");
    GameState& s = session.game.s;
    for (const auto& [name, field] : s.BoardFields()) {
        Control* c = board->Find(name);
        ASSERT_NE(c, nullptr) << name << " has no control on the board";
        EXPECT_EQ(c->f, field) << name;
    }
}

}  // namespace
}  // namespace korval
