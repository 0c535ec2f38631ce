// Computer players in the window. After each pregão every computer seat in
// the game, in seat order, selects itself and acts through the same events a
// person makes, one event every moment so that the players can follow it;
// then the board goes back to the first person in the game (the turn loop
// every table shares, players/turn_loop.h, run at the window's pace). Computer players
// also bid while the lot auction counts down, and answer the message boxes
// of their own turns. Escape lets them finish at once.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>
#include <optional>
#include <string>

#include "app/qt_renderer.h"
#include "players/turn_loop.h"

namespace korval {

class ComputerTurns : public QObject {
public:
    // `delay`: milliseconds each event of a computer player stays on show.
    ComputerTurns(QtRenderer& renderer, Session& session, int delay);
    ~ComputerTurns() override;

    bool Running() const { return running_; }
    // A computer seat is in the middle of its turn: the game is not kept
    // until the turn is over, as a resumed game plays each turn whole.
    bool Acting() const { return running_ && turns_.Seat() != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterEvent();
    std::optional<QtRenderer::BoxAnswer> Answer(Icon icon, Buttons buttons, const std::string& title,
                                                const std::string& text);
    void Schedule();
    void PlayNextMove();
    void Finish();
    // At a table with no person left, the computers' own pregão.
    void RunTheirPregao();
    void Bid();
    void Send(const InputEvent& event);
    // A person's command made while the computers play: it runs once they
    // are done, and they hurry meanwhile.
    void AfterPerson(std::function<void()> action);
    void LetThePersonsGoOn();
    // Nobody is left in the game; a table with computer seats then ends on
    // the closing screen.
    void CloseForNobody();
    int Delay() const { return hurry_ ? 0 : delay_; }

    QtRenderer& renderer_;
    Session& session_;
    int delay_;
    TurnLoop turns_;
    bool running_ = false;
    bool hurry_ = false;
    bool stepping_ = false;  // a step is scheduled
    bool closing_ = false;   // the closing screen is on its way
    QTimer bids_;
    std::vector<std::function<void()>> waiting_;  // the person's commands, in order
};

}  // namespace korval
