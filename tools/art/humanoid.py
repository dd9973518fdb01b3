"""Body parts of every humanoid rig (the fighter's skins, the grunt, the boss, the laser robot).

Every part is drawn in a side view facing right, in pixels at 100 px per world unit, with its
joint (pivot) where the parent holds it. `JOINTS` lists, per part, the pivot and the points where
children attach, in the part's own canvas (x right, y down). `k` scales a whole rig (the boss).
"""
from svg import Svg, OUTLINE, dark, light, mix, capsule, taper, f

# Canvas size and joints per part, before scaling (px, y down).
PARTS = {
    "head":      {"size": (136, 152), "pivot": (66, 140)},
    "torso":     {"size": (124, 146), "pivot": (60, 126), "neck": (66, 32),
                  "shoulder_front": (62, 44), "shoulder_back": (52, 46),
                  "hip_front": (66, 124), "hip_back": (52, 124)},
    "upper_arm": {"size": (64, 96), "pivot": (32, 24), "elbow": (32, 72)},
    "forearm":   {"size": (68, 110), "pivot": (32, 20), "hand": (34, 82)},
    "thigh":     {"size": (72, 108), "pivot": (36, 26), "knee": (36, 84)},
    "shin":      {"size": (92, 122), "pivot": (34, 20), "sole": (34, 114)},
}

HEAD_DX, HEAD_DY = 10, 26      # the head is drawn in a 0..120 frame shifted into its canvas


def _frame(part, k):
    w, h = PARTS[part]["size"]
    s = Svg(int(round(w * k)), int(round(h * k)))
    if k != 1:
        s.group("scale(%s)" % f(k))
    return s


def _done(s, k):
    if k != 1:
        s.end()
    return s.text()


# ---------------------------------------------------------------------------------------------
# Head
# ---------------------------------------------------------------------------------------------
HEAD = ("M58,100 C36,100 22,84 22,60 C22,34 40,16 64,16 C88,16 104,32 104,56 C104,62 103,66 102,70 "
        "L107,77 C108,80 106,82 102,82 C101,91 94,98 84,100 Z")
CRANIUM = "M22,60 C22,34 40,16 64,16 C88,16 104,32 104,56 L22,60 Z"


def _eye(s, L, x=86, y=55, angry=True):
    s.ellipse(x, y, 8.5, 10.5, L.get("eye_glow", "#ffffff"), OUTLINE, 3)
    s.circle(x + 3, y + 1, 5, L.get("iris", OUTLINE))
    s.circle(x + 4.5, y - 1.5, 1.8, "#ffffff")
    if angry:
        s.path("M%s,%s L%s,%s" % (f(x - 13), f(y - 15), f(x + 12), f(y - 9)), None,
               L.get("brow", OUTLINE), 6)


def _band(s, color, tails=True):
    if tails:
        s.path("M28,52 C14,48 4,54 -4,62 L4,68 C10,62 18,60 28,60 Z", color, OUTLINE, 4)
        s.path("M28,58 C16,66 10,76 8,88 L16,86 C18,76 22,70 30,64 Z", dark(color, 0.2), OUTLINE, 4)
    s.path("M21,50 C40,36 80,30 105,40 L105,52 C80,43 42,49 23,62 Z", color, OUTLINE, 4)
    s.path("M30,47 C50,38 78,35 100,41", None, light(color, 0.45), 3, 0.9)
    if tails:
        s.circle(26, 56, 6, dark(color, 0.15), OUTLINE, 4)


