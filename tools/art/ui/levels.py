from lib import *
from misc import flower, CLOUD_OUT, CLOUD_SHADE
from panels import tw

OW = 7.0  # outline width for the 420 px level art
NIGHT = dict(light="#d2ccf5", base="#b3a9ea", mid="#978cdc", dark="#7369c2", deep="#5d54aa")
SILVER = dict(light="#f7f7fd", base="#e4e6f4", mid="#c9cde6", dark="#9096c4", deep="#767cad")


def st(col, w=OW):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round")


def union(shapes, fill, outline, ow=OW):
    """shapes: callables(**kw) -> element; draws one merged silhouette with a single outline."""
    return [s(fill=outline, stroke=outline, stroke_width=ow * 2, stroke_linejoin="round") for s in shapes] + \
           [s(fill=fill) for s in shapes]


def frame(d, col):
    out = []
    out.append(rect(22, 30, 376, 376, 74, fill=col["deep"], opacity=0.28))
    out.append(rect(20, 16, 380, 380, 76, fill=col["dark"]))
    out.append(rect(28, 24, 364, 364, 68, fill=d.lin([(0, WHITE), (1, "#fff4f0")], 0, 24, 0, 388)))
    out.append(rect(46, 42, 328, 328, 52, fill=d.lin([(0, col["light"]), (1, col["base"])], 0, 42, 0, 370),
                    stroke=col["mid"], stroke_width=5))
    # soft bokeh in the picture
    for x, y, r, o in [(96, 96, 40, 0.35), (330, 118, 28, 0.3), (318, 318, 44, 0.22), (100, 300, 26, 0.25)]:
        out.append(circle(x, y, r, fill=WHITE, opacity=o))
    return out


def frame_top(d, col):
    """Gloss laid over the frame after the picture is drawn."""
    return [path("M96 34 L324 34", stroke=WHITE, stroke_width=7, stroke_linecap="round", opacity=0.85),
            circle(58, 62, 5, fill=WHITE, opacity=0.8)]


def bubble(d, x, y, r, col):
    return [circle(x, y, r, fill=WHITE, opacity=0.45), circle(x, y, r, fill="none", stroke=col["dark"], stroke_width=4.5),
            ellipse(0, 0, r * 0.34, r * 0.2, fill=WHITE, transform=f"translate({f(x - r * 0.38)} {f(y - r * 0.4)}) rotate(-40)")]


def level(name, col, art):
    d = Doc(420, 420)
    d.add(frame(d, col))
    d.add(art(d))
    d.add(frame_top(d, col))
    d.save(name)


# ---------------- illustrations ----------------

