"""Fails when a committed file differs from what its generator writes: the kitchens' clip
templates (kitchen/scenes.py), the salon scenes (salon/scenes.py), the girl template (tools/make_girl_prefab.py) and the sprites of
the menus, the bath and the kitchens (ui/all.py, care/bath.py, kitchen/kitchen.py). Each
generator runs into a temporary folder and its output is compared with the committed files.

    python3 tools/art/check_generated.py build/scene_format

The suite runs it as GeneratedFilesAreInSync. The girls' sprites (girl/gen_girl.py) are not
checked here: that generator needs python3-shapely, which the game's build does not."""
import difflib
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ART = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(ART, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")


def run(cmd, cwd, env=None):
    done = subprocess.run(cmd, cwd=cwd, env={**os.environ, **(env or {})}, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stdout.write(f"{' '.join(cmd)} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done.returncode == 0


def compare(written, committed, label):
    """Every file the generator wrote must be committed, byte for byte."""
    stale = []
    for name in sorted(os.listdir(written)):
        mine = os.path.join(committed, name)
        if not os.path.exists(mine):
            stale.append(f"{label}: {name} is written by its generator but not committed")
        elif not filecmp.cmp(os.path.join(written, name), mine, shallow=False):
            stale.append(f"{label}: {name} differs from what its generator writes")
            if name.endswith(".json"):
                have, want = open(mine).read().splitlines(True), open(os.path.join(written, name)).read().splitlines(True)
                sys.stdout.writelines(difflib.unified_diff(have, want, f"committed {name}", "generated", n=1))
    return stale


def main(argv):
    if len(argv) != 1 or not os.access(argv[0], os.X_OK):
        print("usage: check_generated.py SCENE_FORMAT (the built scene_format tool)")
        return 2
    fmt = os.path.abspath(argv[0])
    stale, broken = [], False
    with tempfile.TemporaryDirectory() as tmp:
        # Sprites: each generator honours SPRITE_OUT.
        for label, script in [("ui/all.py", os.path.join(ART, "ui", "all.py")),
                              ("care/bath.py", os.path.join(ART, "care", "bath.py")),
                              ("kitchen/kitchen.py", os.path.join(ART, "kitchen", "kitchen.py"))]:
            out = os.path.join(tmp, label.replace("/", "_"))
            os.makedirs(out)
            if run([sys.executable, os.path.basename(script)], os.path.dirname(script), {"SPRITE_OUT": out}):
                stale += compare(out, SPRITES, label)
            else:
                broken = True
        # The kitchens' clips: scenes.py compares them itself.
        if not run([sys.executable, os.path.join(ART, "kitchen", "scenes.py"), "--check", fmt], ROOT):
            stale.append("kitchen/scenes.py: the kitchens' clip templates differ from what it writes (diff above)")
        # The salon scenes and their prefabs: scenes.py compares them itself.
        if not run([sys.executable, os.path.join(ART, "salon", "scenes.py"), "--check", fmt], ROOT):
            stale.append("salon/scenes.py: the salon scenes or prefabs differ from what it writes (above)")
        # The girl template writes beside its own folder: run a copy of it over a copy of its input.
        girl = os.path.join(tmp, "girl")
        os.makedirs(os.path.join(girl, "tools"))
        os.makedirs(os.path.join(girl, "assets", "sprites"))
        shutil.copy(os.path.join(ROOT, "tools", "make_girl_prefab.py"), os.path.join(girl, "tools"))
        shutil.copy(os.path.join(SPRITES, "girl_layout.json"), os.path.join(girl, "assets", "sprites"))
        if run([sys.executable, os.path.join(girl, "tools", "make_girl_prefab.py")], girl, {"SCENE_FORMAT": fmt}):
            stale += compare(os.path.join(girl, "assets", "prefabs"), os.path.join(ROOT, "assets", "prefabs"),
                             "tools/make_girl_prefab.py")
        else:
            broken = True
    for line in stale:
        print(line)
    if stale:
        print("run the generator again and commit what it writes (tools/art/README.md)")
    return 1 if stale or broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
