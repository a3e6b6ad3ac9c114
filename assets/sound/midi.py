"""A small Standard MIDI File writer.

A Score collects timed events (in beats) on the 16 MIDI channels and writes
them as a format-0 file: one track, events sorted by time, with running time
as variable-length deltas. Only what the generators need is here: notes,
program changes, controllers, pitch bend and the tempo.
"""
import struct

TICKS = 480  # ticks per beat
DRUMS = 9  # the General MIDI percussion channel

# Controllers used by the generators.
CC_MODULATION = 1
CC_VOLUME = 7
CC_PAN = 10
CC_EXPRESSION = 11
CC_REVERB = 91
CC_CHORUS = 93


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Score:
    def __init__(self, bpm):
        self.bpm = bpm
        # (tick, order, bytes): order puts note-offs before note-ons at one tick
        # and set-up messages before both.
        self.events = []

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def _tick(self, beat):
        return max(0, int(round(beat * TICKS)))

    def _add(self, beat, order, data):
        self.events.append((self._tick(beat), order, len(self.events), bytes(data)))

    def program(self, beat, channel, program):
        self._add(beat, 0, [0xC0 | channel, program])

    def control(self, beat, channel, cc, value):
        self._add(beat, 0, [0xB0 | channel, cc, max(0, min(127, int(value)))])

    def bend(self, beat, channel, semitones, bend_range=2.0):
        """Pitch bend in semitones within the default range of +-2."""
        v = int(round(8192 + 8191 * max(-1.0, min(1.0, semitones / bend_range))))
        self._add(beat, 1, [0xE0 | channel, v & 0x7F, v >> 7])

    def note(self, beat, channel, key, length, velocity):
        """A note starting at beat and sounding for length beats."""
        key = int(key)
        velocity = max(1, min(127, int(round(velocity))))
        end = max(self._tick(beat) + 1, self._tick(beat + length))
        self._add(beat, 2, [0x90 | channel, key, velocity])
        self.events.append((end, 1, len(self.events), bytes([0x80 | channel, key, 0])))

    def bend_range(self, beat, channel, semitones):
        """Sets the pitch-bend range (registered parameter 0) in whole semitones."""
        for cc, value in ((101, 0), (100, 0), (6, semitones), (38, 0), (101, 127), (100, 127)):
            self.control(beat, channel, cc, value)

    def setup(self, channel, program, volume=100, pan=64, reverb=40, chorus=0, beat=0):
        """Program and mix controllers of a channel, with its bend and modulation at rest."""
        self.program(beat, channel, program)
        self.control(beat, channel, CC_VOLUME, volume)
        self.control(beat, channel, CC_EXPRESSION, 127)
        self.control(beat, channel, CC_PAN, pan)
        self.control(beat, channel, CC_REVERB, reverb)
        self.control(beat, channel, CC_CHORUS, chorus)
        self.control(beat, channel, CC_MODULATION, 0)
        self.bend(beat, channel, 0)

    def to_bytes(self, end_beat=None):
        tempo = int(round(60_000_000 / self.bpm))
        track = bytearray(b"\x00\xFF\x51\x03" + tempo.to_bytes(3, "big"))
        last = 0
        for tick, _, _, data in sorted(self.events):
            track += _varlen(tick - last) + data
            last = tick
        end = max(last, self._tick(end_beat)) if end_beat is not None else last
        track += _varlen(end - last) + b"\xFF\x2F\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)
