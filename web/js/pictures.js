// The picture strips: pictures/index.json names every picture and its
// cells; a cell is pictures/ID.CELL.png, twice as large as ID.CELL@2x.png.
// A picture that is not there draws nothing.

let index = {};
let loaded = null;

export function loadPictures() {
  if (!loaded) {
    loaded = fetch('pictures/index.json')
      .then((r) => (r.ok ? r.json() : {}))
      .then((j) => {
        index = j && typeof j === 'object' ? j : {};
      })
      .catch(() => {
        index = {};
      });
  }
  return loaded;
}

// The CSS background of cell `cell` of picture `id`, or 'none'.
export function pictureUrl(id, cell, sharp) {
  const entry = id ? index[id] : null;
  if (!entry) return 'none';
  const cells = Number(entry.cells) || 1;
  const n = Math.min(Math.max(0, Number(cell) || 0), cells - 1);
  if (!/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(id)) return 'none';
  const safe = id;
  return `url("pictures/${safe}.${n}${sharp ? '@2x' : ''}.png")`;
}
