/*
 * Plays a whole game with no window, every event going through the session as a person's would.
 * StartGame seeds the game's generator, starts the session, feeds the start-screen events through
 * Apply, then TakeSeats hands the TurnLoop one player for each of at most three seats. Play
 * repeats, for each pregão, the seats' turns (RunTurns), the lot auction (RunAuction) and a click
 * on the pregão button. Modal forms come back through RunModal, which pulls from NextEvent while
 * depth_ counts the nesting. A Stuck thrown anywhere ends the game as Ending::Stuck, and Outcome
 * reads the final board.
 */
#include "players/headless_table.h"

#include <algorithm>
#include <functional>

#include "core/board_flags.h"
#include "players/start_screen_events.h"
#include "turn/fortune.h"
#include "ui/saved_games.h"

namespace korval {

namespace {

}  // namespace

// Short labels for each ending; "?" is reached only by a value outside the enumeration.
const char* EndingName(Ending e) {
    switch (e) {
        case Ending::AllLots: return "todos os lotes";
        case Ending::LeadAlone: return "lider sozinho";
        case Ending::LeadInLots: return "lider em lotes";
        case Ending::NoLeader: return "sem lider";
        case Ending::AllBankrupt: return "todos falidos";
        case Ending::Apprentice: return "limite aprendiz";
        case Ending::Cap: return "limite de pregoes";
        case Ending::Stuck: return "interrompido";
    }
    return "?";
}

// The session is given this table as its renderer, so its message boxes and modal forms come back
// to MsgBox and RunModal.
HeadlessTable::HeadlessTable(const TableSetup& setup)
    : setup_(setup), session_(std::make_unique<Session>(*this)) {}

// turns_ is rebuilt on each call, so after Resume the players are bound to the new session; seats
// are numbered from 1, and any seat after the third in the setup is ignored.
void HeadlessTable::TakeSeats() {
    turns_ = std::make_unique<TurnLoop>(*session_);
    for (std::size_t i = 0; i < setup_.seats.size() && i < 3; ++i) turns_->Give(static_cast<int>(i) + 1, setup_.seats[i]);
    turns_->TakeSeats();
}

void HeadlessTable::Resume() {
    // The text must be taken before session_ is replaced, because the assignment destroys the old
    // session; a text that fails to open ends the game as stuck.
    const std::string saved = SavedGameText(*session_);
    session_ = std::make_unique<Session>(*this);
    session_->Start();
    if (!OpenSavedGameText(*session_, saved, "jogo em memória")) throw Stuck{};
    TakeSeats();
}

HeadlessTable::~HeadlessTable() = default;

void HeadlessTable::Apply(const InputEvent& event) {
    Recorder* recorder = setup_.recorder;
    // The line stays in the recording only when the event reached the game,
    // as in the window; it is closed however the event ends.
    struct Open {
        Recorder* recorder;
        bool reached = true;
        ~Open() {
            if (recorder) recorder->End(reached);
        }
    } open{recorder};
    if (recorder) recorder->Begin(event);
    // Only events the session applied keep their recorded line; refused ones are counted for
    // GameOutcome::refused.
    const InputOutcome outcome = session_->Apply(event);
    open.reached = outcome.applied();
    if (outcome.refused()) ++refused_;
    // Idle runs only at depth 0, never for an event applied from inside RunModal's loop.
    if (depth_ == 0) session_->Idle();
}

std::optional<InputEvent> HeadlessTable::NextEvent() {
    // Start-screen events queued by StartGame are served first, in order, so the modal level
    // screen consumes them while it waits.
    if (!setupQueue_.empty()) {
        InputEvent event = setupQueue_.front();
        setupQueue_.pop_front();
        return event;
    }
    const Screen screen(*session_);
    // A turn that opened this window goes on inside it.
    if (turns_ && turns_->Seat() && turns_->Player(turns_->Seat())->InTurn()) {
        const TurnLoop::Step step = turns_->Next();
        const bool event = step.kind == TurnLoop::Step::Kind::Event;
        Watch(screen, event ? std::optional<InputEvent>(step.event) : std::nullopt);
        if (event) return step.event;
    }
    // With no turn under way, or a step that is not an event, CloseTopWindow decides; if it gives
    // nothing, RunModal throws Stuck.
    return CloseTopWindow(screen);
}

void HeadlessTable::RunModal(Form& form) {
    ++depth_;
    // The guard bounds a modal that never closes: after 401 events the 402nd pull throws; depth_
    // is lowered before the throw so the count stays balanced.
    for (int guard = 0; form.visible; ++guard) {
        auto event = NextEvent();
        if (!event || guard > 400) {
            --depth_;
            throw Stuck{};
        }
        Apply(*event);
    }
    --depth_;
}

Answer HeadlessTable::MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) {
    const ShownBox box{icon, buttons, title, text};
    // Boxes are gathered here and handed to the watcher with the next decision, where they are
    // cleared.
    if (setup_.watch) boxesShown_ += "box " + title + " " + text + "\n";
    // The question is the current player's; every seat sees the box.
    const std::optional<Answer> computers = turns_ ? turns_->AnswerFor(box) : std::nullopt;
    if (buttons == Buttons::Ok) return Answer::Ok;
    // When no computer player answers, the table answers Yes, and only computer answers are
    // watched.
    const Answer answer = computers ? *computers : Answer::Yes;
    if (computers) Watch(Screen(*session_), std::optional<InputEvent>(InputEvent::Reply(answer)));
    if (setup_.recorder) setup_.recorder->Answered(answer);
    return answer;
}

