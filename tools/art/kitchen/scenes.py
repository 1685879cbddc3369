"""Writes the two kitchen scenes, assets/scenes/level4Cake.json and level2.json, then puts them in
the scene style: `python3 tools/art/kitchen/scenes.py [build/scene_format]`.

The pouring clips move each ingredient from its marker back upright and away, so their keys are
worked out from the markers here rather than typed by hand. Edit this file, not the JSON."""
import json
import math
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
CANVAS = 0.00724  # canvas units per world unit at the kitchen camera (3.62): the menus' 1778 x 1000

# ---------------- small builders ----------------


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


def sprite(name, order, color=None, **kw):
    s = {"sprite": name, "sortingOrder": order}
    if color:
        s["color"] = color
    s.update(kw)
    return {"SpriteRenderer": s}


def tool(box, stop=True, offset=None, collider=True, pulse=None, body=True, enabled=False):
    c = {"BoxArea": {"size": box, "enabled": enabled}}
    if offset:
        c["BoxArea"] = {"offset": offset, "size": box, "enabled": enabled}
    c["level2DragTool"] = {"isStop": stop}
    if collider:
        c["level2Collider"] = {}
    if body:
        c["PhysicsBody"] = {"gravityScale": 0, "isKinematic": True}
    if pulse is not None:
        c["ScaleHelper2"] = {"FinalScale": pulse, "time": 0.5, "loopType": "pingPong", "enabled": False}
    return c


def ui(name, pos, size, image=None, order=110, anchor=None, hit=True, comps=None, children=None, **kw):
    rt = {"size": size}
    if anchor:
        rt = {"anchor": anchor, "size": size}
    c = {"RectTransform": rt}
    if image:
        img = {"sprite": image, "sortingOrder": order}
        if not hit:
            img = {"sprite": image, "hitTarget": False, "sortingOrder": order}
        c["Image"] = img
    if comps:
        c.update(comps)
    return obj(name, pos, c, children, **kw)


