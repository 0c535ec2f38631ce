// The key codes the game's forms see: the codes of the platform the game was
// written for (65 for A, 97 for keypad 1, 107 for keypad +, 16 for Shift).
// The rules, the script driver and the Qt window all speak these codes; the
// window maps the keys of today's keyboards onto them (app/keys.cpp).
#pragma once

namespace korval::key {

enum Code : int {
    None = -1,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Pause = 19,
    CapsLock = 20,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    PrintScreen = 44,
    Insert = 45,
    Delete = 46,
    Digit0 = 48,  // Digit0 + n for the digit n on the main row
    Digit1 = 49,
    Digit2 = 50,
    Digit3 = 51,
    A = 65,  // A + n for the n-th letter
    C = 67,
    G = 71,
    L = 76,
    P = 80,
    T = 84,
    X = 88,
    Z = 90,
    LeftWindows = 91,
    RightWindows = 92,
    Menu = 93,
    Numpad0 = 96,  // Numpad0 + n for the digit n on the keypad
    Numpad1 = 97,
    Numpad2 = 98,
    Numpad3 = 99,
    Numpad9 = 105,
    Multiply = 106,
    Add = 107,  // keypad +
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112,  // F1 + n - 1 for Fn
    NumLock = 144,
    ScrollLock = 145,
    Semicolon = 186,  // ; : and the Brazilian ç
    Equals = 187,
    Comma = 188,
    Minus = 189,
    Period = 190,
    Slash = 191,
    Backquote = 192,
    OpenBracket = 219,
    Backslash = 220,
    CloseBracket = 221,
    Quote = 222,
};

// The digit a key types on the main row or the keypad, or -1.
constexpr int DigitOf(int code) {
    if (code >= Digit0 && code <= Digit0 + 9) return code - Digit0;
    if (code >= Numpad0 && code <= Numpad9) return code - Numpad0;
    return -1;
}

}  // namespace korval::key
