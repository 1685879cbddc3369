#!/usr/bin/env python3
"""Writes assets/prefabs/Girl.json, the girl template every scene uses, from the art's layout file
(assets/sprites/girl_layout.json). Run it again whenever the layout or the number of girls changes."""
import json
import os
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LAYOUT = os.path.join(ROOT, "assets", "sprites", "girl_layout.json")
OUT = os.path.join(ROOT, "assets", "prefabs", "Girl.json")

# girlManager's sprite list for each part object (the eye overlays and the wings share one).
LISTS = {
    "body": "bodySprites", "face": "faceSprites", "eyeBlink": "eyeBlinkSprites", "eyeBlink2": "eyeBlinkSprites",
    "hairG": "hairSprites", "lips": "lipsSprites", "lensG": "lensSprite", "wing1": "winsgsSprites",
    "wing2": "winsgsSprites", "dressG": "dressSprites", "rightArm1": "rightArmSprites1",
    "rightArm2": "rightArmSprites2", "leftArm1": "leftArmSprites1", "leftArm2": "leftArmSprites2",
    "rightLeg1": "rightLegSprites1", "rightLeg2": "rightLegSprites2", "leftLeg1": "leftLegSprites1",
}
ORDER_BASE = 10  # above a scene's backdrop (orders below 10), below its UI (100 and up)


def main():
    layout = json.load(open(LAYOUT))
    girls = layout["girls"]
    children, closed, fields = [], [], {}
    for p in layout["parts"]:
        name = p["object"]
        obj = {"name": name, "position": [p["x"], p["y"]],
               "components": {"SpriteRenderer": {"sprite": p["sprite"].format(i=0),
                                                 "sortingOrder": ORDER_BASE + p["order"]}}}
        if p.get("scaleX", 1) != 1:
            obj["scale"] = [p["scaleX"], 1]
        if name.startswith("pupil"):
            obj["components"]["EyeMovement"] = {}
        if name in ("eyeBlink", "eyeBlink2"):
            closed.append(obj)  # both lids close together, under one group the blink shows
            fields[name] = "~/closedEyes/" + name
        else:
            children.append(obj)
            if name in LISTS:
                fields[name] = "~/" + name
    children.append({"name": "closedEyes", "active": False, "children": closed})
    for part, lst in LISTS.items():
        sprite = next(p["sprite"] for p in layout["parts"] if p["object"] == part)
        fields[lst] = [sprite.format(i=i) for i in range(girls)]
    face = next(c for c in children if c["name"] == "face")
    face["components"]["EyeClose"] = {"closeEye": "~/closedEyes"}
    prefab = {
        "params": {},
        "object": {"name": "Girl", "components": {"girlManager": fields}, "children": children},
    }
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("// Written by tools/make_girl_prefab.py from assets/sprites/girl_layout.json; edit those instead.\n")
        f.write("// The girl stands with her feet at the origin; parts draw at sorting orders 11..22.\n")
        json.dump(prefab, f, indent=1)
        f.write("\n")
    # The file must be in the scene style, or the style test fails: lay it out with scene_format.
    tool = os.environ.get("SCENE_FORMAT", os.path.join(ROOT, "build", "scene_format"))
    if os.access(tool, os.X_OK):
        subprocess.run([tool, OUT], check=True)
    else:
        print("warning: %s not built; run scene_format on %s before committing" % (tool, OUT))


if __name__ == "__main__":
    main()
