// The window as a client of a room far away (`korval --join LINK`), or of
// the room this game hosts: the room's forms drawn by the window's own
// renderer from plain models rebuilt after every change, the players' input
// sent to the room as event lines, the room's boxes, menus, cues and music
// shown and played here, and a note after the board's title that says whose
// turn it is. Several seats may play at this window, one connection each:
// the first draws the screen, and each event goes through the seat the
// floor's table gives it.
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

class RemoteGame : public QObject {
public:
    // `links`: the seats played at this window (the first draws the
    // screen). `done`: the game is over here (the room ended it or refused
    // the seat, and the players closed the box that says so; or the window
    // was closed and the room goes on without it).
    RemoteGame(QtRenderer& renderer, std::vector<client::JoinLink> links, std::function<void()> done);
    RemoteGame(QtRenderer& renderer, client::JoinLink link, std::function<void()> done)
        : RemoteGame(renderer, std::vector<client::JoinLink>{std::move(link)}, std::move(done)) {}
    ~RemoteGame() override;

    void Start();
    // The connection that draws the screen.
    client::RoomClient& Client() const { return *places_.front()->client; }
    // The connection of the `i`th seat played here.
    client::RoomClient& Client(std::size_t i) const { return *places_.at(i)->client; }
    // The note after the board's title, as it stands.
    const std::string& Note() const { return note_; }

private:
    class Relay;
    struct Place {
        std::unique_ptr<Relay> relay;
        std::unique_ptr<client::RoomClient> client;
    };

    // From the connection that draws the screen
    void TableChanged();
    void BoxShown(const protocol::Box& box);
    void BoxClosed();
    void MenuShown(const protocol::Menu& menu);
    void MusicChanged(const std::string& track);
    // From every connection
    void Replied(std::size_t place, const protocol::Reply& reply);
    void Noticed(const std::string& text) { Say(text); }
    void StateChanged(std::size_t place);

    void Send(const InputEvent& e);
    // The connection of `seat` when it plays here, else nothing.
    client::RoomClient* PlaceOf(int seat, std::size_t* index = nullptr) const;
    bool PlaysHere(int seat) const { return PlaceOf(seat) != nullptr; }
    bool AuctionRunning() const;
    bool Covered(const Form& form) const;
    // Brings the models and their windows in step with the room's forms.
    void Rebuild();
    Form* Model(const std::string& name) const;
    void UpdateNote();
    void Say(const std::string& line);
    std::string SeatName(int seat) const;

    QtRenderer& renderer_;
    Session session_;  // owns nothing of the game: only the models' home
    std::vector<std::unique_ptr<Place>> places_;
    std::function<void()> done_;
    std::vector<std::unique_ptr<Form>> models_;   // the room's open forms, bottom to top
    std::vector<std::unique_ptr<Form>> retired_;  // closed; gone at the next rebuild
    // What the players are typing, choosing or scrolling ("FORM.CONTROL"):
    // the connection and seq of the last event sent for it, until the room
    // answered it.
    std::map<std::string, std::pair<std::size_t, std::uint64_t>> pending_;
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
