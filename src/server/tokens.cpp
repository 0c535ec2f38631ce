/*
 * Draws secrets and seeds from getrandom. Tokens are hashed as lowercase hex SHA-256 and compared
 * without an early exit. Characters are checked before a code joins a file name or a stored hash
 * is accepted.
 */
#include "server/tokens.h"

#include <sys/random.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace korval::server {

namespace {

// getrandom may return fewer bytes than asked, so it loops; EINTR is retried, and any other error
// aborts rather than fall back to a weaker source.
void RandomBytes(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = getrandom(bytes + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::fputs("korval-server: o sistema não tem fonte de números aleatórios\n", stderr);
            std::abort();
        }
        got += static_cast<std::size_t>(n);
    }
}

}  // namespace

QString NewSecret() {
    QByteArray bytes(16, '\0');
    RandomBytes(bytes.data(), static_cast<std::size_t>(bytes.size()));
    // 16 bytes give 22 characters, since 128 bits over 6 bits per character rounds up to 22.
    // Base64url uses only A-Za-z0-9-_, so every secret passes ValidCode.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

quint64 NewSeed() {
    quint64 seed = 0;
    RandomBytes(&seed, sizeof seed);
    // 63 bits: a room's recording starts with `seed N`, which korval-script
    // reads as a signed whole number.
    return seed >> 1;
}

QByteArray TokenHash(const QString& token) {
    // toHex writes lowercase, 64 characters for SHA-256, matching ValidHash.
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool SameHash(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;  // every hash has one length: the size tells nothing
    unsigned char diff = 0;
    // The differences are OR-ed over every byte, with no early exit.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool ValidCode(const QString& code) {
    // At most 64 characters, keeping a file name short.
    if (code.isEmpty() || code.size() > 64) return false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
                        u == '-';
        if (!ok) return false;
    }
    return true;
}

bool ValidHash(const QByteArray& hash) {
    if (hash.size() != 64) return false;
    for (const char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace korval::server
