// One seat's WebSocket to the room: joins with the seat's token, numbers
// its events, matches replies, and comes back by itself after a drop
// (1 s, 2 s, 4 s... at most 10 s apart).

export const TAKEN_OVER = 'Este lugar foi aberto em outro aparelho.';

// The close a room sends when its host closes the game (it may come back).
const GOING_AWAY = 1001;

export function socketUrl() {
  const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
  return `${scheme}//${location.host}/`;
}

export class Connection {
  // `handlers`: message(conn, msg), state(conn) on every open/close.
  constructor(room, token, handlers) {
    this.room = room;
    this.token = token;
    this.handlers = handlers;
    this.seat = null;
    this.seq = 0;
    this.pending = new Map(); // seq → {resolve, line, box}
    this.ws = null;
    this.open = false;
    this.welcomed = false;
    this.failures = 0; // attempts since the last welcome
    this.stopped = false;
    this.stopReason = '';
    this.awayReason = ''; // the host closed the game and may come back
    this.timer = null;
  }

  start() {
    if (this.stopped) return;
    let ws;
    try {
      ws = new WebSocket(socketUrl());
    } catch (e) {
      this.retry();
      return;
    }
    this.ws = ws;
    ws.onopen = () => {
      this.open = true;
      ws.send(JSON.stringify({ v: 1, type: 'join', room: this.room, token: this.token }));
    };
    ws.onmessage = (e) => {
      let msg;
      try {
        msg = JSON.parse(e.data);
      } catch (err) {
        return;
      }
      if (!msg || typeof msg !== 'object' || msg.v !== 1) return;
      if (msg.type === 'welcome') {
        this.welcomed = true;
        this.failures = 0;
        this.awayReason = '';
        if (Number.isInteger(msg.seat)) this.seat = msg.seat;
        this.handlers.message(this, msg, null);
        this.handlers.state(this);
        return;
      } else if (msg.type === 'reply') {
        const waiting = this.pending.get(msg.seq);
        if (waiting) {
          this.pending.delete(msg.seq);
          waiting.reply = msg;
        }
        this.handlers.message(this, msg, waiting);
        if (waiting) waiting.resolve(msg);
        return;
      } else if (msg.type === 'error') {
        // A seat opened elsewhere, or a link the room does not know, is
        // not tried again.
        if (msg.reason === TAKEN_OVER || !this.welcomed) this.stop(String(msg.reason || ''));
      } else if (msg.type === 'ended') {
        this.stop('');
      }
      this.handlers.message(this, msg, null);
    };
    ws.onclose = (e) => {
      this.open = false;
      this.ws = null;
      this.dropPending();
      // The room may say why it closed the connection in the close itself.
      const reason = e && typeof e.reason === 'string' ? e.reason : '';
      if (reason === TAKEN_OVER) this.stop(reason);
      if (e && e.code === GOING_AWAY) this.awayReason = reason;
      else if (reason) this.handlers.message(this, { v: 1, type: 'error', reason }, null);
      if (this.stopped) return;
      this.handlers.state(this);
      this.retry();
    };
    ws.onerror = () => {};
  }

  dropPending() {
    const waiting = [...this.pending.values()];
    this.pending.clear();
    for (const w of waiting) w.resolve(null);
  }

  retry() {
    if (this.stopped || this.timer) return;
    this.failures += 1;
    const delay = Math.min(10000, 1000 * 2 ** Math.min(this.failures - 1, 4));
    this.handlers.state(this);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.start();
    }, delay);
  }

  stop(reason) {
    this.stopped = true;
    this.stopReason = reason;
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
    if (this.ws) {
      const ws = this.ws;
      this.ws = null;
      ws.onclose = null;
      ws.close();
    }
    this.open = false;
    this.dropPending();
    this.handlers.state(this);
  }

  // Sends one event; resolves to its reply, or null when it never comes.
  send(line, extra) {
    if (!this.ws || !this.open || !this.welcomed) return Promise.resolve(null);
    this.seq += 1;
    const seq = this.seq;
    return new Promise((resolve) => {
      this.pending.set(seq, { resolve, line, seq, ...(extra || {}) });
      this.ws.send(JSON.stringify({ v: 1, type: 'event', seq, line }));
    });
  }
}
