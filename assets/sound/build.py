#!/usr/bin/env python3
"""Makes every sound of the game and encodes it as MP3 under DIR/sound/.

The music and most effects are rendered from General MIDI scores with
FluidSynth (cached by content in DIR/.cache/sound/); the rest is synthesised
from seeded numbers. Effects are mono 44.1 kHz at 96 kbit/s; the music is
joint stereo 44.1 kHz at 128 kbit/s, the rate the game opens its audio device
at, so nothing is resampled on playback. Everything is computed from fixed
inputs and lame runs with fixed settings, so two builds give the same files.
"""
import argparse
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import fluid  # noqa: E402
import mp3  # noqa: E402
import music  # noqa: E402
from synth import RATE  # noqa: E402

MUSIC_NAME = "backgroundMusic"
MUSIC_KBPS = 128
EFFECT_KBPS = 96


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--wav", help="also keep each sound as a WAV file in this folder (for listening)")
    args = ap.parse_args()
    sound_dir = os.path.join(args.out, "sound")
    cache_dir = os.path.join(args.out, ".cache", "sound")
    os.makedirs(sound_dir, exist_ok=True)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:

        def encode(name, samples, stereo, loop):
            """Writes the encoder's input (a loop with its context) and encodes it."""
            if args.wav:
                mp3.write_wav(os.path.join(args.wav, name + ".wav"), samples, RATE)
            wav = os.path.join(tmp, name + ".wav")
            target = os.path.join(sound_dir, name + ".mp3")
            kbps = MUSIC_KBPS if stereo else EFFECT_KBPS
            mp3.write_wav(wav, mp3.with_loop_context(samples) if loop else samples, RATE)
            (mp3.encode_loop if loop else mp3.encode)(wav, target, RATE, stereo, kbps)

        with ThreadPoolExecutor(max_workers=2) as pool:
            # The music is the longest job: it renders and encodes while the effects are made.
            jobs = [pool.submit(lambda: encode(MUSIC_NAME, music.render(cache_dir), True, True))]
            effects.load(cache_dir)
            for name in effects.EFFECTS:
                x = effects.render(name)
                loop = name in effects.LOOPS
                jobs.append(pool.submit(encode, name, x if loop else mp3.trim(x, RATE), False, loop))
            for job in jobs:
                job.result()
    fluid.prune(cache_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
