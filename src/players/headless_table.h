// A whole game played by computer players with no window: the start screen
// filled in as people would, each pregão the seats' turns in order, the lot
// auction counted down while they may bid, until the game ends. Every event
// goes through the same forms a person uses.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "players/turn_loop.h"
#include "ui/recorder.h"
#include "ui/session.h"

namespace korval {

struct TableSetup {
    std::vector<PersonalityKind> seats;  // one to three
    int level = 35;
    std::uint64_t seed = 1;
    long maxPregoes = 2000;
    // Where every event applied is written as a script, when not null.
    Recorder* recorder = nullptr;
    // Pregões at which the game is saved and opened again in a new session,
    // after the first computer seat's turn: a resumed game must play on
    // exactly as the uninterrupted one.
    std::vector<long> resumeAt;
    // For tests: changes the game once the start screen is done, before the
    // first turn (two tables that differ only in what nobody sees), and
    // watches every decision of a seat (an event as a script line, or
    // "nothing") with what was on show when it was made.
    std::function<void(Game&)> prepare;
    std::function<void(const std::string& shown, const std::string& decision)> watch;
};

enum class Ending {
    AllLots,      // a player owns every lot
    LeadAlone,    // the leader in lots ended a game nobody else is left in
    LeadInLots,   // the game ended with a leader in lots
    NoLeader,     // the game ended with nobody ahead in lots
    AllBankrupt,  // nobody is left in the game
    Apprentice,   // the apprentice level's last pregão
    Cap,          // the pregão cap of the study
    Stuck,        // a turn could not finish (a fault)
};
const char* EndingName(Ending e);
constexpr int kEndingCount = 8;

struct SeatOutcome {
    PersonalityKind kind = PersonalityKind::Passivo;
    bool won = false;
    bool bankrupt = false;
    double netFortune = 0;
};

struct GameOutcome {
    Ending ending = Ending::Stuck;
    int winner = 0;  // seat, 0 for none
    long pregoes = 0;
    // Events the session refused (a window not open or covered, a value out
    // of range): a computer player never makes one.
    long refused = 0;
    std::vector<SeatOutcome> seats;
    // A digest of the whole game as it ended (its saved game): two games
    // with the same digest played the same.
    std::size_t digest = 0;
};

class HeadlessTable : public Renderer {
public:
    explicit HeadlessTable(const TableSetup& setup);
    ~HeadlessTable() override;

    GameOutcome Play();
    Session& session() { return *session_; }

    // Renderer
    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override;
    void RunModal(Form& form) override;
    // A table has no help viewer.
    bool OpenHelp(const std::string&) override { return false; }

private:
    struct Stuck {};

    void Apply(const InputEvent& event);
    void StartGame();
    void RunTurns(long pregao, std::vector<long>& resumeAt);
    void RunAuction();
    std::optional<InputEvent> NextEvent();
    // The seats' players, each with the memory its game keeps.
    void TakeSeats();
    // Saves the game and opens it again in a new session.
    void Resume();
    GameOutcome Outcome(bool capped, bool stuck);

    TableSetup setup_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<TurnLoop> turns_;
    std::deque<InputEvent> setupQueue_;  // events of the people at the start screen
    int depth_ = 0;
    long refused_ = 0;
    std::string boxesShown_;  // the message boxes since the last decision watched

    // Hands a seat's decision to the watcher.
    void Watch(const Screen& screen, const std::optional<InputEvent>& decision);
    void Watch(const Screen& screen, const std::string& decision);
};

}  // namespace korval
