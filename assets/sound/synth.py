"""Small additive/subtractive synthesiser used by the sound generator.

Every function returns a float64 mono signal at RATE samples per second with
values roughly in -1..1. Noise comes from numpy generators seeded by the caller,
so every build produces the same samples.
"""
import numpy as np

RATE = 44100


def n_of(seconds):
    return max(1, int(round(seconds * RATE)))


def times(seconds):
    return np.arange(n_of(seconds)) / RATE




def fades(x, fade_in=0.002, fade_out=0.01):
    """Raised-cosine ramps at both ends so no effect starts or stops with a click."""
    x = x.copy()
    a = min(len(x), n_of(fade_in))
    b = min(len(x), n_of(fade_out))
    if a > 1:
        x[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    if b > 1:
        x[-b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
    return x


def decay(seconds, tau, attack=0.002):
    """Exponential decay envelope with a short linear attack."""
    t = times(seconds)
    env = np.exp(-t / tau)
    a = n_of(attack)
    env[:a] *= np.linspace(0, 1, a)
    return env




def osc(freq, seconds, shape="sine", phase=0.0):
    """Oscillator; freq may be a number or an array (a sweep) of len n_of(seconds)."""
    n = n_of(seconds)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = 2 * np.pi * np.cumsum(f) / RATE + phase
    if shape == "sine":
        return np.sin(ph)
    if shape == "triangle":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == "square":
        # a band-limited-ish square: odd harmonics up to 9
        return sum(np.sin(k * ph) / k for k in (1, 3, 5, 7, 9)) * 4 / np.pi
    if shape == "saw":
        return sum(np.sin(k * ph) / k for k in range(1, 9)) * -2 / np.pi
    raise ValueError(shape)


def sweep(f0, f1, seconds, curve="exp"):
    t = np.linspace(0, 1, n_of(seconds))
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def bell(freq, seconds, tau=0.4, bright=1.0):
    """Struck metal: inharmonic partials, the higher ones dying sooner."""
    partials = [(1.0, 1.0, 1.0), (2.0, 0.55, 0.7), (2.76, 0.45 * bright, 0.5),
                (5.40, 0.25 * bright, 0.3), (8.93, 0.12 * bright, 0.18)]
    out = np.zeros(n_of(seconds))
    for ratio, amp, life in partials:
        if freq * ratio < RATE / 2.2:
            out += amp * osc(freq * ratio, seconds) * decay(seconds, tau * life, 0.001)
    return out / 2.3




def noise(seconds, seed):
    return np.random.default_rng(seed).standard_normal(n_of(seconds))


def band(x, lo, hi, soft=0.25):
    """Band-pass through the spectrum with smooth edges (lo/hi in Hz; None = open)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    gain = np.ones_like(f)
    if lo:
        gain *= 1 / (1 + (lo / np.maximum(f, 1e-3)) ** (2 / soft))
    if hi:
        gain *= 1 / (1 + (f / hi) ** (2 / soft))
    return np.fft.irfft(spec * gain, len(x))


def resonate(x, freq, q=8.0):
    """A resonant peak at freq with quality q (used for wood and body tones)."""
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    bw = freq / q
    gain = 1 / (1 + ((f - freq) / (bw / 2)) ** 2)
    return np.fft.irfft(spec * gain, len(x))


def mix(parts, seconds=None):
    """parts: iterable of (start seconds, signal, gain). Returns the sum."""
    parts = list(parts)
    end = max(n_of(s) + len(sig) for s, sig, _ in parts)
    if seconds is not None:
        end = max(end, n_of(seconds))
    out = np.zeros(end)
    for start, sig, gain in parts:
        i = n_of(start) if start > 0 else 0
        out[i:i + len(sig)] += gain * sig
    return out




def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def stft_shape(x, gain_of, frame=512):
    """Filters x through a gain that changes over time.

    gain_of(freqs, t) gives the gain of every frequency bin for a frame centred
    at t seconds. Square-root Hann windows at half overlap reconstruct the
    input exactly when every gain is 1.
    """
    hop = frame // 2
    window = np.sqrt(0.5 - 0.5 * np.cos(2 * np.pi * np.arange(frame) / frame))
    padded = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros(len(padded))
    freqs = np.fft.rfftfreq(frame, 1 / RATE)
    for start in range(0, len(padded) - frame + 1, hop):
        t = (start + frame / 2 - frame) / RATE
        spec = np.fft.rfft(padded[start:start + frame] * window)
        out[start:start + frame] += np.fft.irfft(spec * gain_of(freqs, t), frame) * window
    return out[frame:frame + len(x)]


def peak_gain(freqs, centre, q):
    """A resonance of quality q at centre (Hz) over the frequencies freqs."""
    bw = max(centre / q, 1.0)
    return 1 / (1 + ((freqs - centre) / (bw / 2)) ** 2)


def modal(freq, seconds, modes, seed, strike=0.4):
    """A struck solid: modes are (ratio, amplitude, decay seconds); each partial gets
    a seeded detune and phase, and the strike adds a short broadband tick."""
    rng = np.random.default_rng(seed)
    t = times(seconds)
    out = np.zeros(len(t))
    for ratio, amp, tau in modes:
        f = freq * ratio * (1 + rng.uniform(-0.015, 0.015))
        if f < RATE / 2.2:
            out += amp * np.sin(2 * np.pi * f * t + rng.uniform(0, 2 * np.pi)) * np.exp(-t / tau)
    k = min(len(t), n_of(0.003))
    out[:k] += rng.standard_normal(k) * np.linspace(1, 0, k) * strike
    return out


# Modes of a small metal coin struck on its rim or dropped on a hard surface.
COIN_MODES = [(1.0, 1.0, 0.18), (1.51, 0.7, 0.12), (2.04, 0.55, 0.09), (2.72, 0.45, 0.07),
              (3.39, 0.3, 0.05), (4.17, 0.2, 0.04)]


def coin(freq, seconds, seed, ring=1.0):
    modes = [(r, a, tau * ring) for r, a, tau in COIN_MODES]
    return modal(freq, seconds, modes, seed, strike=0.6) * decay(seconds, 10, 0.0003)
