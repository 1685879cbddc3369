#!/usr/bin/python3
"""Generates the girl's part sprites, portraits and layout.

Everything is drawn in one "girl space": px, origin at the feet centre, x right,
y DOWN (SVG convention). Each part has a fixed box (centre, size) in that space,
shared by all girls, so swapping a girl's sprite keeps every part aligned. The
layout file gives the box centres in world units with y up.
"""
import json
import math
import os
import sys

from shapely.geometry import LineString, LinearRing, Point, Polygon
from shapely.ops import unary_union

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "sprites")

# ---------------------------------------------------------------- palettes
GIRLS = [
    dict(  # 0: golden pigtails, pink dress, sky/lilac wings
        skin="#ffe3d1", skin_shade="#f9c9b1", skin_line="#e2a086", cheek="#ff8fae",
        lip="#ff6f97", lip_line="#e0507c", mouth="#c94169", tongue="#ff9bb3",
        brow="#c98b3c", lash="#6e3f35",
        hair="#ffd56a", hair_light="#fff3b0", hair_shade="#f4b945", hair_line="#d18f2c",
        iris="#5cb6f6", iris_light="#c4ecff", iris_dark="#3479c9",
        wing_a="#cfc1ff", wing_b="#bfe6ff", wing_light="#f4f0ff", wing_line="#9a86e0",
        dress="#ff9fc9", dress_light="#ffd6e9", dress_dark="#e0679d",
        accent="#c7b0ff", accent_dark="#8f74dc",
        shoe="#c4a6ff", shoe_dark="#8b6cd8", sock="#ffffff", sock_line="#e3c6dc",
        horn_a="#fffbe8", horn_b="#ffd47e", horn_line="#e0a24a",
        frame="#ffbfdc", frame_line="#f08fbc", bg_a="#fff6fb", bg_b="#ffd3e8",
    ),
    dict(  # 1: long pastel pink-lilac waves, butter dress, mint/sky wings
        skin="#e8b48f", skin_shade="#d89b74", skin_line="#b97752", cheek="#ff7f8c",
        lip="#ea5f78", lip_line="#c7455f", mouth="#a83752", tongue="#ff8fa3",
        brow="#9a5a8c", lash="#5d3240",
        hair="#eeb0ea", hair_light="#fbe0fb", hair_shade="#d390dd", hair_line="#b06cc4",
        iris="#3fc48a", iris_light="#b4f5d2", iris_dark="#1f8b5c",
        wing_a="#a9efd4", wing_b="#a9d6ff", wing_light="#effff8", wing_line="#4fb39c",
        dress="#ffe07a", dress_light="#fff3c4", dress_dark="#e0ad36",
        accent="#ffb3d6", accent_dark="#e27aae",
        shoe="#8fe0c6", shoe_dark="#45ad90", sock="#ffffff", sock_line="#cfe9df",
        horn_a="#fff2ff", horn_b="#e0b4ff", horn_line="#ad7fd8",
        frame="#b3ecd8", frame_line="#6cc9a9", bg_a="#f3fffa", bg_b="#c8f2e4",
    ),
    dict(  # 2: dark curly puffs, lilac dress, peach/butter wings
        skin="#9a6243", skin_shade="#854f33", skin_line="#653a24", cheek="#ff7a8f",
        lip="#d9517a", lip_line="#a93a5d", mouth="#7e2540", tongue="#f27d97",
        brow="#2e1b22", lash="#2a171d",
        hair="#4a2d38", hair_light="#7a5062", hair_shade="#3a2029", hair_line="#26141b",
        iris="#d79a45", iris_light="#ffd89a", iris_dark="#8f5a1c",
        wing_a="#ffd9a3", wing_b="#ffb3c9", wing_light="#fff7e6", wing_line="#e39a6a",
        dress="#c7a6f6", dress_light="#e9dcff", dress_dark="#9670d8",
        accent="#9ee8cf", accent_dark="#47b496",
        shoe="#ff9dc4", shoe_dark="#dc6598", sock="#fff5d6", sock_line="#e9d39a",
        horn_a="#fffbe6", horn_b="#ffcf70", horn_line="#d9993a",
        frame="#d6c2ff", frame_line="#a68be6", bg_a="#fbf7ff", bg_b="#e2d4ff",
    ),
]

PUPIL = "#2d2138"

# Part boxes in girl space: centre x, centre y, width, height (px, y down).
BOX = {
    "wing":      (-140, -440, 260, 300),
    "body":      (0, -325, 160, 230),
    "dress":     (0, -260, 330, 270),
    "leftarm1":  (-80, -332, 70, 110),
    "rightarm1": (80, -332, 70, 110),
    "leftarm2":  (-104, -254, 70, 130),
    "rightarm2": (104, -254, 70, 130),
    "leftleg1":  (-32, -130, 84, 268),
    "rightleg1": (32, -183, 60, 158),
    "rightleg2": (36, -71, 84, 150),
    "face":      (0, -520, 290, 270),
    "hair":      (0, -530, 420, 440),
    "lips":      (0, -438, 64, 40),
    "lens":      (0, -500, 160, 60),
    "eyeblink":  (-50, -505, 84, 88),  # drawn around the left eye
    "pupil":     (0, 0, 24, 24),
}
EYE_X, EYE_Y = 50, -500
IRIS_R, PUPIL_R = 22, 10

# ---------------------------------------------------------------- geometry helpers
K = 0.5523


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def pt(p):
    return f"{f(p[0])} {f(p[1])}"


class Path:
    """Absolute M/L/C/Q/Z path builder (all the generator and the clipper need)."""

    def __init__(self, start=None):
        self.cmds = []
        if start is not None:
            self.M(start)

    def M(self, p):
        self.cmds.append(("M", [p]))
        return self

    def L(self, p):
        self.cmds.append(("L", [p]))
        return self

    def C(self, c1, c2, p):
        self.cmds.append(("C", [c1, c2, p]))
        return self

    def Q(self, c, p):
        self.cmds.append(("Q", [c, p]))
        return self

    def Z(self):
        self.cmds.append(("Z", []))
        return self

    def extend(self, other):
        self.cmds.extend(other.cmds)
        return self

    def d(self):
        out = []
        for c, ps in self.cmds:
            out.append(c + (" " + " ".join(pt(p) for p in ps) if ps else ""))
        return " ".join(out)

    def mirrored(self):
        p = Path()
        p.cmds = [(c, [(-x, y) for x, y in ps]) for c, ps in self.cmds]
        return p

    def translated(self, dx, dy):
        p = Path()
        p.cmds = [(c, [(x + dx, y + dy) for x, y in ps]) for c, ps in self.cmds]
        return p

    # flatten into lists of points per subpath, with closed flags
    def flatten(self, steps=16):
        subs = []
        cur = None
        start = None
        for c, ps in self.cmds:
            if c == "M":
                cur = [ps[0]]
                start = ps[0]
                subs.append([cur, False])
            elif c == "L":
                cur.append(ps[0])
            elif c == "C":
                p0 = cur[-1]
                c1, c2, p3 = ps
                for i in range(1, steps + 1):
                    t = i / steps
                    u = 1 - t
                    cur.append((u**3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t**3 * p3[0],
                                u**3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t**3 * p3[1]))
            elif c == "Q":
                p0 = cur[-1]
                c1, p2 = ps
                for i in range(1, steps + 1):
                    t = i / steps
                    u = 1 - t
                    cur.append((u * u * p0[0] + 2 * u * t * c1[0] + t * t * p2[0],
                                u * u * p0[1] + 2 * u * t * c1[1] + t * t * p2[1]))
            elif c == "Z":
                subs[-1][1] = True
                cur = [start]
                subs.append([cur, False])
        return [(pts, closed) for pts, closed in subs if len(pts) > 1]


