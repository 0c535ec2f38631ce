#include "app/remote_game.h"

#include <QWidget>
#include <algorithm>

#include "app/qt_renderer.h"
#include "client/shot_forms.h"
#include "ui/input.h"

namespace korval {

namespace {

// How long a refusal stays in the title, in ms.
constexpr int kSayMs = 4000;

const char* AnswerWord(Answer a) { return a == Answer::No ? "no" : a == Answer::Cancel ? "cancel" : "yes"; }

}  // namespace

RemoteGame::RemoteGame(QtRenderer& renderer, client::JoinLink link, std::function<void()> done)
    : renderer_(renderer), session_(renderer), client_(std::move(link), *this), done_(std::move(done)) {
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
}

// ---------------------------------------------------------------------------
// The players' input, to the room

void RemoteGame::Send(const InputEvent& e) {
    const int seat = client_.seat();
    if (seat == 0) {
        // Whoever watches plays nothing; closing the window leaves the room.
        if (e.kind == InputKind::CloseWindow && done_) done_();
        return;
    }
    const bool closing = e.kind == InputKind::CloseWindow;
    if (client_.state() != client::RoomClient::State::Playing) {
        // No room to ask: the window's close simply leaves.
        if (closing && done_) done_();
        return;
    }
    if (e.kind == InputKind::Hover) {
        // The pointer's moves count for the seat that holds the floor only,
        // and once per place it rests on.
        if (seat != client_.table().floor || e.Target() == lastHover_) return;
        lastHover_ = e.Target();
    }
    const auto seq = client_.Send(FormatInput(e));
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
    pending_[e.Target()] = *seq;
}

void RemoteGame::TableChanged() {
    // The pointer counts again for the seat that takes the floor.
    if (client_.table().floor != floor_) lastHover_.clear();
    floor_ = client_.table().floor;
    UpdateNote();
}

void RemoteGame::Replied(const protocol::Reply& reply) {
    if (reply.status == protocol::Reply::Status::Refused) {
        // The room will not close it now (another seat plays): the window
        // leaves the room, and the link opens the seat again.
        if (reply.seq == closeSeq_ && done_) return done_();
        Say(reply.reason);
    }
    bool settled = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second <= reply.seq) {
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
    const std::vector<FormShot>& shots = client_.mirror().Forms();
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
    const int seat = client_.seat();
    if (box.seat != 0 && box.seat != seat) {
        renderer_.CloseRoomBox();  // another seat answers it; the note says who
        return;
    }
    std::function<void(Answer)> answered;
    if (box.seat == seat)
        answered = [this](Answer a) { client_.Send(std::string("answer ") + AnswerWord(a)); };
    renderer_.ShowRoomBox(box.icon, box.buttons, box.title, box.text, std::move(answered));
}

void RemoteGame::BoxClosed() {
    renderer_.CloseRoomBox();
    UpdateNote();
}

void RemoteGame::MenuShown(const protocol::Menu& menu) {
    // The menu is the floor's: the other seats see the board as it was.
    if (client_.seat() != client_.table().floor) return;
    if (Form* form = Model(menu.form)) renderer_.PopupMenu(*form, menu.items);
}

void RemoteGame::MenuClosed() { renderer_.CloseMenu(); }

void RemoteGame::CuePlayed(const std::string& cue) { renderer_.PlayCue(cue); }

void RemoteGame::MusicChanged(const std::string& track) {
    if (track == music_) return;
    if (!music_.empty()) renderer_.StopTrack(music_);
    music_ = track;
    if (!track.empty()) renderer_.StartTrack(track);
}

void RemoteGame::Noticed(const std::string& text) { Say(text); }

void RemoteGame::StateChanged() {
    if (client_.state() == client::RoomClient::State::Playing) {
        // A new welcome: what was on its way before is answered by it.
        pending_.clear();
        lastHover_.clear();
        closeSeq_ = 0;
    }
    UpdateNote();
    if (client_.state() != client::RoomClient::State::Stopped || ending_) return;
    ending_ = true;
    renderer_.CloseMenu();
    renderer_.ShowRoomBox(client_.over() ? Icon::Information : Icon::Exclamation, Buttons::Ok, "KORVAL-III",
                          client_.reason().toStdString(), [this](Answer) {
                              if (done_) done_();
                          });
}

// ---------------------------------------------------------------------------
// The note after the title

std::string RemoteGame::SeatName(int seat) const {
    if (seat < 1 || seat > 3) return {};
    return client_.table().seats[static_cast<std::size_t>(seat - 1)].name;
}

void RemoteGame::Say(const std::string& line) {
    said_ = line;
    sayTimer_.start(kSayMs);
    UpdateNote();
}

void RemoteGame::UpdateNote() {
    std::vector<std::string> parts;
    using State = client::RoomClient::State;
    const State state = client_.state();
    if (state == State::Stopped) {
        parts.push_back(client_.reason().toStdString());
    } else if (state != State::Playing) {
        parts.push_back(state == State::Connecting ? "Conectando..." : "Reconectando...");
    } else {
        if (client_.seat() == 0) parts.push_back("Espectador");
        const auto& box = client_.box();
        if (box && box->seat != 0 && box->seat != client_.seat()) {
            parts.push_back(SeatName(box->seat) + " está respondendo uma pergunta.");
        } else if (const std::string floor = SeatName(client_.table().floor); !floor.empty()) {
            parts.push_back(floor + " está jogando");
        }
        std::string asked;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& s = client_.table().seats[i];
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
