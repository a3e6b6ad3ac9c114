"""Renders MIDI scores with FluidSynth and the General MIDI sound font.

Rendering runs FluidSynth's fast (non-real-time) file renderer, writing
32-bit float samples, so no dither noise is added and the same score gives
the same samples. Renders are cached by a hash of everything that decides
their samples (score, sound font, FluidSynth version, settings), so a build
that changes only other sounds does not render again.
"""
import hashlib
import os
import shutil
import subprocess
import tempfile

import numpy as np

from synth import RATE

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
FLUIDSYNTH = "fluidsynth"

_font_digest = None
_version = None
_used = set()  # cache files this build read or wrote


def _font_hash():
    global _font_digest
    if _font_digest is None:
        h = hashlib.sha256()
        with open(SOUND_FONT, "rb") as f:
            for block in iter(lambda: f.read(1 << 22), b""):
                h.update(block)
        _font_digest = h.hexdigest()
    return _font_digest


def _fluid_version():
    global _version
    if _version is None:
        proc = subprocess.run([FLUIDSYNTH, "--version"], capture_output=True, text=True)
        if proc.returncode != 0:
            raise RuntimeError("fluidsynth is not installed (Debian packages fluidsynth, fluid-soundfont-gm)")
        _version = proc.stdout.splitlines()[0].strip()
    return _version


def _settings(reverb, chorus, gain):
    return ["-ni", "-q", "-r", str(RATE), "-g", f"{gain:.3f}", "-R", "1" if reverb else "0",
            "-C", "1" if chorus else "0", "-O", "float", "-T", "raw", "-E", "little",
            "-o", "synth.polyphony=256", "-o", "synth.cpu-cores=1"]


def _read_raw(path):
    data = np.fromfile(path, dtype="<f4").astype(np.float64)
    return data.reshape(-1, 2)


def render(midi_bytes, cache_dir, reverb=True, chorus=False, gain=0.5):
    """Returns the score's stereo samples, (n, 2) float64 at RATE."""
    if not os.path.exists(SOUND_FONT):
        raise RuntimeError(f"sound font {SOUND_FONT} is missing (Debian package fluid-soundfont-gm)")
    settings = _settings(reverb, chorus, gain)
    key = hashlib.sha256()
    for part in (midi_bytes, _font_hash().encode(), _fluid_version().encode(), " ".join(settings).encode()):
        key.update(part)
        key.update(b"\0")
    os.makedirs(cache_dir, exist_ok=True)
    cached = os.path.join(cache_dir, key.hexdigest() + ".f32")
    _used.add(os.path.abspath(cached))
    if os.path.exists(cached):
        return _read_raw(cached)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "score.mid")
        raw = os.path.join(tmp, "score.f32")
        with open(mid, "wb") as f:
            f.write(midi_bytes)
        proc = subprocess.run([FLUIDSYNTH, *settings, "-F", raw, SOUND_FONT, mid], capture_output=True, text=True)
        if proc.returncode != 0 or not os.path.exists(raw):
            raise RuntimeError(f"fluidsynth failed: {proc.stdout}{proc.stderr}")
        samples = _read_raw(raw)
        # Move into the cache only when complete, so an interrupted build leaves no half file.
        part = cached + ".part"
        shutil.copyfile(raw, part)
        os.replace(part, cached)
    return samples


def prune(cache_dir):
    """Removes cached renders this build did not use (scores that changed since)."""
    if not os.path.isdir(cache_dir):
        return
    for name in os.listdir(cache_dir):
        path = os.path.abspath(os.path.join(cache_dir, name))
        if path not in _used:
            os.remove(path)
