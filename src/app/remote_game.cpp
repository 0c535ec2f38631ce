#include "app/remote_game.h"

#include <QWidget>
#include <algorithm>

#include "app/qt_renderer.h"
#include "client/shot_forms.h"
#include "room/floor.h"
#include "ui/input.h"

namespace korval {

namespace {

// How long a refusal stays in the title, in ms.
constexpr int kSayMs = 4000;

const char* AnswerWord(Answer a) { return a == Answer::No ? "no" : a == Answer::Cancel ? "cancel" : "yes"; }

}  // namespace

// Hands one connection's news to the game; the screen follows the first.
class RemoteGame::Relay : public client::RoomClient::Listener {
public:
    Relay(RemoteGame& game, std::size_t place) : game_(game), place_(place) {}
    void FormsChanged() override {
        if (Draws()) game_.Rebuild();
    }
    void TableChanged() override {
        if (Draws()) game_.TableChanged();
    }
    void BoxShown(const protocol::Box& box) override {
        if (Draws()) game_.BoxShown(box);
    }
    void BoxClosed() override {
        if (Draws()) game_.BoxClosed();
    }
    void MenuShown(const protocol::Menu& menu) override {
        if (Draws()) game_.MenuShown(menu);
    }
    void MenuClosed() override {
        if (Draws()) game_.renderer_.CloseMenu();
    }
    void CuePlayed(const std::string& cue) override {
        if (Draws()) game_.renderer_.PlayCue(cue);
    }
    void MusicChanged(const std::string& track) override {
        if (Draws()) game_.MusicChanged(track);
    }
    void Replied(const protocol::Reply& reply) override { game_.Replied(place_, reply); }
    void Noticed(const std::string& text) override { game_.Noticed(text); }
    void StateChanged() override { game_.StateChanged(place_); }

private:
    bool Draws() const { return place_ == 0; }
    RemoteGame& game_;
    std::size_t place_;
};

RemoteGame::RemoteGame(QtRenderer& renderer, std::vector<client::JoinLink> links, std::function<void()> done)
    : renderer_(renderer), session_(renderer), done_(std::move(done)) {
    for (client::JoinLink& link : links) {
        auto place = std::make_unique<Place>();
        place->relay = std::make_unique<Relay>(*this, places_.size());
        place->client = std::make_unique<client::RoomClient>(std::move(link), *place->relay);
        places_.push_back(std::move(place));
    }
    renderer_.Attach(session_);
    renderer_.SetRemote({[this](const InputEvent& e) { Send(e); },
                         [this](const Form& form) { return Covered(form); }});
    sayTimer_.setSingleShot(true);
    connect(&sayTimer_, &QTimer::timeout, this, [this] {
        said_.clear();
        UpdateNote();
    });
    UpdateNote();
}

RemoteGame::~RemoteGame() {
    renderer_.SetRemote({});
    renderer_.CloseRoomBox();
    for (auto& m : models_) renderer_.FormClosed(*m);
    if (!music_.empty()) renderer_.StopTrack(music_);
    // The connections go before the relays they tell.
    for (auto& place : places_) place->client.reset();
}

void RemoteGame::Start() {
    for (auto& place : places_) place->client->Start();
}

client::RoomClient* RemoteGame::PlaceOf(int seat, std::size_t* index) const {
    if (seat < 1) return nullptr;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        client::RoomClient& c = *places_[i]->client;
        if (c.seat() == seat && c.state() == client::RoomClient::State::Playing) {
            if (index) *index = i;
            return &c;
        }
    }
    return nullptr;
}

bool RemoteGame::AuctionRunning() const {
    Form* board = Model("Form1");
    const Control* timer = board ? board->Find("Timer1") : nullptr;
    return timer && timer->own.enabled;
}

// ---------------------------------------------------------------------------
// The players' input, to the room

