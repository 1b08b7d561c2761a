#!/usr/bin/env python3
"""Dresses the levels with their region's scenery (game/objects/scenery/, painted by
picture_maker --scenery): still decorations and animated ones, written at the end of each level
file's objects between two marker comments, so that running it again replaces them.

Run from the repository root:  python3 tools/dress_levels.py [level folder...]
(level folders as regions/levels.ini names them, "levels/01", "ce/levels/03"; all when none), or
python3 tools/dress_levels.py --file <level.xml> <region> for a level file elsewhere (a test's
fixture), dressed in the region's set without water.

It reads the level's roads, objects and water (tools/picture_maker/regions/) and places nothing on
a road, by a node, on or beside an object the player clicks, or in the water unless the kind lives
there; fields, fences and washing go by the huts, reeds on the banks, lilies and fish in the
water, smoke on the huts' chimneys. The placement draws from its own random numbers seeded by the
level's folder, so the same level file is always dressed the same way; the game's random numbers
are never used (no "randomize"): dressing changes no play.
"""

import configparser
import math
import os
import random
import re
import sys
import xml.etree.ElementTree as ElementTree
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REGIONS = os.path.join(ROOT, "tools", "picture_maker", "regions")
ASSETS = os.path.join(ROOT, "assets")

BEGIN = "<!-- scenery: written by tools/dress_levels.py, do not edit by hand -->"
END = "<!-- end of scenery -->"

WIDTH, HEIGHT = 1024, 768
# Where scenery may stand: clear of the ground's framed edges and of the level's panels (the goal
# panel at the top left, the storage and skill panels along the bottom).
MARGIN = 34
PANELS = [(0, 0, 460, 130), (740, 600, 1024, 768), (0, 690, 1024, 768), (300, 640, 760, 768)]
# Half a road's width and the room kept round a node.
ROAD_HALF = 16
NODE_ROOM = 26
# Room kept round an object the player clicks, by its ini's folder, and round the rest.
OBJECT_ROOM = {"buildings": 78, "production": 80, "research": 72, "places": 62, "enemies": 72, "npc": 56,
               "obstacles": 52, "dressing": 0, "scenery": 0}
DEFAULT_ROOM = 60
# The tall or long objects, whose click areas reach far from their place.
LARGE_ROOM = {"lighthouse": 120, "beacon": 100, "pier": 110, "market": 110}
# Where a hut's smoke stands so that it rises from the chimney, from the hut's position, by the
# hut's level.
CHIMNEY = {1: (20, -47), 2: (20, -59)}

# The still decorations: picture size (width, height) and whether they lie flat on the ground
# (drawn under everything standing).
DECOR = {
    "fence": (64, 28, False), "hedge": (64, 30, False), "wheat_field": (72, 48, True),
    "cabbage_field": (72, 48, True), "furrows": (72, 48, True), "haystack": (36, 34, False),
    "hay_bales": (40, 26, False), "flower_bed": (44, 24, True), "well": (34, 40, False), "cart": (48, 32, False),
    "barrels": (40, 32, False), "woodpile": (44, 28, False), "stones": (34, 20, False), "stump": (30, 24, False),
    "bush": (34, 28, False), "broadleaf": (52, 64, False), "pine": (40, 60, False), "snowy_fir": (40, 60, False),
    "mushrooms": (24, 18, True), "ferns": (36, 26, False), "reed_bed": (36, 34, False), "lilies": (40, 24, True),
    "snowman": (26, 38, False), "sledge": (40, 20, False), "snow_mound": (44, 20, True), "nets": (48, 34, False),
    "rowing_boat": (56, 24, False), "lobster_pots": (36, 24, False), "driftwood": (48, 16, True),
    "peat_stack": (36, 28, False), "cairn": (28, 36, False), "heather": (32, 18, True),
    "mossy_boulder": (40, 30, False), "tent": (44, 34, False), "stakes": (56, 30, False),
    "scarecrow": (30, 44, False), "beehives": (40, 28, False), "signpost": (30, 40, False),
    "grass_tuft": (24, 16, True), "sea_grass": (30, 20, True), "fallen_log": (56, 20, False),
    "crates": (40, 30, False), "shells": (28, 14, True), "pond": (64, 36, True),
}
# The animated ones: frame size and their layer.
ANIMATED = {
    "smoke": (24, 48), "campfire": (28, 36), "butterfly": (12, 10), "sheep": (30, 22), "goat": (30, 22),
    "chicken": (16, 16), "dog": (28, 20), "washing": (60, 36), "fish": (28, 24), "gull": (20, 12),
}
# The cloud shadows' opacity by region: on snow they would read as dirt.
CLOUDS_ALPHA = {"snowfield": 110}
FLAT_LAYER = -40
CLOUDS_LAYER = -30
SMOKE_LAYER = 20
FLYING_LAYER = 30

