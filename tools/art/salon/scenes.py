"""Writes the spa ("level1"), the salon ("level2P1") and the hair styling ("level2P2") scene files,
then puts them in the scene style: `python3 tools/art/salon/scenes.py [build/scene_format]`.

The three scenes share the girl, the salon vanity, the tool grid and its tools, the effects, the
sounds and the buttons, so those are built once here. Edit this file, not the JSON.

Until the salon, hair and spa stages of the care controller are built, the files are not kept in
assets/scenes (a scene there whose first stage faults as "not built yet" fails the every-scene
tests): write them with `--today FIELDS OPS` (the controller fields and operations this build
registers; the others are left out) to look at them, and without it once the stages exist.

Layout (world units, the 17.78 x 10 design area centred on the camera):
- spa: the girl stands in the spa tub at (-5.3, -4.7), scale 1.15; the spa props (`group1`) stand
  on the cart right of her (x 6.7, inside the tablet's edge) and slide left by 6.58 to bring the
  mask brush, the dryer, the oil and the steamer in (the first cart then stops right of her wings),
  and by 18.55 to leave for the salon. The places of the soap, the shower and the towel are scaled
  by 2 (their holders by 0.5): a holder parked at local x 10 waits 20 to the right, past the
  widest phone's edge even after the slide;
- salon: the girl sits behind the vanity, feet at (-1.5, -5.4), scale 1.1 (chest up shows); the
  tool grid is a column on the right; the salon tools drop in from above to their places right of
  her head and fly up again when done;
- styling: the style grid comes in on the right (`gridPos1`), the colour grids and the
  decoration grid on the left (`gridPos2`); the tray carousel lies on the vanity with its two
  arrows at its ends.
`girl` (GirlSpot, holding the girl) is the object the spa moves to the salon: it sits under `GirlRoot`, placed so that the
controller's salon position (-6.36, -8.35) at scale 0.85 lands her feet at (-1.5, -5.4) at 1.1."""
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
PREFABS = os.path.join(ROOT, "assets", "prefabs")

# GirlRoot: P + S * (-6.36, -8.35) = (-1.5, -5.4) and S * 0.85 = 1.1.
ROOT_S = round(1.1 / 0.85, 4)
ROOT_P = [round(-1.5 + 6.36 * ROOT_S, 3), round(-5.4 + 8.35 * ROOT_S, 3)]
SALON_LOCAL = [-6.36, -8.35]
# The spa girl stands far enough left that the first cart, slid by 6.58, stops right of her wings.
SPA_X = -5.3
CART1_X = 6.7
SPA_LOCAL = [round((SPA_X - ROOT_P[0]) / ROOT_S, 3), round((-4.7 - ROOT_P[1]) / ROOT_S, 3)]
SPA_SCALE = round(1.15 / ROOT_S, 3)


def obj(name, pos=None, comps=None, children=None, **kw):
    o = {"name": name}
    for k in ("tag", "active"):
        if k in kw:
            o[k] = kw[k]
    if pos is not None:
        o["position"] = pos
    if "rotation" in kw:
        o["rotation"] = kw["rotation"]
    if "scale" in kw:
        o["scale"] = kw["scale"]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def spr(name, order, color=None, **kw):
    s = {"sprite": name, "sortingOrder": order}
    if color:
        s["color"] = color
    s.update(kw)
    return {"SpriteRenderer": s}


def pulse(scale=1.08):
    return {"ScaleHelper2": {"FinalScale": [scale, scale, 1], "loopType": "pingPong", "easeType": "easeInOutSine",
                             "time": 0.5, "enabled": False}}


def tool_comps(sprite, order, box, offset=None, scale=1.08):
    c = spr(sprite, order)
    c["BoxArea"] = {"size": box, "enabled": False} if offset is None else {"offset": offset, "size": box,
                                                                             "enabled": False}
    c["PhysicsBody"] = {"gravityScale": 0, "isKinematic": True}
    c.update(pulse(scale))
    c["level3DragTool"] = {}
    return c


