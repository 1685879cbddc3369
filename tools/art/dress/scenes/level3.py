"""Writes assets/scenes/level3.json: python3 tools/art/dress/scenes/level3.py OUT [--b]."""
import json
import sys

from mk import *  # noqa: F401,F403

HAND = bath_object("HandIndicator")
RAYS = bath_object("Rays")

# level3: makeup categories 0..2 (blush, eyeshadow, lipstick), dress categories 3..6
CATS = [("makeup_sw_blush0", "makeup_sw_blush", "makeUpClick"), ("makeup_sw_shadow0", "makeup_sw_shadow", "makeUpClick"),
        ("makeup_sw_lipstick0", "makeup_sw_lipstick", "makeUpClick"), ("dress_dress0", "dress_dress", "dressApply"),
        ("dress_crown0", "dress_crown", "dressApply"), ("dress_necklace0", "dress_necklace", "dressApply"),
        ("dress_shoes0", "dress_shoes", "dressApply")]

girl = {"name": "GirlSpot", "position": [-2.6, -4.6], "scale": 1.2, "children": [
    {"prefab": "Girl", "name": "Girl", "components": girl_anim(), "children": [
        {"name": "Dress", "children": [slot("glasses"), slot("bag"), slot("wand"), slot("crown"), slot("necklace"),
                                       slot("shoes")]},
        {"name": "Makeup", "children": [makeup_slot("blush"), makeup_slot("shadow"), makeup_slot("lipstick")]}]}]}

brushes = {"name": "Brushes", "position": [-0.9, -1.9], "children": [
    {"prefab": "Brush", "with": {"look": f"makeup_brush{k}"}} for k in range(3)]}
for k, b in enumerate(brushes["children"]):
    b["name"] = "brush"
# three siblings named alike cannot be told apart by path: each brush stands in a holder
brushes["children"] = [{"name": f"Brush{k}", "children": [b]} for k, b in enumerate(brushes["children"])]

column = ui("Column", [890, 60], [180, 760], "dress_column", order=118, anchor="right", hit=False, active=False,
            comps={"ScrollView": {"content": "./Viewport/Content", "verticalBar": "./Bar", "extent": [0, 330]}},
            children=[
                {"name": "Viewport", "components": {"RectTransform": {"size": [170, 740]}}, "children": [
                    {"name": "Content", "children": [
                        ui(str(k), [0, 300 - k * 150], [140, 140], "dress_cat", order=119, comps=button(["dressGridCome"]),
                           children=[ui("icon", [0, 0], [110, 110], CATS[k][0], order=120, hit=False, preserve=True)])
                        for k in range(7)]}]},
                ui("Bar", [76, 0], [14, 600], "dress_scrollbar", order=120, hit=False, comps={"ScrollBar": {"size": 0.3}})])

grids = {"name": "Grids", "children": [
    {"prefab": "MakeupGrid" if CATS[k][2] == "makeUpClick" else "DressGrid", "name": str(k),
     "with": {"item": CATS[k][1]}} for k in range(7)]}

canvas_extra = [
    ui("ColumnSpot", [-110, 60], [10, 10], anchor="right"),
    ui("GridSpot", [-330, -20], [10, 10], anchor="right"),
    column, grids,
    ui("Tick", [-110, 80], [140, 140], "btn_yes", order=125, anchor="bottomRight", comps=button(["tickBtnMPress"])),
    ui("Ring1", [0, 0], [2400, 2400], "dress_ring", order=123, hit=False, active=False),
    ui("Ring2", [0, 0], [2100, 2100], "dress_ring", order=123, hit=False, active=False),
]

