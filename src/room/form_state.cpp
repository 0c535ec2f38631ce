#include "room/form_state.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/property_text.h"

namespace korval {
namespace {

// Written in the order of the tables below (a person reading the JSON finds
// the name first); read by name.
using Out = nlohmann::ordered_json;
using In = nlohmann::json;

constexpr const char* kKindNames[] = {"Label", "Button", "TextBox", "ComboBox", "HScrollBar", "CheckBox",
                                      "Image", "PictureBox", "Line", "Shape", "Timer", "Chart"};
constexpr const char* kAlignNames[] = {"left", "center", "right"};

// --- every property of a form and of a control, by its name in the JSON;
// one table serves writing, reading, comparing and printing ---

template <class S>
concept IsControl = std::same_as<std::remove_const_t<S>, ControlShot>;
template <class S>
concept IsForm = std::same_as<std::remove_const_t<S>, FormShot>;

// The field's own properties, named as the driver prints them; `text` is
// "Text" for a control and "Caption" for a form.
template <class V, class... S>
void FieldProps(V&& v, const char* text, S&... s) {
    v(text, s.field.text...);
    v("BackColor", s.field.back...);
    v("ForeColor", s.field.fore...);
    v("Tag", s.field.tag...);
    v("Enabled", s.field.enabled...);
    v("Visible", s.field.visible...);
    v("Value", s.field.value...);
    v("Picture", s.field.picture...);
    v("MousePointer", s.field.pointer...);
    v("FontUnderline", s.field.underline...);
}

template <class V, class... S>
    requires(IsControl<S> && ...)
void Props(V&& v, S&... s) {
    v("Kind", s.kind...);
    v("Left", s.left...);
    v("Top", s.top...);
    v("Width", s.width...);
    v("Height", s.height...);
    FieldProps(v, "Text", s...);
    v("FontName", s.font.name...);
    v("FontSize", s.font.size...);
    v("FontBold", s.font.bold...);
    v("FontItalic", s.font.italic...);
    v("Alignment", s.align...);
    v("Transparent", s.transparent...);
    v("Border", s.border...);
    v("WordWrap", s.wordWrap...);
    v("MaxLength", s.maxLength...);
    v("List", s.list...);
    v("Min", s.min...);
    v("Max", s.max...);
    v("SmallChange", s.smallChange...);
    v("LargeChange", s.largeChange...);
    v("PictureId", s.picture...);
    v("PictureCells", s.cells...);
    v("Interval", s.interval...);
    v("LineWidth", s.lineWidth...);
    v("Default", s.isDefault...);
    v("Cancel", s.isCancel...);
    v("FillShape", s.fillShape...);
    v("Translucent", s.translucent...);
    v("ToolTipText", s.toolTip...);
    v("Chart", s.chart...);
}

template <class V, class... S>
    requires(IsForm<S> && ...)
void Props(V&& v, S&... s) {
    FieldProps(v, "Caption", s...);
    v("Left", s.left...);
    v("Top", s.top...);
    v("Width", s.width...);
    v("Height", s.height...);
    v("PictureId", s.picture...);
    v("TitleBar", s.titleBar...);
    v("Closable", s.closable...);
    v("ToolWindow", s.toolWindow...);
    v("Zoom", s.zoom...);
    v("MenuLayout", s.menuLayout...);
    v("Modal", s.modal...);
    v("Focus", s.focus...);
    v("Mark", s.mark...);
    v("MarkColor", s.markColor...);
}

// --- values as JSON: property_text.h's forms for colours and pointers,
// JSON's own for texts, flags, numbers and lists ---

Out ToJson(const std::string& v) { return v; }
Out ToJson(int v) { return v; }
Out ToJson(bool v) { return v; }
Out ToJson(Color v) { return ColorText(v); }
Out ToJson(Pointer v) { return PointerText(v); }
Out ToJson(ControlKind v) { return kKindNames[static_cast<std::size_t>(v)]; }
Out ToJson(Align v) { return kAlignNames[static_cast<std::size_t>(v)]; }
// JSON has no NaN nor infinity: such a point is null, read back as NaN.
Out ToJson(double v) { return std::isfinite(v) ? Out(v) : Out(nullptr); }
Out ToJson(const std::vector<std::string>& v) { return v; }
Out ToJson(const std::vector<double>& v) {
    Out a = Out::array();
    for (double x : v) a.push_back(ToJson(x));
    return a;
}
Out ToJson(const std::shared_ptr<const ChartData>& c) {
    if (!c) return nullptr;
    Out series = Out::array();
    for (const ChartSeries& s : c->series)
        series.push_back(Out{{"name", s.name}, {"color", ToJson(s.color)}, {"y", ToJson(s.y)}, {"base", ToJson(s.base)}});
    return Out{{"title", c->title},       {"xTitle", c->xTitle},     {"decimals", c->decimals},
               {"x", ToJson(c->x)},       {"series", series},        {"xMin", ToJson(c->xMin)},
               {"xMax", ToJson(c->xMax)}, {"yMin", ToJson(c->yMin)}, {"yMax", ToJson(c->yMax)},
               {"layout", c->layout},     {"revision", c->revision}};
}

bool FromJson(const In& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}
bool FromJson(const In& j, std::int64_t& v, std::int64_t least, std::int64_t most) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(most)) return false;
        v = static_cast<std::int64_t>(u);
    } else {
        v = j.get<std::int64_t>();
    }
    return v >= least && v <= most;
}
bool FromJson(const In& j, int& v) {
    std::int64_t n = 0;
    if (!FromJson(j, n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return false;
    v = static_cast<int>(n);
    return true;
}
bool FromJson(const In& j, std::uint64_t& v) {
    if (!j.is_number_unsigned()) return false;
    v = j.get<std::uint64_t>();
    return true;
}
bool FromJson(const In& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}
bool FromJson(const In& j, Color& v) {
    const auto c = j.is_string() ? ReadColorText(j.get_ref<const std::string&>()) : std::nullopt;
    if (c) v = *c;
    return c.has_value();
}
bool FromJson(const In& j, Pointer& v) {
    const auto p = j.is_string() ? ReadPointerText(j.get_ref<const std::string&>()) : std::nullopt;
    if (p) v = *p;
    return p.has_value();
}
template <class E, std::size_t N>
bool FromName(const In& j, E& v, const char* const (&names)[N]) {
    if (!j.is_string()) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (j.get_ref<const std::string&>() == names[i]) {
            v = static_cast<E>(i);
            return true;
        }
    return false;
}
bool FromJson(const In& j, ControlKind& v) { return FromName(j, v, kKindNames); }
bool FromJson(const In& j, Align& v) { return FromName(j, v, kAlignNames); }
bool FromJson(const In& j, double& v) {
    if (j.is_null()) v = std::numeric_limits<double>::quiet_NaN();
    else if (j.is_number()) v = j.get<double>();
    else return false;
    return true;
}
template <class T>
bool FromJson(const In& j, std::vector<T>& v) {
    if (!j.is_array()) return false;
    std::vector<T> read(j.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        if (!FromJson(j[i], read[i])) return false;
    v = std::move(read);
    return true;
}
// The members of a JSON object named in `keys`, each present and read.
template <class... T>
bool ReadMembers(const In& j, std::initializer_list<const char*> keys, T&... to) {
    if (!j.is_object() || j.size() != keys.size()) return false;
    auto key = keys.begin();
    auto one = [&](auto& member) {
        const auto it = j.find(*key++);
        return it != j.end() && FromJson(*it, member);
    };
    return (one(to) && ...);
}
bool FromJson(const In& j, std::shared_ptr<const ChartData>& v) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    const auto series = j.is_object() ? j.find("series") : j.end();
    if (series == j.end() || !series->is_array()) return false;
    In rest = j;
    rest.erase("series");
    auto c = std::make_shared<ChartData>();
    if (!ReadMembers(rest, {"title", "xTitle", "decimals", "x", "xMin", "xMax", "yMin", "yMax", "layout", "revision"},
                     c->title, c->xTitle, c->decimals, c->x, c->xMin, c->xMax, c->yMin, c->yMax, c->layout,
                     c->revision))
        return false;
    for (const In& s : *series) {
        ChartSeries read;
        if (!ReadMembers(s, {"name", "color", "y", "base"}, read.name, read.color, read.y, read.base)) return false;
        c->series.push_back(std::move(read));
    }
    v = std::move(c);
    return true;
}

// --- comparing: plain members compare as they are ---

template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
// NaN is a point a chart does not draw: two of them are the same.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Same(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}
bool Same(const std::shared_ptr<const ChartData>& a, const std::shared_ptr<const ChartData>& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    if (!(a->title == b->title && a->xTitle == b->xTitle && a->decimals == b->decimals && Same(a->x, b->x) &&
          Same(a->xMin, b->xMin) && Same(a->xMax, b->xMax) && Same(a->yMin, b->yMin) && Same(a->yMax, b->yMax) &&
          a->layout == b->layout && a->revision == b->revision && a->series.size() == b->series.size()))
        return false;
    for (std::size_t i = 0; i < a->series.size(); ++i) {
        const ChartSeries &x = a->series[i], &y = b->series[i];
        if (!(x.name == y.name && x.color == y.color && Same(x.y, y.y) && Same(x.base, y.base))) return false;
    }
    return true;
}

template <class S>
bool SameProps(const S& a, const S& b) {
    bool same = true;
    Props([&](const char*, const auto& x, const auto& y) { same = same && Same(x, y); }, a, b);
    return same;
}

// --- printing, as the driver's `print` shows a value ---

std::string Print(const std::string& v) { return QuotedText(v); }
std::string Print(int v) { return WholeText(v); }
std::string Print(bool v) { return FlagText(v); }
std::string Print(Color v) { return ColorText(v); }
std::string Print(const std::vector<std::string>& v) { return ListText(v); }
template <class T>
std::string Print(const T& v) {
    const Out j = ToJson(v);
    return j.is_string() ? j.get<std::string>() : j.dump();
}

// --- writing and reading a shot's properties ---

template <class S>
void WriteAll(Out& out, const S& shot) {
    Props([&](const char* name, const auto& x) { out[name] = ToJson(x); }, shot);
}

template <class S>
void WriteDiff(Out& out, const S& base, const S& now) {
    Props([&](const char* name, const auto& b, const auto& x) {
        if (!Same(b, x)) out[name] = ToJson(x);
    }, base, now);
}

// Reads the properties `j` names into `shot`; false for a property the
// game does not have, or a value not of its form. `reserved` members are
// the caller's.
template <class S>
bool ReadProps(S& shot, const In& j, std::size_t reserved) {
    if (!j.is_object()) return false;
    std::size_t read = 0;
    bool ok = true;
    Props([&](const char* name, auto& x) {
        if (!ok) return;
        const auto it = j.find(name);
        if (it == j.end()) return;
        ++read;
        ok = FromJson(*it, x);
    }, shot);
    return ok && read + reserved == j.size();
}

std::size_t Present(const In& j, std::initializer_list<const char*> keys) {
    std::size_t n = 0;
    for (const char* k : keys) n += j.contains(k);
    return n;
}

// --- one form's difference from a base: its layout, or what it was ---

bool SameNames(const std::vector<ControlShot>& a, const std::vector<ControlShot>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name) return false;
    return true;
}

void WriteFormDiff(Out& out, const FormShot& base, const FormShot& now) {
    WriteDiff(out, base, now);
    Out controls = Out::object();
    auto changed = [&](const ControlShot& b, const ControlShot& c) {
        if (b == c) return;
        Out diff = Out::object();
        WriteDiff(diff, b, c);
        controls[c.name] = std::move(diff);
    };
    if (SameNames(base.controls, now.controls)) {
        for (std::size_t i = 0; i < now.controls.size(); ++i) changed(base.controls[i], now.controls[i]);
    } else {
        std::unordered_map<std::string, const ControlShot*> before;
        for (const ControlShot& c : base.controls) before.emplace(c.name, &c);
        Out order = Out::array();
        for (const ControlShot& c : now.controls) {
            order.push_back(c.name);
            const auto it = before.find(c.name);
            if (it != before.end()) {
                changed(*it->second, c);
                before.erase(it);
            } else {
                Out whole = Out::object();
                WriteAll(whole, c);
                controls[c.name] = std::move(whole);
            }
        }
        for (const ControlShot& c : base.controls)
            if (before.count(c.name)) controls[c.name] = nullptr;
        out["controlOrder"] = std::move(order);
    }
    if (!controls.empty()) out["controls"] = std::move(controls);
}

// What a change has touched of one form, kept aside before it was touched:
// the form's own properties, single controls by their place, and the whole
// list of controls once a control comes, goes or moves.
struct FormUndo {
    std::optional<FormShot> own;  // the form without its controls
    std::vector<std::pair<std::size_t, ControlShot>> controls;
    std::optional<std::vector<ControlShot>> list;

    void KeepOwn(FormShot& form) {
        if (own) return;
        std::vector<ControlShot> controls;
        controls.swap(form.controls);
        own = form;
        controls.swap(form.controls);
    }
    void KeepControl(const FormShot& form, std::size_t at) {
        if (list) return;  // the whole list is kept already
        for (const auto& kept : controls)
            if (kept.first == at) return;
        controls.emplace_back(at, form.controls[at]);
    }
    void KeepList(const FormShot& form) {
        if (!list) list = form.controls;
    }
    // Puts the form back as it was before the first change.
    void Restore(FormShot& form) {
        if (list) form.controls = std::move(*list);
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) form.controls[it->first] = std::move(it->second);
        if (own) {
            own->controls.swap(form.controls);
            form = std::move(*own);
        }
    }
};

