"""The game's sound effects, one function each, named after the resource.

Most effects start from real instrument samples: a short General MIDI phrase
per effect (wood blocks, bells, koto, harp, trumpet, the telephone ...) is
written into one score, rendered once with FluidSynth (see fluid.py), and cut
into one slot per effect. Sounds no instrument has (coins, whooshes, paper,
pouring, sizzling, a cat) are synthesised and layered on top.

Each effect function returns a mono signal (see synth.py). The comments say
where the game plays the sound, which decides its character and length.
"""
import numpy as np

import fluid
from midi import DRUMS, Score
from synth import (RATE, band, bell, coin, decay, fades, midi_hz, mix, n_of, noise, osc, peak_gain,
                   resonate, stft_shape, sweep, times)

# ---------------------------------------------------------------- the instrument bank

SLOT = 4.0  # seconds of score per effect: the longest phrase and its release fit
MEL = 0  # the melodic channel each phrase uses; percussion is on DRUMS

# General MIDI programs and drum keys used below.
GLOCKENSPIEL, CELESTA, VIBRAPHONE, XYLOPHONE, TUBULAR_BELLS = 9, 8, 11, 13, 14
HARP, TRUMPET, MUTED_TRUMPET = 46, 56, 59
SHAMISEN, KOTO, KALIMBA, TINKLE_BELL, WOODBLOCK, TAIKO, MELODIC_TOM = 106, 107, 108, 112, 115, 116, 117
TELEPHONE = 124
LOW_FLOOR_TOM, SIDE_STICK, TAMBOURINE, RIDE_BELL, HI_BLOCK, LO_BLOCK, OPEN_TRIANGLE, JINGLE_BELL = 41, 37, 54, 53, 76, 77, 81, 83

PHRASES = {}


def phrase(name, program, reverb=0, bend_range=2):
    """Registers the instrument phrase of an effect: fn(score, beat, note) writes it at
    beat (one beat is one second), note(t, key, length, velocity, channel=MEL)."""
    def register(fn):
        PHRASES[name] = (program, reverb, bend_range, fn)
        return fn
    return register


def bank_score():
    s = Score(60)
    for i, (name, (program, reverb, bend_range, fn)) in enumerate(sorted(PHRASES.items())):
        at = i * SLOT
        s.setup(MEL, program, volume=110, pan=64, reverb=reverb, beat=at)
        s.bend_range(at, MEL, bend_range)
        s.setup(DRUMS, 0, volume=110, pan=64, reverb=reverb, beat=at)

        def note(t, k, length, velocity, channel=MEL, _at=at):
            s.note(_at + t, channel, k, length, velocity)
        fn(s, at, note)
    return s, len(PHRASES) * SLOT


class Bank:
    """The rendered phrases, cut into one mono signal per effect."""

    def __init__(self, cache_dir):
        score, seconds = bank_score()
        stereo = fluid.render(score.to_bytes(seconds), cache_dir, reverb=True, gain=0.7)
        self.mono = stereo.mean(axis=1)
        self.slots = {name: i for i, name in enumerate(sorted(PHRASES))}

    def __call__(self, name, seconds):
        start = n_of(self.slots[name] * SLOT)
        out = self.mono[start:start + n_of(seconds)]
        return np.concatenate([out, np.zeros(n_of(seconds) - len(out))])


_bank = None


def bank():
    if _bank is None:
        raise RuntimeError("effects.load(cache_dir) first")
    return _bank


def load(cache_dir):
    global _bank
    _bank = Bank(cache_dir)


def gm(name, seconds, fade_out=0.04):
    """An effect's rendered phrase, cut to seconds with a short fade at the end."""
    return fades(bank()(name, seconds), 0.0, fade_out)


# ---------------------------------------------------------------- synthesised layers

def whoosh(seconds, f0, f1, seed, q=2.0, shape=1.5):
    """Air rushing past: noise through a resonance that glides from f0 to f1."""
    x = noise(seconds, seed)
    f = lambda freqs, t: peak_gain(freqs, f0 * (f1 / f0) ** min(1, max(0, t / seconds)), q)
    env = np.sin(np.pi * np.linspace(0, 1, n_of(seconds))) ** shape
    return stft_shape(x, f) * env


def coins(times_freqs, seconds, seed, ring=1.0):
    """Several coins, each (start, base frequency, gain)."""
    return mix([(t0, coin(f, seconds - t0, seed + i, ring), g) for i, (t0, f, g) in enumerate(times_freqs)], seconds)


