"""Interface art, in pixels of a 1920 x 1080 canvas: round control buttons, small icon buttons,
toggles, bars, panels, wide button backgrounds, level tiles, badges and the logo. Captions and
numbers are drawn with the font at run time, never here. `slice` gives nine-slice borders
(left, top, right, bottom px) for pictures that stretch."""
import math
from svg import Svg, OUTLINE, dark, light, mix, f
import icons
import logo

UI_SW = 8


def _round_button(color, icon, size=180, icon_scale=1.0):
    s = Svg(size, size)
    c = size / 2.0
    r = c - 8
    s.circle(c, c + 6, r, dark(color, 0.5), OUTLINE, UI_SW)            # lip
    s.circle(c, c, r, s.linear([(0, light(color, 0.3)), (100, color)]), OUTLINE, UI_SW)
    s.circle(c, c + 4, r - 14, dark(color, 0.12))
    s.circle(c, c, r - 16, color)
    s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(c - r + 22), f(c - 8), f(r - 22), f(r - 22), f(c + r - 22),
                                          f(c - 8)), None, "#ffffff", 7, 0.45)
    k = (size / 180.0) * 0.95 * icon_scale
    s.group("translate(%s,%s) scale(%s) translate(-50,-50)" % (f(c), f(c), f(k)))
    icon(s)
    s.end()
    return s


def _square_button(color, icon, size=128):
    s = Svg(size, size)
    m = 6
    s.rect(m, m + 6, size - 2 * m, size - 2 * m - 4, 30, dark(color, 0.5), OUTLINE, UI_SW)
    s.rect(m, m, size - 2 * m, size - 2 * m - 6, 30, s.linear([(0, light(color, 0.3)), (100, color)]),
           OUTLINE, UI_SW)
    s.rect(m + 12, m + 8, size - 2 * m - 24, 14, 7, "#ffffff", opacity=0.35)
    k = size / 128.0 * 0.72
    s.group("translate(%s,%s) scale(%s) translate(-50,-50)" % (f(size / 2), f(size / 2 - 3), f(k)))
    icon(s)
    s.end()
    return s


def _wide(color, w=380, h=130):
    s = Svg(w, h)
    s.rect(6, 14, w - 12, h - 20, 40, dark(color, 0.45), OUTLINE, UI_SW)
    s.rect(6, 6, w - 12, h - 22, 40, s.linear([(0, light(color, 0.35)), (55, color), (100, dark(color, 0.08))]),
           OUTLINE, UI_SW)
    s.rect(28, 16, w - 56, 18, 9, "#ffffff", opacity=0.35)
    return s


def panel():
    s = Svg(900, 640)
    s.rect(8, 20, 884, 612, 56, dark("#2b2f57", 0.2), OUTLINE, UI_SW)
    s.rect(8, 8, 884, 612, 56, "#fff6e6", OUTLINE, UI_SW)
    s.path("M8,64 C8,32 32,8 64,8 L836,8 C868,8 892,32 892,64 L892,112 L8,112 Z",
           s.linear([(0, "#5aa2ff"), (100, "#2f6fe0")]), OUTLINE, UI_SW)
    s.rect(40, 20, 820, 16, 8, "#ffffff", opacity=0.35)
    s.rect(32, 136, 836, 456, 36, "#f4e6cc")
    return s


def bar(kind):
    """Player (heart) or boss (skull) bar frame, and its fill (pivot at its left end)."""
    w = 560 if kind == "health" else 900
    s = Svg(w, 80)
    s.rect(56, 16, w - 64, 48, 24, "#2b2540", OUTLINE, UI_SW)
    s.rect(66, 24, w - 84, 32, 16, "#14121f")
    s.circle(42, 40, 34, "#ff3b5c" if kind == "health" else "#9b5cf7", OUTLINE, UI_SW)
    s.group("translate(42,40) scale(0.5) translate(-50,-50)")
    (icons.heart if kind == "health" else icons.skull)(s)
    s.end()
    fw = w - 84
    fi = Svg(fw, 32)
    top, bot = ("#7dff8a", "#1fae4b") if kind == "health" else ("#ff7ab8", "#b3202a")
    fi.rect(0, 0, fw, 32, 16, fi.linear([(0, top), (100, bot)]))
    fi.rect(10, 4, fw - 20, 8, 4, "#ffffff", opacity=0.45)
    return s, fi, [66, 0]


