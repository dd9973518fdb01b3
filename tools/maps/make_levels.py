#!/usr/bin/env python3
"""Writes the shipped level maps, data/maps/Level1.tmj ... Level27.tmj and BossLevel1.tmj ...
BossLevel4.tmj, from the descriptions below (standard library only).

    python3 tools/maps/make_levels.py            # all of them
    python3 tools/maps/make_levels.py Level5     # just these
    python3 tools/maps/make_levels.py --table    # a table of the levels and what is in them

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
    # Walk right and punch: three grunts on flat ground, one at a time.
    opening(c, 0)
    c.flat(18).enemy("Enemy", 10, span=4, coins=3)
    c.flat(8).chest(4, coins=4)
    c.flat(18).enemy("Enemy", 9, span=4, coins=4)
    c.flat(18).enemy("Enemy", 9, span=4, coins=5)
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
    c.flat(14).enemy("Crab", 5, span=3, coins=3).lift(10, 3, (0, 9), time=2.5, delay=0.5)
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


def fight(c, n, *kinds, coins=3, **tuning):
    """A stretch of n tiles with the enemies spread along it, each patrolling its own share."""
    share = n / float(len(kinds) + 1)
    span = max(1.5, min(4.0, share / 2.0 - 0.5))
    c.flat(n)
    for k, kind in enumerate(kinds):
        c.enemy(kind, round(share * (k + 1), 1), span=span, coins=coins, **tuning)
    return c


# --- Dusk: lasers, and everything mixed ----------------------------------------------------------

@level("Level9", "dusk")
def level9(c):
    # Laser enemies, alone: they fire along the ground from afar; close in between shots.
    opening(c)
    fight(c, 20, "LaserEnemy")
    c.up(2, 10).pickup("Heart", 5)
    c.gap(5)
    fight(c, 20, "LaserEnemy", coins=4).platform(6, 4, 5).chest(8, coins=6, on="platform")
    c.flat(10).checkpoint(5)
    c.spikes(4)
    fight(c, 22, "LaserEnemy", coins=4).heart_drop(3)
    c.end(12)


@level("Level10", "dusk")
def level10(c):
    # Lasers behind grunts; a lift up to a chest; a gun offered once the crabs are behind.
    opening(c)
    fight(c, 24, "Enemy", "LaserEnemy")
    c.up(-2, 12).lift(8, 3, (0, 8), time=2.5, delay=0.3)
    c.up(9, 8).chest(4, coins=8)
    c.up(-9, 8)
    c.flat(8).checkpoint(4)
    fight(c, 26, "Enemy", "Enemy", "LaserEnemy").heart_drop(5)
    c.gap(6)
    c.flat(10).pickup("Gun", 5)
    fight(c, 24, "LaserEnemy", "Enemy", coins=4)
    c.end(12)


@level("Level11", "dusk")
def level11(c):
    # Crabs and exploding enemies together over spiked pits; a chest on a high platform.
    opening(c)
    fight(c, 22, "Crab", "BlastEnemy")
    c.spikes(4)
    fight(c, 20, "Crab", "Crab").platform(6, 4, 6).chest(9, coins=6, on="platform")
    c.up(2, 8).checkpoint(4)
    c.spikes(5)
    fight(c, 24, "BlastEnemy", "Crab", "BlastEnemy").heart_drop(4)
    c.up(-2, 10).pickup("Heart", 5, free=True)
    fight(c, 22, "Crab", "Enemy", coins=4)
    c.end(12)


@level("Level12", "dusk")
def level12(c):
    # All four kinds in three waves; steps, pits and a lift. Finishing it opens boss level 2.
    opening(c, 8)
    fight(c, 24, "Enemy", "Crab", "Enemy")
    c.up(3, 10).pickup("Character", 5, skin=3)
    c.gap(6)
    c.wave("Wave2")
    fight(c, 26, "BlastEnemy", "LaserEnemy", "Crab").heart_drop(2)
    c.flat(10).checkpoint(5)
    c.spikes(5)
    c.flat(14).lift(10, 3, (0, 8), time=2.5)
    c.up(9, 8).chest(4, coins=10)
    c.up(-9, 6)
    c.wave("Wave3")
    fight(c, 30, "LaserEnemy", "Enemy", "BlastEnemy", "Enemy", coins=4).heart_drop(25)
    c.end(12)


@level("BossLevel2", "dusk", boss=True)
def boss2(c):
    # A stronger boss; a step in the middle of the floor and a sword to take first.
    opening(c, 8)
    c.flat(10).pickup("Sword", 5, free=True)
    c.flat(18).platform(6, 4, 5).heart_drop(4)
    c.up(2, 24).enemy("Boss", 12, span=9, coins=18, maxHealth=750, damage=32).heart_drop(20)
    c.end(12)


@level("Level13", "dusk")
def level13(c):
    # Long: grunts in pairs, lasers guarding the heights, two checkpoints, and a pit too wide to jump
    # that a lift carries the fighter over.
    opening(c)
    fight(c, 22, "Enemy", "Enemy", maxHealth=120)
    c.up(2, 8)
    c.up(2, 22).enemy("LaserEnemy", 11, span=5, coins=3)
    c.up(-4, 10).checkpoint(5)
    c.ferry(16)
    c.wave("Wave2")
    fight(c, 28, "Crab", "Enemy", "Crab", maxHealth=120).platform(10, 4, 6).chest(13, coins=8, on="platform")
    c.spikes(4)
    fight(c, 24, "BlastEnemy", "BlastEnemy").heart_drop(3)
    c.flat(10).checkpoint(5).pickup("Heart", 8)
    c.wave("Wave3")
    fight(c, 28, "LaserEnemy", "Enemy", "LaserEnemy", coins=4, maxHealth=120).heart_drop(14)
    c.end(12)


@level("Level14", "dusk")
def level14(c):
    # Staircases up and down with fights on the landings; a bow once the crabs are down.
    opening(c)
    fight(c, 20, "Crab", "Crab")
    c.up(3, 14).enemy("Enemy", 7, span=4, coins=3, maxHealth=120)
    c.up(3, 14).enemy("BlastEnemy", 7, span=4, coins=3)
    c.up(3, 10).checkpoint(5).chest(8, coins=6)
    c.wave("Wave2")
    c.up(-3, 14).enemy("LaserEnemy", 7, span=4, coins=3)
    c.up(-3, 12).heart_drop(6)
    c.up(-3, 8)
    c.gap(6)
    c.flat(10).pickup("Bow", 5, free=True)
    fight(c, 30, "Enemy", "LaserEnemy", "BlastEnemy", "Enemy", coins=4, maxHealth=120).heart_drop(4)
    c.end(12)


# --- Snow: longer levels, tougher enemies -------------------------------------------------------

SNOW = {"maxHealth": 120}


@level("Level15", "snow")
def level15(c):
    # Snow: every kind is back, a little tougher; the first spikes lying in the open, to jump.
    opening(c)
    fight(c, 24, "Enemy", "Enemy", **SNOW)
    c.gap(6)
    fight(c, 22, "Crab", "Crab", **SNOW).platform(7, 4, 6).chest(10, coins=6, on="platform")
    c.flat(10).checkpoint(5)
    c.spikes(5)
    c.wave("Wave2")
    fight(c, 26, "BlastEnemy", "Enemy", "BlastEnemy", **SNOW).heart_drop(4)
    c.up(3, 16).spike_strip(6, 3).pickup("Heart", 13)
    fight(c, 24, "LaserEnemy", "Enemy", coins=4, **SNOW)
    c.end(12)


@level("Level16", "snow")
def level16(c):
    # A lift up the cliff to a chest, crabs and lasers behind a wide pit.
    opening(c)
    fight(c, 26, "Enemy", "Crab", "Enemy", **SNOW)
    c.up(2, 12).lift(8, 3, (0, 9), time=2.5)
    c.up(10, 10).chest(5, coins=10)
    c.up(-10, 8).checkpoint(4)
    c.gap(7)
    c.wave("Wave2")
    fight(c, 30, "Crab", "BlastEnemy", "Crab", "LaserEnemy", **SNOW).heart_drop(6)
    c.spikes(4)
    fight(c, 26, "Enemy", "LaserEnemy", "Enemy", coins=4, **SNOW)
    c.end(12)


@level("Level17", "snow")
def level17(c):
    # Exploding enemies in threes; lasers and grunts in the second wave; a skin to try.
    opening(c)
    fight(c, 24, "BlastEnemy", "BlastEnemy", "BlastEnemy")
    c.up(3, 8)
    c.spikes(5)
    fight(c, 24, "Crab", "Enemy", "Crab", **SNOW).platform(8, 4, 6).chest(11, coins=8, on="platform")
    c.flat(10).checkpoint(5).pickup("Character", 8, skin=3)
    c.wave("Wave2")
    c.up(-3, 6)
    c.gap(6)
    fight(c, 30, "LaserEnemy", "Enemy", "LaserEnemy", "Enemy", **SNOW).heart_drop(10)
    c.up(2, 22).enemy("BlastEnemy", 11, span=5, coins=4)
    c.end(12)


@level("Level18", "snow")
def level18(c):
    # Three waves, a gun offered for a video after the last crab, a lift to a chest.
    opening(c, 8)
    fight(c, 26, "Enemy", "Enemy", "Enemy", **SNOW)
    c.spikes(4)
    fight(c, 24, "Crab", "Crab", "Crab", **SNOW).heart_drop(5)
    c.flat(10).checkpoint(5)
    c.wave("Wave2")
    c.up(3, 14).lift(10, 3, (0, 8), time=2.5)
    c.up(9, 8).chest(4, coins=10)
    c.up(-9, 6)
    fight(c, 28, "BlastEnemy", "LaserEnemy", "BlastEnemy", **SNOW)
    c.gap(7)
    c.flat(10).pickup("Gun", 5)
    c.wave("Wave3")
    fight(c, 28, "LaserEnemy", "Enemy", "LaserEnemy", coins=4, **SNOW).heart_drop(20)
    c.end(12)


@level("Level19", "snow")
def level19(c):
    # A staircase to a laser enemy on top; crabs and exploding enemies around a high chest.
    opening(c)
    fight(c, 24, "Crab", "Enemy", "Crab", **SNOW)
    c.up(2, 8)
    c.up(2, 8)
    c.up(2, 20).enemy("LaserEnemy", 10, span=5, coins=3, **SNOW)
    c.up(-6, 10).checkpoint(5)
    c.spikes(6)
    c.wave("Wave2")
    fight(c, 30, "BlastEnemy", "Crab", "BlastEnemy", "Crab", **SNOW).platform(12, 4, 6) \
        .chest(15, coins=8, on="platform")
    c.flat(10).checkpoint(5).pickup("Heart", 5, free=True)
    c.gap(6)
    c.wave("Wave3")
    fight(c, 30, "Enemy", "LaserEnemy", "Enemy", "LaserEnemy", coins=4, **SNOW).heart_drop(8)
    c.end(12)


@level("Level20", "snow")
def level20(c):
    # The snow's last and longest; finishing it opens boss level 3.
    opening(c, 10)
    fight(c, 26, "Enemy", "Crab", "Enemy", **SNOW)
    c.spikes(5)
    fight(c, 26, "BlastEnemy", "Crab", "BlastEnemy", **SNOW).heart_drop(4)
    c.flat(10).checkpoint(5)
    c.wave("Wave2")
    c.up(3, 12).lift(8, 3, (0, 9), time=2.5)
    c.up(10, 8).chest(4, coins=12)
    c.up(-10, 6)
    fight(c, 30, "LaserEnemy", "Crab", "LaserEnemy", "Crab", **SNOW)
    c.ferry(17)
    c.flat(12).checkpoint(3).pickup("Heart", 8, free=True)
    c.wave("Wave3")
    fight(c, 32, "Enemy", "LaserEnemy", "BlastEnemy", "Enemy", coins=4, **SNOW).heart_drop(16)
    c.end(12)


@level("BossLevel3", "snow", boss=True)
def boss3(c):
    # The boss on a wide ledge between two spiked pits.
    opening(c, 10)
    c.flat(10).pickup("Heart", 5, free=True)
    c.spikes(4)
    c.flat(40).platform(6, 4, 5).platform(29, 4, 5) \
        .enemy("Boss", 20, span=10, coins=20, maxHealth=900, damage=34).heart_drop(4).heart_drop(36)
    c.spikes(4)
    c.end(12)


@level("Level21", "snow")
def level21(c):
    # Four grunts at once, then lasers among crabs and a wave of crabs and exploding enemies.
    opening(c)
    fight(c, 28, "Enemy", "Enemy", "Enemy", "Enemy", **SNOW)
    c.gap(7)
    fight(c, 26, "LaserEnemy", "Crab", "LaserEnemy", **SNOW).platform(9, 4, 6).chest(12, coins=8, on="platform")
    c.flat(10).checkpoint(5)
    c.spikes(5)
    c.wave("Wave2")
    fight(c, 28, "Crab", "BlastEnemy", "Crab", "BlastEnemy", **SNOW).heart_drop(6)
    c.up(3, 10).pickup("Heart", 5)
    fight(c, 28, "Enemy", "LaserEnemy", "Enemy", coins=4, **SNOW)
    c.end(12)


# --- Cave: the hardest ---------------------------------------------------------------------------

CAVE = {"maxHealth": 140, "damage": 11}


@level("Level22", "cave")
def level22(c):
    # The cave: dark, tougher enemies; a lift to a chest and a spiked pit.
    opening(c)
    fight(c, 26, "Enemy", "Crab", "Enemy", **CAVE)
    c.spikes(5)
    fight(c, 24, "BlastEnemy", "BlastEnemy", **CAVE).platform(7, 4, 6).chest(10, coins=8, on="platform")
    c.flat(10).checkpoint(5)
    c.wave("Wave2")
    c.up(3, 12).lift(8, 3, (0, 9), time=2.5)
    c.up(10, 8).chest(4, coins=12)
    c.up(-10, 6)
    fight(c, 30, "LaserEnemy", "Crab", "LaserEnemy", "Enemy", **CAVE).heart_drop(5)
    c.gap(6)
    fight(c, 26, "Enemy", "BlastEnemy", "Enemy", coins=4, **CAVE)
    c.end(12)


@level("Level23", "cave")
def level23(c):
    # Four crabs at once, a deep spiked pit, a ledge guarded by an exploding enemy.
    opening(c)
    fight(c, 28, "Crab", "Crab", "Crab", "Crab", **CAVE)
    c.up(2, 8)
    c.spikes(6)
    fight(c, 26, "Enemy", "LaserEnemy", "Enemy", **CAVE).heart_drop(4)
    c.flat(10).checkpoint(5).pickup("Character", 6, skin=3)
    c.wave("Wave2")
    c.up(3, 20).enemy("BlastEnemy", 10, span=5, coins=3, **CAVE)
    c.up(-5, 8)
    c.gap(7)
    fight(c, 30, "LaserEnemy", "Enemy", "LaserEnemy", "Enemy", **CAVE).platform(12, 4, 6) \
        .chest(15, coins=10, on="platform")
    c.flat(10).checkpoint(5)
    c.wave("Wave3")
    fight(c, 28, "BlastEnemy", "Enemy", "BlastEnemy", coins=4, **CAVE).heart_drop(10)
    c.end(12)


@level("Level24", "cave")
def level24(c):
    # Finishing it opens boss level 4.
    opening(c, 10)
    fight(c, 28, "Enemy", "Crab", "Enemy", "Crab", **CAVE)
    c.spikes(5)
    fight(c, 28, "BlastEnemy", "LaserEnemy", "BlastEnemy", **CAVE).heart_drop(4)
    c.flat(10).checkpoint(5)
    c.wave("Wave2")
    c.up(3, 14).lift(10, 3, (0, 8), time=2.5)
    c.up(9, 8).chest(4, coins=12)
    c.up(-9, 6)
    fight(c, 30, "Crab", "Enemy", "Crab", "Enemy", **CAVE)
    c.gap(7)
    c.flat(12).checkpoint(3).pickup("Sword", 8)
    c.wave("Wave3")
    fight(c, 32, "LaserEnemy", "Enemy", "LaserEnemy", "BlastEnemy", coins=4, **CAVE).heart_drop(16)
    c.end(12)


@level("BossLevel4", "cave", boss=True)
def boss4(c):
    # The last boss: the toughest, on a floor broken by a step, with a free gun to fight it from afar.
    opening(c, 12)
    c.flat(10).pickup("Heart", 5, free=True).pickup("Gun", 8, free=True)
    c.flat(20).platform(6, 4, 5).heart_drop(4)
    c.up(2, 26).enemy("Boss", 13, span=10, coins=25, maxHealth=1100, damage=36).heart_drop(22)
    c.end(12)


@level("Level25", "cave")
def level25(c):
    # Climbs, a wide spiked pit, spikes in the open and three waves.
    opening(c)
    fight(c, 28, "Enemy", "Enemy", "Enemy", "Enemy", **CAVE)
    c.up(2, 8)
    c.up(2, 8)
    c.spikes(6)
    fight(c, 28, "Crab", "BlastEnemy", "Crab", **CAVE).platform(10, 4, 6).chest(13, coins=10, on="platform")
    c.up(-4, 10).checkpoint(5)
    c.wave("Wave2")
    c.gap(7)
    fight(c, 32, "LaserEnemy", "Crab", "LaserEnemy", "Crab", **CAVE).heart_drop(6)
    c.flat(18).checkpoint(3).spike_strip(8, 3).pickup("Heart", 14)
    c.wave("Wave3")
    c.spikes(5)
    fight(c, 30, "BlastEnemy", "Enemy", "BlastEnemy", "Enemy", coins=4, **CAVE).heart_drop(20)
    c.end(12)


@level("Level26", "cave")
def level26(c):
    # A lift to a chest, a pit with a lift across, four of every kind but the crab.
    opening(c, 10)
    fight(c, 30, "Crab", "Enemy", "Crab", "Enemy", **CAVE)
    c.spikes(6)
    fight(c, 28, "LaserEnemy", "BlastEnemy", "LaserEnemy", **CAVE).heart_drop(5)
    c.flat(10).checkpoint(5)
    c.wave("Wave2")
    c.up(3, 14).lift(10, 3, (0, 9), time=2.5)
    c.up(10, 8).chest(4, coins=14)
    c.up(-10, 6)
    fight(c, 30, "Enemy", "Crab", "Enemy", "Crab", **CAVE)
    c.ferry(18, time=2.8)
    c.flat(10).checkpoint(5).pickup("Heart", 5, free=True)
    c.wave("Wave3")
    fight(c, 32, "BlastEnemy", "LaserEnemy", "BlastEnemy", "LaserEnemy", coins=4, **CAVE).heart_drop(12)
    c.spikes(5)
    c.wave("Wave4")
    fight(c, 30, "Crab", "Enemy", "Crab", "Enemy", coins=4, **CAVE).heart_drop(15)
    c.end(12)


@level("Level27", "cave")
def level27(c):
    # The last level: six waves of everything, every hazard once more.
    opening(c, 12)
    fight(c, 30, "Enemy", "Crab", "Enemy", "Crab", **CAVE)
    c.spikes(5)
    fight(c, 28, "BlastEnemy", "LaserEnemy", "BlastEnemy", **CAVE).platform(9, 4, 6).chest(12, coins=10, on="platform")
    c.flat(10).checkpoint(5)
    c.wave("Wave2")
    c.up(3, 8)
    c.up(3, 24).enemy("Crab", 8, span=4, coins=3, **CAVE).enemy("Crab", 17, span=4, coins=3, **CAVE)
    c.up(-6, 8)
    c.ferry(18, time=2.8)
    fight(c, 30, "LaserEnemy", "Enemy", "LaserEnemy", "Enemy", **CAVE).heart_drop(6)
    c.flat(10).checkpoint(5).pickup("Heart", 5)
    c.wave("Wave3")
    c.up(3, 14).lift(10, 3, (0, 9), time=2.5)
    c.up(10, 8).chest(4, coins=15)
    c.up(-10, 6)
    fight(c, 32, "Crab", "BlastEnemy", "Crab", "BlastEnemy", **CAVE)
    c.spikes(5)
    c.wave("Wave4")
    fight(c, 34, "Enemy", "LaserEnemy", "Enemy", "LaserEnemy", coins=5, **CAVE).heart_drop(17)
    c.flat(10).checkpoint(5).pickup("Heart", 8, free=True)
    c.up(3, 10)
    c.spikes(6)
    c.wave("Wave5")
    fight(c, 34, "BlastEnemy", "Crab", "Enemy", "Crab", "BlastEnemy", coins=5, **CAVE).heart_drop(5)
    c.up(-3, 8)
    c.gap(7)
    c.wave("Wave6")
    fight(c, 36, "LaserEnemy", "Enemy", "LaserEnemy", "Enemy", "LaserEnemy", coins=5, **CAVE).heart_drop(30)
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


def summary(name, c):
    """One row of the table of levels: what is in it, counted from the course."""
    import inspect
    kinds = {}
    for o in c.objects:
        kinds[o["cls"]] = kinds.get(o["cls"], 0) + 1
    enemies = ", ".join("%d %s" % (kinds[k], k) for k in ("Enemy", "Crab", "BlastEnemy", "LaserEnemy", "Boss")
                        if k in kinds)
    pickups = []
    for o in c.objects:
        if o["cls"].endswith("Pickup"):
            free = dict((n, v) for n, _, v in o["props"]).get("IsFree")
            pickups.append(o["cls"][:-6].lower() + (" (free)" if free else " (video)"))
    has = [("Spikes", "spikes"), ("Lift", "lifts"), ("CheckPoint", "checkpoints"), ("Chest", "chests"),
           ("CoinsEmitter", "coin fountain")]
    parts = ["%d %s" % (kinds[k], words) for k, words in has if k in kinds]
    comment = " ".join(line.strip()[2:] for line in inspect.getsource(LEVELS[name][2]).splitlines()
                       if line.strip().startswith("# "))
    return "| %s | %s | %s | %d | %s | %s |" % (name, c.theme, enemies, c.x, ", ".join(parts + pickups),
                                                comment or "")


def main(argv):
    out = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "maps")
    if argv[:1] == ["--table"]:
        print("| level | theme | enemies | tiles | parts | what it is |\n|---|---|---|---|---|---|")
        for name in LEVELS:
            print(summary(name, build(name)))
        return
    names = argv or list(LEVELS)
    for name in names:
        if name not in LEVELS:
            sys.exit("make_levels: no level '%s'" % name)
        c = build(name)
        write_map(c, os.path.join(out, name + ".tmj"))
        print("%-11s %-6s %3d tiles, %2d enemies, %4.0f s" % (name, c.theme, c.x, c.enemy_count(), c.time_limit))


if __name__ == "__main__":
    main(sys.argv[1:])