def _hair(s, L):
    st, c = L.get("hair_style"), L.get("hair", "#2b2340")
    if st == "spiky":
        d = ("M100,40 C98,26 86,14 70,12 L78,0 L58,8 L54,-6 L42,10 L26,2 L30,18 L12,18 L24,32 "
             "L6,42 L22,48 L14,62 L28,62 C30,50 36,42 48,38 C64,32 84,36 100,40 Z")
        s.shaded(d, c, (70, 14), 0.86, 4)
    elif st == "mohawk":
        d = ("M32,38 L18,18 L36,22 L30,2 L48,14 L50,-8 L62,10 L72,-4 L76,14 L90,6 L88,24 "
             "C80,20 56,22 32,38 Z")
        s.shaded(d, c, (60, 6), 0.84, 4)
        s.path("M30,44 C24,48 22,56 22,62", None, dark(L["skin"], 0.35), 5, 0.6)
    elif st == "ponytail":
        s.shaded("M26,40 C14,40 2,52 -2,72 C-4,86 4,96 8,100 C12,88 18,76 30,62 Z", c, (20, 50), 0.8, 4)
        d = ("M102,42 C100,24 86,12 64,12 C40,12 24,26 22,46 C22,54 24,60 28,64 C30,50 38,42 52,38 "
             "C70,33 88,38 102,42 Z")
        s.shaded(d, c, (70, 16), 0.86, 4)
        s.path("M42,20 C56,14 74,14 88,22", None, light(c, 0.5), 3, 0.8)
    elif st == "flame":
        d = ("M100,40 C100,28 92,20 84,16 L96,2 L74,8 L70,-10 L56,6 L40,-4 L40,12 L20,6 L28,22 "
             "L6,26 L22,38 L2,50 L22,52 L14,66 L28,62 C30,50 36,42 48,38 C64,32 84,36 100,40 Z")
        s.shaded(d, c, (64, 10), 0.86, 4)
        s.path("M86,30 L82,16 L72,24 L66,8 L58,24 L44,12 L46,30 L30,26 L38,40 C54,32 72,30 86,30 Z",
               L.get("hair2", "#ffd23f"), None)
    elif st == "bun":
        s.shaded("M24,32 C10,24 8,8 22,4 C36,0 44,12 40,24 Z", c, (24, 10), 0.8, 4)
        d = "M102,42 C100,24 86,12 64,12 C40,12 24,26 22,46 C22,54 24,60 28,64 C32,48 60,34 102,42 Z"
        s.shaded(d, c, (70, 16), 0.86, 4)
    elif st == "bald":
        s.path("M46,24 C56,20 70,20 80,24", None, "#ffffff", 5, 0.45)


def head(L, k=1.0, as_svg=False):
    s = _frame("head", k)
    s.group("translate(%d,%d)" % (HEAD_DX, HEAD_DY))
    st = L.get("head_style", "human")
    skin = L["skin"]
    if st == "robot":
        _robot_head(s, L)
    else:
        # Neck: skin (or the suit's colour), outlined on its sides only; the collar hides its end.
        nc = L.get("neck", skin)
        s.rect(45, 88, 28, 30, 0, dark(nc, 0.2))
        s.line(45, 90, 45, 116, OUTLINE, 4)
        s.line(73, 90, 73, 116, OUTLINE, 4)
        base = L.get("mask", skin) if st in ("hood", "luchador", "helmet") else skin
        s.shaded(HEAD, base, (78, 34), 0.85, 5,
                 hl="M78,26 C88,30 96,38 98,48 C92,42 86,36 78,32 Z")
        if st == "hood":
            _hood(s, L)
        elif st == "luchador":
            _luchador(s, L)
        elif st == "helmet":
            _helmet(s, L)
        else:
            _face(s, L)
        _hair(s, L)
        if st == "orc":
            _orc(s, L)
        if st == "boss":
            _boss_helmet(s, L)
        if L.get("band"):
            _band(s, L["band"], L.get("band_tails", True))
    s.end()
    return s if as_svg else _done(s, k)


def _face(s, L):
    skin = L["skin"]
    if L.get("ear") == "pointed":
        s.path("M58,58 C50,50 40,42 26,36 C32,50 40,66 54,72 Z", skin, OUTLINE, 4)
        s.path("M52,60 C46,54 40,50 34,46", None, dark(skin, 0.35), 3)
    else:
        s.ellipse(54, 64, 8, 10.5, skin, OUTLINE, 4)
        s.path("M52,59 C56,60 57,66 54,70", None, dark(skin, 0.35), 3)
    _eye(s, L)
    if L.get("snarl"):
        s.path("M84,90 L90,87 L94,90 L98,87 L102,89", None, OUTLINE, 3.5)
    else:
        s.path("M88,89 Q95,92 100,88", None, OUTLINE, 3.5)
    if L.get("blush", True):
        s.ellipse(92, 75, 6, 3.5, "#ff7a7a", None, 0, 0.35)
    if L.get("beard"):
        s.path("M70,96 C80,104 92,104 100,90 C104,100 100,116 88,122 C80,114 72,106 70,96 Z",
               L["beard"], OUTLINE, 4)


