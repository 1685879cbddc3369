"""Writes assets/scenes/level6.json: python3 tools/art/dress/scenes/level6.py OUT [--b]."""
import json
import sys

from mk import *  # noqa: F401,F403

HAND = bath_object("HandIndicator")

MK = ["blush", "shadow", "lipstick", "glitter", "liner", "art"]
DK = ["dress", "crown", "necklace", "glasses", "bag", "wand", "shoes"]
G = "Stage/Girl"
PARTS = {"body": "bodySprites", "face": "faceSprites", "eyeblink": "eyeBlinkSprites", "hair": "hairSprites",
         "lips": "lipsSprites", "lens": "lensSprite", "wing": "winsgsSprites", "rightarm1": "rightArmSprites1",
         "rightarm2": "rightArmSprites2", "leftarm1": "leftArmSprites1", "leftarm2": "leftArmSprites2",
         "rightleg1": "rightLegSprites1", "rightleg2": "rightLegSprites2", "leftleg1": "leftLegSprites1"}

rival = {"params": {"look": "girl1", "dress": "dress_dress1"}, "object": {
    "prefab": "Girl", "name": "rival", "position": [4.5, 0.37], "scale": [0.171, 0.171, 1],
    "overrides": {"": {"components": {"girlManager": {
        **{lst: [f"{{look}}_{p}"] * 3 for p, lst in PARTS.items()}, "dressSprites": ["{dress}"] * 3}}}},
    "children": [{"name": "spot", "position": [0, 0.1], "scale": 3, "components": {
        "SpriteRenderer": {"sprite": "contest_spot", "sortingOrder": 10}}}]}}

girl = {"prefab": "Girl", "name": "Girl", "position": [-6.009, 0.097], "scale": [0.351, 0.351, 1], "components": girl_anim(still_root=True),
        "children": [
            {"name": "Dress", "children": [slot(k) for k in DK[1:]]},
            {"name": "Makeup", "children": [makeup_slot(k) for k in MK]},
            {"name": "spot", "position": [0, 0.1], "scale": 3, "components": {
                "SpriteRenderer": {"sprite": "contest_spot", "sortingOrder": 10}}}]}

stage = {"name": "Stage", "position": [17.43, -4.82], "scale": 3.3, "children": [
    {"name": "girlPos0", "position": [-6.07, -1.994], "scale": [0.7, 0.7, 1]},
    {"name": "girlPos1", "position": [-6.009, 0.097], "scale": [0.351, 0.351, 1]},
    girl,
    {"name": "Rivals", "children": [
        {"prefab": "Rival", "name": "rival0", "with": {"look": "girl0", "dress": "dress_dress_c3"}},
        {"prefab": "Rival", "name": "rival1", "with": {"look": "girl1", "dress": "dress_dress_c1"}},
        {"prefab": "Rival", "name": "rival2", "with": {"look": "girl2", "dress": "dress_dress_c0"}}]}]}

table = {"name": "Table", "position": [-1.2, -4.1], "active": False, "components": {
    "SpriteRenderer": {"sprite": "makeup_table", "sortingOrder": 30}}}
brushes = {"name": "Brushes", "position": [-0.6, -1.9], "children": [
    {"name": f"Brush{k}", "children": [{"prefab": "Brush", "name": "brush", "with": {"look": f"makeup_brush{k}"}}]}
    for k in range(6)]}


def column(name, icons, btn):
    # Seven categories stand whole inside the column at every shape, as in "level3": a button
    # under a scroll view's fold would be cut by the safe area; the bar still runs as a hint.
    return ui(name, [890, 0], [170, 880], "dress_column", order=118, anchor="right", hit=False, active=False,
              comps={"ScrollView": {"content": "./Viewport/Content", "verticalBar": "./Bar", "extent": [0, 20]}},
              children=[
                  {"name": "Viewport", "components": {"RectTransform": {"size": [160, 860]}}, "children": [
                      {"name": "Content", "children": [{"repeat": len(icons), "step": [0, -122], "vars": {"ic": icons},
                          "object": ui("{i}", [0, 366], [114, 114], btn, order=119, comps=button(["dressGridCome"]),
                                       children=[ui("icon", [0, 0], [90, 90], "{ic}", order=120, hit=False, preserve=True)])}]}]},
                  ui("Bar", [76, 0], [14, 600], "dress_scrollbar", order=120, hit=False, comps={"ScrollBar": {"size": 0.3}})])


