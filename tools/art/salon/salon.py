"""The spa, the salon and the hair styling's sprites (spa_*, salon_*, hair_*): the two rooms, the
spa tub and cart, the oil, the steamer and the salon door, the salon's vanity, tool grid and
tools, and the styling scene's grids, brushes, carousel trays, curlers, decorations and shine
tools. Run: python3 tools/art/salon/salon.py (writes assets/sprites/, or $SPRITE_OUT). Same
palette and outline rules as the menus and the bath (docs/ui-art.md, tools/art/care/bath.py)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *  # noqa: E402,F401,F403
from misc import CLOUD_OUT, CLOUD_SHADE, flower  # noqa: E402
import hair  # noqa: E402

OW = 6.0
WOOD = dict(light="#fbe7d2", base="#f1cfa9", mid="#e2b283", dark="#b98556", deep="#9a6a40")
SILVER = dict(light="#f6f7fd", base="#e4e6f4", mid="#c9cde6", dark="#9096c4", deep="#737bab")


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def gloss(x, y, rx, ry, rot=-30, op=0.8):
    return ellipse(0, 0, rx, ry, fill=WHITE, opacity=op, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")


def bubble(x, y, r, col=SKY, ow=4.0):
    return [circle(x, y, r, fill=WHITE, opacity=0.45), circle(x, y, r, fill="none", stroke=col["dark"], stroke_width=ow),
            gloss(x - r * 0.38, y - r * 0.4, r * 0.34, r * 0.2, -40, 0.9)]


def leaf(x, y, s, rot, col=MINT):
    return path(f"M0 0 Q{f(30 * s)} {f(-34 * s)} 0 {f(-80 * s)} Q{f(-30 * s)} {f(-34 * s)} 0 0 Z", fill=col["base"],
                transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})", **st(col["dark"], 4))


# ---------------- the spa ----------------

def spa_bg():
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    d.add(rect(0, top, 2400, 1000 - top, fill=d.lin([(0, "#effbf5"), (1, "#dff5ea")], 0, top, 0, 1000)))
    # wooden slats on the lower wall
    d.add(rect(0, 600, 2400, 380, fill=WOOD["light"]))
    for x in range(0, 2400, 80):
        d.add(rect(x + 4, 600, 72, 380, 10, fill=WOOD["base"], **st(WOOD["mid"], 4)))
    d.add(rect(0, 584, 2400, 30, 8, fill=WOOD["mid"], **st(WOOD["dark"], 5)))
    # an arched window with a garden, left
    wx, wy = 600, 330
    d.add(path(f"M{wx - 200} {wy + 180} L{wx - 200} {wy - 60} A200 200 0 0 1 {wx + 200} {wy - 60} L{wx + 200} {wy + 180} Z",
               fill=WOOD["base"], **st(WOOD["dark"], 7)))
    d.add(path(f"M{wx - 168} {wy + 160} L{wx - 168} {wy - 60} A168 168 0 0 1 {wx + 168} {wy - 60} L{wx + 168} {wy + 160} Z",
               fill=d.lin([(0, "#c9ecff"), (1, "#f2fbff")], 0, wy - 230, 0, wy + 160), **st(WOOD["dark"], 5)))
    d.add(cloud(d, [(wx - 70, wy - 60, 36), (wx - 20, wy - 80, 46), (wx + 34, wy - 62, 34)], outline=CLOUD_OUT, ow=5,
                shade=CLOUD_SHADE))
    for i in range(9):
        d.add(leaf(wx - 150 + i * 38, wy + 160, 0.9 + 0.2 * (i % 3), -30 + i * 8))
    d.add(line(wx, wy - 228, wx, wy + 160, stroke=WOOD["dark"], stroke_width=8))
    d.add(line(wx - 168, wy + 10, wx + 168, wy + 10, stroke=WOOD["dark"], stroke_width=8))
    # shelf with rolled towels, candles and a plant, right
    sx, sy = 1780, 360
    d.add(rect(sx - 260, sy, 520, 30, 12, fill=WOOD["mid"], **st(WOOD["dark"], 6)))
    for i, col in enumerate((MINT, LILAC, PINK, MINT)):
        cx = sx - 200 + i * 66
        d.add(circle(cx, sy - 34, 32, fill=col["base"], **st(col["dark"], 5)))
        d.add(circle(cx, sy - 34, 12, fill="none", stroke=col["dark"], stroke_width=4))
    for k, cx in enumerate((sx + 90, sx + 150)):
        h = 60 + 20 * k
        d.add(rect(cx - 22, sy - h, 44, h, 10, fill=BUTTER["light"], **st(BUTTER["dark"], 5)))
        d.add(path(f"M{cx} {sy - h - 36} Q{cx + 14} {sy - h - 14} {cx} {sy - h - 4} Q{cx - 14} {sy - h - 14} {cx} {sy - h - 36} Z",
                   fill=BUTTER["mid"], **st(PEACH["dark"], 3)))
    px = sx + 220
    d.add(path(round_poly_d([(px - 36, sy - 70), (px + 36, sy - 70), (px + 28, sy), (px - 28, sy)], 10),
               fill=PEACH["base"], **st(PEACH["dark"], 5)))
    for a in (-40, -10, 20, 50):
        d.add(leaf(px, sy - 70, 1.1, a))
    # hanging lanterns and leaves along the top
    d.add(path("M1000 20 Q1400 90 1900 30", fill="none", stroke=MINT["dark"], stroke_width=5))
    for i in range(8):
        x = 1060 + i * 110
        y = 40 + 30 * math.sin(i * 0.9)
        d.add(leaf(x, y + 60, 0.7, 180 + (i % 2) * 30 - 15))
    for x in (1200, 1560):
        d.add(line(x, 50, x, 130, stroke=LILAC["dark"], stroke_width=4))
        d.add(ellipse(x, 160, 36, 44, fill=LILAC["base"], **st(LILAC["dark"], 5)))
        d.add(ellipse(x, 160, 18, 30, fill=BUTTER["light"], opacity=0.8))
    # stone floor with a mint mat
    d.add(rect(0, 980, 2400, bottom - 980, fill="#eef1f6"))
    for i, y in enumerate(range(980, bottom, 70)):
        for x in range(-60 * (i % 2), 2400, 120):
            d.add(rect(x + 4, y + 4, 112, 62, 18, fill="#e1e6f0"))
    d.add(rect(0, 968, 2400, 22, fill=WOOD["mid"], **st(WOOD["dark"], 4)))
    rnd = random.Random(11)
    for _ in range(12):
        x, y, r = rnd.uniform(80, 2320), rnd.uniform(-180, 560), rnd.uniform(10, 24)
        if abs(x - 1200) < 420 and y > 150:
            continue
        d.add(bubble(x, y, r, MINT))
    d.save("spa_bg")


def spa_tub():
    d = Doc(760, 360)
    d.add(soft_shadow(d, 380, 340, 330, 18))
    body = "M40 110 L720 110 L680 320 L80 320 Z"
    d.add(path(round_poly_d([(40, 110), (720, 110), (680, 322), (80, 322)], 26),
               fill=d.lin([(0, WOOD["base"]), (1, WOOD["mid"])], 0, 110, 0, 320), **st(WOOD["dark"], 7)))
    for x in (180, 300, 420, 540):
        d.add(line(x, 124, x - 6 if x < 380 else x + 6, 310, stroke=WOOD["dark"], stroke_width=4, opacity=0.6))
    for y in (170, 270):
        d.add(rect(52 if y < 200 else 70, y, 656 if y < 200 else 620, 18, 8, fill=SILVER["base"], **st(SILVER["dark"], 4)))
    _ = body
    foam = [(80, 100, 32), (150, 84, 42), (230, 76, 38), (310, 86, 44), (390, 72, 46), (470, 82, 42), (550, 76, 40),
            (630, 86, 42), (690, 100, 30)]
    d.add(cloud(d, foam, outline=CLOUD_OUT, ow=6, shade=CLOUD_SHADE))
    d.add(rect(24, 100, 712, 30, 15, fill=d.lin([(0, WOOD["light"]), (1, WOOD["base"])], 0, 100, 0, 130),
               **st(WOOD["dark"], 6)))
    # petals floating on the foam
    for x, y, a in ((170, 70, 20), (330, 60, -30), (520, 64, 50), (640, 76, 0)):
        d.add(path(heart_d(0, 0, 26), fill=PINK["mid"], transform=f"translate({x} {y}) rotate({a})", **st(PINK["dark"], 3)))
    d.add(flower(d, 700, 60, 36, PINK, ow=3.5))
    d.save("spa_tub")


def spa_table():
    d = Doc(460, 520)
    d.add(soft_shadow(d, 230, 505, 200, 14))
    for x in (70, 390):
        d.add(rect(x - 14, 120, 28, 370, 10, fill=WOOD["mid"], **st(WOOD["dark"], 6)))
        d.add(circle(x, 490, 20, fill=WOOD["dark"]))
    d.add(rect(60, 300, 340, 28, 12, fill=WOOD["base"], **st(WOOD["dark"], 6)))
    for i, col in enumerate((MINT, LILAC, PINK)):
        cx = 140 + i * 90
        d.add(circle(cx, 270, 30, fill=col["base"], **st(col["dark"], 5)))
        d.add(circle(cx, 270, 12, fill="none", stroke=col["dark"], stroke_width=4))
    d.add(rect(20, 80, 420, 52, 22, fill=d.lin([(0, WHITE), (1, MINT["light"])], 0, 80, 0, 132), **st(MINT["dark"], 7)))
    d.add(rect(40, 122, 380, 22, 10, fill=MINT["base"], **st(MINT["dark"], 5)))
    d.add(path("M60 96 L380 96", stroke=WHITE, stroke_width=7, stroke_linecap="round", opacity=0.9))
    for x in (120, 230, 340):
        d.add(leaf(x, 140, 0.3, 0))
    d.save("spa_table")


def spa_soap():
    d = Doc(200, 150)
    d.add(soft_shadow(d, 100, 136, 80, 10))
    d.add(rect(20, 44, 160, 84, 34, fill=d.lin([(0, PINK["light"]), (1, PINK["mid"])], 0, 44, 0, 128), **st(PINK["dark"], 6)))
    d.add(rect(40, 56, 120, 24, 12, fill=WHITE, opacity=0.55))
    d.add(path(heart_d(100, 96, 30), fill=WHITE, opacity=0.85))
    for x, y, r in ((46, 36, 14), (80, 22, 10), (150, 30, 16), (122, 14, 8)):
        d.add(bubble(x, y, r, PINK))
    d.save("spa_soap")


def spa_oil():
    """The oil bottle with a dropper cap; the drip leaves from its tip at the top."""
    d = Doc(140, 260)
    d.add(path(round_poly_d([(60, 6), (80, 6), (84, 50), (56, 50)], 8), fill=PEACH["mid"], **st(PEACH["dark"], 5)))
    d.add(ellipse(70, 62, 34, 18, fill=PEACH["base"], **st(PEACH["dark"], 5)))
    d.add(rect(50, 64, 40, 30, 8, fill=BUTTER["mid"], **st(BUTTER["dark"], 5)))
    d.add(path("M50 94 L90 94 Q130 120 128 180 Q126 246 70 250 Q14 246 12 180 Q10 120 50 94 Z",
               fill=d.lin([(0, "#ffe7a0"), (1, "#f7c35a")], 0, 94, 0, 250), **st(BUTTER["dark"], 6)))
    d.add(path("M20 180 Q70 200 120 180 Q122 240 70 244 Q18 240 20 180 Z", fill="#f3b43c", opacity=0.55))
    d.add(rect(34, 140, 72, 52, 14, fill=WHITE, opacity=0.9, **st(BUTTER["dark"], 4)))
    d.add(leaf(70, 186, 0.5, 0))
    d.add(gloss(36, 130, 8, 22, 10, 0.8))
    d.save("spa_oil")


def spa_drop():
    d = Doc(44, 60)
    d.add(path("M22 4 Q40 32 38 40 Q36 56 22 56 Q8 56 6 40 Q4 32 22 4 Z",
               fill=d.lin([(0, "#fff0b0"), (1, "#f5bd4a")], 0, 4, 0, 56), **st(BUTTER["dark"], 3.5)))
    d.add(ellipse(16, 38, 4, 7, fill=WHITE, opacity=0.85))
    d.save("spa_drop")


def spa_oil_layer():
    """A golden sheen over the hair that the massage rubs in."""
    d = Doc(400, 300)
    d.add(ellipse(200, 150, 190, 140, fill=d.rad([(0, "#fff2b8", 0.85), (0.7, "#ffd866", 0.55), (1, "#ffd866", 0)],
                                                  200, 150, 190, 1.0, 140 / 190)))
    for x, y, r in ((120, 100, 16), (260, 90, 20), (200, 180, 14), (300, 190, 12), (90, 190, 10)):
        d.add(sparkle(d, x, y, r, "#fffbe0"))
    d.save("spa_oil_layer")


def spa_steamer():
    """A salon hood steamer on a stand; the steam leaves under the hood's rim."""
    d = Doc(340, 300)
    d.add(rect(236, 120, 26, 170, 10, fill=SILVER["mid"], **st(SILVER["dark"], 5)))
    d.add(path("M30 150 Q30 20 170 20 Q300 20 300 150 L290 170 Q170 196 40 170 Z",
               fill=d.lin([(0, LILAC["light"]), (1, LILAC["mid"])], 0, 20, 0, 180), **st(LILAC["dark"], 7)))
    d.add(path("M40 170 Q170 200 290 170 L286 186 Q170 214 44 186 Z", fill=LILAC["dark"], opacity=0.8))
    d.add(path("M70 110 Q90 50 160 40", fill="none", stroke=WHITE, stroke_width=12, stroke_linecap="round", opacity=0.7))
    for x in (110, 170, 230):
        d.add(circle(x, 130, 10, fill=WHITE, opacity=0.8, **st(LILAC["dark"], 3)))
    d.add(rect(200, 260, 100, 24, 12, fill=SILVER["base"], **st(SILVER["dark"], 5)))
    d.add(circle(300, 72, 14, fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.save("spa_steamer")


def spa_robe():
    """A fluffy spa robe over the girl's body (same canvas as her dress, 330x270)."""
    d = Doc(330, 270)
    d.add(path("M85 20 Q165 60 245 20 L300 90 Q312 170 290 260 L40 260 Q18 170 30 90 Z",
               fill=d.lin([(0, WHITE), (1, MINT["light"])], 0, 20, 0, 260), **st(MINT["dark"], 6)))
    d.add(path("M85 20 L165 150 L245 20", fill="none", stroke=MINT["dark"], stroke_width=6, stroke_linejoin="round"))
    d.add(path("M100 24 L165 130 L230 24", fill="none", stroke=MINT["base"], stroke_width=14, opacity=0.8))
    d.add(rect(60, 170, 210, 26, 12, fill=MINT["base"], **st(MINT["dark"], 5)))
    d.add(flower(d, 120, 183, 26, PINK, ow=3))
    for x, y in ((60, 120), (270, 120), (90, 230), (240, 230)):
        d.add(circle(x, y, 5, fill=MINT["mid"]))
    d.save("spa_robe")


def spa_door():
    """The salon door, closed: the player taps it to go in."""
    d = Doc(300, 520)
    d.add(rect(10, 10, 280, 500, 30, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 10, 0, 510), **st(PINK["dark"], 7)))
    d.add(rect(44, 50, 212, 180, 70, fill=d.lin([(0, "#dff4ff"), (1, WHITE)], 0, 50, 0, 230), **st(PINK["dark"], 5)))
    d.add(path(heart_d(150, 140, 70), fill=PINK["mid"], **st(PINK["dark"], 5)))
    d.add(rect(44, 270, 212, 200, 24, fill="none", **st(PINK["dark"], 5)))
    d.add(circle(240, 300, 16, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)))
    d.add(sparkle(d, 90, 90, 18))
    d.save("spa_door")


