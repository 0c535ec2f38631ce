/*
 * Loads a PEM certificate and key into the HTTP server's TLS setup, trying the key as RSA and then
 * as EC. Built without Qt's SSL support, it fails with a reason.
 */
#include "server/tls.h"

#include <QAbstractHttpServer>
#include <QFile>

#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslKey>
#endif

namespace korval::server {

bool SetUpTls(QAbstractHttpServer& server, const QString& certFile, const QString& keyFile, QString* why) {
#if QT_CONFIG(ssl)
    QFile cert(certFile);
    QFile key(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("não foi possível ler o certificado ou a chave");
        return false;
    }
    const QSslCertificate certificate(&cert, QSsl::Pem);
    const QByteArray keyText = key.readAll();
    QSslKey privateKey(keyText, QSsl::Rsa, QSsl::Pem);
    // The key's type is not known in advance: RSA is tried first, then EC; a key of any other type
    // stays null and is refused.
    if (privateKey.isNull()) privateKey = QSslKey(keyText, QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || privateKey.isNull()) {
        *why = QStringLiteral("certificado ou chave PEM inválidos");
        return false;
    }
    server.sslSetup(certificate, privateKey);
    return true;
#else
    // The parameters are unused in this branch; Q_UNUSED silences the compiler's warnings.
    Q_UNUSED(server);
    Q_UNUSED(certFile);
    Q_UNUSED(keyFile);
    *why = QStringLiteral("este Qt não tem TLS");
    return false;
#endif
}

}  // namespace korval::server
