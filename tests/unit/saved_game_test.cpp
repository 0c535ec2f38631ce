// Saved games: the file keeps the whole game, a damaged or foreign file is
// refused without touching the running game, and no file crashes the loader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "script_run.h"
#include "temp_folder.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

// A three-player game a few pregões in, with holdings and a queued draw.
struct PlayedGame {
    // The script starts a three-player game and sets holdings and a label directly. It then plays
    // pregões and queues the draw 0.5, so the save has history, odd amounts and a pending draw.
    std::istringstream in{std::string(
        "seed 77\n"
        "type FIniCiaL.Text1(1) \"Ana Maria\"\n"
        "type FIniCiaL.Text1(2) \"Bianca\"\n"
        "type FIniCiaL.Text1(3) \"Carlos\"\n"
        "click FIniCiaL.Command1\n"
        "set LotHoldings(3,2) 120\n"
        "set Form1.Label14(3) \"880\"\n"
        "set GoldGrams(3) 450\n"
        "set DollarHoldings(1) 1234.5678\n"
        "set CreditTitleHoldings(2) 0.1\n"
        "click Form1.Command7\n"
        "click Form1.Command7\n"
        "click Form1.Command10\n"
        "rnd 0.5\n")};
    // `in` and `out` are declared before `driver` because members are built in declaration order,
    // and the driver is built from both.
    std::ostringstream out;
    ScriptDriver driver{in, out};
    PlayedGame() {
        std::ostringstream err;
        // The whole script runs in the constructor; its error text is shown if it does not end
        // with status 0.
        EXPECT_EQ(driver.Run(err), 0) << err.str();
    }
    Game& game() { return driver.session().game; }
    // Every save in these tests uses the same arguments, so two texts can be compared byte for
    // byte.
    std::string Saved() { return EncodeSavedGame(game(), "", false); }
};

// Empty input: the driver runs no script, and the session's game is only the target a file is
// decoded into.
struct FreshGame {
    std::istringstream in;
    std::ostringstream out;
    ScriptDriver driver{in, out};
    Game& game() { return driver.session().game; }
};

TEST(SavedGame, KeepsEveryValueAndTheGeneratorsFuture) {
    PlayedGame played;
    const std::string text = played.Saved();
    FreshGame fresh;
    const SavedGameInfo info = DecodeSavedGame(text, fresh.game());
    // Re-encoding the decoded game gives the identical text, so nothing the file holds is lost or
    // reordered.
    EXPECT_EQ(EncodeSavedGame(fresh.game(), "", false), text);
    EXPECT_EQ(info.players, (std::vector<std::string>{"Ana Maria", "Bianca", "Carlos"}));
    EXPECT_EQ(info.pregao, "3");  // the first pregão runs as the game starts
    EXPECT_EQ(fresh.game().s.LotHoldings[3][2], 120);
    // Money keeps four decimal places in its raw value: 1234.5678 × 10000 = 12345678.
    EXPECT_EQ(fresh.game().s.DollarHoldings[1], Money::FromRaw(12345678));
    // The holding is a float, so it is compared with the float literal.
    EXPECT_EQ(fresh.game().s.CreditTitleHoldings[2], 0.1f);
    // The queued value first, then the engine where it was.
    EXPECT_EQ(fresh.game().Rnd(), 0.5);
    // Both games draw the queued 0.5 first. The five equal draws that follow show the engine
    // resumed from the same state, not just the queue.
    EXPECT_EQ(played.game().Rnd(), 0.5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh.game().Rnd(), played.game().Rnd());
    EXPECT_EQ(fresh.game().random.Draws(), played.game().random.Draws());
    // The history of every pregão, to the last ten-thousandth.
    const History& kept = fresh.game().s.History;
    ASSERT_EQ(kept.size(), played.game().s.History.size());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().pregao, 3);
    EXPECT_EQ(kept.back().Player(1).dollars, played.game().s.History.back().Player(1).dollars);
    EXPECT_EQ(kept.back().Player(3).netFortune, played.game().s.History.back().Player(3).netFortune);
}

