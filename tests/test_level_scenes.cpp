// What the level scenes' data must hold for the controllers' moves to look right, checked on
// the real scene files without running a level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level3DragTool.h"
#include "game_fixture.h"
#include "platform/effects.h"
#include "platform/scene_loader.h"

using platform::GameObject;

namespace {

class LevelScenes : public GameTest {
 protected:
  std::vector<std::unique_ptr<GameObject>> build(const std::string& scene) {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> errors;
    EXPECT_TRUE(platform::buildScene(engine(), scene, roots, errors)) << (errors.empty() ? "" : errors.front());
    return roots;
  }
  static void each(GameObject& o, const std::function<void(GameObject&)>& f) {
    f(o);
    for (auto& c : o.children()) each(*c, f);
  }
  static GameObject* find(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
    const size_t slash = path.find('/');
    for (auto& r : roots)
      if (r->name == path.substr(0, slash)) {
        GameObject* o = slash == std::string::npos ? r.get() : r->findPath(path.substr(slash + 1));
        if (o) return o;
      }
    return nullptr;
  }
};

// A care tool's release and its step's end tween it home to local (0, 0, 0) under its holder,
// so a tool placed anywhere else there jumps after its first use (the mask brush once sank into
// its cup, its handle through the cup's bottom).
TEST_F(LevelScenes, EveryCareToolStartsWhereItsReleaseSendsItHome) {
  auto roots = build("level0");
  int tools = 0;
  for (auto& r : roots)
    each(*r, [&](GameObject& o) {
      // The tool itself carries the drag tool and the ready pulse; its contact areas only the former.
      if (!o.getComponent<level3DragTool>() || !o.getComponent<ScaleHelper2>()) return;
      ++tools;
      const platform::Vec3 p = o.localPosition();
      EXPECT_TRUE(p.x == 0 && p.y == 0 && p.z == 0) << o.path() << " starts at local (" << p.x << ", " << p.y << ")";
    });
  EXPECT_EQ(tools, 6) << "shampoo, the hair-spa shampoo, shower, towel, mask brush, dryer";
}

// The end a child sees: the controller plays the level's celebration (LevelComplete) and pops
// up a next button that was hidden until then, in every level.
TEST_F(LevelScenes, EveryLevelEndsWithTheCelebrationAndANextButtonHiddenUntilThen) {
  const struct {
    const char* scene;
    const char* next;
  } levels[] = {{"level0", "Canvas/NextBtn"},     {"level3", "Canvas/NextBtn"}, {"level4", "Canvas/NextBtn"},
                {"level4Cake", "Canvas/NextButton"}, {"level2", "Canvas/NextButton"}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.scene);
    auto roots = build(l.scene);
    GameObject* next = find(roots, l.next);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->localScale().x, 0) << "the next button shows before the level's end";
    EXPECT_FALSE(next->require<ScaleHelper2>().enabled());

    GameObject* end = find(roots, "Effects/LevelUp");
    ASSERT_NE(end, nullptr);
    std::vector<platform::ParticleEffect*> parts;
    bool badge = false;
    each(*end, [&](GameObject& o) {
      if (auto* fx = o.getComponent<platform::ParticleEffect>()) parts.push_back(fx);
      if (auto* fx = o.getComponent<platform::ParticleEffect>(); fx && fx->style == platform::ParticleStyle::pop)
        badge = badge || fx->sprite.name == "celebrate_badge";
    });
    EXPECT_TRUE(badge) << "no badge pops up";
    EXPECT_GE(parts.size(), 8u);
    // Playing the one effect the controller holds plays them all.
    parts.front()->play();
    for (auto* fx : parts) EXPECT_TRUE(fx->isPlaying()) << fx->gameObject().path();
  }
}

// The mixer kitchen's controller bursts once, as the mixer is done and the level ends: each of
// its bursts is the celebration.
TEST_F(LevelScenes, TheMixerKitchensOnlyBurstIsItsCelebration) {
  auto roots = build("level2");
  GameObject* kitchen = find(roots, "Kitchen");
  ASSERT_NE(kitchen, nullptr);
  const auto& bursts = kitchen->require<level2>().explosion;
  ASSERT_GT(bursts.size(), 0);
  const auto* celebration = find(roots, "Effects/LevelUp")->getComponent<platform::ParticleEffect>();
  for (int i = 0; i < bursts.size(); ++i) EXPECT_EQ(bursts.at(i).get(), celebration) << "burst " << i;
}

}  // namespace
