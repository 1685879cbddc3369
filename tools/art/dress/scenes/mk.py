"""Pieces shared by the writers of the dress-up scenes level4 and level6 (level3.json is edited by
hand now): python3 tools/art/dress/scenes/levelN.py OUT
[--b] writes assets/scenes/levelN.json (then run build/scene_format on it). --b adds what needs the
stages' code: the care controller, the sound registry and the buttons' bindings."""
import os
import json
import sys

PHASE_B = "--b" in sys.argv


def ui(name, pos, size, sprite=None, order=110, anchor=None, hit=True, active=True, comps=None, children=None,
       scale=None, preserve=False, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = pos
    if scale is not None:
        o["scale"] = scale
    rt = {"size": size}
    if anchor:
        rt = {"anchor": anchor, "size": size}
    c = {"RectTransform": rt}
    if sprite is not None:
        im = {"sprite": sprite}
        if not hit:
            im["hitTarget"] = False
        if preserve:
            im["preserveAspect"] = True
        im["sortingOrder"] = order
        c["Image"] = im
    if comps:
        c.update(comps)
    o["components"] = c
    if children:
        o["children"] = children
    return o


def bind(op, arg=None):
    b = {"target": "GameManager", "class": "level3", "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(ops):
    return {"Button": {"onClick": [bind(*o) if isinstance(o, tuple) else bind(o) for o in ops]}} if PHASE_B else {}


def effect(name, pos, style, sprite, c1, c2, count, speed, size, order=150, life=1.0, dur=0.2, loop=None):
    pe = {"style": style, "sprite": sprite, "color": c1, "color2": c2, "count": count, "duration": dur,
          "lifetime": life, "speed": speed, "size": size}
    if loop is not None:
        pe["loop"] = loop
    pe["sortingOrder"] = order
    return {"name": name, "position": pos, "components": {"ParticleEffect": pe}}


FX_TEMPLATE = None


def effects(extra=()):
    return {"name": "Effects", "children": [
        {"name": "FingerEffect", "components": {"ParticleEffect": {
            "style": "sparkle", "sprite": "particle_sparkle", "color": "#ffffff", "color2": "#fff0a3", "count": 10,
            "duration": 0.3, "lifetime": 0.6, "speed": 1.5, "size": 0.25, "sortingOrder": 160}}},
        {"repeat": 3, "vars": {"pic": ["particle_star", "particle_heart", "particle_sparkle"],
                               "c1": ["#fff3a0", "#ff9ebc", "#c2e7ff"], "c2": ["#ffffff", "#ffffff", "#f0e6ff"]},
         "object": effect("Burst{i}", [-2.4, 1.6], "burst", "{pic}", "{c1}", "{c2}", 28, 4, 0.4)},
        effect("LevelUp", [0, 0], "burst", "particle_star", "#fff0a3", "#ff9ebc", 60, 6, 0.5, 155, 1.6, 1.5, False),
        effect("Click", [0, 0], "burst", "particle_sparkle", "#ffffff", "#ffdd6e", 12, 2, 0.25, 160, 0.5, 0.1),
        *extra]}


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..")


def bath_object(name):
    """An object of the bath scene, reused as it is (the hand indicator, the glow)."""
    text = open(os.path.join(ROOT, "assets", "scenes", "level0.json")).read()
    text = "\n".join(l for l in text.split("\n") if not l.strip().startswith("//"))
    return next(o for o in json.loads(text)["objects"] if o["name"] == name)


def sounds(extra, manager_extra=None):
    m = {"ExpressionSound": ["Sounds/Giggle", "Sounds/Giggle2"], "TouchSound": "Sounds/Click",
         "PickSound": "Sounds/Pick", "CompletionSound": "Sounds/Completion", "rubSound": "Sounds/Rub",
         "GuggleSound": "Sounds/Giggle"}
    if manager_extra:
        m.update(manager_extra)
    kids = [{"name": "Click", "components": {"SoundSource": {"clip": "click"}}},
            {"name": "Completion", "components": {"SoundSource": {"clip": "chime"}}},
            {"name": "Rub", "components": {"SoundSource": {"clip": "rub", "loop": True}}},
            {"name": "Pick", "components": {"SoundSource": {"clip": "pick"}}},
            {"name": "LevelUp", "components": {"SoundSource": {"clip": "level_complete"}}},
            {"name": "Giggle", "components": {"SoundSource": {"clip": "giggle"}}},
            {"name": "Giggle2", "components": {"SoundSource": {"clip": "giggle2"}}}] + extra
    # Until the stages' code is in, the scene carries no controller, so nothing reads the registry.
    return {"name": "Sounds", **({"components": {"SoundsManagerr": m}} if PHASE_B else {}), "children": kids}


def canvas(extra, next_scene):
    slider = {"name": "StatusSlider", "active": False, "position": [0, -80], "scale": 0.6, "components": {
        "RectTransform": {"anchor": "top", "size": [900, 90]},
        "Image": {"sprite": "loading_bar_bg", "hitTarget": False, "sortingOrder": 120},
        "Slider": {"interactable": False, "fill": "Canvas/StatusSlider/Fill"}},
        "children": [{"name": "Fill", "position": [0, 1.5], "components": {
            "RectTransform": {"size": [870, 64]},
            "Image": {"sprite": "loading_bar_fill", "fillMethod": "horizontal", "fillAmount": 0, "hitTarget": False,
                      "sortingOrder": 121}}}]}
    home = ui("HomeButton", [105, -105], [180, 180], "btn_home", anchor="topLeft", comps={"Button": {"onClick": [
        *([bind("GoToSelection")] if PHASE_B else []),
        {"target": "Transition", "class": "SceneTransition", "op": "LoadLevel", "arg": "levelSelection"}]}})
    replay = ui("ReplayButton", [305, -105], [180, 180], "care_btn_replay", anchor="topLeft",
                comps=button(["replay"]))
    nxt = {"name": "NextBtn", "position": [-130, 130], "scale": 0, "components": {
        "RectTransform": {"anchor": "bottomRight", "size": [200, 200]},
        "ScaleHelper2": {"FinalScale": [1, 1, 1], "easeType": "easeOutBack", "time": 0.6, "enabled": False}},
        "children": [{"name": "Button", "components": {
            "RectTransform": {"size": [200, 200]}, "Image": {"sprite": "btn_next", "sortingOrder": 130},
            **button([("nextlevel", next_scene)]), "HeartBeatAnimationEffect": {"intensity": 1.08}}}]}
    return {"name": "Canvas", "scale": 0.01, "children": [slider, home, replay] + extra + [nxt]}


def girl_anim(twirl=False, still_root=False):
    if still_root:  # code moves and scales her root: the clips leave it alone
        return {"Animator": {"clips": [
            {"name": "breathe", "length": 2.4, "loop": True, "tracks": [
                {"target": "wing1", "property": "rotation", "keys": [[0, 0], [1.2, 4], [2.4, 0]]},
                {"target": "wing2", "property": "rotation", "keys": [[0, 0], [1.2, -4], [2.4, 0]]}]},
            {"name": "happy", "length": 1.5, "tracks": [
                {"target": "lips", "property": "scale", "keys": [[0, 1], [0.3, 1.35], [1.2, 1.35], [1.5, 1]]},
                {"target": "wing1", "property": "rotation", "keys": [[0, 0], [0.25, 12], [0.5, 0], [0.75, 12], [1.0, 0]]},
                {"target": "wing2", "property": "rotation", "keys": [[0, 0], [0.25, -12], [0.5, 0], [0.75, -12], [1.0, 0]]}]}],
            "states": {"unicornBreatheS": "breathe", "unicornExp1": "happy", "unicornExpD1": "happy"},
            "defaultState": "unicornBreatheS"}}
    clips = [
        {"name": "breathe", "length": 2.4, "loop": True, "tracks": [
            {"property": "scale", "keys": [[0, [1, 1]], [1.2, [1.005, 1.01]], [2.4, [1, 1]]]}]},
        {"name": "happy", "length": 1.5, "tracks": [
            {"property": "position", "keys": [[0, [0, 0]], [0.25, [0, 0.3]], [0.5, [0, 0]], [0.75, [0, 0.18]], [1.0, [0, 0]]]},
            {"target": "lips", "property": "scale", "keys": [[0, 1], [0.3, 1.35], [1.2, 1.35], [1.5, 1]]},
            {"target": "wing1", "property": "rotation", "keys": [[0, 0], [0.25, 12], [0.5, 0], [0.75, 12], [1.0, 0]]},
            {"target": "wing2", "property": "rotation", "keys": [[0, 0], [0.25, -12], [0.5, 0], [0.75, -12], [1.0, 0]]}]}]
    if twirl:
        clips.append({"name": "twirl", "length": 1.5, "tracks": [
            {"property": "scale", "keys": [[0, [1, 1]], [0.3, [-1, 1]], [0.6, [1, 1]], [0.9, [1.05, 1.05]], [1.5, [1, 1]]]},
            {"target": "lips", "property": "scale", "keys": [[0, 1], [0.3, 1.35], [1.2, 1.35], [1.5, 1]]}]})
    return {"Animator": {"clips": clips, "states": {"unicornBreatheS": "breathe", "unicornExp1": "happy",
                                                    "unicornExpD1": "twirl" if twirl else "happy"},
                         "defaultState": "unicornBreatheS"}}


# Where each dress-up look sits on the girl (units) and its drawing order.
SLOT = {"dress": None, "crown": ([0, 7.0], 23), "necklace": ([0, 3.62], 17), "glasses": ([0, 5.02], 21),
        "bag": ([-1.22, 1.72], 18), "wand": ([1.3, 2.75], 18), "shoes": ([0, 0.18], 14),
        "shoeL": ([-0.38, 0.18], 14), "shoeR": ([0.38, 0.18], 14)}


def slot(kind, name=None):
    pos, order = SLOT[kind]
    return {"name": name or kind, "position": pos, "active": False,
            "components": {"SpriteRenderer": {"sprite": f"dress_{kind}0" if kind not in ("shoeL", "shoeR") else f"dress_{kind}0",
                                              "sortingOrder": order}}}


# Makeup: look name -> (centre, order, patches (girl units), patch scale)
MAKEUP = {
    "blush": ([0, 4.62], 19, [[-0.85, 4.62], [-0.62, 4.62], [0.62, 4.62], [0.85, 4.62]], 0.5),
    "shadow": ([0, 5.2], 19, [[-0.62, 5.2], [-0.38, 5.24], [0.38, 5.24], [0.62, 5.2]], 0.4),
    "lipstick": ([0, 4.38], 20, [[-0.1, 4.38], [0.1, 4.38]], 0.35),
    "glitter": ([0, 4.66], 19, [[-0.95, 4.66], [-0.68, 4.66], [0.68, 4.66], [0.95, 4.66]], 0.55),
    "liner": ([0, 5.06], 20, [[-0.7, 5.1], [-0.35, 5.14], [0.35, 5.14], [0.7, 5.1]], 0.4),
    "art": ([0, 5.1], 23, [[-0.6, 5.9], [0, 6.0], [0.6, 5.9], [0.84, 4.62]], 0.7),
}


SLOT_TEMPLATE = {"params": {"look": "makeup_blush0", "order": 19}, "object": {
    "name": "slot", "components": {"SpriteRenderer": {"sprite": "{look}", "sortingOrder": "{order}", "enabled": False}},
    "children": [
        {"name": "preview", "active": False, "components": {"SpriteRenderer": {
            "sprite": "{look}", "sortingOrder": "{order}", "maskInteraction": "visibleInside"}}},
        {"name": "patches"}]}}


def makeup_slot(look):
    c, order, patches, ps = MAKEUP[look]
    return {"prefab": "MakeupSlot", "name": look, "position": c, "with": {"look": f"makeup_{look}0", "order": order},
            "overrides": {"patches": {"children": [
                {"prefab": "Patch", "name": f"p{i}", "position": [round(x - c[0], 2), round(y - c[1], 2)], "scale": ps}
                for i, (x, y) in enumerate(patches)]}}}


PATCH_TEMPLATE = {"object": {"name": "patch", "tag": "mask", "active": False, "components": {
    "SpriteMask": {"sprite": "makeup_patch", "enabled": False},
    "CircleArea": {"radius": 0.5, "enabled": False}}}}

BRUSH_TEMPLATE = {"params": {"look": "makeup_brush0"}, "object": {
    "name": "brush", "position": [2.15, 10], "scale": 0.9, "components": {
        "SpriteRenderer": {"sprite": "{look}", "sortingOrder": 45},
        "BoxArea": {"size": [0.9, 2.8], "enabled": False},
        "PhysicsBody": {"gravityScale": 0, "isKinematic": True},
        "ScaleHelper2": {"FinalScale": [1.0, 1.0, 1], "easeType": "easeInOutSine", "loopType": "pingPong", "time": 0.5,
                         "enabled": False},
        "level3DragTool": {}},
    "children": [{"name": "brushCollider", "position": [0, 0.95], "components": {
        "BoxArea": {"size": [0.5, 0.5], "enabled": False},
        "level3DragTool": {}}}]}}


def grid_template(btn_sprite, op):
    """An item grid: a scroll view (child 0 the viewport with the content, child 1 its bar)."""
    return {"params": {"pic": "dress_dress0", "item": "dress_dress", "count": 6}, "object": {
        "name": "grid", "active": False, "position": [1300, 0], "components": {
            "RectTransform": {"size": [240, 780]},
            "Image": {"sprite": "dress_panel", "hitTarget": False, "sortingOrder": 120},
            "ScrollView": {"content": "./Viewport/Content", "verticalBar": "./Bar", "extent": [0, 20]}},
        "children": [
            {"name": "Viewport", "components": {"RectTransform": {"size": [220, 740]}}, "children": [
                {"name": "Content", "children": [
                    {"repeat": "{count}", "step": [0, -128], "object": {
                        "name": "{i}", "position": [-8, 320], "components": {
                            "RectTransform": {"size": [122, 122]},
                            "Image": {"sprite": btn_sprite, "sortingOrder": 121}, **button([op])},
                        "children": [{"name": "icon", "components": {
                            "RectTransform": {"size": [100, 100]},
                            "Image": {"sprite": "{item}{i}", "hitTarget": False, "preserveAspect": True,
                                      "sortingOrder": 122}}},
                            {"name": "back", "components": {"RectTransform": {"size": [114, 114]}, "Image": {
                                "sprite": btn_sprite, "hitTarget": False, "sortingOrder": 120}}},
                            {"name": "back2", "components": {"RectTransform": {"size": [114, 114]}, "Image": {
                                "sprite": btn_sprite, "hitTarget": False, "sortingOrder": 120}}}]}}]}]},
            {"name": "Bar", "position": [100, 0], "components": {
                "RectTransform": {"size": [16, 560]},
                "Image": {"sprite": "dress_scrollbar", "hitTarget": False, "sortingOrder": 122},
                "ScrollBar": {"size": 0.3}}}]}}
