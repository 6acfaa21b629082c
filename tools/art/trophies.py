#!/usr/bin/env python3
"""Draws the twelve monthly trophies of the Daily Challenge and the calendar's day marks.

    python3 tools/art/trophies.py

Each trophy is the same glazed gold cup with the month's own emblem on its bowl and the month's
colour on its plinth: a snowflake for January, a heart for February, and so on through a pine for
December. Writes assets/art/trophy/trophy_N.svg and assets/art/daily/*.svg.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

GOLD = ("#ffdb7a", "#f6ae2d", "#b9720f")
INK = "#0b1527"

# (emblem, plinth colour light, body, edge) per month.
MONTHS = [
    ("snowflake", "#cfe9ff", "#7fb8ec", "#3f74a8"),
    ("heart", "#ffa38f", "#f2694f", "#ad3d2c"),
    ("clover", "#a4e88a", "#5dbb57", "#2f7d3b"),
    ("drop", "#9fe3f0", "#39a9c9", "#1d6b86"),
    ("tulip", "#ffb7d5", "#e86fa0", "#a63a6b"),
    ("sun", "#ffe79a", "#f6c02d", "#b98a0f"),
    ("star", "#b9a6ff", "#8570e6", "#5443a8"),
    ("wave", "#8fd8e8", "#22b3ab", "#11797c"),
    ("leaf", "#ffcf8a", "#e8913a", "#a85a1c"),
    ("pumpkin", "#ffb27a", "#f07f2d", "#a9501a"),
    ("acorn", "#e0c09a", "#b0814f", "#70502c"),
    ("pine", "#9fe0b0", "#3aa767", "#1f6b3e"),
]


def star_points(cx, cy, r1, r2, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def emblem(kind, light, body, edge):
    """The month's sign, drawn in a 40-unit box centred on (80, 66)."""
    cx, cy = 80, 66
    s = f'stroke="{edge}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
    if kind == "snowflake":
        arms = []
        for i in range(6):
            a = math.radians(i * 60)
            x, y = cx + 20 * math.cos(a), cy + 20 * math.sin(a)
            bx, by = cx + 12 * math.cos(a), cy + 12 * math.sin(a)
            arms.append(f'<path d="M{cx} {cy}L{x:.1f} {y:.1f}" fill="none" stroke="{body}" stroke-width="5" stroke-linecap="round"/>')
            for side in (-1, 1):
                b = a + side * math.radians(40)
                arms.append(f'<path d="M{bx:.1f} {by:.1f}L{bx + 7 * math.cos(b):.1f} {by + 7 * math.sin(b):.1f}" '
                            f'stroke="{body}" stroke-width="4" stroke-linecap="round"/>')
        return "".join(arms) + f'<circle cx="{cx}" cy="{cy}" r="5" fill="{light}" {s}/>'
    if kind == "heart":
        return (f'<path d="M{cx} {cy + 18}C{cx - 30} {cy - 2} {cx - 18} {cy - 24} {cx} {cy - 10}'
                f'C{cx + 18} {cy - 24} {cx + 30} {cy - 2} {cx} {cy + 18}Z" fill="{body}" {s}/>'
                f'<path d="M{cx - 12} {cy - 8}Q{cx - 8} {cy - 14} {cx - 3} {cy - 10}" fill="none" stroke="{light}" '
                f'stroke-width="3" stroke-linecap="round"/>')
    if kind == "clover":
        leaves = "".join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="9" fill="{body}" {s}/>'
                         for dx, dy in ((-8, -6), (8, -6), (0, 7)))
        return f'<path d="M{cx} {cy + 4}Q{cx + 4} {cy + 16} {cx + 10} {cy + 22}" fill="none" {s}/>' + leaves
    if kind == "drop":
        return (f'<path d="M{cx} {cy - 22}C{cx + 10} {cy - 6} {cx + 16} {cy + 2} {cx + 16} {cy + 8}'
                f'A16 16 0 0 1 {cx - 16} {cy + 8}C{cx - 16} {cy + 2} {cx - 10} {cy - 6} {cx} {cy - 22}Z" fill="{body}" {s}/>'
                f'<path d="M{cx - 8} {cy + 6}Q{cx - 8} {cy + 14} {cx - 1} {cy + 16}" fill="none" stroke="{light}" '
                f'stroke-width="3" stroke-linecap="round"/>')
    if kind == "tulip":
        return (f'<path d="M{cx} {cy + 4}V{cy + 22}" stroke="#3aa767" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M{cx - 14} {cy - 16}L{cx - 7} {cy - 6}L{cx} {cy - 18}L{cx + 7} {cy - 6}L{cx + 14} {cy - 16}'
                f'V{cy - 2}Q{cx + 14} {cy + 8} {cx} {cy + 8}Q{cx - 14} {cy + 8} {cx - 14} {cy - 2}Z" fill="{body}" {s}/>')
    if kind == "sun":
        rays = "".join(
            f'<path d="M{cx + 14 * math.cos(math.radians(a)):.1f} {cy + 14 * math.sin(math.radians(a)):.1f}'
            f'L{cx + 22 * math.cos(math.radians(a)):.1f} {cy + 22 * math.sin(math.radians(a)):.1f}" '
            f'stroke="{edge}" stroke-width="4" stroke-linecap="round"/>' for a in range(0, 360, 45))
        return rays + f'<circle cx="{cx}" cy="{cy}" r="11" fill="{body}" {s}/>'
    if kind == "star":
        return f'<polygon points="{star_points(cx, cy + 2, 21, 9)}" fill="{body}" {s}/>'
    if kind == "wave":
        return "".join(
            f'<path d="M{cx - 20} {cy + dy}Q{cx - 10} {cy + dy - 9} {cx} {cy + dy}T{cx + 20} {cy + dy}" fill="none" '
            f'stroke="{c}" stroke-width="5" stroke-linecap="round"/>' for dy, c in ((-8, body), (4, edge), (16, body)))
    if kind == "leaf":
        return (f'<path d="M{cx - 18} {cy + 16}C{cx - 18} {cy - 8} {cx} {cy - 20} {cx + 18} {cy - 18}'
                f'C{cx + 18} {cy + 2} {cx + 4} {cy + 18} {cx - 18} {cy + 16}Z" fill="{body}" {s}/>'
                f'<path d="M{cx - 18} {cy + 16}L{cx + 8} {cy - 8}" stroke="{edge}" stroke-width="3" stroke-linecap="round"/>')
    if kind == "pumpkin":
        return (f'<path d="M{cx} {cy - 12}Q{cx + 2} {cy - 20} {cx + 7} {cy - 22}" fill="none" stroke="#3aa767" '
                f'stroke-width="4" stroke-linecap="round"/>'
                f'<ellipse cx="{cx}" cy="{cy + 3}" rx="20" ry="15" fill="{body}" {s}/>'
                f'<path d="M{cx - 7} {cy - 10}Q{cx - 12} {cy + 3} {cx - 7} {cy + 17}M{cx + 7} {cy - 10}Q{cx + 12} {cy + 3} '
                f'{cx + 7} {cy + 17}" fill="none" stroke="{edge}" stroke-width="2.5"/>')
    if kind == "acorn":
        return (f'<path d="M{cx - 13} {cy - 2}Q{cx - 13} {cy + 18} {cx} {cy + 22}Q{cx + 13} {cy + 18} {cx + 13} {cy - 2}Z" '
                f'fill="{light}" {s}/>'
                f'<path d="M{cx - 17} {cy - 2}Q{cx - 16} {cy - 16} {cx} {cy - 16}Q{cx + 16} {cy - 16} {cx + 17} {cy - 2}Z" '
                f'fill="{body}" {s}/><path d="M{cx} {cy - 16}V{cy - 23}" stroke="{edge}" stroke-width="4" '
                f'stroke-linecap="round"/>')
    if kind == "pine":
        return (f'<path d="M{cx} {cy - 24}L{cx + 12} {cy - 8}H{cx + 6}L{cx + 18} {cy + 8}H{cx - 18}L{cx - 6} {cy - 8}'
                f'H{cx - 12}Z" fill="{body}" {s}/><path d="M{cx - 4} {cy + 8}H{cx + 4}V{cy + 18}H{cx - 4}Z" '
                f'fill="#a85a1c" {s}/><polygon points="{star_points(cx, cy - 24, 6, 2.6)}" fill="#ffdb7a"/>')
    raise ValueError(kind)


