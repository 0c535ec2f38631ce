// The window as a client of a room far away (`korval --join LINK`): the
// room's forms drawn by the window's own renderer from plain models rebuilt
// after every change, the players' input sent to the room as event lines,
// the room's boxes, menus, cues and music shown and played here, and a note
// after the board's title that says whose turn it is.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/room_client.h"
#include "ui/form.h"
#include "ui/session.h"

namespace korval {

class QtRenderer;

class RemoteGame : public QObject, public client::RoomClient::Listener {
public:
    // `done`: the game is over here (the room ended it or refused the seat,
    // and the players closed the box that says so; or a spectator closed the window).
    RemoteGame(QtRenderer& renderer, client::JoinLink link, std::function<void()> done);
    ~RemoteGame() override;

    void Start() { client_.Start(); }
    client::RoomClient& Client() { return client_; }
    // The note after the board's title, as it stands.
    const std::string& Note() const { return note_; }

private:
    // Listener
    void FormsChanged() override { Rebuild(); }
    void TableChanged() override;
    void BoxShown(const protocol::Box& box) override;
    void BoxClosed() override;
    void MenuShown(const protocol::Menu& menu) override;
    void MenuClosed() override;
    void CuePlayed(const std::string& cue) override;
    void MusicChanged(const std::string& track) override;
    void Replied(const protocol::Reply& reply) override;
    void Noticed(const std::string& text) override;
    void StateChanged() override;

    void Send(const InputEvent& e);
    bool Covered(const Form& form) const;
    // Brings the models and their windows in step with the room's forms.
    void Rebuild();
    Form* Model(const std::string& name) const;
    void UpdateNote();
    void Say(const std::string& line);
    std::string SeatName(int seat) const;

    QtRenderer& renderer_;
    Session session_;  // owns nothing of the game: only the models' home
    client::RoomClient client_;
    std::function<void()> done_;
    std::vector<std::unique_ptr<Form>> models_;   // the room's open forms, bottom to top
    std::vector<std::unique_ptr<Form>> retired_;  // closed; gone at the next rebuild
    // What the players are typing, choosing or scrolling ("FORM.CONTROL"):
    // the seq of the last event sent for it, until the room answered it.
    std::map<std::string, std::uint64_t> pending_;
    std::string lastHover_;
    int floor_ = 0;
    std::uint64_t closeSeq_ = 0;  // the window's close sent, until answered
    std::string music_;
    std::string said_;  // the last refusal, for a few seconds
    QTimer sayTimer_;
    std::string note_;
    bool ending_ = false;
};

}  // namespace korval
