#!/usr/bin/env python3
"""Checks the texts of one screen, as the driver's `widgets` answer lists them: no text may
overlap another, run past the screen, lie partly under a panel, a picture or a button of its own
screen, or end cut short with an ellipsis that no text of the game ends with; no text or button
of a dialog may stand under the ad banner. Texts are compared by the glyphs they draw, not by
their boxes, and a text hidden whole under a panel drawn above it (a page under a dialog) is
left out.

    tools/text_check.py ANSWERS WxH

ANSWERS holds the driver's answers, one JSON object a line; the last `widgets` answer is
checked. Prints one line per fault and exits 1 when there is any, 2 on bad input."""
import glob
import json
import os
import re
import sys

# Glyph boxes that share no more than this, in pixels, touch without overlapping.
TOUCH = 1
ELLIPSES = ("...", "\u2026")
TEXTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "texts", "*.json")
# A button as tall as this share of the screen is a shade that catches taps, not one the player sees.
SHADE_SHARE = 0.5


def ellipsis_endings(pattern=TEXTS):
    """The endings of the game's own texts that close with an ellipsis ("Loading\u2026"), each
    from its last placeholder on: a text that ends so was written that way, not cut."""
    endings = set()
    for name in glob.glob(pattern):
        try:
            with open(name, encoding="utf-8") as f:
                terms = json.load(f)
        except (OSError, ValueError):
            continue
        for language in terms.values() if isinstance(terms, dict) else []:
            for text in language.values() if isinstance(language, dict) else []:
                if isinstance(text, str) and text.endswith(ELLIPSES):
                    tail = re.split(r"\{[0-9]+\}", text)[-1]
                    if tail.strip() not in ELLIPSES:
                        endings.add(tail)
    return endings


def meets(a, b):
    across = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    down = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return across > TOUCH and down > TOUCH


def faults(widgets, width, height, banner=None, endings=frozenset()):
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
    found += [f"covered in part: {w['path']} \"{w['text']}\" under {w['overBy']}"
              for w in widgets if w.get("overBy") and w.get("text", "").strip()]
    for path, text, _ in texts:
        if text.rstrip().endswith(ELLIPSES) and not any(text.rstrip().endswith(e) for e in endings):
            found.append(f"cut short: {path} \"{text}\"")
    if banner:
        for w in widgets:
            if not w.get("dialog"):
                continue
            if w.get("text", "").strip():
                box = w.get("glyphs")
                if box is None or w.get("covered") or box[2] <= 0 or box[3] <= 0:
                    continue
            elif "glyphs" in w:
                continue
            else:
                box = w.get("drawn", w.get("rect"))
                if box is None or box[2] <= 0 or box[3] <= 0 or box[3] >= SHADE_SHARE * height:
                    continue
            if meets(box, banner):
                found.append(f"under the banner: {w['path']} \"{w.get('text', '')}\" at {box}")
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
    banner = None
    with open(argv[1], encoding="utf-8") as answers:
        for line in answers:
            try:
                answer = json.loads(line)
            except ValueError:
                continue
            if isinstance(answer, dict) and "widgets" in answer:
                last = answer["widgets"]
                banner = answer.get("banner")
    if last is None:
        print("text_check: no widgets answer", file=sys.stderr)
        return 2
    found = faults(last, width, height, banner, ellipsis_endings())
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
