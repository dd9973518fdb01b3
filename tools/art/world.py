"""Level pieces: ground tiles, platforms, lift, hazards, door, checkpoint, chest, coin, heart,
pickups and the video badge. World units (100 px = 1 unit); tiles repeat across x seamlessly
(nothing is outlined on a tiled edge)."""
import math
from svg import Svg, OUTLINE, dark, light, mix, f
import weapons

GRASS, DIRT, STONE = "#5ccf4a", "#9a6238", "#8d93ad"
# The ground of each level theme: the cap on top (grass, moss, snow), the soil under it, the slab of
# the floating platforms. The meadow is the default look above.
THEMES = {
    "dusk": {"cap": "#e8973f", "soil": "#5e4a6e", "stone": "#7b6f9a"},
    "snow": {"cap": "#f2f8ff", "soil": "#62789c", "stone": "#a9c4dc"},
    "cave": {"cap": "#3fc2a2", "soil": "#463850", "stone": "#6b5a78"},
}


def _pv(svg, x, y):
    return (x / svg.w, 1 - y / svg.h)


def _scallop(x0, x1, y, n, depth, up=True):
    """Bumpy edge from x0 to x1 made of n round bumps (down-facing drips when up is False)."""
    w = (x1 - x0) / n
    d = ""
    for i in range(n):
        xa, xb = x0 + i * w, x0 + (i + 1) * w
        yy = y - depth if up else y + depth
        d += " Q%s,%s %s,%s" % (f((xa + xb) / 2), f(yy), f(xb), f(y))
    return d


def _stones(s, pts, base):
    for x, y, rx, ry in pts:
        s.ellipse(x, y, rx, ry, dark(base, 0.25), None)
        s.ellipse(x - 1, y - 1.5, rx * 0.7, ry * 0.55, light(base, 0.15), None)


def ground_fill(DIRT=DIRT):
    s = Svg(100, 100)
    s.rect(0, 0, 100, 100, 0, DIRT)
    _stones(s, [(22, 26, 9, 6), (70, 18, 6, 4), (52, 60, 11, 7), (16, 80, 6, 4), (84, 74, 8, 5)], DIRT)
    s.path("M30,44 L38,40 M74,48 L80,52 M40,88 L48,92", None, dark(DIRT, 0.3), 3)
    return s


def ground_top(edge=None, GRASS=GRASS, DIRT=DIRT):
    s = Svg(100, 100)
    x0, x1 = 0, 100
    if edge == "left":
        x0 = 6
    if edge == "right":
        x1 = 94
    body = "M%d,18 L%d,18 L%d,100 L%d,100 Z" % (x0, x1, x1, x0)
    s.path(body, DIRT)
    _stones(s, [(28, 62, 10, 6), (72, 50, 7, 5), (56, 84, 8, 5)], DIRT)
    # grass cap with drips into the dirt
    cap = ("M%d,22" % x0 + _scallop(x0, x1, 22, 5, 8) + " L%d,40" % x1 +
           _scallop(x1, x0, 40, 4, -12, up=True) + " Z")
    s.path(cap, GRASS)
    s.path("M%d,22" % x0 + _scallop(x0, x1, 22, 5, 8), None, OUTLINE, 5)
    s.path("M%d,26" % (x0 + 4) + _scallop(x0 + 4, x1 - 4, 26, 5, 5), None, light(GRASS, 0.4), 3, 0.9)
    s.path("M%d,40" % x1 + _scallop(x1, x0, 40, 4, -12, up=True), None, dark(GRASS, 0.35), 3)
    if edge:
        xe = x0 if edge == "left" else x1
        s.path("M%d,18 L%d,100" % (xe, xe), None, OUTLINE, 6)
    return s


