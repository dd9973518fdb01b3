"""Non-humanoid enemies (the crab and the exploding enemy) as small rigs, and the enemy health bar."""
from svg import Svg, OUTLINE, dark, light, f, taper
from rig import BACK_TINT

PPU = 100.0


def _pv(svg, x, y):
    return (x / svg.w, 1 - y / svg.h)


def _off(px, py, jx, jy):
    """Joint (jx, jy) relative to pivot (px, py), both in px y-down, as world units y-up."""
    return [round((jx - px) / PPU, 3), round(-(jy - py) / PPU, 3)]


# ---------------------------------------------------------------------------------------------
# Crab: a wide shell on six legs with two big claws; it faces right like every other character.
# ---------------------------------------------------------------------------------------------
CRAB_SHELL = "#ff6b3d"


def crab_body():
    s = Svg(184, 150)
    s.group("translate(0,14)")   # headroom for the eyes on their stalks
    c = CRAB_SHELL
    # eye stalks (back one first)
    for x, y, t in ((108, 12, 0.25), (134, 16, 0.0)):
        s.path("M%d,62 C%d,48 %d,36 %d,%d" % (x - 8, x - 6, x - 2, x, y + 8), None, OUTLINE, 9)
        s.path("M%d,62 C%d,48 %d,36 %d,%d" % (x - 8, x - 6, x - 2, x, y + 8), None, dark(c, t), 4)
        s.ellipse(x, y, 13, 15, dark("#ffffff", t * 0.6), OUTLINE, 4)
        s.circle(x + 5, y + 2, 6.5, OUTLINE)
        s.circle(x + 7, y - 0.5, 2.2, "#ffffff")
        s.path("M%d,%d L%d,%d" % (x - 13, y - 13, x + 12, y - 6), None, OUTLINE, 5)
    shell = ("M14,96 C10,66 40,44 92,44 C144,44 176,64 172,96 C170,112 150,122 92,122 "
             "C34,122 16,112 14,96 Z")
    s.shaded(shell, c, (120, 54), 0.84, 5, hl="M60,56 C80,50 110,50 130,56 C112,58 82,60 62,64 Z")
    for x, y, r in ((60, 76, 6), (88, 68, 5), (116, 74, 6), (140, 84, 4)):
        s.circle(x, y, r, light(c, 0.35), None)
    s.path("M24,100 C60,110 126,110 164,98", None, dark(c, 0.35), 3.5)
    s.path("M138,104 C146,98 154,98 160,104", None, OUTLINE, 3.5)   # mouth
    s.end()
    return s, (92, 110)


def crab_claw():
    """Arm and pincer; pivot at the shoulder on the left."""
    s = Svg(140, 104)
    c = CRAB_SHELL
    s.shaded(taper(16, 84, 12, 58, 66, 14), c, (40, 70), 0.8, 5)
    d = ("M50,62 C50,42 66,32 86,34 C104,36 124,32 136,46 C128,52 116,54 104,58 L96,64 L104,70 "
         "C116,70 126,72 132,80 C124,92 104,96 88,94 C66,94 50,82 50,62 Z")
    s.shaded(d, c, (96, 42), 0.84, 5, hl="M66,42 C80,36 96,38 108,42 C94,44 80,46 68,50 Z")
    s.path("M114,44 L118,50 M124,42 L128,48", None, dark(c, 0.35), 3)
    return s, (16, 84)


def crab_legs():
    """Three legs of one side, splayed; pivot under the shell's middle."""
    s = Svg(210, 64)
    c = dark(CRAB_SHELL, 0.1)
    for x0, cx, cy, x1 in ((76, 36, -14, 14), (100, 112, -10, 124), (124, 180, -14, 196)):
        d = "M%s,12 Q%s,%s %s,54" % (f(x0), f(cx), f(cy), f(x1))
        s.path(d, None, OUTLINE, 16)
        s.path(d, None, c, 8)
        s.path(d, None, light(c, 0.3), 2.5, 0.7)
        s.circle(x1, 54, 5, dark(c, 0.2), OUTLINE, 3)
    return s, (100, 12)