void HeadlessTable::StartGame() {
    // Seeding comes before Start so that the same seed yields the same game.
    session_->game.random.Seed(setup_.seed);
    session_->Start();
    std::vector<SeatAtStart> seats;
    for (std::size_t i = 0; i < setup_.seats.size() && i < 3; ++i)
        seats.push_back({setup_.seats[i], ProposedName(setup_.seats[i]) + " " + std::to_string(i + 1)});
    // The level screen is modal: its events are taken from the queue while it waits.
    for (const InputEvent& e : StartScreenEvents(seats, setup_.level)) setupQueue_.push_back(e);
    while (!setupQueue_.empty()) {
        const InputEvent e = setupQueue_.front();
        setupQueue_.pop_front();
        Apply(e);
    }
    TakeSeats();
    // prepare runs after the seats are taken and before any turn.
    if (setup_.prepare) setup_.prepare(session_->game);
}

void HeadlessTable::Watch(const Screen& screen, const std::string& decision) {
    if (!setup_.watch) return;
    // The screen text carries the boxes shown since the previous decision, then that list is
    // emptied.
    setup_.watch(screen.Shown() + boxesShown_, decision);
    boxesShown_.clear();
}

void HeadlessTable::Watch(const Screen& screen, const std::optional<InputEvent>& decision) {
    // An event is watched as its script line, no event as "nothing".
    if (setup_.watch) Watch(screen, decision ? FormatInput(*decision) : std::string("nothing"));
}

// The computer seats' turns of this pregão, in seat order; a game to be
// resumed here is saved and opened again after the first seat's turn.
void HeadlessTable::RunTurns(long pregao, std::vector<long>& resumeAt) {
    // A false BeginRound means there is no round of computer turns to play this pregão.
    if (!turns_->BeginRound()) return;
    for (;;) {
        const Screen screen(*session_);
        const TurnLoop::Step step = turns_->Next();
        if (step.kind == TurnLoop::Step::Kind::RoundOver) return;
        if (step.kind == TurnLoop::Step::Kind::Event) {
            Watch(screen, std::optional<InputEvent>(step.event));
            Apply(step.event);
            continue;
        }
        // A step that is neither an event nor the round's end is a seat deciding nothing; that is
        // the point where a listed pregão is resumed.
        Watch(screen, std::string("nothing"));
        if (const auto at = std::find(resumeAt.begin(), resumeAt.end(), pregao); at != resumeAt.end()) {
            // Erasing the entry resumes once per listing, so a pregão listed twice resumes twice;
            // the round is then begun again in the new session.
            resumeAt.erase(at);
            Resume();
            if (!turns_->BeginRound()) return;
        }
    }
}

