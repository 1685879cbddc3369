"""The bath scene's sprites (bath_*): the bathroom, the tub, the vanity cart, the tools and the
looks that the bath puts on the girl. Run: python3 tools/art/care/bath.py (writes assets/sprites/,
or $SPRITE_OUT). Same palette and outline rules as the menus (docs/ui-art.md)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from lib import *  # noqa: E402,F401
from misc import CLOUD_OUT, CLOUD_SHADE, flower  # noqa: E402

OW = 6.0


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def gloss(x, y, rx, ry, rot=-30, op=0.8):
    return ellipse(0, 0, rx, ry, fill=WHITE, opacity=op, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")


def bubble(x, y, r, col=SKY, ow=4.0):
    return [circle(x, y, r, fill=WHITE, opacity=0.45), circle(x, y, r, fill="none", stroke=col["dark"], stroke_width=ow),
            gloss(x - r * 0.38, y - r * 0.4, r * 0.34, r * 0.2, -40, 0.9)]


# ---------------- the room ----------------

def bath_bg():
    """2400x1400 with 200 px of bleed above and below; the design area is y 0..1000."""
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    # Tiled wall: soft sky tiles with a mint band.
    d.add(rect(0, top, 2400, 980 - top, fill=d.lin([(0, "#e9f6ff"), (1, "#d6eefc")], 0, top, 0, 980)))
    for y in range(top, 980, 110):
        d.add(line(0, y, 2400, y, stroke="#bfe0f5", stroke_width=4))
    for row, y in enumerate(range(top, 980, 110)):
        for x in range(-55 * (row % 2), 2400, 110):
            d.add(line(x, y, x, y + 110, stroke="#bfe0f5", stroke_width=4))
    d.add(rect(0, 560, 2400, 56, fill=MINT["base"], **st(MINT["dark"], 5)))
    for x in range(30, 2400, 120):
        d.add(path(heart_d(x, 588, 26), fill=WHITE, opacity=0.8))
    # A round window with a pink frame, up left, and a curtain.
    wx, wy = 640, 260
    d.add(circle(wx, wy, 190, fill=PINK["base"], **st(PINK["dark"], 7)))
    d.add(circle(wx, wy, 160, fill=d.lin([(0, "#bfe6ff"), (1, "#fff2f8")], 0, wy - 160, 0, wy + 160), **st(PINK["dark"], 5)))
    d.add(cloud(d, [(wx - 60, wy + 40, 40), (wx - 10, wy + 20, 52), (wx + 50, wy + 40, 40)], outline=CLOUD_OUT, ow=5,
                shade=CLOUD_SHADE))
    d.add(line(wx - 160, wy, wx + 160, wy, stroke=PINK["dark"], stroke_width=8))
    d.add(line(wx, wy - 160, wx, wy + 160, stroke=PINK["dark"], stroke_width=8))
    d.add(sparkle(d, wx + 70, wy - 70, 26))
    # A framed heart and a little bunting: decoration only, nothing that looks like a tool.
    fx, fy = 1760, 250
    d.add(rect(fx - 150, fy - 120, 300, 240, 30, fill=BUTTER["base"], **st(BUTTER["dark"], 7)))
    d.add(rect(fx - 118, fy - 88, 236, 176, 20, fill=d.lin([(0, PINK["light"]), (1, WHITE)], 0, fy - 88, 0, fy + 88)))
    d.add(path(heart_d(fx, fy + 6, 110), fill=PINK["mid"], **st(PINK["dark"], 6)))
    d.add(sparkle(d, fx + 70, fy - 52, 18))
    d.add(sparkle(d, fx - 76, fy + 50, 14))
    for i in range(11):
        x = 1300 + i * 95
        col = (PINK, LILAC, MINT, BUTTER, SKY)[i % 5]
        d.add(path(f"M{x} 40 L{x + 80} 40 L{x + 40} 110 Z", fill=col["base"], **st(col["dark"], 4)))
    d.add(path("M1290 40 Q1760 70 2360 40", fill="none", stroke=LILAC["dark"], stroke_width=5))
    # Floor: checked pink tiles, then a bath mat.
    d.add(rect(0, 980, 2400, bottom - 980, fill=PINK["light"]))
    for i, y in enumerate(range(980, bottom, 90)):
        for j, x in enumerate(range(0, 2400, 90)):
            if (i + j) % 2 == 0:
                d.add(rect(x, y, 90, 90, fill=PINK["base"], opacity=0.55))
    d.add(rect(0, 970, 2400, 20, fill=PINK["mid"], **st(PINK["dark"], 4)))
    # Bubbles floating up the wall.
    rnd = random.Random(7)
    for _ in range(16):
        x, y, r = rnd.uniform(80, 2320), rnd.uniform(-180, 940), rnd.uniform(12, 30)
        if abs(x - 1200) < 420 and y > 200:
            continue  # keep the girl's space calm
        d.add(bubble(x, y, r))
    d.save("bath_bg")


SILVER_DARK = "#9096c4"


def bath_tub():
    d = Doc(760, 360)
    d.add(soft_shadow(d, 380, 340, 330, 18))
    for x in (150, 610):  # feet
        d.add(path(round_poly_d([(x - 30, 280), (x + 30, 280), (x + 22, 345), (x - 22, 345)], 10),
                   fill=BUTTER["mid"], **st(BUTTER["dark"], 6)))
    body = "M40 110 L720 110 C720 250 640 320 520 320 L240 320 C120 320 40 250 40 110 Z"
    d.add(path(body, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 110, 0, 320), **st(PINK["dark"], 7)))
    d.add(path("M80 150 C90 230 140 280 210 292", fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round",
               opacity=0.6))
    for x in (300, 380, 460):
        d.add(path(heart_d(x, 230, 34), fill=WHITE, opacity=0.8))
    # Foam along the rim.
    foam = [(70, 96, 36), (130, 78, 44), (200, 70, 40), (270, 80, 46), (350, 66, 48), (430, 76, 44), (500, 68, 42),
            (570, 80, 46), (640, 76, 40), (700, 96, 32)]
    d.add(cloud(d, foam, outline=CLOUD_OUT, ow=6, shade=CLOUD_SHADE))
    d.add(rect(20, 96, 720, 34, 17, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 96, 0, 130), **st(PINK["dark"], 6)))
    # A duck on the rim.
    dx, dy = 640, 60
    d.add(ellipse(dx, dy + 14, 40, 26, fill=BUTTER["mid"], **st(BUTTER["dark"], 5)))
    d.add(circle(dx - 20, dy - 20, 22, fill=BUTTER["base"], **st(BUTTER["dark"], 5)))
    d.add(ellipse(dx - 46, dy - 14, 13, 7, fill=PEACH["mid"], **st(PEACH["dark"], 4)))
    d.add(circle(dx - 26, dy - 26, 4.5, fill="#5e3f86"))
    for x, y, r in [(120, 30, 16), (520, 20, 12), (300, 24, 10)]:
        d.add(bubble(x, y, r))
    d.save("bath_tub")


def bath_table():
    """The vanity cart the tools stand on: top surface at y 90 of 520."""
    d = Doc(460, 520)
    d.add(soft_shadow(d, 230, 505, 200, 14))
    for x in (70, 390):
        d.add(rect(x - 14, 120, 28, 370, 10, fill=LILAC["mid"], **st(LILAC["dark"], 6)))
        d.add(circle(x, 490, 20, fill=LILAC["dark"]))
    d.add(rect(60, 300, 340, 28, 12, fill=LILAC["base"], **st(LILAC["dark"], 6)))
    # bottom shelf: rolled towels
    for i, col in enumerate((SKY, PINK, MINT)):
        cx = 140 + i * 90
        d.add(circle(cx, 270, 30, fill=col["base"], **st(col["dark"], 5)))
        d.add(circle(cx, 270, 12, fill="none", stroke=col["dark"], stroke_width=4))
    d.add(rect(20, 80, 420, 52, 22, fill=d.lin([(0, WHITE), (1, LILAC["light"])], 0, 80, 0, 132), **st(LILAC["dark"], 7)))
    d.add(rect(40, 122, 380, 22, 10, fill=LILAC["base"], **st(LILAC["dark"], 5)))
    d.add(path("M60 96 L380 96", stroke=WHITE, stroke_width=7, stroke_linecap="round", opacity=0.9))
    for x in (120, 230, 340):
        d.add(path(heart_d(x, 133, 14), fill=PINK["mid"]))
    d.save("bath_table")


# ---------------- tools ----------------

def bottle(name, col, cap, flower_col):
    """A pump bottle; its origin (the sprite's centre) is where the finger holds it."""
    d = Doc(150, 240)
    d.add(rect(62, 8, 44, 14, 6, fill=cap["mid"], **st(cap["dark"], 5)))  # nozzle
    d.add(rect(66, 14, 18, 44, 6, fill=cap["base"], **st(cap["dark"], 5)))
    d.add(rect(44, 54, 62, 30, 10, fill=cap["mid"], **st(cap["dark"], 5)))
    d.add(path(round_poly_d([(26, 84), (124, 84), (132, 226), (18, 226)], 26),
               fill=d.lin([(0, col["base"]), (1, col["mid"])], 18, 0, 132, 0), **st(col["dark"], 6)))
    d.add(rect(36, 120, 78, 70, 16, fill=WHITE, opacity=0.9, **st(col["dark"], 4)))
    d.add(flower(d, 75, 155, 22, flower_col, ow=3.5))
    d.add(gloss(40, 110, 8, 22, 0, 0.8))
    d.save(name)


def bath_shower():
    d = Doc(190, 240)
    # handle, neck, head pointing down-left
    d.add(path(round_poly_d([(120, 230), (150, 226), (130, 90), (100, 96)], 14), fill=SKY["mid"], **st(SKY["dark"], 6)))
    d.add(ellipse(86, 70, 72, 46, fill=d.lin([(0, SKY["light"]), (1, SKY["base"])], 0, 24, 0, 116),
                  transform="rotate(-18 86 70)", **st(SKY["dark"], 6)))
    d.add(ellipse(80, 86, 56, 22, fill=SKY["mid"], transform="rotate(-18 80 86)", **st(SKY["dark"], 5)))
    for i in range(7):
        a = -0.8 + i * 0.27
        d.add(circle(80 + 38 * math.cos(a + 1.6) * 0.9, 88 + 10 * math.sin(a), 4.5, fill=SKY["dark"]))
    d.add(gloss(60, 50, 18, 8, -18, 0.85))
    d.save("bath_shower")


def bath_water():
    """The shower's stream, hanging below the head (its top is the sprite's top)."""
    d = Doc(160, 240)
    for i, x in enumerate((40, 62, 84, 106, 128)):
        d.add(path(f"M{x} 0 Q{x - 10} 120 {x - 22} 236", fill="none", stroke=SKY["mid"], stroke_width=9,
                   stroke_linecap="round", opacity=0.55))
        d.add(path(f"M{x} 0 Q{x - 10} 120 {x - 22} 236", fill="none", stroke=WHITE, stroke_width=3,
                   stroke_linecap="round", opacity=0.8))
    for x, y in ((30, 200), (120, 220), (80, 150)):
        d.add(path(f"M{x} {y - 16} Q{x + 10} {y} {x} {y + 8} Q{x - 10} {y} {x} {y - 16} Z", fill=SKY["base"],
                   **st(SKY["dark"], 3)))
    d.save("bath_water")


def towel_stripes(d, x0, x1, y, col):
    return [rect(x0, y, x1 - x0, 14, 4, fill=col["mid"]), rect(x0, y + 22, x1 - x0, 6, 3, fill=WHITE, opacity=0.8)]


def bath_towel():
    d = Doc(240, 170)
    d.add(soft_shadow(d, 120, 160, 100, 10))
    for i, col in enumerate((MINT, PINK)):
        y = 96 - i * 64
        d.add(rect(20, y, 200, 64, 24, fill=d.lin([(0, col["light"]), (1, col["base"])], 0, y, 0, y + 64),
                   **st(col["dark"], 6)))
        d.add(towel_stripes(d, 40, 200, y + 18, col))
    d.add(path(heart_d(120, 64, 26), fill=PINK["dark"], opacity=0.8))
    d.save("bath_towel")


def bath_towel_open():
    d = Doc(260, 220)
    d.add(path("M30 70 Q20 20 80 24 Q130 0 180 24 Q240 20 232 80 Q252 150 200 190 Q130 226 60 192 Q6 150 30 70 Z",
               fill=d.lin([(0, PINK["light"]), (1, PINK["base"])], 0, 0, 0, 220), **st(PINK["dark"], 6)))
    for y in (80, 120):
        d.add(path(f"M48 {y} Q130 {y + 18} 214 {y}", fill="none", stroke=PINK["mid"], stroke_width=12,
                   stroke_linecap="round"))
    d.add(path("M70 60 Q120 44 170 58", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.8))
    d.add(path(heart_d(130, 160, 30), fill=PINK["dark"], opacity=0.7))
    d.save("bath_towel_open")


def bath_brush():
    """The mask brush lying along x: handle to the left, bristles to the right (where it paints).
    The scene turns it to stand in its cup."""
    d = Doc(260, 90)
    d.add(rect(10, 34, 150, 22, 11, fill=d.lin([(0, PEACH["base"]), (1, PEACH["mid"])], 0, 34, 0, 56),
               **st(PEACH["dark"], 5)))
    d.add(rect(146, 26, 34, 38, 8, fill=SILVER_BASE, **st(SILVER_DARK, 5)))
    d.add(path("M176 20 Q230 14 252 45 Q230 76 176 70 Z", fill=d.lin([(0, WHITE), (1, MINT["base"])], 176, 0, 252, 0),
               **st(MINT["dark"], 5)))
    d.add(path("M184 45 L244 45 M184 33 L228 35 M184 57 L228 55", stroke=MINT["dark"], stroke_width=3, opacity=0.6))
    d.add(path("M236 36 Q250 45 236 54 Z", fill=MINT["mid"]))
    d.add(circle(24, 45, 6, fill=PEACH["dark"]))
    d.save("bath_brush")


SILVER_BASE = "#e4e6f4"


def bath_cup():
    d = Doc(160, 130)
    d.add(soft_shadow(d, 80, 124, 62, 8))
    d.add(path(round_poly_d([(20, 20), (140, 20), (124, 120), (36, 120)], 18),
               fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, 20, 0, 120), **st(LILAC["dark"], 6)))
    d.add(ellipse(80, 30, 60, 12, fill=LILAC["dark"], opacity=0.5))
    # the green mask cream peeking over the rim
    d.add(ellipse(80, 26, 50, 10, fill=MINT["mid"], **st(MINT["dark"], 4)))
    d.add(path(heart_d(80, 78, 30), fill=WHITE, opacity=0.85))
    d.save("bath_cup")


