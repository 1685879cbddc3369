// Scene switching: held background loads, what ends with a scene, and the persistent exit panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/ExitPanel.h"
#include "app/runner/game.h"
#include "game_fixture.h"
#include "platform/tween.h"

namespace {

// A behaviour with a long sequence, for checking that it ends with its scene.
class Sleeper : public platform::Behaviour {
 public:
  static void describe(platform::ClassBuilder<Sleeper>&) {}
  int woke = 0;

 protected:
  void start() override { startSequence("nap", nap()); }

 private:
  platform::Sequence nap() {
    for (;;) {
      co_await platform::wait(0.1f);
      ++woke;
    }
  }
};

class HeldLoad : public GameTest {
 protected:
  void SetUp() override {
    platform::registerBehaviour<Sleeper>("Sleeper");
    engine().scenes().exists = [](const std::string& n) { return n == "Next"; };
    engine().scenes().setBuilder([](platform::Engine& e, const std::string& n,
                                    std::vector<std::unique_ptr<platform::GameObject>>& roots, std::string&) {
      roots.push_back(std::make_unique<platform::GameObject>(e, n + "Root"));
      return true;
    });
  }
};

TEST_F(HeldLoad, ReportsDoneOnlyAfterReleaseAndTheSwitch) {
  auto& old = make("OldThing");
  add<Sleeper>(old, "Sleeper");
  platform::TweenSetup slow;
  slow.time = 100;
  engine().tweens().moveTo(old, {5, 0, 0}, slow);
  frames(2);
  ASSERT_EQ(engine().scheduler().size(), 1u);

  platform::AsyncLoad load = engine().scenes().loadAsync("Next");
  ASSERT_FALSE(load.empty());
  frames(30);
  EXPECT_FALSE(load.isDone());
  EXPECT_NEAR(load.progress(), 0.9f, 1e-6);  // built, waiting for its release
  EXPECT_NE(engine().find("OldThing"), nullptr);

  load.allowActivation();
  EXPECT_FALSE(load.isDone());  // not before the switch at the end of a frame
  frames(1);
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(engine().scenes().activeScene(), "Next");
  EXPECT_EQ(engine().find("OldThing"), nullptr);
  EXPECT_NE(engine().find("NextRoot"), nullptr);
  EXPECT_EQ(engine().scheduler().size(), 0u);  // the old scene's sequence ended with it
  const platform::Vec3 before = engine().find("NextRoot")->position();
  frames(1);  // the tween service lets go of a dead object's tweens on its next pass
  EXPECT_EQ(engine().tweens().size(), 0u);
  EXPECT_EQ(engine().find("NextRoot")->position(), before);
}

// The loading screen reached with no level stored (or an unknown one) asks for a load that
// cannot happen: it stays, with one log line and no fault.
TEST_F(HeldLoad, ALoadOfNoSceneNeverCompletesAndItsReleaseDoesNothing) {
  auto& old = make("OldThing");
  const size_t logBefore = engine().device().logLines().size();
  platform::AsyncLoad load = engine().scenes().loadAsync("Nowhere");
  EXPECT_FALSE(load.empty());
  EXPECT_EQ(load.scene(), "Nowhere");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(load.progress(), 0.0f);
    EXPECT_NO_THROW(load.allowActivation());
    frames(1);
  }
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(engine().find("OldThing"), &old);
  EXPECT_EQ(engine().find("NowhereRoot"), nullptr);
  ASSERT_EQ(engine().device().logLines().size(), logBefore + 1);
  EXPECT_EQ(engine().device().logLines().back(), "scene load failed: no scene named \"Nowhere\"");
  EXPECT_TRUE(engine().diagnostics().faults().empty());
  // A handle never given a load is still a fault in the game's code.
  EXPECT_THROW(platform::AsyncLoad().isDone(), platform::ScriptFault);
}

TEST_F(HeldLoad, ASceneSwitchAtOnceAbandonsAHeldLoad) {
  platform::AsyncLoad load = engine().scenes().loadAsync("Next");
  frames(1);
  engine().scenes().load("Next");
  frames(1);
  load.allowActivation();
  frames(2);
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(engine().scenes().activeScene(), "Next");
}

TEST(PersistentExitPanel, OneCopySurvivesThreeLoadsAndKeepsWorking) {
  featherlight::GameSetup setup;
  setup.dataDir = std::filesystem::temp_directory_path() / ("fl-persist-" + std::to_string(::getpid()));
  auto engine = featherlight::makeGame(setup);
  ASSERT_TRUE(engine->scenes().loadImmediately("MainScene"));
  engine->frame(1.0f / 60);
  platform::Ref<ExitPanel> first = ExitPanel::Instance();
  ASSERT_TRUE(first);
  for (const char* scene : {"girlSelection", "levelSelection", "loading"}) {
    engine->scenes().load(scene);
    engine->frame(1.0f / 60);
    engine->frame(1.0f / 60);
    ASSERT_EQ(engine->scenes().activeScene(), scene);
    int panels = 0;
    for (auto& root : engine->persistentRoots()) panels += root->name == "ExitPanel";
    EXPECT_EQ(panels, 1) << scene;
    EXPECT_EQ(ExitPanel::Instance(), first) << scene;
    EXPECT_EQ(engine->find("ExitPanel"), &first->gameObject()) << "the scene's own copy removed itself";
    engine->input().backKey();
    engine->frame(1.0f / 60);
    EXPECT_EQ(first->gameObject().child(0).localPosition(), (platform::Vec3{0, 0, 0})) << scene;
    first->No();
  }
  engine.reset();
  std::filesystem::remove_all(setup.dataDir);
}

}  // namespace
