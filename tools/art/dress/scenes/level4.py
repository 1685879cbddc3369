"""Writes assets/scenes/level4.json: python3 tools/art/dress/scenes/level4.py OUT [--b]."""
import json
import sys

from mk import *  # noqa: F401,F403

HAND = bath_object("HandIndicator")

# level4: 0 dress, 1 crown, 2 bag, 3 necklace, 4 glasses, 5 wand, 6 shoes (left shoe, with the right as slot 7)
KINDS = ["dress", "crown", "bag", "necklace", "glasses", "wand", "shoes"]
FOCUS = 4.6  # the girl's point (her units) that stays put while she zooms

girl = {"name": "GirlStage", "position": [11.18, -16.24], "scale": 2.5, "children": [
    {"name": "CurrentGirl", "position": [-5.43, -2.41], "scale": 0.46, "children": [
        {"prefab": "Girl", "name": "Girl", "position": [0, round(20.045 - FOCUS, 3)], "components": girl_anim(True),
         "children": [
             {"name": "Dress", "children": [slot("crown"), slot("bag"), slot("necklace"), slot("glasses"), slot("wand"),
                                            slot("shoeL"), {**slot("shoeR"), "active": True,
                                                            "components": {"SpriteRenderer": {"sprite": None, "sortingOrder": 14}}}]},
             {"name": "dropArea", "position": [0, 3.7], "components": {"BoxArea": {"size": [3.4, 7.4], "enabled": False}}}]}]}]}

column = ui("Column", [890, 60], [180, 760], "dress_column", order=118, anchor="right", hit=False, active=False,
            comps={"ScrollView": {"content": "./Viewport/Content", "verticalBar": "./Bar", "extent": [0, 330]}},
            children=[
                {"name": "Viewport", "components": {"RectTransform": {"size": [170, 740]}}, "children": [
                    {"name": "Content", "children": [
                        ui(str(k), [0, 300 - k * 150], [140, 140], "dress_tile", order=119,
                           comps=button(["dressGridCome", "decgridIn1"]),
                           children=[ui("icon", [0, 0], [110, 110], f"dress_{KINDS[k]}0", order=120, hit=False, preserve=True)])
                        for k in range(7)]}]},
                ui("Bar", [76, 0], [14, 600], "dress_scrollbar", order=120, hit=False, comps={"ScrollBar": {"size": 0.3}})])

grids = {"name": "Grids", "children": [
    {"prefab": "ItemGrid", "name": str(k), "with": {"item": f"dress_{KINDS[k]}", "cat": str(k)}} for k in range(7)]}

canvas_extra = [
    ui("ColumnSpot", [-110, 60], [10, 10], anchor="right"),
    ui("GridSpot", [-330, -20], [10, 10], anchor="right"),
    column, grids,
    ui("Tick", [-110, 80], [140, 140], "btn_yes", order=125, anchor="bottomRight", comps=button(["tickBtndecPress"])),
    ui("Ring1", [0, 0], [2400, 2400], "dress_ring", order=123, hit=False, active=False),
    ui("Ring2", [0, 0], [2100, 2100], "dress_ring", order=123, hit=False, active=False),
]

G = "GirlStage/CurrentGirl/Girl"
ctrl = {"FingerEffect": "Effects/FingerEffect", "characterAnimator": G, "girl": G,
        "NextBtn": "Canvas/NextBtn", "clickSound": "Sounds/Click", "completion": "Sounds/Completion",
        "rubSound": "Sounds/Rub", "explosion": ["Effects/Burst0", "Effects/Burst1", "Effects/Burst2"],
        "statusSlider": "Canvas/StatusSlider", "handIndi": "HandIndicator",
        "eyeBlink2": f"{G}/closedEyes", "levelUpSound": "Sounds/LevelUp", "levelUpParticle": "Effects/LevelUp"}
