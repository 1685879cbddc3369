"""Sprites of the dress-up, makeup, decoration and contest levels ("level3", "level4", "level6"):
dress_* (the boutique, the grids, the clothes and accessories), makeup_* (the face looks, the
brushes, the table, the lenses) and contest_* (the stage, boards, banners, buttons).
Run: python3 tools/art/dress/dress.py (writes assets/sprites/, or $SPRITE_OUT).

Everything that goes on the girl is drawn in her own space: x right, y up as negative SVG y,
100 px = 1 unit, origin at her feet (docs/girl-art.md). `GDoc(w, h, ux, uy)` is a canvas whose
centre sits at (ux, uy) in her units, so a slot object placed at (ux, uy) under the girl shows the
sprite where it was drawn; the table SLOTS below lists each slot's place for the scene files."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from lib import *  # noqa: E402,F401
from misc import CLOUD_OUT, CLOUD_SHADE, flower  # noqa: E402

OW = 6.0
PALETTE = [PINK, LILAC, MINT, SKY, BUTTER, PEACH]
ALT = [CORAL, SKY, LILAC, MINT, PINK, BUTTER]  # the "colour" set of "level6"


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def gloss(x, y, rx, ry, rot=-30, op=0.8):
    return ellipse(0, 0, rx, ry, fill=WHITE, opacity=op, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")


class GDoc(Doc):
    """A canvas of w x h px centred on the girl's point (ux, uy); draw in her px (y up negative)."""

    def __init__(self, w, h, ux, uy):
        super().__init__(w, h)
        self.tx, self.ty = w / 2 - ux * 100, h / 2 + uy * 100

    def text(self):
        body, self.body = self.body, [f'<g transform="translate({f(self.tx)} {f(self.ty)})">'] + self.body + ["</g>"]
        out = super().text()
        self.body = body
        return out



# Where each look sits on the girl (units): sprite name stem -> (w, h, x, y).
SLOTS = {
    "dress": (330, 270, 0.0, 2.6),      # same canvas as girlN_dress: slot 0 is her dressG
    "crown": (180, 120, 0.0, 7.0),
    "necklace": (130, 80, 0.0, 3.62),
    "glasses": (220, 90, 0.0, 5.02),
    "bag": (120, 140, -1.22, 1.72),
    "wand": (110, 230, 1.3, 2.75),
    "shoes": (170, 56, 0.0, 0.18),      # both feet
    "shoeL": (80, 56, -0.38, 0.18),     # "level4": the left shoe (slot 6) ...
    "shoeR": (80, 56, 0.38, 0.18),      # ... and its partner (slot 7)
    "blush": (230, 70, 0.0, 4.62),
    "shadow": (190, 60, 0.0, 5.2),
    "lipstick": (64, 40, 0.0, 4.38),
    "glitter": (250, 90, 0.0, 4.66),
    "liner": (210, 50, 0.0, 5.06),
    "art": (270, 190, 0.0, 5.1),
    "lens": (160, 60, 0.0, 5.0),
}


def gdoc(kind):
    w, h, x, y = SLOTS[kind]
    return GDoc(w, h, x, y)


# ---------------- clothes ----------------

def dress_shape(style, hemw=140, hemy=-150):
    """A bodice and skirt silhouette in the girl's px (neckline y -358, shoulders y -388)."""
    p = [f"M0 -356 C20 -356 34 -368 38 -388 L56 -384 C60 -360 54 -322 48 -294"]
    if style == 0:  # ball gown
        p.append(f"C96 -262 150 -200 {hemw + 10} {hemy}")
    elif style == 1:  # A-line
        p.append(f"C70 -250 110 -200 {hemw - 8} {hemy}")
    else:  # tiered
        p.append(f"C84 -256 130 -206 {hemw} {hemy}")
    n = 8
    w = hemw + (10 if style == 0 else -8 if style == 1 else 0)
    for k in range(1, n + 1):
        x0 = w - 2 * w * (k - 1) / n
        x1 = w - 2 * w * k / n
        p.append(f"Q{f((x0 + x1) / 2)} {f(hemy + 16)} {f(x1)} {f(hemy)}")
    if style == 0:
        p.append("C-150 -200 -96 -262 -48 -294")
    elif style == 1:
        p.append("C-110 -200 -70 -250 -48 -294")
    else:
        p.append("C-130 -206 -84 -256 -48 -294")
    p.append("C-54 -322 -60 -360 -56 -384 L-38 -388 C-34 -368 -20 -356 0 -356 Z")
    return " ".join(p)


def sleeves(d, col):
    out = []
    for s in (-1, 1):
        cx = 64 * s
        out.append(ellipse(cx, -368, 25, 21, fill=col["base"], transform=f"rotate({12 * s} {cx} -368)", **st(col["dark"], 3.5)))
        out.append(path(f"M{cx - 18 * s} -352 Q{cx} -344 {cx + 20 * s} -356", fill="none", stroke=WHITE, stroke_width=4.5,
                        stroke_linecap="round"))
    return out


