// Room codes and seat tokens: 128 bits from the system's random source,
// written in base64url without padding; a token is kept only as its SHA-256
// hash and compared in constant time.
#pragma once

#include <QByteArray>
#include <QString>

namespace korval::server {

// 128 random bits as 22 base64url characters. Aborts when the system has no
// random source: a guessable code would open rooms to anybody.
QString NewSecret();
// 63 random bits, for a new game's generator (a script's `seed` holds them).
quint64 NewSeed();

// The hex SHA-256 of a token, as the server keeps it.
QByteArray TokenHash(const QString& token);
// Equal texts, taking the same time wherever they differ.
bool SameHash(const QByteArray& a, const QByteArray& b);

// A room code or token as the server makes them: 1 to 64 of [A-Za-z0-9_-].
// Only such a code ever becomes part of a file name.
bool ValidCode(const QString& code);
// A stored hash: 64 lowercase hex digits.
bool ValidHash(const QByteArray& hash);

}  // namespace korval::server
