// The parts of the page's files that korval-web-assets writes, each into
// its folder under the output folder. Each returns false when a file it
// must write could not be written; what it may leave out (no SoundFont, no
// encoder) it tells on standard output and still returns true.
#pragma once

#include <QString>
#include <QStringList>

namespace korval::web {

// pictures/ID.CELL.png, ID.CELL@2x.png and index.json; favicon.png. `cache`
// keeps the reduced pictures between runs.
bool ExportPictures(const QString& out, const QString& cache);
// sounds/NAME.wav, every cue the game plays.
bool ExportCues(const QString& out);
// music/TRACK.ogg, rendered with the SoundFont the game plays with; `cache`
// keeps renderings between runs.
bool ExportMusic(const QString& out, const QString& cache);
// fonts/: the faces the forms are drawn in, and fonts.css.
bool ExportFonts(const QString& out, const QString& cache);
// help/: the manual's pages and topics.json.
bool ExportHelp(const QString& out);
// vendor/qrcode.js from the system's QR code generator.
bool ExportVendor(const QString& out);

// Writes `data` to `path`, making its folder; false (and a message) on failure.
bool WriteFile(const QString& path, const QByteArray& data);
// Copies `from` to `to`, making its folder; false (and a message) on failure.
bool CopyFile(const QString& from, const QString& to);
// Marks a file of the cache as used by this run; the others are removed at
// its end, so that the cache holds only what the game makes now.
void KeepInCache(const QString& path);
// Runs a program of the system with its arguments (never a shell) and
// waits; true when it ended with status 0.
bool Run(const QString& program, const QStringList& arguments);

}  // namespace korval::web
