// The game in real windows: one generic renderer that turns every form model
// into Qt widgets, keeps them in step with the models and hands the players'
// input to the models as their events.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/input.h"
#include "ui/session.h"

class QEventLoop;
class QMessageBox;
class QPushButton;
class QWidget;

namespace korval {

class Audio;
class FormWindow;
class HelpKey;
class HelpWindow;
class Recorder;

class QtRenderer : public QObject, public Renderer {
public:
    // `scale`: window pixels per screen pixel of the game (1 pixel = 15 twips at 1).
    explicit QtRenderer(double scale);
    ~QtRenderer() override;

    // The session whose forms this renderer shows; before anything is shown.
    void Attach(Session& session) { session_ = &session; }
    // The session's windows close and its music stops; another session (a
    // network game's) may be attached after. Outside any event of it.
    void Detach();
    // What the start screen's "Jogar em rede..." opens (null: nothing).
    void SetNetworkPlay(std::function<void()> open) { networkPlay_ = std::move(open); }
    // Where the players' events are written (null: nowhere).
    void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
    Recorder* recorder() const { return recorder_; }
    // Called whenever the game may have changed: after each event (also the
    // one that ended the program), and as a form or a message box opens
    // (null: nobody).
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // Tells the observer that the game stands at a point worth keeping
    // (a computer seat's turn is over).
    void Checkpoint() {
        if (observer_ && !ended_) observer_();
    }
    // Where cues and music are heard (null, the default: nowhere).
    void SetAudio(Audio* audio) { audio_ = audio; }
    // What happens once the program has ended or no window is left
    // (by default the application's event loop ends).
    void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }
    // Computer players: told after every event handled at the top level, and
    // asked first for the answer of each message box (nothing: a person
    // answers it; an answer: the box shows for `delay` ms and takes it).
    struct BoxAnswer {
        Answer answer;
        int delay;
    };
    // `acting` says whether a computer seat is in the middle of its turn.
    void SetComputerHooks(std::function<void()> afterEvent,
                          std::function<std::optional<BoxAnswer>(Icon, Buttons, const std::string&, const std::string&)> answer,
                          std::function<bool()> acting) {
        computerAfterEvent_ = std::move(afterEvent);
        computerAnswer_ = std::move(answer);
        computerActing_ = std::move(acting);
    }
    bool ComputerActing() const { return computerActing_ && computerActing_(); }
    // A game played in a room far away: the players' input goes to `send`
    // in place of the session (nothing of the game runs here), and
    // `covered` says which forms a modal form covers.
    struct Remote {
        std::function<void(const InputEvent&)> send;
        std::function<bool(const Form&)> covered;
    };
    void SetRemote(Remote remote) { remote_ = std::move(remote); }
    bool IsRemote() const { return static_cast<bool>(remote_.send); }
    // A short line after the first window's title: whose turn it is, the
    // connection, a refusal.
    void SetTitleNote(const std::string& note);
    QString TitleNote(const FormWindow* window) const;
    double Scale() const { return scale_; }
    bool Ended() const { return ended_; }

    // Runs one event of the players (or of a timer) through the models:
    // records `line` (unless empty, or a repeat when `coalesce`), catches what
    // the handlers throw, and brings every window in step afterwards.
    void Dispatch(const std::string& line, const std::function<void()>& handler, bool coalesce = false);
    // Runs one input event of the players (or of a timer) through the
    // session, the same way; an event that did not reach the game is not
    // recorded. `coalesce` as for Dispatch.
    InputOutcome Apply(const InputEvent& event, bool coalesce = false);
    // The same for an event a computer seat makes.
    InputOutcome ApplyAsComputer(const InputEvent& event);
    // The question boxes shown now belong to the computer seats: the event
    // being handled is a computer seat's own or a timer's, not a person's.
    bool ComputersAsk() const {
        return !applying_.empty() && (applying_.back().computer || applying_.back().kind == InputKind::Tick);
    }
    // A window that shows the game but does not touch it (the help, the charts).
    bool LooksOnly(const QWidget* window) const;
    // The window manager's close on `form`'s window, as if asked now.
    void RequestClose(const std::string& form);
    // Pushes every property of every open form into its widgets.
    void SyncAll();
    // True when the players can act on `form`: open, not covered by a modal
    // form, and the program still running.
    bool TakesInput(const Form& form) const;

