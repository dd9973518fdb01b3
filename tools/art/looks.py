"""The looks of every humanoid: the fighter's skins (index = skin number) and the enemies."""

SKINS = [
    # 0 Rookie: the default fighter. Red headband, blue tank top, red gloves.
    {"title": "Rookie", "badge": "#ffd23f", "skin": "#f4c39b", "hair_style": "spiky", "hair": "#2b2340",
     "band": "#e63946", "top": "tank", "top_color": "#2f80ed", "top_accent": "#ffffff",
     "gloves": "#e63946", "pants": "#3b3d5c", "belt": "#1c1a2e", "buckle": "#f2c14e",
     "shoes": "#ffffff", "sole": "#e63946", "wraps": "#fff4e0"},
    # 1 Shadow: ninja, wrapped head, purple sash, grey hand and shin wraps.
    {"title": "Shadow", "badge": "#9b5cf7", "skin": "#e8b48c", "head_style": "hood", "mask": "#3c4170",
     "band": "#9b5cf7", "iris": "#6b2fd0", "top": "gi", "top_color": "#3c4170",
     "sleeve": "#3c4170", "sleeve_len": "long", "gloves": "#9aa0b8", "cuff": "#3c4170",
     "pants": "#3c4170", "belt": "#9b5cf7", "sash_tail": True, "shoes": "#23233d",
     "sole": "#6b6b8f", "wraps_legs": "#9aa0b8", "neck": "#3c4170"},
    # 2 Luchador: full mask, bare chest, champion belt.
    {"title": "Luchador", "badge": "#ffd23f", "skin": "#d9925f", "head_style": "luchador", "mask": "#22b573",
     "accent": "#ffd23f", "top": "bare", "gloves": "#ffd23f", "cuff": "#22b573",
     "pants": "#22b573", "stripe": "#ffd23f", "belt": "#ffd23f", "big_belt": True,
     "shoes": "#ffd23f", "sole": "#22b573", "boot_top": 50, "armband": "#ffd23f"},
    # 3 Cyborg: steel body, cyan visor, orange fists.
    {"title": "Cyborg", "badge": "#3ee0ff", "skin": "#b8c4d6", "head_style": "helmet", "mask": "#c5cfdf",
     "visor": "#3ee0ff", "accent": "#ff8a1f", "top": "armor", "top_color": "#5a6b8a",
     "top_accent": "#3ee0ff", "sleeve": "#8e9bb3", "sleeve_len": "long", "pad": "#5a6b8a",
     "gloves": "#ff8a1f", "cuff": "#5a6b8a", "pants": "#3d4a66", "knee_pad": "#8e9bb3",
     "belt": "#22263a", "buckle": "#3ee0ff", "shoes": "#ff8a1f", "sole": "#22263a",
     "boot_top": 54, "neck": "#8e9bb3"},
    # 4 Punk: pink mohawk, leather jacket, ripped jeans, white wraps.
    {"title": "Punk", "badge": "#ff4fa3", "skin": "#8d5a3b", "hair_style": "mohawk", "hair": "#ff4fa3",
     "top": "jacket", "top_color": "#2c2c38", "top_accent": "#ff4fa3", "sleeve": "#2c2c38",
     "sleeve_len": "short", "gloves": "#f2f2f2", "cuff": "#ff4fa3", "pants": "#3f6fb5",
     "pants_rip": True, "belt": "#1c1a2e", "buckle": "#d8d8e0", "shoes": "#ffffff",
     "sole": "#ff4fa3", "brow": "#1c1a2e"},
    # 5 Monk: bald, saffron robe, prayer beads, cloth wraps.
    {"title": "Monk", "badge": "#ff9f1c", "skin": "#f0b98a", "hair_style": "bald", "top": "robe",
     "top_color": "#ff9f1c", "top_accent": "#d94f2b", "sleeve": "#ff9f1c", "sleeve_len": "short",
     "gloves": "#efe3c8", "cuff": "#d94f2b", "wraps": "#efe3c8", "pants": "#ff9f1c",
     "belt": "#d94f2b", "sash_tail": True, "shoes": "#8b4a2b", "sole": "#5c3320",
     "wraps_legs": "#efe3c8"},
    # 6 Blaze: flame hair, red racing suit with yellow stripes.
    {"title": "Blaze", "badge": "#ff5a1f", "skin": "#f6caa0", "hair_style": "flame", "hair": "#ff4a1c",
     "hair2": "#ffd23f", "top": "suit", "top_color": "#d62828", "top_accent": "#ffd23f",
     "sleeve": "#d62828", "sleeve_len": "long", "gloves": "#ffd23f", "cuff": "#d62828",
     "pants": "#262633", "stripe": "#d62828", "belt": "#1c1a2e", "buckle": "#ffd23f",
     "shoes": "#d62828", "sole": "#ffd23f"},
    # 7 Frost: ice-white ponytail, white and blue hoodie, cyan headband.
    {"title": "Frost", "badge": "#29c4f6", "skin": "#f5d6c0", "hair_style": "ponytail", "hair": "#dff6ff",
     "band": "#29c4f6", "band_tails": False, "iris": "#2b7de9", "top": "hoodie",
     "top_color": "#eaf6ff", "top_accent": "#2b7de9", "sleeve": "#eaf6ff", "sleeve_len": "long",
     "gloves": "#2b7de9", "cuff": "#eaf6ff", "pants": "#2b7de9", "belt": "#1c3f7a",
     "buckle": "#dff6ff", "shoes": "#eaf6ff", "sole": "#29c4f6", "boot_top": 58},
]

