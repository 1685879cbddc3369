import random
from lib import *
from misc import flower, butterfly, CLOUD_OUT, CLOUD_SHADE
from panels import tw
from levels import crescent

W, H = 2400, 1000
CX = 1200
OW = 6.0
# Drawn beyond the 1000 px design height, above and below, for screens taller than 16:9 (a 4:3
# tablet shows 1333 px of it). The art's centre stays the design area's centre.
BLEED = 200
TOP, BOTTOM = -BLEED, H + BLEED


def cloud_puff(d, cx, cy, s, outline=CLOUD_OUT, fill=WHITE, shade=CLOUD_SHADE, seed=0):
    """A rounded cloud about 300*s wide centred on (cx, cy)."""
    blobs = [(-95, 22, 48), (-45, -12, 62), (25, -30, 70), (88, 6, 56), (10, 34, 46), (-60, 40, 34), (62, 42, 34)]
    if seed % 2:
        blobs = [(-x, y, r) for x, y, r in blobs]
    return cloud(d, [(cx + x * s, cy + y * s, r * s) for x, y, r in blobs], fill=fill, outline=outline, ow=OW, shade=shade)


def hill_d(pts, bottom=BOTTOM + 10):
    """Smooth hill skyline through (x, y) points, closed down to the bottom."""
    d = f"M{f(pts[0][0])} {f(bottom)} L{f(pts[0][0])} {f(pts[0][1])} "
    for i in range(1, len(pts)):
        (xa, ya), (xb, yb) = pts[i - 1], pts[i]
        dx = (xb - xa) * 0.5
        d += f"C{f(xa + dx)} {f(ya)} {f(xb - dx)} {f(yb)} {f(xb)} {f(yb)} "
    return d + f"L{f(pts[-1][0])} {f(bottom)} Z"


def tree(d, x, y, s=1.0, col=MINT):
    o = [rect(x - 9 * s, y - 60 * s, 18 * s, 64 * s, 8 * s, fill=PEACH["mid"], **dict(stroke=PEACH["dark"], stroke_width=OW))]
    blobs = [(x, y - 100 * s, 46 * s), (x - 34 * s, y - 74 * s, 32 * s), (x + 34 * s, y - 74 * s, 32 * s)]
    o.append(cloud(d, blobs, fill=col["base"], outline=col["dark"], ow=OW, shade=col["mid"], shade_dy=8 * s))
    for dx, dy in ((-14, -112), (20, -90), (-30, -78)):
        o.append(circle(x + dx * s, y + dy * s, 6 * s, fill=PINK["mid"], stroke=PINK["dark"], stroke_width=3))
    return o


def grass_flowers(d, rnd, x0, x1, y0, y1, n, scale=1.0):
    o = []
    cols = [PINK, LILAC, BUTTER, SKY, PEACH]
    for i in range(n):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        r = rnd.uniform(14, 22) * scale * (0.7 + 0.3 * (y - y0) / max(1, y1 - y0))
        o.append(flower(d, x, y, r, rnd.choice(cols), ow=3.5, rot=rnd.uniform(0, 72)))
    return o


def tufts(rnd, x0, x1, y0, y1, n, col):
    o = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        o.append(path(f"M{f(x - 14)} {f(y)} Q{f(x - 10)} {f(y - 16)} {f(x - 4)} {f(y - 22)} Q{f(x - 2)} {f(y - 10)} {f(x)} {f(y - 2)} "
                      f"Q{f(x + 4)} {f(y - 18)} {f(x + 12)} {f(y - 24)} Q{f(x + 10)} {f(y - 10)} {f(x + 14)} {f(y)} Z",
                      fill=col, opacity=0.8))
    return o


