#!/usr/bin/env python3
"""Checks the texts of one screen, as the driver's `widgets` answer lists them: no text may
overlap another, run past the screen or lie partly under a panel of its own screen. Texts are
compared by the glyphs they draw, not by their boxes, and a text hidden whole under a panel
drawn above it (a page under a dialog) is left out.

    tools/text_check.py ANSWERS WxH

ANSWERS holds the driver's answers, one JSON object a line; the last `widgets` answer is
checked. Prints one line per fault and exits 1 when there is any, 2 on bad input."""
import json
import re
import sys

# Glyph boxes that share no more than this, in pixels, touch without overlapping.
TOUCH = 1


def faults(widgets, width, height):
    texts = []
    for w in widgets:
        g = w.get("glyphs")
        if g is None or not w.get("text", "").strip() or w.get("covered"):
            continue
        if g[2] <= 0 or g[3] <= 0:
            continue
        texts.append((w["path"], w["text"], g))
    found = [f"hidden in part: {w['path']} \"{w['text']}\" under {w['cutBy']}"
             for w in widgets if w.get("cutBy") and w.get("text", "").strip()]
    for path, text, (x, y, w, h) in texts:
        if x < -TOUCH or y < -TOUCH or x + w > width + TOUCH or y + h > height + TOUCH:
            found.append(f"runs past the screen: {path} \"{text}\" at {[x, y, w, h]}")
    for i, (pa, ta, a) in enumerate(texts):
        for pb, tb, b in texts[i + 1:]:
            across = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
            down = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
            if across > TOUCH and down > TOUCH:
                found.append(f"overlap: {pa} \"{ta}\" {a} and {pb} \"{tb}\" {b}")
    return found


def main(argv):
    if len(argv) != 3 or "x" not in argv[2]:
        print("usage: tools/text_check.py ANSWERS WxH", file=sys.stderr)
        return 2
    if not re.fullmatch(r"[1-9][0-9]*x[1-9][0-9]*", argv[2]):
        print(f"text_check: the size takes WxH in pixels, like 1080x1920, not '{argv[2]}'", file=sys.stderr)
        return 2
    width, height = (int(v) for v in argv[2].split("x"))
    last = None
    with open(argv[1], encoding="utf-8") as answers:
        for line in answers:
            try:
                answer = json.loads(line)
            except ValueError:
                continue
            if isinstance(answer, dict) and "widgets" in answer:
                last = answer["widgets"]
    if last is None:
        print("text_check: no widgets answer", file=sys.stderr)
        return 2
    found = faults(last, width, height)
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
