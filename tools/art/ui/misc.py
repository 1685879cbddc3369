from lib import *


# ---------------- particles: white, soft, tintable ----------------

def glow(d, cx, cy, r, op=0.5):
    return circle(cx, cy, r, fill=d.rad([(0, WHITE, op), (0.5, WHITE, op * 0.45), (1, WHITE, 0)], cx, cy, r))


def particles():
    d = Doc(64, 64)
    d.add(circle(32, 32, 31, fill=d.rad([(0, WHITE, 1), (0.35, WHITE, 0.9), (0.7, WHITE, 0.35), (1, WHITE, 0)], 32, 32, 31)))
    d.save("particle_dot")

    d = Doc(64, 64)
    d.add(glow(d, 32, 33, 31, 0.55))
    d.add(path(star_d(32, 34, 25, 12, round_r=4), fill=d.rad([(0, WHITE, 1), (0.7, WHITE, 1), (1, WHITE, 0.8)], 32, 34, 25)))
    d.save("particle_star")

    d = Doc(64, 64)
    d.add(glow(d, 32, 32, 26, 0.6))
    d.add(path(sparkle_d(32, 32, 31, 31, 0.13), fill=WHITE))
    d.add(circle(32, 32, 6, fill=WHITE))
    d.save("particle_sparkle")

    d = Doc(64, 64)
    d.add(glow(d, 32, 33, 31, 0.5))
    d.add(path(heart_d(32, 33, 48, 43), fill=WHITE))
    d.save("particle_heart")

    d = Doc(64, 64)
    d.add(circle(32, 32, 29, fill=d.rad([(0, WHITE, 0.04), (0.62, WHITE, 0.12), (0.88, WHITE, 0.55), (1, WHITE, 0.2)], 32, 32, 29)))
    d.add(circle(32, 32, 28, fill="none", stroke=WHITE, stroke_width=2.5, opacity=0.95))
    d.add(ellipse(0, 0, 9, 5, fill=WHITE, opacity=0.95, transform="translate(22 20) rotate(-40)"))
    d.add(circle(16, 31, 2.5, fill=WHITE, opacity=0.85))
    d.add(path(arc_d(32, 32, 21, 20, 70), fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round", opacity=0.6))
    d.save("particle_bubble")

    d = Doc(64, 64)
    for x, y, r, o in [(21, 37, 17, 0.7), (43, 37, 17, 0.7), (32, 27, 20, 0.8), (32, 40, 17, 0.6)]:
        d.add(circle(x, y, r, fill=d.rad([(0, WHITE, o), (0.55, WHITE, o * 0.55), (1, WHITE, 0)], x, y, r)))
    d.save("particle_steam")


# ---------------- decorations ----------------

def deco_heart():
    d = Doc(120, 110)
    hd = heart_d(60, 56, 106, 96)
    d.add(path(heart_d(60, 60, 106, 96), fill=PINK["deep"], opacity=0.25))
    d.add(path(hd, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 10, 0, 100), stroke=PINK["dark"],
               stroke_width=5, stroke_linejoin="round"))
    d.add(ellipse(0, 0, 16, 9, fill=WHITE, opacity=0.85, transform="translate(36 32) rotate(-35)"))
    d.add(circle(24, 48, 4, fill=WHITE, opacity=0.8))
    d.save("deco_heart")


def deco_star():
    d = Doc(120, 120)
    d.add(path(star_d(60, 66, 54, 28, round_r=9), fill=BUTTER["deep"], opacity=0.25))
    d.add(path(star_d(60, 63, 54, 28, round_r=9), fill=d.lin([(0, BUTTER["light"]), (0.5, BUTTER["base"]), (1, BUTTER["mid"])], 0, 10, 0, 110),
               stroke=BUTTER["dark"], stroke_width=5, stroke_linejoin="round"))
    d.add(ellipse(0, 0, 10, 6, fill=WHITE, opacity=0.85, transform="translate(50 38) rotate(-30)"))
    d.add(circle(38, 60, 3.5, fill=WHITE, opacity=0.8))
    d.save("deco_star")


def flower(d, cx, cy, R, col, center=BUTTER, ow=4.0, n=5, rot=-90):
    out = []
    pr = R * 0.42
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        x, y = cx + R * 0.56 * math.cos(a), cy + R * 0.56 * math.sin(a)
        out.append(circle(x, y, pr, fill=d.rad([(0, col["light"]), (1, col["base"])], cx, cy, R), stroke=col["dark"], stroke_width=ow))
    out.append(circle(cx, cy, R * 0.3, fill=d.lin([(0, center["base"]), (1, center["mid"])], 0, cy - R * 0.3, 0, cy + R * 0.3),
                      stroke=center["dark"], stroke_width=ow))
    out.append(circle(cx - R * 0.09, cy - R * 0.1, R * 0.08, fill=WHITE, opacity=0.9))
    return out


def deco_flower():
    d = Doc(140, 140)
    leaf = dict(fill=d.lin([(0, MINT["base"]), (1, MINT["mid"])], 0, 80, 0, 135), stroke=MINT["dark"], stroke_width=4, stroke_linejoin="round")
    d.add(path("M70 100 Q108 84 136 106 Q104 134 70 100 Z", **leaf))
    d.add(path("M70 100 Q32 84 4 106 Q36 134 70 100 Z", **leaf))
    d.add(flower(d, 70, 62, 58, PINK))
    d.save("deco_flower")


def butterfly(d, cx, cy, s, wa=LILAC, wb=PINK, ow=4.0):
    """Butterfly centred at (cx, cy); s = scale where s=1 spans ~150x120."""
    def P(x, y):
        return f"{f(cx + x * s)} {f(cy + y * s)}"
    out = []
    st = dict(stroke=wa["dark"], stroke_width=ow, stroke_linejoin="round")
    for side in (-1, 1):
        def Q(x, y):
            return P(side * x, y)
        upper = f"M{Q(4, -6)} C{Q(20, -52)} {Q(62, -66)} {Q(72, -42)} C{Q(80, -20)} {Q(50, 2)} {Q(6, 4)} Z"
        lower = f"M{Q(6, 2)} C{Q(46, 4)} {Q(62, 30)} {Q(46, 46)} C{Q(30, 60)} {Q(10, 36)} {Q(4, 8)} Z"
        out.append(path(lower, fill=d.lin([(0, wb["base"]), (1, wb["mid"])], cx, cy, cx, cy + 50 * s), **st))
        out.append(path(upper, fill=d.lin([(0, wa["light"]), (1, wa["mid"])], cx, cy - 60 * s, cx, cy), **st))
        out.append(circle(cx + side * 48 * s, cy - 34 * s, 8 * s, fill=WHITE, opacity=0.9))
        out.append(circle(cx + side * 60 * s, cy - 44 * s, 4 * s, fill=WHITE, opacity=0.8))
        out.append(circle(cx + side * 34 * s, cy + 26 * s, 6 * s, fill=WHITE, opacity=0.85))
        ant = f"M{P(side * 2, -20)} Q{P(side * 8, -44)} {P(side * 20, -52)}"
        out.append(path(ant, fill="none", stroke=wa["deep"], stroke_width=ow * 0.9, stroke_linecap="round"))
        out.append(circle(cx + side * 20 * s, cy - 52 * s, 4.5 * s, fill=wb["mid"], stroke=wa["deep"], stroke_width=ow * 0.7))
    out.append(ellipse(cx, cy + 2 * s, 7 * s, 26 * s, fill=wa["dark"], stroke=wa["deep"], stroke_width=ow * 0.7))
    out.append(circle(cx, cy - 22 * s, 8 * s, fill=wa["dark"], stroke=wa["deep"], stroke_width=ow * 0.7))
    out.append(circle(cx - 2.5 * s, cy - 24 * s, 2.5 * s, fill=WHITE, opacity=0.8))
    return out


def deco_butterfly():
    d = Doc(160, 130)
    d.add(butterfly(d, 80, 68, 1.0))
    d.save("deco_butterfly")


CLOUD_OUT = "#b9bde8"
CLOUD_SHADE = "#e8ebfb"


def deco_cloud():
    d = Doc(400, 200)
    blobs = [(95, 128, 56), (160, 92, 66), (238, 80, 72), (305, 118, 58), (200, 140, 50), (130, 146, 36), (280, 148, 36)]
    d.add(cloud(d, blobs, outline=CLOUD_OUT, ow=6, shade=CLOUD_SHADE))
    d.add(ellipse(0, 0, 34, 14, fill=WHITE, transform="translate(220 50) rotate(-12)"))
    d.add(ellipse(150, 70, 18, 9, fill=WHITE))
    d.save("deco_cloud")


# ---------------- badge, glow, selection ring ----------------

def badge_star():
    d = Doc(140, 140)
    d.add(path(star_d(70, 78, 62, 35, round_r=10), fill=BUTTER["deep"], opacity=0.3))
    d.add(path(star_d(70, 74, 62, 35, round_r=10), fill=d.lin([(0, BUTTER["light"]), (0.45, BUTTER["mid"]), (1, "#ffc94d")], 0, 12, 0, 130),
               stroke=BUTTER["deep"], stroke_width=5.5, stroke_linejoin="round"))
    d.add(path(star_d(70, 74, 44, 25, round_r=7), fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="7 6",
               stroke_linecap="round", opacity=0.8))
    d.add(ellipse(0, 0, 13, 7, fill=WHITE, opacity=0.9, transform="translate(56 44) rotate(-30)"))
    for x, y, r in [(120, 22, 13), (18, 112, 9)]:
        d.add(path(sparkle_d(x, y, r + 3, r + 3, 0.2), fill=BUTTER["deep"]))
        d.add(path(sparkle_d(x, y, r, r, 0.2), fill=WHITE))
    d.save("badge_star")


def level_glow():
    d = Doc(480, 480)
    c = 240
    warm = "#fff6cf"
    rays = []
    for i in range(16):
        a = math.radians(i * 22.5)
        da = math.radians(5.5 if i % 2 == 0 else 3.5)
        r = 238 if i % 2 == 0 else 215
        rays.append(polygon([(c, c), (c + r * math.cos(a - da), c + r * math.sin(a - da)),
                             (c + r * math.cos(a + da), c + r * math.sin(a + da))],
                            fill=d.rad([(0, warm, 0.9), (0.85, warm, 0.8), (1, warm, 0)], c, c, 238)))
    d.add(rays)
    d.add(circle(c, c, 238, fill=d.rad([(0, warm, 0.7), (0.6, warm, 0.8), (0.84, WHITE, 0.95), (0.9, warm, 0.7), (1, warm, 0)], c, c, 238)))
    d.save("level_glow")


def select_ring():
    d = Doc(340, 340)
    c, R = 170, 146
    d.add(circle(c, c + 4, R, fill="none", stroke=PINK["deep"], stroke_width=30, opacity=0.25))
    d.add(circle(c, c, R, fill="none", stroke=PINK["dark"], stroke_width=30))
    d.add(circle(c, c, R, fill="none", stroke=d.lin([(0, PINK["base"]), (0.5, "#f5b8ea"), (1, LILAC["mid"])], 40, 30, 300, 310), stroke_width=20))
    d.add(path(arc_d(c, c, R + 3, 195, 255), fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.9))
    d.add(path(arc_d(c, c, R + 3, 268, 278), fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.9))
    d.add(path(arc_d(c, c, R - 5, 15, 60), fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.5))
    for ang, w in [(90, 54), (35, 32), (145, 32)]:
        a = math.radians(ang)
        x, y = c + R * math.cos(a), c + R * math.sin(a)
        d.add(path(heart_d(x, y + 3, w), fill=PINK["deep"], opacity=0.25))
        d.add(path(heart_d(x, y, w), fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, y - w / 2, 0, y + w / 2),
                   stroke=PINK["deep"], stroke_width=4, stroke_linejoin="round"))
        d.add(ellipse(0, 0, w * 0.14, w * 0.08, fill=WHITE, opacity=0.9, transform=f"translate({f(x - w * 0.2)} {f(y - w * 0.16)}) rotate(-35)"))
    for ang, r in [(-90, 22), (-45, 14), (-135, 14), (0, 11), (180, 11), (-65, 8), (-115, 8)]:
        a = math.radians(ang)
        x, y = c + R * math.cos(a), c + R * math.sin(a)
        d.add(path(sparkle_d(x, y, r + 3, r + 3, 0.2), fill=BUTTER["dark"]))
        d.add(path(sparkle_d(x, y, r, r, 0.2), fill=BUTTER["light"]))
    d.save("select_ring")


