"""Kitchen and cake sprites (kitchen_*, cake_*): `cd tools/art/kitchen && python3 kitchen.py`.
Same style as the menus: flat pastel shapes, outlines 6-7 px in the hue's dark tone, soft gloss."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from lib import *  # noqa: E402,F401
from misc import flower  # noqa: E402

OW = 6.0
CHOC = dict(light="#e9cdb8", base="#c99a78", mid="#a8785a", dark="#7d5540", deep="#5f3f2f")
SPONGE = dict(light="#fff1cf", base="#ffe0a6", mid="#f7c982", dark="#d9a25c", deep="#b98343")
STEEL = dict(light="#f6f7fd", base="#dfe3f2", mid="#c4cae3", dark="#8f97c2", deep="#737bab")


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def gloss(x, y, rx, ry, rot=-30, op=0.8):
    return ellipse(0, 0, rx, ry, fill=WHITE, opacity=op, transform=f"translate({f(x)} {f(y)}) rotate({rot})")


def shadow(d, cx, cy, rx, ry=None):
    return soft_shadow(d, cx, cy, rx, ry or rx * 0.18)


# ---------------- room ----------------

def kitchen_bg():
    # 18 x 10.5 world units: the 12.87 x 7.24 design area of a kitchen plus bleed on every side.
    W, H = 1800, 1050
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, fill=d.lin([(0, "#fff3f6"), (1, PINK["light"])], 0, 0, 0, H)))
    # tiled wall
    for row in range(0, 12):
        for col in range(0, 24):
            x, y = col * 80 - (40 if row % 2 else 0), 120 + row * 62
            c = "#ffffff" if (row + col) % 3 else MINT["light"]
            d.add(rect(x + 3, y + 3, 74, 56, 10, fill=c, opacity=0.75))
    # top border and shelf
    d.add(rect(0, 0, W, 120, fill=d.lin([(0, LILAC["base"]), (1, LILAC["light"])], 0, 0, 0, 120)))
    for i in range(0, 30):
        d.add(path(f"M{i*64} 120 Q{i*64+32} 168 {i*64+64} 120 Z", fill=PINK["base"], stroke=PINK["dark"], stroke_width=4))
    # window with sky and clouds
    wx, wy, ww, wh = 640, 210, 520, 330
    d.add(rect(wx - 24, wy - 24, ww + 48, wh + 48, 40, fill=PEACH["base"], **st(PEACH["dark"], 7)))
    d.add(rect(wx, wy, ww, wh, 24, fill=d.lin([(0, SKY["base"]), (1, SKY["light"])], 0, wy, 0, wy + wh)))
    d.add(cloud(d, [(wx + 120, wy + 120, 44), (wx + 170, wy + 100, 56), (wx + 225, wy + 125, 40)], ow=5))
    d.add(cloud(d, [(wx + 370, wy + 210, 34), (wx + 410, wy + 192, 44), (wx + 450, wy + 215, 30)], ow=5))
    d.add(rect(wx + ww / 2 - 9, wy, 18, wh, 6, fill=PEACH["light"], **st(PEACH["dark"], 5)))
    d.add(rect(wx, wy + wh / 2 - 9, ww, 18, 6, fill=PEACH["light"], **st(PEACH["dark"], 5)))
    # curtains
    for side in (-1, 1):
        x0 = wx - 40 if side < 0 else wx + ww + 40
        pts = f"M{x0} {wy - 40} Q{x0 - side * 10} {wy + 160} {x0 + side * 70} {wy + wh + 40} L{x0 + side * 130} {wy + wh + 40} Q{x0 + side * 90} {wy + 140} {x0 + side * 120} {wy - 40} Z"
        d.add(path(pts, fill=PINK["base"], **st(PINK["dark"], 6)))
    d.add(rect(wx - 80, wy - 60, ww + 160, 30, 15, fill=LILAC["mid"], **st(LILAC["dark"], 5)))
    # shelves with jars on both sides
    for sx in (300, 1260):
        d.add(rect(sx, 330, 260, 22, 8, fill=PEACH["mid"], **st(PEACH["dark"], 5)))
        for k, col in enumerate((MINT, BUTTER, SKY)):
            jx = sx + 30 + k * 80
            d.add(rect(jx, 250, 60, 80, 14, fill=col["base"], **st(col["dark"], 5)))
            d.add(rect(jx - 4, 238, 68, 20, 8, fill=col["mid"], **st(col["dark"], 5)))
            d.add(gloss(jx + 16, 280, 6, 14, 0, 0.7))
    # hanging utensils
    d.add(line(260, 470, 560, 470, stroke=STEEL["dark"], stroke_width=8, stroke_linecap="round"))
    for k, x in enumerate((300, 370, 440, 510)):
        d.add(line(x, 470, x, 520, stroke=STEEL["dark"], stroke_width=5))
        if k % 2 == 0:
            d.add(circle(x, 555, 34, fill=STEEL["base"], **st(STEEL["dark"], 5)))
        else:
            d.add(rect(x - 10, 520, 20, 70, 8, fill=PINK["mid"], **st(PINK["dark"], 5)))
    # hearts on the wall
    for x, y, s, c in [(1380, 470, 50, PINK), (1470, 520, 36, LILAC), (1300, 540, 30, MINT)]:
        d.add(path(heart_d(x, y, s), fill=c["base"], **st(c["dark"], 4)))
    # floor
    d.add(rect(0, 900, W, 150, fill=d.lin([(0, PEACH["base"]), (1, PEACH["mid"])], 0, 900, 0, 1050)))
    for i in range(0, 20):
        d.add(line(i * 100, 900, i * 100 - 60, 1050, stroke=PEACH["dark"], stroke_width=3, opacity=0.5))
    d.save("kitchen_bg")


def table(name, top, front, trim):
    d = Doc(1800, 300)
    d.add(rect(0, 36, 1800, 264, 0, fill=d.lin([(0, front["base"]), (1, front["mid"])], 0, 36, 0, 300)))
    d.add(rect(0, 0, 1800, 54, 20, fill=d.lin([(0, top["light"]), (1, top["base"])], 0, 0, 0, 54), **st(top["dark"], 6)))
    d.add(line(20, 18, 1780, 18, stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.7))
    for i in range(0, 18):
        x = 50 + i * 100
        d.add(path(f"M{x - 50} 54 Q{x} 110 {x + 50} 54 Z", fill=trim["base"], **st(trim["dark"], 4)))
    for i in range(0, 6):
        x = 150 + i * 300
        d.add(rect(x - 80, 150, 160, 100, 22, fill=front["light"], opacity=0.6, **st(front["dark"], 4)))
        d.add(circle(x, 200, 12, fill=top["base"], **st(top["dark"], 4)))
    d.save(name)


# ---------------- bowl, ingredients ----------------

def bowl():
    d = Doc(320, 220)
    d.add(shadow(d, 160, 205, 120, 14))
    d.add(path("M14 70 L306 70 C306 160 240 200 160 200 C80 200 14 160 14 70 Z",
               fill=d.lin([(0, SKY["light"]), (1, SKY["mid"])], 0, 70, 0, 200), **st(SKY["dark"], 7)))
    d.add(ellipse(160, 70, 146, 20, fill=SKY["base"], **st(SKY["dark"], 7)))
    d.add(path("M40 100 C60 150 100 172 150 178", fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.6))
    for x in (90, 160, 230):
        d.add(path(heart_d(x, 140, 30), fill=PINK["base"], opacity=0.8))
    d.save("kitchen_bowl")
    d = Doc(320, 80)
    d.add(ellipse(160, 40, 140, 22, fill=SKY["deep"], opacity=0.5))
    d.save("kitchen_bowl_back")


def pile():
    # white mound, tinted per ingredient
    d = Doc(200, 90)
    d.add(path("M10 80 C30 30 70 10 100 12 C130 10 170 30 190 80 Z", fill="#f4f4f4", stroke="#d8d8d8", stroke_width=5))
    d.add(gloss(80, 36, 24, 8, -12, 0.9))
    d.save("kitchen_pile")
    d = Doc(280, 70)
    d.add(ellipse(140, 36, 132, 28, fill="#f2f2f2", stroke="#d6d6d6", stroke_width=5))
    d.add(path("M70 36 C100 20 150 52 200 30", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    d.save("kitchen_batter")
    d = Doc(60, 300)
    d.add(path("M18 0 L42 0 C44 120 40 220 36 300 L24 300 C20 220 16 120 18 0 Z", fill="#f6f6f6", opacity=0.95,
               stroke="#c8bfc8", stroke_width=3))
    d.add(line(26, 10, 26, 280, stroke=WHITE, stroke_width=4, opacity=0.9))
    d.save("kitchen_stream")


def bag(name, col, icon):
    d = Doc(180, 230)
    d.add(shadow(d, 90, 220, 70))
    d.add(path(round_poly_d([(28, 40), (152, 40), (164, 215), (16, 215)], 16), fill=d.lin([(0, col["light"]), (1, col["base"])], 0, 40, 0, 215), **st(col["dark"])))
    d.add(path("M28 40 L40 14 L140 14 L152 40 Z", fill=col["mid"], **st(col["dark"])))
    for x in range(48, 140, 22):
        d.add(line(x, 18, x - 4, 36, stroke=col["dark"], stroke_width=3))
    d.add(circle(90, 128, 42, fill=WHITE, **st(col["dark"], 4)))
    d.add(icon(d, 90, 128))
    d.add(gloss(44, 80, 8, 26, 0, 0.6))
    d.save(name)


def jar(name, col, lid, fill_col, icon=None):
    d = Doc(170, 210)
    d.add(shadow(d, 85, 200, 64))
    d.add(rect(20, 50, 130, 150, 34, fill=WHITE, opacity=0.8, **st(col["dark"])))
    d.add(rect(28, 90, 114, 102, 28, fill=fill_col))
    d.add(rect(14, 22, 142, 40, 14, fill=lid["base"], **st(lid["dark"])))
    d.add(line(30, 34, 140, 34, stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.7))
    if icon:
        d.add(icon(d, 85, 140))
    d.add(gloss(42, 110, 8, 24, 0, 0.7))
    d.save(name)


def bottle(name, col):
    d = Doc(130, 260)
    d.add(shadow(d, 65, 250, 50))
    d.add(path("M44 20 L86 20 L86 70 C116 90 118 110 118 130 L118 230 C118 244 108 250 96 250 L34 250 C22 250 12 244 12 230 L12 130 C12 110 14 90 44 70 Z",
               fill=WHITE, **st(col["dark"])))
    d.add(rect(16, 140, 98, 70, 8, fill=col["base"], **st(col["dark"], 4)))
    d.add(path(heart_d(65, 175, 40), fill=WHITE))
    d.add(rect(38, 6, 54, 24, 8, fill=col["mid"], **st(col["dark"], 5)))
    d.add(gloss(30, 120, 6, 20, 0, 0.7))
    d.save(name)


def butter():
    d = Doc(220, 150)
    d.add(shadow(d, 110, 138, 100))
    d.add(ellipse(110, 118, 100, 22, fill=SKY["base"], **st(SKY["dark"])))
    d.add(path(round_poly_d([(40, 50), (170, 50), (190, 112), (30, 112)], 12), fill=BUTTER["base"], **st(BUTTER["dark"])))
    d.add(path(round_poly_d([(40, 50), (170, 50), (176, 70), (36, 70)], 8), fill=BUTTER["light"]))
    d.add(gloss(70, 60, 20, 5, 0, 0.8))
    d.save("kitchen_butter")


def egg():
    d = Doc(110, 140)
    d.add(shadow(d, 55, 132, 40))
    d.add(path("M55 8 C90 8 104 70 104 90 C104 118 82 132 55 132 C28 132 6 118 6 90 C6 70 20 8 55 8 Z", fill=d.lin([(0, WHITE), (1, PEACH["light"])], 0, 8, 0, 132), **st(PEACH["dark"])))
    d.add(gloss(36, 50, 8, 16, -20, 0.9))
    d.save("kitchen_egg")
    d = Doc(300, 90)
    d.add(shadow(d, 150, 80, 130, 10))
    d.add(ellipse(150, 50, 140, 30, fill=WHITE, **st(LILAC["dark"])))
    d.add(ellipse(150, 46, 100, 18, fill=LILAC["light"]))
    d.save("kitchen_eggplate")


def icon_wheat(d, x, y):
    out = [line(x, y + 30, x, y - 30, stroke=BUTTER["deep"], stroke_width=5, stroke_linecap="round")]
    for k in range(4):
        yy = y - 24 + k * 13
        out.append(ellipse(x - 9, yy, 9, 5, fill=BUTTER["mid"], transform=f"rotate(-30 {x - 9} {yy})"))
        out.append(ellipse(x + 9, yy, 9, 5, fill=BUTTER["mid"], transform=f"rotate(30 {x + 9} {yy})"))
    return out


def icon_cube(d, x, y):
    return [rect(x - 20, y - 12, 28, 28, 6, fill=PINK["light"], **st(PINK["dark"], 3)),
            rect(x - 2, y - 22, 24, 24, 6, fill=WHITE, **st(PINK["dark"], 3))]


def icon_bean(d, x, y):
    return [ellipse(x, y, 18, 26, fill=CHOC["mid"], **st(CHOC["dark"], 3)),
            path(f"M{x} {y - 20} C{x - 8} {y - 4} {x + 8} {y + 4} {x} {y + 20}", fill="none", stroke=CHOC["light"], stroke_width=3)]


def icon_berry(d, x, y):
    return [path(heart_d(x, y + 4, 44, 46, 180), fill=CORAL["mid"], **st(CORAL["dark"], 3)),
            path(f"M{x - 14} {y - 18} L{x} {y - 10} L{x + 14} {y - 18} L{x} {y - 24} Z", fill=MINT["mid"])]


def icon_drop(d, x, y):
    return [path(f"M{x} {y - 26} C{x + 6} {y - 10} {x + 20} {y} {x + 20} {y + 10} C{x + 20} {y + 24} {x + 10} {y + 30} {x} {y + 30} "
                 f"C{x - 10} {y + 30} {x - 20} {y + 24} {x - 20} {y + 10} C{x - 20} {y} {x - 6} {y - 10} {x} {y - 26} Z",
                 fill=BUTTER["light"], **st(BUTTER["dark"], 3))]


def blender():
    # held at the handle (origin near the top third); blade at the bottom
    d = Doc(160, 380)
    d.add(rect(40, 20, 80, 190, 36, fill=d.lin([(0, PINK["light"]), (1, PINK["base"])], 40, 0, 120, 0), **st(PINK["dark"])))
    d.add(circle(80, 80, 16, fill=PINK["mid"], **st(PINK["dark"], 4)))
    d.add(rect(66, 200, 28, 120, 10, fill=STEEL["base"], **st(STEEL["dark"], 5)))
    d.add(path("M40 320 L120 320 L110 366 L50 366 Z", fill=STEEL["mid"], **st(STEEL["dark"], 5)))
    d.add(gloss(58, 90, 6, 30, 0, 0.7))
    d.save("kitchen_blender")


def mixer():
    d = Doc(460, 440)
    d.add(shadow(d, 230, 428, 200))
    d.add(rect(30, 380, 400, 46, 20, fill=LILAC["mid"], **st(LILAC["dark"])))
    d.add(path("M60 380 L60 150 C60 80 110 40 180 40 L380 40 C420 40 440 70 440 110 L440 150 C440 180 420 196 390 196 L150 196 L150 380 Z",
               fill=d.lin([(0, LILAC["light"]), (1, LILAC["base"])], 0, 40, 0, 380), **st(LILAC["dark"])))
    d.add(circle(110, 120, 22, fill=PINK["base"], **st(PINK["dark"], 5)))
    d.add(path(heart_d(300, 118, 50), fill=PINK["base"], **st(PINK["dark"], 4)))
    d.add(gloss(90, 240, 10, 50, 0, 0.5))
    d.save("kitchen_mixer")
    d = Doc(120, 200)
    d.add(rect(50, 0, 20, 60, 8, fill=STEEL["dark"]))
    for k in range(4):
        w = 40 - k * 8
        d.add(ellipse(60, 130, w, 68, fill="none", **st(STEEL["dark"], 5)))
    d.save("kitchen_whisk")
    d = Doc(170, 170)
    d.add(circle(85, 92, 72, fill=PINK["deep"], opacity=0.3))
    d.add(circle(85, 85, 72, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 13, 0, 157), **st(PINK["dark"], 7)))
    d.add(circle(85, 85, 46, fill=WHITE, opacity=0.35))
    d.add(polygon([(70, 58), (70, 112), (114, 85)], fill=WHITE))
    d.add(gloss(56, 46, 18, 8, -30, 0.8))
    d.save("kitchen_btn_mixer")


def pan():
    d = Doc(380, 150)
    d.add(shadow(d, 190, 140, 170))
    d.add(path("M10 40 L370 40 L346 136 L34 136 Z", fill=d.lin([(0, STEEL["light"]), (1, STEEL["mid"])], 0, 40, 0, 136), **st(STEEL["dark"])))
    d.add(ellipse(190, 40, 180, 22, fill=STEEL["base"], **st(STEEL["dark"])))
    d.add(ellipse(190, 40, 160, 14, fill=STEEL["deep"], opacity=0.35))
    d.add(line(40, 90, 340, 90, stroke=WHITE, stroke_width=6, opacity=0.5, stroke_linecap="round"))
    d.save("kitchen_pan")
    d = Doc(340, 50)
    d.add(ellipse(170, 26, 158, 16, fill=CHOC["light"], stroke=CHOC["mid"], stroke_width=4))
    d.save("kitchen_pan_batter")
    d = Doc(360, 120)
    d.add(path("M20 110 L20 50 C20 10 340 10 340 50 L340 110 Z", fill=d.lin([(0, SPONGE["base"]), (1, SPONGE["dark"])], 0, 20, 0, 110), **st(SPONGE["deep"])))
    d.add(path("M40 40 C120 22 240 22 320 40", fill="none", stroke=SPONGE["light"], stroke_width=8, stroke_linecap="round"))
    d.save("kitchen_pan_cake")


def oven():
    d = Doc(480, 460)
    d.add(shadow(d, 240, 450, 220))
    d.add(rect(20, 20, 440, 420, 40, fill=d.lin([(0, MINT["light"]), (1, MINT["base"])], 0, 20, 0, 440), **st(MINT["dark"], 7)))
    d.add(rect(40, 40, 400, 70, 20, fill=MINT["mid"], **st(MINT["dark"], 5)))
    for k, x in enumerate((90, 170, 250)):
        d.add(circle(x, 75, 22, fill=WHITE, **st(MINT["dark"], 5)))
        d.add(line(x, 75, x, 58, stroke=MINT["dark"], stroke_width=5, stroke_linecap="round"))
    d.add(rect(310, 58, 110, 34, 12, fill=BUTTER["light"], **st(MINT["dark"], 4)))
    # the oven's inside
    d.add(rect(60, 140, 360, 270, 26, fill=d.lin([(0, "#7b5a7a"), (1, "#5b4060")], 0, 140, 0, 410)))
    d.add(rect(80, 300, 320, 10, 5, fill=STEEL["dark"]))
    d.add(ellipse(240, 200, 120, 40, fill=BUTTER["mid"], opacity=0.35))
    d.save("kitchen_oven")
    d = Doc(400, 290)
    # a frame with a glass window, so the tray inside shows while it bakes
    frame_d = ("M40 10 L360 10 Q390 10 390 40 L390 250 Q390 280 360 280 L40 280 Q10 280 10 250 L10 40 Q10 10 40 10 Z "
               "M74 60 L326 60 Q350 60 350 84 L350 206 Q350 230 326 230 L74 230 Q50 230 50 206 L50 84 Q50 60 74 60 Z")
    d.add(path(frame_d, fill=d.lin([(0, MINT["base"]), (1, MINT["mid"])], 0, 10, 0, 280), fill_rule="evenodd", **st(MINT["dark"], 7)))
    d.add(rect(50, 60, 300, 170, 24, fill=d.lin([(0, "#ffd9a8"), (1, "#ffb27a")], 0, 60, 0, 230), opacity=0.3, **st(MINT["dark"], 5)))
    d.add(gloss(110, 100, 40, 10, -20, 0.6))
    d.add(rect(80, 24, 240, 20, 10, fill=STEEL["base"], **st(STEEL["dark"], 4)))
    d.save("kitchen_oven_door")
    d = Doc(400, 110)
    d.add(path("M10 10 L390 10 L360 100 L40 100 Z", fill=MINT["mid"], **st(MINT["dark"], 7)))
    d.add(rect(80, 70, 240, 18, 9, fill=STEEL["base"], **st(STEEL["dark"], 4)))
    d.save("kitchen_oven_door_open")


def coin():
    d = Doc(110, 110)
    d.add(circle(55, 58, 48, fill=BUTTER["deep"], opacity=0.3))
    d.add(circle(55, 54, 48, fill=d.lin([(0, BUTTER["base"]), (1, BUTTER["mid"])], 0, 6, 0, 102), **st(BUTTER["dark"], 6)))
    d.add(circle(55, 54, 32, fill="none", stroke=BUTTER["dark"], stroke_width=4))
    d.add(path(star_d(55, 56, 20, 10, round_r=3), fill=WHITE))
    d.add(gloss(36, 32, 10, 5, -30, 0.9))
    d.save("kitchen_coin")


def hand_cursor_shadow():
    pass


# ---------------- cake ----------------

def cake_parts():
    # one sponge layer, front view
    d = Doc(420, 150)
    d.add(rect(10, 20, 400, 120, 30, fill=d.lin([(0, SPONGE["base"]), (1, SPONGE["mid"])], 0, 20, 0, 140), **st(SPONGE["dark"], 6)))
    d.add(ellipse(210, 26, 198, 16, fill=SPONGE["light"], **st(SPONGE["dark"], 5)))
    for x, y in [(80, 80), (150, 100), (240, 76), (320, 104), (370, 70)]:
        d.add(circle(x, y, 6, fill=SPONGE["dark"], opacity=0.5))
    d.save("cake_layer")
    # cream over a layer: a top and drips
    d = Doc(430, 110)
    drips = "M12 30 C12 10 418 10 418 30 L418 56"
    for k in range(8, 0, -1):
        x = 12 + k * 50.75
        depth = 80 if k % 2 else 60
        drips += f" C{f(x + 6)} {depth} {f(x - 30)} {depth} {f(x - 25)} 56"
    drips += " L12 56 Z"
    d.add(path(drips, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 10, 0, 90), **st(PINK["mid"], 5)))
    d.add(path("M60 24 C150 14 280 14 370 24", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    d.save("cake_cream")
    # a mask patch: an opaque round blob (never drawn, only used as a mask shape)
    d = Doc(130, 130)
    d.add(circle(65, 65, 64, fill=WHITE))
    d.save("cake_mask")
    d = Doc(500, 110)
    d.add(shadow(d, 250, 96, 230, 12))
    d.add(ellipse(250, 40, 240, 28, fill=WHITE, **st(LILAC["dark"])))
    d.add(rect(220, 40, 60, 50, 10, fill=LILAC["base"], **st(LILAC["dark"], 5)))
    d.add(ellipse(250, 92, 90, 14, fill=LILAC["mid"], **st(LILAC["dark"], 5)))
    d.save("cake_stand")
    # piping bag with its tip at the bottom
    d = Doc(200, 320)
    d.add(path("M20 30 C20 10 180 10 180 30 L112 270 L88 270 Z", fill=d.lin([(0, PINK["light"]), (1, PINK["base"])], 20, 0, 180, 0), **st(PINK["dark"])))
    d.add(path("M30 40 C70 30 130 30 170 40", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.8))
    d.add(path("M84 262 L116 262 L108 310 L92 310 Z", fill=STEEL["base"], **st(STEEL["dark"], 5)))
    d.add(path(heart_d(100, 110, 50), fill=WHITE, opacity=0.9))
    d.save("cake_cone")


def candy(d, x, y, col, s=1.0):
    r = 26 * s
    return [path(f"M{x - r} {y} L{x - r * 1.9} {y - r * 0.7} L{x - r * 1.9} {y + r * 0.7} Z", fill=col["mid"], **st(col["dark"], 4)),
            path(f"M{x + r} {y} L{x + r * 1.9} {y - r * 0.7} L{x + r * 1.9} {y + r * 0.7} Z", fill=col["mid"], **st(col["dark"], 4)),
            circle(x, y, r, fill=col["base"], **st(col["dark"], 4)),
            path(f"M{x - r * 0.6} {y - r * 0.5} Q{x} {y + r * 0.4} {x + r * 0.6} {y - r * 0.5}", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round")]


def fruit(d, x, y, k):
    if k == 0:  # strawberry
        return [path(heart_d(x, y + 4, 60, 66, 180), fill=CORAL["mid"], **st(CORAL["dark"], 4)),
                path(f"M{x - 20} {y - 24} L{x} {y - 14} L{x + 20} {y - 24} L{x} {y - 32} Z", fill=MINT["mid"], **st(MINT["dark"], 3))] + \
               [circle(x + dx, y + dy, 2.5, fill=BUTTER["light"]) for dx, dy in [(-10, -2), (8, 4), (-2, 14), (12, -8)]]
    if k == 1:  # cherry
        return [path(f"M{x - 12} {y + 4} Q{x - 4} {y - 30} {x + 10} {y - 34}", fill="none", stroke=MINT["deep"], stroke_width=4),
                circle(x - 12, y + 12, 20, fill=CORAL["dark"], **st(CORAL["deep"], 4)), gloss(x - 18, y + 4, 5, 3)]
    if k == 2:  # orange slice
        return [circle(x, y, 28, fill=PEACH["mid"], **st(PEACH["dark"], 4)), circle(x, y, 20, fill=PEACH["light"])] + \
               [line(x, y, x + 20 * math.cos(a), y + 20 * math.sin(a), stroke=PEACH["mid"], stroke_width=3) for a in [i * math.pi / 3 for i in range(6)]]
    if k == 3:  # blueberries
        return [circle(x + dx, y + dy, 14, fill=SKY["dark"], **st(SKY["deep"], 3)) for dx, dy in [(-12, 6), (12, 6), (0, -12)]]
    if k == 4:  # kiwi
        return [circle(x, y, 28, fill=CHOC["mid"], **st(CHOC["dark"], 4)), circle(x, y, 22, fill=MINT["mid"]), circle(x, y, 8, fill=MINT["light"])] + \
               [circle(x + 14 * math.cos(a), y + 14 * math.sin(a), 2, fill=CHOC["deep"]) for a in [i * math.pi / 4 for i in range(8)]]
    return [circle(x + dx, y + dy, 11, fill=LILAC["mid"], **st(LILAC["dark"], 3)) for dx, dy in [(-10, -10), (10, -10), (0, 4), (-10, 18), (10, 18)]]


def deco_pictures():
    cols = [PINK, MINT, SKY, BUTTER, LILAC, CORAL]
    for k, col in enumerate(cols):
        d = Doc(120, 120)
        d.add(candy(d, 60, 60, col))
        d.save(f"cake_candy{k}")
        d = Doc(120, 120)
        d.add(fruit(d, 60, 62, k))
        d.save(f"cake_fruit{k}")
        d = Doc(120, 120)
        d.add(flower(d, 60, 60, 54, col, BUTTER if col is not BUTTER else PEACH))
        d.save(f"cake_flower{k}")
        d = Doc(120, 120)
        d.add(path(star_d(60, 64, 52, 26, round_r=8), fill=col["base"], **st(col["dark"], 5)))
        d.add(gloss(46, 46, 9, 5))
        d.save(f"cake_star{k}")
        d = Doc(120, 110)
        d.add(path(heart_d(60, 56, 104, 94), fill=col["base"], **st(col["dark"], 5)))
        d.add(gloss(38, 34, 14, 8, -35))
        d.save(f"cake_heart{k}")


def items():
    d = Doc(90, 220)  # candle
    d.add(path("M45 8 C60 30 58 48 45 56 C32 48 30 30 45 8 Z", fill=BUTTER["mid"], **st(PEACH["dark"], 4)))
    d.add(rect(30, 60, 30, 150, 10, fill=SKY["base"], **st(SKY["dark"], 5)))
    for y in range(80, 200, 30):
        d.add(line(32, y, 58, y - 14, stroke=WHITE, stroke_width=7))
    d.save("cake_candle")
    d = Doc(140, 150)  # big cherry
    d.add(path("M60 80 Q70 20 110 10", fill="none", stroke=MINT["deep"], stroke_width=7, stroke_linecap="round"))
    d.add(circle(58, 100, 44, fill=CORAL["dark"], **st(CORAL["deep"], 6)))
    d.add(gloss(44, 84, 10, 6))
    d.save("cake_cherry")
    d = Doc(110, 200)  # chocolate bar
    d.add(rect(12, 10, 86, 180, 14, fill=CHOC["mid"], **st(CHOC["dark"], 6)))
    for y in (50, 95, 140):
        d.add(line(14, y, 96, y, stroke=CHOC["dark"], stroke_width=4))
    d.add(line(55, 12, 55, 188, stroke=CHOC["dark"], stroke_width=4))
    d.add(gloss(32, 30, 6, 10, 0, 0.5))
    d.save("cake_choco")
    d = Doc(150, 160)  # unicorn horn topper
    d.add(path("M75 6 L110 150 L40 150 Z", fill=BUTTER["base"], **st(BUTTER["dark"], 6)))
    for k in range(4):
        y = 40 + k * 28
        d.add(line(75 - (y - 6) * 0.2, y, 75 + (y - 6) * 0.26, y + 14, stroke=BUTTER["dark"], stroke_width=4))
    d.add(sparkle(d, 118, 40, 16))
    d.save("cake_horn")


def foods():
    d = Doc(220, 190)  # cake slice on a plate
    d.add(ellipse(110, 160, 100, 22, fill=WHITE, **st(LILAC["dark"], 5)))
    d.add(path("M30 140 L190 140 L190 80 L30 40 Z", fill=SPONGE["base"], **st(SPONGE["dark"], 5)))
    d.add(path("M30 40 L190 80 L190 96 L30 58 Z", fill=PINK["light"], **st(PINK["mid"], 4)))
    d.add(path("M30 94 L190 112 L190 120 L30 102 Z", fill=PINK["base"]))
    d.add(circle(150, 62, 16, fill=CORAL["dark"], **st(CORAL["deep"], 4)))
    d.save("cake_slice")
    d = Doc(180, 200)  # cupcake
    d.add(path("M30 100 L150 100 L132 190 L48 190 Z", fill=SKY["base"], **st(SKY["dark"], 5)))
    for x in range(50, 140, 20):
        d.add(line(x, 104, x + 4, 186, stroke=SKY["dark"], stroke_width=3))
    d.add(cloud(d, [(60, 90, 34), (90, 70, 40), (120, 90, 34), (90, 100, 30)], fill=PINK["light"], outline=PINK["mid"], ow=5, shade=PINK["base"]))
    d.add(circle(92, 28, 14, fill=CORAL["dark"], **st(CORAL["deep"], 4)))
    d.save("cake_cupcake")


def ui_bits():
    d = Doc(140, 140)  # a category / picture tile
    d.add(rect(10, 14, 120, 120, 30, fill=LILAC["deep"], opacity=0.25))
    d.add(rect(8, 6, 124, 124, 30, fill=WHITE, **st(LILAC["mid"], 6)))
    d.save("kitchen_tile")
    d = Doc(360, 520)  # picture grid card
    d.add(rect(10, 20, 340, 490, 50, fill=LILAC["deep"], opacity=0.2))
    d.add(rect(8, 8, 344, 494, 50, fill=WHITE, opacity=0.85, **st(LILAC["base"], 8)))
    d.save("kitchen_panel")
    d = Doc(900, 170)  # category bar card
    d.add(rect(10, 18, 880, 146, 60, fill=PINK["deep"], opacity=0.2))
    d.add(rect(8, 8, 884, 146, 60, fill=WHITE, opacity=0.85, **st(PINK["base"], 8)))
    d.save("kitchen_bar")
    d = Doc(300, 300)  # selection ring, drawn in the button's own (scaled) units
    d.add(circle(150, 150, 130, fill="none", stroke=PINK["mid"], stroke_width=16))
    d.add(circle(150, 150, 130, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="14 16"))
    d.save("kitchen_ring")
    d = Doc(400, 400)  # badge for the end of the mixer level
    d.add(path(star_d(200, 210, 190, 120, n=8, round_r=20), fill=BUTTER["base"], **st(BUTTER["dark"], 8)))
    d.add(circle(200, 205, 110, fill=WHITE, **st(BUTTER["dark"], 6)))
    d.add(path(heart_d(200, 205, 130), fill=PINK["base"], **st(PINK["dark"], 6)))
    d.add(gloss(160, 160, 26, 12))
    d.save("kitchen_badge")


def build():
    kitchen_bg()
    table("kitchen_table", PEACH, PINK, BUTTER)
    table("kitchen_table2", PINK, LILAC, PINK)
    bowl()
    pile()
    bag("kitchen_flour", BUTTER, icon_wheat)
    jar("kitchen_sugar", SKY, PINK, "#ffffff", icon_cube)
    bottle("kitchen_milk", SKY)
    butter()
    bag("kitchen_cocoa", CHOC, icon_bean)
    jar("kitchen_jam", CORAL, MINT, CORAL["mid"], icon_berry)
    jar("kitchen_honey", BUTTER, PEACH, BUTTER["mid"], icon_drop)
    egg()
    blender()
    mixer()
    pan()
    oven()
    coin()
    cake_parts()
    deco_pictures()
    items()
    foods()
    ui_bits()


if __name__ == "__main__":
    build()