def bind(op, arg=None, cls="level2", target="Kitchen"):
    b = {"target": target, "class": cls, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def burst(name, sprite_name, col, col2, count=30, speed=3.5, size=0.3, order=150, loop=False, style="burst",
          duration=0.25, lifetime=1.0, pos=None):
    return obj(name, pos, {"ParticleEffect": {"style": style, "sprite": sprite_name, "color": col, "color2": col2,
                                               "count": count, "duration": duration, "lifetime": lifetime,
                                               "speed": speed, "size": size, "loop": loop,
                                               "sortingOrder": order}})


def sound(name, clip, loop=False, volume=1):
    s = {"clip": clip}
    if loop:
        s["loop"] = True
    if volume != 1:
        s["volume"] = volume
    return obj(name, None, {"SoundSource": s})


def r2(v):
    return [round(x, 3) for x in v]


# ---------------- shared pieces ----------------

INGREDIENTS = [  # name, sprite, scale, pile colour, pouring sound
    ("flour", "kitchen_flour", 0.7, "#fff8ec", "pour"),
    ("sugar", "kitchen_sugar", 0.7, "#ffffff", "pour"),
    ("milk", "kitchen_milk", 0.7, "#fdfbff", "water"),
    ("butter", "kitchen_butter", 0.7, "#ffe89a", "drop"),
    ("cocoa", "kitchen_cocoa", 0.7, "#a8785a", "pour"),
    ("jam", "kitchen_jam", 0.7, "#ff8a96", "water"),
    ("egg", "kitchen_egg", 0.7, "#ffd36b", "drop"),
]
ING_WAIT = [3.6, -1.0, 0]     # where each ingredient waits on the table, right of the bowl
MARKER_TURN = 60.0            # a marker turned by 60 degrees pours at a 50 degree tilt


def tilt(theta):
    return 100 * math.sin(math.radians(theta) / 2)


def plate_away(clip):
    """The egg plate leaves with the egg once it has poured."""
    end = clip["length"]
    clip["tracks"].append({"target": "eggPlate", "property": "position",
                           "keys": [[0, [3.71, -1.96]], [end - 0.5, [3.71, -1.96]], [end, [10, -1.96]]]})


def pour_clip(index, ing_path, marker_pos, theta, stream, pile_tracks, length, away):
    """Stream in, pile grows, ingredient turns upright and leaves upwards (or to `away`)."""
    t = tilt(theta)
    pour_end = length - 1.0
    tracks = [
        {"target": stream, "property": "alpha", "keys": [[0, 0], [0.25, 1], [pour_end, 1], [pour_end + 0.2, 0]]},
        {"target": ing_path, "property": "rotation", "keys": [[0, t], [pour_end + 0.2, t], [pour_end + 0.5, 0]]},
        {"target": ing_path, "property": "position",
         "keys": [[0, r2(marker_pos)], [pour_end + 0.5, r2(marker_pos)], [length, r2(away)]]},
    ]
    tracks += pile_tracks(pour_end)
    return {"name": f"pourAnim{index}", "length": length, "tracks": tracks}


def hand():
    return obj("HandIndicator", [0, 0, -1], None, [
        obj("hand", None, {**sprite("hand_pointer", 200),
                            "Animation": {"clips": [{"name": "hadnIndication", "length": 0.8, "loop": True, "tracks": [
                                {"property": "position", "keys": [[0, [0, 0]], [0.4, [-0.15, 0.2]], [0.8, [0, 0]]]}]}],
                                "playAutomatically": "hadnIndication"}},
            rotation=180, scale=0.6)], active=False)


def girl(pos, scale, active):
    flap = [[0, 0], [0.25, 12], [0.5, 0], [0.75, 12], [1.0, 0]]
    return {"prefab": "Girl", "name": "Girl", "position": pos, "scale": scale, "active": active,
            "components": {"Animator": {
                "clips": [
                    {"name": "breathe", "length": 2, "loop": True, "tracks": [
                        {"target": "body", "property": "scale", "keys": [[0, [1, 1]], [1, [1.03, 1.02]], [2, [1, 1]]]},
                        {"target": "wing1", "property": "rotation", "keys": [[0, 0], [1, 4], [2, 0]]},
                        {"target": "wing2", "property": "rotation", "keys": [[0, 0], [1, -4], [2, 0]]}]},
                    {"name": "happy", "length": 1.5, "tracks": [
                        {"target": "lips", "property": "scale", "keys": [[0, [1, 1]], [0.3, [1.35, 1.3]], [1.2, [1.35, 1.3]], [1.5, [1, 1]]]},
                        {"target": "wing1", "property": "rotation", "keys": flap},
                        {"target": "wing2", "property": "rotation", "keys": [[k, -v] for k, v in flap]}]},
                    {"name": "eat", "length": 0.5, "loop": True, "tracks": [
                        {"target": "lips", "property": "scale", "keys": [[0, [1, 1]], [0.25, [1.2, 0.7]], [0.5, [1, 1]]]}]}],
                "states": {"unicornExp1": "happy", "unicornExpD1": "happy", "unicornBreatheS": "breathe", "eatAni": "eat"},
                "defaultState": "unicornBreatheS"}}}


# One source for every sound the shared registry names; the kitchen itself plays only the
# expression sounds through it, the rest are there for whatever a scene binds to it.
SHARED = {"TouchSound": "click", "PickSound": "pick", "DropSound": "drop", "CompletionSound": "chime",
          "CombSound": "rub", "ShampoSound": "water", "rubSound": "rub", "ShowerSound": "water",
          "SteamerSound": "whoosh", "DryerSound": "whoosh", "SecssorSound": "click", "ApplySound": "sparkle",
          "GuggleSound": "water", "TeethSound": "rub", "LiquadSound": "water", "SugarSound": "pour",
          "MachineSound": "motor", "DrinkSound": "water", "EatSound": "munch", "CoinSound": "coin",
          "failSound": "pop", "MusicSound": "music", "hitSound": "pop", "JumpSound": "whoosh", "bp": "click",
          "xray": "sparkle", "syrop": "water", "heartbeat": "pop", "audioSource": "click"}


def sounds(extra, pour7=True):
    kids = [obj("Shared", None, None, [sound(k, v) for k, v in SHARED.items()])] + [sound("Click", "click"), sound("Completion", "chime"), sound("Drag", "pop"), sound("Coins", "coin"),
            sound("Motor", "motor", loop=True, volume=0.7), sound("LevelUp", "level_complete"),
            sound("Giggle", "giggle"), sound("Giggle2", "giggle2")]
    kids += [sound(f"Pour{i}", ing[4], loop=True, volume=0.8) for i, ing in enumerate(INGREDIENTS)]
    if pour7:
        kids += [sound("Pour7", "pour", loop=True, volume=0.8)]
    kids += extra
    manager = {k: f"Sounds/Shared/{k}" for k in SHARED}
    manager["ExpressionSound"] = ["Sounds/Giggle", "Sounds/Giggle2"]
    return obj("Sounds", None, {"SoundsManagerr": manager}, kids)


def effects():
    return obj("Effects", None, None, [
        burst("Stars", "particle_star", "#fff0a3", "#ffffff"),
        burst("Hearts", "particle_heart", "#ff9ebc", "#ffe0ea"),
        burst("Sparkles", "particle_sparkle", "#c3a6f5", "#ffffff", count=36),
        burst("LevelUp", "particle_star", "#ffdd6e", "#ff9ebc", count=60, speed=5, size=0.4, duration=0.6, lifetime=1.6,
              pos=[0, 0.5]),
        burst("Click", "particle_sparkle", "#ffffff", "#fff0a3", count=12, speed=2, size=0.2, order=160),
    ])


def canvas_common(next_scene, extra):
    """Home, coins, replay, next and the progress bar: the same corners in every kitchen."""
    kids = [
        ui("HomeButton", [105, -105], [180, 180], "btn_home", anchor="topLeft",
           comps={"Button": {"onClick": [bind("GoToSelection"), bind("LoadLevel", "levelSelection", "SceneTransition", "Transition")]}}),
        ui("CoinPlate", [400, -105], [300, 100], "label_plate", anchor="topLeft", hit=False, children=[
            ui("Coin", [-115, 0], [100, 100], "kitchen_coin", order=112, hit=False, comps={"Animation": {"clips": [
                {"name": "coinWon", "length": 0.6, "tracks": [
                    {"property": "scale", "keys": [[0, [1, 1]], [0.2, [1.5, 1.5]], [0.6, [1, 1]]]},
                    {"property": "rotation", "keys": [[0, 0], [0.3, 20], [0.6, 0]]}]}]}}),
            ui("Total", [30, -2], [180, 80], order=112, hit=False, comps={"Text": {
                "text": "0", "fontSize": 58, "color": "#ffffff", "outline": "#c9567f", "sortingOrder": 113}})]),
        ui("ReplayButton", [105, 105], [180, 180], "care_btn_replay", anchor="bottomLeft",
           comps={"Button": {"onClick": [bind("replay")]}}),
        ui("NextButton", [-105, -105], [180, 180], "btn_next", anchor="topRight",
           comps={"Button": {"onClick": [bind("Next", next_scene)]},
                  "ScaleHelper2": {"FinalScale": [1.12, 1.12, 1], "time": 0.45, "loopType": "pingPong", "enabled": False}}),
        ui("Progress", [0, -110], [560, 60], "loading_bar_bg", anchor="top", hit=False, active=False,
           comps={"Slider": {"interactable": False, "fill": "Canvas/Progress/Fill"}},
           children=[ui("Fill", [0, 0], [540, 38], "loading_bar_fill", order=111, hit=False,
                        comps={"Image": {"sprite": "loading_bar_fill", "hitTarget": False, "fillMethod": "horizontal",
                                         "sortingOrder": 111}})]),
    ]
    return obj("Canvas", None, None, kids + extra, scale=CANVAS)


def bowl(start, scale, pile_colors, extra_comps):
    piles = []
    for j in range(9):
        if j < len(pile_colors):
            x = -0.9 + (j % 4) * 0.6
            piles.append(obj(str(j), [round(x, 2), 0.55 + (j // 4) * 0.18],
                             sprite("kitchen_pile", 25, pile_colors[j] + "00"), scale=0.6))
        else:  # no ingredient of its own: nothing to fade
            piles.append(obj(str(j), [0, 0.6], {"SpriteRenderer": {"sortingOrder": 25}}))
    piles.append(obj("9", [0, 0.45], sprite("kitchen_batter", 25, "#e9cdb800"), scale=0.95))
    comps = {**sprite("kitchen_bowl", 24), **tool([3.0, 2.0], offset=[0, 0.1]),
             "RotateHelper": {"FinalScale": [0, 0, -5], "time": 0.22, "loopType": "pingPong", "enabled": False}}
    comps.update(extra_comps)
    return obj("bowl", start, comps, [obj("back", [0, 0.42], sprite("kitchen_bowl_back", 20)),
                                       obj("contents", None, None, piles)], tag="Respawn", scale=scale)


def ingredients(off_x):
    out = []
    for i, (name, spr, sc, _, _) in enumerate(INGREDIENTS):
        order = 60 if name == "egg" else 55
        out.append(obj(name, [off_x, -1.0], {**sprite(spr, order), **tool([1.8, 2.3])}, tag="Respawn", scale=sc))
    return out


def markers(positions, bowl_marker=None):
    out = []
    for i, (name, spr, sc, _, _) in enumerate(INGREDIENTS):
        out.append(obj(f"marker{i}", positions[i], {**sprite(spr, 54, "#ffffff70"), "BoxArea": {"size": [1.6, 1.6], "enabled": False}},
                       tag="Finish", rotation=MARKER_TURN, scale=sc, active=False))
    if bowl_marker:
        out.append(obj("marker7", bowl_marker[0], {**sprite("kitchen_bowl", 54, "#ffffff70"),
                                                   "BoxArea": {"size": [2.6, 1.8], "enabled": False}},
                       tag="Finish", rotation=MARKER_TURN, scale=bowl_marker[1], active=False))
    return out


def mouth_of(pos, theta, half_height):
    a = math.radians(theta)
    return [pos[0] - math.sin(a) * half_height, pos[1] + math.cos(a) * half_height]


def streams(bowl_pos, marker_positions, bowl_top, extra):
    out = []
    for i, p in enumerate(marker_positions):
        m = mouth_of(p, MARKER_TURN, 0.8)
        length = m[1] - bowl_top
        out.append(obj(f"stream{i}", [round(m[0] - 0.1, 2), round((m[1] + bowl_top) / 2, 2)],
                       sprite("kitchen_stream", 26, INGREDIENTS[i][3] + "00"), scale=[0.8, round(length / 3, 3)]))
    return out + extra


def write(name, head, scene):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as fh:
        fh.write(head + json.dumps(scene, indent=2) + "\n")
    return path


# ---------------- level4Cake ----------------

def level4cake():
    bowl_pos = [-0.3, -1.45, 0]
    bowl_scale = 0.85
    bowl_top = bowl_pos[1] + 0.4 * bowl_scale
    mk = [[1.0, 0.45, 0]] * 7
    bowl_marker = ([-1.55, -0.1, 0], 0.75)
    pan_at = [-3, -1.59, 0]
    ing_paths = [f"{n[0]}" for n in INGREDIENTS]

    clips = []
    for i in range(7):
        def piles(end, i=i):
            return [{"target": f"bowl/contents/{i}", "property": "alpha", "keys": [[0, 0], [0.3, 0], [end, 1]]}]
        clips.append(pour_clip(i, ing_paths[i], mk[i], MARKER_TURN, f"stream{i}", piles, 3.4,
                               [mk[i][0] + 0.5, mk[i][1] + 7, 0]))

    plate_away(clips[6])

    def batter(end):
        return [{"target": "bowl/contents/9", "property": "alpha", "keys": [[0, 1], [0.3, 1], [end, 0]]},
                {"target": "pan/batter", "property": "alpha", "keys": [[0, 0], [0.3, 0], [end, 1]]}]
    clips.append(pour_clip(7, "bowl", bowl_marker[0], MARKER_TURN, "stream7", batter, 3.4, [12, -1.2, 0]))
    clips.append({"name": "blenderAni", "length": 0.4, "loop": True, "tracks": [
        {"target": "bowl/contents/9", "property": "rotation", "keys": [[0, -4], [0.2, 4], [0.4, -4]]}]})
    clips.append({"name": "mixerAni", "length": 0.4, "loop": True, "tracks": [
        {"target": "bowl/contents/9", "property": "rotation", "keys": [[0, -4], [0.2, 4], [0.4, -4]]}]})

    m7 = mouth_of(bowl_marker[0], MARKER_TURN, 0.85)
    pan_top = pan_at[1] + 0.3
    stream7 = obj("stream7", [round(m7[0] - 0.15, 2), round((m7[1] + pan_top) / 2, 2)],
                  sprite("kitchen_stream", 26, "#e9cdb800"), scale=[1.1, round((m7[1] - pan_top) / 3, 3)])

    # The cake: layer 0 and layer 1, each with its cream (drawn only inside enabled masks) and a
    # mask group; each layer's masks act on its own cream's sorting order only.
    def layer(name, pos, scale, order, active, n_masks, y):
        masks = []
        for k in range(n_masks):
            x = -1.65 + k * (3.3 / (n_masks - 1))
            masks.append(obj(str(k), [round(x, 2), y], {
                "SpriteMask": {"sprite": "cake_mask", "frontSortingOrder": order + 1, "backSortingOrder": order + 1,
                               "enabled": False},
                "CircleArea": {"radius": 0.5, "enabled": False}}, tag="mask", active=False, scale=1.1))
        return obj(name, pos, sprite("cake_layer", order), [
            obj("cream", [0, 0.45], sprite("cake_cream", order + 1, maskInteraction="visibleInside"), active=False),
            obj("masks", None, None, masks, active=False)], scale=scale, active=active)

    slots = [[-1.0, 1.75], [1.0, 1.75], [-1.1, -0.15], [1.1, -0.15], [0, 0.6]]
    looks = [("cake_candle", [-0.6, 2.55], 0.7), ("cake_cherry", [0.55, 2.05], 0.75),
             ("cake_choco", [-1.45, 2.0], 0.6), ("cake_horn", [0.05, 2.3], 0.8)]
    cake = obj("finalCake", [-12, -1.73, 0], {"BoxArea": {"size": [3.6, 3.0], "offset": [0, 0.5], "enabled": False}}, [
        layer("layer0", [0, -0.1], 1.0, 32, True, 5, 0.1),
        layer("layer1", [0, 1.05], 0.85, 36, False, 4, 0.1),
        obj("stand", [0, -0.95], sprite("cake_stand", 30)),
        obj("slots", None, None, [obj(str(k), p, {"SpriteRenderer": {"sortingOrder": 45}}, active=False, scale=0.55)
                                  for k, p in enumerate(slots)]),
        obj("looks", None, None, [obj(str(k), p, sprite(s, 44 + k), active=False, scale=sc)
                                  for k, (s, p, sc) in enumerate(looks)]),
    ])
    # left of the cake's drop area, so an item waiting there never touches it
    item_spots = [[-4.05, -2.3], [-2.9, -2.35], [-4.05, -0.75], [-2.85, -0.8]]
    items = obj("Items", None, None, [
        obj(str(k), item_spots[k], {**sprite(s, 46), **tool([1.3, 2.0], stop=False, pulse=[sc * 1.1, sc * 1.1, 1])},
            tag="circle0", scale=sc, active=False)
        for k, (s, _, sc) in enumerate(looks)])
    foods = obj("Foods", [0, 3.4], None, [
        obj(str(k), p, None, [obj("food", None, {**sprite(s, 56), **tool([2.0, 1.8], pulse=[0.85, 0.85, 1])}, scale=0.75)])
        for k, (s, p) in enumerate([("cake_slice", [0.9, -2.3]), ("cake_cupcake", [2.6, -2.2])])])

    kitchen_kids = [
        obj("table", [0, -3.4], sprite("kitchen_table", 5)),
        obj("table2", [0, -3.4], sprite("kitchen_table2", 25), [foods], active=False),
        bowl([-9, -1.45, 0], bowl_scale, [c for _, _, _, c, _ in INGREDIENTS], {}),
        *ingredients(10),
        obj("eggPlate", [10, -1.96, 0], sprite("kitchen_eggplate", 61), scale=0.6),
        *markers(mk, bowl_marker),
        *streams(bowl_pos, mk, bowl_top, [stream7]),
        obj("pan", [-10, -1.59, 0], {**sprite("kitchen_pan", 8), **tool([3.8, 1.6])}, [
            obj("batter", [0, 0.4], sprite("kitchen_pan_batter", 9, "#ffffff00")),
            obj("cake", [0, 0.55], sprite("kitchen_pan_cake", 10, "#ffffff00"), scale=0.95)], scale=0.8),
        obj("blender", [-0.43, 6, 0], {**sprite("kitchen_blender", 40), **tool([1.4, 3.6], offset=[0, -0.1],
                                                                                  pulse=[0.77, 0.77, 1])}, scale=0.7),
        obj("mixer", [-12, -0.82, 0], sprite("kitchen_mixer", 19), active=False),
        obj("btnMixer", [-12, -2.6, 0], {**sprite("kitchen_btn_mixer", 41), **tool([1.5, 1.5], collider=False)},
            active=False),
        obj("oven", [-12.4, -1.32, 0], {**sprite("kitchen_oven", 6), **tool([4.4, 4.2], collider=False, body=False)}, [
            obj("doorClose", [0, -0.45], sprite("kitchen_oven_door", 15)),
            obj("doorOpen", [0, -2.05], sprite("kitchen_oven_door_open", 15), active=False),
            obj("heat", [0, 2.2], {"ParticleEffect": {"style": "steam", "sprite": "particle_steam", "color": "#ffffff",
                                                      "color2": "#ffe0ea", "count": 10, "duration": 1, "lifetime": 1.4,
                                                      "speed": 0.8, "size": 0.6, "loop": True, "sortingOrder": 50}}),
            sound("hum", "oven", loop=True)], scale=0.7),
        cake,
        obj("cakeLayer", [14.47, -1.5, 0], {**sprite("cake_layer", 48), **tool([4.0, 1.4], pulse=[0.66, 0.66, 1])},
            scale=0.6),
        obj("cone1", [14.11, -1.68, 0], {**sprite("cake_cone", 50), **tool([1.9, 3.0], collider=False, pulse=[0.77, 0.77, 1])}, [
            obj("coneCollider1", [0, -1.45], {"BoxArea": {"size": [0.6, 0.6], "enabled": False}, "level2Collider": {}}),
            obj("flow", [0, -1.5], {"ParticleEffect": {"style": "trail", "sprite": "particle_dot", "color": "#ffffff",
                                                        "color2": "#ffe0ea", "count": 30, "duration": 1, "lifetime": 0.5,
                                                        "speed": 0.6, "size": 0.25, "loop": True, "sortingOrder": 51}})],
            scale=0.7),
        items,
        obj("mixing", [-0.3, -1.0], {"ParticleEffect": {"style": "bubbles", "sprite": "particle_bubble", "color": "#ffffff",
                                                         "color2": "#e3f4ff", "count": 14, "duration": 1, "lifetime": 1,
                                                         "speed": 1, "size": 0.3, "loop": True, "sortingOrder": 45}}),
    ]
    kitchen_comps = {
        "Animation": {"clips": clips},
        "level2": {
            "coin": "Canvas/CoinPlate/Coin", "TotalCoins": "Canvas/CoinPlate/Total", "coinsSound": "Sounds/Coins",
            "NextBtn": "Canvas/NextButton", "characterAnimator": "Girl", "clickSound": "Sounds/Click",
            "completion": "Sounds/Completion", "rubSound": "Sounds/Rub",
            "explosion": ["Effects/Stars", "Effects/Hearts", "Effects/Sparkles"],
            "statusSlider": "Canvas/Progress", "handIndi": "HandIndicator", "dragSound": "Sounds/Drag",
            "bowlPos": bowl_pos, "tableItems": "Kitchen",
            "ingPos": [ING_WAIT] * 6 + [[3.71, -1.55, 0], [3.46, -1.8, 0]],
            "ing": [f"Kitchen/{n[0]}" for n in INGREDIENTS] + ["Kitchen/bowl"],
            "shadowIng": [f"Kitchen/marker{i}" for i in range(8)],
            "ingSoundList": [f"Sounds/Pour{i}" for i in range(8)],
            "bowl": "Kitchen/bowl", "eggPlate": "Kitchen/eggPlate", "blender": "Kitchen/blender",
            "mixer": "Kitchen/mixer", "btnMixer": "Kitchen/btnMixer", "blenderSound": "Sounds/Motor",
            "mixParticle": "Kitchen/mixing",
            "bowlItems": {"childrenOf": "Kitchen/bowl/contents"},
            "bowlS": "Kitchen/pan", "Oven": "Kitchen/oven", "doorOpen": "Kitchen/oven/doorOpen",
            "doorClose": "Kitchen/oven/doorClose", "doorSound": "Sounds/Door", "OvenSound": "Kitchen/oven/hum",
            "OvenParticle": "Kitchen/oven/heat", "trayPos": [-1.4, -1.72, 0], "trayScale": [0.5, 0.5, 1],
            "finalCake": "Kitchen/finalCake", "cone1": "Kitchen/cone1", "cakeLayer": "Kitchen/cakeLayer",
            "itemP2": {"childrenOf": "Kitchen/Items"}, "itemsShadow2": {"childrenOf": "Kitchen/finalCake/looks"},
            "table": "Kitchen/table", "table2": "Kitchen/table2", "dummyMouth": "Girl/dummyMouth",
            "food": {"paths": "Kitchen/table2/Foods/{i}/food", "count": 2}, "foodPos": [-1.2, -1.2, 0],
            "eatSound": "Sounds/Munch", "levelUpSound": "Sounds/LevelUp", "levelUpParticle": "Effects/LevelUp",
            "circle1": "Canvas/Ring1", "circle2": "Canvas/Ring2", "clickEffect": "Effects/Click",
            "decGrids": {"childrenOf": "Canvas/Grids"}, "gridPos1": "Canvas/BarSpot", "gridPos2": "Canvas/GridSpot",
            "gridBtns": "Canvas/CategoryBar", "deco": {"childrenOf": "Kitchen/finalCake/slots"},
            "decSprites1": [f"cake_candy{k}" for k in range(6)], "decSprites2": [f"cake_fruit{k}" for k in range(6)],
            "decSprites3": [f"cake_flower{k}" for k in range(6)], "decSprites4": [f"cake_star{k}" for k in range(6)],
            "decSprites5": [f"cake_heart{k}" for k in range(6)], "tickBtnDec": "Canvas/CategoryBar/Done"},
    }
    cats = ["cake_candy0", "cake_fruit0", "cake_flower0", "cake_star2", "cake_heart0"]
    pics = ["candy", "fruit", "flower", "star", "heart"]
    bar = ui("CategoryBar", [0, 2000], [770, 150], "kitchen_bar", order=120, hit=False, active=False, children=[
        *[ui(str(k), [-305 + k * 122, 0], [110, 110], "kitchen_tile", order=121,
             comps={"Button": {"onClick": [bind("decgridIn1")]}},
             children=[ui("icon", [0, 2], [82, 82], cats[k], order=122, hit=False)]) for k in range(5)],
        ui("Done", [305, 0], [110, 110], "btn_yes", order=121, active=False,
           comps={"Button": {"onClick": [bind("tickBtndecPress")]}})])
    grids = obj("Grids", None, None, [
        ui(str(g), [2600, -80], [360, 520], "kitchen_panel", order=120, hit=False, active=False, children=[
            ui(str(k), [-75 + (k % 2) * 150, 150 - (k // 2) * 150], [130, 130], "kitchen_tile", order=121,
               comps={"Button": {"onClick": [bind("decApply")]}},
               children=[ui("icon", [0, 2], [96, 96], f"cake_{pics[g]}{k}", order=122, hit=False)])
            for k in range(6)])
        for g in range(5)])
    canvas_extra = [
        ui("BarSpot", [250, -120], [10, 10], anchor="top"),
        ui("GridSpot", [-250, -90], [10, 10], anchor="right"),
        bar, grids,
        ui("Ring1", [0, 0], [2400, 2400], "kitchen_ring", order=123, hit=False, active=False),
        ui("Ring2", [0, 0], [2000, 2000], "kitchen_ring", order=123, hit=False, active=False),
    ]
    g = girl([-2.6, -4.35], 0.85, False)
    g["children"] = [obj("dummyMouth", [0, 4.3], {"BoxArea": {"size": [1.4, 1.0], "enabled": False}})]
    scene = {"objects": [
        obj("Main Camera", [0, 0, -10], {"Camera": {"orthographicSize": 3.62, "background": "#ffe0ea"}}),
        obj("Background", None, sprite("kitchen_bg", 0)),
        g,
        obj("Kitchen", None, kitchen_comps, kitchen_kids),
        hand(),
        effects(),
        sounds([sound("Rub", "rub", loop=True), sound("Door", "door"), sound("Munch", "munch", loop=True)]),
        canvas_common("level2", canvas_extra),
        {"prefab": "Transition"}, {"prefab": "ExitPanel"},
    ]}
    head = """// The whole cake: ingredients into the bowl, the hand blender, the batter poured into the pan,
// the oven held until baked, two layers creamed mask by mask (a coin each), decoration items
// dropped on the cake while the category bar dresses its slots, and two foods fed to the girl.
// Written by tools/art/kitchen/scenes.py; edit that instead.
// Ingredient 7 is the bowl itself: after the blender it pours the batter into the pan. The
// pouring clips turn each ingredient upright again and send it off once it has poured.
// Next leads to the mixer kitchen ("level2"); home marks an interstitial and goes back to the
// level selection; the category bar's grids slide in from the right and rest beside it.
"""
    return write("level4Cake", head, scene)


# ---------------- level2 ----------------

HONEY = ("honey", "kitchen_honey", 0.7, "#ffdd6e", "water")


def level2():
    ings = INGREDIENTS + [HONEY]
    bowl_pos = [-0.35, -1.75, 0]
    bowl_top = bowl_pos[1] + 0.4
    mk = [[1.2, 0.25, 0]] * 8
    clips = []
    for i in range(8):
        def piles(end, i=i):
            return [{"target": f"bowl/contents/{i}", "property": "alpha", "keys": [[0, 0], [0.3, 0], [end, 1]]}]
        # the honey runs 4 s longer in this kitchen
        clips.append(pour_clip(i, ings[i][0], mk[i], MARKER_TURN, f"stream{i}", piles, 7.4 if i == 7 else 3.4,
                               [mk[i][0] + 0.5, mk[i][1] + 7, 0]))
    plate_away(clips[6])
    # The mixer button comes in as the honey, the last ingredient, has poured.
    clips[7]["tracks"].append({"target": "callMixer", "property": "position",
                               "keys": [[0, [0, 12]], [6.8, [0, 12]], [7.3, [3.9, 0.9]]]})
    clips.append({"name": "blenderAni", "length": 0.4, "loop": True, "tracks": [
        {"target": "bowl/contents/9", "property": "rotation", "keys": [[0, -4], [0.2, 4], [0.4, -4]]}]})
    # The whisk churns, and the button that called the mixer goes away once the mixer runs.
    clips.append({"name": "mixerAni", "length": 0.3, "loop": True, "tracks": [
        {"target": "mixer/whisk", "property": "rotation", "keys": [[0, -8], [0.15, 8], [0.3, -8]]},
        {"target": "mixer/whisk", "property": "position", "keys": [[0, [1.9, -0.76]], [0.15, [1.9, -0.86]], [0.3, [1.9, -0.76]]]},
        {"target": "callMixer", "property": "position", "keys": [[0, [0, 12]]]}]})

    call = ui("callMixer", [0, 12, 0], [240, 240], "kitchen_btn_mixer", order=130, scale=CANVAS,
              comps={"Button": {"onClick": [bind("mixerCome")]},
                     "HeartBeatAnimationEffect": {"intensity": 1.1, "delay": 0}})
    # The pan the mixer's end brings in: the finished cupcakes, a badge and a big next button.
    pan = obj("pan", [-12, -2.1, 0], sprite("kitchen_pan", 8), [
        obj("cupcakes", [0, 0.75], None, [obj(str(k), [-1.1 + k * 1.1, 0], sprite("cake_cupcake", 10 + k), scale=0.6)
                                           for k in range(3)]),
        obj("badge", [0.6, 3.6], sprite("kitchen_badge", 70), scale=1.0),
        ui("next", [0.6, 3.55], [200, 200], "btn_next", order=131, scale=CANVAS / 0.8,
           comps={"Button": {"onClick": [bind("Next", "levelSelection")]},
                  "HeartBeatAnimationEffect": {"intensity": 1.12, "delay": 0}})], scale=0.8)
    kitchen_kids = [
        obj("table", [0, -3.4], sprite("kitchen_table", 5)),
        bowl([-9, -1.75, 0], 1.0, [c for _, _, _, c, _ in ings], {}),
        *[obj(n, [10, -1.0], {**sprite(spr, 60 if n == "egg" else 55), **tool([1.8, 2.3])}, tag="Respawn", scale=sc)
          for n, spr, sc, _, _ in ings],
        obj("eggPlate", [10, -1.96, 0], sprite("kitchen_eggplate", 61), scale=0.6),
        *[obj(f"marker{i}", mk[i], {**sprite(ing[1], 54, "#ffffff70"), "BoxArea": {"size": [1.6, 1.6], "enabled": False}},
              tag="Finish", rotation=MARKER_TURN, scale=ing[2], active=False) for i, ing in enumerate(ings)],
        *[obj(f"stream{i}", [round(mouth_of(mk[i], MARKER_TURN, 0.8)[0] - 0.1, 2),
                              round((mouth_of(mk[i], MARKER_TURN, 0.8)[1] + bowl_top) / 2, 2)],
              sprite("kitchen_stream", 26, ings[i][3] + "00"),
              scale=[0.8, round((mouth_of(mk[i], MARKER_TURN, 0.8)[1] - bowl_top) / 3, 3)]) for i in range(8)],
        pan,
        # the button rides on the mixer, so it comes and goes with it
        obj("mixer", [-12, -0.82, 0], sprite("kitchen_mixer", 19), [
            obj("whisk", [1.9, -0.76], sprite("kitchen_whisk", 21)),
            obj("btnMixer", [-3.1, 0.38, 0], {**sprite("kitchen_btn_mixer", 41),
                                              **tool([1.6, 1.6], collider=False, body=False)})], scale=0.85),
        obj("mixing", [-0.35, -1.2], {"ParticleEffect": {"style": "bubbles", "sprite": "particle_bubble", "color": "#ffffff",
                                                          "color2": "#e3f4ff", "count": 14, "duration": 1, "lifetime": 1,
                                                          "speed": 1, "size": 0.3, "loop": True, "sortingOrder": 45}}),
        call,
    ]
    kitchen_comps = {
        "Animation": {"clips": clips},
        "level2": {
            "coin": "Canvas/CoinPlate/Coin", "TotalCoins": "Canvas/CoinPlate/Total", "coinsSound": "Sounds/Coins",
            "NextBtn": "Canvas/NextButton", "characterAnimator": "Girl", "clickSound": "Sounds/Click",
            "completion": "Sounds/Completion",
            "explosion": ["Effects/Stars", "Effects/Hearts", "Effects/Sparkles"],
            "statusSlider": "Canvas/Progress", "handIndi": "HandIndicator", "dragSound": "Sounds/Drag",
            "bowlPos": bowl_pos, "tableItems": "Kitchen",
            "ingPos": [[2.5, -1.0, 0]] * 6 + [[3.71, -1.55, 0], [2.5, -1.0, 0]],
            "ing": [f"Kitchen/{n[0]}" for n in ings],
            "shadowIng": [f"Kitchen/marker{i}" for i in range(8)],
            "ingSoundList": [f"Sounds/Pour{i}" for i in range(8)],
            "bowl": "Kitchen/bowl", "eggPlate": "Kitchen/eggPlate", "mixer": "Kitchen/mixer",
            "btnMixer": "Kitchen/mixer/btnMixer", "blenderSound": "Sounds/Motor", "mixParticle": "Kitchen/mixing",
            "bowlItems": {"childrenOf": "Kitchen/bowl/contents"}, "bowlS": "Kitchen/pan",
            "table": "Kitchen/table", "levelUpSound": "Sounds/LevelUp", "levelUpParticle": "Effects/LevelUp",
            "clickEffect": "Effects/Click"},
    }
    scene = {"objects": [
        obj("Main Camera", [0, 0, -10], {"Camera": {"orthographicSize": 3.62, "background": "#ffe0ea"}}),
        obj("Background", None, sprite("kitchen_bg", 0)),
        girl([5.1, -4.35], 0.75, True),
        obj("Kitchen", None, kitchen_comps, kitchen_kids),
        hand(),
        effects(),
        sounds([sound("Pour7", "water", loop=True, volume=0.8)], pour7=False),
        canvas_common("levelSelection", []),
        {"prefab": "Transition"}, {"prefab": "ExitPanel"},
    ]}
    head = """// The mixer kitchen: eight ingredients into the bowl one at a time (the honey pours 6 s), then
// the stand mixer held through its button. Written by tools/art/kitchen/scenes.py; edit that.
// What the scene decides: the honey's pouring clip (the last ingredient) brings in a pulsing
// mixer button that starts mixerCome, and the mixer's own clip sends that button away once the
// mixer runs. When the mixer is done the controller slides the pan in and asks for a next
// ingredient, of which there is none, so it starts nothing more: the pan it brings is the end a
// child sees, the finished cupcakes under a badge with a big pulsing next button.
// The girl watches from the right and smiles after every second pour.
"""
    return write("level2", head, scene)


if __name__ == "__main__":
    fmt = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "scene_format")
    paths = [level4cake(), level2()]
    subprocess.run([fmt] + paths, check=True)
