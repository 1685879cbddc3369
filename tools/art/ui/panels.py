from lib import *
from misc import wing, CLOUD_OUT, CLOUD_SHADE


def tw(d, x, y, r, col=BUTTER, edge=None):
    """Little outlined twinkle used as a garnish."""
    return [path(sparkle_d(x, y, r + 3, r + 3, 0.2), fill=edge or col["dark"]),
            path(sparkle_d(x, y, r, r, 0.2), fill=col["light"])]


def panel_exit():
    W, H = 900, 560
    d = Doc(W, H)
    x, y, w, h, r = 34, 96, 832, 436, 64
    d.add(rect(x, y + 14, w, h, r, fill=PINK["deep"], opacity=0.25))
    d.add(rect(x, y, w, h, r, fill=PINK["dark"]))
    d.add(rect(x + 7, y + 7, w - 14, h - 14, r - 7, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, y, 0, y + h)))
    ix, iy = x + 26, y + 26
    d.add(rect(ix - 4, iy - 2, w - 44, h - 44, r - 20, fill=PINK["mid"], opacity=0.7))
    d.add(rect(ix, iy, w - 52, h - 52, r - 24, fill=d.lin([(0, "#fffdfb"), (1, "#fff0f4")], 0, iy, 0, iy + h - 52)))
    d.add(rect(ix + 14, iy + 14, w - 80, h - 80, r - 34, fill="none", stroke=PINK["base"], stroke_width=4,
               stroke_dasharray="14 11", stroke_linecap="round"))
    # gloss along the top of the pink frame
    d.add(path(f"M{x + 40} {y + 11} L{x + w - 40} {y + 11}", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.6))
    # winged heart crest
    cx = W / 2
    d.add(g(wing(d, -1, cx - 34, 110, 1.0), transform=f"rotate(8 {f(cx - 34)} 110)"))
    d.add(g(wing(d, 1, cx + 34, 110, 1.0), transform=f"rotate(-8 {f(cx + 34)} 110)"))
    d.add(path(heart_d(cx, 104, 120, 108), fill=PINK["deep"], opacity=0.3, transform="translate(0 6)"))
    d.add(path(heart_d(cx, 98, 120, 108), fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 40, 0, 150),
               stroke=PINK["dark"], stroke_width=7, stroke_linejoin="round"))
    d.add(ellipse(0, 0, 20, 11, fill=WHITE, opacity=0.85, transform=f"translate({f(cx - 24)} 74) rotate(-35)"))
    d.add(circle(cx - 40, 94, 5, fill=WHITE, opacity=0.8))
    d.add(tw(d, 110, 60, 16))
    d.add(tw(d, 790, 56, 18))
    d.add(tw(d, 176, 30, 9))
    d.add(tw(d, 724, 26, 10))
    # tiny hearts in the lower corners of the card
    for hx, rot in ((96, -15), (804, 15)):
        d.add(path(heart_d(hx, 478, 30, rot=rot), fill=PINK["base"], stroke=PINK["dark"], stroke_width=4, stroke_linejoin="round"))
    d.save("panel_exit")


def panel_page():
    W, H = 1100, 620
    d = Doc(W, H)
    x, y, w, h, r = 16, 16, 1068, 588, 70
    d.add(rect(x, y + 10, w, h, r, fill="#8f6fb8", opacity=0.14))
    d.add(rect(x, y, w, h, r, fill=d.lin([(0, WHITE, 0.72), (1, "#f6efff", 0.55)], 0, y, 0, y + h)))
    d.add(rect(x + 6, y + 6, w - 12, h - 12, r - 6, fill="none", stroke=WHITE, stroke_width=12, opacity=0.85))
    d.add(rect(x, y, w, h, r, fill="none", stroke=LILAC["dark"], stroke_width=4, opacity=0.55))
    d.add(rect(x + 28, y + 28, w - 56, h - 56, r - 26, fill="none", stroke=LILAC["mid"], stroke_width=4,
               stroke_dasharray="14 12", stroke_linecap="round", opacity=0.7))
    d.add(path(f"M{x + 80} {y + 20} L{x + w - 80} {y + 20}", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.9))
    for cx, cy, rr in ((70, 70, 18), (1030, 70, 18), (70, 550, 14), (1030, 550, 14)):
        d.add(tw(d, cx, cy, rr, LILAC, LILAC["mid"]))
    d.save("panel_page")


