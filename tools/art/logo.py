"""The title: "FISTFALL" drawn as letter paths (no fonts in the art), and the menu backdrop."""
import math
from svg import Svg, OUTLINE, dark, light, mix, f

# Blocky glyphs, 140 tall: (width, outline points, counters). Counters are drawn as dark holes.
def _box(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


GLYPHS = {
    "F": (82, [(0, 0), (82, 0), (82, 30), (34, 30), (34, 56), (72, 56), (72, 86), (34, 86), (34, 140), (0, 140)], []),
    "I": (34, _box(0, 0, 34, 140), []),
    "S": (84, [(0, 0), (84, 0), (84, 30), (34, 30), (34, 55), (84, 55), (84, 140), (0, 140), (0, 110), (50, 110),
               (50, 85), (0, 85)], []),
    "T": (90, [(0, 0), (90, 0), (90, 32), (62, 32), (62, 140), (28, 140), (28, 32), (0, 32)], []),
    "A": (100, [(0, 140), (30, 0), (70, 0), (100, 140), (66, 140), (61, 114), (39, 114), (34, 140)],
          [[(43, 86), (57, 86), (50, 46)]]),
    "L": (80, [(0, 0), (34, 0), (34, 108), (80, 108), (80, 140), (0, 140)], []),
    "G": (88, [(0, 0), (88, 0), (88, 30), (34, 30), (34, 110), (54, 110), (54, 92), (44, 92), (44, 64), (88, 64),
               (88, 140), (0, 140)], []),
    "H": (88, [(0, 0), (34, 0), (34, 54), (54, 54), (54, 0), (88, 0), (88, 140), (54, 140), (54, 86), (34, 86),
               (34, 140), (0, 140)], []),
    "E": (82, [(0, 0), (82, 0), (82, 30), (34, 30), (34, 56), (72, 56), (72, 86), (34, 86), (34, 110), (82, 110),
               (82, 140), (0, 140)], []),
    "V": (100, [(0, 0), (34, 0), (50, 92), (66, 0), (100, 0), (70, 140), (30, 140)], []),
    "B": (84, [(0, 0), (70, 0), (84, 14), (84, 56), (74, 70), (84, 84), (84, 126), (70, 140), (0, 140)],
          [_box(34, 30, 50, 55), _box(34, 85, 50, 110)]),
    "O": (84, _box(0, 0, 84, 140), [_box(34, 30, 50, 110)]),
    "!": (34, [[(0, 0), (34, 0), (29, 82), (5, 82)], _box(4, 114, 30, 140)], []),
    "0": (84, _box(0, 0, 84, 140), [_box(34, 30, 50, 110)]),
    "1": (62, [(10, 0), (46, 0), (46, 110), (62, 110), (62, 140), (0, 140), (0, 110), (14, 110), (14, 36),
               (0, 36), (0, 14)], []),
    "2": (84, [(0, 0), (84, 0), (84, 85), (34, 85), (34, 110), (84, 110), (84, 140), (0, 140), (0, 55), (50, 55),
               (50, 30), (0, 30)], []),
    "3": (84, [(0, 0), (84, 0), (84, 140), (0, 140), (0, 110), (50, 110), (50, 85), (12, 85), (12, 55), (50, 55),
               (50, 30), (0, 30)], []),
    "4": (84, [(0, 0), (34, 0), (34, 60), (50, 60), (50, 0), (84, 0), (84, 140), (50, 140), (50, 90), (0, 90)], []),
    "5": (84, [(0, 0), (84, 0), (84, 30), (34, 30), (34, 55), (84, 55), (84, 140), (0, 140), (0, 110), (50, 110),
               (50, 85), (0, 85)], []),
    "6": (84, [(0, 0), (84, 0), (84, 30), (34, 30), (34, 55), (84, 55), (84, 140), (0, 140)], [_box(34, 85, 50, 110)]),
    "7": (84, [(0, 0), (84, 0), (84, 40), (52, 140), (16, 140), (48, 30), (0, 30)], []),
    "8": (84, _box(0, 0, 84, 140), [_box(34, 30, 50, 55), _box(34, 85, 50, 110)]),
    "9": (84, [(0, 0), (84, 0), (84, 140), (0, 140), (0, 110), (50, 110), (50, 85), (0, 85)], [_box(34, 30, 50, 55)]),
}


def word_width(text, k, gap=12):
    return sum((GLYPHS[c][0] + gap) * k for c in text) - gap * k


def _poly_d(pts, dx, dy, k):
    """Path of one polygon, or of several (a glyph in pieces, like "!")."""
    if pts and isinstance(pts[0], list):
        return " ".join(_poly_d(p, dx, dy, k) for p in pts)
    return "M" + " L".join("%s,%s" % (f(dx + x * k), f(dy + y * k)) for x, y in pts) + " Z"


def _word(s, text, x, y, k, top, bottom, gap=12):
    """Letters in three passes (shadow, thick outline, gradient face) so outlines never overlap faces."""
    layout = []
    for ch in text:
        w, pts, holes = GLYPHS[ch]
        layout.append((x, pts, holes))
        x += (w + gap) * k
    face = s.linear([(0, top), (100, bottom)])
    for lx, pts, _ in layout:
        s.path(_poly_d(pts, lx + 6, y + 12, k), OUTLINE, OUTLINE, 26)
    for lx, pts, _ in layout:
        s.path(_poly_d(pts, lx, y, k), "#ffffff", "#ffffff", 30)
    for lx, pts, _ in layout:
        s.path(_poly_d(pts, lx, y, k), OUTLINE, OUTLINE, 16)
    for lx, pts, holes in layout:
        s.path(_poly_d(pts, lx, y, k), face)
        for hole in holes:
            s.path(_poly_d(hole, lx, y, k), OUTLINE, OUTLINE, 6)
    # a gloss stripe over the tops
    for lx, pts, _ in layout:
        s.path("M%s,%s L%s,%s" % (f(lx + 8 * k), f(y + 10 * k), f(lx + 22 * k), f(y + 10 * k)), None, "#ffffff", 6, 0.8)
    return x


def _fist(s, cx, cy, k):
    s.group("translate(%s,%s) scale(%s)" % (f(cx), f(cy), f(k)))
    s.path("M-60,-36 C-60,-58 -44,-70 -24,-70 L30,-70 C54,-70 66,-56 66,-34 L66,20 C66,44 50,58 26,58 "
           "L-22,58 C-44,58 -60,44 -60,22 Z", "#ff3b5c", OUTLINE, 9)
    s.path("M-30,-68 L-30,-22 M0,-70 L0,-22 M30,-68 L30,-22", None, OUTLINE, 7)
    s.path("M-60,-14 C-36,-22 -8,-16 -4,4 C-2,18 -18,24 -34,20", "#ff6b86", OUTLINE, 8)
    s.path("M-40,-60 C-30,-66 -14,-66 -6,-64", None, "#ffffff", 8, 0.7)
    s.rect(-64, 50, 132, 34, 12, "#ffd23f", OUTLINE, 9)
    s.end()


def logo():
    s = Svg(1100, 420)
    # starburst behind the title
    pts = []
    for i in range(32):
        a = math.pi * 2 * i / 32
        r = 230 if i % 2 == 0 else 160
        pts.append((550 + r * math.cos(a) * 2.1, 220 + r * math.sin(a) * 0.8))
    s.poly(pts, "#ffc233", OUTLINE, 8)
    s.poly([(550 + (x - 550) * 0.82, 220 + (y - 220) * 0.82) for x, y in pts], "#fff3a8")
    _fist(s, 550, 92, 0.8)
    s.group("skewX(-8) translate(40,0)")
    x = _word(s, "FIST", 90, 170, 1.3, "#fff27a", "#ff9f1c")
    _word(s, "FALL", x + 26, 170, 1.3, "#ff8a7a", "#d62828")
    s.end()
    return s


def digit(ch):
    """One numeral in the title's style, for level numbers on banners and tiles."""
    w = GLYPHS[ch][0]
    s = Svg(int(w * 1.0 + 60), 210)
    _word(s, ch, 28, 30, 1.0, "#fff27a", "#ff9f1c")
    return s


def fight():
    """The starburst of a level's opening "开打！" (its caption is drawn with the font over it)."""
    s = Svg(900, 360)
    pts = []
    for i in range(28):
        a = math.pi * 2 * i / 28
        r = 1.0 if i % 2 == 0 else 0.72
        pts.append((450 + 420 * r * math.cos(a), 180 + 170 * r * math.sin(a)))
    s.poly(pts, "#ff3b5c", OUTLINE, 8)
    s.poly([(450 + (x - 450) * 0.84, 180 + (y - 180) * 0.84) for x, y in pts], "#ff7a8f")
    return s


def menu_background():
    W, H = 1920, 1080
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, s.linear([(0, "#2f6fe0"), (60, "#7cc4ff"), (100, "#c9f0ff")]))
    # sun rays from behind the title, turned half a ray so that no edge lies level (two level edges
    # read as one line across the sky)
    cx, cy = 960, 330
    for i in range(18):
        a0 = math.pi * 2 * i / 18 + math.pi / 36
        a1 = a0 + math.pi / 18
        R = 2200
        s.path("M%d,%d L%s,%s L%s,%s Z" % (cx, cy, f(cx + R * math.cos(a0)), f(cy + R * math.sin(a0)),
                                           f(cx + R * math.cos(a1)), f(cy + R * math.sin(a1))), "#ffffff", opacity=0.12)
    s.circle(cx, cy, 260, s.radial([(0, "#ffffff", 0.8), (100, "#ffffff", 0)]))

    def hills(base, terms, color, line):
        pts = [(x, base + sum(a * math.sin(2 * math.pi * k * x / W + p) for a, k, p in terms))
               for x in range(0, W + 1, 24)]
        s.path("M0,%d " % H + " ".join("L%s,%s" % (f(x), f(y)) for x, y in pts) + " L%d,%d Z" % (W, H), color)
        s.path("M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts), None, line, 5)
    hills(760, [(50, 2, 0.3), (24, 5, 1.2)], "#a9dcb0", mix("#a9dcb0", OUTLINE, 0.2))
    hills(850, [(40, 3, 2.1), (18, 7, 0.4)], "#6cc46a", mix("#6cc46a", OUTLINE, 0.3))
    s.rect(0, 960, W, 120, 0, "#5ccf4a")
    s.path("M0,960 L%d,960" % W, None, OUTLINE, 8)
    s.rect(0, 990, W, 90, 0, "#9a6238")
    s.path("M0,990 L%d,990" % W, None, dark("#5ccf4a", 0.35), 5)
    for x, y, r in ((180, 200, 1.0), (1560, 160, 1.2), (1300, 420, 0.7), (420, 480, 0.8)):
        for bx, by, br in ((-60, 10, 40), (-20, -14, 52), (34, -20, 60), (84, 4, 42), (10, 18, 50)):
            s.circle(x + bx * r, y + by * r + 8, br * r, "#b9d8f5")
        for bx, by, br in ((-60, 10, 40), (-20, -14, 52), (34, -20, 60), (84, 4, 42), (10, 18, 50)):
            s.circle(x + bx * r, y + by * r, br * r, "#ffffff")
    return s
