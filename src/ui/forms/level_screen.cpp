// FNiVeL: the difficulty screen, with its picture of levels and the typed
// code of the hidden level.
#include <algorithm>
#include <array>

#include "core/game.h"
#include "core/key_codes.h"
#include "core/levels.h"
#include "turn/new_game.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// The marker's top on the screen for each band of the level picture.
constexpr std::array<int, kLevelBands.size()> kMarkerTops = {660, 1065, 1440, 1860, 2280, 2715, 3150};

struct Level {
    int code;
    int markerTop;
    int bandFrom, bandTo;  // pointer Y inside the picture, both ends excluded
};

constexpr std::array<Level, kLevelBands.size()> MakeLevels() {
    std::array<Level, kLevelBands.size()> levels{};
    for (std::size_t k = 0; k < levels.size(); ++k)
        levels[k] = {kLevelBands[k].code, kMarkerTops[k], kLevelBands[k].top, kLevelBands[k].bottom};
    return levels;
}
constexpr std::array<Level, kLevelBands.size()> kLevels = MakeLevels();

const char* const kChoose = "Selecione o nível de dificuldade desejado.";
const char* const kHiddenCode = "84657378798368";

class LevelScreen : public Form {
public:
    explicit LevelScreen(Session& s) : Form(s, "FNiVeL") {
        f->back = colors::Black;
        width = 2730;
        height = 4050;
        titleBar = false;
        keyPreview = true;
        Label(*this, "Label1", 60, 60, 2610, 585, kChoose, colors::White, Align::Center, true).font.bold = true;
        Control& picture = Add(ControlKind::Image, "Image1", 240, 720, 2250, 2895);
        picture.picture = "levels";
        picture.own.pointer = Pointer::Hand;
        Control& marker = Add(ControlKind::Shape, "Shape1", 83, 1440, 2565, 465);
        marker.translucent = true;
        marker.fillShape = true;
        marker.own.back = 0xFFFF00;
        marker.own.fore = 0xFFFF00;
        Control& ok = Button(*this, "Command1", 840, 3660, 1050, 330, "Ok");
        ok.isDefault = true;
        ok.isCancel = true;

        onLoad = [this] {
            if (Form* start = session.FindOpen("FIniCiaL")) {
                top = start->top + 1050;
                left = start->left + 3330;
            }
            if (g.s.DifficultyLevel == kSuperfacil) {
                session.Close(Name());
                return;
            }
            for (const Level& level : kLevels)
                if (level.code == g.s.DifficultyLevel) (*this)["Shape1"].top = level.markerTop;
        };
        onKeyDown = [this](int key) {
            // The arrows move the choice up and down the picture; Enter
            // presses "Ok".
            if (key == key::Up || key == key::Down) Step(key == key::Up ? -1 : 1);
            TypeKey(key);
        };
        On("Image1", Event::MouseDown, [this](const EventArgs& a) { ChooseLevel(a.y); });
        OnClick("Command1", [this] { session.Close(Name()); });
    }

private:
    void ChooseLevel(int y) {
        for (const Level& level : kLevels)
            if (y > level.bandFrom && y < level.bandTo) return Choose(level);
    }

    // The level above or below the one chosen (from Médio when the hidden
    // level is chosen), as a click on it.
    void Step(int by) {
        int at = 2;
        for (int k = 0; k < static_cast<int>(kLevels.size()); ++k)
            if (kLevels[static_cast<std::size_t>(k)].code == g.s.DifficultyLevel) at = k;
        const int to = std::clamp(at + by, 0, static_cast<int>(kLevels.size()) - 1);
        if (to != at || g.s.DifficultyLevel == kSuperfacil) Choose(kLevels[static_cast<std::size_t>(to)]);
    }

    void Choose(const Level& level) {
        (*this)["Shape1"].top = level.markerTop;
        (*this)["Shape1"].own.visible = true;
        g.s.DifficultyLevel = static_cast<std::uint8_t>(level.code);
        session.PlayCue("Calc00");
        Form* start = session.FindOpen("FIniCiaL");
        if (start && !(*start)["Label1"].own.enabled) {
            (*this)["Label1"].own.text = kChoose;
            Field& link = (*start)["Label1"].own;
            link.enabled = true;
            link.back = colors::Grey;
        }
    }

    void TypeKey(int key) {
        std::string& buffer = f->tag;  // LevelKeyBuffer
        buffer += std::to_string(key);
        if (buffer.size() > 14) buffer.erase(0, buffer.size() - 14);
        if (buffer != kHiddenCode) return;
        g.s.DifficultyLevel = kSuperfacil;
        (*this)["Label1"].own.text = "Nível de dificuldade SUPERFÁCIL";
        // The hidden level is on no line of the picture: the marker leaves it.
        (*this)["Shape1"].own.visible = false;
        if (Form* start = session.FindOpen("FIniCiaL")) {
            Field& link = (*start)["Label1"].own;
            link.back = 0x800080;
            link.enabled = false;
        }
    }
};

}  // namespace

std::unique_ptr<Form> MakeLevelScreen(Session& s) { return std::make_unique<LevelScreen>(s); }

}  // namespace korval
