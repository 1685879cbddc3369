"""The nail studio's sprites (nail_*): the salon, the girl's hand and its zoomed finger in the three
skins, the nail and its long, cut and polished looks, the cutter, file and polish brush, the trays,
the circles that choose a nail, and the polish, sticker and gem pictures of the grids.
Run: python3 tools/art/nails/nails.py (writes assets/sprites/, or $SPRITE_OUT).
Same palette and outline rules as the menus and the bath (docs/ui-art.md)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from lib import *  # noqa: E402,F401
from misc import CLOUD_OUT, CLOUD_SHADE, butterfly, flower  # noqa: E402

OW = 6.0
# The girls' skins (tools/art/girl/gen_girl.py): fill, shade, outline; index = girl index.
SKINS = [("#ffe3d1", "#f9c9b1", "#e2a086"), ("#e8b48f", "#d89b74", "#b97752"), ("#9a6243", "#854f33", "#653a24")]
NAIL = dict(fill="#ffd6de", shade="#f7b9c6", line="#e09aab")
SILVER_BASE, SILVER_MID, SILVER_DARK = "#eef0fa", "#d3d7ee", "#9096c4"


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def gloss(x, y, rx, ry, rot=-30, op=0.8):
    return ellipse(0, 0, rx, ry, fill=WHITE, opacity=op, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")


# ---------------- the room ----------------

def nail_bg():
    """2400x1400 with 200 px of bleed; the design area is y 0..1000. The counter top runs at
    y 760, where the cushion, the trays and the props cart stand."""
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    d.add(rect(0, top, 2400, 800 - top, fill=d.lin([(0, "#fdeaf4"), (1, "#f6dcf2")], 0, top, 0, 800)))
    for x in range(-40, 2400, 160):  # soft stripes
        d.add(rect(x, top, 70, 800 - top, fill=WHITE, opacity=0.35))
    # Scalloped pelmet along the top.
    for x in range(0, 2400, 120):
        d.add(path(f"M{x} -200 L{x + 120} -200 L{x + 120} 30 Q{x + 60} 100 {x} 30 Z", fill=PINK["base"],
                   **st(PINK["dark"], 5)))
        d.add(circle(x + 60, 58, 9, fill=WHITE, opacity=0.9))
    # A round mirror with bulbs, up the middle-left, behind the girl.
    mx, my = 560, 330
    d.add(circle(mx, my, 210, fill=BUTTER["base"], **st(BUTTER["dark"], 7)))
    d.add(circle(mx, my, 176, fill=d.lin([(0, "#e7f6ff"), (1, "#fdf2ff")], 0, my - 176, 0, my + 176),
                 **st(BUTTER["dark"], 5)))
    d.add(path(f"M{mx - 110} {my - 60} L{mx - 30} {my - 140}", stroke=WHITE, stroke_width=22, stroke_linecap="round",
               opacity=0.8))
    d.add(path(f"M{mx - 90} {my + 10} L{mx + 10} {my - 90}", stroke=WHITE, stroke_width=10, stroke_linecap="round",
               opacity=0.7))
    for i in range(12):
        a = math.radians(i * 30)
        d.add(circle(mx + 193 * math.cos(a), my + 193 * math.sin(a), 13, fill=BUTTER["light"], **st(BUTTER["dark"], 3)))
    # Shelves of polish bottles on the right.
    for row, y in enumerate((220, 430)):
        d.add(rect(1560, y, 640, 26, 12, fill=LILAC["base"], **st(LILAC["dark"], 5)))
        cols = (PINK, CORAL, LILAC, SKY, MINT, BUTTER, PEACH)
        for k in range(7):
            x = 1600 + k * 86
            c = cols[(k + row * 3) % 7]
            h = 70 + (k * 13 + row * 7) % 30
            d.add(rect(x, y - h, 56, h, 16, fill=c["mid"], **st(c["dark"], 4)))
            d.add(rect(x + 16, y - h - 40, 24, 44, 8, fill=LILAC["deep"], opacity=0.85))
            d.add(gloss(x + 16, y - h + 24, 6, 14, 0, 0.7))
    # A framed heart and sparkles to the left of the mirror, a flower in a vase right of it.
    d.add(sparkle(d, 930, 170, 26))
    d.add(sparkle(d, 1080, 300, 18))
    d.add(sparkle(d, 220, 640, 16))
    fx, fy = 1020, 150
    d.add(rect(fx - 110, fy - 90, 220, 180, 26, fill=MINT["base"], **st(MINT["dark"], 6)))
    d.add(rect(fx - 84, fy - 64, 168, 128, 16, fill=WHITE))
    d.add(path(heart_d(fx, fy + 4, 80), fill=PINK["mid"], **st(PINK["dark"], 5)))
    d.add(rect(0, 760, 2400, bottom - 760, fill=PINK["mid"]))  # under the counter, for the bleed
    d.save("nail_bg")


def nail_counter():
    """The counter in front of the girl, 2400x480: its top edge at y 20 (drawn over her waist)."""
    d = Doc(2400, 480)
    d.add(rect(0, 40, 2400, 440, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 40, 0, 480)))
    d.add(rect(-20, 20, 2440, 48, 20, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 20, 0, 68), **st(PINK["dark"], 6)))
    for x in range(60, 2400, 180):
        d.add(path(heart_d(x, 180, 30), fill=WHITE, opacity=0.55))
    for x in range(150, 2400, 360):
        d.add(rect(x, 100, 200, 150, 30, fill="none", stroke=PINK["dark"], stroke_width=5, opacity=0.45))
        d.add(circle(x + 100, 175, 10, fill=PINK["dark"], opacity=0.5))
    d.save("nail_counter")


def nail_cushion():
    d = Doc(640, 240)
    d.add(soft_shadow(d, 320, 210, 300, 24))
    d.add(path("M40 90 Q30 40 100 44 L540 44 Q610 40 600 90 L600 160 Q612 210 540 206 L100 206 Q28 210 40 160 Z",
               fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, 44, 0, 206), **st(LILAC["dark"], 7)))
    d.add(path("M80 70 Q320 52 560 70", fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.6))
    for x in (140, 320, 500):
        d.add(circle(x, 130, 9, fill=LILAC["dark"]))
        d.add(path(f"M{x - 40} 110 Q{x} 130 {x - 40} 150 M{x + 40} 110 Q{x} 130 {x + 40} 150", fill="none",
                   stroke=LILAC["dark"], stroke_width=4, opacity=0.5))
    for x in (40, 600):
        d.add(circle(x, 125, 16, fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.save("nail_cushion")


# ---------------- the hand ----------------

# Fingers of the hand sprite (480x600, y down): base centre, tip centre, half width. The nails
# sit at the tips; scenes place the nail objects at NAIL_AT (local units from the sprite centre).
FINGERS = [((150, 330), (128, 118), 31), ((220, 300), (214, 74), 33), ((290, 300), (300, 96), 32),
           ((352, 330), (380, 162), 27)]
THUMB = ((150, 420), (58, 318), 31)


def finger_nail_spot(i):
    (bx, by), (tx, ty), w = FINGERS[i]
    L = math.hypot(tx - bx, ty - by)
    ux, uy = (tx - bx) / L, (ty - by) / L
    cx, cy = tx - ux * w * 0.95, ty - uy * w * 0.95
    angle = math.degrees(math.atan2(ux, -uy))
    return cx, cy, angle, w


def capsule_d(b, t, w):
    (bx, by), (tx, ty) = b, t
    L = math.hypot(tx - bx, ty - by)
    ux, uy = (tx - bx) / L, (ty - by) / L
    nx, ny = -uy, ux
    p = lambda x, y: f"{f(x)} {f(y)}"  # noqa: E731
    return (f"M{p(bx + nx * w, by + ny * w)} L{p(tx + nx * w, ty + ny * w)} "
            f"A{f(w)} {f(w)} 0 0 0 {p(tx - nx * w, ty - ny * w)} L{p(bx - nx * w, by - ny * w)} Z")


def nail_hand(i):
    skin, shade, line_ = SKINS[i]
    d = Doc(480, 600)
    sk = dict(fill=skin, **st(line_, 5))
    # the sleeve's puffy cuff ends the arm at the bottom
    d.add(path(capsule_d(THUMB[0], THUMB[1], THUMB[2]), **sk))
    for b, t, w in FINGERS:
        d.add(path(capsule_d(b, t, w), **sk))
    d.add(path("M110 300 Q240 250 390 300 Q420 420 370 520 L170 540 Q100 450 110 300 Z", **sk))
    # cover the seams inside the outline
    for b, t, w in FINGERS:
        d.add(path(capsule_d(b, ((b[0] + t[0]) / 2, (b[1] + t[1]) / 2), w - 3), fill=skin))
    d.add(path(capsule_d(THUMB[0], ((THUMB[0][0] * 2 + THUMB[1][0]) / 3, (THUMB[0][1] * 2 + THUMB[1][1]) / 3),
                         THUMB[2] - 3), fill=skin))
    d.add(path("M116 310 Q240 262 386 310 Q412 420 366 514 L174 532 Q108 448 116 310 Z", fill=skin))
    d.add(path("M160 500 Q260 470 356 490 L360 520 L172 534 Z", fill=shade, opacity=0.6))
    # knuckle creases and a thumb nail drawn in
    for k, ((bx, by), (tx, ty), w) in enumerate(FINGERS):
        mx, my = bx + (tx - bx) * 0.45, by + (ty - by) * 0.45
        d.add(path(f"M{f(mx - w * 0.45)} {f(my)} Q{f(mx)} {f(my + 7)} {f(mx + w * 0.45)} {f(my)}", fill="none",
                   stroke=line_, stroke_width=3, stroke_linecap="round", opacity=0.55))
        d.add(ellipse(bx + (tx - bx) * 0.08, by + (ty - by) * 0.08 + 6, w * 0.5, 7, fill=shade, opacity=0.6))
    tx, ty = THUMB[1]
    d.add(ellipse(tx + 10, ty + 14, 16, 20, fill=NAIL["fill"], transform=f"rotate(-40 {tx + 10} {ty + 14})",
                  **st(NAIL["line"], 3)))
    # cuff
    d.add(path("M140 520 Q260 490 390 514 Q404 560 392 600 L150 600 Q132 560 140 520 Z",
               fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 500, 0, 600), **st(PINK["dark"], 6)))
    for x in (190, 260, 330):
        d.add(circle(x, 556, 9, fill=WHITE, opacity=0.85))
    d.save(f"nail_hand{i}")


def nail_finger(i):
    """The zoomed finger: 360x900, tip up, a sleeve at the bottom; its nail (the backNail
    object) sits at (180, 205)."""
    skin, shade, line_ = SKINS[i]
    d = Doc(360, 900)
    d.add(path("M60 800 L60 200 A120 120 0 0 1 300 200 L300 800 Z", fill=skin, **st(line_, 7)))
    d.add(path("M252 260 L252 740", stroke=shade, stroke_width=30, stroke_linecap="round", opacity=0.7))
    d.add(path("M20 740 Q180 700 340 740 L350 900 L10 900 Z",
               fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 720, 0, 900), **st(PINK["dark"], 7)))
    for x in (100, 180, 260):
        d.add(circle(x, 800, 14, fill=WHITE, opacity=0.85))
    for y in (470, 500):
        d.add(path(f"M110 {y} Q180 {y + 16} 250 {y}", fill="none", stroke=line_, stroke_width=5, stroke_linecap="round",
                   opacity=0.5))
    d.add(path("M96 362 Q180 396 264 362", fill="none", stroke=shade, stroke_width=10, stroke_linecap="round",
               opacity=0.7))
    d.add(gloss(105, 130, 14, 34, 25, 0.35))
    d.save(f"nail_finger{i}")


def nail_shape_d(w=60, h=76, top=4, bottom=70):
    """The nail: an oval tip rounded at the top, a soft cuticle curve at the bottom."""
    cx = w / 2
    return (f"M{f(cx - 24)} {f(bottom - 8)} L{f(cx - 26)} {f(top + 24)} Q{f(cx - 26)} {f(top)} {f(cx)} {f(top)} "
            f"Q{f(cx + 26)} {f(top)} {f(cx + 26)} {f(top + 24)} L{f(cx + 24)} {f(bottom - 8)} "
            f"Q{f(cx)} {f(bottom + 4)} {f(cx - 24)} {f(bottom - 8)} Z")


def nail_nail():
    d = Doc(60, 76)
    d.add(path(nail_shape_d(), fill=d.lin([(0, "#fff0f3"), (1, NAIL["fill"])], 0, 4, 0, 70), **st(NAIL["line"], 3.5)))
    d.add(path("M14 56 Q30 64 46 56", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.8))
    d.add(gloss(20, 24, 4, 11, 10, 0.85))
    d.save("nail_nail")


def nail_nail_long():
    """The overgrown nail, 60x116: the nail's own base (its bottom 76 px) with a long pale tip."""
    d = Doc(60, 116)
    d.add(path("M6 102 L4 30 Q4 2 30 2 Q56 2 56 30 L54 102 Q30 114 6 102 Z",
               fill=d.lin([(0, "#fffdf7"), (0.45, "#fff6ec"), (0.5, NAIL["fill"]), (1, NAIL["fill"])], 0, 2, 0, 110),
               **st(NAIL["line"], 3.5)))
    d.add(path("M6 52 Q30 44 54 52", fill="none", stroke="#efd6c8", stroke_width=4, stroke_linecap="round"))
    for x, y in ((18, 20), (40, 28), (28, 12)):
        d.add(circle(x, y, 3, fill="#e9d9c4", opacity=0.8))
    d.add(gloss(16, 34, 4, 14, 8, 0.8))
    d.save("nail_nail_long")


