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

// What the rules ask and every renderer shows alike: boxes, sounds, music,
// help, links and the screen's size. Besides the box, all have defaults for a
// renderer that shows none of it: nothing played, help and links that open,
// a screen of 1024 × 768 pixels.
class Presentation {
public:
    virtual ~Presentation() = default;
    virtual Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) = 0;
    virtual void PlayCue(const std::string& /*cue*/) {}
    virtual void StartTrack(const std::string& /*track*/) {}
    virtual void StopTrack(const std::string& /*track*/) {}
    // False when the help viewer could not be started.
    virtual bool OpenHelp(const std::string& /*document*/) { return true; }
    virtual LinkResult OpenLink(const std::string& /*target*/) { return {}; }
    virtual int ScreenWidthTwips() const { return 1024 * 15; }
    virtual int ScreenHeightTwips() const { return 768 * 15; }
    // How many pixels a pixel of the game's design takes on the screen.
    virtual double DrawingScale() const { return 1; }
};

// What the rules and forms ask besides: windows, menus and the pointer, the
// end of the program, and the skipped steps of a trace.
class Services : public Presentation {
public:
    // Loads the form if needed, shows it and returns when it is closed.
    virtual void ShowModal(const std::string& form) = 0;
    virtual void Show(const std::string& form) = 0;
    virtual void Close(const std::string& form) = 0;
    virtual void PopupMenu(const std::string& form, const std::vector<std::string>& items) = 0;
    virtual void SetBusyPointer(bool busy) = 0;
    [[noreturn]] virtual void EndProgram() = 0;
    // A rule step failed and was skipped (see Skip in core/game.h); shown
    // only when tracing.
    virtual void StepSkipped(const std::string& step, const std::string& reason) {
        (void)step;
        (void)reason;
    }
};

}  // namespace korval