def bath_dryer():
    """The hair dryer: nozzle to the left (where the air leaves), handle down right."""
    d = Doc(260, 220)
    d.add(path(round_poly_d([(150, 110), (196, 110), (214, 210), (170, 212)], 16),
               fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 150, 0, 214, 0), **st(LILAC["dark"], 6)))
    d.add(path(round_poly_d([(14, 54), (86, 40), (86, 118), (14, 104)], 10), fill=LILAC["mid"], **st(LILAC["dark"], 6)))
    d.add(circle(160, 78, 70, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 8, 0, 148), **st(PINK["dark"], 6)))
    d.add(circle(172, 78, 38, fill=PINK["light"], **st(PINK["dark"], 5)))
    for a in range(0, 360, 60):
        r = math.radians(a)
        d.add(line(172, 78, 172 + 30 * math.cos(r), 78 + 30 * math.sin(r), stroke=PINK["dark"], stroke_width=4))
    d.add(circle(172, 78, 8, fill=PINK["dark"]))
    d.add(gloss(128, 34, 22, 9, -25, 0.85))
    d.add(circle(186, 170, 8, fill=BUTTER["mid"], **st(BUTTER["dark"], 3)))
    d.save("bath_dryer")


# ---------------- looks on the girl ----------------

def bath_foam():
    d = Doc(130, 100)
    blobs = [(36, 60, 26), (62, 44, 32), (94, 58, 26), (66, 70, 24)]
    d.add(cloud(d, blobs, outline=CLOUD_OUT, ow=5, shade=CLOUD_SHADE))
    d.add(bubble(100, 24, 10))
    d.add(bubble(24, 30, 7))
    d.save("bath_foam")


