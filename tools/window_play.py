#!/usr/bin/env python3
"""A whole classic session in a real window, by pointer alone, with xdotool on a virtual display.

    tools/window_play.py [OUT_DIR]

Starts Xvfb and the game (build/release/tessgrid, 540 x 960, a fresh data folder), accepts the
privacy notice, plays the first lesson and skips the rest, then plays the classic game to its loss:
each step reads the board and the dealt pieces from a screenshot and carries a piece to where it
clears the most, else as near the top left as it fits; a piece that fits nowhere is parked in the
holder. Then the leaderboard strip and the result are passed with their Continue buttons and two
moves of the next game are played. The game is ended by SIGTERM, which saves, and a picture of
every stage is left in OUT_DIR. Prints the moves made as JSON.
"""
import json, os, signal, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="window-play-")
os.makedirs(OUT, exist_ok=True)
DATA = tempfile.mkdtemp(prefix="window-play-data-")
DISPLAY = ":%d" % (400 + os.getpid() % 500)
os.environ["DISPLAY"] = DISPLAY
W, H = 540, 960
WIN = None
RGB = os.path.join(OUT, "screen.rgb")


def sh(cmd):
    return subprocess.run(cmd, shell=True, capture_output=True, text=True).stdout


def shot(name=None):
    sh(f"import -window {WIN} -depth 8 rgb:{RGB}")
    data = open(RGB, "rb").read()
    if name:
        sh(f"import -window {WIN} {OUT}/{name}.png")
    return data


def px(data, x, y):
    i = (int(y) * W + int(x)) * 3
    return data[i], data[i + 1], data[i + 2]


def bright(p):
    return max(p) > 110


# The glaze of a piece that can be placed.
def teal(p):
    return p[1] > 150 and p[2] > 130 and p[0] < 120


# The stone look of a piece that fits nowhere.
def stone(p):
    return 60 < p[0] < 140 and 70 < p[1] < 150 and p[2] - p[0] < 45


def xdo(a):
    sh(f"xdotool {a}")


def move(x, y):
    xdo(f"mousemove --window {WIN} {int(x)} {int(y)}")


def click(x, y):
    xdo(f"mousemove --window {WIN} {int(x)} {int(y)} click 1")


def drag(fx, fy, tx, ty, steps=8):
    move(fx, fy)
    xdo("mousedown 1")
    time.sleep(0.1)
    for i in range(1, steps + 1):
        move(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps)
        time.sleep(0.05)
    time.sleep(0.3)
    xdo("mouseup 1")


# Window pixels, half the canvas units: the board's middle cell, its pitch, the resting slots and
# the holder. A carried piece rides LIFT pixels above the finger.
BOARD_X, BOARD_Y, PITCH = 270, 453.5, 53
ZONE_Y, REST, LIFT = 800, 21.2, 130
HOLDER = (435, 800)


def cell_xy(r, c):
    return BOARD_X + (c - 4) * PITCH, BOARD_Y + (r - 4) * PITCH


def board(data):
    return [[bright(px(data, *cell_xy(r, c))) for c in range(9)] for r in range(9)]


def piece(data, zx):
    pts = [(x, y) for x in range(int(zx - 55), int(zx + 55)) for y in range(ZONE_Y - 68, ZONE_Y + 68)
           if teal(px(data, x, y))]
    if len(pts) < 40:
        return None
    minx = min(p[0] for p in pts)
    miny = min(p[1] for p in pts)
    w = int(round((max(p[0] for p in pts) - minx + 1) / REST))
    h = int(round((max(p[1] for p in pts) - miny + 1) / REST))
    cells = []
    for i in range(h):
        for j in range(w):
            cx, cy = minx + REST * (j + 0.5), miny + REST * (i + 0.5)
            if any(teal(px(data, cx + dx, cy + dy)) for dx in (-6, 0, 6) for dy in (-6, 0, 6)):
                cells.append((i, j))
    # A bar is whole even where the lesson's finger covers a cell of it.
    if h == 1 or w == 1:
        cells = [(i, j) for i in range(h) for j in range(w)]
    return cells, h, w


def fits(b, cells, r0, c0):
    return all(0 <= r0 + i < 9 and 0 <= c0 + j < 9 and not b[r0 + i][c0 + j] for i, j in cells)


def value(b, cells, r0, c0):
    g = [row[:] for row in b]
    for i, j in cells:
        g[r0 + i][c0 + j] = True
    lines = sum(all(g[r]) for r in range(9)) + sum(all(g[r][c] for r in range(9)) for c in range(9))
    lines += sum(all(g[br * 3 + i][bc * 3 + j] for i in range(3) for j in range(3))
                 for br in range(3) for bc in range(3))
    return lines * 100 - r0 - c0


def play(zones, most):
    """Places pieces until none fits (the holder taking one once), or `most` are placed."""
    moves, idle, parked = 0, 0, False
    while moves < most and idle < 3:
        data = shot()
        b = board(data)
        done = False
        for z in zones:
            p = piece(data, z)
            if not p:
                continue
            cells, h, w = p
            options = [(value(b, cells, r, c), r, c) for r in range(9) for c in range(9) if fits(b, cells, r, c)]
            if not options:
                continue
            _, r, c = max(options)
            x, y = cell_xy(r + (h - 1) / 2, c + (w - 1) / 2)
            drag(z, ZONE_Y, x, y + LIFT)
            moves, done = moves + 1, True
            break
        if not done and not parked:
            for z in zones:
                stones = sum(1 for x in range(int(z - 50), int(z + 50), 3) for y in range(ZONE_Y - 60, ZONE_Y + 60, 3)
                             if stone(px(data, x, y)))
                if stones > 20 or piece(data, z):
                    drag(z, ZONE_Y, HOLDER[0], HOLDER[1] + LIFT - 5)
                    parked = done = True
                    break
        idle = 0 if done else idle + 1
        time.sleep(1.2 if done else 1.5)
    return moves


def main():
    global WIN
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "720x1280x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    game = subprocess.Popen([os.path.join(ROOT, "build/release/tessgrid"), "--data-dir", DATA, "--size", f"{W}x{H}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        WIN = sh("timeout 20 xdotool search --sync --onlyvisible --name Tessgrid").split()[0]
        time.sleep(3)
        shot("1_consent")
        click(270, 680)  # Agree
        time.sleep(5)
        shot("2_lesson")
        lesson = play([87.5], 1)  # the bar into the row's gap
        time.sleep(2)
        click(77, 50)  # Skip
        time.sleep(4)
        shot("3_classic")
        moves = play([87.5, 195, 302.5], 400)
        time.sleep(2)
        shot("4_lost")
        click(270, 667)  # the leaderboard strip's Continue
        time.sleep(2)
        shot("5_result")
        click(270, 683)  # the result's Continue
        time.sleep(3)
        shot("6_next_game")
        # What the new game may offer over the board, by its close button: the week's puzzles, then
        # a guide. Where there is none the click falls on the board's top row, which holds nothing.
        for close in ((477, 221), (477, 276)):
            click(*close)
            time.sleep(2)
        after = play([87.5, 195, 302.5], 2)
        shot("7_next_moves")
    finally:
        game.send_signal(signal.SIGTERM)  # the game saves as it quits
        game.wait(timeout=20)
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait(timeout=20)
    print(json.dumps({"lesson": lesson, "moves": moves, "next": after, "data": DATA, "pictures": OUT}))


if __name__ == "__main__":
    main()
