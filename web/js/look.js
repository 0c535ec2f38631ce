// How the forms look: twips to pixels, the game's fonts mapped to the
// DejaVu faces, and colours that stay readable — as the desktop window.

export const TWIPS = 15; // per pixel at scale 1

// The families the game was drawn with, and the faces used instead. The
// old sans font is narrow: a condensed face keeps texts inside their boxes.
// The third column narrows the face further, drawn squeezed (a browser
// picks a condensed face but never narrows one).
const FONTS = {
  'ms sans serif': ['"DejaVu Sans", sans-serif', 'normal', 0.8],
  'times new roman': ['"DejaVu Serif", serif', 'semi-condensed', 1],
  verdana: ['"DejaVu Sans", sans-serif', 'normal', 1],
  arial: ['"DejaVu Sans", sans-serif', 'semi-condensed', 1],
};

// Sets the control's font; returns how much narrower its text is drawn.
export function fontStyle(style, c) {
  const [family, stretch, narrow] = FONTS[String(c.FontName).toLowerCase()] || [`"${c.FontName}", sans-serif`, 'normal', 1];
  style.fontFamily = family;
  style.fontStretch = stretch;
  style.fontSize = `${(c.FontSize * 96) / 72}px`;
  style.fontWeight = c.FontBold ? 'bold' : 'normal';
  style.fontStyle = c.FontItalic ? 'italic' : 'normal';
  style.textDecoration = c.FontUnderline ? 'underline' : 'none';
  return narrow;
}

function rgb(hex) {
  const n = parseInt(String(hex).slice(1), 16) || 0;
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

function toHex([r, g, b]) {
  return `#${[r, g, b].map((v) => Math.round(v).toString(16).padStart(2, '0')).join('')}`;
}

function luminance(c) {
  const ch = (v) => {
    const x = v / 255;
    return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4;
  };
  const [r, g, b] = c;
  return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b);
}

function contrast(a, b) {
  const la = luminance(a);
  const lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

function toHsl([r, g, b]) {
  const x = [r / 255, g / 255, b / 255];
  const max = Math.max(...x);
  const min = Math.min(...x);
  const l = (max + min) / 2;
  if (max === min) return [0, 0, l];
  const d = max - min;
  const s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  let h;
  if (max === x[0]) h = (x[1] - x[2]) / d + (x[1] < x[2] ? 6 : 0);
  else if (max === x[1]) h = (x[2] - x[0]) / d + 2;
  else h = (x[0] - x[1]) / d + 4;
  return [h / 6, s, l];
}

function fromHsl([h, s, l]) {
  if (s === 0) return [l * 255, l * 255, l * 255];
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  const hue = (t) => {
    let u = t;
    if (u < 0) u += 1;
    if (u > 1) u -= 1;
    if (u < 1 / 6) return p + (q - p) * 6 * u;
    if (u < 1 / 2) return q;
    if (u < 2 / 3) return p + (q - p) * (2 / 3 - u) * 6;
    return p;
  };
  return [hue(h + 1 / 3) * 255, hue(h) * 255, hue(h - 1 / 3) * 255];
}

const cache = new Map();

// A text of `fore` on `back`: itself where the pair reads at 3:1 or better,
// else the same hue made lighter or darker until it does.
export function readableOn(fore, back) {
  const key = `${fore}${back}`;
  if (cache.has(key)) return cache.get(key);
  const f = rgb(fore);
  const b = rgb(back);
  let out = fore;
  if (contrast(f, b) < 3) {
    out = null;
    const [h, s, l0] = toHsl(f);
    const away = luminance(f) >= luminance(b) ? 1 : -1;
    for (const step of [0.005 * away, -0.005 * away]) {
      for (let l = l0; l >= 0 && l <= 1 && !out; l += step) {
        const c = fromHsl([h, s, l]);
        if (contrast(c, b) >= 3) out = toHex(c);
      }
      if (out) break;
    }
    if (!out) out = contrast([0, 0, 0], b) > contrast([255, 255, 255], b) ? '#000000' : '#ffffff';
  }
  cache.set(key, out);
  return out;
}

// The grey of greyed-out text on `back`.
export function disabledTextOn(back) {
  const b = rgb(back);
  for (const g of [0x80, 0x70, 0x90, 0x60, 0xa0, 0x50, 0xb0, 0x40, 0xc0, 0x30, 0xd0, 0x20, 0xe0, 0x10, 0xf0, 0, 0xff]) {
    if (contrast([g, g, g], b) >= 4.5) return toHex([g, g, g]);
  }
  return contrast([0, 0, 0], b) > contrast([255, 255, 255], b) ? '#000000' : '#ffffff';
}

// A colour made darker, as the window's edge is (a factor of 160 %).
export function darker(hex, factor = 1.6) {
  return toHex(rgb(hex).map((v) => v / factor));
}

export function withAlpha(hex, alpha) {
  const [r, g, b] = rgb(hex);
  return `rgba(${r},${g},${b},${alpha})`;
}

// A button's caption: "&P" underlines P, "&&" is an ampersand.
export function accelerated(el, caption) {
  el.textContent = '';
  const text = String(caption);
  let run = '';
  for (let i = 0; i < text.length; i += 1) {
    if (text[i] === '&' && i + 1 < text.length) {
      if (text[i + 1] === '&') {
        run += '&';
      } else {
        if (run) el.append(run);
        run = '';
        const u = document.createElement('u');
        u.textContent = text[i + 1];
        el.append(u);
      }
      i += 1;
    } else {
      run += text[i];
    }
  }
  if (run) el.append(run);
}

// A parenthesis keeps to the word it encloses when a label wraps.
export function keepParenthesesWhole(text) {
  return String(text).replaceAll('( ', '(\u00a0').replaceAll(' )', '\u00a0)');
}

export const POINTERS = { default: '', hand: 'pointer', busy: 'wait', custom: 'var(--coin-cursor)' };
