"""The level-complete celebration's pictures (assets/prefabs/LevelComplete.json): the big star
badge that pops up in the middle, the turning rainbow rays behind it, and two confetti pieces.
Particles are drawn square, so every picture here is square; the confetti is white with a pale
edge, for the effects tint it."""
from lib import *

EDGE = "#e4dcf0"  # the confetti's pale edge: tinted, it reads as a darker shade of the piece


def st(color, width):
    return dict(stroke=color, stroke_width=width, stroke_linejoin="round")


def badge():
    """A happy golden star on a pink ribbon, with its two tails and a few twinkles."""
    d = Doc(512, 512)
    d.add(soft_shadow(d, 256, 474, 170, 22))
    # the ribbon's tails hang behind the star, cut in a V
    for s in (-1, 1):
        x0 = 256 + s * 96
        tail = [(x0, 360), (x0 + s * 76, 372), (x0 + s * 96, 470), (x0 + s * 52, 440), (x0 + s * 22, 476)]
        d.add(path(round_poly_d(tail, 8), fill=PINK["mid"], **st(PINK["dark"], 8)))
    # the star
    d.add(path(star_d(256, 236, 214, 118, round_r=34),
               fill=d.lin([(0, BUTTER["base"]), (1, BUTTER["mid"])], 0, 30, 0, 420), **st(BUTTER["dark"], 12)))
    d.add(path(star_d(256, 246, 150, 84, round_r=26), fill=BUTTER["light"], opacity=0.55))
    d.add(ellipse(0, 0, 46, 22, fill=WHITE, opacity=0.7, transform="translate(190 150) rotate(-28)"))
    d.add(circle(236, 118, 10, fill=WHITE, opacity=0.7))
    # a happy face: closed smiling eyes, a wide smile, pink cheeks
    for x in (206, 306):
        d.add(path(f"M{x - 26} 236 Q{x} 206 {x + 26} 236", fill="none", stroke=LILAC["deep"], stroke_width=11,
                   stroke_linecap="round"))
        d.add(ellipse(x + (-14 if x < 256 else 14), 276, 24, 14, fill=PINK["mid"], opacity=0.75))
    d.add(path("M218 282 Q256 330 294 282 Q256 300 218 282 Z", fill=PINK["dark"], **st(LILAC["deep"], 7)))
    # the ribbon across the star's foot
    band = "M92 352 Q256 316 420 352 L430 418 Q256 384 82 418 Z"
    d.add(path(band, fill=d.lin([(0, PINK["base"]), (1, PINK["mid"])], 0, 330, 0, 418), **st(PINK["dark"], 9)))
    d.add(path("M112 372 Q256 342 400 372", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
               stroke_dasharray="2 16", opacity=0.9))
    for x, y in ((176, 378), (256, 366), (336, 378)):
        d.add(path(heart_d(x, y, 26), fill=WHITE, opacity=0.9))
    # twinkles around it
    for x, y, r, c in ((60, 96, 30, BUTTER["mid"]), (456, 70, 24, PINK["mid"]), (470, 262, 18, MINT["mid"]),
                       (40, 270, 16, SKY["mid"]), (110, 20, 12, LILAC["mid"])):
        d.add(path(sparkle_d(x, y, r, r, 0.16), fill=c, **st(WHITE, 3)))
    d.save("celebrate_badge")


def rays():
    """Rainbow rays round a soft middle, fading outwards; the effect turns them."""
    d = Doc(512, 512)
    colours = [PINK["mid"], BUTTER["mid"], MINT["mid"], SKY["mid"], LILAC["mid"], PEACH["mid"]]
    n = 18
    for i in range(n):
        a0 = math.radians(i * 360 / n - 5.5)
        a1 = math.radians(i * 360 / n + 5.5)
        r0, r1 = 40, 254
        pts = [(256 + r0 * math.cos(a0), 256 + r0 * math.sin(a0)), (256 + r1 * math.cos(a0), 256 + r1 * math.sin(a0)),
               (256 + r1 * math.cos(a1), 256 + r1 * math.sin(a1)), (256 + r0 * math.cos(a1), 256 + r0 * math.sin(a1))]
        c = colours[i % len(colours)]
        d.add(path(poly_d(pts), fill=d.rad([(0, c, 0.85), (0.55, c, 0.5), (1, c, 0)], 256, 256, 254)))
    d.add(circle(256, 256, 130, fill=d.rad([(0, WHITE, 0.95), (0.45, BUTTER["light"], 0.7), (1, BUTTER["light"], 0)],
                                           256, 256, 130)))
    d.save("celebrate_rays")


def confetti():
    d = Doc(64, 64)
    d.add(rect(23, 12, 18, 40, 5, fill=WHITE, stroke=EDGE, stroke_width=3))
    d.add(rect(27, 16, 4, 30, 2, fill=EDGE, opacity=0.6))
    d.save("confetti_strip")

    d = Doc(64, 64)
    curl = "M12 44 Q20 24 32 32 Q44 40 52 20"
    d.add(path(curl, fill="none", stroke=EDGE, stroke_width=14, stroke_linecap="round"))
    d.add(path(curl, fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    d.save("confetti_curl")


def build():
    badge()
    rays()
    confetti()


if __name__ == "__main__":
    build()