def platform(kind, GRASS=GRASS, STONE=STONE):
    """Floating platform pieces, 1 x 0.64 units: grass on a stone slab."""
    s = Svg(100, 64)
    x0 = 8 if kind == "left" else 0
    x1 = 92 if kind == "right" else 100
    r0 = 14 if kind == "left" else 0
    r1 = 14 if kind == "right" else 0
    slab = "M%d,16 L%d,16 L%d,%d Q%d,56 %d,56 L%d,56 Q%d,56 %d,%d Z" % (
        x0, x1, x1, 56 - r1, x1, x1 - r1, x0 + r0, x0, x0, 56 - r0)
    s.path(slab, STONE)
    s.rect(x0, 40, x1 - x0, 16, 0, dark(STONE, 0.25))
    for x in (20, 60):
        if x0 <= x <= x1 - 10:
            s.path("M%d,24 L%d,40 M%d,40 L%d,56" % (x, x, x + 20, x + 20), None, dark(STONE, 0.35), 3)
    # outline: top/bottom always, ends only on end pieces
    s.path("M%d,56 L%d,56" % (x0 + r0, x1 - r1), None, OUTLINE, 5)
    if kind == "left":
        s.path("M%d,16 L%d,42 Q%d,56 %d,56" % (x0, x0, x0, x0 + r0), None, OUTLINE, 5)
    if kind == "right":
        s.path("M%d,16 L%d,42 Q%d,56 %d,56" % (x1, x1, x1, x1 - r1), None, OUTLINE, 5)
    cap = "M%d,14" % (x0 - (4 if kind == "left" else 0)) + _scallop(x0 - (4 if kind == "left" else 0), x1 + (4 if kind == "right" else 0), 14, 4, 7) + \
          " L%d,26" % (x1 + (4 if kind == "right" else 0)) + _scallop(x1 + (4 if kind == "right" else 0), x0 - (4 if kind == "left" else 0), 26, 3, -9) + " Z"
    s.path(cap, GRASS, OUTLINE if kind != "mid" else None, 4)
    if kind == "mid":
        s.path("M0,14" + _scallop(0, 100, 14, 4, 7), None, OUTLINE, 4)
        s.path("M100,26" + _scallop(100, 0, 26, 3, -9), None, OUTLINE, 3)
    s.path("M%d,18" % (x0 + 6) + _scallop(x0 + 6, x1 - 6, 18, 4, 4), None, light(GRASS, 0.4), 3, 0.9)
    return s


def platform_whole():
    """A complete 3-unit floating platform for solids drawn as one stretched sprite."""
    s = Svg(300, 64)
    for i, k in enumerate(("left", "mid", "right")):
        part = platform(k)
        s.group("translate(%d,0)" % (i * 100))
        s.body.extend(part.body)
        s.end()
    return s


def lift():
    s = Svg(240, 56)
    s.rect(4, 8, 232, 40, 12, "#5a6b8a", OUTLINE, 5)
    s.rect(12, 14, 216, 14, 6, "#ffd23f")
    for i in range(9):
        x = 14 + i * 24
        s.path("M%d,14 L%d,14 L%d,28 L%d,28 Z" % (x, x + 10, x + 4, x - 6), OUTLINE)
    s.rect(12, 14, 216, 14, 6, None, OUTLINE, 3)
    s.rect(12, 32, 216, 8, 4, dark("#5a6b8a", 0.25))
    for x in (22, 120, 218):
        s.circle(x, 38, 4, "#c5cfdf", OUTLINE, 2)
    s.path("M16,12 L224,12", None, light("#5a6b8a", 0.5), 2.5, 0.8)
    return s


def spikes():
    s = Svg(100, 60)
    for i in range(4):
        x = 12.5 + i * 25
        s.path("M%s,44 L%s,6 L%s,44 Z" % (f(x - 11), f(x), f(x + 11)), "#c5cfdf", OUTLINE, 4)
        s.path("M%s,40 L%s,10 L%s,40 Z" % (f(x - 1), f(x), f(x + 8)), "#8d93ad", None)
        s.path("M%s,16 L%s,6 L%s,16 Z" % (f(x - 3.5), f(x), f(x + 3.5)), "#e63946", None)
    s.rect(0, 42, 100, 14, 0, "#4b5066")
    s.path("M0,42 L100,42 M0,56 L100,56", None, OUTLINE, 4)
    for x in (12.5, 37.5, 62.5, 87.5):
        s.circle(x, 49, 3, "#8d93ad")
    return s