def trophy(month):
    kind, light, body, edge = MONTHS[month - 1]
    g0, g1, g2 = GOLD
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">
<defs>
<linearGradient id="gold" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="{g0}"/><stop offset="0.55" stop-color="{g1}"/><stop offset="1" stop-color="#e49c24"/></linearGradient>
<linearGradient id="plinth" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{body}"/><stop offset="1" stop-color="{edge}"/></linearGradient>
<radialGradient id="plate" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="#fff8e6"/><stop offset="1" stop-color="#f7e2b0"/></radialGradient>
<filter id="soft" x="-20%" y="-20%" width="140%" height="150%"><feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dy="4" result="b"/><feComponentTransfer><feFuncA type="linear" slope="0.45"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
</defs>
<g filter="url(#soft)">
<path d="M44 36H24Q18 64 50 76M116 36H136Q142 64 110 76" fill="none" stroke="{g2}" stroke-width="9" stroke-linecap="round"/>
<path d="M44 36H24Q18 64 50 76M116 36H136Q142 64 110 76" fill="none" stroke="{g0}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>
<path d="M70 100H90V118H70Z" fill="url(#gold)" stroke="{g2}" stroke-width="3.5" stroke-linejoin="round"/>
<path d="M40 24H120V58Q120 100 80 102Q40 100 40 58Z" fill="url(#gold)" stroke="{g2}" stroke-width="4" stroke-linejoin="round"/>
<path d="M50 30H66Q60 60 70 88Q52 80 50 58Z" fill="#fff6d8" opacity="0.45"/>
<circle cx="80" cy="66" r="27" fill="url(#plate)" stroke="{g2}" stroke-width="3"/>
{emblem(kind, light, body, edge)}
<path d="M46 118H114Q120 118 120 124V136Q120 142 114 142H46Q40 142 40 136V124Q40 118 46 118Z" fill="url(#plinth)" stroke="{edge}" stroke-width="3.5" stroke-linejoin="round"/>
<path d="M50 124H110" stroke="{light}" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
<text x="80" y="139" text-anchor="middle" font-family="Manrope" font-weight="800" font-size="15" fill="#ffffff" opacity="0.9">{month:02d}</text>
</g>
</svg>
'''


DAY_MARKS = {
    # The coin of a finished day.
    "day_coin": '''<svg xmlns="http://www.w3.org/2000/svg" width="110" height="110" viewBox="0 0 110 110">
