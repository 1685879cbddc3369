// The monkey: seeded random presses, drags, releases and back keys over every scene in
// assets/scenes/ (and whatever scene they lead to), a few thousand events each. Any fault the
// engine's guard catches fails the run with the seed, the event and the scene it happened in; a
// crash or a sanitizer report fails it as well, and a hang runs into the test's time limit.
// Scenes added later are picked up by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/runner/game.h"
#include "platform/engine.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEvents = 3000;

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "scenes"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

void collect(platform::GameObject& o, std::vector<platform::GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i) collect(o.child(i), out);
}

class Monkey : public ::testing::TestWithParam<std::string> {};

TEST_P(Monkey, RandomTouchesAndBackKeysNeverFault) {
  const std::string start = GetParam();
  const uint64_t seed = std::hash<std::string>{}(start) ^ 0x5eed;
  const fs::path data = fs::temp_directory_path() / ("fl-monkey-" + std::to_string(::getpid()) + "-" + start);
  fs::remove_all(data);
  featherlight::GameSetup setup;
  setup.dataDir = data;
  setup.seed = seed;
  auto engine = featherlight::makeGame(setup);
  ASSERT_TRUE(engine->scenes().loadImmediately(start)) << engine->scenes().lastError();

  std::mt19937_64 rng(seed);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  const auto chance = [&](double p) { return uniform(0, 1) < p; };
  const platform::Vec2 screen = engine->screenSize;
  std::vector<std::string> visited{start};
  int event = 0;
  std::string doing;

  const auto frame = [&] {
    engine->frame(chance(0.05) ? 0.25f : 1.0f / 60);  // now and then a slow frame
    const auto& faults = engine->diagnostics().faults();
    ASSERT_TRUE(faults.empty()) << "seed " << seed << ", event " << event << " (" << doing << ") in scene \""
                                << engine->scenes().activeScene() << "\": fault in " << faults[0].where << ": "
                                << faults[0].message;
    const std::string& now = engine->scenes().activeScene();
    if (std::find(visited.begin(), visited.end(), now) == visited.end()) visited.push_back(now);
    if (engine->device().quitRequested) {  // the exit panel's yes: start over
      engine->device().quitRequested = false;
      ASSERT_TRUE(engine->scenes().loadImmediately(start));
    }
  };
  // Half the touches go to an object's centre (buttons, draggable things), half anywhere,
  // a little past the screen's edges too.
  const auto somewhere = [&]() -> platform::Vec2 {
    std::vector<platform::GameObject*> objects;
    for (auto* roots : {&engine->sceneRoots(), &engine->persistentRoots()})
      for (auto& r : *roots) collect(*r, objects);
    if (!objects.empty() && chance(0.5)) {
      platform::GameObject* o = objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)];
      return engine->worldToScreen(o->position());
    }
    return {static_cast<float>(uniform(-40, screen.x + 40)), static_cast<float>(uniform(-40, screen.y + 40))};
  };

  for (event = 0; event < kEvents; ++event) {
    const double what = uniform(0, 1);
    auto& input = engine->input();
    if (what < 0.03) {
      doing = "back key";
      input.backKey();
      frame();
    } else if (what < 0.45) {
      doing = "tap";
      const platform::Vec2 p = somewhere();
      input.pointerDown(p);
      frame();
      if (chance(0.8)) {
        input.pointerUp(p);
        frame();
      }
    } else if (what < 0.8) {
      doing = "drag";
      platform::Vec2 p = somewhere();
      const platform::Vec2 to = somewhere();
      input.pointerDown(p);
      frame();
      const int steps = std::uniform_int_distribution<int>(1, 20)(rng);
      for (int s = 1; s <= steps && !HasFatalFailure(); ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        input.pointerMove({p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t});
        frame();
      }
      if (chance(0.9)) {
        input.pointerUp(to);
        frame();
      }
    } else if (what < 0.9) {
      doing = "release";
      input.pointerUp(somewhere());
      frame();
    } else {
      doing = "waiting";
      const int n = std::uniform_int_distribution<int>(1, 30)(rng);
      for (int s = 0; s < n && !HasFatalFailure(); ++s) frame();
    }
    if (HasFatalFailure()) break;
  }
  std::string path;
  for (auto& v : visited) path += (path.empty() ? "" : ", ") + v;
  RecordProperty("scenes", path);
  engine.reset();
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Monkey, ::testing::ValuesIn(sceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