def saw():
    s = Svg(124, 124)
    n, R, r = 12, 58, 46
    pts = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + 2 * math.pi / n * 0.6
        pts += [(62 + r * math.cos(a0), 62 + r * math.sin(a0)), (62 + R * math.cos(a1), 62 + R * math.sin(a1))]
    s.poly(pts, "#c5cfdf", OUTLINE, 4)
    s.circle(62, 62, 40, "#a7b0c6", None)
    s.circle(62, 62, 30, None, "#e63946", 6)
    s.circle(62, 62, 12, "#4b5066", OUTLINE, 4)
    s.path("M36,44 C44,32 58,26 72,28", None, "#ffffff", 4, 0.7)
    return s


def door(open_):
    s = Svg(180, 260)
    st = "#9aa0b8"
    arch = "M10,256 L10,90 C10,40 46,8 90,8 C134,8 170,40 170,90 L170,256 Z"
    s.shaded(arch, st, (120, 40), 0.9, 5)
    inner = "M34,256 L34,96 C34,58 58,32 90,32 C122,32 146,58 146,96 L146,256 Z"
    if open_:
        glow = s.radial([(0, "#ffffff"), (35, "#fff3a8"), (75, "#ffb938"), (100, "#ff7a1c")], 50, 60, 60)
        s.path(inner, glow, OUTLINE, 5)
        for i in range(5):
            y = 70 + i * 36
            s.path("M%d,%d C%d,%d %d,%d %d,%d" % (60, y, 80, y - 16, 100, y + 16, 120, y), None, "#ffffff", 4, 0.6)
        s.path("M34,256 L34,100 L18,112 L18,252 Z", "#8b4a2b", OUTLINE, 4)
    else:
        s.path(inner, "#8b4a2b", OUTLINE, 5)
        for x in (62, 90, 118):
            s.line(x, 40 if x == 90 else 48, x, 254, dark("#8b4a2b", 0.4), 4)
        for y in (110, 200):
            s.rect(34, y, 112, 14, 0, "#5a6178", OUTLINE, 3)
            for x in (46, 90, 134):
                s.circle(x, y + 7, 3, "#c5cfdf")
        s.circle(126, 160, 9, None, "#f2c14e", 5)
        s.path("M90,40 C110,40 128,56 134,74", None, light("#8b4a2b", 0.3), 4, 0.8)
    # bricks on the frame
    for (x, y) in ((20, 120), (20, 180), (160, 140), (160, 210), (40, 26), (130, 26), (86, 14)):
        s.path("M%d,%d L%d,%d" % (x - 6, y, x + 6, y), None, dark(st, 0.35), 3)
    s.rect(4, 244, 172, 14, 5, dark(st, 0.2), OUTLINE, 4)
    s.circle(90, 20, 8, "#3ee06e" if open_ else "#e63946", OUTLINE, 3)
    return s


def checkpoint(up):
    s = Svg(130, 270)
    s.rect(28, 28, 12, 232, 5, "#c5cfdf", OUTLINE, 4)
    s.rect(31, 34, 4, 220, 2, "#ffffff", opacity=0.7)
    s.path("M10,266 C10,250 20,244 34,244 C48,244 58,250 58,266 Z", "#5a6178", OUTLINE, 4)
    if up:
        s.circle(34, 22, 18, "#fff3a8", None, opacity=0.55)
        s.circle(34, 22, 11, "#3ee06e", OUTLINE, 4)
        s.circle(31, 19, 3.5, "#ffffff")
        fl = "M40,34 C70,26 90,46 124,36 C112,54 116,70 124,86 C92,96 70,76 40,84 Z"
        s.shaded(fl, "#3ee06e", (90, 44), 0.86, 4)
        s.path("M60,50 L72,62 L92,44", None, "#ffffff", 7)
    else:
        s.circle(34, 22, 11, "#6b7085", OUTLINE, 4)
        fl = "M40,176 C50,178 58,176 66,172 C64,196 68,214 74,236 C64,240 52,238 40,236 Z"
        s.shaded(fl, "#b06a78", (60, 186), 0.84, 4)
        s.path("M48,186 C50,204 52,220 56,232", None, dark("#b06a78", 0.3), 3)
    return s


