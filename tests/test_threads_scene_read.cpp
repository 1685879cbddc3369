// A held scene switch reads the scene file on a thread of its own while the old scene plays on
// (built under ThreadSanitizer by .ci/run with the ad service's tests).
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Scripts/PrefKeys.h"
#include "game_fixture.h"
#include "platform/scene_loader.h"

namespace {

class ThreadedSceneRead : public GameTest {};

TEST_F(ThreadedSceneRead, TheOldScenePlaysWhileTheNewOneIsReadThenItIsShownWhole) {
  platform::useSceneFiles(engine());
  engine().prefs().setString(prefkeys::sceneName, "MainScene");
  ASSERT_TRUE(engine().scenes().loadImmediately("MainScene"));
  std::vector<std::string> told;
  engine().scenes().onBuilt = [&](const std::string& name, const std::vector<std::unique_ptr<platform::GameObject>>& roots) {
    told.push_back(name);
    EXPECT_FALSE(roots.empty());
  };
  engine().scenes().ready = [] { return true; };
  for (const char* next : {"girlSelection", "levelSelection", "loading"}) {
    engine().scenes().load(next);
    int frames = 0;
    // The old scene's frames, as the file is read beside them; a millisecond apart, so that a
    // slow reading (a cold disk, a sanitizer) has some seconds.
    while (engine().scenes().activeScene() != next && frames < 5000) {
      engine().frame(1.0f / 60);
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(engine().scenes().activeScene(), next);
    EXPECT_GE(frames, 2) << "read in one frame, made in a later one";
  }
  EXPECT_EQ(told, (std::vector<std::string>{"girlSelection", "levelSelection", "loading"}));
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

TEST_F(ThreadedSceneRead, ABrokenOrMissingSceneIsToldAndTheOldOnePlaysOn) {
  platform::useSceneFiles(engine());
  ASSERT_TRUE(engine().scenes().loadImmediately("MainScene"));
  engine().scenes().onBuilt = [](const std::string&, const std::vector<std::unique_ptr<platform::GameObject>>&) {};
  engine().scenes().ready = [] { return true; };
  engine().scenes().load("noSuchScene");
  for (int i = 0; i < 10; ++i) engine().frame(1.0f / 60);
  EXPECT_EQ(engine().scenes().activeScene(), "MainScene");
  EXPECT_FALSE(engine().scenes().switchHeld());
  EXPECT_NE(engine().scenes().lastError().find("noSuchScene"), std::string::npos);
}

}  // namespace
