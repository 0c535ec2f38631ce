// The player's manual as the help window shows it (the pages compiled into
// the game), the section each form's F1 opens, and the QR code library the
// page draws its links with.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "export.h"
#include "media/manual.h"

namespace korval::web {

bool ExportHelp(const QString& out) {
    const QString dir = out + QStringLiteral("/help/");
    bool ok = true;
    // Every page and its style sheet; the first page of the contents is index.html.
    const QDir manual(QStringLiteral(":/manual"));
    const QStringList files = manual.entryList(QDir::Files);
    for (const QString& file : files) ok = CopyFile(manual.filePath(file), dir + file) && ok;
    for (const ManualPage& page : ManualPages())
        if (!files.contains(QString::fromLatin1(page.file))) {
            std::fprintf(stderr, "korval-web-assets: the manual has no page %s\n", page.file);
            ok = false;
        }
    if (QString::fromLatin1(ManualPages().front().file) != QStringLiteral("index.html"))
        ok = CopyFile(manual.filePath(QString::fromLatin1(ManualPages().front().file)), dir + QStringLiteral("index.html")) && ok;

    nlohmann::json topics = nlohmann::json::object();
    for (const auto& [form, topic] : HelpTopics()) topics[form] = topic;
    return WriteFile(dir + QStringLiteral("topics.json"), QByteArray::fromStdString(topics.dump(1) + "\n")) && ok;
}

bool ExportVendor(const QString& out) {
    for (const char* path : {"/usr/share/nodejs/qrcode-generator/qrcode.js",
                             "/usr/share/javascript/qrcode-generator/qrcode.js"}) {
        const QString from = QString::fromLatin1(path);
        if (QFileInfo(from).isFile()) return CopyFile(from, out + QStringLiteral("/vendor/qrcode.js"));
    }
    std::printf("korval-web-assets: no qrcode.js (node-qrcode-generator): the page shows its links without QR codes\n");
    return true;
}

}  // namespace korval::web