// Applies a form's difference as WriteFormDiff writes it; false (and `form`
// half changed: `undo`, when given, puts it back) when it is not that.
bool ApplyFormDiff(FormShot& form, const In& j, FormUndo* undo = nullptr) {
    if (undo) undo->KeepOwn(form);
    if (!ReadProps(form, j, Present(j, {"op", "name", "controls", "controlOrder"}))) return false;
    if (const auto it = j.find("controls"); it != j.end()) {
        if (!it->is_object()) return false;
        for (const auto& [name, diff] : it->items()) {
            const auto c = std::find_if(form.controls.begin(), form.controls.end(),
                                        [&](const ControlShot& x) { return x.name == name; });
            if (diff.is_null()) {
                if (c == form.controls.end()) return false;
                if (undo) undo->KeepList(form);
                form.controls.erase(c);
            } else if (c != form.controls.end()) {
                if (undo) undo->KeepControl(form, static_cast<std::size_t>(c - form.controls.begin()));
                if (!ReadProps(*c, diff, 0)) return false;
            } else {
                ControlShot added;
                added.name = name;
                if (!ReadProps(added, diff, 0)) return false;
                if (undo) undo->KeepList(form);
                form.controls.push_back(std::move(added));
            }
        }
    }
    if (const auto it = j.find("controlOrder"); it != j.end()) {
        std::vector<std::string> order;
        if (!FromJson(*it, order) || order.size() != form.controls.size()) return false;
        std::unordered_map<std::string, std::size_t> at;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!at.emplace(order[i], i).second) return false;
        for (const ControlShot& c : form.controls)
            if (!at.count(c.name)) return false;
        if (undo) undo->KeepList(form);
        std::vector<ControlShot> sorted(order.size());
        for (ControlShot& c : form.controls) sorted[at.find(c.name)->second] = std::move(c);
        form.controls = std::move(sorted);
    }
    return true;
}