def art_bath(d):
    o = []
    o.append(ellipse(210, 322, 132, 14, fill=SKY["deep"], opacity=0.25))
    for x in (130, 290):
        o.append(path(round_poly_d([(x - 14, 300), (x + 14, 300), (x + 10, 328), (x - 10, 328)], 6),
                      fill=BUTTER["mid"], **st(BUTTER["dark"], 6)))
    o.append(path("M88 214 L332 214 C332 282 296 314 250 314 L170 314 C124 314 88 282 88 214 Z",
                  fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 214, 0, 314), **st(PINK["dark"])))
    o.append(path("M110 236 C112 270 132 292 160 298", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.6))
    o.append(path(heart_d(210, 266, 44), fill=WHITE, opacity=0.85))
    foam = [(112, 206, 26), (150, 188, 34), (196, 180, 38), (244, 184, 34), (286, 192, 30), (318, 206, 22), (210, 206, 30)]
    o.append(cloud(d, foam, outline=CLOUD_OUT, ow=6, shade=CLOUD_SHADE))
    # rubber duck bobbing in the foam
    o.append(ellipse(262, 166, 36, 24, fill=BUTTER["mid"], **st(BUTTER["dark"], 6)))
    o.append(path("M286 154 Q306 146 300 166 Z", fill=BUTTER["mid"], **st(BUTTER["dark"], 6)))
    o.append(circle(246, 134, 21, fill=BUTTER["base"], **st(BUTTER["dark"], 6)))
    o.append(ellipse(222, 140, 12, 7, fill=PEACH["mid"], **st(PEACH["dark"], 5)))
    o.append(circle(240, 130, 4.5, fill="#5e3f86"))
    o.append(circle(238.5, 128.5, 1.6, fill=WHITE))
    o.append(ellipse(252, 142, 6, 3.5, fill=PINK["mid"], opacity=0.7))
    o.append(path("M254 166 Q268 178 282 164", fill="none", stroke=BUTTER["dark"], stroke_width=5, stroke_linecap="round"))
    o.append(ellipse(250, 124, 8, 4, fill=WHITE, opacity=0.8, transform="rotate(-30 250 124)"))
    foam2 = [(120, 214, 18), (300, 214, 16)]
    o.append(cloud(d, foam2, outline=CLOUD_OUT, ow=6, shade=CLOUD_SHADE))
    o.append(rect(76, 206, 268, 24, 12, fill=d.lin([(0, WHITE), (1, PINK["light"])], 0, 206, 0, 230), **st(PINK["dark"])))
    for x, y, r in [(118, 124, 22), (160, 88, 13), (96, 80, 9), (330, 110, 17), (314, 70, 10)]:
        o.append(bubble(d, x, y, r, SKY))
    return o


def roll(d, x, y, r, col):
    o = [circle(x, y, r, fill=d.lin([(0, col["base"]), (1, col["mid"])], 0, y - r, 0, y + r), **st(col["dark"]))]
    o.append(path(f"M{f(x)} {f(y)} a{f(r*0.18)} {f(r*0.18)} 0 0 1 {f(r*0.36)} 0 a{f(r*0.36)} {f(r*0.36)} 0 0 1 {f(-r*0.72)} 0 "
                  f"a{f(r*0.54)} {f(r*0.54)} 0 0 1 {f(r*1.08)} 0 a{f(r*0.72)} {f(r*0.72)} 0 0 1 {f(-r*1.44)} 0",
                  fill="none", stroke=col["dark"], stroke_width=4.5, stroke_linecap="round"))
    o.append(ellipse(x - r * 0.45, y - r * 0.6, r * 0.22, r * 0.12, fill=WHITE, opacity=0.8,
                     transform=f"rotate(-35 {f(x - r * 0.45)} {f(y - r * 0.6)})"))
    return o


