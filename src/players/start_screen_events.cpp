#include "players/start_screen_events.h"

#include "core/levels.h"

namespace korval {

namespace {

// A pointer height inside the level picture for each level: the middle of
// its band (Médio needs none).
int LevelPictureY(int level) {
    if (level == kMedio) return -1;
    for (const LevelBand& band : kLevelBands)
        if (band.code == level) return (band.top + band.bottom) / 2;
    return -1;
}

// The typed code of the hidden level, as key codes.
constexpr int kHiddenLevelKeys[] = {84, 65, 73, 78, 79, 83, 68};

}  // namespace

std::vector<InputEvent> StartScreenEvents(const std::vector<SeatAtStart>& seats, int level) {
    std::vector<InputEvent> events;
    for (std::size_t i = 0; i < seats.size() && i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        if (seats[i].name.empty()) continue;
        // The seat's "Computador" box, clicked once for Cauteloso and twice
        // for Arrojado; Passivo is left to a person's box.
        if (seats[i].computer)
            for (int click = 0; click < ComputerBoxClicks(*seats[i].computer); ++click)
                events.push_back(InputEvent::Click("FIniCiaL", "Check1(" + n + ")"));
        events.push_back(InputEvent::Type("FIniCiaL", "Text1(" + n + ")", seats[i].name));
    }
    if (level != kMedio) {
        events.push_back(InputEvent::Click("FIniCiaL", "Label1"));
        if (level == kSuperfacil) {
            for (int key : kHiddenLevelKeys) events.push_back(InputEvent::Key("FNiVeL", key));
        } else if (const int y = LevelPictureY(level); y >= 0) {
            events.push_back(InputEvent::Press("FNiVeL", "Image1", 0, y));
        }
        events.push_back(InputEvent::Click("FNiVeL", "Command1"));
    }
    events.push_back(InputEvent::Click("FIniCiaL", "Command1"));
    return events;
}

}  // namespace korval
