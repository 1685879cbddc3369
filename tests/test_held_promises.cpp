// Three promises no other test held: each of these once changed by one line with every test
// still passing. The transition loads its scene 0.35 s after the press (not later: the cover is
// opaque from 0.3 s and a child waits behind it); a slider shows a value within its range
// whatever it is set to; and a background save that finishes marks as written only what it
// wrote, not what the game changed while it was writing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Scripts/SceneTransition.h"
#include "app/runner/game.h"
#include "file_bytes.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"

namespace {

namespace fs = std::filesystem;

fs::path freshDir(const char* tag) {
  const fs::path d = fs::temp_directory_path() / ("fl-held-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(TransitionTiming, TheSceneLoadsThirtyFiveHundredthsOfASecondAfterThePress) {
  const fs::path dir = freshDir("transition");
  featherlight::GameSetup setup;
  setup.dataDir = dir;
  auto engine = featherlight::makeGame(setup);
  ASSERT_TRUE(engine->scenes().loadImmediately("MainScene")) << engine->scenes().lastError();
  platform::GameObject* t = engine->find("Transition");
  ASSERT_NE(t, nullptr);
  auto* transition = t->getComponent<SceneTransition>();
  ASSERT_NE(transition, nullptr);
  for (int i = 0; i < 10; ++i) engine->frame(1.0f / 60);  // started and settled

  const double pressed = engine->time();
  transition->LoadLevel("girlSelection");
  const float dt = 1.0f / 120;  // fine frames: the switch is placed to within a hundredth
  double switched = -1;
  for (int i = 0; i < 240 && switched < 0; ++i) {
    engine->frame(dt);
    if (engine->scenes().activeScene() == "girlSelection") switched = engine->time() - pressed;
  }
  ASSERT_GE(switched, 0) << "the transition never loaded its scene";
  // The load is asked at 0.35 s and made at the end of that frame.
  EXPECT_NEAR(switched, 0.35, 0.02);
  engine.reset();
  fs::remove_all(dir);
}

class SliderRange : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registerEngineComponents();
    dir_ = freshDir("slider");
    platform::EngineSetup s;
    s.assetRoots = {dir_};
    s.prefsFile = dir_ / "p.json";
    engine_ = std::make_unique<platform::Engine>(s);
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::unique_ptr<platform::Engine> engine_;
};

TEST_F(SliderRange, AValueBeyondTheRangeShowsTheNearestEnd) {
  platform::GameObject& o = engine_->createObject("Bar");
  auto& rect = o.addComponent<platform::RectTransform>();
  rect.size = {200, 20};
  platform::GameObject& fill = engine_->createObject("Fill", &o);
  auto& img = fill.addComponent<platform::Image>();
  platform::GameObject& knob = engine_->createObject("Knob", &o);
  auto& s = o.addComponent<platform::Slider>();
  s.fill = &fill;
  s.handle = &knob;
  struct Case {
    float min, max, set, shown, fillShown;
  };
  for (const Case& c : {Case{0, 1, 5, 1, 1}, Case{0, 1, -3, 0, 0}, Case{2, 4, 9, 4, 1}, Case{2, 4, 3, 3, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << "range " << c.min << ".." << c.max << ", set " << c.set);
    s.minValue = c.min;
    s.maxValue = c.max;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.shown);
    EXPECT_FLOAT_EQ(img.fillAmount, c.fillShown);
    // The knob stays on the track: from -100 (min) to 100 (max) with the pivot in the middle.
    EXPECT_FLOAT_EQ(knob.localPosition().x, (c.fillShown - rect.pivot.x) * 200);
  }

  // From a scene file too, whichever order the file gives the range and the value in.
  writeBytes(dir_ / "scenes" / "s.json",
             R"({"objects": [{"name": "S", "components": {"RectTransform": {"size": [200, 20]},
                 "Slider": {"value": 5, "maxValue": 1}}}]})");
  std::vector<std::unique_ptr<platform::GameObject>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(platform::buildSceneFile(*engine_, dir_ / "scenes" / "s.json", roots, errors)) << errors[0];
  EXPECT_FLOAT_EQ(roots[0]->getComponent<platform::Slider>()->value(), 1);
}

TEST(BackgroundSave, AFinishedWriteMarksOnlyWhatItWroteAsWritten) {
  const fs::path dir = freshDir("save");
  const fs::path file = dir / "prefs.json";
  {
    platform::Prefs p(file);
    p.writeInBackground();
    p.setInt("coins", 1);
    p.flush();
    // The first write lands on disk while nothing collects its outcome.
    for (int i = 0; i < 2000 && platform::Prefs(file).getInt("coins") != 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(platform::Prefs(file).getInt("coins"), 1);
    // Changed after that write was handed over: the next frame's flush hears the first write
    // finished, and must still hand over this one.
    p.setInt("coins", 2);
    p.flush();
    p.settle();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(platform::Prefs(file).getInt("coins"), 2);
    p.setInt("coins", 3);
    EXPECT_TRUE(p.dirty());
    p.settle();  // nothing handed over: still dirty
    EXPECT_TRUE(p.dirty());
  }
  fs::remove_all(dir);
}

}  // namespace
