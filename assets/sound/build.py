#!/usr/bin/env python3
"""Synthesises every sound of the game and encodes it as MP3 under DIR/sound/.

Effects are mono 32 kHz at 64 kbit/s; the background music is joint stereo
32 kHz at 96 kbit/s. Everything is computed from seeded numbers, and lame is
run with fixed settings, so two builds give the same files.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import RATE  # noqa: E402

MUSIC_NAME = "backgroundMusic"


def write_wav(path, samples):
    """samples: (n,) or (n, channels) floats in -1..1."""
    data = np.clip(samples, -1, 1)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = (data * 32767).round().astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(wav, mp3, stereo):
    mode = ["-m", "j", "-b", "96"] if stereo else ["-m", "m", "-b", "64"]
    cmd = ["lame", "--quiet", "--noreplaygain", "--resample", str(RATE // 1000), *mode, wav, mp3]
    proc = subprocess.run(cmd, capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError(f"lame failed for {mp3}: {proc.stderr}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--wav", help="also keep the WAV files in this folder (for listening)")
    args = ap.parse_args()
    sound_dir = os.path.join(args.out, "sound")
    os.makedirs(sound_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_dir = args.wav or tmp
        os.makedirs(wav_dir, exist_ok=True)
        jobs = []
        with ThreadPoolExecutor(max_workers=2) as pool:
            # The music is the longest job: start its encoding first.
            wav = os.path.join(wav_dir, MUSIC_NAME + ".wav")
            write_wav(wav, music.render())
            jobs.append(pool.submit(encode, wav, os.path.join(sound_dir, MUSIC_NAME + ".mp3"), True))
            for name in effects.EFFECTS:
                wav = os.path.join(wav_dir, name + ".wav")
                write_wav(wav, effects.render(name))
                jobs.append(pool.submit(encode, wav, os.path.join(sound_dir, name + ".mp3"), False))
            for job in jobs:
                job.result()
    return 0


if __name__ == "__main__":
    sys.exit(main())
