// Where the charts window stands beside the board: wholly on the screen,
// covering as little of the board as any place of its narrowest size could.
#include <gtest/gtest.h>

#include <algorithm>

#include "rule_fixture.h"
#include "ui/input.h"
#include "ui/window_placement.h"

namespace korval {
namespace {

constexpr int kGap = 120;

bool OnScreen(const Area& a, int screenWidth, int screenHeight) {
    return a.left >= 0 && a.top >= 0 && a.left + a.width <= screenWidth && a.top + a.height <= screenHeight;
}

// The least cover of `owner` by any window of that size anywhere on the screen.
long long LeastCover(const Area& owner, int screenWidth, int screenHeight, int width, int height) {
    long long least = -1;
    for (int x = kGap; x + width + kGap <= screenWidth; x += 15)
        for (int y = kGap; y + height + kGap <= screenHeight; y += 15) {
            const long long cover = Overlap(owner, {x, y, width, height});
            if (least < 0 || cover < least) least = cover;
        }
    return least;
}

TEST(WindowPlacement, CoversTheOwnerAsLittleAsAnyPlaceOnTheScreen) {
    const struct {
        const char* what;
        int screenWidth, screenHeight;
        Area owner;
        bool beside;  // there is room for the whole window beside the owner
    } cases[] = {
        {"room on the right", 28800, 16200, {1000, 3000, 9075, 6270}, true},
        {"room on the left only", 28800, 16200, {18000, 3000, 9075, 6270}, true},
        {"centred, narrow room on both sides", 28800, 16200, {9862, 4665, 9075, 6270}, true},
        {"room below only", 10000, 16200, {400, 400, 9075, 6270}, true},
        {"no room anywhere", 14400, 8100, {2662, 915, 9075, 6270}, false},
        {"a screen smaller than the window", 9000, 6000, {0, 0, 9075, 6270}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Area spot = PlaceBeside(c.owner, c.screenWidth, c.screenHeight, 10560, 9480, 6480, kGap);
        EXPECT_GE(spot.width, 9480);
        EXPECT_LE(spot.width, 10560);
        const long long cover = Overlap(c.owner, spot);
        if (c.screenWidth >= spot.width + 2 * kGap && c.screenHeight >= spot.height + 2 * kGap) {
            EXPECT_TRUE(OnScreen(spot, c.screenWidth, c.screenHeight));
            EXPECT_EQ(cover, LeastCover(c.owner, c.screenWidth, c.screenHeight, 9480, 6480));
        }
        if (c.beside) {
            EXPECT_EQ(cover, 0);
        }
    }
}

TEST(WindowPlacement, TakesTheWholeWidthWhereItFitsAndNarrowsOnlyToTheRoom) {
    // Room for all of it on the right.
    const Area wide = PlaceBeside({1000, 3000, 9075, 6270}, 28800, 16200, 10560, 9480, 6480, kGap);
    EXPECT_EQ(wide.width, 10560);
    EXPECT_EQ(wide.left, 1000 + 9075 + kGap);
    EXPECT_EQ(wide.top, 3000);
    // The board centred at scale 1 on 1920 × 1080: 9,855 twips free on each side.
    const Area narrow = PlaceBeside({9862, 4665, 9075, 6270}, 28800, 16200, 10560, 9480, 6480, kGap);
    EXPECT_EQ(narrow.width, 28800 - kGap - (9862 + 9075) - kGap);
    EXPECT_EQ(narrow.top, 4665);
}

// The charts window opened by F2 on a board the game centred itself, on a
// screen of 1920 × 1080: beside the board at scale 1; at larger scales,
// where no place beside the board is free, drawn at scale 1 where it covers
// a sixth of the board or less.
TEST(ChartsPlacement, F2OpensTheChartsBesideTheBoardAtEveryScale) {
    const struct {
        double scale;
        bool beside;
        double drawnAt;
    } cases[] = {{1, true, 1}, {1.5, false, 1}, {2, false, 1}, {2.5, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        testing::TestSession t;
        t.screen.screenWidth = static_cast<int>(1920 * 15 / c.scale);
        t.screen.screenHeight = static_cast<int>(1050 * 15 / c.scale);  // a panel takes 30 pixels
        t.screen.drawingScale = c.scale;
        t.session.Start();
        ASSERT_TRUE(t.session.Apply(InputEvent::Type("FIniCiaL", "Text1(1)", "Ana Maria")).applied());
        ASSERT_TRUE(t.session.Apply(InputEvent::Click("FIniCiaL", "Command1")).applied());
        ASSERT_TRUE(t.session.Apply(InputEvent::Key("Form1", 113)).applied());  // F2
        const Form* board = t.session.FindOpen("Form1");
        const Form* charts = t.session.FindOpen("FGraficos");
        ASSERT_TRUE(board && charts);
        EXPECT_DOUBLE_EQ(c.scale * charts->zoom, c.drawnAt);
        const Area placed{charts->left, charts->top, static_cast<int>(charts->width * charts->zoom),
                          static_cast<int>(charts->height * charts->zoom)};
        EXPECT_TRUE(OnScreen(placed, t.screen.screenWidth, t.screen.screenHeight));
        const long long cover = Overlap({board->left, board->top, board->width, board->height}, placed);
        if (c.beside) {
            EXPECT_EQ(cover, 0);
        } else {
            EXPECT_LE(cover * 6, static_cast<long long>(board->width) * board->height);
        }
        // Narrowed or not, the chart and its buttons stay inside the window.
        for (const auto& control : charts->Controls())
            EXPECT_LE(control->left + control->width, charts->width) << control->name;
    }
}

}  // namespace
}  // namespace korval