def ellipse(cx, cy, rx, ry, rot=0.0):
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)

    def tr(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    p = Path(tr(rx, 0))
    p.C(tr(rx, ry * K), tr(rx * K, ry), tr(0, ry))
    p.C(tr(-rx * K, ry), tr(-rx, ry * K), tr(-rx, 0))
    p.C(tr(-rx, -ry * K), tr(-rx * K, -ry), tr(0, -ry))
    p.C(tr(rx * K, -ry), tr(rx, -ry * K), tr(rx, 0))
    return p.Z()


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rrect(x0, y0, x1, y1, rt, rb=None):
    """Rounded box; rt top corner radius, rb bottom corner radius."""
    rb = rt if rb is None else rb
    k = K
    p = Path((x0 + rt, y0))
    p.L((x1 - rt, y0)).C((x1 - rt + rt * k, y0), (x1, y0 + rt - rt * k), (x1, y0 + rt))
    p.L((x1, y1 - rb)).C((x1, y1 - rb + rb * k), (x1 - rb + rb * k, y1), (x1 - rb, y1))
    p.L((x0 + rb, y1)).C((x0 + rb - rb * k, y1), (x0, y1 - rb + rb * k), (x0, y1 - rb))
    p.L((x0, y0 + rt)).C((x0, y0 + rt - rt * k), (x0 + rt - rt * k, y0), (x0 + rt, y0))
    return p.Z()


def capsule(p1, p2, r1, r2, open_top=False):
    """Limb segment from p1 (radius r1) to p2 (radius r2) with round ends.
    open_top: return only the outline sides and the bottom cap (no cap at p1),
    so a joint with the segment above shows no seam line."""
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux  # left normal

    def at(p, r, ax, ay):
        return (p[0] + r * ax, p[1] + r * ay)

    a1 = at(p1, r1, nx, ny)
    a2 = at(p2, r2, nx, ny)
    b2 = at(p2, r2, -nx, -ny)
    b1 = at(p1, r1, -nx, -ny)
    tip2 = at(p2, r2, ux, uy)
    tip1 = at(p1, r1, -ux, -uy)
    k = K
    if open_top:
        p = Path(a1).L(a2)
    else:
        p = Path(a1).L(a2)
    p.C((a2[0] + ux * r2 * k, a2[1] + uy * r2 * k), (tip2[0] + nx * r2 * k, tip2[1] + ny * r2 * k), tip2)
    p.C((tip2[0] - nx * r2 * k, tip2[1] - ny * r2 * k), (b2[0] + ux * r2 * k, b2[1] + uy * r2 * k), b2)
    p.L(b1)
    if open_top:
        return p
    p.C((b1[0] - ux * r1 * k, b1[1] - uy * r1 * k), (tip1[0] - nx * r1 * k, tip1[1] - ny * r1 * k), tip1)
    p.C((tip1[0] + nx * r1 * k, tip1[1] + ny * r1 * k), (a1[0] - ux * r1 * k, a1[1] - uy * r1 * k), a1)
    return p.Z()


def scallops(points, bulge, path=None, side=1):
    """Chain of rounded lobes through points; each lobe bulges by `bulge` to the
    side given by `side` (+1: right of the travel direction in y-down space)."""
    p = path if path is not None else Path(points[0])
    for a, b in zip(points, points[1:]):
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L * side, dx / L * side
        p.Q((mx + nx * bulge * 2, my + ny * bulge * 2), b)
    return p


def lobes_on_circle(cx, cy, r, n, bump, start=0.0):
    pts = [(cx + r * math.cos(start + 2 * math.pi * i / n), cy + r * math.sin(start + 2 * math.pi * i / n))
           for i in range(n + 1)]
    p = Path(pts[0])
    scallops(pts, bump, p, side=-1)
    return p.Z()


def sym(right, top):
    """Closed symmetric outline from the right half: `top` is the start point on
    the axis, `right` a list of ('C', c1, c2, p) / ('L', p) / ('Q', c, p) going
    down the right side and ending on the axis. The left half is mirrored."""
    p = Path(top)
    for seg in right:
        getattr(p, seg[0])(*seg[1:])
    # reverse mirrored
    pts = [top]
    for seg in right:
        pts.append(seg[-1])
    for i in range(len(right) - 1, -1, -1):
        seg = right[i]
        start = pts[i]
        m = lambda q: (-q[0], q[1])
        if seg[0] == "C":
            p.C(m(seg[2]), m(seg[1]), m(start))
        elif seg[0] == "Q":
            p.Q(m(seg[1]), m(start))
        else:
            p.L(m(start))
    return p.Z()


# ---------------------------------------------------------------- elements
class El:
    def __init__(self, path, **attrs):
        self.path = path
        self.attrs = {k.replace("_", "-"): v for k, v in attrs.items()}

    def svg(self, d=None):
        a = " ".join(f'{k}="{v}"' for k, v in self.attrs.items())
        return f'<path d="{d or self.path.d()}" {a}/>'


def fill(path, color, line=None, w=3.0, **kw):
    attrs = dict(fill=color)
    if line:
        attrs.update(stroke=line, stroke_width=f(w), stroke_linejoin="round", stroke_linecap="round")
    attrs.update(kw)
    return El(path, **attrs)


def stroke(path, color, w=3.0, **kw):
    return El(path, fill="none", stroke=color, stroke_width=f(w), stroke_linecap="round",
              stroke_linejoin="round", **kw)


class Grad:
    def __init__(self, gid, stops, x1=0, y1=0, x2=0, y2=1, radial=None):
        self.gid, self.stops = gid, stops
        self.x1, self.y1, self.x2, self.y2, self.radial = x1, y1, x2, y2, radial

    def svg(self):
        stops = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in self.stops)
        if self.radial:
            cx, cy, r = self.radial
            return f'<radialGradient id="{self.gid}" cx="{cx}" cy="{cy}" r="{r}">{stops}</radialGradient>'
        return (f'<linearGradient id="{self.gid}" x1="{self.x1}" y1="{self.y1}" x2="{self.x2}" '
                f'y2="{self.y2}">{stops}</linearGradient>')


