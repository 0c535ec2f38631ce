// korval-web-assets OUT CACHE: writes the browser page's pictures, sounds,
// music, fonts and help into OUT, made by the game's own code (the window's
// painters, the cue synthesis, the composed tracks, the manual). CACHE keeps
// what is slow to make (the music, the fonts, the reduced pictures) between
// runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <cstdio>
#include <exception>

#include "export.h"

namespace korval::web {

bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(data) == data.size() && file.flush())
        return true;
    std::fprintf(stderr, "korval-web-assets: cannot write %s\n", qPrintable(path));
    return false;
}

bool CopyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korval-web-assets: cannot read %s\n", qPrintable(from));
        return false;
    }
    return WriteFile(to, source.readAll());
}

namespace {
QSet<QString> keptFiles;  // names in the cache this run used
}  // namespace

void KeepInCache(const QString& path) { keptFiles.insert(QFileInfo(path).fileName()); }

bool Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace korval::web

int main(int argc, char** argv) {
    // The painters need fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korval-web-assets OUT CACHE\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString cache = QString::fromLocal8Bit(argv[2]);
    // A fresh folder: nothing stays of an earlier run's files.
    if ((QFileInfo::exists(out) && !QDir(out).removeRecursively()) || !QDir().mkpath(out) || !QDir().mkpath(cache)) {
        std::fprintf(stderr, "korval-web-assets: cannot make %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    using namespace korval::web;
    try {
        bool ok = ExportPictures(out, cache);
        ok = ExportCues(out) && ok;
        ok = ExportMusic(out, cache) && ok;
        ok = ExportFonts(out, cache) && ok;
        ok = ExportHelp(out) && ok;
        ok = ExportVendor(out) && ok;
        if (!ok) return 1;
        for (const QString& file : QDir(cache).entryList(QDir::Files))
            if (!keptFiles.contains(file)) QFile::remove(QDir(cache).filePath(file));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korval-web-assets: %s\n", e.what());
        return 1;
    }
}
