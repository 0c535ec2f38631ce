// The open forms as data, for a client that draws them far away: each form
// as its constructor builds it (its layout, the same in every room, served
// once as a page file), then what differs from that layout when a client
// joins, then only what changed after each event.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/session.h"

namespace korval {

// One control as a renderer draws it: plain copies of the model's members.
struct ControlShot {
    std::string name;
    ControlKind kind = ControlKind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    Field field;  // text, colours, tag, flags, value, picture cell, pointer, underline
    Font font;
    Align align = Align::Left;
    bool transparent = false, border = false, wordWrap = true;
    int maxLength = 0;
    std::vector<std::string> list;
    int min = 0, max = 0, smallChange = 1, largeChange = 1;
    std::string picture;
    int cells = 1, interval = 0, lineWidth = 1;
    bool isDefault = false, isCancel = false, fillShape = false, translucent = false;
    std::string toolTip;
    // A chart control's series and axes (a copy; null for other kinds).
    std::shared_ptr<const ChartData> chart;
};

// A copy of everything a renderer draws of one open form and its controls,
// cheap to take and to compare: properties are copied, not turned to text.
struct FormShot {
    std::string name;
    Field field;  // caption in text, colours, tag, flags
    int left = 0, top = 0, width = 0, height = 0;
    std::string picture;
    bool titleBar = true, closable = false, toolWindow = false;
    double zoom = 1;
    std::vector<std::string> menuLayout;
    bool modal = false;
    std::string focus;
    // The control marked as the players' current choice and its colour.
    std::string mark;
    Color markColor = 0;
    std::vector<ControlShot> controls;
};

bool operator==(const ControlShot& a, const ControlShot& b);
bool operator==(const FormShot& a, const FormShot& b);

// The open forms, bottom to top.
struct FormsShot {
    std::vector<std::shared_ptr<const FormShot>> forms;
};

// Takes the open forms as they stand (a form that mirrors the game, such as
// the charts, catches up first, and the hints that depend on the game are
// recomputed). A form that shows what it showed in `last` keeps last's
// shot, so that comparing the two costs a pointer.
FormsShot ShootOpenForms(Session& session, const FormsShot* last = nullptr);

// The JSON array a client needs to draw `now` from the layouts.
std::string FormsJson(const FormsShot& now);
// The JSON array of what changed from `before` to `after`: forms opened
// (as FormsJson gives them), closed, reordered, and the properties changed;
// "[]" when nothing did.
std::string ChangesJson(const FormsShot& before, const FormsShot& after);

// The shot a room keeps, brought up to date after each event. Update gives
// what ChangesJson(last, ShootOpenForms(session, &last)) gives, but a form
// whose controls stand where they stood is changed in place: only the
// controls that differ are copied and written (most events change a few of
// the board's hundreds).
class ShotKeeper {
public:
    // Brings the shot up to the open forms; what changed, as ChangesJson.
    std::string Update(Session& session);
    const FormsShot& Shot() const { return shot_; }

private:
    FormsShot shot_;
    // The same forms as shot_, each made here and changed only while no one
    // else holds it.
    std::vector<std::shared_ptr<FormShot>> own_;
};

// The form `name` as its constructor builds it, as JSON; nothing for a name
// the game does not have. Made once per name, from any thread.
std::optional<std::string> LayoutJson(const std::string& name);

// A client's copy of the forms, built from the layouts, the welcome's forms
// and every change after it; tells what a control shows, as the driver's
// `print` does.
class FormMirror {
public:
    // Where the layouts come from: LayoutJson in the room's process, the
    // server's /forms/NAME.json for a client far away.
    using Layouts = std::function<std::optional<std::string>(const std::string& name)>;
    explicit FormMirror(Layouts layouts = nullptr);
    ~FormMirror();
    // False (and the mirror unchanged) for JSON that is not what the room sends.
    bool Reset(const std::string& formsJson);
    bool Apply(const std::string& changesJson);
    // The open forms' names, bottom to top.
    std::vector<std::string> Open() const;
    // The open forms as the mirror holds them, bottom to top, for a window
    // that draws them.
    const std::vector<FormShot>& Forms() const;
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
