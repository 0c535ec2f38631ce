// One form drawn alone, as its constructor builds it, from its layout
// (#layout=NAME&scale=S): how the page draws a form, to set beside the
// desktop window's picture of it. Nothing is sent anywhere.

import { FormMirror } from './mirror.js';
import { loadPictures } from './pictures.js';
import { Renderer } from './render.js';

const NAME = /^[A-Za-z0-9_]{1,40}$/;

export function readLayoutFragment(hash) {
  const params = new URLSearchParams(String(hash).replace(/^#/, ''));
  const name = params.get('layout') || '';
  const scale = Number(params.get('scale') || '1');
  if (!NAME.test(name) || !(scale > 0 && scale <= 8)) return null;
  return { name, scale };
}

export async function showLayout({ name, scale }) {
  const page = { ready: false, pending: () => 0, seats: [], table: null, lastRefusal: '' };
  window.korvalPage = page;
  document.getElementById('game').hidden = false;
  document.getElementById('strip').hidden = true;
  const mirror = new FormMirror(async (n) => {
    const r = await fetch(`forms/${encodeURIComponent(n)}.json`);
    return r.ok ? r.json() : null;
  });
  await mirror.reset([{ name }]);
  await loadPictures();
  const renderer = new Renderer(document.getElementById('viewport'), document.getElementById('stage'), {
    event: () => null,
    takesInput: () => true,
    typing: () => false,
  });
  page.setScale = (f) => renderer.setScale(f);
  renderer.setScale(scale);
  renderer.render(mirror);
  const root = document.querySelector(`[data-form="${name}"]:not([data-control])`);
  if (root) root.dataset.formInside = name;
  await document.fonts.ready;
  page.ready = true;
}