// --- the layouts: each form as its constructor builds it, once per name ---

// A renderer that shows nothing, for the scratch session the layouts are
// built on.
class Blank : public Renderer {
public:
    Answer MsgBox(Icon, Buttons, const std::string&, const std::string&) override { return Answer::Cancel; }
    void RunModal(Form&) override {}
};

// Every member a control's shot copies, beside its place in the shot: one
// list takes a shot and compares a live control with an earlier shot.
template <class V, class S>
void ControlMembers(V&& v, const Control& c, S& s) {
    v(c.name, s.name);
    v(c.kind, s.kind);
    v(c.left, s.left);
    v(c.top, s.top);
    v(c.width, s.width);
    v(c.height, s.height);
    v(*c.f, s.field);
    v(c.font, s.font);
    v(c.align, s.align);
    v(c.transparent, s.transparent);
    v(c.border, s.border);
    v(c.wordWrap, s.wordWrap);
    v(c.maxLength, s.maxLength);
    v(c.list, s.list);
    v(c.min, s.min);
    v(c.max, s.max);
    v(c.smallChange, s.smallChange);
    v(c.largeChange, s.largeChange);
    v(c.picture, s.picture);
    v(c.cells, s.cells);
    v(c.interval, s.interval);
    v(c.lineWidth, s.lineWidth);
    v(c.isDefault, s.isDefault);
    v(c.isCancel, s.isCancel);
    v(c.fillShape, s.fillShape);
    v(c.translucent, s.translucent);
    v(c.toolTip, s.toolTip);
}