def build_crab(a):
    body, bp = crab_body()
    claw, cp = crab_claw()
    legs, lp = crab_legs()
    a.add("enemy/crab/body", "enemies/crab/body.svg", body, _pv(body, *bp))
    a.add("enemy/crab/claw", "enemies/crab/claw.svg", claw, _pv(claw, *cp))
    a.add("enemy/crab/legs", "enemies/crab/legs.svg", legs, _pv(legs, *lp))
    # Root: the body's pivot sits so the leg tips (y 80+5 in the legs picture) touch the ground.
    leg_off = _off(bp[0], bp[1], 92, 118)
    feet = leg_off[1] - (59 - lp[1]) / PPU
    a.rigs["enemy/crab"] = {
        "root": "body",
        "parts": [
            {"part": "legs_back", "sprite": "enemy/crab/legs", "parent": "body",
             "offset": _off(bp[0], bp[1], 84, 114), "angle": 0, "z": 0, "tint": BACK_TINT},
            {"part": "claw_back", "sprite": "enemy/crab/claw", "parent": "body",
             "offset": _off(bp[0], bp[1], 126, 104), "angle": 6, "z": 1, "tint": BACK_TINT},
            {"part": "body", "sprite": "enemy/crab/body", "parent": None,
             "offset": [0.0, round(-feet, 3)], "angle": 0, "z": 2},
            {"part": "legs_front", "sprite": "enemy/crab/legs", "parent": "body",
             "offset": leg_off, "angle": 0, "z": 3},
            {"part": "claw_front", "sprite": "enemy/crab/claw", "parent": "body",
             "offset": _off(bp[0], bp[1], 146, 112), "angle": -10, "z": 4},
        ],
        "sockets": {"pincer": {"part": "claw_front", "offset": _off(cp[0], cp[1], 134, 62)},
                    "head_top": {"part": "body", "offset": _off(bp[0], bp[1], bp[0], 4)}},
        "poses": {"snap": {"claw_front": 30, "claw_back": 40, "body": -4}},
    }


# ---------------------------------------------------------------------------------------------
# Exploding enemy: a walking bomb. Its body is pale so the fuse's warning colour, applied as the
# sprite's colour, tints it cleanly (white multiplied by red is red).
# ---------------------------------------------------------------------------------------------
def blast_body():
    s = Svg(160, 170)
    c = "#f4efe2"
    s.rect(58, 14, 44, 26, 8, "#6b7085", OUTLINE, 5)
    s.rect(64, 18, 10, 16, 3, "#9aa0b8")
    d = "M80,30 C124,30 150,62 150,100 C150,140 120,164 80,164 C40,164 10,140 10,100 C10,62 36,30 80,30 Z"
    s.shaded(d, c, (104, 58), 0.86, 5, hl="M104,46 C124,54 138,72 140,92 C128,76 116,62 100,54 Z")
    # stitched seam and warning stripes
    s.path("M20,112 C50,126 110,126 140,112", None, "#b9b4a6", 8)
    s.path("M30,118 L34,110 M50,123 L54,115 M70,125 L74,117 M90,125 L94,117 M110,123 L114,115 "
           "M128,118 L132,110", None, OUTLINE, 3)
    # angry face looking right
    s.ellipse(104, 82, 12, 14, "#ffffff", OUTLINE, 4)
    s.ellipse(130, 84, 9, 13, "#ffffff", OUTLINE, 4)
    s.circle(109, 84, 6, OUTLINE)
    s.circle(134, 86, 5, OUTLINE)
    s.circle(111, 81, 2, "#ffffff")
    s.path("M88,62 L118,72 M124,70 L144,64", None, OUTLINE, 6)
    s.path("M108,106 C116,100 128,100 136,106", None, OUTLINE, 4)
    return s, (80, 100)