def paper(seconds, seed):
    """A sheet flipped: a soft band of noise with small fibre crackles."""
    rng = np.random.default_rng(seed)
    body = band(noise(seconds, seed), 1200, 7000) * decay(seconds, seconds / 3, 0.004)
    crackle = np.zeros(n_of(seconds))
    for _ in range(int(seconds * 160)):
        i = int(rng.random() * len(crackle) * 0.7)
        crackle[i] += rng.uniform(-1, 1) * (1 - i / len(crackle))
    return body * 0.5 + band(crackle, 2500, 9000) * 1.8


def cat_meow(seconds, seed):
    """'Mi-a-u': a voiced source whose pitch rises and falls, through moving formants."""
    x = np.linspace(0, 1, n_of(seconds))
    pitch = 520 + 330 * np.sin(np.pi * np.minimum(x * 1.3, 1.0)) - 140 * x
    vib = 1 + 0.018 * np.sin(2 * np.pi * 6.5 * times(seconds))
    source = osc(pitch * vib, seconds, "saw") + 0.03 * noise(seconds, seed)
    # formants (F1, F2, F3) at the 'i', the 'a' and the 'u'
    vowels = [(0.0, (350, 2300, 3000)), (0.45, (850, 1500, 2800)), (1.0, (420, 900, 2600))]

    def formants(freqs, t):
        p = min(1, max(0, t / seconds))
        for (p0, a), (p1, b) in zip(vowels, vowels[1:]):
            if p <= p1:
                w = (p - p0) / (p1 - p0)
                fs = [fa + (fb - fa) * w for fa, fb in zip(a, b)]
                break
        return peak_gain(freqs, fs[0], 4) + 0.7 * peak_gain(freqs, fs[1], 6) + 0.3 * peak_gain(freqs, fs[2], 8)
    env = np.sin(np.pi * x) ** 0.5 * (1 - 0.35 * x)
    return stft_shape(source, formants) * env


def bubble(freq, seconds, rise=0.1):
    """One bubble in a liquid: a sine whose pitch rises as it dies away (the bubble
    nearing the surface), so it goes 'bloop'."""
    t = times(seconds)
    tau = 0.2 * seconds
    f = freq * (1 + rise * t / tau)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / tau) * np.minimum(1, t / 0.0015)


def bubbles(seconds, seed, rate, f0, f1, size=1.0):
    """A stream of bubbles, rate a second, their pitch gliding from f0 to f1."""
    rng = np.random.default_rng(seed)
    parts = []
    for i in range(int(rate * seconds)):
        at = rng.random() * seconds
        f = f0 * (f1 / f0) ** (at / seconds) * (1 + 0.35 * rng.standard_normal())
        f = min(max(f, 150), 4000)
        d = size * (0.012 + 0.03 * rng.random()) * (600 / f) ** 0.5
        parts.append((at, bubble(f, d, 0.15 + 0.2 * rng.random()), (0.3 + 0.7 * rng.random()) * (600 / f) ** 0.3))
    return mix(parts, seconds)[:n_of(seconds)]


def circular(parts, seconds):
    """Like mix, but what passes the end wraps to the start: a seamless loop."""
    n = n_of(seconds)
    out = np.zeros(n)
    for start, sig, gain in parts:
        idx = (n_of(start) + np.arange(len(sig))) % n
        np.add.at(out, idx, gain * sig)
    return out


# ---------------------------------------------------------------- the effects

@phrase("buttondown", 0)
def _(s, at, note):
    note(0, HI_BLOCK, 0.1, 92, DRUMS)


def buttondown():
    # Every button tap: a short, soft wooden knock.
    knock = gm("buttondown", 0.11, 0.03)
    body = osc(sweep(700, 380, 0.06), 0.06) * decay(0.06, 0.012, 0.0005)
    return mix([(0, knock, 1.0), (0, body, 0.25)])


@phrase("stagelimitationwarning", WOODBLOCK)
def _(s, at, note):
    note(0, 53, 0.12, 100)
    note(0.13, 48, 0.14, 100)


def stagelimitationwarning():
    # A tap that cannot act: two low hollow knocks falling, with a buzz under them.
    def bup(f):
        t = 0.1
        return band(osc(f, t, "square"), None, 1500) * decay(t, 0.05, 0.003)
    return mix([(0, gm("stagelimitationwarning", 0.34, 0.05), 1.0), (0, bup(175), 0.25), (0.13, bup(131), 0.25)])


