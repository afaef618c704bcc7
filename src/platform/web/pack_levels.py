#!/usr/bin/env python3
"""Packs the shipped levels for the page: one JSON file per pack (levels/MODE/PACK.json,
an object from level file name to its text), so a pack arrives in one request when it
is opened, and only the packs of the game played are ever downloaded.
Usage: pack_levels.py DATA_DIR OUTPUT_DIR   (DATA_DIR holds Data/MODE/PACK/lv_N)"""
import json
import pathlib
import sys


def main():
    data, out = pathlib.Path(sys.argv[1]) / 'Data', pathlib.Path(sys.argv[2])
    for pack in sorted(p for p in data.glob('*/*') if p.is_dir()):
        files = {f.name: f.read_text(encoding='utf-8') for f in sorted(pack.iterdir()) if f.is_file()}
        target = out / pack.parent.name / (pack.name + '.json')
        target.parent.mkdir(parents=True, exist_ok=True)
        text = json.dumps(files, separators=(',', ':'), sort_keys=True)
        if not target.exists() or target.read_text(encoding='utf-8') != text:
            target.write_text(text, encoding='utf-8')


if __name__ == '__main__':
    main()
