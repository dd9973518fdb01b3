"""A level laid out left to right as a course: stretches of ground at a height, gaps, platforms and
what stands on them, written out as a Tiled JSON map in the conventions of data/maps/README.md.

Units are tiles (one world unit). The cursor `x` walks right; `y` is the height of the ground's top
there. Things placed on a stretch take an offset from the stretch's start and stand on the ground
under them (or on the platform or lift named), so feet and patrol paths are always on solid ground.
"""
import json
import math

# Tile ids of the embedded tileset, in order; gid = id + 1.
TOP, FILL, TOP_LEFT, TOP_RIGHT, PLAT_LEFT, PLAT_MID, PLAT_RIGHT = range(7)
PIECES = ["ground_top", "ground_fill", "ground_top_left", "ground_top_right",
          "platform_left", "platform_mid", "platform_right"]
PLATFORM_TOP = 0.64  # the solid share of a platform tile, its picture's height
HEADROOM = 16        # rows of air over the highest ground, for jumps and the view
ENEMIES = ("Enemy", "Crab", "BlastEnemy", "LaserEnemy", "Boss")

# The look of each theme: the backdrop ("sky" map property) and the folder of its tile pictures.
THEMES = {
    "meadow": {"sky": "day", "art": "world/"},
    "dusk": {"sky": "dusk", "art": "world/dusk/"},
    "snow": {"sky": "snow", "art": "world/snow/"},
    "cave": {"sky": "cave", "art": "world/cave/"},
}


class LayoutError(Exception):
    pass