def spa_door_frame():
    d = Doc(380, 580)
    d.add(rect(10, 10, 360, 560, 40, fill="#7a5a8a", opacity=0.25))
    d.add(rect(10, 10, 360, 560, 40, fill="none", **st(LILAC["dark"], 22)))
    d.add(rect(10, 10, 360, 560, 40, fill="none", stroke=LILAC["base"], stroke_width=12))
    for x, y in ((40, 40), (340, 40), (190, 16)):
        d.add(path(star_d(x, y, 18, 8, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 3)))
    d.save("spa_door_frame")


# ---------------- the salon ----------------

def salon_bg():
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    d.add(rect(0, top, 2400, 1000 - top, fill=PINK["light"]))
    for x in range(0, 2400, 120):  # striped wallpaper
        d.add(rect(x, top, 60, 1000 - top, fill="#ffd3e2", opacity=0.7))
    for x in range(60, 2400, 120):
        for y in range(-150, 900, 160):
            d.add(path(heart_d(x + 30, y + (40 if (x // 120) % 2 else 120), 16), fill=WHITE, opacity=0.7))
    # a big round mirror behind the girl, framed with bulbs
    mx, my, mr = 1200, 330, 330
    d.add(circle(mx, my, mr + 34, fill=BUTTER["base"], **st(BUTTER["dark"], 8)))
    d.add(circle(mx, my, mr, fill=d.lin([(0, "#eaf6ff"), (1, "#fdf6ff")], 0, my - mr, 0, my + mr), **st(BUTTER["dark"], 6)))
    d.add(path(f"M{mx - 200} {my - 160} L{mx - 120} {my - 240} M{mx - 220} {my - 60} L{mx - 60} {my - 220}",
               stroke=WHITE, stroke_width=20, stroke_linecap="round", opacity=0.8))
    for k in range(14):
        a = math.radians(k * 360 / 14 - 90)
        bx, by = mx + (mr + 34) * math.cos(a), my + (mr + 34) * math.sin(a)
        d.add(circle(bx, by, 20, fill=d.rad([(0, WHITE), (1, BUTTER["light"])], bx, by, 20), **st(BUTTER["dark"], 4)))
    # shelves with bottles, left and right
    for sx in (420, 1980):
        for sy in (300, 560):
            d.add(rect(sx - 200, sy, 400, 26, 10, fill=LILAC["base"], **st(LILAC["dark"], 5)))
            for i, col in enumerate((MINT, SKY, PEACH, LILAC, PINK)):
                bx = sx - 160 + i * 80
                h = 60 + (i * 17 + sy) % 40
                d.add(rect(bx - 22, sy - h, 44, h, 14, fill=col["base"], **st(col["dark"], 4)))
                d.add(rect(bx - 10, sy - h - 18, 20, 20, 5, fill=col["mid"], **st(col["dark"], 3)))
    # floor: a pink and white check
    d.add(rect(0, 980, 2400, bottom - 980, fill=WHITE))
    for i, y in enumerate(range(980, bottom, 80)):
        for j, x in enumerate(range(0, 2400, 80)):
            if (i + j) % 2 == 0:
                d.add(rect(x, y, 80, 80, fill=PINK["base"], opacity=0.6))
    d.add(rect(0, 966, 2400, 24, fill=LILAC["mid"], **st(LILAC["dark"], 4)))
    for x, y in ((180, 120), (2240, 80), (760, 40), (1660, 60)):
        d.add(sparkle(d, x, y, 22, WHITE))
    d.save("salon_bg")


def salon_table():
    """The vanity in front of the girl at the salon; its top is at y 60."""
    d = Doc(1000, 330)
    d.add(soft_shadow(d, 500, 316, 460, 14))
    d.add(rect(40, 90, 920, 230, 30, fill=d.lin([(0, WHITE), (1, LILAC["light"])], 0, 90, 0, 320), **st(LILAC["dark"], 7)))
    for x in (70, 510):
        d.add(rect(x, 130, 420, 150, 24, fill=LILAC["base"], **st(LILAC["dark"], 5)))
        d.add(rect(x + 170, 190, 80, 20, 10, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)))
    d.add(rect(10, 50, 980, 56, 24, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 50, 0, 106), **st(PINK["dark"], 7)))
    d.add(path("M40 66 L960 66", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.8))
    for x in range(120, 960, 190):
        d.add(path(heart_d(x, 250, 22), fill=PINK["mid"], opacity=0.8))
    d.save("salon_table")


def salon_shelf():
    """The salon's trolley of products that slides in beside the vanity."""
    d = Doc(300, 420)
    d.add(soft_shadow(d, 150, 410, 120, 10))
    d.add(rect(40, 60, 220, 340, 26, fill=d.lin([(0, LILAC["light"]), (1, LILAC["base"])], 0, 60, 0, 400),
               **st(LILAC["dark"], 6)))
    for y in (170, 290):
        d.add(rect(50, y, 200, 18, 8, fill=LILAC["mid"], **st(LILAC["dark"], 4)))
    for i, col in enumerate((PINK, MINT, SKY)):
        x = 80 + i * 70
        d.add(rect(x - 20, 104, 40, 66, 14, fill=col["base"], **st(col["dark"], 4)))
        d.add(rect(x - 9, 88, 18, 18, 5, fill=col["mid"], **st(col["dark"], 3)))
    for i, col in enumerate((BUTTER, PEACH)):
        x = 100 + i * 100
        d.add(circle(x, 260, 26, fill=col["base"], **st(col["dark"], 4)))
    d.add(rect(30, 40, 240, 30, 15, fill=PINK["mid"], **st(PINK["dark"], 5)))
    d.save("salon_shelf")


def salon_cape():
    """The salon cape over the girl's body (the dress canvas, 330x270)."""
    d = Doc(330, 270)
    d.add(path("M95 16 Q165 44 235 16 Q320 90 316 262 L14 262 Q10 90 95 16 Z",
               fill=d.lin([(0, LILAC["light"]), (1, LILAC["base"])], 0, 16, 0, 262), **st(LILAC["dark"], 6)))
    d.add(rect(95, 6, 140, 30, 15, fill=PINK["mid"], **st(PINK["dark"], 5)))
    for x, y in ((80, 120), (165, 150), (250, 120), (120, 220), (210, 220)):
        d.add(path(star_d(x, y, 16, 7, round_r=3), fill=WHITE, opacity=0.85))
    d.save("salon_cape")


def salon_panel():
    """The tool grid: a tall card for five buttons of 140 px, 160 apart."""
    d = Doc(220, 880)
    d.add(rect(14, 14, 192, 852, 60, fill=PINK["deep"], opacity=0.25))
    d.add(rect(10, 6, 200, 852, 60, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 6, 0, 858), **st(PINK["dark"], 7)))
    d.add(rect(26, 22, 168, 820, 48, fill="none", stroke=PINK["base"], stroke_width=5, stroke_dasharray="14 10"))
    d.save("salon_panel")


def tool_icon(d, kind, cx, cy, s):
    """Small tool pictures for the grid buttons (also used by the tools themselves)."""
    out = []
    if kind == "spray":
        out += [rect(cx - 26 * s, cy - 10 * s, 52 * s, 62 * s, 14 * s, fill=SKY["base"], **st(SKY["dark"], 4)),
                rect(cx - 14 * s, cy - 30 * s, 28 * s, 22 * s, 6 * s, fill=WHITE, **st(SKY["dark"], 4)),
                rect(cx - 2 * s, cy - 40 * s, 26 * s, 12 * s, 5 * s, fill=SKY["mid"], **st(SKY["dark"], 3))]
        for k in range(3):
            out.append(circle(cx + (34 + 10 * k) * s, cy - (38 + 6 * (k - 1)) * s, 4 * s, fill=SKY["dark"]))
    elif kind == "comb":
        out.append(rect(cx - 46 * s, cy - 24 * s, 92 * s, 22 * s, 10 * s, fill=PINK["mid"], **st(PINK["dark"], 4)))
        for k in range(9):
            x = cx - 40 * s + k * 10 * s
            out.append(rect(x, cy - 4 * s, 5 * s, 30 * s, 2.5 * s, fill=PINK["mid"], **st(PINK["dark"], 2)))
    elif kind == "scissor":
        for a in (-1, 1):
            out.append(path(f"M{f(cx)} {f(cy)} L{f(cx + 44 * s)} {f(cy + a * -34 * s)}", stroke=SILVER["dark"],
                            stroke_width=10 * s, stroke_linecap="round"))
            out.append(circle(cx - 26 * s, cy + a * 18 * s, 16 * s, fill="none", stroke=LILAC["dark"], stroke_width=9 * s))
        out.append(circle(cx, cy, 5 * s, fill=LILAC["deep"]))
    elif kind in ("iron1", "iron2"):
        col = PINK if kind == "iron1" else LILAC
        out += [rect(cx - 50 * s, cy - 20 * s, 100 * s, 18 * s, 9 * s, fill=col["mid"], **st(col["dark"], 4)),
                rect(cx - 50 * s, cy + 2 * s, 100 * s, 18 * s, 9 * s, fill=col["base"], **st(col["dark"], 4)),
                rect(cx + 8 * s, cy - 18 * s, 40 * s, 36 * s, 6 * s, fill=SILVER["base"], **st(SILVER["dark"], 3))]
    return out


def salon_buttons():
    for kind, col in (("spray", SKY), ("comb", PINK), ("scissor", LILAC), ("iron1", PEACH), ("iron2", MINT)):
        d = Doc(140, 140)
        d.add(circle(70, 74, 62, fill=col["deep"], opacity=0.3))
        d.add(circle(70, 70, 62, fill=d.lin([(0, WHITE), (1, col["light"])], 0, 8, 0, 132), **st(col["dark"], 6)))
        d.add(tool_icon(d, kind, 70, 72, 0.95))
        d.add(gloss(44, 34, 16, 7, -30, 0.85))
        d.save(f"salon_btn_{kind}")
    d = Doc(200, 200)
    d.add(circle(100, 100, 86, fill="none", stroke=BUTTER["dark"], stroke_width=14))
    d.add(circle(100, 100, 86, fill="none", stroke=BUTTER["base"], stroke_width=8))
    for k in range(4):
        a = math.radians(45 + k * 90)
        d.add(path(star_d(100 + 86 * math.cos(a), 100 + 86 * math.sin(a), 16, 7, round_r=2), fill=WHITE,
                   **st(BUTTER["dark"], 3)))
    d.save("salon_ring")


def salon_spray():
    d = Doc(140, 240)
    d.add(rect(30, 70, 80, 160, 22, fill=d.lin([(0, SKY["base"]), (1, SKY["mid"])], 30, 0, 110, 0), **st(SKY["dark"], 6)))
    d.add(rect(44, 40, 52, 34, 10, fill=WHITE, **st(SKY["dark"], 5)))
    d.add(path("M60 40 L60 14 L112 14 L112 30 L80 30 L80 40 Z", fill=SKY["mid"], **st(SKY["dark"], 5)))
    d.add(rect(40, 120, 60, 60, 14, fill=WHITE, opacity=0.9, **st(SKY["dark"], 4)))
    d.add(path(star_d(70, 150, 20, 9, round_r=3), fill=BUTTER["mid"], **st(BUTTER["dark"], 3)))
    d.add(gloss(44, 100, 7, 20, 0, 0.8))
    d.save("salon_spray")


def salon_mist():
    """The spray's mist, leaving its nozzle towards the upper left."""
    d = Doc(220, 160)
    rnd = random.Random(4)
    for _ in range(22):
        x, y, r = rnd.uniform(20, 200), rnd.uniform(20, 140), rnd.uniform(6, 18)
        d.add(circle(x, y, r, fill=WHITE, opacity=rnd.uniform(0.4, 0.8)))
    for x, y in ((50, 40), (160, 110), (110, 60)):
        d.add(sparkle(d, x, y, 14, SKY["light"]))
    d.save("salon_mist")


def salon_comb():
    d = Doc(280, 110)
    d.add(rect(16, 10, 248, 40, 18, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 10, 0, 50), **st(PINK["dark"], 6)))
    for k in range(19):
        x = 30 + k * 12.4
        d.add(rect(x, 44, 7, 56, 3.5, fill=PINK["mid"], **st(PINK["dark"], 2.5)))
    d.add(path("M34 24 L240 24", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.8))
    d.add(path(heart_d(140, 32, 18), fill=WHITE, opacity=0.9))
    d.save("salon_comb")


def salon_scissor():
    """The scissor's handles; the blades are a child (salon_blades) that snips around the pivot."""
    d = Doc(200, 200)
    for a in (-1, 1):
        cx, cy = 56, 100 + a * 40
        d.add(ellipse(cx, cy, 42, 30, fill="none", stroke=LILAC["dark"], stroke_width=20))
        d.add(ellipse(cx, cy, 42, 30, fill="none", stroke=LILAC["base"], stroke_width=11))
        d.add(path(f"M{cx + 36} {cy - a * 10} L132 100", stroke=LILAC["dark"], stroke_width=20, stroke_linecap="round"))
        d.add(path(f"M{cx + 36} {cy - a * 10} L132 100", stroke=LILAC["base"], stroke_width=11, stroke_linecap="round"))
    d.add(circle(134, 100, 14, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)))
    d.save("salon_scissor")


