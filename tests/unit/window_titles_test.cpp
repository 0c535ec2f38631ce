// The window manager's titles: every window names the game and its own
// purpose, none starts with a blank, and the captions of the models stay.
#include <gtest/gtest.h>

#include <set>

#include "rule_fixture.h"
#include "ui/window_titles.h"

namespace korval {
namespace {

class WindowTitles : public testing::RuleTest {};

TEST_F(WindowTitles, EveryWindowNamesTheGameAndItsOwnPurpose) {
    std::set<std::string> titles;
    for (const std::string& name : FormNames()) {
        SCOPED_TRACE(name);
        auto form = CreateForm(session, name);
        const std::string caption = form->f->text;
        const std::string title = WindowTitle(*form);
        EXPECT_EQ(title.rfind("KORVAL-III", 0), 0u) << title;
        EXPECT_NE(title.back(), ' ');
        // The board's title is its caption, which the game writes.
        if (name != "Form1") {
            EXPECT_TRUE(titles.insert(title).second) << "the same title as another window: " << title;
        }
        EXPECT_EQ(form->f->text, caption);
    }
    const struct {
        const char* form;
        const char* title;
    } some[] = {{"OPCompRa", "KORVAL-III — Compra de lotes"},
                {"BKorVal", "KORVAL-III — Banco Korval"},
                {"InVesTiR", "KORVAL-III — Investir"},
                {"FIniCiaL", "KORVAL-III"}};
    for (const auto& c : some) EXPECT_EQ(WindowTitle(*CreateForm(session, c.form)), c.title) << c.form;
}

TEST_F(WindowTitles, TheBoardsTitleIsItsCaptionWithoutTheBlanks) {
    auto board = CreateForm(session, "Form1");
    board->f->text = "     KORVAL-III    TRADORIUM";
    EXPECT_EQ(WindowTitle(*board), "KORVAL-III    TRADORIUM");
    EXPECT_EQ(board->f->text, "     KORVAL-III    TRADORIUM");
}

}  // namespace
}  // namespace korval