def nail_nail_rough():
    """The freshly cut nail's rough edge, drawn over the nail's top (60x76); the file fades it."""
    d = Doc(60, 76)
    pts = "M5 30 L8 20 L12 24 L16 12 L21 18 L26 8 L31 15 L36 7 L41 16 L46 10 L50 22 L54 18 L55 30 Q30 22 5 30 Z"
    d.add(path(pts, fill="#fffaf0", **st("#d9b8a6", 3)))
    for x, y in ((14, 22), (30, 14), (45, 19)):
        d.add(circle(x, y, 2, fill="#caa896"))
    d.save("nail_nail_rough")


POLISH = [PINK, CORAL, LILAC, SKY, MINT, BUTTER]


def nail_polish(k):
    c = POLISH[k]
    d = Doc(60, 76)
    d.add(path(nail_shape_d(), fill=d.lin([(0, c["base"]), (1, c["dark"])], 0, 4, 0, 70), **st(c["deep"], 3.5)))
    if k == 5:  # golden glitter
        rnd = random.Random(11)
        for _ in range(14):
            d.add(circle(rnd.uniform(12, 48), rnd.uniform(12, 62), rnd.uniform(1.5, 3), fill=WHITE, opacity=0.9))
    if k == 2:  # lilac with a white tip
        d.add(path("M4 26 Q4 4 30 4 Q56 4 56 26 Q30 18 4 26 Z", fill=WHITE, opacity=0.9))
    d.add(gloss(20, 24, 4.5, 12, 10, 0.85))
    d.add(circle(40, 20, 2.5, fill=WHITE, opacity=0.9))
    d.save(f"nail_polish{k}")