def chest(open_, ajar=False):
    wood, gold = "#b5652b", "#f2c14e"
    s = Svg(140, 140)
    if open_:
        # lid thrown back: its dark inner face behind the box, then the glowing loot
        s.path("M16,72 L124,72 L116,14 C96,6 44,6 24,14 Z", dark(wood, 0.45), OUTLINE, 5)
        s.path("M26,62 L114,62 L108,22 C92,16 48,16 32,22 Z", dark(wood, 0.6), None)
        s.path("M16,72 L124,72 L116,14 C96,6 44,6 24,14 Z", None, gold, 3)
        glow = s.radial([(0, "#ffffff", 0.95), (55, "#fff3a8", 0.7), (100, "#ffd23f", 0)])
        s.ellipse(70, 66, 60, 34, glow)
        for x, y in ((40, 74), (58, 68), (78, 72), (98, 70), (68, 62), (86, 62), (50, 62)):
            s.ellipse(x, y, 11, 7, gold, OUTLINE, 3)
            s.ellipse(x - 2, y - 2, 5, 2.5, "#fff3a8")
        for x1, y1, x2, y2 in ((70, 40, 70, 20), (44, 46, 30, 30), (96, 46, 110, 30)):
            s.line(x1, y1, x2, y2, "#fff3a8", 5, 0.9)
    s.shaded("M12,74 L128,74 L124,132 L16,132 Z", wood, (100, 80), 0.9, 5)
    s.path("M14,96 L126,96", None, dark(wood, 0.4), 3)
    for x in (14, 122):
        s.rect(x - 2, 74, 10, 58, 2, gold, OUTLINE, 3)
    if open_:
        s.rect(8, 70, 124, 10, 3, gold, OUTLINE, 4)
        s.rect(60, 78, 20, 16, 3, gold, OUTLINE, 3)
    elif ajar:
        # lid lifted on its back hinge: a slit of treasure light under it
        glow = s.radial([(0, "#ffffff", 0.95), (60, "#fff3a8", 0.6), (100, "#ffd23f", 0)])
        s.ellipse(70, 70, 58, 16, glow)
        s.group("rotate(-14 128 74)")
        s.shaded("M10,76 L130,76 L128,50 C110,28 30,28 12,50 Z", wood, (100, 46), 0.9, 5)
        s.rect(8, 70, 124, 12, 3, gold, OUTLINE, 4)
        s.path("M30,46 C50,38 90,38 110,46", None, light(wood, 0.35), 4, 0.8)
        s.end()
        for x1, y1, x2, y2 in ((40, 66, 30, 50), (70, 62, 70, 44)):
            s.line(x1, y1, x2, y2, "#fff3a8", 4, 0.8)
    else:
        s.shaded("M10,76 L130,76 L128,50 C110,28 30,28 12,50 Z", wood, (100, 46), 0.9, 5)
        s.rect(8, 70, 124, 12, 3, gold, OUTLINE, 4)
        s.rect(58, 64, 24, 30, 4, gold, OUTLINE, 4)
        s.path("M70,74 L70,84", None, OUTLINE, 4)
        s.path("M30,46 C50,38 90,38 110,46", None, light(wood, 0.35), 4, 0.8)
    return s


