#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Compares the poster the Windows build wrote under Wine with the Linux build's:
compare_posters.py <linux poster> <windows poster> <difference picture>
Same size required; pixels may differ only inside the boxes of the poster's texts (the fonts
are rendered by different engines), widened to the JPEG's 8 × 8 blocks. On both posters the
device digit and the amount lie whole inside their boxes: ink inside, none on the edge.
Prints how many pixels differ and where; exit code 1 on any failure."""

import subprocess
import sys

# The poster's texts in poster coordinates (the client area's top-left 384 × 520): the
# device digit, the amount and the caption "长按识别二维码" (app/window/main_window_description.cpp).
# A long amount spreads from its 40 px label over the header's free columns, 171 to 224.
TEXT_BOXES = {"device digit": (24, 9, 48, 52), "amount": (171, 20, 54, 40),
              "caption": (61, 390, 264, 32)}
# A channel may differ by this much from rounding alone.
TOLERANCE = 2


def read_rgb(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    fields, index = [], 0
    while len(fields) < 4:  # magic, width, height, maximum, separated by white space
        while ppm[index:index + 1].isspace():
            index += 1
        end = index
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[index:end])
        index = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[index + 1:]


def ink_problems(name, width, pixels):
    """The digit is red, the amount dark; each must have ink inside its label, and none on the
    label's outermost pixels, where it would be cut."""
    problems = []
    for label, is_ink in (("device digit", lambda r, g, b: r - b > 40),
                          ("amount", lambda r, g, b: r + g + b < 3 * 90)):
        left, top, w, h = TEXT_BOXES[label]
        inside = edge = 0
        for y in range(top, top + h):
            for x in range(left, left + w):
                i = 3 * (y * width + x)
                if is_ink(*pixels[i:i + 3]):
                    if x in (left, left + w - 1) or y in (top, top + h - 1):
                        edge += 1
                    else:
                        inside += 1
        if inside == 0 or edge > 0:
            problems.append(f"{name} {label}: {inside} ink pixels inside, {edge} on the edge")
    return problems


def in_text_box(x, y):
    for left, top, width, height in TEXT_BOXES.values():
        # Whole JPEG blocks around the box: a changed pixel changes its block's coefficients.
        if left // 8 * 8 <= x < (left + width + 7) // 8 * 8 and \
                top // 8 * 8 <= y < (top + height + 7) // 8 * 8:
            return True
    return False


def main():
    linux, windows, difference = sys.argv[1:4]
    lw, lh, lpixels = read_rgb(linux)
    ww, wh, wpixels = read_rgb(windows)
    if (lw, lh) != (ww, wh):
        print(f"sizes differ: Linux {lw} x {lh}, Windows {ww} x {wh}")
        return 1
    differing, outside = 0, []
    mask = bytearray(lw * lh)
    for i in range(lw * lh):
        a, b = lpixels[3 * i:3 * i + 3], wpixels[3 * i:3 * i + 3]
        if max(abs(a[c] - b[c]) for c in range(3)) > TOLERANCE:
            differing += 1
            mask[i] = 255
            x, y = i % lw, i // lw
            if not in_text_box(x, y):
                outside.append((x, y))
    with open(difference, "wb") as out:
        out.write(b"P5 %d %d 255\n" % (lw, lh) + bytes(mask))
    print(f"{lw} x {lh} both; {differing} of {lw * lh} pixels differ by more than {TOLERANCE}, "
          f"{len(outside)} of them outside the text boxes")
    for name, (left, top, width, height) in TEXT_BOXES.items():
        count = sum(mask[y * lw + x] == 255 for y in range(top, top + height)
                    for x in range(left, left + width))
        print(f"  {name}: {count} of {width * height}")
    problems = ink_problems("Linux", lw, lpixels) + ink_problems("Windows", ww, wpixels)
    for problem in problems:
        print(f"  {problem}")
    if outside:
        print(f"  outside the texts, first at {outside[0]}; difference: {difference}")
    return 1 if outside or problems else 0


sys.exit(main())