ctrl = {"FingerEffect": "Effects/FingerEffect", "characterAnimator": "GirlSpot/Girl", "girl": "GirlSpot/Girl",
        "NextBtn": "Canvas/NextBtn", "clickSound": "Sounds/Click", "completion": "Sounds/Completion",
        "rubSound": "Sounds/Rub", "explosion": ["Effects/Burst0", "Effects/Burst1", "Effects/Burst2"],
        "statusSlider": "Canvas/StatusSlider", "handIndi": "HandIndicator", "rays": "Rays",
        "eyeBlink2": "GirlSpot/Girl/closedEyes", "levelUpSound": "Sounds/LevelUp", "levelUpParticle": "Effects/LevelUp",
        "makeupParticle": "Effects/Makeup"}
if PHASE_B:
    ctrl.update({
        "gridBtns": "Canvas/Column", "decGrids": {"childrenOf": "Canvas/Grids"}, "gridPos1": "Canvas/ColumnSpot",
        "gridPos2": "Canvas/GridSpot", "btnSprites": ["dress_tile", "dress_tile_on", "dress_cat", "dress_cat_on",
                                                     "dress_item", "dress_item_on"],
        "circle1": "Canvas/Ring1", "circle2": "Canvas/Ring2", "clickEffect": "Effects/Click",
        "deco": ["GirlSpot/Girl/Dress/glasses", "GirlSpot/Girl/Dress/bag", "GirlSpot/Girl/Dress/wand",
                 "GirlSpot/Girl/dressG", "GirlSpot/Girl/Dress/crown", "GirlSpot/Girl/Dress/necklace",
                 "GirlSpot/Girl/Dress/shoes"],
        "decSprites1": [f"makeup_blush{k}" for k in range(6)], "decSprites2": [f"makeup_shadow{k}" for k in range(6)],
        "decSprites3": [f"makeup_lipstick{k}" for k in range(6)], "decSprites4": [f"dress_dress{k}" for k in range(6)],
        "decSprites5": [f"dress_crown{k}" for k in range(6)], "decSprites6": [f"dress_necklace{k}" for k in range(6)],
        "decSprites7": [f"dress_shoes{k}" for k in range(6)],
        "makeupArray": {"childrenOf": "GirlSpot/Girl/Makeup"},
        "brushesArray": {"paths": "Brushes/Brush{i}/brush", "count": 3}})

scene = {
    "templates": {"Patch": PATCH_TEMPLATE, "MakeupSlot": SLOT_TEMPLATE, "Brush": BRUSH_TEMPLATE,
                  "DressGrid": grid_template("dress_tile", "dressApply"),
                  "MakeupGrid": grid_template("dress_tile", "makeUpClick")},
    "objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 5, "background": "#ffe0ee"}}},
        {"name": "Background", "components": {"SpriteRenderer": {"sprite": "dress_bg", "sortingOrder": 0}}},
        girl, brushes, RAYS, HAND,
        effects([effect("Makeup", [0, 0], "sparkle", "particle_sparkle", "#ffffff", "#ffbfd3", 14, 1, 0.22, 60, 0.6, 1, True)]),
        sounds([]),
        {"name": "GameManager", **({"components": {"level3": ctrl}} if PHASE_B else {})},
        canvas(canvas_extra, "level4"),
        {"prefab": "Transition"}, {"prefab": "ExitPanel"}]}
head = """// Dress-up and makeup ("level3"): the category column slides in from the right; its first three
// categories are makeup (blush, eyeshadow, lipstick: an item readies its brush, which the child
// rubs over the girl's face patch by patch), the other four dress her (dress, crown, necklace,
// shoes: an item goes on at once). The tick button ends the level.
// Dress slots follow the category numbers: deco[3] is the girl's own dress (dressG), deco[0..2]
// (glasses, bag, wand) are not offered here. Each brush stands in a holder of its own (the drag
// tool knows them all by the name "brush"). Item buttons carry two backing layers (children 1
// and 2) that take the tile's normal picture with the rest of the grid.
// Written by tools/art/dress/scenes/level3.py; edit that instead.
"""
open(sys.argv[1], "w").write(head + json.dumps(scene))