def coin_frame(i, size=64):
    """Frame i of the coin's spin: 0 face on, 1 three-quarter, 2 edge on, 3 three-quarter back."""
    s = Svg(size, size)
    k = size / 64.0
    s.group("scale(%s)" % f(k)) if k != 1 else None
    rx = (28, 20, 7, 20)[i]
    gold, rim = "#ffd23f", "#e09a12"
    if i == 2:
        s.rect(32 - rx, 4, rx * 2, 56, 6, rim, OUTLINE, 4)
        s.rect(30, 8, 3, 48, 1.5, "#fff3a8")
    else:
        s.ellipse(32, 32, rx, 28, rim, OUTLINE, 4)
        s.ellipse(32 + (0 if i == 0 else (2 if i == 1 else -2)), 32, rx * 0.74, 21, gold, None)
        if i == 0:
            s.path("M32,18 L36,28 L46,28 L38,34 L41,44 L32,38 L23,44 L26,34 L18,28 L28,28 Z",
                   "#fff3a8", dark(rim, 0.1), 2.5)
        else:
            s.ellipse(32 + (2 if i == 1 else -2), 32, rx * 0.36, 12, "#fff3a8", None, opacity=0.9)
        s.path("M%s,14 C%s,10 %s,10 %s,12" % (f(32 - rx * 0.5), f(32 - rx * 0.2), f(32 + rx * 0.2),
                                                 f(32 + rx * 0.4)), None, "#ffffff", 3, 0.8)
    if k != 1:
        s.end()
    return s


HEART = ("M40,66 C26,56 6,42 6,24 C6,12 14,4 24,4 C32,4 37,9 40,15 C43,9 48,4 56,4 "
         "C66,4 74,12 74,24 C74,42 54,56 40,66 Z")


def heart():
    s = Svg(80, 72)
    s.shaded(HEART, "#ff3b5c", (52, 18), 0.86, 5)
    s.path("M16,18 C16,12 20,10 24,10", None, "#ffffff", 5, 0.9)
    return s


def _halo(s, cx, cy, r, c):
    g = s.radial([(0, "#ffffff", 0.9), (50, c, 0.5), (100, c, 0)])
    s.circle(cx, cy, r, g)


def pickup(kind):
    """A pickup floats inside a bright bubble so it reads as 'take me' from afar."""
    s = Svg(120, 120)
    c = {"sword": "#3ee0ff", "bow": "#3ee06e", "gun": "#ff8a1f", "skin": "#ff4fa3"}[kind]
    _halo(s, 60, 60, 58, c)
    s.circle(60, 60, 40, mix(c, "#ffffff", 0.55), OUTLINE, 5)
    s.circle(60, 60, 33, None, "#ffffff", 3, 0.8)
    if kind == "skin":
        # a fighter's head silhouette with a swap star: "play as this character"
        s.path("M40,86 C40,68 48,60 60,60 C72,60 80,68 80,86 Z", c, OUTLINE, 4)
        s.circle(60, 46, 14, c, OUTLINE, 4)
        s.path("M46,40 C52,30 68,30 74,40 L74,44 C66,40 54,40 46,44 Z", dark(c, 0.3), OUTLINE, 3)
        s.path("M84,30 L87,38 L95,38 L89,43 L91,51 L84,46 L77,51 L79,43 L73,38 L81,38 Z",
               "#ffd23f", OUTLINE, 2.5)
    else:
        fn = {"sword": weapons.sword, "bow": weapons.bow, "gun": weapons.gun}[kind]
        w, pv, _ = fn()
        k = {"sword": 0.48, "bow": 0.44, "gun": 0.5}[kind]
        rot = {"sword": -45, "bow": 35, "gun": -10}[kind]
        s.group("translate(60,60) rotate(%d) scale(%s) translate(%s,%s)" % (
            rot, f(k), f(-w.w / 2), f(-w.h / 2)))
        s.body.extend(w.body)
        s.defs.extend(w.defs)
        s.end()
    return s


def video_badge():
    s = Svg(76, 56)
    s.rect(4, 4, 68, 48, 14, "#ff3b5c", OUTLINE, 5)
    s.rect(10, 8, 56, 10, 5, "#ffffff", opacity=0.35)
    s.path("M30,16 L52,28 L30,40 Z", "#ffffff", OUTLINE, 3)
    return s


