#!/usr/bin/env python3
"""Writes the shipped level maps, data/maps/Level1.tmj ... Level27.tmj and BossLevel1.tmj ...
BossLevel4.tmj, from the descriptions below (standard library only).

    python3 tools/maps/make_levels.py            # all of them
    python3 tools/maps/make_levels.py Level5     # just these

Each level is a function laying out a course from left to right (tools/maps/course.py): `flat(n)`
ground, `up(dh, n)` a step then ground, `gap(n)` a pit, `spikes(n)` a spiked pit, `wall(h)`,
`platform(dx, dy, n)`, `lift(...)`, and what stands on the last stretch at an offset from its start:
`enemy`, `pickup`, `chest`, `coins`, `checkpoint`, `heart_drop`; `end()` puts the door. The written
maps stay editable in Tiled; re-running this script overwrites them, so keep changes here.

The curve: levels 1-4 teach walking and the combo, jumping, the air jump, the dash; each enemy kind
comes alone first (grunt 1-4, crab 5, exploding enemy 7, laser enemy 9) before it is mixed in; then
spikes, pits, lifts, checkpoints, chests and pickups, and longer levels with more waves. Themes go by
group: meadow (1-7), dusk (8-14), snow (15-21), cave (22-27); each boss level takes the look of the
level that unlocks it (8, 12, 20, 24).
"""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from course import Course, write_map  # noqa: E402

LEVELS = {}


def level(name, theme, boss=False):
    def register(fn):
        LEVELS[name] = (theme, boss, fn)
        return fn
    return register


def opening(c, coins=6):
    """Every level starts the same way: the start, the kill board, a fountain of coins (none in the
    very first level, where the first coins come from the first grunt)."""
    c.flat(12).start(3).board(7)
    if coins:
        c.coins(10, coins)
    return c


# --- Meadow: learning to fight -------------------------------------------------------------------

@level("Level1", "meadow")
def level1(c):
    # Walk right and punch: two grunts on flat ground.
    opening(c, 0)
    c.flat(18).enemy("Enemy", 10, span=4, coins=3)
    c.flat(8).chest(4, coins=4)
    c.flat(18).enemy("Enemy", 9, span=4, coins=4)
    c.end(12)


@level("Level2", "meadow")
def level2(c):
    # Jumping: steps up and down, one small gap.
    opening(c)
    c.up(2, 10).coins(5, 4)
    c.up(2, 16).enemy("Enemy", 8, span=4, coins=3)
    c.up(-4, 8)
    c.gap(3)
    c.flat(16).enemy("Enemy", 8, span=4, coins=3).chest(14)
    c.up(3, 6)
    c.up(-3, 18).enemy("Enemy", 9, span=5, coins=4)
    c.end(12)


@level("Level3", "meadow")
def level3(c):
    # The air jump: a ledge too high for one jump, a wide gap, a chest on a high platform.
    opening(c)
    c.flat(10).pickup("Sword", 5, free=True)
    c.up(7, 16).enemy("Enemy", 9, span=4, coins=3)
    c.gap(6)
    c.flat(20).enemy("Enemy", 10, span=5, coins=3).platform(6, 4, 5).chest(8, coins=6, on="platform")
    c.up(-7, 8)
    c.flat(18).enemy("Enemy", 9, span=5, coins=4)
    c.end(12)


@level("Level4", "meadow")
def level4(c):
    # The dash and the combo: a pair of grunts at once, a pit to jump, a free heart for the fight.
    opening(c)
    c.flat(16).enemy("Enemy", 9, span=4, coins=3)
    c.gap(5)
    c.flat(12).pickup("Heart", 6, free=True)
    c.flat(22).enemy("Enemy", 8, span=4, coins=3).enemy("Enemy", 15, span=4, coins=3)
    c.up(2, 8).platform(2, 4, 4).chest(3, coins=6, on="platform")
    c.gap(5)
    c.flat(20).enemy("Enemy", 10, span=6, coins=5).heart_drop(4)
    c.end(12)


@level("Level5", "meadow")
def level5(c):
    # Crabs, alone: low and quick. And the first spikes, at the bottom of a pit.
    opening(c)
    c.flat(16).enemy("Crab", 9, span=4, coins=3)
    c.spikes(4)
    c.flat(18).enemy("Crab", 10, span=5, coins=3).chest(16)
    c.up(2, 10)
    c.spikes(5)
    c.flat(20).enemy("Crab", 10, span=6, coins=4).heart_drop(3)
    c.end(12)


