#include "client/shot_forms.h"

#include <map>

#include "ui/session.h"

namespace korval::client {

namespace {

// A session that shows nothing: the game's forms are built in it only to
// read what the room does not send.
class Blank : public Renderer {
public:
    Answer MsgBox(Icon, Buttons, const std::string&, const std::string&) override { return Answer::Cancel; }
    void RunModal(Form&) override {}
};

void ApplyControl(Control& c, const ControlShot& s, bool keep) {
    const std::string text = c.own.text;
    const int value = c.own.value;
    c.kind = s.kind;
    c.left = s.left;
    c.top = s.top;
    c.width = s.width;
    c.height = s.height;
    c.own = s.field;
    if (keep) {
        c.own.text = text;
        c.own.value = value;
    }
    c.font = s.font;
    c.align = s.align;
    c.transparent = s.transparent;
    c.border = s.border;
    c.wordWrap = s.wordWrap;
    c.maxLength = s.maxLength;
    c.list = s.list;
    c.min = s.min;
    c.max = s.max;
    c.smallChange = s.smallChange;
    c.largeChange = s.largeChange;
    c.picture = s.picture;
    c.cells = s.cells;
    // Timers run in the room; here they never tick.
    c.interval = s.kind == ControlKind::Timer ? 0 : s.interval;
    c.lineWidth = s.lineWidth;
    c.isDefault = s.isDefault;
    c.isCancel = s.isCancel;
    c.fillShape = s.fillShape;
    c.translucent = s.translucent;
    c.toolTip = s.toolTip;
    // A chart comes whole when it changes: copied only then.
    if (!s.chart) {
        c.chart.reset();
    } else if (!c.chart || c.chart->revision != s.chart->revision || c.chart->layout != s.chart->layout) {
        c.chart = std::make_shared<ChartData>(*s.chart);
    }
}

}  // namespace

std::unique_ptr<Form> MakeForm(Session& session, const FormShot& shot) {
    auto form = std::make_unique<Form>(session, shot.name);
    for (const ControlShot& c : shot.controls) form->Add(c.kind, c.name, c.left, c.top, c.width, c.height);
    form->loaded = true;
    form->visible = true;
    if (PreviewsKeys(shot.name)) {
        form->keyPreview = true;
        form->onKeyDown = [](int) {};  // the room's form takes the key
    }
    // The window's close is the room's to answer, whatever the form does with it.
    form->onCloseWindow = [] {};
    ApplyShot(*form, shot, [](const std::string&) { return false; });
    return form;
}

bool SameControls(const Form& form, const FormShot& shot) {
    const auto& controls = form.Controls();
    if (controls.size() != shot.controls.size()) return false;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->name != shot.controls[i].name) return false;
    return true;
}

void ApplyShot(Form& form, const FormShot& shot, const std::function<bool(const std::string&)>& keep) {
    form.own = shot.field;
    form.left = shot.left;
    form.top = shot.top;
    form.width = shot.width;
    form.height = shot.height;
    form.picture = shot.picture;
    form.titleBar = shot.titleBar;
    form.closable = shot.closable;
    form.toolWindow = shot.toolWindow;
    form.zoom = shot.zoom;
    form.menuLayout = shot.menuLayout;
    form.modal = shot.modal;
    form.focus = shot.focus;
    if (shot.mark.empty()) form.mark = nullptr;
    else form.mark = [mark = shot.mark, color = shot.markColor] { return std::pair{mark, color}; };
    const auto& controls = form.Controls();
    for (std::size_t i = 0; i < controls.size() && i < shot.controls.size(); ++i)
        ApplyControl(*controls[i], shot.controls[i], keep(shot.controls[i].name));
}

bool PreviewsKeys(const std::string& name) {
    static std::map<std::string, bool> known;
    if (const auto it = known.find(name); it != known.end()) return it->second;
    bool previews = false;
    try {
        Blank blank;
        Session scratch(blank);
        if (auto form = CreateForm(scratch, name)) previews = form->keyPreview && form->onKeyDown;
    } catch (...) {
        // A form that cannot be built here takes no keys of its own.
    }
    known[name] = previews;
    return previews;
}

}  // namespace korval::client
