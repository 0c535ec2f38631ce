/*
 * Decides whether a WebSocket request's Origin may be accepted. Each URL is reduced to its scheme,
 * lowercased host and port, with the scheme's default port filled in. The checks then run in
 * order: the one extra origin, loopback on the server's own port, and finally the request's Host
 * header.
 */
#include "server/origin.h"

#include <QUrl>

namespace korval::server {

namespace {

// Any scheme but https maps to 80, so an extra origin with another scheme still normalizes.
int DefaultPort(const QString& scheme) { return scheme == QLatin1String("https") ? 443 : 80; }

// "https://Example.org" and "https://example.org:443/" are one origin.
QString Normal(const QUrl& url) {
    return url.scheme() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(DefaultPort(url.scheme())));
}

}  // namespace

bool OriginAllowed(const QString& origin, const QString& host, quint16 serverPort, const QString& extra) {
    if (origin.isEmpty()) return true;
    const QUrl url(origin, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Only http and https origins with a host pass, so `scheme` is one of the two below.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const int port = url.port(DefaultPort(scheme));

    if (!extra.isEmpty()) {
        const QUrl allowed(extra, QUrl::StrictMode);
        // A malformed extra origin is ignored here, not refused outright.
        if (allowed.isValid() && Normal(allowed) == Normal(url)) return true;
    }

    const QString h = url.host().toLower();
    if ((h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1")) && port == serverPort) return true;

    // The Host header as "name" or "name:port" (a bracketed IPv6 name too).
    if (host.isEmpty()) return false;
    const QUrl hostUrl(scheme + QLatin1String("://") + host, QUrl::StrictMode);
    // A path here means Host held more than a name and port.
    if (!hostUrl.isValid() || hostUrl.host().isEmpty() || !hostUrl.path().isEmpty()) return false;
    return hostUrl.host().toLower() == h && hostUrl.port(DefaultPort(scheme)) == port;
}

}  // namespace korval::server
