"""The bedtime scene's sprites (bed_*): the bedroom at night, the bed, the glass of juice, the
teddy, the blanket folded and spread, the turning toy, the lamp and its light, the night that
falls when the light goes off and the sleepy "z" particle.
Run: python3 tools/art/nails/bedtime.py (writes assets/sprites/, or $SPRITE_OUT)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from lib import *  # noqa: E402,F401
from misc import CLOUD_OUT, CLOUD_SHADE  # noqa: E402

OW = 6.0
NIGHT = dict(light="#e4e0ff", base="#b8b0ef", mid="#8f86d8", dark="#6a5fb8", deep="#4b418f")
WOOD = dict(light="#fbe3cf", base="#f2c9a6", mid="#e3ad82", dark="#c0865c", deep="#9c6841")
TEDDY = dict(light="#f6ddc0", base="#e8bf93", mid="#d6a072", dark="#a9714a", deep="#8a5736")


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def gloss(x, y, rx, ry, rot=-30, op=0.8):
    return ellipse(0, 0, rx, ry, fill=WHITE, opacity=op, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")


def bed_bg():
    """2400x1400 with 200 px of bleed; the floor starts at y 820."""
    d = Doc(2400, 1000, bleed=200)
    top, bottom = -200, 1200
    d.add(rect(0, top, 2400, 840 - top, fill=d.lin([(0, "#e6defa"), (1, "#d8cdf4")], 0, top, 0, 840)))
    rnd = random.Random(3)
    for _ in range(40):  # little stars on the wallpaper
        x, y = rnd.uniform(0, 2400), rnd.uniform(top, 780)
        d.add(path(star_d(x, y, 12, 5), fill=WHITE, opacity=0.55))
    # The window, up right, with the moon and the night sky.
    wx, wy, ww, wh = 1420, 90, 420, 380
    d.add(rect(wx - 20, wy - 20, ww + 40, wh + 40, 40, fill=WOOD["base"], **st(WOOD["dark"], 7)))
    d.add(rect(wx, wy, ww, wh, 26, fill=d.lin([(0, "#4a4796"), (1, "#8a7fd0")], 0, wy, 0, wy + wh)))
    d.add(path(f"M{wx + 300} {wy + 60} A70 70 0 1 0 {wx + 340} {wy + 190} A56 56 0 1 1 {wx + 300} {wy + 60} Z",
               fill=BUTTER["base"], **st(BUTTER["dark"], 4)))
    for x, y, r in ((wx + 80, wy + 80, 12), (wx + 170, wy + 150, 8), (wx + 110, wy + 260, 10), (wx + 260, wy + 300, 7)):
        d.add(path(star_d(x, y, r, r * 0.45), fill=BUTTER["light"]))
    d.add(line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=WOOD["base"], stroke_width=14))
    d.add(line(wx, wy + wh / 2, wx + ww, wy + wh / 2, stroke=WOOD["base"], stroke_width=14))
    for side in (-1, 1):  # curtains
        x0 = wx - 60 if side < 0 else wx + ww + 60
        x1 = wx + 40 if side < 0 else wx + ww - 40
        d.add(path(f"M{x0} {wy - 50} L{x1} {wy - 50} Q{x1 - side * 30} {wy + 200} {x0 + side * 10} {wy + wh + 60} "
                   f"L{x0 - side * 20} {wy + wh + 60} Z", fill=PINK["base"], **st(PINK["dark"], 6)))
    d.add(rect(wx - 90, wy - 70, ww + 180, 34, 17, fill=PINK["mid"], **st(PINK["dark"], 5)))
    # Bunting of little moons and stars across the top left.
    d.add(path("M120 40 Q520 120 980 40", fill="none", stroke=LILAC["dark"], stroke_width=5))
    for i in range(8):
        x = 180 + i * 105
        y = 40 + 80 * math.sin(math.pi * (x - 120) / 860) * 0.9
        col = (PINK, BUTTER, SKY, MINT)[i % 4]
        d.add(path(star_d(x, y + 26, 24, 11, round_r=3), fill=col["base"], **st(col["dark"], 4)))
    # A picture of a unicorn cloud.
    d.add(rect(300, 260, 240, 200, 28, fill=MINT["base"], **st(MINT["dark"], 6)))
    d.add(rect(324, 284, 192, 152, 18, fill=SKY["light"]))
    d.add(cloud(d, [(390, 380, 34), (430, 360, 42), (470, 384, 30)], outline=CLOUD_OUT, ow=4, shade=CLOUD_SHADE))
    d.add(path("M400 340 Q420 300 460 290", fill="none", stroke=PINK["mid"], stroke_width=10, stroke_linecap="round"))
    # Floor boards and a round rug.
    d.add(rect(0, 820, 2400, bottom - 820, fill=d.lin([(0, WOOD["base"]), (1, WOOD["mid"])], 0, 820, 0, bottom)))
    for y in range(860, bottom, 60):
        d.add(line(0, y, 2400, y, stroke=WOOD["dark"], stroke_width=3, opacity=0.4))
    d.add(rect(0, 808, 2400, 24, fill=WOOD["light"], **st(WOOD["dark"], 4)))
    d.add(ellipse(1200, 1010, 620, 120, fill=LILAC["base"], **st(LILAC["dark"], 6)))
    d.add(ellipse(1200, 1010, 520, 90, fill="none", stroke=WHITE, stroke_width=8, stroke_dasharray="24 18",
                  opacity=0.8))
    d.save("bed_bg")


def bed_back():
    """The headboard and the pillow, drawn behind the girl: 900x560."""
    d = Doc(900, 560)
    d.add(path("M60 560 L60 160 Q60 40 200 60 Q330 -10 450 40 Q570 -10 700 60 Q840 40 840 160 L840 560 Z",
               fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 20, 0, 560), **st(PINK["dark"], 7)))
    d.add(path("M120 540 L120 180 Q120 110 210 120 Q330 70 450 104 Q570 70 690 120 Q780 110 780 180 L780 540 Z",
               fill=PINK["light"], opacity=0.8))
    for x in (240, 450, 660):
        d.add(path(heart_d(x, 170, 46), fill=PINK["mid"], **st(PINK["dark"], 4)))
    for x in (60, 840):
        d.add(circle(x, 150, 30, fill=BUTTER["base"], **st(BUTTER["dark"], 5)))
    # pillow
    d.add(path("M190 400 Q180 300 280 300 L620 300 Q720 300 710 400 Q720 480 620 470 L280 470 Q180 480 190 400 Z",
               fill=d.lin([(0, WHITE), (1, SKY["light"])], 0, 300, 0, 470), **st(SKY["dark"], 6)))
    d.add(path("M260 330 Q450 316 640 330", fill="none", stroke=SKY["base"], stroke_width=8, stroke_linecap="round"))
    d.save("bed_back")


def bed_front():
    """The mattress edge and footboard, drawn in front of the girl's lap: 1000x420. The sheet's
    top edge runs at y 40."""
    d = Doc(1000, 420)
    d.add(soft_shadow(d, 500, 400, 470, 22))
    d.add(path("M30 40 Q500 10 970 40 L970 230 L30 230 Z", fill=d.lin([(0, WHITE), (1, "#eef2ff")], 0, 10, 0, 230),
               **st(NIGHT["base"], 6)))
    d.add(path("M30 150 L970 150", stroke=NIGHT["light"], stroke_width=14))
    d.add(rect(10, 210, 980, 190, 50, fill=d.lin([(0, WOOD["base"]), (1, WOOD["mid"])], 0, 210, 0, 400),
               **st(WOOD["dark"], 7)))
    d.add(rect(60, 250, 880, 110, 36, fill="none", stroke=WOOD["light"], stroke_width=8))
    for x in (330, 500, 670):
        d.add(path(star_d(x, 305, 30, 13, round_r=3), fill=BUTTER["base"], **st(BUTTER["dark"], 4)))
    d.save("bed_front")


def bed_glass():
    """An empty glass, 100x150; the juice (bed_juice) is its own sprite inside it."""
    d = Doc(100, 150)
    d.add(path("M12 10 L88 10 L78 140 Q50 148 22 140 Z", fill=WHITE, opacity=0.45, **st(SKY["dark"], 5)))
    d.add(path("M22 24 L30 128", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.9))
    d.add(ellipse(50, 12, 38, 6, fill="none", stroke=SKY["dark"], stroke_width=3))
    d.save("bed_glass")
    d = Doc(100, 150)
    d.add(path("M17 40 L83 40 L76 132 Q50 140 24 132 Z", fill=d.lin([(0, "#ffd27a"), (1, "#ffa94d")], 0, 40, 0, 136)))
    d.add(ellipse(50, 40, 33, 6, fill="#ffe3a6"))
    for x, y in ((40, 80), (60, 104), (50, 60)):
        d.add(circle(x, y, 4, fill=WHITE, opacity=0.6))
    # a striped straw
    d.add(path("M62 44 L72 -2 L86 -2", fill="none", stroke=PINK["dark"], stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(path("M63 40 L72 -2 L86 -2", fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="6 6",
               stroke_linejoin="round"))
    d.save("bed_juice")


def bed_teddy():
    d = Doc(200, 220)
    t = TEDDY
    sk = dict(fill=t["base"], **st(t["deep"], 5))
    for x in (40, 160):  # ears
        d.add(circle(x, 36, 26, **sk))
        d.add(circle(x, 36, 13, fill=t["light"]))
    for x, y in ((36, 140), (164, 140)):  # arms
        d.add(ellipse(x, y, 22, 34, **sk))
    for x in (66, 134):  # feet
        d.add(ellipse(x, 196, 30, 22, **sk))
        d.add(ellipse(x, 200, 16, 11, fill=t["light"]))
    d.add(ellipse(100, 150, 60, 60, **sk))
    d.add(ellipse(100, 160, 36, 36, fill=t["light"]))
    d.add(circle(100, 76, 60, **sk))
    d.add(ellipse(100, 96, 26, 19, fill=t["light"], **st(t["dark"], 3)))
    d.add(ellipse(100, 88, 9, 6, fill="#5e3f36"))
    d.add(path("M92 102 Q100 110 108 102", fill="none", stroke="#5e3f36", stroke_width=3.5, stroke_linecap="round"))
    for x in (78, 122):
        d.add(circle(x, 66, 7, fill="#5e3f36"))
        d.add(circle(x - 2, 64, 2.5, fill=WHITE))
    for x in (66, 134):
        d.add(circle(x, 92, 8, fill=PINK["mid"], opacity=0.6))
    # a bow
    d.add(path("M100 130 L72 116 L72 146 Z M100 130 L128 116 L128 146 Z", fill=SKY["mid"], **st(SKY["deep"], 4)))
    d.add(circle(100, 130, 9, fill=SKY["base"], **st(SKY["deep"], 3)))
    d.save("bed_teddy")


def blanket(d, x0, y0, x1, y1, r):
    out = [rect(x0, y0, x1 - x0, y1 - y0, r, fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, y0, 0, y1),
                **st(LILAC["dark"], 6))]
    rnd = random.Random(5)
    for k in range(int((x1 - x0) * (y1 - y0) / 9000)):
        x, y = rnd.uniform(x0 + 30, x1 - 30), rnd.uniform(y0 + 30, y1 - 30)
        out.append(path(star_d(x, y, 12, 5), fill=WHITE, opacity=0.8) if k % 2 else
                   path(heart_d(x, y, 18), fill=PINK["base"], opacity=0.9))
    return out


def bed_blanket():
    """The folded blanket waiting on the stool: 260x150."""
    d = Doc(260, 150)
    d.add(soft_shadow(d, 130, 140, 120, 10))
    for i, y in enumerate((86, 46, 10)):
        d.add(blanket(d, 12, y, 248, y + 56, 24))
        d.add(path(f"M30 {y + 50} L230 {y + 50}", stroke=LILAC["light"], stroke_width=5, opacity=0.7))
    d.save("bed_blanket")


def bed_cover():
    """The blanket spread over the girl in bed: 980x300 (its top edge folds over at y 30-70)."""
    d = Doc(980, 300)
    d.add(path("M20 60 Q490 20 960 60 L960 290 L20 290 Z", fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, 30, 0, 290),
               **st(LILAC["dark"], 6)))
    rnd = random.Random(8)
    for k in range(26):
        x, y = rnd.uniform(60, 920), rnd.uniform(110, 270)
        d.add(path(star_d(x, y, 14, 6), fill=WHITE, opacity=0.8) if k % 2 else path(heart_d(x, y, 22), fill=PINK["base"]))
    d.add(path("M20 60 Q490 20 960 60 L960 100 Q490 64 20 100 Z", fill=WHITE, **st(LILAC["dark"], 5)))
    d.save("bed_cover")


def bed_table():
    """A round-cornered nightstand, 360x330 (top at y 40)."""
    d = Doc(360, 330)
    d.add(soft_shadow(d, 180, 318, 160, 12))
    for x in (60, 300):
        d.add(rect(x - 14, 120, 28, 195, 10, fill=WOOD["mid"], **st(WOOD["dark"], 5)))
    d.add(rect(30, 90, 300, 150, 26, fill=d.lin([(0, MINT["base"]), (1, MINT["mid"])], 0, 90, 0, 240), **st(MINT["dark"], 6)))
    d.add(rect(60, 130, 240, 70, 16, fill="none", stroke=MINT["light"], stroke_width=6))
    d.add(circle(180, 165, 12, fill=BUTTER["base"], **st(BUTTER["dark"], 3)))
    d.add(rect(10, 40, 340, 54, 24, fill=d.lin([(0, WHITE), (1, MINT["light"])], 0, 40, 0, 94), **st(MINT["dark"], 6)))
    d.save("bed_table")


def bed_shelf():
    d = Doc(280, 90)
    d.add(rect(10, 20, 260, 30, 12, fill=WOOD["base"], **st(WOOD["dark"], 5)))
    for x in (50, 230):
        d.add(path(f"M{x - 14} 50 L{x + 14} 50 L{x} 84 Z", fill=WOOD["mid"], **st(WOOD["dark"], 4)))
    d.save("bed_shelf")


def bed_stool():
    d = Doc(280, 200)
    d.add(soft_shadow(d, 140, 190, 120, 10))
    for x in (60, 220):
        d.add(rect(x - 12, 60, 24, 130, 10, fill=WOOD["mid"], **st(WOOD["dark"], 5)))
    d.add(rect(14, 30, 252, 48, 22, fill=d.lin([(0, PEACH["base"]), (1, PEACH["mid"])], 0, 30, 0, 78), **st(PEACH["dark"], 6)))
    d.save("bed_stool")


def bed_toy():
    """The turning toy: a round star wheel that spins about its centre, 220x220."""
    d = Doc(220, 220)
    d.add(circle(110, 110, 100, fill=d.lin([(0, SKY["base"]), (1, SKY["mid"])], 0, 10, 0, 210), **st(SKY["deep"], 6)))
    for i in range(6):
        a = math.radians(i * 60)
        col = (PINK, BUTTER, MINT)[i % 3]
        x, y = 110 + 62 * math.cos(a), 110 + 62 * math.sin(a)
        d.add(path(f"M110 110 L{f(110 + 96 * math.cos(a - 0.5))} {f(110 + 96 * math.sin(a - 0.5))} "
                   f"A96 96 0 0 1 {f(110 + 96 * math.cos(a))} {f(110 + 96 * math.sin(a))} Z", fill=col["base"], opacity=0.8))
        d.add(path(star_d(x, y, 20, 9, rot=i * 60 - 90, round_r=2), fill=WHITE, **st(col["dark"], 3)))
    d.add(circle(110, 110, 26, fill=BUTTER["base"], **st(BUTTER["dark"], 5)))
    d.add(circle(110, 110, 9, fill=BUTTER["dark"]))
    d.add(gloss(70, 54, 24, 10, -35, 0.6))
    d.save("bed_toy")
    d = Doc(160, 200)  # its stand
    d.add(soft_shadow(d, 80, 190, 66, 8))
    d.add(rect(70, 20, 20, 150, 8, fill=LILAC["mid"], **st(LILAC["dark"], 4)))
    d.add(path("M20 186 Q20 150 80 150 Q140 150 140 186 Z", fill=LILAC["base"], **st(LILAC["dark"], 5)))
    d.save("bed_toy_stand")


def bed_lamp():
    """The bedside lamp, 200x280: the shade's centre at y 90, the base at the bottom."""
    d = Doc(200, 280)
    d.add(soft_shadow(d, 100, 270, 70, 8))
    d.add(rect(90, 150, 20, 90, 8, fill=BUTTER["mid"], **st(BUTTER["dark"], 4)))
    d.add(path("M40 272 Q40 232 100 232 Q160 232 160 272 Z", fill=PINK["mid"], **st(PINK["dark"], 5)))
    d.add(path("M50 40 L150 40 L186 156 L14 156 Z", fill=d.lin([(0, BUTTER["light"]), (1, BUTTER["base"])], 0, 40, 0, 156),
               **st(BUTTER["dark"], 6)))
    d.add(path("M14 156 Q100 176 186 156", fill="none", stroke=BUTTER["dark"], stroke_width=6))
    for x in (70, 100, 130):
        d.add(path(heart_d(x, 110, 20), fill=PINK["base"]))
    d.save("bed_lamp")
    d = Doc(700, 700)  # the warm light around it, drawn behind
    d.add(circle(350, 350, 340, fill=d.rad([(0, "#fff6c8", 0.85), (0.35, "#fff0a3", 0.45), (1, "#fff0a3", 0)], 350, 350, 340)))
    d.save("bed_lamp_light")


def bed_night():
    """Night falling over the room: a translucent blue veil, 2400x1400, a little lighter where the
    window's moon shines."""
    d = Doc(2400, 1000, bleed=200)
    d.add(rect(0, -200, 2400, 1400, fill="#1e1850", opacity=0.55))
    d.add(circle(1630, 280, 420, fill=d.rad([(0, "#8f86d8", 0.35), (1, "#8f86d8", 0)], 1630, 280, 420)))
    d.save("bed_night")


def bed_z():
    """A sleepy "z" drawn as a path (the game draws no text in sprites), 64x64, white."""
    d = Doc(64, 64)
    d.add(path("M14 14 L50 14 L18 50 L52 50", fill="none", stroke=WHITE, stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round"))
    d.save("bed_z")


def build():
    bed_bg()
    bed_back()
    bed_front()
    bed_glass()
    bed_teddy()
    bed_blanket()
    bed_cover()
    bed_table()
    bed_shelf()
    bed_stool()
    bed_toy()
    bed_lamp()
    bed_night()
    bed_z()


if __name__ == "__main__":
    build()