def art_spa(d):
    o = []
    o.append(ellipse(210, 330, 140, 13, fill=MINT["deep"], opacity=0.25))
    # leaf sprig behind the bottle
    leaf = dict(fill=d.lin([(0, MINT["mid"]), (1, MINT["dark"])], 0, 90, 0, 240), **st(MINT["deep"], 6))
    o.append(path("M292 236 Q228 214 214 148 Q282 160 292 236 Z", **leaf))
    o.append(path("M292 236 Q314 160 366 140 Q364 212 292 236 Z", **leaf))
    o.append(path("M290 230 Q250 200 230 166", fill="none", stroke=MINT["light"], stroke_width=3.5, stroke_linecap="round"))
    o.append(path("M294 230 Q330 190 354 158", fill="none", stroke=MINT["light"], stroke_width=3.5, stroke_linecap="round"))
    # towel rolls
    o.append(roll(d, 108, 286, 38, PINK))
    o.append(roll(d, 186, 286, 38, LILAC))
    o.append(roll(d, 147, 222, 38, SKY))
    # oil bottle
    bx, by, R = 288, 262, 54
    o.append(path(round_poly_d([(264, 150), (312, 150), (312, 184), (264, 184)], 10), fill=PEACH["mid"], **st(PEACH["dark"])))
    o.append(rect(270, 182, 36, 36, 6, fill=d.lin([(0, BUTTER["light"]), (1, WHITE)], 270, 0, 306, 0), **st(PEACH["dark"])))
    o.append(circle(bx, by, R, fill=d.lin([(0, "#fffbe8"), (1, BUTTER["light"])], 0, by - R, 0, by + R), **st(PEACH["dark"])))
    ri, lvl = R - 9, by - 8
    hw = math.sqrt(ri * ri - (lvl - by) ** 2)
    o.append(path(f"M{f(bx - hw)} {f(lvl)} A{f(ri)} {f(ri)} 0 0 0 {f(bx + hw)} {f(lvl)} Q{f(bx)} {f(lvl - 10)} {f(bx - hw)} {f(lvl)} Z",
                  fill=d.lin([(0, BUTTER["mid"]), (1, "#ffc15e")], 0, lvl, 0, by + ri)))
    o.append(path(heart_d(bx, by + 16, 38), fill=WHITE, opacity=0.9))
    o.append(ellipse(bx - 28, by - 22, 10, 18, fill=WHITE, opacity=0.85, transform=f"rotate(35 {bx - 28} {by - 22})"))
    o.append(path("M272 158 L304 158", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.6))
    o.append(flower(d, 346, 320, 30, PINK, ow=4.5))
    o.append(tw(d, 96, 110, 13))
    o.append(tw(d, 190, 120, 9))
    return o


def art_salon(d):
    o = []
    o.append(ellipse(214, 336, 130, 12, fill=LILAC["deep"], opacity=0.22))
    # hair dryer, top, blowing left
    o.append(path(round_poly_d([(258, 170), (294, 170), (298, 262), (266, 262)], 14), fill=d.lin([(0, SKY["base"]), (1, SKY["mid"])], 258, 0, 298, 0), **st(SKY["dark"])))
    o.append(rect(268, 204, 26, 14, 5, fill=PINK["mid"], **st(PINK["dark"], 4)))
    o.append(path(round_poly_d([(232, 98), (142, 116), (142, 160), (232, 178)], 10), fill=d.lin([(0, SKY["base"]), (1, SKY["mid"])], 0, 98, 0, 178), **st(SKY["dark"])))
    o.append(rect(120, 110, 30, 56, 10, fill=SKY["mid"], **st(SKY["dark"])))
    o.append(circle(268, 138, 56, fill=d.lin([(0, SKY["light"]), (1, SKY["mid"])], 0, 82, 0, 194), **st(SKY["dark"])))
    o.append(circle(268, 138, 34, fill=WHITE, **st(SKY["dark"], 5)))
    for a in (0, 60, 120):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        o.append(line(268 - 24 * ca, 138 - 24 * sa, 268 + 24 * ca, 138 + 24 * sa, stroke=SKY["mid"], stroke_width=5, stroke_linecap="round"))
    o.append(circle(268, 138, 7, fill=SKY["dark"]))
    o.append(ellipse(238, 100, 14, 6, fill=WHITE, opacity=0.8, transform="rotate(-30 238 100)"))
    for yy in (116, 140, 164):
        o.append(path(f"M108 {yy} Q98 {yy - 8} 86 {yy} T62 {yy}", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.9))
    # comb, lower right
    teeth = [lambda i=i, **kw: rect(236 + i * 13, 292, 7, 38, 3.5, **kw) for i in range(9)]
    spine = [lambda **kw: rect(228, 274, 128, 26, 11, **kw)]
    o.append(g(union(teeth + spine, MINT["base"], MINT["dark"], 6) +
               [rect(238, 279, 108, 7, 3.5, fill=WHITE, opacity=0.65)], transform="rotate(-14 292 302)"))
    # scissors, lower left, blades up and to the right
    def blade(rot):
        return g([path("M-11 4 C-14 -40 -6 -92 0 -118 C7 -92 14 -40 11 4 Z", fill=d.lin([(0, WHITE), (1, SILVER["mid"])], -10, 0, 10, 0), **st(SILVER["dark"], 6)),
                  path("M-2 -8 L-2 -90", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.8),
                  rect(-7, -4, 14, 34, 6, fill=PINK["mid"], **st(PINK["dark"], 6)),
                  circle(0, 52, 24, fill="none", stroke=PINK["dark"], stroke_width=22),
                  circle(0, 52, 24, fill="none", stroke=PINK["mid"], stroke_width=10),
                  path(arc_d(0, 52, 24, 200, 260), fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.8)],
                 transform=f"rotate({rot})")
    o.append(g([blade(-18), blade(18), circle(0, 0, 9, fill=SILVER["base"], **st(SILVER["dark"], 5))],
               transform="translate(156 270) rotate(40) scale(0.92)"))
    o.append(tw(d, 344, 224, 11))
    o.append(tw(d, 80, 216, 9))
    return o