ENEMIES = {
    # Ordinary enemy: green brute with tusks, leather vest and spiked bracers.
    "grunt": {"skin": "#8cc152", "head_style": "orc", "hair_style": "mohawk", "hair": "#7a1f2b",
              "iris": "#c0392b", "brow": "#2e4a12", "ear": "pointed", "blush": False, "snarl": True, "top": "vest", "top_color": "#7a4b2a",
              "top_accent": "#4a2c17", "gloves": "#6b6f80", "cuff": "#4a2c17", "wraps": None,
              "pants": "#5a4636", "belt": "#2e2118", "buckle": "#b0b4c0", "shoes": "#3a2c22",
              "sole": "#1c1a2e", "boot_top": 60, "armband": "#4a2c17"},
    # Boss: horned helmet, dark armour with gold trim, red cape, purple skin.
    "boss": {"skin": "#7b4fa8", "head_style": "boss", "iris": "#ff2d2d", "brow": "#2a1240",
             "ear": "pointed", "blush": False, "snarl": True, "eye_glow": "#ffe066",
             "helmet": "#4a5578", "trim": "#f2c14e", "horn": "#f4ead2",
             "top": "armor", "top_color": "#4a5578", "top_accent": "#ff2d2d", "sleeve": "#4a5578",
             "sleeve_len": "long", "pad": "#5d6a92", "spikes": True, "gloves": "#b3202a",
             "cuff": "#f2c14e", "pants": "#343a55", "knee_pad": "#f2c14e", "belt": "#f2c14e",
             "big_belt": True, "shoes": "#4a5578", "sole": "#f2c14e", "boot_top": 46,
             "cape": "#c0202e"},
    # Laser enemy: yellow industrial robot with an arm cannon.
    "laser": {"skin": "#f9a826", "head_style": "robot", "mask": "#f9a826", "eye": "#ff3b3b",
              "top": "robot", "top_color": "#f9a826", "top_accent": "#ff3b3b",
              "gloves": "#4b5066", "cuff": "#22263a", "pants": "#4b5066", "shin": "#f9a826",
              "knee_pad": "#22263a", "shoes": "#4b5066", "sole": "#22263a", "boot_top": 70},
}
