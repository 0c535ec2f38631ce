// The page's discreet lines: a refusal's reason, the reconnection, the
// host gone, the game's end.

export class Banners {
  constructor() {
    this.noticeEl = document.getElementById('notice');
    this.timer = null;
  }

  // A short line that goes away by itself, unless it is the last word.
  notice(text, stays) {
    if (!text) return;
    const el = this.noticeEl;
    el.textContent = text;
    el.hidden = false;
    el.classList.toggle('stays', !!stays);
    if (this.timer) clearTimeout(this.timer);
    this.timer = stays ? null : setTimeout(() => {
      el.hidden = true;
    }, 3000);
  }

  reconnecting(on) {
    document.getElementById('reconnecting').hidden = !on;
  }

  // `reason`: what the host said as it went ("O anfitrião encerrou o jogo").
  hostGone(on, reason) {
    const el = document.getElementById('host-gone');
    el.textContent = reason
      ? `${reason}. Tentando de novo até que ele volte...`
      : 'O computador que hospeda o jogo não responde. Tentando de novo...';
    el.hidden = !on;
  }

  ended(text) {
    const el = document.getElementById('ended');
    el.textContent = text;
    el.hidden = false;
  }
}
