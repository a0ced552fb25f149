#!/usr/bin/env python3
"""The browser build's assets, made from a native build's assets folder.

    stage_web_assets.py ASSETS OUT --rsvg RSVG --qtool QTOOL [--fonts FOLDER] --art SOURCE:FOLDER:SIZE:FORMAT ...

OUT becomes what the game reads, in the forms a phone download wants: no
documents or WAVs; the glyph atlas of FOLDER (the browser's own, with smaller
cells than the desktop's) or else the desktop's, as a PNG; drawings
rasterised at the size a phone shows them, opaque ones as JPEG. Files are only rewritten when
their bytes change, so the web build relinks only for a real change.
"""
import argparse
import filecmp
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# Files the game never reads: notes for authors, and the encoders' leftovers.
SKIPPED_SUFFIXES = ('.md', '.wav', '.part', '.a8')


def log(message):
    print('[stage_web_assets] ' + message, file=sys.stderr)


def png_from_a8(data):
    """A one-channel PNG of the undecoded atlas's pixels."""
    width, height, pixels = read_a8(data)
    rows = b''.join(b'\0' + pixels[y * width:(y + 1) * width] for y in range(height))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')


def read_a8(data):
    """Width, height and rows of the "QTA8" undecoded atlas (magic, width, height, rows)."""
    if len(data) < 12 or data[:4] != b'QTA8':
        raise ValueError('not an undecoded atlas')
    width, height = struct.unpack('<II', data[4:12])
    if width == 0 or height == 0 or len(data) - 12 != width * height:
        raise ValueError('the size does not match the pixels')
    return width, height, data[12:]


def put(path, data, written):
    """Writes data to path unless it holds those bytes already."""
    written.add(os.path.normpath(path))
    if os.path.isfile(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)


def copy(source, target, written):
    written.add(os.path.normpath(target))
    if os.path.isfile(target) and filecmp.cmp(source, target, shallow=False):
        return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target + '.part')
    os.replace(target + '.part', target)


def draw(svg, size, form, rsvg, qtool, work):
    png = os.path.join(work, 'drawing.png')
    subprocess.run([rsvg, '-w', str(size), '-h', str(size), '-o', png, svg], check=True)
    if form == 'png':
        with open(png, 'rb') as f:
            return f.read()
    jpg = os.path.join(work, 'drawing.jpg')
    subprocess.run([qtool, 'jpeg', png, jpg, form[len('jpg'):] or '85'], check=True)
    with open(jpg, 'rb') as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('assets')
    parser.add_argument('out')
    parser.add_argument('--rsvg', required=True)
    parser.add_argument('--qtool', required=True)
    parser.add_argument('--fonts', default='')
    # SOURCE folder of SVGs : assets FOLDER under Art : SIZE : png or jpgQUALITY
    parser.add_argument('--art', action='append', default=[])
    args = parser.parse_args()

    written = set()
    drawn_folders = {}
    for spec in args.art:
        source, folder, size, form = spec.split(':')
        drawn_folders[os.path.join('Art', folder)] = (source, int(size), form)

    for top, dirs, files in os.walk(args.assets):
        dirs.sort()
        rel_dir = os.path.relpath(top, args.assets)
        if os.path.normpath(rel_dir) in drawn_folders:
            continue
        for name in sorted(files):
            if name.endswith(SKIPPED_SUFFIXES) or os.path.join(rel_dir, name) == os.path.join('Fonts', 'quarterturn-sdf.json'):
                continue
            copy(os.path.join(top, name), os.path.join(args.out, rel_dir, name), written)

    own = os.path.join(args.fonts, 'quarterturn-sdf') if args.fonts else ''
    desktop = os.path.join(args.assets, 'Fonts', 'quarterturn-sdf')
    atlas = os.path.join(args.out, 'Fonts', 'quarterturn-sdf')
    if own and os.path.isfile(own + '.json') and os.path.isfile(own + '.png'):
        copy(own + '.json', atlas + '.json', written)
        copy(own + '.png', atlas + '.png', written)
    elif os.path.isfile(desktop + '.json') and os.path.isfile(desktop + '.a8'):
        copy(desktop + '.json', atlas + '.json', written)
        with open(desktop + '.a8', 'rb') as f:
            put(atlas + '.png', png_from_a8(f.read()), written)
    else:
        log('no glyph atlas at ' + desktop + '.{json,a8}; the page draws boxes')

    with tempfile.TemporaryDirectory() as work:
        for folder, (source, size, form) in drawn_folders.items():
            for name in sorted(os.listdir(source)):
                if not name.endswith('.svg'):
                    continue
                suffix = '.png' if form == 'png' else '.jpg'
                data = draw(os.path.join(source, name), size, form, args.rsvg, args.qtool, work)
                put(os.path.join(args.out, folder, name[:-4] + suffix), data, written)

    # What the native build no longer makes goes from here too.
    for top, dirs, files in os.walk(args.out):
        for name in files:
            path = os.path.normpath(os.path.join(top, name))
            if path not in written:
                os.remove(path)
    return 0


if __name__ == '__main__':
    sys.exit(main())
