"""White, dark-outlined pictograms for the interface, drawn around a centre in a 100 x 100 box
(so a button scales them with one transform)."""
import math
from svg import OUTLINE, dark, light, f

WHITE = "#ffffff"
SW = 6


def _p(s, d, fill=WHITE, sw=SW):
    s.path(d, fill, OUTLINE, sw)


def arrow_left(s):
    _p(s, "M22,50 L54,20 L54,38 L80,38 L80,62 L54,62 L54,80 Z")


def arrow_right(s):
    _p(s, "M78,50 L46,20 L46,38 L20,38 L20,62 L46,62 L46,80 Z")


def jump(s):
    _p(s, "M50,14 L80,44 L62,44 L62,60 L38,60 L38,44 L20,44 Z")
    _p(s, "M28,72 L50,56 L72,72 L72,86 L50,70 L28,86 Z")


def dash(s):
    _p(s, "M86,50 L56,24 L56,40 L38,40 L38,60 L56,60 L56,76 Z")
    for y, x0 in ((36, 12), (50, 6), (64, 12)):
        s.path("M%d,%d L%d,%d" % (x0, y, 28, y), None, OUTLINE, 12)
        s.path("M%d,%d L%d,%d" % (x0, y, 28, y), None, WHITE, 5)


def fist(s):
    s.rect(14, 34, 72, 56, 18, WHITE, OUTLINE, SW)
    for i in range(4):
        s.rect(14 + i * 18, 12, 18, 40, 9, WHITE, OUTLINE, 5)
    s.rect(10, 50, 52, 20, 10, WHITE, OUTLINE, 5)
    s.path("M30,78 L70,78", None, "#d6dcea", 5)


def sword(s):
    _p(s, "M30,70 L70,16 C76,12 84,10 88,12 C90,16 88,24 84,30 L30,70 Z", "#e8f3ff")
    s.path("M36,64 L80,22", None, "#9fb6cf", 3)
    _p(s, "M20,58 L42,80 L36,86 L14,64 Z", "#ffd23f")
    _p(s, "M24,78 L14,88", WHITE, 10)
    s.circle(12, 90, 6, "#ffd23f", OUTLINE, 4)


def gun(s):
    _p(s, "M12,34 C12,28 16,26 22,26 L78,26 L80,22 L90,22 L90,46 L44,46 L38,78 L18,78 L24,46 "
          "C16,46 12,42 12,38 Z")
    s.path("M44,46 C46,56 52,58 58,54", None, OUTLINE, 5)
    s.rect(30, 31, 36, 7, 3, "#ff8a1f")


def bow(s):
    _p(s, "M26,12 C64,18 86,44 88,84 L78,86 C76,52 56,30 24,24 Z")
    s.line(24, 18, 84, 86, OUTLINE, 4)
    _p(s, "M14,88 L68,34", WHITE, 0)
    s.path("M14,88 L64,38", None, OUTLINE, 8)
    s.path("M14,88 L64,38", None, WHITE, 3)
    _p(s, "M58,30 L74,26 L70,42 Z")
    _p(s, "M10,80 L20,90 L12,96 L4,86 Z", "#ff3b5c", 4)


def pause(s):
    s.rect(28, 22, 16, 56, 5, WHITE, OUTLINE, SW)
    s.rect(56, 22, 16, 56, 5, WHITE, OUTLINE, SW)


def home(s):
    _p(s, "M50,14 L88,48 L76,48 L76,84 L58,84 L58,62 L42,62 L42,84 L24,84 L24,48 L12,48 Z")


def restart(s):
    s.path("M74,36 C66,22 48,18 34,26 C20,34 16,52 22,66 C30,82 50,88 66,80", None, OUTLINE, 20)
    s.path("M74,36 C66,22 48,18 34,26 C20,34 16,52 22,66 C30,82 50,88 66,80", None, WHITE, 9)
    _p(s, "M62,40 L88,42 L84,16 Z")


def next_(s):
    _p(s, "M20,22 L54,50 L20,78 Z")
    _p(s, "M48,22 L82,50 L48,78 Z")


def zoom(s, level):
    s.circle(42, 42, 26, "#bfe8ff", OUTLINE, SW)
    s.path("M62,62 L84,84", None, OUTLINE, 18)
    s.path("M62,62 L84,84", None, WHITE, 8)
    for i in range(level + 1):
        x = 42 + (i - level / 2.0) * 12
        s.rect(x - 4, 34, 8, 16, 2, OUTLINE)


def close(s):
    for d in ("M26,26 L74,74", "M74,26 L26,74"):
        s.path(d, None, OUTLINE, 24)
    for d in ("M26,26 L74,74", "M74,26 L26,74"):
        s.path(d, None, WHITE, 12)