class Art:
    """A list of elements plus the gradients they use."""

    def __init__(self):
        self.els = []
        self.grads = {}

    def add(self, *els):
        self.els.extend(els)
        return self

    def grad(self, g):
        self.grads[g.gid] = g
        return f"url(#{g.gid})"

    def extend(self, other):
        self.els.extend(other.els)
        self.grads.update(other.grads)
        return self


def write_svg(name, w, h, body, grads):
    defs = ("<defs>" + "".join(g.svg() for g in grads.values()) + "</defs>") if grads else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{defs}{body}</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(text)


def write_part(name, box, art, mirror=False):
    cx, cy, w, h = box
    tx, ty = w / 2 - cx, h / 2 - cy
    tf = f"translate({f(tx)} {f(ty)})" + (" scale(-1 1)" if mirror else "")
    body = f'<g transform="{tf}">' + "".join(e.svg() for e in art.els) + "</g>"
    write_svg(name, w, h, body, art.grads)


# ---------------------------------------------------------------- parts
def wing(g, i):
    a = Art()
    gr = a.grad(Grad(f"w{i}", [(0, g["wing_a"]), (1, g["wing_b"])], x1=1, y1=0.6, x2=0, y2=0))
    grl = a.grad(Grad(f"wl{i}", [(0, g["wing_light"]), (1, g["wing_a"])], x1=1, y1=0.7, x2=0, y2=0))
    # primary feathers: outer silhouette
    outer = Path((-34, -405))
    outer.C((-70, -490), (-160, -555), (-238, -562))
    outer.C((-262, -564), (-270, -536), (-254, -520))
    scallops([(-254, -520), (-262, -478), (-250, -434), (-226, -394), (-192, -360),
              (-152, -334), (-110, -318), (-68, -316), (-40, -334)], 6.5, outer, side=1)
    outer.Z()
    a.add(fill(outer, gr, g["wing_line"], 3.5))
    # secondary layer
    mid = Path((-40, -398))
    mid.C((-78, -462), (-150, -508), (-212, -515))
    scallops([(-212, -515), (-214, -478), (-198, -440), (-172, -408), (-140, -384),
              (-104, -366), (-66, -360), (-44, -370)], 5.5, mid, side=1)
    mid.Z()
    a.add(fill(mid, grl, g["wing_line"], 2.5))
    # coverts near the leading edge
    cov = Path((-46, -400))
    cov.C((-80, -448), (-130, -480), (-180, -488))
    scallops([(-180, -488), (-166, -458), (-140, -432), (-110, -412), (-78, -400), (-52, -392)], 5, cov, side=1)
    cov.Z()
    a.add(fill(cov, g["wing_light"], g["wing_line"], 2.2))
    # feather quills
    for (x0, y0), (x1, y1) in [((-120, -440), (-238, -500)), ((-110, -420), (-232, -445)),
                               ((-100, -400), (-206, -390)), ((-90, -385), (-165, -350)),
                               ((-75, -372), (-110, -335))]:
        a.add(stroke(Path((x0, y0)).Q(((x0 + x1) / 2, (y0 + y1) / 2 - 8), (x1, y1)), g["wing_line"], 2,
                     stroke_opacity="0.45"))
    # sparkle
    a.add(fill(star(-205, -470, 9, 3.5), "#ffffff", fill_opacity="0.9"))
    a.add(fill(circle(-180, -420, 3), "#ffffff", fill_opacity="0.8"))
    return a


def star(cx, cy, r, r2, n=4, rot=-90):
    p = None
    for k in range(2 * n):
        ang = math.radians(rot + 180 * k / n)
        rr = r if k % 2 == 0 else r2
        q = (cx + rr * math.cos(ang), cy + rr * math.sin(ang))
        if p is None:
            p = Path(q)
        else:
            p.L(q)
    return p.Z()


def heart(cx, cy, s):
    p = Path((cx, cy + s * 0.9))
    p.C((cx - s * 1.2, cy + s * 0.1), (cx - s * 0.9, cy - s * 0.9), (cx, cy - s * 0.35))
    p.C((cx + s * 0.9, cy - s * 0.9), (cx + s * 1.2, cy + s * 0.1), (cx, cy + s * 0.9))
    return p.Z()


def body(g, i):
    a = Art()
    outline = sym([("L", (18, -428)), ("L", (18, -394)),
                   ("C", (24, -384), (48, -386), (60, -376)),
                   ("C", (72, -364), (66, -336), (60, -306)),
                   ("C", (56, -282), (60, -252), (58, -226)),
                   ("C", (34, -216), (14, -214), (0, -214))], (0, -428))
    a.add(fill(outline, g["skin"], g["skin_line"], 3))
    # shadow under the chin
    a.add(fill(Path((-18, -406)).Q((0, -390), (18, -406)).L((18, -398)).Q((0, -384), (-18, -398)).Z(),
               g["skin_shade"]))
    return a


def arm_upper(g):
    a = Art()
    a.add(fill(capsule((-64, -368), (-90, -300), 15, 13), g["skin"], g["skin_line"], 3))
    return a


def arm_lower(g, i, bracelet=False):
    a = Art()
    e, w = (-90, -302), (-104, -236)
    a.add(fill(capsule(e, w, 13, 10), g["skin"]))
    a.add(stroke(capsule(e, w, 13, 10, open_top=True), g["skin_line"], 3))
    # mitten hand, palm to the front, thumb on the side towards the body
    a.add(fill(ellipse(-106, -217, 12.5, 15.5, 6), g["skin"], g["skin_line"], 3))
    a.add(fill(ellipse(-95.5, -222, 5.5, 9.5, -28), g["skin"], g["skin_line"], 2.6))
    for x in (-112, -105):
        a.add(stroke(Path((x, -204)).L((x + 0.6, -209)), g["skin_line"], 1.8, stroke_opacity="0.7"))
    if bracelet:
        a.add(fill(ellipse(-102, -246, 11.5, 5, 10), g["accent"], g["accent_dark"], 2))
        for k, dx in enumerate((-7, 0, 7)):
            a.add(fill(circle(-102 + dx, -246 + dx * 0.17, 2.1), "#ffffff"))
    return a


