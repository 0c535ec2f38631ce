/*
 * Turns a Qt key and its modifiers into a game key code through a fixed order of checks: keypad
 * digits and operators when the keypad modifier is set, then the letter, digit and function-key
 * ranges, then the shifted US digits (not for keypad keys), then the named keys, then accented
 * letters folded onto their base letter. Each table is searched in order and the first match wins.
 * Several Qt keys (Asterisk, Plus, Minus, Period, Comma, Slash) sit in more than one table, so the
 * order of the checks decides their code. Any other key gives key::None.
 */
#include "app/keys.h"

#include <utility>

#include "core/key_codes.h"

namespace korval {

namespace {

// Keys whose code does not follow from their character.
constexpr std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, key::Backspace},
    {Qt::Key_Tab, key::Tab},
    {Qt::Key_Backtab, key::Tab},
    {Qt::Key_Clear, key::Clear},
    {Qt::Key_Return, key::Enter},
    {Qt::Key_Enter, key::Enter},
    {Qt::Key_Shift, key::Shift},
    {Qt::Key_Control, key::Control},
    {Qt::Key_Alt, key::Alt},
    {Qt::Key_AltGr, key::Alt},
    {Qt::Key_Pause, key::Pause},
    {Qt::Key_CapsLock, key::CapsLock},
    {Qt::Key_Escape, key::Escape},
    {Qt::Key_Space, key::Space},
    {Qt::Key_PageUp, key::PageUp},
    {Qt::Key_PageDown, key::PageDown},
    {Qt::Key_End, key::End},
    {Qt::Key_Home, key::Home},
    {Qt::Key_Left, key::Left},
    {Qt::Key_Up, key::Up},
    {Qt::Key_Right, key::Right},
    {Qt::Key_Down, key::Down},
    {Qt::Key_Print, key::PrintScreen},
    {Qt::Key_Insert, key::Insert},
    {Qt::Key_Delete, key::Delete},
    {Qt::Key_Meta, key::LeftWindows},
    {Qt::Key_Super_L, key::LeftWindows},
    {Qt::Key_Super_R, key::RightWindows},
    {Qt::Key_Menu, key::Menu},
    {Qt::Key_NumLock, key::NumLock},
    {Qt::Key_ScrollLock, key::ScrollLock},
    // Punctuation keys of a US or Brazilian keyboard, shifted or not.
    {Qt::Key_Semicolon, key::Semicolon},
    {Qt::Key_Colon, key::Semicolon},
    {Qt::Key_Ccedilla, key::Semicolon},
    {Qt::Key_Equal, key::Equals},
    {Qt::Key_Plus, key::Equals},
    {Qt::Key_Comma, key::Comma},
    {Qt::Key_Less, key::Comma},
    {Qt::Key_Minus, key::Minus},
    {Qt::Key_Underscore, key::Minus},
    {Qt::Key_Period, key::Period},
    {Qt::Key_Greater, key::Period},
    {Qt::Key_Slash, key::Slash},
    {Qt::Key_Question, key::Slash},
    {Qt::Key_QuoteLeft, key::Backquote},
    {Qt::Key_AsciiTilde, key::Backquote},
    {Qt::Key_BracketLeft, key::OpenBracket},
    {Qt::Key_BraceLeft, key::OpenBracket},
    {Qt::Key_Dead_Acute, key::OpenBracket},
    {Qt::Key_Dead_Grave, key::OpenBracket},
    {Qt::Key_Backslash, key::Backslash},
    {Qt::Key_Bar, key::Backslash},
    {Qt::Key_BracketRight, key::CloseBracket},
    {Qt::Key_BraceRight, key::CloseBracket},
    {Qt::Key_Apostrophe, key::Quote},
    {Qt::Key_QuoteDbl, key::Quote},
    {Qt::Key_Dead_Tilde, key::Quote},
    {Qt::Key_Dead_Circumflex, key::Quote},
    {Qt::Key_Dead_Diaeresis, key::Digit0 + 6},
};

// The digit keys shifted, on a US keyboard: ! @ # $ % ^ & * ( ) are 1..9, 0.
constexpr std::pair<int, int> kShiftedDigits[] = {
    {Qt::Key_Exclam, key::Digit0 + 1},     {Qt::Key_At, key::Digit0 + 2},       {Qt::Key_NumberSign, key::Digit0 + 3},
    {Qt::Key_Dollar, key::Digit0 + 4},     {Qt::Key_Percent, key::Digit0 + 5},  {Qt::Key_AsciiCircum, key::Digit0 + 6},
    {Qt::Key_Ampersand, key::Digit0 + 7},  {Qt::Key_Asterisk, key::Digit0 + 8}, {Qt::Key_ParenLeft, key::Digit0 + 9},
    {Qt::Key_ParenRight, key::Digit0 + 0},
};

// The keypad, with Num Lock on: digits and operators.
constexpr std::pair<int, int> kKeypad[] = {
    {Qt::Key_Asterisk, key::Multiply}, {Qt::Key_Plus, key::Add},      {Qt::Key_Minus, key::Subtract},
    {Qt::Key_Period, key::Decimal},    {Qt::Key_Comma, key::Decimal}, {Qt::Key_Slash, key::Divide},
};

}  // namespace

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad) {
        // Keypad digits are caught before the plain digit range: Qt::Key_7 with the keypad flag
        // gives key::Numpad0 + 7, without it key::Digit0 + 7.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return key::Numpad0 + (qtKey - Qt::Key_0);
        // With the keypad flag, Qt::Key_Comma becomes key::Decimal; without it the named table
        // makes it key::Comma. A keypad key found in neither check, such as an arrow with Num Lock
        // off, falls through to the checks below.
        for (auto [k, code] : kKeypad)
            if (k == qtKey) return code;
    }
    // The game's codes are taken as consecutive from key::A, key::Digit0 and key::F1, like Qt's:
    // Qt::Key_C gives key::A + 2, Qt::Key_F3 gives key::F1 + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return key::A + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return key::Digit0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::F1 + (qtKey - Qt::Key_F1);
    // Keypad keys skip this table, so a keypad key that is not a digit or an operator is never
    // read as a shifted digit; without the flag, Qt::Key_Asterisk gives key::Digit0 + 8.
    if (!keypad) {
        for (auto [k, code] : kShiftedDigits)
            if (k == qtKey) return code;
    }
    for (auto [k, code] : kNamedKeys)
        if (k == qtKey) return code;
    // Accented letters of a Latin keyboard come as their own keys.
    switch (qtKey) {
        // Accented vowels give the code of their base letter: 'E' - 'A' is 4, so É, È and Ê give
        // key::A + 4.
        case Qt::Key_Aacute: case Qt::Key_Agrave: case Qt::Key_Acircumflex: case Qt::Key_Atilde: return key::A;
        case Qt::Key_Eacute: case Qt::Key_Egrave: case Qt::Key_Ecircumflex: return key::A + ('E' - 'A');
        case Qt::Key_Iacute: return key::A + ('I' - 'A');
        case Qt::Key_Oacute: case Qt::Key_Ocircumflex: case Qt::Key_Otilde: return key::A + ('O' - 'A');
        case Qt::Key_Uacute: case Qt::Key_Udiaeresis: return key::A + ('U' - 'A');
        default: break;
    }
    // Every key no check above knows ends here.
    return key::None;
}

}  // namespace korval
