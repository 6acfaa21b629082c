#!/usr/bin/env python3
"""Draws the pictures of the house ads' game tips: small boards of glazed tiles, one a tip.

Writes assets/art/housead/tip_*.svg; run from the repository root."""
import os

OUT = "assets/art/housead"
SIZE = 300

TEAL = ("#5fe0d0", "#22b3ab", "#11797c")
GOLD = ("#ffdb7a", "#f6ae2d", "#b9720f")
PURPLE = ("#b9a6ff", "#8570e6", "#5443a8")
CORAL = ("#ffa38f", "#f2694f", "#ad3d2c")
CELL_A, CELL_B, WELL, TEXT = "#182a48", "#213a61", "#0b1527", "#f7f0e1"


class Picture:
    def __init__(self):
        self.defs, self.body, self.kinds = [], [], {}

    def gradient(self, colours):
        key = colours
        if key not in self.kinds:
            gid = f"g{len(self.kinds)}"
            self.kinds[key] = gid
            light, body, _ = colours
            self.defs.append(
                f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="0.45" stop-color="{body}"/><stop offset="1" stop-color="{body}"/></linearGradient>')
        return self.kinds[key]

    def tile(self, x, y, s, colours):
        gid = self.gradient(colours)
        r = s * 0.16
        self.body.append(f'<rect x="{x:.1f}" y="{y + s * 0.06:.1f}" width="{s:.1f}" height="{s * 0.94:.1f}" '
                         f'rx="{r:.1f}" fill="{colours[2]}"/>')
        self.body.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{s:.1f}" height="{s * 0.92:.1f}" rx="{r:.1f}" '
                         f'fill="url(#{gid})"/>')
        self.body.append(f'<rect x="{x + s * 0.1:.1f}" y="{y + s * 0.08:.1f}" width="{s * 0.8:.1f}" '
                         f'height="{s * 0.3:.1f}" rx="{r * 0.8:.1f}" fill="#ffffff" fill-opacity="0.3"/>')

    def cell(self, x, y, s, fill):
        self.body.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{s:.1f}" height="{s:.1f}" rx="{s * 0.14:.1f}" '
                         f'fill="{fill}"/>')

    def well(self, x, y, w, h):
        self.body.append(f'<rect x="{x}" y="{y + 5}" width="{w}" height="{h}" rx="26" fill="#000000" '
                         f'fill-opacity="0.25"/>')
        self.body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="26" fill="{WELL}" '
                         f'stroke="#ffffff" stroke-opacity="0.12" stroke-width="3"/>')

    def add(self, svg):
        self.body.append(svg)

    def write(self, name):
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                f'viewBox="0 0 {SIZE} {SIZE}"><defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>\n')
        with open(os.path.join(OUT, f"tip_{name}.svg"), "w") as f:
            f.write(text)


