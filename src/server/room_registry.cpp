/*
 * Holds the server's open rooms in a map by code, keeping only hashes of their tokens. Create
 * makes a code and tokens and writes CODE.room before the Room exists, then returns the plain
 * tokens once. Find hashes a given token and matches it against every seat and the spectator.
 * Open, called first, restores each valid .room with its kept game and moves failures aside. Sweep
 * drops finished rooms and their files; it runs before each Create and on the server's timer.
 */
#include "server/room_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <utility>

#include "saves/autosave_pool.h"
#include "saves/kept_slots.h"
#include "saves/saved_game.h"
#include "server/tokens.h"

namespace korval::server {

namespace {

// Restore refuses a .room whose "format" differs from this.
constexpr int kRoomFileFormat = 1;
// A .room file holds a code and four hashes: anything longer is not one.
constexpr qint64 kMaxRoomFile = 4096;

// The size is checked before reading, so an oversized file is never loaded; on failure `why` is
// set and nothing is returned.
std::optional<QByteArray> ReadSmall(const QString& path, qint64 limit, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("não foi possível ler: %1").arg(file.errorString());
        return std::nullopt;
    }
    if (file.size() > limit) {
        *why = QStringLiteral("arquivo grande demais");
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

// The pool is made only with a data folder and when `base` brings none; every room's options copy
// the same shared pointer.
RoomRegistry::RoomRegistry(QString dataDir, int maxRooms, RoomOptions base, Log log)
    : dir_(std::move(dataDir)), maxRooms_(maxRooms), base_(std::move(base)), log_(std::move(log)) {
    // The rooms' games are written by a few threads for them all and reach
    // the disk together, about once a second.
    if (!dir_.isEmpty() && !base_.autosaves) base_.autosaves = std::make_shared<AutosavePool>();
}

RoomRegistry::~RoomRegistry() = default;

QString RoomRegistry::PathOf(const QString& code, const char* suffix) const {
    // Only codes this server made, or file names it listed and checked, get here.
    Q_ASSERT(ValidCode(code));
    return dir_ + QLatin1Char('/') + code + QLatin1String(suffix);
}

// Each room gets a copy of `base`. With a data folder it gets its own CODE.korval autosave and
// CODE.kvs recording; without one, the paths stay as `base` has them.
RoomOptions RoomRegistry::OptionsFor(const QString& code) const {
    RoomOptions options = base_;
    if (!dir_.isEmpty()) {
        options.autosavePath = PathOf(code, ".korval").toStdString();
        options.recordingPath = PathOf(code, ".kvs").toStdString();
    }
    return options;
}

bool RoomRegistry::Open(QString* why) {
    // No data folder: there is nothing to restore, and rooms live only in memory.
    if (dir_.isEmpty()) return true;
    if (!QFileInfo(dir_).isDir()) {
        if (!QDir().mkpath(dir_)) {
            *why = QStringLiteral("não foi possível criar a pasta %1").arg(dir_);
            return false;
        }
        // Permissions are set only on a folder made here; an existing one keeps its own.
        QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Made absolute, so every path PathOf builds later does not depend on the working directory.
    dir_ = QFileInfo(dir_).absoluteFilePath();
    const QDir dir(dir_);
    if (!dir.isReadable()) {
        *why = QStringLiteral("não foi possível ler a pasta %1").arg(dir_);
        return false;
    }
    int restored = 0;
    int refused = 0;
    // Sorted by name, so the restore order, and which rooms are left when maxRooms is reached, are
    // the same on each start.
    for (const QString& name : dir.entryList({QStringLiteral("*.room")}, QDir::Files, QDir::Name)) {
        // Drops ".room".
        const QString code = name.chopped(5);
        if (!ValidCode(code)) {
            log_(QStringLiteral("arquivo de sala com nome inválido ignorado"));
            continue;
        }
        // Rooms past the limit stay on disk untouched, not set aside.
        if (Count() >= maxRooms_) {
            log_(QStringLiteral("salas guardadas além do máximo ficam para depois"));
            break;
        }
        QString reason;
        if (Restore(code, &reason)) {
            ++restored;
        } else {
            ++refused;
            // After the renames, the next Open no longer lists this room as *.room.
            SetAside(code);
            log_(QStringLiteral("sala guardada recusada (%1); arquivos postos de lado como .bad").arg(reason));
        }
    }
    log_(QStringLiteral("%1 sala(s) de volta, %2 recusada(s)").arg(restored).arg(refused));
    return true;
}

bool RoomRegistry::Restore(const QString& code, QString* why) {
    const std::optional<QByteArray> text = ReadSmall(PathOf(code, ".room"), kMaxRoomFile, why);
    if (!text) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(*text);
    const QJsonObject o = doc.object();
    const QJsonArray seats = o.value(QLatin1String("seats")).toArray();
    // For a non-object document, object() is empty, so the reads above do no harm and this check
    // fails. "room" must equal the file's own code.
    if (!doc.isObject() || o.value(QLatin1String("format")).toInt(-1) != kRoomFileFormat ||
        o.value(QLatin1String("room")).toString() != code || seats.size() != 3) {
        *why = QStringLiteral("arquivo de sala inválido");
        return false;
    }
    Entry entry;
    for (int i = 0; i < 3; ++i) {
        const QByteArray hash = seats[i].toString().toLatin1();
        // The isString test matters: toString() of a number or null is also empty, which would
        // otherwise read as "no person seat". A non-empty value must be 64 lowercase hex digits.
        if (!seats[i].isString() || (!hash.isEmpty() && !ValidHash(hash))) {
            *why = QStringLiteral("arquivo de sala inválido");
            return false;
        }
        entry.seats[static_cast<std::size_t>(i)] = hash;
    }
    // Unlike a seat, the spectator hash may never be empty.
    entry.spectator = o.value(QLatin1String("spectator")).toString().toLatin1();
    if (!ValidHash(entry.spectator)) {
        *why = QStringLiteral("arquivo de sala inválido");
        return false;
    }
    std::string game;
    try {
        // The newest whole copy of the room's game.
        game = ReadKeptGame(PathOf(code, ".korval").toStdString());
    } catch (const SaveError& e) {
        *why = QString::fromStdString(e.what());
        return false;
    }
    std::string reason;
    // The same paths from OptionsFor let the resumed room keep writing to the files it was
    // restored from.
    std::unique_ptr<Room> room = Room::Resume(game, OptionsFor(code), &reason);
    if (!room) {
        *why = QString::fromStdString(reason);
        return false;
    }
    entry.room = std::move(room);
    // Added only after every check, so a refused room leaves the map unchanged.
    rooms_.emplace(code, std::move(entry));
    return true;
}

// The .korval file is set aside by its own helper. .room and .kvs get ".bad", and an older .bad is
// removed first because QFile::rename does not overwrite an existing file.
void RoomRegistry::SetAside(const QString& code) const {
    SetKeptGameAside(PathOf(code, ".korval").toStdString());
    for (const char* suffix : {".room", ".kvs"}) {
        const QString path = PathOf(code, suffix);
        if (!QFileInfo::exists(path)) continue;
        QFile::remove(path + QLatin1String(".bad"));
        QFile::rename(path, path + QLatin1String(".bad"));
    }
}

// Seats without a person are written as "", which Restore reads back as empty. QSaveFile replaces
// the old .room only on commit, so a failed write leaves the previous file whole.
bool RoomRegistry::WriteRoomFile(const QString& code, const Entry& entry, QString* why) const {
    QJsonArray seats;
    for (const QByteArray& hash : entry.seats) seats.append(QString::fromLatin1(hash));
    const QJsonObject o{{QLatin1String("format"), kRoomFileFormat},
                        {QLatin1String("room"), code},
                        {QLatin1String("seats"), seats},
                        {QLatin1String("spectator"), QString::fromLatin1(entry.spectator)}};
    QSaveFile file(PathOf(code, ".room"));
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        *why = QStringLiteral("não foi possível guardar a sala: %1").arg(file.errorString());
        return false;
    }
    return true;
}

QString RoomRegistry::NewCode() const {
    QString code;
    // Retries until the secret is not already a code; with 128 random bits a retry is rare.
    do code = NewSecret();
    while (rooms_.count(code) != 0);
    return code;
}

std::optional<RoomRegistry::Made> RoomRegistry::Create(const protocol::Create& setup, QString* why) {
    // Finished rooms are swept first, so they do not count against maxRooms.
    Sweep();
    if (Count() >= maxRooms_) {
        *why = QStringLiteral("o servidor já tem salas demais; tente mais tarde");
        return std::nullopt;
    }
    Made made;
    made.code = NewCode();
    Entry entry;
    for (std::size_t i = 0; i < 3; ++i) {
        // Computer seats get no token; their empty hash is skipped by Find.
        if (setup.seats[i].kind != protocol::SeatChoice::Kind::Person) continue;
        made.tokens[i] = NewSecret();
        entry.seats[i] = TokenHash(made.tokens[i]);
    }
    made.spectator = NewSecret();
    entry.spectator = TokenHash(made.spectator);
    // If the .room cannot be written, no room is made and no tokens are returned.
    if (!dir_.isEmpty() && !WriteRoomFile(made.code, entry, why)) return std::nullopt;
    entry.room = std::make_shared<Room>(setup, OptionsFor(made.code), NewSeed());
    rooms_.emplace(made.code, std::move(entry));
    log_(QStringLiteral("sala nova; %1 sala(s) abertas").arg(Count()));
    return made;
}

std::optional<RoomRegistry::Opened> RoomRegistry::Find(const QString& code, const QString& token) const {
    const auto it = rooms_.find(code);
    // The hash is computed for an unknown room too: both refusals take alike.
    const QByteArray hash = TokenHash(token);
    // An unknown code returns here, after the hash was computed above.
    if (it == rooms_.end()) return std::nullopt;
    const Entry& entry = it->second;
    std::optional<Opened> found;
    // Every seat and the spectator are compared without stopping at a match, so the work does not
    // depend on which one matches; a later match overrides an earlier one.
    for (int seat = 1; seat <= 3; ++seat) {
        const QByteArray& kept = entry.seats[static_cast<std::size_t>(seat - 1)];
        if (!kept.isEmpty() && SameHash(kept, hash)) found = Opened{entry.room, seat};
    }
    if (SameHash(entry.spectator, hash)) found = Opened{entry.room, 0};
    return found;
}

void RoomRegistry::Sweep() {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        if (!it->second.room->Finished()) {
            ++it;
            continue;
        }
        const QString code = it->first;
        // The code is copied before erase, since it->first goes away; erase returns the next
        // entry. A room still held through Opened's shared_ptr lives on after its entry.
        it = rooms_.erase(it);
        if (!dir_.isEmpty()) {
            QFile::remove(PathOf(code, ".room"));
            RemoveKeptGame(PathOf(code, ".korval").toStdString());
            QFile::remove(PathOf(code, ".kvs"));
        }
        log_(QStringLiteral("uma sala terminou; %1 sala(s) abertas").arg(Count()));
    }
}

}  // namespace korval::server