def frosting(d, x0, x1, y, depth, drips, col, ow=OW):
    shapes = [lambda **kw: rect(x0, y - 12, x1 - x0, depth + 12, 14, **kw)]
    n = len(drips)
    w = (x1 - x0) / n
    for i, L in enumerate(drips):
        cx = x0 + w * (i + 0.5)
        shapes.append(lambda cx=cx, L=L, **kw: rect(cx - w * 0.32, y, w * 0.64, depth + L, w * 0.32, **kw))
    return union(shapes, d.lin([(0, col["base"]), (1, col["mid"])], 0, y - 12, 0, y + depth + max(drips)), col["dark"], ow)


def art_cake(d):
    o = []
    # stand
    o.append(path(round_poly_d([(186, 322), (234, 322), (250, 350), (170, 350)], 8), fill=WHITE, **st(PEACH["dark"])))
    o.append(ellipse(210, 318, 146, 18, fill=d.lin([(0, WHITE), (1, PEACH["light"])], 0, 300, 0, 336), **st(PEACH["dark"])))
    sponge = d.lin([(0, "#fff6df"), (1, "#ffe7c2")], 0, 150, 0, 318)
    # bottom tier
    o.append(rect(94, 230, 232, 86, 16, fill=sponge, **st(PEACH["dark"])))
    o.append(rect(98, 274, 224, 16, 0, fill=PINK["base"]))
    o.append(line(98, 274, 322, 274, stroke=PINK["mid"], stroke_width=3))
    o.append(frosting(d, 94, 326, 236, 10, [22, 10, 30, 14, 24, 8, 26], PINK))
    # top tier
    o.append(rect(132, 152, 156, 82, 14, fill=sponge, **st(PEACH["dark"])))
    o.append(rect(136, 194, 148, 14, 0, fill=MINT["base"]))
    o.append(frosting(d, 132, 288, 158, 8, [18, 8, 24, 10, 20], LILAC))
    for x, y, c in [(112, 250, BUTTER["mid"]), (150, 244, MINT["mid"]), (196, 252, SKY["mid"]), (246, 246, BUTTER["mid"]),
                    (292, 252, MINT["mid"]), (160, 168, PINK["mid"]), (206, 162, BUTTER["mid"]), (256, 168, SKY["mid"])]:
        o.append(rect(x - 7, y - 2.5, 14, 5, 2.5, fill=c, transform=f"rotate({(x * 7) % 60 - 30} {x} {y})"))
    # candle and flame
    o.append(rect(200, 98, 20, 56, 6, fill=WHITE, **st(PINK["dark"], 6)))
    for yy in (108, 124, 140):
        o.append(path(f"M203 {yy + 6} L217 {yy - 2}", stroke=PINK["mid"], stroke_width=5, stroke_linecap="round"))
    o.append(line(210, 98, 210, 88, stroke=PEACH["deep"], stroke_width=3.5, stroke_linecap="round"))
    o.append(circle(210, 70, 22, fill=d.rad([(0, BUTTER["light"], 0.9), (1, BUTTER["light"], 0)], 210, 70, 22)))
    o.append(path("M210 50 C222 64 224 74 218 82 C214 88 206 88 202 82 C196 74 198 64 210 50 Z", fill=BUTTER["mid"], **st(PEACH["dark"], 5)))
    o.append(path("M210 66 C215 72 215 78 212 81 C209 83 207 81 207 77 C207 73 208 70 210 66 Z", fill=WHITE))
    # cherries on the top tier
    for x in (152, 268):
        o.append(path(f"M{x} 144 Q{x + 4} 128 {x + 14} 122", fill="none", stroke=MINT["deep"], stroke_width=4, stroke_linecap="round"))
        o.append(circle(x, 148, 13, fill=CORAL["mid"], **st(CORAL["dark"], 5)))
        o.append(circle(x - 4, 144, 3.5, fill=WHITE, opacity=0.9))
    o.append(tw(d, 90, 150, 12))
    o.append(tw(d, 330, 120, 10))
    return o