def shoe(g, fx, outward, sock):
    """Shoe with the foot centre fx; outward is -1 for the left foot."""
    a = Art()
    if sock:
        a.add(fill(rrect(fx - 14, -52, fx + 14, -26, 4), g["sock"], g["sock_line"], 2))
        scal = Path((fx - 15, -50))
        scallops([(fx - 15, -50), (fx - 7.5, -50), (fx, -50), (fx + 7.5, -50), (fx + 15, -50)], 2.5, scal, side=1)
        a.add(stroke(scal, g["sock_line"], 2))
    sx = fx + outward * 4
    # sole, then a Mary Jane upper with a rounded toe, strap and a little bow
    a.add(fill(rrect(sx - 28, -11, sx + 28, 0, 5.5), g["shoe_dark"]))
    up = Path((sx - 26, -8))
    up.C((sx - 30, -22), (sx - 20, -32), (sx - 8, -32))
    up.Q((sx, -26), (sx + 8, -32))
    up.C((sx + 20, -32), (sx + 30, -22), (sx + 26, -8)).Z()
    a.add(fill(up, g["shoe"], g["shoe_dark"], 3))
    a.add(stroke(Path((sx - 15, -31)).Q((sx, -40), (sx + 15, -31)), g["shoe_dark"], 4.5))
    a.add(fill(circle(sx - outward * 14, -31, 3), "#ffffff", g["shoe_dark"], 1.5))
    a.add(fill(ellipse(sx + outward * 11, -19, 8, 4.5, -12 * outward), "#ffffff", fill_opacity="0.5"))
    a.add(stroke(Path((sx - 24, -10)).Q((sx, -7), (sx + 24, -10)), g["shoe_dark"], 1.6, stroke_opacity="0.6"))
    return a


def leg_whole(g, i):
    a = Art()
    a.add(fill(capsule((-30, -240), (-32, -30), 18, 13), g["skin"], g["skin_line"], 3))
    a.add(stroke(Path((-25, -126)).Q((-31, -121), (-37, -126)), g["skin_line"], 1.8, stroke_opacity="0.5"))
    a.extend(shoe(g, -34, -1, i in (0, 2)))
    return a


def leg_upper(g, i):
    a = Art()
    a.add(fill(capsule((30, -240), (32, -124), 18, 15), g["skin"], g["skin_line"], 3))
    return a


def leg_lower(g, i):
    a = Art()
    a.add(fill(capsule((32, -128), (32, -30), 15, 13), g["skin"]))
    a.add(stroke(capsule((32, -128), (32, -30), 15, 13, open_top=True), g["skin_line"], 3))
    a.add(stroke(Path((26, -126)).Q((32, -121), (38, -126)), g["skin_line"], 1.8, stroke_opacity="0.5"))
    a.extend(shoe(g, 34, 1, i in (0, 2)))
    return a


def puff_sleeve(g, side, trim):
    a = Art()
    cx = 64 * side
    s = ellipse(cx, -368, 25, 21, 12 * side)
    a.add(fill(s, g["dress"], g["dress_dark"], 3))
    a.add(fill(ellipse(cx - 6 * side, -376, 10, 6, 12 * side), g["dress_light"], fill_opacity="0.8"))
    a.add(stroke(Path((cx - 18 * side, -352)).Q((cx, -344), (cx + 20 * side, -356)), trim, 4.5))
    return a


def dress(g, i):
    a = Art()
    d, dl, dd = g["dress"], g["dress_light"], g["dress_dark"]
    if i == 0:
        hemw, hemy = 138, -160
    elif i == 1:
        hemw, hemy = 146, -156
    else:
        hemw, hemy = 150, -154
    # bodice + skirt silhouette (right half, then hem, then left half, neckline)
    p = Path((0, -358))
    p.C((20, -358), (34, -370), (38, -388)).L((56, -384))
    p.C((60, -360), (54, -322), (48, -294))
    p.C((78, -254), (118, -208), (hemw, hemy))
    n = 8
    hem = [(hemw - 2 * hemw * k / n, hemy + 12 * math.sin(math.pi * k / n)) for k in range(n + 1)]
    if i == 0:
        scallops(hem, 5.5, p, side=1)
    else:
        for q in hem[1:]:
            p.L(q)
    p.C((-118, -208), (-78, -254), (-48, -294))
    p.C((-54, -322), (-60, -360), (-56, -384)).L((-38, -388))
    p.C((-34, -370), (-20, -358), (0, -358)).Z()
    gr = a.grad(Grad(f"d{i}", [(0, dl), (0.35, d), (1, d)], x1=0.2, y1=0, x2=0.8, y2=1))

    if i == 2:
        # tulle underskirt peeking below the overskirt with soft points
        under = Path((-60, -290))
        w2, y2 = hemw + 4, hemy + 4
        under.C((-100, -250), (-w2 + 6, -200), (-w2, y2))
        pts = [(-w2 + 2 * w2 * k / 10, y2 + 10 * math.sin(math.pi * k / 10)) for k in range(11)]
        for a0, b0 in zip(pts, pts[1:]):
            mx = (a0[0] + b0[0]) / 2
            under.Q((mx, (a0[1] + b0[1]) / 2 + 18), b0)
        under.C((w2 - 6, -200), (100, -250), (60, -290)).Z()
        a.add(fill(under, dl, dd, 2.5))
    a.add(fill(p, gr, dd, 3))

    if i == 0:
        # lace trim above the hem and polka dots
        trim = Path((hem[0][0] - 6, hem[0][1] - 16))
        scallops([(x * 0.96, y - 16) for x, y in hem], 4, trim, side=1)
        a.add(stroke(trim, "#ffffff", 4, stroke_opacity="0.9"))
        for (x, y) in [(-82, -196), (-44, -222), (0, -198), (44, -222), (82, -196), (-22, -250), (22, -250),
                       (-104, -182), (104, -182), (0, -238)]:
            a.add(fill(circle(x, y, 5.5), dl))
        # sash and bow
        a.add(fill(Path((-49, -302)).Q((0, -292), (49, -302)).L((47, -288)).Q((0, -278), (-47, -288)).Z(),
                   g["accent"], g["accent_dark"], 2.5))
        a.extend(bow(g, 0, -292, 1.0))
    elif i == 1:
        # ruffle tier
        tier_y = -214
        tw = 118
        pts = [(-tw + 2 * tw * k / 8, tier_y + 8 * math.sin(math.pi * k / 8)) for k in range(9)]
        ruffle = Path((-tw, tier_y))
        scallops(pts, 4, ruffle, side=1)
        a.add(stroke(ruffle, "#ffffff", 5))
        a.add(stroke(ruffle, dd, 1.5, stroke_opacity="0.5"))
        # little stars
        for (x, y) in [(-70, -238), (0, -250), (70, -238), (-100, -186), (-34, -190), (34, -190), (100, -186),
                       (0, -176)]:
            a.add(fill(star(x, y, 7, 3), "#ffffff", fill_opacity="0.95"))
        # peter pan collar
        for s in (-1, 1):
            c = Path((0, -358))
            c.C((8 * s, -346), (30 * s, -344), (38 * s, -356))
            c.C((44 * s, -366), (42 * s, -380), (38 * s, -388))
            c.C((32 * s, -368), (20 * s, -358), (0, -358)).Z()
            a.add(fill(c, "#ffffff", dd, 2.2))
        # belt with a flower
        a.add(fill(Path((-49, -302)).Q((0, -292), (49, -302)).L((47, -289)).Q((0, -279), (-47, -289)).Z(),
                   g["accent"], g["accent_dark"], 2.5))
        a.extend(flower(g, 30, -292, 9, "#ffffff", g["accent_dark"], "#ffe07a"))
    else:
        # heart on the chest, sparkles and a sash with a side bow
        a.add(fill(heart(0, -338, 15), g["accent"], g["accent_dark"], 2.5))
        a.add(fill(ellipse(-5, -343, 4, 2.5, -30), "#ffffff", fill_opacity="0.7"))
        for (x, y) in [(-70, -222), (-30, -240), (20, -228), (66, -214), (-96, -178), (-46, -190), (8, -184),
                       (54, -180), (100, -176)]:
            a.add(fill(star(x, y, 6, 2.4), "#ffffff", fill_opacity="0.95"))
        a.add(fill(Path((-49, -302)).Q((0, -292), (49, -302)).L((47, -288)).Q((0, -278), (-47, -288)).Z(),
                   g["accent"], g["accent_dark"], 2.5))
        a.extend(bow(g, -40, -292, 0.8))
    # soft folds
    for x0, x1 in ((-20, -46), (20, 46)):
        a.add(stroke(Path((x0, -282)).Q(((x0 + x1) / 2, -230), (x1, hemy + 2)), dd, 2.2, stroke_opacity="0.35"))
    trim = "#ffffff" if i != 2 else g["accent"]
    a.extend(puff_sleeve(g, -1, trim))
    a.extend(puff_sleeve(g, 1, trim))
    return a