def nail_bottle(k):
    """A polish bottle of each colour, for the category button and the grid's background."""
    c = POLISH[k]
    d = Doc(100, 130)
    d.add(rect(38, 4, 24, 44, 8, fill=LILAC["deep"], **st("#5e3f86", 3)))
    d.add(gloss(45, 16, 3, 10, 0, 0.6))
    d.add(path(round_poly_d([(16, 48), (84, 48), (92, 124), (8, 124)], 20),
               fill=d.lin([(0, c["base"]), (1, c["dark"])], 0, 48, 0, 124), **st(c["deep"], 4)))
    d.add(gloss(28, 72, 6, 16, 0, 0.75))
    d.add(path(heart_d(56, 92, 24), fill=WHITE, opacity=0.85))
    d.save(f"nail_bottle{k}")


# ---------------- stickers and gems (100x100, drawn for a nail and for the zoomed finger) -----

def nail_sticker(k):
    d = Doc(100, 100)
    if k == 0:
        d.add(path(heart_d(50, 52, 80), fill=d.lin([(0, PINK["base"]), (1, PINK["dark"])], 0, 12, 0, 92),
                   **st(PINK["deep"], 4)))
        d.add(gloss(34, 36, 8, 5, -30, 0.9))
    elif k == 1:
        d.add(path(star_d(50, 54, 44, 20, round_r=4), fill=d.lin([(0, BUTTER["base"]), (1, BUTTER["mid"])], 0, 10, 0, 96),
                   **st(BUTTER["deep"], 4)))
        d.add(gloss(40, 40, 6, 4, -30, 0.9))
    elif k == 2:
        d.add(flower(d, 50, 50, 80, SKY, ow=3.5))
    elif k == 3:
        d.add(butterfly(d, 50, 54, 0.6, ow=3))
    elif k == 4:  # a bow
        d.add(path("M50 50 Q20 18 8 34 Q2 56 14 72 Q30 82 50 50 Z", fill=CORAL["mid"], **st(CORAL["deep"], 4)))
        d.add(path("M50 50 Q80 18 92 34 Q98 56 86 72 Q70 82 50 50 Z", fill=CORAL["mid"], **st(CORAL["deep"], 4)))
        d.add(path("M44 56 L34 92 L46 86 L52 94 L56 58 Z", fill=CORAL["base"], **st(CORAL["deep"], 3.5)))
        d.add(circle(50, 50, 11, fill=CORAL["base"], **st(CORAL["deep"], 4)))
    else:  # a moon with a star
        d.add(path("M62 10 A40 40 0 1 0 86 76 A32 32 0 1 1 62 10 Z", fill=LILAC["base"], **st(LILAC["deep"], 4)))
        d.add(path(star_d(72, 40, 14, 6), fill=BUTTER["base"], **st(BUTTER["deep"], 2.5)))
    d.save(f"nail_sticker{k}")


