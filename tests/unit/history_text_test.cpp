// The autosave's history kept encoded: the rows it holds and the rows it is
// told of give exactly the file EncodeSavedGame writes, whatever happened to
// the game's history between two autosaves.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "saves/history_text.h"
#include "saves/saved_game.h"
#include "saves/saved_history.h"
#include "script_run.h"

namespace korval {
namespace {

HistoryRow Row(int pregao) {
    HistoryRow row;
    row.pregao = pregao;
    row.inGame = 3;
    row.Player(1).wallet = Money::FromRaw(12345678LL * pregao);
    row.Player(2).netFortune = Money::FromRaw(-99990001LL + pregao);
    row.lotsAvailable[7] = static_cast<std::int16_t>(pregao % 1000);
    row.goldPrice = Money::Whole(pregao);
    return row;
}

History Rows(int from, int to) {
    History h;
    for (int p = from; p <= to; ++p) h.push_back(Row(p));
    return h;
}

std::string Joined(const HistoryText& text) {
    std::vector<std::string_view> pieces;
    text.AddPieces(pieces);
    std::string out;
    for (auto p : pieces) out += p;
    return out;
}

// The far side of the autosave: a HistoryText kept up by what a follower
// tells it, as the writer's thread keeps it.
struct FarSide {
    HistoryFollower follower;
    HistoryText text;
    HistoryDelta Follow(const History& h) {
        HistoryDelta delta = follower.Follow(h);
        if (delta.restart) text.Clear();
        for (const auto& row : delta.rows) text.Append(row);
        return delta;
    }
};

TEST(HistoryText, WritesWhatEncodeHistoryWrites) {
    const std::size_t beyond = kMaxSavedHistoryRows + 3;
    for (std::size_t rows : {std::size_t{0}, std::size_t{1}, std::size_t{4}, beyond}) {
        const History h = Rows(1, static_cast<int>(rows));
        HistoryText text;
        for (const auto& row : h) text.Append(row);
        EXPECT_EQ(Joined(text), EncodeHistory(h)) << rows << " rows";
        EXPECT_EQ(text.Rows(), rows);
    }
}

TEST(HistoryText, FollowerSendsOnlyNewRowsAndStartsAgainOnAnyOtherChange) {
    FarSide far;
    History h = Rows(1, 3);
    EXPECT_TRUE(far.Follow(h).restart);  // the first time: everything
    h.push_back(Row(4));
    h.push_back(Row(5));
    HistoryDelta delta = far.Follow(h);
    EXPECT_FALSE(delta.restart);
    ASSERT_EQ(delta.rows.size(), 2u);
    EXPECT_EQ(delta.rows[0].pregao, 4);
    EXPECT_TRUE(far.Follow(h).rows.empty());  // nothing new
    EXPECT_EQ(Joined(far.text), EncodeHistory(h));

    const struct {
        const char* what;
        History next;
    } changes[] = {
        {"a new game: fewer rows", Rows(1, 1)},
        {"another game of the same length", Rows(11, 15)},
        {"another game that is longer", Rows(2, 9)},
        {"the newest row differs", [] {
             History other = Rows(1, 6);
             other[4].goldPrice = Money::Whole(1);
             return other;
         }()},
        {"no history at all", History{}},
    };
    for (const auto& c : changes) {
        far.Follow(h);
        delta = far.Follow(c.next);
        EXPECT_TRUE(delta.restart) << c.what;
        EXPECT_EQ(delta.rows.size(), c.next.size()) << c.what;
        EXPECT_EQ(Joined(far.text), EncodeHistory(c.next)) << c.what;
    }
    far.Follow(h);
    far.follower.Restart();
    EXPECT_TRUE(far.Follow(h).restart);
}

// The three parts the autosave writes make the same bytes as one save.
TEST(HistoryText, HeadHistoryAndTailAreTheWholeFile) {
    std::istringstream in(std::string(testing::kTwoPlayerStart) + "click Form1.Command7\nclick Form1.Command7\n");
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    ASSERT_EQ(driver.Run(err), 0) << err.str();
    const Game& g = driver.session().game;
    ASSERT_GE(g.s.History.size(), 2u);
    HistoryText text;
    for (const auto& row : g.s.History) text.Append(row);
    for (bool finished : {false, true})
        EXPECT_EQ(EncodeSavedGameHead(g, "Calc1.Z", finished) + Joined(text) + kSavedGameTail,
                  EncodeSavedGame(g, "Calc1.Z", finished));
}

}  // namespace
}  // namespace korval
