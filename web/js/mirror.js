// The open forms as data: each form's layout (fetched once, kept) with the
// room's differences applied, bottom to top. A message that does not apply
// is dropped whole, so the mirror never holds half of one.

const FORM_DEFAULTS = {
  Caption: '', BackColor: '#C0C0C0', ForeColor: '#000000', Tag: '', Enabled: true, Visible: true, Value: 0,
  Picture: 0, MousePointer: 'default', FontUnderline: false, Left: 0, Top: 0, Width: 0, Height: 0, PictureId: '',
  TitleBar: true, Closable: false, ToolWindow: false, Zoom: 1, MenuLayout: [], Modal: false, Focus: '', Mark: '',
  MarkColor: '#000000',
};

const CONTROL_DEFAULTS = {
  Kind: 'Label', Left: 0, Top: 0, Width: 0, Height: 0, Text: '', BackColor: '#C0C0C0', ForeColor: '#000000', Tag: '',
  Enabled: true, Visible: true, Value: 0, Picture: 0, MousePointer: 'default', FontUnderline: false,
  FontName: 'MS Sans Serif', FontSize: 8.25, FontBold: false, FontItalic: false, Alignment: 'left',
  Transparent: false, Border: false, WordWrap: false, MaxLength: 0, List: [], Min: 0, Max: 0, SmallChange: 1,
  LargeChange: 1, PictureId: '', PictureCells: 1, Interval: 0, LineWidth: 1, Default: false, Cancel: false,
  FillShape: false, Translucent: false, ToolTipText: '', Chart: null,
};

const ENTRY_KEYS = new Set(['op', 'name', 'controls', 'controlOrder']);

class Refused extends Error {}

function check(ok, why) {
  if (!ok) throw new Refused(why);
}

// A property value of the right JSON kind for its default.
function setProps(target, diff, defaults, skip) {
  for (const [key, value] of Object.entries(diff)) {
    if (skip && skip.has(key)) continue;
    check(Object.prototype.hasOwnProperty.call(defaults, key), `propriedade desconhecida ${key}`);
    const def = defaults[key];
    if (key === 'Chart') check(value === null || typeof value === 'object', 'Chart');
    else if (Array.isArray(def)) check(Array.isArray(value), key);
    else check(typeof value === typeof def, key);
    target[key] = value;
  }
}

function bareForm(name) {
  return { name, props: { ...FORM_DEFAULTS }, controls: [] };
}

function formFromLayout(layout) {
  const form = bareForm(layout.name);
  const { name: _n, controls, ...props } = layout;
  Object.assign(form.props, props);
  form.controls = (controls || []).map((c) => ({ ...CONTROL_DEFAULTS, ...c }));
  return form;
}

// A form about to change: its controls are copied only as each changes,
// so that a control left as it was is the same object as before.
function copyForm(form) {
  return { name: form.name, props: { ...form.props }, controls: form.controls.slice() };
}

// Applies one form's difference (a welcome entry, an open or a change).
function applyFormDiff(form, entry) {
  setProps(form.props, entry, FORM_DEFAULTS, ENTRY_KEYS);
  if (entry.controls !== undefined) {
    check(entry.controls && typeof entry.controls === 'object' && !Array.isArray(entry.controls), 'controls');
    for (const [name, diff] of Object.entries(entry.controls)) {
      const at = form.controls.findIndex((c) => c.name === name);
      if (diff === null) {
        check(at >= 0, `controle ${name}`);
        form.controls.splice(at, 1);
      } else {
        check(typeof diff === 'object' && !Array.isArray(diff), name);
        const control = at >= 0 ? { ...form.controls[at] } : { ...CONTROL_DEFAULTS, name };
        setProps(control, diff, CONTROL_DEFAULTS, null);
        if (at < 0) form.controls.push(control);
        else form.controls[at] = control;
      }
    }
  }
  if (entry.controlOrder !== undefined) {
    const order = entry.controlOrder;
    check(Array.isArray(order) && order.length === form.controls.length, 'controlOrder');
    const byName = new Map(form.controls.map((c) => [c.name, c]));
    check(new Set(order).size === order.length, 'controlOrder');
    form.controls = order.map((n) => {
      check(byName.has(n), `controlOrder ${n}`);
      return byName.get(n);
    });
  }
}