ANIMATOR = {
    "clips": [
        {"name": "breathe", "length": 2.4, "loop": True,
         "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [1.2, [1.005, 1.01]], [2.4, [1, 1]]]}]},
        {"name": "happy", "length": 1.5, "tracks": [
            {"property": "position", "keys": [[0, [0, 0]], [0.25, [0, 0.3]], [0.5, [0, 0]], [0.75, [0, 0.18]],
                                              [1.0, [0, 0]]]},
            {"target": "lips", "property": "scale", "keys": [[0, 1], [0.3, 1.35], [1.2, 1.35], [1.5, 1]]},
            {"target": "wing1", "property": "rotation", "keys": [[0, 0], [0.25, 12], [0.5, 0], [0.75, 12], [1.0, 0]]},
            {"target": "wing2", "property": "rotation",
             "keys": [[0, 0], [0.25, -12], [0.5, 0], [0.75, -12], [1.0, 0]]}]}],
    "states": {"unicornBreatheS": "breathe", "unicornExp1": "happy", "unicornExpD1": "happy"},
    "defaultState": "unicornBreatheS",
}


FX_DEFAULTS = {"count": 16, "loop": True, "speed": 1.5, "size": 0.3, "lifetime": 0.8, "duration": 1, "order": 46}
TEMPLATES = {
    # The shared girl with her own hair and dress hidden and her expressions.
    "SalonGirl": {"params": {}, "object": {"prefab": "Girl", "overrides": {
        "hairG": {"active": False}, "dressG": {"active": False}}, "components": {"Animator": ANIMATOR}}},
    # A particle effect in one line: only what differs from the defaults is written.
    "SalonFx": {"params": {"style": "burst", "sprite": None, "color": "#ffffff", "color2": "#ffffff", **FX_DEFAULTS},
           "object": {"name": "fx", "components": {"ParticleEffect": {
               "style": "{style}", "sprite": "{sprite}", "color": "{color}", "color2": "{color2}", "count": "{count}",
               "duration": "{duration}", "lifetime": "{lifetime}", "speed": "{speed}", "size": "{size}",
               "loop": "{loop}", "sortingOrder": "{order}"}}}},
    # A tool: its picture, its box (off until armed), a still body, its pulse (off until armed) and
    # the drag tool.
    "SalonTool": {"params": {"sprite": None, "order": 40, "w": 1, "h": 1, "pulse": 1.08}, "object": {
        "name": "tool", "components": {
            "SpriteRenderer": {"sprite": "{sprite}", "sortingOrder": "{order}"},
            "BoxArea": {"size": ["{w}", "{h}"], "enabled": False},
            "PhysicsBody": {"gravityScale": 0, "isKinematic": True},
            "ScaleHelper2": {"FinalScale": ["{pulse}", "{pulse}", 1], "loopType": "pingPong",
                             "easeType": "easeInOutSine", "time": 0.5, "enabled": False},
            "level3DragTool": {}}}},
    # A patch of the wash: its look shows (and grows) when a tool first touches it.
    "SalonPatch": {"params": {"look": "bath_foam"}, "object": {"name": "patch", "tag": "mask", "scale": 0.6, "components": {
        "SpriteRenderer": {"sprite": "{look}", "sortingOrder": 25, "enabled": False}, "BoxArea": {"size": [0.9, 0.8]},
        "ScaleHelper2": {"FinalScale": [1, 1, 1], "easeType": "easeOutBack", "time": 0.4, "enabled": False}}}},
    # A mask patch: its look is its first child.
    "SalonMaskPatch": {"params": {"look": "bath_mask_face"}, "object": {
        "name": "patch", "tag": "mask", "scale": 0.6, "components": {
            "SpriteRenderer": {"sortingOrder": 25, "enabled": False}, "BoxArea": {"size": [0.9, 0.8]},
            "ScaleHelper2": {"FinalScale": [1, 1, 1], "easeType": "easeOutBack", "time": 0.4, "enabled": False}},
        "children": [{"name": "look", "active": False,
                      "components": {"SpriteRenderer": {"sprite": "{look}", "sortingOrder": 25}}}]}},
}


def tool(name, pos, sprite, order, box, children=None, **kw):
    t = {"prefab": "SalonTool", "name": name, "with": {"sprite": sprite, "order": order, "w": box[0], "h": box[1]}}
    if pos is not None:
        t["position"] = pos
    for k in ("tag", "active", "rotation", "scale", "components"):
        if k in kw:
            t[k] = kw[k]
    if children:
        t["children"] = children
    return t


def as_tool(o):
    """A copied tool object in the Tool template's shape becomes an instance of it."""
    c = o.get("components", {})
    if list(c) != ["SpriteRenderer", "BoxArea", "PhysicsBody", "ScaleHelper2", "level3DragTool"] or \
            list(c["BoxArea"]) != ["size", "enabled"]:
        return o
    kw = {k: o[k] for k in ("tag", "active", "rotation", "scale") if k in o}
    return tool(o["name"], o.get("position"), c["SpriteRenderer"]["sprite"], c["SpriteRenderer"]["sortingOrder"],
                c["BoxArea"]["size"], o.get("children"), **kw)


def effect(name, style, sprite, col, col2, pos=None, **kw):
    w = {"style": style, "sprite": sprite, "color": col, "color2": col2}
    w.update({k: v for k, v in kw.items() if FX_DEFAULTS.get(k) != v})
    e = {"prefab": "SalonFx", "name": name, "with": w}
    if pos is not None:
        e["position"] = pos
    return e


def ui(name, pos, size, image=None, order=110, anchor=None, hit=True, comps=None, children=None, **kw):
    rt = {"size": size} if not anchor else {"anchor": anchor, "size": size}
    c = {"RectTransform": rt}
    if image:
        c["Image"] = {"sprite": image, "sortingOrder": order} if hit else {"sprite": image, "hitTarget": False,
                                                                          "sortingOrder": order}
    if comps:
        c.update(comps)
    return obj(name, pos, c, children, **kw)


def bind(op, arg=None, cls="level3", target="GameManager"):
    b = {"target": target, "class": cls, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def sound(name, clip, loop=False):
    s = {"clip": clip}
    if loop:
        s["loop"] = True
    return obj(name, None, {"SoundSource": s})


# ---------------- shared pieces ----------------

def spot(girl_object, pos, scale):
    """`girl`, the object the controller moves and scales: the girl's own Animator keys her root's
    position and scale (the hop, the breathing), so she stays at rest inside it."""
    return obj("GirlSpot", pos, None, [girl_object], scale=scale)


def girl(name, children, blink=True):
    """The shared girl with her own hair hidden: every scene here puts its own hair looks on her."""
    g = {"prefab": "SalonGirl", "name": name, "children": children}
    if not blink:
        g["overrides"] = {"face": {"components": {"EyeClose": {"enabled": False}}}}
    return g


SHARED = {}


def shared(prefab, build):
    """An object two or three of the scenes have alike: written once, as a prefab."""
    o = build()
    SHARED[prefab] = o
    return {"prefab": prefab, "name": o["name"]}


def hand_indicator():
    return shared("SalonHand", hand_indicator_object)


def hand_indicator_object():
    return obj("HandIndicator", None, {"Animation": {"clips": [
        {"name": "handIndiEyeBrow", "length": 1.2, "loop": True, "tracks": [
            {"target": "Hand", "property": "position", "keys": [[0, [0.57, -0.87]], [0.6, [1.1, -0.87]],
                                                                [1.2, [0.57, -0.87]]]}]}]}},
        [obj("Hand", [0.57, -0.87], {**spr("hand_pointer", 160), "Animation": {"playAutomatically": "rubHint", "clips": [
            {"name": "rubHint", "length": 1.0, "loop": True, "tracks": [{"property": "position", "keys": [
                [0, [0.57, -0.87]], [0.25, [0.82, -0.75]], [0.5, [0.57, -0.87]], [0.75, [0.32, -0.99]],
                [1.0, [0.57, -0.87]]]}]},
            {"name": "hadnIndication", "length": 0.8, "loop": True, "tracks": [{"property": "position", "keys": [
                [0, [0.57, -0.87]], [0.4, [0.72, -1.07]], [0.8, [0.57, -0.87]]]}]}]}})], active=False)


def rays():
    return obj("Rays", [100, 0], {**spr("level_glow", 38, "#fff6c8"), "Rotate": {"speed": 0.3}}, scale=0.6)


def effects(centre, extra=()):
    burst = dict(style="burst", loop=False, duration=0.2, lifetime=1.0, order=150)
    return obj("Effects", None, None, [
        effect("FingerEffect", "sparkle", "particle_sparkle", "#ffffff", "#fff0a3", count=10, loop=False,
               duration=0.3, lifetime=0.6, size=0.25, order=160),
        effect("Burst0", sprite="particle_star", col="#fff3a0", col2="#ffffff", pos=centre, count=28, speed=4,
               size=0.4, **burst),
        effect("Burst1", sprite="particle_heart", col="#ff9ebc", col2="#ffffff", pos=centre, count=26, speed=3.5,
               size=0.4, **burst),
        effect("Burst2", sprite="particle_sparkle", col="#c2e7ff", col2="#f0e6ff", pos=centre, count=30, speed=4,
               size=0.38, **burst),
        {"prefab": "LevelComplete", "name": "LevelUp"},
    ] + list(extra))


def sounds(extra):
    base = [("Click", "click", False), ("Completion", "chime", False), ("Rub", "rub", True),
            ("LevelUp", "level_complete", False), ("Giggle", "giggle", False), ("Giggle2", "giggle2", False)]
    kids = [sound(n, c, l) for n, c, l in base + list(extra)]
    return obj("Sounds", None, {"SoundsManagerr": {
        "ExpressionSound": ["Sounds/Giggle", "Sounds/Giggle2"], "TouchSound": "Sounds/Click",
        "CompletionSound": "Sounds/Completion", "rubSound": "Sounds/Rub", "GuggleSound": "Sounds/Giggle"}}, kids)


def canvas(next_level, extra=()):
    return obj("Canvas", None, None, [
        ui("StatusSlider", [0, -80], [900, 90], "loading_bar_bg", 120, "top", hit=False,
           comps={"Slider": {"interactable": False, "fill": "Canvas/StatusSlider/Fill"}},
           children=[ui("Fill", [0, 1.5], [870, 64], comps={"Image": {
               "sprite": "loading_bar_fill", "fillMethod": "horizontal", "fillAmount": 0, "hitTarget": False,
               "sortingOrder": 121}})], active=False, scale=0.6),
        {"prefab": "HomeButton", "with": {"controller": "GameManager", "class": "level3"}},
        {"prefab": "ReplayButton", "with": {"controller": "GameManager", "class": "level3"}},
        {"prefab": "NextButton", "with": {"controller": "GameManager", "class": "level3", "next": next_level}},
    ] + list(extra), scale=0.01)


def shared_fields(centre_girl):
    return {
        "FingerEffect": "Effects/FingerEffect",
        "characterAnimator": centre_girl,
        "girl": centre_girl.rsplit("/", 1)[0],
        "NextBtn": "Canvas/NextBtn",
        "clickSound": "Sounds/Click",
        "completion": "Sounds/Completion",
        "rubSound": "Sounds/Rub",
        "explosion": ["Effects/Burst0", "Effects/Burst1", "Effects/Burst2"],
        "statusSlider": "Canvas/StatusSlider",
        "handIndi": "HandIndicator",
        "rays": "Rays",
        "eyeBlink2": centre_girl + "/closedEyes",
        "levelUpSound": "Sounds/LevelUp",
        "levelUpParticle": "Effects/LevelUp",
    }


def tail():
    return [{"prefab": "Transition"}, {"prefab": "ExitPanel"}]


# ---------------- the salon (shared by "level1" and "level2P1") ----------------

HAIR_Y = 5.3  # where the girl's own hair sits in her space


def salon_hair_looks():
    """The salon's hair looks on the girl, in the order the tools bring them."""
    return [
        obj("hairSpa", [0, HAIR_Y], spr("hair_messy", 22), [
            obj("CutGuide", [0, -1.2], spr("bath_spot", 27, "#ffffffb0"), active=False, scale=[3.2, 0.5]),
            obj("Smooth", None, spr("hair_smooth", 23, "#ffffff00")),
        ]),
        obj("Tangles", [0, HAIR_Y], None, [
            obj(f"t{i}", p, spr("hair_tangle", 24), scale=s)
            for i, (p, s) in enumerate([([-1.35, 0.5], 0.9), ([1.4, 0.2], 1.0), ([-1.5, -0.7], 0.8),
                                        ([1.55, -0.9], 0.9), ([0.3, 1.25], 0.7)])]),
        # Shown from the start with its look off: its box is the scissor's target.
        obj("hairCut", [0, HAIR_Y], {**spr("hair_cut", 22, enabled=False),
                                     "BoxArea": {"offset": [0, 0.3], "size": [3.6, 3.0], "enabled": False}}),
        obj("hairSt", [0, HAIR_Y], {**spr("hair_straight", 22, enabled=False),
                                    "BoxArea": {"offset": [0, 0.3], "size": [3.6, 3.0], "enabled": False}},
            [obj("InProgress", None, spr("hair_straight", 24, "#ffffff00"))]),
    ]


def salon_head_area():
    # The hand points 0.6 above the area's centre: the box is offset up by as much.
    return obj("HeadArea", [0, 4.7], None, [obj("headCollider", None, {
        "BoxArea": {"offset": [0, 0.6], "size": [3.6, 3.2], "enabled": False}})])


TOOL_GRID = [("0", "salon_btn_spray"), ("1", "salon_btn_comb"), ("2", "salon_btn_scissor"),
             ("3", "salon_btn_iron1"), ("4", "salon_btn_iron2")]


def tool_grid(active=False):
    """The tool grid: buttons "0" to "4" named by their index. Button "4" (the second straightener)
    shares button "2"'s place and shows only after the scissor, which hides "2"."""
    ys = {"0": 260, "1": 100, "2": -60, "3": -220, "4": -60}
    btns = []
    for n, sprite_name in TOOL_GRID:
        btns.append(ui(n, [0, ys[n]], [140, 140], comps={
            "Image": {"sprite": sprite_name, "hitTarget": False, "sortingOrder": 112},
            "Button": {"onClick": [bind("toolSelect")]},
            "ScaleHelper2": {"FinalScale": [1.12, 1.12, 1], "loopType": "pingPong", "easeType": "easeInOutSine",
                             "time": 0.45, "enabled": False}}, active=(n != "4")))
    return ui("GridTools", [-150, 0], [220, 880], "salon_panel", 111, "right", hit=False,
              children=btns + [ui("Ring", None, [2800, 2800], "salon_ring", 113, hit=False, active=False)],
              active=active, scale=0.9)


def salon_tools(parent_pos):
    """The five salon tools under their holders: they wait above the screen (local y 10) and drop
    to their places right of the girl's head."""
    def holder(name, x, tool):
        return obj(name, [x, 10], None, [tool])
    spray = tool("spray", None, "salon_spray", 60, [1.3, 2.3], [
        obj("Mist", [-1.3, 0.9], spr("salon_mist", 61), active=False)])
    comb = tool("comb", None, "salon_comb", 60, [2.6, 1.0], rotation=-30)
    scissor = tool("scissor", None, "salon_scissor", 60, [2.0, 1.8], [
        effect("HairBits", "trail", "particle_dot", "#f5cd8c", "#fff1cc", [-1.5, 0], count=14, speed=1.6, size=0.16,
               order=62),
        obj("Blades", [0.34, 0], {**spr("salon_blades", 61), "RotateHelper": {
            "FinalScale": [0, 0, 14], "loopType": "pingPong", "time": 0.12, "enabled": False}}, rotation=0)],
        rotation=180)
    irons = []
    for i, (sprite_name, look) in enumerate((("salon_iron1", "hair_straight"), ("salon_iron2", "hair_straight_pink"))):
        irons.append(tool(f"curlerSt{i}", None, sprite_name, 60, [3.0, 1.2], [
            obj("Look", None, spr(look, 0, enabled=False)),
            effect("Steam", "steam", "particle_steam", "#ffffff", "#fde7ff", [-1.2, 0.2], count=10, speed=0.8,
                   size=0.3, order=62)], rotation=-60, tag="band"))
    return obj("SalonTools", parent_pos, None, [
        holder("SprayHolder", -5.6, spray), holder("CombHolder", -5.6, comb),
        holder("ScissorHolder", -5.6, scissor),
        obj("IronHolder0", [-4.4, 10], None, [irons[0]]), obj("IronHolder1", [-6.927, 10], None, [irons[1]]),
    ])


def salon_sounds():
    return [("Spray", "spray", True), ("Comb", "comb", True), ("Scissor", "scissor", True),
            ("Curler", "straightener", True)]


def salon_effects():
    return [effect("HairParticle", "sparkle", "particle_sparkle", "#fff1cc", "#ffffff", [-1.5, 1.4], count=12,
                   size=0.25),
            effect("ShineParticle", "sparkle", "particle_star", "#e3f4ff", "#ffffff", [-1.5, 1.6], count=14,
                   size=0.25)]


def salon_fields(girl_path):
    return {
        "gridTools": "Canvas/GridTools",
        "btnsT": {"paths": "Canvas/GridTools/{i}", "count": 5},
        "circle1": "Canvas/GridTools/Ring",
        "spray": "SalonTools/SprayHolder/spray",
        "comb": "SalonTools/CombHolder/comb",
        "scissor": "SalonTools/ScissorHolder/scissor",
        "curlerSt": ["SalonTools/IronHolder0/curlerSt0", "SalonTools/IronHolder1/curlerSt1"],
        "hairSpa": girl_path + "/hairSpa",
        "hairComb": {"childrenOf": girl_path + "/Tangles"},
        "hairCut": girl_path + "/hairCut",
        "hairSt": girl_path + "/hairSt",
        "hairParticle": "Effects/HairParticle",
        "shineParticle": "Effects/ShineParticle",
        "spraySound": "Sounds/Spray",
        "combSound": "Sounds/Comb",
        "scissorSound": "Sounds/Scissor",
        "curlerSound": "Sounds/Curler",
        "tickBtn1": "Canvas/TickBtn1",
        "headCollider": girl_path + "/HeadArea/headCollider",
    }


def tick(name, op):
    return ui(name, [-150, 150], [180, 180], "btn_yes", 112, "bottomRight", comps={
        "Button": {"onClick": [bind(op)]}, "HeartBeatAnimationEffect": {"intensity": 1.1}}, active=False)


# ---------------- the hair styling ----------------

STYLES = 4
COLOURS = 5


def card(name, y, picture, op, sprite_name="hair_card"):
    """A grid card: its child 0 carries the hair look a press puts on upperStyle."""
    return ui(name, [0, y], [180, 172], sprite_name, 112, comps={"Button": {"onClick": [bind(op)]}},
              children=[ui("Look", [0, 6], [160, 168], picture, 113, hit=False)])


def style_grid(pos):
    cards = {"repeat": STYLES, "step": [0, -200], "object": card("{i}", 300, "hair_look{i}_0", "HairStyleSelect")}
    return ui("StyleGrid", pos, [260, 1000], "hair_grid", 111, hit=False, children=[cards], scale=0.85)


def colour_grids(pos):
    cards = {"repeat": COLOURS, "as": "c", "step": [0, -200],
             "object": card("{c}", 380, "hair_look{s}_{c}", "HairColorSelect")}
    grid = ui("ColourGrid{s}", pos, [260, 800], "hair_grid", 111, hit=False, comps={
        "ScrollView": {"content": "./Content", "vertical": True, "verticalBar": "./Bar", "extent": [0, 200]}},
        children=[ui("Content", [0, 0], [240, 1000], children=[cards]),
                  ui("Bar", [112, 0], [24, 600], "hair_scroll", 114, hit=False, comps={
                      "ScrollBar": {"size": 0.6, "vertical": True, "value": 0}})], scale=0.85)
    return [{"repeat": STYLES, "as": "s", "object": grid}]


def hair_set(name, active=True):
    """lowerStyle (worn), upperStyle (being applied, seen through the patches' masks) and hairMask
    (the head's patches), in the hair's own place."""
    patches = {"repeat": 9, "columns": 3, "step": [1.25, 0], "rowStep": [0, -1.1], "object": obj(
        "p{i}", [-1.25, 1.4], {"SpriteMask": {"sprite": "hair_patch", "frontSortingOrder": 25,
                                              "backSortingOrder": 23, "enabled": False},
                               "CircleArea": {"radius": 0.55}}, tag="mask", scale=1.3)}
    return obj(name, [0, HAIR_Y], None, [
        obj("lowerStyle", None, spr("hair_straight", 22)),
        obj("upperStyle", None, spr("hair_look0_0", 24, maskInteraction="visibleInside"), active=False),
        obj("hairMask", [0, 0.2], None, [patches]),
    ], active=active)


def styling_objects(brush_parent):
    """The two styling brushes under a parent that puts their local (-5.5, 0.37) right of her."""
    brush1 = tool("brush1", [-5.5, 10.37], "hair_brush", 60, [1.6, 2.6], [
        obj("brushCollider1", [-0.1, 0.7], {"CircleArea": {"radius": 0.55, "enabled": False}, "level3DragTool": {}}),
        effect("Sparkle", "sparkle", "particle_sparkle", "#fff1cc", "#ffffff", [0, 0.7], count=10, size=0.22,
               order=62)], active=False)
    brush2 = tool("brush2", [-5.5, 10.37], "hair_colorspray", 60, [1.4, 2.5], [
        obj("brushCollider2", [-0.5, 1.4], {"CircleArea": {"radius": 0.6, "enabled": False}, "level3DragTool": {}}),
        effect("Colour", "sparkle", "particle_dot", "#ffb6d0", "#d2bcff", [-0.5, 1.4], count=14, size=0.2,
               order=62),
        obj("Cloud", [-0.9, 1.6], spr("hair_cloud", 61), active=False, scale=0.8)], active=False)
    return obj("Brushes", brush_parent, None, [brush1, brush2])


def styling_canvas():
    return [style_grid([1700, 0])] + colour_grids([-1700, 0]) + [tick("TickBtn2", "BackHairDone")]


def styling_fields(girl_path, hair_parent):
    return {
        "lowerStyle": f"{hair_parent}/lowerStyle",
        "upperStyle": f"{hair_parent}/upperStyle",
        "hairMask": f"{hair_parent}/hairMask",
        "styleGrid": "Canvas/StyleGrid",
        "colorGrids": {"paths": "Canvas/ColourGrid{i}", "count": STYLES},
        "gridPos1": "gridPos1",
        "gridPos2": "gridPos2",
        "brush1": "Brushes/brush1",
        "brush2": "Brushes/brush2",
        "circle2": "Canvas/Circle2",
        "clcikParticle": "Effects/ClickParticle",
        "sparkParticle": "Effects/SparkParticle",
        "btnSprites": ["hair_card", "hair_card_on"],
        "tickBtn2": "Canvas/TickBtn2",
    }


def styling_effects():
    return [effect("ClickParticle", "burst", "particle_sparkle", "#ffffff", "#ffe3ee", count=12, loop=False,
                   duration=0.2, lifetime=0.6, speed=2, size=0.25, order=158),
            effect("SparkParticle", "sparkle", "particle_star", "#fff0a3", "#ffffff", count=10, size=0.22,
                   order=62)]


def level2P1():
    g = "GirlRoot/GirlSpot/Girl"
    girl_obj = obj("GirlRoot", ROOT_P, None, [spot(girl("Girl", [salon_head_area()] + salon_hair_looks() + [
        hair_set("StyleHair"), obj("Cape", [0, 2.6], spr("salon_cape", 16))]), SALON_LOCAL, 0.85)],
        scale=ROOT_S)
    fields = {**shared_fields(g), **salon_fields(g), **styling_fields(g, g + "/StyleHair")}
    objects = [
        obj("Main Camera", [0, 0, -10], {"Camera": {"orthographicSize": 5, "background": "#ffe0ea"}}),
        obj("Background", None, spr("salon_bg", 0)),
        girl_obj,
        obj("Vanity", [-1.5, -3.5], spr("salon_table", 30)),
        shared("SalonTools", lambda: salon_tools([8.8, 0.29])),
        shared("SalonBrushes", lambda: styling_objects([9.0, 0])),
        obj("gridPos1", [6.9, 0]), obj("gridPos2", [-7.0, 0]),
        rays(), hand_indicator(),
        effects([-1.5, 1.4], salon_effects() + styling_effects()),
        sounds(salon_sounds()),
        obj("GameManager", None, {"level3": fields}),
        canvas("level2P2", [tool_grid(), tick("TickBtn1", "curlerStDone")] + styling_canvas()
               + [ui("Circle2", None, [200, 200], "salon_ring", 115, hit=False, active=False)]),
    ] + tail()
    return {"objects": objects}


# The carousel: seven trays; a tray holds three items (the third in its third slot, after a spacer
# that the hairstyle press keeps at 0.6), or the curlers, or the decoration and shine tools.
TRAY_STYLES = [[(0, 1), (1, 2), (2, 3)], [(3, 4), (0, 2), (1, 3)], None, None, [(2, 1), (3, 2), (0, 4)],
               [(1, 1), (2, 4), (3, 3)], [(0, 3), (1, 4), (2, 2)]]
CURLER_X = [-2.6, 0, 2.6]
# The trays page by 14 of the carousel's own units; at 1.4 a parked tray sits past a 21:9 screen's edge.
TABLE_S = 1.4


def hair_style_list():
    return [(s, c) for tray in TRAY_STYLES if tray for s, c in tray]


def tray(n):
    items = []
    if TRAY_STYLES[n]:
        base = sum(len(t) for t in TRAY_STYLES[:n] if t)
        kids = []
        for k, (s, c) in enumerate(TRAY_STYLES[n]):
            kids.append(obj(str(base + k), [(k - 1) * 8.5, 0], {**spr(f"hair_look{s}_{c}", 42),
                                                               "BoxArea": {"size": [3.6, 3.8]},
                                                               "level3DragTool": {}}, tag="dummy"))
        kids.insert(2, obj("Spacer", None, None, scale=[0.6, 0.6, 0]))
        items.append(obj("Row", [0, 0.9], None, kids, scale=0.3))
    elif n == 2:
        for i, x in enumerate(CURLER_X):
            # The curlers can be picked up from the start.
            items.append(tool("curler", [x, 0.8], f"hair_curler{i}", 42, [1.2, 1.6], components={
                "BoxArea": {"enabled": True}}, children=[
                obj("curlerCollider", [0, 0.7], {"CircleArea": {"radius": 0.4, "enabled": False},
                                                 "level3DragTool": {}}),
                obj(str(i), None, spr(f"hair_curl{i}", 0), active=False),
                effect("Glow", "sparkle", "particle_sparkle", "#fff0a3", "#ffffff", count=8, size=0.2, order=62)]))
    else:
        items.append(obj("decBtn1", [-2.8, 0.8], {**spr("hair_dec_btn", 42), "BoxArea": {"size": [1.6, 1.6]},
                                                  "level3DragTool": {}}))
        items.append(tool("shiner", [1.89, 0.48], "hair_shiner", 42, [1.2, 2.2], [
            effect("Glitter", "sparkle", "particle_star", "#fff0a3", "#ffe3ee", [0, 1.0], count=14, size=0.22,
                   order=62)]))
        items.append(tool("removerH", [-0.2, 0.48], "hair_remover", 42, [1.6, 1.4], [
            effect("Puff", "sparkle", "particle_dot", "#ffffff", "#e3f4ff", count=12, size=0.22, order=62)]))
    return obj(f"Tray{n}", [0 if n == 0 else 14, 0], spr("hair_tray", 40), items, scale=round(1 / TABLE_S, 4))


def carousel():
    return [obj("table", [-1.5, -4.1], None, [tray(n) for n in range(7)], scale=TABLE_S),
            obj("tableF", [-1.5, -4.1], None, [
                obj("arrowBack", [-5.3, 0.6], {**spr("arrow_left", 44), "BoxArea": {"size": [1.4, 1.4]},
                                                "level3DragTool": {}}, tag="dummy1"),
                obj("arrowNext", [5.3, 0.6], {**spr("arrow_right", 44), "BoxArea": {"size": [1.4, 1.4]},
                                               "level3DragTool": {}}, tag="dummy1")])]


def dec_grid(pos):
    cards = {"repeat": 6, "columns": 2, "step": [200, 0], "rowStep": [0, -200],
             "object": card("{i}", 0, "hair_dec{i}", "changeDecH1")}
    cards["object"]["position"] = [-100, 200]
    return ui("DecGrid1", pos, [460, 680], "hair_grid", 111, hit=False, children=[cards], scale=0.85)


def level2P2():
    g = "GirlRoot/GirlSpot/Girl"
    looks = [obj("StartHair", [0, HAIR_Y], spr("hair_straight", 22)), hair_set("StyleHair"),
             obj("FrontView", None, None, [hair_set("hairstyleParnet2")], active=False),
             obj("shine", [0, HAIR_Y], {**spr("hair_shine", 26, "#ffffff00"),
                                        "BoxArea": {"offset": [0, 0.3], "size": [3.8, 3.4], "enabled": False}}),
             obj("dec1", [1.3, 6.4], spr("hair_dec0", 27), active=False, scale=0.7),
             obj("Cape", [0, 2.6], spr("salon_cape", 16))]
    girl_obj = obj("GirlRoot", ROOT_P, None, [spot(girl("Girl", looks), SALON_LOCAL, 0.85)],
                   scale=ROOT_S)
    styles = hair_style_list()
    fields = {**shared_fields(g), **styling_fields(g, g + "/StyleHair"),
              "hairSt": g + "/StartHair",
              "hairstyleParnet2": g + "/FrontView/hairstyleParnet2",
              "girls": [g, g + "/FrontView"],
              "decGrid1": "Canvas/DecGrid1",
              "hairStyleSprites": [f"hair_look{s}_{c}" for s, c in styles],
              "hairFrontPos": [[0, 0, 0]] * len(styles),
              "hairCurlPos": [[0, 0, 0]] * 3,
              "curlerToolPos": [[x, 0.8, 0] for x in CURLER_X],
              "curlers": {"childrenOf": "table/Tray2"},
              "shiner": "table/Tray3/shiner",
              "removerH": "table/Tray3/removerH",
              "shine": g + "/shine",
              "dec1": g + "/dec1",
              "table": "table",
              "tableF": "tableF",
              "combSound": "Sounds/Comb",
              "spraySound": "Sounds/Spray",
              "curlerSound": "Sounds/Curler",
              "sparaySound": "Sounds/Spray"}
    objects = [
        obj("Main Camera", [0, 0, -10], {"Camera": {"orthographicSize": 5, "background": "#ffe0ea"}}),
        obj("Background", None, spr("salon_bg", 0)),
        girl_obj,
        obj("Vanity", [-1.5, -3.5], spr("salon_table", 30)),
    ] + carousel() + [
        shared("SalonBrushes", lambda: styling_objects([9.0, 0])),
        obj("gridPos1", [6.9, 0]), obj("gridPos2", [-7.0, 0]),
        rays(), hand_indicator(),
        effects([-1.5, 1.4], styling_effects()),
        sounds(salon_sounds()),
        obj("GameManager", None, {"level3": fields}),
        canvas("level4Cake", styling_canvas() + [
            dec_grid([-1700, 0]),
            ui("FrontBtn", [130, 130], [180, 180], "btn_more", 110, "bottomLeft",
               comps={"Button": {"onClick": [bind("girlFrontCome")]}}),
            ui("Circle2", None, [200, 200], "salon_ring", 115, hit=False, active=False)]),
    ] + tail()
    return {"objects": objects}


def bath_props():
    """The bath's shower, towel, mask brush and dryer, as the bath scene lays them out."""
    import re
    with open(os.path.join(ROOT, "assets", "scenes", "level0.json")) as fh:
        text = re.sub(r"^\s*//.*$", "", fh.read(), flags=re.M)
    props = [o for o in json.loads(text)["objects"] if o.get("name") == "Props"][0]

    def shorten(o):
        # An object that is only a particle effect becomes one Fx line.
        comps = o.get("components", {})
        if list(comps) == ["ParticleEffect"] and "children" not in o:
            p = dict(comps["ParticleEffect"])
            order = p.pop("sortingOrder", 50)
            return effect(o["name"], p.pop("style", "burst"), p.pop("sprite"), p.pop("color", "#ffffff"),
                          p.pop("color2", "#ffffff"), o.get("position"), order=order, **p)
        if "children" in o:
            o["children"] = [shorten(c) for c in o["children"]]
        return as_tool(o)
    return {c["name"]: shorten(c) for c in props["children"]}


def spa_patches(name, look, places, mask_look=False, first=False):
    """A patch set; the first wash's (the soap's) is shown with its patches hidden, because the
    soap's arrival shows only the patches."""
    kids = [{"prefab": "SalonMaskPatch" if mask_look else "SalonPatch", "name": f"p{i}", "position": [x, y],
             "with": {"look": look}} for i, (x, y) in enumerate(places)]
    if first:
        return obj(name, None, None, [obj("Patches", None, None, kids, active=False)])
    return obj(name, None, None, [obj("Patches", None, None, kids)], active=False)


def level1():
    g = "GirlRoot/GirlSpot/Girl"
    bp = bath_props()
    shower, towel, brush, dryer = bp["ShowerPlace"], bp["TowelPlace"], bp["BrushPlace"], bp["DryerPlace"]
    # On the spa cart the mask brush and the dryer wait in place (the cart slides), the shower and
    # the towel swap holders as in the bath.
    # The second cart waits past the right edge of the widest phone (x 11.1) and stops inside the
    # tablet's (x 8.9) once the props have slid by 6.58.
    brush["position"], dryer["position"] = [12.1, 0.4], [13.7, 0.35]
    brush["children"][0]["position"] = [0, 0]
    dryer["children"][0]["position"] = [0, 0]
    shower["position"], towel["position"] = [CART1_X, 0.4], [CART1_X, 0.05]
    soap = obj("SoapPlace", [CART1_X, 0.0], None, [obj("SoapHolder", None, None, [
        tool("soap", None, "spa_soap", 40, [1.8, 1.2], [
            obj("soapCollider", None, {"BoxArea": {"size": [1.6, 1.0], "enabled": False}, "level3DragTool": {}})])])])
    oil = obj("OilPlace", [12.9, 0.7], None, [obj("OilHolder", None, None, [
        tool("oil", None, "spa_oil", 40, [1.2, 2.4], [
            effect("Drip", "trail", "particle_dot", "#ffe7a0", "#fff6d0", [0, 1.25], count=14, duration=0.4,
                   lifetime=0.6, speed=1.2, size=0.18, loop=False, order=45),
            obj("Pour", None, {"Animation": {"clips": [{"name": "pour", "length": 0.8, "loop": True, "tracks": [
                {"target": "", "property": "rotation", "keys": [[0, 0], [0.4, 8], [0.8, 0]]}]}]}})])])])
    for place in (shower, towel, soap):
        place["scale"] = 2
        for h in place["children"]:
            h["scale"] = 0.5
    props = obj("Props", None, None, [
        obj("Cart", [CART1_X, -2.5], spr("spa_table", 35)), obj("Cart2", [13.38, -2.5], spr("spa_table", 35)),
        soap, shower, towel, brush, dryer, oil])
    face = [(-0.62, 4.7), (0.62, 4.7), (0, 5.78), (-0.6, 5.6), (0.6, 5.6), (0, 4.12)]
    hair = [(-0.95, 6.15), (-0.3, 6.55), (0.45, 6.5), (1.05, 6.1), (-1.35, 5.35), (1.4, 5.3), (0.05, 5.95)]
    looks = [
        salon_head_area(),
        obj("WaterDrops", [0, 5.2], spr("bath_drops", 26, "#ffffff00")),
        obj("HairDryer", [0, 6.1], spr("bath_hair_dry", 27), active=False),
        spa_patches("Foam1", "bath_foam", hair, first=True),
        spa_patches("Foam2", "bath_mask_face", face, True),
        obj("OilDrops", [0, HAIR_Y], None, [obj(f"d{i}", p, spr("spa_drop", 26, "#ffffff00"), scale=0.8) for i, p in
                                           enumerate([(-1.3, 0.9), (-0.4, 1.3), (0.5, 1.2), (1.3, 0.7), (-1.6, -0.2),
                                                      (1.7, -0.3)])]),
        obj("oilLayer", [0, 5.9], {**spr("spa_oil_layer", 26, "#ffffff00"), "BoxArea": {"size": [3.6, 2.6],
                                                                                         "enabled": False},
                                   "level3DragTool": {}}),
    ] + salon_hair_looks() + [
        hair_set("StyleHair"),
        obj("Robe", [0, 2.6], spr("spa_robe", 16)), obj("Cape", [0, 2.6], spr("salon_cape", 16), active=False)]
    looks_by = {o["name"]: o for o in looks}
    looks_by["hairSpa"]["components"]["SpriteRenderer"]["sprite"] = "hair_spa"
    looks_by["StyleHair"]["children"][0]["components"]["SpriteRenderer"]["sprite"] = "hair_messy"
    looks_by["StyleHair"]["children"][0]["active"] = False
    # The head's styling patches are tagged "mask" like the wash's: hidden through the spa, or
    # the soap and the shower would count them as theirs.
    looks_by["StyleHair"]["children"][2]["active"] = False
    looks_by["Tangles"]["active"] = False  # they come with the salon (girlsitems)
    girl_obj = obj("GirlRoot", ROOT_P, None, [spot(girl("Girl", looks, blink=False), SPA_LOCAL, SPA_SCALE)], scale=ROOT_S)
    door_clip = {"name": "open", "length": 0.6, "tracks": [
        {"property": "scale", "keys": [[0, [1, 1]], [0.5, [0.08, 1]], [0.6, [0.08, 1]]]},
        {"target": "Door", "property": "alpha", "keys": [[0, 1], [0.45, 1], [0.6, 0]]}]}
    door = ui("DoorGroup", [-200, -40], [380, 580], anchor="right", children=[
        ui("DoorFrame", None, [380, 580], "spa_door_frame", 105, hit=False, active=False),
        ui("DoorHolder", [-140, 0], [300, 520], comps={"Animation": {"clips": [door_clip]}}, children=[
            ui("Door", [140, 0], [300, 520], "spa_door", 106, comps={"Button": {"onClick": [bind("openDoorFun")]},
                                                                     "HeartBeatAnimationEffect": {"intensity": 1.05}})],
           active=False)], scale=0.8)
    # The wash and the dryer are the bath's; the bath's second hair pass and its table are not here.
    fields = {"stages": ["bath", "dryer", "soap", "spaHair", "spa", "steamer", "salonTable", "salon"],
              **shared_fields(g), **salon_fields(g),
              "lowerStyle": g + "/StyleHair/lowerStyle",
              "eyeBlink2": g + "/closedEyes",
              "group1": "SpaSide/Props",
              "soap": "SpaSide/Props/SoapPlace/SoapHolder/soap",
              "shampoo": "SpaSide/Props/SoapPlace/SoapHolder/soap",
              "shower2": "SpaSide/Props/ShowerPlace/ShowerHolder/shower2",
              "towel": "SpaSide/Props/TowelPlace/TowelHolder/towel",
              "brushM": "SpaSide/Props/BrushPlace/BrushHolder/Cup/brushM",
              "dryer": "SpaSide/Props/DryerPlace/DryerHolder/dryer",
              "oil": "SpaSide/Props/OilPlace/OilHolder/oil",
              "foam": g + "/Foam1",
              "foam2": g + "/Foam2",
              "waterDrops": g + "/WaterDrops",
              "hairDryer": g + "/HairDryer",
              "bubbles": "Effects/Bubbles",
              "dropSound": "Sounds/Drop",
              "showerSound": "Sounds/Shower",
              "dryerSound": "Sounds/Dryer",
              "oilDrops": g + "/OilDrops",
              "oilLayer": g + "/oilLayer",
              "steamer": "SteamerStand/steamer",
              "steamerSound": "Sounds/Steam",
              "steamerParticle": "SteamerStand/steamer/Steam",
              "bgSpa": "bgSpa",
              "table": "SalonSide",
              "table1": "Vanity",
              "table2": "SpaSide",
              "tableF": "Canvas/DoorGroup",
              "girlsitems": [g + "/Robe", g + "/Cape", g + "/Tangles"]}
    objects = [
        obj("Main Camera", [0, 0, -10], {"Camera": {"orthographicSize": 5, "background": "#dff5ea"}}),
        obj("Background", None, spr("salon_bg", 0)),
        obj("bgSpa", None, spr("spa_bg", 1)),
        girl_obj,
        # The spa's furniture: hidden with the spa room once the props have slid away, so that
        # nothing of the spa is left at the edges of the salon.
        obj("SpaSide", None, None, [obj("SpaTub", [SPA_X, -3.45], spr("spa_tub", 30)), props]),
        obj("Vanity", [-1.5, -3.8], spr("salon_table", 30), active=False),
        obj("SalonSide", [5.2, -2.3], None, [obj("Trolley", [8, 0], spr("salon_shelf", 8))]),
        obj("SteamerStand", [round(SPA_X + 6.4, 2), 0.3], None, [obj("steamer", [-5.66, 11.97], {
            **spr("spa_steamer", 45), "BoxArea": {"size": [3.0, 2.2], "enabled": False},
            "PhysicsBody": {"gravityScale": 0, "isKinematic": True}, "level3DragTool": {}}, [
            effect("Steam", "steam", "particle_steam", "#ffffff", "#e3f4ff", [-0.2, -0.9], count=18, speed=0.9,
                   size=0.45, lifetime=1.2, order=46)])]),
        shared("SalonTools", lambda: salon_tools([8.8, 0.29])),
        rays(), hand_indicator(),
        effects([SPA_X, 1.6], salon_effects() + [
            effect("Bubbles", "bubbles", "particle_bubble", "#ffffff", "#e3f4ff", [SPA_X, 0.5], count=10, speed=0.9,
                   size=0.35, lifetime=1.8, order=48)]),
        sounds([("Drop", "drop", False), ("Shower", "water", True), ("Dryer", "dryer", True), ("Steam", "steam", True)]
               + salon_sounds()),
        obj("GameManager", None, {"level3": fields}),
        canvas("level2P2", [door, tool_grid(), tick("TickBtn1", "curlerStDone")]),
    ] + tail()
    return {"objects": objects}


HEADS = {
    "level1": """The spa and the salon ("level1"): the girl in the spa tub in her robe, the spa cart beside her.
A first wash with the soap (the scene starts it), the shower, the towel, the face mask with the
brush, the shower, the dryer, the oil bottle, the oil massage by finger and the held steamer; then
the spa leaves (hairStyleWorkingCome): the spa room, the tub and the props (SpaSide, table2) go,
the girl sits at the salon vanity in the salon cape, and the door on the right (openDoorFun, one
press) opens on the tool grid: spray, comb, scissor, straightener, second straightener, each
unlocked in turn. The tick (curlerStDone) ends the level: "level1" has no styling, so the
celebration plays and the next button leads to the hair styling ("level2P2"). `shampoo` is the
soap, so the shower's arrival takes the soap's holder away. The soap's, shower's and towel's
places are scaled by 2 (their holders by 0.5) so that a parked holder waits past the widest
phone's edge. The bath's shower, towel, brush and dryer are copied from level0.json when this
file is written. Written by tools/art/salon/scenes.py.""",
    "level2P2": """The hair styling ("level2P2"): the girl at the vanity, the style grid (right), a colour grid per
style (left) and the tray carousel on the vanity. A style or a tray hairstyle (tag "dummy") is combed
in with brush1 over the head's patches (StyleHair/hairMask, circle areas tagged "mask" with sprite
masks that show upperStyle), a colour is sprayed in with brush2, and the tick (BackHairDone) ends
the level. Trays: 0, 1, 4, 5, 6 hairstyles (names = index into hairStyleSprites; the third item
sits in the third slot after a spacer kept at 0.6), 2 the curlers, 3 the decoration button and
the shine tools. The arrows (tag "dummy1") page the trays. The button at the bottom left
(girlFrontCome) turns to the front hair set (FrontView/hairstyleParnet2) and styles again.
The next button leads to the cake kitchen. Written by tools/art/salon/scenes.py.""",
    "level2P1": """The salon ("level2P1"): the girl at the vanity and the tool grid on the right. gridToolCome
unlocks one button at a time ("0" spray, "1" comb, "2" scissor, "3" first straightener, and "4" the
second, shown in "2"'s place once the scissor is done); each tool drops from above to its place
right of her head, works her hair until the slider is full and flies up again. After the second
straightener the tick (curlerStDone) brings the style grid: a style is combed in over the head's
patches, a colour is sprayed in, and the second tick (BackHairDone) ends the level. The next
button leads to the hair styling ("level2P2"). Written by tools/art/salon/scenes.py.""",
}


def strip_bindings(node, ops):
    """Drops button bindings to controller operations the running build does not have yet."""
    if isinstance(node, dict):
        if "onClick" in node:
            node["onClick"] = [b for b in node["onClick"] if b.get("class") != "level3" or b["op"] in ops]
        for v in node.values():
            strip_bindings(v, ops)
    elif isinstance(node, list):
        for v in node:
            strip_bindings(v, ops)


def level_fields_filter(fields, known):
    """Only the controller's fields that the running build has (the rest come with its stages)."""
    return {k: v for k, v in fields.items() if k in known}


PREFAB_HEADS = {
    "SalonGirl": "The girl of the spa, the salon and the styling: her own hair and dress hidden, her expressions.",
    "SalonFx": "A particle effect of the salon scenes in one line: only what differs from the defaults is written.",
    "SalonTool": "A salon or spa tool: its picture, its box (off until armed), a still body, its pulse (off until\narmed) and the drag tool.",
    "SalonPatch": "A patch of the spa's wash: its look shows (and grows) when a tool first touches it.",
    "SalonMaskPatch": "A mask patch of the spa: its look is its first child.",
    "SalonHand": "The pointing hand of the salon scenes; its fingertip is the object's origin.",
    "SalonTools": "The five salon tools under their holders: they wait above the screen and drop to their places\nright of the girl's head.",
    "SalonBrushes": "The two styling brushes (comb-in and colour spray) under a parent that puts them right of her.",
}


def write_json(path, head, data):
    with open(path, "w") as fh:
        fh.write("".join("// " + line + "\n" for line in head.strip("\n").split("\n")))
        json.dump(data, fh, indent=2)
        fh.write("\n")
    return path


def write(name, head, scene):
    return write_json(os.path.join(SCENES, name + ".json"), head, scene)


def write_prefabs():
    """The templates the three scenes share, as prefab files (written by this file)."""
    prefabs = dict(TEMPLATES, **{n: {"params": {}, "object": o} for n, o in SHARED.items()})
    return [write_json(os.path.join(PREFABS, n + ".json"), PREFAB_HEADS[n] + "\nWritten by tools/art/salon/scenes.py.", t)
            for n, t in prefabs.items()]


def built_names():
    """The fields and the bound operations this build's controller has (built.txt)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "built.txt")) as fh:
        lines = [line.strip() for line in fh if line.strip() and not line.startswith("#")]
    return set(lines[0].split(",")), set(lines[1].split(","))


# The scenes kept in assets/scenes: those whose every stage exists. The others are written only
# with --all (to look at them); they fault "not built yet" at their first step.
KEPT = ("level1",)
BUILDERS = (("level1", level1), ("level2P1", level2P1), ("level2P2", level2P2))


def write_all(scenes_dir, prefabs_dir, names, full):
    global SCENES, PREFABS
    SCENES, PREFABS = scenes_dir, prefabs_dir
    known, ops = built_names()
    paths = []
    for name, build in BUILDERS:
        if name not in names:
            continue
        scene = build()
        if not full:
            for o in scene["objects"]:
                if o.get("name") == "GameManager":
                    o["components"]["level3"] = level_fields_filter(o["components"]["level3"], known)
            strip_bindings(scene, ops)
        paths.append(write(name, HEADS[name], scene))
    return paths + write_prefabs()


def main():
    """scenes.py [FORMATTER]            writes the kept scenes and the prefabs, with this build's names;
    scenes.py --all [FORMATTER]      all three scenes, with this build's names (to look at them);
    scenes.py --full [FORMATTER]     all three with every field and binding (once the stages exist);
    scenes.py --check FORMATTER      exit 1 when the kept files differ from what this writes."""
    import filecmp
    import tempfile
    args = sys.argv[1:]
    flags = {a for a in args if a.startswith("--")}
    rest = [a for a in args if not a.startswith("--")]
    fmt = rest[0] if rest else os.path.join(ROOT, "build", "scene_format")
    if "--check" in flags:
        scenes_dir, prefabs_dir = SCENES, PREFABS
        with tempfile.TemporaryDirectory() as tmp:
            paths = write_all(tmp, tmp, KEPT, False)
            subprocess.run([fmt] + paths, check=True, stdout=subprocess.DEVNULL)
            stale = []
            for p in paths:
                name = os.path.basename(p)
                kept = os.path.join(scenes_dir if name[:-5] in KEPT else prefabs_dir, name)
                if not os.path.exists(kept) or not filecmp.cmp(p, kept, shallow=False):
                    stale.append(name)
        if stale:
            print("tools/art/salon/scenes.py writes these differently: " + ", ".join(stale) +
                  " (edit scenes.py, not the JSON, and run it again)")
            sys.exit(1)
        return
    names = KEPT if not flags & {"--all", "--full"} else tuple(n for n, _ in BUILDERS)
    paths = write_all(SCENES, PREFABS, names, "--full" in flags)
    subprocess.run([fmt] + paths, check=True)


if __name__ == "__main__":
    main()