def _hood(s, L):
    # Eye slit showing skin, the rest of the head wrapped in cloth.
    s.path("M60,46 C74,42 92,42 105,46 L104,66 C90,64 74,64 62,67 Z", L["skin"], OUTLINE, 4)
    _eye(s, L, 88, 56)
    s.path("M44,74 C60,70 84,72 101,76", None, dark(L["mask"], 0.3), 3)
    s.path("M36,86 C50,82 66,86 80,96", None, dark(L["mask"], 0.3), 3)
    s.path("M26,44 C30,32 40,24 52,20", None, light(L["mask"], 0.3), 4, 0.8)


def _luchador(s, L):
    a, m = L.get("accent", "#ffd23f"), L["mask"]
    # Flame pattern round the eye, a crest over the top and an open mouth area.
    s.path("M66,36 C76,30 92,32 102,40 L104,58 C102,70 92,72 80,70 C72,70 62,64 60,52 C60,46 62,40 66,36 Z",
           a, OUTLINE, 4)
    s.path("M40,22 C50,16 62,14 74,16 L70,26 C58,24 48,28 42,34 Z", a, OUTLINE, 4)
    s.path("M80,84 C88,82 95,84 98,88 C96,95 90,98 84,97 C80,94 78,88 80,84 Z", L["skin"], OUTLINE, 3.5)
    s.path("M84,91 Q90,93 95,90", None, OUTLINE, 3)
    s.path("M58,50 C60,34 80,26 100,38", None, "#ffffff", 3, 0.9)
    s.ellipse(86, 56, 10, 11, "#ffffff", OUTLINE, 3)
    s.circle(89, 57, 5, OUTLINE)
    s.circle(90.5, 54.5, 1.8, "#ffffff")
    s.path("M50,54 C56,50 56,74 48,76 C40,70 42,58 50,54 Z", light(m, 0.15), OUTLINE, 3)


def _helmet(s, L):
    m, v = L["mask"], L.get("visor", "#3ee0ff")
    s.path("M56,44 C70,40 94,40 106,46 L106,66 C94,70 70,70 58,66 C54,60 54,50 56,44 Z",
           dark(v, 0.45), OUTLINE, 4)
    s.path("M62,48 C74,45 92,45 102,49 L102,60 C90,63 74,63 63,61 Z", v, None)
    s.path("M66,50 L98,50", None, "#ffffff", 3, 0.85)
    s.circle(50, 64, 11, dark(m, 0.2), OUTLINE, 4)
    s.circle(50, 64, 5, L.get("accent", "#ff8a1f"), OUTLINE, 3)
    s.path("M44,16 C52,8 70,6 82,12", None, light(m, 0.5), 4, 0.9)
    s.rect(80, 80, 20, 12, 4, dark(m, 0.25), OUTLINE, 3)
    s.line(84, 83, 84, 89, OUTLINE, 2)
    s.line(90, 83, 90, 89, OUTLINE, 2)
    s.line(96, 83, 96, 89, OUTLINE, 2)


def _orc(s, L):
    skin = L["skin"]
    s.path("M92,96 L98,80 L102,94 Z", "#fff6d8", OUTLINE, 3)  # tusk
    s.path("M70,40 L100,44 L98,50 L72,48 Z", dark(skin, 0.45), OUTLINE, 3)  # heavy brow
    s.path("M40,30 C48,34 52,42 50,50", None, dark(skin, 0.4), 3, 0.8)  # scar


