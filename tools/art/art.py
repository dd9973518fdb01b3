"""Collects the generated sprites and rigs, writes the SVG files and data/art/manifest.json."""
import json
import os

PPU = 100.0


class Art:
    def __init__(self, out_dir):
        self.out = out_dir
        self.sprites = []
        self.rigs = {}
        self.sequences = {}
        self._names = set()

    def write(self, rel, text):
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)

    def add(self, name, rel, svg, pivot=(0.5, 0.5), space="world", **extra):
        """Writes svg (an Svg) to rel and lists it. World sizes are in world units, ui in px."""
        assert name not in self._names, name
        self._names.add(name)
        self.write(rel, svg.text())
        if space == "world":
            size = [round(svg.w / PPU, 3), round(svg.h / PPU, 3)]
        else:
            size = [svg.w, svg.h]
        e = {"name": name, "file": rel, "space": space, "size": size,
             "pivot": [round(pivot[0], 3), round(pivot[1], 3)]}
        e.update(extra)
        self.sprites.append(e)

    def add_entry(self, entry, text):
        assert entry["name"] not in self._names, entry["name"]
        self._names.add(entry["name"])
        self.write(entry["file"], text)
        entry.setdefault("space", "world")
        self.sprites.append(entry)

    def save(self):
        m = {"version": 1, "pixels_per_unit": PPU, "sprites": self.sprites,
             "sequences": self.sequences, "rigs": self.rigs}
        with open(os.path.join(self.out, "manifest.json"), "w") as fh:
            json.dump(m, fh, indent=1)
            fh.write("\n")
