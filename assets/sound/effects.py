"""The game's sound effects, one function each, named after the resource.

Each returns a mono signal (see synth.py). The comments say where the game
plays the sound, which decides its character and length.
"""
import numpy as np

from synth import (RATE, band, bell, decay, fades, midi_hz, mix, n_of, noise, normalise, osc, pluck,
                   resonate, sweep, times)


def wood_tock(freq, seconds=0.09, seed=1):
    """A small wooden knock: resonant noise burst plus a fast-dying body tone."""
    n = noise(seconds, seed) * decay(seconds, 0.008, 0.0005)
    body = resonate(n, freq, q=6) * 6 + osc(freq, seconds) * decay(seconds, 0.02, 0.0008) * 0.6
    return body


def coin_clink(freq=2600, seconds=0.35, seed=3):
    """Two small metal partial sets struck a few milliseconds apart."""
    a = bell(freq, seconds, tau=0.12, bright=1.3)
    b = bell(freq * 1.34, seconds, tau=0.09, bright=1.2)
    tick = band(noise(0.01, seed), 4000, None) * np.linspace(1, 0, n_of(0.01)) * 0.4
    return mix([(0, a, 1.0), (0.018, b, 0.7), (0, tick, 1.0)])


def buttondown():
    # Every button tap: a short soft wooden "pop".
    t = 0.08
    pop = osc(sweep(900, 420, t), t) * decay(t, 0.018, 0.0008)
    return fades(mix([(0, pop, 0.8), (0, wood_tock(1400, t, 11), 0.5)]), 0.0005, 0.01)


def stagelimitationwarning():
    # A tap that cannot act: two low, slightly buzzy "bup bup" notes.
    def bup(f):
        t = 0.09
        return osc(f, t, "square") * 0.35 * decay(t, 0.05, 0.004) + osc(f / 2, t) * 0.4 * decay(t, 0.06, 0.004)
    return fades(mix([(0, bup(233), 1.0), (0.12, bup(196), 1.0)]), 0.001, 0.02)


def destroy():
    # A failed dish: a squashy downward "bwomp" with a crumble of noise.
    t = 0.55
    tone = osc(sweep(420, 90, t), t, "triangle") * decay(t, 0.18, 0.004)
    crumble = band(noise(t, 21), 300, 2500) * decay(t, 0.09, 0.002) * 0.5
    wobble = 1 + 0.25 * np.sin(2 * np.pi * 14 * times(t))
    return fades((tone * wobble + crumble), 0.001, 0.05)


def audio_task_complete():
    # A real dish is done: a bright rising three-note chime.
    notes = [76, 81, 88]
    parts = [(0.07 * i, bell(midi_hz(m), 0.6, tau=0.35), 1.0 - 0.1 * i) for i, m in enumerate(notes)]
    return fades(mix(parts), 0.001, 0.06)


def dao_la_ji():
    # Rubbish bin: a swoosh into the bin and a dull lid thud.
    t = 0.28
    swoosh = band(noise(t, 31), 600, 3500) * np.sin(np.pi * np.linspace(0, 1, n_of(t))) ** 2
    thud = osc(sweep(130, 60, 0.25), 0.25) * decay(0.25, 0.06, 0.002)
    lid = wood_tock(320, 0.15, 32)
    return fades(mix([(0, swoosh, 0.5), (0.24, thud, 1.0), (0.25, lid, 0.5)]), 0.003, 0.04)


def customer_appears():
    # A guest sits down: the shop-door chime, a high and a lower bell.
    return fades(mix([(0, bell(midi_hz(83), 0.9, tau=0.5), 1.0),
                      (0.16, bell(midi_hz(79), 0.9, tau=0.55), 0.9)]), 0.001, 0.08)


def pay_coin():
    # Tapping a coin pile: a couple of coins clinking.
    return fades(mix([(0, coin_clink(2500, 0.3, 41), 1.0), (0.05, coin_clink(3100, 0.25, 42), 0.7)]), 0.0005, 0.04)


def audio_task_progress():
    # A guest gets its drink, dish or snack: a short cheerful upward blip pair.
    def blip(f):
        t = 0.12
        return osc(sweep(f, f * 1.5, t), t, "triangle") * decay(t, 0.05, 0.002)
    return fades(mix([(0, blip(660), 0.9), (0.07, blip(990), 0.8)]), 0.001, 0.03)