@phrase("destroy", MELODIC_TOM, bend_range=12)
def _(s, at, note):
    note(0, 50, 0.5, 110)
    for i in range(12):
        s.bend(at + 0.02 + i * 0.035, MEL, -12 * (i + 1) / 12, 12)


def destroy():
    # A failed dish: a tom falling in pitch ("bwomp") and the food crumbling.
    t = 0.6
    crumble = band(noise(t, 21), 300, 2500) * decay(t, 0.09, 0.002)
    rng = np.random.default_rng(22)
    bits = mix([(0.03 + 0.3 * rng.random(), band(noise(0.02, 23 + i), 800, 4000) * decay(0.02, 0.004, 0.0003),
                 0.5 * rng.random()) for i in range(12)], t)[:n_of(t)]
    return mix([(0, gm("destroy", t, 0.12), 1.0), (0, crumble, 0.25), (0, bits, 0.6)])


@phrase("audio_task_complete", GLOCKENSPIEL, reverb=50)
def _(s, at, note):
    for i, k in enumerate((81, 86, 90)):
        note(0.08 * i, k, 0.5, 96 + 6 * i)


def audio_task_complete():
    # A real dish is done: a bright rising three-note glockenspiel chime.
    return gm("audio_task_complete", 0.9, 0.2)


@phrase("dao_la_ji", TAIKO)
def _(s, at, note):
    note(0.22, 41, 0.2, 90)
    note(0.23, LO_BLOCK, 0.1, 70, DRUMS)


def dao_la_ji():
    # Rubbish bin: a swoosh into the bin and the dull thud of its wooden lid.
    swoosh = whoosh(0.26, 1800, 600, 31, q=1.5)
    return mix([(0, swoosh, 1.2), (0, gm("dao_la_ji", 0.6, 0.1), 1.0)])


@phrase("Customer Appears", TUBULAR_BELLS, reverb=60)
def _(s, at, note):
    note(0, 90, 0.6, 88)
    note(0.18, 86, 0.8, 80)
    note(0, JINGLE_BELL, 0.3, 56, DRUMS)


def customer_appears():
    # A guest sits down: the shop door's two-tone chime with a little jingle.
    return gm("Customer Appears", 1.2, 0.3)


@phrase("pay_coin", GLOCKENSPIEL, reverb=20)
def _(s, at, note):
    note(0.01, 95, 0.08, 72)
    note(0.07, 100, 0.3, 84)


def pay_coin():
    # Tapping a coin pile: a few coins clinking together, and the little two-note
    # chime of money collected.
    clink = coins([(0, 3100, 1.0), (0.045, 3900, 0.7), (0.11, 2700, 0.5), (0.15, 4300, 0.35)], 0.42, 41)
    return mix([(0, clink, 1.0), (0, gm("pay_coin", 0.42, 0.1), 0.6)])


@phrase("audio_task_progress", XYLOPHONE)
def _(s, at, note):
    note(0, 81, 0.1, 100)
    note(0.075, 86, 0.2, 108)


def audio_task_progress():
    # A guest gets its drink, dish or snack: a cheerful xylophone pair upwards.
    return gm("audio_task_progress", 0.32, 0.08)


def target_board_gone():
    # Something flies off to its target: an airy whoosh that rises.
    t = 0.34
    air = whoosh(t, 700, 4200, 51, q=2.5, shape=1.2)
    whistle = osc(sweep(700, 1900, t), t) * np.sin(np.pi * np.linspace(0, 1, n_of(t))) ** 2
    return air + 0.05 * whistle


@phrase("ling_shi_die_luo", KALIMBA)
def _(s, at, note):
    for i, k in enumerate((83, 81, 78)):
        note(0.1 * i, k, 0.2, 96 - 6 * i)
        note(0.1 * i + 0.004, HI_BLOCK, 0.05, 40, DRUMS)


def ling_shi_die_luo():
    # Snacks drop onto the shelf one after another: three kalimba plinks with wooden taps.
    return gm("ling_shi_die_luo", 0.6, 0.12)


@phrase("mao_shou_qian", TINKLE_BELL, reverb=30)
def _(s, at, note):
    note(0.4, 96, 0.2, 80)
    note(0.46, 100, 0.2, 64)
    note(0.4, JINGLE_BELL, 0.2, 70, DRUMS)