TEST(SavedGame, ReadsAFileWithoutHistory) {
    PlayedGame played;
    std::string text = played.Saved();
    // The history is cut off by closing the object just before it, which leaves a file that simply
    // lacks the section.
    const auto at = text.find(",\n \"history\"");
    ASSERT_NE(at, std::string::npos);
    text = text.substr(0, at) + "\n}\n";
    FreshGame fresh;
    // Four rows put in beforehand show that decoding clears the history rather than keeping old
    // rows.
    fresh.game().s.History.resize(4);
    DecodeSavedGame(text, fresh.game());
    EXPECT_TRUE(fresh.game().s.History.empty());
}

TEST(SavedGame, TellsTheContinueQuestionsNames) {
    // Names are joined with commas and "e" before the last; one name stands alone.
    EXPECT_EQ(JoinPlayerNames({"Ana Maria", "Bianca", "Carlos"}), "Ana Maria, Bianca e Carlos");
    EXPECT_EQ(JoinPlayerNames({"Ana Maria", "Bianca"}), "Ana Maria e Bianca");
    EXPECT_EQ(JoinPlayerNames({"Ana Maria"}), "Ana Maria");
}

// The file with the first history row's wallet of player 1 written as `number`.
std::string WithFirstWallet(std::string good, const std::string& number) {
    // 20 is the length of the searched prefix, so `at` is the first character of the number after
    // "1,7,". The replacement runs up to the next comma.
    const auto at = good.find("\"history\": [\n  [1,7,") + 20;
    good.replace(at, good.find(',', at) - at, number);
    return good;
}

// The file with its history grown to one row more than a game keeps.
std::string TooManyRows(const std::string& good) {
    // 15 is the offset of the first row's "[" within the prefix, and `end` is just past its "]",
    // so `start`..`end` spans exactly the first row.
    const auto start = good.find("\"history\": [\n  [") + 15;
    const auto end = good.find(']', start) + 1;
    std::string rows;
    for (int pregao = 1; pregao <= 20001; ++pregao) {
        std::string row = good.substr(start, end - start);
        // Rewrites the pregão number between "[" and the first comma, so rows count 1, 2 and so on
        // up to 20001 and still rise.
        row.replace(1, row.find(',') - 1, std::to_string(pregao));
        rows += (pregao > 1 ? ",\n  " : "") + row;
    }
    // The rows are spliced back before the closing "\n ]", so only the row count makes the file
    // wrong.
    return good.substr(0, start) + rows + good.substr(good.find("\n ]", start));
}

