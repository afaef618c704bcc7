#!/usr/bin/env python3
"""Finishes the pages in the site folder: one page per game (the Bridge game at the root,
the light game in light/, Sudoku in sudoku/), each an index.html from the one template
with the sizes of the files the first frame needs (for the loading bar, which counts
their bytes as they arrive) and its own manifest (name, start address, icons), then stores a gzip and a Brotli copy beside each text or code file, so
the server sends them compressed without compressing on the fly (gzip and brotli are
Debian packages).
Usage: finish_site.py SITE_DIR INDEX_TEMPLATE MANIFEST_TEMPLATE"""
import json
import pathlib
import subprocess
import sys

COMPRESSED = {'.html', '.js', '.wasm', '.json', '.ttf', '.webmanifest', '.svg'}
FIRST_LOAD = ['game.js', 'game.wasm', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf',
              'fonts/fontawesome-webfont.ttf']


# (folder, game option, name, short name, description)
PAGES = [
    ('', '', 'Tangle Span', 'Tangle Span', 'Draw lines that join every pair of dots and fill the board.'),
    ('light/', 'light', 'Gridlamp', 'Gridlamp', 'Turn the tiles so the power reaches every house and lights it up.'),
    ('sudoku/', 'sudoku', 'Tangle Span Sudoku', 'Sudoku', 'Fill the grid so each row, column and box holds every digit once.'),
]


def write_if_changed(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text(encoding='utf-8') != text:
        path.write_text(text, encoding='utf-8')


def fresh(copy, source):
    return copy.exists() and copy.stat().st_mtime >= source.stat().st_mtime


def main():
    site, template, manifest_template = map(pathlib.Path, sys.argv[1:4])
    sizes = {name: (site / name).stat().st_size for name in FIRST_LOAD}
    page = template.read_text(encoding='utf-8').replace('/*FIRST_LOAD_SIZES*/{}', json.dumps(sizes))
    manifest = json.loads(manifest_template.read_text(encoding='utf-8'))
    for folder, game, name, short_name, description in PAGES:
        root = '../' * folder.count('/')
        write_if_changed(site / folder / 'index.html',
                         page.replace('@ROOT@', root).replace('@GAME@', game).replace('@TITLE@', name))
        own = dict(manifest, name=name, short_name=short_name, description=description, id='./' + folder)
        own['icons'] = [dict(icon, src=root + icon['src']) for icon in manifest['icons']]
        write_if_changed(site / folder / 'manifest.webmanifest', json.dumps(own, indent=2) + '\n')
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
