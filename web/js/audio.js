// Cues (sounds/NAME.wav, one at a time: a cue asked for while another
// sounds is dropped) and music (music/TRACK.ogg, looped). Nothing sounds
// before the player's first click or key, as browsers ask; a missing file
// is silence. The mute button is remembered.

const MUTE_KEY = 'korval-mute';
const SAFE = /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/;

export class Audio {
  constructor() {
    this.unlocked = false;
    this.muted = localStorage.getItem(MUTE_KEY) === '1';
    this.track = '';
    this.player = null; // the music
    this.sounding = null; // the cue playing
    this.button = null;
  }

  showMute(button) {
    this.button = button;
    button.textContent = this.muted ? 'Som: desligado' : 'Som: ligado';
    button.setAttribute('aria-pressed', this.muted ? 'true' : 'false');
  }

  toggle() {
    this.muted = !this.muted;
    localStorage.setItem(MUTE_KEY, this.muted ? '1' : '0');
    if (this.button) this.showMute(this.button);
    if (this.muted) this.stopMusic();
    else this.playMusic();
  }

  unlock() {
    if (this.unlocked) return;
    this.unlocked = true;
    this.playMusic();
  }

  cue(name) {
    if (!this.unlocked || this.muted || !SAFE.test(name) || this.sounding) return;
    const a = new window.Audio(`sounds/${name}.wav`);
    this.sounding = a;
    const done = () => {
      if (this.sounding === a) this.sounding = null;
    };
    a.addEventListener('ended', done);
    a.addEventListener('error', done);
    a.play().catch(done);
  }

  music(track) {
    if (track === this.track) return;
    this.track = track;
    this.stopMusic();
    this.playMusic();
  }

  playMusic() {
    if (!this.unlocked || this.muted || !this.track || !SAFE.test(this.track) || this.player) return;
    const a = new window.Audio(`music/${this.track}.ogg`);
    a.loop = true;
    this.player = a;
    a.addEventListener('error', () => {
      if (this.player === a) this.player = null;
    });
    a.play().catch(() => {});
  }

  stopMusic() {
    if (!this.player) return;
    this.player.pause();
    this.player = null;
  }
}