// `from` replaced by `to` at its first place after `anchor`.
std::string Replace(std::string text, const std::string& from, const std::string& to, const std::string& anchor = "") {
    // An empty anchor finds position 0, so the search starts at the top. A missing anchor gives
    // npos, which makes `from` not found too and fails the expectation.
    const auto at = text.find(from, text.find(anchor));
    EXPECT_NE(at, std::string::npos) << from;
    // A pattern that is not found fails the test but leaves the text as it was, so the case still
    // runs.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SavedGame, RefusesDamagedAndForeignFilesWithoutTouchingTheGame) {
    PlayedGame played;
    const std::string good = played.Saved();
    // Most refusals share this generic reason; the later cases expect a reason naming the value at
    // fault.
    const std::string damaged = "danificado";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "vazio"},
        {"truncated", good.substr(0, good.size() / 2), "danificado ou incompleto"},
        {"random bytes", std::string("\x89PNG\r\n\x1a\n\0\xff", 10), "não é um jogo salvo"},
        {"other JSON", "{\"players\": 3}", "não é um jogo salvo"},
        {"a plain number", "37", "não é um jogo salvo"},
        {"newer format", Replace(good, "\"format\": 1", "\"format\": 2"), "versão mais nova"},
        {"huge format", Replace(good, "\"format\": 1", "\"format\": 18446744073709551615"), "versão mais nova"},
        {"format zero", Replace(good, "\"format\": 1", "\"format\": 0"), damaged},
        {"negative players", Replace(good, "\"PlayerCount\": 3", "\"PlayerCount\": -1"), damaged},
        {"four players", Replace(good, "\"PlayerCount\": 3", "\"PlayerCount\": 4"), damaged},
        {"current player 9", Replace(good, "\"CurrentPlayer\": 1", "\"CurrentPlayer\": 9"), damaged},
        {"holding above its type", Replace(good, "\"LotHoldings(3,2)\": 120", "\"LotHoldings(3,2)\": 40000"), damaged},
        {"huge count", Replace(good, "\"GoldGrams(3)\": 450", "\"GoldGrams(3)\": 99999999999999999999999"), damaged},
        {"holding as text", Replace(good, "\"GoldGrams(3)\": 450", "\"GoldGrams(3)\": \"450\""), damaged},
        {"money not a number", Replace(good, "\"DollarHoldings(1)\": \"1234.5678\"", "\"DollarHoldings(1)\": \"1e9\""), damaged},
        {"money too long", Replace(good, "\"DollarHoldings(1)\": \"1234.5678\"", "\"DollarHoldings(1)\": \"99999999999999999\""), damaged},
        {"name too long", Replace(good, "Bianca               ", "Bianca                 x"), damaged},
        {"unknown pointer", Replace(good, "\"pointer\":\"hand\"", "\"pointer\":\"arrow\""), damaged},
        {"bad colour", Replace(good, "\"back\":\"#FFFF80\"", "\"back\":\"#FFFF8G\""), damaged},
        {"colour with a sign", Replace(good, "\"back\":\"#FFFF80\"", "\"back\":\"#-00001\""), damaged},
        {"colour with a blank", Replace(good, "\"back\":\"#FFFF80\"", "\"back\":\"# FFFF8\""), damaged},
        {"picture cell", Replace(good, "\"picture\":0", "\"picture\":7"), damaged},
        {"ticker step", Replace(good, "\"tag\":\"", "\"tag\":\"99999999999", "\"Label2\": {"), damaged},
        {"unknown computer seat", Replace(good, "\"tag\":\"", "\"tag\":\"3", "\"CJoG2\": {"), damaged},
        {"missing value", Replace(good, "\"SelectedLotCompany\"", "\"SelectedLot\""), damaged},
        {"engine state", Replace(good, "\"engine\":\"", "\"engine\":\"x"), damaged},
        {"queued draw of 1", Replace(good, "\"queued\":[0.5]", "\"queued\":[1.0]"), damaged},
        {"history row too short", Replace(good, "\"history\": [\n  [1,", "\"history\": [\n  ["), damaged},
        {"history pregões not rising", Replace(good, "\"history\": [\n  [1,", "\"history\": [\n  [2,"), damaged},
        {"history seats", Replace(good, "\"history\": [\n  [1,7,", "\"history\": [\n  [1,8,"), damaged},
        {"history amount beyond Money", WithFirstWallet(good, "9223372036854775808"), "history[0].Wallet(1)"},
        {"history amount not whole", WithFirstWallet(good, "1.5"), "history[0].Wallet(1)"},
        {"history rows beyond what a game keeps", TooManyRows(good), "20001 linhas"},
        // Each value in its range, yet not a game play makes.
        {"lots beyond the company's", Replace(good, "\"LotHoldings(3,2)\": 120", "\"LotHoldings(3,2)\": 1000"),
         "LotHoldings(3,1..3) e Label14(3)"},
        {"127 quotas", Replace(good, "\"QuotaCompanies(0).Quotas(1)\": 0", "\"QuotaCompanies(0).Quotas(1)\": 127"),
         "QuotaCompanies(0).Quotas(1)"},
        {"eleven quotas among players", Replace(Replace(good, "\"QuotaCompanies(4).Quotas(1)\": 0", "\"QuotaCompanies(4).Quotas(1)\": 6"),
                                                "\"QuotaCompanies(4).Quotas(2)\": 0", "\"QuotaCompanies(4).Quotas(2)\": 5"),
         "QuotaCompanies(4).Quotas(1..3)"},
        {"a word in a wallet", Replace(good, "\"text\":\"", "\"text\":\"abc", "\"CarteiRa2\": {"), "CarteiRa2.text"},
        {"an empty wallet", Replace(good, "\"text\":\"", "\"text\":\"\",\"x\":\"", "\"CarteiRa2\": {"), "CarteiRa2.text"},
        {"a gold price NaN", Replace(good, "\"text\":\"", "\"text\":\"NaN\",\"x\":\"", "\"LouRo\": {"), "LouRo.text"},
        {"a hidden level that is none", Replace(good, "\"DifficultyLevel\": 35", "\"DifficultyLevel\": 36"), "DifficultyLevel"},
        {"a money text of 15 whole digits", Replace(good, "\"DollarHoldings(1)\": \"1234.5678\"", "\"DollarHoldings(1)\": \"999999999999999\""),
         "DollarHoldings(1)"},
        {"a money text just beyond Money", Replace(good, "\"DollarHoldings(1)\": \"1234.5678\"", "\"DollarHoldings(1)\": \"922337203685477.5808\""),
         "DollarHoldings(1)"},
        {"typed keys beyond 18 characters", Replace(good, "\"tag\":\"", "\"tag\":\"ABCDEFGHIJKLMNOPQRS", "\"Form1\": {"), "Form1.tag"},
        // A value said twice: which one is meant?
        {"a duplicate value", Replace(good, "\"PlayerCount\": 3", "\"PlayerCount\": 3, \"PlayerCount\": 2"), "chave repetida em values.PlayerCount"},
        {"a duplicate field property", Replace(good, "\"enabled\":", "\"enabled\":true,\"enabled\":", "\"CJoG2\": {"),
         "chave repetida em board.CJoG2.enabled"},
        {"a duplicate section", Replace(good, "\"music\":", "\"music\": \"\", \"music\":"), "chave repetida em music"},
        {"pregão as a number form", Replace(good, "\"text\":\"3\"", "\"text\":\"1e400\"", "\"Label17\": {"), damaged},
    };
    // The target is a separate game that is really played, so a refusal that wrote anything into
    // it would change its save text.
    PlayedGame target;
    const std::string before = target.Saved();
    for (const Case& c : cases) {
        try {
            DecodeSavedGame(c.text, target.game());
            // Reached only if decoding returned, which means the case was accepted.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SaveError& e) {
            // The reason only needs to appear somewhere in the message.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
        // Checked after every case, so a partly applied file is caught at the case that caused it.
        EXPECT_EQ(target.Saved(), before) << c.what << ": the game changed";
    }
}

