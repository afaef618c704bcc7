#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can draw, so the first load
carries a few kilobytes of font instead of megabytes. The characters are read from the
game's sources (UTF-8 text and \\x escapes in C++ strings), with all of printable ASCII
and the common typographic marks kept in the text fonts for texts that come from data
or the log. The icon font keeps the icons the sources name; what a font lacks is drawn
as its empty box. Uses fontTools' subsetter (Debian package python3-fonttools).
Usage: cut_fonts.py SOURCE_DIR OUTPUT_DIR REGULAR.ttf BOLD.ttf ICONS.ttf"""
import pathlib
import re
import sys

from fontTools import subset

ESCAPES = re.compile(r'((?:\\x[0-9A-Fa-f]{2})+)')
TEXT_RANGES = [(0x20, 0x7E), (0xA0, 0xA0), (0xA9, 0xA9), (0xB0, 0xB0), (0xB7, 0xB7), (0xD7, 0xD7),
               (0x2013, 0x2014), (0x2018, 0x201D), (0x2022, 0x2022), (0x2026, 0x2026), (0x2190, 0x2193),
               (0x2212, 0x2212), (0x221E, 0x221E), (0x2713, 0x2713), (0xFFFD, 0xFFFD)]


def characters_in_sources(root):
    found = set()
    for path in root.rglob('*'):
        if path.suffix not in ('.cpp', '.h') or path.name.endswith('_test.cpp'):
            continue
        text = path.read_text(encoding='utf-8', errors='ignore')
        found.update(ord(c) for c in text if ord(c) > 0x7E)
        for match in ESCAPES.finditer(text):
            raw = bytes(int(h, 16) for h in re.findall(r'\\x([0-9A-Fa-f]{2})', match.group(1)))
            found.update(ord(c) for c in raw.decode('utf-8', errors='ignore'))
    return found


def cut(source, target, codepoints):
    options = subset.Options()
    options.layout_features = ['kern']
    options.legacy_kern = True  # stb_truetype reads the kern table
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = False  # the page draws with stb_truetype, which reads no hints
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    subset.save_font(font, str(target), options)


def main():
    sources, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    regular, bold, icons = map(pathlib.Path, sys.argv[3:6])
    out.mkdir(parents=True, exist_ok=True)
    drawn = characters_in_sources(sources)
    text = {c for a, b in TEXT_RANGES for c in range(a, b + 1)} | {c for c in drawn if c < 0xE000 or c > 0xF8FF}
    icon = {c for c in drawn if 0xE000 <= c <= 0xF8FF}
    for source, codepoints in ((regular, text), (bold, text), (icons, icon)):
        cut(source, out / source.name, codepoints)


if __name__ == '__main__':
    main()
