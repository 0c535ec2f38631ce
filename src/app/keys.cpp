#include "app/keys.h"

#include <utility>

namespace korval {

namespace {

// Keys whose code does not follow from their character.
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},        {Qt::Key_AltGr, 18},       {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},        {Qt::Key_Home, 36},        {Qt::Key_Left, 37},        {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},      {Qt::Key_Down, 40},        {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},     {Qt::Key_Meta, 91},        {Qt::Key_Super_L, 91},     {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},       {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
    // Punctuation keys of a US or Brazilian keyboard, shifted or not.
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},      {Qt::Key_Ccedilla, 186},   {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},      {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},  {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Dead_Acute, 219}, {Qt::Key_Dead_Grave, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},       {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},  {Qt::Key_Dead_Tilde, 222}, {Qt::Key_Dead_Circumflex, 222},
    {Qt::Key_Dead_Diaeresis, 54},
};

// The digit keys shifted, on a US keyboard: ! @ # $ % ^ & * ( ) are 1..9, 0.
constexpr std::pair<int, int> kShiftedDigits[] = {
    {Qt::Key_Exclam, 49},     {Qt::Key_At, 50},        {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},  {Qt::Key_ParenRight, 48},
};

// The keypad, with Num Lock on: digits and operators.
constexpr std::pair<int, int> kKeypad[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

}  // namespace

int VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        for (auto [k, code] : kKeypad)
            if (k == key) return code;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    if (!keypad) {
        for (auto [k, code] : kShiftedDigits)
            if (k == key) return code;
    }
    for (auto [k, code] : kNamedKeys)
        if (k == key) return code;
    // Accented letters of a Latin keyboard come as their own keys.
    switch (key) {
        case Qt::Key_Aacute: case Qt::Key_Agrave: case Qt::Key_Acircumflex: case Qt::Key_Atilde: return 65;
        case Qt::Key_Eacute: case Qt::Key_Egrave: case Qt::Key_Ecircumflex: return 69;
        case Qt::Key_Iacute: return 73;
        case Qt::Key_Oacute: case Qt::Key_Ocircumflex: case Qt::Key_Otilde: return 79;
        case Qt::Key_Uacute: case Qt::Key_Udiaeresis: return 85;
        default: break;
    }
    return -1;
}

}  // namespace korval