def gem(d, cx, cy, r, c, facets=6):
    pts = [(cx + r * math.cos(math.radians(-90 + i * 360 / facets)),
            cy + r * math.sin(math.radians(-90 + i * 360 / facets))) for i in range(facets)]
    out = [polygon(pts, fill=d.lin([(0, c["light"]), (1, c["mid"])], 0, cy - r, 0, cy + r), **st(c["deep"], 4))]
    inner = [(cx + (x - cx) * 0.5, cy + (y - cy) * 0.5) for x, y in pts]
    out.append(polygon(inner, fill=c["base"], stroke=c["dark"], stroke_width=2.5))
    for (x1, y1), (x2, y2) in zip(pts, inner):
        out.append(line(x1, y1, x2, y2, stroke=c["dark"], stroke_width=2, opacity=0.7))
    out.append(gloss(cx - r * 0.3, cy - r * 0.35, r * 0.18, r * 0.1, -30, 0.95))
    return out


def nail_gem(k):
    d = Doc(100, 100)
    if k == 0:  # diamond
        d.add(polygon([(20, 38), (36, 16), (64, 16), (80, 38), (50, 88)],
                      fill=d.lin([(0, WHITE), (1, SKY["mid"])], 0, 16, 0, 88), **st(SKY["deep"], 4)))
        d.add(path("M20 38 L80 38 M36 16 L44 38 L50 88 L56 38 L64 16", fill="none", stroke=SKY["dark"], stroke_width=2.5))
        d.add(sparkle(d, 74, 20, 10))
    elif k == 1:
        d.add(gem(d, 50, 52, 40, PINK))
    elif k == 2:  # heart gem
        d.add(path(heart_d(50, 54, 82), fill=d.lin([(0, CORAL["light"]), (1, CORAL["dark"])], 0, 14, 0, 94),
                   **st(CORAL["deep"], 4)))
        d.add(path(heart_d(50, 50, 44), fill=CORAL["base"], opacity=0.8))
        d.add(gloss(34, 34, 8, 4, -30, 0.95))
    elif k == 3:  # three pearls
        for x, y in ((30, 62), (70, 62), (50, 32)):
            d.add(circle(x, y, 20, fill=d.rad([(0, WHITE), (1, "#efe4f7")], x - 6, y - 6, 22), **st(LILAC["dark"], 3.5)))
            d.add(circle(x - 7, y - 7, 5, fill=WHITE))
    elif k == 4:
        d.add(gem(d, 50, 50, 42, MINT, 8))
    else:  # crown
        d.add(path("M14 78 L10 30 L32 50 L50 18 L68 50 L90 30 L86 78 Z",
                   fill=d.lin([(0, BUTTER["base"]), (1, BUTTER["dark"])], 0, 18, 0, 78), **st(BUTTER["deep"], 4)))
        for x in (30, 50, 70):
            d.add(circle(x, 66, 6, fill=PINK["mid"], **st(PINK["deep"], 2.5)))
    d.save(f"nail_gem{k}")