<defs><radialGradient id="c" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="#ffe9a8"/><stop offset="0.55" stop-color="#f6ae2d"/><stop offset="1" stop-color="#b9720f"/></radialGradient></defs>
<circle cx="55" cy="58" r="44" fill="#0b1527" opacity="0.35"/>
<circle cx="55" cy="54" r="44" fill="url(#c)" stroke="#b9720f" stroke-width="4"/>
<circle cx="55" cy="54" r="33" fill="none" stroke="#ffdb7a" stroke-width="3" opacity="0.9"/>
<path d="M38 55L50 67L73 42" fill="none" stroke="#4a2b00" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M30 40Q36 26 52 22" fill="none" stroke="#fff6d8" stroke-width="5" stroke-linecap="round" opacity="0.7"/>
</svg>
''',
    # The glow behind the chosen day.
    "day_select": '''<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
<defs><radialGradient id="s" cx="0.5" cy="0.38" r="0.65"><stop offset="0" stop-color="#ffe9a8"/><stop offset="0.6" stop-color="#ffdb7a"/><stop offset="1" stop-color="#f6ae2d"/></radialGradient></defs>
<rect x="8" y="12" width="104" height="104" rx="30" fill="#0b1527" opacity="0.35"/>
<rect x="8" y="6" width="104" height="104" rx="30" fill="url(#s)" stroke="#b9720f" stroke-width="4"/>
</svg>
''',
    # The ring that fills with a day's progress.
    "day_progress": '''<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
<circle cx="60" cy="60" r="50" fill="none" stroke="#f2694f" stroke-width="9"/>
<circle cx="60" cy="60" r="50" fill="none" stroke="#ffa38f" stroke-width="3" opacity="0.8"/>
</svg>
''',
}


def main():
    os.makedirs(os.path.join(ROOT, "trophy"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "daily"), exist_ok=True)
    for m in range(1, 13):
        with open(os.path.join(ROOT, "trophy", f"trophy_{m}.svg"), "w") as f:
            f.write(trophy(m))
    for name, svg in DAY_MARKS.items():
        with open(os.path.join(ROOT, "daily", f"{name}.svg"), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
