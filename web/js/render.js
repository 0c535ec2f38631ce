// Draws the mirror's open forms as HTML, one absolutely placed element per
// control in the form's own coordinates (twips / 15 = pixels at scale 1);
// the whole stage is scaled by one factor. Turns the players' pointer and
// typing into events in their script form; sends nothing itself.

import { chartHint } from './chart.js';
import { CURSORS, drawControl, px } from './draw_control.js';
import { TWIPS, darker } from './look.js';
import { pictureUrl } from './pictures.js';

const TITLE = 20; // a title bar's height, pixels at scale 1
const TOOL_TITLE = 16;
const EDGE = 3; // the window's frame around the inside

// A word of a script line: quoted, with \" \\ and \n escaped.
export function quote(text) {
  return `"${String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\n/g, '\\n')}"`;
}

export class Renderer {
  // `actions`: event(line, options) → Promise of the reply (or null when
  // not sent), takesInput(formName), typing(form, control).
  constructor(viewport, stage, actions) {
    this.viewport = viewport;
    this.stage = stage;
    this.actions = actions;
    this.views = new Map(); // form name → view
    this.forced = null;
    this.scale = 1;
    this.box = null; // the area shown: {x0, y0, x1, y1, bottom}
    this.hovered = '';
    this.hoverBusy = false;
    this.hoverNext = null;
    this.pointerDownAt = 0;
    this.syncing = false;
    this.forms = [];
    window.addEventListener('resize', () => this.fit());
    stage.addEventListener('pointerdown', () => {
      this.pointerDownAt = Date.now();
    }, true);
  }

  setScale(f) {
    this.forced = typeof f === 'number' && f > 0 ? f : null;
    this.fit();
  }

  // Draws every open form as the mirror holds it.
  render(mirror) {
    this.syncing = true;
    try {
      const forms = mirror.forms;
      this.forms = forms;
      const names = new Set(forms.map((f) => f.name));
      // A window opened or closed: the pointer is felt afresh where it rests.
      const open = forms.map((f) => f.name).join(' ');
      if (open !== this.open) {
        this.open = open;
        this.hovered = '';
      }
      for (const [name, view] of this.views) {
        if (!names.has(name)) {
          view.root.remove();
          this.views.delete(name);
        }
      }
      forms.forEach((form, i) => {
        let view = this.views.get(form.name);
        if (!view) {
          view = this.makeForm(form.name);
          this.views.set(form.name, view);
        }
        view.form = form;
        view.root.style.zIndex = String(i + 1);
        if (this.stage.children[i] !== view.root) this.stage.insertBefore(view.root, this.stage.children[i] || null);
        this.syncForm(view, form, i === forms.length - 1);
      });
      this.fit();
    } finally {
      this.syncing = false;
    }
  }

  // --- forms ---

