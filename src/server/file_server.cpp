/*
 * Turns a request path, still encoded, into a reply or nothing. The path is split on '/' and every
 * segment must pass SafeSegment. "/forms/NAME.json" is then answered by the layout callback, and
 * any other path by a file under the canonical root, typed by its suffix. The root is fixed once
 * in the constructor, and every refusal is a nullopt.
 */
#include "server/file_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace korval::server {

namespace {

// The largest file served: the page's files are small.
constexpr qint64 kMaxFile = 16 * 1024 * 1024;

// Refusing an empty segment also refuses "a//b" and a trailing slash, since split('/') gives an
// empty piece for each.
bool SafeSegment(const QByteArray& segment) {
    if (segment.isEmpty() || segment.startsWith('.')) return false;  // no "..", no dotfiles
    for (const char c : segment) {
        // '@' names the pictures of twice the size ("board.0@2x.png").
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-' || c == '@';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

QByteArray ContentType(const QString& fileName) {
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {"html", "text/html; charset=utf-8"}, {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"}, {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},         {"txt", "text/plain; charset=utf-8"},
        {"svg", "image/svg+xml"},             {"png", "image/png"},
        {"ico", "image/vnd.microsoft.icon"},  {"ogg", "audio/ogg"},
        {"opus", "audio/ogg; codecs=opus"},   {"wav", "audio/wav"},
        {"ttf", "font/ttf"},                  {"woff2", "font/woff2"},
    };
    // The suffix is lower-cased, so "LOGO.PNG" gets image/png; a name with no suffix, or one not
    // listed, gets the empty result that Get treats as not served.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto& t : kTypes)
        if (suffix == QLatin1String(t.suffix)) return t.type;
    return {};
}

FileServer::FileServer(QString webDir, LayoutSource layouts) : layouts_(std::move(layouts)) {
    // canonicalFilePath resolves links and is empty for a missing folder, which leaves root_ empty
    // so that Get serves layouts only.
    const QString canonical = QFileInfo(webDir).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(canonical).isDir()) root_ = canonical;
}

std::optional<FileReply> FileServer::Get(const QByteArray& rawPath) const {
    // The path as sent, before any decoding: a percent sign, a backslash or
    // a query is outside the rule, so "%2e%2e" never becomes "..".
    if (!rawPath.startsWith('/')) return std::nullopt;
    QByteArray path = rawPath.mid(1);
    if (path.isEmpty()) path = "index.html";
    const QList<QByteArray> segments = path.split('/');
    for (const QByteArray& segment : segments)
        if (!SafeSegment(segment)) return std::nullopt;

    // Layouts are looked up before root_ is checked, so they are served even with no folder;
    // "/forms/board.json" asks for "board", since chopped(5) drops ".json".
    if (segments.size() == 2 && segments[0] == "forms" && segments[1].endsWith(".json")) {
        const QByteArray name = segments[1].chopped(5);
        const std::optional<std::string> layout = layouts_ ? layouts_(name.toStdString()) : std::nullopt;
        if (!layout) return std::nullopt;
        return FileReply{QByteArray::fromStdString(*layout), "application/json"};
    }

    if (root_.isEmpty()) return std::nullopt;
    const QByteArray type = ContentType(QString::fromLatin1(segments.last()));
    if (type.isEmpty()) return std::nullopt;
    // A link may point anywhere: the file's real place must be inside the folder.
    const QString canonical = QFileInfo(root_ + QLatin1Char('/') + QString::fromLatin1(path)).canonicalFilePath();
    // The added '/' stops a sibling such as "/srv/webx/a" from matching the root "/srv/web".
    if (canonical.isEmpty() || !canonical.startsWith(root_ + QLatin1Char('/'))) return std::nullopt;
    QFile file(canonical);
    // The size is checked before reading, so a file over 16 MiB is refused whole, never cut short.
    if (!QFileInfo(canonical).isFile() || file.size() > kMaxFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return FileReply{file.readAll(), type};
}

}  // namespace korval::server
