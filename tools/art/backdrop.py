"""Background layers. Each repeats across x (what leaves the right edge comes back at the left),
so a scroller can lay copies side by side. Sizes are pixels; the renderer scales a layer to the
view height and scrolls it with parallax (sky still, far slow, near faster)."""
import math
import random
from svg import Svg, OUTLINE, dark, light, mix, f

W = 2048


def _wave(x, terms):
    return sum(a * math.sin(2 * math.pi * k * x / W + p) for a, k, p in terms)


def _band(s, base_y, terms, color, line=None, step=16, h=None):
    h = h or s.h
    pts = [(x, base_y + _wave(x, terms)) for x in range(0, W + 1, step)]
    d = "M0,%d " % h + " ".join("L%s,%s" % (f(x), f(y)) for x, y in pts) + " L%d,%d Z" % (W, h)
    s.path(d, color)
    if line:
        s.path("M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts), None, line, 4)
    return pts


def _wrapped(W_, x, r, draw):
    """Draw an item at x and, when it crosses an edge, once more on the other side."""
    draw(x)
    if x - r < 0:
        draw(x + W_)
    if x + r > W_:
        draw(x - W_)


def sky(stops):
    s = Svg(256, 1024)
    s.rect(0, 0, 256, 1024, 0, s.linear(stops))
    return s


def sun():
    s = Svg(300, 300)
    s.circle(150, 150, 148, s.radial([(0, "#fff8d0", 0.9), (45, "#ffe88a", 0.5), (100, "#ffe88a", 0)]))
    s.circle(150, 150, 64, "#fff3a8", mix("#ffd23f", OUTLINE, 0.2), 5)
    s.circle(150, 150, 50, "#ffffff", None, opacity=0.55)
    return s


def clouds():
    s = Svg(W, 360)
    rnd = random.Random(7)
    for i in range(7):
        x = 140 + i * 292 + rnd.randint(-40, 40)
        y = 90 + rnd.randint(0, 170)
        k = 0.7 + rnd.random() * 0.6

        def one(x, y=y, k=k):
            blobs = [(-70, 10, 40), (-30, -14, 52), (24, -20, 60), (74, 4, 42), (0, 18, 50)]
            for bx, by, r in blobs:
                s.circle(x + bx * k, y + by * k + 8, r * k, "#b9d8f5")
            for bx, by, r in blobs:
                s.circle(x + bx * k, y + by * k, r * k, "#ffffff")
        _wrapped(W, x, 130 * k, one)
    return s


def far_hills():
    s = Svg(W, 560)
    _band(s, 250, [(60, 2, 0.3), (28, 5, 1.2), (12, 11, 2.0)], "#a9dcb0", mix("#a9dcb0", OUTLINE, 0.18))
    pts = _band(s, 360, [(54, 3, 2.1), (24, 7, 0.4), (10, 13, 1.0)], "#74c777", mix("#74c777", OUTLINE, 0.3))
    # round tree clumps along the front ridge
    rnd = random.Random(3)
    for i in range(0, len(pts), 9):
        x, y = pts[i]
        if rnd.random() < 0.6:
            r = rnd.randint(16, 26)

            def tree(xx, y=y, r=r):
                s.circle(xx, y - r * 0.6, r, "#4fae57", mix("#4fae57", OUTLINE, 0.35), 3)
                s.circle(xx - r * 0.3, y - r * 0.9, r * 0.35, "#7fd184")
            _wrapped(W, x, r, tree)
    s.rect(0, 470, W, 90, 0, "#5fb862")
    return s


def far_city():
    s = Svg(W, 560)
    rnd = random.Random(11)
    for row, (col, win, top, hmin, hmax) in enumerate(
            (("#8e7fc4", "#c9b8ff", 120, 180, 330), ("#5b4b8a", "#ffd96b", 200, 140, 300))):
        x = 0
        while x < W:
            w = rnd.choice((70, 90, 110, 130))
            w = min(w, W - x)
            h = rnd.randint(hmin, hmax)
            y = 560 - h - (40 if row == 0 else 0)
            s.rect(x, y, w, 560 - y, 0, col)
            s.path("M%d,560 L%d,%d L%d,%d L%d,560" % (x, x, y, x + w, y, x + w), None, mix(col, OUTLINE, 0.35), 4)
            if rnd.random() < 0.3:
                s.rect(x + w / 2 - 3, y - 30, 6, 30, 0, col)
            d = ""
            for wy in range(y + 20, 540, 34):
                for wx in range(x + 12, x + w - 18, 24):
                    if rnd.random() < 0.45:
                        d += "M%d,%dh10v14h-10Z" % (wx, wy)
            if d:
                s.path(d, win, opacity=0.9 if row else 0.5)
            x += w
    return s


def near_trees():
    s = Svg(W, 480)
    rnd = random.Random(5)
    leaf, trunk = "#3fae4a", "#7a4b2a"
    for i in range(6):
        x = 170 + i * 340 + rnd.randint(-60, 60)
        h = rnd.randint(220, 300)
        k = h / 260.0

        def tree(x, h=h, k=k):
            s.path("M%s,480 L%s,%s L%s,%s L%s,480 Z" % (f(x - 16 * k), f(x - 10 * k), f(480 - h * 0.6),
                                                       f(x + 10 * k), f(480 - h * 0.6), f(x + 16 * k)),
                   trunk, OUTLINE, 5)
            for bx, by, r in ((-50, -0.55, 56), (46, -0.6, 60), (0, -0.85, 76), (-20, -0.62, 50)):
                s.circle(x + bx * k, 480 + by * h, r * k, dark(leaf, 0.2), OUTLINE, 5)
            for bx, by, r in ((-50, -0.55, 56), (46, -0.6, 60), (0, -0.85, 76)):
                s.circle(x + bx * k + 6, 480 + by * h - 8, r * k * 0.72, leaf)
                s.circle(x + bx * k + 16, 480 + by * h - 20, r * k * 0.25, light(leaf, 0.3))
        _wrapped(W, x, 140, tree)
    for i in range(12):
        x = 60 + i * 170 + rnd.randint(-30, 30)

        def bush(x):
            for bx, r in ((-34, 30), (0, 40), (36, 30)):
                s.circle(x + bx, 470 - r * 0.6, r, "#2f9a3c", OUTLINE, 4)
            s.circle(x - 4, 452, 14, "#56c25f")
        _wrapped(W, x, 70, bush)
    return s


def near_city():
    s = Svg(W, 420)
    c, lamp = "#3a2f5c", "#ffd96b"
    s.rect(0, 360, W, 60, 0, c)
    for x in range(0, W, 32):
        s.rect(x + 4, 300, 8, 64, 3, c)
    s.rect(0, 300, W, 10, 0, c)
    s.rect(0, 330, W, 8, 0, c)
    for i in range(4):
        x = 256 + i * 512

        def post(x):
            s.rect(x - 7, 90, 14, 280, 4, c)
            s.path("M%d,96 C%d,70 %d,70 %d,80" % (x, x + 20, x + 50, x + 56), None, c, 12)
            s.circle(x + 58, 96, 40, s.radial([(0, lamp, 0.6), (100, lamp, 0)]))
            s.path("M%d,80 L%d,80 L%d,102 L%d,102 Z" % (x + 44, x + 72, x + 66, x + 50), lamp)
        _wrapped(W, x, 100, post)
    for i in range(5):
        x = 120 + i * 410

        def crates(x):
            s.rect(x, 290, 70, 70, 6, c)
            s.rect(x + 50, 250, 50, 110, 6, c)
            s.path("M%d,300 L%d,350" % (x + 10, x + 60), None, "#51447f", 5)
        _wrapped(W, x, 110, crates)
    return s


def far_mountains():
    """Snowy peaks in two ranges, the front one darker."""
    s = Svg(W, 560)
    for base, terms, rock, seed in ((230, [(90, 3, 0.2), (40, 7, 1.1), (16, 17, 0.4)], "#9fb3d6", 2),
                                    (330, [(70, 4, 2.3), (30, 9, 0.7), (14, 19, 1.7)], "#6f86b3", 4)):
        pts = _band(s, base, terms, rock, mix(rock, OUTLINE, 0.3))
        # snow caps: the band again, clipped to the top of each peak
        d = ""
        for i in range(1, len(pts) - 1):
            x, y = pts[i]
            if y < pts[i - 1][1] and y <= pts[i + 1][1] and y < base - 10:
                d += "M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z " % (
                    f(x - 60), f(y + 38), f(x), f(y), f(x + 60), f(y + 38), f(x), f(y + 52), f(x - 60), f(y + 38))
        if d:
            s.path(d, "#f4f8ff", mix("#f4f8ff", OUTLINE, 0.25), 3)
    s.rect(0, 470, W, 90, 0, "#dbe7f7")
    return s


def near_pines():
    """Snow-laden pines on a white bank."""
    s = Svg(W, 480)
    rnd = random.Random(9)
    s.path("M0,480 L0,440 Q512,420 1024,440 Q1536,460 2048,440 L2048,480 Z", "#eef5ff", OUTLINE, 4)
    for i in range(9):
        x = 110 + i * 228 + rnd.randint(-50, 50)
        h = rnd.randint(200, 300)

        def pine(x, h=h):
            s.rect(x - 9, 480 - h * 0.25, 18, h * 0.25, 3, "#6a4a34", OUTLINE, 4)
            for k in range(3):
                w = (0.42 - k * 0.1) * h
                yb = 480 - h * (0.2 + k * 0.24)
                yt = yb - h * 0.38
                s.path("M%s,%s L%s,%s L%s,%s Z" % (f(x - w), f(yb), f(x), f(yt), f(x + w), f(yb)),
                       "#2f6b5a", OUTLINE, 5)
                s.path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (f(x - w * 0.8), f(yb - 4), f(x), f(yb - 22),
                                                          f(x + w * 0.8), f(yb - 4), f(x), f(yt + 10)),
                       "#ffffff", None)
        _wrapped(W, x, 140, pine)
    return s