def board(p, n, filled, x0=30, y0=30, span=240):
    """An n x n board in a well; `filled` maps (row, column) to tile colours."""
    p.well(x0, y0, span, span)
    gap = 6
    s = (span - 24 - gap * (n - 1)) / n
    for r in range(n):
        for c in range(n):
            x, y = x0 + 12 + c * (s + gap), y0 + 12 + r * (s + gap)
            if (r, c) in filled:
                p.tile(x, y, s, filled[(r, c)])
            else:
                p.cell(x, y, s, CELL_B if ((r // 3) + (c // 3)) % 2 else CELL_A)
    return s, gap


def boxes():
    p = Picture()
    filled = {(r, c): GOLD for r in range(3) for c in range(3)}
    filled.update({(3, 0): TEAL, (4, 0): TEAL, (4, 1): TEAL, (3, 4): TEAL, (4, 4): TEAL})
    board(p, 5, filled)
    # The full box glows as it is about to clear.
    p.add('<rect x="36" y="36" width="148" height="148" rx="22" fill="none" stroke="#ffdb7a" stroke-width="6" '
          'stroke-opacity="0.9"/>')
    p.add('<path d="M236 50l6 14 14 6-14 6-6 14-6-14-14-6 14-6z" fill="#ffdb7a"/>')
    p.add('<path d="M214 112l4 9 9 4-9 4-4 9-4-9-9-4 9-4z" fill="#f7f0e1" fill-opacity="0.85"/>')
    p.write("boxes")


def holder():
    p = Picture()
    # The holder's dashed frame with a piece parked in it.
    p.add('<rect x="70" y="70" width="200" height="200" rx="32" fill="#0b1527" fill-opacity="0.55" '
          'stroke="#93a7c7" stroke-width="6" stroke-dasharray="22 14" stroke-linecap="round"/>')
    s = 46
    for r, c in [(0, 0), (1, 0), (2, 0), (2, 1)]:
        p.tile(125 + c * (s + 6), 95 + r * (s + 6), s, TEAL)
    # A curved arrow bringing it in.
    p.add('<path d="M34 150C30 90 60 52 112 44" fill="none" stroke="#f7f0e1" stroke-width="12" '
          'stroke-linecap="round"/>')
    p.add('<path d="M104 22L140 42L106 68Z" fill="#f7f0e1" stroke="#f7f0e1" stroke-width="6" '
          'stroke-linejoin="round"/>')
    p.write("holder")


def rotate():
    p = Picture()
    s = 58
    for r, c in [(0, 1), (1, 0), (1, 1), (1, 2)]:
        p.tile(60 + c * (s + 6), 100 + r * (s + 6), s, PURPLE)
    # A turn around the piece.
    p.add('<path d="M258 170A110 110 0 1 1 218 62" fill="none" stroke="#b9a6ff" stroke-width="14" '
          'stroke-linecap="round"/>')
    p.add('<path d="M200 30L250 60L206 92Z" fill="#b9a6ff" stroke="#b9a6ff" stroke-width="8" '
          'stroke-linejoin="round"/>')
    p.write("rotate")


def streak():
    p = Picture()
    s = 52
    # Three clears in a row, each taller: the bonus grows.
    for col, height in enumerate([1, 2, 3]):
        for k in range(height):
            p.tile(44 + col * (s + 28), 222 - (k + 1) * (s + 6), s, GOLD if col == 2 else TEAL)
    p.add('<rect x="30" y="236" width="240" height="12" rx="6" fill="#0b1527"/>')
    for x, y, r in [(226, 40, 16), (182, 78, 10), (262, 96, 9)]:
        p.add(f'<path d="M{x} {y - r}l{r * 0.35:.1f} {r * 0.65:.1f} {r * 0.65:.1f} {r * 0.35:.1f}'
              f'-{r * 0.65:.1f} {r * 0.35:.1f}-{r * 0.35:.1f} {r * 0.65:.1f}-{r * 0.35:.1f}-{r * 0.65:.1f}'
              f'-{r * 0.65:.1f}-{r * 0.35:.1f} {r * 0.65:.1f}-{r * 0.35:.1f}z" fill="#ffdb7a"/>')
    p.write("streak")


def corners():
    p = Picture()
    filled = {(r, c): TEAL for r in range(5) for c in range(5) if not (r >= 2 and c >= 2)}
    for cell in [(0, 0), (1, 3), (0, 4)]:
        filled.pop(cell, None)
    s, gap = board(p, 5, filled)
    # The open corner, kept for the big pieces.
    x = 30 + 12 + 2 * (s + gap) - 5
    w = 3 * s + 2 * gap + 10
    p.add(f'<rect x="{x:.1f}" y="{x:.1f}" width="{w:.1f}" height="{w:.1f}" rx="18" fill="#ffdb7a" '
          f'fill-opacity="0.12" stroke="#ffdb7a" stroke-width="6" stroke-dasharray="18 10"/>')
    p.write("corners")


def daily():
    p = Picture()
    p.add('<rect x="46" y="62" width="208" height="200" rx="30" fill="#000000" fill-opacity="0.25"/>')
    p.add('<rect x="46" y="56" width="208" height="200" rx="30" fill="#f7f0e1"/>')
    p.add(f'<path d="M46 86Q46 56 76 56H224Q254 56 254 86V112H46Z" fill="{CORAL[1]}"/>')
    p.add(f'<path d="M46 104H254V112H46Z" fill="{CORAL[2]}"/>')
    for x in (96, 204):
        p.add(f'<rect x="{x - 9}" y="36" width="18" height="46" rx="9" fill="#34507c"/>')
    # The day's board: a star on a grid of days.
    for r in range(3):
        for c in range(5):
            p.cell(66 + c * 36, 128 + r * 40, 28, "#c9d3e3" if (r, c) != (1, 2) else "#f7f0e1")
    p.add('<path d="M150 132l14 30 32 4-24 22 7 32-29-16-29 16 7-32-24-22 32-4z" fill="#f6ae2d" '
          'stroke="#b9720f" stroke-width="5" stroke-linejoin="round"/>')
    p.write("daily")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for draw in (boxes, holder, rotate, streak, corners, daily):
        draw()
