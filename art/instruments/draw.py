#!/usr/bin/env python3
"""Writes the sky's instrument pictures (Instrument_00.svg ... Instrument_24.svg,
and Instrument.svg, the picture an instrument without its own drawing keeps).

Gold line work with a soft brush edge on a transparent ground, as the map's
icons: each picture lies on the lacquer disc of the instrument card, so it
keeps inside a circle of 220 px around the centre of its 512 px square.
Run it after changing a drawing; the build rasterises the SVGs."""
import math
import os

GOLD = "#dbad52"
PALE = "#f3e2b3"
DARK = "#2a241d"

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<!-- {title}. Written by draw.py; edit the drawing there. -->
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <filter id="brush" x="-10%" y="-10%" width="120%" height="120%">
      <feTurbulence type="fractalNoise" baseFrequency="0.05" numOctaves="2" seed="{seed}" result="n"/>
      <feDisplacementMap in="SourceGraphic" in2="n" scale="4" xChannelSelector="R" yChannelSelector="G"/>
    </filter>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="{gold}" stop-opacity="0.22"/>
      <stop offset="1" stop-color="{gold}" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <circle cx="256" cy="256" r="215" fill="url(#glow)"/>
  <g filter="url(#brush)" fill="none" stroke="{gold}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round">
"""
TAIL = """  </g>
</svg>
"""


def line(x1, y1, x2, y2, w=None, c=None):
    extra = (f' stroke-width="{w}"' if w else "") + (f' stroke="{c}"' if c else "")
    return f'    <line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}"{extra}/>\n'


def path(d, fill=None, w=None, c=None):
    extra = (f' fill="{fill}"' if fill else "") + (f' stroke-width="{w}"' if w else "") + (f' stroke="{c}"' if c else "")
    return f'    <path d="{d}"{extra}/>\n'


def circle(cx, cy, r, fill=None, w=None, c=None):
    extra = (f' fill="{fill}"' if fill else "") + (f' stroke-width="{w}"' if w else "") + (f' stroke="{c}"' if c else "")
    return f'    <circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}"{extra}/>\n'


def ellipse(cx, cy, rx, ry, fill=None, w=None):
    extra = (f' fill="{fill}"' if fill else "") + (f' stroke-width="{w}"' if w else "")
    return f'    <ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}"{extra}/>\n'


def rotated(deg, body):
    return f'    <g transform="rotate({deg} 256 256)">\n{body}    </g>\n'


def notes(n, x0=150, y=120, step=45):
    """Small sound marks above an instrument: a phrase of n notes."""
    return "".join(circle(x0 + k * step, y - (k % 2) * 18, 7, fill=PALE, w=0) for k in range(n))


def koto(strings=7, bridges=True, extra=""):
    body = path("M130 400 C 150 250 250 130 400 96 L 420 124 C 280 170 190 270 168 410 Z", fill=DARK)
    for k in range(strings):
        t = k / (strings - 1)
        body += line(150 + 20 * t, 395 - 6 * t, 398 + 12 * t, 108 + 8 * t, w=2.5, c=PALE)
        if bridges:
            bx = 235 + 30 * t - 40 * math.sin(t * 3.0)
            by = 300 - 75 * t + 15 * math.cos(t * 4.0)
            body += path(f"M{bx - 7:.0f} {by + 5:.0f} L{bx:.0f} {by - 7:.0f} L{bx + 7:.0f} {by + 5:.0f}", w=4)
    return body + extra


def flute(x1, y1, x2, y2, holes, w=22, mouth=True):
    body = line(x1, y1, x2, y2, w=w) + line(x1, y1, x2, y2, w=w - 12, c=DARK)
    for k in range(holes):
        t = 0.35 + 0.5 * k / max(holes - 1, 1)
        body += circle(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, 4.5, fill=PALE, w=0)
    if mouth:
        body += circle(x1 + (x2 - x1) * 0.12, y1 + (y2 - y1) * 0.12, 6, fill=PALE, w=0)
    return body


def bell(cx, cy, r, rim=True):
    body = path(f"M{cx - r} {cy + r * 0.6} C {cx - r} {cy - r * 1.2} {cx + r} {cy - r * 1.2} {cx + r} {cy + r * 0.6} Z",
                fill=DARK)
    if rim:
        body += line(cx - r - 12, cy + r * 0.6, cx + r + 12, cy + r * 0.6, w=12)
    return body


def lute(neck_deg, body_r, pegs, strings, frets=0, round_body=False):
    b = ""
    if round_body:
        b += ellipse(256, 320, body_r, body_r * 1.05, fill=DARK)
    else:
        b += path(f"M256 {320 - body_r * 1.3} C {256 + body_r * 1.25} {320 - body_r * 0.9} {256 + body_r * 1.1} "
                  f"{320 + body_r * 1.1} 256 {320 + body_r * 1.15} C {256 - body_r * 1.1} {320 + body_r * 1.1} "
                  f"{256 - body_r * 1.25} {320 - body_r * 0.9} 256 {320 - body_r * 1.3} Z", fill=DARK)
    b += line(256, 320 - body_r * 1.2, 256, 70, w=16)
    for k in range(pegs):
        y = 86 + k * 22
        side = -1 if k % 2 == 0 else 1
        b += line(256, y, 256 + side * 34, y - 6, w=7)
    for k in range(strings):
        x = 256 + (k - (strings - 1) / 2) * 9
        b += line(x, 80, x, 320 + body_r * 0.8, w=2, c=PALE)
    for k in range(frets):
        y = 130 + k * 26
        b += line(242, y, 270, y, w=5)
    b += line(256 - body_r * 0.5, 320 + body_r * 0.75, 256 + body_r * 0.5, 320 + body_r * 0.75, w=7)
    return rotated(neck_deg, b)


def sho(pipes, high=False):
    b = ""
    n = len(pipes)
    for k, h in enumerate(pipes):
        x = 256 + (k - (n - 1) / 2) * 22
        b += line(x, 330, x, 330 - h, w=13)
        b += line(x, 330, x, 330 - h, w=3, c=PALE)
    b += path("M180 330 L332 330 L318 372 C 300 392 212 392 194 372 Z", fill=DARK)
    b += line(236, 390, 276, 430, w=10)
    if high:
        b += notes(3, 190, 90, 66)
    return b


def drum(cx, cy, rx, ry, depth, straps=0, hourglass=False):
    b = ""
    if hourglass:
        b += path(f"M{cx - rx} {cy - depth} L{cx - 28} {cy} L{cx - rx} {cy + depth} M{cx + rx} {cy - depth} "
                  f"L{cx + 28} {cy} L{cx + rx} {cy + depth}", w=11)
        b += ellipse(cx, cy - depth, rx + 14, 22, fill=DARK)
        b += ellipse(cx, cy + depth, rx + 14, 22, fill=DARK)
        for k in range(6):
            x = cx - rx + k * (2 * rx / 5)
            b += line(x, cy - depth + 18, cx + (x - cx) * 0.2, cy, w=3, c=PALE)
            b += line(x, cy + depth - 18, cx + (x - cx) * 0.2, cy, w=3, c=PALE)
        return b
    b += path(f"M{cx - rx} {cy} C {cx - rx - 20} {cy + depth * 0.6} {cx - rx} {cy + depth} {cx - rx + 10} "
              f"{cy + depth} L{cx + rx - 10} {cy + depth} C {cx + rx} {cy + depth} {cx + rx + 20} {cy + depth * 0.6} "
              f"{cx + rx} {cy}", fill=DARK)
    b += ellipse(cx, cy, rx, ry, fill=DARK)
    for k in range(10):
        a = math.pi * (k + 0.5) / 10
        b += circle(cx - rx * math.cos(a), cy + ry * math.sin(a) + 6, 4, fill=PALE, w=0)
    for k in range(straps):
        b += line(cx - rx + 30 + k * 50, cy + ry + 10, cx - rx + 30 + k * 50, cy + depth - 6, w=3, c=PALE)
    return b


def drawings():
    d = {}
    d[0] = ("Koto, plucked once", koto())
    d[1] = ("Shakuhachi, a fifth", flute(170, 90, 330, 420, 5, w=26))
    d[2] = ("Taiko, low", drum(256, 230, 140, 48, 150) +
            line(150, 150, 80, 70, w=12) + line(360, 150, 432, 70, w=12))
    d[3] = ("Rin, a bowl bell", path("M136 250 C 150 380 362 380 376 250 Z", fill=DARK) +
            line(124, 250, 388, 250, w=10) + path("M110 400 C 200 430 312 430 402 400", w=12) +
            line(300, 120, 380, 200, w=10) + circle(300, 120, 14, fill=GOLD))
    d[4] = ("Shamisen, two notes", lute(-18, 78, 3, 3) + notes(2, 360, 150, 40))
    d[5] = ("Ryuteki, a dragon flute", flute(90, 300, 420, 190, 7, w=20) +
            path("M86 296 C 70 270 80 246 106 250", w=6))
    d[6] = ("Mokugyo, twice", ellipse(256, 290, 150, 115, fill=DARK) +
            path("M130 300 C 200 330 312 330 382 300", w=12) + circle(256, 230, 22, fill=PALE, w=0) +
            line(360, 160, 440, 90, w=10) + circle(350, 170, 18, fill=GOLD) + notes(2, 150, 120, 40))
    d[7] = ("Biwa, a strum", lute(20, 88, 4, 4, frets=4))
    d[8] = ("Sho, a chord", sho([150, 190, 220, 240, 220, 190, 150]))
    d[9] = ("Kane, a hanging gong", line(120, 110, 392, 110, w=14) + line(160, 110, 160, 420, w=12) +
            line(352, 110, 352, 420, w=12) + line(220, 110, 220, 170, w=4, c=PALE) +
            line(292, 110, 292, 170, w=4, c=PALE) + circle(256, 260, 92, fill=DARK) +
            circle(256, 260, 52) + circle(256, 260, 14, fill=GOLD))
    d[10] = ("Koto, trembling", koto(strings=5) + "".join(
        path(f"M{330 + k * 18} {300 + k * 14} q 10 -12 20 0 t 20 0", w=4, c=PALE) for k in range(3)))
    d[11] = ("Hichiriki, a reed", flute(256, 130, 256, 420, 7, w=34, mouth=False) +
             path("M240 134 L248 70 L264 70 L272 134 Z", fill=GOLD, w=4))
    d[12] = ("Kotsuzumi, a shoulder drum", drum(256, 256, 110, 0, 120, hourglass=True))
    d[13] = ("Koto, a rising phrase", koto(strings=6) + notes(4, 110, 150, 40))
    d[14] = ("Horagai, a conch", path("M130 330 C 100 220 200 120 320 140 C 420 160 430 280 360 330 "
                                       "C 300 380 180 390 130 330 Z", fill=DARK) +
             path("M320 140 C 280 200 300 260 360 330", w=6) + path("M250 135 C 230 200 250 300 300 360", w=6) +
             line(130, 330, 84, 380, w=16) + circle(360, 230, 34))
    d[15] = ("Suzu, a bell tree", line(256, 430, 256, 150, w=12) +
             "".join(circle(256 + dx, y, 22, fill=DARK) + circle(256 + dx, y + 6, 5, fill=PALE, w=0)
                     for dx, y in [(-60, 150), (0, 120), (60, 150), (-86, 200), (86, 200), (-40, 210), (40, 210)]) +
             path("M236 300 C 200 340 210 390 236 420", w=6, c=PALE))
    d[16] = ("Kugo, a harp", path("M150 420 C 120 300 150 160 250 96", w=18) +
             path("M150 420 L386 420 C 380 300 330 170 250 96", w=10) + "".join(
                 line(170 + k * 26, 420, 170 + k * 14, 340 - k * 22, w=2.5, c=PALE) for k in range(8)))
    d[17] = ("Nohkan, a high flute", flute(70, 250, 440, 250, 7, w=22) + line(90, 250, 90, 214, w=5, c=PALE) +
             line(420, 250, 420, 286, w=5, c=PALE))
    d[18] = ("Bonsho, a temple bell", line(256, 70, 256, 110, w=16) + bell(256, 250, 120, rim=False) +
             path("M136 322 C 136 360 376 360 376 322", w=10) + "".join(
                 circle(200 + (k % 3) * 28, 180 + (k // 3) * 28, 7, fill=PALE, w=0) for k in range(9)) +
             line(60, 270, 130, 270, w=20))
    d[19] = ("Shamisen, falling notes", lute(16, 74, 3, 3) + notes(3, 96, 170, 40))
    d[20] = ("Shakuhachi, low and long", flute(120, 120, 390, 390, 5, w=32) +
             path("M380 410 q 20 20 50 10", w=6, c=PALE))
    d[21] = ("Mokkin, wooden bars", "".join(
        path(f"M{120 + k * 46} {180 + k * 12} L{158 + k * 46} {180 + k * 12} L{158 + k * 46} {380 - k * 12} "
             f"L{120 + k * 46} {380 - k * 12} Z", fill=DARK, w=7) for k in range(6)) +
        line(100, 230, 412, 290, w=6, c=PALE) + line(100, 330, 412, 270, w=6, c=PALE) +
        line(330, 110, 420, 80, w=8) + circle(330, 110, 14, fill=GOLD))
    d[22] = ("Koto, a chord", koto(strings=7) + path("M120 140 C 170 100 230 100 270 130", w=5, c=PALE))
    d[23] = ("Sho, a high chord", sho([170, 210, 240, 260, 240, 210, 170], high=True))
    d[24] = ("Glass bells", line(130, 110, 382, 110, w=10) + "".join(
        line(x, 110, x, y - 40, w=3, c=PALE) + bell(x, y, 34) for x, y in [(170, 230), (256, 300), (342, 250)]))
    return d


def write(folder, name, title, body, seed):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(HEAD.format(title=title, seed=seed, gold=GOLD) + body + TAIL)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for i, (title, body) in drawings().items():
        write(folder, f"Instrument_{i:02d}.svg", title, body, i + 3)
    write(folder, "Instrument.svg", "Any instrument: a note on its ring",
          circle(256, 256, 150) + circle(220, 320, 34, fill=GOLD) + line(250, 320, 250, 170, w=10) +
          path("M250 170 C 290 190 300 220 320 240", w=10), 2)


if __name__ == "__main__":
    main()