def item_obj(tile, op, pic, tag=None):
    icon = {"name": "icon", "components": {"RectTransform": {"size": [100, 100]}, "Image": {
        "sprite": pic, "hitTarget": False, "preserveAspect": True, "sortingOrder": 122}}}
    if tag:
        icon["tag"] = tag
    return {"name": "{i}", "position": [-8, 320], "components": {
        "RectTransform": {"size": [122, 122]}, "Image": {"sprite": tile, "sortingOrder": 121}, **button([op])},
        "children": [icon] + [{"name": n, "components": {"RectTransform": {"size": [114, 114]}, "Image": {
            "sprite": tile, "hitTarget": False, "sortingOrder": 120}}} for n in ("back", "back2")]}


def grid_tpl(items, params):
    return {"params": params, "object": {
        "name": "grid", "active": False, "position": [1300, -20], "components": {
            "RectTransform": {"size": [240, 780]},
            "Image": {"sprite": "dress_panel", "hitTarget": False, "sortingOrder": 120},
            "ScrollView": {"content": "./Viewport/Content", "verticalBar": "./Bar", "extent": [0, 20]}},
        "children": [
            {"name": "Viewport", "components": {"RectTransform": {"size": [220, 740]}}, "children": [
                {"name": "Content", "children": items}]},
            {"name": "Bar", "position": [100, 0], "components": {
                "RectTransform": {"size": [16, 560]},
                "Image": {"sprite": "dress_scrollbar", "hitTarget": False, "sortingOrder": 122},
                "ScrollBar": {"size": 0.3}}}]}}


# One grid for every set: the art grid's last three items are bands (their icon tagged "band"
# takes decSprites7), written as overrides of the same grid.
TEMPLATES = {
    "ItemGrid": grid_tpl([{"repeat": 6, "step": [0, -128], "object": item_obj("{tile}", "{op}", "{item}{i}")}],
                         {"item": "makeup_sw_blush", "op": "makeUpClick", "tile": "dress_tile"}),
}
band = {f"Viewport/Content/{i}/icon": {"tag": "band", "components": {"Image": {"sprite": f"makeup_sw_band{i}"}}}
        for i in range(3, 6)}
mgrids = [{"prefab": "ItemGrid", "name": str(c), "with": {"item": f"makeup_sw_{MK[c]}"}} for c in range(5)]
mgrids += [{"prefab": "ItemGrid", "name": "5", "with": {"item": "makeup_sw_art"}, "overrides": band},
           {"prefab": "ItemGrid", "name": "6", "with": {"item": "makeup_sw_lens", "op": "LensApply"}}]
dgrids = [{"prefab": "ItemGrid", "name": str(c), "with": {"item": f"dress_{DK[c]}_c", "op": "dressApply", "tile": "dress_item"}}
          for c in range(7)]


def label(text, size, color="#a67cc4"):
    return {"name": "label", "components": {"RectTransform": {"size": [600, 120]}, "Text": {
        "text": text, "fontSize": size, "color": color, "sortingOrder": 141, "outline": "#ffffff"}}}


