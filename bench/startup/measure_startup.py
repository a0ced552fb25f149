#!/usr/bin/env python3
"""Time to first frame: the game against the minimal SDL2 + GL ES program.

Runs both, interleaved, RUNS times each (default 10), from the moment the
process is started to the moment it has presented its first frame (both print
"first-frame-monotonic-ns N" on CLOCK_MONOTONIC, which is Python's monotonic
clock on Linux), and prints every run, the medians and their ratio.

  bench/startup/measure_startup.py [BUILD_DIR] [--runs N]

BUILD_DIR defaults to build/release. Offscreen by default (SDL_VIDEODRIVER
=offscreen), as the numbers in the reports are; set SDL_VIDEODRIVER=x11 to
time a real window.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

def first_frame_ms(command, env):
    start = time.monotonic_ns()
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
    for line in (out.stdout + out.stderr).splitlines():
        if line.startswith("first-frame-monotonic-ns "):
            return (int(line.split()[1]) - start) / 1e6
    raise RuntimeError("no first-frame stamp from %s (exit %d): %s" % (command[0], out.returncode, out.stderr[-400:]))

def main():
    args = sys.argv[1:]
    runs = 10
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    here = os.path.dirname(os.path.abspath(__file__))
    build = os.path.abspath(args[0] if args else os.path.join(here, "..", "..", "build", "release"))
    game = os.path.join(build, "quarterturn")
    minimal = os.path.join(build, "qt_minimal_window")
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env["QT_STARTUP_STAMP"] = "1"
    with tempfile.TemporaryDirectory() as data:
        game_cmd = [game, "--frames", "1", "--save-dir", data, "--size", "540x960"]
        first_frame_ms(game_cmd, env)  # the save file and caches exist from here on, as for a player
        first_frame_ms([minimal], env)
        g, m = [], []
        for _ in range(runs):
            m.append(first_frame_ms([minimal], env))
            g.append(first_frame_ms(game_cmd, env))
    for i, (a, b) in enumerate(zip(m, g)):
        print("run %2d  minimal %7.1f ms  game %7.1f ms" % (i + 1, a, b))
    mm, gm = statistics.median(m), statistics.median(g)
    print("median  minimal %7.1f ms  game %7.1f ms  ratio %.2f" % (mm, gm, gm / mm))
    return 0

if __name__ == "__main__":
    sys.exit(main())
