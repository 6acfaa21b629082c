#!/usr/bin/env python3
"""Draws the numerals of the praise badges: the digits 0 to 9, the cross and the plus.

    python3 tools/art/praise_digits.py

Each glyph is one thick stroke with round ends, glazed like the board's gold tiles: a soft ink
shadow, a deep amber rim, a gold body that darkens downwards and a thin light along its top.
Writes assets/art/fx/num_0.svg ... num_9.svg, num_x.svg and num_plus.svg.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "fx")

W, H = 110, 150  # the glyph box; the strokes keep 16 units clear of every edge

# The middle line of each glyph in a 100 x 140 box, drawn 5 units in from the left and top.
GLYPHS = {
    "0": "M50 16C78 16 84 44 84 70C84 96 78 124 50 124C22 124 16 96 16 70C16 44 22 16 50 16Z",
    "1": "M30 38L56 18V124",
    "2": "M20 44C22 24 36 16 52 16C70 16 82 28 82 45C82 62 68 74 52 88L20 122H84",
    "3": "M20 32C28 21 39 16 51 16C69 16 80 27 80 42C80 57 67 66 49 66C70 66 84 76 84 94C84 112 70 124 50 124C36 124 24 118 17 106",
    "4": "M64 124V18L16 92H88",
    "5": "M80 18H31L25 64C33 58 42 56 52 56C72 56 84 70 84 90C84 110 70 124 50 124C36 124 24 118 17 106",
    "6": "M76 26C68 19 60 16 52 16C28 16 16 40 16 76C16 108 30 124 50 124C70 124 84 110 84 90C84 70 70 58 52 58C36 58 23 66 16 80",
    "7": "M16 18H84L42 124",
    "8": "M50 66C32 66 22 56 22 42C22 26 34 16 50 16C66 16 78 26 78 42C78 56 68 66 50 66C28 66 16 78 16 95C16 112 30 124 50 124C70 124 84 112 84 95C84 78 72 66 50 66Z",
    "9": "M24 114C32 121 40 124 48 124C72 124 84 100 84 64C84 32 70 16 50 16C30 16 16 30 16 50C16 70 30 82 48 82C64 82 77 74 84 60",
    "x": "M30 46L70 100M70 46L30 100",
    "plus": "M50 36V108M14 72H86",
}

# Stroke widths: the rim around the body, the body, the light along it.
RIM, BODY, LIGHT = 34, 21, 5


def glyph(d):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\
<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="140" gradientUnits="userSpaceOnUse">\
<stop offset="0" stop-color="#fff1c2"/><stop offset="0.35" stop-color="#ffdb7a"/>\
<stop offset="0.7" stop-color="#f6ae2d"/><stop offset="1" stop-color="#d98c1c"/></linearGradient>\
<filter id="s" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter></defs>\
<g transform="translate(5 5)" fill="none" stroke-linecap="round" stroke-linejoin="round">\
<path d="{d}" transform="translate(0 6)" stroke="#0b1527" stroke-opacity="0.5" stroke-width="{RIM + 2}" filter="url(#s)"/>\
<path d="{d}" stroke="#7a4608" stroke-width="{RIM}"/>\
<path d="{d}" stroke="#b9720f" stroke-width="{RIM - 6}"/>\
<path d="{d}" stroke="url(#b)" stroke-width="{BODY}"/>\
<path d="{d}" transform="translate(-1.5 -3)" stroke="#ffffff" stroke-opacity="0.6" stroke-width="{LIGHT}"/>\
</g></svg>
"""


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, d in GLYPHS.items():
        with open(os.path.join(ROOT, f"num_{name}.svg"), "w") as f:
            f.write(glyph(d))


if __name__ == "__main__":
    main()