def mask_blob(name, col):
    d = Doc(120, 96)
    blobs = [(38, 52, 26), (64, 42, 30), (86, 54, 24), (60, 64, 22)]
    d.add(cloud(d, blobs, fill=col["base"], outline=col["dark"], ow=5, shade=col["mid"]))
    for x, y in ((46, 44), (74, 52), (60, 30)):
        d.add(circle(x, y, 5, fill=WHITE, opacity=0.7))
    d.save(name)


def drops(name, w, h, n, seed):
    d = Doc(w, h)
    rnd = random.Random(seed)
    placed = []
    while len(placed) < n:
        x, y = rnd.uniform(20, w - 20), rnd.uniform(24, h - 20)
        if any((x - a) ** 2 + (y - b) ** 2 < 46 ** 2 for a, b in placed):
            continue
        placed.append((x, y))
        s = rnd.uniform(0.8, 1.3)
        d.add(path(f"M{f(x)} {f(y - 18 * s)} Q{f(x + 12 * s)} {f(y)} {f(x)} {f(y + 8 * s)} "
                   f"Q{f(x - 12 * s)} {f(y)} {f(x)} {f(y - 18 * s)} Z", fill=SKY["base"], opacity=0.9,
                   **st(SKY["dark"], 3)))
        d.add(circle(x - 3 * s, y - 2 * s, 2.5 * s, fill=WHITE))
    d.save(name)


