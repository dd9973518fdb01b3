"""Particles and effects: dust, blood, spark, smoke, explosion, hit flash, sparkle, glow and the
laser beam. World units; pivots at the centre (the beam's at its left end, so it stretches in x)."""
import math
from svg import Svg, OUTLINE, dark, light, mix, f


def _star(cx, cy, n, r_out, r_in, rot=0.0):
    pts = []
    for i in range(n * 2):
        a = rot + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def dust():
    s = Svg(76, 52)
    c = "#efe3c8"
    for x, y, r in ((22, 32, 15), (40, 24, 19), (58, 32, 14), (38, 38, 13)):
        s.circle(x, y, r, dark(c, 0.15), mix(c, OUTLINE, 0.35), 3)
    for x, y, r in ((24, 30, 10), (42, 22, 13), (58, 30, 9)):
        s.circle(x, y, r, c)
    return s


def blood():
    s = Svg(30, 40)
    s.path("M15,3 C19,12 26,20 26,27 C26,33 21,37 15,37 C9,37 4,33 4,27 C4,20 11,12 15,3 Z",
           "#e0203e", "#6b0f1f", 3)
    s.ellipse(11, 26, 3, 5, "#ff8a9a")
    return s


def spark():
    s = Svg(60, 60)
    s.circle(30, 30, 26, s.radial([(0, "#fff3a8", 0.9), (100, "#ffd23f", 0)]))
    s.poly(_star(30, 30, 4, 27, 6, -math.pi / 2), "#ffd23f", mix("#ff8a1f", OUTLINE, 0.2), 2.5)
    s.poly(_star(30, 30, 4, 14, 3, -math.pi / 2), "#ffffff")
    return s


def smoke():
    s = Svg(92, 80)
    c = "#a7adc2"
    for x, y, r in ((26, 50, 20), (46, 34, 25), (66, 48, 20), (46, 58, 18)):
        s.circle(x, y, r, dark(c, 0.15), mix(c, OUTLINE, 0.4), 3)
    for x, y, r in ((30, 46, 12), (48, 30, 16), (66, 44, 11)):
        s.circle(x, y, r, light(c, 0.25))
    return s


def explosion():
    s = Svg(230, 230)
    c = (115, 115)
    for x, y, r in ((60, 150, 36), (160, 160, 40), (110, 60, 38), (170, 84, 30), (52, 84, 30)):
        s.circle(x, y, r, "#8a8fa8", mix("#8a8fa8", OUTLINE, 0.4), 4)
    s.poly(_star(*c, 11, 108, 70, 0.2), "#ff5a1f", OUTLINE, 5)
    s.poly(_star(*c, 9, 80, 50, 0.5), "#ffb020", None)
    s.poly(_star(*c, 7, 52, 32, 0.1), "#fff3a8", None)
    s.circle(*c, 22, "#ffffff")
    return s


def hit():
    s = Svg(116, 116)
    for a in range(0, 360, 45):
        r = math.radians(a + 22)
        s.line(58 + 34 * math.cos(r), 58 + 34 * math.sin(r), 58 + 54 * math.cos(r), 58 + 54 * math.sin(r),
               "#ffffff", 6)
    s.poly(_star(58, 58, 8, 44, 20, 0.1), "#fff3a8", OUTLINE, 4)
    s.poly(_star(58, 58, 8, 26, 12, 0.1), "#ffffff")
    return s


def muzzle():
    """The gun's flash, pointing right from the muzzle at its left edge."""
    s = Svg(90, 60)
    s.poly([(4, 30), (34, 6), (40, 22), (86, 30), (40, 38), (34, 54)], "#ffb13b", OUTLINE, 4)
    s.poly([(10, 30), (34, 16), (38, 26), (66, 30), (38, 34), (34, 44)], "#fff3a8")
    s.ellipse(20, 30, 10, 8, "#ffffff")
    return s


def sparkle():
    s = Svg(48, 48)
    s.circle(24, 24, 22, s.radial([(0, "#ffffff", 0.9), (60, "#9ff3ff", 0.4), (100, "#3ee0ff", 0)]))
    s.poly(_star(24, 24, 4, 22, 4, -math.pi / 2), "#e8fdff")
    return s


def glow():
    s = Svg(128, 128)
    s.circle(64, 64, 64, s.radial([(0, "#ffffff", 1), (40, "#ffffff", 0.5), (100, "#ffffff", 0)]))
    return s


def laser_beam():
    """A slice of the beam, 64 x 32 px; repeat or stretch it along x between the two line points."""
    s = Svg(64, 32)
    s.rect(0, 0, 64, 32, 0, s.linear([(0, "#ff2d2d", 0), (30, "#ff2d2d", 0.8), (42, "#ff9a9a"),
                                      (50, "#ffffff"), (58, "#ff9a9a"), (70, "#ff2d2d", 0.8),
                                      (100, "#ff2d2d", 0)]))
    return s


def laser_flare():
    s = Svg(80, 80)
    s.circle(40, 40, 40, s.radial([(0, "#ffffff"), (30, "#ff9a9a", 0.9), (100, "#ff2d2d", 0)]))
    s.poly(_star(40, 40, 6, 36, 6, 0.3), "#ffffff", None, opacity=0.8)
    return s


def dash_streak():
    """Speed lines left behind through a dash: three tapered white-blue streaks, soft at the ends."""
    s = Svg(100, 100)
    for y, x0, x1, w, c in ((30, 8, 92, 9, "#d6ecff"), (50, 0, 100, 13, "#ffffff"), (70, 14, 86, 8, "#bfe0ff")):
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x0), f(y), f((x0 + x1) / 2), f(y - w), f(x1), f(y),
                                                        f((x0 + x1) / 2), f(y + w), f(x0), f(y)),
               c, None, opacity=0.85)
    return s


def build(a):
    for name, fn, pv in (("dust", dust, (0.5, 0.3)), ("blood", blood, (0.5, 0.5)), ("spark", spark, (0.5, 0.5)),
                         ("smoke", smoke, (0.5, 0.5)), ("explosion", explosion, (0.5, 0.5)),
                         ("hit", hit, (0.5, 0.5)), ("sparkle", sparkle, (0.5, 0.5)), ("glow", glow, (0.5, 0.5)),
                         ("laser_flare", laser_flare, (0.5, 0.5)), ("muzzle", muzzle, (0.05, 0.5)),
                         ("dash_streak", dash_streak, (0.5, 0.5))):
        a.add("fx/" + name, "fx/%s.svg" % name, fn(), pv)
    a.add("fx/laser_beam", "fx/laser_beam.svg", laser_beam(), (0, 0.5), tile="x")
