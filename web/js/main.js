// The page: the game when the location says which room and seats
// (#room=CODE&seat=TOKEN or seat=T1,T2 for several seats in this tab),
// else the lobby that makes a room.

import { Game } from './client.js';
import { readLayoutFragment, showLayout } from './layout_view.js';
import { startLobby } from './lobby.js';

const TOKEN = /^[A-Za-z0-9_-]{1,64}$/;

export function readFragment(hash) {
  const params = new URLSearchParams(String(hash).replace(/^#/, ''));
  const room = params.get('room') || '';
  const tokens = (params.get('seat') || '').split(',').filter((t) => t);
  if (!TOKEN.test(room) || !tokens.length || !tokens.every((t) => TOKEN.test(t))) return null;
  return { room, tokens: [...new Set(tokens)] };
}

function boot() {
  const link = readFragment(location.hash);
  const layout = readLayoutFragment(location.hash);
  if (layout) showLayout(layout);
  else if (link) new Game(link.room, link.tokens).start();
  else startLobby();
}

// Another link pasted into the address bar opens that game.
window.addEventListener('hashchange', () => location.reload());
boot();
