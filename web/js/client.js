// The game in a tab: one connection per seat played here (the first one's
// forms drive the mirror), the forms drawn, the players' events routed
// through the seat they belong to, message boxes, menus, sounds, banners.

import { Audio } from './audio.js';
import { Connection, TAKEN_OVER } from './connection.js';
import { BID_KEYS, KEY, MODIFIERS, PLAYER_KEYS, PREGAO_KEYS, keyCode } from './keys.js';
import { FormMirror } from './mirror.js';
import { Pacer } from './pacer.js';
import { loadPictures } from './pictures.js';
import { Renderer, quote } from './render.js';
import { Banners } from './banners.js';
import { MessageBox } from './message_box.js';
import { PopupMenu } from './popup_menu.js';
import { SeatStrip } from './seat_strip.js';

const HOST_GONE_AFTER = 4; // failed attempts in a row
// Below the room's limit of 20 events a second with a burst of 40.
const EVENTS_PER_SECOND = 15;
const EVENT_BURST = 30;
// Keys the browser keeps for itself: F5, F11, F12.
const BROWSER_KEYS = new Set([116, 122, 123]);

async function fetchLayout(name) {
  const r = await fetch(`forms/${encodeURIComponent(name)}.json`);
  if (!r.ok) return null;
  return r.json();
}

export class Game {
  constructor(room, tokens) {
    this.room = room;
    this.mirror = new FormMirror(fetchLayout);
    this.table = null;
    this.boxMsg = null;
    this.menuMsg = null;
    this.ended = false;
    this.typingSeq = new Map(); // "FORM.CONTROL" → {conn, seq}
    this.queue = Promise.resolve(); // messages of the first seat, applied in order
    this.pacer = new Pacer(EVENTS_PER_SECOND, EVENT_BURST);
    this.banners = new Banners();
    this.audio = new Audio();
    this.strip = new SeatStrip(document.getElementById('seats'));
    this.box = new MessageBox(document.getElementById('box'), (answer) => this.answer(answer));
    this.menu = new PopupMenu(document.getElementById('menu'), (item) => this.event(`menu ${quote(item)}`));
    this.renderer = new Renderer(document.getElementById('viewport'), document.getElementById('stage'), {
      event: (line, options) => this.event(line, options),
      takesInput: (form) => this.takesInput(form),
      typing: (form, control) => this.typing(`${form}.${control}`),
    });
    const handlers = { message: (c, m, w) => this.onMessage(c, m, w), state: () => this.onState() };
    this.conns = tokens.map((t) => new Connection(room, t, handlers));
    this.page = {
      ready: false,
      pending: () => this.pacer.waiting() + this.conns.reduce((n, c) => n + c.pending.size, 0),
      seats: [],
      table: null,
      lastRefusal: '',
      firstPaint: null, // ms from the link's opening to the first board on screen
      lastPaint: null, // {arrived, painted}: the last message's forms and their frame
      setScale: (f) => this.renderer.setScale(f),
    };
    window.korvalPage = this.page;
  }

  start() {
    document.getElementById('game').hidden = false;
    document.addEventListener('keydown', (e) => this.onKey(e));
    // Sound may start with the player's first touch of the page.
    document.addEventListener('pointerup', () => this.audio.unlock(), true);
    document.getElementById('mute').addEventListener('click', () => this.audio.toggle());
    this.audio.showMute(document.getElementById('mute'));
    loadPictures().then(() => this.draw());
    for (const c of this.conns) c.start();
  }

  first() {
    return this.conns[0];
  }

  spectator() {
    return this.conns.every((c) => c.seat === 0);
  }

  // --- messages ---

  onMessage(conn, msg, waiting) {
    if (msg.type === 'reply') {
      this.onReply(conn, msg, waiting);
      return;
    }
    if (msg.type === 'welcome' || msg.type === 'changes') {
      if (msg.table) this.setTable(msg.table);
      if (msg.type === 'welcome') this.page.seats = this.conns.filter((c) => c.seat !== null).map((c) => c.seat);
    }
    if (msg.type === 'error') {
      // A seat opened on another device is this tab's last word.
      if (conn.stopped && msg.reason === TAKEN_OVER) this.banners.ended(msg.reason);
      else this.banners.notice(String(msg.reason || ''), conn.stopped);
      return;
    }
    if (msg.type === 'ended') {
      this.ended = true;
      this.box.hide();
      this.menu.hide();
      this.audio.music('');
      this.banners.ended('O jogo terminou.');
      return;
    }
    if (msg.type === 'notice') {
      this.banners.notice(String(msg.text || ''));
      return;
    }
    if (conn !== this.first()) return; // the other seats' forms are the same forms
    // Forms are applied in order, each once its layouts are at hand.
    const arrived = performance.now();
    this.queue = this.queue.then(() => this.apply(msg, arrived)).catch((e) => console.error(e));
  }

