#!/usr/bin/env python3
"""Regenerates every SVG under data/art/ and data/art/manifest.json.

    python3 tools/art/make_art.py            # writes into <repo>/data/art

The art is drawn here in code (hand-placed paths, hex colours); edit this folder, not the
generated files, and re-run.
"""
import os
import sys

sys.dont_write_bytecode = True     # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art import Art                     # noqa: E402
import humanoid                         # noqa: E402
import rig                              # noqa: E402
from looks import SKINS, ENEMIES        # noqa: E402
import weapons                          # noqa: E402
import creatures                        # noqa: E402
import world                            # noqa: E402
import ui                               # noqa: E402
import backdrop                         # noqa: E402
import fx                               # noqa: E402


def humanoid_set(a, prefix, folder, L, k=1.0, front_forearm="forearm"):
    for part, draw in humanoid.DRAW.items():
        rel = "%s/%s.svg" % (folder, part)
        a.add_entry(rig.sprite_entry("%s/%s" % (prefix, part), rel, part, k), draw(L, k))
    if front_forearm == "cannon":
        rel = "%s/cannon.svg" % folder
        a.add_entry(rig.sprite_entry("%s/cannon" % prefix, rel, "cannon", k), humanoid.cannon(L, k))
    if L.get("cape"):
        rel = "%s/cape.svg" % folder
        a.add_entry(rig.sprite_entry("%s/cape" % prefix, rel, "cape", k), humanoid.cape(L, k))


def main():
    out = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "art")
    if len(sys.argv) > 1:
        out = sys.argv[1]
    a = Art(out)
    for n, L in enumerate(SKINS):
        humanoid_set(a, "fighter/%d" % n, "skins/%d" % n, L)
        r = rig.humanoid_rig("fighter/%d" % n)
        r["title"] = L["title"]
        a.rigs["fighter/%d" % n] = r
    weapons.build(a)
    humanoid_set(a, "enemy/grunt", "enemies/grunt", ENEMIES["grunt"])
    a.rigs["enemy/grunt"] = rig.humanoid_rig("enemy/grunt")
    humanoid_set(a, "enemy/boss", "enemies/boss", ENEMIES["boss"], k=1.6)
    a.rigs["enemy/boss"] = rig.humanoid_rig("enemy/boss", k=1.6, cape=True)
    humanoid_set(a, "enemy/laser", "enemies/laser", ENEMIES["laser"], front_forearm="cannon")
    a.rigs["enemy/laser"] = rig.humanoid_rig("enemy/laser", front_forearm="cannon")
    creatures.build(a)
    world.build(a)
    backdrop.build(a)
    fx.build(a)
    ui.build(a)
    world.build_chest_frames(a)
    ui.build_level_titles(a)
    world.build_themes(a)
    backdrop.build_themes(a)
    a.save()
    print("%d sprites, %d rigs -> %s" % (len(a.sprites), len(a.rigs), out))


if __name__ == "__main__":
    main()