def target_board_gone():
    # Something flies off to its target: an airy whoosh that rises.
    t = 0.32
    base = noise(t, 51)
    shaped = band(base, 900, 5000) * np.sin(np.pi * np.linspace(0, 1, n_of(t))) ** 1.5
    tone = osc(sweep(500, 1400, t), t) * np.sin(np.pi * np.linspace(0, 1, n_of(t))) * 0.15
    return fades(shaped + tone, 0.003, 0.03)


def ling_shi_die_luo():
    # Snacks drop onto the shelf one after another: three little plinks and taps.
    parts = []
    for i, (f, w) in enumerate([(1568, 900), (1319, 800), (1175, 700)]):
        t0 = 0.1 * i
        parts.append((t0, bell(f, 0.3, tau=0.07, bright=0.6), 0.7))
        parts.append((t0, wood_tock(w, 0.08, 60 + i), 0.6))
    return fades(mix(parts), 0.0005, 0.04)


def mao_shou_qian():
    # The lucky cat takes a tip: a short "meow" and a tinkle of its bell.
    t = 0.42
    x = np.linspace(0, 1, n_of(t))
    pitch = 560 + 380 * np.sin(np.pi * np.minimum(x * 1.25, 1.0)) - 120 * x
    vib = 1 + 0.02 * np.sin(2 * np.pi * 6 * times(t))
    voice = osc(pitch * vib, t, "saw")
    # vowel-like formants ("mi-a-u")
    voice = resonate(voice, 900, 3) * 1.4 + resonate(voice, 1600, 4) * 0.8 + resonate(voice, 2700, 5) * 0.3
    env = np.sin(np.pi * x) ** 0.6 * (1 - 0.3 * x)
    meow = voice * env
    jingle = mix([(0, bell(2900, 0.35, 0.12), 1.0), (0.06, bell(3400, 0.3, 0.1), 0.7)])
    return fades(mix([(0, meow, 1.0), (0.38, jingle, 0.35)]), 0.003, 0.05)


def jin_bi_gun_dong():
    # Played every 0.05 s while the result screen counts coins: one tiny coin tick.
    t = 0.06
    return fades(bell(3200, t, tau=0.018, bright=1.0) + band(noise(t, 71), 5000, None) * decay(t, 0.004) * 0.3,
                 0.0005, 0.01)


def tong_guan_xing_xing():
    # A star lights up: a sparkling upward glissando of little bells.
    steps = [84, 88, 91, 96, 100]
    parts = [(0.045 * i, bell(midi_hz(m), 0.45, tau=0.18, bright=1.1), 0.8) for i, m in enumerate(steps)]
    shimmer = band(noise(0.5, 81), 6000, None) * decay(0.5, 0.12) * 0.06
    return fades(mix(parts + [(0.05, shimmer, 1.0)]), 0.0005, 0.06)


def mian_deng_dai_ti_shi():
    # Reminder that a finished dish still waits: a gentle double "ding ding".
    return fades(mix([(0, bell(midi_hz(86), 0.45, 0.25), 1.0), (0.22, bell(midi_hz(86), 0.5, 0.28), 0.8)]),
                 0.001, 0.06)


def shi_bai():
    # A stage is lost: a sad descending "wah-wah-wah-waaah".
    parts = []
    notes = [(62, 0.3), (61, 0.3), (60, 0.3), (59, 0.9)]
    t0 = 0.0
    for i, (m, d) in enumerate(notes):
        x = times(d)
        f = midi_hz(m) * (1 + (0.012 * np.sin(2 * np.pi * 5.5 * x) if i == 3 else 0))
        tone = osc(f, d, "saw")
        # a closing-mute "wah": the formant slides down during each note
        wah = 0.5 * resonate(tone, 700, 2.5) + 0.5 * resonate(tone, 1100, 3)
        env = adsr_like(d)
        parts.append((t0, wah * env, 1.0))
        t0 += d
    return fades(mix(parts), 0.002, 0.12)