def salon_blades():
    d = Doc(200, 120)
    for a in (-1, 1):
        d.add(path(f"M20 60 L190 {60 + a * 10} Q196 60 190 {60 - a * 2} L20 {60 - a * 14} Z", fill=SILVER["base"],
                   **st(SILVER["dark"], 5)))
    d.add(path("M40 52 L170 56", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.9))
    d.add(circle(24, 60, 12, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)))
    d.save("salon_blades")


def salon_iron(name, col):
    """A flat iron: two long plates joined at the handle end (right)."""
    d = Doc(320, 130)
    d.add(rect(10, 22, 300, 36, 18, fill=d.lin([(0, col["base"]), (1, col["mid"])], 0, 22, 0, 58), **st(col["dark"], 6)))
    d.add(rect(10, 70, 300, 36, 18, fill=d.lin([(0, col["mid"]), (1, col["base"])], 0, 70, 0, 106), **st(col["dark"], 6)))
    d.add(rect(30, 52, 150, 24, 6, fill=SILVER["base"], **st(SILVER["dark"], 4)))
    d.add(rect(210, 30, 90, 70, 20, fill=col["mid"], **st(col["dark"], 5)))
    d.add(circle(250, 64, 10, fill=BUTTER["mid"], **st(BUTTER["dark"], 3)))
    d.add(path("M30 34 L180 34", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.8))
    d.save(name)


