#!/usr/bin/env python3
"""Writes the alert sound: a short two-tone chime, 16-bit mono WAV.

    scripts/make-alert-sound.py [resources/sounds/alert.wav]
"""
import math
import struct
import sys
import wave

RATE = 44100
LENGTH = 0.42                     # seconds
# (start in seconds, frequency in Hz, peak level): a rising fifth, A5 then E6.
TONES = [(0.00, 880.00, 0.50), (0.13, 1318.51, 0.42)]
DECAY = 9.0                       # per second: a struck, bell-like fade
ATTACK = 0.004                    # seconds, so that no tone starts with a click
PEAK = 0.8                        # of full scale, leaving headroom


def sample(t):
    value = 0.0
    for start, freq, level in TONES:
        local = t - start
        if local < 0:
            continue
        envelope = level * math.exp(-DECAY * local) * min(1.0, local / ATTACK)
        # A little of the octave above gives the tone its bell colour.
        value += envelope * (math.sin(2 * math.pi * freq * local)
                             + 0.25 * math.sin(2 * math.pi * 2 * freq * local))
    # The last 30 ms fade to silence.
    tail = LENGTH - t
    if tail < 0.03:
        value *= max(0.0, tail / 0.03)
    return value


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "resources/sounds/alert.wav"
    values = [sample(i / RATE) for i in range(int(RATE * LENGTH))]
    scale = PEAK / max(abs(v) for v in values)
    frames = b"".join(struct.pack("<h", round(v * scale * 32767)) for v in values)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