def mao_shou_qian():
    # The lucky cat takes a tip: a short "meow" and a tinkle of the bell at its neck.
    return mix([(0, cat_meow(0.42, 61), 0.55), (0, gm("mao_shou_qian", 0.95, 0.2), 1.0)])


def jin_bi_gun_dong():
    # Played every 0.05 s while the result screen counts coins: one tiny coin tick.
    t = 0.06
    return fades(coin(4200, t, 71, ring=0.2), 0.0, 0.015)


@phrase("tong_guan_xing_xing", CELESTA, reverb=70)
def _(s, at, note):
    for i, k in enumerate((86, 90, 93, 98, 102)):
        note(0.045 * i, k, 0.4, 84 + 4 * i)
    note(0.18, OPEN_TRIANGLE, 0.5, 60, DRUMS)


def tong_guan_xing_xing():
    # A star lights up: a sparkling celesta run upwards and a triangle's shimmer.
    return gm("tong_guan_xing_xing", 0.95, 0.25)


@phrase("mian_deng_dai_ti_shi", VIBRAPHONE, reverb=30)
def _(s, at, note):
    note(0, 86, 0.2, 100)
    note(0.22, 86, 0.4, 88)


def mian_deng_dai_ti_shi():
    # Reminder that a finished dish still waits: a counter bell's "ding ding".
    service = mix([(0, bell(midi_hz(98), 0.6, 0.25, 0.8), 1.0), (0.22, bell(midi_hz(98), 0.6, 0.25, 0.8), 0.8)])
    return mix([(0, gm("mian_deng_dai_ti_shi", 0.85, 0.2), 1.0), (0, service, 0.05)])


@phrase("shi_bai", MUTED_TRUMPET, reverb=30)
def _(s, at, note):
    for i, k in enumerate((62, 61, 60)):
        note(0.32 * i, k, 0.28, 96)
    note(0.96, 59, 0.95, 100)
    for i in range(24):
        s.bend(at + 1.05 + i * 0.035, MEL, 0.35 * np.sin(2 * np.pi * 5.5 * i * 0.035))
    s.bend(at + 1.95, MEL, 0)


def shi_bai():
    # A stage is lost: a sad muted-trumpet "wah-wah-wah-waaah".
    return gm("shi_bai", 2.1, 0.2)


def cai_pu():
    # A recipe hint opens or closes: a quick paper flip, two sheets.
    return mix([(0, paper(0.12, 91), 1.0), (0.07, paper(0.14, 92), 0.7)])


@phrase("phone_began", TELEPHONE)
def _(s, at, note):
    note(0, 79, 0.42, 100)
    note(0.6, 79, 0.42, 100)


def phone_began():
    # The phone is picked up to order: two short bursts of an old telephone's ring.
    return gm("phone_began", 1.12, 0.06)


@phrase("phone_end", 0)
def _(s, at, note):
    note(0, SIDE_STICK, 0.1, 90, DRUMS)
    note(0.012, LO_BLOCK, 0.1, 60, DRUMS)


def phone_end():
    # The order is placed: the receiver goes down (a plastic clack) and a short beep-beep.
    def beep():
        d = 0.11
        return osc(880, d) * np.minimum(1, np.minimum(times(d), d - times(d)) / 0.006)
    return mix([(0, gm("phone_end", 0.2, 0.08), 1.0), (0.16, beep(), 0.18), (0.31, beep(), 0.18)])


@phrase("shou_yin", 0, reverb=35)
def _(s, at, note):
    note(0, TAMBOURINE, 0.1, 60, DRUMS)
    note(0.12, RIDE_BELL, 0.5, 112, DRUMS)
    note(0.125, OPEN_TRIANGLE, 0.5, 70, DRUMS)


def shou_yin():
    # Coins reach the cash register: the drawer's rattle of coins, then the "ching" of its bell.
    rattle = coins([(0.012 * i, 2600 + 350 * (i % 4), 0.8 - 0.08 * i) for i in range(7)], 0.3, 110, ring=0.5)
    return mix([(0, rattle, 0.35), (0, gm("shou_yin", 1.0, 0.25), 1.0)])


@phrase("csfzzzs_xxh", SHAMISEN, reverb=40)
def _(s, at, note):
    note(0, 69, 0.1, 90)
    for j, k in enumerate((62, 66, 69, 74)):
        note(0.12 + 0.015 * j, k, 0.5, 108)
    note(0.14, OPEN_TRIANGLE, 0.4, 50, DRUMS)