def salon_holder():
    """A little pastel hook stand that each salon tool hangs on in the grid's corner."""
    d = Doc(200, 60)
    d.add(rect(10, 14, 180, 32, 16, fill=LILAC["base"], **st(LILAC["dark"], 5)))
    d.save("salon_holder")


# ---------------- hair styling ----------------

def hair_card():
    d = Doc(200, 200)
    d.add(rect(14, 18, 172, 172, 36, fill=LILAC["deep"], opacity=0.25))
    d.add(rect(10, 10, 180, 172, 36, fill=d.lin([(0, WHITE), (1, LILAC["light"])], 0, 10, 0, 182), **st(LILAC["dark"], 6)))
    d.save("hair_card")
    d = Doc(200, 200)
    d.add(rect(14, 18, 172, 172, 36, fill=PINK["deep"], opacity=0.3))
    d.add(rect(10, 10, 180, 172, 36, fill=d.lin([(0, PINK["light"]), (1, PINK["base"])], 0, 10, 0, 182), **st(PINK["dark"], 7)))
    d.save("hair_card_on")


def hair_grid():
    """A tall panel behind a column of cards (the style grid and the colour grids)."""
    d = Doc(260, 1000)
    d.add(rect(14, 14, 232, 976, 60, fill=LILAC["deep"], opacity=0.22))
    d.add(rect(10, 6, 240, 976, 60, fill=d.lin([(0, WHITE), (1, LILAC["light"])], 0, 6, 0, 982), **st(LILAC["dark"], 7)))
    d.save("hair_grid")
    d = Doc(24, 600)
    d.add(rect(4, 4, 16, 592, 8, fill=LILAC["base"], **st(LILAC["dark"], 3)))
    d.save("hair_scroll")
    d = Doc(24, 120)
    d.add(rect(2, 2, 20, 116, 10, fill=PINK["mid"], **st(PINK["dark"], 3)))
    d.save("hair_scroll_knob")


