// Short synthesised tones: no audio files to load. The context starts on the first input,
// as browsers require.

export type Tone = 'tap' | 'point' | 'hit' | 'end';

const RECIPES: Record<Tone, { from: number; to: number; seconds: number; wave: OscillatorType; gain: number }> = {
  tap: { from: 520, to: 700, seconds: 0.08, wave: 'triangle', gain: 0.18 },
  point: { from: 880, to: 1320, seconds: 0.12, wave: 'sine', gain: 0.2 },
  hit: { from: 220, to: 80, seconds: 0.25, wave: 'square', gain: 0.12 },
  end: { from: 440, to: 220, seconds: 0.45, wave: 'triangle', gain: 0.18 },
};

export class Sound {
  enabled = true;
  /** The host's mute and volume (around ads, for example). */
  muted = false;
  volume = 1;
  private context: AudioContext | null = null;

  /** Called from an input handler, so the browser lets audio start. */
  unlock(): void {
    if (!this.enabled || this.context) return;
    try {
      this.context = new AudioContext();
    } catch {
      this.enabled = false;
    }
  }

  play(tone: Tone): void {
    const ac = this.context;
    if (!ac || !this.enabled || this.muted || this.volume <= 0) return;
    const { from, to, seconds, wave, gain } = RECIPES[tone];
    const osc = ac.createOscillator();
    const amp = ac.createGain();
    const now = ac.currentTime;
    osc.type = wave;
    osc.frequency.setValueAtTime(from, now);
    osc.frequency.exponentialRampToValueAtTime(to, now + seconds);
    amp.gain.setValueAtTime(gain * this.volume, now);
    amp.gain.exponentialRampToValueAtTime(0.001, now + seconds);
    osc.connect(amp).connect(ac.destination);
    osc.start(now);
    osc.stop(now + seconds);
  }

  /** Frees the audio device while the game is frozen. */
  suspend(): void {
    void this.context?.suspend().catch(() => {});
  }

  resume(): void {
    void this.context?.resume().catch(() => {});
  }
}