def coin_icon():
    s = Svg(84, 84)
    s.circle(42, 42, 36, "#e09a12", OUTLINE, UI_SW)
    s.circle(42, 42, 26, "#ffd23f")
    s.path("M42,24 L47,36 L60,36 L50,44 L54,57 L42,49 L30,57 L34,44 L24,36 L37,36 Z", "#fff3a8",
           dark("#e09a12", 0.1), 3)
    s.path("M24,26 C28,20 34,16 42,16", None, "#ffffff", 5, 0.8)
    return s


def pill():
    s = Svg(280, 80)
    s.rect(4, 4, 272, 72, 36, "#14121f", None, opacity=0.55)
    s.rect(4, 4, 272, 72, 36, None, "#ffffff", 4, 0.35)
    return s


def level_tile(state, boss=False):
    size = 200 if boss else 160
    s = Svg(size, size + 10)
    color = {"unlocked": "#3d8bff", "current": "#ffc233", "locked": "#9aa0b8"}[state]
    if boss and state != "locked":
        color = "#e63946"
    m = 8
    if state == "current":
        s.rect(0, 0, size, size, 40, "#fff3a8", opacity=0.7)
    s.rect(m, m + 8, size - 2 * m, size - 2 * m, 32, dark(color, 0.45), OUTLINE, UI_SW)
    s.rect(m, m, size - 2 * m, size - 2 * m, 32, s.linear([(0, light(color, 0.35)), (100, color)]),
           OUTLINE, UI_SW)
    s.rect(m + 16, m + 10, size - 2 * m - 32, 16, 8, "#ffffff", opacity=0.35)
    c = size / 2.0
    if boss:
        s.group("translate(%s,%s) scale(%s) translate(-50,-50)" % (f(c), f(c - 6), f(size / 100 * 0.5)))
        icons.skull(s)
        s.end()
    if state == "locked":
        # A small lock in the corner leaves the middle to the level's number.
        k = 0.42 if boss else 0.3
        s.group("translate(%s,%s) scale(%s) translate(-50,-50)" % (
            f(c + size * (0.22 if boss else 0.26)), f(c + size * (0.2 if boss else 0.22)), f(size / 100 * k)))
        icons.lock(s, "#c5cfdf")
        s.end()
    elif state == "current":
        for i, x in enumerate((c - 34, c, c + 34)):
            s.group("translate(%s,%s) scale(0.28) translate(-50,-50)" % (f(x), f(size - 26 - (6 if i == 1 else 0))))
            icons.star(s)
            s.end()
    return s


def toggle_button(color, draw_icon, on):
    def icon(s):
        draw_icon(s)
        if not on:
            icons.slash(s)
    return _square_button(color if on else "#9aa0b8", icon)


def icon_only(draw, size=120, **kw):
    s = Svg(size, size)
    s.group("scale(%s)" % f(size / 100.0))
    draw(s, **kw) if kw else draw(s)
    s.end()
    return s


def banner(color="#e63946"):
    s = Svg(920, 200)
    for x0, sgn in ((0, 1), (920, -1)):
        s.path("M%d,60 L%d,60 L%d,170 L%d,170 L%d,115 Z" % (
            x0 + sgn * 4, x0 + sgn * 130, x0 + sgn * 130, x0 + sgn * 4, x0 + sgn * 44), dark(color, 0.35), OUTLINE, UI_SW)
    s.path("M100,20 L820,20 L820,150 L100,150 Z", s.linear([(0, light(color, 0.3)), (100, color)]), OUTLINE, UI_SW)
    s.rect(120, 34, 680, 16, 8, "#ffffff", opacity=0.35)
    return s


def level_title(words, color="#e63946", centre=460):
    """A level's opening picture: its words in the title's letters on the banner, centred on `centre`
    (the level's number right of the middle: the caption "关卡" is drawn with the font on its left)."""
    s = banner(color)
    k, space = 0.68, 44
    total = sum(logo.word_width(w, k) for w in words) + space * (len(words) - 1)
    x = centre - total / 2
    for w in words:
        x = logo._word(s, w, x, 36, k, "#fff27a", "#ff9f1c") - 12 * k + space
    return s


def burst():
    s = Svg(560, 400)
    pts = []
    for i in range(28):
        a = math.pi * 2 * i / 28
        r = 190 if i % 2 == 0 else 130
        pts.append((280 + r * math.cos(a), 200 + r * math.sin(a) * 0.95))
    s.poly(pts, "#ffc233", OUTLINE, UI_SW)
    pts2 = [(280 + (x - 280) * 0.75, 200 + (y - 200) * 0.75) for x, y in pts]
    s.poly(pts2, "#fff3a8")
    return s


