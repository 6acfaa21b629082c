#!/usr/bin/env python3
"""Draws the shipped Collection pack's pictures and writes the chapter layouts.

Each chapter is one 720 x 720 illustration in layers: step 0 is the bare scene, and every step
adds one layer on top, so the picture visibly grows as the player tends it. A layer is cut to
the box it draws in, and the chapter layout of step k stacks layers 0 to k in their places.
    tools/activity/collection_art.py assets/activity/201
"""
import sys
from pathlib import Path

S = 720  # the illustration's side


def svg(w, h, body, view=None, defs=""):
    vb = view or (0, 0, w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{vb[0]} {vb[1]} {vb[2]} {vb[3]}"><defs>{defs}</defs>{body}</svg>\n')


def lin(id_, stops, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="0.5" cy="0.5" r="0.5">{s}</radialGradient>'


# ---- the three chapters: (box x, y, w, h, body) per layer; layer 0 fills the picture.

def rose_arbour():
    defs = (lin("sky", [(0, "#2b2d5c"), (0.45, "#a8508a"), (0.8, "#f2916b"), (1, "#ffc98a")]) +
            lin("lawn", [(0, "#4f9a52"), (1, "#2d6a3a")]) + lin("wood", [(0, "#b47a4a"), (1, "#7a4a2a")], 1, 0) +
            rad("sun", [(0, "#fff2c0", 1), (0.5, "#ffd27a", 0.8), (1, "#ffb070", 0)]))
    hills = ('<path d="M0 420 Q120 340 240 400 T480 380 T720 400 V720 H0Z" fill="#6a4a7a"/>'
             '<path d="M0 450 Q160 390 320 440 T720 430 V720 H0Z" fill="#4a3f6e"/>')
    base = (f'<rect width="{S}" height="{S}" rx="48" fill="url(#sky)"/>'
            '<circle cx="360" cy="400" r="150" fill="url(#sun)"/><circle cx="360" cy="400" r="62" fill="#ffe6a8"/>'
            + hills +
            '<path d="M0 470 Q360 440 720 470 V720 H0Z" fill="url(#lawn)"/>'
            '<path d="M300 720 Q330 600 350 480 H370 Q390 600 420 720Z" fill="#d9c3a0"/>'
            '<path d="M320 720 Q340 620 352 500" stroke="#bfa57e" stroke-width="4" fill="none"/>'
            '<g fill="#3f8446">' + "".join(f'<path d="M{x} 560 q6 -22 12 0z"/>' for x in range(20, 700, 46)) + '</g>')
    arch = ('<path d="M210 640 V330 Q210 170 360 170 Q510 170 510 330 V640" fill="none" stroke="url(#wood)" stroke-width="26"/>'
            '<path d="M250 640 V340 Q250 215 360 215 Q470 215 470 340 V640" fill="none" stroke="#8a5a34" stroke-width="14"/>'
            + "".join(f'<line x1="{210 if i % 2 else 250}" y1="{360 + i * 50}" x2="{250 if i % 2 else 210}" y2="{385 + i * 50}" stroke="#9a6a40" stroke-width="6"/>' for i in range(6))
            + "".join(f'<line x1="{470 if i % 2 else 510}" y1="{360 + i * 50}" x2="{510 if i % 2 else 470}" y2="{385 + i * 50}" stroke="#9a6a40" stroke-width="6"/>' for i in range(6))
            + '<rect x="196" y="630" width="68" height="20" rx="6" fill="#6a3f22"/><rect x="456" y="630" width="68" height="20" rx="6" fill="#6a3f22"/>')
    vines = ('<g fill="none" stroke="#2f7d3b" stroke-width="8" stroke-linecap="round">'
             '<path d="M220 640 Q190 560 230 500 T220 380 Q220 260 300 200 T420 195 Q500 230 500 330 T490 470 Q520 560 495 640"/>'
             '<path d="M240 600 Q270 520 238 450 T250 330"/><path d="M480 600 Q450 520 482 450 T470 330"/></g>'
             '<g fill="#5dbb57">' + "".join(
                 f'<ellipse cx="{x}" cy="{y}" rx="16" ry="9" transform="rotate({r} {x} {y})"/>'
                 for x, y, r in [(205, 560, 30), (235, 500, -20), (215, 430, 40), (228, 360, -30), (250, 280, 20),
                                 (300, 205, -10), (360, 185, 0), (420, 200, 15), (480, 260, -35), (500, 340, 30),
                                 (485, 420, -25), (505, 500, 35), (490, 580, -15), (262, 470, 50), (462, 470, -50)]) + '</g>')
    roses = "".join(
        f'<g transform="translate({x} {y})"><circle r="19" fill="{c}"/><circle r="12" fill="{d}"/>'
        f'<path d="M-7 -2 Q0 -10 7 -2 Q0 6 -7 -2" fill="{c}"/><circle r="4" fill="#ffd0dc"/></g>'
        for x, y, c, d in [(232, 520, "#e8456b", "#b82a4f"), (218, 400, "#ff7b9c", "#d84a72"),
                           (262, 265, "#e8456b", "#b82a4f"), (330, 196, "#ff7b9c", "#d84a72"),
                           (392, 190, "#e8456b", "#b82a4f"), (458, 232, "#ff7b9c", "#d84a72"),
                           (498, 380, "#e8456b", "#b82a4f"), (496, 540, "#ff7b9c", "#d84a72"),
                           (250, 330, "#ffb3c6", "#ff7b9c"), (470, 460, "#ffb3c6", "#ff7b9c")])
    beds = ('<ellipse cx="100" cy="640" rx="90" ry="34" fill="#5a3a24"/><ellipse cx="620" cy="640" rx="90" ry="34" fill="#5a3a24"/>'
            + "".join(
                f'<g><line x1="{x}" y1="640" x2="{x}" y2="{y}" stroke="#2f7d3b" stroke-width="5"/>'
                f'<path d="M{x - 12} {y} Q{x} {y - 30} {x + 12} {y} Q{x} {y + 10} {x - 12} {y}" fill="{c}"/></g>'
                for x, y, c in [(40, 590, "#ffdb7a"), (70, 575, "#f2694f"), (100, 585, "#b9a6ff"), (130, 572, "#ffdb7a"),
                                (160, 592, "#f2694f"), (560, 590, "#b9a6ff"), (590, 575, "#ffdb7a"), (620, 585, "#f2694f"),
                                (650, 572, "#b9a6ff"), (680, 592, "#ffdb7a")]))
    finish = ('<g><rect x="300" y="600" width="120" height="14" rx="5" fill="#7a4a2a"/>'
              '<rect x="300" y="578" width="120" height="12" rx="5" fill="#9a6a40"/>'
              '<rect x="308" y="612" width="10" height="34" fill="#5a3420"/><rect x="402" y="612" width="10" height="34" fill="#5a3420"/></g>'
              + "".join(f'<g transform="translate({x} {y})"><line y1="-70" y2="0" stroke="#3b3b4f" stroke-width="5"/>'
                        f'<circle cy="-78" r="26" fill="#ffdb7a" opacity="0.35"/><rect x="-11" y="-92" width="22" height="28" rx="6" fill="#ffe6a8" stroke="#b9720f" stroke-width="3"/></g>'
                        for x, y in [(150, 560), (570, 560)])
              + "".join(f'<g transform="translate({x} {y}) rotate({r})"><path d="M0 0 q-18 -20 -22 2 q10 12 22 -2z" fill="{c}"/>'
                        f'<path d="M0 0 q18 -20 22 2 q-10 12 -22 -2z" fill="{c}"/></g>'
                        for x, y, r, c in [(140, 300, -15, "#b9a6ff"), (590, 250, 20, "#ffdb7a"), (360, 120, 5, "#ffa38f")]))
    return defs, [(0, 0, S, S, base), (180, 150, 360, 510, arch), (180, 165, 360, 495, vines),
                  (190, 165, 335, 400, roses), (0, 545, S, 135, beds), (100, 90, 520, 570, finish)]


def hedge_maze():
    defs = (lin("sky2", [(0, "#6fb6ff"), (1, "#cfe9ff")]) + lin("grass", [(0, "#7cc96a"), (1, "#4f9a52")]) +
            lin("hedge", [(0, "#3f9a4f"), (1, "#246b35")]) + lin("water", [(0, "#9fe8ff"), (1, "#3fa6d8")]))
    base = (f'<rect width="{S}" height="{S}" rx="48" fill="url(#sky2)"/>'
            '<g fill="#ffffff" opacity="0.85"><ellipse cx="140" cy="110" rx="70" ry="22"/><ellipse cx="180" cy="95" rx="44" ry="24"/>'
            '<ellipse cx="540" cy="150" rx="80" ry="20"/><ellipse cx="580" cy="136" rx="40" ry="20"/></g>'
            '<g fill="#3d7d4a">' + "".join(f'<circle cx="{x}" cy="{250 + (x % 3) * 6}" r="{34 + x % 20}"/>' for x in range(0, 740, 60)) + '</g>'
            '<path d="M0 260 H720 V720 H0Z" fill="url(#grass)"/>'
            '<path d="M60 300 H660 L700 690 H20Z" fill="#e6d6b0"/>')
    outer = ('<g fill="url(#hedge)" stroke="#1d5a2c" stroke-width="4">'
             '<path d="M60 300 H660 L664 336 H56Z"/><path d="M56 336 H92 L60 690 H20Z"/><path d="M628 336 H664 L700 690 H660Z"/>'
             '<path d="M20 660 H300 V690 H20Z"/><path d="M420 660 H700 V690 H420Z"/></g>')
    inner = ('<g fill="url(#hedge)" stroke="#1d5a2c" stroke-width="4">'
             '<path d="M140 380 H580 V406 H140Z"/><path d="M140 406 H166 V600 H140Z"/><path d="M554 406 H580 V600 H554Z"/>'
             '<path d="M166 574 H300 V600 H166Z"/><path d="M420 574 H554 V600 H420Z"/>'
             '<path d="M230 460 H300 V484 H230Z"/><path d="M420 460 H490 V484 H420Z"/></g>')
    fountain = ('<ellipse cx="360" cy="530" rx="90" ry="30" fill="#9aa7b8"/><ellipse cx="360" cy="522" rx="78" ry="22" fill="url(#water)"/>'
                '<rect x="348" y="440" width="24" height="80" fill="#b8c3d1"/><ellipse cx="360" cy="444" rx="40" ry="12" fill="#9aa7b8"/>'
                '<ellipse cx="360" cy="440" rx="32" ry="8" fill="url(#water)"/>'
                '<g fill="none" stroke="#cfefff" stroke-width="5" stroke-linecap="round"><path d="M360 436 Q330 400 316 440"/>'
                '<path d="M360 436 Q390 400 404 440"/><path d="M360 436 V404"/></g>'
                '<g fill="#ffffff"><circle cx="330" cy="515" r="4"/><circle cx="395" cy="525" r="3"/></g>')
    topiary = "".join(
        f'<g transform="translate({x} {y})"><rect x="-6" y="-10" width="12" height="40" fill="#7a4a2a"/>'
        f'<rect x="-24" y="26" width="48" height="22" rx="4" fill="#c96a3f"/>'
        f'<circle cy="-34" r="30" fill="url(#hedge)" stroke="#1d5a2c" stroke-width="3"/>'
        f'<circle cy="-80" r="18" fill="url(#hedge)" stroke="#1d5a2c" stroke-width="3"/></g>'
        for x, y in [(110, 270), (610, 270), (250, 655), (470, 655)])
    finish = ('<g><path d="M330 300 V240" stroke="#6a3f22" stroke-width="6"/><path d="M330 240 L380 254 L330 268Z" fill="#f2694f"/></g>'
              + "".join(f'<g transform="translate({x} {y})" fill="#3b3b4f"><path d="M0 0 q-12 -10 -22 -2 q10 -2 22 2z"/>'
                        f'<path d="M0 0 q12 -10 22 -2 q-10 -2 -22 2z"/></g>' for x, y in [(200, 170), (260, 140), (470, 190)])
              + "".join(f'<circle cx="{x}" cy="{y}" r="8" fill="{c}"/>'
                        for x, y, c in [(200, 420, "#ffa38f"), (215, 430, "#ffdb7a"), (505, 420, "#b9a6ff"), (520, 432, "#ffa38f"),
                                        (330, 640, "#ffdb7a"), (390, 640, "#ffa38f"), (360, 630, "#b9a6ff")]))
    return defs, [(0, 0, S, S, base), (16, 296, 690, 400, outer), (136, 376, 448, 228, inner),
                  (266, 396, 188, 168, fountain), (70, 180, 580, 500, topiary), (180, 120, 360, 530, finish)]


def glasshouse():
    defs = (lin("night", [(0, "#0b1527"), (0.6, "#1b3052"), (1, "#2d4a70")]) + lin("soil", [(0, "#2b3a2e"), (1, "#17221a")]) +
            lin("glass", [(0, "#9fe8ff"), (1, "#5fa8d8")]) + rad("glow", [(0, "#ffe6a8", 0.9), (1, "#ffdb7a", 0)]))
    base = (f'<rect width="{S}" height="{S}" rx="48" fill="url(#night)"/>'
            '<g fill="#f7f0e1">' + "".join(f'<circle cx="{(i * 137) % 700 + 10}" cy="{(i * 71) % 300 + 20}" r="{1.5 + i % 3}"/>' for i in range(40)) + '</g>'
            '<circle cx="590" cy="110" r="46" fill="#f7f0e1"/><circle cx="608" cy="98" r="40" fill="#1b3052"/>'
            '<path d="M0 560 Q360 520 720 560 V720 H0Z" fill="url(#soil)"/>')
    frame = ('<g fill="none" stroke="#e6eef7" stroke-width="10" stroke-linejoin="round">'
             '<path d="M140 580 V360 Q140 220 360 180 Q580 220 580 360 V580Z"/>'
             '<path d="M250 580 V300 Q250 220 360 200"/><path d="M470 580 V300 Q470 220 360 200"/><path d="M360 180 V580"/>'
             '<path d="M140 420 H580"/><path d="M140 500 H580"/></g>'
             '<path d="M330 580 V520 Q360 496 390 520 V580Z" fill="#93a7c7"/>')
    panes = ('<g fill="url(#glass)" opacity="0.35">'
             '<path d="M145 415 V360 Q145 228 355 186 V415Z"/><path d="M365 186 Q575 228 575 360 V415 H365Z"/>'
             '<rect x="145" y="425" width="210" height="70"/><rect x="365" y="425" width="210" height="70"/>'
             '<rect x="145" y="505" width="180" height="70"/><rect x="395" y="505" width="180" height="70"/></g>'
             '<g stroke="#ffffff" stroke-width="5" opacity="0.5"><path d="M180 350 L230 300"/><path d="M420 240 L460 220"/></g>')
    plants = ('<g fill="#2f7d3b">' + "".join(
        f'<path d="M{x} 575 Q{x - 30} {y + 40} {x - 60} {y} Q{x - 10} {y + 10} {x} 575Z"/>'
        f'<path d="M{x} 575 Q{x + 30} {y + 40} {x + 60} {y} Q{x + 10} {y + 10} {x} 575Z"/>'
        f'<path d="M{x} 575 Q{x - 6} {y - 10} {x} {y - 40} Q{x + 6} {y - 10} {x} 575Z"/>'
        for x, y in [(200, 430), (300, 380), (420, 360), (520, 430)]) + '</g>'
        '<g fill="#5dbb57">' + "".join(f'<ellipse cx="{x}" cy="{y}" rx="22" ry="10" transform="rotate({r} {x} {y})"/>'
                                       for x, y, r in [(180, 540, -30), (260, 520, 25), (350, 500, -15), (460, 520, 30), (545, 540, -25)]) + '</g>')
    lights = ("".join(f'<g transform="translate({x} {y})"><circle r="60" fill="url(#glow)"/><line y1="-40" y2="-12" stroke="#e6eef7" stroke-width="3"/>'
                      f'<circle r="12" fill="#ffe6a8" stroke="#b9720f" stroke-width="3"/></g>'
                      for x, y in [(250, 300), (470, 300), (360, 250)]) +
              '<rect x="145" y="505" width="430" height="70" fill="#ffdb7a" opacity="0.18"/>')
    finish = ("".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e9ffb0" opacity="0.9"/><circle cx="{x}" cy="{y}" r="{r * 3}" fill="#e9ffb0" opacity="0.15"/>'
                      for x, y, r in [(90, 460, 4), (640, 420, 5), (110, 300, 3), (620, 300, 4), (560, 620, 4), (160, 640, 3)]) +
              "".join(f'<g transform="translate({x} 640)"><path d="M-26 -30 H26 L18 10 H-18Z" fill="#c96a3f"/>'
                      f'<circle cy="-40" r="16" fill="{c}"/><circle cx="-16" cy="-34" r="11" fill="{c}"/><circle cx="16" cy="-34" r="11" fill="{c}"/></g>'
                      for x, c in [(80, "#ffa38f"), (640, "#b9a6ff")]) +
              '<g fill="#ffdb7a">' + "".join(f'<circle cx="{x}" cy="{680 - (x % 5) * 4}" r="6"/>' for x in range(240, 500, 40)) + '</g>')
    return defs, [(0, 0, S, S, base), (130, 170, 460, 420, frame), (140, 180, 440, 400, panes),
                  (135, 310, 450, 275, plants), (185, 185, 350, 395, lights), (40, 270, 640, 430, finish)]


CHAPTERS = {"rose_arbour": rose_arbour, "hedge_maze": hedge_maze, "glasshouse": glasshouse}


def chapter_layout(folder, boxes, step):
    nodes = []
    for k in range(step + 1):
        x, y, w, h, _ = boxes[k]
        # The layout is drawn at half scale, so it is laid out at twice the picture's size.
        cx, cy = (x + w / 2 - S / 2) * 2, (S / 2 - (y + h / 2)) * 2
        nodes.append(f'    <node name="Layer{k}" pos="{cx:g} {cy:g}" size="{w * 2} {h * 2}" hittable="false">'
                     f'<Image sprite="activity201/{folder}_{k}" raycast="false"/></node>')
    return ("<!-- The garden as it stands after " + str(step) + " steps of tending. -->\n<layout>\n"
            f'  <node name="Chapter" size="{S * 2} {S * 2}" hittable="false">\n' + "\n".join(nodes) +
            "\n  </node>\n</layout>\n")


# ---- the interface pictures and the board's elements

def shears(metal, edge, ring, scale=1.0, cx=50, cy=50):
    return (f'<g transform="translate({cx} {cy}) scale({scale}) rotate(-40)">'
            f'<path d="M-4 -4 L-8 -40 Q-2 -46 4 -40 L6 -2Z" fill="{metal}" stroke="{edge}" stroke-width="2.5"/>'
            f'<path d="M4 -4 L14 -38 Q20 -40 22 -32 L8 2Z" fill="{metal}" stroke="{edge}" stroke-width="2.5" opacity="0.92"/>'
            f'<circle cx="-10" cy="20" r="11" fill="none" stroke="{ring}" stroke-width="7"/>'
            f'<circle cx="12" cy="18" r="11" fill="none" stroke="{ring}" stroke-width="7"/>'
            f'<path d="M-4 6 L-8 10 M6 6 L8 8" stroke="{ring}" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="1" cy="-1" r="4" fill="{edge}"/></g>')


TILE = ('<rect width="100" height="100" rx="15" fill="{d}"/><rect width="100" height="93" rx="15" fill="url(#tf)"/>'
        '<rect x="6" y="5.6" width="88" height="35" rx="12" fill="#ffffff" fill-opacity="0.25"/>')

GRADES = [  # metal, edge, ring (elementary bronze, intermediate silver, advanced gold)
    ("#f0b27a", "#8a4f22", "#c96a3f"),
    ("#eef3fa", "#5d6b80", "#8570e6"),
    ("#ffe6a8", "#b9720f", "#f6ae2d"),
]


def block(grade, disabled):
    metal, edge, ring = ("#b9c0cc", "#5f6b80", "#8893a6") if disabled else GRADES[grade]
    top, mid, dark = ("#8893a6", "#5f6b80", "#3c4557") if disabled else ("#5fe0d0", "#22b3ab", "#11797c")
    defs = lin("tf", [(0, top), (0.42, mid), (1, mid)])
    spark = "" if disabled or grade < 2 else '<path d="M80 14 l3 8 8 3 -8 3 -3 8 -3 -8 -8 -3 8 -3z" fill="#ffffff"/>'
    body = TILE.format(d=dark) + shears(metal, edge, ring, 0.95, 50, 47) + spark
    if disabled:
        body = f'<g opacity="0.75">{body}</g>'
    return svg(100, 100, body, defs=defs)


def ui_pictures():
    item = svg(120, 120, '<circle cx="60" cy="60" r="54" fill="#ffdb7a" opacity="0.25"/>' + shears("#eef3fa", "#5d6b80", "#f2694f", 1.25, 60, 60))
    title = svg(760, 150, '<path d="M40 30 H720 L690 75 L720 120 H40 L70 75Z" fill="#5dbb57" stroke="#2f7d3b" stroke-width="6"/>'
                '<path d="M80 40 H680 L660 75 L680 110 H80 L100 75Z" fill="#a4e88a" opacity="0.45"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="{c}"/>' for x, y, c in
                          [(60, 30, "#ffa38f"), (78, 22, "#ffdb7a"), (700, 30, "#b9a6ff"), (682, 22, "#ffa38f")]),
                defs="")
    defs = lin("pushsky", [(0, "#a8508a"), (1, "#ffc98a")])
    push = svg(520, 360, '<rect width="520" height="360" rx="36" fill="url(#pushsky)"/>'
               '<path d="M0 240 Q260 200 520 240 V360 H0Z" fill="#4f9a52"/>'
               '<path d="M150 330 V180 Q150 90 260 90 Q370 90 370 180 V330" fill="none" stroke="#8a5a34" stroke-width="18"/>'
               + "".join(f'<circle cx="{x}" cy="{y}" r="16" fill="{c}"/>' for x, y, c in
                         [(160, 200, "#e8456b"), (200, 110, "#ff7b9c"), (300, 100, "#e8456b"), (362, 190, "#ff7b9c"), (250, 92, "#ffb3c6")])
               + shears("#eef3fa", "#5d6b80", "#f2694f", 2.2, 260, 250), defs=defs)
    defs = lin("ent", [(0, "#a4e88a"), (1, "#2f7d3b")])
    entrance = svg(200, 200, '<rect x="10" y="10" width="180" height="180" rx="40" fill="url(#ent)" stroke="#1d5a2c" stroke-width="6"/>'
                   + "".join(f'<circle cx="{x}" cy="{y}" r="18" fill="{c}"/><circle cx="{x}" cy="{y}" r="7" fill="#ffd0dc"/>'
                             for x, y, c in [(52, 58, "#e8456b"), (150, 62, "#ff7b9c"), (148, 150, "#e8456b")])
                   + shears("#eef3fa", "#5d6b80", "#f2694f", 1.3, 96, 110), defs=defs)
    shine = svg(200, 200, '<path d="M30 150 L150 30 L175 30 L55 150Z" fill="#ffffff" opacity="0.45"/>'
                '<path d="M70 170 L180 60 L188 70 L80 176Z" fill="#ffffff" opacity="0.3"/>')
    return {"item_1": item, "board_title": title, "push_pic": push, "entrance_pic": entrance, "entrance_pic_shinny": shine}


def main(root):
    root = Path(root)
    chapters = root / "Texture" / "Chapters"
    chapters.mkdir(parents=True, exist_ok=True)
    for folder, make in CHAPTERS.items():
        defs, boxes = make()
        for k, (x, y, w, h, body) in enumerate(boxes):
            (chapters / f"{folder}_{k}.svg").write_text(svg(w, h, body, view=(x, y, w, h), defs=defs))
        layouts = root / "Prefab" / "Chapters" / folder
        layouts.mkdir(parents=True, exist_ok=True)
        for step in range(len(boxes)):
            (layouts / f"{step}.xml").write_text(chapter_layout(folder, boxes, step))
    blocks = root / "Texture" / "Blocks"
    blocks.mkdir(parents=True, exist_ok=True)
    for grade in range(3):
        (blocks / f"block_item_{grade + 1}.svg").write_text(block(grade, False))
        (blocks / f"block_item_{grade + 1}_disable.svg").write_text(block(grade, True))
    ui = root / "Texture" / "UI"
    ui.mkdir(parents=True, exist_ok=True)
    for name, text in ui_pictures().items():
        (ui / f"{name}.svg").write_text(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/activity/201")