    // The windows and widgets, for tests and for looking at the game.
    QWidget* WindowOf(const std::string& form) const;
    QWidget* WidgetOf(const std::string& form, const std::string& control) const;
    // One tick of a timer control, through the same path as its real timer.
    bool TickTimer(const std::string& form, const std::string& control);
    bool TimerRunning(const std::string& form, const std::string& control) const;
    // The message box on screen, if any.
    QMessageBox* OpenMessageBox() const { return boxes_.empty() ? nullptr : boxes_.back(); }
    QMenu* OpenMenu() const { return menu_; }
    void CloseMenu() {
        if (menu_) menu_->close();
    }
    // A box the room asks, shown without waiting for it: `answered` hears
    // the players' answer (null: an Ok box nobody here answers).
    void ShowRoomBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text,
                     std::function<void(Answer)> answered);
    // The room's box was answered (here or elsewhere): it leaves the screen.
    void CloseRoomBox();
    // The manual's window (made on first use), which F1 and the start
    // screen's help picture open.
    HelpWindow& Help();

    // Renderer
    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override;
    void FormOpened(Form& form) override;
    void FormClosed(Form& form) override;
    void FormHidden(Form& form) override;
    void FormShownAgain(Form& form) override;
    void RunModal(Form& form) override;
    void PopupMenu(Form& form, const std::vector<std::string>& items) override;
    void BusyPointer(bool busy) override;
    void PlayCue(const std::string& cue) override;
    void StartTrack(const std::string& track) override;
    void StopTrack(const std::string& track) override;
    bool OpenHelp(const std::string& document) override;
    LinkResult OpenLink(const std::string& target) override;
    void ProgramEnding() override;
    void OpenNetworkPlay() override;
    int ScreenWidthTwips() const override { return screenWidth_; }
    int ScreenHeightTwips() const override { return screenHeight_; }
    double DrawingScale() const override { return scale_; }
    void SaveText(const std::string& suggestedName, const std::string& filter, const std::string& text) override;
    void SaveChartPicture(Form& form, const std::string& control, const std::string& suggestedName) override;

private:
    FormWindow* Find(const Form* form) const;
    FormWindow* Find(const std::string& form) const;
    QWidget* TopWindow() const;
    void AfterEvent();
    // Dispatch's work: `handler` says whether the event reached the game.
    void Run(const std::string& line, const std::function<bool()>& handler, bool coalesce);
    void Retire(FormWindow* window);
    // Dresses `box` as the game's message boxes look; its buttons.
    struct BoxButtons {
        QPushButton *yes = nullptr, *no = nullptr, *cancel = nullptr;
    };
    BoxButtons DressBox(QMessageBox& box, Icon icon, Buttons buttons, const std::string& title,
                        const std::string& text) const;

    double scale_;
    int screenWidth_ = 0, screenHeight_ = 0;
    Session* session_ = nullptr;
    Recorder* recorder_ = nullptr;
    std::function<void()> networkPlay_;
    std::string playing_;  // the music track on, if any
    Audio* audio_ = nullptr;
    std::vector<std::unique_ptr<FormWindow>> windows_;  // open, bottom to top
    std::vector<std::unique_ptr<FormWindow>> retired_;  // closed, deleted between events
    std::vector<QEventLoop*> loops_;
    std::vector<QMessageBox*> boxes_;
    QPointer<QMenu> menu_;
    Remote remote_;
    std::string titleNote_;
    QPointer<QMessageBox> roomBox_;
    int depth_ = 0;
    bool syncing_ = false;
    bool ended_ = false;
    bool busy_ = false;
    bool recordingFailed_ = false;
    std::function<void()> quit_;
    std::unique_ptr<HelpKey> help_;
    std::function<void()> observer_;
    std::function<void()> computerAfterEvent_;
    std::function<bool()> computerActing_;
    // The input events being handled, innermost last.
    struct Applying {
        InputKind kind;
        bool computer;
    };
    std::vector<Applying> applying_;
    bool nextIsComputer_ = false;
    std::function<std::optional<BoxAnswer>(Icon, Buttons, const std::string&, const std::string&)> computerAnswer_;
};

}  // namespace korval
