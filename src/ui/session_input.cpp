// The rules of the players' input, the same for the window, the scripts and
// the computer players.
#include <algorithm>

#include "core/key_codes.h"
#include "ui/session.h"
#include "ui/words.h"

namespace korval {

namespace {

// Thrown by the checks in this file and caught only in Apply, which turns its message into a
// Refused outcome carrying that text.
struct Refusal {
    std::string message;
};

// A player's event acts only on a control that is there to act on.
bool Usable(const Control& c) { return c.f->enabled && c.f->visible; }

InputOutcome Done(bool applied) { return {applied ? InputOutcome::Applied : InputOutcome::Ignored, {}}; }

// Runs a control's handler if it has one.
bool Raise(Control& c, Event e, const EventArgs& args = {}) {
    // No handler for the event gives false, so callers report Ignored rather than Refused.
    if (!c.Has(e)) return false;
    Fire(c, e, args);
    return true;
}

constexpr long long kMostTicks = 1000000;

}  // namespace

// Finds an open form by name; a name in FormNames that is not open gets a different refusal from a
// name not known at all. With active set, a form under a modal form is refused, and ticks pass
// false to skip that check.
Form& Session::InputForm(const std::string& name, bool active) const {
    Form* form = FindOpen(name);
    if (!form) {
        const auto& known = FormNames();
        throw Refusal{std::find(known.begin(), known.end(), name) == known.end() ? "unknown form " + Clip(name)
                                                                                 : "form " + Clip(name) + " is not open"};
    }
    if (active && IsCovered(*form)) throw Refusal{"form " + Clip(name) + " is covered by a modal form"};
    return *form;
}

// Resolves FORM.CONTROL through InputForm with the same active rule; formOut, when given, receives
// the form so the caller can watch its visibility.
Control& Session::InputControl(const InputEvent& e, Form** formOut, bool active) const {
    Form& form = InputForm(e.form, active);
    Control* c = form.Find(e.control);
    if (!c || e.control.empty()) throw Refusal{"unknown control " + Clip(e.Target())};
    if (formOut) *formOut = &form;
    return *c;
}

// True for the key preview handler, Enter with a default button or Escape with a cancel button;
// unlike the Key branch below it does not ask whether the button is enabled and visible.
bool Session::TakesKey(Form& form, int code) const {
    if (form.keyPreview && form.onKeyDown) return true;
    return (code == key::Enter && form.DefaultButton()) || (code == key::Escape && form.CancelButton());
}

InputOutcome Session::Apply(const InputEvent& e) {
    try {
        switch (e.kind) {
            case InputKind::Answer:
                // Ok is not accepted as a player's answer; yes, no and cancel are queued in
                // answers_ in arrival order.
                if (e.answer == Answer::Ok) throw Refusal{"answer takes yes, no or cancel"};
                answers_.push_back(e.answer);
                return Done(true);
            // The player is still choosing from a menu while a timer ticks.
            case InputKind::Tick: return ApplyTick(e);
            case InputKind::Menu: return ApplyMenu(e);
            default: break;
        }
        // Any other event closes an open menu before it acts, while ticks and menu choices above
        // leave it as it is.
        CloseMenu();
        return e.control.empty() ? ApplyToForm(e) : ApplyToControl(e);
    } catch (const Refusal& r) {
        return {InputOutcome::Refused, r.message};
    }
}

InputOutcome Session::ApplyToForm(const InputEvent& e) {
    if (e.kind == InputKind::CloseWindow) {
        Form& form = InputForm(e.form, true);
        if (form.onCloseWindow) {
            form.onCloseWindow();
            return Done(true);
        }
        Control* button = form.CloseControl();
        // Without a form handler, closing falls back to clicking the form's close control, and
        // counts only if that control is usable and has a Click handler.
        return Done(button && Usable(*button) && Raise(*button, Event::Click));
    }
    if (e.kind == InputKind::Key) {
        // Checked before the form is looked up, so a bad code is refused even for an unknown form.
        if (e.number < 0 || e.number > 255) throw Refusal{"key needs a key code 0..255"};
        Form& form = InputForm(e.form, true);
        const int code = static_cast<int>(e.number);
        bool applied = false;
        if (form.keyPreview && form.onKeyDown) {
            form.onKeyDown(code);
            applied = true;
        }
        // The preview may have closed the form.
        if (!form.visible) return Done(applied);
        // Enter clicks the default button and Escape the cancel button; with a preview handler
        // both may run, and Applied results if either did.
        Control* button = code == key::Enter ? form.DefaultButton() : code == key::Escape ? form.CancelButton() : nullptr;
        if (button && Usable(*button)) applied = Raise(*button, Event::Click) || applied;
        return Done(applied);
    }
    if (e.kind != InputKind::Click && e.kind != InputKind::Hover && e.kind != InputKind::Press)
        throw Refusal{"expected FORM.CONTROL: " + Clip(e.form)};
    Form& form = InputForm(e.form, true);
    switch (e.kind) {
        case InputKind::Click:
            if (!form.onClick) return Done(false);
            form.onClick();
            return Done(true);
        case InputKind::Hover:
            if (!form.onMouseMove) return Done(false);
            form.onMouseMove();
            return Done(true);
        default:
            if (!form.onMouseDown) return Done(false);
            form.onMouseDown(e.x, e.y);
            return Done(true);
    }
}

InputOutcome Session::ApplyToControl(const InputEvent& e) {
    if (e.kind == InputKind::Key) throw Refusal{"a key goes to a form, not to " + Clip(e.Target())};
    Control& c = InputControl(e, nullptr, true);
    const std::string path = e.Target();
    switch (e.kind) {
        case InputKind::Click: return Done(Usable(c) && Raise(c, Event::Click));
        // Losing focus fires whatever the control's state, with no enabled or visible check.
        case InputKind::Leave: return Done(Raise(c, Event::LostFocus));
        // The pointer is felt by a disabled control too, not by a hidden one.
        case InputKind::Hover: return Done(c.f->visible && Raise(c, Event::MouseMove));
        case InputKind::Press: return Done(Usable(c) && Raise(c, Event::MouseDown, EventArgs{e.x, e.y}));
        case InputKind::Type:
            if (c.kind != ControlKind::TextBox) throw Refusal{path + " is not a text box"};
            if (!Usable(c)) return Done(false);
            // Type reports Applied whenever the box is usable, since the stored text changes even
            // if no Change handler runs.
            c.f->text = CutToMaxLength(e.text, c.maxLength);
            Fire(c, Event::Change);
            return Done(true);
        case InputKind::Choose:
            if (c.kind != ControlKind::ComboBox) throw Refusal{path + " is not a drop-down list"};
            // The item is checked before usability, so a wrong item is refused even on a disabled
            // list, while a right one there is only Ignored.
            if (std::find(c.list.begin(), c.list.end(), e.text) == c.list.end())
                throw Refusal{"no item " + Quote(Clip(e.text)) + " in " + path};
            if (!Usable(c)) return Done(false);
            c.f->text = e.text;
            Fire(c, Event::Click);
            return Done(true);
        case InputKind::Scroll:
            if (c.kind != ControlKind::HScrollBar) throw Refusal{path + " is not a scroll bar"};
            // Inclusive range: with min 0 and max 100, 100 is accepted and 101 refused, and the
            // value then fits the int it is cast to.
            if (e.number < c.min || e.number > c.max) throw Refusal{"scroll value out of range: " + std::to_string(e.number)};
            if (!Usable(c)) return Done(false);
            c.f->value = static_cast<int>(e.number);
            Fire(c, Event::Change);
            return Done(true);
        default: return Done(false);
    }
}

InputOutcome Session::ApplyMenu(const InputEvent& e) {
    if (!menuForm_) throw Refusal{"no menu is open"};
    if (std::find(menuItems_.begin(), menuItems_.end(), e.text) == menuItems_.end())
        throw Refusal{"no menu item " + Quote(Clip(e.text))};
    // The form is taken before CloseMenu so the handler still reaches it; the item was checked
    // first, so a refused choice leaves the menu open.
    Form* form = menuForm_;
    CloseMenu();
    if (!form->onMenu) return Done(false);
    form->onMenu(e.text);
    return Done(true);
}

InputOutcome Session::ApplyTick(const InputEvent& e) {
    // A count of 0 passes the check and fires nothing, which gives Ignored.
    if (e.number < 0 || e.number > kMostTicks)
        throw Refusal{"tick needs a count of 0 to " + std::to_string(kMostTicks)};
    if (e.control.empty()) throw Refusal{"expected FORM.CONTROL: " + Clip(e.form)};
    Form* form = nullptr;
    // Timers tick also while a modal form covers theirs.
    Control& c = InputControl(e, &form, false);
    if (c.kind != ControlKind::Timer) throw Refusal{e.Target() + " is not a timer"};
    bool ticked = false;
    // Each tick rechecks that the form is visible and the timer enabled, so a handler that
    // disables the timer on the second of 5 ticks stops the run after two.
    for (long long i = 0; i < e.number && form->visible && c.f->enabled; ++i) {
        Fire(c, Event::Timer);
        ticked = true;
    }
    return Done(ticked);
}

}  // namespace korval
