from lib import *

# ---- icons, drawn in a 100x100 box centred on 0 ----

def ic_play(c):
    return [path(round_poly_d([(-22, -34), (36, 0), (-22, 34)], 12), fill=c)]


def _speaker(c):
    return [path(round_poly_d([(-40, -13), (-22, -13), (0, -33), (0, 33), (-22, 13), (-40, 13)], 5), fill=c)]


def ic_sound_on(c):
    w = dict(fill="none", stroke=c, stroke_width=9, stroke_linecap="round")
    return _speaker(c) + [path(arc_d(2, 0, 18, -45, 45), **w), path(arc_d(2, 0, 34, -48, 48), **w)]


def ic_sound_off(c):
    w = dict(stroke=c, stroke_width=10, stroke_linecap="round")
    return _speaker(c) + [line(14, -15, 42, 15, **w), line(42, -15, 14, 15, **w)]


def ic_star(c):
    return [path(star_d(0, 3, 44, 22, round_r=6), fill=c)]


def ic_more(c):
    s, gap = 30, 8
    out = []
    for ix in (-1, 1):
        for iy in (-1, 1):
            x = -s - gap / 2 if ix < 0 else gap / 2
            y = -s - gap / 2 if iy < 0 else gap / 2
            out.append(rect(x, y, s, s, 9, fill=c))
    return out


def _arrow(c, flip):
    pts = [(-34, -11), (2, -11), (2, -30), (36, 0), (2, 30), (2, 11), (-34, 11)]
    if flip:
        pts = [(-x, y) for x, y in pts][::-1]
    return [path(round_poly_d(pts, 6), fill=c)]


def ic_next(c):
    return _arrow(c, False)


def ic_back(c):
    return _arrow(c, True)


def ic_home(c, door):
    roof = round_poly_d([(0, -40), (42, -2), (30, -2), (30, 34), (-30, 34), (-30, -2), (-42, -2)], 6)
    return [path(roof, fill=c), rect(-10, 8, 20, 26, 7, fill=door)]


def ic_check(c):
    return [polyline([(-32, 2), (-10, 24), (34, -24)], fill="none", stroke=c, stroke_width=17,
                     stroke_linecap="round", stroke_linejoin="round")]


def ic_cross(c):
    w = dict(stroke=c, stroke_width=17, stroke_linecap="round")
    return [line(-26, -26, 26, 26, **w), line(26, -26, -26, 26, **w)]


def ic_chevron(c, flip):
    pts = [(-12, -30), (16, 0), (-12, 30)]
    if flip:
        pts = [(-x, y) for x, y in pts]
    return [polyline(pts, fill="none", stroke=c, stroke_width=19, stroke_linecap="round", stroke_linejoin="round")]


def round_button(name, size, col, icon, icon_scale=1.0, icon_dx=0.0):
    d = Doc(size, size)
    S = float(size)
    c = S / 2
    R = S * 0.455
    cy = c - S * 0.015
    rim = S * 0.045
    # soft shadow under the button
    d.add(circle(c, cy + S * 0.03, R, fill=col["deep"], opacity=0.3))
    # outer rim with its own light edge
    d.add(circle(c, cy, R, fill=d.lin([(0, col["mid"]), (1, col["dark"])], 0, cy - R, 0, cy + R)))
    # body
    rb = R - rim
    body = d.lin([(0, col["base"]), (0.5, col["mid"]), (1, mix(col["mid"], col["dark"], 0.35))], 0, cy - rb, 0, cy + rb)
    d.add(circle(c, cy, rb, fill=body))
    # deeper bottom crescent for volume
    d.add(path(f"M{f(c - rb * 0.92)} {f(cy + rb * 0.38)} A{f(rb)} {f(rb)} 0 0 0 {f(c + rb * 0.92)} {f(cy + rb * 0.38)} "
               f"Q{f(c)} {f(cy + rb * 0.78)} {f(c - rb * 0.92)} {f(cy + rb * 0.38)} Z", fill=mix(col["mid"], col["dark"], 0.5), opacity=0.45))
    # top gloss
    gy = cy - rb * 0.5
    d.add(ellipse(c, gy, rb * 0.66, rb * 0.34,
                  fill=d.lin([(0, WHITE, 0.85), (1, WHITE, 0.1)], 0, gy - rb * 0.34, 0, gy + rb * 0.34)))
    d.add(circle(c - rb * 0.62, cy - rb * 0.2, rb * 0.07, fill=WHITE, opacity=0.9))
    # icon with a soft drop shadow in the button's own hue
    k = R * 1.16 / 100 * icon_scale
    tr = f"translate({f(c + icon_dx * k)} {f(cy)}) scale({f(k)})"
    tr_s = f"translate({f(c + icon_dx * k)} {f(cy + S * 0.022)}) scale({f(k)})"
    d.add(g(icon(col["deep"]), transform=tr_s, opacity=0.45))
    d.add(g(icon(WHITE), transform=tr))
    d.save(name)


def build():
    round_button("btn_play", 260, PINK, ic_play, 1.05, 4)
    round_button("btn_sound_on", 180, SKY, ic_sound_on)
    round_button("btn_sound_off", 180, SKY, ic_sound_off)
    round_button("btn_rate", 180, BUTTER, ic_star)
    round_button("btn_more", 180, LILAC, ic_more, 0.95)
    round_button("btn_next", 180, MINT, ic_next)
    round_button("btn_back", 180, PEACH, ic_back)
    round_button("btn_home", 180, PINK, lambda c: ic_home(c, PINK["mid"] if c == WHITE else c))
    round_button("btn_yes", 180, MINT, ic_check)
    round_button("btn_no", 180, CORAL, ic_cross)
    round_button("arrow_left", 150, LILAC, lambda c: ic_chevron(c, True))
    round_button("arrow_right", 150, LILAC, lambda c: ic_chevron(c, False))


if __name__ == "__main__":
    build()