void RemoteGame::Send(const InputEvent& e) {
    client::RoomClient& main = Client();
    const int seat = main.seat();
    if (seat == 0) {
        // Whoever watches plays nothing; closing the window leaves the room.
        if (e.kind == InputKind::CloseWindow && done_) done_();
        return;
    }
    const bool closing = e.kind == InputKind::CloseWindow;
    if (main.state() != client::RoomClient::State::Playing) {
        // No room to ask: the window's close simply leaves.
        if (closing && done_) done_();
        return;
    }
    const int floor = main.table().floor;
    const MaySend who = WhoMaySend(e, AuctionRunning());
    if (e.kind == InputKind::Hover) {
        // The pointer's moves count for the seat that holds the floor only,
        // and once per place it rests on.
        if (!PlaysHere(floor) || e.Target() == lastHover_) return;
        lastHover_ = e.Target();
    }
    const std::string line = FormatInput(e);
    if (who.who == MaySend::Who::Pregao && places_.size() > 1) {
        // Every seat played here asks at once, as at one desk.
        for (auto& place : places_) {
            const int s = place->client->seat();
            if (s >= 1 && s <= 3 && !main.table().seats[static_cast<std::size_t>(s - 1)].asked) place->client->Send(line);
        }
        return;
    }
    // Its own seat's where the event belongs to one, else the floor's, else the first.
    std::size_t index = 0;
    if (!(who.who == MaySend::Who::Seat && PlaceOf(who.seat, &index))) PlaceOf(floor, &index);
    const auto seq = places_[index]->client->Send(line);
    if (!seq) return;
    // The board's close that the room refuses leaves the room (see Replied).
    if (closing && !models_.empty() && e.form == models_.front()->Name()) closeSeq_ = *seq;
    // What the players typed, chose or scrolled stays in its box until the
    // room has answered it; the room's echo then brings the settled value.
    Form* form = Model(e.form);
    Control* control = form && !e.control.empty() ? form->Find(e.control) : nullptr;
    if (!control) return;
    if (e.kind == InputKind::Type) control->own.text = CutToMaxLength(e.text, control->maxLength);
    else if (e.kind == InputKind::Choose) control->own.text = e.text;
    else if (e.kind == InputKind::Scroll) control->own.value = static_cast<int>(e.number);
    else return;
    pending_[e.Target()] = {index, *seq};
}

void RemoteGame::TableChanged() {
    // The pointer counts again for the seat that takes the floor.
    if (Client().table().floor != floor_) lastHover_.clear();
    floor_ = Client().table().floor;
    UpdateNote();
}

void RemoteGame::Replied(std::size_t place, const protocol::Reply& reply) {
    if (reply.status == protocol::Reply::Status::Refused) {
        // The room will not close it now (another seat plays): the window
        // leaves the room, and the link opens the seat again.
        if (place == 0 && reply.seq == closeSeq_ && done_) return done_();
        Say(reply.reason);
    }
    bool settled = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.first == place && it->second.second <= reply.seq) {
            it = pending_.erase(it);
            settled = true;
        } else {
            ++it;
        }
    }
    // The changes the event made come right after its reply: the box takes
    // the room's value once they are in.
    if (settled) QTimer::singleShot(0, this, [this] { Rebuild(); });
}

bool RemoteGame::Covered(const Form& form) const {
    const auto it = std::find_if(models_.begin(), models_.end(), [&](const auto& m) { return m.get() == &form; });
    return it != models_.end() && std::any_of(it + 1, models_.end(), [](const auto& m) { return m->modal; });
}

// ---------------------------------------------------------------------------
// The room's forms, to the windows