def adsr_like(d):
    n = n_of(d)
    env = np.ones(n)
    a = n_of(0.02)
    env[:a] = np.linspace(0, 1, a)
    r = n_of(min(0.12, d / 2))
    env[-r:] *= np.linspace(1, 0, r)
    return env * (1 - 0.25 * np.linspace(0, 1, n))


def cai_pu():
    # A recipe hint opens or closes: a quick paper flip.
    t = 0.16
    flap = band(noise(t, 91), 1500, 7000) * decay(t, 0.03, 0.002)
    flap2 = band(noise(t, 92), 1200, 6000) * decay(t, 0.025, 0.002)
    return fades(mix([(0, flap, 0.8), (0.06, flap2, 0.6)]), 0.0005, 0.02)


def phone_began():
    # The phone is picked up to order: two short bursts of an old telephone ring.
    def ring(d):
        x = times(d)
        trem = 0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 20 * x))
        tone = osc(1200, d) * 0.6 + osc(1500, d) * 0.4
        return band(tone * trem, None, 5000) * np.minimum(1, np.minimum(x, d - x) / 0.01)
    return fades(mix([(0, ring(0.4), 1.0), (0.55, ring(0.4), 1.0)]), 0.002, 0.03)


def phone_end():
    # The order is placed: the receiver goes down (click) and a short beep-beep.
    click = mix([(0, wood_tock(600, 0.07, 101), 1.0), (0, wood_tock(250, 0.1, 102), 0.6)])

    def beep():
        d = 0.12
        return osc(880, d) * np.minimum(1, np.minimum(times(d), d - times(d)) / 0.008)
    return fades(mix([(0, click, 1.0), (0.14, beep(), 0.45), (0.3, beep(), 0.45)]), 0.0005, 0.02)


def shou_yin():
    # Coins reach the cash register: drawer rattle, then the "ching" of its bell.
    rattle = mix([(0.012 * i, wood_tock(900 + 130 * (i % 3), 0.05, 110 + i), 0.7 - 0.07 * i) for i in range(6)])
    slide = band(noise(0.12, 120), 800, 4000) * decay(0.12, 0.04) * 0.3
    ching = mix([(0, bell(2093, 0.7, 0.35, 1.2), 1.0), (0.004, bell(2637, 0.7, 0.3, 1.0), 0.8)])
    return fades(mix([(0, rattle, 0.8), (0, slide, 1.0), (0.11, ching, 0.9)]), 0.0005, 0.08)


def csfzzzs_xxh():
    # A dish is presented (finished, or a recipe revealed): a "ta-da" sparkle.
    chord = [72, 76, 79, 84]
    parts = [(0.0, pluck(midi_hz(m), 0.7, tau=0.35, bright=0.7, seed=130 + i), 0.6) for i, m in enumerate(chord[:3])]
    parts += [(0.12, pluck(midi_hz(m + 12), 0.6, tau=0.3, bright=0.6, seed=140 + i), 0.6)
              for i, m in enumerate(chord[1:])]
    parts += [(0.12 + 0.04 * i, bell(midi_hz(m + 24), 0.3, 0.12), 0.25) for i, m in enumerate(chord)]
    return fades(mix(parts), 0.001, 0.08)


def cjtcts():
    # An achievement, a new item or a purchase: a short bright fanfare.
    seq = [(0.0, 72, 0.12), (0.1, 76, 0.12), (0.2, 79, 0.12), (0.3, 84, 0.55)]
    parts = []
    for t0, m, d in seq:
        f = midi_hz(m)
        tone = (osc(f, d, "triangle") + 0.3 * osc(2 * f, d) + 0.1 * osc(3 * f, d))
        env = np.minimum(1, times(d) / 0.01) * np.exp(-times(d) / (0.2 if d > 0.2 else 0.08))
        parts.append((t0, tone * env, 0.6))
    parts.append((0.3, bell(midi_hz(96), 0.6, 0.3), 0.35))
    return fades(mix(parts), 0.001, 0.08)