class Course:
    def __init__(self, name, theme, base=6, boss=False, music=None):
        self.name, self.theme, self.boss, self.music = name, theme, boss, music
        self.x, self.y = 0, base
        self.cols = {}       # x -> ground top
        self.platforms = []  # (x0, x1, y): tiles x0..x1-1 on row y; standing height y + PLATFORM_TOP
        self.objects = []    # (layer, object dict without id)
        self.seg = 0         # where the last stretch starts
        self.waves = ["Wave1"]
        self.time_limit = None
        self.last_plat = None
        self.lifts = []
        self.wall(base + HEADROOM - 2, 1)  # the left end: a cliff nobody climbs
        self.seg = self.x

    # --- ground ---------------------------------------------------------------------------------
    def flat(self, n):
        """n tiles of ground at the current height."""
        self.seg = self.x
        for i in range(n):
            self.cols[self.x + i] = self.y
        self.x += n
        return self

    def up(self, dh, n):
        """A step of dh tiles (down when negative), then n tiles of ground."""
        self.y += dh
        return self.flat(n)

    def gap(self, n):
        """n tiles with no ground: a fall into the pit."""
        self.seg = self.x
        self.x += n
        return self

    def spikes(self, n, depth=5):
        """A pit n tiles wide whose floor, depth tiles down, is covered in spikes."""
        self.seg = self.x
        floor = self.y - depth
        for i in range(n):
            self.cols[self.x + i] = floor
        self._obj("Level", "Spikes", self.x, floor, w=n, h=0.6)
        self.x += n
        return self

    def spike_strip(self, dx, n):
        """Spikes lying on the current stretch, from dx for n tiles."""
        x0 = self.seg + dx
        y = self.ground(x0)
        for i in range(n):
            if self.ground(x0 + i) != y:
                raise LayoutError("%s: spikes at %d are not on flat ground" % (self.name, x0))
        self._obj("Level", "Spikes", x0, y, w=n, h=0.6)
        return self

    def wall(self, h, n=1):
        """A wall of n tiles rising h over the current ground (it stays part of the ground)."""
        self.seg = self.x
        for i in range(n):
            self.cols[self.x + i] = self.y + h
        self.x += n
        return self

    def platform(self, dx, dy, n):
        """A floating platform of n tiles, dy tiles over the ground at the stretch's start (its row)."""
        x0 = self.seg + dx
        y = self.ground(self.seg) + dy
        self.platforms.append((x0, x0 + n, y))
        self.last_plat = (x0, x0 + n, y)
        return self

    def lift(self, dx, w, travel, time=2.5, delay=0.0, dy=0.0):
        """A lift w tiles wide, its top dy over the ground at dx, gliding by travel (tx, ty) and back."""
        x = self.seg + dx
        top = self.ground(x) + dy
        h = 0.5
        path_id = self._obj("Paths", None, x + w / 2.0, top - h / 2.0, name="LiftPath",
                            polyline=[(0, 0), (travel[0], travel[1])])
        self._obj("Level", "Lift", x, top - h, w=w, h=h,
                  props=[("path", "object", path_id), ("time", "float", float(time)),
                         ("delay", "float", float(delay))])
        self.lifts.append((x, x + w, top, travel))
        return self

    def ferry(self, n, time=3.0, delay=0.0):
        """A pit n tiles wide, too wide to jump, with a lift 3 tiles wide gliding across it level with
        the ground on both sides."""
        self.seg = self.x
        top, h, w = self.y, 0.5, 3
        x0, travel = self.x + 0.25, n - w - 0.5
        path_id = self._obj("Paths", None, x0 + w / 2.0, top - h / 2.0, name="LiftPath",
                            polyline=[(0, 0), (travel, 0)])
        self._obj("Level", "Lift", x0, top - h, w=w, h=h,
                  props=[("path", "object", path_id), ("time", "float", float(time)),
                         ("delay", "float", float(delay))])
        self.lifts.append((x0, x0 + w, top, (travel, 0)))
        self.x += n
        return self

    # --- what stands on the ground --------------------------------------------------------------
    def ground(self, x):
        x = int(x)
        if x not in self.cols:
            raise LayoutError("%s: nothing to stand on at x = %d" % (self.name, x))
        return self.cols[x]

    def _stand(self, dx, on):
        x = self.seg + dx
        if on == "platform":
            x0, x1, y = self.last_plat
            if not x0 <= x < x1:
                raise LayoutError("%s: x = %s is off the platform %d..%d" % (self.name, x, x0, x1))
            return x, y + PLATFORM_TOP
        return x, self.ground(x)

    def start(self, dx):
        x, y = self._stand(dx, None)
        self._obj("Level", "LevelManager", x, y)
        return self

    def board(self, dx):
        x, y = self._stand(dx, None)
        self._obj("Level", "CounterBoard", x, y)
        return self

    def checkpoint(self, dx):
        x, y = self._stand(dx, None)
        self._obj("Level", "CheckPoint", x, y)
        return self

    def door(self, dx):
        x, y = self._stand(dx, None)
        for i in (-1, 0, 1):
            if self.ground(x + i) != y:
                raise LayoutError("%s: the door at %s needs flat ground" % (self.name, x))
        self._obj("Level", "Door", x - 1, y, w=2, h=3)
        return self

    def coins(self, dx, n, on=None):
        x, y = self._stand(dx, on)
        self._obj("Level", "CoinsEmitter", x, y, props=[("maxCoins", "int", n)])
        return self

    def pickup(self, kind, dx, free=False, on=None, skin=None):
        """kind: Sword, Bow, Gun, Heart or Character; not free = offered for a video."""
        x, y = self._stand(dx, on)
        props = [("IsFree", "bool", bool(free))]
        if skin is not None:
            props.append(("getNum", "int", skin))
        self._obj("Pickups", kind + "Pickup", x, y, props=props)
        return self

    def chest(self, dx, coins=5, on=None):
        x, y = self._stand(dx, on)
        self._obj("Pickups", "Chest", x, y, props=[("coins", "int", coins)])
        return self

    def heart_drop(self, dx):
        x, y = self._stand(dx, None)
        self._obj("Pickups", "HeartDrop", x, y)
        return self

    def wave(self, name):
        """Enemies placed from here on go into their own object layer of the Enemies group."""
        if name not in self.waves:
            self.waves.append(name)
        self._wave = name
        return self

    def enemy(self, kind, dx, span=3, coins=0, on=None, **tuning):
        """An enemy whose patrol runs span tiles either side, all of it on the ground it stands on."""
        assert kind in ENEMIES, kind
        x, y = self._stand(dx, on)
        lo, hi = x - span, x + span
        if on == "platform":
            x0, x1, _ = self.last_plat
            if lo < x0 or hi > x1:
                raise LayoutError("%s: %s patrol %s..%s leaves its platform" % (self.name, kind, lo, hi))
        else:
            for cx in range(math.floor(lo), math.ceil(hi)):
                if self.cols.get(cx) != y:
                    raise LayoutError("%s: %s at %s patrols off its ground (x = %d)" % (self.name, kind, x, cx))
        path = self._obj("Paths", None, lo, y, name=kind + "Patrol", polyline=[(0, 0), (hi - lo, 0)])
        props = [("patrol", "object", path)]
        if coins:
            props.append(("coins", "int", coins))
        types = {"speed": "float", "maxHealth": "float", "damage": "int", "cooldown": "float",
                 "attackRange": "float"}
        for k, v in sorted(tuning.items()):
            props.append((k, types[k], float(v) if types[k] == "float" else int(v)))
        self._obj(getattr(self, "_wave", "Wave1"), kind, x, y, props=props)
        return self

    def end(self, n=10, time=None):
        """The last stretch with the door, then the right end's wall."""
        self.flat(n)
        self.door(n - 4)
        self.heart_drop(2)
        self.wall(HEADROOM - 2, 1)
        self.time_limit = time
        return self

    # --- output ---------------------------------------------------------------------------------
    def _obj(self, layer, cls, x, y, w=0, h=0, name="", props=(), polyline=None):
        o = {"layer": layer, "cls": cls or "", "x": x, "y": y, "w": w, "h": h, "name": name,
             "props": list(props), "polyline": polyline}
        self.objects.append(o)
        return len(self.objects)  # ids follow the order of placing

    def enemy_count(self):
        return sum(1 for o in self.objects if o["cls"] in ENEMIES)

    def to_tiled(self):
        width = self.x
        top = max(list(self.cols.values()) + [p[2] + 1 for p in self.platforms])
        height = top + 2
        ts = 100
        theme = THEMES[self.theme]

        def px(x):
            return round(x * ts, 2)

        def py(y):
            return round((height - y) * ts, 2)

        ground = [0] * (width * height)
        plats = [0] * (width * height)
        for x, t in self.cols.items():
            if not 0 <= x < width:
                raise LayoutError("%s: ground at %d is outside the map" % (self.name, x))
            left, right = self.cols.get(x - 1, -99), self.cols.get(x + 1, -99)
            for y in range(t):
                row = height - 1 - y
                piece = FILL
                if y == t - 1:
                    piece = TOP
                    if left < t and right < t:
                        piece = TOP  # a pillar one tile wide
                    elif left < t:
                        piece = TOP_LEFT
                    elif right < t:
                        piece = TOP_RIGHT
                ground[row * width + x] = piece + 1
        for x0, x1, y in self.platforms:
            row = height - 1 - y
            for x in range(x0, x1):
                piece = PLAT_MID
                if x == x0 and x1 - x0 > 1:
                    piece = PLAT_LEFT
                elif x == x1 - 1 and x1 - x0 > 1:
                    piece = PLAT_RIGHT
                plats[row * width + x] = piece + 1

        tiles = []
        for i, piece in enumerate(PIECES):
            t = {"id": i, "image": "../art/%s%s.svg" % (theme["art"], piece), "imagewidth": 100,
                 "imageheight": 64 if i >= PLAT_LEFT else 100}
            if i >= PLAT_LEFT:
                t["properties"] = [{"name": "top", "type": "float", "value": PLATFORM_TOP}]
            tiles.append(t)

        layer_names = ["Level", "Pickups", "Paths"]
        objs = {n: [] for n in layer_names + self.waves}
        # The pit under the whole level: falling in it ends the run.
        self._obj("Level", "OutBoundary", 0, 0, w=width, h=1)
        for i, o in enumerate(self.objects, start=1):
            t = {"id": i, "name": o["name"], "type": o["cls"], "x": px(o["x"]), "rotation": 0, "visible": True}
            if o["polyline"]:
                t.update(y=py(o["y"]), width=0, height=0,
                         polyline=[{"x": px(a), "y": -px(b)} for a, b in o["polyline"]])
            elif o["w"] or o["h"]:
                t.update(y=py(o["y"] + o["h"]), width=px(o["w"]), height=px(o["h"]))
            else:
                t.update(y=py(o["y"]), width=0, height=0, point=True)
            if o["props"]:
                t["properties"] = [{"name": n, "type": ty, "value": v} for n, ty, v in o["props"]]
            if not (0 <= o["x"] <= width and 0 <= o["y"] <= height):
                raise LayoutError("%s: %s at (%s, %s) is outside the map" % (self.name, o["cls"], o["x"], o["y"]))
            objs[o["layer"]].append(t)
        self.objects.pop()  # the boundary is added afresh on every write

        layer_id = iter(range(1, 100))

        def tile_layer(name, data):
            return {"id": next(layer_id), "name": name, "type": "tilelayer", "width": width, "height": height,
                    "opacity": 1, "visible": True, "x": 0, "y": 0, "data": data}

        def object_layer(name):
            return {"id": next(layer_id), "name": name, "type": "objectgroup", "draworder": "topdown",
                    "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objs[name]}

        layers = [tile_layer("Ground", ground)]
        if self.platforms:
            layers.append(tile_layer("Platforms", plats))
        layers += [object_layer(n) for n in layer_names]
        group = {"id": next(layer_id), "name": "Enemies", "type": "group", "opacity": 1, "visible": True,
                 "x": 0, "y": 0, "layers": [object_layer(n) for n in self.waves if objs[n]]}
        layers.append(group)

        props = []
        if self.boss:
            props.append({"name": "isboss", "type": "bool", "value": True})
        if self.music:
            props.append({"name": "music", "type": "string", "value": self.music})
        props.append({"name": "sky", "type": "string", "value": theme["sky"]})
        props.append({"name": "timeLimit", "type": "float", "value": float(self.time_limit)})
        return {
            "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": width, "height": height, "tilewidth": ts, "tileheight": ts,
            "nextlayerid": next(layer_id), "nextobjectid": len(self.objects) + 2,
            "properties": props,
            "tilesets": [{"firstgid": 1, "name": "world", "columns": 0, "tilecount": len(tiles),
                          "tilewidth": ts, "tileheight": ts, "margin": 0, "spacing": 0,
                          "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles}],
            "layers": layers,
        }


def write_map(course, path):
    m = course.to_tiled()
    # Tile data one map row a line, as Tiled writes it, so diffs stay readable.
    rows = {}
    for k, layer in enumerate(m["layers"]):
        if layer["type"] == "tilelayer":
            w, data = layer["width"], layer["data"]
            key = "@@tiles%d@@" % k
            rows[key] = "[\n" + ",\n".join("  " + ",".join(str(v) for v in data[r * w:(r + 1) * w])
                                             for r in range(layer["height"])) + "]"
            layer["data"] = key
    text = json.dumps(m, indent=1, ensure_ascii=False)
    for key, block in rows.items():
        text = text.replace('"%s"' % key, block)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