def counter_board():
    """The in-world kill-count board: a dark slate in a wooden frame on two legs."""
    s = Svg(240, 220)
    wood = "#a8643a"
    for x in (56, 168):
        s.rect(x, 120, 16, 98, 4, dark(wood, 0.2), OUTLINE, 4)
    s.shaded("M8,14 L232,14 L232,132 L8,132 Z", wood, (120, 40), 0.9, 5)
    s.rect(26, 30, 188, 86, 8, "#2b3245", OUTLINE, 4)
    s.rect(34, 36, 172, 10, 5, "#ffffff", opacity=0.12)
    for x in (18, 222):
        s.circle(x, 24, 4, "#c5cfdf", OUTLINE, 2)
    return s


def build(a):
    a.add("world/ground_top", "world/ground_top.svg", ground_top(), (0, 0), tile="x")
    a.add("world/ground_top_left", "world/ground_top_left.svg", ground_top("left"), (0, 0))
    a.add("world/ground_top_right", "world/ground_top_right.svg", ground_top("right"), (0, 0))
    a.add("world/ground_fill", "world/ground_fill.svg", ground_fill(), (0, 0), tile="xy")
    for k in ("left", "mid", "right"):
        a.add("world/platform_" + k, "world/platform_%s.svg" % k, platform(k), (0, 0),
              **({"tile": "x"} if k == "mid" else {}))
    a.add("world/platform", "world/platform.svg", platform_whole(), (0.5, 0.5))
    a.add("world/lift", "world/lift.svg", lift(), (0.5, 0.5))
    a.add("world/spikes", "world/spikes.svg", spikes(), (0, 0), tile="x")
    a.add("world/saw", "world/saw.svg", saw(), (0.5, 0.5))
    for o in (False, True):
        sv = door(o)
        a.add("world/door_" + ("open" if o else "closed"), "world/door_%s.svg" % ("open" if o else "closed"),
              sv, (0.5, 0))
    for u in (False, True):
        sv = checkpoint(u)
        a.add("world/checkpoint_" + ("up" if u else "down"), "world/checkpoint_%s.svg" % ("up" if u else "down"),
              sv, _pv(sv, 34, 266))
    for o in (False, True):
        sv = chest(o)
        a.add("world/chest_" + ("open" if o else "closed"), "world/chest_%s.svg" % ("open" if o else "closed"),
              sv, _pv(sv, 70, 132))

    for i in range(4):
        a.add("world/coin_%d" % i, "world/coin_%d.svg" % i, coin_frame(i), (0.5, 0.5))
    a.sequences["world/coin_spin"] = {"frames": ["world/coin_%d" % i for i in (0, 1, 2, 3)], "fps": 10,
                                      "loop": True}
    a.add("world/heart", "world/heart.svg", heart(), (0.5, 0.5))
    for k in ("sword", "bow", "gun", "skin"):
        a.add("world/pickup_" + k, "world/pickup_%s.svg" % k, pickup(k), (0.5, 0.5))
    a.add("world/video_badge", "world/video_badge.svg", video_badge(), (0.5, 0.5))
    a.add("world/counter_board", "world/counter_board.svg", counter_board(), (0.5, 0))


def build_themes(a):
    """The ground pieces of the other level themes, world/<theme>/..., in their own colours."""
    for theme, c in sorted(THEMES.items()):
        d = "world/%s/" % theme
        a.add(d + "ground_top", d + "ground_top.svg", ground_top(None, c["cap"], c["soil"]), (0, 0), tile="x")
        for edge in ("left", "right"):
            a.add(d + "ground_top_" + edge, d + "ground_top_%s.svg" % edge, ground_top(edge, c["cap"], c["soil"]),
                  (0, 0))
        a.add(d + "ground_fill", d + "ground_fill.svg", ground_fill(c["soil"]), (0, 0), tile="xy")
        for k in ("left", "mid", "right"):
            a.add(d + "platform_" + k, d + "platform_%s.svg" % k, platform(k, c["cap"], c["stone"]), (0, 0),
                  **({"tile": "x"} if k == "mid" else {}))


def build_chest_frames(a):
    """The chest's opening frame between closed and open. Drawn after every other picture so that the
    gradient ids of the older files stay as they are."""
    sv = chest(False, ajar=True)
    a.add("world/chest_ajar", "world/chest_ajar.svg", sv, _pv(sv, 70, 132))
