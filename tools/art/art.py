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
        self._written = set()

    def write(self, rel, text):
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)
        self._written.add(os.path.normpath(path))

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
        """One sprite, rig part, socket or pose per line: small, and readable in a diff."""
        one = lambda v: json.dumps(v, separators=(", ", ": "))
        out = ['{"version": 1, "pixels_per_unit": %s,' % one(PPU), ' "sprites": [']
        out.append(",\n".join("  " + one(s) for s in self.sprites))
        out.append(" ],")
        out.append(' "sequences": {')
        out.append(",\n".join("  %s: %s" % (one(k), one(v)) for k, v in self.sequences.items()))
        out.append(" },")
        out.append(' "rigs": {')
        rigs = []
        for name, r in self.rigs.items():
            lines = ["  %s: {" % one(name)]
            fields = []
            for k, v in r.items():
                if k == "parts":
                    fields.append('   "parts": [\n' + ",\n".join("    " + one(p) for p in v) + "\n   ]")
                elif isinstance(v, dict):
                    fields.append('   %s: {\n' % one(k) + ",\n".join(
                        "    %s: %s" % (one(a), one(b)) for a, b in v.items()) + "\n   }")
                else:
                    fields.append("   %s: %s" % (one(k), one(v)))
            lines.append(",\n".join(fields))
            lines.append("  }")
            rigs.append("\n".join(lines))
        out.append(",\n".join(rigs))
        out.append(" }")
        out.append("}")
        text = "\n".join(out) + "\n"
        json.loads(text)   # never write a manifest that does not parse
        # Pictures left over from renamed sprites would ship unlisted: remove them.
        for root, _, files in os.walk(self.out):
            for n in files:
                p = os.path.normpath(os.path.join(root, n))
                if n.endswith(".svg") and p not in self._written:
                    os.remove(p)
        with open(os.path.join(self.out, "manifest.json"), "w") as fh:
            fh.write(text)