template <class V, class S>
void FormMembers(V&& v, const Form& f, S& s) {
    v(f.Name(), s.name);
    v(*f.f, s.field);
    v(f.left, s.left);
    v(f.top, s.top);
    v(f.width, s.width);
    v(f.height, s.height);
    v(f.picture, s.picture);
    v(f.titleBar, s.titleBar);
    v(f.closable, s.closable);
    v(f.toolWindow, s.toolWindow);
    v(f.zoom, s.zoom);
    v(f.menuLayout, s.menuLayout);
    v(f.modal, s.modal);
    v(f.focus, s.focus);
}

bool Same(const Field& a, const Field& b) {
    return a.text == b.text && a.back == b.back && a.fore == b.fore && a.tag == b.tag && a.enabled == b.enabled &&
           a.visible == b.visible && a.value == b.value && a.picture == b.picture && a.pointer == b.pointer &&
           a.underline == b.underline;
}
bool Same(const Font& a, const Font& b) {
    return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

const auto kCopy = [](const auto& from, auto& to) { to = from; };

ControlShot Take(const Control& c) {
    ControlShot s;
    ControlMembers(kCopy, c, s);
    if (c.chart) s.chart = std::make_shared<const ChartData>(*c.chart);
    return s;
}

FormShot Take(Form& f) {
    FormShot s;
    FormMembers(kCopy, f, s);
    if (f.mark) std::tie(s.mark, s.markColor) = f.mark();
    s.controls.reserve(f.Controls().size());
    for (const auto& c : f.Controls()) s.controls.push_back(Take(*c));
    return s;
}

// True when the live control shows what its shot holds; nothing is copied.
bool Shows(const Control& c, const ControlShot& s) {
    bool same = true;
    ControlMembers([&](const auto& live, const auto& shot) { same = same && Same(live, shot); }, c, s);
    // The live chart seen through a pointer that owns nothing: no copy.
    return same && Same(std::shared_ptr<const ChartData>(std::shared_ptr<const ChartData>(), c.chart.get()), s.chart);
}

bool Shows(const Form& f, const FormShot& s) {
    bool same = true;
    FormMembers([&](const auto& live, const auto& shot) { same = same && Same(live, shot); }, f, s);
    if (!same || f.Controls().size() != s.controls.size()) return false;
    std::string mark;
    Color markColor = 0;
    if (f.mark) std::tie(mark, markColor) = f.mark();
    if (mark != s.mark || markColor != s.markColor) return false;
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        if (!Shows(*f.Controls()[i], s.controls[i])) return false;
    return true;
}

struct Layout {
    std::string json;
    std::shared_ptr<const FormShot> shot;
};

// Null for a name the game does not have.
const Layout* FindLayout(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<Layout>> made;
    const std::lock_guard lock(mutex);
    if (const auto it = made.find(name); it != made.end()) return it->second ? &*it->second : nullptr;
    std::optional<Layout>& layout = made[name];
    try {
        Blank blank;
        Session scratch(blank);
        if (auto form = CreateForm(scratch, name)) {
            auto shot = std::make_shared<const FormShot>(Take(*form));
            Out j = Out::object();
            j["name"] = name;
            WriteAll(j, *shot);
            Out controls = Out::array();
            for (const ControlShot& c : shot->controls) {
                Out one = Out::object();
                one["name"] = c.name;
                WriteAll(one, c);
                controls.push_back(std::move(one));
            }
            j["controls"] = std::move(controls);
            layout = Layout{j.dump(), std::move(shot)};
        }
    } catch (...) {
        layout.reset();  // a form that cannot be built has no layout
    }
    return layout ? &*layout : nullptr;
}

// What a form's difference is taken from: its layout, or a bare form of
// that name when the game has none.
std::shared_ptr<const FormShot> BaseOf(const std::string& name) {
    if (const Layout* layout = FindLayout(name)) return layout->shot;
    auto bare = std::make_shared<FormShot>();
    bare->name = name;
    return bare;
}

Out FormEntry(const FormShot& now, const char* op) {
    Out entry = Out::object();
    if (op) entry["op"] = op;
    entry["name"] = now.name;
    WriteFormDiff(entry, *BaseOf(now.name), now);
    return entry;
}

// Reads a layout as LayoutJson writes it.
std::optional<FormShot> ReadLayout(const std::string& name, const std::string& text) {
    const In j = In::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("controls") || !j["controls"].is_array()) return std::nullopt;
    FormShot form;
    if (!FromJson(j["name"], form.name) || form.name != name || !ReadProps(form, j, 2)) return std::nullopt;
    for (const In& c : j["controls"]) {
        ControlShot control;
        if (!c.is_object() || !c.contains("name") || !FromJson(c["name"], control.name) || !ReadProps(control, c, 1))
            return std::nullopt;
        form.controls.push_back(std::move(control));
    }
    return form;
}

}  // namespace