if PHASE_B:
    ctrl.update({
        "gridBtns": "Canvas/Column", "decGrids": {"childrenOf": "Canvas/Grids"}, "gridPos1": "Canvas/ColumnSpot",
        "gridPos2": "Canvas/GridSpot", "btnSprites": ["dress_tile", "dress_tile_on", "dress_cat", "dress_cat_on",
                                                     "dress_item", "dress_item_on"],
        "circle1": "Canvas/Ring1", "circle2": "Canvas/Ring2", "clickEffect": "Effects/Click",
        "deco": [f"{G}/dressG"] + [f"{G}/Dress/{n}" for n in ("crown", "bag", "necklace", "glasses", "wand", "shoeL", "shoeR")],
        **{f"decSprites{k + 1}": [f"dress_{KINDS[k]}{j}" for j in range(6)] for k in range(6)},
        "decSprites7": [f"dress_shoeL{j}" for j in range(6)], "decSprites8": [f"dress_shoeR{j}" for j in range(6)],
        "CurrentGirl": "GirlStage/CurrentGirl"})

item_template = {"params": {"item": "dress_dress", "cat": "0"}, "object": {
    "name": "grid", "active": False, "position": [1300, -20], "components": {
        "RectTransform": {"size": [240, 780]},
        "Image": {"sprite": "dress_panel", "hitTarget": False, "sortingOrder": 120},
        "ScrollView": {"content": "./Viewport/{cat}", "verticalBar": "./Bar", "extent": [0, 330]}},
    "children": [
        {"name": "Viewport", "components": {"RectTransform": {"size": [220, 740]}}, "children": [
            {"name": "{cat}", "children": [
                {"repeat": 6, "step": [0, -175], "object": {
                    "name": "{i}", "tag": "tool", "position": [-8, 270], "components": {
                        "RectTransform": {"size": [160, 160]},
                        "Image": {"sprite": "dress_tile", "sortingOrder": 121}, **button(["dressApply"]),
                        **({"Drag3": {"dragged": "Dragged", "dropArea": G + "/dropArea"}} if PHASE_B else {})},
                    "children": [{"name": "icon", "components": {
                        "RectTransform": {"size": [130, 130]},
                        "Image": {"sprite": "{item}{i}", "hitTarget": False, "preserveAspect": True, "sortingOrder": 122}}},
                        {"name": "back", "components": {"RectTransform": {"size": [150, 150]}, "Image": {
                            "sprite": "dress_tile", "hitTarget": False, "sortingOrder": 120}}},
                        {"name": "back2", "components": {"RectTransform": {"size": [150, 150]}, "Image": {
                            "sprite": "dress_tile", "hitTarget": False, "sortingOrder": 120}}}]}}]}]},
        {"name": "Bar", "position": [100, 0], "components": {
            "RectTransform": {"size": [16, 560]},
            "Image": {"sprite": "dress_scrollbar", "hitTarget": False, "sortingOrder": 122},
            "ScrollBar": {"size": 0.3}}}]}}

scene = {
    "templates": {"ItemGrid": item_template},
    "objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 5, "background": "#ffe0ee"}}},
        {"name": "Background", "components": {"SpriteRenderer": {"sprite": "dress_bg", "sortingOrder": 0}}},
        girl,
        {"name": "Dragged", "tag": "dummy", "scale": 0.7, "components": {
            "SpriteRenderer": {"sortingOrder": 140, "enabled": False}, "BoxArea": {"size": [1.2, 1.2], "enabled": False}}},
        HAND,
        effects(),
        sounds([]),
        {"name": "GameManager", **({"components": {"level3": ctrl}} if PHASE_B else {})},
        canvas(canvas_extra, "level6"),
        {"prefab": "Transition"}, {"prefab": "ExitPanel"}]}
head = """// Decoration ("level4"): the category column slides in; a category press runs both
// dressGridCome (which chooses the sprites and the slot) and decgridIn1 (which sets CurrentGrid
// for the free-drag items). Each item is a free-drag item (Drag3, tag "tool", named by its
// number under a content named by its category): pressing it lifts the shared drag image and
// zooms the girl to her head for crowns, necklaces and glasses (grids 1, 3, 4) or keeps her whole
// for the rest; a tap, or a drop on her (dropArea), puts the item on. Shoes dress slot 6 (left)
// and its partner slot 7 (right) together. The girl sits under GirlStage (scale 2.5) inside
// CurrentGirl, 15.445 of her units above its origin, so that the zoom poses keep her chin in place.
// Written by tools/art/dress/scenes/level4.py; edit that instead.
"""
open(sys.argv[1], "w").write(head + json.dumps(scene))
