// Computer players: they play only through the forms, the same seed gives
// the same game, a game they played replays headless to the same board, and
// the balance study gives the same table whatever number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "players/computer_player.h"
#include "players/errands.h"
#include "players/headless_table.h"
#include "script/driver.h"
#include "study/study.h"
#include "turn/pregao.h"
#include "turn/remittance.h"
#include "saves/saved_game.h"
#include "ui/saved_games.h"

namespace korval {
namespace {

TableSetup TableFor(std::vector<PersonalityKind> seats, std::uint64_t seed, long cap, Recorder* recorder) {
    TableSetup s;
    s.seats = std::move(seats);
    s.seed = seed;
    s.maxPregoes = cap;
    s.recorder = recorder;
    return s;
}

const std::vector<PersonalityKind> kAll = {PersonalityKind::Cauteloso, PersonalityKind::Arrojado,
                                           PersonalityKind::Passivo};

TEST(ComputerPlayers, SameSeedSameGameOtherSeedOtherGame) {
    Recorder a("", 5), b("", 5), c("", 6);
    const GameOutcome first = HeadlessTable(TableFor(kAll, 5, 150, &a)).Play();
    const GameOutcome second = HeadlessTable(TableFor(kAll, 5, 150, &b)).Play();
    HeadlessTable(TableFor(kAll, 6, 150, &c)).Play();
    EXPECT_EQ(a.Lines(), b.Lines());
    EXPECT_NE(a.Lines(), c.Lines());
    EXPECT_EQ(first.pregoes, second.pregoes);
    ASSERT_EQ(first.seats.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(first.seats[i].netFortune, second.seats[i].netFortune);
}

// The personalities reach their dialogs through the forms: a turn of each
// opens the windows a person would and the passive seat never acts.
TEST(ComputerPlayers, PersonalitiesActThroughTheirWindows) {
    // A few short games, for the errands that wait for their moment.
    std::vector<std::string> lines;
    for (std::uint64_t seed : {3, 4, 5}) {
        Recorder recorder("", seed);
        HeadlessTable(TableFor(kAll, seed, 70, &recorder)).Play();
        lines.insert(lines.end(), recorder.Lines().begin(), recorder.Lines().end());
    }
    auto has = [&](const std::string& line) {
        for (const auto& e : lines)
            if (e.rfind(line, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("click Form1.CJoG1"));
    EXPECT_TRUE(has("click FFunCaP.Command2"));    // Cauteloso applies in the FUNCAP
    EXPECT_TRUE(has("click FAPoliCe.Command3"));   // and buys a policy
    EXPECT_TRUE(has("click OPCompRa.Command2"));   // lots are bought in the purchase window
    EXPECT_TRUE(has("click Form1.Command11"));     // Arrojado bids in the auction
    EXPECT_TRUE(has("click Form2.Command2"));      // and buys quotas on the ticker
    EXPECT_TRUE(has("click BKorVal.Command9"));    // a loan signed at the bank
    EXPECT_FALSE(has("click Form1.CJoG3"));        // the passive seat never even selects itself
    EXPECT_FALSE(has("click Form1.Command12"));
}

// Every event a computer player made, replayed by the script driver, leads
// to the same board and the same count of random draws.
TEST(ComputerPlayers, TheirGameReplaysHeadlessToTheSameBoard) {
    Recorder recorder("", 9);
    HeadlessTable table(TableFor(kAll, 9, 2000, &recorder));
    const GameOutcome outcome = table.Play();
    EXPECT_NE(outcome.ending, Ending::Stuck);
    // A computer player meets the refusals a person meets, and makes no
    // event the session must refuse.
    EXPECT_EQ(outcome.refused, 0);
    std::istringstream in(recorder.Script());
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

// A game saved and opened again (in a new session, with new players) after
// a computer seat's turn plays on exactly as the uninterrupted one: the seats
// keep what they remember, their generators, and which of them have played.
TEST(ComputerPlayers, AResumedGamePlaysOnExactly) {
    const PersonalityKind C = PersonalityKind::Cauteloso, A = PersonalityKind::Arrojado;
    struct Case {
        std::vector<PersonalityKind> seats;
        int level;
        std::uint64_t seed;
    };
    const Case cases[] = {{{C, A}, 35, 11}, {{A, C}, 35, 12}, {{C, A, A}, 14, 13}, {{A, A}, 56, 14}, {{A}, 49, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Recorder whole("", c.seed), resumed("", c.seed);
        TableSetup setup = TableFor(c.seats, c.seed, 120, &whole);
        setup.level = c.level;
        const GameOutcome a = HeadlessTable(setup).Play();
        setup.recorder = &resumed;
        setup.resumeAt = {10, 30, 50};
        const GameOutcome b = HeadlessTable(setup).Play();
        EXPECT_NE(a.ending, Ending::Stuck);
        EXPECT_EQ(a.digest, b.digest);
        EXPECT_EQ(a.winner, b.winner);
        EXPECT_EQ(a.pregoes, b.pregoes);
        EXPECT_EQ(whole.Lines(), resumed.Lines());
    }
}

// The schedule the players plan by is the pregão's own: each level's game is
// played pregão by pregão, and the pregões where the wallet lost the
// remittance are the ones the schedule names.
TEST(ComputerPlayers, TheRemittanceScheduleIsWhenThePregaoTakesIt) {
    for (const int level : {kSuperfacil, kAprendiz, kFacil, kMedio, kDificil, kMestre, kMestreDosMestres, kSupremo}) {
        SCOPED_TRACE(level);
        std::istringstream script("type FIniCiaL.Text1(1) \"Ana Maria\"\nset DifficultyLevel " +
                                  std::to_string(level) + "\nclick FIniCiaL.Command1\n");
        std::ostringstream out, err;
        ScriptDriver driver(script, out);
        ASSERT_EQ(driver.Run(err), 0) << err.str();
        Game& g = driver.session().game;
        // The apprentice's game ends after pregão 90.
        const long last = level == kAprendiz ? 90 : 240;
        std::vector<long> taken;
        for (long pregao = 2; pregao <= last; ++pregao) {
            // No holdings: only the fee and the remittance move the wallet.
            SetWallet(g, 1, Money::Whole(50000), TextForm::Grouped);
            RunPregao(g);
            ASSERT_EQ(ReadCount(g.s.PregaoCounter), pregao);
            if (ReadMoney(g.s.Wallet[1]) < Money::Whole(40000)) taken.push_back(pregao);
        }
        if (level == kAprendiz) EXPECT_TRUE(taken.empty());
        else EXPECT_GE(taken.size(), level == kMedio ? 5u : 3u);
        std::size_t next = 0;
        for (long pregao = 1; pregao < last; ++pregao) {
            while (next < taken.size() && taken[next] <= pregao) ++next;
            const auto planned = NextRemittance(level, pregao);
            if (next < taken.size()) {
                EXPECT_EQ(planned, taken[next]) << "after pregão " << pregao;
            } else if (planned) {
                EXPECT_GT(*planned, last) << "after pregão " << pregao;
            }
            const bool due = std::find(taken.begin(), taken.end(), pregao + 1) != taken.end();
            EXPECT_EQ(RemittanceDue(level, pregao + 1), due) << "pregão " << pregao + 1;
        }
    }
}

// A seat decides from what the screen shows and nothing else: two tables
// that differ only in what nobody has seen yet (which dealer closes the next
// deal, the random draws queued for the next pregão) make the same decisions
// until their screens differ, and they do differ in the end.
TEST(ComputerPlayers, NeverPeekBehindTheScreen) {
    const struct {
        const char* hidden;
        std::function<void(Game&)> change;
    } cases[] = {
        {"the dealer who closes next", [](Game& g) { g.s.DealerIndex = static_cast<std::uint8_t>((g.s.DealerIndex + 2) % 5); }},
        {"the next draws", [](Game& g) { for (double x : {0.99, 0.01, 0.97, 0.03, 0.95, 0.05}) g.random.Queue(x); }},
    };
    const std::vector<PersonalityKind> seats = {PersonalityKind::Arrojado, PersonalityKind::Cauteloso,
                                                PersonalityKind::Arrojado};
    for (const auto& c : cases) {
        for (const std::uint64_t seed : {3u, 4u}) {
            SCOPED_TRACE(std::string(c.hidden) + ", seed " + std::to_string(seed));
            using Seen = std::vector<std::pair<std::string, std::string>>;
            Seen plain, hidden;
            TableSetup setup = TableFor(seats, seed, 120, nullptr);
            setup.watch = [&plain](const std::string& shown, const std::string& d) { plain.emplace_back(shown, d); };
            HeadlessTable(setup).Play();
            setup.prepare = c.change;
            setup.watch = [&hidden](const std::string& shown, const std::string& d) { hidden.emplace_back(shown, d); };
            HeadlessTable(setup).Play();
            std::size_t i = 0;
            for (; i < plain.size() && i < hidden.size() && plain[i].first == hidden[i].first; ++i)
                ASSERT_EQ(plain[i].second, hidden[i].second) << "decision " << i << " on\n" << plain[i].first;
            EXPECT_LT(i, std::min(plain.size(), hidden.size())) << "the hidden change never showed";
            EXPECT_GT(i, 20u) << "too few decisions compared";
        }
    }
}

// What a seat learned of the black market goes into the saved game, and a
// file whose lessons are out of range is refused.
TEST(ComputerPlayers, WhatASeatLearnedIsSavedAndChecked) {
    HeadlessTable table(TableFor({PersonalityKind::Arrojado, PersonalityKind::Arrojado}, 3, 80, nullptr));
    table.Play();
    const std::string good = SavedGameText(table.session());
    // The first element of a seat's list, replaced.
    auto with = [&good](const std::string& key, const std::string& first) {
        const auto at = good.find("\"" + key + "\":[");
        EXPECT_NE(at, std::string::npos) << key;
        const auto from = good.find('[', at) + 1;
        return good.substr(0, from) + first + good.substr(good.find_first_of(",]", from));
    };
    Game target;
    EXPECT_NO_THROW(DecodeSavedGame(good, target));
    EXPECT_EQ(target.computers.seats[1].closerOf, table.session().game.computers.seats[1].closerOf);
    EXPECT_EQ(target.computers.seats[2].dealResults, table.session().game.computers.seats[2].dealResults);
    for (const auto& [key, value] : {std::pair{"closerOf", "5"}, {"closerOf", "-2"}, {"dealsSeen", "-1"},
                                     {"dealResults", "1e30"}, {"dealsSeen", "\"3\""}}) {
        SCOPED_TRACE(std::string(key) + " " + value);
        try {
            DecodeSavedGame(with(key, value), target);
            ADD_FAILURE() << "accepted";
        } catch (const SaveError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(key) + "[0]"), std::string::npos) << e.what();
        }
    }
}

// The start screen's "Computador" boxes give each seat its personality, kept
// on the seat's player button for the rest of the game (and in saved games).
TEST(ComputerPlayers, TheStartScreenMarksTheComputerSeats) {
    Recorder recorder("", 1);
    HeadlessTable table(TableFor(kAll, 1, 3, &recorder));
    table.Play();
    const GameState& s = table.session().game.s;
    EXPECT_EQ(s.CJoG[1].tag, "1");
    EXPECT_EQ(s.CJoG[2].tag, "2");
    EXPECT_EQ(s.CJoG[3].tag, "");  // the study's passive seat is a person's box
    EXPECT_EQ(PersonalityByTag(s.CJoG[1].tag), PersonalityKind::Cauteloso);
    EXPECT_EQ(PersonalityByTag(s.CJoG[2].tag), PersonalityKind::Arrojado);
    for (const char* person : {"", "0", "3", "x"}) EXPECT_FALSE(PersonalityByTag(person)) << person;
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
        // Richer in most games (Arrojado learns the black market's dealers
        // as it plays, so its first deals are guesses).
        EXPECT_GT(richer, 35) << PersonalityName(kind);
    }
}

}  // namespace
}  // namespace korval