def _boss_helmet(s, L):
    h, g, hn = L.get("helmet", "#3a3f55"), L.get("trim", "#f2c14e"), L.get("horn", "#f4ead2")
    s.path("M42,26 C26,16 14,0 18,-18 C30,-4 42,2 56,12 Z", hn, OUTLINE, 4)     # back horn
    s.path("M84,20 C98,10 106,-4 102,-18 C114,-8 116,10 102,30 Z", hn, OUTLINE, 4)  # front horn
    s.path("M26,-2 C30,4 36,8 42,12 M106,-2 C106,6 104,12 98,18", None, dark(hn, 0.3), 3)
    d = "M18,62 C16,34 36,10 64,10 C90,10 108,28 108,50 L96,50 L94,40 L70,38 L60,52 L22,64 Z"
    s.shaded(d, h, (70, 16), 0.86, 5)
    s.path("M22,58 L60,48 L70,36", None, g, 5)
    s.circle(44, 36, 4, g, OUTLINE, 2)
    s.circle(80, 24, 4, g, OUTLINE, 2)
    s.path("M106,50 L96,50 L96,58", None, OUTLINE, 4)
    s.path("M74,46 L102,54", None, OUTLINE, 7)                       # scowl under the rim
    s.path("M86,98 L90,86 L95,97 Z M96,95 L100,86 L102,93 Z", "#fff6d8", OUTLINE, 3)  # fangs


def _robot_head(s, L):
    m, e = L["mask"], L.get("eye", "#ff3b3b")
    s.rect(48, 88, 22, 30, 0, "#4b5066")
    s.line(48, 90, 48, 116, OUTLINE, 4)
    s.line(70, 90, 70, 116, OUTLINE, 4)
    s.line(66, 12, 60, -6, OUTLINE, 4)
    s.circle(60, -8, 6, e, OUTLINE, 3)
    d = "M26,26 C26,18 32,14 40,14 L94,14 C102,14 106,20 106,28 L106,86 C106,94 100,98 92,98 L40,98 C32,98 26,94 26,86 Z"
    s.shaded(d, m, (86, 26), 0.86, 5)
    s.rect(60, 36, 44, 34, 10, "#22263a", OUTLINE, 4)
    s.circle(86, 53, 12, dark(e, 0.3), None)
    s.circle(86, 53, 8, e, None)
    s.circle(89, 50, 3, "#ffffff")
    s.rect(36, 44, 14, 24, 4, dark(m, 0.3), OUTLINE, 3)
    for y in (80, 86):
        s.line(68, y, 100, y, OUTLINE, 3)
    s.circle(34, 24, 3, dark(m, 0.4))
    s.circle(98, 22, 3, dark(m, 0.4))


# ---------------------------------------------------------------------------------------------
# Torso
# ---------------------------------------------------------------------------------------------
RIGHT = "C104,50 104,82 92,100 C89,106 87,111 86,116"
TORSO = ("M26,40 C30,22 88,20 98,34 " + RIGHT + " L34,116 "
         "C34,104 26,96 24,84 C20,66 20,52 26,40 Z")
HIPS = "M34,118 L88,118 C92,126 90,136 82,140 L40,140 C30,136 28,126 34,118 Z"