  async apply(msg, arrived) {
    switch (msg.type) {
      case 'welcome':
        this.typingSeq.clear();
        await this.mirror.reset(msg.forms);
        this.boxMsg = msg.box || null;
        this.menuMsg = msg.menu || null;
        this.audio.music(typeof msg.music === 'string' ? msg.music : '');
        this.draw();
        this.page.ready = true;
        this.painted(arrived);
        break;
      case 'changes':
        await this.mirror.apply(msg.forms);
        this.draw();
        this.painted(arrived);
        break;
      case 'box':
        this.boxMsg = msg;
        this.menuMsg = null;
        this.draw();
        break;
      case 'box-closed':
        this.boxMsg = null;
        this.draw();
        break;
      case 'menu':
        this.menuMsg = msg;
        this.draw();
        break;
      case 'menu-closed':
        this.menuMsg = null;
        this.draw();
        break;
      case 'cue':
        this.audio.cue(String(msg.name || ''));
        break;
      case 'music':
        this.audio.music(String(msg.track || ''));
        break;
      default:
        break;
    }
  }

  onReply(conn, msg, waiting) {
    if (msg.status === 'refused') {
      this.page.lastRefusal = String(msg.reason || '');
      // Hovers of a seat without the floor say nothing worth showing.
      if (!(waiting && waiting.line.startsWith('hover '))) this.banners.notice(this.page.lastRefusal);
    }
    if (waiting && waiting.box) {
      const t = this.typingSeq.get(waiting.box);
      if (t && t.conn === conn && t.seq === waiting.seq) {
        this.typingSeq.delete(waiting.box);
        // After the changes already applied: the box now shows what the room kept.
        this.queue = this.queue.then(() => this.draw());
      }
    }
  }

  onState() {
    const down = this.conns.filter((c) => !c.stopped && !c.open);
    this.banners.reconnecting(down.length > 0 && !this.ended);
    const gone = down.some((c) => c.failures >= HOST_GONE_AFTER);
    const away = down.find((c) => c.awayReason);
    this.banners.hostGone((gone || !!away) && !this.ended, away ? away.awayReason : '');
    const stopped = this.conns.find((c) => c.stopped && c.stopReason);
    if (stopped && stopped.stopReason !== TAKEN_OVER) this.banners.notice(stopped.stopReason, true);
    for (const c of this.conns) {
      if (!c.open) {
        for (const [box, t] of this.typingSeq) if (t.conn === c) this.typingSeq.delete(box);
      }
    }
  }

  setTable(table) {
    this.table = table;
    this.page.table = table;
    this.drawStrip();
  }

  // When the forms of a message that came at `arrived` reached the screen
  // (the frame after they were drawn), for the page's speed figures.
  painted(arrived) {
    requestAnimationFrame(() => {
      const now = performance.now();
      if (this.page.firstPaint === null) this.page.firstPaint = now;
      this.page.lastPaint = { arrived, painted: now };
    });
  }

  // --- drawing ---

  draw() {
    this.renderer.render(this.mirror);
    const local = this.localSeats();
    if (this.boxMsg) this.box.show(this.boxMsg, local.includes(this.boxMsg.seat), this.seatName(this.boxMsg.seat));
    else this.box.hide();
    const form = this.menuMsg ? this.mirror.find(this.menuMsg.form) : null;
    if (form && !this.spectator()) this.menu.show(this.menuMsg, form.props.MenuLayout, this.renderer);
    else this.menu.hide();
    document.getElementById('cover').hidden = !this.boxMsg;
    // The box's text grows with the game, as the forms' does.
    document.getElementById('box').style.fontSize = `${Math.max(12, 11 * Math.min(3, this.renderer.scale))}px`;
    this.drawStrip();
  }

  drawStrip() {
    document.getElementById('spectator-mark').hidden = !this.spectator() || !this.first().welcomed;
    this.strip.draw(this.table, this.localSeats());
  }

  seatName(seat) {
    const s = this.table && this.table.seats && this.table.seats[seat - 1];
    return s && s.name ? s.name : `Jogador ${seat}`;
  }

  localSeats() {
    return this.conns.map((c) => c.seat).filter((s) => s > 0);
  }

  // --- input ---

  takesInput(form) {
    if (this.ended || this.boxMsg || this.spectator()) return false;
    const f = this.mirror.find(form);
    return !!f && f.props.Visible && !this.mirror.covered(form);
  }

  typing(box) {
    const t = this.typingSeq.get(box);
    return !!t && (t.queued || t.conn.pending.has(t.seq));
  }

  connOfSeat(seat) {
    return this.conns.find((c) => c.seat === seat && c.open) || null;
  }