// Random damage of every kind: the loader answers with a refusal or a
// game, never a crash (the test build runs with the sanitizers).
TEST(SavedGame, SurvivesRandomDamage) {
    // Only InspectSavedGame is called, so no game is touched. A SaveError counts as surviving; any
    // other exception escapes and fails the test.
    PlayedGame played;
    const std::string good = played.Saved();
    std::mt19937 rng(12345);
    FreshGame fresh;
    auto survive = [&](const std::string& text) {
        try {
            InspectSavedGame(text);
        } catch (const SaveError&) {
        }
    };
    // Prefixes are cut every 997 bytes, from empty up to nearly the whole file.
    for (std::size_t cut = 0; cut < good.size(); cut += 997) survive(good.substr(0, cut));
    // These are values at and past the limits of the integer types, plus non-numbers, which
    // replace a digit below.
    const char* huge[] = {"99999999999999999999999999", "-99999999999999999999", "1e308", "-1e308", "1.5", "null",
                          "[]", "{}", "\"\"", "true", "18446744073709551615", "-9223372036854775808"};
    for (int i = 0; i < 80; ++i) {
        std::string text = good;
        // Makes one to four edits. The erasures remove at most 39 bytes each, far less than the
        // file, so `text.size()` stays above zero.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
                // Overwrites a byte, erases 0 to 39 bytes, or replaces the next digit at or after
                // `at` with a value of another size or kind.
                case 0: text[at] = static_cast<char>(rng()); break;
                case 1: text.erase(at, rng() % 40); break;
                default: {
                    // A number or value of another kind where a digit stood.
                    const auto digit = text.find_first_of("0123456789", at);
                    if (digit != std::string::npos) text.replace(digit, 1, huge[rng() % std::size(huge)]);
                }
            }
        }
        survive(text);
    }
    std::string noise(5000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    survive(noise);
    // 200000 bytes of nesting, far deeper than any saved game.
    survive(std::string(100000, '[') + std::string(100000, ']'));
}

