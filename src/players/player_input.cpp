/*
 * Splits one script line into words and acts on its first word, firing events on a control or
 * calling a window's own handlers in the session, within the limits a person's hand meets. Most
 * verbs find their target through Find, which turns away windows that are not open or that a modal
 * window covers; "key" and "tick" look up their window themselves. False comes only from a
 * malformed line or a target that cannot be reached. A disabled or hidden control swallows the
 * event, and the line still counts as delivered.
 */
#include "players/player_input.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "script/words.h"

namespace korval {

namespace {

// Click, press, type, choose and scroll need this; hover asks only for visibility and leave asks
// for neither.
bool Usable(const Control& c) { return c.f->enabled && c.f->visible; }

// The whole word must be a base-10 number: "12" gives 12, but "12x" fails because end stops at
// 'x'; an empty word is turned away first, since strtol would give 0 with end already at the
// terminator.
bool ToInt(const std::string& word, long& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtol(word.c_str(), &end, 10);
    return *end == '\0';
}

struct Target {
    Form* form = nullptr;
    Control* control = nullptr;  // null when the line names the window itself
};

// Splits at the first dot, so "Form1.Command7" gives window "Form1" and control "Command7"; with
// no dot, substr(0, npos) is the whole path and the control stays null.
Target Find(Session& session, const std::string& path) {
    const auto dot = path.find('.');
    Form* form = session.FindOpen(path.substr(0, dot));
    if (!form || session.IsCovered(*form)) return {};
    if (dot == std::string::npos) return {form, nullptr};
    Control* c = form->Find(path.substr(dot + 1));
    return c ? Target{form, c} : Target{};
}

}  // namespace

bool ApplyPlayerInput(Session& session, const std::string& line) {
    std::vector<std::string> w;
    try {
        w = SplitWords(line);
    } catch (const ScriptSyntaxError&) {
        return false;
    }
    // Every verb needs at least its target word.
    if (w.size() < 2) return false;
    const std::string& verb = w[0];
    if (verb == "key") {
        Form* form = session.FindOpen(w[1]);
        long code;
        if (!form || session.IsCovered(*form) || w.size() != 3 || !ToInt(w[2], code)) return false;
        // The preview handler sees the raw code first and may hide the window; Enter and Escape
        // are then not applied, yet the key still counts as delivered.
        if (form->keyPreview && form->onKeyDown) form->onKeyDown(static_cast<int>(code));
        if (!form->visible) return true;
        // 13 presses the default button and 27 the cancel button; any other code reaches only the
        // preview handler.
        Control* button = code == 13 ? form->DefaultButton() : code == 27 ? form->CancelButton() : nullptr;
        if (button && Usable(*button)) Fire(*button, Event::Click);
        return true;
    }
    if (verb == "tick") {
        // Timers run whether or not a modal window covers their form.
        const auto dot = w[1].find('.');
        Form* form = session.FindOpen(w[1].substr(0, dot));
        // Needs a dotted path to a Timer control; a disabled timer returns true without firing.
        Control* c = form && dot != std::string::npos ? form->Find(w[1].substr(dot + 1)) : nullptr;
        if (!c || c->kind != ControlKind::Timer) return false;
        if (c->f->enabled) Fire(*c, Event::Timer);
        return true;
    }
    const Target t = Find(session, w[1]);
    if (!t.form) return false;
    if (verb == "click") {
        if (!t.control) {
            if (t.form->onClick) t.form->onClick();
        } else if (Usable(*t.control)) {
            Fire(*t.control, Event::Click);
        }
        return true;
    }
    if (verb == "hover") {
        if (!t.control) {
            if (t.form->onMouseMove) t.form->onMouseMove();
        } else if (t.control->f->visible) {
            Fire(*t.control, Event::MouseMove);
        }
        return true;
    }
    if (verb == "press") {
        long x = 0, y = 0;
        // The last word is always y, so "press FNiVeL.Image1 0 42" gives x 0 and y 42; with only
        // three words x stays 0.
        if (!ToInt(w.back(), y) || (w.size() == 4 && !ToInt(w[2], x))) return false;
        if (!t.control) {
            if (t.form->onMouseDown) t.form->onMouseDown(static_cast<int>(x), static_cast<int>(y));
        } else if (Usable(*t.control)) {
            Fire(*t.control, Event::MouseDown, EventArgs{static_cast<int>(x), static_cast<int>(y)});
        }
        return true;
    }
    if (verb == "leave") {
        // Fires LostFocus whether or not the control is enabled or visible.
        if (!t.control || w.size() != 2) return false;
        Fire(*t.control, Event::LostFocus);
        return true;
    }
    // The remaining verbs take exactly a control and one argument.
    if (!t.control || w.size() != 3) return false;
    Control& c = *t.control;
    if (verb == "type") {
        if (c.kind != ControlKind::TextBox) return false;
        if (Usable(c)) {
            // The text is cut before Change fires, so handlers read what the box really holds.
            c.f->text = CutToMaxLength(Unquote(w[2]), c.maxLength);
            Fire(c, Event::Change);
        }
        return true;
    }
    if (verb == "choose") {
        const std::string item = Unquote(w[2]);
        // Only an item already in the combo's list can be chosen.
        if (c.kind != ControlKind::ComboBox || std::find(c.list.begin(), c.list.end(), item) == c.list.end())
            return false;
        if (Usable(c)) {
            c.f->text = item;
            Fire(c, Event::Click);
        }
        return true;
    }
    if (verb == "scroll") {
        long n;
        // The value must lie within min..max inclusive; anything outside returns false and changes
        // nothing.
        if (c.kind != ControlKind::HScrollBar || !ToInt(w[2], n) || n < c.min || n > c.max) return false;
        if (Usable(c)) {
            c.f->value = static_cast<int>(n);
            Fire(c, Event::Change);
        }
        return true;
    }
    // Unknown verb.
    return false;
}

}  // namespace korval