def blast_fuse():
    s = Svg(64, 84)
    s.path("M30,80 C24,64 40,56 34,42 C30,32 22,30 24,22", None, OUTLINE, 10)
    s.path("M30,80 C24,64 40,56 34,42 C30,32 22,30 24,22", None, "#c9a27a", 5)
    s.path("M26,14 L30,2 L34,12 L46,6 L40,18 L54,22 L40,26 L44,38 L32,30 L22,40 L24,28 L10,26 "
           "L22,20 L12,10 Z", "#ffd23f", OUTLINE, 3)
    s.circle(30, 20, 6, "#ffffff")
    return s, (30, 80)


def blast_foot():
    s = Svg(64, 44)
    s.shaded("M8,26 C8,12 20,6 34,6 C48,6 58,14 58,26 C58,34 52,38 44,38 L16,38 C10,38 8,34 8,26 Z",
             "#6b7085", (40, 12), 0.82, 5)
    return s, (30, 8)


def build_blast(a):
    body, bp = blast_body()
    fuse, fp = blast_fuse()
    foot, tp = blast_foot()
    a.add("enemy/blast/body", "enemies/blast/body.svg", body, _pv(body, *bp))
    a.add("enemy/blast/fuse", "enemies/blast/fuse.svg", fuse, _pv(fuse, *fp))
    a.add("enemy/blast/foot", "enemies/blast/foot.svg", foot, _pv(foot, *tp))
    foot_off_y = _off(bp[0], bp[1], 0, 156)[1]
    sole = foot_off_y - (38 - tp[1]) / PPU
    a.rigs["enemy/blast"] = {
        "root": "body",
        "skin_parts": ["body"],
        "parts": [
            {"part": "foot_back", "sprite": "enemy/blast/foot", "parent": "body",
             "offset": _off(bp[0], bp[1], 60, 156), "angle": 0, "z": 0, "tint": BACK_TINT},
            {"part": "fuse", "sprite": "enemy/blast/fuse", "parent": "body",
             "offset": _off(bp[0], bp[1], 80, 20), "angle": 0, "z": 1},
            {"part": "body", "sprite": "enemy/blast/body", "parent": None,
             "offset": [0.0, round(-sole, 3)], "angle": 0, "z": 2},
            {"part": "foot_front", "sprite": "enemy/blast/foot", "parent": "body",
             "offset": _off(bp[0], bp[1], 104, 156), "angle": 0, "z": 3},
        ],
        "sockets": {"spark": {"part": "fuse", "offset": _off(fp[0], fp[1], 30, 20)},
                    "head_top": {"part": "body", "offset": _off(bp[0], bp[1], bp[0], 14)}},
        "poses": {"swell": {"body": -6, "fuse": 12}},
    }


# ---------------------------------------------------------------------------------------------
# Enemy health bar, shown over an enemy's head: a frame, and a fill scaled in x from its left end.
# ---------------------------------------------------------------------------------------------
def build_bar(a):
    fr = Svg(128, 28)
    fr.rect(3, 3, 122, 22, 10, "#2b2540", OUTLINE, 4)
    fr.rect(8, 7, 112, 14, 6, "#14121f")
    a.add("enemy/bar_frame", "enemies/bar_frame.svg", fr, (0.0, 0.5),
          points={"fill_at": [0.08, 0.0]})
    fi = Svg(112, 14)
    g = fi.linear([(0, "#ff8a7a"), (45, "#ff3b3b"), (100, "#b3202a")])
    fi.rect(0, 0, 112, 14, 6, g)
    fi.rect(4, 2, 104, 4, 2, "#ffffff", opacity=0.45)
    a.add("enemy/bar_fill", "enemies/bar_fill.svg", fi, (0.0, 0.5))


def build(a):
    build_crab(a)
    build_blast(a)
    build_bar(a)