# ---------------- title ----------------

def wing(d, side, cx, cy, s, col=LILAC, ow=4.0):
    """A small unicorn wing whose root is at (cx, cy); side=+1 spreads right, -1 left."""
    def P(x, y):
        return f"{f(cx + side * x * s)} {f(cy + y * s)}"
    st = dict(stroke=col["dark"], stroke_width=ow, stroke_linejoin="round")
    back = (f"M{P(0, 0)} C{P(6, -46)} {P(60, -84)} {P(128, -80)} C{P(134, -60)} {P(124, -44)} {P(112, -36)} "
            f"C{P(122, -22)} {P(112, -4)} {P(96, 0)} C{P(102, 16)} {P(86, 32)} {P(70, 28)} "
            f"C{P(70, 46)} {P(48, 54)} {P(36, 42)} C{P(24, 54)} {P(4, 40)} {P(0, 0)} Z")
    front = (f"M{P(2, -4)} C{P(8, -40)} {P(44, -62)} {P(92, -60)} C{P(94, -44)} {P(84, -34)} {P(72, -30)} "
             f"C{P(78, -16)} {P(66, -2)} {P(52, -4)} C{P(52, 12)} {P(34, 20)} {P(24, 10)} "
             f"C{P(14, 20)} {P(0, 10)} {P(2, -4)} Z")
    out = [path(back, fill=d.lin([(0, col["light"]), (1, col["mid"])], cx, cy - 80 * s, cx + side * 60 * s, cy + 40 * s), **st),
           path(front, fill=d.lin([(0, WHITE), (1, PINK["light"])], cx, cy - 60 * s, cx, cy + 20 * s), **st)]
    vein = dict(fill="none", stroke=col["mid"], stroke_width=ow * 0.7, stroke_linecap="round")
    out.append(path(f"M{P(20, -22)} Q{P(50, -34)} {P(76, -40)}", **vein))
    out.append(path(f"M{P(16, -8)} Q{P(36, -14)} {P(50, -16)}", **vein))
    out.append(ellipse(cx + side * 40 * s, cy - 46 * s, 14 * s, 5 * s, fill=WHITE, opacity=0.9,
                       transform=f"rotate({f(-side * 18)} {f(cx + side * 40 * s)} {f(cy - 46 * s)})"))
    return out


