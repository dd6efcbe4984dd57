#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the embedded stand-ins for the window's Windows-only faces: subsets of Debian's
Noto CJK faces (SIL OFL 1.1) holding the glyphs of the window's texts, digits and amount
characters. Renamed, as the OFL asks of modified fonts, so they never pose as the installed
faces. Usage: make_font_subsets.py <repository root> <output folder>"""

import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NOTO = pathlib.Path("/usr/share/fonts/opentype/noto")
# Every printable ASCII character: amounts, digits and the Latin parts of the texts.
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
# Characters of an amount beyond ASCII.
AMOUNT = "元¥"


def shown_texts(root):
    """The non-ASCII characters of every string literal of the window, the poster and the
    platform layer: captions, list items and status-line texts."""
    chars = set()
    for folder in ("app", "poster", "runtime"):
        for source in sorted((root / folder).rglob("*.[ch]*")):
            if source.suffix not in (".cpp", ".h"):
                continue
            for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', source.read_text("utf-8")):
                chars.update(c for c in literal if ord(c) > 0x7F)
    return "".join(sorted(chars))


# (output file, collection, index of the SC face in it, new family, PostScript name, text)
def faces(root):
    return [
        ("plakora_serif_cjk_sc_bold.otf", "NotoSerifCJK-Bold.ttc", 2, "Plakora Serif CJK SC",
         "PlakoraSerifCJKsc-Bold", ASCII + AMOUNT),
        ("plakora_sans_cjk_sc.otf", "NotoSansCJK-Regular.ttc", 2, "Plakora Sans CJK SC",
         "PlakoraSansCJKsc-Regular", ASCII + AMOUNT + shown_texts(root)),
    ]


def rename(font, family, postscript):
    original = font["name"].getDebugName(4)
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 4:
            style = font["name"].getDebugName(2)
            record.string = family if style == "Regular" else f"{family} {style}"
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 3:
            record.string = f"{postscript}; subset of {original}"
    font["CFF "].cff.fontNames = [postscript]


def main():
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name, collection, index, family, postscript, text in faces(root):
        font = TTFont(NOTO / collection, fontNumber=index, lazy=False,
                      recalcTimestamp=False)  # reproducible output
        options = subset.Options()  # fontTools' defaults keep the hinting and the metrics
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        rename(font, family, postscript)
        font.save(out / name)
        print(f"{out / name}: {len(set(text))} characters, {(out / name).stat().st_size} bytes")


main()
