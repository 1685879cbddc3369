"""Small SVG writer restricted to what nanosvg understands (no text, filters, masks, clips, use)."""
import math
import os

OUT = os.environ.get("SPRITE_OUT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "sprites"))

# Palette: light -> base -> mid -> dark (outline) -> deep (shadow / strong accents)
PINK = dict(light="#ffe0ea", base="#ffbfd3", mid="#ff9ebc", dark="#e5719a", deep="#c9567f")
LILAC = dict(light="#f0e6ff", base="#dcc8ff", mid="#c3a6f5", dark="#9d7bd8", deep="#8060c0")
MINT = dict(light="#e0fbef", base="#b9f0d9", mid="#8ee0bf", dark="#52b994", deep="#3b9c79")
SKY = dict(light="#e3f4ff", base="#c2e7ff", mid="#96d3f8", dark="#5eaadd", deep="#438dc4")
BUTTER = dict(light="#fff9d6", base="#fff0a3", mid="#ffdd6e", dark="#e8b040", deep="#c99226")
PEACH = dict(light="#ffeadb", base="#ffd4b8", mid="#ffb990", dark="#ea8f5f", deep="#cb7243")
CORAL = dict(light="#ffe1e1", base="#ffc0c4", mid="#ff9aa2", dark="#e46b78", deep="#c8505e")
CREAM = "#fffaf4"
WHITE = "#ffffff"
PLUM = "#a67cc4"  # neutral soft outline for white objects


def f(x):
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" ry="{f(rx)}" '
            f'{attrs(kw)}/>')


def path(d, **kw):
    return f'<path d="{d}" {attrs(kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" {attrs(kw)}/>'


def polygon(pts, **kw):
    return f'<polygon points="{" ".join(f(x) + "," + f(y) for x, y in pts)}" {attrs(kw)}/>'


def polyline(pts, **kw):
    return f'<polyline points="{" ".join(f(x) + "," + f(y) for x, y in pts)}" {attrs(kw)}/>'


def flat(items):
    if isinstance(items, str):
        return [items]
    out = []
    for it in items:
        out.extend(flat(it))
    return out


def g(items, **kw):
    return f'<g {attrs(kw)}>' + "".join(flat(items)) + "</g>"


