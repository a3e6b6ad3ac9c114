"""The background music: a 96-second loop for a cheerful little sushi bar.

It is a General MIDI score (written here, note by note) rendered with
FluidSynth: koto, shamisen, shakuhachi, bass, a soft string pad, taiko and
small percussion, at 100 beats a minute in D major with a pentatonic melody.

Five sections of eight bars:
  A   the koto theme over off-beat shamisen chords and wood blocks
  B   the theme's answer, climbing to the relative minor, koto arpeggios
  C   a calm interlude: the shakuhachi sings over the strings and koto
  D   the festival: a shamisen riff over a taiko groove and tambourine
  A'  the theme again, koto and shakuhachi together, turning back to A

The loop is rendered circularly: the score is rendered with a tail, and the
tail (the last notes' release and the reverb) is added back onto the start,
so the last sample leads straight into the first with no gap or fade.
"""
import numpy as np

import midi
from midi import DRUMS, Score
from synth import RATE, n_of

BPM = 100
BAR = 4  # beats
BARS = 40
LOOP_BEATS = BARS * BAR
LOOP_SECONDS = LOOP_BEATS * 60.0 / BPM  # 96 s
TAIL_SECONDS = 6.0

# Channels and their General MIDI programs.
KOTO, SHAMISEN, SHAKUHACHI, BASS, KOTO2, PAD, TAIKO, GLOCK = 0, 1, 2, 3, 4, 5, 6, 7
SETUP = {
    # channel: (program, volume, pan, reverb)
    KOTO: (107, 112, 52, 50),
    SHAMISEN: (106, 98, 84, 40),
    SHAKUHACHI: (77, 82, 60, 70),
    BASS: (32, 92, 64, 20),
    KOTO2: (107, 76, 82, 55),
    PAD: (49, 54, 64, 90),
    TAIKO: (116, 88, 64, 45),
    GLOCK: (9, 96, 70, 70),
}
DRUM_VOLUME = 84

# Percussion keys of the General MIDI drum set.
HI_BLOCK, LO_BLOCK, MARACAS, TAMBOURINE, TRIANGLE, CABASA = 76, 77, 70, 54, 81, 69

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    """'F#4' -> MIDI key."""
    pitch = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


# Chords: root in the bass octave and the triad's intervals.
CHORDS = {
    "D": (38, (0, 4, 7)), "Bm": (47, (0, 3, 7)), "G": (43, (0, 4, 7)), "A": (45, (0, 4, 7)),
    "F#m": (42, (0, 3, 7)), "Em": (40, (0, 3, 7)),
}

# Chords bar by bar; a bar of two chords gives each two beats.
HARMONY = [
    # A
    "D", "Bm", "G", "A", "D", "Bm", "G A", "D",
    # B
    "G", "A", "F#m", "Bm", "G", "A", "Bm", "A",
    # C
    "Em", "A", "D", "Bm", "Em", "A", "G", "A",
    # D
    "D", "G", "D", "A", "D", "G", "Bm A", "D",
    # A'
    "D", "Bm", "G", "A", "D", "Bm", "G A", "A",
]

