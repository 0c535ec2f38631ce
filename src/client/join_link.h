// A player's link to a room, as the server prints it and a player pastes it:
// http://HOST:PORT/#room=CODE&seat=TOKEN. The part after '#' never reaches
// a server's request log; the window reads it here and sends it in its join.
#pragma once

#include <QString>
#include <QUrl>
#include <string>
#include <variant>

namespace korval::client {

struct JoinLink {
    QUrl page;          // http(s)://HOST:PORT/, where the layouts are served
    QUrl socket;        // ws(s)://HOST:PORT/, where the room speaks
    std::string room;   // the room's code
    std::string token;  // the seat's (or the spectators') key
};

// The link, or why it is refused (Portuguese: the player reads it).
std::variant<JoinLink, QString> ParseJoinLink(const QString& text);

}  // namespace korval::client