def torso(L, k=1.0):
    s = _frame("torso", k)
    kind = L.get("top", "tank")
    c, c2 = L.get("top_color", "#2f80ed"), L.get("top_accent", "#ffffff")
    skin = L["skin"]
    s.shaded(HIPS, L["pants"], (70, 122), 0.84, 5)
    if kind in ("bare",):
        s.shaded(TORSO, skin, (80, 40), 0.86, 5, hl="M78,34 C88,38 94,48 94,60 C88,52 82,44 76,40 Z")
        s.path("M60,60 C70,70 82,70 92,64", None, dark(skin, 0.35), 3.5)
        s.path("M64,80 L86,80 M64,94 L84,94 M74,74 L74,104", None, dark(skin, 0.3), 3)
    elif kind == "tank":
        s.shaded(TORSO, skin, (80, 40), 0.86, 5)
        d = ("M23,56 C34,48 48,46 58,50 C68,46 82,34 96,33 " + RIGHT + " "
             "L34,116 C34,104 26,96 24,84 C22,74 21,64 23,56 Z")
        s.shaded(d, c, (80, 44), 0.86, 4, hl="M84,44 C92,52 94,64 92,76 C88,66 86,56 82,48 Z")
        s.path("M40,80 L80,74", None, c2, 6)
        s.path(TORSO, None, OUTLINE, 5)
    elif kind in ("gi", "robe"):
        s.shaded(TORSO, c, (80, 40), 0.86, 5, hl="M80,36 C90,40 96,50 96,62 C90,54 84,46 78,42 Z")
        s.path("M62,28 C74,44 84,60 88,80", None, dark(c, 0.4), 5)
        s.path("M62,30 L74,30 C80,44 88,58 92,66", None, c2 if kind == "robe" else light(c, 0.25), 6)
        if kind == "robe":   # prayer beads across the chest
            for i in range(7):
                s.circle(50 + i * 6.5, 50 + i * 7.5, 4.5, "#8b4a2b", OUTLINE, 2)
    elif kind == "jacket":
        s.shaded(TORSO, c, (80, 40), 0.86, 5, hl="M80,36 C90,40 96,50 96,62 C90,54 84,46 78,42 Z")
        s.path("M80,34 C94,40 98,62 94,80 L84,84 C86,66 84,48 76,36 Z", c2, OUTLINE, 4)
        s.path("M56,26 L78,34 L70,52 Z", light(c, 0.2), OUTLINE, 4)
        s.path("M40,62 L44,100", None, dark(c, 0.4), 3)
        for y in (56, 70, 84):
            s.circle(80, y, 2.5, "#d8d8e0", OUTLINE, 1.5)
    elif kind == "armor":
        s.shaded(TORSO, c, (80, 40), 0.86, 5)
        s.path("M44,42 C58,34 82,34 92,44 L92,74 C82,84 58,84 44,74 Z", light(c, 0.2), OUTLINE, 4)
        s.circle(72, 58, 11, dark(c2, 0.4), OUTLINE, 4)
        s.circle(72, 58, 6, c2)
        s.circle(74, 55, 2.5, "#ffffff")
        for x, y in ((48, 46), (88, 46), (48, 72), (88, 72)):
            s.circle(x, y, 2.5, dark(c, 0.5))
        s.path("M36,88 L88,88 M36,100 L86,100", None, dark(c, 0.45), 3)
    elif kind == "suit":
        s.shaded(TORSO, c, (80, 40), 0.86, 5, hl="M80,36 C90,40 96,50 96,62 C90,54 84,46 78,42 Z")
        s.path("M26,72 L94,44 L96,58 L28,86 Z", c2, None)
        s.path("M30,96 L90,72 L90,80 L32,104 Z", c2, None)
        s.path(TORSO, None, OUTLINE, 5)
        s.path("M54,28 C62,36 74,36 82,30", None, dark(c, 0.4), 4)
    elif kind == "hoodie":
        s.path("M40,36 C22,30 16,48 22,60 C28,52 34,46 44,44 Z", dark(c, 0.15), OUTLINE, 4)
        s.shaded(TORSO, c, (80, 40), 0.86, 5, hl="M80,36 C90,40 96,50 96,62 C90,54 84,46 78,42 Z")
        s.path("M60,82 L92,82 L88,104 L62,104 Z", dark(c, 0.12), OUTLINE, 4)
        s.path("M78,34 L80,58 M84,34 L88,56", None, c2, 3)
        s.circle(80, 60, 3, c2, OUTLINE, 1.5)
        s.circle(88, 58, 3, c2, OUTLINE, 1.5)
    elif kind == "vest":
        s.shaded(TORSO, skin, (80, 40), 0.86, 5)
        s.path("M60,60 C70,70 82,70 92,64", None, dark(skin, 0.35), 3.5)
        d = "M30,40 C34,28 50,24 60,26 L70,76 L86,116 L34,116 C34,104 28,96 26,84 C22,66 24,50 30,40 Z"
        s.shaded(d, c, (50, 40), 0.86, 4)
        s.path("M58,28 L88,104", None, c2, 7)
        s.path(TORSO, None, OUTLINE, 5)
    elif kind == "robot":
        d = "M30,34 C30,28 36,24 42,24 L88,24 C96,24 100,30 100,38 L96,96 C96,104 90,110 82,110 L42,110 C34,110 30,104 30,96 Z"
        s.shaded(d, c, (84, 34), 0.86, 5)
        s.rect(48, 40, 40, 30, 8, "#22263a", OUTLINE, 4)
        s.rect(54, 46, 10, 6, 2, c2)
        s.rect(54, 56, 22, 6, 2, "#3ee06e")
        s.path("M38,84 L92,84 M40,96 L90,96", None, dark(c, 0.45), 4)
        for x, y in ((38, 32), (92, 32)):
            s.circle(x, y, 3, dark(c, 0.5))
    # Belt over the waist line.
    b = L.get("belt", "#1c1a2e")
    if L.get("big_belt"):
        s.path("M30,104 C50,110 72,110 92,100 L92,120 C72,128 50,128 30,122 Z", b, OUTLINE, 4)
        s.ellipse(76, 113, 12, 10, light(b, 0.4), OUTLINE, 3)
        s.circle(76, 113, 4, "#e63946", OUTLINE, 2)
    elif kind != "robot":
        s.path("M32,106 C52,112 72,112 90,104 L90,118 C72,124 52,124 32,120 Z", b, OUTLINE, 4)
        if L.get("sash_tail"):
            s.path("M36,114 C28,124 24,134 26,142 L34,140 C34,132 38,124 42,118 Z", b, OUTLINE, 3.5)
        else:
            s.rect(70, 106, 12, 14, 3, L.get("buckle", "#f2c14e"), OUTLINE, 3)
    return _done(s, k)


