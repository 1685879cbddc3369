"""Hair looks for the salon, the spa and the hair styling (hair_*): whole looks that sit where the
girl's own hair sits (420x440, centre at her (0, 5.3)), each style in each colour. Drawn in the girl's own space (px, y up is negative, feet at
the origin), like tools/art/girl/gen_girl.py, so that every look lines up with every girl's face.
Imported by salon.py; not run on its own."""
import math

from lib import *  # noqa: F401,F403

# Hair colours: fill, light, shade, outline.
HAIR = {
    "honey": dict(H="#f5cd8c", HL="#fff1cc", HS="#dba764", LN="#b47d3c"),
    "wet": dict(H="#d9ab73", HL="#f6dcb4", HS="#b98650", LN="#94663a"),
    "pink": dict(H="#ffb6d0", HL="#ffe3ee", HS="#ea86ab", LN="#c9567f"),
    "lilac": dict(H="#d2bcff", HL="#f2eaff", HS="#a888e0", LN="#8060c0"),
    "mint": dict(H="#a4e8cb", HL="#e4fcf1", HS="#62c39f", LN="#3b9c79"),
    "sky": dict(H="#addcfb", HL="#e7f5ff", HS="#6fb4e2", LN="#438dc4"),
    "cocoa": dict(H="#b78a6a", HL="#e6c7ae", HS="#946748", LN="#6e4a34"),
}
# The styling scene's colours, by colour button index.
COLOURS = ["honey", "pink", "lilac", "mint", "sky"]

OX, OY = 210, 750  # the girl's feet inside a 420x440 hair canvas


def tr():
    return f"translate({OX} {OY})"


def strand(x0, y0, cx, cy, x1, y1, col, w=3.0, op=0.85):
    return path(f"M{f(x0)} {f(y0)} Q{f(cx)} {f(cy)} {f(x1)} {f(y1)}", fill="none", stroke=col, stroke_width=w,
                stroke_linecap="round", opacity=op)


def fringe_d(points, dip):
    """Scallops between the points, right to left, each dipping `dip` px onto the forehead."""
    out = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        out.append(f"Q{f((ax + bx) / 2)} {f((ay + by) / 2 + dip)} {f(bx)} {f(by)}")
    return " ".join(out)


FRINGES = {
    "scallop": ([(112, -570), (80, -586), (40, -580), (0, -588), (-40, -580), (-80, -586), (-112, -570)], 14),
    "side": ([(114, -560), (86, -590), (50, -596), (10, -604), (-30, -596), (-70, -590), (-112, -566)], 20),
    "blunt": ([(112, -566), (56, -572), (0, -574), (-56, -572), (-112, -566)], 6),
    "messy": ([(114, -566), (92, -580), (70, -572), (48, -592), (22, -578), (0, -598), (-24, -580), (-50, -594),
               (-74, -574), (-96, -584), (-114, -562)], 16),
}