using testing::TempFolder;

// Returns the refusal's text, or an empty string when the file was read.
std::string ReasonOfReading(const std::string& path) {
    try {
        ReadSaveFile(path);
    } catch (const SaveError& e) {
        return e.what();
    }
    return "";
}

TEST(SaveFile, ReadsOnlyRegularFilesOfASavedGamesSize) {
    TempFolder dir;
    // Each kind of non-file gets its own reason: missing, a folder, a pipe, too large.
    EXPECT_NE(ReasonOfReading(dir / "none.korval").find("não existe"), std::string::npos);
    fs::create_directory(dir / "folder.korval");
    EXPECT_NE(ReasonOfReading(dir / "folder.korval").find("pasta"), std::string::npos);
    // A pipe is refused at once, never waited on.
    ASSERT_EQ(::mkfifo((dir / "pipe.korval").c_str(), 0600), 0);
    EXPECT_NE(ReasonOfReading(dir / "pipe.korval").find("arquivo comum"), std::string::npos);
    std::ofstream(dir / "big.korval").close();
    // The file is one byte over the limit, so it is refused for its size alone.
    fs::resize_file(dir / "big.korval", kMaxSaveBytes + 1);
    EXPECT_NE(ReasonOfReading(dir / "big.korval").find("grande demais"), std::string::npos);
    // What is there at all is read, and refused with its reason; only nothing is "missing".
    for (const char* name : {"folder.korval", "pipe.korval", "big.korval"}) EXPECT_TRUE(SaveFileExists(dir / name)) << name;
    // A link whose target does not exist counts as missing, like a name with nothing behind it.
    fs::create_symlink(dir / "gone.korval", dir / "link.korval");
    for (const char* name : {"none.korval", "link.korval"}) EXPECT_FALSE(SaveFileExists(dir / name)) << name;
}

TEST(SaveFile, WritesAtomicallyAndLeavesNothingBehind) {
    TempFolder dir;
    const std::string path = dir / "jogo.korval";
    WriteSaveFileAtomically(path, "first");
    // The second write replaces the first. The one entry left in the folder shows that no
    // temporary file stays behind.
    WriteSaveFileAtomically(path, "second");
    EXPECT_EQ(ReadSaveFile(path), "second");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, 1u);
    // A folder in the file's place, or a folder that is not there: refused, nothing written.
    fs::create_directory(dir / "taken.korval");
    EXPECT_THROW(WriteSaveFileAtomically(dir / "taken.korval", "x"), SaveError);
    EXPECT_THROW(WriteSaveFileAtomically(dir / "missing/jogo.korval", "x"), SaveError);
    // The folder that stood in the file's place is still empty, so nothing was written into it.
    EXPECT_TRUE(fs::is_empty(dir / "taken.korval"));
    // An unreadable autosave steps aside so that the next one does not overwrite it.
    EXPECT_TRUE(SetAsideDamaged(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadSaveFile(path + ".bad"), "second");
}

// Writes "novo", and returns the refusal's text or an empty string when the write happened.
std::string ReasonOfWriting(const std::string& path) {
    try {
        WriteSaveFileAtomically(path, "novo");
    } catch (const SaveError& e) {
        return e.what();
    }
    return "";
}

