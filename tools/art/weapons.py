"""Weapons held in the fighter's front hand, and their projectiles. All drawn pointing right.

A weapon's pivot is its grip; `grip_angle` (degrees) turns the picture relative to the forearm
that holds it, so that with the arm stretched forward (forearm at +90) the gun and the bow point
forward as drawn, and the sword, held across the fist, points up. `points` are spots on the
picture relative to its pivot, in world units (y up): where shots leave, where the blade ends."""
from svg import Svg, OUTLINE, dark, light, f

PPU = 100.0


def _pt(x, y, pv):
    return [round((x - pv[0]) / PPU, 3), round(-(y - pv[1]) / PPU, 3)]


def sword():
    s = Svg(172, 48)
    steel = s.linear([(0, "#ffffff"), (45, "#d6e6f5"), (55, "#9fb6cf"), (100, "#c8d8ea")])
    s.path("M44,14 L150,16 L168,24 L150,32 L44,34 Z", steel, OUTLINE, 4)
    s.path("M48,24 L152,24", None, "#7f97b3", 2.5)
    s.path("M60,19 L140,20", None, "#ffffff", 2.5, 0.9)
    s.rect(36, 4, 12, 40, 5, "#f2c14e", OUTLINE, 4)
    s.rect(39, 8, 4, 14, 2, light("#f2c14e", 0.5))
    s.rect(12, 17, 26, 14, 5, "#b3202a", OUTLINE, 4)
    for x in (18, 24, 30):
        s.line(x, 18, x + 4, 30, dark("#b3202a", 0.4), 2.5)
    s.circle(9, 24, 7, "#f2c14e", OUTLINE, 4)
    return s, (25, 24), {"tip": (168, 24)}


def gun():
    s = Svg(124, 84)
    body, trim = "#3d4a66", "#ff8a1f"
    s.path("M26,48 L48,48 L44,78 C44,80 42,82 40,82 L22,82 C18,82 16,78 18,74 Z", "#5a3a22", OUTLINE, 4)
    s.path("M24,56 L42,56 M23,64 L40,64 M22,72 L39,72", None, dark("#5a3a22", 0.4), 2.5)
    s.shaded("M10,22 C10,16 14,12 20,12 L96,12 C102,12 104,16 104,22 L104,42 C104,48 100,50 96,50 "
             "L20,50 C14,50 10,46 10,40 Z", body, (80, 18), 0.86, 4)
    s.rect(96, 18, 24, 18, 4, dark(body, 0.2), OUTLINE, 4)
    s.rect(112, 21, 8, 12, 2, trim, OUTLINE, 2.5)
    s.rect(22, 20, 56, 10, 4, trim, OUTLINE, 3)
    s.rect(26, 22, 20, 4, 2, light(trim, 0.5))
    s.path("M48,50 C50,60 58,62 64,58", None, OUTLINE, 4)
    s.circle(88, 34, 5, "#3ee0ff", OUTLINE, 2.5)
    return s, (32, 62), {"muzzle": (122, 27)}


def bow():
    s = Svg(72, 176)
    wood, dk = "#b5652b", "#7a3f17"
    s.line(14, 12, 14, 164, OUTLINE, 5)
    s.line(14, 12, 14, 164, "#f4ead2", 2.5)
    s.path("M12,8 C44,20 64,56 64,88 C64,120 44,156 12,168 L10,158 C36,144 52,116 52,88 "
           "C52,60 36,32 10,18 Z", wood, OUTLINE, 4)
    s.path("M20,18 C40,32 54,56 56,80", None, light(wood, 0.4), 3, 0.9)
    s.rect(50, 74, 18, 28, 5, dk, OUTLINE, 3.5)
    s.line(52, 82, 66, 80, "#f2c14e", 2.5)
    s.line(52, 94, 66, 92, "#f2c14e", 2.5)
    s.circle(12, 10, 5, "#f2c14e", OUTLINE, 3)
    s.circle(12, 166, 5, "#f2c14e", OUTLINE, 3)
    return s, (59, 88), {"nock": (14, 88)}


def arrow():
    s = Svg(116, 26)
    s.line(16, 13, 96, 13, OUTLINE, 8)
    s.line(16, 13, 96, 13, "#c98a4b", 4)
    s.path("M94,5 L114,13 L94,21 L98,13 Z", "#d6e6f5", OUTLINE, 3.5)
    s.path("M4,4 L24,4 L32,13 L24,22 L4,22 L12,13 Z", "#e63946", OUTLINE, 3.5)
    s.line(10, 13, 28, 13, "#ffffff", 2.5)
    return s, (58, 13), {"tip": (114, 13)}


def bullet():
    s = Svg(64, 28)
    glow = s.linear([(0, "#ffd23f", 0), (60, "#ffd23f", 0.7), (100, "#fff6c8", 1)], 0, 0, 100, 0)
    s.path("M2,14 C20,6 34,6 44,8 L44,20 C34,22 20,22 2,14 Z", glow)
    s.ellipse(46, 14, 14, 9, "#ff8a1f", OUTLINE, 3.5)
    s.ellipse(48, 12, 7, 4, "#fff6c8")
    return s, (46, 14), {}


def build(a):
    table = [("sword", sword, 20), ("gun", gun, -90), ("bow", bow, -90), ("arrow", arrow, None),
             ("bullet", bullet, None)]
    for name, fn, grip in table:
        svg, pv, pts = fn()
        extra = {}
        if grip is not None:
            extra["grip_angle"] = grip
        if pts:
            extra["points"] = {k: _pt(x, y, pv) for k, (x, y) in pts.items()}
        a.add("weapon/" + name, "weapons/%s.svg" % name, svg,
              (pv[0] / svg.w, 1 - pv[1] / svg.h), **extra)