def art_nails(d):
    o = []
    skin = d.lin([(0, "#fff0e6"), (1, PEACH["base"])], 0, 90, 0, 320)
    fingers = [(112, 120, 28, -9), (144, 98, 30, -3), (178, 104, 30, 4), (208, 130, 26, 11)]
    shapes = [lambda x=x, t=t, w=w, r=r, **kw: rect(x - w / 2, t, w, 140, w / 2, transform=f"rotate({r} {x} 240)", **kw)
              for x, t, w, r in fingers]
    shapes.append(lambda **kw: rect(96, 188, 128, 116, 44, **kw))
    shapes.append(lambda **kw: rect(82, 200, 28, 84, 14, transform="rotate(-26 100 282)", **kw))
    o.append(g(union(shapes, skin, PEACH["dark"])))
    for x, t, w, r in fingers:
        tr = f"rotate({r} {x} 240)"
        o.append(path(f"M{f(x)} {t + 58} L{f(x)} {t + 70}", stroke=PEACH["dark"], stroke_width=3.5, stroke_linecap="round",
                      opacity=0.6, transform=tr))
        o.append(rect(x - w * 0.32, t + 6, w * 0.64, 30, w * 0.3, fill=d.lin([(0, PINK["mid"]), (1, PINK["dark"])], 0, t, 0, t + 36),
                      transform=tr, **st(PINK["deep"], 3.5)))
        o.append(ellipse(x - 3, t + 16, 2.5, 6, fill=WHITE, opacity=0.9, transform=tr))
    o.append(ellipse(200, 262, 16, 9, fill=PINK["mid"], opacity=0.3))
    # frilly cuff
    cuff = [lambda **kw: rect(80, 292, 152, 36, 16, **kw)] + [lambda x=x, **kw: circle(x, 326, 12, **kw) for x in range(92, 232, 22)]
    o.append(union(cuff, d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, 292, 0, 338), LILAC["dark"], 6))
    o.append(path("M94 304 L218 304", stroke=WHITE, stroke_width=4, stroke_dasharray="9 8", stroke_linecap="round", opacity=0.85))
    # polish bottle
    o.append(ellipse(290, 334, 56, 8, fill=PINK["deep"], opacity=0.25))
    o.append(rect(270, 126, 40, 98, 12, fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 270, 0, 310, 0), **st(LILAC["dark"])))
    o.append(rect(278, 134, 7, 80, 3.5, fill=WHITE, opacity=0.7))
    o.append(rect(262, 218, 56, 16, 6, fill=LILAC["dark"], **st(LILAC["deep"], 5)))
    o.append(rect(240, 230, 100, 100, 28, fill=d.lin([(0, PINK["mid"]), (1, PINK["deep"])], 0, 230, 0, 330), **st(PINK["deep"])))
    o.append(rect(254, 244, 14, 60, 7, fill=WHITE, opacity=0.6))
    o.append(path(heart_d(298, 284, 40), fill=WHITE, opacity=0.9))
    o.append(tw(d, 326, 96, 14))
    o.append(tw(d, 250, 98, 8))
    o.append(tw(d, 74, 108, 10))
    return o