canvas_extra = [
    ui("ColumnSpot", [-110, 0], [10, 10], anchor="right"),
    ui("GridSpot", [-330, -20], [10, 10], anchor="right"),
    ui("PosSpot", [-330, -20], [10, 10], anchor="right"),
    column("MakeupColumn", [f"makeup_icon_{n}" for n in MK + ["lens"]], "dress_cat"),
    column("DressColumn", [f"dress_{n}_c0" for n in DK], "dress_cat"),
    {"name": "MakeupGrids", "children": mgrids},
    {"name": "DressGrids", "children": dgrids},
    {"name": "ModeBtns", "children": [
        ui("makeUpBtn", [150, 150], [230, 230], "makeup_btn_mode", order=125, anchor="bottomLeft",
           comps={**button(["selectMode"]), "HeartBeatAnimationEffect": {"intensity": 1.06}}),
        ui("dressUpBtn", [400, 150], [230, 230], "dress_btn_mode", order=125, anchor="bottomLeft",
           comps={**button(["selectMode"]), "HeartBeatAnimationEffect": {"intensity": 1.06}})]},
    ui("previewBtn", [-570, 110], [150, 150], "contest_btn_preview", order=125, anchor="bottomRight", active=False,
       comps={**button(["previewBtnpress"]), "HeartBeatAnimationEffect": {"intensity": 1.06}}),
    ui("RetouchBtn", [-420, 130], [200, 200], "contest_btn_retouch", order=125, anchor="bottomRight", active=False,
       comps=button(["retouch"])),
    ui("submitLookBtn", [-160, 130], [200, 200], "contest_btn_submit", order=125, anchor="bottomRight", active=False,
       comps={**button(["submitLook"]), "HeartBeatAnimationEffect": {"intensity": 1.06}}),
    ui("waitPop", [0, 120], [760, 420], "contest_wait", order=138, hit=False, active=False,
       children=[ui("label", [0, -150], [700, 90], None, hit=False, comps={"Text": {
           "text": "The judges are coming...", "fontSize": 52, "sortingOrder": 139}})]),
    ui("scoreBoard1", [-590, 220], [320, 220], "contest_board", order=136, hit=False, active=False,
       children=[ui("score", [0, 25], [250, 100], None, hit=False, comps={"Text": {
           "text": "0", "fontSize": 96, "color": "#e5719a", "sortingOrder": 137}})]),
    ui("scoreBoard2", [595, 220], [320, 220], "contest_board", order=136, hit=False, active=False,
       children=[ui("score", [0, 25], [250, 100], None, hit=False, comps={"Text": {
           "text": "0", "fontSize": 96, "color": "#e5719a", "sortingOrder": 137}})]),
    ui("winText", [0, 250], [900, 300], "contest_banner_win", order=140, hit=False, active=False,
       children=[ui("label", [0, -10], [640, 100], None, hit=False, comps={"Text": {
           "text": "You won!", "fontSize": 80, "color": "#c99226", "sortingOrder": 141, "outline": "#ffffff"}})]),
    ui("loseText", [0, 250], [900, 300], "contest_banner_lose", order=140, hit=False, active=False,
       children=[ui("label", [0, -10], [640, 100], None, hit=False, comps={"Text": {
           "text": "So close!", "fontSize": 80, "color": "#438dc4", "sortingOrder": 141, "outline": "#ffffff"}})]),
    ui("Ring1", [0, 0], [2400, 2400], "dress_ring", order=123, hit=False, active=False),
    ui("Ring2", [0, 0], [2100, 2100], "dress_ring", order=123, hit=False, active=False),
]

ctrl = {"rays": "Rays", "headCollider": f"{G}/face", "group1": "Brushes", "FingerEffect": "Effects/FingerEffect", "characterAnimator": G, "girl": G,
        "NextBtn": "Canvas/NextBtn", "clickSound": "Sounds/Click", "completion": "Sounds/Completion",
        "rubSound": "Sounds/Rub", "explosion": ["Effects/Burst0", "Effects/Burst1", "Effects/Burst2"],
        "statusSlider": "Canvas/StatusSlider", "handIndi": "HandIndicator",
        "eyeBlink2": f"{G}/closedEyes", "levelUpSound": "Sounds/LevelUp", "levelUpParticle": "Effects/LevelUp",
        "makeupParticle": "Effects/Makeup"}
if PHASE_B:
    ctrl.update({
        "stages": ["grids", "dressup", "makeup", "contest"],
        "gridBtns": "Canvas/MakeupColumn", "gridBtns1": "Canvas/MakeupColumn", "gridBtns2": "Canvas/DressColumn",
        "decGrids": {"childrenOf": "Canvas/MakeupGrids"}, "DecoGrid": {"childrenOf": "Canvas/MakeupGrids"},
        "DecoGrid2": {"childrenOf": "Canvas/DressGrids"},
        "gridPos1": "Canvas/ColumnSpot", "gridPos2": "Canvas/GridSpot", "pos": "Canvas/PosSpot",
        "btnSprites": ["dress_tile", "dress_tile_on", "dress_cat", "dress_cat_on", "dress_item", "dress_item_on"],
        "circle1": "Canvas/Ring1", "circle2": "Canvas/Ring2", "clickEffect": "Effects/Click",
        "deco": [f"{G}/dressG"] + [f"{G}/Dress/{n}" for n in DK[1:]],
        **{f"decSprites{c + 1}": [f"makeup_{MK[c]}{i}" for i in range(6)] for c in range(6)},
        "decSprites7": [f"makeup_band{i}" for i in range(6)], "decSprites8": [f"makeup_lens{i}" for i in range(6)],
        **{f"color{c + 1}": [f"dress_{DK[c]}_c{i}" for i in range(6)] for c in range(7)},
        "makeupArray": {"childrenOf": f"{G}/Makeup"},
        "brushesArray": {"paths": "Brushes/Brush{i}/brush", "count": 6},
        "lens": f"{G}/lensG", "table": "Table", "girlPos": ["Stage/girlPos0", "Stage/girlPos1"],
        "makeUpBtn": "Canvas/ModeBtns/makeUpBtn", "dressUpBtn": "Canvas/ModeBtns/dressUpBtn",
        "previewBtn": "Canvas/previewBtn", "RetouchBtn": "Canvas/RetouchBtn", "submitLookBtn": "Canvas/submitLookBtn",
        "waitPop": "Canvas/waitPop", "dummyCharacters": {"childrenOf": "Stage/Rivals"},
        "scoreBoard1": "Canvas/scoreBoard1", "scoreBoard2": "Canvas/scoreBoard2", "counterSound": "Sounds/Counter",
        "magicShine": "Effects/MagicShine", "wintetx": "Canvas/winText", "loseText": "Canvas/loseText",
        "congratzSound": "Sounds/Cheer", "loseSound": "Sounds/Aww"})

