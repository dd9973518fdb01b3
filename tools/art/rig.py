"""Rig layout of the humanoid characters: which part hangs from which, where, and in what order
they are drawn. Numbers leave here in world units (100 px = 1 unit), y up, angles in degrees
counter-clockwise, matching the game's world."""
import math
from humanoid import PARTS, CANNON, CAPE, HEAD_DY

PPU = 100.0
BACK_TINT = "#c4c0d8"   # back limbs are drawn a shade darker so the near side reads first

# part, image, parent, joint on the parent, z order, tinted
HUMANOID = [
    ("upper_arm_back", "upper_arm", "torso", "shoulder_back", 1, True),
    ("forearm_back", "forearm", "upper_arm_back", "elbow", 2, True),
    ("thigh_back", "thigh", "torso", "hip_back", 3, True),
    ("shin_back", "shin", "thigh_back", "knee", 4, True),
    # The front leg hangs behind the torso so the belt and hips stay whole over its joint.
    ("thigh_front", "thigh", "torso", "hip_front", 5, False),
    ("shin_front", "shin", "thigh_front", "knee", 6, False),
    ("torso", "torso", None, None, 7, False),
    ("head", "head", "torso", "neck", 8, False),
    ("upper_arm_front", "upper_arm", "torso", "shoulder_front", 9, False),
    ("forearm_front", "forearm", "upper_arm_front", "elbow", 10, False),
]

# Relaxed standing pose: feet a little apart, knees soft, arms hanging close to the body.
NEUTRAL = {"thigh_front": 9, "shin_front": -7, "thigh_back": -7, "shin_back": 3,
           "upper_arm_front": 6, "forearm_front": 14, "upper_arm_back": -4, "forearm_back": 18,
           "head": 0, "torso": 0}
# Reference poses for animation authors (local angles, replacing the neutral ones).
POSES = {
    "guard": {"upper_arm_front": 28, "forearm_front": 118, "upper_arm_back": 14, "forearm_back": 112,
              "thigh_front": 16, "shin_front": -16, "thigh_back": -12, "shin_back": -4, "torso": -4,
              "head": 4},
    "punch": {"upper_arm_front": 88, "forearm_front": 4, "upper_arm_back": 10, "forearm_back": 120,
              "thigh_front": 20, "shin_front": -14, "thigh_back": -18, "shin_back": 0, "torso": -8,
              "head": 6},
    "kick": {"thigh_front": 92, "shin_front": 6, "thigh_back": -6, "shin_back": 0, "torso": 14,
             "upper_arm_front": 40, "forearm_front": 100, "upper_arm_back": -30, "forearm_back": 90,
             "head": -8},
    "aim": {"upper_arm_front": 82, "forearm_front": 8, "upper_arm_back": 40, "forearm_back": 60,
            "thigh_front": 14, "shin_front": -10, "thigh_back": -10, "shin_back": 2, "torso": 0,
            "head": 0},
}


def rnd(v):
    return round(v, 3)


def _geom(image, k):
    g = dict(CANNON) if image == "cannon" else PARTS[image]
    return g, k


def sprite_entry(name, file, image, k):
    g = CANNON if image == "cannon" else (CAPE if image == "cape" else PARTS[image])
    w, h = g["size"]
    px, py = g["pivot"]
    W, H = round(w * k), round(h * k)
    return {"name": name, "file": file, "size": [rnd(W / PPU), rnd(H / PPU)],
            "pivot": [rnd(px / w), rnd(1 - py / h)]}


def _offset(parent_image, joint, k):
    g = PARTS[parent_image]
    jx, jy = g[joint]
    px, py = g["pivot"]
    return [rnd((jx - px) * k / PPU), rnd(-(jy - py) * k / PPU)]


def _rot(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c * v[0] - s * v[1], s * v[0] + c * v[1])


def humanoid_rig(prefix, k=1.0, front_forearm="forearm", cape=False, tint=BACK_TINT):
    """prefix: sprite name prefix ("fighter/0"). Returns the rig dict for the manifest."""
    parts = []
    images = {h[0]: h[1] for h in HUMANOID}
    images["forearm_front"] = front_forearm
    for part, image, parent, joint, z, back in HUMANOID:
        image = images[part]
        e = {"part": part, "sprite": "%s/%s" % (prefix, image), "parent": parent,
             "offset": _offset(images[parent], joint, k) if parent else [0, 0],
             "angle": NEUTRAL.get(part, 0), "z": z}
        if back and tint:
            e["tint"] = tint
        parts.append(e)
    if cape:
        g = PARTS["torso"]
        jx, jy = 50, 40
        parts.insert(0, {"part": "cape", "sprite": "%s/cape" % prefix, "parent": "torso",
                         "offset": [rnd((jx - g["pivot"][0]) * k / PPU), rnd(-(jy - g["pivot"][1]) * k / PPU)],
                         "angle": -4, "z": 0})
    # Stand the root so the lower sole touches y = 0 in the neutral pose.
    by = {p["part"]: p for p in parts}
    low = 0.0
    for leg in ("back", "front"):
        th, sh = by["thigh_" + leg], by["shin_" + leg]
        a1 = th["angle"]
        knee = _rot(sh["offset"], a1)
        a2 = a1 + sh["angle"]
        g = PARTS["shin"]
        for cx in (14, 80):
            c = ((cx - g["pivot"][0]) * k / PPU, -(116 - g["pivot"][1]) * k / PPU)
            r = _rot(c, a2)
            y = th["offset"][1] + knee[1] + r[1]
            low = min(low, y)
    by["torso"]["offset"] = [0.0, rnd(-low)]
    hand = PARTS["forearm"] if front_forearm == "forearm" else CANNON
    hx, hy = hand["hand"] if front_forearm == "forearm" else hand["fire"]
    px, py = hand["pivot"]
    sockets = {("hand" if front_forearm == "forearm" else "fire_point"):
               {"part": "forearm_front", "offset": [rnd((hx - px) * k / PPU), rnd(-(hy - py) * k / PPU)],
                "behind": True}}
    hg = PARTS["head"]
    skull_top = 16 + HEAD_DY     # the crown of the head, hair not counted
    sockets["head_top"] = {"part": "head", "offset": [0.0, rnd((hg["pivot"][1] - skull_top) * k / PPU)]}
    return {"root": "torso", "parts": parts, "sockets": sockets,
            "poses": POSES}