@level("Level6", "meadow")
def level6(c):
    # Grunts and crabs together, a free sword, and the first lift up to a chest over the cliff.
    opening(c)
    c.flat(12).pickup("Sword", 6, free=True)
    c.flat(20).enemy("Enemy", 8, span=4, coins=3).enemy("Crab", 14, span=4, coins=3)
    c.gap(4)
    c.flat(14).lift(3, 3, (0, 9), time=2.5, delay=0.5).enemy("Crab", 10, span=3, coins=3)
    c.up(10, 8).chest(4, coins=8)
    c.up(-10, 6)
    c.flat(22).enemy("Enemy", 7, span=4, coins=3).enemy("Enemy", 15, span=4, coins=4).heart_drop(2)
    c.end(12)


@level("Level7", "meadow")
def level7(c):
    # Exploding enemies, alone: hit and step back. A checkpoint halfway; a heart offered for a video.
    opening(c)
    c.flat(18).enemy("BlastEnemy", 10, span=4, coins=3)
    c.up(2, 8)
    c.spikes(4)
    c.flat(18).enemy("BlastEnemy", 10, span=5, coins=3).pickup("Heart", 3)
    c.flat(10).checkpoint(4).heart_drop(7)
    c.gap(6)
    c.flat(20).enemy("BlastEnemy", 9, span=5, coins=4).platform(4, 4, 4).chest(5, coins=6, on="platform")
    c.end(12)


@level("Level8", "dusk")
def level8(c):
    # Three kinds mixed; a sword offered for a video, another fighter to try.
    opening(c)
    c.flat(12).pickup("Sword", 6)
    c.flat(20).enemy("Enemy", 8, span=4, coins=3).enemy("Crab", 15, span=3, coins=3)
    c.gap(8)
    c.flat(14).pickup("Character", 5, free=True, skin=3).heart_drop(10)
    c.flat(20).enemy("BlastEnemy", 8, span=4, coins=3).enemy("Enemy", 15, span=4, coins=3)
    c.flat(10).checkpoint(5)
    c.spikes(5)
    c.flat(24).enemy("Crab", 7, span=4, coins=3).enemy("BlastEnemy", 16, span=4, coins=4) \
        .platform(10, 4, 5).chest(12, coins=8, on="platform")
    c.end(12)


@level("BossLevel1", "dusk", boss=True)
def boss1(c):
    # The first boss on an open floor, two platforms to get out of its way, a free heart.
    opening(c, 8)
    c.flat(10).pickup("Heart", 5, free=True)
    c.flat(36).platform(5, 4, 5).platform(25, 4, 5).enemy("Boss", 18, span=8, coins=15) \
        .heart_drop(4).heart_drop(30)
    c.end(12)


def time_limit(c):
    """Game seconds the bot gets to win: walking the whole level slowly plus each fight."""
    fights = {"Enemy": 14, "Crab": 14, "BlastEnemy": 16, "LaserEnemy": 18, "Boss": 90}
    t = 40 + c.x / 3.0 + sum(fights[o["cls"]] for o in c.objects if o["cls"] in fights)
    return float(round(t / 10.0) * 10)


def check_ranged(c):
    """Shots fly over a crab's back: a bow or a gun taken before a crab would leave it unbeatable."""
    for p in c.objects:
        if p["cls"] in ("BowPickup", "GunPickup"):
            for e in c.objects:
                if e["cls"] == "Crab" and e["x"] > p["x"]:
                    raise SystemExit("%s: %s at x = %s comes before the crab at x = %s" %
                                     (c.name, p["cls"], p["x"], e["x"]))


def build(name):
    theme, boss, fn = LEVELS[name]
    c = Course(name, theme, boss=boss)
    fn(c)
    check_ranged(c)
    if c.time_limit is None:
        c.time_limit = time_limit(c)
    return c


def main(argv):
    out = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "maps")
    names = argv or list(LEVELS)
    for name in names:
        if name not in LEVELS:
            sys.exit("make_levels: no level '%s'" % name)
        c = build(name)
        write_map(c, os.path.join(out, name + ".tmj"))
        print("%-11s %-6s %3d tiles, %2d enemies, %4.0f s" % (name, c.theme, c.x, c.enemy_count(), c.time_limit))


if __name__ == "__main__":
    main(sys.argv[1:])
