#!/usr/bin/env python3
"""Draws the small boards the Puzzle invitation shows: glazed tiles, wood and flowers on the
ink-blue grid. Run from the repository root; writes assets/art/puzzle/push_board_N.svg."""
import pathlib

CELL, GAP, PAD = 40, 4, 16
SIZE = PAD * 2 + 9 * CELL + 8 * GAP
EMPTY = ("#182a48", "#213a61")
GLAZES = {"t": ("#5fe0d0", "#22b3ab", "#11797c"), "g": ("#ffdb7a", "#f6ae2d", "#b9720f"),
          "p": ("#b9a6ff", "#8570e6", "#5443a8")}

# One letter a cell: . empty, t/g/p glazed tiles, w wood, f a flower on a tile.
BOARDS = [
    ["..t......", ".ttt..w..", "..t..www.", "......w..", "ffwwwwwff", "......w..", ".pp..www.",
     ".pp...w..", "........."],
    ["ggg...ggg", "g.......g", "g..ttt..g", "...tft...", "...ttt...", "g..www..g", "g.......g",
     "ggg...ggg", "........."],
    [".........", ".f.....f.", "..ww.ww..", "..wpppw..", "...pfp...", "..wpppw..", "..ww.ww..",
     ".f.....f.", "........."],
]


def tile(x, y, light, body, edge, gid, defs):
    defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="0.45" stop-color="{body}"/><stop offset="1" stop-color="{body}"/></linearGradient>')
    return (f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" rx="6" fill="{edge}"/>'
            f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL - 4}" rx="6" fill="url(#{gid})"/>'
            f'<rect x="{x + 4}" y="{y + 3}" width="{CELL - 8}" height="{CELL // 3}" rx="4" fill="#ffffff" '
            f'fill-opacity="0.3"/>')


def wood(x, y):
    return (f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" rx="5" fill="#7a4a22"/>'
            f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL - 4}" rx="5" fill="#b97a3f"/>'
            f'<path d="M{x + 5} {y + 12}H{x + CELL - 5}M{x + 5} {y + 24}H{x + CELL - 8}" stroke="#8c5a2c" '
            f'stroke-width="2.5" stroke-linecap="round"/>'
            f'<circle cx="{x + 8}" cy="{y + 7}" r="2" fill="#5a3518"/>'
            f'<circle cx="{x + CELL - 8}" cy="{y + CELL - 10}" r="2" fill="#5a3518"/>')


def flower(cx, cy):
    petals = "".join(f'<ellipse cx="{cx}" cy="{cy - 8}" rx="5" ry="8" transform="rotate({a} {cx} {cy})"/>'
                     for a in range(0, 360, 72))
    return (f'<g fill="#ffa38f" stroke="#ad3d2c" stroke-width="1.5">{petals}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="5" fill="#ffdb7a" stroke="#b9720f" stroke-width="1.5"/>')


def board(rows):
    defs, body = [], []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            x, y = PAD + c * (CELL + GAP), PAD + r * (CELL + GAP)
            box = (r // 3 + c // 3) % 2
            if ch == ".":
                body.append(f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" rx="6" fill="{EMPTY[box]}"/>')
            elif ch == "w":
                body.append(wood(x, y))
            else:
                glaze = GLAZES["t" if ch == "f" else ch]
                body.append(tile(x, y, *glaze, f"g{r}{c}", defs))
                if ch == "f":
                    body.append(flower(x + CELL // 2, y + CELL // 2 - 2))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'<defs>{"".join(defs)}</defs>'
            f'<rect x="0" y="0" width="{SIZE}" height="{SIZE}" rx="26" fill="#0b1527"/>'
            f'<rect x="3" y="3" width="{SIZE - 6}" height="{SIZE - 6}" rx="24" fill="none" stroke="#34507c" '
            f'stroke-width="3"/>{"".join(body)}</svg>\n')


out = pathlib.Path("assets/art/puzzle")
out.mkdir(parents=True, exist_ok=True)
for i, rows in enumerate(BOARDS, 1):
    (out / f"push_board_{i}.svg").write_text(board(rows))
