// The one table from a browser key to the game's key codes (65 for A,
// 97 for keypad 1, 107 for keypad +, 13 Enter, 27 Escape...), as the
// desktop window maps a keyboard's keys.

const NAMED = {
  Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17,
  ControlRight: 17, AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20, Escape: 27, Space: 32, PageUp: 33,
  PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, PrintScreen: 44,
  Insert: 45, Delete: 46, MetaLeft: 91, MetaRight: 92, ContextMenu: 93, NumpadMultiply: 106, NumpadAdd: 107,
  NumpadSubtract: 109, NumpadDecimal: 110, NumpadComma: 110, NumpadDivide: 111, NumLock: 144, ScrollLock: 145,
  // Punctuation of a US or Brazilian keyboard, by where the key lies.
  Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190, Slash: 191, Backquote: 192,
  BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222, IntlRo: 191,
};

// Keys that only modify others: the game is not told of them.
export const MODIFIERS = new Set([16, 17, 18, 20, 91, 92, 144, 145]);

// Letters as typed (an accented letter is its plain one), for layouts
// whose key positions differ from a US keyboard.
function letterCode(key) {
  if (typeof key !== 'string' || key.length !== 1) return -1;
  const plain = key.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase();
  if (plain.length === 1 && plain >= 'A' && plain <= 'Z') return plain.charCodeAt(0);
  return -1;
}

// The game's code of a KeyboardEvent, or -1 for a key it has none for.
export function keyCode(e) {
  const code = e.code || '';
  let m = /^Numpad([0-9])$/.exec(code);
  if (m) return 96 + Number(m[1]);
  m = /^Digit([0-9])$/.exec(code);
  if (m) return 48 + Number(m[1]);
  m = /^F([0-9]{1,2})$/.exec(code);
  if (m && Number(m[1]) >= 1 && Number(m[1]) <= 24) return 111 + Number(m[1]);
  const letter = letterCode(e.key);
  if (letter >= 0) return letter;
  m = /^Key([A-Z])$/.exec(code);
  if (m) return m[1].charCodeAt(0);
  if (code === 'Semicolon' && (e.key === 'ç' || e.key === 'Ç')) return 186;
  if (Object.prototype.hasOwnProperty.call(NAMED, code)) return NAMED[code];
  // No code (some phone keyboards): the typed character.
  if (typeof e.key === 'string' && /^[0-9]$/.test(e.key)) return 48 + Number(e.key);
  if (e.key === 'Enter') return 13;
  if (e.key === 'Escape') return 27;
  if (e.key === '+') return 187;
  return -1;
}

export const KEY = { Enter: 13, Escape: 27, F1: 112, P: 80, Add: 107, Equals: 187 };

// The board's keys that belong to one seat: the player keys always, the
// bid keys while the auction's clock runs.
export const PLAYER_KEYS = { 49: 1, 97: 1, 50: 2, 98: 2, 51: 3, 99: 3 };
export const BID_KEYS = { 65: 1, 90: 1, 71: 2, 88: 2, 67: 3, 76: 3 };
export const PREGAO_KEYS = new Set([80, 107, 187]);
