// The rooms of one server, by code, with what opens each seat: only the
// SHA-256 of every token is kept. With a data folder each room keeps its
// game there (CODE.korval, the room's own autosave) beside CODE.room (its
// code and token hashes), and a new registry on that folder brings the
// rooms back.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "room/protocol.h"
#include "room/room.h"

namespace korval::server {

class RoomRegistry {
public:
    using Log = std::function<void(const QString&)>;
    // `base`: the options every room gets (its clock, its computers' pace);
    // the registry adds each room's autosave.
    RoomRegistry(QString dataDir, int maxRooms, RoomOptions base, Log log);
    ~RoomRegistry();
    RoomRegistry(const RoomRegistry&) = delete;
    RoomRegistry& operator=(const RoomRegistry&) = delete;

    // Creates the data folder (0700) when missing and brings back every room
    // kept there; a refused room's files are moved aside (NAME.bad). False
    // when the folder cannot be made or read (the reason in `why`).
    bool Open(QString* why);

    // A new room's code and the tokens of its links: a token for each person
    // seat (empty for the others) and one for the spectators.
    struct Made {
        QString code;
        std::array<QString, 3> tokens;
        QString spectator;
    };
    std::optional<Made> Create(const protocol::Create& setup, QString* why);

    // The room and seat (1 to 3, 0 for a spectator) a code and token open;
    // nothing for an unknown room or token alike.
    struct Opened {
        std::shared_ptr<Room> room;
        int seat = 0;
    };
    std::optional<Opened> Find(const QString& code, const QString& token) const;

    // Closes the rooms whose game is over and removes their files.
    void Sweep();
    int Count() const { return static_cast<int>(rooms_.size()); }

private:
    struct Entry {
        std::shared_ptr<Room> room;
        std::array<QByteArray, 3> seats;  // empty: no person seat
        QByteArray spectator;
    };

    QString PathOf(const QString& code, const char* suffix) const;
    RoomOptions OptionsFor(const QString& code) const;
    bool WriteRoomFile(const QString& code, const Entry& entry, QString* why) const;
    bool Restore(const QString& code, QString* why);
    void SetAside(const QString& code) const;
    QString NewCode() const;

    QString dir_;
    int maxRooms_;
    RoomOptions base_;
    Log log_;
    std::map<QString, Entry> rooms_;
};

}  // namespace korval::server