def poly_d(pts, close=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def round_poly_d(pts, r):
    """Closed polygon path with every corner rounded by a quadratic curve."""
    n = len(pts)
    segs = []
    for i in range(n):
        px, py = pts[i]
        ax, ay = pts[i - 1]
        bx, by = pts[(i + 1) % n]
        la = math.hypot(ax - px, ay - py)
        lb = math.hypot(bx - px, by - py)
        ta = min(r / la, 0.5) if la else 0
        tb = min(r / lb, 0.5) if lb else 0
        p1 = (px + (ax - px) * ta, py + (ay - py) * ta)
        p2 = (px + (bx - px) * tb, py + (by - py) * tb)
        segs.append((p1, (px, py), p2))
    d = f"M{f(segs[0][0][0])} {f(segs[0][0][1])}"
    for i, (p1, p, p2) in enumerate(segs):
        if i:
            d += f" L{f(p1[0])} {f(p1[1])}"
        d += f" Q{f(p[0])} {f(p[1])} {f(p2[0])} {f(p2[1])}"
    return d + " Z"


def star_pts(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_d(cx, cy, ro, ri=None, n=5, rot=-90.0, round_r=None):
    ri = ri if ri is not None else ro * 0.52
    return round_poly_d(star_pts(cx, cy, ro, ri, n, rot), round_r if round_r is not None else ro * 0.12)


def sparkle_d(cx, cy, rx, ry=None, pinch=0.18):
    """Four-point twinkle with concave sides."""
    ry = ry if ry is not None else rx
    px, py = rx * pinch, ry * pinch
    return (f"M{f(cx)} {f(cy - ry)} Q{f(cx + px)} {f(cy - py)} {f(cx + rx)} {f(cy)} "
            f"Q{f(cx + px)} {f(cy + py)} {f(cx)} {f(cy + ry)} Q{f(cx - px)} {f(cy + py)} {f(cx - rx)} {f(cy)} "
            f"Q{f(cx - px)} {f(cy - py)} {f(cx)} {f(cy - ry)} Z")


HEART = [  # unit heart, tip at (0, 0.9), lobes at y = -0.85
    ("M", [(0, 0.9)]),
    ("C", [(-0.22, 0.72), (-1, 0.25), (-1, -0.3)]),
    ("C", [(-1, -0.75), (-0.6, -0.98), (-0.28, -0.88)]),
    ("C", [(-0.12, -0.83), (-0.02, -0.7), (0, -0.58)]),
    ("C", [(0.02, -0.7), (0.12, -0.83), (0.28, -0.88)]),
    ("C", [(0.6, -0.98), (1, -0.75), (1, -0.3)]),
    ("C", [(1, 0.25), (0.22, 0.72), (0, 0.9)]),
]


def heart_d(cx, cy, w, h=None, rot=0.0):
    """Heart of width w and height h centred at (cx, cy)."""
    h = h if h is not None else w * 0.9
    sx, sy = w / 2.0, h / 1.8
    oy = -0.02  # unit heart spans y -0.92 .. 0.9
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    d = ""
    for cmd, pts in HEART:
        d += cmd
        for x, y in pts:
            x, y = x * sx, (y - oy) * sy
            d += f"{f(cx + x * ca - y * sa)} {f(cy + x * sa + y * ca)} "
    return d + "Z"


def arc_d(cx, cy, r, a0, a1):
    """Open circular arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) % 360 > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M{f(x0)} {f(y0)} A{f(r)} {f(r)} 0 {large} {sweep} {f(x1)} {f(y1)}"


def clip_convex(subject, clipper):
    """Sutherland-Hodgman: subject polygon clipped by a convex, clockwise-on-screen clipper."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def inter(p, q, a, b):
        x1, y1 = p
        x2, y2 = q
        x3, y3 = a
        x4, y4 = b
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = subject
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


def stadium_pts(x, y, w, h, steps=24):
    """Rounded-end bar outline as a clockwise polygon (for clipping)."""
    r = h / 2.0
    pts = []
    for i in range(steps + 1):  # right cap, top -> bottom
        a = -90 + 180.0 * i / steps
        pts.append((x + w - r + r * math.cos(math.radians(a)), y + r + r * math.sin(math.radians(a))))
    for i in range(steps + 1):  # left cap, bottom -> top
        a = 90 + 180.0 * i / steps
        pts.append((x + r + r * math.cos(math.radians(a)), y + r + r * math.sin(math.radians(a))))
    return pts


class Doc:
    def __init__(self, w, h, bleed=0):
        """A w x h picture; bleed adds that much above and below, drawn at y < 0 and y > h."""
        self.w, self.h, self.bleed = w, h, bleed
        self.defs, self.body = [], []
        self.n = 0

    def _id(self, p):
        self.n += 1
        return f"{p}{self.n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append(f'<stop offset="{f(off)}" stop-color="{col}" stop-opacity="{f(op)}"/>')
        return "".join(out)

    def lin(self, stops, x1, y1, x2, y2):
        i = self._id("l")
        self.defs.append(f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                         f'x2="{f(x2)}" y2="{f(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{i})"

    def rad(self, stops, cx, cy, r, sx=1.0, sy=1.0):
        """Radial gradient; sx/sy stretch it into an ellipse around (cx, cy)."""
        i = self._id("r")
        tr = ""
        if sx != 1.0 or sy != 1.0:
            tr = f' gradientTransform="translate({f(cx)} {f(cy)}) scale({f(sx)} {f(sy)}) translate({f(-cx)} {f(-cy)})"'
        self.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
                         f'r="{f(r)}"{tr}>{self._stops(stops)}</radialGradient>')
        return f"url(#{i})"

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            else:
                self.body.append(it)

    def text(self):
        w, h, b = self.w, self.h + 2 * self.bleed, self.bleed
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 {f(-b)} {w} {h}">\n'
                + (f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else "")
                + "\n".join(self.body) + "\n</svg>\n")

    def save(self, name):
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, name + ".svg"), "w") as fh:
            fh.write(self.text())


# ---------- shared motifs ----------

def soft_shadow(doc, cx, cy, rx, ry, color="#8a6aa8", op=0.28):
    return ellipse(cx, cy, rx, ry, fill=doc.rad([(0, color, op), (0.6, color, op * 0.6), (1, color, 0)],
                                               cx, cy, rx, 1.0, ry / rx))


def cloud(doc, blobs, fill=WHITE, outline="#b9b4e6", ow=6.0, shade="#e6e8fb", shade_dy=None, op=None):
    """Union of circles with one clean outline and a shaded crescent along its underside.
    blobs: (cx, cy, r)."""
    out = [circle(x, y, r + ow / 2, fill=outline, opacity=op) for x, y, r in blobs] if ow else []
    if shade:
        out += [circle(x, y, r, fill=shade, opacity=op) for x, y, r in blobs]
        dy = shade_dy if shade_dy is not None else max(r for _, _, r in blobs) * 0.16
        out += [circle(x, y - dy, r - dy, fill=fill, opacity=op) for x, y, r in blobs]
    else:
        out += [circle(x, y, r, fill=fill, opacity=op) for x, y, r in blobs]
    return out


def sparkle(doc, cx, cy, r, color=WHITE, op=1.0, glow=True):
    out = []
    if glow:
        out.append(circle(cx, cy, r * 0.9, fill=doc.rad([(0, color, 0.55 * op), (1, color, 0)], cx, cy, r * 0.9)))
    out.append(path(sparkle_d(cx, cy, r, r, 0.16), fill=color, opacity=op))
    return out


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))