def gear(s):
    pts = []
    for i in range(32):   # eight teeth: two points out, two points in
        a = math.pi * 2 * (i + 0.5) / 32
        r = 42 if (i // 2) % 2 == 0 else 31
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.poly(pts, WHITE, OUTLINE, SW)
    s.circle(50, 50, 13, "#9aa0b8", OUTLINE, SW)


def speaker(s):
    _p(s, "M14,38 L30,38 L50,20 L50,80 L30,62 L14,62 Z")


def waves(s):
    for r in (16, 30):
        d = "M%s,%s A%d,%d 0 0 1 %s,%s" % (f(56 + r * 0.5), f(50 - r * 0.87), r, r, f(56 + r * 0.5), f(50 + r * 0.87))
        s.path(d, None, OUTLINE, 14)
        s.path(d, None, WHITE, 5)


def note(s):
    _p(s, "M38,22 L80,12 L80,66 C80,76 70,80 62,78 C54,76 52,68 56,62 C60,56 68,56 70,58 L70,30 "
          "L48,36 L48,74 C48,84 38,88 30,86 C22,84 20,76 24,70 C28,64 36,64 38,66 Z")


def phone(s):
    s.rect(32, 14, 36, 72, 9, WHITE, OUTLINE, SW)
    s.rect(38, 22, 24, 48, 3, "#bfe8ff")
    s.circle(50, 78, 3.5, OUTLINE)


def buzz(s):
    for x0 in (18, 82):
        d = "M%d,30 L%d,40 L%d,50 L%d,60 L%d,70" % (x0, x0 + (6 if x0 < 50 else -6), x0, x0 + (6 if x0 < 50 else -6), x0)
        s.path(d, None, OUTLINE, 11)
        s.path(d, None, WHITE, 4)


def slash(s):
    s.path("M18,84 L82,16", None, OUTLINE, 20)
    s.path("M18,84 L82,16", None, "#ff3b5c", 9)


def shield(s):
    _p(s, "M50,10 C62,18 74,20 86,20 C86,54 76,76 50,92 C24,76 14,54 14,20 C26,20 38,18 50,10 Z")
    s.path("M34,50 L46,62 L68,38", None, "#22b573", 9)


def star(s, fill="#ffd23f"):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        r = 44 if i % 2 == 0 else 20
        pts.append((50 + r * math.cos(a), 54 + r * math.sin(a)))
    s.poly(pts, fill, OUTLINE, SW)


def lock(s, body="#ffd23f"):
    s.path("M32,46 L32,32 C32,20 40,12 50,12 C60,12 68,20 68,32 L68,46", None, OUTLINE, 18)
    s.path("M32,46 L32,32 C32,20 40,12 50,12 C60,12 68,20 68,32 L68,46", None, "#c5cfdf", 8)
    s.rect(20, 42, 60, 48, 10, body, OUTLINE, SW)
    s.circle(50, 60, 7, OUTLINE)
    s.rect(47, 62, 6, 14, 2, OUTLINE)
    s.rect(26, 48, 48, 8, 4, light(body, 0.5))


def check(s):
    s.path("M20,52 L40,72 L80,28", None, OUTLINE, 24)
    s.path("M20,52 L40,72 L80,28", None, "#3ee06e", 12)


def play(s):
    _p(s, "M32,18 L82,50 L32,82 Z")


def skull(s):
    _p(s, "M50,12 C72,12 86,28 86,48 C86,60 80,68 72,72 L72,86 L28,86 L28,72 C20,68 14,60 14,48 "
          "C14,28 28,12 50,12 Z")
    s.ellipse(36, 50, 10, 11, OUTLINE)
    s.ellipse(64, 50, 10, 11, OUTLINE)
    s.path("M46,66 L50,58 L54,66 Z", OUTLINE)
    s.path("M40,78 L40,86 M50,78 L50,86 M60,78 L60,86", None, OUTLINE, 4)


def heart(s, fill="#ff3b5c"):
    _p(s, "M50,86 C34,74 12,58 12,36 C12,22 22,14 34,14 C42,14 47,19 50,25 C53,19 58,14 66,14 "
          "C78,14 88,22 88,36 C88,58 66,74 50,86 Z", fill)
    s.path("M24,30 C24,24 28,22 32,22", None, WHITE, 5)


def plus(s, cx=74, cy=74):
    s.path("M%d,%d L%d,%d M%d,%d L%d,%d" % (cx - 12, cy, cx + 12, cy, cx, cy - 12, cx, cy + 12), None, OUTLINE, 16)
    s.path("M%d,%d L%d,%d M%d,%d L%d,%d" % (cx - 12, cy, cx + 12, cy, cx, cy - 12, cx, cy + 12), None, "#3ee06e", 7)


def up_arrow(s, cx=74, cy=70):
    _p(s, "M%d,%d L%d,%d L%d,%d L%d,%d L%d,%d L%d,%d L%d,%d Z" % (
        cx, cy - 22, cx + 16, cy - 4, cx + 7, cy - 4, cx + 7, cy + 18, cx - 7, cy + 18, cx - 7, cy - 4,
        cx - 16, cy - 4), "#3ee06e", 5)


def video(s):
    s.rect(10, 24, 58, 52, 10, WHITE, OUTLINE, SW)
    _p(s, "M68,42 L90,28 L90,72 L68,58 Z")
    _p(s, "M30,38 L50,50 L30,62 Z", "#ff3b5c", 4)