Form* RemoteGame::Model(const std::string& name) const {
    for (const auto& m : models_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

void RemoteGame::Rebuild() {
    retired_.clear();
    const std::vector<FormShot>& shots = Client().mirror().Forms();
    const auto shown = [&](const Form& m) {
        return std::any_of(shots.begin(), shots.end(), [&](const FormShot& s) {
            return s.name == m.Name() && client::SameControls(m, s);
        });
    };
    // Forms closed, and forms whose controls changed (made again below).
    for (auto it = models_.begin(); it != models_.end();) {
        if (shown(**it)) {
            ++it;
            continue;
        }
        renderer_.FormClosed(**it);
        retired_.push_back(std::move(*it));
        it = models_.erase(it);
    }
    std::vector<const Form*> before;
    for (const auto& m : models_) before.push_back(m.get());
    std::vector<std::unique_ptr<Form>> ordered;
    for (const FormShot& shot : shots) {
        auto it = std::find_if(models_.begin(), models_.end(), [&](const auto& m) { return m->Name() == shot.name; });
        if (it == models_.end()) {
            ordered.push_back(client::MakeForm(session_, shot));
            renderer_.FormOpened(*ordered.back());
            continue;
        }
        const std::string prefix = shot.name + ".";
        client::ApplyShot(**it, shot, [&](const std::string& control) { return pending_.count(prefix + control) > 0; });
        ordered.push_back(std::move(*it));
        models_.erase(it);
    }
    // The forms still open moved when the room reordered them (the board
    // clicked beside the charts): the top one comes forward on the screen.
    std::vector<const Form*> after;
    for (const auto& m : ordered)
        if (std::find(before.begin(), before.end(), m.get()) != before.end()) after.push_back(m.get());
    models_ = std::move(ordered);
    renderer_.SyncAll();
    if (before != after && !models_.empty())
        if (QWidget* top = renderer_.WindowOf(models_.back()->Name())) top->raise();
}

// ---------------------------------------------------------------------------
// Boxes, menus, sounds

void RemoteGame::BoxShown(const protocol::Box& box) {
    UpdateNote();
    if (box.seat != 0 && !PlaysHere(box.seat)) {
        renderer_.CloseRoomBox();  // another seat answers it; the note says who
        return;
    }
    std::function<void(Answer)> answered;
    if (box.seat != 0)
        answered = [this, seat = box.seat](Answer a) {
            if (client::RoomClient* c = PlaceOf(seat)) c->Send(std::string("answer ") + AnswerWord(a));
        };
    renderer_.ShowRoomBox(box.icon, box.buttons, box.title, box.text, std::move(answered));
}

void RemoteGame::BoxClosed() {
    renderer_.CloseRoomBox();
    UpdateNote();
}

void RemoteGame::MenuShown(const protocol::Menu& menu) {
    // The menu is the floor's: the other seats see the board as it was.
    if (!PlaysHere(Client().table().floor)) return;
    if (Form* form = Model(menu.form)) renderer_.PopupMenu(*form, menu.items);
}

void RemoteGame::MusicChanged(const std::string& track) {
    if (track == music_) return;
    if (!music_.empty()) renderer_.StopTrack(music_);
    music_ = track;
    if (!track.empty()) renderer_.StartTrack(track);
}

void RemoteGame::StateChanged(std::size_t place) {
    client::RoomClient& client = *places_[place]->client;
    if (client.state() == client::RoomClient::State::Playing) {
        // A new welcome: what was on its way before through it is answered by it.
        for (auto it = pending_.begin(); it != pending_.end();)
            it = it->second.first == place ? pending_.erase(it) : std::next(it);
        if (place == 0) {
            lastHover_.clear();
            closeSeq_ = 0;
        }
    }
    UpdateNote();
    // Another seat played here that stops (opened elsewhere) leaves the rest playing.
    if (place != 0 || client.state() != client::RoomClient::State::Stopped || ending_) return;
    ending_ = true;
    renderer_.CloseMenu();
    renderer_.ShowRoomBox(client.over() ? Icon::Information : Icon::Exclamation, Buttons::Ok, "KORVAL-III",
                          client.reason().toStdString(), [this](Answer) {
                              if (done_) done_();
                          });
}

// ---------------------------------------------------------------------------
// The note after the title

std::string RemoteGame::SeatName(int seat) const {
    if (seat < 1 || seat > 3) return {};
    return Client().table().seats[static_cast<std::size_t>(seat - 1)].name;
}

void RemoteGame::Say(const std::string& line) {
    said_ = line;
    sayTimer_.start(kSayMs);
    UpdateNote();
}

void RemoteGame::UpdateNote() {
    std::vector<std::string> parts;
    using State = client::RoomClient::State;
    const client::RoomClient& client = Client();
    const State state = client.state();
    if (state == State::Stopped) {
        parts.push_back(client.reason().toStdString());
    } else if (state != State::Playing) {
        if (!client.awayReason().isEmpty()) parts.push_back(client.awayReason().toStdString());
        parts.push_back(state == State::Connecting ? "Conectando..." : "Reconectando...");
    } else {
        if (client.seat() == 0) parts.push_back("Espectador");
        const auto& box = client.box();
        if (box && box->seat != 0 && !PlaysHere(box->seat)) {
            parts.push_back(SeatName(box->seat) + " está respondendo uma pergunta.");
        } else if (const std::string floor = SeatName(client.table().floor); !floor.empty()) {
            parts.push_back(floor + " está jogando");
        }
        std::string asked;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& s = client.table().seats[i];
            if (!s.asked) continue;
            asked += (asked.empty() ? "" : ", ") + s.name;
        }
        if (!asked.empty()) parts.push_back("pediram o pregão: " + asked);
        if (!said_.empty()) parts.push_back(said_);
    }
    std::string note;
    for (const std::string& p : parts) note += (note.empty() ? "" : " · ") + p;
    note_ = note;
    renderer_.SetTitleNote(note);
}

}  // namespace korval