def hair_brush():
    """The styling comb (brush1): a paddle brush, head up left where its tip works."""
    d = Doc(180, 280)
    d.add(rect(70, 150, 40, 120, 18, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 70, 0, 110, 0), **st(PINK["dark"], 6)))
    d.add(ellipse(90, 90, 76, 84, fill=d.lin([(0, PINK["light"]), (1, PINK["base"])], 0, 6, 0, 174), **st(PINK["dark"], 6)))
    d.add(ellipse(90, 90, 56, 64, fill=LILAC["base"], **st(LILAC["dark"], 4)))
    for k in range(5):
        for j in range(4):
            d.add(circle(58 + j * 21, 52 + k * 19, 4.5, fill=WHITE, **st(LILAC["dark"], 2)))
    d.add(gloss(46, 40, 14, 8, -40, 0.85))
    d.save("hair_brush")


def hair_colorspray():
    """The colour spray (brush2): a can with a rainbow label; the cloud leaves its top left."""
    d = Doc(150, 260)
    d.add(rect(28, 60, 94, 190, 26, fill=d.lin([(0, WHITE), (1, SILVER["base"])], 28, 0, 122, 0), **st(SILVER["dark"], 6)))
    for k, col in enumerate((PINK, BUTTER, MINT, SKY, LILAC)):
        d.add(rect(30, 110 + k * 18, 90, 18, 0, fill=col["mid"]))
    d.add(rect(28, 60, 94, 190, 26, fill="none", **st(SILVER["dark"], 6)))
    d.add(rect(48, 30, 54, 34, 10, fill=PINK["mid"], **st(PINK["dark"], 5)))
    d.add(rect(40, 16, 34, 20, 6, fill=PINK["base"], **st(PINK["dark"], 4)))
    d.add(gloss(46, 90, 7, 18, 0, 0.8))
    d.save("hair_colorspray")