def castle(d, cx, by, s=1.0):
    o = []
    wall = d.lin([(0, "#fff4f8"), (1, PINK["light"])], 0, by - 300 * s, 0, by)
    wst = dict(stroke=PINK["dark"], stroke_width=OW, stroke_linejoin="round")
    roof = d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, by - 380 * s, 0, by - 160 * s)
    rst = dict(stroke=LILAC["dark"], stroke_width=OW, stroke_linejoin="round")

    def tower(x, w, h, roof_h):
        t = []
        top = by - h * s
        t.append(line(x, top - roof_h * s - 4 * s, x, top - roof_h * s - 44 * s, stroke=LILAC["deep"], stroke_width=5, stroke_linecap="round"))
        t.append(path(f"M{f(x)} {f(top - roof_h * s - 42 * s)} L{f(x + 34 * s)} {f(top - roof_h * s - 32 * s)} L{f(x)} {f(top - roof_h * s - 22 * s)} Z",
                      fill=PINK["mid"], stroke=PINK["dark"], stroke_width=4, stroke_linejoin="round"))
        t.append(rect(x - w / 2 * s, top, w * s, h * s + 4, 8 * s, fill=wall, **wst))
        t.append(path(round_poly_d([(x - (w / 2 + 14) * s, top + 6 * s), (x, top - roof_h * s), (x + (w / 2 + 14) * s, top + 6 * s)], 10 * s),
                      fill=roof, **rst))
        t.append(path(f"M{f(x - (w / 2 + 4) * s)} {f(top + 2 * s)} L{f(x - 6 * s)} {f(top - roof_h * s * 0.8)}", stroke=WHITE,
                      stroke_width=4, stroke_linecap="round", opacity=0.6))
        wy = top + 40 * s
        t.append(path(f"M{f(x - 11 * s)} {f(wy + 30 * s)} L{f(x - 11 * s)} {f(wy + 8 * s)} A{f(11 * s)} {f(11 * s)} 0 0 1 {f(x + 11 * s)} {f(wy + 8 * s)} "
                      f"L{f(x + 11 * s)} {f(wy + 30 * s)} Z", fill=BUTTER["base"], stroke=PINK["dark"], stroke_width=4))
        return t
    o += tower(cx, 86, 270, 130)
    o += tower(cx - 120 * s, 74, 200, 110)
    o += tower(cx + 120 * s, 74, 200, 110)
    # keep with battlements
    kx0, kx1, ky = cx - 92 * s, cx + 92 * s, by - 150 * s
    o.append(path(round_poly_d([(kx0, by + 4), (kx0, ky), (kx0 + 30 * s, ky), (kx0 + 30 * s, ky + 18 * s), (kx0 + 62 * s, ky + 18 * s),
                                (kx0 + 62 * s, ky), (kx0 + 122 * s, ky),
                                (kx0 + 122 * s, ky + 18 * s), (kx0 + 154 * s, ky + 18 * s), (kx0 + 154 * s, ky), (kx1, ky), (kx1, by + 4)], 6 * s),
                  fill=wall, **wst))
    o.append(path(f"M{f(cx - 34 * s)} {f(by + 4)} L{f(cx - 34 * s)} {f(by - 56 * s)} A{f(34 * s)} {f(34 * s)} 0 0 1 {f(cx + 34 * s)} {f(by - 56 * s)} "
                  f"L{f(cx + 34 * s)} {f(by + 4)} Z", fill=LILAC["mid"], stroke=LILAC["dark"], stroke_width=OW))
    o.append(path(heart_d(cx, by - 108 * s, 34 * s), fill=PINK["mid"], stroke=PINK["dark"], stroke_width=4))
    o.append(circle(cx + 18 * s, by - 36 * s, 5 * s, fill=BUTTER["mid"]))
    return o


def sky_twinkles(d, rnd, n, box, cols=(WHITE,), rmin=6, rmax=16, avoid=None):
    o = []
    x0, y0, x1, y1 = box
    placed = 0
    while placed < n:
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if avoid and any((x - ax) ** 2 + (y - ay) ** 2 < ar * ar for ax, ay, ar in avoid):
            continue
        r = rnd.uniform(rmin, rmax)
        c = rnd.choice(cols)
        o += sparkle(d, x, y, r, c, op=0.95)
        placed += 1
    return o


# ---------------------------------------------------------------------------