def dress(k, col, name):
    d = gdoc("dress")
    style = k % 3
    sh = dress_shape(style)
    d.add(path(sh, fill=d.lin([(0, col["light"]), (0.4, col["base"]), (1, col["mid"])], 0, -390, 0, -140),
               **st(col["dark"], 3.5)))
    acc = PALETTE[(PALETTE.index(col) + 2) % 6] if col in PALETTE else BUTTER
    if style == 0:  # sparkles and a waist ribbon
        for x, y in [(-90, -190), (-40, -220), (20, -200), (70, -230), (100, -180), (-10, -170), (-70, -240), (40, -255)]:
            d.add(path(sparkle_d(x, y, 9, 9, 0.2), fill=WHITE, opacity=0.95))
    elif style == 1:  # polka dots and a heart
        for x, y in [(-70, -200), (-30, -230), (10, -195), (50, -225), (80, -180), (-90, -170), (30, -170), (-10, -255)]:
            d.add(circle(x, y, 6, fill=WHITE, opacity=0.9))
        d.add(path(heart_d(0, -334, 28), fill=acc["mid"], **st(acc["dark"], 2.5)))
    else:  # two ruffle tiers
        for ty, tw in ((-236, 96), (-190, 124)):
            pts = " ".join(f"Q{f(-tw + 2 * tw * (j + 0.5) / 7)} {f(ty + 12)} {f(-tw + 2 * tw * (j + 1) / 7)} {f(ty)}"
                           for j in range(7))
            d.add(path(f"M{-tw} {ty} {pts}", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round"))
            d.add(path(f"M{-tw} {ty} {pts}", fill="none", stroke=col["dark"], stroke_width=1.6, opacity=0.5))
    # waist band with a bow
    d.add(path("M-49 -302 Q0 -292 49 -302 L47 -288 Q0 -278 -47 -288 Z", fill=acc["base"], **st(acc["dark"], 2.5)))
    for s in (-1, 1):
        d.add(path(f"M0 -292 C{10 * s} -308 {28 * s} -306 {26 * s} -292 C{28 * s} -278 {10 * s} -276 0 -292 Z",
                   fill=acc["mid"], **st(acc["dark"], 2.5)))
    d.add(circle(0, -292, 6, fill=acc["dark"]))
    for x0, x1 in ((-20, -50), (20, 50)):
        d.add(path(f"M{x0} -280 Q{(x0 + x1) / 2} -225 {x1} -152", fill="none", stroke=col["dark"], stroke_width=2.2, opacity=0.35))
    d.add(sleeves(d, col))
    d.add(gloss(-30, -340, 6, 14, 20, 0.6))
    d.save(name)


def crown(k, col, name):
    d = gdoc("crown")
    cy = -700
    if k % 3 == 0:  # crown with points
        pts = [(-62, cy + 34), (-70, cy - 22), (-36, cy + 4), (0, cy - 40), (36, cy + 4), (70, cy - 22), (62, cy + 34)]
        d.add(path(round_poly_d(pts, 6), fill=d.lin([(0, BUTTER["light"]), (1, BUTTER["mid"])], 0, cy - 40, 0, cy + 34),
                   **st(BUTTER["dark"], 4.5)))
        for x, y in ((-70, cy - 22), (0, cy - 40), (70, cy - 22)):
            d.add(circle(x, y, 7, fill=col["mid"], **st(col["dark"], 3)))
        d.add(circle(0, cy + 12, 10, fill=col["base"], **st(col["dark"], 3)))
    elif k % 3 == 1:  # tiara band with a heart
        d.add(path(f"M-76 {cy + 34} Q0 {cy - 6} 76 {cy + 34}", fill="none", stroke=BUTTER["dark"], stroke_width=12, stroke_linecap="round"))
        d.add(path(f"M-76 {cy + 34} Q0 {cy - 6} 76 {cy + 34}", fill="none", stroke=BUTTER["base"], stroke_width=6, stroke_linecap="round"))
        d.add(path(heart_d(0, cy - 8, 50), fill=col["base"], **st(col["dark"], 4)))
        for x in (-44, 44):
            d.add(path(star_d(x, cy + 10, 13, 6, round_r=2), fill=WHITE, **st(col["dark"], 2.5)))
    else:  # flower wreath
        for j in range(7):
            a = math.radians(200 + j * 23.3)
            x, y = 80 * math.cos(a), cy + 36 + 42 * math.sin(a)
            d.add(flower(d, x, y, 30, col if j % 2 == 0 else BUTTER, ow=3))
    d.add(gloss(-20, cy - 4, 8, 4, -20, 0.7))
    d.save(name)


def necklace(k, col, name):
    d = gdoc("necklace")
    d.add(path("M-44 -392 Q0 -330 44 -392", fill="none", stroke=col["dark"], stroke_width=5, stroke_linecap="round"))
    if k % 3 == 0:
        for j in range(9):
            t = j / 8
            x = -44 + 88 * t
            y = -392 + 4 * 62 * t * (1 - t)
            d.add(circle(x, y, 6.5, fill=WHITE, **st(col["dark"], 2)))
        d.add(path(heart_d(0, -346, 26), fill=col["mid"], **st(col["dark"], 3)))
    elif k % 3 == 1:
        d.add(path(star_d(0, -344, 18, 8, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 3)))
        d.add(circle(0, -362, 4, fill=col["mid"]))
    else:
        d.add(circle(0, -346, 15, fill=col["base"], **st(col["dark"], 3)))
        d.add(gloss(-5, -351, 5, 3))
        for x in (-26, 26):
            d.add(circle(x, -362, 6, fill=col["mid"], **st(col["dark"], 2)))
    d.save(name)


def glasses(k, col, name):
    d = gdoc("glasses")
    y = -502
    for s in (-1, 1):
        cx = 50 * s
        if k % 3 == 0:
            d.add(path(heart_d(cx, y + 4, 64, 56), fill=col["mid"], opacity=0.55, **st(col["dark"], 5)))
        elif k % 3 == 1:
            d.add(path(star_d(cx, y + 4, 40, 22, round_r=5), fill=col["mid"], opacity=0.55, **st(col["dark"], 5)))
        else:
            d.add(circle(cx, y, 30, fill=col["base"], opacity=0.5, **st(col["dark"], 5)))
        d.add(gloss(cx - 12, y - 10, 8, 4, -30, 0.8))
    d.add(path(f"M-20 {y - 6} Q0 {y - 16} 20 {y - 6}", fill="none", stroke=col["dark"], stroke_width=5))
    for s in (-1, 1):
        d.add(line(84 * s, y - 8, 104 * s, y - 14, stroke=col["dark"], stroke_width=5, stroke_linecap="round"))
    d.save(name)


def bag(k, col, name):
    d = gdoc("bag")
    x, y = -122, -172
    d.add(path(f"M{x - 26} {y - 18} Q{x} {y - 70} {x + 26} {y - 18}", fill="none", stroke=col["dark"], stroke_width=7,
               stroke_linecap="round"))
    if k % 2 == 0:
        d.add(path(round_poly_d([(x - 44, y - 20), (x + 44, y - 20), (x + 50, y + 50), (x - 50, y + 50)], 14),
                   fill=d.lin([(0, col["base"]), (1, col["mid"])], 0, y - 20, 0, y + 50), **st(col["dark"], 4.5)))
        d.add(path(heart_d(x, y + 16, 30), fill=WHITE, opacity=0.9))
    else:
        d.add(path(heart_d(x, y + 14, 96, 80), fill=d.lin([(0, col["base"]), (1, col["mid"])], 0, y - 30, 0, y + 60),
                   **st(col["dark"], 4.5)))
        d.add(circle(x, y + 4, 7, fill=BUTTER["base"], **st(BUTTER["dark"], 2.5)))
    d.add(gloss(x - 24, y + 2, 9, 5))
    d.save(name)


def wand(k, col, name):
    d = gdoc("wand")
    x0, y0, x1, y1 = 112, -178, 150, -350
    d.add(line(x0, y0, x1, y1, stroke=col["dark"], stroke_width=11, stroke_linecap="round"))
    d.add(line(x0, y0, x1, y1, stroke=WHITE, stroke_width=5, stroke_linecap="round"))
    tx, ty = 152, -360
    if k % 3 == 0:
        d.add(path(star_d(tx, ty, 44, 20, round_r=6), fill=d.lin([(0, BUTTER["light"]), (1, BUTTER["mid"])], 0, ty - 44, 0, ty + 40),
                   **st(BUTTER["dark"], 4.5)))
    elif k % 3 == 1:
        d.add(path(heart_d(tx, ty, 74), fill=col["mid"], **st(col["dark"], 4.5)))
    else:
        d.add(path(f"M{tx - 30} {ty + 26} A40 40 0 1 1 {tx + 30} {ty + 26} A32 32 0 1 0 {tx - 30} {ty + 26} Z",
                   fill=BUTTER["base"], **st(BUTTER["dark"], 4)))  # crescent
    d.add(gloss(tx - 12, ty - 12, 8, 5))
    for sx, sy, r in ((tx + 44, ty - 34, 9), (tx - 42, ty - 26, 7)):
        d.add(path(sparkle_d(sx, sy, r, r, 0.2), fill=col["dark"]))
    d.save(name)


def shoe_art(d, sx, col, k):
    out = [rect(sx - 30, -12, 60, 12, 6, fill=col["deep"])]
    up = (f"M{sx - 28} -9 C{sx - 32} -24 {sx - 22} -36 {sx - 8} -36 Q{sx} -30 {sx + 8} -36 "
          f"C{sx + 22} -36 {sx + 32} -24 {sx + 28} -9 Z")
    out.append(path(up, fill=col["mid"], **st(col["dark"], 3)))
    if k % 2 == 0:
        out.append(path(f"M{sx - 15} -35 Q{sx} -46 {sx + 15} -35", fill="none", stroke=col["dark"], stroke_width=4.5))
        out.append(path(heart_d(sx, -24, 14), fill=WHITE, opacity=0.9))
    else:
        out.append(path(star_d(sx, -24, 10, 5, round_r=1.5), fill=BUTTER["base"], **st(BUTTER["dark"], 1.5)))
    out.append(ellipse(sx - 12, -24, 7, 4, fill=WHITE, opacity=0.5))
    return out


def shoes(k, col, name):
    d = gdoc("shoes")
    for sx in (-38, 38):
        d.add(shoe_art(d, sx, col, k))
    d.save(name)
    for side, sx in (("L", -38), ("R", 38)):
        d = gdoc("shoe" + side)
        d.add(shoe_art(d, sx, col, k))
        d.save(name.replace("dress_shoes", "dress_shoe" + side))


CLOTHES = [("dress", dress), ("crown", crown), ("necklace", necklace), ("glasses", glasses), ("bag", bag),
           ("wand", wand), ("shoes", shoes)]


def clothes():
    for kind, fn in CLOTHES:
        for k in range(6):
            fn(k, PALETTE[k], f"dress_{kind}{k}")
            fn(k, ALT[k], f"dress_{kind}_c{k}")


# ---------------- makeup ----------------

def blush(k, col, name):
    d = gdoc("blush")
    for s in (-1, 1):
        d.add(ellipse(75 * s, -462, 36, 20, fill=d.rad([(0, col["dark"], 0.75), (1, col["mid"], 0)], 75 * s, -462, 36, 1, 0.56)))
        if k >= 3:
            for j in range(3):
                d.add(line(75 * s - 14 + j * 12, -470, 75 * s - 20 + j * 12, -456, stroke=col["deep"], stroke_width=3,
                           stroke_linecap="round", opacity=0.6))
    d.save(name)


def shadow(k, col, name):
    d = gdoc("shadow")
    for s in (-1, 1):
        cx = 50 * s
        d.add(path(f"M{cx - 30} -516 Q{cx} -548 {cx + 30} -516 Q{cx} -530 {cx - 30} -516 Z",
                   fill=d.lin([(0, col["dark"], 0.9), (1, col["mid"], 0.6)], 0, -548, 0, -516)))
        if k >= 3:
            d.add(path(sparkle_d(cx + 14 * s, -536, 5, 5, 0.2), fill=WHITE))
    d.save(name)


LIP_COLS = ["#ff6f9c", "#e64a7b", "#ff8fa3", "#c95fb8", "#ff7f6a", "#b5487a"]


def lipstick(k, col, name):
    d = gdoc("lipstick")
    w = 17
    m = f"M{-w} -447 Q0 -441 {w} -447 C{w - 2} -433 6 -428 0 -428 C-6 -428 {-w + 2} -433 {-w} -447 Z"
    d.add(path(m, fill=LIP_COLS[k], opacity=0.85, **st(mix(LIP_COLS[k], "#000000", 0.2), 3.5)))
    d.add(ellipse(-6, -437, 5, 2, fill=WHITE, opacity=0.6))
    d.save(name)


def glitter(k, col, name):
    d = gdoc("glitter")
    for s in (-1, 1):
        for j, (dx, dy, r) in enumerate(((0, 0, 10), (22, -12, 6), (-18, 10, 7), (12, 16, 5), (-24, -12, 5))):
            x, y = 82 * s + dx * s, -466 + dy
            if k % 2 == 0:
                d.add(path(sparkle_d(x, y, r, r, 0.22), fill=col["dark"] if j % 2 else WHITE, **st(col["dark"], 1.2)))
            else:
                d.add(path(star_d(x, y, r, r * 0.5, round_r=1), fill=col["mid"], **st(col["dark"], 1.2)))
    d.save(name)


def liner(k, col, name):
    d = gdoc("liner")
    for s in (-1, 1):
        cx = 50 * s
        d.add(path(f"M{cx - 28 * s} -512 Q{cx} -530 {cx + 28 * s} -514 L{cx + 42 * s} -528 L{cx + 30 * s} -508 Z",
                   fill=col["deep"] if k else "#5e3f86", **st(col["deep"] if k else "#5e3f86", 2)))
    d.save(name)


def face_art(k, col, name):
    d = gdoc("art")
    x, y = 84, -462
    shapes = [lambda: path(heart_d(x, y, 34), fill=col["mid"], **st(col["dark"], 3)),
              lambda: path(star_d(x, y, 20, 9, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 3)),
              lambda: flower(d, x, y, 30, col, ow=2.5)]
    d.add(shapes[k % 3]())
    d.add(path(sparkle_d(x - 28, y - 18, 7, 7, 0.2), fill=col["dark"]))
    d.save(name)


def face_band(k, col, name):
    """A painted band across the forehead (the "band" items of category 5)."""
    d = gdoc("art")
    y = -590
    d.add(path(f"M-104 {y + 20} Q0 {y - 22} 104 {y + 20}", fill="none", stroke=col["dark"], stroke_width=14, stroke_linecap="round"))
    d.add(path(f"M-104 {y + 20} Q0 {y - 22} 104 {y + 20}", fill="none", stroke=col["base"], stroke_width=8, stroke_linecap="round"))
    for j in range(5):
        t = (j + 0.5) / 5
        bx = -104 + 208 * t
        by = y + 20 - 4 * 21 * t * (1 - t) * 2
        d.add(path(star_d(bx, by, 9, 4, round_r=1), fill=WHITE, **st(col["dark"], 1.5)))
    d.save(name)


LENS_COLS = [("#5ea8ff", "#2f6fc8", "#bfe1ff"), ("#5fcf8f", "#2e8c5a", "#c4f2d6"), ("#b07bff", "#6f40c0", "#e4d4ff"),
             ("#ff8fc0", "#c9508a", "#ffd6e9"), ("#f2b248", "#a86b14", "#ffe3a8"), ("#7fd8e6", "#3a98a8", "#d4f6fb")]


def lens(k, name):
    d = gdoc("lens")
    mid, dark, light = LENS_COLS[k]
    for s in (-1, 1):
        ex = 50 * s
        d.add(circle(ex, -500, 22, fill=d.lin([(0, dark), (0.32, mid), (1, light)], 0, -522, 0, -478), **st(dark, 2.5)))
        d.add(circle(ex, -500, 14.5, fill="none", stroke=dark, stroke_width=2, opacity=0.3))
        if k >= 3:
            d.add(path(sparkle_d(ex + 9, -509, 6, 6, 0.2), fill=WHITE, opacity=0.9))
    d.save(name)


def swatch(cat, k, name):
    """A grid picture for a makeup item: a pot or a pencil in the item's own colour."""
    col = PALETTE[k]
    d = Doc(140, 140)
    if cat == "lipstick":
        c = LIP_COLS[k]
        d.add(rect(50, 70, 40, 56, 6, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)))
        d.add(path("M52 72 L52 36 Q70 8 88 26 L88 72 Z", fill=c, **st(mix(c, "#000000", 0.25), 4)))
        d.add(gloss(62, 44, 4, 10, 0, 0.6))
    elif cat == "lens":
        mid, dark, light = LENS_COLS[k]
        d.add(circle(70, 70, 46, fill=WHITE, **st(LILAC["dark"], 5)))
        d.add(circle(70, 70, 30, fill=d.lin([(0, dark), (0.4, mid), (1, light)], 0, 40, 0, 100), **st(dark, 3)))
        d.add(circle(70, 70, 12, fill="#3b2a55"))
        d.add(circle(60, 60, 6, fill=WHITE))
    elif cat == "liner":
        c = col["deep"] if k else "#5e3f86"
        d.add(path("M40 120 L40 50 L70 14 L100 50 L100 120 Z", fill=c, **st(mix(c, "#000000", 0.2), 4)))
        d.add(rect(40, 96, 60, 12, 0, fill=WHITE, opacity=0.6))
    else:
        d.add(ellipse(70, 96, 56, 26, fill=col["dark"]))
        d.add(ellipse(70, 84, 56, 40, fill=WHITE, **st(LILAC["dark"], 5)))
        d.add(ellipse(70, 80, 42, 28, fill=col["mid"] if cat != "glitter" else col["base"], **st(col["dark"], 3)))
        if cat == "glitter":
            for x, y in ((56, 76), (82, 70), (72, 90)):
                d.add(path(sparkle_d(x, y, 9, 9, 0.2), fill=WHITE))
        elif cat == "art":
            d.add(path(heart_d(70, 80, 30), fill=WHITE, opacity=0.9))
        elif cat == "band":
            d.add(path("M34 84 Q70 60 106 84", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
        elif cat == "shadow":
            d.add(path(sparkle_d(88, 70, 7, 7, 0.2), fill=WHITE))
        d.add(gloss(52, 70, 10, 5))
    d.save(name)


def makeup_looks():
    for k in range(6):
        col = PALETTE[k]
        blush(k, col, f"makeup_blush{k}")
        shadow(k, col, f"makeup_shadow{k}")
        lipstick(k, col, f"makeup_lipstick{k}")
        glitter(k, col, f"makeup_glitter{k}")
        liner(k, col, f"makeup_liner{k}")
        face_art(k, col, f"makeup_art{k}")
        face_band(k, col, f"makeup_band{k}")
        lens(k, f"makeup_lens{k}")
        for cat in ("blush", "shadow", "lipstick", "glitter", "liner", "art", "band", "lens"):
            swatch(cat, k, f"makeup_sw_{cat}{k}")


def patch_mask():
    d = Doc(100, 100)  # the round shape a patch reveals the makeup through
    d.add(circle(50, 50, 48, fill=WHITE))
    d.save("makeup_patch")


def brush_sprite(name, tip, handle):
    """A vertical brush, tip up; its centre is where the finger holds it, the tip 1 unit above."""
    d = Doc(90, 280)
    d.add(rect(33, 130, 24, 140, 12, fill=d.lin([(0, handle["base"]), (1, handle["mid"])], 33, 0, 57, 0), **st(handle["dark"], 4)))
    d.add(rect(30, 96, 30, 40, 6, fill="#e7e3f5", **st("#9096c4", 4)))
    d.add(tip(d))
    d.add(gloss(40, 190, 4, 30, 0, 0.7))
    d.save(name)


def brushes():
    def fluffy(col):
        return lambda d: path("M45 8 C80 20 78 80 60 98 L30 98 C12 80 10 20 45 8 Z",
                              fill=d.lin([(0, col["mid"]), (1, col["light"])], 0, 8, 0, 98), **st(col["dark"], 4))

    def wedge(col):
        return lambda d: path("M30 98 L30 40 Q45 10 60 30 L60 98 Z", fill=col["mid"], **st(col["dark"], 4))

    def stick(col):
        return lambda d: [rect(32, 40, 26, 60, 4, fill=col["dark"]),
                          path("M32 42 L32 24 Q45 6 58 18 L58 42 Z", fill=col["mid"], **st(col["deep"], 4))]

    def star_tip(col):
        return lambda d: [rect(40, 50, 10, 50, 4, fill=col["dark"]),
                          path(star_d(45, 36, 30, 14, round_r=4), fill=BUTTER["base"], **st(BUTTER["dark"], 4))]

    def pen(col):
        return lambda d: path("M34 98 L34 40 L45 8 L56 40 L56 98 Z", fill=col["deep"], **st("#5e3f86", 4))

    def paint(col):
        return lambda d: path("M36 98 C30 60 40 24 45 10 C50 24 60 60 54 98 Z", fill=col["mid"], **st(col["dark"], 4))

    tips = [fluffy(PINK), wedge(LILAC), stick(CORAL), star_tip(SKY), pen(LILAC), paint(MINT)]
    handles = [LILAC, PINK, BUTTER, MINT, SKY, PEACH]
    for k in range(6):
        brush_sprite(f"makeup_brush{k}", tips[k], handles[k])


def makeup_table():
    d = Doc(760, 300)
    d.add(soft_shadow(d, 380, 288, 340, 14))
    for x in (90, 670):
        d.add(rect(x - 16, 110, 32, 170, 12, fill=PINK["mid"], **st(PINK["dark"], 6)))
    d.add(rect(40, 120, 680, 70, 24, fill=PINK["base"], **st(PINK["dark"], 6)))
    for x in range(110, 700, 120):
        d.add(path(heart_d(x, 156, 22), fill=WHITE, opacity=0.8))
    d.add(rect(16, 74, 728, 58, 26, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 74, 0, 132), **st(PINK["dark"], 7)))
    d.add(path("M60 92 L700 92", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.9))
    # a palette and a little mirror stand on it
    d.add(rect(470, 40, 140, 40, 14, fill=LILAC["base"], **st(LILAC["dark"], 5)))
    for j, col in enumerate((PINK, SKY, MINT, BUTTER)):
        d.add(circle(492 + j * 32, 60, 11, fill=col["mid"], **st(col["dark"], 3)))
    d.add(ellipse(150, 30, 46, 40, fill=SKY["light"], **st(LILAC["dark"], 6)))
    d.add(rect(142, 66, 16, 14, 4, fill=LILAC["mid"], **st(LILAC["dark"], 4)))
    d.add(gloss(134, 18, 12, 6))
    d.save("makeup_table")


# ---------------- grids and buttons ----------------

def tile(name, face, edge, w=140, h=140, r=34, ow=6):
    d = Doc(w, h)
    d.add(rect(10, 14, w - 20, h - 20, r, fill=edge["deep"], opacity=0.25))
    d.add(rect(8, 6, w - 16, h - 16, r, fill=face, **st(edge["dark"] if ow > 6 else edge["mid"], ow)))
    if ow > 6:
        d.add(path(sparkle_d(w - 30, 26, 12, 12, 0.2), fill=WHITE))
    d.save(name)


def grids_ui():
    tile("dress_tile", WHITE, LILAC)
    tile("dress_tile_on", PINK["light"], PINK, ow=9)
    tile("dress_cat", WHITE, SKY, r=60)
    tile("dress_cat_on", BUTTER["light"], BUTTER, r=60, ow=9)
    tile("dress_item", WHITE, MINT)
    tile("dress_item_on", MINT["light"], MINT, ow=9)
    d = Doc(200, 1000)  # the category column's card
    d.add(rect(14, 22, 176, 970, 70, fill=LILAC["deep"], opacity=0.2))
    d.add(rect(10, 10, 180, 970, 70, fill=WHITE, opacity=0.88, **st(PINK["base"], 8)))
    d.save("dress_column")
    d = Doc(400, 840)  # an item grid's card
    d.add(rect(14, 22, 376, 810, 56, fill=LILAC["deep"], opacity=0.2))
    d.add(rect(10, 10, 380, 810, 56, fill=WHITE, opacity=0.88, **st(LILAC["base"], 8)))
    d.save("dress_panel")
    d = Doc(24, 600)  # a scroll bar's track
    d.add(rect(4, 4, 16, 592, 8, fill=LILAC["light"], **st(LILAC["base"], 3)))
    d.add(rect(6, 8, 12, 160, 6, fill=LILAC["mid"]))
    d.save("dress_scrollbar")
    d = Doc(300, 300)  # selection ring (drawn in the button's own scaled units)
    d.add(circle(150, 150, 130, fill="none", stroke=PINK["mid"], stroke_width=16))
    d.add(circle(150, 150, 130, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="14 16"))
    d.save("dress_ring")


def round_button(name, col, icon, size=200):
    d = Doc(size, size)
    c, cy, r = size / 2, size * 0.485, size * 0.455
    d.add(circle(c, cy + size * 0.03, r, fill=col["deep"], opacity=0.3))
    d.add(circle(c, cy, r, fill=d.lin([(0, col["base"]), (1, col["mid"])], 0, cy - r, 0, cy + r), **st(col["dark"], 7)))
    d.add(ellipse(c, cy - r * 0.5, r * 0.6, r * 0.28, fill=WHITE, opacity=0.45))
    d.add(icon(d, c, cy, r))
    d.save(name)


def icon_dress(d, c, cy, r):
    s = r / 90
    return path(f"M{c - 18 * s} {cy - 50 * s} L{c + 18 * s} {cy - 50 * s} L{c + 26 * s} {cy - 20 * s} "
                f"L{c + 54 * s} {cy + 50 * s} L{c - 54 * s} {cy + 50 * s} L{c - 26 * s} {cy - 20 * s} Z",
                fill=WHITE, **st(WHITE, 6))


def icon_brush(d, c, cy, r):
    s = r / 90
    return [path(f"M{c - 10 * s} {cy + 56 * s} L{c - 10 * s} {cy - 4 * s} L{c + 10 * s} {cy - 4 * s} L{c + 10 * s} {cy + 56 * s} Z",
                 fill=WHITE, transform=f"rotate(30 {c} {cy})"),
            path(f"M{c} {cy - 60 * s} C{c + 26 * s} {cy - 44 * s} {c + 24 * s} {cy - 14 * s} {c + 14 * s} {cy - 8 * s} "
                 f"L{c - 14 * s} {cy - 8 * s} C{c - 24 * s} {cy - 14 * s} {c - 26 * s} {cy - 44 * s} {c} {cy - 60 * s} Z",
                 fill=WHITE, transform=f"rotate(30 {c} {cy})")]


def icon_eye(d, c, cy, r):
    s = r / 90
    return [path(f"M{c - 56 * s} {cy} Q{c} {cy - 52 * s} {c + 56 * s} {cy} Q{c} {cy + 52 * s} {c - 56 * s} {cy} Z", fill=WHITE),
            circle(c, cy, 20 * s, fill=SKY["dark"]), circle(c - 6 * s, cy - 6 * s, 6 * s, fill=WHITE)]


def icon_trophy(d, c, cy, r):
    s = r / 90
    return [path(f"M{c - 34 * s} {cy - 48 * s} L{c + 34 * s} {cy - 48 * s} Q{c + 34 * s} {cy + 10 * s} {c} {cy + 14 * s} "
                 f"Q{c - 34 * s} {cy + 10 * s} {c - 34 * s} {cy - 48 * s} Z", fill=WHITE),
            rect(c - 8 * s, cy + 10 * s, 16 * s, 24 * s, 0, fill=WHITE),
            rect(c - 28 * s, cy + 32 * s, 56 * s, 16 * s, 6 * s, fill=WHITE),
            path(star_d(c, cy - 20 * s, 16 * s, 8 * s), fill=BUTTER["mid"])]


def icon_back_brush(d, c, cy, r):
    s = r / 90
    return [path(f"M{c + 40 * s} {cy + 30 * s} Q{c + 40 * s} {cy - 30 * s} {c - 20 * s} {cy - 30 * s}", fill="none",
                 stroke=WHITE, stroke_width=14 * s, stroke_linecap="round"),
            path(f"M{c - 44 * s} {cy - 30 * s} L{c - 14 * s} {cy - 56 * s} L{c - 14 * s} {cy - 4 * s} Z", fill=WHITE),
            path(heart_d(c - 4 * s, cy + 30 * s, 40 * s), fill=WHITE)]


def buttons():
    round_button("dress_btn_mode", PINK, icon_dress, 260)
    round_button("makeup_btn_mode", LILAC, icon_brush, 260)
    round_button("contest_btn_preview", SKY, icon_eye)
    round_button("contest_btn_retouch", BUTTER, icon_back_brush)
    round_button("contest_btn_submit", MINT, icon_trophy)


def category_icons():
    """Icons of the makeup categories (the dress ones show their first item)."""
    icons = {
        "blush": lambda d: [ellipse(70, 70, 44, 28, fill=PINK["mid"], opacity=0.8), circle(70, 70, 50, fill="none", **st(PINK["dark"], 5))],
        "shadow": lambda d: [rect(14, 30, 112, 80, 16, fill=LILAC["base"], **st(LILAC["dark"], 5))]
        + [circle(40 + (j % 3) * 30, 56 + (j // 3) * 28, 11, fill=c["mid"], **st(c["dark"], 2.5)) for j, c in
           enumerate((PINK, LILAC, SKY, MINT, BUTTER, PEACH))],
        "lipstick": lambda d: [rect(50, 66, 40, 60, 6, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)),
                               path("M52 68 L52 34 Q70 6 88 24 L88 68 Z", fill=CORAL["dark"], **st(CORAL["deep"], 4))],
        "glitter": lambda d: [path(sparkle_d(60, 70, 34, 34, 0.2), fill=SKY["mid"], **st(SKY["dark"], 3)),
                              path(sparkle_d(100, 36, 14, 14, 0.2), fill=BUTTER["mid"], **st(BUTTER["dark"], 2))],
        "liner": lambda d: [path("M20 84 Q70 40 120 80 L128 60 L110 90 Q70 70 20 84 Z", fill="#5e3f86"),
                            circle(70, 90, 18, fill=SKY["mid"], **st(SKY["dark"], 3))],
        "art": lambda d: [path(heart_d(50, 76, 56), fill=PINK["mid"], **st(PINK["dark"], 4)),
                          path(star_d(96, 44, 24, 11, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 3))],
        "lens": lambda d: [circle(70, 70, 40, fill=SKY["mid"], **st(SKY["deep"], 5)), circle(70, 70, 16, fill="#3b2a55"),
                           circle(60, 60, 7, fill=WHITE)],
    }
    for n, fn in icons.items():
        d = Doc(140, 140)
        d.add(fn(d))
        d.save(f"makeup_icon_{n}")


# ---------------- rooms ----------------

def dress_bg():
    """The boutique of "level3" and "level4": 2400x1400 with 200 px of bleed above and below."""
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    d.add(rect(0, top, 2400, 960 - top, fill=d.lin([(0, "#fff0f6"), (1, "#ffe0ee")], 0, top, 0, 960)))
    for x in range(0, 2400, 120):  # striped wallpaper with little hearts
        d.add(rect(x, top, 60, 960 - top, fill=PINK["light"], opacity=0.7))
    for x in range(60, 2400, 240):
        for y in range(-120, 900, 220):
            d.add(path(heart_d(x + 30, y, 22), fill=PINK["base"], opacity=0.6))
    # wardrobe on the left with hanging dresses
    wx = 160
    d.add(rect(wx, 120, 560, 840, 40, fill=LILAC["base"], **st(LILAC["dark"], 8)))
    d.add(rect(wx + 30, 160, 500, 560, 26, fill=LILAC["light"], **st(LILAC["dark"], 6)))
    d.add(line(wx + 50, 220, wx + 510, 220, stroke=LILAC["dark"], stroke_width=10, stroke_linecap="round"))
    for j, col in enumerate((PINK, MINT, BUTTER, SKY, PEACH)):
        x = wx + 100 + j * 90
        d.add(path(f"M{x} 220 L{x - 10} 246 L{x + 10} 246 Z", fill="none", stroke=LILAC["deep"], stroke_width=4))
        d.add(path(f"M{x - 22} 250 L{x + 22} 250 L{x + 44} 420 L{x - 44} 420 Z", fill=col["base"], **st(col["dark"], 5)))
        d.add(rect(x - 24, 300, 48, 12, 6, fill=col["mid"]))
    for j in range(2):  # drawers
        y = 750 + j * 96
        d.add(rect(wx + 30, y, 500, 80, 18, fill=LILAC["light"], **st(LILAC["dark"], 5)))
        d.add(circle(wx + 280, y + 40, 12, fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.add(path(f"M{wx - 20} 130 Q{wx + 280} 40 {wx + 580} 130", fill=PINK["mid"], **st(PINK["dark"], 7)))
    # a big mirror with lights on the right
    mx, my = 1820, 420
    d.add(ellipse(mx, my, 240, 300, fill=BUTTER["base"], **st(BUTTER["dark"], 8)))
    d.add(ellipse(mx, my, 200, 260, fill=d.lin([(0, "#e3f4ff"), (1, "#fff4fb")], 0, my - 260, 0, my + 260), **st(BUTTER["dark"], 5)))
    d.add(path(f"M{mx - 120} {my - 120} L{mx - 40} {my - 200}", stroke=WHITE, stroke_width=18, stroke_linecap="round", opacity=0.8))
    for j in range(9):
        a = math.radians(180 + j * 22.5)
        d.add(circle(mx + 240 * math.cos(a), my + 300 * math.sin(a), 16, fill=BUTTER["light"], **st(BUTTER["dark"], 4)))
    # bunting
    for i in range(10):
        x = 780 + i * 90
        col = (PINK, LILAC, MINT, BUTTER, SKY)[i % 5]
        d.add(path(f"M{x} 40 L{x + 76} 40 L{x + 38} 104 Z", fill=col["base"], **st(col["dark"], 4)))
    d.add(path("M770 40 Q1220 70 1690 40", fill="none", stroke=LILAC["dark"], stroke_width=5))
    # floor and a round rug
    d.add(rect(0, 960, 2400, bottom - 960, fill=PEACH["light"]))
    for x in range(0, 2400, 160):
        d.add(line(x, 960, x - 60, bottom, stroke=PEACH["base"], stroke_width=5))
    d.add(rect(0, 950, 2400, 22, fill=PEACH["mid"], **st(PEACH["dark"], 4)))
    d.add(ellipse(1200, 1040, 620, 90, fill=PINK["base"], **st(PINK["dark"], 6)))
    d.add(ellipse(1200, 1040, 520, 66, fill="none", stroke=WHITE, stroke_width=6, stroke_dasharray="18 14"))
    for x, y in ((1020, 300), (1380, 220), (1500, 620), (900, 700), (2150, 820), (640, 60)):
        d.add(sparkle(d, x, y, 22))
    d.save("dress_bg")


def contest_bg():
    """The show stage of "level6": curtains, lights, a runway floor; 2400x1400 with bleed."""
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    d.add(rect(0, top, 2400, 900 - top, fill=d.lin([(0, "#e9dcff"), (1, "#ffe6f3")], 0, top, 0, 900)))
    for x in range(-40, 2440, 160):  # back drape folds
        d.add(path(f"M{x} {top} Q{x + 40} 400 {x} 900", fill="none", stroke=LILAC["base"], stroke_width=30, opacity=0.6))
    # star garland and spotlights
    d.add(path("M300 60 Q1200 180 2100 60", fill="none", stroke=BUTTER["dark"], stroke_width=6))
    for i in range(13):
        t = i / 12
        x = 300 + 1800 * t
        y = 60 + 4 * 120 * t * (1 - t)
        col = (PINK, BUTTER, MINT, SKY)[i % 4]
        d.add(path(star_d(x, y + 30, 30, 14, round_r=4), fill=col["base"], **st(col["dark"], 4)))
    for x, rot in ((500, 18), (1900, -18), (1200, 0)):
        d.add(path(f"M{x - 40} -120 L{x + 40} -120 L{x + 260} 900 L{x - 260} 900 Z", fill=WHITE, opacity=0.16,
                   transform=f"rotate({rot} {x} -120)"))
    # the stage and its steps
    d.add(rect(0, 860, 2400, bottom - 860, fill=PINK["base"]))
    d.add(rect(0, 840, 2400, 60, 0, fill=d.lin([(0, PINK["light"]), (1, PINK["mid"])], 0, 840, 0, 900), **st(PINK["dark"], 6)))
    for x in range(60, 2400, 140):
        d.add(circle(x, 870, 9, fill=BUTTER["light"], **st(BUTTER["dark"], 3)))
    d.add(path("M900 900 L1500 900 L1800 1200 L600 1200 Z", fill=LILAC["base"], **st(LILAC["dark"], 6)))
    d.add(path("M1200 900 L1200 1200", stroke=WHITE, stroke_width=6, stroke_dasharray="24 18"))
    # curtains at the sides
    for side in (-1, 1):
        x0 = 0 if side < 0 else 2400
        for j in range(4):
            x = x0 - side * (60 + j * 90)
            d.add(path(f"M{x0} {top} L{x} {top} Q{x - side * 30} 420 {x + side * 40} 980 L{x0} 980 Z",
                       fill=CORAL["mid"] if j % 2 else CORAL["base"], **st(CORAL["dark"], 5)))
        d.add(path(f"M{x0} 380 Q{x0 - side * 300} 440 {x0} 520", fill=BUTTER["mid"], **st(BUTTER["dark"], 5)))
    d.add(path("M0 -200 L2400 -200 L2400 -40 Q1800 40 1200 -20 Q600 40 0 -40 Z", fill=CORAL["dark"], **st(CORAL["deep"], 6)))
    for x in range(0, 2400, 100):
        d.add(circle(x + 50, -30 + 20 * math.sin(x / 300), 10, fill=BUTTER["mid"]))
    d.save("contest_bg")


def contest_bits():
    d = Doc(320, 220)  # score board: a plate on a stand; the number is a label in its middle
    d.add(rect(150, 150, 20, 64, 6, fill=LILAC["mid"], **st(LILAC["dark"], 5)))
    d.add(rect(12, 20, 296, 150, 40, fill=LILAC["deep"], opacity=0.25))
    d.add(rect(10, 10, 300, 150, 40, fill=WHITE, **st(PINK["mid"], 8)))
    d.add(rect(34, 34, 252, 102, 26, fill=PINK["light"]))
    for x in (38, 282):
        d.add(path(star_d(x, 24, 22, 10, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 4)))
    d.save("contest_board")
    for name, col, crown_on in (("contest_banner_win", BUTTER, True), ("contest_banner_lose", SKY, False)):
        d = Doc(900, 300)  # ribbon banner; the words are a label on its band (y 110..210)
        for s in (-1, 1):
            x = 450 + s * 380
            d.add(path(f"M{x} 130 L{x + s * 70} 130 L{x + s * 40} 170 L{x + s * 70} 210 L{x} 210 Z", fill=col["mid"], **st(col["dark"], 6)))
        d.add(path("M90 110 Q450 70 810 110 L810 210 Q450 170 90 210 Z", fill=d.lin([(0, col["base"]), (1, col["mid"])], 0, 80, 0, 210),
                   **st(col["dark"], 7)))
        if crown_on:
            pts = [(390, 90), (380, 30), (420, 60), (450, 14), (480, 60), (520, 30), (510, 90)]
            d.add(path(round_poly_d(pts, 6), fill=BUTTER["light"], **st(BUTTER["dark"], 5)))
            for x, y in ((380, 30), (450, 14), (520, 30)):
                d.add(circle(x, y, 8, fill=PINK["mid"], **st(PINK["dark"], 3)))
        else:
            d.add(path(heart_d(450, 58, 70), fill=PINK["base"], **st(PINK["dark"], 5)))
        for x, y in ((140, 60), (760, 60), (250, 250), (650, 250)):
            d.add(sparkle(d, x, y, 20))
        d.save(name)
    d = Doc(760, 420)  # waiting pop-up: the judges' table with a clock
    d.add(rect(14, 26, 732, 384, 60, fill=LILAC["deep"], opacity=0.25))
    d.add(rect(10, 10, 740, 380, 60, fill=WHITE, **st(LILAC["mid"], 8)))
    d.add(circle(380, 170, 80, fill=SKY["light"], **st(SKY["dark"], 7)))
    d.add(line(380, 170, 380, 118, stroke=SKY["deep"], stroke_width=9, stroke_linecap="round"))
    d.add(line(380, 170, 418, 190, stroke=SKY["deep"], stroke_width=9, stroke_linecap="round"))
    for j in range(12):
        a = math.radians(j * 30)
        d.add(circle(380 + 64 * math.cos(a), 170 + 64 * math.sin(a), 5, fill=SKY["dark"]))
    for j in range(3):
        d.add(circle(330 + j * 50, 320, 14, fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.save("contest_wait")
    d = Doc(400, 140)  # the contestants' spot on the stage
    d.add(ellipse(200, 70, 190, 60, fill=d.rad([(0, WHITE, 0.9), (0.7, BUTTER["light"], 0.6), (1, BUTTER["light"], 0)], 200, 70, 190, 1, 0.32)))
    d.save("contest_spot")


def build():
    clothes()
    makeup_looks()
    patch_mask()
    brushes()
    makeup_table()
    grids_ui()
    buttons()
    category_icons()
    dress_bg()
    contest_bg()
    contest_bits()


if __name__ == "__main__":
    build()
