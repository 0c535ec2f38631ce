/*
 * Unit tests for the server's separate pieces: secret and seed generation, token hashing and code
 * checks, the static file server, the browser origin check, the rate limiter and command-line
 * parsing. The ServerFiles fixture builds a fresh web folder for each test, holding files that
 * should be served, files that should not, hidden entries and symlinks leading out of the folder.
 * Files() pairs that folder with a forms callback that knows only Form1. Every test stands alone
 * and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <limits>

#include "server/command_line.h"
#include "server/file_server.h"
#include "server/origin.h"
#include "server/rate_limit.h"
#include "server/tokens.h"

namespace korval::server {
namespace {

// ASSERT_TRUE here returns only from this helper, not from the calling test. The QFile closes when
// it goes out of scope, so the bytes are on disk before the test reads them.
void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ServerTokens, SecretsAreLongRandomAndSafeInPaths) {
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString secret = NewSecret();
        EXPECT_EQ(secret.size(), 22);  // 128 bits in base64url, no padding
        EXPECT_TRUE(ValidCode(secret)) << secret.toStdString();
        seen.insert(secret);
    }
    // Any repeat among the 200 draws would shrink the set below 200.
    EXPECT_EQ(seen.size(), 200);
    EXPECT_NE(NewSeed(), NewSeed());
    // A room's recording replays through `seed N`, a signed whole number:
    // 64 seeds all below 2^63 (a top bit left set would show in one of them).
    for (int i = 0; i < 64; ++i) EXPECT_LE(NewSeed(), quint64(std::numeric_limits<qint64>::max()));
}

TEST(ServerTokens, HashesAndCodes) {
    const QByteArray hash = TokenHash(QStringLiteral("abc"));
    EXPECT_TRUE(ValidHash(hash));
    // A fixed digest pins both the hash function and its lowercase hex spelling.
    EXPECT_EQ(hash, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(SameHash(hash, TokenHash(QStringLiteral("abc"))));
    EXPECT_FALSE(SameHash(hash, TokenHash(QStringLiteral("abd"))));
    // A 63-character prefix must not compare equal, so SameHash also checks the length.
    EXPECT_FALSE(SameHash(hash, hash.left(63)));
    // Uppercase hex fails, so ValidHash accepts only the lowercase form TokenHash produces.
    EXPECT_FALSE(ValidHash(hash.toUpper()));
    for (const char* bad : {"", "../x", "a/b", "a.b", "a b", "é"}) EXPECT_FALSE(ValidCode(QString::fromUtf8(bad))) << bad;
    // 64 is the first length tried that fails and 65 fails as well, so the length limit sits
    // somewhere from 6 to 64 characters.
    EXPECT_FALSE(ValidCode(QString(65, QLatin1Char('a'))));
    EXPECT_TRUE(ValidCode(QStringLiteral("Az09_-")));
}

// inside_ holds the web folder plus beside.html one level above it, which traversal paths try to
// reach. outside_ is a separate temporary folder that holds only the targets of the two symlinks.
class ServerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(outside_.isValid() && inside_.isValid());
        web_ = inside_.path() + "/web";
        ASSERT_TRUE(QDir().mkpath(web_ + "/sub/deeper"));
        ASSERT_TRUE(QDir().mkpath(web_ + "/.git"));
        Write(web_ + "/index.html", "<p>index</p>");
        Write(web_ + "/app.js", "let a;");
        Write(web_ + "/sub/look.css", "p{}");
        Write(web_ + "/.hidden.html", "secret");
        Write(web_ + "/.git/config.txt", "secret");
        Write(web_ + "/notes.md", "not served");
        Write(web_ + "/build.sh", "not served");
        // One file of every kind the page uses, some in nested folders.
        for (const char* name : {"mod.mjs", "readme.txt", "sub/deeper/board.0@2x.png", "logo.svg", "favicon.ico",
                                 "sub/Calc1.Z.ogg", "theme.opus", "sub/Recusa.wav", "sub/DejaVuSans.ttf",
                                 "sub/DejaVuSans.woff2", "help/topics.json"}) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(web_ + "/" + name).path()));
            Write(web_ + "/" + name, name);
        }
        Write(inside_.path() + "/beside.html", "beside");
        Write(outside_.path() + "/other.html", "other");
        // One symlink points to a file and one to a folder, both outside the web folder.
        // NothingOutsideTheRuleIsFound expects both to stay unserved.
        ASSERT_TRUE(QFile::link(outside_.path() + "/other.html", web_ + "/link.html"));
        ASSERT_TRUE(QFile::link(outside_.path(), web_ + "/out"));
    }
    // The callback receives the bare form name, so /forms/Form1.json asks for Form1. Returning
    // nullopt for any other name makes Get find nothing, as /forms/Nothing.json shows.
    FileServer Files() const {
        return FileServer(web_, [](const std::string& name) -> std::optional<std::string> {
            if (name == "Form1") return std::string("{\"form\":\"Form1\"}");
            return std::nullopt;
        });
    }
    QTemporaryDir outside_, inside_;
    QString web_;
};

// Each file written in the loop holds its own relative path, so the expected body shows which file
// on disk was actually read.
TEST_F(ServerFiles, ServesThePagesFilesWithTheirTypes) {
    const FileServer files = Files();
    const struct {
        const char* path;
        const char* body;
        const char* type;
    } cases[] = {
        {"/", "<p>index</p>", "text/html; charset=utf-8"},
        {"/index.html", "<p>index</p>", "text/html; charset=utf-8"},
        {"/app.js", "let a;", "text/javascript; charset=utf-8"},
        {"/sub/look.css", "p{}", "text/css; charset=utf-8"},
        {"/forms/Form1.json", "{\"form\":\"Form1\"}", "application/json"},
        {"/mod.mjs", "mod.mjs", "text/javascript; charset=utf-8"},
        {"/readme.txt", "readme.txt", "text/plain; charset=utf-8"},
        {"/sub/deeper/board.0@2x.png", "sub/deeper/board.0@2x.png", "image/png"},
        {"/logo.svg", "logo.svg", "image/svg+xml"},
        {"/favicon.ico", "favicon.ico", "image/vnd.microsoft.icon"},
        {"/sub/Calc1.Z.ogg", "sub/Calc1.Z.ogg", "audio/ogg"},
        {"/theme.opus", "theme.opus", "audio/ogg; codecs=opus"},
        {"/sub/Recusa.wav", "sub/Recusa.wav", "audio/wav"},
        {"/sub/DejaVuSans.ttf", "sub/DejaVuSans.ttf", "font/ttf"},
        {"/sub/DejaVuSans.woff2", "sub/DejaVuSans.woff2", "font/woff2"},
        {"/help/topics.json", "help/topics.json", "application/json"},
    };
    // ASSERT stops at the first path that finds nothing, because reading the reply after that
    // would be invalid.
    for (const auto& c : cases) {
        const auto reply = files.Get(c.path);
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->body, c.body) << c.path;
        EXPECT_EQ(reply->contentType, c.type) << c.path;
    }
}

// The refused paths cover several cases: raw and percent-encoded "..", backslashes, paths without
// a leading slash, the empty path, hidden files and folders, extensions with no listed type,
// folders, symlinks, doubled or trailing slashes, an encoded "@", a query string and an embedded
// %00.
TEST_F(ServerFiles, NothingOutsideTheRuleIsFound) {
    const FileServer files = Files();
    for (const char* path :
         {"/../beside.html", "/sub/../index.html", "/%2e%2e/beside.html", "/%2E%2E%2Fbeside.html", "//etc/passwd",
          "/etc/passwd", "index.html", "/sub\\..\\index.html", "/.hidden.html", "/sub/.", "/link.html",
          "/out/other.html", "/notes.md", "/build.sh", "/missing.html", "/sub", "/sub/", "/forms/Nothing.json",
          "/forms/../index.html", "/index.html%00.js", "", "/.git/config.txt", "/sub/deeper/.hidden.html",
          "/sub//look.css", "/sub/deeper/board.0%402x.png", "/sub/deeper/board.0@2x.png?v=1", "/sub/look.css/",
          "/sub/deeper/../../index.html"}) {
        EXPECT_FALSE(files.Get(path)) << path;
    }
}

// Forms come from the callback even when the web folder does not exist, so a bad --web setting
// still leaves /forms/ working.
TEST(ServerFilesFolder, AMissingFolderServesNoFileButTheForms) {
    const FileServer files(QStringLiteral("/nonexistent/korval-web"),
                           [](const std::string&) -> std::optional<std::string> { return "{}"; });
    EXPECT_FALSE(files.Get("/"));
    EXPECT_TRUE(files.Get("/forms/Form1.json"));
}

TEST(ServerOrigin, BrowsersOfThisServerOnly) {
    const struct {
        const char* origin;
        const char* host;
        const char* extra;
        bool allowed;
    } cases[] = {
        {"", "", "", true},  // not a browser
        {"http://jogo.example:8765", "jogo.example:8765", "", true},
        {"http://JOGO.example:8765", "jogo.example:8765", "", true},
        {"https://jogo.example", "jogo.example", "", true},
        {"https://jogo.example", "jogo.example:443", "", true},
        {"http://localhost:8765", "", "", true},
        {"https://127.0.0.1:8765", "10.0.0.5:8765", "", true},
        {"http://localhost:9999", "localhost:8765", "", false},
        {"http://evil.example:8765", "jogo.example:8765", "", false},
        {"http://jogo.example:8766", "jogo.example:8765", "", false},
        {"http://jogo.example.evil:8765", "jogo.example:8765", "", false},
        {"null", "jogo.example:8765", "", false},
        {"file://", "jogo.example:8765", "", false},
        {"ftp://jogo.example:8765", "jogo.example:8765", "", false},
        {"https://korval.example", "127.0.0.1:8765", "https://korval.example", true},
        {"https://korval.example:8443", "127.0.0.1:8765", "https://korval.example", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OriginAllowed(QString::fromLatin1(c.origin), QString::fromLatin1(c.host), 8765,
                                QString::fromLatin1(c.extra)),
                  c.allowed)
            << c.origin << " / " << c.host;
}

// Trace: three Takes at t=1000 use up the burst of 3. By t=1100 only 0.2 of a token has come back,
// so that Take is refused. At t=1500, 0.5 s × 2/s = 1 token, so one Take passes and the refusal
// count resets.
TEST(ServerRate, ABurstThenTheSteadyRate) {
    RateLimit rate(2, 3);  // 2 a second, 3 at once
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rate.Take(1000));
    EXPECT_FALSE(rate.Take(1000));
    EXPECT_FALSE(rate.Take(1100));
    EXPECT_EQ(rate.RefusedInARow(), 2);
    EXPECT_TRUE(rate.Take(1500));  // half a second gives one back
    EXPECT_EQ(rate.RefusedInARow(), 0);
    EXPECT_FALSE(rate.Take(1500));
    // A long pause fills the bucket to its burst, no further.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rate.Take(100000));
    EXPECT_FALSE(rate.Take(100000));
    // A clock that goes back gives nothing.
    EXPECT_FALSE(rate.Take(50000));
}

TEST(ServerCommandLine, DefaultsAndChoices) {
    // The empty list shows that the arguments exclude the program name. Even with a made-up
    // program folder, webDir still gets a non-empty default.
    const CommandLine defaults = ParseCommandLine({}, QStringLiteral("/nowhere/bin"));
    EXPECT_TRUE(defaults.error.isEmpty());
    EXPECT_EQ(defaults.options.port, 8765);
    EXPECT_EQ(defaults.options.bind, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(defaults.options.maxRooms, 100);
    EXPECT_FALSE(defaults.options.webDir.isEmpty());

    // Port 0 is accepted here, while 70000 and -1 are refused below.
    const CommandLine line = ParseCommandLine({"--port", "0", "--data", "/srv/korval", "--max-rooms", "3", "--web",
                                               "/w", "--origin", "https://korval.example", "--per-address", "500",
                                               "--create", "Ana,Computador:Arrojado"},
                                              QStringLiteral("/nowhere/bin"));
    ASSERT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    EXPECT_EQ(line.options.port, 0);
    EXPECT_EQ(line.options.dataDir, QStringLiteral("/srv/korval"));
    EXPECT_EQ(line.options.maxRooms, 3);
    EXPECT_EQ(line.options.limits.connectionsPerAddress, 500);
    EXPECT_EQ(defaults.options.limits.connectionsPerAddress, 16);
    EXPECT_EQ(line.options.webDir, QStringLiteral("/w"));
    // "Ana,Computador:Arrojado" yields a person named Ana and a computer with personality
    // Arrojado. The unlisted third seat comes back as Empty.
    ASSERT_TRUE(line.options.create);
    using Kind = protocol::SeatChoice::Kind;
    EXPECT_EQ(line.options.create->seats[0].kind, Kind::Person);
    EXPECT_EQ(line.options.create->seats[0].name, "Ana");
    EXPECT_EQ(line.options.create->seats[1].kind, Kind::Computer);
    EXPECT_EQ(line.options.create->seats[1].personality, "Arrojado");
    EXPECT_EQ(line.options.create->seats[2].kind, Kind::Empty);
}

// Each argument list must produce an error message. Among them: a seat count above three, an
// unknown personality, a lone comma, a gap between seats, an origin with no scheme, --tls-cert
// given alone, a zero limit, an unknown flag and a stray positional word.
TEST(ServerCommandLine, RefusesBadValues) {
    const QList<QStringList> bad = {
        {"--port", "70000"},      {"--port", "-1"},           {"--port", "x"},
        {"--max-rooms", "0"},     {"--origin", "korval.example"}, {"--tls-cert", "c.pem"},
        {"--per-address", "0"},
        {"--create", "A,B,C,D"},  {"--create", "Computador:Genial"}, {"--create", ","},
        // Seats the start screen would leave out: a gap, a name too short.
        {"--create", "Ana,,Computador:Arrojado"}, {"--create", "Ana,Bia"},
        {"--bogus"},              {"extra"},
    };
    for (const QStringList& args : bad)
        EXPECT_FALSE(ParseCommandLine(args, QStringLiteral("/nowhere/bin")).error.isEmpty())
            << args.join(' ').toStdString();
    // --help sets the help flag rather than filling the error.
    EXPECT_TRUE(ParseCommandLine({"--help"}, QStringLiteral("/nowhere/bin")).help);
}

}  // namespace
}  // namespace korval::server
