// The lobby: three seats (here, invited, computer, empty), the players'
// names, the level; "Criar" makes the room on a connection of its own and
// shows each invited seat's link (with a QR code), the spectators' link,
// and "Jogar" for the seats played in this tab.

import { socketUrl } from './connection.js';

const KINDS = { aqui: 'person', convidado: 'person', computador: 'computer', vazio: 'empty' };

function $(id) {
  return document.getElementById(id);
}

function seatLink(room, tokens) {
  return `${location.origin}/#room=${room}&seat=${tokens.join(',')}`;
}

function syncRows() {
  for (let i = 1; i <= 3; i += 1) {
    const kind = $(`seat-${i}-kind`).value;
    $(`seat-${i}-name`).hidden = kind === 'vazio';
    $(`seat-${i}-personality`).hidden = kind !== 'computador';
    if (kind === 'computador' && !$(`seat-${i}-name`).value) {
      $(`seat-${i}-name`).placeholder = $(`seat-${i}-personality`).value;
    } else {
      $(`seat-${i}-name`).placeholder = 'Nome';
    }
  }
}

function error(text) {
  $('lobby-error').textContent = text;
}

let qrLoading = null;

// The QR code library, when the page's folder has it; nothing otherwise.
function loadQr() {
  if (!qrLoading) {
    qrLoading = new Promise((resolve) => {
      const s = document.createElement('script');
      s.src = 'vendor/qrcode.js';
      s.onload = () => resolve(typeof window.qrcode === 'function' ? window.qrcode : null);
      s.onerror = () => resolve(null);
      document.head.append(s);
    });
  }
  return qrLoading;
}

async function drawQr(el, text) {
  const qrcode = await loadQr();
  if (!qrcode) return;
  try {
    const qr = qrcode(0, 'M');
    qr.addData(text);
    qr.make();
    el.innerHTML = qr.createSvgTag({ cellSize: 3, margin: 2, scalable: true });
  } catch (e) {
    el.replaceChildren();
  }
}

async function copy(text, el) {
  try {
    await navigator.clipboard.writeText(text);
    return;
  } catch (e) {
    // No clipboard (an http page not on this machine): the text is selected to copy by hand.
  }
  const range = document.createRange();
  range.selectNodeContents(el);
  const sel = getSelection();
  sel.removeAllRanges();
  sel.addRange(range);
  try {
    document.execCommand('copy');
  } catch (e) {
    // left selected
  }
}

function inviteBlock(seat, name, url) {
  const block = document.createElement('div');
  block.className = 'invite';
  const head = document.createElement('div');
  head.className = 'invite-head';
  head.textContent = `Lugar ${seat}: ${name || 'convidado'}`;
  const line = document.createElement('div');
  line.className = 'invite-line';
  const a = document.createElement('a');
  a.className = 'invite-link';
  a.dataset.seat = String(seat);
  a.href = url;
  a.target = '_blank';
  a.rel = 'noopener';
  a.textContent = url;
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'copy';
  b.textContent = 'Copiar';
  b.addEventListener('click', () => copy(url, a));
  line.append(a, b);
  const qr = document.createElement('div');
  qr.className = 'qr';
  block.append(head, line, qr);
  drawQr(qr, url);
  return block;
}

function create() {
  error('');
  const seats = [];
  for (let i = 1; i <= 3; i += 1) {
    const kind = $(`seat-${i}-kind`).value;
    const personality = kind === 'computador' ? $(`seat-${i}-personality`).value : '';
    let name = kind === 'vazio' ? '' : $(`seat-${i}-name`).value.trim();
    if (kind === 'computador' && !name) name = personality;
    seats.push({ kind: KINDS[kind] || 'empty', name, personality });
  }
  const level = Number($('level').value);
  $('create').disabled = true;
  let answered = false;
  const ws = new WebSocket(socketUrl());
  ws.onopen = () => ws.send(JSON.stringify({ v: 1, type: 'create', seats, level }));
  ws.onmessage = (e) => {
    let msg;
    try {
      msg = JSON.parse(e.data);
    } catch (err) {
      return;
    }
    answered = true;
    $('create').disabled = false;
    if (msg.type === 'created') showCreated(msg);
    else if (msg.type === 'error') error(String(msg.reason || 'A sala não foi criada.'));
    ws.close();
  };
  ws.onclose = () => {
    $('create').disabled = false;
    if (!answered) error('Sem resposta do servidor do jogo.');
  };
}

function showCreated(msg) {
  const room = String(msg.room);
  const tokens = Array.isArray(msg.tokens) ? msg.tokens : [];
  $('room-code').textContent = room;
  const invites = $('invites');
  invites.replaceChildren();
  const here = [];
  for (let i = 1; i <= 3; i += 1) {
    const kind = $(`seat-${i}-kind`).value;
    const token = tokens[i - 1];
    if (!token) continue;
    if (kind === 'aqui') here.push(token);
    else if (kind === 'convidado') invites.append(inviteBlock(i, $(`seat-${i}-name`).value.trim(), seatLink(room, [token])));
  }
  const spectator = seatLink(room, [String(msg.spectator)]);
  const sl = $('spectator-link');
  sl.href = spectator;
  sl.textContent = spectator;
  $('play-here').hidden = !here.length;
  $('play-here').onclick = () => {
    location.hash = `room=${room}&seat=${here.join(',')}`;
  };
  $('lobby-created').hidden = false;
  for (const el of document.querySelectorAll('#lobby select, #lobby .seat-row input, #create')) el.disabled = true;
}

function join() {
  const text = $('join-link').value.trim();
  const at = text.indexOf('#');
  const fragment = at >= 0 ? text.slice(at + 1) : text;
  const params = new URLSearchParams(fragment);
  if (!params.get('room') || !params.get('seat')) {
    error('Esse link não é de uma sala: ele deve ter "#room=...&seat=...".');
    return;
  }
  // A link of another server opens there; one of this server, here.
  if (/^https?:\/\//.test(text) && !text.startsWith(`${location.origin}/`)) location.href = text;
  else location.hash = fragment;
}

export function startLobby() {
  $('lobby').hidden = false;
  for (let i = 1; i <= 3; i += 1) {
    $(`seat-${i}-kind`).addEventListener('change', syncRows);
    $(`seat-${i}-personality`).addEventListener('change', syncRows);
  }
  syncRows();
  $('create').addEventListener('click', create);
  $('join').addEventListener('click', join);
  $('join-link').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') join();
  });
  for (const b of document.querySelectorAll('button[data-copy]')) {
    b.addEventListener('click', () => {
      const el = $(b.dataset.copy);
      copy(el.textContent, el);
    });
  }
}
