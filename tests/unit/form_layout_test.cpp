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
            defaults += c->isDefault;
            cancels += c->isCancel;
        }
        EXPECT_LE(defaults, 1);
        EXPECT_LE(cancels, 1);
    }
}

TEST_F(FormLayoutTest, DefaultButtonsAreTheGamesOwn) {
    const struct {
        const char* form;
        const char* button;
    } cases[] = {{"Form1", "Command7"}, {"FNiVeL", "Command1"}, {"OpVenDa", "Command1"}, {"frmAbout", "cmdOK"}};
    for (const auto& c : cases) {
        auto form = CreateForm(session, c.form);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->DefaultButton(), nullptr) << c.form;
        EXPECT_EQ(form->DefaultButton()->name, c.button) << c.form;
    }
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