def skin_card(selected):
    s = Svg(220, 270)
    c = "#ffc233" if selected else "#5aa2ff"
    s.rect(8, 14, 204, 248, 30, dark(c, 0.45), OUTLINE, UI_SW)
    s.rect(8, 8, 204, 244, 30, s.linear([(0, light(c, 0.4)), (100, c)]), OUTLINE, UI_SW)
    s.rect(22, 22, 176, 176, 22, "#fff6e6", OUTLINE, 5)
    s.rect(34, 30, 152, 14, 7, "#ffffff", opacity=0.6)
    return s


def joystick():
    b = Svg(280, 280)
    b.circle(140, 140, 132, "#14121f", None, opacity=0.35)
    b.circle(140, 140, 132, None, "#ffffff", 6, 0.5)
    for a in range(4):
        r = math.radians(a * 90)
        x, y = 140 + 106 * math.cos(r), 140 + 106 * math.sin(r)
        b.circle(x, y, 8, "#ffffff", None, opacity=0.5)
    k = Svg(130, 130)
    k.circle(65, 68, 56, dark("#3d8bff", 0.5), OUTLINE, UI_SW)
    k.circle(65, 62, 56, k.linear([(0, light("#3d8bff", 0.35)), (100, "#3d8bff")]), OUTLINE, UI_SW)
    k.ellipse(54, 44, 22, 12, "#ffffff", opacity=0.4)
    return b, k


def skin_icon(L):
    """The skin's head on a round badge, for the skin panel's buttons."""
    import humanoid
    h = humanoid.head(L, as_svg=True)
    s = Svg(160, 160)
    c = L["badge"]
    s.circle(80, 84, 72, dark(c, 0.45), OUTLINE, UI_SW)
    s.circle(80, 80, 72, s.linear([(0, light(c, 0.55)), (100, light(c, 0.15))]), OUTLINE, UI_SW)
    s.defs.extend(h.defs)
    s.group("translate(80,88) scale(1.1) translate(-72,-82)")
    s.body.extend(h.body)
    s.end()
    return s


def focus_ring():
    """The keyboard and gamepad focus: a bright rounded frame that stretches around any button."""
    s = Svg(120, 120)
    s.rect(6, 6, 108, 108, 34, None, "#14121f", 14, 0.55)
    s.rect(6, 6, 108, 108, 34, None, "#ffe14d", 8)
    s.rect(14, 14, 92, 92, 28, None, "#ffffff", 3, 0.7)
    return s


def skill_bar():
    """The upgrade panel's four-step bar: a dark track with three step marks, and its green fill."""
    w, h = 520, 56
    s = Svg(w, h)
    s.rect(4, 6, w - 8, h - 8, 24, "#2b2540", OUTLINE, UI_SW)
    s.rect(14, 14, w - 28, h - 24, 14, "#14121f")
    fw, fh = w - 28, h - 24
    fi = Svg(fw, fh)
    fi.rect(0, 0, fw, fh, 14, fi.linear([(0, "#b8ff6a"), (100, "#22b573")]))
    fi.rect(10, 4, fw - 20, 7, 3, "#ffffff", opacity=0.45)
    for i in (1, 2, 3):
        x = 14 + fw * i / 4.0
        fi.rect(x - 14 - 2, 0, 4, fh, 0, "#14121f", opacity=0.35)
    return s, fi


def dim():
    s = Svg(16, 16)
    s.rect(0, 0, 16, 16, 0, "#0b0a14", opacity=0.65)
    return s