// Only a regular file or a new name is written over: a pipe or a link stays
// what it was (as root, `save /dev/null` would otherwise replace a device).
TEST(SaveFile, RefusesToReplaceWhatIsNotARegularFile) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.korval").c_str(), 0600), 0);
    std::ofstream(dir / "target.korval") << "antigo";
    fs::create_symlink(dir / "target.korval", dir / "link.korval");
    // One link points at a real file and the other at nothing; both must be refused.
    fs::create_symlink(dir / "gone.korval", dir / "broken.korval");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"pipe.korval", "não é de um arquivo comum"},
                 {"link.korval", "link simbólico"},
                 {"broken.korval", "link simbólico"},
                 {"missing/jogo.korval", "a pasta não existe"}};
    for (const auto& c : cases) EXPECT_NE(ReasonOfWriting(dir / c.name).find(c.reason), std::string::npos) << c.name;
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.korval"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.korval"));
    EXPECT_TRUE(fs::is_symlink(dir / "broken.korval"));
    // The link pointed at `target.korval`, yet the file still holds its old content, so writing
    // through the link did not reach it.
    EXPECT_EQ(ReadSaveFile(dir / "target.korval"), "antigo");
    // Writing the regular file by its own name is allowed and replaces its content.
    EXPECT_EQ(ReasonOfWriting(dir / "target.korval"), "");
    EXPECT_EQ(ReadSaveFile(dir / "target.korval"), "novo");
    // Nothing is left beside them.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path)) ++files;
    // Four entries remain (the pipe, the target and the two links), so no temporary file was left
    // by the refused writes.
    EXPECT_EQ(files, 4u);
}

