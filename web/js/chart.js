// A Chart control drawn on a canvas from the room's chart data: title,
// axes with a grid, series as lines or filled bands, a point that is null
// left out, the names of the series under the plot (beside it when many).

const TEXT = '#E8E8E8';
const GRID = '#484858';
const AXIS = '#9090A0';
const BACK = '#202028';
const SERIES_IN_A_ROW = 4;

function px(points) {
  return (points * 96) / 72;
}

// The smallest 1, 2 or 5 times a power of ten at or above `step`.
function niceStep(step) {
  if (!(step > 0)) return 1;
  const p = 10 ** Math.floor(Math.log10(step));
  for (const m of [1, 2, 5, 10]) if (m * p >= step) return m * p;
  return 10 * p;
}

function number(v, decimals) {
  return v.toLocaleString('pt-BR', { minimumFractionDigits: decimals, maximumFractionDigits: decimals });
}

function finite(v) {
  return typeof v === 'number' && Number.isFinite(v);
}

// Draws `data` into `canvas`, `width` × `height` pixels at scale 1, sharp
// at `density` device pixels per such pixel.
export function drawChart(canvas, data, width, height, density) {
  let plot = null;
  try {
    drawInto(canvas, data, width, height, density, (p) => {
      plot = p;
    });
  } finally {
    canvas.plot = plot;
    canvas.chart = data;
  }
}

function drawInto(canvas, data, width, height, density, keep) {
  let plot = null;
  const w = Math.max(1, Math.round(width * density));
  const h = Math.max(1, Math.round(height * density));
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
  const g = canvas.getContext('2d');
  g.setTransform(density, 0, 0, density, 0, 0);
  g.fillStyle = BACK;
  g.fillRect(0, 0, width, height);
  if (!data || typeof data !== 'object') return;
  const series = Array.isArray(data.series) ? data.series : [];
  const xs = Array.isArray(data.x) ? data.x : [];
  const decimals = Math.min(Math.max(0, Number(data.decimals) || 0), 6);
  const margin = 4;
  const font = (pt, bold) => `${bold ? 'bold ' : ''}${px(pt)}px "DejaVu Sans", sans-serif`;

  let top = margin;
  if (data.title) {
    g.font = font(9, true);
    g.fillStyle = TEXT;
    g.textAlign = 'center';
    g.textBaseline = 'top';
    g.fillText(String(data.title), width / 2, top);
    top += px(9) * 1.4;
  }
  // The series' names: a row under the plot, or a column beside it.
  const inColumn = series.length > SERIES_IN_A_ROW;
  g.font = font(7.5);
  const nameWidth = Math.max(0, ...series.map((s) => g.measureText(String(s.name)).width)) + 18;
  let right = width - margin;
  let bottom = height - margin;
  if (series.length) {
    if (inColumn) right -= nameWidth + 6;
    else bottom -= px(7.5) * 1.6;
  }
  if (data.xTitle) bottom -= px(8) * 1.4;
  bottom -= px(7.5) * 1.5; // the x labels

  const yMin = finite(data.yMin) ? data.yMin : 0;
  const yMax = finite(data.yMax) && data.yMax > yMin ? data.yMax : yMin + 1;
  const xMin = finite(data.xMin) ? data.xMin : 0;
  const xMax = finite(data.xMax) && data.xMax > xMin ? data.xMax : xMin + 1;
  const yStep = niceStep((yMax - yMin) / 8);
  const xStep = Math.max(1, niceStep((xMax - xMin) / 8));
  const yTicks = [];
  for (let v = yMin; v <= yMax + yStep * 1e-9 && yTicks.length < 50; v += yStep) yTicks.push(v);
  const xTicks = [];
  for (let v = Math.ceil(xMin / xStep) * xStep; v <= xMax + 1e-9 && xTicks.length < 50; v += xStep) xTicks.push(v);
  g.font = font(7.5);
  const labelWidth = Math.max(...yTicks.map((v) => g.measureText(number(v, decimals)).width), 10);
  const left = margin + labelWidth + 6;
  if (right - left < 10 || bottom - top < 10) return;
  const X = (v) => left + ((v - xMin) / (xMax - xMin)) * (right - left);
  const Y = (v) => bottom - ((v - yMin) / (yMax - yMin)) * (bottom - top);
  plot = { left, right, top, bottom, xMin, xMax, yMin, yMax, decimals };
  keep(plot);

  g.lineWidth = 1;
  g.strokeStyle = GRID;
  g.fillStyle = TEXT;
  g.textAlign = 'right';
  g.textBaseline = 'middle';
  for (const v of yTicks) {
    g.beginPath();
    g.moveTo(left, Math.round(Y(v)) + 0.5);
    g.lineTo(right, Math.round(Y(v)) + 0.5);
    g.stroke();
    g.fillText(number(v, decimals), left - 4, Y(v));
  }
  g.textAlign = 'center';
  g.textBaseline = 'top';
  for (const v of xTicks) {
    g.beginPath();
    g.moveTo(Math.round(X(v)) + 0.5, top);
    g.lineTo(Math.round(X(v)) + 0.5, bottom);
    g.stroke();
    g.fillText(number(v, 0), X(v), bottom + 3);
  }
  g.strokeStyle = AXIS;
  g.strokeRect(left + 0.5, top + 0.5, right - left, bottom - top);
  if (data.xTitle) {
    g.font = font(8);
    g.fillText(String(data.xTitle), (left + right) / 2, bottom + px(7.5) * 1.5);
  }

  g.save();
  g.beginPath();
  g.rect(left, top, right - left, bottom - top);
  g.clip();
  for (const s of series) {
    const ys = Array.isArray(s.y) ? s.y : [];
    const base = Array.isArray(s.base) ? s.base : [];
    const color = String(s.color || '#FFFFFF');
    // Runs of points between gaps.
    const runs = [];
    let run = [];
    for (let i = 0; i < xs.length; i += 1) {
      const ok = finite(xs[i]) && finite(ys[i]) && (!base.length || finite(base[i]));
      if (ok) run.push(i);
      else if (run.length) {
        runs.push(run);
        run = [];
      }
    }
    if (run.length) runs.push(run);
    for (const r of runs) {
      g.beginPath();
      r.forEach((i, k) => (k ? g.lineTo(X(xs[i]), Y(ys[i])) : g.moveTo(X(xs[i]), Y(ys[i]))));
      if (base.length) {
        for (let k = r.length - 1; k >= 0; k -= 1) g.lineTo(X(xs[r[k]]), Y(base[r[k]]));
        g.closePath();
        g.globalAlpha = 200 / 255;
        g.fillStyle = color;
        g.fill();
        g.globalAlpha = 1;
        g.lineWidth = 1;
        g.strokeStyle = color;
        g.stroke();
      } else {
        g.lineWidth = 2;
        g.strokeStyle = color;
        g.stroke();
      }
      if (r.length === 1 || xs.length === 1) {
        g.fillStyle = color;
        g.beginPath();
        g.arc(X(xs[r[0]]), Y(ys[r[0]]), 3, 0, Math.PI * 2);
        g.fill();
      }
    }
  }
  g.restore();

  // The names of the series.
  g.font = font(7.5);
  g.textBaseline = 'middle';
  g.textAlign = 'left';
  const sw = 10;
  if (inColumn) {
    let y = top + px(7.5);
    for (const s of series) {
      g.fillStyle = String(s.color || '#FFFFFF');
      g.fillRect(right + 10, y - sw / 2, sw, sw);
      g.fillStyle = TEXT;
      g.fillText(String(s.name), right + 10 + sw + 4, y);
      y += px(7.5) * 1.5;
    }
  } else if (series.length) {
    const widths = series.map((s) => g.measureText(String(s.name)).width + sw + 16);
    let x = (width - widths.reduce((a, b) => a + b, 0)) / 2;
    const y = height - margin - px(7.5) * 0.7;
    series.forEach((s, k) => {
      g.fillStyle = String(s.color || '#FFFFFF');
      g.fillRect(x, y - sw / 2, sw, sw);
      g.fillStyle = TEXT;
      g.fillText(String(s.name), x + sw + 4, y);
      x += widths[k];
    });
  }
}