def bg_menu():
    d = Doc(W, H, BLEED)
    rnd = random.Random(7)
    d.add(rect(0, TOP, W, H + 2 * BLEED, fill=d.lin([(0, "#a9dcfb"), (0.45, "#d4ecff"), (0.8, "#ffe5f0"), (1, "#ffe9f2")], 0, 0, 0, H)))
    d.add(circle(CX, 420, 900, fill=d.rad([(0, WHITE, 0.55), (0.5, WHITE, 0.2), (1, WHITE, 0)], CX, 420, 900)))
    # rainbow
    bands = [PINK["mid"], PEACH["mid"], BUTTER["mid"], MINT["mid"], SKY["mid"], LILAC["mid"]]
    R0, bw, rc = 640, 30, (CX, 860)
    for i, c in enumerate(bands):
        d.add(path(arc_d(rc[0], rc[1], R0 - i * bw, 180, 360), fill="none", stroke=c, stroke_width=bw + 1, opacity=0.8))
    d.add(path(arc_d(rc[0], rc[1], R0 + bw / 2, 180, 360), fill="none", stroke=WHITE, stroke_width=6, opacity=0.7))
    # clouds hiding the rainbow feet and floating above
    d.add(cloud_puff(d, CX - 650, 716, 1.2, seed=0))
    d.add(cloud_puff(d, CX + 660, 700, 1.1, seed=1))
    for x, y, s, sd in [(180, 170, 1.0, 1), (2230, 140, 1.1, 0), (560, 300, 0.55, 0), (1880, 330, 0.6, 1), (1560, 120, 0.45, 0), (880, 110, 0.4, 1)]:
        d.add(cloud_puff(d, x, y, s, seed=sd))
    # far hills
    d.add(path(hill_d([(-10, 760), (300, 690), (640, 770), (980, 710), (1300, 760), (1620, 690), (1980, 750), (2410, 690)]),
               fill=d.lin([(0, "#d6f3e6"), (1, MINT["base"])], 0, 680, 0, 900), stroke=MINT["mid"], stroke_width=OW))
    # castle on the right hill
    d.add(path(hill_d([(1300, 900), (1500, 700), (1640, 676), (1800, 700), (2000, 900)]),
               fill=d.lin([(0, MINT["base"]), (1, MINT["mid"])], 0, 670, 0, 900), stroke=MINT["dark"], stroke_width=OW))
    d.add(castle(d, 1650, 690, 1.0))
    # near hills
    d.add(path(hill_d([(-10, 800), (260, 760), (560, 800), (900, 850), (1200, 870), (1500, 850), (1900, 800), (2150, 770), (2410, 800)]),
               fill=d.lin([(0, MINT["mid"]), (1, "#7fd6b0")], 0, 760, 0, 1000), stroke=MINT["dark"], stroke_width=OW))
    d.add(tree(d, 700, 830, 1.0))
    d.add(tree(d, 560, 812, 0.75, PINK))
    d.add(tree(d, 1950, 806, 0.85, LILAC))
    d.add(tree(d, 2180, 790, 0.7))
    d.add(tree(d, 300, 790, 0.8, LILAC))
    d.add(tufts(rnd, 0, W, 880, 990, 40, MINT["dark"]))
    d.add(grass_flowers(d, rnd, 20, W - 20, 880, 980, 34))
    d.add(tufts(rnd, 0, W, 1010, 1180, 40, MINT["dark"]))
    d.add(grass_flowers(d, rnd, 20, W - 20, 1000, 1170, 30, 1.1))
    d.add(sky_twinkles(d, rnd, 8, (40, TOP + 30, W - 40, -20), (WHITE, BUTTER["light"]), 8, 18))
    d.add(butterfly(d, 520, 600, 0.45))
    d.add(butterfly(d, 1980, 560, 0.4, PINK, LILAC))
    d.add(sky_twinkles(d, rnd, 22, (40, 30, W - 40, 560), (WHITE, BUTTER["light"]), 8, 18, avoid=[(CX, 300, 260)]))
    d.save("bg_menu")