def far_cave():
    """The far wall of a cave: rock columns and faint crystal glints in the dark."""
    s = Svg(W, 560)
    rnd = random.Random(13)
    _band(s, 300, [(40, 5, 0.6), (20, 13, 1.9)], "#2c2238", mix("#2c2238", OUTLINE, 0.4))
    for i in range(14):
        x = 60 + i * 146 + rnd.randint(-30, 30)
        w = rnd.randint(40, 80)

        def column(x, w=w):
            s.path("M%s,560 L%s,%s Q%s,%s %s,%s L%s,560 Z" % (f(x - w / 2), f(x - w / 3), f(160),
                                                              f(x), f(120), f(x + w / 3), f(160), f(x + w / 2)),
                   "#3a2d4a", mix("#3a2d4a", OUTLINE, 0.4), 3)
        _wrapped(W, x, 60, column)
    for i in range(40):
        x, y = rnd.randint(0, W), rnd.randint(200, 520)
        s.circle(x, y, rnd.randint(3, 7), "#7fe6ff", None, opacity=0.5)
    return s


def near_cave():
    """Stalagmites and glowing crystals in front."""
    s = Svg(W, 480)
    rnd = random.Random(17)
    for i in range(10):
        x = 90 + i * 205 + rnd.randint(-40, 40)
        h = rnd.randint(140, 280)
        w = h * 0.35

        def spire(x, h=h, w=w):
            s.path("M%s,480 L%s,%s L%s,480 Z" % (f(x - w / 2), f(x), f(480 - h), f(x + w / 2)),
                   "#4a3b5c", OUTLINE, 5)
            s.path("M%s,480 L%s,%s L%s,480 Z" % (f(x - w / 6), f(x + 2), f(480 - h * 0.7), f(x + w / 3)),
                   "#5d4b72", None)
        _wrapped(W, x, 80, spire)
    for i in range(7):
        x = 200 + i * 290 + rnd.randint(-60, 60)

        def crystal(x):
            s.circle(x, 450, 60, s.radial([(0, "#7fe6ff", 0.35), (100, "#7fe6ff", 0)]))
            for dx, hh, tilt in ((-16, 60, -10), (0, 90, 0), (18, 50, 12)):
                s.path("M%s,480 L%s,%s L%s,%s L%s,480 Z" % (f(x + dx - 10), f(x + dx + tilt - 6), f(480 - hh),
                                                            f(x + dx + tilt + 6), f(480 - hh), f(x + dx + 10)),
                       "#8ef0ff", OUTLINE, 4)
        _wrapped(W, x, 80, crystal)
    return s


