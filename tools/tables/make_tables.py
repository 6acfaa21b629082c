#!/usr/bin/env python3
"""Writes the game's configuration tables under assets/tables/.

The pieces, their turns and weights, and the behaviour levels are made here from a few rules, so
that a change of tuning is one edit and a re-run. Run from anywhere; it writes next to itself.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tables")

# Base shapes as (row, column) cells, with how many clockwise turns are distinct.
SHAPES = [
    # id range start, name, cells, turns, difficulty grade
    (101, "dot", [(0, 0)], 1, 1),
    (102, "bar2", [(0, 0), (0, 1)], 2, 1),
    (104, "bar3", [(0, 0), (0, 1), (0, 2)], 2, 1),
    (106, "bar4", [(0, 0), (0, 1), (0, 2), (0, 3)], 2, 2),
    (108, "bar5", [(0, 0), (0, 1), (0, 2), (0, 3), (0, 4)], 2, 4),
    (110, "square2", [(0, 0), (0, 1), (1, 0), (1, 1)], 1, 1),
    (111, "rect23", [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2)], 2, 4),
    (113, "diag2", [(0, 0), (1, 1)], 2, 3),
    (115, "square3", [(r, c) for r in range(3) for c in range(3)], 1, 5),
    (116, "corner3", [(0, 0), (1, 0), (1, 1)], 4, 1),
    (120, "tee4", [(0, 0), (0, 1), (0, 2), (1, 1)], 4, 3),
    (124, "ell4", [(0, 0), (1, 0), (2, 0), (2, 1)], 4, 2),
    (128, "jay4", [(0, 1), (1, 1), (2, 1), (2, 0)], 4, 2),
    (132, "ess4", [(0, 1), (0, 2), (1, 0), (1, 1)], 2, 4),
    (134, "zed4", [(0, 0), (0, 1), (1, 1), (1, 2)], 2, 4),
    (136, "corner5", [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2)], 4, 4),
    (140, "plus", [(0, 1), (1, 0), (1, 1), (1, 2), (2, 1)], 1, 5),
    (141, "tee5", [(0, 0), (0, 1), (0, 2), (1, 1), (2, 1)], 4, 5),
    (145, "cup5", [(0, 0), (0, 2), (1, 0), (1, 1), (1, 2)], 4, 4),
    (149, "ell5", [(0, 0), (1, 0), (2, 0), (3, 0), (3, 1)], 4, 5),
    (153, "diag3", [(0, 0), (1, 1), (2, 2)], 2, 4),
]


def turn(cells):
    return [(c, -r) for r, c in cells]


def normalise(cells):
    # The anchor is the first cell in reading order, so the shape always holds 0:0.
    cells = sorted(cells)
    r0, c0 = cells[0]
    return [(r - r0, c - c0) for r, c in cells]


def shape_text(cells):
    return ",".join(f"{c}:{r}" for r, c in cells)


def pieces():
    rows = []
    for start, name, cells, turns, grade in SHAPES:
        current = normalise(cells)
        for k in range(turns):
            pid = start + k
            nxt = start + (k + 1) % turns
            rows.append({"id": pid, "name": name, "cells": current, "grade": grade,
                         "rotate": nxt, "size": len(cells)})
            current = normalise(turn(current))
    rows.sort(key=lambda r: r["id"])
    ids = [r["id"] for r in rows]
    assert ids == list(range(101, 101 + len(ids))), ids
    # Every turn really is the clockwise turn of the one before it.
    by_id = {r["id"]: r for r in rows}
    for r in rows:
        assert normalise(turn(r["cells"])) == by_id[r["rotate"]]["cells"], r["name"]
    return rows


# Deal weights by grade, for the five columns a score rule can pick (1 gentle .. 5 demanding).
GRADE_WEIGHTS = {
    1: [120, 100, 80, 60, 50],
    2: [90, 90, 80, 70, 60],
    3: [50, 60, 70, 70, 70],
    4: [25, 40, 55, 65, 75],
    5: [10, 20, 35, 50, 60],
}


def block_rows(p, weights=GRADE_WEIGHTS, value_bonus=0):
    out = []
    for r in p:
        w = weights[r["grade"]]
        # A piece with several turns shares its weight between them.
        turns = sum(1 for q in p if q["name"] == r["name"])
        share = [max(1, round(x * 2 / (turns + 1))) for x in w]
        out.append({"id": r["id"], "shape": shape_text(r["cells"]), "value": r["size"] + value_bonus,
                    "block_level": r["size"], "rate_level1": share[0], "rate_level2": share[1],
                    "rate_level3": share[2], "rate_level4": share[3], "rate_level5": share[4],
                    "type": 0, "block_rotate": r["rotate"]})
    return out


SIZE_WEIGHTS = {
    1: [70, 50, 35, 25, 20], 2: [90, 70, 55, 45, 35], 3: [100, 90, 80, 70, 60],
    4: [90, 100, 100, 95, 90], 5: [40, 60, 80, 95, 105], 6: [15, 25, 35, 45, 55],
    9: [8, 14, 20, 28, 36],
}


def type_rows(weights):
    return [{"id": i + 1, "block_level": size, **{f"rate_level{k + 1}": w[k] for k in range(5)}}
            for i, (size, w) in enumerate(sorted(weights.items()))]


def score_rules(star, star_new, rotate, dc=False):
    bands = [(-1, 0.25, 1, 1, 0.6), (0.25, 0.5, 2, 2, 0.5), (0.5, 0.8, 3, 3, 0.4),
             (0.8, 1.1, 4, 4, 0.3), (1.1, -1, 5, 5, 0.25)]
    if dc:
        bands = [(-1, 0.5, 2, 2, 0.4), (0.5, -1, 3, 3, 0.3)]
    return [{"id": i + 1, "min": float(lo), "max": float(hi), "type_rate_level": t, "block_rate_level": b,
             "aha_rate": a, "block_rate": star, "block_rate_new_user": star_new, "block_star": star,
             "block_star_new_user": star_new, "rotate_rate": rotate}
            for i, (lo, hi, t, b, a) in enumerate(bands)]


CONSTANTS = {
    "value_min": 5, "value_max": 15, "happy_mode": 0.3, "virgin_best": 1200, "max_best": 9000,
    "avoid_repetition_block": 30, "avoid_repetition_value": 15, "avoid_holder_block": 25,
    "avoid_holder_value": 10, "free_holder": 0, "score_bonuses": 10, "free_rotate_cd": 300,
    "free_rotate_num": 2, "block_item": 0.15,
}

# Environment lists of the behaviour generator.
ALL, IMPOSSIBLE, POSSIBLE_NO_CLEAR, POSSIBLE, CLEAR, COMBO1, COMBO3, COMBO3_ROT = range(8)
ALL_GRADES = [1, 2, 3, 4, 5]


class Experiences:
    def __init__(self):
        self.rows = []

    def add(self, *picks):
        eid = len(self.rows) + 1
        row = {"id": eid}
        for i, (t, lo, hi, grades) in enumerate(picks, start=1):
            row.update({f"type{i}": t, f"min{i}": lo, f"max{i}": hi, f"difficulties{i}": list(grades)})
        self.rows.append(row)
        return eid


def level_pick(t):
    """The three picks of a level at hardness t (0 gentle .. 1 harsh), for a calm board: one piece that
    helps, one of the ordinary run, and one drawn from deep in the list, where the awkward pieces are."""
    helpful = (POSSIBLE, 1 + round(t * 10), 8 + round(t * 16), ALL_GRADES)
    ordinary = (ALL, 1 + round(t * 8), 30 + round(t * 15), [1, 2, 3, 4] if t < 0.5 else [2, 3, 4, 5])
    deep = (ALL, 5 + round(t * 15), 45 + round(t * 15), [3, 4, 5])
    return helpful, ordinary, deep


def crowded_pick(t):
    """The picks when the board is crowded: a gentle level reaches out a hand, a harsh one does not."""
    if t < 0.5:
        return ((POSSIBLE, 1, 4, ALL_GRADES), (ALL, 1, 30 + round(t * 20), ALL_GRADES),
                (ALL, 5 + round(t * 15), 45 + round(t * 15), [3, 4, 5]))
    return ((POSSIBLE, 1, 6 + round(t * 6), ALL_GRADES), (ALL, 1 + round(t * 6), 25 + round(t * 15), [2, 3, 4, 5]),
            (ALL, 1 + round(t * 14), 40 + round(t * 15), [3, 4, 5]))


def behaviour_tables(levels, old=False):
    exps = Experiences()
    safe = exps.add((ALL, 1, 6, ALL_GRADES), (ALL, 1, 9, ALL_GRADES), (ALL, 1, 12, ALL_GRADES))
    roomy = exps.add((POSSIBLE, 1, 8, ALL_GRADES), (POSSIBLE, 1, 12, ALL_GRADES), (POSSIBLE, 1, 16, ALL_GRADES))
    level_rows, exp_rows = [], []
    # Fallback rows serve no level: the chain ends in one whose picks cannot come up short.
    fallback_safe, fallback_roomy = 9002, 9001
    tail = [
        {"id": fallback_roomy, "level": 0, "experience": roomy, "fallback": fallback_safe},
        {"id": fallback_safe, "level": 0, "experience": safe, "fallback": fallback_safe},
    ]
    rid = 1
    for level, t, base_score, end_score in levels:
        calm = exps.add(*level_pick(t))
        crowded = exps.add(*crowded_pick(t))
        # A step harder than the level's own calm row, never capped, so that no level deals
        # more gently than the one below it.
        hot = exps.add(*level_pick(t + 0.2))
        common = {"level": level, "min_behavior": 0, "max_behavior": -1, "base_score_rate_min": 0,
                  "base_score_rate_max": -1, "fill_min": 0, "fill_max": -1, "iq_score_min": 0, "iq_score_max": -1}
        for exp, prio, extra in [
            (calm, 0, {}),  # the catch-all
            (calm, 1, {"fill_min": 0, "fill_max": 45}),
            (crowded, 1, {"fill_min": 45, "fill_max": 100}),
            (hot, 2, {"base_score_rate_min": 100, "fill_max": 45, "rate": 60}),
        ]:
            row = dict(common, id=rid, experience=exp, rate=100, priority=prio, fallback=fallback_roomy)
            row.update(extra)
            level_rows.append(row)
            rid += 1
        limits = [400, 400, 300, 60, 60, 60]
        exp_rows.append({"id": level, "endScore": end_score, "scoreLimits": limits, "base_score": base_score,
                         "clear": 3, "combo": [0, 3, 8, 14, 20, 28], "streak": 2, "in_holder": 1,
                         "out_holder": 1, "put_rotated": 2 if not old else 1})
    return exps.rows, level_rows + tail, exp_rows


PLAYER_LEVELS = 10
# The score from which a calm board may deal the hot row: 1800 at level 1, 130 less at each level
# above, so that a higher level turns hot sooner and never later than the one below.
PLAYER_BASE_SCORE = 1800
BASE_SCORE_STEP = 130


def levels():
    out = []
    for i in range(1, PLAYER_LEVELS + 1):
        # The bot survives for ever below about 0.45 and its level-1 games run to hundreds of deals
        # below 0.6, so the player's levels span 0.6 to 1.25; the picks reach the ends of their
        # lists not far above that, and harder levels come from turning hot sooner.
        t = 0.6 + 0.65 * (i - 1) / (PLAYER_LEVELS - 1)
        end = -1 if i == PLAYER_LEVELS else 150 + 80 * (i - 1)
        # A base score that grew with the level would leave a higher level dealing its calm row at
        # scores where the one below already deals its hot row.
        out.append((i, t, PLAYER_BASE_SCORE - BASE_SCORE_STEP * (i - 1), end))
    # The IQ mode, the Jigsaw Challenge and three Collection levels keep their level for the game.
    out += [(101, 0.45, 2500, -1), (301, 0.35, 2000, -1), (401, 0.2, 1500, -1), (402, 0.4, 2200, -1),
            (403, 0.6, 3000, -1)]
    return out


def level_rules():
    rows, rid = [], 1
    for level in range(3, PLAYER_LEVELS + 1):
        # Three short games in a row today: an easier game.
        rows.append({"id": rid, "player_level": level, "experience_level": max(1, level - 2),
                     "conditions_playcount": 3, "conditions": "1|0|3|10"})
        rid += 1
        # Four games today far below today's best: a slightly easier game.
        rows.append({"id": rid, "player_level": level, "experience_level": level - 1,
                     "conditions_playcount": 4, "conditions": "2|1|4|0.3"})
        rid += 1
    return rows


def misc_tables():
    t = {}
    t["block_ice"] = [{"id": 1, "min": 0, "max": 3, "ice0": 0.8, "ice1": 0.2, "ice2": 0.0, "ice3": 0.0},
                      {"id": 2, "min": 3, "max": 6, "ice0": 0.6, "ice1": 0.3, "ice2": 0.1, "ice3": 0.0},
                      {"id": 3, "min": 6, "max": 0, "ice0": 0.5, "ice1": 0.3, "ice2": 0.15, "ice3": 0.05}]
    t["box_item"] = [{"id": 1, "box_name": "wooden", "type": "rotate", "min": 1, "max": 3},
                     {"id": 2, "box_name": "silver", "type": "rotate", "min": 2, "max": 5},
                     {"id": 3, "box_name": "golden", "type": "rotate", "min": 4, "max": 8}]
    # IQ reward bands: each starts where the last ends, from 0 to 50000 (the game pays 5 for each
    # 10000 beyond). The first band holds the starting rating of 100 and pays nothing; the early
    # bands follow the medals, so a new medal also opens a chest.
    iq_limits = [0, 200, 500, 1000, 2000, 3500, 5000, 7500, 10000, 15000, 20000, 27500, 35000, 42500, 50000]
    iq_rewards = [0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 5]
    t["iq_reward"] = [{"id": i + 1, "rewardLowerLimit": lo, "rewardUpperLimit": hi, "reward": r}
                      for i, (lo, hi, r) in enumerate(zip(iq_limits, iq_limits[1:], iq_rewards))]
    t["reward_cup"] = [{"id": i + 1, "score": s, "reward_name": n}
                       for i, (s, n) in enumerate([(1000, "cup_bronze"), (3000, "cup_silver"),
                                                   (6000, "cup_gold"), (10000, "cup_crystal")])]
    # Today's gifts: type 1 holder keys every day, 0 holder keys once ever, 6 rotate items every day,
    # 5 the rotate items given once at the end of the rotate lesson (never by the score).
    t["todayscore"] = [{"id": i + 1, "level": i + 1, "score": s, "type": k, "reward_name": r, "score_test": s}
                       for i, (s, k, r) in enumerate([(500, 1, 1), (1500, 6, 1), (3000, 0, 2), (5000, 1, 3),
                                                      (8000, 6, 2), (0, 5, 3)])]
    # Target tasks: odd ids clear level + 1 groups at once, even ids reach a streak of level + 1;
    # `type` is the level (1 to 5), `des2` the icon, `reward` the stars paid.
    t["target_task_config"] = [
        {"id": i, "type": (i + 1) // 2, "des1": kind, "des2": kind, "des3": f"{kind}_{(i + 1) // 2 + 1}",
         "reward": (i + 1) // 2}
        for i, kind in ((i, "task_combo" if i % 2 else "task_streak") for i in range(1, 11))]
    t["task"] = [{"id": 1, "type": 1, "name": "task_first_clear", "desc": "task_first_clear_desc", "puzzle": "",
                  "block_id": "101"}]
    t["bot_data"] = [{"id": i + 1, "botName": n, "avatarID": str(i + 1)}
                     for i, n in enumerate(["Mira", "Tomas", "Ayla", "Jun", "Noor", "Felix", "Ines", "Kofi"])]
    t["push_rules"] = [{"id": 1, "type": 0, "day": [1, 2, 3, 5, 7], "title": "push_title_daily",
                        "txt_key": ["push_daily_1", "push_daily_2"], "time": [19, 30]},
                       {"id": 2, "type": 1, "day": [1], "title": "push_title_comeback",
                        "txt_key": ["push_comeback_1"], "time": [12, 0]},
                       {"id": 3, "type": 2, "day": [1], "title": "push_title_gift", "txt_key": ["push_gift_1"],
                        "time": [10, 0]}]
    # Puzzle: one row per goal (1 clear, 2 collect) and difficulty; a period offers two levels, the
    # first mostly easy, the second mostly harder. Rows of one goal stand in for each other.
    t["puzzle_difficult_type"] = [
        {"id": i + 1, "type": goal, "difficulty": d, "new_user_d1": first, "group_id": goal,
         "item_1": [1, 2, 3][:d], "daily_percent": percent,
         "push_des": ["ui_challenge_target_block" if goal == 1 else "ui_challenge_target_flower"]}
        for i, (goal, d, first, percent) in enumerate([(1, 1, 60, [35, 10]), (1, 2, 0, [10, 25]), (1, 3, 0, [5, 15]),
                                                      (2, 1, 40, [30, 10]), (2, 2, 0, [15, 25]),
                                                      (2, 3, 0, [5, 15])])]
    # Achievements: three steps of each record, numbered 1, 2, 3 ... in row order (the game finds
    # an achievement by its position). Scores double with each step; the board section is the step.
    # Display modes: 0 puzzle and picture screens, 1 classic, 2 Daily Challenge, 3 IQ.
    achievements = [
        (1, (3, 15, 60), [0, 1, 2, 3]),           # days played
        (2, (2000, 10000, 40000), [1]),           # classic best score
        (3, (500, 2000, 10000), [3]),             # IQ best score
        (4, (3, 15, 60), [2]),                    # Daily Challenge days finished
        (5, (1, 10, 30), [0]),                    # pictures finished
        (6, (10, 100, 500), [1, 2, 3]),           # clears of 3 groups and more
        (7, (5, 50, 200), [1, 2, 3]),             # 4 and more
        (8, (1, 10, 50), [1, 2, 3]),              # 5 and more
        (9, (1, 5, 20), [1, 2, 3]),               # 6 and more
        (10, (20, 200, 1000), [1, 2, 3]),         # placements at a streak of 2 and more
        (11, (10, 100, 500), [1, 2, 3]),          # 3 and more
        (12, (5, 50, 250), [1, 2, 3]),            # 4 and more
    ]
    rows = [(kind, lvl + 1, target, modes) for kind, targets, modes in achievements
            for lvl, target in enumerate(targets)]
    t["achievement_config"] = [
        {"id": i + 1, "AchievementType": kind, "AchievementLevel": lvl, "AchievementTarget": target,
         "SpriteName": f"achievement_{kind}_{lvl}", "DescriptionTextKey": f"achievement_desc_{kind}",
         "AchievementScore": 10 * 2 ** (lvl - 1), "DisplayGameMode": modes}
        for i, (kind, lvl, target, modes) in enumerate(rows)]
    # Reward levels over the earned score (840 when every achievement is finished).
    t["achievement_reward_config"] = [{"id": i + 1, "RequiredScore": s, "RewardCount": r}
                                      for i, (s, r) in enumerate([(30, 1), (80, 2), (150, 3), (250, 4),
                                                                  (400, 5), (600, 6), (840, 10)])]
    empty = "0" * 81
    board_a = "0" * 36 + "111101111" + "0" * 36
    board_b = "0" * 27 + "111111110" + "111111110" + "0" * 27
    t["new_guide"] = [
        {"id": 1, "dialog_start": "guide_drag_start", "dialog_end": "guide_drag_end", "title": "guide_title_1",
         "next_id": 2, "block_id": "101,0,0", "drag_target": 0, "drop_to": "4,4", "if_clean": 1, "size": 9,
         "playground": board_a, "if_refresh": 0},
        {"id": 2, "dialog_start": "guide_column_start", "dialog_end": "guide_column_end", "title": "guide_title_2",
         "next_id": 0, "block_id": "103,0,0", "drag_target": 0, "drop_to": "3,8", "if_clean": 1, "size": 9,
         "playground": board_b, "if_refresh": 0}]
    t["new_guide_rotate_b"] = tutorial_lessons()
    t["first_phase_tutorial"] = first_phase_steps()
    return t


def first_phase_steps():
    """The steps that go with the first real game, from row 2 on (row 1 only greets).

    A step with fresh slots lays out its own board and pieces; one without plays on what the
    step before left the player, so its row states that board and those pieces, worked out here
    by playing each step's move. Each step that asks for a placement is checked against the
    board the player has: its piece fits on its target cell and clears what its tip promises.
    Step 4 is the one from which the game counts as a normal game.
    """
    shapes = {row["id"]: row["shape"] for row in block_rows(pieces())}
    size = 9

    def board(filled):
        cells = ["0"] * (size * size)
        for r, c in filled:
            cells[r * size + c] = "1"
        return "".join(cells)

    def place(filled, piece, at):
        """The board after the piece lands at `at` and its full groups clear, and how many cleared."""
        grid = set(filled)
        for r, c in shape_cells(shapes[piece]):
            cell = (at[0] + r, at[1] + c)
            assert 0 <= cell[0] < size and 0 <= cell[1] < size and cell not in grid, (piece, at)
            grid.add(cell)
        groups = [{(r, c) for c in range(size)} for r in range(size)]
        groups += [{(r, c) for r in range(size)} for c in range(size)]
        groups += [{(br + r, bc + c) for r in range(3) for c in range(3)}
                   for br in range(0, size, 3) for bc in range(0, size, 3)]
        full = [g for g in groups if g <= grid]
        for g in full:
            grid -= g
        return grid, len(full)

    common = {"dialog_start": "", "dialog_end": "", "title": "", "if_clean": 1, "size": size, "if_refresh": 0,
              "only_tip": False, "fill_expected": False, "is_start": False}
    # The two nearly full rows that the last step's piece clears together; the holder step is
    # played over them, so that they wait for it.
    two_rows = [(r, c) for r in (7, 8) for c in range(1, size)]
    steps = [
        # id, next, pieces (three slots, then the holder), target slot, target cell, filled cells
        # (None: the board the step before leaves), guide, tip, step, fresh slots, groups to clear
        (1, 2, [], 0, (0, 0), [], dict(tip_mask=True, mask_block_events=True), "fp_tip_welcome", 0, True, 0),
        (2, 3, [105, 101, 103], 0, (3, 4), [(r, 4) for r in range(size) if r not in (3, 4, 5)],
         dict(force_guide=True, show_tip=True, show_finger=True, drag_to_board=True, tip_mask=True),
         "fp_tip_column", 1, True, 1),
        (3, 4, [110, 104, 101], 0, (1, 1), [(r, c) for r in range(3) for c in range(3) if r == 0 or c == 0],
         dict(show_tip=True, show_finger=True, drag_to_board=True, tip_mask=True), "fp_tip_box", 2, True, 1),
        (4, 5, [103, 104, 107], 2, (0, 0), two_rows,
         dict(force_guide=True, show_finger=True, drag_to_holder=True, tip_mask=True), "fp_tip_holder", 3, True, 0),
        (5, 0, None, 0, (7, 0), None,
         dict(show_tip=True, only_tip=True, drag_to_board=True, tip_mask=True), "fp_tip_combo", 4, False, 2),
    ]
    rows = []
    have_board, have_pieces = set(), [0, 0, 0, 0]
    for sid, nxt, blocks, target, cell, filled, guide, tips, step, fresh, clears in steps:
        if fresh:
            assert blocks is not None and filled is not None, sid
            have_board, have_pieces = set(filled), (list(blocks) + [0] * 4)[:4]
        else:
            # The step plays on what the player has, so nothing of its own is stated for it.
            assert blocks is None and filled is None, sid
        # The row states the board and pieces the step begins with; a run that starts at it
        # lays them out.
        stated = have_pieces if any(have_pieces[3:]) else have_pieces[:3]
        row = dict(common, id=sid, next_id=nxt, block_id=",".join(map(str, stated)) if any(stated) else "",
                   drag_target=target, drop_to="{},{}".format(*cell), playground=board(have_board))
        if guide.get("drag_to_board"):
            piece = have_pieces[target]
            assert piece, sid
            have_board, cleared = place(have_board, piece, cell)
            assert cleared == clears, (sid, cleared)
            have_pieces[target] = 0
        if guide.get("drag_to_holder"):
            assert have_pieces[target] and not have_pieces[3], sid
            have_pieces[3], have_pieces[target] = have_pieces[target], 0
        for flag in ("force_guide", "show_tip", "only_tip", "show_finger", "drag_to_board", "drag_to_holder",
                     "tip_mask", "mask_block_events"):
            row[flag] = guide.get(flag, False)
        row.update(tips=tips, step=step, fresh_slots=fresh)
        rows.append(row)
    return rows


def shape_cells(shape):
    """A piece's cells as (row, column) from its shape text, "column:row" pairs."""
    return [(int(r), int(c)) for c, r in (p.split(":") for p in shape.split(","))]