# Each region's set: (kind, where, how many). Where: "yard" beside a hut or store, "bank" on the
# water's edge, "water" in it, "shore" beside it on land, "edge" near the ground's frame, "verge"
# beside a road, "open" anywhere else clear.
REGION_SETS = {
    "meadow": [("wheat_field", "yard", 2), ("cabbage_field", "yard", 1), ("fence", "yard", 2), ("hedge", "edge", 2),
               ("haystack", "yard", 1), ("hay_bales", "open", 1), ("flower_bed", "yard", 2), ("well", "yard", 1),
               ("cart", "yard", 1), ("barrels", "yard", 1), ("woodpile", "yard", 1), ("broadleaf", "edge", 6),
               ("bush", "open", 4), ("stones", "open", 2), ("grass_tuft", "open", 6), ("scarecrow", "yard", 1),
               ("beehives", "open", 1), ("signpost", "open", 1)],
    "glade": [("pine", "edge", 7), ("broadleaf", "edge", 5), ("fallen_log", "open", 2), ("stump", "open", 3),
              ("mushrooms", "open", 3), ("ferns", "open", 5), ("mossy_boulder", "open", 2), ("bush", "open", 3),
              ("woodpile", "yard", 1), ("beehives", "yard", 1), ("cart", "yard", 1), ("flower_bed", "yard", 1),
              ("grass_tuft", "open", 3)],
    "forest": [("pine", "verge", 6), ("broadleaf", "verge", 4), ("ferns", "verge", 6), ("mushrooms", "verge", 4),
               ("stump", "verge", 3), ("fallen_log", "verge", 2), ("mossy_boulder", "verge", 2), ("bush", "verge", 3),
               ("woodpile", "yard", 1), ("beehives", "yard", 1), ("cart", "yard", 1), ("grass_tuft", "verge", 3)],
    "borderland": [("stakes", "edge", 2), ("tent", "open", 2), ("stones", "open", 3), ("stump", "open", 3),
                   ("woodpile", "yard", 1), ("cart", "yard", 1), ("barrels", "yard", 1), ("crates", "yard", 1),
                   ("signpost", "open", 1), ("hedge", "edge", 2), ("pine", "edge", 5), ("bush", "open", 3),
                   ("haystack", "yard", 1), ("furrows", "yard", 2), ("grass_tuft", "open", 5)],
    "riverland": [("reed_bed", "bank", 5), ("lilies", "water", 3), ("wheat_field", "yard", 2),
                  ("cabbage_field", "yard", 1), ("furrows", "open", 1), ("fence", "yard", 2), ("rowing_boat", "bank", 1),
                  ("nets", "shore", 1), ("broadleaf", "edge", 5), ("bush", "open", 3), ("hay_bales", "yard", 1),
                  ("flower_bed", "yard", 1), ("well", "yard", 1), ("barrels", "yard", 1), ("grass_tuft", "open", 5)],
    "snowfield": [("snowy_fir", "edge", 8), ("snowman", "yard", 2), ("sledge", "yard", 2), ("snow_mound", "open", 5),
                  ("woodpile", "yard", 2), ("stones", "open", 2), ("barrels", "yard", 1), ("cart", "yard", 1),
                  ("crates", "yard", 1), ("stump", "open", 3), ("cairn", "open", 1), ("tent", "open", 1)],
    "coast": [("rowing_boat", "bank", 2), ("nets", "shore", 2), ("lobster_pots", "shore", 2), ("driftwood", "shore", 2),
              ("shells", "shore", 3), ("sea_grass", "open", 6), ("crates", "yard", 1), ("barrels", "yard", 2),
              ("stones", "open", 2), ("fence", "yard", 2), ("hay_bales", "yard", 1), ("bush", "edge", 4),
              ("flower_bed", "yard", 1), ("cart", "yard", 1)],
    "fenland": [("reed_bed", "bank", 5), ("lilies", "water", 3), ("peat_stack", "yard", 3), ("pond", "open", 2),
                ("stump", "open", 3), ("fallen_log", "open", 2), ("heather", "open", 4), ("bush", "edge", 4),
                ("rowing_boat", "bank", 1), ("nets", "shore", 1), ("woodpile", "yard", 1), ("grass_tuft", "open", 4),
                ("mossy_boulder", "open", 1), ("reed_bed", "edge", 3)],
    "highland": [("cairn", "open", 3), ("heather", "open", 6), ("stones", "open", 3), ("mossy_boulder", "open", 3),
                 ("pine", "edge", 6), ("stump", "open", 2), ("stakes", "yard", 1), ("peat_stack", "yard", 2),
                 ("woodpile", "yard", 1), ("sledge", "yard", 1), ("grass_tuft", "open", 4), ("hedge", "edge", 1)],
}
# The region's animals and other life beside the huts' smoke: (kind, where, how many).
REGION_LIFE = {
    "meadow": [("sheep", "open", 3), ("chicken", "yard", 2), ("dog", "yard", 1), ("butterfly", "open", 2),
               ("washing", "yard", 1)],
    "glade": [("goat", "open", 1), ("chicken", "yard", 1), ("butterfly", "open", 3), ("washing", "yard", 1),
              ("campfire", "open", 1)],
    "forest": [("butterfly", "verge", 2), ("campfire", "yard", 1), ("chicken", "yard", 1), ("dog", "yard", 1),
               ("washing", "yard", 1)],
    "borderland": [("campfire", "open", 2), ("dog", "yard", 1), ("goat", "open", 2), ("chicken", "yard", 1)],
    "riverland": [("fish", "water", 2), ("sheep", "open", 2), ("chicken", "yard", 2), ("washing", "yard", 1),
                  ("butterfly", "open", 2)],
    "snowfield": [("campfire", "open", 1), ("dog", "yard", 1), ("goat", "open", 2), ("washing", "yard", 1)],
    "coast": [("gull", "open", 3), ("fish", "water", 2), ("washing", "yard", 1), ("chicken", "yard", 1),
              ("dog", "yard", 1)],
    "fenland": [("fish", "water", 2), ("goat", "open", 2), ("chicken", "yard", 1), ("butterfly", "open", 2),
                ("washing", "yard", 1)],
    "highland": [("goat", "open", 3), ("sheep", "open", 2), ("campfire", "open", 1), ("dog", "yard", 1)],
}
# Places grow in groups: groves, thickets, outcrops, reed beds, drifts of tufts; the most pieces of
# one kind in a group (each after the first stands beside the one before).
GROUPS = {"broadleaf": 4, "pine": 4, "snowy_fir": 4, "bush": 3, "stones": 3, "mossy_boulder": 2, "reed_bed": 3,
          "grass_tuft": 3, "heather": 3, "ferns": 3, "sea_grass": 3, "mushrooms": 2, "lilies": 2, "stump": 2,
          "snow_mound": 2, "cairn": 2, "peat_stack": 2}
