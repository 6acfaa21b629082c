#!/usr/bin/env python3
"""Cuts the jigsaw pictures into levels and writes their records and manifests.

Each level is a board of cells over one picture. The board is cut into pieces of three to six
cells, grown at random from seeds until they fill it; a cut is kept only when no two pieces
share a shape (pieces never turn, so a shape is its cells up to a shift). Every piece holds its
anchor, the cell 0:0, nearest the middle of its box, and its one hole is where that anchor
belongs. The first eight levels ship with the game; the other eight are served, one folder
each, by the local server.

Run from anywhere: it writes assets/jigsaw/ and tools/server/jigsaw/ next to itself.
"""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILT_IN = os.path.join(ROOT, "assets", "jigsaw")
SERVED = os.path.join(ROOT, "tools", "server", "jigsaw")
CELL = 100
MIN_PIECE, MAX_PIECE = 3, 6

# id, picture, columns, rows, cells cut from the board (x, y), rotate items for the first finish,
# unlock points. Level 2 is of odd width on purpose: half its width is not a whole cell.
LEVELS = [
    (1, "lighthouse", 4, 4, [], 2, 0),
    (2, "koi_pond", 5, 4, [], 2, 900),
    (3, "fox_forest", 5, 5, [], 2, 2200),
    (4, "balloon_hills", 6, 5, [], 3, 3800),
    (5, "tulip_windmill", 6, 6, [(0, 0), (5, 0)], 3, 5800),
    (6, "snowy_cabin", 7, 6, [], 3, 8200),
    (7, "cherry_garden", 7, 7, [(0, 0), (6, 0), (0, 6), (6, 6)], 4, 11000),
    (8, "harbour_town", 8, 7, [], 4, 14200),
    (9, "coral_reef", 8, 8, [], 4, 17800),
    (10, "autumn_owl", 8, 8, [(0, 0), (7, 0), (0, 7), (7, 7)], 4, 21800),
    (11, "desert_caravan", 9, 8, [], 5, 26200),
    (12, "rainy_market", 9, 8, [(0, 0), (8, 0)], 5, 31000),
    (13, "reading_nook", 9, 9, [], 5, 36200),
    (14, "mountain_village", 9, 9, [(0, 0), (1, 0), (0, 1), (8, 0), (7, 0), (8, 1)], 5, 41800),
    (15, "tropical_island", 9, 9, [(0, 8), (8, 8)], 6, 47800),
    (16, "space_station", 9, 9, [(0, 0), (8, 0), (0, 8), (8, 8)], 6, 54200),
]
BUILT_IN_COUNT = 8


def folder_of(level_id):
    # The built-in levels share two folders; each served level comes in a folder of its own.
    if level_id <= BUILT_IN_COUNT:
        return 1 if level_id <= 4 else 2
    return level_id


def normalise(cells):
    mx = min(x for x, _ in cells)
    my = min(y for _, y in cells)
    return tuple(sorted((x - mx, y - my) for x, y in cells))


def neighbours(cell):
    x, y = cell
    return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]


def cut(board, rng):
    """Pieces (lists of cells) that tile the board, all of different shapes, or None."""
    free = set(board)
    pieces = []
    shapes = set()
    while free:
        # Grow from the free cell with the fewest free neighbours: it is the likeliest to be stranded.
        seed = min(sorted(free), key=lambda c: (sum(n in free for n in neighbours(c)), rng.random()))
        target = rng.randint(MIN_PIECE, MAX_PIECE)
        piece = [seed]
        free.discard(seed)
        while len(piece) < target:
            frontier = sorted({n for c in piece for n in neighbours(c) if n in free})
            if not frontier:
                break
            nxt = rng.choice(frontier)
            piece.append(nxt)
            free.discard(nxt)
        shape = normalise(piece)
        if len(piece) < MIN_PIECE or shape in shapes:
            return None
        shapes.add(shape)
        pieces.append(piece)
    return pieces


def anchor_of(piece):
    xs = [x for x, _ in piece]
    ys = [y for _, y in piece]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    return min(sorted(piece, key=lambda c: (c[1], c[0])), key=lambda c: (c[0] - cx) ** 2 + (c[1] - cy) ** 2)


def make_level(level_id, picture, cols, rows, holes_cut):
    rng = random.Random(level_id * 7919)
    board = [(x, y) for y in range(rows) for x in range(cols) if (x, y) not in holes_cut]
    for _ in range(20000):
        pieces = cut(board, rng)
        if pieces:
            break
    else:
        raise SystemExit(f"level {level_id}: no cut into different shapes was found")
    side = max(cols, rows) * CELL
    order = list(range(len(pieces)))
    rng.shuffle(order)
    blocks, holes = [], []
    for piece_id, index in enumerate(order):
        piece = pieces[index]
        ax, ay = anchor_of(piece)
        cells = sorted(piece, key=lambda c: (c[1], c[0]))
        shape = ",".join(f"{x - ax}:{y - ay}" for x, y in cells)
        blocks.append({"Id": piece_id, "Type": piece_id, "Shape": shape, "MaskOffsetX": 0.0, "MaskOffsetY": 0.0,
                       "AnchorPosX": ax, "AnchorPosY": ay})
        holes.append({"Type": piece_id, "PosX": ax, "PosY": ay})
    holes.sort(key=lambda h: (h["PosY"], h["PosX"]))
    return {
        "MaskPath": picture,
        "XLength": cols,
        "YLength": rows,
        "Board": [[1 if (x, y) in holes_cut else 0 for y in range(rows)] for x in range(cols)],
        "MaskSizeX": float(side),
        "MaskSizeY": float(side),
        "MaskOffsetX": 0.0,
        "MaskOffsetY": 0.0,
        "BoardOffsetX": 0.0,
        "BoardOffsetY": 0.0,
        "Blocks": blocks,
        "Holes": holes,
    }


def manifest_entry(level_id, picture, reward, unlock):
    return {
        "IsReleased": True,
        "ID": level_id,
        "MapName": f"level_{level_id}",
        "FinishTexName": picture,
        "MaskTexName": picture,
        "Reward": reward,
        "Folder": folder_of(level_id),
        "UnlockScore": unlock,
        "UnlockScore184": unlock,
        "UnlockScore2": unlock,
    }


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    built_in, served = [], []
    for level_id, picture, cols, rows, holes_cut, reward, unlock in LEVELS:
        is_served = level_id > BUILT_IN_COUNT
        level = make_level(level_id, picture, cols, rows, set(holes_cut))
        root = SERVED if is_served else BUILT_IN
        write(os.path.join(root, str(folder_of(level_id)), f"level_{level_id}.json"), level)
        (served if is_served else built_in).append(manifest_entry(level_id, picture, reward, unlock))
        print(f"level {level_id}: {cols} x {rows}, {len(level['Blocks'])} pieces")
    write(os.path.join(BUILT_IN, "jigsaw_manifest.json"), built_in)
    write(os.path.join(SERVED, "jigsaw_manifest_new.json"), served)
    write(os.path.join(SERVED, "jigsaw_version.json"), {"LevelCount": len(served)})


if __name__ == "__main__":
    main()
