/*
 * Checks a pasted room link and splits it into what the client needs. It builds the http(s) page
 * URL, reduced to scheme, host, port and root path, and a matching ws(s) socket URL. It also reads
 * the room code and seat token from the fragment. Each refusal comes back as a Portuguese message
 * instead of an exception.
 */
#include "client/join_link.h"

#include <QUrlQuery>

#include "room/protocol.h"

namespace korval::client {

namespace {

// Codes and tokens as the protocol takes them: 1 to 64 of A-Z a-z 0-9 _ -.
bool IsCode(const QString& s) {
    // Length is counted in UTF-16 units; any non-ASCII unit fails the character check below
    // anyway.
    if (s.isEmpty() || s.size() > static_cast<qsizetype>(protocol::kMaxCode)) return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
                        u == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::variant<JoinLink, QString> ParseJoinLink(const QString& text) {
    const QString kForm = QStringLiteral(" (o link tem a forma http://MÁQUINA:PORTA/#room=SALA&seat=CHAVE)");
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        return QStringLiteral("link inválido: não é um endereço http:// ou https://") + kForm;
    // QUrl gives -1 when no port is written, so a link without a port passes and keeps the
    // scheme's default port.
    if (url.port() == 0) return QStringLiteral("link inválido: a porta 0 não existe") + kForm;
    // The fragment is read as a query string, so room and seat may come in either order, such as
    // #seat=K&room=R.
    const QUrlQuery fragment(url.fragment(QUrl::FullyDecoded));
    const QString room = fragment.queryItemValue(QStringLiteral("room"), QUrl::FullyDecoded);
    const QString seat = fragment.queryItemValue(QStringLiteral("seat"), QUrl::FullyDecoded);
    if (!fragment.hasQueryItem(QStringLiteral("room")) || !fragment.hasQueryItem(QStringLiteral("seat")))
        return QStringLiteral("link inválido: falta a sala ou o lugar depois do #") + kForm;
    if (!IsCode(room)) return QStringLiteral("link inválido: o código da sala não vale");
    if (!IsCode(seat)) return QStringLiteral("link inválido: a chave do lugar não vale");

    JoinLink link;
    link.page.setScheme(scheme);
    link.page.setHost(url.host());
    link.page.setPort(url.port());
    link.page.setPath(QStringLiteral("/"));
    // The socket URL copies the page URL and changes only its scheme, so both share host, port and
    // root path.
    link.socket = link.page;
    link.socket.setScheme(scheme == "https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    link.room = room.toStdString();
    link.token = seat.toStdString();
    return link;
}

}  // namespace korval::client
