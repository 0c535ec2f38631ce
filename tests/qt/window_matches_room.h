// How a window's widgets differ from a room's open forms: "" when every
// control shows its room's text, visibility and state. Shared by the tests
// of the window as a room's client.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "app/look.h"
#include "app/qt_renderer.h"
#include "room/form_state.h"
#include "room/room.h"

namespace korval::testing {

// Returns only the first difference found, as "form.control: what"; an empty string means every
// checked control of every open form matches.
inline QString WindowMismatch(const QtRenderer& renderer, Room& room) {
    FormsShot shot;
    room.Settle();
    // Settle runs before the shot is taken inside Inspect's callback and copied out into `shot`,
    // so the comparison is against the room's settled state.
    room.Inspect([&](Session& s) { shot = ShootOpenForms(s); });
    if (shot.forms.empty()) return "the room has no form open";
    for (const auto& form : shot.forms) {
        const QString name = QString::fromStdString(form->name);
        QWidget* top = renderer.WindowOf(form->name);
        // A form the room has open whose window is missing or hidden fails before any of its
        // controls is checked.
        if (!top || !top->isVisible()) return name + ": no window";
        for (const ControlShot& c : form->controls) {
            // Timer controls are skipped: no widget state is compared for them.
            if (c.kind == ControlKind::Timer) continue;
            const QString what = name + "." + QString::fromStdString(c.name) + ": ";
            QWidget* w = renderer.WidgetOf(form->name, c.name);
            if (!w) return what + "no widget";
            // isHidden equal to visible means the two disagree, e.g. a hidden widget for a visible
            // field.
            if (w->isHidden() == c.field.visible) return what + "visible";
            if (w->isEnabled() != c.field.enabled) return what + "enabled";
            const QString text = QString::fromStdString(c.field.text);
            // A label's text is compared with the field text after KeepParenthesesWhole, not with
            // the raw text.
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text() != KeepParenthesesWhole(text))
                return what + "text " + label->text() + " ≠ " + text;
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() != text) return what + "caption";
            if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text() != text)
                return what + "text box " + e->text() + " ≠ " + text;
            // A check box must be checked exactly when the field's value is 1; any other value
            // must show unchecked.
            if (auto* check = qobject_cast<QCheckBox*>(w); check && check->isChecked() != (c.field.value == 1))
                return what + "value";
        }
    }
    return {};
}

}  // namespace korval::testing