# The level's end is the shared celebration (assets/prefabs/LevelComplete.json) in place of the
# plain burst the dress-up scenes began with.
fx = effects([effect("Makeup", [0, 0], "sparkle", "particle_sparkle", "#ffffff", "#ffbfd3", 14, 1, 0.22, 60, 0.6, 1, True),
              effect("MagicShine", [0, 0], "sparkle", "particle_star", "#fff0a3", "#ffffff", 24, 1.2, 0.35, 60, 0.8, 1, True)])
fx["children"] = [{"prefab": "LevelComplete", "name": "LevelUp"} if k.get("name") == "LevelUp" else k for k in fx["children"]]

scene = {
    "templates": {"Patch": PATCH_TEMPLATE, "MakeupSlot": SLOT_TEMPLATE, "Brush": BRUSH_TEMPLATE, "Rival": rival, **TEMPLATES},
    "objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 5, "background": "#e9dcff"}}},
        {"name": "Background", "components": {"SpriteRenderer": {"sprite": "contest_bg", "sortingOrder": 0}}},
        stage, table, brushes, HAND,
        {"name": "Rays", "position": [100, 0], "scale": 0.6, "components": {
            "SpriteRenderer": {"sprite": "level_glow", "color": "#fff6c8", "sortingOrder": 38}, "Rotate": {"speed": 0.3}}},
        fx,
        sounds([{"name": "Counter", "components": {"SoundSource": {"clip": "counter", "loop": True}}},
                {"name": "Cheer", "components": {"SoundSource": {"clip": "cheer"}}},
                {"name": "Aww", "components": {"SoundSource": {"clip": "aww"}}}]),
        {"name": "GameManager", **({"components": {"level3": ctrl}} if PHASE_B else {})},
        canvas(canvas_extra, "level7"),
        {"prefab": "Transition"}, {"prefab": "ExitPanel"}]}
head = """// Makeup, dress-up and the contest ("level6"), on the show stage. Two mode buttons choose makeup
// (the girl zooms to her face behind the table; six makeup categories painted with a brush each,
// and lenses) or dress-up (seven categories in the "colour" set color1..color7). A finished
// makeup slot shows the preview button; the preview offers retouch (back to dressing) or submit,
// which takes the girl to her spot on the stage; 7 s later a rival (one of three, each a fixed
// girl in her own dress) comes in, both score boards count, and the banner tells who won.
// The girl and the rivals stand under Stage (scale 3.3): her contest pose (-7.07, 0.37) at scale
// 0.171 and the rival's (-3.48, 0.37) put them left and right of the middle; girlPos0 and
// girlPos1 are her makeup and dress-up poses. The mode buttons are children 0 and 1 of ModeBtns.
// The controller uses the stages "grids", "dressup", "makeup" and "contest" (Scripts/level3/);
// docs/contest.md has the choices made here. The preview button beats, like the mode and submit
// buttons, so that the way on shows once a look is painted. headCollider and group1, which every
// care scene fills, point at the face and the brushes: no tool here works on the head.
// Written by tools/art/dress/scenes/level6.py; edit that instead.
"""
open(sys.argv[1], "w").write(head + json.dumps(scene))