def csfzzzs_xxh():
    # A dish is presented (finished, or a recipe revealed): a shamisen "ta-da!" with a sparkle.
    sparkle = mix([(0.14 + 0.04 * i, bell(midi_hz(m), 0.35, 0.12), 0.3) for i, m in enumerate((98, 102, 105))])
    return mix([(0, gm("csfzzzs_xxh", 0.95, 0.2), 1.0), (0, sparkle, 0.25)])


@phrase("cjtcts", TRUMPET, reverb=45)
def _(s, at, note):
    for t0, k, d in ((0, 74, 0.1), (0.1, 78, 0.1), (0.2, 81, 0.1), (0.3, 86, 0.5)):
        note(t0, k, d, 104)
    note(0.3, OPEN_TRIANGLE, 0.5, 64, DRUMS)


def cjtcts():
    # An achievement, a new item or a purchase: a short bright trumpet fanfare.
    return gm("cjtcts", 1.1, 0.25)


def dgz():
    # A drink is poured: a stream of small bubbles whose note rises as the glass fills,
    # over the soft splash of the stream.
    t = 0.6
    env = np.minimum(1, times(t) / 0.03) * np.minimum(1, (t - times(t)) / 0.1)
    stream = bubbles(t, 150, 260, 420, 1300)
    splash = band(noise(t, 151), 300, 3000) * env
    return mix([(0, stream * env, 1.0), (0, splash, 0.08)])


@phrase("scsj", HARP, reverb=60)
def _(s, at, note):
    run = [62, 64, 66, 69, 71, 74, 76, 78, 81, 83, 86, 88]
    for i, k in enumerate(run):
        note(0.028 * i, k, 0.6, 70 + 2 * i)
    note(0.36, 90, 0.6, 100)
    note(0.36, OPEN_TRIANGLE, 0.5, 60, DRUMS)


def scsj():
    # An ingredient is upgraded: a harp glissando up to a bright chime.
    chime = mix([(0, bell(midi_hz(93), 0.6, 0.3), 1.0), (0.04, bell(midi_hz(98), 0.6, 0.3), 0.7)])
    return mix([(0, gm("scsj", 1.1, 0.25), 1.0), (0.36, chime, 0.12)])


@phrase("xhxcs_djh", KOTO, reverb=60)
def _(s, at, note):
    for i, k in enumerate((50, 57, 62, 66, 69, 74, 78)):
        note(0.035 * i, k, 1.2, 96)
    note(0, LOW_FLOOR_TOM, 0.3, 72, DRUMS)


def xhxcs_djh():
    # A recipe is learned: a rolled koto chord on a soft drum beat and a shower of small bells.
    shimmer = mix([(0.25 + 0.05 * i, bell(midi_hz(m), 0.6, 0.25), 0.2) for i, m in enumerate((93, 98, 102, 105))])
    return mix([(0, gm("xhxcs_djh", 1.6, 0.35), 1.0), (0, shimmer, 0.35)])


@phrase("juan_shou_si", WOODBLOCK)
def _(s, at, note):
    for i in range(9):
        note(0.045 * i, 86 - i, 0.04, 70 - 3 * i)


def juan_shou_si():
    # The bamboo mat starts rolling: a quick run of dry slat clicks and a brush of bamboo.
    brush = band(noise(0.45, 180), 2000, 6000) * np.sin(np.pi * np.linspace(0, 1, n_of(0.45)))
    return mix([(0, gm("juan_shou_si", 0.5, 0.08), 1.0), (0, brush, 0.03)])


@phrase("sound_wd", 0)
def _(s, at, note):
    note(0, LO_BLOCK, 0.05, 56, DRUMS)


def sound_wd():
    # Looped while the knife station works: a steady chop-chop on the wooden board.
    # One cycle of 0.5 s with two chops; what rings past the end wraps to the start.
    cycle = 0.5
    knock = bank()("sound_wd", 0.2)
    parts = []
    for i, t0 in enumerate((0.0, 0.25)):
        blade = band(noise(0.03, 190 + i), 2500, 8000) * decay(0.03, 0.004, 0.0002)
        board = resonate(noise(0.12, 195 + i) * decay(0.12, 0.01, 0.0003), 420 if i == 0 else 470, 5) * 4
        parts += [(t0, blade, 0.5), (t0 + 0.002, board, 1.0), (t0 + 0.002, knock, 0.8 if i == 0 else 0.65)]
    return circular(parts, cycle)