# ---------------------------------------------------------------------------------------------
# Limbs
# ---------------------------------------------------------------------------------------------
def upper_arm(L, k=1.0):
    s = _frame("upper_arm", k)
    sleeve, skin = L.get("sleeve"), L["skin"]
    d = taper(32, 24, 21, 32, 72, 16)
    if L.get("top") == "robot":
        s.shaded(d, L["top_color"], (38, 30), 0.8, 5)
        s.circle(32, 24, 10, "#4b5066", OUTLINE, 4)
        s.line(22, 52, 42, 52, OUTLINE, 3)
        return _done(s, k)
    s.shaded(d, sleeve if L.get("sleeve_len") == "long" else skin, (38, 30), 0.78, 5,
             hl="M42,30 C46,40 46,52 44,60 C40,52 38,40 40,32 Z")
    if sleeve and L.get("sleeve_len") == "short":
        s.path("M12,22 C12,8 52,8 52,22 L52,44 C40,48 24,48 12,44 Z", sleeve, OUTLINE, 4)
        s.path("M14,40 C26,44 40,44 50,40", None, light(sleeve, 0.3), 3)
    if L.get("pad"):
        s.path("M8,32 C6,14 22,6 34,6 C48,6 60,16 58,34 C46,28 22,28 8,32 Z", L["pad"], OUTLINE, 4)
        if L.get("spikes"):
            s.path("M18,16 L14,2 L28,10 Z M38,8 L44,-2 L50,12 Z", L.get("trim", "#f2c14e"), OUTLINE, 3)
    if L.get("armband"):
        s.rect(14, 56, 36, 10, 3, L["armband"], OUTLINE, 3)
    return _done(s, k)


def forearm(L, k=1.0):
    s = _frame("forearm", k)
    skin, glove = L["skin"], L.get("gloves", "#e63946")
    if L.get("top") == "robot":
        s.shaded(taper(32, 20, 15, 32, 60, 13), L["top_color"], (36, 26), 0.8, 5)
        s.circle(32, 20, 8, "#4b5066", OUTLINE, 3)
    else:
        arm = L["sleeve"] if L.get("sleeve_len") == "long" else skin
        s.shaded(taper(32, 20, 15, 32, 62, 13), arm, (36, 26), 0.8, 5)
        if L.get("sleeve_len") == "long":
            s.rect(16, 48, 32, 12, 4, light(arm, 0.2), OUTLINE, 3.5)
        if L.get("wraps"):
            for y in (40, 50):
                s.path("M18,%d L46,%d" % (y, y - 4), None, L["wraps"], 5)
    # The fist: seen from the side, knuckles to the right.
    d = "M14,70 C12,60 20,56 30,56 L44,56 C54,56 58,64 58,74 L58,90 C58,100 50,104 40,104 L28,104 C18,104 12,98 12,88 Z"
    s.shaded(d, glove, (48, 62), 0.82, 5, hl="M46,60 C52,62 55,68 55,76 C51,72 48,66 44,62 Z")
    s.path("M44,70 C50,72 52,78 50,84", None, dark(glove, 0.4), 3)
    s.path("M24,62 C24,74 26,88 30,98", None, dark(glove, 0.3), 3)
    s.rect(14, 52, 38, 12, 5, L.get("cuff", light(glove, 0.35)), OUTLINE, 3.5)
    return _done(s, k)


