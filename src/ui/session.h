// One run of the program: the game, its open windows and the renderer that
// shows them. The session keeps the rules of windows that both renderers
// share (load, show, modal, close, the order of open forms); the renderer
// only draws, waits and answers.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/services.h"
#include "ui/form.h"
#include "ui/input.h"

namespace korval {

// What a renderer supplies to the session besides the boxes, sounds and
// links every presentation shows: forms coming and going, the modal wait,
// menus, the pointer and the program's end. All but the modal wait default
// to showing nothing.
class Renderer : public Presentation {
public:
    virtual void FormOpened(Form& /*form*/) {}
    virtual void FormClosed(Form& /*form*/) {}
    // An open form leaves the screen for a while and comes back unchanged;
    // a modal loop that runs for it keeps running.
    virtual void FormHidden(Form& /*form*/) {}
    virtual void FormShownAgain(Form& /*form*/) {}
    // Returns when `form` is no longer visible; events keep flowing meanwhile.
    virtual void RunModal(Form& form) = 0;
    virtual void PopupMenu(Form& /*form*/, const std::vector<std::string>& /*items*/) {}
    virtual void BusyPointer(bool /*busy*/) {}
    virtual void ProgramEnding() {}
    // The start screen's way into network games (hosting one here, or
    // entering another's); a renderer with no network does nothing.
    virtual void OpenNetworkPlay() {}
    // Exports the players ask for: a text file (the history as CSV) and the
    // picture of a chart control, each where the players choose. A renderer
    // without files saves nothing.
    virtual void SaveText(const std::string& /*suggestedName*/, const std::string& /*filter*/,
                          const std::string& /*text*/) {}
    virtual void SaveChartPicture(Form& /*form*/, const std::string& /*control*/,
                                  const std::string& /*suggestedName*/) {}
};

class Session : public Services {
public:
    explicit Session(Renderer& renderer);
    ~Session() override;

    Game game;
    Renderer& renderer;
    // Told of every rule step skipped on a failure (--trace); none by default.
    std::function<void(const std::string& step, const std::string& reason)> onSkip;

    // Opens the start screen, as the program does when it starts.
    void Start();

    // The open forms, bottom to top.
    const std::vector<Form*>& OpenForms() const { return open_; }
    // The open forms stepped aside for a while (HideWhile), oldest first.
    const std::vector<Form*>& HiddenForms() const { return hidden_; }
    Form* FindOpen(const std::string& name) const;
    // True when a modal form opened after `form` is still open.
    bool IsCovered(const Form& form) const;
    // Destroys the models of closed forms; call between events.
    void Idle();
    bool Busy() const { return busy_; }

    // The players' input, from the window, a script or a computer player:
    // applies one event with the rules of input (a disabled, hidden or covered
    // control takes nothing; key preview, then Enter presses the default
    // button and Escape the cancel one; typing is cut to the maximum length;
    // a timer ticks only while it runs; any event but a tick or an answer
    // closes an open popup menu). Handlers may throw as the rules do.
    InputOutcome Apply(const InputEvent& event);
    // True when a key pressed in `form` has somewhere to go in the model:
    // the form previews keys, or it is Enter or Escape and the form has that button.
    bool TakesKey(Form& form, int code) const;
    // The popup menu that is open (null and none when there is none).
    Form* MenuForm() const { return menuForm_; }
    const std::vector<std::string>& MenuItems() const { return menuItems_; }
    void CloseMenu();
    // The answer queued for the next question box, taken from the queue.
    std::optional<Answer> TakeAnswer();
    std::size_t QueuedAnswers() const { return answers_.size(); }

    // Services
    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override;
    void ShowModal(const std::string& form) override;
    void Show(const std::string& form) override;
    void Close(const std::string& form) override;
    // Hides the open form `form` while `body` runs, then shows it again as
    // it was left (no Load; it becomes active again), with its modality,
    // unless it was closed meanwhile.
    void HideWhile(const std::string& form, const std::function<void()>& body);
    void PopupMenu(const std::string& form, const std::vector<std::string>& items) override;
    void SetBusyPointer(bool busy) override;
    void PlayCue(const std::string& cue) override {
        ++answered_;
        renderer.PlayCue(cue);
    }
    void StartTrack(const std::string& track) override {
        music_ = track;
        renderer.StartTrack(track);
    }
    void StopTrack(const std::string& track) override {
        const std::string stopped = track;  // `track` may be music_ itself
        if (stopped == music_) music_.clear();
        renderer.StopTrack(stopped);
    }
    // The track playing now, or empty.
    const std::string& Music() const { return music_; }
    bool OpenHelp(const std::string& document) override { return renderer.OpenHelp(document); }
    LinkResult OpenLink(const std::string& target) override { return renderer.OpenLink(target); }
    [[noreturn]] void EndProgram() override;
    void StepSkipped(const std::string& step, const std::string& reason) override {
        if (onSkip) onSkip(step, reason);
    }
    int ScreenWidthTwips() const override { return renderer.ScreenWidthTwips(); }
    int ScreenHeightTwips() const override { return renderer.ScreenHeightTwips(); }
    double DrawingScale() const override { return renderer.DrawingScale(); }

    bool Ended() const { return ended_; }
    // Ends the program with the game left as it stands, to be continued at
    // the next start (the window's close on the board); the game is not over.
    void StopForNow() {
        stoppedForNow_ = true;
        EndProgram();
    }
    bool StoppedForNow() const { return stoppedForNow_; }
    // Counts what the players were shown or heard (message boxes, forms
    // opened, cues): an event that leaves it as it was did nothing they see.
    std::uint64_t Answered() const { return answered_; }

private:
    Form& Get(const std::string& name);
    bool LoadAndShow(Form& form, bool modal);
    Form& InputForm(const std::string& name, bool active) const;
    Control& InputControl(const InputEvent& e, Form** form, bool active) const;
    InputOutcome ApplyToForm(const InputEvent& e);
    InputOutcome ApplyToControl(const InputEvent& e);
    InputOutcome ApplyMenu(const InputEvent& e);
    InputOutcome ApplyTick(const InputEvent& e);

    std::uint64_t answered_ = 0;
    std::map<std::string, std::unique_ptr<Form>> forms_;
    std::vector<std::unique_ptr<Form>> retired_;
    std::vector<Form*> open_;
    std::vector<Form*> hidden_;
    Form* menuForm_ = nullptr;
    std::vector<std::string> menuItems_;
    std::deque<Answer> answers_;
    bool busy_ = false;
    bool ended_ = false;
    bool stoppedForNow_ = false;
    std::string music_;
};

// Creates the model of a form by its name; null for an unknown name.
std::unique_ptr<Form> CreateForm(Session& session, const std::string& name);
// Every form name the game has.
const std::vector<std::string>& FormNames();

}  // namespace korval
