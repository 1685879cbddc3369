// What the level scenes' data must hold for the controllers' moves to look right, checked on
// the real scene files without running a level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/ScaleHelper2.h"
#include "Scripts/level3DragTool.h"
#include "game_fixture.h"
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

}  // namespace
