// Computer players in the window. After each pregão every computer seat in
// the game, in seat order, selects itself and acts through the same events a
// person makes, one event every moment so that the players can follow it;
// then the board goes back to the first person in the game. Computer players
// also bid while the lot auction counts down, and answer the message boxes
// of their own turns. Escape lets them finish at once.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "app/qt_renderer.h"
#include "players/computer_player.h"

namespace korval {

class ComputerTurns : public QObject {
public:
    // `delay`: milliseconds each event of a computer player stays on show.
    ComputerTurns(QtRenderer& renderer, Session& session, int delay);
    ~ComputerTurns() override;

    bool Running() const { return running_; }
    // A computer seat is in the middle of its turn: the game is not kept
    // until the turn is over, as a resumed game plays each turn whole.
    bool Acting() const { return running_ && seat_ != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterEvent();
    std::optional<QtRenderer::BoxAnswer> Answer(Icon icon, Buttons buttons, const std::string& title,
                                                const std::string& text);
    // The computer seats the player buttons name, each with the game's memory
    // of it; SeatsTaken says whether the players at the table are those.
    void TakeSeats();
    bool SeatsTaken() const;
    void Schedule();
    void PlayNextMove();
    void Finish();
    void Bid();
    void Send(const InputEvent& event);
    // The victory or the closing screen is open: it waits for a person.
    bool WaitsForAPerson() const;
    // A person's command made while the computers play: it runs once they
    // are done, and they hurry meanwhile.
    void AfterPerson(std::function<void()> action);
    void LetThePersonsGoOn();
    // Nobody is left in the game; a table with computer seats then ends on
    // the closing screen.
    bool NobodyLeft() const;
    void CloseForNobody();
    int Delay() const { return hurry_ ? 0 : delay_; }

    QtRenderer& renderer_;
    Session& session_;
    int delay_;
    std::array<std::unique_ptr<ComputerPlayer>, 4> players_;  // by seat
    std::deque<int> queue_;  // seats still to play this round
    int seat_ = 0;           // the seat playing now
    bool running_ = false;
    bool hurry_ = false;
    bool stepping_ = false;  // a step is scheduled
    bool closing_ = false;   // the closing screen is on its way
    QTimer bids_;
    std::vector<std::function<void()>> waiting_;  // the person's commands, in order
};

}  // namespace korval