def bath_hair_dry():
    """Warm air and sparkles around the hair while the dryer works."""
    d = Doc(360, 280)
    for i, y in enumerate((60, 120, 180)):
        d.add(path(f"M20 {y} Q90 {y - 40} 170 {y} T330 {y}", fill="none", stroke=BUTTER["mid"], stroke_width=10,
                   stroke_linecap="round", opacity=0.7))
        d.add(path(f"M20 {y} Q90 {y - 40} 170 {y} T330 {y}", fill="none", stroke=WHITE, stroke_width=4,
                   stroke_linecap="round", opacity=0.8))
    for x, y, r in ((60, 30, 16), (300, 40, 20), (180, 240, 18), (330, 220, 12)):
        d.add(sparkle(d, x, y, r, BUTTER["light"]))
    d.save("bath_hair_dry")


def bath_hand_glow():
    """A soft round glow for the slider's knob and the tool's spot."""
    d = Doc(120, 120)
    d.add(circle(60, 60, 56, fill=d.rad([(0, WHITE, 0.9), (0.6, BUTTER["light"], 0.5), (1, BUTTER["light"], 0)], 60, 60, 56)))
    d.save("bath_spot")


def ic_replay(c):
    w = dict(fill="none", stroke=c, stroke_width=15, stroke_linecap="round")
    return [path(arc_d(0, 2, 28, -60, 230), **w),
            path(round_poly_d([(8, -46), (34, -30), (6, -14)], 5), fill=c)]


def build():
    import buttons
    buttons.round_button("care_btn_replay", 180, BUTTER, ic_replay)
    bath_bg()
    bath_tub()
    bath_table()
    bottle("bath_shampoo", PINK, LILAC, BUTTER)
    bottle("bath_shampoo2", MINT, SKY, PINK)
    bath_shower()
    bath_water()
    bath_towel()
    bath_towel_open()
    bath_brush()
    bath_cup()
    bath_dryer()
    bath_foam()
    mask_blob("bath_mask_face", MINT)
    mask_blob("bath_mask_hair", LILAC)
    drops("bath_drops", 300, 260, 9, 3)
    drops("bath_drops_hair", 360, 300, 11, 5)
    bath_hair_dry()
    bath_hand_glow()


if __name__ == "__main__":
    build()
