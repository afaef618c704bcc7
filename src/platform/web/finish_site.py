#!/usr/bin/env python3
"""Finishes the page in the site folder: writes index.html from its template with the
sizes of the files the first frame needs (for the loading bar, which counts their bytes
as they arrive), then stores a gzip and a Brotli copy beside each text or code file, so
the server sends them compressed without compressing on the fly (gzip and brotli are
Debian packages).
Usage: finish_site.py SITE_DIR INDEX_TEMPLATE"""
import json
import pathlib
import subprocess
import sys

COMPRESSED = {'.html', '.js', '.wasm', '.json', '.ttf', '.webmanifest', '.svg'}
FIRST_LOAD = ['game.js', 'game.wasm', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf',
              'fonts/fontawesome-webfont.ttf']


def fresh(copy, source):
    return copy.exists() and copy.stat().st_mtime >= source.stat().st_mtime


def main():
    site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    sizes = {name: (site / name).stat().st_size for name in FIRST_LOAD}
    page = template.read_text(encoding='utf-8').replace('/*FIRST_LOAD_SIZES*/{}', json.dumps(sizes))
    index = site / 'index.html'
    if not index.exists() or index.read_text(encoding='utf-8') != page:
        index.write_text(page, encoding='utf-8')
    for file in sorted(site.rglob('*')):
        if not file.is_file() or file.suffix not in COMPRESSED:
            continue
        gz, br = file.with_name(file.name + '.gz'), file.with_name(file.name + '.br')
        if not fresh(gz, file):
            subprocess.run(['gzip', '-9', '-n', '-k', '-f', str(file)], check=True)
        if not fresh(br, file):
            subprocess.run(['brotli', '-q', '11', '-k', '-f', '-o', str(br), str(file)], check=True)


if __name__ == '__main__':
    main()