def hair_cloud():
    d = Doc(220, 180)
    rnd = random.Random(9)
    for k in range(26):
        col = (PINK, BUTTER, MINT, SKY, LILAC)[k % 5]
        x, y, r = rnd.uniform(20, 200), rnd.uniform(20, 160), rnd.uniform(6, 16)
        d.add(circle(x, y, r, fill=col["base"], opacity=0.75))
    d.save("hair_cloud")


def hair_patch():
    """The mask shape of a head patch: a soft round blob (opaque where the new hair shows)."""
    d = Doc(120, 120)
    d.add(circle(60, 60, 58, fill=WHITE))
    d.save("hair_patch")


def hair_tray():
    """One table of the carousel: a round pastel tray the hair tools stand on."""
    d = Doc(900, 200)
    d.add(soft_shadow(d, 450, 186, 420, 12))
    d.add(rect(20, 70, 860, 90, 44, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 70, 0, 160), **st(PINK["dark"], 7)))
    d.add(rect(40, 120, 820, 26, 13, fill=PINK["base"], opacity=0.8))
    for x in range(90, 860, 120):
        d.add(path(heart_d(x, 132, 16), fill=WHITE, opacity=0.9))
    d.save("hair_tray")


def hair_curler(i, col):
    d = Doc(120, 160)
    d.add(rect(20, 20, 80, 120, 34, fill=d.lin([(0, col["base"]), (1, col["mid"])], 20, 0, 100, 0), **st(col["dark"], 6)))
    for y in (44, 70, 96, 122):
        d.add(line(28, y, 92, y, stroke=col["dark"], stroke_width=4, opacity=0.7))
    for y in (56, 84, 110):
        for x in (40, 60, 80):
            d.add(circle(x, y, 4, fill=WHITE, opacity=0.9))
    d.add(rect(14, 10, 92, 20, 10, fill=WHITE, **st(col["dark"], 4)))
    d.save(f"hair_curler{i}")


