// Scene lint: every scene under assets/scenes/ is built as the game builds it, and every
// reference the scene leaves empty, and every child index the code reads that the scene does not
// have, is reported, so a forgotten reference shows up here rather than as a fault in the middle
// of a playthrough. A field that a scene may leave empty says so where its class describes
// itself: it is optional (with its reason), or it belongs to a stage, and the loader checks a
// stage's fields in the scenes that list the stage.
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
          // A stage's fields are the loader's to check, against the stages the scene lists.
          if (!f.reference || !f.unset || f.optional || !f.stage.empty()) continue;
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

TEST_F(SceneLint, EveryReferenceIsFilled) {
  ASSERT_FALSE(sceneNames().empty()) << "no scenes under " << FEATHERLIGHT_SOURCE_ASSETS;
  std::string report;
  for (const Finding& f : lintAll())
    report += "  " + f.scene + ": " + f.object + (f.field.empty() ? "" : " " + f.field) + ": " + f.text + "\n";
  EXPECT_TRUE(report.empty()) << "scene lint (a field a scene may leave empty is optional or belongs to a stage, "
                                 "where its class describes itself):\n"
                              << report;
}
