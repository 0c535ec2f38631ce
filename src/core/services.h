// What the rules and forms ask of whoever shows the game: message boxes,
// windows, menus, pointers, sounds, music, help and links. The Qt window and
// the script driver each provide one; the rules never know which runs.
#pragma once

#include <string>
#include <vector>

namespace korval {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { Ok, YesNoCancel, YesNo };
enum class Answer { Ok, Yes, No, Cancel };

// Thrown by EndProgram: unwinds every running handler up to the event loop.
struct ProgramEnded {};

struct LinkResult {
    bool raised = false;      // the request itself failed
    std::string error;        // its description
    int errorNumber = 0;
    int code = 33;            // the shell's answer; 32 or less is a failure
};

class Services {
public:
    virtual ~Services() = default;
    virtual Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) = 0;
    // Loads the form if needed, shows it and returns when it is closed.
    virtual void ShowModal(const std::string& form) = 0;
    virtual void Show(const std::string& form) = 0;
    virtual void Close(const std::string& form) = 0;
    virtual void PopupMenu(const std::string& form, const std::vector<std::string>& items) = 0;
    virtual void SetBusyPointer(bool busy) = 0;
    virtual void PlayCue(const std::string& cue) = 0;
    virtual void StartTrack(const std::string& track) = 0;
    virtual void StopTrack(const std::string& track) = 0;
    // False when the help viewer could not be started.
    virtual bool OpenHelp(const std::string& document) = 0;
    virtual LinkResult OpenLink(const std::string& target) = 0;
    [[noreturn]] virtual void EndProgram() = 0;
    // A rule step failed and was skipped (see Skip in core/game.h); shown
    // only when tracing.
    virtual void StepSkipped(const std::string& step, const std::string& reason) {
        (void)step;
        (void)reason;
    }
    virtual int ScreenWidthTwips() const = 0;
    virtual int ScreenHeightTwips() const = 0;
};

}  // namespace korval