// The players' `save` onto a pipe is refused through the game's own box.
TEST(SaveFile, SavingOntoAPipeIsRefusedWithTheGamesMessage) {
    TempFolder dir;
    const std::string pipe = dir / "pipe.korval";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Quote wraps the path for the script, so a path with spaces or quotes still reaches `save` as
    // one argument.
    const auto run = testing::RunScriptText(std::string(testing::kTwoPlayerStart) + "save " + Quote(pipe) + "\n");
    // Status 0: the script goes on after the refusal, which shows up as an OK box in the
    // transcript.
    EXPECT_EQ(run.status, 0) << run.Transcript();
    EXPECT_TRUE(run.Has(testing::OkBox("exclamation", "KORVAL-III",
                                       "Não foi possível salvar o jogo em\n\"" + pipe +
                                           "\":\no nome não é de um arquivo comum (é um dispositivo, um pipe ou um socket).")))
        << run.Transcript();
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// Every kind of game the start screen makes, played a few pregões, saved
// and loaded: the loaded game goes on exactly as the one it came from.
TEST(SavedGame, EveryGameTheRulesMakeLoadsAndPlaysOnAlike) {
    const struct {
        const char* what;
        const char* start;
    } games[] = {
        // Names of three letters leave the start screen's count at 0.
        {"three-letter names in every seat",
         "type FIniCiaL.Text1(1) \"Ana\"\ntype FIniCiaL.Text1(2) \"Bia\"\ntype FIniCiaL.Text1(3) \"Rui\"\n"},
        {"a three-letter first name beside longer ones",
         "type FIniCiaL.Text1(1) \"Ana\"\ntype FIniCiaL.Text1(2) \"Bianca\"\ntype FIniCiaL.Text1(3) \"Rui Barbosa\"\n"},
        {"a demonstration game", "click FIniCiaL.Check1(1)\nclick FIniCiaL.Check1(2)\nclick FIniCiaL.Check1(2)\n"
                                 "click FIniCiaL.Check1(3)\n"},
        {"one player", "type FIniCiaL.Text1(1) \"Ana Maria\"\n"},
        {"the hidden level", "type FIniCiaL.Text1(1) \"Ana Maria\"\nclick FIniCiaL.Label1\nkey FNiVeL 84\n"
                             "key FNiVeL 65\nkey FNiVeL 73\nkey FNiVeL 78\nkey FNiVeL 79\nkey FNiVeL 83\nkey FNiVeL 68\n"
                             "expect DifficultyLevel 56\nkey FNiVeL 13\n"},
    };
    // The "=+" key leaves a character of two bytes in the typed keys.
    const std::string future =
        "print forms\nprint Form1.Tag\ndump\nclick Form1.Command7\nkey Form1 65\nkey Form1 187\nclick Form1.Command7\n"
        "click Form1.Command7\nprint History.Count\nprint Standings\ndump\n";
    for (const auto& game : games) {
        SCOPED_TRACE(game.what);
        TempFolder dir;
        const std::string file = dir / "jogo.korval";
        // Seed 3 makes both runs draw the same values. The game is saved after a few pregões and
        // key 187, and then the future steps are played.
        const std::string played = std::string("seed 3\n") + game.start + "click FIniCiaL.Command1\n"
                                   "click Form1.Command7\nkey Form1 187\nclick Form1.Command7\n"
                                   "save \"" + file + "\"\n" + future;
        const testing::ScriptRun before = testing::RunScriptText(played);
        ASSERT_EQ(before.status, 0) << before.err;
        // The loaded run plays only the future, so both runs must print the same from "forms = "
        // onward.
        const testing::ScriptRun after = testing::RunScriptText("load \"" + file + "\"\n" + future);
        ASSERT_EQ(after.status, 0) << after.err;
        auto futureOf = [](const testing::ScriptRun& run) {
            const std::string t = run.Transcript();
            // The transcript is cut at the first line printed by `print forms`, which drops
            // everything before the save in the first run.
            return t.substr(t.find("forms = "));
        };
        EXPECT_EQ(futureOf(after), futureOf(before));
        EXPECT_TRUE(after.Has("Form1.Tag = \"»\"")) << after.Transcript();
    }
}

// Whatever Money holds, a file keeps: a long game's prices outgrow any
// bound but the type's own.
TEST(SavedGame, KeepsEveryAmountMoneyHolds) {
    PlayedGame played;
    GameState& s = played.game().s;
    // These are the extreme raw values of the 64-bit integer behind Money.
    const Money most = Money::FromRaw(std::numeric_limits<std::int64_t>::max());
    const Money least = Money::FromRaw(std::numeric_limits<std::int64_t>::min());
    s.DollarHoldings[1] = least;
    s.DollarHoldings[2] = most;
    // A raw value of -1 is the smallest negative amount, one ten-thousandth below zero.
    s.PromissoryDebt[3] = Money::FromRaw(-1);
    s.History.back().dollarPrice = most;
    s.History.back().Player(2).netFortune = least;
    s.History.front().goldPrice = Money::FromRaw(123456789012345678);
    const std::string text = played.Saved();
    FreshGame fresh;
    DecodeSavedGame(text, fresh.game());
    EXPECT_EQ(fresh.game().s.DollarHoldings[1], least);
    EXPECT_EQ(fresh.game().s.DollarHoldings[2], most);
    EXPECT_EQ(fresh.game().s.PromissoryDebt[3], Money::FromRaw(-1));
    EXPECT_EQ(fresh.game().s.History.back().dollarPrice, most);
    EXPECT_EQ(fresh.game().s.History.back().Player(2).netFortune, least);
    EXPECT_EQ(fresh.game().s.History.front().goldPrice, Money::FromRaw(123456789012345678));
    // Even with the extremes, the re-encoded text equals the saved one.
    EXPECT_EQ(EncodeSavedGame(fresh.game(), "", false), text);
    // A money text of any length, leading zeros and all, as long as the amount fits.
    const std::pair<const char*, std::int64_t> texts[] = {
        {"0000000000000000000000000000001234.5", 12345000},
        {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"-0", 0},
    };
    // Each text replaces DollarHoldings(3). The raw value is the amount × 10000: "0000…1234.5"
    // gives 12345000, "-922337203685477.5808" gives the int64 minimum, and "-0" gives 0.
    for (const auto& [money, raw] : texts) {
        FreshGame other;
        DecodeSavedGame(Replace(text, "\"DollarHoldings(3)\": \"0\"", std::string("\"DollarHoldings(3)\": \"") + money + "\""),
                        other.game());
        EXPECT_EQ(other.game().s.DollarHoldings[3], Money::FromRaw(raw)) << money;
    }
}

}  // namespace
}  // namespace korval
