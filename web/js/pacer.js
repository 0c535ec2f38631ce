// Keeps a tab within the room's limit of events a second (the room closes
// a connection that keeps on above it): a bucket of `burst` events filled
// at `rate` a second; events beyond it wait their turn, in order. A waiting
// event with the same key as a newer one (the pointer's hover, the text of
// one box) is replaced by it: only the latest matters.

export class Pacer {
  constructor(rate, burst) {
    this.rate = rate;
    this.burst = burst;
    this.tokens = burst;
    this.at = performance.now();
    this.queue = []; // {key, job, resolve}
    this.timer = null;
  }

  refill() {
    const now = performance.now();
    this.tokens = Math.min(this.burst, this.tokens + ((now - this.at) / 1000) * this.rate);
    this.at = now;
  }

  // `job()` sends the event and resolves to its reply; resolves to null
  // for an event replaced before its turn.
  submit(key, job) {
    this.refill();
    if (!this.queue.length && this.tokens >= 1) {
      this.tokens -= 1;
      return job();
    }
    return new Promise((resolve) => {
      if (key) {
        const at = this.queue.findIndex((w) => w.key === key);
        if (at >= 0) {
          this.queue[at].resolve(null);
          this.queue.splice(at, 1);
        }
      }
      this.queue.push({ key, job, resolve });
      this.schedule();
    });
  }

  schedule() {
    if (this.timer || !this.queue.length) return;
    const wait = Math.max(0, ((1 - this.tokens) / this.rate) * 1000);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.refill();
      while (this.queue.length && this.tokens >= 1) {
        this.tokens -= 1;
        const w = this.queue.shift();
        Promise.resolve(w.job()).then(w.resolve, () => w.resolve(null));
      }
      this.schedule();
    }, wait);
  }

  waiting() {
    return this.queue.length;
  }

  clear() {
    for (const w of this.queue) w.resolve(null);
    this.queue = [];
  }
}
