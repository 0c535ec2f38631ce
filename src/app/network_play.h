// The window's network games: "Jogar em rede..." on the start screen,
// `korval --host` and `korval --join`, and the hosted game offered again at
// the next start. Once a network game begins, the local game (the start
// screen) leaves the window and a RemoteGame draws the room: the room this
// game hosts, or another's.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "app/hosted_game.h"
#include "app/network_dialog.h"
#include "client/join_link.h"

namespace korval {

class QtRenderer;
class RemoteGame;
class Session;

// The seats as the start screen holds them now, as a host proposes them:
// the first person plays here, the others are invited.
HostedGame::Setup StartScreenSeats(Session& session);

class NetworkPlay : public QObject {
public:
    // `leaveLocal` closes the local game and lets it go (called once, as a
    // network game takes the window); `quit` ends the program. A hosted
    // game listens on `bind`.
    NetworkPlay(QtRenderer& renderer, const QString& dataFolder, const QString& webDir,
                std::function<void()> leaveLocal, std::function<void()> quit,
                const QString& bind = QStringLiteral("0.0.0.0"));
    // A game hosted here stops with the program: its players are told.
    ~NetworkPlay() override;

    // "Jogar em rede..." on `session`'s start screen opens the dialog, with
    // the seats the start screen holds (until the local game leaves).
    void ServeStartScreen(Session& session);
    // The dialog, on its first page, with `proposal`'s seats.
    void OpenDialog(const HostedGame::Setup& proposal);
    // `korval --host`: the kept hosted game again, else the host page.
    void Host(quint16 port, const HostedGame::Setup& proposal);
    // `korval --join LINK`.
    void Join(const client::JoinLink& link);
    // At start: a hosted game that did not end is offered again; true when
    // the players took it (it is running now).
    bool OfferKept();

    bool Playing() const { return remote_ != nullptr; }
    HostedGame& Hosted() { return hosted_; }
    RemoteGame* Remote() const { return remote_.get(); }
    NetworkDialog* Dialog() const { return dialog_; }

private:
    // A new dialog in place of the one open; `modal`: the start screen
    // waits for it; `over`: the window it stays above (none: its own).
    NetworkDialog& MakeDialog(const HostedGame::Setup& proposal, bool modal, QWidget* over);
    bool StartHosting(const HostedGame::Setup& setup, quint16 port, QString* why);
    bool ResumeHosting(quint16 port);
    // The invitations, in the dialog left open beside the board (waiting
    // `tries` more steps for the board to show).
    void ShowInvites(int tries);
    void Play(std::vector<client::JoinLink> links);
    void Done();
    void Tell(const QString& text);

    QtRenderer& renderer_;
    HostedGame hosted_;
    std::function<void()> leaveLocal_;
    std::function<void()> quit_;
    std::unique_ptr<RemoteGame> remote_;
    QPointer<NetworkDialog> dialog_;
    quint16 hostPort_ = 0;  // --port; 0: the usual one, else any free
};

}  // namespace korval