def art_dress(d):
    o = []
    # hanger
    o.append(path("M210 114 C210 98 228 96 228 80 C228 64 212 58 200 66", fill="none", stroke=LILAC["dark"], stroke_width=8, stroke_linecap="round"))
    o.append(path("M210 112 L116 156 L304 156 Z", fill="none", stroke=LILAC["dark"], stroke_width=18, stroke_linejoin="round"))
    o.append(path("M210 112 L116 156 L304 156 Z", fill="none", stroke=LILAC["base"], stroke_width=8, stroke_linejoin="round"))
    o.append(circle(210, 112, 9, fill=LILAC["mid"], **st(LILAC["dark"], 4)))
    pink = d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 140, 0, 340)
    # skirt with scalloped hem
    hem_y, x0, x1, n = 318, 88, 332, 7
    w = (x1 - x0) / n
    skirt = f"M176 214 L244 214 C270 250 318 270 {x1} {hem_y} "
    for i in range(n):
        xa = x1 - w * i
        skirt += f"Q{f(xa - w / 2)} {f(hem_y + 26)} {f(xa - w)} {f(hem_y)} "
    skirt += "C102 270 150 250 176 214 Z"
    o.append(path(skirt, fill=pink, **st(PINK["dark"])))
    frill = f"M{x0 + 8} {hem_y - 12} " + "".join(
        f"Q{f(x0 + 8 + (x1 - x0 - 16) / n * (i + 0.5))} {f(hem_y + 8)} {f(x0 + 8 + (x1 - x0 - 16) / n * (i + 1))} {f(hem_y - 12)} "
        for i in range(n))
    o.append(path(frill, fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.85))
    for x, y in [(150, 262), (210, 252), (270, 262), (124, 296), (182, 290), (240, 290), (298, 296), (210, 320)]:
        o.append(circle(x, y, 7, fill=WHITE, opacity=0.85))
    # bodice with puff sleeves
    for s in (-1, 1):
        o.append(circle(210 + s * 54, 160, 22, fill=PINK["base"], **st(PINK["dark"])))
        o.append(path(arc_d(210 + s * 54, 160, 14, 200, 260) if s < 0 else arc_d(210 + s * 54, 160, 14, 200, 250),
                      fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.8))
    o.append(path("M164 146 Q186 176 210 176 Q234 176 256 146 C262 170 252 196 244 218 L176 218 C168 196 158 170 164 146 Z",
                  fill=pink, **st(PINK["dark"])))
    o.append(path("M176 160 Q190 178 206 180", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.7))
    o.append(rect(170, 208, 80, 18, 9, fill=LILAC["base"], **st(LILAC["dark"], 6)))
    # bow
    o.append(path("M210 217 C190 196 170 200 172 218 C174 236 194 236 210 217 Z", fill=LILAC["mid"], **st(LILAC["dark"], 6)))
    o.append(path("M210 217 C230 196 250 200 248 218 C246 236 226 236 210 217 Z", fill=LILAC["mid"], **st(LILAC["dark"], 6)))
    o.append(path("M204 222 L194 252 M216 222 L226 252", stroke=LILAC["dark"], stroke_width=8, stroke_linecap="round"))
    o.append(circle(210, 217, 10, fill=LILAC["base"], **st(LILAC["dark"], 5)))
    o.append(tw(d, 92, 120, 13))
    o.append(tw(d, 330, 200, 10))
    o.append(tw(d, 338, 104, 8))
    return o