export class FormMirror {
  // `fetchLayout(name)` resolves to the layout object, or null when the
  // game has none (the form is then taken from a bare form).
  constructor(fetchLayout) {
    this.fetchLayout = fetchLayout;
    this.layouts = new Map(); // name → Promise of layout or null
    this.forms = []; // bottom to top
  }

  layout(name) {
    if (!this.layouts.has(name)) {
      // A layout the network failed to bring is asked for again next time.
      this.layouts.set(name, this.fetchLayout(name).catch(() => {
        this.layouts.delete(name);
        return null;
      }));
    }
    return this.layouts.get(name);
  }

  // Fetches, before a message is applied, every layout it opens.
  async prepare(entries) {
    const names = (entries || []).filter((e) => e && typeof e.name === 'string' && (e.op === undefined || e.op === 'open'))
      .map((e) => e.name);
    const got = await Promise.all(names.map((n) => this.layout(n)));
    const ready = new Map();
    names.forEach((n, i) => ready.set(n, got[i]));
    return ready;
  }

  opened(entry, ready) {
    check(entry && typeof entry.name === 'string', 'name');
    const layout = ready.get(entry.name);
    const form = layout && layout.name === entry.name ? formFromLayout(layout) : bareForm(entry.name);
    applyFormDiff(form, entry);
    return form;
  }

  // The welcome's forms: everything on show, bottom to top. True when applied.
  async reset(entries) {
    const ready = await this.prepare(entries);
    try {
      check(Array.isArray(entries), 'forms');
      const open = [];
      for (const entry of entries) {
        check(entry.op === undefined, 'op');
        check(!open.some((f) => f.name === entry.name), 'duplicado');
        open.push(this.opened(entry, ready));
      }
      this.forms = open;
      return true;
    } catch (e) {
      if (e instanceof Refused) return false;
      throw e;
    }
  }

  // A change's list of operations, applied in order. True when applied.
  async apply(ops) {
    const ready = await this.prepare(ops);
    try {
      check(Array.isArray(ops), 'forms');
      let open = this.forms.slice();
      const copied = new Set();
      for (const op of ops) {
        check(op && typeof op === 'object', 'op');
        if (op.op === 'order') {
          check(Array.isArray(op.names) && op.names.length === open.length, 'order');
          check(new Set(op.names).size === op.names.length, 'order');
          open = op.names.map((n) => {
            const f = open.find((x) => x.name === n);
            check(f, `order ${n}`);
            return f;
          });
          continue;
        }
        check(typeof op.name === 'string', 'name');
        const at = open.findIndex((f) => f.name === op.name);
        if (op.op === 'close') {
          check(at >= 0, `close ${op.name}`);
          open.splice(at, 1);
        } else if (op.op === 'open') {
          check(at < 0, `open ${op.name}`);
          open.push(this.opened(op, ready));
          copied.add(op.name);
        } else if (op.op === 'change') {
          check(at >= 0, `change ${op.name}`);
          if (!copied.has(op.name)) {
            open[at] = copyForm(open[at]);
            copied.add(op.name);
          }
          applyFormDiff(open[at], op);
        } else {
          check(false, 'op');
        }
      }
      this.forms = open;
      return true;
    } catch (e) {
      if (e instanceof Refused) return false;
      throw e;
    }
  }

  find(name) {
    return this.forms.find((f) => f.name === name) || null;
  }

  control(formName, controlName) {
    const f = this.find(formName);
    return f ? f.controls.find((c) => c.name === controlName) || null : null;
  }

  top() {
    return this.forms.length ? this.forms[this.forms.length - 1] : null;
  }

  // A form takes input unless a modal form stands above it.
  covered(formName) {
    const at = this.forms.findIndex((f) => f.name === formName);
    if (at < 0) return true;
    return this.forms.slice(at + 1).some((f) => f.props.Modal && f.props.Visible);
  }
}