def bunting(d, x0, x1, y, sag, n, cols, fl=70):
    o = []
    xm = (x0 + x1) / 2
    o.append(path(f"M{f(x0)} {f(y)} Q{f(xm)} {f(y + 2 * sag)} {f(x1)} {f(y)}", fill="none", stroke=PINK["dark"], stroke_width=5))
    for i in range(n):
        t = (i + 0.5) / n
        xa = x0 + (x1 - x0) * (t - 0.42 / n)
        xb = x0 + (x1 - x0) * (t + 0.42 / n)

        def yq(x):
            tt = (x - x0) / (x1 - x0)
            return (1 - tt) ** 2 * y + 2 * (1 - tt) * tt * (y + 2 * sag) + tt * tt * y
        ya, yb = yq(xa), yq(xb)
        xm2 = (xa + xb) / 2
        ym2 = (ya + yb) / 2 + fl
        c = cols[i % len(cols)]
        o.append(path(round_poly_d([(xa, ya), (xb, yb), (xm2, ym2)], 8), fill=c["base"], stroke=c["dark"], stroke_width=5, stroke_linejoin="round"))
        o.append(circle(xm2, (ya + yb) / 2 + fl * 0.38, 7, fill=WHITE, opacity=0.85))
    return o


def curtain(d, side):
    """Draped stage curtain; side=-1 on the left, +1 on the right."""
    X = (lambda x: x) if side < 0 else (lambda x: W - x)
    o = []
    col = LILAC
    body = (f"M{f(X(-10))} {TOP - 10} L{f(X(660))} {TOP - 10} L{f(X(660))} -10 C{f(X(600))} 240 {f(X(470))} 470 {f(X(380))} 560 "
            f"C{f(X(420))} 700 {f(X(470))} 880 {f(X(500))} 1010 L{f(X(530))} {BOTTOM + 10} L{f(X(-10))} {BOTTOM + 10} Z")
    o.append(path(body, fill=d.lin([(0, col["mid"]), (1, col["base"])], X(0), 0, X(600), 0), stroke=col["dark"], stroke_width=OW))
    for x0, x1, x2 in [(120, 110, 120), (260, 230, 270), (410, 330, 380)]:
        o.append(path(f"M{f(X(x0))} 0 C{f(X(x0))} 200 {f(X(x1))} 420 {f(X(x1 - 20))} 560 C{f(X(x1))} 700 {f(X(x2))} 860 {f(X(x2))} 1000",
                      fill="none", stroke=col["dark"], stroke_width=5, opacity=0.45))
        o.append(path(f"M{f(X(x0 + 40))} 0 C{f(X(x0 + 40))} 200 {f(X(x1 + 34))} 420 {f(X(x1 + 20))} 560",
                      fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.25))
    # tie-back
    o.append(path(f"M{f(X(-10))} 540 Q{f(X(200))} 600 {f(X(398))} 552", fill="none", stroke=BUTTER["dark"], stroke_width=26, stroke_linecap="round"))
    o.append(path(f"M{f(X(-10))} 540 Q{f(X(200))} 600 {f(X(398))} 552", fill="none", stroke=BUTTER["mid"], stroke_width=14, stroke_linecap="round"))
    o.append(circle(X(398), 556, 24, fill=BUTTER["mid"], stroke=BUTTER["dark"], stroke_width=OW))
    o.append(path(f"M{f(X(392))} 578 L{f(X(384))} 640 L{f(X(412))} 640 Z", fill=BUTTER["mid"], stroke=BUTTER["dark"], stroke_width=5, stroke_linejoin="round"))
    o.append(circle(X(392), 548, 7, fill=WHITE, opacity=0.8))
    return o