def bow(g, cx, cy, s):
    a = Art()
    for side in (-1, 1):
        loop = Path((cx, cy))
        loop.C((cx + side * 10 * s, cy - 16 * s), (cx + side * 28 * s, cy - 14 * s), (cx + side * 26 * s, cy))
        loop.C((cx + side * 28 * s, cy + 14 * s), (cx + side * 10 * s, cy + 16 * s), (cx, cy)).Z()
        a.add(fill(loop, g["accent"], g["accent_dark"], 2.5))
        tail = Path((cx, cy)).L((cx + side * 12 * s, cy + 22 * s)).L((cx + side * 4 * s, cy + 20 * s)).Z()
        a.add(fill(tail, g["accent"], g["accent_dark"], 2))
    a.add(fill(ellipse(cx, cy, 6 * s, 7 * s), g["accent_dark"]))
    return a


def flower(g, cx, cy, r, petal, line, centre):
    a = Art()
    for k in range(5):
        ang = math.radians(-90 + 72 * k)
        a.add(fill(circle(cx + r * math.cos(ang), cy + r * math.sin(ang), r * 0.72), petal, line, 1.8))
    a.add(fill(circle(cx, cy, r * 0.55), centre, line, 1.5))
    return a


def face_outline():
    return sym([("C", (72, -650), (125, -606), (125, -540)),
                ("C", (125, -478), (100, -432), (62, -414)),
                ("C", (40, -404), (16, -401), (0, -401))], (0, -650))


def face(g, i):
    a = Art()
    # ears
    for s in (-1, 1):
        a.add(fill(ellipse(122 * s, -500, 15, 21, 8 * s), g["skin"], g["skin_line"], 3))
        a.add(fill(ellipse(124 * s, -500, 7, 12, 8 * s), g["skin_shade"]))
    a.add(fill(face_outline(), g["skin"], g["skin_line"], 3.5))
    # soft jaw shading, well below the eyes so blink lids never meet it
    jaw = Path((-70, -428)).Q((0, -388), (70, -428)).Q((0, -402), (-70, -428)).Z()
    a.add(fill(jaw, g["skin_shade"], fill_opacity="0.5"))
    for s in (-1, 1):
        ex = EYE_X * s
        o = s  # outward direction
        a.add(fill(ellipse(ex, EYE_Y, 27, 31), "#ffffff", g["lash"], 2, stroke_opacity="0.55"))
        # shadow of the upper lid on the eye white
        sh = Path((ex - 25, -510)).C((ex - 22, -534), (ex + 22, -534), (ex + 25, -510))
        sh.C((ex + 14, -522), (ex - 14, -522), (ex - 25, -510)).Z()
        a.add(fill(sh, "#e9e2f5"))
        # upper lash band, thicker to the outer corner, with a flick
        band = Path((ex - o * 26, -498))
        band.C((ex - o * 27, -524), (ex - o * 14, -536), (ex, -536))
        band.C((ex + o * 17, -536), (ex + o * 29, -524), (ex + o * 30, -506))
        band.L((ex + o * 35, -514))
        band.L((ex + o * 29, -498))
        band.C((ex + o * 25, -521), (ex + o * 14, -530), (ex, -530))
        band.C((ex - o * 13, -530), (ex - o * 23, -522), (ex - o * 26, -498)).Z()
        a.add(fill(band, g["lash"], g["lash"], 1.5))
        for (x0, y0, x1, y1) in [(20, -530, 28, -540), (12, -534, 17, -543)]:
            a.add(stroke(Path((ex + o * x0, y0)).Q((ex + o * (x0 + 2), y1 + 3), (ex + o * x1, y1)), g["lash"], 3))
        # lower lash hint
        a.add(stroke(Path((ex - o * 14, -471)).Q((ex, -466), (ex + o * 16, -472)), g["lash"], 2,
                     stroke_opacity="0.35"))
        # eyebrow
        a.add(stroke(Path((ex - o * 16, -558)).Q((ex + o * 2, -570), (ex + o * 20, -561)), g["brow"], 5))
        # cheeks
        a.add(fill(ellipse(82 * s, -447, 21, 12), g["cheek"], fill_opacity="0.5" if i != 2 else "0.6"))
        a.add(fill(ellipse(76 * s, -451, 5, 3), "#ffffff", fill_opacity="0.55"))
    # nose
    a.add(stroke(Path((-5, -468)).Q((0, -463), (5, -468)), g["skin_line"], 3))
    a.add(fill(ellipse(-2, -472, 2.5, 1.8), "#ffffff", fill_opacity="0.5"))
    return a


def eyeblink(g, i):
    a = Art()
    ex = -EYE_X
    a.add(fill(rrect(ex - 38, -547, ex + 38, -466, 26, 24), g["skin"]))
    # closed eye: a soft downward curve with lashes at both corners (so one file serves either eye)
    lid = Path((ex - 27, -505)).Q((ex, -486), (ex + 27, -505))
    a.add(stroke(lid, g["lash"], 5))
    for s in (-1, 1):
        a.add(stroke(Path((ex + s * 22, -497)).Q((ex + s * 27, -493), (ex + s * 31, -490)), g["lash"], 3))
        a.add(stroke(Path((ex + s * 12, -492)).Q((ex + s * 14, -486), (ex + s * 16, -483)), g["lash"], 3))
    a.add(stroke(Path((ex - 20, -520)).Q((ex, -530), (ex + 20, -520)), g["skin_line"], 2, stroke_opacity="0.45"))
    return a