def crescent(cx, cy, R, r, dx, dy):
    """Crescent = circle(cx, cy, R) minus circle(cx+dx, cy+dy, r)."""
    ex, ey = dx, dy
    dd = math.hypot(ex, ey)
    a = (R * R - r * r + dd * dd) / (2 * dd)
    h = math.sqrt(max(R * R - a * a, 0))
    ux, uy = ex / dd, ey / dd
    px, py = cx + a * ux, cy + a * uy
    p1 = (px + h * -uy, py + h * ux)
    p2 = (px - h * -uy, py - h * ux)
    return (f"M{f(p1[0])} {f(p1[1])} A{f(R)} {f(R)} 0 1 1 {f(p2[0])} {f(p2[1])} "
            f"A{f(r)} {f(r)} 0 1 0 {f(p1[0])} {f(p1[1])} Z")


def art_bedtime(d):
    o = []
    for x, y, r in [(82, 90, 9), (150, 70, 6), (120, 140, 5), (200, 100, 8), (336, 196, 6), (96, 190, 6)]:
        o.append(tw(d, x, y, r, BUTTER))
    # sleepy moon
    o.append(circle(296, 112, 62, fill=d.rad([(0, BUTTER["light"], 0.6), (1, BUTTER["light"], 0)], 296, 112, 62)))
    o.append(path(crescent(296, 112, 48, 40, 26, -18), fill=d.lin([(0, BUTTER["light"]), (1, BUTTER["mid"])], 0, 64, 0, 160),
                  **st(BUTTER["dark"], 6)))
    o.append(path("M268 112 Q276 120 284 112", fill="none", stroke=BUTTER["deep"], stroke_width=4, stroke_linecap="round"))
    o.append(ellipse(274, 128, 7, 4, fill=PINK["mid"], opacity=0.6))
    o.append(path("M276 140 Q284 146 292 142", fill="none", stroke=BUTTER["deep"], stroke_width=4, stroke_linecap="round"))
    # bed
    o.append(ellipse(214, 340, 140, 10, fill=NIGHT["deep"], opacity=0.3))
    frame_c = d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 170, 0, 340)
    for x in (84, 326):
        o.append(rect(x - 8, 320, 16, 22, 6, fill=PINK["dark"], **st(PINK["deep"], 5)))
    o.append(path("M70 336 L70 206 C70 172 118 172 118 206 L118 336 Z", fill=frame_c, **st(PINK["dark"])))
    o.append(path(heart_d(94, 222, 28), fill=WHITE, opacity=0.85))
    o.append(rect(106, 262, 206, 46, 14, fill=d.lin([(0, WHITE), (1, LILAC["light"])], 0, 262, 0, 308), **st(LILAC["dark"])))
    o.append(ellipse(152, 246, 42, 22, fill=d.lin([(0, WHITE), (1, "#efeaff")], 0, 224, 0, 268), **st(LILAC["dark"], 6)))
    n, x0, x1, hy = 5, 170, 318, 322
    w = (x1 - x0) / n
    blanket = f"M{x0} 240 L{x1 - 14} 240 Q{x1} 240 {x1} 254 L{x1} {hy} "
    for i in range(n):
        xa = x1 - w * i
        blanket += f"Q{f(xa - w / 2)} {hy + 14} {f(xa - w)} {hy} "
    blanket += f"C{x0 - 10} {hy - 20} {x0 - 8} 270 {x0} 240 Z"
    o.append(path(blanket, fill=d.lin([(0, SKY["base"]), (1, SKY["mid"])], 0, 240, 0, 330), **st(SKY["dark"])))
    o.append(path(f"M{x0 + 4} 254 L{x1 - 6} 254", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.9))
    for x, y in [(206, 286), (258, 300), (300, 276), (236, 272)]:
        o.append(path(star_d(x, y, 9, 4.5, round_r=1.5), fill=WHITE, opacity=0.9))
    o.append(rect(300, 232, 40, 104, 16, fill=frame_c, **st(PINK["dark"])))
    o.append(circle(320, 232, 12, fill=PINK["base"], **st(PINK["dark"], 6)))
    o.append(ellipse(144, 238, 14, 6, fill=WHITE, opacity=0.9))
    return o


