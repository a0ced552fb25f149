#!/usr/bin/env python3
"""How far apart the spoken words are in loudness, by a meter of its own.

    bench/loudness/word_loudness.py FOLDER [--list]

Measures every .wav and .ogg clip in FOLDER (decoded by sox) with the
integrated loudness of broadcast metering, ITU-R BS.1770-4: K-weighting,
400 ms blocks a quarter block apart, an absolute gate at -70 LUFS and a
relative one 10 LU under the mean. A clip shorter than one block is one block.
Prints the mean, standard deviation and spread (loudest minus quietest) of the
clips, and with --list every clip's figure.

The build levels the words with soundsynth's speech meter, which gates 20 ms
frames instead of 400 ms blocks; this script is written apart from it, so
that the two can be set side by side. On words of a third of a second the
blocks take in the silence at the ends, so the short words read quieter here.
"""
import math
import os
import struct
import subprocess
import sys

RATE = 44100


def samples(path):
    raw = subprocess.run(["sox", "-D", "-R", path, "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32",
                          "-L", "-t", "raw", "-"], check=True, capture_output=True).stdout
    return struct.unpack("<%df" % (len(raw) // 4), raw)


def biquad(x, b, a):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b[0] * v + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def k_weighted(x, fs):
    # The head's high shelf (+4 dB from about 1.7 kHz), then the 38 Hz high pass.
    gain, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    k = math.tan(math.pi * fc / fs)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.499666774155
    a0 = 1 + k / q + k * k
    x = biquad(x, [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
               [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    q, fc = 0.5003270373253953, 38.13547087613982
    k = math.tan(math.pi * fc / fs)
    a0 = 1 + k / q + k * k
    return biquad(x, [1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])


def lufs(mean_square):
    return -0.691 + 10 * math.log10(mean_square) if mean_square > 0 else -200.0


def integrated_loudness(x, fs=RATE):
    y = k_weighted(x, fs)
    if not y:
        return -200.0
    block, hop = int(0.4 * fs), int(0.1 * fs)
    if len(y) < block:
        block = len(y)
    powers = [sum(v * v for v in y[s:s + block]) / block for s in range(0, len(y) - block + 1, hop)]
    powers = [p for p in powers if lufs(p) > -70]
    if not powers:
        return -200.0
    relative = lufs(sum(powers) / len(powers)) - 10
    powers = [p for p in powers if lufs(p) > relative]
    return lufs(sum(powers) / len(powers))


def main(argv):
    if len(argv) < 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    folder = argv[1]
    clips = sorted(f for f in os.listdir(folder) if f.endswith((".wav", ".ogg")))
    if not clips:
        print("no clips in " + folder, file=sys.stderr)
        return 1
    figures = sorted((integrated_loudness(samples(os.path.join(folder, c))), c) for c in clips)
    if "--list" in argv:
        for value, clip in figures:
            print("%8.2f  %s" % (value, clip))
    values = [v for v, _ in figures]
    mean = sum(values) / len(values)
    sd = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
    print("%d clips: mean %.2f LUFS, sd %.2f dB, quietest %.2f (%s), loudest %.2f (%s), spread %.2f dB" %
          (len(values), mean, sd, figures[0][0], figures[0][1], figures[-1][0], figures[-1][1], values[-1] - values[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
