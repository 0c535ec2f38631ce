// A server's games kept after every action: the JSON written by hand is the
// JSON library's to the byte, the generator's text follows every draw, the
// copies overwritten in place always leave a whole game to read, and the
// shared writing threads write every game to its own file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "core/random.h"
#include "saves/autosave_pool.h"
#include "saves/autosave_writer.h"
#include "saves/json_writer.h"
#include "saves/kept_slots.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "script/driver.h"
#include "temp_folder.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

std::string LibraryJson(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string HandJson(const std::string& text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

TEST(JsonWriter, WritesStringsAsTheJsonLibraryDoes) {
    const std::vector<std::string> table{
        "", "Pregão 12", "R$ 1.234,56", "a\"b\\c", std::string("nul\0x", 5), "\b\f\n\r\t\x01\x1f\x7f",
        "ç\xc3\xa7\xe2\x82\xac\xf0\x9f\x98\x80",  // 2, 3 and 4 bytes
        "\xc3",                                    // cut short
        "\xc0\xaf", "\xe0\x80\xaf",                // overlong
        "\xed\xa0\x80",                            // a surrogate
        "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",    // past U+10FFFF
        "\x80", "ok\xff", "\xe2\x82", "\xf0\x9f\x98",
    };
    for (const std::string& text : table) EXPECT_EQ(HandJson(text), LibraryJson(text)) << text;
    // Random bytes, most of them near the edges of the encodings.
    std::mt19937 gen(7);
    const std::vector<unsigned char> edges{0x00, 0x1f, 0x22, 0x5c, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                           0xc1, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
    for (int i = 0; i < 20000; ++i) {
        std::string text(gen() % 9, '\0');
        for (char& c : text) c = static_cast<char>(gen() % 3 ? edges[gen() % edges.size()] : gen() % 256);
        ASSERT_EQ(HandJson(text), LibraryJson(text)) << i;
        // What the library replaces is what the hand-written check refuses.
        if (text.find("\xef\xbf\xbd") == std::string::npos) {
            EXPECT_EQ(ValidUtf8(text), LibraryJson(text).find("\xef\xbf\xbd") == std::string::npos) << i;
        }
    }
}

TEST(RandomState, EngineTextFollowsEveryDraw) {
    Random r;
    r.Seed(11);
    const Random::State first = r.Save();
    EXPECT_EQ(r.Save().engine, first.engine);
    r.Queue(0.25);
    r.Rnd();  // a queued value leaves the engine where it was
    EXPECT_EQ(r.Save().engine, first.engine);
    r.Rnd();
    const Random::State second = r.Save();
    EXPECT_NE(second.engine, first.engine);
    const double next = r.Rnd();
    // Brought back to either point, the same draws follow.
    Random back;
    ASSERT_TRUE(back.Restore(second));
    EXPECT_EQ(back.Rnd(), next);
    ASSERT_TRUE(back.Restore(first));
    EXPECT_EQ(back.Save().engine, first.engine);
    back.Seed(11);
    EXPECT_EQ(back.Save().engine, first.engine);
}

TEST(SavedHead, CopiesWhatDidNotChangeAndWritesTheRestAnew) {
    std::istringstream in("seed 9\ntype FIniCiaL.Text1(1) \"Ana\"\ntype FIniCiaL.Text1(2) \"Bia\"\nclick FIniCiaL.Command1\n");
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    ASSERT_EQ(driver.Run(err), 0) << err.str();
    Game& g = driver.session().game;
    GameState& s = g.s;
    SavedHeadCache cache;
    EXPECT_TRUE(EncodeSavedGameHead(g, "", false, cache));
    EXPECT_TRUE(cache.head == EncodeSavedGameHead(g, "", false));
    EXPECT_FALSE(EncodeSavedGameHead(g, "", false, cache));
    // One change of each kind of value and of each property of a field.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"integer", [&] { s.GoldGrams[1] = 77; }},
        {"money", [&] { s.DollarHoldings[2] = Money::FromRaw(123456); }},
        {"single", [&] { s.CreditTitleHoldings[1] = 0.25f; }},
        {"flag", [&] { s.AuctionSettling = !s.AuctionSettling; }},
        {"text", [&] { s.PlayerNames[2] = "Bia \"B\u00e1\""; }},
        {"field text", [&] { s.Label17.text = "12"; }},
        {"field tag", [&] { s.Label17.tag = "x"; }},
        {"field colour", [&] { s.Label17.back = 0x123456; }},
        {"field flags", [&] { s.Label17.enabled = !s.Label17.enabled; }},
        {"field number", [&] { s.Label17.picture = 3; }},
        {"the board", [&] { s.Board.text = "outro"; }},
        {"two at once", [&] {
             s.GoldGrams[2] = 5;
             s.Label17.text = "13";
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(EncodeSavedGameHead(g, "", false, cache)) << what;
        EXPECT_TRUE(cache.head == EncodeSavedGameHead(g, "", false)) << what;
    }
    // The music and the end are not cached entries.
    EXPECT_TRUE(EncodeSavedGameHead(g, "tema", true, cache));
    EXPECT_TRUE(cache.head == EncodeSavedGameHead(g, "tema", true));
}

using testing::TempFolder;

// A small saved game of a played table, and the same with another pregão.
std::vector<std::string> SavedGames(int count) {
    std::istringstream in("seed 5\ntype FIniCiaL.Text1(1) \"Ana\"\nclick FIniCiaL.Command1\n");
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    EXPECT_EQ(driver.Run(err), 0) << err.str();
    std::vector<std::string> games;
    for (int i = 0; i < count; ++i) {
        driver.session().game.s.Label17.text = std::to_string(10 + i);
        games.push_back(EncodeSavedGame(driver.session().game, "", false));
    }
    return games;
}

void Overwrite(const std::string& path, std::size_t at, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A game without its ending: the kept copy's number and check, or the usual tail.
std::string Body(const std::string& text) {
    const std::size_t kept = text.rfind(",\n \"kept\"");
    return text.substr(0, kept != std::string::npos ? kept : text.size() - 3);
}

// A saved game as the writer hands it over: the body, then the usual tail.
std::vector<std::string_view> Pieces(const std::string& game) {
    const std::string_view text = game;
    return {text.substr(0, text.size() - 3), text.substr(text.size() - 3)};
}

// A room's copies in a fresh folder, with the flushes counted by hand.
struct Copies {
    TempFolder dir;
    std::string path = dir / "sala.korval";
    std::uint64_t started = 0, done = 0;
    KeptSlots slots{path, [this] { return started; }, [this] { return done; }};
    void Write(const std::string& game) { slots.Write(Pieces(game)); }
};

TEST(KeptSlots, AlwaysLeaveTheLastGameWholeAndReadable) {
    Copies kept;
    const std::string& path = kept.path;
    const std::vector<std::string> games = SavedGames(6);
    EXPECT_THROW(ReadKeptGame(path), SaveFileMissing);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const std::string& game = games[i];
        kept.Write(game);
        const std::string read = ReadKeptGame(path);
        EXPECT_TRUE(Body(read) == Body(game)) << i;
        // A kept copy is a saved game like any other.
        Game g;
        EXPECT_NO_THROW(DecodeSavedGame(read, g));
        EXPECT_EQ(g.s.Label17.text, std::to_string(10 + i));
    }
    const auto copies = KeptCopies(path);
    for (const std::string& c : copies) EXPECT_TRUE(fs::exists(c)) << c;
    // The newest copy torn at any point, or a byte of it changed: the one before is read.
    std::string newest;
    std::uint64_t best = 0;
    for (const std::string& c : copies) {
        const auto n = KeptNumber(ReadSaveFile(c));
        ASSERT_TRUE(n.has_value());
        if (*n > best) best = *n, newest = c;
    }
    const std::string whole = ReadSaveFile(newest);
    for (std::size_t cut : {std::size_t{1}, whole.size() / 2, whole.size() - 5}) {
        fs::resize_file(newest, cut);
        EXPECT_TRUE(Body(ReadKeptGame(path)) == Body(games[4])) << cut;
    }
    std::ofstream(newest, std::ios::binary) << whole;
    Overwrite(newest, whole.size() / 3, "9");
    EXPECT_FALSE(KeptNumber(ReadSaveFile(newest)).has_value());
    EXPECT_TRUE(Body(ReadKeptGame(path)) == Body(games[4]));
    // A game saved the usual way counts, as the oldest; nothing whole at all is refused.
    EXPECT_EQ(KeptNumber(games[0]), std::optional<std::uint64_t>(0));
    for (const std::string& c : copies) std::ofstream(c, std::ios::binary) << "{\"x\": 1,\n \"kept\": \"1 0000000000000000\"\n}\n";
    EXPECT_THROW(ReadKeptGame(path), SaveError);
    RemoveKeptGame(path);
    EXPECT_FALSE(KeptGameExists(path));
}

TEST(KeptSlots, NeverOverwriteTheNewestCopyOnTheDisk) {
    Copies kept;
    const std::string& path = kept.path;
    std::uint64_t& started = kept.started;
    std::uint64_t& done = kept.done;
    const std::vector<std::string> games = SavedGames(8);
    const auto write = [&](int i) { kept.Write(games[static_cast<std::size_t>(i)]); };
    const auto holds = [&](int i) {
        for (const std::string& c : KeptCopies(path))
            if (fs::exists(c) && Body(ReadSaveFile(c)) == Body(games[static_cast<std::size_t>(i)])) return true;
        return false;
    };
    write(0);
    ++started, ++done;  // game 0 reaches the disk
    for (int i = 1; i <= 5; ++i) {
        write(i);
        EXPECT_TRUE(holds(0)) << i;      // the one on the disk stays
        EXPECT_TRUE(holds(i - 1)) << i;  // and the one before the newest
    }
    ++started;  // a flush begins: the copies written before it are on the disk only when it ends
    write(6);
    ++done;
    write(7);
    EXPECT_TRUE(holds(5));  // on the disk now
    EXPECT_TRUE(holds(6));
    // The game brought back by another program goes on above the newest number.
    KeptSlots again(path, [] { return 0; }, [] { return 0; });
    again.Write(Pieces(games[0]));
    EXPECT_TRUE(Body(ReadKeptGame(path)) == Body(games[0]));
    EXPECT_TRUE(holds(7));
}

TEST(AutosavePool, WritesEveryGameToItsOwnFile) {
    TempFolder dir;
    const std::vector<std::string> games = SavedGames(3);
    const auto head = [&](std::size_t i) {
        const std::string& g = games[i];
        return g.substr(0, g.find("\"history\": ") + 11);
    };
    {
        auto pool = std::make_shared<AutosavePool>(2, std::chrono::milliseconds(5));
        std::vector<std::unique_ptr<AutosaveWriter>> writers;
        for (int w = 0; w < 12; ++w) writers.push_back(std::make_unique<AutosaveWriter>(nullptr, nullptr, pool));
        for (int round = 0; round < 3; ++round)
            for (int w = 0; w < 12; ++w) {
                const std::size_t game = static_cast<std::size_t>((w + round) % 3);
                writers[static_cast<std::size_t>(w)]->Submit(
                    {dir / ("sala" + std::to_string(w) + ".korval"), head(game), HistoryDelta{true, {}}});
                if (round == 1 && w % 4 == 0) writers[static_cast<std::size_t>(w)]->Flush();
            }
        // A writer going away writes what still waits.
        writers.clear();
    }
    for (int w = 0; w < 12; ++w) {
        const std::string last = head(static_cast<std::size_t>((w + 2) % 3));
        EXPECT_TRUE(ReadKeptGame(dir / ("sala" + std::to_string(w) + ".korval")).substr(0, last.size()) == last) << w;
    }
}

}  // namespace
}  // namespace korval