def bg_girlselect():
    d = Doc(W, H, BLEED)
    rnd = random.Random(11)
    d.add(rect(0, TOP, W, H + 2 * BLEED, fill=d.lin([(0, "#ffdce8"), (1, "#ffc9db")], 0, 0, 0, 800)))
    for x in range(-40, W + 40, 120):
        d.add(rect(x, 0, 56, 800, fill="#ffe8f0", opacity=0.75))
    for row, y in enumerate(range(170, 760, 110)):
        for x in range(20 + (60 if row % 2 else 0), W, 120):
            d.add(path(heart_d(x, y, 22), fill=WHITE, opacity=0.45))
    # soft spotlight beams
    for x0, x1 in [(900, 760), (1200, 1200), (1500, 1640)]:
        d.add(polygon([(x0 - 60, -10), (x0 + 60, -10), (x1 + 280, 900), (x1 - 280, 900)],
                      fill=d.lin([(0, WHITE, 0.45), (1, WHITE, 0)], 0, 0, 0, 900)))
    # stage
    d.add(rect(-10, 770, W + 20, BOTTOM - 760, 0, fill=d.lin([(0, "#ffe0cc"), (1, PEACH["base"])], 0, 770, 0, 1000)))
    for y in (840, 920, 1000, 1080):
        d.add(line(-10, y, W + 10, y, stroke=PEACH["mid"], stroke_width=4, opacity=0.6))
    for i, y in enumerate((770, 840, 920, 1000, 1080)):
        for x in range(60 + (i % 2) * 140, W, 280):
            d.add(line(x, y, x, y + (70 if y < 920 else 80), stroke=PEACH["mid"], stroke_width=4, opacity=0.5))
    d.add(rect(-10, 752, W + 20, 34, 0, fill=d.lin([(0, WHITE), (1, PINK["base"])], 0, 752, 0, 786), stroke=PINK["dark"], stroke_width=OW))
    d.add(ellipse(CX, 880, 640, 80, fill=d.rad([(0, WHITE, 0.75), (0.7, WHITE, 0.35), (1, WHITE, 0)], CX, 880, 640, 1, 0.125)))
    d.add(curtain(d, -1))
    d.add(curtain(d, 1))
    # scalloped valance with tassels
    n = 16
    w = W / n
    val = f"M-10 {TOP - 10} L{W + 10} {TOP - 10} L{W + 10} 90 "
    for i in range(n):
        xa = W - w * i
        val += f"Q{f(xa - w / 2)} 170 {f(xa - w)} 90 "
    val += "L-10 90 Z"
    d.add(path(val, fill=d.lin([(0, PINK["mid"]), (1, PINK["base"])], 0, 0, 0, 150), stroke=PINK["dark"], stroke_width=OW))
    d.add(path("M-10 40 L2410 40", stroke=WHITE, stroke_width=5, stroke_dasharray="16 14", stroke_linecap="round", opacity=0.7))
    for i in range(n + 1):
        x = w * i
        d.add(line(x, 92, x, 130, stroke=BUTTER["dark"], stroke_width=4))
        d.add(path(round_poly_d([(x, 122), (x + 12, 150), (x - 12, 150)], 4), fill=BUTTER["mid"], stroke=BUTTER["dark"], stroke_width=4))
    cols = [PINK, BUTTER, MINT, SKY, LILAC, PEACH]
    d.add(bunting(d, 330, 1200, 168, 46, 9, cols))
    d.add(bunting(d, 1200, 2070, 168, 46, 9, cols[3:] + cols[:3]))
    d.add(path(heart_d(CX, 170, 46), fill=PINK["mid"], stroke=PINK["dark"], stroke_width=5, stroke_linejoin="round"))
    d.add(circle(CX - 9, 162, 5, fill=WHITE, opacity=0.85))
    d.add(sky_twinkles(d, rnd, 16, (560, 300, 1840, 720), (WHITE,), 7, 15))
    d.save("bg_girlselect")


