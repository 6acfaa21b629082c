#!/usr/bin/env python3
"""Writes the challenge tables of a Jigsaw Challenge pack: three pictures of 3 x 3 pieces, one
level per piece, each a preset board whose digits are the layers of a filled cell.

    make_levels.py PACK_CONFIG_DIR FIRST_ID SEED [TARGETS.json]

Targets come from the bot (tests/modes/activity/jigsaw_challenge_bot_test.cpp prints the scores
it reaches on each board); without a targets file the old targets are kept, or a first guess."""
import json
import random
import sys
from pathlib import Path

PICTURES = 3
PIECES = 9
# Per picture: filled cells, share of two-layer cells, and the level's ice.
STEPS = [
    dict(cells=(8, 14), thick=0.0, ice=[(0, 0, 0), (0, 0, 0), (0, 0, 0), (3, 5, 7), (3, 5, 7), (3, 5, 7),
                                        (3, 4, 6), (3, 4, 6), (3, 4, 6)]),
    dict(cells=(12, 18), thick=0.15, ice=[(4, 4, 6)] * 9),
    dict(cells=(16, 24), thick=0.3, ice=[(5, 3, 5)] * 9),
]


def full_group(grid):
    for i in range(9):
        if all(grid[i][c] for c in range(9)) or all(grid[r][i] for r in range(9)):
            return True
    for b in range(9):
        r0, c0 = 3 * (b // 3), 3 * (b % 3)
        if all(grid[r0 + r][c0 + c] for r in range(3) for c in range(3)):
            return True
    return False


def make_board(rng, cells, thick):
    """A board with a mirror, so that it reads as a shape and not as noise."""
    while True:
        grid = [[0] * 9 for _ in range(9)]
        mirror = rng.choice(["lr", "ud", "both", "diag"])
        count = 0
        target = rng.randint(*cells)
        while count < target:
            r, c = rng.randrange(9), rng.randrange(9)
            layer = 2 if rng.random() < thick else 1
            spots = {(r, c)}
            if mirror in ("lr", "both"):
                spots |= {(r, 8 - c) for (r, c) in list(spots)}
            if mirror in ("ud", "both"):
                spots |= {(8 - r, c) for (r, c) in list(spots)}
            if mirror == "diag":
                spots |= {(c, r)}
            for (a, b) in spots:
                if not grid[a][b]:
                    grid[a][b] = layer
                    count += 1
        if not full_group(grid):
            return "".join(str(v) for row in grid for v in row)


def round_target(score):
    """Targets read as round numbers: tens, and never below a first clear's worth."""
    return max(60, int(score) // 10 * 10)


def main():
    usage = "usage: make_levels.py PACK_CONFIG_DIR FIRST_ID SEED [TARGETS.json]"
    if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help"):
        print(usage)
        return
    if not 4 <= len(sys.argv) <= 5:
        print("make_levels: takes PACK_CONFIG_DIR FIRST_ID SEED [TARGETS.json] (try --help)", file=sys.stderr)
        sys.exit(2)
    for name, text in (("FIRST_ID", sys.argv[2]), ("SEED", sys.argv[3])):
        if not text.isdigit():
            print(f"make_levels: {name} takes a whole number from 0, not '{text}'", file=sys.stderr)
            sys.exit(2)
    out = Path(sys.argv[1])
    first = int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]))
    targets = json.loads(Path(sys.argv[4]).read_text()) if len(sys.argv) > 4 else {}
    old = {}
    level_file = out / "challenge_level.json"
    if level_file.exists():
        old = {row["id"]: row["endScore"] for row in json.loads(level_file.read_text())}
    boards, levels, pictures = [], [], []
    for p, step in enumerate(STEPS):
        pictures.append({"id": p + 1, "Row": 3, "Column": 3, "RewardCount": 3 + 2 * p,
                         "FirstChallengeID": first + p * PIECES})
        for k in range(PIECES):
            level_id = first + p * PIECES + k
            boards.append({"id": level_id, "boardData": make_board(rng, step["cells"], step["thick"])})
            max_ice, lo, hi = step["ice"][k]
            guess = 300 + 60 * (p * PIECES + k)
            levels.append({"id": level_id, "maxIceCount": max_ice, "minIceSpawnInterval": lo if hi else 0,
                           "maxIceSpawnInterval": hi,
                           "endScore": round_target(targets.get(str(level_id), old.get(level_id, guess))),
                           "boardID": level_id})
    out.mkdir(parents=True, exist_ok=True)
    dump = lambda rows: "[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n"
    (out / "challenge_board.json").write_text(dump(boards))
    level_file.write_text(dump(levels))
    (out / "jigsaw_challenge_level.json").write_text(dump(pictures))


if __name__ == "__main__":
    main()
