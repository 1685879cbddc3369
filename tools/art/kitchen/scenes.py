"""Writes the kitchens' animation clips, the only part of their scenes that is worked out rather
than written: assets/prefabs/CakeKitchenClips.json (the whole cake, level4Cake) and
MixerKitchenClips.json (the mixer kitchen, level2), each a template of the scene's `Kitchen`
object holding its Animation. The scenes themselves are hand-written JSON that places them.

    python3 tools/art/kitchen/scenes.py [build/scene_format]          # write both, in the scene style
    python3 tools/art/kitchen/scenes.py --check [build/scene_format]  # exit 1 if either differs

A pouring clip tips an ingredient from its marker's tilt back upright and sends it away, shows
the stream and fades the heap in, so its keys follow from the marker, the pour's length and the
ingredient's name. The two short loops (the blender's and the mixer's churning) sit beside them
because one Animation holds every clip of the kitchen. Edit this file, not the prefabs; the
suite's GeneratedFilesAreInSync test fails when they differ from what it writes."""
import difflib
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")

INGREDIENTS = ["flour", "sugar", "milk", "butter", "cocoa", "jam", "egg"]
MARKER_TURN = 60  # the scenes' markers are turned 60 degrees; poured, an ingredient leans 50


def num(x):
    """What the art means: three decimals, and whole numbers written whole."""
    x = round(x, 3)
    return int(x) if x == int(x) else x


def vec(v):
    return [num(x) for x in v]


def tilt(theta):
    # The controller turns a poured ingredient by 100 x the marker's rotation quaternion's z.
    return num(100 * math.sin(math.radians(theta) / 2))


def pour_clip(index, target, marker, pile_tracks, length, away):
    """Stream in, the heap grows, the ingredient turns upright and leaves for `away`."""
    t = tilt(MARKER_TURN)
    end = num(length - 1.0)  # the pour itself ends a second before the clip
    tracks = [
        {"target": f"stream{index}", "property": "alpha",
         "keys": [[0, 0], [0.25, 1], [end, 1], [num(end + 0.2), 0]]},
        {"target": target, "property": "rotation", "keys": [[0, t], [num(end + 0.2), t], [num(end + 0.5), 0]]},
        {"target": target, "property": "position",
         "keys": [[0, vec(marker)], [num(end + 0.5), vec(marker)], [num(length), vec(away)]]},
    ]
    return {"name": f"pourAnim{index}", "length": num(length), "tracks": tracks + pile_tracks(end)}


def pile(index):
    return lambda end: [{"target": f"bowl/contents/{index}", "property": "alpha", "keys": [[0, 0], [0.3, 0], [end, 1]]}]


def upwards(marker):
    return [marker[0] + 0.5, marker[1] + 7, 0]


def plate_away(clip):
    """The egg plate leaves with the egg once it has poured."""
    end = clip["length"]
    clip["tracks"].append({"target": "eggPlate", "property": "position",
                           "keys": [[0, [3.71, -1.96]], [num(end - 0.5), [3.71, -1.96]], [end, [10, -1.96]]]})


BATTER_CHURN = {"name": "blenderAni", "length": 0.4, "loop": True, "tracks": [
    {"target": "bowl/contents/9", "property": "rotation", "keys": [[0, -4], [0.2, 4], [0.4, -4]]}]}


def cake_clips():
    marker = [1.0, 0.45, 0]  # every ingredient's marker, above the bowl's right rim
    clips = [pour_clip(i, name, marker, pile(i), 3.4, upwards(marker)) for i, name in enumerate(INGREDIENTS)]
    plate_away(clips[6])
    # Ingredient 7 is the bowl itself, tipping the batter into the pan from its own marker.
    bowl_marker = [-1.55, -0.1, 0]

    def batter(end):
        return [{"target": "bowl/contents/9", "property": "alpha", "keys": [[0, 1], [0.3, 1], [end, 0]]},
                {"target": "pan/batter", "property": "alpha", "keys": [[0, 0], [0.3, 0], [end, 1]]}]
    clips.append(pour_clip(7, "bowl", bowl_marker, batter, 3.4, [12, -1.2, 0]))
    clips.append(BATTER_CHURN)
    clips.append({**BATTER_CHURN, "name": "mixerAni"})
    return clips


def mixer_clips():
    marker = [1.2, 0.25, 0]
    names = INGREDIENTS + ["honey"]
    # The honey, the last ingredient, runs 4 s longer in this kitchen.
    clips = [pour_clip(i, name, marker, pile(i), 7.4 if name == "honey" else 3.4, upwards(marker))
             for i, name in enumerate(names)]
    plate_away(clips[6])
    # The mixer's button comes in as the honey has poured.
    clips[7]["tracks"].append({"target": "callMixer", "property": "position",
                               "keys": [[0, [0, 12]], [6.8, [0, 12]], [7.3, [3.9, 0.9]]]})
    clips.append(BATTER_CHURN)
    # The whisk churns, and the button that called the mixer goes away once the mixer runs.
    clips.append({"name": "mixerAni", "length": 0.3, "loop": True, "tracks": [
        {"target": "mixer/whisk", "property": "rotation", "keys": [[0, -8], [0.15, 8], [0.3, -8]]},
        {"target": "mixer/whisk", "property": "position",
         "keys": [[0, [1.9, -0.76]], [0.15, [1.9, -0.86]], [0.3, [1.9, -0.76]]]},
        {"target": "callMixer", "property": "position", "keys": [[0, [0, 12]]]}]})
    return clips


HEAD = """// Written by tools/art/kitchen/scenes.py from the kitchen's markers; edit that, not this file.
// The {what}'s `Kitchen` object with the Animation its controller plays (`tableItems`): a
// pouring clip per ingredient (pourAnimN) and the churning loops. assets/scenes/{scene}.json
// places it as `Kitchen` and adds the controller and the kitchen's objects.
"""

FILES = {
    "CakeKitchenClips": ("whole cake", "level4Cake", cake_clips),
    "MixerKitchenClips": ("mixer kitchen", "level2", mixer_clips),
}


def write_all(folder, fmt):
    paths = []
    for name, (what, scene, clips) in FILES.items():
        path = os.path.join(folder, name + ".json")
        prefab = {"object": {"name": "Kitchen", "components": {"Animation": {"clips": clips()}}}}
        with open(path, "w") as fh:
            fh.write(HEAD.format(what=what, scene=scene) + json.dumps(prefab, indent=2) + "\n")
        paths.append(path)
    subprocess.run([fmt] + paths, check=True, stdout=subprocess.DEVNULL)
    return paths


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    fmt = rest[0] if rest else os.path.join(ROOT, "build", "scene_format")
    if not check:
        write_all(PREFABS, fmt)
        return 0
    stale = 0
    with tempfile.TemporaryDirectory() as tmp:
        for path in write_all(tmp, fmt):
            name = os.path.basename(path)
            committed = os.path.join(PREFABS, name)
            want = open(path).read()
            have = open(committed).read() if os.path.exists(committed) else ""
            if want != have:
                stale += 1
                sys.stdout.writelines(difflib.unified_diff(have.splitlines(True), want.splitlines(True),
                                                           f"assets/prefabs/{name}", f"scenes.py writes"))
    if stale:
        print(f"{stale} generated file(s) differ from what tools/art/kitchen/scenes.py writes; run it again")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