# ---------------- tools ----------------

def nail_cutter():
    """The clipper lying along x, jaws to the left (its tip, where it cuts): 240x110. The lever
    is its own sprite (nail_cutter_lever) so that the snip clip can press it."""
    d = Doc(240, 110)
    d.add(path("M20 50 Q18 36 34 36 L200 44 Q226 46 226 60 Q226 74 200 76 L34 84 Q18 84 20 70 Z",
               fill=d.lin([(0, SILVER_BASE), (1, SILVER_MID)], 0, 36, 0, 84), **st(SILVER_DARK, 5)))
    d.add(path("M20 58 L206 60", stroke=SILVER_DARK, stroke_width=3, opacity=0.7))
    d.add(path("M14 48 L34 48 L34 72 L14 72 Q8 60 14 48 Z", fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.add(circle(196, 60, 8, fill=PINK["base"], **st(PINK["dark"], 3)))
    d.add(gloss(80, 44, 30, 4, 0, 0.9))
    d.save("nail_cutter")
    d = Doc(200, 70)
    d.add(path("M10 40 Q20 16 60 14 L180 20 Q196 22 194 34 Q192 44 176 44 L60 46 Q30 48 10 40 Z",
               fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 14, 0, 48), **st(PINK["dark"], 5)))
    d.add(path(heart_d(120, 32, 18), fill=WHITE, opacity=0.85))
    d.add(gloss(70, 24, 24, 4, 0, 0.85))
    d.save("nail_cutter_lever")


def nail_file():
    """The emery board along x, the rough end to the left: 270x70."""
    d = Doc(270, 70)
    d.add(path(round_poly_d([(10, 22), (260, 16), (260, 54), (10, 48)], 16),
               fill=d.lin([(0, MINT["base"]), (1, MINT["mid"])], 0, 16, 0, 54), **st(MINT["dark"], 5)))
    d.add(path(round_poly_d([(14, 26), (150, 23), (150, 47), (14, 44)], 10), fill=PEACH["base"]))
    rnd = random.Random(4)
    for _ in range(40):
        d.add(circle(rnd.uniform(22, 146), rnd.uniform(28, 42), rnd.uniform(1.2, 2.2), fill=PEACH["dark"], opacity=0.6))
    for x in (190, 220):
        d.add(path(heart_d(x, 36, 18), fill=WHITE, opacity=0.85))
    d.save("nail_file")


def nail_brush():
    """The polish brush along x, bristles to the right (the tip that paints), cap to the left:
    260x70."""
    d = Doc(260, 70)
    d.body.append('<g transform="translate(260 0) scale(-1 1)">')
    d.add(path("M10 35 Q30 18 70 24 L86 26 L86 44 L70 46 Q30 52 10 35 Z", fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.add(path("M18 35 Q40 28 78 30", fill="none", stroke=WHITE, stroke_width=3, opacity=0.7))
    d.add(rect(84, 22, 30, 26, 6, fill=SILVER_BASE, **st(SILVER_DARK, 4)))
    d.add(path(round_poly_d([(112, 14), (246, 8), (252, 62), (112, 56)], 14),
               fill=d.lin([(0, LILAC["mid"]), (1, LILAC["deep"])], 0, 8, 0, 62), **st("#5e3f86", 5)))
    d.add(gloss(160, 22, 30, 4, -2, 0.75))
    d.add(path(heart_d(200, 36, 20), fill=WHITE, opacity=0.8))
    d.body.append("</g>")
    d.save("nail_brush")


def nail_tray():
    d = Doc(380, 150)
    d.add(soft_shadow(d, 190, 136, 170, 12))
    d.add(path("M20 50 Q20 30 44 30 L336 30 Q360 30 360 50 L346 118 Q342 134 324 134 L56 134 Q38 134 34 118 Z",
               fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 30, 0, 134), **st(PINK["dark"], 6)))
    d.add(path("M44 52 L336 52", stroke=PINK["base"], stroke_width=10, stroke_linecap="round"))
    for x in (90, 190, 290):
        d.add(path(heart_d(x, 100, 22), fill=PINK["base"]))
    d.save("nail_tray")


# ---------------- looks on the hand and the choosing circles ----------------

def nail_dirt():
    """Muddy smudges over the hand (480x600, the hand's own canvas); the shower fades them."""
    d = Doc(480, 600)
    rnd = random.Random(9)
    spots = [(140, 200), (220, 170), (300, 200), (360, 260), (200, 380), (300, 400), (250, 300), (150, 320),
             (100, 400), (340, 340)]
    for x, y in spots:
        blobs = [(x + rnd.uniform(-14, 14), y + rnd.uniform(-10, 10), rnd.uniform(12, 22)) for _ in range(3)]
        for bx, by, r in blobs:
            d.add(circle(bx, by, r, fill="#b08a6a", opacity=0.55))
        d.add(circle(x - 4, y - 4, 5, fill="#8d6a4f", opacity=0.5))
    d.save("nail_dirt")


def nail_circle():
    """The ring that chooses a nail, 120x120: white, so the scene tints it per phase, with a
    darker rim that the tint deepens, and a twinkle."""
    d = Doc(120, 120)
    d.add(circle(60, 60, 46, fill="none", stroke="#b8b8b8", stroke_width=14))
    d.add(circle(60, 60, 46, fill="none", stroke=WHITE, stroke_width=8))
    d.add(circle(60, 60, 46, fill="none", stroke="#9a9a9a", stroke_width=3, stroke_dasharray="9 9"))
    d.add(sparkle(d, 98, 22, 14))
    d.save("nail_circle")


def nail_maskdot():
    """A patch's mask shape: a round blob (opaque area), big enough that neighbours overlap."""
    d = Doc(100, 100)
    d.add(circle(50, 50, 48, fill=WHITE))
    d.save("nail_maskdot")


def nail_zoom_bg():
    """The close-up's bubble behind the zoomed finger, 700x700."""
    d = Doc(700, 700)
    d.add(circle(350, 356, 330, fill=PINK["deep"], opacity=0.18))
    d.add(circle(350, 346, 330, fill=d.rad([(0, WHITE), (0.8, "#fff4fa"), (1, PINK["light"])], 350, 346, 330),
                 **st(PINK["base"], 12)))
    d.add(circle(350, 346, 300, fill="none", stroke=WHITE, stroke_width=8, stroke_dasharray="20 22"))
    for x, y, r in ((150, 150, 26), (560, 200, 20), (590, 480, 16), (120, 470, 14)):
        d.add(sparkle(d, x, y, r, BUTTER["mid"]))
    d.save("nail_zoom_bg")


def nail_tiles():
    """Grid and category tiles, plain and chosen (140x140)."""
    for name, edge, fill in (("nail_tile", LILAC["mid"], WHITE), ("nail_tile_on", PINK["dark"], PINK["light"])):
        d = Doc(140, 140)
        d.add(rect(10, 14, 120, 120, 30, fill=LILAC["deep"], opacity=0.25))
        d.add(rect(8, 6, 124, 124, 30, fill=fill, **st(edge, 6)))
        d.save(name)
    d = Doc(400, 560)  # the grid's card
    d.add(rect(12, 20, 378, 530, 50, fill=LILAC["deep"], opacity=0.2))
    d.add(rect(8, 8, 384, 534, 50, fill=WHITE, opacity=0.96, **st(LILAC["base"], 8)))
    d.save("nail_panel")


def nail_column():
    """The category column card, 190x560."""
    d = Doc(190, 560)
    d.add(rect(12, 18, 170, 534, 60, fill=PINK["deep"], opacity=0.2))
    d.add(rect(8, 8, 174, 534, 60, fill=WHITE, opacity=0.96, **st(PINK["base"], 8)))
    d.save("nail_column")


def ic_skip(c):
    return [path(round_poly_d([(-36, -30), (4, 0), (-36, 30)], 8), fill=c),
            path(round_poly_d([(0, -30), (40, 0), (0, 30)], 8), fill=c)]


def build():
    import buttons
    buttons.round_button("nail_btn_skip", 180, LILAC, ic_skip)
    nail_bg()
    nail_counter()
    nail_cushion()
    for i in range(3):
        nail_hand(i)
        nail_finger(i)
    nail_nail()
    nail_nail_long()
    nail_nail_rough()
    for k in range(6):
        nail_polish(k)
        nail_bottle(k)
        nail_sticker(k)
        nail_gem(k)
    nail_cutter()
    nail_file()
    nail_brush()
    nail_tray()
    nail_dirt()
    nail_circle()
    nail_maskdot()
    nail_column()
    nail_zoom_bg()
    nail_tiles()


if __name__ == "__main__":
    build()
    for i in range(4):  # where the scene puts the nails: local units from the hand's centre, angle
        cx, cy, a, w = finger_nail_spot(i)
        print(f"nail {i}: ({(cx - 240) / 100:.2f}, {(300 - cy) / 100:.2f}) rotation {-a:.1f} width {w}")
