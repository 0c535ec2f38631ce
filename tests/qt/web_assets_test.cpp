// The built page folder (build/web) holds everything the page needs: each
// picture every form's layout names, at the size the layout shows it, with
// its index; every cue as the game makes it; the music when the machine has
// a SoundFont; a file for each face of fonts.css, and every face the forms'
// fonts map to and the page's own; the manual and the F1 table. Read from the layouts as the
// server sends them, not from the exporter's own reading.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <nlohmann/json.hpp>

#include "app/audio.h"
#include "app/look.h"
#include "media/cues.h"
#include "media/manual.h"
#include "media/music.h"
#include "room/form_state.h"
#include "ui/session.h"

using namespace korval;
using Json = nlohmann::json;

namespace {

const QString kWeb = QStringLiteral(KORVAL_BUILD_WEB_DIR);

QByteArray Read(const QString& path) {
    QFile file(kWeb + QLatin1Char('/') + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Json ReadJson(const QString& path) { return Json::parse(Read(path).toStdString(), nullptr, false); }

// Every form's layout as the server sends it.
std::vector<Json> Layouts() {
    std::vector<Json> all;
    for (const std::string& name : FormNames()) all.push_back(Json::parse(LayoutJson(name).value()));
    return all;
}

// "DejaVu Sans|bold|italic|condensed", one face as fonts.css or a form names it.
QString FaceKey(const QString& family, bool bold, bool italic, bool condensed) {
    return family + (bold ? "|bold" : "|normal") + (italic ? "|italic" : "|normal") +
           (condensed ? "|semi-condensed" : "|normal");
}

}  // namespace

class WebAssetsTest : public QObject {
    Q_OBJECT

private slots:
    void theSourcePageIsThere() { QVERIFY(!Read(QStringLiteral("index.html")).isEmpty()); }

    void everyPictureOfEveryLayoutAtItsSize() {
        const Json index = ReadJson(QStringLiteral("pictures/index.json"));
        QVERIFY(index.is_object());
        QSet<QString> used;
        auto check = [&](const Json& item, int cells, int twipsWide, int twipsHigh, const std::string& where) {
            const std::string id = item.value("PictureId", "");
            if (id.empty()) return;
            used.insert(QString::fromStdString(id));
            QVERIFY2(index.contains(id), (where + " shows " + id).c_str());
            const Json& entry = index[id];
            QVERIFY2(entry.value("cells", 0) >= cells, id.c_str());
            // The largest box an id is shown in: never smaller than this one (1 px of rounding).
            QVERIFY2(entry.value("width", 0) >= Px(twipsWide, 1) - 1 && entry.value("height", 0) >= Px(twipsHigh, 1) - 1,
                     (where + " " + id).c_str());
        };
        for (const Json& form : Layouts()) {
            const std::string name = form["name"];
            check(form, 1, form["Width"], form["Height"], name);
            for (const Json& c : form["controls"])
                check(c, c.value("PictureCells", 1), c["Width"], c["Height"], name + "." + c["name"].get<std::string>());
        }
        // The strips the page steps through, and the backdrops.
        for (const char* id : {"board", "start", "dealers", "victory", "exit"}) QVERIFY2(used.contains(id), id);
        QCOMPARE(index["dealers"]["cells"].get<int>(), 5);
        QCOMPARE(index["victory"]["cells"].get<int>(), 16);
        // Each cell at 1x and 2x, as large as the index says.
        for (const auto& [id, entry] : index.items()) {
            const QSize size(entry["width"], entry["height"]);
            for (int cell = 0; cell < entry["cells"].get<int>(); ++cell) {
                const QString base = kWeb + "/pictures/" + QString::fromStdString(id) + "." + QString::number(cell);
                const QImage one(base + ".png"), two(base + "@2x.png");
                QVERIFY2(one.size() == size, qPrintable(base));
                QVERIFY2(two.size() == size * 2, qPrintable(base));
            }
        }
        // A picture that is not a backdrop leaves its corners to the form.
        QCOMPARE(QImage(kWeb + "/pictures/exit.0.png").pixelColor(0, 0).alpha(), 0);
        QCOMPARE(QImage(kWeb + "/pictures/board.0.png").pixelColor(0, 0).alpha(), 255);
        QCOMPARE(QImage(kWeb + "/favicon.png").size(), QSize(32, 32));
    }

    void everyCueAsTheGameMakesIt() {
        for (const char* name : kCueNames) {
            const std::vector<std::uint8_t> wave = WaveFile(SynthesizeCue(name), kCueRate);
            const QByteArray made(reinterpret_cast<const char*>(wave.data()), static_cast<qsizetype>(wave.size()));
            QVERIFY2(Read(QStringLiteral("sounds/%1.wav").arg(name)) == made, name);
        }
    }

    void theMusicWhenTheMachineCanRenderIt() {
        if (FindSoundFont().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("opusenc")).isEmpty())
            QSKIP("no SoundFont or no opusenc: the page has no music");
        for (const char* track : kTrackNames) {
            const QByteArray ogg = Read(QStringLiteral("music/%1.ogg").arg(track));
            QVERIFY2(ogg.startsWith("OggS") && ogg.contains("OpusHead"), track);
            QVERIFY2(ogg.size() > 20000, track);  // some seconds of music, not a silent stub
        }
    }

    void everyFaceOfTheCssAndOfTheForms() {
        const QString css = QString::fromUtf8(Read(QStringLiteral("fonts/fonts.css")));
        QSet<QString> declared;
        const QRegularExpression rule(
            QStringLiteral("font-family: \"([^\"]+)\";\\s*src: url\\(\"([^\"]+)\"\\)[^;]*;\\s*font-weight: (\\w+);"
                           "\\s*font-style: (\\w+);\\s*font-stretch: ([\\w-]+);"));
        for (auto it = rule.globalMatch(css); it.hasNext();) {
            const auto m = it.next();
            const QByteArray file = Read("fonts/" + m.captured(2));
            QVERIFY2(file.startsWith("wOF2") || file.startsWith(QByteArray("\0\1\0\0", 4)), qPrintable(m.captured(2)));
            declared.insert(FaceKey(m.captured(1), m.captured(3) == "bold", m.captured(4) == "italic",
                                    m.captured(5) == "semi-condensed"));
        }
        QVERIFY(!declared.isEmpty());
        for (const Json& form : Layouts())
            for (const Json& c : form["controls"]) {
                Font font;
                font.name = c.value("FontName", font.name);
                font.bold = c.value("FontBold", false);
                font.italic = c.value("FontItalic", false);
                const QFont f = MakeFont(font, false, 1.0);
                // The window's face, and the normal width a browser may narrow itself.
                for (const bool condensed : {f.stretch() < 95, false}) {
                    const QString face = FaceKey(f.family(), f.bold(), f.italic(), condensed);
                    QVERIFY2(declared.contains(face), qPrintable(face));
                }
            }
        // The page's own texts and links.
        for (const QString& face : {FaceKey("DejaVu Sans", false, false, false), FaceKey("DejaVu Sans", true, false, false),
                                    FaceKey("DejaVu Sans Mono", false, false, false)})
            QVERIFY2(declared.contains(face), qPrintable(face));
    }

    void theManualAndItsTopics() {
        for (const ManualPage& page : ManualPages()) QVERIFY2(Read(QStringLiteral("help/") + page.file).contains("<html"), page.file);
        QVERIFY(!Read(QStringLiteral("help/estilo.css")).isEmpty());
        QVERIFY(!Read(QStringLiteral("help/index.html")).isEmpty());
        const Json topics = ReadJson(QStringLiteral("help/topics.json"));
        QCOMPARE(topics.size(), HelpTopics().size());
        for (const auto& [form, topic] : HelpTopics()) {
            QVERIFY2(topics.value(form, "") == topic, form.c_str());
            QVERIFY2(!Read(QStringLiteral("help/") + QString::fromStdString(topic).section('#', 0, 0)).isEmpty(),
                     topic.c_str());
        }
    }

    void theQrCodeLibraryWhenTheSystemHasIt() {
        if (!QFile::exists(QStringLiteral("/usr/share/nodejs/qrcode-generator/qrcode.js")))
            QSKIP("node-qrcode-generator is not installed");
        QVERIFY(Read(QStringLiteral("vendor/qrcode.js")).contains("qrcode"));
    }
};

QTEST_MAIN(WebAssetsTest)
#include "web_assets_test.moc"