bool operator==(const ControlShot& a, const ControlShot& b) { return a.name == b.name && SameProps(a, b); }

bool operator==(const FormShot& a, const FormShot& b) {
    return a.name == b.name && SameProps(a, b) && a.controls == b.controls;
}

FormsShot ShootOpenForms(Session& session, const FormsShot* last) {
    FormsShot shot;
    const std::vector<Form*> open = session.OpenForms();  // a refresh must not move the loop
    shot.forms.reserve(open.size());
    for (Form* form : open) {
        if (form->onRefresh) form->onRefresh();
        // A form under a modal one takes no pointer: its hints catch up when
        // it is uncovered (they are most of a shot's cost).
        if (form->onHints && !session.IsCovered(*form)) form->onHints();
        const std::shared_ptr<const FormShot>* before = nullptr;
        if (last)
            for (const auto& b : last->forms)
                if (b->name == form->Name()) before = &b;
        // An unchanged form is compared in place, never copied.
        shot.forms.push_back(before && Shows(*form, **before) ? *before : std::make_shared<const FormShot>(Take(*form)));
    }
    return shot;
}

std::string FormsJson(const FormsShot& now) {
    Out forms = Out::array();
    for (const auto& form : now.forms) forms.push_back(FormEntry(*form, nullptr));
    return forms.dump();
}