# Three or more of one picture are never set out in a row: evenly spaced on one line (within these
# shares of their spacing).
ROW_OFF_LINE = 0.2
ROW_UNEVEN = 0.25
LEAST_DECOR = 34
LEAST_LIFE = 5
ATTEMPTS = 400


def read_ini(path):
    parser = configparser.ConfigParser(comment_prefixes=("//", ";", "#"), inline_comment_prefixes=None,
                                       strict=False, interpolation=None)
    parser.optionxform = str
    with open(path, encoding="utf-8") as file:
        parser.read_string(file.read())
    return parser


def points(text):
    return [tuple(float(v) for v in point.split(",")) for point in text.split()]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


class Water:
    """The level's water as the ground painter lays it: depth() is how far a point lies inside it
    (negative outside)."""

    def __init__(self, level, region):
        self.rivers, self.lakes, self.seas, self.rectangles = [], [], [], []
        water = read_ini(os.path.join(REGIONS, "water.ini"))
        if water.has_section(level):
            section = water[level]
            if "river" in section:
                self.rivers.append((points(section["river"]), float(section.get("river_width", "60"))))
            if "lake" in section:
                (cx, cy), = points(section["lake"])
                (w, h), = points(section["lake_size"])
                self.lakes.append((cx, cy, w / 2, h / 2))
            if "sea" in section:
                self.seas.append((section["sea"], float(section["sea_shore"])))
            return
        style = read_ini(os.path.join(REGIONS, region + ".ini"))["WATER"]
        shape = style.get("shape", "none")
        if shape == "river":
            low, high = float(style["from"]), float(style["to"])
            middle = (low + high) / 2
            self.rivers.append(([(middle, -20.0), (middle, HEIGHT + 20.0)], high - low))
        elif shape == "sea":
            self.seas.append(("east", float(style["from"])))

    def add_rectangle(self, x, y, width, height):
        """A ground-band object with a size (a river's scrolled water) is water too."""
        self.rectangles.append((x - width / 2, y - height / 2, x + width / 2, y + height / 2))

    def any(self):
        return bool(self.rivers or self.lakes or self.seas or self.rectangles)

    def depth(self, x, y):
        depth = -1e9
        for course, width in self.rivers:
            near = min(segment_distance(x, y, *a, *b) for a, b in zip(course, course[1:]))
            depth = max(depth, width / 2 - near)
        for cx, cy, rx, ry in self.lakes:
            reach = math.hypot((x - cx) / rx, (y - cy) / ry)
            depth = max(depth, (1.0 - reach) * min(rx, ry))
        for left, top, right, bottom in self.rectangles:
            depth = max(depth, min(x - left, right - x, y - top, bottom - y))
        for side, shore in self.seas:
            depth = max(depth, {"east": x - shore, "west": shore - x, "south": y - shore, "north": shore - y}[side])
        return depth


