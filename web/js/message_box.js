// The message box in the game's look: icon, title, text and the buttons
// in Portuguese; only the seat it asks may answer, the others see who is
// answering. Enter gives the default answer, Escape the cancel one.

const ICONS = {
  information: ['#1f5fbf', 'i', 'circle'],
  question: ['#1f5fbf', '?', 'circle'],
  exclamation: ['#e8b400', '!', 'triangle'],
  critical: ['#c81e1e', '\u2715', 'circle'],
};

function iconSvg(kind) {
  const icon = ICONS[kind];
  if (!icon) return null;
  const [color, sign, shape] = icon;
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '0 0 32 32');
  svg.setAttribute('class', 'box-icon');
  const body = document.createElementNS(ns, shape === 'circle' ? 'circle' : 'path');
  if (shape === 'circle') {
    body.setAttribute('cx', '16');
    body.setAttribute('cy', '16');
    body.setAttribute('r', '15');
  } else {
    body.setAttribute('d', 'M16 1 L31 29 L1 29 Z');
  }
  body.setAttribute('fill', color);
  body.setAttribute('stroke', '#00000060');
  const text = document.createElementNS(ns, 'text');
  text.setAttribute('x', '16');
  text.setAttribute('y', shape === 'circle' ? '22.5' : '26');
  text.setAttribute('text-anchor', 'middle');
  text.setAttribute('font-size', '18');
  text.setAttribute('font-weight', 'bold');
  text.setAttribute('font-family', 'DejaVu Sans, sans-serif');
  text.setAttribute('fill', shape === 'circle' ? '#ffffff' : '#000000');
  text.textContent = sign;
  svg.append(body, text);
  return svg;
}

function accelerated(label) {
  const [before, after] = label.split('&');
  const span = document.createElement('span');
  if (after === undefined) {
    span.textContent = label;
    return span;
  }
  const u = document.createElement('u');
  u.textContent = after[0];
  span.append(before, u, after.slice(1));
  return span;
}

const BUTTONS = {
  ok: [['ok', 'OK']],
  'yes-no': [['yes', '&Sim'], ['no', '&Não']],
  'yes-no-cancel': [['yes', '&Sim'], ['no', '&Não'], ['cancel', 'Cancelar']],
};

export class MessageBox {
  constructor(el, answer) {
    this.el = el;
    this.answer = answer;
    this.shown = null;
    this.mine = false;
  }

  show(msg, mine, who) {
    const key = JSON.stringify([msg.icon, msg.buttons, msg.title, msg.text, msg.seat, mine]);
    if (this.shown === key && !this.el.hidden) return;
    this.shown = key;
    this.msg = msg;
    this.mine = mine;
    const el = this.el;
    el.replaceChildren();
    const title = document.createElement('div');
    title.className = 'title';
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.textContent = String(msg.title || '');
    title.append(caption);
    const body = document.createElement('div');
    body.className = 'box-body';
    const icon = iconSvg(msg.icon);
    if (icon) body.append(icon);
    const text = document.createElement('div');
    text.className = 'box-text';
    text.textContent = String(msg.text || '');
    body.append(text);
    const row = document.createElement('div');
    row.className = 'box-buttons';
    const buttons = BUTTONS[msg.buttons] || BUTTONS.ok;
    if (mine) {
      for (const [answer, label] of buttons) {
        const b = document.createElement('button');
        b.type = 'button';
        b.dataset.answer = answer;
        b.append(accelerated(label));
        if (answer === 'yes' || answer === 'ok') b.classList.add('default');
        b.addEventListener('click', () => this.choose(answer));
        row.append(b);
      }
    } else if (msg.seat > 0) {
      const wait = document.createElement('div');
      wait.className = 'box-wait';
      wait.textContent = `${who} está respondendo...`;
      row.append(wait);
    }
    el.append(title, body, row);
    el.hidden = false;
    const first = row.querySelector('button.default');
    if (first) first.focus({ preventScroll: true });
  }

  // Enter gives the default answer, Escape the box's cancel (or No, or OK).
  key(enter) {
    if (!this.mine || !this.msg) return;
    const kinds = (BUTTONS[this.msg.buttons] || BUTTONS.ok).map(([a]) => a);
    if (enter) this.choose(kinds[0]);
    else this.choose(kinds.includes('cancel') ? 'cancel' : kinds[kinds.length - 1]);
  }

  // A letter underlined on a button presses it ("S" for "Sim").
  letter(code) {
    if (!this.mine || !this.msg) return false;
    for (const [answer, label] of BUTTONS[this.msg.buttons] || BUTTONS.ok) {
      const at = label.indexOf('&');
      if (at >= 0 && label[at + 1].toUpperCase().charCodeAt(0) === code) {
        this.choose(answer);
        return true;
      }
    }
    return false;
  }

  choose(answer) {
    if (!this.mine) return;
    this.mine = false;
    for (const b of this.el.querySelectorAll('button')) b.disabled = true;
    this.answer(answer === 'ok' ? 'yes' : answer);
  }

  hide() {
    this.el.hidden = true;
    this.shown = null;
    this.msg = null;
  }
}