def dec_item(d, kind, cx, cy, s):
    if kind == "bow":
        out = []
        for a in (-1, 1):
            out.append(path(f"M{f(cx)} {f(cy)} Q{f(cx + a * 60 * s)} {f(cy - 50 * s)} {f(cx + a * 62 * s)} {f(cy)} "
                            f"Q{f(cx + a * 60 * s)} {f(cy + 50 * s)} {f(cx)} {f(cy)} Z", fill=PINK["mid"],
                            **st(PINK["dark"], 5 * s)))
        out.append(circle(cx, cy, 14 * s, fill=PINK["base"], **st(PINK["dark"], 5 * s)))
        return out
    if kind == "flower":
        return flower(d, cx, cy, 62 * s, LILAC, ow=4 * s)
    if kind == "tiara":
        pts = [(-60, 20), (-60, -10), (-36, 4), (-18, -30), (0, -6), (18, -30), (36, 4), (60, -10), (60, 20)]
        dd = "M" + " L".join(f"{f(cx + x * s)} {f(cy + y * s)}" for x, y in pts) + " Z"
        return [path(dd, fill=BUTTER["base"], **st(BUTTER["dark"], 5 * s)),
                circle(cx, cy - 2 * s, 9 * s, fill=PINK["mid"], **st(PINK["dark"], 3 * s)),
                circle(cx - 36 * s, cy + 8 * s, 6 * s, fill=SKY["mid"]), circle(cx + 36 * s, cy + 8 * s, 6 * s, fill=SKY["mid"])]
    if kind == "star":
        return [path(star_d(cx, cy, 56 * s, 26 * s, round_r=8 * s), fill=BUTTER["base"], **st(BUTTER["dark"], 5 * s)),
                gloss(cx - 14 * s, cy - 16 * s, 10 * s, 5 * s, -30, 0.85)]
    if kind == "heart":
        return [path(heart_d(cx, cy, 110 * s), fill=CORAL["mid"], **st(CORAL["dark"], 5 * s)),
                gloss(cx - 20 * s, cy - 16 * s, 12 * s, 6 * s, -30, 0.85)]
    if kind == "butterfly":
        from misc import butterfly
        return butterfly(d, cx, cy, 0.9 * s)
    return []


