// One event of a player (or of a timer): what the Qt window makes of a
// widget event, what a script line says, what the recorder writes and what a
// computer player emits. The session applies it with the rules of input
// (Session::Apply); its text form is the script line, written and read here
// and nowhere else.
#pragma once

#include <string>
#include <vector>

#include "core/services.h"

namespace korval {

enum class InputKind { Click, Type, Leave, Key, Hover, Press, Choose, Scroll, Menu, Tick, Answer, CloseWindow };

struct InputEvent {
    InputKind kind = InputKind::Click;
    std::string form;     // the form it goes to (none for Menu and Answer)
    std::string control;  // empty: the form itself (Click, Hover, Press)
    std::string text;     // Type: the text typed; Choose and Menu: the item
    int x = 0, y = 0;     // Press: twips inside the control or form
    long long number = 0; // Key: the key code; Scroll: the value; Tick: how many ticks
    Answer answer = Answer::Yes;
    // Who sent it, in a room whose seats sit at different screens: 1 to 3, or
    // 0 for the room itself and for the people at this computer. Not part of
    // the text form: a recording replays every seat's events alike.
    int seat = 0;

    static InputEvent Click(std::string form, std::string control = {});
    static InputEvent Type(std::string form, std::string control, std::string text);
    static InputEvent Leave(std::string form, std::string control);
    static InputEvent Key(std::string form, int code);
    static InputEvent Hover(std::string form, std::string control = {});
    static InputEvent Press(std::string form, std::string control, int x, int y);
    static InputEvent Choose(std::string form, std::string control, std::string item);
    static InputEvent Scroll(std::string form, std::string control, int value);
    static InputEvent Menu(std::string item);
    static InputEvent Tick(std::string form, std::string control, long long count = 1);
    static InputEvent Reply(Answer answer);
    // The window manager's close button (or Alt+F4) on the form's window.
    static InputEvent CloseWindow(std::string form);

    // "FORM" or "FORM.CONTROL", as script lines name the target.
    std::string Target() const;

    bool operator==(const InputEvent&) const = default;
};

// The script line of an event: `click Form1.Command7`, `type OPCompRa.Text1 "50"`,
// `tick Form1.Timer1 3`, `answer no`.
std::string FormatInput(const InputEvent& e);
// True when `command`, the first word of a script line, names an input event.
bool IsInputCommand(const std::string& command);
// The event of a script line, split into words; a ScriptSyntaxError (ui/words.h)
// for a line that is not one. Ranges that need the form (a scroll bar's
// bounds) are the session's to check.
InputEvent ParseInput(const std::vector<std::string>& words);
InputEvent ParseInput(const std::string& line);

// What the session made of an event.
struct InputOutcome {
    enum Status {
        Applied,  // it reached the game
        Ignored,  // a rule of input dropped it: a disabled or hidden control, a timer at rest, nothing to take it
        Refused,  // it cannot be sent: a form not open or covered, an unknown control, a value out of range
    };
    Status status = Applied;
    std::string message;  // why it was refused

    bool applied() const { return status == Applied; }
    bool refused() const { return status == Refused; }
};

}  // namespace korval
