// Which web pages may open a WebSocket here: a browser sends the page's
// Origin, and a page of another site must not play in a player's name.
#pragma once

#include <QString>

namespace korval::server {

// True for no Origin (a client that is not a browser), an Origin of the
// same host and port as the request's Host, http(s)://localhost or
// 127.0.0.1 on the server's own port, or the one `extra` origin (a reverse
// proxy's public address, --origin).
bool OriginAllowed(const QString& origin, const QString& host, quint16 serverPort, const QString& extra);

}  // namespace korval::server
