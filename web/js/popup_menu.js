// The popup menu a form opens: the form's own layout of it, with the
// items offered clickable and the rest greyed.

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
