// How each kind of control looks: its box, colours, font and content,
// drawn from the control's properties as the desktop window draws them.

import { drawChart } from './chart.js';
import {
  TWIPS, accelerated, disabledTextOn, fontStyle, keepParenthesesWhole, readableOn, withAlpha,
} from './look.js';
import { pictureUrl } from './pictures.js';

// Controls that show a text in their font.
const TEXTUAL = new Set(['Label', 'Button', 'TextBox', 'ComboBox', 'CheckBox']);
// Controls with a window of their own lie above the painted ones.
const WINDOWED = new Set(['Button', 'TextBox', 'ComboBox', 'HScrollBar', 'CheckBox', 'PictureBox', 'Chart']);

// The game's own pointer: a gold coin, for the fields that open a menu.
const COIN = 'url("data:image/svg+xml,' + encodeURIComponent(
  '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><circle cx="12" cy="12" r="10" fill="#F0C030" '
  + 'stroke="#604000" stroke-width="1.5"/><text x="12" y="17" font-family="DejaVu Sans,sans-serif" '
  + 'font-weight="bold" font-size="14" text-anchor="middle" fill="#000">K</text></svg>',
) + '") 12 12, pointer';
export const CURSORS = { default: '', hand: 'pointer', busy: 'wait', custom: COIN };

export function px(twips) {
  return twips / TWIPS;
}

function sunken(style) {
  style.borderStyle = 'solid';
  style.borderWidth = '1px';
  style.borderColor = '#808080 #ffffff #ffffff #808080';
}

