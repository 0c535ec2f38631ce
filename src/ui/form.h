// Form models: every window of the game as plain data plus event handlers.
//
// A form holds its controls, named as the game names them ("Label13(2)",
// "Text1", "Command4"), with geometry in twips and their properties. Both
// renderers (the Qt window and the script driver) draw and drive the same
// models; handlers only correct input and call the rules.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/field.h"
#include "ui/chart.h"
#include "ui/named_field.h"

namespace korval {

struct Game;
class Session;

enum class ControlKind { Label, Button, TextBox, ComboBox, HScrollBar, CheckBox, Image, PictureBox, Line, Shape, Timer, Chart };
enum class Align { Left, Center, Right };
enum class Event { Click, Change, GotFocus, LostFocus, MouseMove, MouseDown, Timer, Count };

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
};

struct EventArgs {
    int x = 0;  // twips inside the control, for MouseDown
    int y = 0;
};

using Handler = std::function<void(const EventArgs&)>;

struct Control {
    std::string name;  // "Label13(2)", or "Text1"
    ControlKind kind = ControlKind::Label;
    // Twips. A line runs from (left, top) to (left + width, top + height).
    int left = 0, top = 0, width = 0, height = 0;

    Field own;
    Field* f = &own;  // board controls point into GameState instead

    Font font;
    Align align = Align::Left;
    bool transparent = false;  // no background of its own
    bool border = false;
    bool wordWrap = true;
    int maxLength = 0;         // text boxes; 0 = no limit
    std::vector<std::string> list;  // drop-down items; the chosen one is in f->text
    int min = 0, max = 0, smallChange = 1, largeChange = 1;  // scroll bar
    std::string picture;       // picture id, painted by the renderer
    int cells = 1;             // cells of a picture strip
    int interval = 0;          // timers, milliseconds
    int lineWidth = 1;         // lines and shapes, pixels
    bool isDefault = false;    // Enter presses it
    bool isCancel = false;     // Escape presses it
    bool fillShape = false;    // a shape painted with its back colour
    bool translucent = false;  // a shape drawn see-through
    std::string toolTip;       // the hint shown when the pointer rests on it
    std::shared_ptr<ChartData> chart;  // a chart control's series and axes

    std::array<Handler, static_cast<std::size_t>(Event::Count)> on;

    const std::string& Text() const { return f->text; }
    bool Has(Event e) const { return static_cast<bool>(on[static_cast<std::size_t>(e)]); }
};

class Form {
public:
    Form(Session& session, std::string name);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }

    // --- properties ---
    Field own;
    Field* f = &own;  // caption in text, back colour, tag
    int left = 0, top = 0, width = 0, height = 0;  // twips, the inside of the window
    std::string picture;     // background picture id
    bool keyPreview = false; // the form sees every key before its controls
    bool titleBar = true;    // a title bar with the caption (no buttons unless closable)
    bool closable = false;   // the title bar's close button
    bool toolWindow = false;
    // A tool window short of room on the screen is drawn at this part of the
    // game's scale; its place (left, top) stays in the game's twips.
    double zoom = 1;
    std::string closeControl;  // see CloseControl()
    // The popup menu as the game lays it out: its items in order, "-" for a
    // separator. Items offered by a PopupMenu call are enabled, the others
    // greyed.
    std::vector<std::string> menuLayout;

    // --- controls ---
    Control& Add(ControlKind kind, const std::string& name, int left, int top, int width, int height,
                 const std::string& text = "");
    Control* Find(const std::string& name);
    Control& operator[](const std::string& name);
    // The own field of a control: what the form itself shows there.
    Field& Own(const std::string& control) { return (*this)[control].own; }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    // The buttons Enter and Escape press: the shown one of each kind.
    Control* DefaultButton();
    Control* CancelButton();
    // What the window manager's close (title-bar button, Alt+F4) clicks:
    // `closeControl` when named, else the cancel button; null for nothing.
    Control* CloseControl();

    // --- named fields: what the form keeps of its own beside its controls ---
    // A field's name is taken by no control. Declared once, in the constructor.
    NamedField& Declare(const std::string& name, NamedField::Value initial, NamedField::Value least,
                        NamedField::Value most);
    NamedField* FindField(const std::string& name);
    const std::vector<std::unique_ptr<NamedField>>& Fields() const { return fields_; }
    // A declared field's value, of the kind it was declared with.
    std::int64_t Whole(const std::string& field) { return std::get<std::int64_t>(Named(field).value); }
    float Single(const std::string& field) { return std::get<float>(Named(field).value); }
    Money Amount(const std::string& field) { return std::get<Money>(Named(field).value); }
    void SetWhole(const std::string& field, std::int64_t v) { Set<std::int64_t>(field, v); }
    void SetSingle(const std::string& field, float v) { Set<float>(field, v); }
    void SetAmount(const std::string& field, Money v) { Set<Money>(field, v); }

    // Sets a text box's or label's text; a changed text raises Change, which
    // may set the text again (as typing would, nested).
    void SetText(Control& c, const std::string& text);
    void On(const std::string& control, Event e, Handler h);
    void OnClick(const std::string& control, std::function<void()> h);

    // --- form events ---
    std::function<void()> onLoad, onActivate, onUnload;
    std::function<void(int key)> onKeyDown;  // with keyPreview
    std::function<void()> onMouseMove;       // over the bare background
    std::function<void(int x, int y)> onMouseDown;
    std::function<void()> onClick;
    // The window manager's close (title-bar button, Alt+F4): when set, it
    // runs in place of a click on CloseControl().
    std::function<void()> onCloseWindow;
    std::function<void(const std::string& item)> onMenu;
    // Recomputes the hints that depend on the game (why a click is refused);
    // run before the hints are shown or read.
    std::function<void()> onHints;
    // The control a window marks as the players' current choice (the player
    // whose turn it is) and the colour of the mark; an empty name for none.
    std::function<std::pair<std::string, Color>()> mark;
    // Before a renderer shows or reads the model: a form that mirrors the
    // game as it goes on (the charts) catches up here.
    std::function<void()> onRefresh;

    // --- lifecycle, kept by the session ---
    bool loaded = false;
    bool visible = false;
    bool modal = false;
    std::string focus;  // the control that should have the focus

    Session& session;
    Game& g;

    // Places the window at an offset in twips from the board's corner.
    void PlaceFromBoard(int down, int right);
    // Centres the window; `extraHeight` is taken off the free height first.
    void CentreOnScreen(int extraHeight = 0, int extraWidth = 0);

private:
    NamedField& Named(const std::string& field);
    template <class T>
    void Set(const std::string& field, T v) {
        std::get<T>(Named(field).value) = v;  // the kind it was declared with
    }

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    // The controls by the name they were added with: the board has some 300,
    // and its hints look a few dozen of them up after every event.
    std::unordered_map<std::string, Control*> byName_;
    std::vector<std::unique_ptr<NamedField>> fields_;
    int changeDepth_ = 0;
};

// Raises an event on a control (the renderers call this for the players).
void Fire(Control& c, Event e, const EventArgs& args = {});

// The name of element i of a control array: Idx("Label13", 2) is "Label13(2)".
inline std::string Idx(const std::string& base, int i) { return base + "(" + std::to_string(i) + ")"; }

// A text cut to a text box's maximum length; characters, not bytes, count.
std::string CutToMaxLength(const std::string& text, int maxLength);

}  // namespace korval
