"""MP3 encoding that starts and loops sample-exactly.

An MP3 encoder puts a delay before the audio (576 samples from lame plus the
decoder's 529) and pads the last frame. lame writes both counts into its Info
tag, and a gapless decoder (mpg123, which SDL_mixer uses) drops exactly those
samples, so the decoded sound starts on its first sample and is exactly as
long as the input.

Loops get more: encoded on their own, the frames at both ends would be coded
against silence, and the seam would differ slightly from the middle of the
loop. So a loop is encoded with a cycle's tail before it and its head after
it, and the Info tag's delay and padding are raised by that context, so the
decoder drops it again: what remains is the exact cycle, coded as if it were
played round and round.
"""
import subprocess
import wave

import numpy as np

LOOP_CONTEXT = 1152  # samples of context on either side of a loop (one frame)


def write_wav(path, samples, rate):
    """samples: (n,) or (n, channels) floats in -1..1."""
    data = np.clip(samples, -1, 1)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = (data * 32767).round().astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def trim(x, rate, lead_db=-40.0, tail_db=-60.0):
    """Cuts the silence before the sound starts and after it has died away.

    The sound starts where it first reaches lead_db below its peak; a fade of
    0.3 ms leads into that sample. The end keeps 5 ms past the last sample above
    tail_db, faded out.
    """
    level = np.abs(x) if x.ndim == 1 else np.abs(x).max(axis=1)
    peak = level.max()
    if peak <= 0:
        return x
    start = int(np.argmax(level >= peak * 10 ** (lead_db / 20)))
    ramp = min(start, int(0.0003 * rate))
    above = np.nonzero(level >= peak * 10 ** (tail_db / 20))[0]
    end = min(len(x), int(above[-1]) + int(0.005 * rate))
    out = x[start - ramp:end].copy()
    if ramp > 0:
        w = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, ramp + 1))[:-1]
        out[:ramp] *= w if out.ndim == 1 else w[:, None]
    tail = min(len(out), int(0.005 * rate))
    if tail > 1:
        w = np.linspace(1, 0, tail)
        out[-tail:] *= w if out.ndim == 1 else w[:, None]
    return out


def with_loop_context(x, context=LOOP_CONTEXT):
    """The cycle with its own tail before it and its own head after it."""
    reps = -(-context // len(x)) + 1
    ring = np.concatenate([x] * reps)
    return np.concatenate([ring[len(ring) - context:], x, ring[:context]])


def encode(wav, mp3, rate, stereo, kbps):
    mode = ["-m", "j"] if stereo else ["-m", "m"]
    cmd = ["lame", "--quiet", "--noreplaygain", "-q", "2", "--resample", f"{rate / 1000:g}", *mode,
           "-b", str(kbps), wav, mp3]
    proc = subprocess.run(cmd, capture_output=True, text=True)
    if proc.returncode != 0:
        raise RuntimeError(f"lame failed for {mp3}: {proc.stderr}")


def crc16(data):
    """CRC-16 (polynomial 0x8005, bit-reversed, start 0) as the Info tag uses it."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _lame_tag(data):
    """Offset of the LAME extension in the first frame, after checking the frame."""
    start = 0
    if data[:3] == b"ID3":
        start = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | data[9] & 0x7F)
    h = int.from_bytes(data[start:start + 4], "big")
    if h >> 21 != 0x7FF or (h >> 19) & 3 != 3 or (h >> 17) & 3 != 1:
        raise ValueError("the file does not start with an MPEG-1 Layer III frame")
    mono = (h >> 6) & 3 == 3
    xing = start + 4 + (17 if mono else 32) + (0 if (h >> 16) & 1 else 2)
    if data[xing:xing + 4] not in (b"Info", b"Xing"):
        raise ValueError("no Info tag in the first frame")
    flags = int.from_bytes(data[xing + 4:xing + 8], "big")
    lame = xing + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
    if data[lame:lame + 4] != b"LAME":
        raise ValueError("no LAME extension in the Info tag")
    return start, lame


def gapless_info(data):
    """(encoder delay, padding) in samples from the file's LAME tag."""
    _, lame = _lame_tag(data)
    v = int.from_bytes(data[lame + 21:lame + 24], "big")
    return v >> 12, v & 0xFFF


def widen_gapless(path, extra_delay, extra_padding):
    """Raises the LAME tag's delay and padding, keeping its checksum valid."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    start, lame = _lame_tag(data)
    crc_at = lame + 34
    if crc16(data[start:crc_at]) != int.from_bytes(data[crc_at:crc_at + 2], "big"):
        raise ValueError("the LAME tag's checksum does not match before the change")
    delay, padding = gapless_info(data)
    delay += extra_delay
    padding += extra_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise ValueError("delay or padding does not fit the LAME tag")
    data[lame + 21:lame + 24] = (delay << 12 | padding).to_bytes(3, "big")
    data[crc_at:crc_at + 2] = crc16(data[start:crc_at]).to_bytes(2, "big")
    with open(path, "wb") as f:
        f.write(data)


def encode_loop(wav, mp3, rate, stereo, kbps, context=LOOP_CONTEXT):
    """Encodes a WAV written from with_loop_context(cycle, context)."""
    encode(wav, mp3, rate, stereo, kbps)
    widen_gapless(mp3, context, context)