// `env`: scale (screen pixels per pixel at scale 1), sharp (pictures at
// twice the size), density (device pixels per pixel at scale 1, for
// charts), typing (a text box keeps what is typed).
export function drawControl(cv, c, env) {
  if (!cv.el) return;
  const el = cv.el;
  const s = el.style;
  const last = cv.last;
  const changed = (key, value) => {
    const v = typeof value === 'object' && value !== null ? JSON.stringify(value) : value;
    if (last[key] === v) return false;
    last[key] = v;
    return true;
  };
  if (c.Kind === 'Line') {
    const ax = px(c.Left);
    const ay = px(c.Top);
    const bx = px(c.Left + c.Width);
    const by = px(c.Top + c.Height);
    // Room for the line's width on every side, in whole screen pixels.
    const pad = (Math.floor((c.LineWidth * env.scale) / 2) + 1) / env.scale;
    const left = Math.min(ax, bx) - pad;
    const top = Math.min(ay, by) - pad;
    s.left = `${left}px`;
    s.top = `${top}px`;
    s.width = `${Math.abs(bx - ax) + 2 * pad}px`;
    s.height = `${Math.abs(by - ay) + 2 * pad}px`;
    const svg = el.firstChild;
    svg.setAttribute('width', s.width.replace('px', ''));
    svg.setAttribute('height', s.height.replace('px', ''));
    const line = svg.firstChild;
    line.setAttribute('x1', ax - left);
    line.setAttribute('y1', ay - top);
    line.setAttribute('x2', bx - left);
    line.setAttribute('y2', by - top);
    line.setAttribute('stroke', c.ForeColor);
    line.setAttribute('stroke-width', c.LineWidth);
  } else {
    s.left = `${px(c.Left)}px`;
    s.top = `${px(c.Top)}px`;
    s.width = `${px(c.Width)}px`;
    s.height = `${px(c.Height)}px`;
  }
  el.hidden = !c.Visible;
  s.zIndex = WINDOWED.has(c.Kind) ? '2' : '1';
  s.cursor = CURSORS[c.MousePointer] || '';
  if (c.ToolTipText) el.title = c.ToolTipText;
  else if (c.Kind !== 'Chart') el.removeAttribute('title');
  // A narrow face: the box drawn wider by as much and squeezed back, so
  // that its text wraps and aligns as in the narrow face.
  const narrow = TEXTUAL.has(c.Kind) ? fontStyle(s, c) : 1;
  if (narrow !== 1) {
    s.width = `${px(c.Width) / narrow}px`;
    s.transform = `scaleX(${narrow})`;
    s.transformOrigin = '0 0';
  } else if (s.transform) {
    s.transform = '';
  }
  el.classList.toggle('disabled', !c.Enabled);
  if (cv.input) cv.input.disabled = !c.Enabled;
  const back = c.BackColor;
  const fore = c.ForeColor;
  switch (c.Kind) {
    case 'Label': {
      s.backgroundColor = c.Transparent ? 'transparent' : back;
      s.color = !c.Enabled ? disabledTextOn(back) : c.Transparent ? fore : readableOn(fore, back);
      s.whiteSpace = c.WordWrap ? 'pre-wrap' : 'pre';
      s.textAlign = c.Alignment;
      if (c.Border) sunken(s);
      else s.border = 'none';
      // A bordered label keeps its text off the edges it is aligned to.
      s.padding = !c.Border ? '0'
        : `3px ${c.Alignment === 'right' ? 3 : 0}px 0 ${c.Alignment === 'left' ? 3 : 0}px`;
      if (changed('text', c.Text)) el.textContent = keepParenthesesWhole(c.Text);
      break;
    }
    case 'Button':
      s.backgroundColor = back;
      s.color = c.Enabled ? readableOn(fore, back) : '#808080';
      el.classList.toggle('default', !!c.Default);
      if (changed('text', c.Text) || changed('font', `${c.FontName}${c.FontSize}${c.FontBold}${c.Width}${c.Height}`)) {
        const face = document.createElement('span');
        accelerated(face, c.Text);
        el.replaceChildren(face);
        fitCaption(el, face, !String(c.Text).includes(' '));
      }
      break;
    case 'TextBox': {
      s.backgroundColor = back;
      s.color = c.Enabled ? readableOn(fore, back) : '#808080';
      s.textAlign = c.Alignment;
      if (c.MaxLength > 0) el.maxLength = c.MaxLength;
      else el.removeAttribute('maxlength');
      // A box the player is typing in keeps what was typed until the
      // room has answered the last of it.
      if (!env.typing && !el.composing && el.value !== c.Text) el.value = c.Text;
      break;
    }
    case 'ComboBox': {
      s.backgroundColor = back;
      s.color = c.Enabled ? readableOn(fore, back) : '#808080';
      if (changed('list', c.List)) {
        cv.list = c.List.slice();
        el.replaceChildren(...c.List.map((item) => {
          const o = document.createElement('option');
          o.textContent = item;
          return o;
        }));
      }
      const index = c.List.indexOf(c.Text);
      if (el.selectedIndex !== index) el.selectedIndex = index;
      break;
    }
    case 'HScrollBar':
      el.min = String(c.Min);
      el.max = String(c.Max);
      el.step = String(Math.max(1, c.SmallChange));
      cv.large = Math.max(1, c.LargeChange);
      if (Number(el.value) !== c.Value) el.value = String(c.Value);
      break;
    case 'CheckBox':
      s.backgroundColor = back;
      // Its mark lies on a white box of its own: the text keeps its colour.
      s.color = c.Enabled ? fore : disabledTextOn(back);
      if (changed('text', c.Text)) cv.text.textContent = c.Text;
      cv.box.checked = c.Value === 1;
      cv.box.indeterminate = c.Value === 2;
      cv.box.disabled = !c.Enabled;
      // Off, it is only a picture of a state: the pointer goes through.
      s.pointerEvents = c.Enabled ? '' : 'none';
      break;
    case 'Image':
    case 'PictureBox':
      s.backgroundColor = c.Kind === 'PictureBox' && !c.Transparent ? back : 'transparent';
      s.backgroundImage = pictureUrl(c.PictureId, c.Picture, env.sharp);
      if (c.Border) sunken(s);
      else s.border = 'none';
      break;
    case 'Shape':
      s.border = `${c.LineWidth}px solid ${fore}`;
      s.backgroundColor = c.Translucent ? withAlpha(back, 96 / 255) : c.FillShape ? back : 'transparent';
      break;
    case 'Chart': {
      const density = env.density;
      const key = c.Chart ? `${c.Chart.layout}/${c.Chart.revision}` : 'none';
      if (changed('chart', `${key}/${c.Width}x${c.Height}@${density}`)) {
        drawChart(el, c.Chart, px(c.Width), px(c.Height), density);
      }
      break;
    }
    default:
      break;
  }
}

// A caption too tall for its face stays on one line; a one-word caption
// wider than its face ("Inv") is drawn narrower, never touching the edges.
// Measured together, once the frame's drawing is done.
let captions = null;

function fitCaption(button, face, oneWord) {
  if (!captions) {
    captions = [];
    requestAnimationFrame(() => {
      const all = captions;
      captions = null;
      for (const [b, f, one] of all) {
        if (!b.isConnected || b.hidden) continue;
        const room = b.clientWidth - 4;
        if (f.offsetHeight > b.clientHeight - 2) f.style.whiteSpace = 'nowrap';
        if (one) {
          f.style.whiteSpace = 'nowrap';
          f.style.maxWidth = 'none';
          f.style.flex = 'none';
          const wide = f.scrollWidth;
          if (wide > room && room > 0) {
            f.style.transform = `scaleX(${Math.max(0.5, room / wide)})`;
          }
        }
      }
    });
  }
  captions.push([button, face, oneWord]);
}