def title_wings():
    d = Doc(300, 150)
    d.add(g(wing(d, -1, 140, 104, 0.98), transform="rotate(10 140 104)"))
    d.add(g(wing(d, 1, 160, 104, 0.98), transform="rotate(-10 160 104)"))
    d.add(path(heart_d(150, 102, 30), fill=PINK["mid"], stroke=PINK["dark"], stroke_width=4, stroke_linejoin="round"))
    d.add(circle(144, 96, 3, fill=WHITE, opacity=0.9))
    d.save("title_wings")


def title_banner():
    d = Doc(900, 260)
    ow = 7
    st = dict(stroke=PINK["dark"], stroke_width=ow, stroke_linejoin="round")
    # tails behind the band
    for s in (-1, 1):
        X = lambda x: 450 + s * x
        tail = [(X(330), 118), (X(436), 122), (X(398), 170), (X(440), 222), (X(330), 214)]
        d.add(path(round_poly_d(tail, 8), fill=d.lin([(0, PINK["mid"]), (1, PINK["dark"])], 0, 110, 0, 225), **st))
        fold = [(X(330), 182), (X(380), 214), (X(330), 214)]
        d.add(path(round_poly_d(fold, 4), fill=PINK["deep"], **st))
    # main arched band
    band = "M86 86 Q450 20 814 86 L814 196 Q450 130 86 196 Z"
    d.add(path("M86 94 Q450 28 814 94 L814 204 Q450 138 86 204 Z", fill=PINK["deep"], opacity=0.25))
    d.add(path(band, fill=d.lin([(0, PINK["base"]), (0.55, PINK["mid"]), (1, mix(PINK["mid"], PINK["dark"], 0.3))], 0, 50, 0, 200), **st))
    d.add(path("M100 102 Q450 40 800 102", fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="12 10", stroke_linecap="round", opacity=0.85))
    d.add(path("M100 182 Q450 120 800 182", fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="12 10", stroke_linecap="round", opacity=0.85))
    d.add(path("M130 92 Q450 34 770 92 L770 104 Q450 48 130 104 Z", fill=WHITE, opacity=0.35))
    # clouds hugging the band ends
    for cx in (108, 792):
        s = -1 if cx < 450 else 1
        blobs = [(cx - s * 34, 218, 26), (cx, 206, 34), (cx + s * 34, 222, 22), (cx - s * 4, 230, 22)]
        d.add(cloud(d, blobs, outline=CLOUD_OUT, ow=6, shade=CLOUD_SHADE))
        d.add(ellipse(cx - 6, 186, 14, 7, fill=WHITE))
    # sparkles and hearts around, away from the text area
    for x, y, r in [(70, 60, 16), (836, 52, 18), (250, 34, 10), (660, 30, 11), (40, 150, 9), (866, 150, 10)]:
        d.add(path(sparkle_d(x, y, r + 3, r + 3, 0.2), fill=BUTTER["dark"]))
        d.add(path(sparkle_d(x, y, r, r, 0.2), fill=BUTTER["light"]))
    for x, y, w, rot in [(180, 40, 28, -15), (724, 38, 26, 15)]:
        d.add(path(heart_d(x, y, w, rot=rot), fill=PINK["base"], stroke=PINK["dark"], stroke_width=4, stroke_linejoin="round"))
    d.save("title_banner")


def build():
    particles()
    deco_heart()
    deco_star()
    deco_flower()
    deco_butterfly()
    deco_cloud()
    badge_star()
    level_glow()
    select_ring()
    title_wings()
    title_banner()


if __name__ == "__main__":
    build()
