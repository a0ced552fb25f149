#!/usr/bin/env python3
"""Makes the site to serve from the linked web build.

    make_site.py LINKED SITE --web WEB_FOLDER --rsvg RSVG

LINKED holds emscripten's index.html, index.js, index.wasm and index.data.
SITE gets index.html, sw.js, the app manifest and icons, and the build's own
files in a folder named after the build (a hash of everything it serves):
a page of one build only ever asks for that build's files, so an old page and
a new one never mix, and the service worker can keep one build whole.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

BUILD_FILES = ('index.js', 'index.wasm', 'index.data')
# name, size: what phones and browsers ask for.
ICONS = (('icon-192.png', 192), ('icon-512.png', 512), ('apple-touch-icon.png', 180), ('favicon-32.png', 32))


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('linked')
    parser.add_argument('site')
    parser.add_argument('--web', required=True)
    parser.add_argument('--rsvg', required=True)
    args = parser.parse_args()

    icons = {}
    svg = os.path.join(args.web, 'icons', 'icon.svg')
    for name, size in ICONS:
        icons[name] = subprocess.run([args.rsvg, '-w', str(size), '-h', str(size), svg],
                                     check=True, capture_output=True).stdout
    icons['icon.svg'] = read(svg)
    manifest = read(os.path.join(args.web, 'manifest.webmanifest'))
    page = read(os.path.join(args.linked, 'index.html')).decode('utf-8')
    files = {name: read(os.path.join(args.linked, name)) for name in BUILD_FILES}

    digest = hashlib.sha256()
    for data in [page.encode('utf-8'), manifest, read(os.path.join(args.web, 'sw.js'))] + \
            [files[n] for n in BUILD_FILES] + [icons[n] for n in sorted(icons)]:
        digest.update(hashlib.sha256(data).digest())
    build = digest.hexdigest()[:12]

    script = 'src="index.js"'
    if page.count(script) != 1 or page.count('@QT_BUILD@') < 1:
        print('[make_site] index.html lacks its script tag or the build placeholder', file=sys.stderr)
        return 1
    sizes = {name: len(files[name]) for name in BUILD_FILES}
    page = page.replace(script, 'src="%s/index.js"' % build).replace('@QT_BUILD@', build)
    page = page.replace('@QT_SIZES@', json.dumps(sizes))

    served = ['./', 'manifest.webmanifest'] + ['icons/' + n for n in sorted(icons)] + \
        ['%s/%s' % (build, n) for n in BUILD_FILES]
    worker = read(os.path.join(args.web, 'sw.js')).decode('utf-8')
    worker = worker.replace('@QT_BUILD@', build).replace('@QT_FILES@', json.dumps(served))

    # A fresh folder each time: nothing of an earlier build stays to be served.
    fresh = args.site + '.new'
    shutil.rmtree(fresh, ignore_errors=True)
    for name, data in files.items():
        write(os.path.join(fresh, build, name), data)
    for name, data in icons.items():
        write(os.path.join(fresh, 'icons', name), data)
    write(os.path.join(fresh, 'manifest.webmanifest'), manifest)
    write(os.path.join(fresh, 'sw.js'), worker.encode('utf-8'))
    write(os.path.join(fresh, 'index.html'), page.encode('utf-8'))
    old = args.site + '.old'
    shutil.rmtree(old, ignore_errors=True)
    if os.path.isdir(args.site):
        os.rename(args.site, old)
    os.rename(fresh, args.site)
    shutil.rmtree(old, ignore_errors=True)
    print('[make_site] build %s in %s' % (build, args.site))
    return 0


if __name__ == '__main__':
    sys.exit(main())