# Melodies: one string a bar, "NOTE:BEATS" or "-:BEATS" for a rest.
THEME = [
    "D5:.75 B4:.25 A4:1 B4:.5 A4:.5 F#4:1",
    "E4:.5 F#4:.5 A4:1 B4:2",
    "D5:.75 B4:.25 A4:.5 B4:.5 D5:1 E5:1",
    "E5:1.5 D5:.5 B4:1 A4:1",
    "D5:.75 B4:.25 A4:1 B4:.5 A4:.5 F#4:1",
    "E4:.5 F#4:.5 A4:.5 B4:.5 D5:1 B4:1",
    "A4:.5 B4:.5 A4:.5 F#4:.5 E4:1 F#4:.5 E4:.5",
    "D4:3 -:1",
]
ANSWER = [
    "B4:1 D5:1 E5:1.5 D5:.5",
    "E5:.5 F#5:.5 E5:1 A4:2",
    "F#5:1 E5:.5 C#5:.5 A4:1 C#5:1",
    "B4:3 -:1",
    "D5:1 B4:.5 D5:.5 E5:1 G5:1",
    "F#5:1.5 E5:.5 C#5:1 A4:1",
    "B4:.5 C#5:.5 D5:1 F#5:1 E5:1",
    "E5:2 -:1 A4:.5 B4:.5",
]
INTERLUDE = [
    "B4:2 A4:1 G4:1",
    "A4:3 E4:1",
    "F#4:2 A4:1 D5:1",
    "B4:4",
    "G4:1 A4:1 B4:1 D5:1",
    "E5:3 D5:.5 C#5:.5",
    "D5:2 B4:1 G4:1",
    "A4:4",
]
RIFF = [
    "D5:.5 D5:.5 A4:.5 B4:.5 D5:.5 E5:.5 D5:1",
    "B4:.5 B4:.5 G4:.5 A4:.5 B4:.5 D5:.5 B4:1",
    "A4:.5 A4:.5 F#4:.5 A4:.5 B4:.5 A4:.5 F#4:.5 E4:.5",
    "E4:1 F#4:.5 A4:.5 E4:2",
    "D5:.5 D5:.5 A4:.5 B4:.5 D5:.5 E5:.5 D5:1",
    "B4:.5 B4:.5 G4:.5 A4:.5 B4:.5 D5:.5 B4:1",
    "D5:.5 E5:.5 F#5:.5 E5:.5 D5:.5 B4:.5 A4:.5 B4:.5",
    "D5:2 -:2",
]
# The koto's answers between the riff's phrases in D (bars 4 and 8 of it).
RIFF_ECHO = {3: "-:2 A4:.5 B4:.5 D5:.5 E5:.5", 7: "-:2 F#5:.5 E5:.5 D5:.5 B4:.5"}
# A' is the theme, its last bar turned into a run back up to the start.
RETURN_LAST = "D4:1 -:.5 E4:.5 F#4:.5 A4:.5 B4:.5 C#5:.5"


def parse_bar(text):
    out, t = [], 0.0
    for item in text.split():
        name, beats = item.split(":")
        beats = float(beats)
        if name != "-":
            out.append((t, key(name), beats))
        t += beats
    assert abs(t - BAR) < 1e-9, f"bar does not fill {BAR} beats: {text}"
    return out


def bar_chords(bar):
    names = HARMONY[bar].split()
    span = BAR / len(names)
    return [(i * span, span, names[i]) for i in range(len(names))]


