// Scene lint: every scene under assets/scenes/ is built as the game builds it, and every
// reference the scene leaves empty, and every child index the code reads that the scene does not
// have, is reported. A gap a scene means to leave goes on the allow-list below with its reason;
// anything else fails, so a forgotten reference shows up here rather than as a fault in the
// middle of a playthrough.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Scripts/level2/level2.h"
#include "game_fixture.h"
#include "platform/behaviour.h"
#include "platform/audio.h"
#include "platform/scene_loader.h"

namespace fs = std::filesystem;
using platform::Component;
using platform::GameObject;

namespace {

/// A gap a scene leaves on purpose. scene "*" matches every scene (a prefab placed in each).
struct Allowed {
  const char* scene;
  const char* object;  ///< object path in the scene
  const char* field;   ///< "Class.field" or "Class.field[i]"; for child indices "Class child i"
  const char* reason;
};

// Keep every entry's reason true: an entry whose gap has been filled fails the lint too, so
// the list never holds more than the scenes need.
const Allowed kAllowed[] = {
    // Fields the controllers declare for the scene's sake but never read.
    {"MainScene", "MainController", "MainController.bgSound", "not read by the code; the exit panel plays the music"},
    {"girlSelection", "Controller", "girlSelection.decApplySound", "not read by the code"},
    {"girlSelection", "Controller", "girlSelection.circle1", "not read by the code"},
    {"girlSelection", "Controller", "girlSelection.applyEffect", "not read by the code"},
    {"girlSelection", "Controller", "girlSelection.bgSound", "not read by the code; the exit panel plays the music"},
    {"levelSelection", "Controller", "levelSelection.decApplySound", "not read by the code"},
    {"levelSelection", "Controller", "levelSelection.clickSound", "not read by the code"},
    {"levelSelection", "Controller", "levelSelection.bgSound", "not read by the code; the exit panel plays the music"},
    {"levelSelection", "Controller", "levelSelection.circle1", "not read by the code"},
    {"levelSelection", "Controller", "levelSelection.circle2", "not read by the code"},
    {"levelSelection", "Controller", "levelSelection.Next", "not read by the code; the play button is bound in the scene"},
    {"levelSelection", "Controller", "levelSelection.progressBar", "not read by the code (the loading scene has its own)"},
    {"levelSelection", "Controller", "levelSelection.progressText", "not read by the code (the loading scene has its own)"},
    {"levelSelection", "Controller", "levelSelection.applyEffect", "not read by the code"},
    // The mixer kitchen has only ingredients and the stand mixer: no blender, oven, cake,
    // decoration or feeding, so the fields of those stages stay empty there.
    {"level2", "Kitchen", "level2.rubSound", "the mixer kitchen has no cream"},
    {"level2", "Kitchen", "level2.blender", "the mixer kitchen has no hand blender"},
    {"level2", "Kitchen", "level2.Oven", "the mixer kitchen has no oven"},
    {"level2", "Kitchen", "level2.doorOpen", "the mixer kitchen has no oven"},
    {"level2", "Kitchen", "level2.doorClose", "the mixer kitchen has no oven"},
    {"level2", "Kitchen", "level2.doorSound", "the mixer kitchen has no oven"},
    {"level2", "Kitchen", "level2.OvenSound", "the mixer kitchen has no oven"},
    {"level2", "Kitchen", "level2.OvenParticle", "the mixer kitchen has no oven"},
    {"level2", "Kitchen", "level2.finalCake", "the mixer kitchen has no cake"},
    {"level2", "Kitchen", "level2.cone1", "the mixer kitchen has no cream"},
    {"level2", "Kitchen", "level2.cakeLayer", "the mixer kitchen has no cake"},
    {"level2", "Kitchen", "level2.table2", "the mixer kitchen has no feeding table"},
    {"level2", "Kitchen", "level2.dummyMouth", "the mixer kitchen has no feeding"},
    {"level2", "Kitchen", "level2.eatSound", "the mixer kitchen has no feeding"},
    {"level2", "Kitchen", "level2.circle1", "the mixer kitchen has no decoration"},
    {"level2", "Kitchen", "level2.circle2", "the mixer kitchen has no decoration"},
    {"level2", "Kitchen", "level2.gridPos1", "the mixer kitchen has no decoration"},
    {"level2", "Kitchen", "level2.gridPos2", "the mixer kitchen has no decoration"},
    {"level2", "Kitchen", "level2.gridBtns", "the mixer kitchen has no decoration"},
    {"level2", "Kitchen", "level2.tickBtnDec", "the mixer kitchen has no decoration"},
    // Read only by tweenOnUpdateCallBack1, the update callback of a value tween that nothing in
    // this scene starts; a scene that starts one needs a scroll bar here.
    {"levelSelection", "Controller", "levelSelection.sb", "no value tween calls tweenOnUpdateCallBack1 in this scene"},
    // The bath: the shared sound registry's sounds of other levels, and the care controller's
    // fields for tools of other care levels (the drag tool reaches them only for those tools).
    {"level0", "Sounds", "SoundsManagerr.PickSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.CombSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.SteamerSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.SecssorSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.ApplySound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.TeethSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.LiquadSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.SugarSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.MachineSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.DrinkSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.EatSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.CoinSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.failSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.MusicSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.hitSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.JumpSound", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.bp", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.xray", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.syrop", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.heartbeat", "no sound of this name in the bath"},
    {"level0", "Sounds", "SoundsManagerr.audioSource", "no sound of this name in the bath"},
    {"level0", "GameManager", "level3.hand", "the girl's hand moves only in the hand wash (\"level5\")"},
    {"level0", "GameManager", "level3.soap", "the soap starts the wash of \"level1\" only"},
    {"level0", "GameManager", "level3.dust", "dirt is washed off in the hand wash and the sponge wash, not in the bath"},
    {"level0", "GameManager", "level3.hairSpa", "the spa hair look belongs to \"level1\" and \"level3\""},
    {"level0", "GameManager", "level3.group2", "nail-studio objects that the skip of \"level5\" hides"},
    {"level0", "GameManager", "level3.circlesN", "nail-studio objects that the skip of \"level5\" hides"},
    {"level0", "GameManager", "level3.circlesN2", "nail-studio objects that the skip of \"level5\" hides"},
    {"level0", "GameManager", "level3.circlesN3", "nail-studio objects that the skip of \"level5\" hides"},
    {"level0", "GameManager", "level3.sponge", "the sponge wash is not part of the bath"},
    {"level0", "GameManager", "level3.shampooDrops", "the sponge wash is not part of the bath"},
    {"level0", "GameManager", "level3.scissorSound", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.curlerSound", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.combSound", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.spraySound", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.makeupParticle", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.hairParticle", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.shineParticle", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.sparkParticle", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.oilLayer", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.blackHeads", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.currentNail", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.hairCut", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.hairSt", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.upperStyle", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.brush1", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.brush2", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.shine", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.dummyMouth", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.teddyP", "read only for the tools of other care levels"},
    {"level0", "GameManager", "level3.coverP", "read only for the tools of other care levels"},
};

/// Children the code reads by index: on the behaviour's own object, or on the objects a field
/// points at. New controllers that read children by index add a row.
struct ChildUse {
  const char* cls;
  std::vector<int> indices;
  const char* what;  ///< what the code reads there
  /// The objects whose children are read (the behaviour's own object when not given).
  std::function<std::vector<GameObject*>(Component&)> objects;
};

const std::vector<ChildUse>& gameChildUses() {
  static const std::vector<ChildUse> uses = {
      {"ExitPanel", {0, 1}, "child 0 is the sliding panel, child 1 the background-music object", {}},
      {"level2", {0}, "the hand indicator's child 0 plays its clip",
       [](Component& c) { return std::vector<GameObject*>{static_cast<level2&>(c).handIndi.get()}; }},
      {"level2", {0, 1}, "the cream cone's tip and cream effect; the cake's two layers",
       [](Component& c) {
         auto& k = static_cast<level2&>(c);
         return std::vector<GameObject*>{k.cone1.get(), k.finalCake.get()};
       }},
      {"level2", {0, 1}, "a cake layer's cream and mask group",
       [](Component& c) {
         auto& k = static_cast<level2&>(c);
         std::vector<GameObject*> layers;
         if (GameObject* cake = k.finalCake.get())
           for (int i = 0; i < std::min(2, cake->childCount()); ++i) layers.push_back(&cake->child(i));
         return layers;
       }},
      {"level2", {1}, "the baked cake on the pan once it is the tray",
       [](Component& c) { return std::vector<GameObject*>{static_cast<level2&>(c).bowlS.get()}; }},
  };
  return uses;
}

struct Finding {
  std::string scene, object, field, text;
  bool operator<(const Finding& o) const {
    return std::tie(scene, object, field) < std::tie(o.scene, o.object, o.field);
  }
};

template <class Fn>
void eachBelow(GameObject& o, Fn&& fn) {
  fn(o);
  for (auto& c : o.children()) eachBelow(*c, fn);
}

// Everything the lint finds in one built scene.
void lintScene(const std::string& scene, const std::vector<std::unique_ptr<GameObject>>& roots,
               const std::vector<ChildUse>& childUses, std::vector<Finding>& out) {
  for (auto& r : roots)
    eachBelow(*r, [&](GameObject& o) {
      for (auto& comp : o.components()) {
        const std::string cls = comp->typeName();
        const platform::ClassInfo* info = platform::registry().find(cls);
        if (!info) continue;
        for (auto& f : info->fields) {
          if (!f.reference || !f.unset) continue;
          for (const std::string& at : f.unset(*comp))
            out.push_back({scene, o.path(), cls + "." + at, "empty reference"});
        }
        for (const ChildUse& use : childUses) {
          if (use.cls != cls) continue;
          std::vector<GameObject*> targets = use.objects ? use.objects(*comp) : std::vector<GameObject*>{&o};
          for (GameObject* t : targets) {
            if (!t) continue;  // an empty field is reported above
            for (int i : use.indices)
              if (i >= t->childCount())
                out.push_back({scene, t->path(), cls + " child " + std::to_string(i),
                               "has " + std::to_string(t->childCount()) + " children; the code reads index " +
                                   std::to_string(i) + " (" + use.what + ")"});
          }
        }
      }
    });
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  const fs::path dir = fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "scenes";
  if (fs::is_directory(dir))
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool allowed(const Finding& f, std::set<const Allowed*>& used) {
  for (const Allowed& a : kAllowed) {
    if (!*a.field) continue;
    if ((std::string(a.scene) == "*" || a.scene == f.scene) && a.object == f.object && a.field == f.field) {
      used.insert(&a);
      return true;
    }
  }
  return false;
}

class SceneLint : public GameTest {
 protected:
  /// Builds every scene and lints it; a scene that does not build is a finding of its own.
  std::vector<Finding> lintAll() {
    std::vector<Finding> all;
    for (const std::string& name : sceneNames()) {
      std::vector<std::unique_ptr<GameObject>> roots;
      std::vector<std::string> errors;
      if (!platform::buildScene(engine(), name, roots, errors)) {
        for (auto& e : errors) all.push_back({name, "", "", "does not build: " + e});
        continue;
      }
      lintScene(name, roots, gameChildUses(), all);
    }
    return all;
  }
};

// A behaviour with one of each kind of reference field, for the lint's own test.
class LintProbe : public platform::Behaviour {
 public:
  platform::Ref<GameObject> target;
  platform::List<platform::Ref<GameObject>> items;
  platform::Ref<platform::SoundSource> sound;
  static void describe(platform::ClassBuilder<LintProbe>& c) {
    c.field("target", &LintProbe::target).field("items", &LintProbe::items).field("sound", &LintProbe::sound);
  }
};

}  // namespace

TEST_F(SceneLint, FindsEmptyReferencesListEntriesAndMissingChildIndices) {
  platform::registerBehaviour<LintProbe>("LintProbe");
  const fs::path file = dir() / "probe.json";
  std::ofstream(file) << R"({"objects": [
    {"name": "Tray", "children": [{"name": "a"}, {"name": "b"}]},
    {"name": "Full", "components": {"LintProbe": {"target": "Tray", "items": ["Tray", "Tray/a"], "sound": "Full"},
                                    "SoundSource": {}}},
    {"name": "Gaps", "components": {"LintProbe": {"items": ["Tray", null, "Tray/b", null]}}},
    {"name": "NoList", "components": {"LintProbe": {"target": "Tray/a", "items": [], "sound": "Full"}}},
    {"name": "Dad", "children": [{"name": "Kid", "components": {"LintProbe": {"target": "..", "sound": "Full"}}}]}
  ]})";
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(platform::buildSceneFile(engine(), file, roots, errors)) << (errors.empty() ? "" : errors[0]);
  // The probe reads child 1 of its target, and child 0 of its own object.
  const std::vector<ChildUse> uses = {
      {"LintProbe", {1}, "the second tray slot",
       [](Component& c) { return std::vector<GameObject*>{static_cast<LintProbe&>(c).target.get()}; }},
      {"LintProbe", {0}, "its own first child", {}},
  };
  std::vector<Finding> found;
  lintScene("probe", roots, uses, found);
  std::vector<std::string> lines;
  for (auto& f : found) lines.push_back(f.object + " " + f.field + ": " + f.text);
  const std::vector<std::string> want = {
      "Full LintProbe child 0: has 0 children; the code reads index 0 (its own first child)",
      "Gaps LintProbe.target: empty reference",
      "Gaps LintProbe.items[1]: empty reference",
      "Gaps LintProbe.items[3]: empty reference",
      "Gaps LintProbe.sound: empty reference",
      "Gaps LintProbe child 0: has 0 children; the code reads index 0 (its own first child)",
      "Tray/a LintProbe child 1: has 0 children; the code reads index 1 (the second tray slot)",
      "NoList LintProbe child 0: has 0 children; the code reads index 0 (its own first child)",
      "Dad LintProbe child 1: has 1 children; the code reads index 1 (the second tray slot)",
      "Dad/Kid LintProbe child 0: has 0 children; the code reads index 0 (its own first child)",
  };
  EXPECT_EQ(lines, want);
}

TEST_F(SceneLint, EveryReferenceIsFilledUnlessAllowedWithAReason) {
  ASSERT_FALSE(sceneNames().empty()) << "no scenes under " << FEATHERLIGHT_SOURCE_ASSETS;
  std::set<const Allowed*> used;
  std::string report;
  for (const Finding& f : lintAll())
    if (!allowed(f, used))
      report += "  " + f.scene + ": " + f.object + (f.field.empty() ? "" : " " + f.field) + ": " + f.text + "\n";
  EXPECT_TRUE(report.empty()) << "scene lint (add a real gap to kAllowed in " << __FILE__ << " with its reason):\n"
                              << report;
  for (const Allowed& a : kAllowed)
    if (*a.field) {
      EXPECT_TRUE(used.count(&a)) << "allow-list entry no longer needed: " << a.scene << ": " << a.object << " "
                                  << a.field;
      EXPECT_STRNE(a.reason, "") << a.object << " " << a.field << " needs its reason";
    }
}
