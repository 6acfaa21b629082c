#!/usr/bin/env python3
"""Writes the shipped Collection pack's chapter, challenge and board tables.

A board is 81 digits row by row: 0 an empty cell, d a filled cell with d layers of ice.

Boards are drawn from a fixed seed so the tables are the same on every run. A board never holds
a full row, column or box (it would clear at the first drop), and each challenge asks for fewer
starting elements than its board has filled cells.
    tools/activity/collection_tables.py assets/activity/201/Config
"""
import json
import random
import sys
from pathlib import Path

CHAPTERS = [
    {"Id": 1, "ResourceFolder": "rose_arbour", "RewardCount": 5, "NeedItemCountOfClickOnce": [10, 15, 20, 25, 30]},
    {"Id": 2, "ResourceFolder": "hedge_maze", "RewardCount": 8, "NeedItemCountOfClickOnce": [20, 25, 30, 35, 40]},
    {"Id": 3, "ResourceFolder": "glasshouse", "RewardCount": 12, "NeedItemCountOfClickOnce": [30, 35, 40, 45, 50]},
]
STEPS = [0, 20, 40, 60, 80, 100]
LEVELS = 30


def full_group(cells):
    for r in range(9):
        if all(cells[r * 9 + c] for c in range(9)):
            return True
    for c in range(9):
        if all(cells[r * 9 + c] for r in range(9)):
            return True
    for b in range(9):
        r0, c0 = b // 3 * 3, b % 3 * 3
        if all(cells[(r0 + dr) * 9 + c0 + dc] for dr in range(3) for dc in range(3)):
            return True
    return False


def board(rng, filled, ice):
    while True:
        cells = [0] * 81
        # Filled cells come in short runs, as a played board looks.
        while sum(1 for v in cells if v) < filled:
            r, c = rng.randrange(9), rng.randrange(9)
            for dr, dc in rng.choice([[(0, 0)], [(0, 0), (0, 1)], [(0, 0), (1, 0)], [(0, 0), (0, 1), (1, 0)]]):
                if r + dr < 9 and c + dc < 9:
                    cells[(r + dr) * 9 + c + dc] = 1
        if full_group(cells):
            continue
        # A filled cell has at least one layer, so the cells drawn to carry the board's one
        # layer of ice look like the rest; the draw stays so that every later board is the same.
        rng.sample([i for i in range(81) if cells[i]], ice)
        return "".join(str(v) for v in cells)


def main(out):
    rng = random.Random(20261201)
    boards, levels = [], []
    for n in range(1, LEVELS + 1):
        filled = 14 + min(n, 20)
        ice = 0 if n < 8 else min(2 + n // 6, 7)
        boards.append({"id": n, "boardData": board(rng, filled, ice)})
        grade = 0 if n <= 10 else 1 if n <= 20 else 2
        init = [3 + n % 3, 1 + n // 8, n // 12]
        assert sum(init) < filled
        levels.append({
            "id": n,
            "TargetCount": 6 + n + grade * 2,
            "BoardID": n,
            "InitScissors": init,
            "ScissorLimits": [4, 3, 2],
            "ScissorSpawnInterval": [0, 1] if n <= 5 else [1, 2],
            "ScissorSpawnProbabilities": [60, 30, 10] if grade == 0 else [50, 35, 15],
            "BehaviorGenerateLevel": 401 + grade,
        })
    chapters = [dict(c, ProcessValue=STEPS) for c in CHAPTERS]
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    (out / "collection_activity_chapter.json").write_text(json.dumps(chapters, indent=1) + "\n")
    (out / "collection_challenge_level.json").write_text(json.dumps(levels, indent=1) + "\n")
    (out / "challenge_board.json").write_text(json.dumps(boards, indent=1) + "\n")
    (out / "activity_info.json").write_text(json.dumps({
        "Name": "collection_name", "PushTip": "collection_push_tip", "Prune": "collection_prune",
        "RuleGuide1": "collection_rule_1", "RuleGuide2": "collection_rule_2", "RuleGuide3": "collection_rule_3",
        "NotEnoughTip": "collection_not_enough"}, indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/activity/201/Config")