def lips(g, i):
    a = Art()
    w = (15, 16, 17)[i]
    m = Path((-w, -447)).Q((0, -441), (w, -447))
    m.C((w - 2, -433), (6, -428), (0, -428)).C((-6, -428), (-w + 2, -433), (-w, -447)).Z()
    a.add(fill(m, g["mouth"]))
    a.add(fill(Path((-8, -431)).Q((0, -440), (8, -431)).Q((0, -427), (-8, -431)).Z(), g["tongue"]))
    a.add(stroke(m, g["lip"], 3.5))
    for s in (-1, 1):
        a.add(stroke(Path((s * (w + 4), -450)).Q((s * (w + 3), -447), (s * (w + 0.5), -446.5)), g["lip_line"], 2))
    a.add(fill(ellipse(0, -425, 5, 1.8), "#ffffff", fill_opacity="0.35"))
    return a


def lens(g, i):
    a = Art()
    gr = a.grad(Grad(f"i{i}", [(0, g["iris_dark"]), (0.32, g["iris"]), (1, g["iris_light"])], 0, 0, 0, 1))
    for s in (-1, 1):
        ex = EYE_X * s
        a.add(fill(circle(ex, EYE_Y, IRIS_R), gr, g["iris_dark"], 2.5))
        a.add(stroke(circle(ex, EYE_Y, 14.5), g["iris_dark"], 2, stroke_opacity="0.3"))
        cres = Path((ex - 16, -492)).Q((ex, -474), (ex + 16, -492)).Q((ex, -480), (ex - 16, -492)).Z()
        a.add(fill(cres, g["iris_light"], fill_opacity="0.8"))
        top = Path((ex - 20, -508)).C((ex - 14, -526), (ex + 14, -526), (ex + 20, -508))
        top.C((ex + 10, -516), (ex - 10, -516), (ex - 20, -508)).Z()
        a.add(fill(top, g["iris_dark"], fill_opacity="0.3"))
        a.add(fill(circle(ex - 10, -486, 2.6), "#ffffff", fill_opacity="0.85"))
        a.add(fill(circle(ex + 12, -491, 1.6), "#ffffff", fill_opacity="0.7"))
    return a


def pupil():
    a = Art()
    a.add(fill(circle(0, 0, PUPIL_R), PUPIL))
    a.add(fill(circle(3.6, -3.6, 3.6), "#ffffff"))
    a.add(fill(circle(-3.8, 4, 1.7), "#ffffff", fill_opacity="0.85"))
    return a


def horn(g, i):
    a = Art()
    gr = a.grad(Grad(f"h{i}", [(0, g["horn_a"]), (1, g["horn_b"])], 0.2, 0, 0.8, 1))
    h = Path((-17, -652)).C((-13, -690), (-5, -724), (0, -742)).C((5, -724), (13, -690), (17, -652))
    h.C((8, -645), (-8, -645), (-17, -652)).Z()
    a.add(fill(h, gr, g["horn_line"], 3))
    for y, w in ((-668, 14), (-690, 10), (-712, 6)):
        a.add(stroke(Path((-w, y + 4)).Q((0, y + 2), (w, y - 5)), g["horn_line"], 2.2, stroke_opacity="0.8"))
    return a


def hair_shine(g, pts):
    return fill(pts, g["hair_light"], fill_opacity="0.75")


def hair0(g):
    a = Art()
    H, HL, HS, LN = g["hair"], g["hair_light"], g["hair_shade"], g["hair_line"]
    # pigtails behind the head
    for s in (-1, 1):
        t = Path((108 * s, -622))
        t.C((150 * s, -664), (206 * s, -640), (204 * s, -580))
        t.C((202 * s, -540), (178 * s, -520), (184 * s, -486))
        t.C((190 * s, -456), (206 * s, -440), (192 * s, -418))
        t.C((180 * s, -400), (158 * s, -404), (156 * s, -420))
        t.C((170 * s, -428), (168 * s, -452), (154 * s, -474))
        t.C((140 * s, -500), (146 * s, -540), (128 * s, -572)).Z()
        a.add(fill(t, H, LN, 3.5))
        a.add(stroke(Path((150 * s, -620)).C((182 * s, -610), (186 * s, -570), (170 * s, -540)), HS, 3))
        a.add(stroke(Path((178 * s, -500)).C((186 * s, -478), (190 * s, -452), (178 * s, -430)), HS, 3))
        a.add(fill(ellipse(160 * s, -628, 14, 6, 20 * s), HL, fill_opacity="0.8"))
    # helmet with side-swept bangs
    p = Path((-130, -476))
    p.C((-146, -540), (-144, -602), (-112, -642))
    p.C((-82, -680), (-40, -688), (0, -688))
    p.C((40, -688), (82, -680), (112, -642))
    p.C((144, -602), (146, -540), (130, -476))
    p.C((124, -490), (116, -510), (114, -532))
    p.L((114, -560))
    scallops([(114, -560), (86, -584), (50, -582), (14, -600), (-26, -586), (-64, -602), (-96, -584), (-114, -556)],
             5, p, side=1)
    p.C((-116, -530), (-122, -500), (-130, -476)).Z()
    a.add(fill(p, H, LN, 3.5))
    # side locks in front of the ears
    for s in (-1, 1):
        lk = Path((118 * s, -560)).C((126 * s, -530), (128 * s, -500), (122 * s, -474))
        a.add(stroke(lk, HS, 3))
    # strands and shine
    for (x0, y0, x1, y1) in [(-30, -676, -70, -605), (20, -680, -10, -610), (60, -670, 56, -596), (96, -640, 96, -590)]:
        a.add(stroke(Path((x0, y0)).Q(((x0 + x1) / 2 - 8, (y0 + y1) / 2), (x1, y1)), HS, 2.6, stroke_opacity="0.8"))
    sh = Path((-92, -640)).C((-60, -672), (60, -672), (92, -640)).C((50, -656), (-50, -656), (-92, -640)).Z()
    a.add(hair_shine(g, sh))
    # bows on the pigtails
    for s in (-1, 1):
        b = bow({"accent": "#ff8fbf", "accent_dark": "#e0609a"}, 116 * s, -628, 0.9)
        a.extend(b)
    return a