def label_plate():
    W, H = 420, 110
    d = Doc(W, H)
    x, y, w, h = 10, 10, 400, 86
    d.add(rect(x, y + 8, w, h, h / 2, fill=PINK["deep"], opacity=0.28))
    d.add(rect(x, y, w, h, h / 2, fill=PINK["dark"]))
    d.add(rect(x + 6, y + 6, w - 12, h - 12, h / 2 - 6, fill=d.lin([(0, PINK["base"]), (0.6, PINK["mid"]), (1, mix(PINK["mid"], PINK["dark"], 0.3))], 0, y, 0, y + h)))
    d.add(rect(x + 16, y + 11, w - 32, 20, 10, fill=WHITE, opacity=0.4))
    d.add(rect(x + 14, y + 14, w - 28, h - 28, (h - 28) / 2, fill="none", stroke=WHITE, stroke_width=3,
               stroke_dasharray="10 8", stroke_linecap="round", opacity=0.8))
    d.save("label_plate")


def loading_bar():
    d = Doc(900, 90)
    d.add(rect(3, 7, 894, 82, 41, fill=LILAC["deep"], opacity=0.25))
    d.add(rect(3, 3, 894, 84, 42, fill=LILAC["dark"]))
    d.add(rect(8, 8, 884, 74, 37, fill=d.lin([(0, WHITE), (1, LILAC["light"])], 0, 8, 0, 82)))
    d.add(rect(15, 13, 870, 64, 32, fill=d.lin([(0, "#a78bd6"), (0.35, "#bba4e6"), (1, "#cbb8f0")], 0, 13, 0, 77)))
    d.add(rect(40, 66, 820, 6, 3, fill=WHITE, opacity=0.3))
    d.save("loading_bar_bg")

    W, H = 870, 64
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, H / 2, fill=d.lin([(0, PINK["base"]), (0.55, PINK["mid"]), (1, PINK["dark"])], 0, 0, 0, H)))
    clip = stadium_pts(0, 0, W, H, 32)
    stripe, period, slant = 26, 58, 34
    x0 = -slant - period
    while x0 < W + period:
        poly = [(x0, H), (x0 + slant, 0), (x0 + slant + stripe, 0), (x0 + stripe, H)]
        pts = clip_convex(poly, clip)
        if len(pts) >= 3:
            d.add(polygon(pts, fill=WHITE, opacity=0.32))
        x0 += period
    d.add(rect(16, 6, W - 32, 18, 9, fill=WHITE, opacity=0.5))
    d.add(rect(26, H - 10, W - 52, 4, 2, fill=PINK["deep"], opacity=0.25))
    d.save("loading_bar_fill")


def hand_pointer():
    d = Doc(170, 200)
    out_c, ow = "#9d86cf", 5.0
    shade = "#ece6fb"

    def shapes(fill, stroke=None, sw=0):
        kw = dict(fill=fill)
        if stroke:
            kw.update(stroke=stroke, stroke_width=sw, stroke_linejoin="round")
        return [
            rect(-17, 0, 34, 100, 17, **kw),                      # index finger
            path("M-22 74 C-24 60 0 56 26 58 C56 60 74 76 74 104 C74 136 56 152 26 152 C-2 152 -22 136 -22 110 Z", **kw),
            circle(31, 70, 16.5, **kw), circle(52, 78, 15.5, **kw), circle(66, 94, 13.5, **kw),  # curled fingers
            path("M-18 124 C-40 118 -54 100 -50 90 C-46 80 -32 84 -14 100 Z", **kw),            # thumb
        ]
    layer = shapes(out_c, out_c, ow * 2)
    body = shapes(d.lin([(0, WHITE), (0.55, WHITE), (1, shade)], 0, 60, 50, 160))
    vein = dict(fill="none", stroke=out_c, stroke_width=3.5, stroke_linecap="round")
    details = [
        path("M16 64 C21 76 22 88 18 98", **vein),
        path("M40 74 C45 84 45 92 41 100", **vein),
        path("M59 88 C62 96 62 102 58 108", **vein),
        ellipse(-5, 24, 5, 13, fill="#f1ecff"),
    ]
    cuff = [
        rect(-22, 140, 96, 38, 17, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 140, 0, 178), stroke=PINK["dark"],
             stroke_width=ow, stroke_linejoin="round"),
        path("M-8 152 L60 152", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_dasharray="8 8", opacity=0.85),
    ]
    tr = "translate(28 13) rotate(-24) scale(0.96)"
    d.add(g(layer + body + details + cuff, transform=tr))
    d.save("hand_pointer")