class Level:
    def __init__(self, folder, region, file=None):
        self.folder = folder
        self.region = region
        self.file = file or os.path.join(ASSETS, folder, "level.xml")
        with open(self.file, encoding="utf-8") as file:
            self.text = file.read()
        self.text = strip_scenery(self.text)
        root = ElementTree.fromstring(self.text)
        nodes = [tuple(float(v) for v in node.get("position").split(",")) for node in root.iter("node")]
        self.nodes = nodes
        self.edges = []
        for edge in root.iter("edge"):
            a, b = int(edge.get("node1")), int(edge.get("node2"))
            if a < len(nodes) and b < len(nodes):
                self.edges.append((nodes[a], nodes[b]))
        self.objects = []
        # Where each picture of the level's own decorations already stands, by picture.
        self.looks = {}
        self.homes = []
        self.huts = []
        self.water = Water(folder, region)
        for element in root.find("objects"):
            if element.get("size") and int(element.get("layer", "0")) < -50:
                (x, y), = points(element.get("position"))
                (width, height), = points(element.get("size"))
                self.water.add_rectangle(x, y, width, height)
            if element.get("position") is None:
                continue
            x, y = (float(v) for v in element.get("position").split(","))
            if element.get("picture"):
                self.looks.setdefault(element.get("picture"), []).append((x, y))
            ini = element.get("ini")
            if ini is None:
                self.objects.append((x, y, 30))
                continue
            folder = ini.split("/")[-2]
            room = LARGE_ROOM.get(ini.split("/")[-1].split(".")[0], OBJECT_ROOM.get(folder, DEFAULT_ROOM))
            if room:
                self.objects.append((x, y, room))
            if folder in ("buildings", "production") and element.get("exists_at_start") != "0":
                self.homes.append((x, y))
                level = int(element.get("current_level", "1"))
                if re.search(r"/hut\.ini$", ini) and element.get("ruined") != "1" and level in CHIMNEY:
                    self.huts.append((x + CHIMNEY[level][0], y + CHIMNEY[level][1]))
        self.random = random.Random(zlib.crc32(folder.encode()))
        self.placed = []

    def clear_of_roads(self, x, y, reach):
        if any(segment_distance(x, y, *a, *b) < ROAD_HALF + reach for a, b in self.edges):
            return False
        return all(math.hypot(x - nx, y - ny) >= NODE_ROOM + reach for nx, ny in self.nodes)

    def fits(self, x, y, width, height, where):
        half_w, half_h = width / 2, height / 2
        if x - half_w < MARGIN or x + half_w > WIDTH - MARGIN or y - half_h < MARGIN or y + half_h > HEIGHT - MARGIN:
            return False
        if any(x + half_w > l and x - half_w < r and y + half_h > t and y - half_h < b for l, t, r, b in PANELS):
            return False
        reach = max(half_w, half_h) * 0.8
        if not self.clear_of_roads(x, y, reach):
            return False
        if any(math.hypot(x - ox, y - oy) < room + reach for ox, oy, room in self.objects):
            return False
        if any(abs(x - px) < (half_w + pw) * 0.9 and abs(y - py) < (half_h + ph) * 0.9 for px, py, pw, ph in self.placed):
            return False
        depth = max(self.water.depth(x + dx, y + dy) for dx in (-half_w, 0, half_w) for dy in (-half_h, 0, half_h))
        if where == "water":
            return self.water.depth(x, y) > 10 + reach and depth > 0
        if where == "bank":
            return -6 < self.water.depth(x, y) < 10
        return depth < -8

    def candidate(self, where, near=None):
        r = self.random
        if near is not None:
            (nx, ny), reach = near
            angle, distance = r.uniform(0, 2 * math.pi), r.uniform(0.8, 1.5) * reach
            return nx + math.cos(angle) * distance, ny + math.sin(angle) * distance * 0.8
        if where == "verge" and self.edges:
            (ax, ay), (bx, by) = r.choice(self.edges)
            t, offset = r.uniform(0.1, 0.9), r.uniform(ROAD_HALF + 14, ROAD_HALF + 34) * r.choice((-1, 1))
            length = max(math.hypot(bx - ax, by - ay), 1.0)
            return ax + (bx - ax) * t - (by - ay) / length * offset, ay + (by - ay) * t + (bx - ax) / length * offset
        if where == "yard" and self.homes:
            hx, hy = r.choice(self.homes)
            angle, distance = r.uniform(0, 2 * math.pi), r.uniform(95, 170)
            return hx + math.cos(angle) * distance, hy + math.sin(angle) * distance * 0.8
        if where == "edge":
            side = r.randrange(4)
            depth = r.uniform(MARGIN + 20, MARGIN + 80)
            along = r.uniform(MARGIN, (WIDTH if side < 2 else HEIGHT) - MARGIN)
            return [(along, depth), (along, HEIGHT - depth), (depth, along), (WIDTH - depth, along)][side]
        if where == "shore" and self.water.any():
            for _ in range(60):
                x, y = r.uniform(MARGIN, WIDTH - MARGIN), r.uniform(MARGIN, HEIGHT - MARGIN)
                if -40 < self.water.depth(x, y) < -12:
                    return x, y
        if where in ("bank", "water") and self.water.any():
            for _ in range(60):
                x, y = r.uniform(MARGIN, WIDTH - MARGIN), r.uniform(MARGIN, HEIGHT - MARGIN)
                depth = self.water.depth(x, y)
                if (where == "bank" and -6 < depth < 10) or (where == "water" and depth > 20):
                    return x, y
        return r.uniform(MARGIN, WIDTH - MARGIN), r.uniform(MARGIN, HEIGHT - MARGIN)

    def place(self, width, height, where, kind=None, near=None):
        # Kinds of the water's side stay off a level without water: a boat on grass is no boat.
        if where in ("bank", "water", "shore") and not self.water.any():
            return None
        for _ in range(ATTEMPTS if near is None else ATTEMPTS // 8):
            x, y = (round(v) for v in self.candidate(where, near))
            if self.fits(x, y, width, height, where) and not self.makes_row(kind, x, y):
                self.placed.append((x, y, width / 2, height / 2))
                if kind is not None:
                    self.looks.setdefault(picture_of(kind), []).append((x, y))
                return x, y
        return None

    def makes_row(self, kind, x, y):
        """Whether a piece of the kind at the point would stand in a row with two others of it."""
        others = self.looks.get(picture_of(kind), [])
        return any(in_row(a, b, (x, y)) for i, a in enumerate(others) for b in others[i + 1:])


def picture_of(kind):
    return f"game/objects/scenery/{kind}.png"


def in_row(a, b, c):
    """Whether three points lie evenly spaced on one line, in any order."""
    for first, middle, last in ((a, b, c), (b, a, c), (a, c, b)):
        gap1 = math.hypot(middle[0] - first[0], middle[1] - first[1])
        gap2 = math.hypot(last[0] - middle[0], last[1] - middle[1])
        spacing = (gap1 + gap2) / 2
        if spacing == 0:
            return True
        off_line = segment_distance(*middle, *first, *last)
        if off_line < ROW_OFF_LINE * spacing and abs(gap1 - gap2) < ROW_UNEVEN * spacing:
            return True
    return False


def strip_scenery(text):
    return re.sub(r"\n[ \t]*" + re.escape(BEGIN) + r".*?" + re.escape(END), "", text, flags=re.S)


def dress(level):
    lines = []
    count = 0
    decor_sets = REGION_SETS[level.region]
    rounds = 0
    while count < LEAST_DECOR and rounds < 4:
        for kind, where, many in decor_sets:
            width, height, flat = DECOR[kind]
            group = GROUPS.get(kind, 1)
            near = None
            for index in range(many if rounds == 0 else 1):
                if index % group == 0:
                    near = None
                spot = level.place(width, height, where, kind, near)
                if spot is None and near is not None:
                    spot = level.place(width, height, where, kind)
                if spot is None:
                    continue
                near = (spot, max(width, height))
                count += 1
                layer = f' layer="{FLAT_LAYER}"' if flat else ""
                lines.append(f'<{kind.replace("_", "")} scenery="1" picture="{picture_of(kind)}"{layer} '
                             f'position="{spot[0]},{spot[1]}"/>')
        rounds += 1
    life = []
    for index, (x, y) in enumerate(level.huts[:3]):
        life.append(animated("smoke", (round(x), round(y)), SMOKE_LAYER, 1.4 + 0.2 * index))
    rounds = 0
    while len(life) < LEAST_LIFE and rounds < 4:
        for kind, where, many in REGION_LIFE[level.region]:
            for index in range(many if rounds == 0 else 1):
                width, height = ANIMATED[kind]
                spot = level.place(width, height, where)
                if spot is not None:
                    layer = FLYING_LAYER if kind in ("butterfly", "gull") else None
                    life.append(animated(kind, spot, layer, None, speed=0.7 + 0.15 * (index % 3)))
        rounds += 1
    clouds = ('<clouds ini="config/game/objects/scenery/clouds.ini" scenery="1" layer="{}" position="512,384" '
              'scale="1,1" size="1024,768" alpha="{}" scroll_speed="7,3"/>').format(
                  CLOUDS_LAYER, CLOUDS_ALPHA.get(level.region, 255))
    return lines + life + [clouds], count, len(life)


def animated(kind, spot, layer, length, speed=None):
    # An animated object without a scale is drawn at none.
    attributes = [f'ini="config/game/objects/scenery/{kind}.ini"', 'scenery="1"', 'scale="1,1"']
    if layer is not None:
        attributes.append(f'layer="{layer}"')
    attributes.append(f'position="{spot[0]},{spot[1]}"')
    if length is not None:
        attributes.append(f'anim_length="{length:.1f}"')
    if speed is not None and kind in ("butterfly", "gull"):
        attributes.append(f'curve_speed="{speed:.2f}"')
    return f'<{kind} {" ".join(attributes)}/>'


def write(level, lines):
    indent = "    "
    block = "\n" + indent + BEGIN + "".join("\n" + indent + line for line in lines) + "\n" + indent + END
    at = level.text.rindex("</objects>")
    head = level.text[:at].rstrip()
    text = head + block + "\n  " + level.text[at:]
    with open(level.file, "w", encoding="utf-8") as file:
        file.write(text)


def main(arguments):
    if arguments[:1] == ["--file"]:
        if len(arguments) != 3:
            print(__doc__, file=sys.stderr)
            return 1
        level = Level(arguments[1], arguments[2], arguments[1])
        lines, decor, life = dress(level)
        write(level, lines)
        print(f"{arguments[1]}: {arguments[2]}, {decor} decorations, {life} animated")
        return 0
    regions = read_ini(os.path.join(REGIONS, "levels.ini"))["LEVELS"]
    folders = arguments or list(regions)
    for folder in folders:
        region = regions[folder]
        level = Level(folder, region)
        lines, decor, life = dress(level)
        write(level, lines)
        print(f"{folder}: {region}, {decor} decorations, {life} animated")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