def hair1(g):
    a = Art()
    H, HL, HS, LN = g["hair"], g["hair_light"], g["hair_shade"], g["hair_line"]
    # long waves down past the shoulders
    for s in (-1, 1):
        t = Path((104 * s, -606))
        t.C((150 * s, -600), (166 * s, -548), (160 * s, -496))
        t.C((156 * s, -460), (176 * s, -430), (168 * s, -396))
        t.C((162 * s, -368), (176 * s, -346), (160 * s, -328))
        t.C((148 * s, -316), (132 * s, -322), (126 * s, -334))
        t.C((138 * s, -340), (140 * s, -356), (128 * s, -364))
        t.C((112 * s, -376), (118 * s, -400), (112 * s, -420))
        t.C((106 * s, -440), (116 * s, -466), (114 * s, -490)).Z()
        a.add(fill(t, H, LN, 3.5))
        for (x0, y0, x1, y1, x2, y2) in [(140, -560, 150, -480, 140, -420), (150, -450, 162, -400, 148, -350)]:
            a.add(stroke(Path((x0 * s, y0)).Q((x1 * s, y1), (x2 * s, y2)), HS, 3, stroke_opacity="0.9"))
        a.add(fill(ellipse(146 * s, -520, 6, 22, -6 * s), HL, fill_opacity="0.6"))
    p = Path((-120, -470))
    p.C((-146, -540), (-146, -604), (-112, -644))
    p.C((-82, -682), (-40, -690), (0, -690))
    p.C((40, -690), (82, -682), (112, -644))
    p.C((146, -604), (146, -540), (120, -470))
    p.C((116, -500), (112, -530), (112, -570))
    scallops([(112, -570), (80, -586), (40, -580), (0, -588), (-40, -580), (-80, -586), (-112, -570)], 6, p, side=1)
    p.C((-112, -530), (-116, -500), (-120, -470)).Z()
    a.add(fill(p, H, LN, 3.5))
    for (x0, y0, x1, y1) in [(-60, -672, -80, -600), (-20, -684, -40, -596), (20, -684, 40, -596), (60, -672, 80, -600)]:
        a.add(stroke(Path((x0, y0)).Q((x0 * 1.25, (y0 + y1) / 2), (x1, y1)), HS, 2.6, stroke_opacity="0.8"))
    sh = Path((-92, -642)).C((-60, -674), (60, -674), (92, -642)).C((50, -658), (-50, -658), (-92, -642)).Z()
    a.add(hair_shine(g, sh))
    a.extend(flower(g, -104, -612, 11, "#ffffff", g["accent_dark"], "#ffe07a"))
    a.extend(flower(g, -82, -640, 7, g["accent"], g["accent_dark"], "#ffffff"))
    return a


def hair2(g):
    a = Art()
    H, HL, HS, LN = g["hair"], g["hair_light"], g["hair_shade"], g["hair_line"]
    # two big curly puffs
    for s in (-1, 1):
        a.add(fill(lobes_on_circle(122 * s, -640, 54, 13, 4.5, 0.2 * s), H, LN, 3.5))
        for (dx, dy, r) in [(-18, -16, 12), (14, -22, 10), (-4, 12, 11), (22, 8, 9)]:
            a.add(stroke(Path((122 * s + dx - r, -640 + dy)).Q((122 * s + dx, -640 + dy - r), (122 * s + dx + r, -640 + dy)),
                         HL, 2.6, stroke_opacity="0.8"))
    # helmet with a curly outline and curly fringe
    outer = [(-124, -520)]
    for k in range(15):
        ang = math.radians(200 + 140 * k / 14)
        outer.append((136 * math.cos(ang), -548 + 140 * math.sin(ang) * 1.0))
    outer.append((124, -520))
    p = Path(outer[0])
    scallops(outer, 3.5, p, side=-1)
    p.C((116, -534), (112, -550), (112, -568))
    fr = [(112, -568), (92, -592), (70, -596), (48, -604), (24, -600), (0, -608), (-24, -600), (-48, -604),
          (-70, -596), (-92, -592), (-112, -568)]
    scallops(fr, 4, p, side=1)
    p.C((-112, -550), (-116, -534), (-124, -520)).Z()
    a.add(fill(p, H, LN, 3.5))
    for (x, y, r) in [(-70, -650, 12), (-30, -664, 11), (10, -668, 11), (50, -658, 12), (86, -632, 10),
                      (-96, -620, 10), (-50, -628, 9), (30, -630, 9), (70, -614, 9)]:
        a.add(stroke(Path((x - r, y)).Q((x, y - r), (x + r, y)), HL, 2.6, stroke_opacity="0.75"))
    # star clips at the base of the puffs
    for s in (-1, 1):
        a.add(fill(star(98 * s, -618, 19, 9, 5, -90 + 8 * s), "#ffe07a", "#e0a436", 2.8))
        a.add(fill(ellipse(93 * s, -624, 4, 2.5, -30 * s), "#ffffff", fill_opacity="0.8"))
    return a


def hair(g, i):
    a = [hair0, hair1, hair2][i](g)
    a.extend(horn(g, i))
    return a


# ---------------------------------------------------------------- layout
# object, sprite key, order, mirror. Higher order draws on top.
LAYOUT = [
    ("wing1", "wing", 1, False),
    ("wing2", "wing", 1, True),
    ("leftLeg1", "leftleg1", 2, False),
    ("rightLeg1", "rightleg1", 2, False),
    ("rightLeg2", "rightleg2", 3, False),
    ("body", "body", 4, False),
    ("leftArm1", "leftarm1", 5, False),
    ("rightArm1", "rightarm1", 5, False),
    ("dressG", "dress", 6, False),
    ("leftArm2", "leftarm2", 7, False),
    ("rightArm2", "rightarm2", 7, False),
    ("face", "face", 8, False),
    ("lips", "lips", 9, False),
    ("lensG", "lens", 9, False),
    ("pupilL", "pupil", 10, False),
    ("pupilR", "pupil", 10, False),
    ("eyeBlink", "eyeblink", 11, False),
    ("eyeBlink2", "eyeblink", 11, False),
    ("hairG", "hair", 12, False),
]


def part_art(key, g, i):
    return {
        "wing": lambda: wing(g, i),
        "body": lambda: body(g, i),
        "dress": lambda: dress(g, i),
        "leftarm1": lambda: arm_upper(g),
        "rightarm1": lambda: arm_upper(g),
        "leftarm2": lambda: arm_lower(g, i, bracelet=(i == 2)),
        "rightarm2": lambda: arm_lower(g, i, bracelet=(i == 1)),
        "leftleg1": lambda: leg_whole(g, i),
        "rightleg1": lambda: leg_upper(g, i),
        "rightleg2": lambda: leg_lower(g, i),
        "face": lambda: face(g, i),
        "hair": lambda: hair(g, i),
        "lips": lambda: lips(g, i),
        "lens": lambda: lens(g, i),
        "eyeblink": lambda: eyeblink(g, i),
    }[key]()


MIRRORED_FILES = {"rightarm1": "leftarm1", "rightarm2": "leftarm2"}


def write_girl(i):
    g = GIRLS[i]
    for key in ["wing", "body", "dress", "leftarm1", "rightarm1", "leftarm2", "rightarm2", "leftleg1",
                "rightleg1", "rightleg2", "face", "hair", "lips", "lens", "eyeblink"]:
        art = part_art(key, g, i)
        mirror = key in MIRRORED_FILES
        write_part(f"girl{i}_{key}", BOX[key], art, mirror=mirror)