DECS = ["bow", "flower", "tiara", "star", "heart", "butterfly"]


def hair_decs():
    for i, kind in enumerate(DECS):
        d = Doc(140, 140)
        d.add(dec_item(d, kind, 70, 70, 1.0))
        d.save(f"hair_dec{i}")
    d = Doc(160, 160)  # the decoration button on its tray
    d.add(circle(80, 84, 70, fill=PINK["deep"], opacity=0.3))
    d.add(circle(80, 80, 70, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 10, 0, 150), **st(PINK["dark"], 6)))
    d.add(dec_item(d, "bow", 80, 72, 0.62))
    d.add(path(star_d(112, 112, 18, 8, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 3)))
    d.save("hair_dec_btn")


def hair_shiner():
    """A glitter spray for the shine."""
    d = Doc(120, 220)
    d.add(rect(24, 60, 72, 150, 22, fill=d.lin([(0, BUTTER["base"]), (1, BUTTER["mid"])], 24, 0, 96, 0),
               **st(BUTTER["dark"], 6)))
    d.add(rect(38, 30, 44, 34, 10, fill=PINK["mid"], **st(PINK["dark"], 5)))
    for x, y, r in ((60, 120, 20), (46, 168, 10), (76, 176, 8)):
        d.add(sparkle(d, x, y, r, WHITE, glow=False))
    d.add(gloss(40, 90, 6, 16, 0, 0.8))
    d.save("hair_shiner")


def hair_remover():
    """A soft puff that wipes the shine off again."""
    d = Doc(160, 140)
    d.add(cloud(d, [(50, 80, 36), (86, 64, 44), (118, 84, 32), (84, 96, 34)], fill=WHITE, outline=SKY["dark"], ow=5,
                shade=SKY["light"]))
    d.add(rect(60, 10, 40, 40, 14, fill=SKY["mid"], **st(SKY["dark"], 4)))
    d.save("hair_remover")


def hair_shine():
    """Glitter over the whole hair (420x440, the hair's own canvas)."""
    d = Doc(420, 440)
    rnd = random.Random(21)
    for _ in range(26):
        x, y = rnd.uniform(40, 380), rnd.uniform(30, 400)
        if 120 < x < 300 and 190 < y < 420:
            continue  # keep the face clear
        d.add(sparkle(d, x, y, rnd.uniform(8, 18), rnd.choice([WHITE, BUTTER["light"], PINK["light"]])))
    d.save("hair_shine")


def build():
    spa_bg()
    spa_tub()
    spa_table()
    spa_soap()
    spa_oil()
    spa_drop()
    spa_oil_layer()
    spa_steamer()
    spa_robe()
    spa_door()
    spa_door_frame()
    salon_bg()
    salon_table()
    salon_shelf()
    salon_cape()
    salon_panel()
    salon_buttons()
    salon_spray()
    salon_mist()
    salon_comb()
    salon_scissor()
    salon_blades()
    salon_iron("salon_iron1", PEACH)
    salon_iron("salon_iron2", MINT)
    salon_holder()
    hair_card()
    hair_grid()
    hair_brush()
    hair_colorspray()
    hair_cloud()
    hair_patch()
    hair_tray()
    for i, col in enumerate((PINK, LILAC, MINT)):
        hair_curler(i, col)
    hair_decs()
    hair_shiner()
    hair_remover()
    hair_shine()
    hair.build()


if __name__ == "__main__":
    build()
