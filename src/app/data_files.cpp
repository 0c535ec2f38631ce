/*
 * Finds the program's data files and modules, looking first beside the executable and then in a
 * folder given relative to it. The build can override those folders and the module file names
 * through the macros below.
 */
#include "app/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Set by the build from the installation's layout.
#ifndef KORVAL_DATA_FROM_BIN
#define KORVAL_DATA_FROM_BIN "../share/korval"
#endif
#ifndef KORVAL_MODULES_FROM_BIN
#define KORVAL_MODULES_FROM_BIN "../lib/korval/modules"
#endif
#ifndef KORVAL_SOUND_MODULE
#define KORVAL_SOUND_MODULE "korval-sound.so"
#endif
#ifndef KORVAL_CHARTS_MODULE
#define KORVAL_CHARTS_MODULE "korval-charts.so"
#endif

namespace korval {

namespace {

QString BesideOrInstalled(const QString& name, const char* installedDir) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    if (QFileInfo(beside).isFile()) return beside;
    // The relative folder is joined to the program's folder and then cleaned, so from bin,
    // ../share/korval resolves to a share/korval beside bin.
    const QString installed = QDir(programDir.filePath(QString::fromUtf8(installedDir))).filePath(name);
    if (QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
    return beside;
}

}  // namespace

QString ProgramFile(const QString& name) { return BesideOrInstalled(name, KORVAL_DATA_FROM_BIN); }

QString SoundModuleFile() {
    return BesideOrInstalled(QStringLiteral(KORVAL_SOUND_MODULE), KORVAL_MODULES_FROM_BIN);
}

QString ChartsModuleFile() {
    return BesideOrInstalled(QStringLiteral(KORVAL_CHARTS_MODULE), KORVAL_MODULES_FROM_BIN);
}

}  // namespace korval
