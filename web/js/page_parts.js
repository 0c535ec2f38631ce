// The page's own pieces around the forms: the message box, the popup
// menu, the strip of seats, and the discreet banners.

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

export class PopupMenu {
  constructor(el, choose) {
    this.el = el;
    this.choose = choose;
    this.key = null;
    this.x = 0;
    this.y = 0;
    document.addEventListener('pointerdown', (e) => {
      this.x = e.clientX;
      this.y = e.clientY;
      if (!this.el.hidden && !this.el.contains(e.target)) this.hide();
    }, true);
  }

  visible() {
    return !this.el.hidden;
  }

  // The form's own layout of the menu, with what does not apply greyed.
  show(msg, layout, renderer) {
    const items = Array.isArray(msg.items) ? msg.items : [];
    const key = JSON.stringify([msg.form, items, layout]);
    if (this.key === key) return;
    this.key = key;
    const shown = (layout || []).slice();
    for (const item of items) if (!shown.includes(item)) shown.push(item);
    const el = this.el;
    el.replaceChildren();
    shown.forEach((item, index) => {
      if (item === '-') {
        // As a menu shows them: only between items, never two together.
        if (!el.lastChild || el.lastChild.className === 'separator') return;
        const hr = document.createElement('div');
        hr.className = 'separator';
        el.append(hr);
        return;
      }
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.item = String(index);
      b.setAttribute('role', 'menuitem');
      b.textContent = item;
      if (!items.includes(item)) b.disabled = true;
      else b.addEventListener('click', () => {
        this.hide();
        this.choose(item);
      });
      el.append(b);
    });
    if (el.lastChild && el.lastChild.className === 'separator') el.lastChild.remove();
    el.hidden = false;
    el.style.fontSize = `${Math.max(12, 11 * Math.min(2, renderer.scale))}px`;
    // Where the pointer last went down, kept inside the window.
    const w = el.offsetWidth;
    const h = el.offsetHeight;
    el.style.left = `${Math.max(0, Math.min(this.x, innerWidth - w))}px`;
    el.style.top = `${Math.max(0, Math.min(this.y, innerHeight - h))}px`;
  }

  hide() {
    this.el.hidden = true;
    this.key = null;
  }
}

export class SeatStrip {
  constructor(el) {
    this.el = el;
    this.key = null;
  }

  draw(table, local) {
    const key = JSON.stringify([table, local]);
    if (key === this.key) return;
    this.key = key;
    this.el.replaceChildren();
    if (!table || !Array.isArray(table.seats)) return;
    table.seats.forEach((s, i) => {
      const seat = i + 1;
      if (!s || (!s.name && !s.computer && !s.connected)) return;
      const row = document.createElement('div');
      row.className = 'seat';
      row.dataset.seat = String(seat);
      row.classList.toggle('floor', table.floor === seat);
      row.classList.toggle('away', !s.connected && !s.computer);
      row.classList.toggle('here', local.includes(seat));
      const dot = document.createElement('span');
      dot.className = 'dot';
      dot.title = s.computer ? 'Computador' : s.connected ? 'Conectado' : 'Desconectado';
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = s.name || `Jogador ${seat}`;
      const asked = document.createElement('span');
      asked.className = 'asked';
      asked.textContent = s.asked ? '\u2714 pregão' : '';
      asked.title = s.asked ? 'Pediu o pregão' : '';
      row.append(dot, name, asked);
      if (table.floor === seat) {
        const playing = document.createElement('div');
        playing.className = 'playing';
        playing.textContent = `${s.name || `Jogador ${seat}`} está jogando`;
        row.append(playing);
      }
      this.el.append(row);
    });
  }
}

export class Banners {
  constructor() {
    this.noticeEl = document.getElementById('notice');
    this.timer = null;
  }

  // A short line that goes away by itself, unless it is the last word.
  notice(text, stays) {
    if (!text) return;
    const el = this.noticeEl;
    el.textContent = text;
    el.hidden = false;
    el.classList.toggle('stays', !!stays);
    if (this.timer) clearTimeout(this.timer);
    this.timer = stays ? null : setTimeout(() => {
      el.hidden = true;
    }, 3000);
  }

  reconnecting(on) {
    document.getElementById('reconnecting').hidden = !on;
  }

  hostGone(on) {
    const el = document.getElementById('host-gone');
    el.textContent = 'O computador que hospeda o jogo não responde. Tentando de novo...';
    el.hidden = !on;
  }

  ended(text) {
    const el = document.getElementById('ended');
    el.textContent = text;
    el.hidden = false;
  }
}
