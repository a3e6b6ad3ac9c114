"""The background music: a gentle 40-second loop in the yo pentatonic scale on D
(D E G A B), a koto-like melody over a soft bass, plucked off-beat chords and a
light wood-block pulse.

The loop is rendered circularly: every note that rings past the loop's end is
added back at its start, so the last sample leads straight into the first.
"""
import numpy as np

from synth import RATE, band, decay, midi_hz, n_of, noise, osc, pluck, resonate

BPM = 96
BEAT = 60.0 / BPM
BARS = 16
LOOP = BARS * 4 * BEAT  # 40 s

N = {"D4": 62, "E4": 64, "G4": 67, "A4": 69, "B4": 71, "D5": 74, "E5": 76, "G5": 79, "A5": 81,
     "D3": 50, "E3": 52, "G3": 55, "A3": 57, "B3": 59, "D2": 38, "E2": 40, "G2": 43, "A2": 45, "B2": 47}

# Melody, bar by bar: (note or None for a rest, length in beats); each bar is 4 beats.
MELODY = [
    [("B4", 1), ("A4", .5), ("G4", .5), ("A4", 1), ("D5", 1)],
    [("B4", 1.5), ("A4", .5), ("G4", 2)],
    [("E4", 1), ("G4", .5), ("A4", .5), ("B4", 1), ("A4", .5), ("G4", .5)],
    [("A4", 3), (None, 1)],
    [("B4", 1), ("A4", .5), ("G4", .5), ("A4", 1), ("D5", 1)],
    [("E5", 1.5), ("D5", .5), ("B4", 2)],
    [("A4", 1), ("B4", .5), ("A4", .5), ("G4", 1), ("E4", 1)],
    [("D4", 3), (None, 1)],
    [("D5", 1), ("E5", 1), ("G5", 1.5), ("E5", .5)],
    [("D5", 1), ("B4", 1), ("D5", 2)],
    [("E5", 1), ("D5", .5), ("B4", .5), ("A4", 1), ("B4", 1)],
    [("G4", 3), (None, 1)],
    [("B4", 1), ("A4", .5), ("G4", .5), ("A4", 1), ("D5", 1)],
    [("B4", 1.5), ("A4", .5), ("G4", 1), ("E4", 1)],
    [("G4", 1), ("A4", .5), ("B4", .5), ("A4", 1), ("G4", .5), ("E4", .5)],
    [("D4", 2.5), (None, 1.5)],
]

# Root of each bar; the accompaniment plays root, fifth (or fourth) and octave.
ROOTS = ["G2", "E2", "A2", "D2", "G2", "E2", "A2", "D2", "G2", "B2", "E2", "G2", "G2", "E2", "A2", "D2"]
UPPER = {"G2": (7, 12), "E2": (7, 12), "A2": (7, 12), "D2": (7, 12), "B2": (5, 12)}


def place(buf, start_s, sig, gain):
    """Adds sig into the circular buffer buf at start_s."""
    n = len(buf)
    i = int(round(start_s * RATE)) % n
    idx = (i + np.arange(len(sig))) % n
    np.add.at(buf, idx, gain * sig)


def soft_bass(freq, seconds):
    tone = osc(freq, seconds) + 0.25 * osc(2 * freq, seconds) + 0.08 * osc(3 * freq, seconds)
    return tone * decay(seconds, 0.55, 0.012)


def wood_block(seed, freq):
    d = 0.08
    n = noise(d, seed) * decay(d, 0.006, 0.0005)
    return resonate(n, freq, 7) * 5 + osc(freq, d) * decay(d, 0.015, 0.0008) * 0.4


def render():
    """Returns a (samples, 2) float array, peak about 0.7."""
    total = n_of(LOOP)
    left = np.zeros(total)
    right = np.zeros(total)
    seed = 1000

    # Melody: koto pluck, a little left, with a quiet delayed echo on the right.
    t = 0.0
    for bar in MELODY:
        for note, beats in bar:
            if note is not None:
                f = midi_hz(N[note])
                ring = max(1.2, beats * BEAT + 0.8)
                sig = pluck(f, ring, tau=0.55 + 0.15 * beats, bright=0.55, seed=seed)
                seed += 1
                place(left, t, sig, 0.42)
                place(right, t, sig, 0.28)
                place(right, t + 0.75 * BEAT, sig, 0.10)
                place(left, t + 1.5 * BEAT, sig, 0.05)
            t += beats * BEAT
    assert abs(t - LOOP) < 1e-6, "melody bars must fill the loop"

    for b, root in enumerate(ROOTS):
        bar_t = b * 4 * BEAT
        rm = N[root]
        fifth, octave = UPPER[root]
        # Bass on beats 1 and 3 (3 a touch softer), centred.
        for beat, gain in ((0, 0.34), (2, 0.26)):
            sig = soft_bass(midi_hz(rm), 1.4)
            place(left, bar_t + beat * BEAT, sig, gain)
            place(right, bar_t + beat * BEAT, sig, gain)
        # Off-beat plucked chord tones, a little right.
        pattern = [rm + 12, rm + 12 + fifth, rm + 12 + octave, rm + 12 + fifth]
        for k, m in enumerate(pattern):
            sig = pluck(midi_hz(m), 0.9, tau=0.3, bright=0.45, seed=seed)
            seed += 1
            start = bar_t + (k + 0.5) * BEAT
            place(left, start, sig, 0.09)
            place(right, start, sig, 0.15)
        # Wood block on beats 2 and 4, a soft shaker on every eighth.
        for beat in (1, 3):
            sig = wood_block(seed, 1900 if beat == 1 else 1700)
            seed += 1
            place(left, bar_t + beat * BEAT, sig, 0.06)
            place(right, bar_t + beat * BEAT, sig, 0.09)
        for e in range(8):
            d = 0.06
            sh = band(noise(d, seed), 5000, None) * decay(d, 0.015, 0.003)
            seed += 1
            g = 0.025 if e % 2 else 0.015
            place(left, bar_t + e * 0.5 * BEAT, sh, g)
            place(right, bar_t + e * 0.5 * BEAT, sh, g)

    out = np.stack([left, right], axis=1)
    return out * (0.7 / np.max(np.abs(out)))