class Arranger:
    """Writes the parts into a Score with a little seeded human timing and touch."""

    def __init__(self):
        self.score = Score(BPM)
        self.rng = np.random.default_rng(2024)
        for ch, (program, volume, pan, reverb) in SETUP.items():
            self.score.setup(ch, program, volume, pan, reverb)
        self.score.control(0, DRUMS, midi.CC_VOLUME, DRUM_VOLUME)
        self.score.control(0, DRUMS, midi.CC_REVERB, 35)

    def play(self, beat, ch, k, length, vel, jitter=0.012):
        # Nothing moves before the loop's start, so the first beat stays on sample 0.
        if beat > 0.05:
            beat += self.rng.uniform(-jitter, jitter)
        vel += self.rng.uniform(-5, 5)
        self.score.note(beat, ch, k, length, vel)

    def melody(self, first_bar, bars, ch, vel, legato=0.95, accent=8):
        for i, text in enumerate(bars):
            start = (first_bar + i) * BAR
            for t, k, beats in parse_bar(text):
                on_beat = abs(t - round(t)) < 1e-9
                self.play(start + t, ch, k, beats * legato, vel + (accent if on_beat else 0))

    def flute_line(self, first_bar, bars, vel):
        """The shakuhachi: legato notes, each long note scooped up into pitch."""
        for i, text in enumerate(bars):
            start = (first_bar + i) * BAR
            for t, k, beats in parse_bar(text):
                b = start + t
                self.play(b, SHAKUHACHI, k, beats * 0.98, vel)
                if beats >= 1.5:
                    self.score.bend(b, SHAKUHACHI, -0.6)
                    self.score.bend(b + 0.08, SHAKUHACHI, -0.3)
                    self.score.bend(b + 0.16, SHAKUHACHI, 0.0)
                    self.score.control(b + 0.5, SHAKUHACHI, midi.CC_MODULATION, 0)
                    self.score.control(b + 1.0, SHAKUHACHI, midi.CC_MODULATION, 40)
                    self.score.control(b + beats - 0.1, SHAKUHACHI, midi.CC_MODULATION, 0)

    # ---- accompaniment, one method a pattern; bars are 0-based

    def bass(self, bar, style):
        for t, span, name in bar_chords(bar):
            root, triad = CHORDS[name]
            b = bar * BAR + t
            fifth = root + 7
            if style == "half":
                self.play(b, BASS, root, span / 2 * 0.9, 92)
                self.play(b + span / 2, BASS, fifth if span > 2 else root, span / 2 * 0.9, 80)
            elif style == "walk":
                if span > 2:
                    self.play(b, BASS, root, 1.4, 92)
                    self.play(b + 1.5, BASS, root, 0.45, 70)
                    self.play(b + 2, BASS, fifth, 1.4, 82)
                    self.play(b + 3.5, BASS, root + 12 if bar % 2 else fifth, 0.45, 72)
                else:
                    self.play(b, BASS, root, 0.9, 92)
                    self.play(b + 1, BASS, fifth, 0.9, 78)
            elif style == "long":
                self.play(b, BASS, root, span * 0.95, 78)
            elif style == "drive":
                pattern = [(0, 0, 96), (0.5, 0, 64), (1, 12, 80), (1.5, 0, 70)]
                for rep in range(int(span // 2)):
                    for dt, iv, v in pattern:
                        step = 7 if rep == 1 and dt == 1 else iv
                        self.play(b + rep * 2 + dt, BASS, root + step, 0.42, v)

    def stabs(self, bar, vel):
        """Off-beat shamisen chords: the 'and' of every beat."""
        for t, span, name in bar_chords(bar):
            root, triad = CHORDS[name]
            for beat in range(int(span)):
                b = bar * BAR + t + beat + 0.5
                for j, iv in enumerate(triad):
                    self.play(b + 0.012 * j, SHAMISEN, root + 24 + iv, 0.3, vel - 6 * j, jitter=0.004)

    def arpeggio(self, bar, vel, ch=KOTO2, rate=0.5):
        for t, span, name in bar_chords(bar):
            root, triad = CHORDS[name]
            tones = [root + 24, root + 24 + triad[2], root + 36, root + 24 + triad[1] + 12,
                     root + 36, root + 24 + triad[2]]
            steps = int(span / rate)
            for s in range(steps):
                self.play(bar * BAR + t + s * rate, ch, tones[s % len(tones)], rate * 1.8, vel - (s % 2) * 8)

    def pad(self, bar, vel):
        for t, span, name in bar_chords(bar):
            root, triad = CHORDS[name]
            for iv in triad:
                self.score.note(bar * BAR + t, PAD, root + 24 + iv, span * 0.98, vel)

    def blocks(self, bar, busy):
        b = bar * BAR
        self.play(b + 1, DRUMS, HI_BLOCK, 0.1, 66)
        self.play(b + 3, DRUMS, HI_BLOCK, 0.1, 70)
        if busy:
            self.play(b + 0, DRUMS, LO_BLOCK, 0.1, 70)
            self.play(b + 2.5, DRUMS, LO_BLOCK, 0.1, 58)
        for e in range(8):
            self.play(b + e * 0.5, DRUMS, MARACAS, 0.1, 46 if e % 2 else 34, jitter=0.006)

    def festival(self, bar):
        b = bar * BAR
        for beat, vel in ((0, 104), (1.5, 70), (2, 92), (3.5, 64)):
            self.play(b + beat, TAIKO, key("D2"), 0.5, vel)
        for e in range(8):
            self.play(b + e * 0.5, DRUMS, TAMBOURINE if e % 2 else CABASA, 0.1, 60 if e % 2 else 40)
        self.play(b + 1, DRUMS, HI_BLOCK, 0.1, 72)
        self.play(b + 3, DRUMS, HI_BLOCK, 0.1, 76)

    def taiko_fill(self, bar, from_beat=2):
        b = bar * BAR
        steps = np.arange(from_beat, BAR, 0.5)
        for i, s in enumerate(steps):
            self.play(b + s, TAIKO, key("D2") if i % 2 == 0 else key("A2"), 0.4, 70 + 30 * i / max(1, len(steps) - 1))

    def sparkle(self, bar, notes, vel=84):
        for i, n in enumerate(notes):
            self.play(bar * BAR + i * 0.25, GLOCK, key(n), 1.5, vel - 4 * i)


def compose():
    a = Arranger()
    # A: bars 0-7
    a.melody(0, THEME, KOTO, 92)
    for bar in range(0, 8):
        a.bass(bar, "half")
        a.stabs(bar, 64)
        a.blocks(bar, busy=False)
    a.taiko_fill(7, 3)

    # B: bars 8-15
    a.melody(8, ANSWER, KOTO, 94)
    for bar in range(8, 16):
        a.bass(bar, "walk")
        a.stabs(bar, 58)
        a.arpeggio(bar, 52)
        a.blocks(bar, busy=True)
    for bar in (8, 12):
        a.play(bar * BAR, TAIKO, key("D2"), 0.5, 84)
    a.taiko_fill(15, 2)

    # C: bars 16-23
    a.flute_line(16, INTERLUDE, 86)
    a.sparkle(16, ["B5", "D6", "E6"])
    for bar in range(16, 24):
        a.bass(bar, "long")
        a.pad(bar, 70)
        a.arpeggio(bar, 56, KOTO2, 0.5)
        a.play(bar * BAR + 2, DRUMS, TRIANGLE if bar % 2 else CABASA, 0.2, 38)
    a.taiko_fill(23, 3)

    # D: bars 24-31
    a.melody(24, RIFF, SHAMISEN, 104, legato=0.7)
    for i, text in RIFF_ECHO.items():
        a.melody(24 + i, [text], KOTO, 86)
    for bar in range(24, 32):
        a.bass(bar, "drive")
        a.festival(bar)
    a.taiko_fill(31, 2)

    # A': bars 32-39
    ret = THEME[:7] + [RETURN_LAST]
    a.melody(32, ret, KOTO, 96)
    a.flute_line(32, THEME[:7] + ["D4:4"], 50)
    a.sparkle(32, ["A5", "D6", "F#6"])
    for bar in range(32, 40):
        a.bass(bar, "walk")
        a.stabs(bar, 60)
        a.pad(bar, 50)
        a.blocks(bar, busy=True)
    a.taiko_fill(39, 2)
    return a.score


def score_bytes():
    return compose().to_bytes(LOOP_BEATS + TAIL_SECONDS * BPM / 60.0)


def fold(rendered, loop_samples):
    """Adds everything past the loop's end back onto its start."""
    out = np.zeros((loop_samples, rendered.shape[1]))
    n = min(len(rendered), loop_samples)
    out[:n] = rendered[:n]
    pos = loop_samples
    while pos < len(rendered):
        part = rendered[pos:pos + loop_samples]
        out[:len(part)] += part
        pos += loop_samples
    return out


def render(cache_dir):
    """Returns the loop as (samples, 2) floats, peak 0.89."""
    import fluid
    rendered = fluid.render(score_bytes(), cache_dir, reverb=True, gain=0.6)
    out = fold(rendered, n_of(LOOP_SECONDS))
    return out * (0.89 / np.max(np.abs(out)))


assert len(HARMONY) == BARS and RATE > 0