  makeForm(name) {
    const root = document.createElement('div');
    root.className = 'form';
    root.dataset.form = name;
    const frame = document.createElement('div');
    frame.className = 'frame';
    const title = document.createElement('div');
    title.className = 'title';
    const caption = document.createElement('span');
    caption.className = 'caption';
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close-box';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Fechar');
    close.textContent = '\u2715';
    title.append(caption, close);
    frame.append(title);
    const canvas = document.createElement('div');
    canvas.className = 'canvas';
    const layer = document.createElement('div');
    layer.className = 'controls';
    const mark = document.createElement('div');
    mark.className = 'mark';
    mark.hidden = true;
    const edge = document.createElement('div');
    edge.className = 'edge';
    layer.append(mark);
    root.append(frame, canvas, layer, edge);
    const view = { name, root, frame, title, caption, close, canvas, layer, mark, edge, controls: new Map(), form: null, focus: '' };
    close.addEventListener('click', () => {
      if (this.takes(view)) this.actions.event(`closewindow ${name}`);
    });
    canvas.addEventListener('pointerdown', (e) => this.formPress(view, e));
    canvas.addEventListener('pointerup', (e) => this.formRelease(view, e));
    canvas.addEventListener('pointerover', (e) => {
      if (e.pointerType !== 'touch') this.hover(view, name);
    });
    return view;
  }

  syncForm(view, form, isTop) {
    const p = form.props;
    const zoom = p.Zoom > 0 ? p.Zoom : 1;
    view.zoom = zoom;
    const r = view.root.style;
    r.left = `${px(p.Left)}px`;
    r.top = `${px(p.Top)}px`;
    r.width = `${px(p.Width) * zoom}px`;
    r.height = `${px(p.Height) * zoom}px`;
    view.root.hidden = !p.Visible;
    view.root.classList.toggle('covered', !this.takes(view));
    view.root.classList.toggle('top', isTop);
    view.root.classList.toggle('tool', !!p.ToolWindow);
    view.frame.hidden = !p.TitleBar;
    view.frame.style.setProperty('--title', `${p.ToolWindow ? TOOL_TITLE : TITLE}px`);
    // A title bar shows the caption without the blanks the game pads it with.
    const caption = String(p.Caption).trim();
    if (view.caption.textContent !== caption) view.caption.textContent = caption;
    view.close.hidden = !p.Closable;
    view.canvas.style.backgroundColor = p.BackColor;
    view.canvas.style.backgroundImage = pictureUrl(p.PictureId, 0, this.sharp(zoom));
    view.canvas.style.cursor = CURSORS[p.MousePointer] || '';
    view.edge.hidden = !p.Modal;
    view.edge.style.borderColor = darker(p.BackColor);
    view.layer.style.width = `${px(p.Width)}px`;
    view.layer.style.height = `${px(p.Height)}px`;
    view.layer.style.transform = zoom === 1 ? '' : `scale(${zoom})`;

    const seen = new Set();
    let previous = null;
    for (const c of form.controls) {
      seen.add(c.name);
      let cv = view.controls.get(c.name);
      if (cv && cv.kind !== c.Kind) {
        cv.el.remove();
        cv = null;
      }
      if (!cv) {
        cv = this.makeControl(view, c);
        view.controls.set(c.name, cv);
      }
      if (cv.el) {
        const want = previous ? previous.nextSibling : view.layer.firstChild;
        if (want !== cv.el) view.layer.insertBefore(cv.el, want);
        previous = cv.el;
      }
      // A control the room did not touch is drawn as it was; a text box
      // may still have to take the room's text once its typing is answered.
      if (cv.ref !== c || c.Kind === 'TextBox') this.syncControl(view, cv, c);
      cv.ref = c;
    }
    for (const [name, cv] of view.controls) {
      if (!seen.has(name)) {
        if (cv.el) cv.el.remove();
        view.controls.delete(name);
      }
    }
    this.syncMark(view, form);
    if (p.Focus !== view.focus) {
      view.focus = p.Focus;
      const cv = p.Focus ? view.controls.get(p.Focus) : null;
      if (cv && cv.input && isTop && !cv.input.disabled) {
        cv.input.focus({ preventScroll: true });
        if (cv.kind === 'TextBox') cv.input.select();
      }
    }
  }

  syncMark(view, form) {
    const name = form.props.Mark;
    const c = name ? form.controls.find((x) => x.name === name) : null;
    const m = view.mark;
    if (!c || !c.Visible || c.Kind === 'Timer') {
      m.hidden = true;
      return;
    }
    m.hidden = false;
    m.style.left = `${px(c.Left)}px`;
    m.style.top = `${px(c.Top)}px`;
    m.style.width = `${px(c.Width)}px`;
    m.style.height = `${px(c.Height)}px`;
    m.style.setProperty('--mark', form.props.MarkColor);
    view.layer.append(m);
  }

  // --- controls ---

  makeControl(view, c) {
    const form = view.name;
    const cv = { kind: c.Kind, name: c.name, el: null, input: null, last: {} };
    let el;
    switch (c.Kind) {
      case 'Timer':
        return cv;
      case 'Button':
        el = document.createElement('button');
        el.type = 'button';
        el.addEventListener('click', () => {
          if (this.usable(view, cv)) this.actions.event(`click ${form}.${cv.name}`);
        });
        cv.input = el;
        break;
      case 'TextBox':
        el = document.createElement('input');
        el.type = 'text';
        el.autocomplete = 'off';
        el.spellcheck = false;
        el.setAttribute('autocapitalize', 'off');
        el.setAttribute('autocorrect', 'off');
        el.addEventListener('input', () => {
          if (el.composing) return;
          this.typed(view, cv);
        });
        el.addEventListener('compositionstart', () => {
          el.composing = true;
        });
        el.addEventListener('compositionend', () => {
          el.composing = false;
          this.typed(view, cv);
        });
        el.addEventListener('pointerdown', (e) => {
          if (e.button === 0 && this.usable(view, cv)) this.actions.event(`click ${form}.${cv.name}`);
          el.selectOnUp = document.activeElement !== el;
        });
        // A box that gets the focus selects its whole text, so what is typed
        // replaces it; a drag keeps the part the player chose.
        el.addEventListener('pointerup', () => {
          if (el.selectOnUp && el.selectionStart === el.selectionEnd) el.select();
          el.selectOnUp = false;
        });
        el.addEventListener('focus', () => {
          if (!el.selectOnUp) el.select();
        });
        el.addEventListener('blur', (e) => this.left(view, cv, e));
        cv.input = el;
        break;
      case 'ComboBox':
        el = document.createElement('select');
        el.addEventListener('change', () => {
          const item = cv.list && cv.list[el.selectedIndex];
          if (item !== undefined && this.usable(view, cv)) this.actions.event(`choose ${form}.${cv.name} ${quote(item)}`);
          else this.restore(cv);
        });
        el.addEventListener('blur', (e) => this.left(view, cv, e));
        cv.input = el;
        break;
      case 'HScrollBar':
        el = document.createElement('input');
        el.type = 'range';
        el.addEventListener('change', () => this.scrolled(view, cv, Number(el.value)));
        el.addEventListener('keydown', (e) => {
          if (e.key !== 'PageUp' && e.key !== 'PageDown') return;
          e.preventDefault();
          const step = cv.large * (e.key === 'PageUp' ? -1 : 1);
          el.value = String(Math.min(Number(el.max), Math.max(Number(el.min), Number(el.value) + step)));
          this.scrolled(view, cv, Number(el.value));
        });
        el.addEventListener('blur', (e) => this.left(view, cv, e));
        cv.input = el;
        break;
      case 'CheckBox': {
        el = document.createElement('label');
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.tabIndex = -1;
        const text = document.createElement('span');
        el.append(box, text);
        cv.box = box;
        cv.text = text;
        el.addEventListener('click', (e) => e.preventDefault());
        this.painted(view, cv, el, true);
        break;
      }
      case 'Chart':
        el = document.createElement('canvas');
        el.addEventListener('pointermove', (e) => {
          const r = el.getBoundingClientRect();
          const f = this.scale * view.zoom;
          el.title = chartHint(el, (e.clientX - r.left) / f, (e.clientY - r.top) / f);
        });
        break;
      case 'Line':
        el = document.createElement('div');
        el.innerHTML = '<svg xmlns="http://www.w3.org/2000/svg"><line stroke-linecap="round"/></svg>';
        this.painted(view, cv, el);
        break;
      default: // Label, Image, PictureBox, Shape
        el = document.createElement('div');
        this.painted(view, cv, el);
        break;
    }
    el.classList.add('control', `k-${c.Kind}`);
    el.dataset.form = form;
    el.dataset.control = c.name;
    if (c.Kind !== 'CheckBox' && c.Kind !== 'Label' && c.Kind !== 'Image' && c.Kind !== 'PictureBox'
        && c.Kind !== 'Shape' && c.Kind !== 'Line') {
      el.addEventListener('pointerover', (e) => {
        if (e.pointerType !== 'touch') this.hoverControl(view, cv);
      });
    }
    cv.el = el;
    return cv;
  }

  // A painted control reports the pointer: press, click, hover.
  painted(view, cv, el, indicator) {
    el.addEventListener('pointerover', (e) => {
      if (e.pointerType !== 'touch') this.hoverControl(view, cv);
    });
    el.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      if (!this.usable(view, cv)) {
        this.formPress(view, e);
        return;
      }
      cv.pressed = true;
      if (e.pointerType === 'touch') return; // a tap decides on release
      this.press(view, cv, e);
    });
    el.addEventListener('pointerleave', () => {
      cv.pressed = false;
    });
    el.addEventListener('pointerup', (e) => {
      if (!this.usable(view, cv)) {
        this.formRelease(view, e);
        return;
      }
      const clicked = cv.pressed;
      cv.pressed = false;
      if (!clicked) return;
      if (e.pointerType === 'touch' && !indicator) {
        this.tap(view, cv, e);
        return;
      }
      const reply = this.actions.event(`click ${view.name}.${cv.name}`);
      // A check box that only shows a state lets the click reach what lies
      // beneath it (the button it stands on).
      if (indicator) {
        const { clientX, clientY } = e;
        Promise.resolve(reply).then((r) => {
          if (!r || r.status !== 'ignored') return;
          el.style.pointerEvents = 'none';
          const under = document.elementFromPoint(clientX, clientY);
          el.style.pointerEvents = '';
          const target = under && under.closest('button[data-control]');
          if (target && !target.disabled) target.click();
        });
      }
    });
  }

  // A tap on a control that reacts to the pointer resting on it first
  // shows that (as hovering would); the next tap on it clicks.
  async tap(view, cv, e) {
    const target = `${view.name}.${cv.name}`;
    const clientX = e.clientX;
    const clientY = e.clientY;
    if (this.hovered !== target) {
      this.hovered = target;
      const reply = await this.actions.event(`hover ${target}`);
      if (reply && reply.status === 'applied') return;
    }
    this.press(view, cv, { clientX, clientY });
    this.actions.event(`click ${target}`);
  }

  press(view, cv, e) {
    const r = cv.el.getBoundingClientRect();
    const f = this.scale * view.zoom;
    const x = Math.round(((e.clientX - r.left) / f) * TWIPS);
    const y = Math.round(((e.clientY - r.top) / f) * TWIPS);
    this.actions.event(`press ${view.name}.${cv.name} ${Math.max(0, x)} ${Math.max(0, y)}`);
  }

  formPress(view, e) {
    if (e.button !== 0 || !this.takes(view)) return;
    view.pressed = true;
    const r = view.canvas.getBoundingClientRect();
    const f = this.scale * view.zoom;
    const x = Math.round(((e.clientX - r.left) / f) * TWIPS);
    const y = Math.round(((e.clientY - r.top) / f) * TWIPS);
    this.actions.event(`press ${view.name} ${Math.max(0, x)} ${Math.max(0, y)}`);
  }

  formRelease(view) {
    const clicked = view.pressed;
    view.pressed = false;
    if (clicked && this.takes(view)) this.actions.event(`click ${view.name}`);
  }

  hoverControl(view, cv) {
    // A disabled control lets the form feel the pointer; a hidden one is not there.
    if (this.usable(view, cv)) this.hover(view, `${view.name}.${cv.name}`);
    else this.hover(view, view.name);
  }

  // The pointer moved onto `target`: told once, one hover on its way at a time.
  hover(view, target) {
    if (!this.takes(view) || this.hovered === target) return;
    this.hovered = target;
    if (this.hoverBusy) {
      this.hoverNext = target;
      return;
    }
    this.hoverBusy = true;
    const done = () => {
      this.hoverBusy = false;
      const next = this.hoverNext;
      this.hoverNext = null;
      if (next && next === this.hovered) {
        this.hovered = '';
        const v = this.views.get(next.split('.')[0]);
        if (v) this.hover(v, next);
      }
    };
    Promise.resolve(this.actions.event(`hover ${target}`)).then(done, done);
  }

  typed(view, cv) {
    if (!this.usable(view, cv)) {
      this.restore(cv);
      return;
    }
    this.actions.event(`type ${view.name}.${cv.name} ${quote(cv.input.value)}`, { box: `${view.name}.${cv.name}` });
  }

  scrolled(view, cv, value) {
    if (!this.usable(view, cv)) {
      this.restore(cv);
      return;
    }
    this.actions.event(`scroll ${view.name}.${cv.name} ${value}`);
  }

  // Focus moved on by the player (a click or Tab inside the forms), not
  // to a message box, a menu or another window.
  left(view, cv, e) {
    if (this.syncing || !this.usable(view, cv)) return;
    const to = e.relatedTarget;
    const inside = to ? this.stage.contains(to) : Date.now() - this.pointerDownAt < 500;
    if (inside) this.actions.event(`leave ${view.name}.${cv.name}`);
  }

  // Puts back what the room holds, for a change it did not take.
  restore(cv) {
    cv.last = {};
    if (this.forms.length) {
      for (const view of this.views.values()) {
        const c = view.form && view.form.controls.find((x) => x.name === cv.name);
        if (c && view.controls.get(cv.name) === cv) this.syncControl(view, cv, c);
      }
    }
  }

  takes(view) {
    return this.actions.takesInput(view.name);
  }

  usable(view, cv) {
    const c = view.form && view.form.controls.find((x) => x.name === cv.name);
    return !!c && c.Enabled && c.Visible && this.takes(view);
  }

  sharp(zoom) {
    return this.scale * zoom * (window.devicePixelRatio || 1) > 1;
  }

  syncControl(view, cv, c) {
    drawControl(cv, c, {
      scale: this.scale * view.zoom,
      sharp: this.sharp(view.zoom),
      density: this.scale * view.zoom * (window.devicePixelRatio || 1),
      typing: c.Kind === 'TextBox' && this.actions.typing(view.name, c.name),
    });
  }

  // --- the stage ---

  // The area the forms take: grows while windows come and go over the
  // bottom form, so that a dialog opening beside the board does not move
  // the board at each step; the bottom form alone takes the whole room.
  area() {
    let box = null;
    for (const f of this.forms) {
      const p = f.props;
      if (!p.Visible) continue;
      const zoom = p.Zoom > 0 ? p.Zoom : 1;
      const title = p.TitleBar ? (p.ToolWindow ? TOOL_TITLE : TITLE) : 0;
      const x0 = px(p.Left) - EDGE;
      const y0 = px(p.Top) - title - EDGE;
      const x1 = px(p.Left) + px(p.Width) * zoom + EDGE;
      const y1 = px(p.Top) + px(p.Height) * zoom + EDGE;
      box = box ? { x0: Math.min(box.x0, x0), y0: Math.min(box.y0, y0), x1: Math.max(box.x1, x1), y1: Math.max(box.y1, y1) }
        : { x0, y0, x1, y1 };
    }
    const bottom = this.forms.length ? this.forms[0].name : '';
    if (box && this.box && this.box.bottom === bottom && this.forms.length > 1) {
      box = {
        x0: Math.min(box.x0, this.box.x0), y0: Math.min(box.y0, this.box.y0),
        x1: Math.max(box.x1, this.box.x1), y1: Math.max(box.y1, this.box.y1),
      };
    }
    if (box) this.box = { ...box, bottom };
    return box;
  }

  fit() {
    const box = this.area();
    if (!box) return;
    const vw = this.viewport.clientWidth;
    const vh = this.viewport.clientHeight;
    const w = box.x1 - box.x0;
    const h = box.y1 - box.y0;
    const fitted = Math.max(0.1, Math.min(vw / w, vh / h));
    const scale = this.forced || fitted;
    const before = this.scale;
    this.scale = scale;
    const ox = Math.max(0, (vw - w * scale) / 2) - box.x0 * scale;
    // Centred, as a window on a screen; on a tall phone, up under the seats.
    const centre = vw >= vh ? Math.max(0, (vh - h * scale) / 2) : 0;
    const oy = centre - box.y0 * scale;
    this.stage.style.transform = `translate(${ox}px, ${oy}px) scale(${scale})`;
    this.viewport.classList.toggle('scrolls', scale > fitted + 1e-9);
    this.stage.style.width = `${box.x1}px`;
    this.stage.style.height = `${box.y1}px`;
    if (Math.abs(before - scale) > 1e-9) {
      // Pictures and charts are drawn for the new sharpness, lines for the new pixels.
      for (const view of this.views.values()) if (view.form) this.redrawForScale(view);
    }
  }

  redrawForScale(view) {
    for (const cv of view.controls.values()) {
      if (cv.kind === 'Chart' || cv.kind === 'Image' || cv.kind === 'PictureBox' || cv.kind === 'Line') {
        const c = view.form.controls.find((x) => x.name === cv.name);
        if (c) this.syncControl(view, cv, c);
      }
    }
    view.canvas.style.backgroundImage = pictureUrl(view.form.props.PictureId, 0, this.sharp(view.zoom));
  }
}
