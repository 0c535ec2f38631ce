// Computer players: they play only through the forms, the same seed gives
// the same game, a game they played replays headless to the same board, and
// the balance study gives the same table whatever number of threads.
#include <gtest/gtest.h>

#include <sstream>

#include "players/computer_player.h"
#include "players/errands.h"
#include "players/headless_table.h"
#include "players/player_input.h"
#include "script/driver.h"
#include "study/study.h"

namespace korval {
namespace {

TableSetup TableFor(std::vector<PersonalityKind> seats, std::uint64_t seed, long cap, std::vector<std::string>* events) {
    TableSetup s;
    s.seats = std::move(seats);
    s.seed = seed;
    s.maxPregoes = cap;
    s.events = events;
    return s;
}

const std::vector<PersonalityKind> kAll = {PersonalityKind::Cauteloso, PersonalityKind::Arrojado,
                                           PersonalityKind::Passivo};

TEST(ComputerPlayers, SameSeedSameGameOtherSeedOtherGame) {
    std::vector<std::string> a, b, c;
    const GameOutcome first = HeadlessTable(TableFor(kAll, 5, 150, &a)).Play();
    const GameOutcome second = HeadlessTable(TableFor(kAll, 5, 150, &b)).Play();
    HeadlessTable(TableFor(kAll, 6, 150, &c)).Play();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(first.pregoes, second.pregoes);
    ASSERT_EQ(first.seats.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(first.seats[i].netFortune, second.seats[i].netFortune);
}

// The personalities reach their dialogs through the forms: a turn of each
// opens the windows a person would and the passive seat never acts.
TEST(ComputerPlayers, PersonalitiesActThroughTheirWindows) {
    std::vector<std::string> events;
    HeadlessTable(TableFor(kAll, 3, 70, &events)).Play();
    auto has = [&](const std::string& line) {
        for (const auto& e : events)
            if (e.rfind(line, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("click Form1.CJoG1"));
    EXPECT_TRUE(has("click FFunCaP.Command2"));    // Cauteloso applies in the FUNCAP
    EXPECT_TRUE(has("click FAPoliCe.Command3"));   // and buys a policy
    EXPECT_TRUE(has("click OPCompRa.Command2"));   // lots are bought in the purchase window
    EXPECT_TRUE(has("click Form1.Command11"));     // Arrojado bids in the auction
    EXPECT_FALSE(has("click Form1.CJoG3"));        // the passive seat never even selects itself
    EXPECT_FALSE(has("click Form1.Command12"));
}

// Every event a computer player made, replayed by the script driver, leads
// to the same board and the same count of random draws.
TEST(ComputerPlayers, TheirGameReplaysHeadlessToTheSameBoard) {
    std::vector<std::string> events;
    TableSetup setup = TableFor(kAll, 9, 2000, &events);
    HeadlessTable table(setup);
    const GameOutcome outcome = table.Play();
    EXPECT_NE(outcome.ending, Ending::Stuck);
    std::ostringstream script;
    script << "seed " << setup.seed << "\n";
    for (const auto& e : events) script << e << "\n";
    std::istringstream in(script.str());
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    ASSERT_EQ(driver.Run(err), 0) << err.str();
    const GameState& live = table.session().game.s;
    const GameState& replayed = driver.session().game.s;
    EXPECT_EQ(table.session().game.random.Draws(), driver.session().game.random.Draws());
    EXPECT_EQ(live.VictoryTag, replayed.VictoryTag);
    for (std::size_t i = 0; i < live.BoardFields().size(); ++i) {
        const auto& [name, f] = live.BoardFields()[i];
        const Field* g = replayed.BoardFields()[i].second;
        EXPECT_EQ(f->text, g->text) << name;
        EXPECT_EQ(f->back, g->back) << name;
        EXPECT_EQ(f->tag, g->tag) << name;
        EXPECT_EQ(f->enabled, g->enabled) << name;
    }
}

TEST(ComputerPlayers, TheRemittanceScheduleIsTheLevelsRule) {
    struct Case {
        int level;
        long pregao;
        long next;
    };
    for (const Case c : {Case{35, 1, 61}, Case{35, 61, 96}, Case{35, 95, 96}, Case{7, 1, 50}, Case{7, 50, 57},
                         Case{42, 103, 145}, Case{21, 60, 61}}) {
        EXPECT_EQ(NextRemittance(c.level, c.pregao), c.next) << c.level << " " << c.pregao;
    }
    EXPECT_FALSE(NextRemittance(49, 10));
}

// The player-input events meet a person's limits: nothing reaches a window
// that is not open or that a modal window covers.
TEST(ComputerPlayers, InputReachesOnlyWindowsAPersonCouldUse) {
    std::vector<std::string> events;
    HeadlessTable table(TableFor({PersonalityKind::Passivo}, 1, 1, &events));
    Session& session = table.session();
    session.Start();
    EXPECT_FALSE(ApplyPlayerInput(session, "click Form1.Command7"));  // the board is not open yet
    EXPECT_FALSE(ApplyPlayerInput(session, "click FIniCiaL.NoSuchControl"));
    EXPECT_FALSE(ApplyPlayerInput(session, "type FIniCiaL.Text1(1) unquoted words"));
    EXPECT_TRUE(ApplyPlayerInput(session, "type FIniCiaL.Text1(1) \"Uma pessoa com um nome longo demais\""));
    EXPECT_EQ(session.FindOpen("FIniCiaL")->Find("Text1(1)")->Text(), "Uma pessoa com um no");
}

TEST(BalanceStudy, SameTableWhateverTheThreads) {
    StudyOptions o;
    o.games = 24;
    o.seats = {PersonalityKind::Cauteloso, PersonalityKind::Arrojado};
    o.seed = 17;
    std::ostringstream one, two, csvOne, csvTwo;
    o.jobs = 1;
    const auto a = PlayStudy(o);
    PrintStudyTable(one, o, a);
    WriteStudyCsv(csvOne, o, a);
    o.jobs = 2;
    const auto b = PlayStudy(o);
    PrintStudyTable(two, o, b);
    WriteStudyCsv(csvTwo, o, b);
    EXPECT_EQ(one.str(), two.str());
    EXPECT_EQ(csvOne.str(), csvTwo.str());
    EXPECT_NE(one.str().find("cauteloso"), std::string::npos);
}

// Each personality ends richer than a seat that never acts.
TEST(BalanceStudy, PersonalitiesBeatThePassiveSeat) {
    for (PersonalityKind kind : {PersonalityKind::Cauteloso, PersonalityKind::Arrojado}) {
        StudyOptions o;
        o.games = 60;
        o.seats = {kind, PersonalityKind::Passivo};
        o.seed = 3;
        o.jobs = 2;
        const auto games = PlayStudy(o);
        long richer = 0;
        for (const auto& g : games) richer += g.seats[0].netFortune > g.seats[1].netFortune;
        EXPECT_GT(richer, 40) << PersonalityName(kind);
    }
}

}  // namespace
}  // namespace korval
