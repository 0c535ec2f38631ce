// The page's own files, read-only, from one folder; and the forms' layouts.
// A request path becomes a file only by a strict rule; anything else is
// "not found", so a request can never reach outside the folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace korval::server {

struct FileReply {
    QByteArray body;
    QByteArray contentType;
};

// The layout of a form by its name (room/form_state.h's LayoutJson).
using LayoutSource = std::function<std::optional<std::string>(const std::string& name)>;

class FileServer {
public:
    FileServer(QString webDir, LayoutSource layouts);
    // The file for a request path as it came (still percent-encoded):
    // "/" is index.html, "/forms/NAME.json" the layout of form NAME; nothing
    // for a path outside the rule, a missing file or a kind not served.
    std::optional<FileReply> Get(const QByteArray& rawPath) const;

private:
    QString root_;  // canonical; empty when the folder is missing
    LayoutSource layouts_;
};

// The content type served for a file name; empty for a kind not served.
QByteArray ContentType(const QString& fileName);

}  // namespace korval::server
