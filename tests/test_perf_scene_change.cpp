// A scene change that a front end holds while it makes the new scene's pictures: the old scene
// runs on until the front end is ready, then the switch is the one it always was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

class Ticker : public platform::Behaviour {
 public:
  static void describe(platform::ClassBuilder<Ticker>&) {}
  int updates = 0;

 protected:
  void update() override { ++updates; }
};

class HeldSwitch : public GameTest {
 protected:
  void SetUp() override {
    platform::registerBehaviour<Ticker>("PerfTicker");
    engine().scenes().exists = [](const std::string& n) { return n == "Next" || n == "Other"; };
    engine().scenes().setBuilder([](platform::Engine& e, const std::string& n,
                                    std::vector<std::unique_ptr<platform::GameObject>>& roots, std::string&) {
      roots.push_back(std::make_unique<platform::GameObject>(e, n + "Root"));
      return true;
    });
    engine().scenes().onBuilt = [this](const std::string& name,
                                       const std::vector<std::unique_ptr<platform::GameObject>>& roots) {
      built.push_back(name + ":" + roots.at(0)->name);
    };
    engine().scenes().ready = [this] { return isReady; };
    ASSERT_TRUE(engine().scenes().loadImmediately("Other"));
    ticker = &add<Ticker>(make("OldThing"), "PerfTicker");
    built.clear();
  }
  std::vector<std::string> built;
  bool isReady = false;
  Ticker* ticker = nullptr;
};

TEST_F(HeldSwitch, ALoadWaitsWithTheOldSceneRunningUntilReady) {
  engine().scenes().load("Next");
  frames(1);
  EXPECT_EQ(built, std::vector<std::string>{"Next:NextRoot"});  // told as soon as it was built
  frames(5);
  EXPECT_EQ(engine().scenes().activeScene(), "Other");
  EXPECT_TRUE(engine().scenes().switchHeld());
  EXPECT_GE(ticker->updates, 5);  // still playing
  EXPECT_NE(engine().find("OldThing"), nullptr);
  EXPECT_EQ(engine().find("NextRoot"), nullptr);
  isReady = true;
  frames(1);
  EXPECT_EQ(engine().scenes().activeScene(), "Next");
  EXPECT_FALSE(engine().scenes().switchHeld());
  EXPECT_EQ(engine().find("OldThing"), nullptr);
  EXPECT_NE(engine().find("NextRoot"), nullptr);
  EXPECT_EQ(built.size(), 1u);  // built once, not again when shown
}

TEST_F(HeldSwitch, ALaterLoadReplacesOneStillWaiting) {
  engine().scenes().load("Next");
  frames(2);
  engine().scenes().load("Other");
  frames(1);
  isReady = true;
  frames(1);
  EXPECT_EQ(built, (std::vector<std::string>{"Next:NextRoot", "Other:OtherRoot"}));
  EXPECT_EQ(engine().scenes().activeScene(), "Other");
  EXPECT_NE(engine().find("OtherRoot"), nullptr);
  EXPECT_EQ(engine().find("NextRoot"), nullptr);
}

TEST_F(HeldSwitch, AReadyFrontEndSwitchesInTheSameFrameAsWithout) {
  isReady = true;
  engine().scenes().load("Next");
  frames(1);
  EXPECT_EQ(engine().scenes().activeScene(), "Next");
}

// With a reader the held switch starts reading the scene in its first frame, makes the objects
// in the first frame after the reading is done and tells the front end in the next, so that no
// one frame carries two of these.
TEST_F(HeldSwitch, AReaderSpreadsTheBuildOverFrames) {
  std::vector<std::string> steps;
  bool readingDone = false;
  engine().scenes().setReader([&](platform::Engine& e, const std::string& n) -> platform::SceneRead {
    steps.push_back("read " + n);
    return {[&readingDone] { return readingDone; },
            [&steps, &e, n](std::vector<std::unique_ptr<platform::GameObject>>& roots, std::string& error) {
              steps.push_back("made " + n);
              if (n == "Broken") {
                error = "Broken: objects: not a list";
                return false;
              }
              roots.push_back(std::make_unique<platform::GameObject>(e, n + "Root"));
              return true;
            }};
  });
  isReady = true;
  engine().scenes().load("Next");
  frames(3);  // while the reading goes on, the old scene plays
  EXPECT_EQ(steps, std::vector<std::string>{"read Next"});
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(engine().scenes().activeScene(), "Other");
  EXPECT_TRUE(engine().scenes().switchHeld());
  readingDone = true;
  frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"read Next", "made Next"}));
  EXPECT_TRUE(built.empty());  // the front end hears of the objects in the next frame
  frames(1);
  EXPECT_EQ(built, std::vector<std::string>{"Next:NextRoot"});
  EXPECT_EQ(engine().scenes().activeScene(), "Next");  // ready: shown in the frame it was told

  // A scene whose objects cannot be made leaves the one on screen playing.
  engine().scenes().load("Broken");
  frames(3);
  EXPECT_EQ(engine().scenes().activeScene(), "Next");
  EXPECT_FALSE(engine().scenes().switchHeld());
  EXPECT_NE(engine().scenes().lastError().find("not a list"), std::string::npos);
}

TEST_F(HeldSwitch, AReleasedBackgroundLoadIsDoneOnlyOnceReady) {
  platform::AsyncLoad load = engine().scenes().loadAsync("Next");
  frames(1);
  EXPECT_EQ(built, std::vector<std::string>{"Next:NextRoot"});
  load.allowActivation();
  frames(3);
  EXPECT_FALSE(load.isDone());
  EXPECT_FLOAT_EQ(load.progress(), 0.9f);
  EXPECT_EQ(engine().scenes().activeScene(), "Other");
  isReady = true;
  frames(1);
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(engine().scenes().activeScene(), "Next");
}

}  // namespace