def tutorial_lessons():
    """The first-run lessons: one prepared board each, and the one move that teaches it.

    Each lesson is checked here: its piece fits on its target cell and clears what it claims.
    Pieces differ within a lesson; the third slot stays empty until the holder lesson shows the
    holder, and the holder lesson deals no fourth piece, so the holder is free to take one.
    The holder lesson is played on what the combo lesson leaves: the piece parked there fits
    nowhere on that board, waits in the holder, and is the piece its row then places.
    """
    shapes = {row["id"]: row["shape"] for row in block_rows(pieces())}
    size = 9

    def board(filled):
        cells = ["0"] * (size * size)
        for r, c in filled:
            cells[r * size + c] = "1"
        return "".join(cells)

    def line(row=None, column=None, gaps=()):
        cells = [(row, c) for c in range(size)] if row is not None else [(r, column) for r in range(size)]
        return [cell for cell in cells if cell not in gaps]

    def box(top, left, gaps=()):
        return [(top + r, left + c) for r in range(3) for c in range(3) if (top + r, left + c) not in gaps]

    def groups_cleared(filled, piece, at):
        grid = set(filled)
        for r, c in shape_cells(shapes[piece]):
            cell = (at[0] + r, at[1] + c)
            assert 0 <= cell[0] < size and 0 <= cell[1] < size and cell not in grid, (piece, at)
            grid.add(cell)
        rows = sum(all((r, c) in grid for c in range(size)) for r in range(size))
        columns = sum(all((r, c) in grid for r in range(size)) for c in range(size))
        boxes = sum(all((br + r, bc + c) in grid for r in range(3) for c in range(3))
                    for br in range(0, size, 3) for bc in range(0, size, 3))
        return rows + columns + boxes

    def fits_at(filled, piece, at):
        grid = set(filled)
        return all(0 <= at[0] + r < size and 0 <= at[1] + c < size and (at[0] + r, at[1] + c) not in grid
                   for r, c in shape_cells(shapes[piece]))

    def left_after(filled, piece, at):
        grid = set(filled) | {(at[0] + r, at[1] + c) for r, c in shape_cells(shapes[piece])}
        full_rows = {r for r in range(size) if all((r, c) in grid for c in range(size))}
        full_columns = {c for c in range(size) if all((r, c) in grid for r in range(size))}
        full_boxes = {(br, bc) for br in range(0, size, 3) for bc in range(0, size, 3)
                      if all((br + r, bc + c) in grid for r in range(3) for c in range(3))}
        return sorted(cell for cell in grid if cell[0] not in full_rows and cell[1] not in full_columns
                      and (cell[0] // 3 * 3, cell[1] // 3 * 3) not in full_boxes)

    def fits_anywhere(filled, piece):
        grid = set(filled)
        cells = shape_cells(shapes[piece])
        return any(all(0 <= r + dr < size and 0 <= c + dc < size and (r + dr, c + dc) not in grid
                       for dr, dc in cells) for r in range(size) for c in range(size))

    # Filled cells on every crossing of rows and columns 1, 4 and 7: no 3x3 piece fits.
    studs = [(r, c) for r in (1, 4, 7) for c in (1, 4, 7)]
    lessons = [
        # name, pieces, target slot, target cell, filled cells, groups it clears
        ("row", [104, 110, 0], (4, 3), line(row=4, gaps=[(4, 3), (4, 4), (4, 5)]), 1),
        ("column", [105, 116, 0], (3, 6), line(column=6, gaps=[(3, 6), (4, 6), (5, 6)]), 1),
        ("box", [110, 104, 0], (4, 4), box(3, 3, gaps=[(4, 4), (4, 5), (5, 4), (5, 5)]), 1),
        # The studs stay when the row and the column clear, for the holder lesson that follows.
        ("combo", [116, 105, 0], (1, 6),
         sorted(set(studs + line(row=2, gaps=[(2, 6), (2, 7)]) + line(column=6, gaps=[(1, 6), (2, 6)]))), 2),
        # The parked square comes back when a stud has gone and the bottom row wants it.
        ("holder", [115, 102, 120], (6, 2),
         sorted(set(studs + line(row=8, gaps=[(8, 2), (8, 3), (8, 4)])) - {(7, 4)}), 1),
        # Dealt lying down, the bar must be turned upright to fill the column.
        ("rotation", [104, 110, 117], (0, 8), line(column=8, gaps=[(0, 8), (1, 8), (2, 8)]), 1),
    ]
    turned = {"rotation": 105}
    rows = []
    for i, (name, deal, at, filled, clears) in enumerate(lessons):
        n = i + 1
        real = [p for p in deal if p]
        assert len(set(real)) == len(real), name
        placed = turned.get(name, deal[0])
        assert groups_cleared(filled, placed, at) == clears, name
        if name in turned:
            # Only the turned piece fits: the lesson cannot be passed without turning.
            assert next(r for r in block_rows(pieces()) if r["id"] == deal[0])["block_rotate"] == placed, name
            assert not fits_at(filled, deal[0], at), name
        holder = name == "holder"
        if holder:
            # The piece to park fits nowhere on the board it is parked on, so the holder is the
            # only way on; it is the piece the row places, so it is dealt back in its own slot.
            before = lessons[i - 1]
            assert not fits_anywhere(left_after(before[3], before[1][0], before[2]), deal[0]), name
            assert len(deal) == 3, name
        else:
            assert deal[2] == 0 or any(l[0] == "holder" for l in lessons[:i]), name
        rows.append({
            "id": n, "dialog_start": "", "dialog_end": f"guide_end_{n}", "title": f"guide_title_{n}",
            "next_id": n + 1 if n < len(lessons) else 0, "block_id": ",".join(map(str, deal)),
            "drag_target": 0, "drop_to": f"{at[0]},{at[1]}", "if_clean": 1, "size": size,
            "playground": board(filled), "if_refresh": 0, "if_rotate": 1 if name in turned else 0,
            "rotated_id": turned.get(name, 0),
            "if_holder": holder, "holder_target": 0,
            "holder_start_title": "guide_holder_title" if holder else "",
            "holder_end_title": "guide_holder_done" if holder else ""})
    return rows


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    p = pieces()
    write("block", block_rows(p))
    # A good classic game (a best of about 1000) opens the mode at once.
    common = {"bestscore_unclock": 1000, "bestscore_preview": 0, "challeng_limit": 2, "refresh_time": 1,
              "tips_unlock": 2, "challenge_trigger2": [300, 800], "challenge_trigger2_new": [200, 500]}
    write("puzzle_common", common)
    write("puzzle_common_c", common)
    write("block_dc", block_rows(p))
    gentle = {g: [w[0] + 20, w[0], w[1], w[1], w[2]] for g, w in GRADE_WEIGHTS.items()}
    write("block_day1_400", block_rows(p, {g: [w[0]] * 5 for g, w in gentle.items()}))
    write("block_day1_800", block_rows(p, {g: [w[1]] * 5 for g, w in gentle.items()}))
    write("block_type", type_rows(SIZE_WEIGHTS))
    write("block_type_dc", type_rows(SIZE_WEIGHTS))
    write("block_type_day1_400", type_rows({s: [w[0]] * 5 for s, w in SIZE_WEIGHTS.items()}))
    write("block_type_day1_800", type_rows({s: [w[1]] * 5 for s, w in SIZE_WEIGHTS.items()}))
    difficulty = [{"id": r["id"], "difficulty": r["grade"]} for r in p]
    write("block_difficulty_190", difficulty)
    write("block_difficulty", difficulty)
    write("score_rules_streak_combo", score_rules(0.15, 0.2, 0.35))
    write("score_rules2_test1", score_rules(0.18, 0.24, 0.35))
    write("score_rules2_test2", score_rules(0.12, 0.16, 0.35))
    write("score_rules_dc", score_rules(0.0, 0.0, 0.0, dc=True))
    write("Constants_new_score_rule_test", CONSTANTS)
    write("Constants_difficult_test", dict(CONSTANTS, happy_mode=0.35, score_bonuses=10, block_item=0.2))
    exps, level_exps, level_rows = behaviour_tables(levels())
    write("behavior_experience_190", exps)
    write("behavior_level_experience_190", level_exps)
    write("behavior_level_190", level_rows)
    exps, level_exps, level_rows = behaviour_tables(levels(), old=True)
    write("behavior_experience", exps)
    write("behavior_level_experience_2", level_exps)
    write("behavior_level_0", level_rows)
    write("level_rules", level_rules())
    for name, data in misc_tables().items():
        write(name, data)


if __name__ == "__main__":
    main()