namespace {

// ChangesJson's work; `patched` holds the entries of forms changed in place
// (the same shot before and after), by the shot.
std::string Changes(const FormsShot& before, const FormsShot& after,
                    const std::vector<std::pair<const FormShot*, Out>>& patched) {
    auto find = [](const FormsShot& in, const std::string& name) -> const FormShot* {
        for (const auto& f : in.forms)
            if (f->name == name) return f.get();
        return nullptr;
    };
    Out changes = Out::array();
    std::vector<std::string> order;
    for (const auto& f : before.forms) {
        if (find(after, f->name)) order.push_back(f->name);
        else changes.push_back(Out{{"op", "close"}, {"name", f->name}});
    }
    for (const auto& f : after.forms) {
        if (find(before, f->name)) continue;
        changes.push_back(FormEntry(*f, "open"));
        order.push_back(f->name);
    }
    std::vector<std::string> names;
    for (const auto& f : after.forms) names.push_back(f->name);
    if (order != names) changes.push_back(Out{{"op", "order"}, {"names", names}});
    for (const auto& f : after.forms) {
        const auto in = std::find_if(patched.begin(), patched.end(), [&](const auto& p) { return p.first == f.get(); });
        if (in != patched.end()) {
            changes.push_back(in->second);
            continue;
        }
        const FormShot* was = find(before, f->name);
        if (!was || was == f.get() || *was == *f) continue;
        Out entry = Out{{"op", "change"}, {"name", f->name}};
        WriteFormDiff(entry, *was, *f);
        changes.push_back(std::move(entry));
    }
    return changes.dump();
}

// Brings `shot` to the live form in place, writing into `entry` what
// WriteFormDiff would write; false (and nothing touched) when the controls
// no longer stand where they stood.
bool Patch(Out& entry, FormShot& shot, Form& form) {
    const auto& live = form.Controls();
    if (live.size() != shot.controls.size()) return false;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i]->name != shot.controls[i].name) return false;
    FormShot head;
    FormMembers(kCopy, form, head);
    if (form.mark) std::tie(head.mark, head.markColor) = form.mark();
    WriteDiff(entry, shot, head);
    head.controls = std::move(shot.controls);
    shot = std::move(head);
    Out controls = Out::object();
    for (std::size_t i = 0; i < live.size(); ++i) {
        ControlShot& was = shot.controls[i];
        if (Shows(*live[i], was)) continue;
        ControlShot now = Take(*live[i]);
        Out diff = Out::object();
        WriteDiff(diff, was, now);
        if (!diff.empty()) controls[now.name] = std::move(diff);
        was = std::move(now);
    }
    if (!controls.empty()) entry["controls"] = std::move(controls);
    return true;
}

