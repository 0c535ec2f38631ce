// One window control's changeable state: its text, colours, tag and flags.
// Board fields keep their Field inside GameState; the board's controls only
// point at it, so rules, tests and both renderers see the same values.
#pragma once

#include <cstdint>
#include <string>

namespace korval {

using Color = std::uint32_t;  // 0xRRGGBB

namespace colors {
inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color DarkRed = 0x400000;        // board background, "no loan"
inline constexpr Color Red = 0xFF0000;
inline constexpr Color Player1 = 0xFFFF80;
inline constexpr Color Player2 = 0x80FF80;
inline constexpr Color Player3 = 0x80FFFF;
inline constexpr Color PaleYellow = 0xFFFFC0;
inline constexpr Color PaleGreen = 0xC0FFC0;
inline constexpr Color PaleCyan = 0xC0FFFF;
inline constexpr Color LightBlue = 0xC0C0FF;
inline constexpr Color Olive = 0x808000;
inline constexpr Color ButtonFace = 0xC0C0C0;
inline constexpr Color Grey = 0x404040;
inline constexpr Color Green = 0x008000;
inline constexpr Color Blue = 0x0000FF;
}  // namespace colors

inline Color PlayerColor(int p) {
    return p == 1 ? colors::Player1 : p == 2 ? colors::Player2 : colors::Player3;
}

enum class Pointer { Default, Hand, Busy, Custom };

struct Field {
    std::string text;
    Color back = colors::ButtonFace;
    Color fore = colors::Black;
    std::string tag;
    bool enabled = true;
    bool visible = true;
    int value = 0;        // check box 0/1, scroll bar position
    int picture = 0;      // cell of a picture strip
    Pointer pointer = Pointer::Default;
    bool underline = false;
};

}  // namespace korval
