// One event in one room, in process, stage by stage: the rules applying it,
// the room's kept shot of the open forms brought up to date with the changes
// as JSON, the message encoded, and
// with --data the autosave that the room waits for before it answers, written
// by a pool of threads as a server writes it.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "load_clients.h"
#include "room/form_state.h"
#include "room/room.h"
#include "room/room_autosave.h"
#include "saves/autosave_pool.h"
#include "saves/kept_slots.h"
#include "ui/input.h"

namespace korval::load {

namespace {

struct Stage {
    const char* name;
    std::vector<double> us;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Applies `lines` in turn `count` times on the room's session and prints
// the median of each stage, in microseconds.
void Measure(Room& room, const char* what, const std::vector<std::string>& lines, int count, RoomAutosave* autosave) {
    std::vector<Stage> stages{{"apply", {}}, {"shot+changes", {}}, {"encode", {}}, {"autosave", {}}};
    Stage hints{"board hints", {}};  // the part of the shot the board's hints take, timed apart
    std::size_t bytes = 0;
    room.Inspect([&](Session& session) {
        ShotKeeper shot;
        shot.Update(session);
        for (int i = 0; i < count; ++i) {
            const InputEvent e = ParseInput(lines[std::size_t(i) % lines.size()]);
            std::int64_t t[5];
            t[0] = NowNs();
            session.Apply(e);
            session.Idle();
            t[1] = NowNs();
            if (Form* board = session.FindOpen("Form1"); board && board->onHints) {
                board->onHints();
                const std::int64_t took = NowNs() - t[1];
                hints.us.push_back(double(took) / 1e3);
                t[0] += took;  // the apply stage stays the apply alone
                t[1] += took;
            }
            protocol::Changes changes;
            changes.forms = shot.Update(session);
            t[2] = NowNs();
            const std::string message = protocol::Encode(protocol::ServerMessage{changes});
            t[3] = NowNs();
            if (autosave) autosave->Checkpoint(session);
            t[4] = NowNs();
            bytes += message.size();
            for (std::size_t s = 0; s < stages.size(); ++s) stages[s].us.push_back(double(t[s + 1] - t[s]) / 1e3);
        }
    });
    double total = 0;
    std::printf("%-8s (%d events, %zu bytes of changes each)\n", what, count, bytes / std::size_t(count));
    for (const Stage& s : stages) {
        if (!autosave && s.name == std::string("autosave")) continue;
        const double m = Median(s.us);
        total += m;
        std::printf("  %-14s median %9.1f us   max %9.1f us\n", s.name, m, *std::max_element(s.us.begin(), s.us.end()));
    }
    std::printf("  %-14s        %9.1f us\n", "sum of medians", total);
    std::printf("  %-14s median %9.1f us   (of the shot)\n", hints.name, Median(hints.us));
}

}  // namespace

int RunMicro(const QString& dataDir) {
    protocol::Create setup;
    for (std::size_t i = 0; i < 3; ++i)
        setup.seats[i] = {protocol::SeatChoice::Kind::Person, std::string(1, char('A' + i)) + "nita", ""};
    RoomOptions options;
    options.awayAnswerMs = 0;  // a question of the pregão is answered at once, as Escape would
    Room room(setup, options, 2024);
    room.Settle();
    std::unique_ptr<RoomAutosave> autosave;
    const std::string path = dataDir.toStdString() + "/room-micro.korval";
    if (!dataDir.isEmpty()) {
        std::filesystem::create_directories(dataDir.toStdString());
        autosave = std::make_unique<RoomAutosave>(path, nullptr, nullptr, std::make_shared<AutosavePool>());
    }
    Measure(room, "hover", {"hover Form1.Label12(0)", "hover Form1.Label12(1)"}, 2000, autosave.get());
    Measure(room, "pregão", {"click Form1.Command7"}, 60, autosave.get());
    if (autosave) {
        autosave.reset();
        RemoveKeptGame(path);
    }
    return 0;
}

}  // namespace korval::load