// Runs what a form does before it is shown or read, as a renderer would.
void Refresh(Session& session, Form& form) {
    if (form.onRefresh) form.onRefresh();
    // A form under a modal one takes no pointer: its hints catch up when
    // it is uncovered (they are most of a shot's cost).
    if (form.onHints && !session.IsCovered(form)) form.onHints();
}

}  // namespace

std::string ChangesJson(const FormsShot& before, const FormsShot& after) { return Changes(before, after, {}); }

std::string ShotKeeper::Update(Session& session) {
    const std::vector<Form*> open = session.OpenForms();  // a refresh must not move the loop
    FormsShot now;
    std::vector<std::shared_ptr<FormShot>> own;
    std::vector<std::pair<const FormShot*, Out>> patched;
    now.forms.reserve(open.size());
    own.reserve(open.size());
    for (Form* form : open) {
        Refresh(session, *form);
        std::shared_ptr<FormShot> kept;
        for (const auto& k : own_)
            if (k->name == form->Name()) kept = k;
        // Held by shot_, own_ and `kept` alone, it changes where no one sees.
        Out entry = Out{{"op", "change"}, {"name", form->Name()}};
        if (kept && kept.use_count() == 3 && Patch(entry, *kept, *form)) {
            if (entry.size() > 2) patched.emplace_back(kept.get(), std::move(entry));
        } else if (!kept || !Shows(*form, *kept)) {
            kept = std::make_shared<FormShot>(Take(*form));
        }
        now.forms.push_back(kept);
        own.push_back(std::move(kept));
    }
    std::string changes = Changes(shot_, now, patched);
    shot_ = std::move(now);
    own_ = std::move(own);
    return changes;
}

std::optional<std::string> LayoutJson(const std::string& name) {
    const Layout* layout = FindLayout(name);
    if (!layout) return std::nullopt;
    return layout->json;
}

// --- the client's side ---

struct FormMirror::Impl {
    Layouts layouts;
    std::vector<FormShot> open;
    std::map<std::string, std::optional<FormShot>> bases;  // read layouts, by name