def zdx_hgz():
    # Looped while the pan or the grill works: oil sizzling with fat crackles.
    # The hiss is filtered circularly (in the spectrum) and crackles wrap, so the loop is seamless.
    d = 1.2
    hiss = band(noise(d, 200), 3000, 11000) * 0.22
    hiss *= 1 + 0.15 * np.sin(2 * np.pi * times(d) / d * 3)
    rng = np.random.default_rng(201)
    parts = []
    for _ in range(90):
        m = 0.002 + 0.006 * rng.random()
        pop = band(noise(m + 0.004, int(rng.integers(1, 1 << 30))), 1800 + 2500 * rng.random(), None)
        pop = pop[:n_of(m)] * decay(m, m / 3, 0.0002)
        parts.append((rng.random() * d, pop, 0.2 + 0.8 * rng.random() ** 2))
    return hiss + circular(parts, d)


@phrase("full_heart", KOTO, reverb=55)
def _(s, at, note):
    note(0, TAIKO, 0.3, 100)
    for i, k in enumerate((69, 73, 76, 81, 85, 88)):
        note(0.05 + 0.04 * i, k, 0.7, 92 + 3 * i)
    note(0.3, TINKLE_BELL, 0.6, 96)
    note(0.3, OPEN_TRIANGLE, 0.6, 64, DRUMS)


def full_heart():
    # The heart meter fills and every guest is delighted: a taiko beat under a rising koto
    # run that ends on a bright bell, with a shimmer of small bells over it.
    shimmer = mix([(0.3 + 0.05 * i, bell(midi_hz(m), 0.5, 0.2), 0.22) for i, m in enumerate((97, 100, 104, 109))])
    return mix([(0, gm("full_heart", 1.2, 0.3), 1.0), (0, shimmer, 0.3)])


EFFECTS = {
    "buttondown": buttondown,
    "stagelimitationwarning": stagelimitationwarning,
    "destroy": destroy,
    "audio_task_complete": audio_task_complete,
    "dao_la_ji": dao_la_ji,
    "Customer Appears": customer_appears,
    "pay_coin": pay_coin,
    "audio_task_progress": audio_task_progress,
    "target_board_gone": target_board_gone,
    "ling_shi_die_luo": ling_shi_die_luo,
    "mao_shou_qian": mao_shou_qian,
    "jin_bi_gun_dong": jin_bi_gun_dong,
    "tong_guan_xing_xing": tong_guan_xing_xing,
    "mian_deng_dai_ti_shi": mian_deng_dai_ti_shi,
    "shi_bai": shi_bai,
    "cai_pu": cai_pu,
    "phone_began": phone_began,
    "phone_end": phone_end,
    "shou_yin": shou_yin,
    "csfzzzs_xxh": csfzzzs_xxh,
    "cjtcts": cjtcts,
    "dgz": dgz,
    "scsj": scsj,
    "xhxcs_djh": xhxcs_djh,
    "juan_shou_si": juan_shou_si,
    "sound_wd": sound_wd,
    "zdx_hgz": zdx_hgz,
    "full_heart": full_heart,
}

# Effects that the game loops: they are built as whole cycles and must not be trimmed.
LOOPS = {"sound_wd", "zdx_hgz"}

# Loudness per effect: the loudest 50 ms reach this level (dB below full scale),
# unless the peak would pass PEAK first. Taps and coin ticks sit lower, the
# loops lower still: they play under the rest of the shift.
LOUDNESS = {"buttondown": -15.0, "jin_bi_gun_dong": -21.0, "sound_wd": -20.0, "zdx_hgz": -24.0}
DEFAULT_LOUDNESS = -13.0
PEAK = 0.8


def loudest(x, window=0.05):
    """Level in dB of the loudest window of the signal (steps of a quarter window)."""
    k = n_of(window)
    power = np.convolve(x ** 2, np.ones(k) / k, mode="valid")[::max(1, k // 4)] if len(x) >= k else [np.mean(x ** 2)]
    return 10 * np.log10(max(np.max(power), 1e-12))


def render(name):
    x = EFFECTS[name]()
    gain = min(PEAK / np.max(np.abs(x)), 10 ** ((LOUDNESS.get(name, DEFAULT_LOUDNESS) - loudest(x)) / 20))
    return x * gain
