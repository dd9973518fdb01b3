"""Tiny SVG writer for the game's art.

Only what SDL2_image's SVG rasteriser understands: paths and basic shapes, hex colours,
linear/radial gradients with % units, group transforms and opacity. No <text>, no <use>.
"""

OUTLINE = "#1c1a2e"   # the one dark outline colour of the whole game


def _clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    """Blend hex colour a toward b by t in 0..1."""
    a, b = a.lstrip("#"), b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02x" % _clamp(x + (y - x) * t) for x, y in zip(ca, cb))


def dark(c, t=0.28):
    """Shadow tone: toward a cool purple so shadows stay colourful, not muddy."""
    return mix(c, "#2a1e4a", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def f(v):
    """Compact number formatting for coordinates."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    _next_id = 0     # gradient ids are unique across pictures, so one picture can embed another

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    # -- gradients -------------------------------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Vertical by default. stops: [(offset %, colour[, opacity])]. Returns the fill url."""
        gid = self._new_id()
        s = "".join(self._stop(st) for st in stops)
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s'
                         '</linearGradient>' % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=50, cy=50, r=50):
        gid = self._new_id()
        s = "".join(self._stop(st) for st in stops)
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>'
                         % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def _new_id(self):
        Svg._next_id += 1
        return "g%d" % Svg._next_id

    @staticmethod
    def _stop(st):
        op = ' stop-opacity="%s"' % f(st[2]) if len(st) > 2 else ""
        return '<stop offset="%s%%" stop-color="%s"%s/>' % (f(st[0]), st[1], op)

    # -- shapes ----------------------------------------------------------------------------------
    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, f(sw))
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % f(opacity)
        return a + extra

    def path(self, d, fill=None, stroke=None, sw=5, opacity=None, transform=None):
        t = ' transform="%s"' % transform if transform else ""
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, stroke, sw, opacity, t)))

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=5, opacity=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
            f(cx), f(cy), f(r), self._paint(fill, stroke, sw, opacity, "")))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=5, opacity=None, rot=None):
        t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._paint(fill, stroke, sw, opacity, t)))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=5, opacity=None):
        r = ' rx="%s"' % f(rx) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self._paint(fill, stroke, sw, opacity, "")))

    def poly(self, pts, fill=None, stroke=None, sw=5, opacity=None):
        self.path("M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts) + " Z",
                  fill, stroke, sw, opacity)

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=5, opacity=None):
        self.path("M%s,%s L%s,%s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, opacity)

    def group(self, transform=None, opacity=None):
        a = ' transform="%s"' % transform if transform else ""
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.body.append("<g%s>" % a)

    def end(self):
        self.body.append("</g>")

    # -- the cartoon look ------------------------------------------------------------------------
    def shaded(self, d, color, anchor, s=0.84, sw=5, outline=True, hl=None):
        """Cel-shaded shape: a shadow-toned base, the lit colour scaled toward `anchor` (a point
        inside the shape, on its lit upper-right side) so a crescent of shadow stays on the far
        side, an optional highlight path, then the outline on top."""
        ax, ay = anchor
        self.path(d, dark(color))
        self.path(d, color, transform="matrix(%s 0 0 %s %s %s)" % (
            f(s), f(s), f(ax * (1 - s)), f(ay * (1 - s))))
        if hl:
            self.path(hl, light(color, 0.45), opacity=0.9)
        if outline:
            self.path(d, None, OUTLINE, sw)

    def text(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '%s%s\n</svg>\n' % (self.w, self.h, self.w, self.h, d, "\n".join(self.body)))


def capsule(x1, y1, x2, y2, r):
    """Path of a stadium from (x1,y1) to (x2,y2), vertical or slanted, radius r."""
    import math
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy) or 1
    px, py = -dy / n * r, dx / n * r
    return ("M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (
        f(x1 + px), f(y1 + py), f(x2 + px), f(y2 + py), f(r), f(r), f(x2 - px), f(y2 - py),
        f(x1 - px), f(y1 - py), f(r), f(r), f(x1 + px), f(y1 + py)))


def taper(x1, y1, r1, x2, y2, r2):
    """A limb: round at both ends with radius r1 at (x1,y1) and r2 at (x2,y2) (approximation:
    straight sides tangent-ish, semicircular caps)."""
    import math
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy) or 1
    nx, ny = -dy / n, dx / n
    return ("M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (
        f(x1 + nx * r1), f(y1 + ny * r1), f(x2 + nx * r2), f(y2 + ny * r2), f(r2), f(r2),
        f(x2 - nx * r2), f(y2 - ny * r2), f(x1 - nx * r1), f(y1 - ny * r1), f(r1), f(r1),
        f(x1 + nx * r1), f(y1 + ny * r1)))