def cap(c, fringe="scallop"):
    pts, dip = FRINGES[fringe]
    d = ("M-120 -470 C-146 -540 -146 -604 -112 -644 C-82 -682 -40 -690 0 -690 C40 -690 82 -682 112 -644 "
         "C146 -604 146 -540 120 -470 C116 -500 112 -530 112 -570 ")
    d += f"L{f(pts[0][0])} {f(pts[0][1])} " + fringe_d(pts, dip)
    d += " C-112 -530 -116 -500 -120 -470 Z"
    out = [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round")]
    for x0, y0, x1, y1 in [(-60, -672, -80, -600), (-20, -684, -40, -596), (20, -684, 40, -596), (60, -672, 80, -600)]:
        out.append(strand(x0, y0, x0 * 1.25, (y0 + y1) / 2, x1, y1, c["HS"], 2.6, 0.8))
    out.append(path("M-92 -642 C-60 -674 60 -674 92 -642 C50 -658 -50 -658 -92 -642 Z", fill=c["HL"], opacity=0.75))
    return out


def horn():
    h = "M-17 -652 C-13 -690 -5 -724 0 -742 C5 -724 13 -690 17 -652 C8 -645 -8 -645 -17 -652 Z"
    out = [path(h, fill="#fff3c4", stroke="#d9a84a", stroke_width=3)]
    for y, w in ((-668, 14), (-690, 10), (-712, 6)):
        out.append(path(f"M{-w} {y + 4} Q0 {y + 2} {w} {y - 5}", fill="none", stroke="#d9a84a", stroke_width=2.2,
                        opacity=0.8))
    out.append(path("M-8 -664 Q-4 -700 -1 -728", fill="none", stroke=WHITE, stroke_width=3, opacity=0.7,
                    stroke_linecap="round"))
    return out


def mirrored(build):
    return build(-1) + build(1)


def side_waves(c):
    def one(s):
        d = (f"M{104 * s} -606 C{150 * s} -600 {166 * s} -548 {160 * s} -496 C{156 * s} -460 {176 * s} -430 {168 * s} -396 "
             f"C{162 * s} -368 {176 * s} -346 {160 * s} -328 C{148 * s} -316 {132 * s} -322 {126 * s} -334 "
             f"C{138 * s} -340 {140 * s} -356 {128 * s} -364 C{112 * s} -376 {118 * s} -400 {112 * s} -420 "
             f"C{106 * s} -440 {116 * s} -466 {114 * s} -490 Z")
        return [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round"),
                strand(140 * s, -560, 150 * s, -480, 140 * s, -420, c["HS"]),
                strand(150 * s, -450, 162 * s, -400, 148 * s, -350, c["HS"]),
                ellipse(146 * s, -520, 6, 22, fill=c["HL"], opacity=0.6)]
    return mirrored(one)


def side_straight(c, bottom=-334, flip=0):
    def one(s):
        d = (f"M{104 * s} -610 C{150 * s} -604 {158 * s} -560 {156 * s} -500 L{154 * s} {bottom + 10} "
             f"Q{(156 + flip) * s} {bottom - 4} {(150 + flip * 1.6) * s} {bottom - 6} L{118 * s} {bottom} "
             f"L{116 * s} -480 C{114 * s} -520 {112 * s} -560 {112 * s} -590 Z")
        out = [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round")]
        for x in (126, 140):
            out.append(strand(x * s, -580, (x + 2) * s, (bottom - 580) / 2, x * s, bottom + 20, c["HS"], 2.6, 0.7))
        out.append(rect(136 * s - 5, -560, 10, 90, 5, fill=c["HL"], opacity=0.75))
        return out
    return mirrored(one)


def side_messy(c):
    def one(s):
        pts = [(104, -610), (160, -600), (186, -570), (166, -560), (196, -520), (168, -508), (192, -466), (160, -458),
               (182, -410), (150, -414), (160, -370), (128, -392), (120, -360), (112, -430), (114, -520)]
        d = "M" + " L".join(f"{f(x * s)} {f(y)}" for x, y in pts) + " Z"
        out = [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round")]
        for x0, y0, x1, y1 in [(130, -590, 176, -530), (128, -540, 170, -470), (126, -480, 150, -400)]:
            out.append(strand(x0 * s, y0, (x0 + 30) * s, (y0 + y1) / 2 + 10, x1 * s, y1, c["HS"], 2.6, 0.8))
        return out
    return mirrored(one)


def frizz(c):
    """Flyaway strands over the crown: the tangled, unbrushed look."""
    out = []
    for x, y, dx, dy in [(-90, -660, -40, -40), (-50, -690, -20, -50), (10, -694, 16, -52), (60, -684, 36, -44),
                         (100, -650, 46, -30), (-120, -610, -50, -10), (124, -600, 52, -6)]:
        out.append(path(f"M{x} {y} q{dx * 0.5} {dy * 0.2} {dx} {dy} q-6 10 -{dx * 0.2} 14", fill="none",
                        stroke=c["LN"], stroke_width=3.5, stroke_linecap="round"))
    return out


def side_bob(c):
    def one(s):
        d = (f"M{104 * s} -610 C{154 * s} -604 {162 * s} -540 {158 * s} -470 C{158 * s} -446 {176 * s} -430 {168 * s} -420 "
             f"C{150 * s} -410 {128 * s} -420 {118 * s} -440 C{114 * s} -480 {112 * s} -540 {112 * s} -590 Z")
        return [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round"),
                strand(132 * s, -590, 146 * s, -520, 140 * s, -450, c["HS"]),
                ellipse(140 * s, -540, 6, 20, fill=c["HL"], opacity=0.65)]
    return mirrored(one)


def side_curls(c):
    def one(s):
        out = []
        for i, (x, y, r) in enumerate([(130, -600, 30), (146, -552, 30), (150, -500, 30), (144, -450, 28), (148, -400, 26),
                                       (140, -356, 22)]):
            out.append(circle(x * s, y, r, fill=c["H"], stroke=c["LN"], stroke_width=3.5))
            out.append(path(f"M{f((x - r * 0.55) * s)} {f(y)} A{r * 0.5} {r * 0.5} 0 1 {1 if s > 0 else 0} "
                            f"{f((x + r * 0.4) * s)} {f(y - r * 0.2)}", fill="none", stroke=c["HS"], stroke_width=3))
            if i % 2 == 0:
                out.append(circle((x - r * 0.35) * s, y - r * 0.4, r * 0.18, fill=c["HL"], opacity=0.8))
        return out
    return mirrored(one)


def buns(c):
    def one(s):
        x, y = 132 * s, -646
        return [circle(x, y, 50, fill=c["H"], stroke=c["LN"], stroke_width=3.5),
                path(f"M{f(x - 30 * s)} {y + 8} A30 30 0 1 {1 if s > 0 else 0} {f(x + 26 * s)} {y - 14}", fill="none",
                     stroke=c["HS"], stroke_width=3.2),
                path(f"M{f(x - 12 * s)} {y + 6} A12 12 0 1 {1 if s > 0 else 0} {f(x + 10 * s)} {y - 4}", fill="none",
                     stroke=c["HS"], stroke_width=3),
                ellipse(x - 18 * s, y - 26, 14, 6, fill=c["HL"], opacity=0.8)]
    return mirrored(one)


def ponytail(c):
    d = ("M110 -640 C170 -670 214 -620 202 -560 C194 -520 206 -470 190 -420 C182 -392 196 -360 180 -336 "
         "C164 -352 166 -380 160 -410 C152 -450 164 -500 150 -540 C142 -570 128 -600 110 -610 Z")
    return [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round"),
            strand(170, -630, 190, -560, 176, -480, c["HS"]), strand(184, -500, 182, -440, 172, -380, c["HS"]),
            ellipse(180, -600, 7, 20, fill=c["HL"], opacity=0.7),
            rect(104, -640, 30, 22, 10, fill=PINK["mid"], stroke=PINK["dark"], stroke_width=3,
                 transform="rotate(-28 119 -629)")]


def short_sides(c):
    def one(s):
        d = (f"M{104 * s} -606 C{140 * s} -596 {146 * s} -560 {140 * s} -520 C{134 * s} -500 {124 * s} -490 {116 * s} -492 "
             f"C{112 * s} -530 {112 * s} -560 {112 * s} -590 Z")
        return [path(d, fill=c["H"], stroke=c["LN"], stroke_width=3.5, stroke_linejoin="round")]
    return mirrored(one)


# Each style: (its lengths, its fringe).
STYLES = {
    "waves": (side_waves, "scallop"),
    "buns": (lambda c: short_sides(c) + buns(c), "blunt"),
    "pony": (lambda c: short_sides(c) + ponytail(c), "side"),
    "curls": (side_curls, "scallop"),
}
STYLE_ORDER = ["waves", "buns", "pony", "curls"]


def layer_doc(items):
    d = Doc(420, 440)
    d.add(g(items, transform=tr()))
    return d


def whole(c, back, fringe, extra=()):
    return layer_doc(back + cap(c, fringe) + list(extra) + horn())


def build():
    # Salon looks (whole hair, drawn over the face like the girl's own hair).
    whole(HAIR["wet"], side_straight(HAIR["wet"]), "blunt").save("hair_spa")
    whole(HAIR["honey"], side_messy(HAIR["honey"]), "messy", frizz(HAIR["honey"])).save("hair_messy")
    whole(HAIR["honey"], side_waves(HAIR["honey"]), "scallop").save("hair_smooth")
    whole(HAIR["honey"], side_bob(HAIR["honey"]), "side").save("hair_cut")
    whole(HAIR["honey"], side_straight(HAIR["honey"], -400), "side").save("hair_straight")
    whole(HAIR["pink"], side_straight(HAIR["pink"], -400, 14), "side").save("hair_straight_pink")
    # A tangle: a knot of loops laid over the hair, faded out by the comb.
    d = Doc(90, 90)
    c = HAIR["honey"]
    for r, a in ((30, 0), (22, 40), (16, 100)):
        d.add(ellipse(45, 45, r, r * 0.62, fill="none", stroke=c["LN"], stroke_width=4, transform=f"rotate({a} 45 45)"))
    d.add(path("M14 60 q10 -30 30 -10 t30 -20", fill="none", stroke=c["HS"], stroke_width=4, stroke_linecap="round"))
    d.save("hair_tangle")
    # The styling scene: each style in each colour, whole looks like the salon's.
    for si, name in enumerate(STYLE_ORDER):
        back, fringe = STYLES[name]
        for ci, cname in enumerate(COLOURS):
            c = HAIR[cname]
            whole(c, back(c), fringe).save(f"hair_look{si}_{ci}")
    # Curler curls: ringlets all round, in three colours.
    for i, cname in enumerate(("honey", "pink", "lilac")):
        c = HAIR[cname]
        whole(c, side_curls(c), "scallop").save(f"hair_curl{i}")
