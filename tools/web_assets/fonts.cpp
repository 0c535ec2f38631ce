// The faces the forms are drawn in, as the window maps the forms' fonts
// (app/look.h's MakeFont), and the page's own: only those faces, so the page
// stays small; cut to
// the characters of the page's texts as woff2 when the system has fontTools
// (pyftsubset), else the whole TrueType files.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <set>
#include <tuple>

#include "app/look.h"
#include "export.h"
#include "layouts.h"

namespace korval::web {

namespace {

struct Face {
    QString family;  // "DejaVu Sans"
    bool condensed = false, bold = false, italic = false;
    auto Key() const { return std::tie(family, condensed, bold, italic); }
    bool operator<(const Face& o) const { return Key() < o.Key(); }

    // Debian's file name: DejaVuSansCondensed-BoldOblique.ttf
    QString File() const {
        QString name = QString(family).remove(QLatin1Char(' ')) + (condensed ? QStringLiteral("Condensed") : QString());
        const bool sans = !family.contains(QStringLiteral("Serif"));
        const QString slant = sans ? QStringLiteral("Oblique") : QStringLiteral("Italic");
        if (bold || italic) name += QLatin1Char('-') + (bold ? QStringLiteral("Bold") : QString()) + (italic ? slant : QString());
        return name + QStringLiteral(".ttf");
    }
};

// The faces of every control's font, as the window chooses them, each with
// its twin of normal width (a browser narrows the normal face itself where
// it is asked to); and the faces of the page's own texts: DejaVu Sans and
// its bold for the seats and title bars, DejaVu Sans Mono for the links.
std::set<Face> UsedFaces() {
    const QString sans = QStringLiteral("DejaVu Sans");
    std::set<Face> faces = {{sans, false, false, false}, {sans, false, true, false},
                            {QStringLiteral("DejaVu Sans Mono"), false, false, false}};
    for (const LaidForm& form : Layouts())
        for (const LaidControl& c : form.controls) {
            const QFont f = MakeFont(c.font, false, 1.0);
            // The window narrows a face below 95 %; DejaVu's narrow faces are its condensed ones.
            faces.insert({f.family(), f.stretch() < 95, f.bold(), f.italic()});
            faces.insert({f.family(), false, f.bold(), f.italic()});
        }
    return faces;
}

// The face's file: Debian's folder of the DejaVu fonts, else fontconfig's answer.
QString FindFace(const Face& face) {
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/"}) {
        const QString path = QString::fromLatin1(dir) + face.File();
        if (QFileInfo(path).isFile()) return path;
    }
    const QString fcList = QStandardPaths::findExecutable(QStringLiteral("fc-list"));
    if (fcList.isEmpty()) return {};
    QProcess list;
    list.start(fcList, {QStringLiteral(":"), QStringLiteral("file")});
    if (!list.waitForFinished(20000)) return {};
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        const QString path = QString::fromLocal8Bit(line).section(QLatin1Char(':'), 0, 0).trimmed();
        if (QFileInfo(path).fileName() == face.File()) return path;
    }
    return {};
}

// The characters the page's texts use: Latin-1 (Portuguese and most names
// of Western Europe), the typographic marks, the euro, arrows and the
// ticker's triangles; anything else falls back to another face. Cut so, a
// face of 700 KB takes some 20 KB.
constexpr const char* kUnicodes = "U+0020-007E,U+00A0-00FF,U+0152-0153,U+2010-2027,U+2030-203A,U+20AC,U+2122,"
                                  "U+2190-2195,U+2212,U+25B2,U+25BC,U+25CF";

// The face cut to kUnicodes as woff2 by fontTools, made once per file in
// `cache`; empty when it cannot be.
QString Subset(const QString& ttf, const QString& cache) {
    const QString subset = QStandardPaths::findExecutable(QStringLiteral("pyftsubset"));
    if (subset.isEmpty()) return {};
    const QFileInfo info(ttf);
    const QByteArray characters = QCryptographicHash::hash(kUnicodes, QCryptographicHash::Sha256).toHex().left(8);
    const QString woff2 = cache + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') +
                          QString::fromLatin1(characters) + QLatin1Char('-') + QString::number(info.size()) +
                          QLatin1Char('-') + QString::number(info.lastModified().toSecsSinceEpoch()) +
                          QStringLiteral(".woff2");
    KeepInCache(woff2);
    if (QFileInfo(woff2).isFile()) return woff2;
    const QString part = woff2 + QStringLiteral(".part");
    const bool done = Run(subset, {ttf, QStringLiteral("--unicodes=") + QLatin1String(kUnicodes),
                                   QStringLiteral("--layout-features=*"), QStringLiteral("--flavor=woff2"),
                                   QStringLiteral("--output-file=") + part});
    return done && QFile::rename(part, woff2) ? woff2 : QString();
}

}  // namespace

bool ExportFonts(const QString& out, const QString& cache) {
    bool ok = true;
    QByteArray css = "/* The faces the game's forms are drawn in: DejaVu, as the window maps its fonts. */\n";
    for (const Face& face : UsedFaces()) {
        const QString ttf = FindFace(face);
        if (ttf.isEmpty()) {
            std::printf("korval-web-assets: no font file %s (fonts-dejavu-core, fonts-dejavu-extra): the page "
                        "draws those texts in a fallback face\n",
                        qPrintable(face.File()));
            continue;
        }
        const QString woff2 = Subset(ttf, cache);
        const QString source = woff2.isEmpty() ? ttf : woff2;
        const QString name = QFileInfo(face.File()).completeBaseName() + (woff2.isEmpty() ? QStringLiteral(".ttf")
                                                                                        : QStringLiteral(".woff2"));
        if (!CopyFile(source, out + QStringLiteral("/fonts/") + name)) {
            ok = false;
            continue;
        }
        css += "@font-face {\n  font-family: \"" + face.family.toUtf8() + "\";\n  src: url(\"" + name.toUtf8() +
               "\") format(\"" + (woff2.isEmpty() ? "truetype" : "woff2") + "\");\n  font-weight: " +
               (face.bold ? "bold" : "normal") + ";\n  font-style: " + (face.italic ? "italic" : "normal") +
               ";\n  font-stretch: " + (face.condensed ? "semi-condensed" : "normal") + ";\n}\n";
    }
    return WriteFile(out + QStringLiteral("/fonts/fonts.css"), css) && ok;
}

}  // namespace korval::web