def thigh(L, k=1.0):
    s = _frame("thigh", k)
    p = L["pants"]
    s.shaded(taper(36, 26, 24, 36, 84, 18), p, (44, 32), 0.8, 5,
             hl="M48,34 C54,46 54,60 52,72 C48,62 46,48 46,38 Z")
    if L.get("stripe"):
        s.path("M20,40 L26,92", None, L["stripe"], 5)
    if L.get("knee_pad"):
        s.ellipse(40, 84, 16, 12, L["knee_pad"], OUTLINE, 4)
    if L.get("pants_rip"):
        s.path("M34,56 L40,50 L44,58 L50,52", None, OUTLINE, 2.5)
    return _done(s, k)


def shin(L, k=1.0):
    s = _frame("shin", k)
    p, sh = L.get("shin", L["pants"]), L.get("shoes", "#ffffff")
    s.shaded(taper(34, 20, 18, 34, 80, 15), p, (42, 26), 0.8, 5,
             hl="M44,28 C48,40 48,54 46,66 C42,56 42,42 42,32 Z")
    if L.get("wraps_legs"):
        for y in (56, 66):
            s.path("M18,%d L50,%d" % (y, y - 4), None, L["wraps_legs"], 5)
    top = L.get("boot_top", 78)
    d = ("M16,%d L50,%d C52,%d 54,84 56,86 C70,88 82,94 84,104 L84,110 C84,114 80,116 76,116 "
         "L18,116 C12,116 10,110 10,104 C10,96 12,86 16,%d Z" % (top, top, top + 2, top))
    s.shaded(d, sh, (60, 88), 0.84, 5, hl="M60,90 C70,92 78,96 80,102 C72,100 64,96 58,94 Z")
    s.path("M10,106 L84,106", None, OUTLINE, 3)
    s.path("M12,110 L82,110", None, L.get("sole", light(sh, 0.5)), 4)
    s.path("M40,%d L46,94 M48,%d L54,92" % (top + 4, top + 6), None, dark(sh, 0.4), 3)
    return _done(s, k)


# Laser robot: the front forearm is a cannon; `fire` is the muzzle.
CANNON = {"size": (86, 132), "pivot": (34, 20), "fire": (38, 124)}


def cannon(L, k=1.0):
    w, h = CANNON["size"]
    s = Svg(int(w * k), int(h * k))
    c = L["top_color"]
    s.shaded(taper(34, 20, 15, 34, 56, 14), c, (40, 26), 0.8, 5)
    s.circle(34, 20, 8, "#4b5066", OUTLINE, 3)
    s.shaded("M12,50 L58,50 C64,50 66,56 66,62 L64,108 L50,124 L26,124 L14,110 L10,62 C10,56 10,50 12,50 Z",
             "#4b5066", (48, 58), 0.84, 5)
    s.rect(22, 62, 30, 36, 6, "#22263a", OUTLINE, 3)
    s.rect(28, 68, 18, 24, 4, L.get("eye", "#ff3b3b"))
    s.rect(31, 71, 5, 18, 2, "#ffb0b0")
    s.rect(24, 112, 28, 12, 3, dark(c, 0.2), OUTLINE, 3)
    s.ellipse(38, 124, 11, 4, L.get("eye", "#ff3b3b"), OUTLINE, 2)
    return s.text()


# Boss cape: hangs from the shoulders behind the body.
CAPE = {"size": (120, 200), "pivot": (78, 14)}


def cape(L, k=1.0):
    w, h = CAPE["size"]
    s = Svg(int(w * k), int(h * k))
    s.group("scale(%s)" % f(k))
    c = L["cape"]
    d = "M66,8 C82,6 96,10 100,20 C96,70 100,130 112,188 C86,196 46,196 8,186 C22,130 36,70 66,8 Z"
    s.shaded(d, c, (90, 30), 0.86, 5)
    s.path("M64,40 C56,90 50,140 42,184 M86,40 C84,100 88,150 96,188", None, dark(c, 0.35), 4)
    s.path("M100,20 C96,70 100,130 112,188", None, light(c, 0.3), 3, 0.8)
    s.end()
    return s.text()


DRAW = {"head": head, "torso": torso, "upper_arm": upper_arm, "forearm": forearm,
        "thigh": thigh, "shin": shin}