    // The layout a form opens from; nothing when its text is not a layout.
    const FormShot* Base(const std::string& name) {
        auto it = bases.find(name);
        if (it == bases.end()) {
            std::optional<FormShot> base;
            if (const auto text = layouts(name)) {
                base = ReadLayout(name, *text);
            } else {
                base.emplace();
                base->name = name;
            }
            it = bases.emplace(name, std::move(base)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    // A form as an entry of FormsJson (or an "open" change) describes it.
    std::optional<FormShot> Opened(const In& entry) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return std::nullopt;
        const FormShot* base = Base(entry["name"].get<std::string>());
        if (!base) return std::nullopt;
        FormShot form = *base;
        if (!ApplyFormDiff(form, entry)) return std::nullopt;
        return form;
    }
};

FormMirror::FormMirror(Layouts layouts) : impl_(std::make_unique<Impl>()) {
    impl_->layouts = layouts ? std::move(layouts) : Layouts(LayoutJson);
}

FormMirror::~FormMirror() = default;

bool FormMirror::Reset(const std::string& formsJson) {
    const In j = In::parse(formsJson, nullptr, false);
    if (!j.is_array()) return false;
    std::vector<FormShot> open;
    for (const In& entry : j) {
        auto form = impl_->Opened(entry);
        if (!form || entry.contains("op")) return false;
        for (const FormShot& f : open)
            if (f.name == form->name) return false;
        open.push_back(std::move(*form));
    }
    impl_->open = std::move(open);
    return true;
}

bool FormMirror::Apply(const std::string& changesJson) {
    const In j = In::parse(changesJson, nullptr, false);
    if (!j.is_array()) return false;
    // The forms change where they stand, each touched part kept aside first
    // (copying every form for each change cost a far client more than all
    // the rest of reading it); a bad change puts them all back. `open`
    // points at the forms as they will stand, the new ones in `opened`.
    std::vector<FormShot*> open;
    for (FormShot& f : impl_->open) open.push_back(&f);
    std::deque<FormShot> opened;
    std::map<FormShot*, FormUndo> undo;
    const auto applied = [&] {
        for (const In& entry : j) {
            std::string op, name;
            if (!entry.is_object() || !entry.contains("op") || !FromJson(entry["op"], op)) return false;
            if (op == "order") {
                std::vector<std::string> names;
                if (entry.size() != 2 || !entry.contains("names") || !FromJson(entry["names"], names) ||
                    names.size() != open.size())
                    return false;
                std::vector<FormShot*> sorted;
                for (const std::string& n : names) {
                    const auto it = std::find_if(open.begin(), open.end(),
                                                 [&](const FormShot* f) { return f && f->name == n; });
                    if (it == open.end()) return false;
                    sorted.push_back(*it);
                    *it = nullptr;  // taken; a name given twice finds nothing the second time
                }
                open = std::move(sorted);
                continue;
            }
            if (!entry.contains("name") || !FromJson(entry["name"], name)) return false;
            const auto it = std::find_if(open.begin(), open.end(), [&](const FormShot* f) { return f->name == name; });
            if (op == "close") {
                if (it == open.end() || entry.size() != 2) return false;
                open.erase(it);
            } else if (op == "open") {
                auto form = impl_->Opened(entry);
                if (it != open.end() || !form) return false;
                open.push_back(&opened.emplace_back(std::move(*form)));
            } else if (op == "change") {
                if (it == open.end() || !ApplyFormDiff(**it, entry, &undo[*it])) return false;
            } else {
                return false;
            }
        }
        return true;
    }();
    if (!applied) {
        for (auto& [form, kept] : undo) kept.Restore(*form);
        return false;
    }
    std::vector<FormShot> now;
    now.reserve(open.size());
    for (FormShot* f : open) now.push_back(std::move(*f));
    impl_->open = std::move(now);
    return true;
}

std::vector<std::string> FormMirror::Open() const {
    std::vector<std::string> names;
    for (const FormShot& f : impl_->open) names.push_back(f.name);
    return names;
}

const std::vector<FormShot>& FormMirror::Forms() const { return impl_->open; }

std::optional<std::string> FormMirror::Property(const std::string& form, const std::string& control,
                                                const std::string& property) const {
    const auto f = std::find_if(impl_->open.begin(), impl_->open.end(),
                                [&](const FormShot& x) { return x.name == form; });
    if (f == impl_->open.end()) return std::nullopt;
    std::optional<std::string> printed;
    const auto look = [&](const char* name, const auto& value) {
        if (!printed && property == name) printed = Print(value);
    };
    if (control.empty()) {
        Props(look, *f);
        return printed;
    }
    for (const ControlShot& c : f->controls)
        if (c.name == control) Props(look, c);
    return printed;
}

bool FormMirror::Matches(const FormsShot& shot) const {
    if (shot.forms.size() != impl_->open.size()) return false;
    for (std::size_t i = 0; i < shot.forms.size(); ++i)
        if (!(impl_->open[i] == *shot.forms[i])) return false;
    return true;
}

}  // namespace korval
