/*
 * Converts between InputEvent values and their one-line script form. A command table gives each
 * kind its command word and its allowed word counts. FormatInput builds a line from an event, and
 * ParseInput checks a split line in order (command, word count, then each argument) before
 * building the event. Most factory methods start from Click and then change the kind and add
 * values. Every rejected line ends in a ScriptSyntaxError thrown through Bad.
 */
#include "ui/input.h"

#include <algorithm>
#include <iterator>

#include "ui/words.h"

namespace korval {

namespace {

// One row of the command table. The word counts include the command word itself, so "click
// Form1.Command7" is two words.
struct Syntax {
    InputKind kind;
    const char* command;
    std::size_t minWords, maxWords;
};

// Each InputKind has exactly one row. Press takes 3 or 4 words because its x may be left out, and
// Tick takes 2 or 3 because its count may be left out.
constexpr Syntax kSyntax[] = {
    {InputKind::Click, "click", 2, 2},   {InputKind::Type, "type", 3, 3},     {InputKind::Leave, "leave", 2, 2},
    {InputKind::Key, "key", 3, 3},       {InputKind::Hover, "hover", 2, 2},   {InputKind::Press, "press", 3, 4},
    {InputKind::Choose, "choose", 3, 3}, {InputKind::Scroll, "scroll", 3, 3}, {InputKind::Menu, "menu", 2, 2},
    {InputKind::Tick, "tick", 2, 3},     {InputKind::Answer, "answer", 2, 2},
    {InputKind::CloseWindow, "closewindow", 2, 2},
};

// A linear search over the table; since every kind has a row, the result always points into
// kSyntax.
const Syntax& SyntaxOf(InputKind kind) {
    return *std::find_if(std::begin(kSyntax), std::end(kSyntax), [kind](const Syntax& s) { return s.kind == kind; });
}

// A press lands inside a window: a million twips is far beyond any screen.
constexpr long long kMostTwips = 1000000;
// A million seconds is eleven days of play; more is a slip of the keyboard.
constexpr long long kMostTicks = 1000000;

[[noreturn]] void Bad(const std::string& message) { throw ScriptSyntaxError(message); }

// FORM.CONTROL, or FORM alone where the form itself may take the event.
void ReadTarget(const std::string& word, bool formAllowed, InputEvent& e) {
    // Splits at the first dot only: "Form1.A.B" gives form "Form1" and control "A.B".
    const auto dot = word.find('.');
    if (dot == std::string::npos) {
        // Without a dot the whole word is the form, which is accepted only for kinds whose event
        // the form itself may take.
        if (!formAllowed) Bad("expected FORM.CONTROL: " + Clip(word));
        e.form = word;
        return;
    }
    e.form = word.substr(0, dot);
    e.control = word.substr(dot + 1);
    // "Form1." has a dot but no control, so it is refused even where a bare form would be allowed.
    if (e.control.empty()) Bad("expected FORM.CONTROL: " + Clip(word));
}

// Reads a whole number within least..most through ParseWholeNumber; any failure, format or range,
// throws with the caller's message.
long long Number(const std::string& word, long long least, long long most, const std::string& message) {
    long long n = 0;
    if (!ParseWholeNumber(word, least, most, n)) Bad(message);
    return n;
}

}  // namespace

InputEvent InputEvent::Click(std::string form, std::string control) {
    InputEvent e;
    e.kind = InputKind::Click;
    e.form = std::move(form);
    e.control = std::move(control);
    return e;
}

InputEvent InputEvent::Type(std::string form, std::string control, std::string text) {
    // Starts from Click so form and control are set in one place; only the kind and the text
    // change.
    InputEvent e = Click(std::move(form), std::move(control));
    e.kind = InputKind::Type;
    e.text = std::move(text);
    return e;
}

InputEvent InputEvent::Leave(std::string form, std::string control) {
    InputEvent e = Click(std::move(form), std::move(control));
    e.kind = InputKind::Leave;
    return e;
}

InputEvent InputEvent::Key(std::string form, int code) {
    // No control is given, so Target() is the bare form, matching the Key script line, which names
    // only the form.
    InputEvent e = Click(std::move(form));
    e.kind = InputKind::Key;
    e.number = code;
    return e;
}

InputEvent InputEvent::Hover(std::string form, std::string control) {
    InputEvent e = Click(std::move(form), std::move(control));
    e.kind = InputKind::Hover;
    return e;
}

InputEvent InputEvent::Press(std::string form, std::string control, int x, int y) {
    InputEvent e = Click(std::move(form), std::move(control));
    e.kind = InputKind::Press;
    e.x = x;
    e.y = y;
    return e;
}

InputEvent InputEvent::Choose(std::string form, std::string control, std::string item) {
    // Built on Type because the chosen item is kept in text, just like typed text.
    InputEvent e = Type(std::move(form), std::move(control), std::move(item));
    e.kind = InputKind::Choose;
    return e;
}

InputEvent InputEvent::Scroll(std::string form, std::string control, int value) {
    InputEvent e = Click(std::move(form), std::move(control));
    e.kind = InputKind::Scroll;
    e.number = value;
    return e;
}

InputEvent InputEvent::Menu(std::string item) {
    InputEvent e;
    e.kind = InputKind::Menu;
    e.text = std::move(item);
    return e;
}

InputEvent InputEvent::CloseWindow(std::string form) {
    InputEvent e;
    e.kind = InputKind::CloseWindow;
    e.form = std::move(form);
    return e;
}

InputEvent InputEvent::Tick(std::string form, std::string control, long long count) {
    InputEvent e = Click(std::move(form), std::move(control));
    e.kind = InputKind::Tick;
    e.number = count;
    return e;
}

// The form stays empty, so the script line names only the answer, e.g. "answer no".
InputEvent InputEvent::Reply(Answer answer) {
    InputEvent e;
    e.kind = InputKind::Answer;
    e.answer = answer;
    return e;
}

// Form "Form1" with control "Command7" gives "Form1.Command7"; an empty control gives just
// "Form1".
std::string InputEvent::Target() const { return control.empty() ? form : form + "." + control; }

std::string FormatInput(const InputEvent& e) {
    // Every line starts with the table's command word and a space, such as "tick ".
    std::string line = std::string(SyntaxOf(e.kind).command) + " ";
    switch (e.kind) {
        case InputKind::Click:
        case InputKind::Leave:
        case InputKind::Hover: return line + e.Target();
        case InputKind::Type:
        // The text goes through Quote so that spaces survive SplitWords when the line is read
        // back; ParseInput's Unquote undoes it.
        case InputKind::Choose: return line + e.Target() + " " + Quote(e.text);
        case InputKind::Key: return line + e.form + " " + std::to_string(e.number);
        case InputKind::Press: return line + e.Target() + " " + std::to_string(e.x) + " " + std::to_string(e.y);
        case InputKind::Scroll: return line + e.Target() + " " + std::to_string(e.number);
        case InputKind::Menu: return line + Quote(e.text);
        // A single tick leaves the count out: number 1 gives "tick Form1.Timer1" and number 3
        // gives "tick Form1.Timer1 3". ParseInput restores 1 when the count is missing.
        case InputKind::Tick: return line + e.Target() + (e.number == 1 ? "" : " " + std::to_string(e.number));
        case InputKind::Answer: return line + AnswerName(e.answer);
        case InputKind::CloseWindow: return line + e.form;
    }
    // Reached only for a kind outside the listed enumerators; the line is then just the command
    // word and a space.
    return line;
}

bool IsInputCommand(const std::string& command) {
    // Matches the command word only; the number of words is checked later by ParseInput.
    return std::any_of(std::begin(kSyntax), std::end(kSyntax), [&](const Syntax& s) { return command == s.command; });
}

InputEvent ParseInput(const std::vector<std::string>& w) {
    if (w.empty()) Bad("an empty line");
    const auto syntax = std::find_if(std::begin(kSyntax), std::end(kSyntax), [&](const Syntax& s) { return w[0] == s.command; });
    if (syntax == std::end(kSyntax)) Bad("unknown command " + Clip(w[0]));
    // "press Form1.Picture1 100 200 300" has five words, more than Press's four, so it is refused
    // before any argument is read.
    if (w.size() < syntax->minWords || w.size() > syntax->maxWords) Bad("wrong number of words for " + Clip(w[0]));
    InputEvent e;
    e.kind = syntax->kind;
    switch (e.kind) {
        case InputKind::Click:
        // Click and Hover accept a bare form; Leave needs FORM.CONTROL.
        case InputKind::Hover: ReadTarget(w[1], true, e); break;
        case InputKind::Leave: ReadTarget(w[1], false, e); break;
        case InputKind::Type:
            ReadTarget(w[1], false, e);
            // Only Type insists that its text starts with a quote; Choose and Menu hand their word
            // straight to Unquote.
            if (w[2].empty() || w[2].front() != '"') Bad("type needs a quoted text");
            e.text = Unquote(w[2]);
            break;
        case InputKind::Choose:
            ReadTarget(w[1], false, e);
            e.text = Unquote(w[2]);
            break;
        case InputKind::Key:
            e.form = w[1];
            e.number = Number(w[2], 0, 255, "key needs a key code 0..255");
            break;
        case InputKind::Press:
            ReadTarget(w[1], true, e);
            // y comes from the last word, so it works for both 3 and 4 words; with 3 words x stays
            // 0. The ±kMostTwips bounds fit in an int, so the casts keep the value.
            e.y = static_cast<int>(Number(w.back(), -kMostTwips, kMostTwips, "press needs twips"));
            if (w.size() == 4) e.x = static_cast<int>(Number(w[2], -kMostTwips, kMostTwips, "press needs twips"));
            break;
        case InputKind::Scroll:
            ReadTarget(w[1], false, e);
            // The bounds are those of a 32-bit signed int; the scroll bar's own range is left for
            // the session to check.
            e.number = Number(w[2], -2147483647LL - 1, 2147483647LL, "scroll value out of range: " + Clip(w[2]));
            break;
        case InputKind::Menu: e.text = Unquote(w[1]); break;
        case InputKind::CloseWindow:
            // A dotted word names a control, while closewindow goes to a whole form.
            if (w[1].find('.') != std::string::npos) Bad("closewindow takes a form: " + w[1]);
            e.form = w[1];
            break;
        case InputKind::Tick:
            ReadTarget(w[1], false, e);
            // A missing count gives 1. An explicit "tick Form1.Timer1 0" is accepted and stores 0.
            e.number = w.size() == 3 ? Number(w[2], 0, kMostTicks, "tick needs a count of 0 to " + std::to_string(kMostTicks)) : 1;
            break;
        case InputKind::Answer:
            // Only the lowercase words "yes", "no" and "cancel" are read; no line produces any
            // other Answer.
            if (w[1] == "yes") e.answer = Answer::Yes;
            else if (w[1] == "no") e.answer = Answer::No;
            else if (w[1] == "cancel") e.answer = Answer::Cancel;
            else Bad("answer takes yes, no or cancel");
            break;
    }
    return e;
}

// Splits with SplitWords first, so the quoting rules for a raw line are those of words.h.
InputEvent ParseInput(const std::string& line) { return ParseInput(SplitWords(line)); }

}  // namespace korval