// The hint of the point under the pointer (x, y in pixels at scale 1):
// the nearest pregão, and the series drawn nearest there, as its own size.
export function chartHint(canvas, x, y) {
  const p = canvas.plot;
  const data = canvas.chart;
  if (!p || !data || !Array.isArray(data.x) || !data.x.length) return '';
  if (x < p.left || x > p.right || y < p.top || y > p.bottom) return '';
  const at = p.xMin + ((x - p.left) / (p.right - p.left)) * (p.xMax - p.xMin);
  let best = 0;
  data.x.forEach((v, i) => {
    if (Math.abs(v - at) < Math.abs(data.x[best] - at)) best = i;
  });
  const value = p.yMin + ((p.bottom - y) / (p.bottom - p.top)) * (p.yMax - p.yMin);
  let near = null;
  let gap = Infinity;
  for (const s of data.series || []) {
    const top = s.y && s.y[best];
    if (!finite(top)) continue;
    const low = s.base && s.base.length ? s.base[best] : top;
    const d = value >= Math.min(low, top) && value <= Math.max(low, top) ? 0 : Math.min(Math.abs(value - top), Math.abs(value - low));
    if (d < gap) {
      gap = d;
      near = [s.name, s.base && s.base.length ? top - low : top];
    }
  }
  if (!near) return '';
  return `Pregão ${number(data.x[best], 0)}\n${near[0]}: ${number(near[1], p.decimals)}`;
}