def layout_json():
    parts = []
    for obj, key, order, mirror in LAYOUT:
        cx, cy, w, h = BOX[key]
        if key == "pupil":
            cx, cy = (-EYE_X if obj == "pupilL" else EYE_X), EYE_Y
        if key == "eyeblink":
            cx = -EYE_X if obj == "eyeBlink" else EYE_X
        if mirror:
            cx = -cx
        sprite = "eye_pupil" if key == "pupil" else f"girl{{i}}_{key}"
        e = {"object": obj, "sprite": sprite, "x": round(cx / 100, 3), "y": round(-cy / 100, 3),
             "scaleX": -1 if mirror else 1, "order": order, "w": w / 100, "h": h / 100}
        if key == "eyeblink":
            e["active"] = False
        parts.append(e)
    return {
        "pixelsPerUnit": 100,
        "origin": "feet-centre: (0, 0) is on the ground midway between her feet; x right, y up, world units",
        "girls": 3,
        "height": 7.42,
        "pupilTravel": 0.07,
        "anchors": {
            "headCentre": [0.0, 5.3], "headSize": [2.5, 2.6],
            "mouth": [0.0, 4.38], "eyeL": [-EYE_X / 100, -EYE_Y / 100], "eyeR": [EYE_X / 100, -EYE_Y / 100],
            "handL": [-1.06, 2.17], "handR": [1.06, 2.17], "chest": [0.0, 3.3], "feet": [0.0, 0.0],
        },
        "parts": parts,
    }


# ---------------------------------------------------------------- portraits
PORTRAIT_PARTS = ["wing", "wing_m", "body", "leftarm1", "rightarm1", "dress", "face", "lips", "lens", "pupils",
                  "hair"]


def clip_art_to_disc(art, disc):
    """Cuts every shape of `art` to the disc (a shapely polygon): nanosvg has no
    clipPath, so the portrait's round cut is baked into the geometry."""
    out = Art()
    out.grads.update(art.grads)
    for e in art.els:
        subs = e.path.flatten()
        geoms_inside = True
        for pts, closed in subs:
            for q in pts:
                if not disc.contains(Point(q)):
                    geoms_inside = False
                    break
        if geoms_inside:
            out.els.append(e)
            continue
        is_fill = e.attrs.get("fill", "none") != "none"
        d = []
        for pts, closed in subs:
            if is_fill:
                if len(pts) < 3:
                    continue
                poly = Polygon(pts).buffer(0)
                inter = poly.intersection(disc)
                for gm in getattr(inter, "geoms", [inter]):
                    if gm.is_empty or gm.geom_type != "Polygon":
                        continue
                    cs = list(gm.exterior.coords)
                    d.append("M " + " L ".join(pt(q) for q in cs) + " Z")
            else:
                line = LineString(pts + ([pts[0]] if closed else []))
                inter = line.intersection(disc)
                for gm in getattr(inter, "geoms", [inter]):
                    if gm.is_empty or gm.geom_type != "LineString":
                        continue
                    d.append("M " + " L ".join(pt(q) for q in gm.coords))
        if d:
            ne = El(e.path, **{})
            ne.attrs = dict(e.attrs)
            out.els.append((ne, " ".join(d)))
    return out


def portrait(i):
    g = GIRLS[i]
    S = 300
    R = 128          # frame radius (portrait px)
    C = (150, 152)   # frame centre
    s = 0.56         # girl px -> portrait px
    anchor = (0, -532)  # girl point placed at the frame centre
    rg = R / s
    disc = Point(anchor).buffer(rg - 1, resolution=64)
    parts = []
    for key in PORTRAIT_PARTS:
        if key == "wing_m":
            w = wing(g, i)
            m = Art()
            m.grads.update(w.grads)
            for e in w.els:
                ne = El(e.path.mirrored())
                ne.attrs = dict(e.attrs)
                m.els.append(ne)
            parts.append(m)
        elif key == "pupils":
            pa = Art()
            for sx in (-1, 1):
                for e in pupil().els:
                    ne = El(e.path.translated(sx * EYE_X, EYE_Y))
                    ne.attrs = dict(e.attrs)
                    pa.els.append(ne)
            parts.append(pa)
        elif key == "rightarm1":
            w = arm_upper(g)
            m = Art()
            for e in w.els:
                ne = El(e.path.mirrored())
                ne.attrs = dict(e.attrs)
                m.els.append(ne)
            parts.append(m)
        else:
            parts.append(part_art(key, g, i))
    art = Art()
    for p in parts:
        art.extend(p)
    clipped = clip_art_to_disc(art, disc)
    # gradient ids must not clash between portraits and sprites on one page; prefix them
    grads = {}
    body_parts = []
    for e in clipped.els:
        if isinstance(e, tuple):
            body_parts.append(e[0].svg(e[1]))
        else:
            body_parts.append(e.svg())
    grads.update(clipped.grads)
    bgid = f"pbg{i}"
    bg = Grad(bgid, [(0, g["bg_a"]), (1, g["bg_b"])], radial=(0.5, 0.4, 0.6))
    grads[bgid] = bg
    tf = f"translate({f(C[0] - anchor[0] * s)} {f(C[1] - anchor[1] * s)}) scale({s})"
    frame = []
    frame.append(f'<circle cx="{C[0]}" cy="{C[1]}" r="{R + 10}" fill="{g["frame_line"]}" fill-opacity="0.35"/>')
    frame.append(f'<circle cx="{C[0]}" cy="{C[1]}" r="{R}" fill="url(#{bgid})"/>')
    # little sparkles in the background
    spark = []
    for (x, y, r) in [(62, 110, 7), (236, 96, 6), (246, 176, 5), (58, 188, 5)]:
        spark.append(f'<path d="{star(x, y, r, r * 0.38).d()}" fill="#ffffff" fill-opacity="0.9"/>')
    ring = (f'<circle cx="{C[0]}" cy="{C[1]}" r="{R}" fill="none" stroke="{g["frame"]}" stroke-width="14"/>'
            f'<circle cx="{C[0]}" cy="{C[1]}" r="{R + 7}" fill="none" stroke="{g["frame_line"]}" stroke-width="3"/>'
            f'<circle cx="{C[0]}" cy="{C[1]}" r="{R - 7}" fill="none" stroke="{g["frame_line"]}" stroke-width="2" '
            f'stroke-opacity="0.6"/>')
    deco = []
    for k, ang in enumerate((-140, -40, 200)):
        a = math.radians(ang)
        x, y = C[0] + R * math.cos(a), C[1] + R * math.sin(a)
        if k == 2:
            deco.append(f'<path d="{heart(x, y, 11).d()}" fill="#ffffff" stroke="{g["frame_line"]}" '
                        f'stroke-width="2.5" stroke-linejoin="round"/>')
        else:
            deco.append(f'<path d="{star(x, y, 11, 4.6, 5).d()}" fill="#ffffff" stroke="{g["frame_line"]}" '
                        f'stroke-width="2.5" stroke-linejoin="round"/>')
    body = ("".join(frame) + "".join(spark) + f'<g transform="{tf}">' + "".join(body_parts) + "</g>" + ring +
            "".join(deco))
    write_svg(f"portrait_{i}", S, S, body, grads)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(3):
        write_girl(i)
        portrait(i)
    write_part("eye_pupil", BOX["pupil"], pupil())
    with open(os.path.join(OUT, "girl_layout.json"), "w") as fh:
        json.dump(layout_json(), fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