def bg_levelselect():
    d = Doc(W, H, BLEED)
    rnd = random.Random(23)
    d.add(rect(0, TOP, W, H + 2 * BLEED, fill=d.lin([(0, "#d8cbff"), (0.5, "#cfe9ff"), (0.85, "#ffe3ef"), (1, "#ffe8f1")], 0, 0, 0, H)))
    d.add(circle(CX, 500, 1000, fill=d.rad([(0, WHITE, 0.5), (1, WHITE, 0)], CX, 500, 1000)))
    for x, y, s, sd in [(160, 150, 1.1, 0), (2250, 170, 1.2, 1), (460, 90, 0.55, 1), (1960, 70, 0.5, 0), (1200, 60, 0.4, 1),
                        (90, 560, 0.7, 1), (2320, 540, 0.75, 0)]:
        d.add(cloud_puff(d, x, y, s, seed=sd))
    d.add(path(hill_d([(-10, 780), (340, 700), (760, 770), (1200, 720), (1640, 770), (2060, 700), (2410, 770)]),
               fill=d.lin([(0, "#e6dcff"), (1, LILAC["base"])], 0, 700, 0, 900), stroke=LILAC["mid"], stroke_width=OW))
    d.add(path(hill_d([(-10, 840), (420, 790), (900, 860), (1500, 850), (1980, 790), (2410, 840)]),
               fill=d.lin([(0, MINT["base"]), (1, MINT["mid"])], 0, 790, 0, 1000), stroke=MINT["dark"], stroke_width=OW))
    d.add(tree(d, 260, 830, 0.8, PINK))
    d.add(tree(d, 2140, 820, 0.85))
    d.add(tree(d, 2300, 846, 0.6, LILAC))
    d.add(tufts(rnd, 0, W, 880, 990, 44, MINT["dark"]))
    d.add(grass_flowers(d, rnd, 20, W - 20, 870, 985, 40))
    d.add(tufts(rnd, 0, W, 1010, 1180, 40, MINT["dark"]))
    d.add(grass_flowers(d, rnd, 20, W - 20, 1000, 1170, 30, 1.1))
    d.add(sky_twinkles(d, rnd, 12, (30, TOP + 30, W - 30, -20), (WHITE, BUTTER["light"], "#fff0f6"), 7, 20))
    d.add(butterfly(d, 380, 470, 0.5))
    d.add(butterfly(d, 2020, 420, 0.45, PINK, LILAC))
    d.add(sky_twinkles(d, rnd, 40, (30, 30, W - 30, 720), (WHITE, BUTTER["light"], "#fff0f6"), 7, 20))
    for x, y, r in [(600, 140, 24), (1800, 150, 26), (300, 380, 18), (2110, 560, 20), (860, 60, 16), (1560, 70, 18), (120, 700, 16), (2280, 330, 16)]:
        d.add(path(star_d(x, y, r, r * 0.5, round_r=r * 0.15), fill=BUTTER["base"], stroke=BUTTER["dark"], stroke_width=4, stroke_linejoin="round"))
        d.add(circle(x - r * 0.25, y - r * 0.2, r * 0.14, fill=WHITE, opacity=0.9))
    for x, y, w, r in [(420, 300, 44, -12), (1990, 280, 40, 14), (640, 640, 30, 8), (1790, 620, 34, -10)]:
        d.add(path(heart_d(x, y, w, rot=r), fill=PINK["base"], stroke=PINK["dark"], stroke_width=5, stroke_linejoin="round", opacity=0.9))
    d.save("bg_levelselect")