def build_themes(a):
    """The backdrops of the snow and cave levels. Drawn after every other picture so that the
    gradient ids of the older files stay as they are."""
    a.add("bg/sky_snow", "bg/sky_snow.svg", sky([(0, "#8fb2e0"), (60, "#c9dcf3"), (100, "#f2f7ff")]),
          (0, 0), space="bg", tile="x")
    a.add("bg/sky_cave", "bg/sky_cave.svg", sky([(0, "#0d0a16"), (60, "#1e1630"), (100, "#34264a")]),
          (0, 0), space="bg", tile="x")
    a.add("bg/far_mountains", "bg/far_mountains.svg", far_mountains(), (0, 0), space="bg", tile="x")
    a.add("bg/near_pines", "bg/near_pines.svg", near_pines(), (0, 0), space="bg", tile="x")
    a.add("bg/far_cave", "bg/far_cave.svg", far_cave(), (0, 0), space="bg", tile="x")
    a.add("bg/near_cave", "bg/near_cave.svg", near_cave(), (0, 0), space="bg", tile="x")


def build(a):
    a.add("bg/sky_day", "bg/sky_day.svg", sky([(0, "#3d8bff"), (55, "#7cc4ff"), (100, "#d6f1ff")]),
          (0, 0), space="bg", tile="x")
    a.add("bg/sky_dusk", "bg/sky_dusk.svg",
          sky([(0, "#2a2260"), (45, "#7a3d8f"), (80, "#ff8a5c"), (100, "#ffd29a")]),
          (0, 0), space="bg", tile="x")
    a.add("bg/sun", "bg/sun.svg", sun(), (0.5, 0.5), space="bg")
    a.add("bg/clouds", "bg/clouds.svg", clouds(), (0, 0), space="bg", tile="x")
    a.add("bg/far_hills", "bg/far_hills.svg", far_hills(), (0, 0), space="bg", tile="x")
    a.add("bg/far_city", "bg/far_city.svg", far_city(), (0, 0), space="bg", tile="x")
    a.add("bg/near_trees", "bg/near_trees.svg", near_trees(), (0, 0), space="bg", tile="x")
    a.add("bg/near_city", "bg/near_city.svg", near_city(), (0, 0), space="bg", tile="x")