def loading_icon():
    d = Doc(260, 260)
    cx = 130
    ow = 5.0
    oc = "#a88ad6"
    # mane behind the head
    mane_l = [(62, 96, 34), (46, 134, 30), (50, 172, 26), (66, 202, 20)]
    mane_r = [(198, 96, 34), (214, 134, 30), (210, 172, 26), (194, 202, 20)]
    d.add(cloud(d, mane_l, fill=PINK["mid"], outline=PINK["dark"], ow=ow, shade=PINK["dark"], shade_dy=5))
    d.add(cloud(d, mane_r, fill=LILAC["mid"], outline=LILAC["dark"], ow=ow, shade=LILAC["dark"], shade_dy=5))
    # ears
    for s in (-1, 1):
        ear = [(cx + s * 44, 82), (cx + s * 62, 22), (cx + s * 82, 84)]
        d.add(path(round_poly_d(ear, 14), fill=WHITE, stroke=oc, stroke_width=ow, stroke_linejoin="round"))
        inner = [(cx + s * 52, 78), (cx + s * 62, 40), (cx + s * 74, 80)]
        d.add(path(round_poly_d(inner, 8), fill=PINK["base"]))
    # head and muzzle
    d.add(ellipse(cx, 146, 84, 76, fill=d.lin([(0, WHITE), (1, "#f4effd")], 0, 70, 0, 222), stroke=oc, stroke_width=ow))
    d.add(ellipse(cx, 186, 58, 36, fill=d.lin([(0, "#fff0f5"), (1, "#ffe0ea")], 0, 150, 0, 222)))
    d.add(ellipse(cx - 20, 184, 6, 4.5, fill=PINK["dark"], opacity=0.8))
    d.add(ellipse(cx + 20, 184, 6, 4.5, fill=PINK["dark"], opacity=0.8))
    d.add(path(f"M{cx - 14} 202 Q{cx} 212 {cx + 14} 202", fill="none", stroke=PINK["deep"], stroke_width=4, stroke_linecap="round"))
    # eyes
    for s in (-1, 1):
        ex = cx + s * 34
        d.add(ellipse(ex, 140, 13, 17, fill="#5e3f86"))
        d.add(circle(ex - 4, 134, 5.5, fill=WHITE))
        d.add(circle(ex + 4, 147, 2.5, fill=WHITE, opacity=0.9))
        d.add(path(f"M{f(ex + s * 10)} 128 Q{f(ex + s * 18)} 122 {f(ex + s * 22)} 116", fill="none", stroke="#5e3f86", stroke_width=3.5, stroke_linecap="round"))
        d.add(path(f"M{f(ex + s * 13)} 134 Q{f(ex + s * 20)} 131 {f(ex + s * 26)} 128", fill="none", stroke="#5e3f86", stroke_width=3.5, stroke_linecap="round"))
        d.add(ellipse(cx + s * 60, 170, 15, 9, fill=PINK["mid"], opacity=0.55))
    # forelock over the forehead
    fore = [(cx - 34, 82, 26), (cx - 6, 72, 26), (cx + 24, 78, 24), (cx + 46, 92, 18)]
    d.add(cloud(d, fore, fill=MINT["mid"], outline=MINT["dark"], ow=ow, shade=MINT["dark"], shade_dy=5))
    d.add(ellipse(cx - 12, 64, 10, 5, fill=WHITE, opacity=0.7, transform=f"rotate(-20 {cx - 12} 64)"))
    # golden horn
    horn = [(cx - 18, 70), (cx, 4), (cx + 18, 70)]
    d.add(path(round_poly_d(horn, 8), fill=d.lin([(0, BUTTER["light"]), (1, BUTTER["mid"])], cx - 18, 0, cx + 18, 0),
               stroke=BUTTER["dark"], stroke_width=ow, stroke_linejoin="round"))
    for yy, hw in ((52, 14), (34, 9.5), (18, 5)):
        d.add(path(f"M{f(cx - hw)} {yy + 4} Q{cx} {yy - 2} {f(cx + hw)} {yy - 6}", fill="none", stroke=BUTTER["dark"], stroke_width=3.5, stroke_linecap="round"))
    d.add(tw(d, 30, 40, 13))
    d.add(tw(d, 230, 34, 11))
    d.add(tw(d, 236, 236, 9))
    d.save("loading_icon")


def build():
    panel_exit()
    panel_page()
    label_plate()
    loading_bar()
    hand_pointer()
    loading_icon()


if __name__ == "__main__":
    build()