def build(a):
    def add(name, svg, pivot=(0.5, 0.5), **kw):
        a.add("ui/" + name, "ui/%s.svg" % name, svg, pivot, space="ui", **kw)

    # in-level controls
    for name, color, icon in (("btn_left", "#3d8bff", icons.arrow_left), ("btn_right", "#3d8bff", icons.arrow_right),
                              ("btn_jump", "#3ee06e", icons.jump), ("btn_dash", "#ff7a1c", icons.dash),
                              ("btn_punch", "#ff3b5c", icons.fist), ("btn_sword", "#29c4f6", icons.sword),
                              ("btn_gun", "#9b5cf7", icons.gun), ("btn_bow", "#ffb020", icons.bow)):
        add(name, _round_button(color, icon))
    b, k = joystick()
    add("joystick_base", b)
    add("joystick_knob", k)
    # small icon buttons
    for name, color, icon in (("btn_pause", "#3d8bff", icons.pause), ("btn_home", "#3d8bff", icons.home),
                              ("btn_restart", "#ff7a1c", icons.restart), ("btn_next", "#3ee06e", icons.next_),
                              ("btn_close", "#ff3b5c", icons.close), ("btn_settings", "#7b86a8", icons.gear),
                              ("btn_privacy", "#22b573", icons.shield), ("btn_video", "#ff3b5c", icons.video),
                              ("btn_play", "#3ee06e", icons.play)):
        add(name, _square_button(color, icon))
    for i in range(3):
        add("btn_zoom_%d" % i, _square_button("#3d8bff", lambda s, i=i: icons.zoom(s, i)))
    for base, color, draws in (("sound", "#3d8bff", (icons.speaker, icons.waves)),
                               ("music", "#9b5cf7", (icons.note,)),
                               ("vibration", "#ff7a1c", (icons.phone, icons.buzz))):
        def draw(s, draws=draws):
            for d in draws:
                d(s)
        add("btn_%s_on" % base, toggle_button(color, draw, True))
        add("btn_%s_off" % base, toggle_button(color, draw, False))
    # bars and counters
    for kind in ("health", "boss"):
        fr, fi, at = bar(kind)
        add("%s_frame" % kind, fr, (0, 0.5), points={"fill_at": at})
        add("%s_fill" % kind, fi, (0, 0.5))
    add("coin_icon", coin_icon())
    add("counter_bg", pill(), (0, 0.5), slice=[40, 36, 40, 36])
    # panels and wide buttons
    add("panel", panel(), slice=[64, 128, 64, 64])
    add("dim", dim(), slice=[0, 0, 0, 0])
    for name, color in (("green", "#3ee06e"), ("yellow", "#ffc233"), ("red", "#ff3b5c"), ("grey", "#687089"),
                        ("blue", "#3d8bff")):
        add("btn_" + name, _wide(color), slice=[48, 40, 48, 48])
    add("banner", banner(), slice=[140, 60, 140, 60])
    add("banner_boss", banner("#7b4fa8"), slice=[140, 60, 140, 60])
    add("burst", burst())
    # small pictures
    add("lock", icon_only(icons.lock, 100))
    add("star", icon_only(icons.star, 110))
    add("star_empty", icon_only(icons.star, 110, fill="#5a6178"))
    add("check", icon_only(icons.check, 90))
    add("icon_video", icon_only(icons.video, 96))
    add("icon_skull", icon_only(icons.skull, 100))

    def attack(s):
        icons.fist(s)
        icons.up_arrow(s)

    def health(s):
        icons.heart(s)
        icons.plus(s)
    add("icon_attack", icon_only(attack, 120))
    add("icon_health", icon_only(health, 120))
    add("hint_arrow", icon_only(lambda s: s.path("M50,92 L14,52 L36,52 L36,10 L64,10 L64,52 L86,52 Z",
                                                 "#ffc233", OUTLINE, 6), 110), (0.5, 0))
    # level selection and skins
    for st in ("unlocked", "current", "locked"):
        add("level_" + st, level_tile(st))
    for st in ("unlocked", "locked"):
        add("boss_level_" + st, level_tile(st, boss=True))
    from looks import SKINS
    for n, L in enumerate(SKINS):
        add("skin_icon_%d" % n, skin_icon(L))
    add("skin_card", skin_card(False))
    add("skin_card_selected", skin_card(True))
    # title art
    add("logo", logo.logo())
    add("fight", logo.fight())
    for d in "0123456789":
        add("digit_" + d, logo.digit(d), (0.5, 0.5))
    add("menu_bg", logo.menu_background(), (0, 0))
    # menu navigation and the upgrade panel
    add("focus_ring", focus_ring(), slice=[40, 40, 40, 40])
    sb, sf = skill_bar()
    add("skill_bar_frame", sb)
    add("skill_bar_fill", sf, (0, 0.5))
    add("btn_rate", _square_button("#ffc233", icons.star))


def build_level_titles(a):
    """The levels' opening pictures. Drawn last so that the gradient ids of the older files stay."""
    for n in range(1, 28):
        a.add("ui/level_title_%d" % n, "ui/level_title_%d.svg" % n, level_title([str(n)], centre=590), (0.5, 0.5),
              space="ui")
    a.add("ui/level_title_boss", "ui/level_title_boss.svg", banner("#7b4fa8"), (0.5, 0.5),
          space="ui")