  // The connection an event goes through: its seat's where it belongs to
  // one, else the floor's seat when it plays here, else the first seat.
  route(line) {
    const floor = this.table ? this.table.floor : 0;
    const fallback = this.connOfSeat(floor) || this.conns.find((c) => c.open && c.seat > 0) || this.first();
    let m = /^click Form1\.CJoG([1-3])$/.exec(line);
    if (m) return this.connOfSeat(Number(m[1])) || fallback;
    m = /^click Form1\.Command1([0-2])$/.exec(line);
    if (m) return this.connOfSeat(Number(m[1]) + 1) || fallback;
    m = /^key Form1 (\d+)$/.exec(line);
    if (m) {
      const code = Number(m[1]);
      if (PLAYER_KEYS[code]) return this.connOfSeat(PLAYER_KEYS[code]) || fallback;
      const timer = this.mirror.control('Form1', 'Timer1');
      if (BID_KEYS[code] && timer && timer.Enabled) return this.connOfSeat(BID_KEYS[code]) || fallback;
    }
    return fallback;
  }

  pregao(line) {
    return line === 'click Form1.Command7' || (/^key Form1 (\d+)$/.test(line) && PREGAO_KEYS.has(Number(line.slice(10))));
  }

  // One event of the players. Resolves to the reply (null when not sent).
  event(line, options) {
    this.audio.unlock();
    if (this.ended || this.spectator()) return Promise.resolve(null);
    const box = options && options.box;
    if (box) this.typingSeq.set(box, { queued: true });
    const key = line.startsWith('hover ') ? 'hover' : box ? `type ${box}` : null;
    return this.pacer.submit(key, () => this.dispatch(line, box));
  }

  dispatch(line, box) {
    if (this.ended) return Promise.resolve(null);
    if (this.pregao(line) && this.conns.length > 1 && this.table) {
      // Every seat played here asks for the pregão at once, as at one desk.
      const asking = this.conns.filter((c) => c.open && c.seat > 0 && !(this.table.seats[c.seat - 1] || {}).asked);
      if (asking.length) return Promise.all(asking.map((c) => c.send(line))).then((r) => r[0]);
    }
    const conn = this.route(line);
    const reply = conn.send(line, box ? { box } : null);
    if (box) this.typingSeq.set(box, { conn, seq: conn.seq });
    return reply;
  }

  answer(answer) {
    const seat = this.boxMsg ? this.boxMsg.seat : 0;
    const conn = this.connOfSeat(seat) || this.conns.find((c) => c.open && c.seat > 0);
    if (!conn || this.ended) return;
    this.audio.unlock();
    this.pacer.submit(null, () => conn.send(`answer ${answer}`));
  }

  topForm() {
    for (let i = this.mirror.forms.length - 1; i >= 0; i -= 1) {
      if (this.mirror.forms[i].props.Visible) return this.mirror.forms[i];
    }
    return null;
  }

  onKey(e) {
    this.audio.unlock();
    const code = keyCode(e);
    if (code === KEY.F1) {
      e.preventDefault();
      openHelp(this.topForm());
      return;
    }
    if (this.menu.visible() && code === KEY.Escape) {
      this.menu.hide();
      return;
    }
    if (this.boxMsg) {
      if (code === KEY.Enter || code === KEY.Escape) {
        e.preventDefault();
        this.box.key(code === KEY.Enter);
      } else if (!e.ctrlKey && !e.altKey && !e.metaKey && this.box.letter(code)) {
        e.preventDefault();
      }
      return;
    }
    if (code < 0 || MODIFIERS.has(code) || e.ctrlKey || e.altKey || e.metaKey) return;
    const target = e.target;
    const inField = target && (target.tagName === 'INPUT' || target.tagName === 'SELECT' || target.tagName === 'TEXTAREA');
    // A key on the lobby's own fields or the page's buttons is theirs.
    if (target && target.closest && !target.closest('#stage') && target !== document.body && inField) return;
    if (inField && code !== KEY.Enter && code !== KEY.Escape) return; // the box types it
    if (code === 9) return; // Tab moves the focus
    if (BROWSER_KEYS.has(code)) return; // reload, full screen, the browser's tools
    const top = this.topForm();
    if (!top || !this.takesInput(top.name)) return;
    // Space on a focused button also presses it, as in the window.
    const pressesButton = code === 32 && target && target.tagName === 'BUTTON';
    if (code === KEY.Enter || code === KEY.Escape || (!inField && !pressesButton)) e.preventDefault();
    if (e.repeat && (code === KEY.Enter || code === KEY.Escape)) return;
    this.event(`key ${top.name} ${code}`);
  }
}

let topics = null;

// F1: the manual's page for the top-most form, else its start page.
export async function openHelp(form) {
  const tab = window.open('about:blank', '_blank');
  if (!topics) {
    topics = await fetch('help/topics.json').then((r) => (r.ok ? r.json() : {})).catch(() => ({}));
  }
  const topic = form && topics && typeof topics[form.name] === 'string' ? topics[form.name] : 'index.html';
  const url = `help/${topic}`;
  if (tab) tab.location.href = url;
  else window.open(url, '_blank');
}
