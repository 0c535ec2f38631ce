// https and wss on the server's one port, from a PEM certificate and key.
#pragma once

#include <QString>

class QAbstractHttpServer;

namespace korval::server {

// False with the reason when the files cannot be read or Qt has no TLS.
bool SetUpTls(QAbstractHttpServer& server, const QString& certFile, const QString& keyFile, QString* why);

}  // namespace korval::server
