// The open forms as data, for a client that draws them far away: each form
// as its constructor builds it (its layout, the same in every room, served
// once as a page file), then what differs from that layout when a client
// joins, then only what changed after each event.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/session.h"

namespace korval {

// A copy of everything a renderer draws of one open form and its controls,
// cheap to take and to compare: properties are copied, not turned to text.
struct FormShot;

// The open forms, bottom to top.
struct FormsShot {
    std::vector<std::shared_ptr<const FormShot>> forms;
};

// Takes the open forms as they stand (a form that mirrors the game, such as
// the charts, catches up first).
FormsShot ShootOpenForms(Session& session);

// The JSON array a client needs to draw `now` from the layouts.
std::string FormsJson(const FormsShot& now);
// The JSON array of what changed from `before` to `after`: forms opened
// (as FormsJson gives them), closed, reordered, and the properties changed;
// "[]" when nothing did.
std::string ChangesJson(const FormsShot& before, const FormsShot& after);

// The form `name` as its constructor builds it, as JSON; nothing for a name
// the game does not have.
std::optional<std::string> LayoutJson(const std::string& name);

// A client's copy of the forms, built from the layouts, the welcome's forms
// and every change after it; tells what a control shows, as the driver's
// `print` does.
class FormMirror {
public:
    FormMirror();
    ~FormMirror();
    // False (and the mirror unchanged) for JSON that is not what the room sends.
    bool Reset(const std::string& formsJson);
    bool Apply(const std::string& changesJson);
    // The open forms' names, bottom to top.
    std::vector<std::string> Open() const;
    // A property of a form ("Form1", "", "Caption") or of a control
    // ("Form1", "Label25(1)", "BackColor") as the driver prints it; nothing
    // when the form is not open or has no such control or property.
    std::optional<std::string> Property(const std::string& form, const std::string& control,
                                        const std::string& property) const;
    // True when the mirror shows exactly what `shot` holds.
    bool Matches(const FormsShot& shot) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace korval