def dgz():
    # A drink is poured: a short liquid gurgle of rising bubbles.
    parts = []
    rng = np.random.default_rng(150)
    t0 = 0.0
    for i in range(7):
        d = 0.05 + 0.02 * rng.random()
        f0 = 500 + 90 * i + 60 * rng.random()
        bub = osc(sweep(f0, f0 * 1.8, d), d) * np.sin(np.pi * np.linspace(0, 1, n_of(d)))
        parts.append((t0, bub, 0.7))
        t0 += 0.04 + 0.02 * rng.random()
    stream = band(noise(t0 + 0.1, 151), 400, 2500) * np.sin(np.pi * np.linspace(0, 1, n_of(t0 + 0.1))) * 0.15
    return fades(mix(parts + [(0, stream, 1.0)]), 0.003, 0.04)


def scsj():
    # An ingredient is upgraded: a rising power-up sweep ending on a chime.
    t = 0.45
    f = sweep(300, 1500, t)
    tone = osc(f, t, "square") * 0.25 * np.linspace(0.3, 1, n_of(t))
    tone = band(tone, None, 4000)
    vib = 1 + 0.3 * np.sin(2 * np.pi * 18 * times(t))
    end = mix([(0, bell(midi_hz(88), 0.5, 0.25), 1.0), (0.05, bell(midi_hz(93), 0.5, 0.25), 0.8)])
    return fades(mix([(0, tone * vib, 1.0), (0.42, end, 0.6)]), 0.002, 0.06)


def xhxcs_djh():
    # A recipe is learned: a celebratory rolled chord with a shimmer.
    chord = [60, 67, 72, 76, 79, 84]
    parts = [(0.035 * i, pluck(midi_hz(m), 1.2, tau=0.6, bright=0.65, seed=160 + i), 0.45)
             for i, m in enumerate(chord)]
    parts += [(0.25 + 0.05 * i, bell(midi_hz(m), 0.6, 0.25), 0.2) for i, m in enumerate([91, 96, 100])]
    return fades(mix(parts), 0.001, 0.15)


def juan_shou_si():
    # The bamboo mat starts rolling: a quick run of dry slat clicks.
    parts = []
    for i in range(9):
        parts.append((0.045 * i, wood_tock(1700 - 60 * i, 0.06, 170 + i), 0.8 - 0.04 * i))
    brush = band(noise(0.45, 180), 2000, 6000) * np.sin(np.pi * np.linspace(0, 1, n_of(0.45))) * 0.08
    return fades(mix(parts + [(0, brush, 1.0)]), 0.0005, 0.04)


def sound_wd():
    # Looped while the knife station works: a steady chop-chop on the board.
    # One cycle of 0.5 s with two chops; the end joins the start without a click.
    cycle = 0.5
    parts = []
    for i, t0 in enumerate((0.0, 0.25)):
        blade = band(noise(0.05, 190 + i), 2500, 8000) * decay(0.05, 0.006, 0.0003) * 0.6
        board = wood_tock(480 if i == 0 else 520, 0.12, 195 + i)
        parts += [(t0 + 0.01, blade, 1.0), (t0 + 0.012, board, 1.0)]
    x = mix(parts, cycle)[:n_of(cycle)]
    return fades(x, 0.005, 0.02)


def zdx_hgz():
    # Looped while the pan or the grill works: a sizzle with fat crackles.
    # The hiss is filtered circularly (in the spectrum), so the loop is seamless.
    d = 1.2
    hiss = band(noise(d, 200), 2500, 9000) * 0.25
    hiss *= 1 + 0.2 * np.sin(2 * np.pi * times(d) / d * 3)
    rng = np.random.default_rng(201)
    out = hiss.copy()
    n = len(out)
    for _ in range(38):
        i = int(rng.random() * n)
        m = n_of(0.004 + 0.008 * rng.random())
        pop = band(noise(m / RATE + 0.002, int(rng.integers(1, 1 << 30))), 1500, None)[:m] * decay(m / RATE, 0.002)[:m]
        idx = (i + np.arange(m)) % n
        out[idx] += pop * (0.4 + 0.6 * rng.random())
    return out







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
}

# Peak level per effect (default 0.8): the coin tick repeats 20 times a second,
# the loops play under the rest of the shift.
PEAKS = {"jin_bi_gun_dong": 0.45, "zdx_hgz": 0.5, "sound_wd": 0.6, "buttondown": 0.7}


def render(name):
    return normalise(EFFECTS[name](), PEAKS.get(name, 0.8))