def bg_loading():
    d = Doc(W, H, BLEED)
    rnd = random.Random(5)
    d.add(rect(0, TOP, W, H + 2 * BLEED, fill=d.lin([(0, "#6f5fb5"), (0.5, "#9b86d6"), (0.85, "#d2b2ea"), (1, "#e6c4ef")], 0, 0, 0, H)))
    d.add(circle(CX, 520, 700, fill=d.rad([(0, "#f3e6ff", 0.35), (1, "#f3e6ff", 0)], CX, 520, 700)))
    mx, my = 1640, 220
    stars = []
    placed = 0
    while placed < 140:
        x, y = rnd.uniform(20, W - 20), rnd.uniform(TOP + 20, 720)
        if (x - mx) ** 2 + (y - my) ** 2 < 190 ** 2:
            continue
        placed += 1
        r = rnd.choice([2.5, 3, 3.5, 4, 5])
        stars.append(circle(x, y, r, fill=WHITE, opacity=rnd.uniform(0.55, 0.95)))
    d.add(stars)
    d.add(sky_twinkles(d, rnd, 26, (30, 30, W - 30, 650), (WHITE, BUTTER["light"]), 8, 20, avoid=[(mx, my, 200)]))
    for x, y, r in [(520, 160, 26), (830, 300, 20), (2000, 420, 24), (330, 480, 18), (1180, 120, 22)]:
        d.add(path(star_d(x, y, r, r * 0.5, round_r=r * 0.15), fill=BUTTER["light"], stroke=BUTTER["dark"], stroke_width=4, stroke_linejoin="round"))
    # shooting star
    d.add(path("M860 150 L1040 96", stroke=d.lin([(0, WHITE, 0), (1, WHITE, 0.9)], 860, 150, 1040, 96), stroke_width=8, stroke_linecap="round"))
    d.add(path(star_d(1050, 92, 18, 9, round_r=3), fill=WHITE))
    # sleepy moon
    d.add(circle(mx, my, 230, fill=d.rad([(0, BUTTER["light"], 0.5), (0.5, BUTTER["light"], 0.18), (1, BUTTER["light"], 0)], mx, my, 230)))
    d.add(path(crescent(mx, my, 120, 104, 62, -46), fill=d.lin([(0, BUTTER["light"]), (1, BUTTER["mid"])], 0, my - 120, 0, my + 120),
               stroke=BUTTER["dark"], stroke_width=OW + 1))
    d.add(path(f"M{mx - 76} {my - 4} Q{mx - 58} {my + 14} {mx - 40} {my - 4}", fill="none", stroke=BUTTER["deep"], stroke_width=7, stroke_linecap="round"))
    d.add(ellipse(mx - 62, my + 36, 16, 9, fill=PINK["mid"], opacity=0.6))
    d.add(path(f"M{mx - 52} {my + 66} Q{mx - 34} {my + 80} {mx - 16} {my + 70}", fill="none", stroke=BUTTER["deep"], stroke_width=7, stroke_linecap="round"))
    d.add(ellipse(mx - 80, my - 60, 18, 8, fill=WHITE, opacity=0.7, transform=f"rotate(-40 {mx - 80} {my - 60})"))
    for i, (zx, zy, zs) in enumerate([(mx + 30, my - 128, 26), (mx + 76, my - 178, 20)]):
        d.add(polyline([(zx - zs / 2, zy - zs / 2), (zx + zs / 2, zy - zs / 2), (zx - zs / 2, zy + zs / 2), (zx + zs / 2, zy + zs / 2)],
                       fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_linejoin="round", opacity=0.85))
    # dreamy hills and clouds along the bottom
    d.add(path(hill_d([(-10, 820), (320, 760), (700, 820), (1200, 780), (1700, 820), (2080, 760), (2410, 810)]),
               fill=d.lin([(0, "#b9a2e6"), (1, "#a68ddb")], 0, 760, 0, 1000), stroke="#8f75cc", stroke_width=OW))
    lil = dict(outline="#a58fdc", fill="#f4ecff", shade="#e0d2fb")
    for x, y, s, sd in [(120, 900, 1.2, 0), (520, 940, 1.0, 1), (900, 960, 0.9, 0), (1500, 960, 0.95, 1), (1880, 930, 1.05, 0),
                        (2280, 900, 1.2, 1), (1200, 990, 1.0, 0),
                        (300, 1090, 1.1, 1), (800, 1120, 1.0, 0), (1350, 1110, 1.1, 1), (1900, 1080, 1.0, 0), (2300, 1120, 1.1, 1)]:
        d.add(cloud_puff(d, x, y, s, seed=sd, **lil))
    for x, y, s, sd in [(260, 300, 0.6, 1), (2160, 280, 0.7, 0), (700, 560, 0.45, 0), (1980, 600, 0.5, 1)]:
        d.add(cloud_puff(d, x, y, s, seed=sd, **lil))
    d.save("bg_loading")


def build():
    bg_menu()
    bg_girlselect()
    bg_levelselect()
    bg_loading()


if __name__ == "__main__":
    build()