def art_contest(d):
    o = []
    for i in range(12):
        a = math.radians(i * 30 + 15)
        da = math.radians(7)
        o.append(polygon([(210, 190), (210 + 190 * math.cos(a - da), 190 + 190 * math.sin(a - da)),
                          (210 + 190 * math.cos(a + da), 190 + 190 * math.sin(a + da))],
                         fill=d.rad([(0, WHITE, 0.55), (1, WHITE, 0)], 210, 190, 170)))
    gold = d.lin([(0, BUTTER["light"]), (0.5, BUTTER["mid"]), (1, "#f5c24a")], 120, 0, 300, 0)
    gst = st(BUTTER["deep"])
    # handles
    for s in (-1, 1):
        hp = f"M{210 + s * 76} 146 C{210 + s * 122} 140 {210 + s * 124} 200 {210 + s * 50} 222"
        o.append(path(hp, fill="none", stroke=BUTTER["deep"], stroke_width=24, stroke_linecap="round"))
        o.append(path(hp, fill="none", stroke=BUTTER["mid"], stroke_width=11, stroke_linecap="round"))
    # plinth, base, stem
    o.append(rect(130, 296, 160, 40, 12, fill=d.lin([(0, LILAC["base"]), (1, LILAC["mid"])], 0, 296, 0, 336), **st(LILAC["dark"])))
    o.append(path(star_d(210, 317, 13, 6.5, round_r=2), fill=WHITE, opacity=0.9))
    o.append(rect(156, 274, 108, 26, 10, fill=gold, **gst))
    o.append(path(round_poly_d([(194, 232), (226, 232), (234, 278), (186, 278)], 6), fill=gold, **gst))
    # cup
    o.append(path("M126 122 L294 122 C294 206 258 246 210 246 C162 246 126 206 126 122 Z", fill=gold, **gst))
    o.append(path("M146 140 C148 186 168 216 192 226", fill="none", stroke=WHITE, stroke_width=9, stroke_linecap="round", opacity=0.7))
    o.append(path(star_d(214, 180, 30, 15, round_r=4), fill=WHITE, opacity=0.9))
    # crown sitting in the cup
    crown = [(152, 116), (146, 66), (182, 90), (210, 48), (238, 90), (274, 66), (268, 116)]
    o.append(path(round_poly_d(crown, 7), fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 48, 0, 116), **st(PINK["dark"])))
    for x, y in [(146, 62), (210, 44), (274, 62)]:
        o.append(circle(x, y, 9, fill=BUTTER["mid"], **st(BUTTER["deep"], 5)))
    o.append(circle(210, 98, 9, fill=SKY["base"], **st(SKY["dark"], 4)))
    o.append(circle(176, 104, 6, fill=MINT["base"], **st(MINT["dark"], 3.5)))
    o.append(circle(244, 104, 6, fill=MINT["base"], **st(MINT["dark"], 3.5)))
    o.append(rect(118, 112, 184, 22, 11, fill=gold, **gst))
    o.append(path("M134 118 L286 118", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.7))
    o.append(tw(d, 90, 110, 14))
    o.append(tw(d, 334, 96, 11))
    o.append(tw(d, 98, 272, 9))
    o.append(tw(d, 330, 262, 12))
    return o


def build():
    level("level_bath", SKY, art_bath)
    level("level_spa", MINT, art_spa)
    level("level_salon", LILAC, art_salon)
    level("level_cake", PEACH, art_cake)
    level("level_nails", PINK, art_nails)
    level("level_dress", BUTTER, art_dress)
    level("level_bedtime", NIGHT, art_bedtime)
    level("level_contest", CORAL, art_contest)


if __name__ == "__main__":
    build()
