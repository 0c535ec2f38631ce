// The strip beside the board: each seat's name, whether it is connected,
// whether it asked for the pregão, and whose turn it is.

export class SeatStrip {
  constructor(el) {
    this.el = el;
    this.key = null;
  }

  draw(table, local) {
    const key = JSON.stringify([table, local]);
    if (key === this.key) return;
    this.key = key;
    this.el.replaceChildren();
    if (!table || !Array.isArray(table.seats)) return;
    table.seats.forEach((s, i) => {
      const seat = i + 1;
      if (!s || (!s.name && !s.computer && !s.connected)) return;
      const row = document.createElement('div');
      row.className = 'seat';
      row.dataset.seat = String(seat);
      row.classList.toggle('floor', table.floor === seat);
      row.classList.toggle('away', !s.connected && !s.computer);
      row.classList.toggle('here', local.includes(seat));
      const dot = document.createElement('span');
      dot.className = 'dot';
      dot.title = s.computer ? 'Computador' : s.connected ? 'Conectado' : 'Desconectado';
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = s.name || `Jogador ${seat}`;
      const asked = document.createElement('span');
      asked.className = 'asked';
      asked.textContent = s.asked ? '\u2714 pregão' : '';
      asked.title = s.asked ? 'Pediu o pregão' : '';
      row.append(dot, name, asked);
      if (table.floor === seat) {
        const playing = document.createElement('div');
        playing.className = 'playing';
        playing.textContent = `${s.name || `Jogador ${seat}`} está jogando`;
        row.append(playing);
      }
      this.el.append(row);
    });
  }
}