void HeadlessTable::RunAuction() {
    GameState& s = session_->game.s;
    const Screen screen(*session_);
    // One chance to bid per second for each seat, in seat order; an auction
    // nobody wants is left to the next pregão.
    for (int second = 0; second < 600 && AuctionRunning(s); ++second) {
        for (int seat = 1; seat <= 3; ++seat) {
            ComputerPlayer* player = turns_->Player(seat);
            if (!player || !s.IsInGame(seat)) continue;
            auto bid = player->Bid(screen);
            Watch(screen, bid);
            if (bid) Apply(*bid);
        }
        // A leader of "0" after the seats' chances means nobody bid: the auction is left without
        // ticking.
        if (s.AuctionLeader.Text() == "0") return;
        // Each tick of Timer1 counts the auction down by one second.
        Apply(InputEvent::Tick("Form1", "Timer1"));
    }
}

GameOutcome HeadlessTable::Play() {
    bool capped = false, stuck = false;
    try {
        StartGame();
        std::vector<long> resumeAt = setup_.resumeAt;
        long lastPregao = -1;
        int standing = 0;
        for (;;) {
            // A resumed game runs in another session: nothing of the old one is kept.
            const GameState& s = session_->game.s;
            const long pregao = static_cast<long>(ReadCount(s.PregaoCounter));
            // Reaching the cap clicks Image2; the loop breaks even if the game would go on after
            // the question was declined.
            if (pregao >= setup_.maxPregoes) {
                capped = true;
                Apply(InputEvent::Click("Form1", "Image2"));
                break;  // a game that goes on after the question was declined
            }
            // A pregão button that no longer moves the game on is a fault.
            if (pregao == lastPregao && ++standing > 50) throw Stuck{};
            if (pregao != lastPregao) standing = 0;
            lastPregao = pregao;
            RunTurns(pregao, resumeAt);
            RunAuction();
            // Command7 moves the game to the next pregão.
            Apply(InputEvent::Click("Form1", "Command7"));
        }
    } catch (const ProgramEnded&) {
    } catch (const Stuck&) {
        stuck = true;
    }
    return Outcome(capped, stuck);
}

GameOutcome HeadlessTable::Outcome(bool capped, bool stuck) {
    const GameState& s = session_->game.s;
    GameOutcome out;
    out.pregoes = static_cast<long>(ReadCount(s.PregaoCounter));
    out.refused = refused_;
    // Hashing the saved game text gives the digest, so games that save the same text compare
    // equal.
    out.digest = std::hash<std::string>{}(SavedGameText(*session_));
    bool anyoneLeft = false;
    for (std::size_t i = 0; i < setup_.seats.size() && i < 3; ++i) {
        const int p = static_cast<int>(i) + 1;
        SeatOutcome seat;
        seat.kind = setup_.seats[i];
        seat.bankrupt = s.Wallet[p].Text() == kBankruptWallet;
        seat.netFortune = NetFortune(s, p).ToDouble();
        anyoneLeft = anyoneLeft || s.IsInGame(p);
        out.seats.push_back(seat);
    }
    if (!s.VictoryTag.empty()) {
        // VictoryTag is the winner's name followed by one character for the kind of win:
        // "Cauteloso 22" gives the name "Cauteloso 2" and kind '2'.
        const std::string name = s.VictoryTag.substr(0, s.VictoryTag.size() - 1);
        for (int p = 1; p <= static_cast<int>(out.seats.size()); ++p)
            if (Name21(s.PlayerNames[p]) == name) out.winner = p;
        if (out.winner) out.seats[out.winner - 1].won = true;
    }
    const char kind = s.VictoryTag.empty() ? ' ' : s.VictoryTag.back();
    // The order decides overlaps: stuck wins over everything, a whole-lots win over the apprentice
    // end, which wins over the cap, before bankruptcy and the kinds of lead.
    if (stuck) out.ending = Ending::Stuck;
    else if (kind == '1') out.ending = Ending::AllLots;
    else if (ApprenticeEndSet(s)) out.ending = Ending::Apprentice;
    else if (capped) out.ending = Ending::Cap;
    else if (!anyoneLeft) out.ending = Ending::AllBankrupt;
    else if (kind == '2') out.ending = Ending::LeadAlone;
    else if (kind == '3') out.ending = Ending::LeadInLots;
    else out.ending = Ending::NoLeader;
    return out;
}

}  // namespace korval
