// The menus, the carousel, the loading screen and the exit panel, built in code.
#include "Scripts/ExitPanel.h"
#include "Scripts/HeartBeatAnimationEffect.h"
#include "Scripts/MainController.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/girlSelection.h"
#include "Scripts/levelSelection.h"
#include "Scripts/loading.h"
#include "game_fixture.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/ui.h"

using platform::Vec3;

namespace {
// Looks for text as a substring of either the message or the place of each recorded fault, so a
// test can ask for a wording or for a method. An empty text matches as soon as there is one fault.
bool hasFault(platform::Engine& e, const std::string& text) {
  for (auto& f : e.diagnostics().faults())
    if (f.message.find(text) != std::string::npos || f.where.find(text) != std::string::npos) return true;
  return false;
}
}  // namespace

class Navigation : public GameTest {
 protected:
  // Builds the panel with the children the tests reach by index: 0 is the confirm panel, parked at
  // x 1700, and 1 is the music object. Both exist before ExitPanel is added, and their order must
  // stay as it is.
  platform::GameObject& exitPanel(const std::string& name = "ExitPanel", platform::GameObject* parent = nullptr) {
    auto& root = make(name, parent);
    make("Panel", &root).setLocalPosition({1700, 0, 0});
    make("Music", &root);
    add<ExitPanel>(root, "ExitPanel");
    return root;
  }
  // The object's name matters: the selection screens turn the pressed button's name into a number,
  // so a test picks the stored value by choosing the name.
  platform::GameObject& button(const std::string& name) {
    auto& b = make(name);
    b.addComponent<platform::RectTransform>();
    b.addComponent<platform::Image>();
    b.addComponent<platform::Button>();
    return b;
  }
};

TEST_F(Navigation, ExitPanelShowsOnBackHidesOnStayAndFollowsTheMusicSwitch) {
  auto& canvas = make("Canvas");
  auto& panel = exitPanel("ExitPanel", &canvas);
  EXPECT_EQ(panel.parent(), nullptr);  // detached and kept across loads
  EXPECT_TRUE(panel.persistent());
  auto& confirm = panel.child(0);
  auto& music = panel.child(1);
  // The second pass tells showing from toggling: a back key that toggled would send the panel back
  // to 1700 here.
  for (int i = 0; i < 2; ++i) {  // twice in a row: still shown
    engine().input().backKey();
    frames(1);
    EXPECT_EQ(confirm.localPosition(), (Vec3{0, 0, 0}));
  }
  panel.getComponent<ExitPanel>()->No();
  EXPECT_EQ(confirm.localPosition(), (Vec3{1700, 0, 0}));
  // Hiding is done by moving the panel away, not by deactivating it, so it stays active at x 1700.
  EXPECT_TRUE(confirm.activeSelf());
  engine().input().backKey();
  frames(1);
  EXPECT_EQ(confirm.localPosition(), (Vec3{0, 0, 0}));

  // The test has not stored bgsound yet, and that counts as music on.
  EXPECT_TRUE(music.activeSelf());
  engine().prefs().setInt("bgsound", 1);
  // The panel gets one frame to notice the changed setting; nothing calls it directly.
  frames(1);
  EXPECT_FALSE(music.activeSelf());
  engine().prefs().setInt("bgsound", 2);  // anything but 1 is music on
  frames(1);
  EXPECT_TRUE(music.activeSelf());
}

TEST_F(Navigation, SecondExitPanelRemovesItselfAndTheFirstKeepsWorking) {
  auto& first = exitPanel();
  frames(1);
  auto& second = exitPanel("ExitPanel2");
  // The plain reference dangles once the second panel has removed itself. The Ref turns false
  // instead, so it is the one to test after the next frame.
  platform::Ref<platform::GameObject> secondRef = &second;
  frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ExitPanel::Instance().get(), first.getComponent<ExitPanel>());
  engine().input().backKey();
  frames(1);
  EXPECT_EQ(first.child(0).localPosition(), (Vec3{0, 0, 0}));
  first.getComponent<ExitPanel>()->ExitApplication();
  EXPECT_TRUE(engine().device().quitRequested);
}

TEST_F(Navigation, SoundSwitchFirstPressAlwaysTurnsMusicOff) {
  engine().prefs().setInt("bgsound", 1);  // already off from another scene
  auto& menu = make("Menu");
  auto& sound = button("Sound");
  auto& mc = add<MainController>(menu, "MainController", [&](MainController& m) {
    m.SoundOn = {"btn_sound_on", {1.8f, 1.8f}};
    m.SoundOff = {"btn_sound_off", {1.8f, 1.8f}};
  });
  frames(1);
  engine().setPressedElement(&sound);
  // The setting starts at 1, so a switch that inverted the stored value would write 0 first. The
  // expected run is 1, 0, 1: the first press writes 1 again, and only then do the values
  // alternate.
  struct Step { int stored; const char* picture; } steps[] = {{1, "btn_sound_off"}, {0, "btn_sound_on"}, {1, "btn_sound_off"}};
  for (auto [stored, picture] : steps) {
    mc.SoundSwitch();
    EXPECT_EQ(engine().prefs().getInt("bgsound"), stored);
    EXPECT_EQ(sound.getComponent<platform::Image>()->sprite.name, picture);
  }
  engine().setPressedElement(nullptr);
  engine().sendMessage(menu, "SoundSwitch");  // no element: nothing happens, the guard records why
  // The last step left 1, so a press that got as far as toggling would show up here as 0.
  EXPECT_EQ(engine().prefs().getInt("bgsound"), 1);
}

TEST_F(Navigation, PlayPressStopsThePulseForGoodAndRepeatsTheFeedback) {
  auto& menu = make("Menu");
  auto& fx = make("PlayFx");
  auto& part = fx.addComponent<platform::ParticleEffect>();
  auto& clickObj = make("Click");
  auto& click = clickObj.addComponent<platform::SoundSource>();
  click.clip = {"click", 0.06f};
  auto& play = button("Play");
  add<ScaleHelper2>(play, "ScaleHelper2", [](ScaleHelper2& s) {
    s.FinalScale = {1.1f, 1.1f, 1};
    s.loopType = platform::LoopType::pingPong;
  });
  auto& mc = add<MainController>(menu, "MainController", [&](MainController& m) {
    m.playPart = &part;
    m.clickSOund = &click;
  });
  frames(1);
  engine().setPressedElement(&play);
  engine().sendMessage(menu, "ToSelection");
  frames(1);
  // The pulse component is removed, not just disabled, so nothing can switch it on again later.
  EXPECT_EQ(play.getComponent<ScaleHelper2>(), nullptr);
  EXPECT_EQ(click.playCount(), 1u);
  EXPECT_EQ(part.playCount(), 1u);
  run(1);
  // The pulse may be cut off at any size, so the test compares x with y instead of expecting a
  // fixed scale.
  EXPECT_NEAR(play.localScale().x, play.localScale().y, 1e-4);  // punch ended; no pulse resumed
  const Vec3 rest = play.localScale();
  // The pressed element is still Play, but its ScaleHelper2 is already gone. The second press must
  // cope with that and still give the punch, the click and the particles.
  mc.ToSelection();
  // After 0.1 s the punch is still under way, so the scale differs from the resting one; a longer
  // run could let it settle back and the check would fail.
  run(0.1);
  EXPECT_NE(play.localScale(), rest);
  EXPECT_EQ(click.playCount(), 2u);
  EXPECT_EQ(part.playCount(), 2u);
}

TEST_F(Navigation, GoToSelectionLoadsTheLevelSelectionAfterOneSecond) {
  std::vector<std::string> built;
  // The builder notes the name and reports success without adding any objects, so the load
  // completes with no scene file.
  engine().scenes().setBuilder([&](platform::Engine&, const std::string& n, auto&, std::string&) {
    built.push_back(n);
    return true;
  });
  auto& menu = make("Menu");
  auto& mc = add<MainController>(menu, "MainController");
  mc.startSequence("goToSelection");
  run(0.9);
  EXPECT_TRUE(built.empty());
  // The two runs bracket the one second delay: nothing is built at 0.9 s, and the scene is there
  // by 1.1 s.
  run(0.2);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0], "levelSelection");
  EXPECT_EQ(engine().scenes().activeScene(), "levelSelection");
}

// Sets up the choice screen as it looks before a choice: the ring and the Next button are hidden
// and Next's pulse is off, so the tests can see the press switch them on.
class GirlChoice : public Navigation {
 protected:
  void SetUp() override {
    auto& ctl = make("Controller");
    ring = &make("Ring");
    ring->setActive(false);
    next = &button("Next");
    next->setActive(false);
    add<ScaleHelper2>(*next, "ScaleHelper2", [](ScaleHelper2& s) { s.FinalScale = {1.1f, 1.1f, 1}; });
    next->getComponent<ScaleHelper2>()->setEnabled(false);
    auto& fx = make("ClickFx");
    effect = &fx.addComponent<platform::ParticleEffect>();
    auto& done = make("Done").addComponent<platform::SoundSource>();
    finger = &make("Finger");
    finger->addComponent<platform::ParticleEffect>();
    gs = &add<girlSelection>(ctl, "girlSelection", [&](girlSelection& g) {
      g.circle2 = ring;
      g.Next = next;
      g.clickEffect = effect;
      g.completion = &done;
      g.FingerEffect = finger;
    });
    // The first three names parse as the numbers to be stored; the last does not and serves the
    // failure test.
    for (const char* n : {"0", "1", "2", "Bob"}) {
      auto& p = button(n);
      // The portraits stand at x -3, 0, 3 and 6, all different and all at y 1, so a ring or effect
      // left at the wrong portrait or at the origin fails the position checks.
      p.setPosition({static_cast<float>(portraits.size()) * 3 - 3, 1, 0});
      add<HeartBeatAnimationEffect>(p, "HeartBeatAnimationEffect");
      portraits.push_back(&p);
    }
    frames(1);
  }
  // Leaves the pressed element set afterwards, so a test that presses something else must replace
  // it. The handler is called directly, without the guard that sendMessage provides.
  void choose(int i) {
    engine().setPressedElement(portraits[static_cast<size_t>(i)]);
    gs->girlClick();
  }
  girlSelection* gs = nullptr;
  platform::GameObject *ring = nullptr, *next = nullptr, *finger = nullptr;
  platform::ParticleEffect* effect = nullptr;
  std::vector<platform::GameObject*> portraits;
};

TEST_F(GirlChoice, ChoosingTwoPortraitsMovesTheRingAndStopsBothPulses) {
  choose(2);
  EXPECT_EQ(engine().prefs().getInt("girlSelected"), 2);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(next->getComponent<ScaleHelper2>()->enabled());
  choose(1);
  EXPECT_EQ(engine().prefs().getInt("girlSelected"), 1);
  EXPECT_EQ(gs->current, 1);
  EXPECT_EQ(ring->parent(), portraits[1]);
  EXPECT_EQ(ring->position(), portraits[1]->position());
  // The scale is local to the portrait the ring now hangs under, and its z is 0, not 1.
  EXPECT_EQ(ring->localScale(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(portraits[1]->getComponent<HeartBeatAnimationEffect>()->enabled());
  // The portrait chosen first does not start beating again when the choice moves on; portrait 0,
  // never pressed, still beats.
  EXPECT_FALSE(portraits[2]->getComponent<HeartBeatAnimationEffect>()->enabled());
  EXPECT_TRUE(portraits[0]->getComponent<HeartBeatAnimationEffect>()->enabled());
  EXPECT_EQ(effect->gameObject().position(), portraits[1]->position());
}

TEST_F(GirlChoice, APortraitWhoseNameIsNoNumberStopsAfterItsPulse) {
  choose(1);
  // Clears earlier faults so that the check at the end can only find one raised by this press.
  engine().diagnostics().clear();
  engine().setPressedElement(portraits[3]);
  // Goes through sendMessage because the handler fails on this name: the guard records the failure
  // as a fault, and the test can go on to check what was left unchanged.
  engine().sendMessage(gs->gameObject(), "girlClick");
  EXPECT_FALSE(portraits[3]->getComponent<HeartBeatAnimationEffect>()->enabled());  // step 2 ran
  EXPECT_EQ(engine().prefs().getInt("girlSelected"), 1);  // nothing stored
  EXPECT_EQ(ring->parent(), portraits[1]);  // the ring stayed
  EXPECT_TRUE(hasFault(engine(), "not an integer"));
}

TEST_F(GirlChoice, EveryPressMovesAndPlaysTheFingerEffect) {
  const Vec3 at{2, -1, 0};
  // The point is given in world units and converted to the screen; the effect must come back to
  // the same world point, 2 and -1.
  engine().input().pointerDown(screenOf(at));
  frames(1);
  EXPECT_NEAR(finger->position().x, 2, 1e-3);
  EXPECT_NEAR(finger->position().y, -1, 1e-3);
  EXPECT_EQ(finger->getComponent<platform::ParticleEffect>()->playCount(), 1u);
  frames(3);  // held, not pressed again
  EXPECT_EQ(finger->getComponent<platform::ParticleEffect>()->playCount(), 1u);
}

// Four pages carry eight buttons, two to a page: page p shows buttons 2p and 2p + 1. Each button
// has a frame and a pop-up at the same index, so the three lists must stay the same length and
// order.
class Carousel : public Navigation {
 protected:
  void SetUp() override {
    auto& ctl = make("Controller");
    rest = &make("Rest");
    rest->setPosition({0, 0, 0});
    for (int p = 0; p < 4; ++p) {
      auto& page = make("Page" + std::to_string(p));
      // Page 0 is in view at x 0 and the others wait 20 units to the right.
      page.setPosition({p == 0 ? 0.0f : 20.0f, 0, 0});
      pages.push_back(&page);
    }
    for (int i = 0; i < 8; ++i) {
      btns.push_back(&button(std::to_string(i)));
      btns2.push_back(&make("frame" + std::to_string(i)));
      pops.push_back(&make("pop" + std::to_string(i)));
    }
    arrows = {&button("Left"), &button("Right")};
    auto& done = make("Done").addComponent<platform::SoundSource>();
    auto& fx = make("Fx").addComponent<platform::ParticleEffect>();
    ls = &add<levelSelection>(ctl, "levelSelection", [&](levelSelection& l) {
      for (auto* p : pages) l.group.push_back(p);
      for (int i = 0; i < 8; ++i) {
        l.btns.push_back(btns[static_cast<size_t>(i)]);
        l.btns2.push_back(btns2[static_cast<size_t>(i)]);
        l.popUps.push_back(pops[static_cast<size_t>(i)]);
      }
      l.arrows.push_back(arrows[0]);
      l.arrows.push_back(arrows[1]);
      l.dummyPos = rest;
      l.completion = &done;
      l.clickEffect = &fx;
      l.FingerEffect = &make("Finger");
    });
    frames(1);
  }
  // Blocking is read from the images' hitTarget, and both arrows must be free for this to be true.
  // With false alone, one arrow could still be open.
  bool arrowsTakePresses() {
    return arrows[0]->getComponent<platform::Image>()->hitTarget && arrows[1]->getComponent<platform::Image>()->hitTarget;
  }
  levelSelection* ls = nullptr;
  platform::GameObject* rest = nullptr;
  std::vector<platform::GameObject*> pages, btns, btns2, pops, arrows;
};

TEST_F(Carousel, RightSlidesThePagesAndShowsTheNewPagesButtons) {
  ls->Right();
  EXPECT_EQ(ls->arrowCounter, 1);
  run(0.6);
  EXPECT_NEAR(pages[0]->position().x, 20, 1e-4);
  EXPECT_NEAR(pages[1]->position().x, 0, 1e-4);
  for (int i = 0; i < 8; ++i) {
    // Page 1 owns buttons 2 and 3, from 2 x 1 and 2 x 1 + 1.
    const bool shown = i == 2 || i == 3;
    EXPECT_EQ(btns[static_cast<size_t>(i)]->activeSelf(), shown) << i;
    EXPECT_EQ(btns2[static_cast<size_t>(i)]->activeSelf(), shown) << i;
    EXPECT_EQ(pops[static_cast<size_t>(i)]->activeSelf(), shown) << i;
    // The pop-ups of the new page are active but still at scale 0, so being active does not yet
    // make them visible.
    EXPECT_EQ(pops[static_cast<size_t>(i)]->localScale(), (Vec3{0, 0, 0})) << i;
  }
  ls->left();
  run(0.6);
  EXPECT_EQ(ls->arrowCounter, 0);
  EXPECT_NEAR(pages[1]->position().x, -20, 1e-4);  // leaves towards the arrow's side
  EXPECT_NEAR(pages[0]->position().x, 0, 1e-4);
}

TEST_F(Carousel, AtItsEndsAnArrowBlocksBothArrowsButMovesNothing) {
  ls->left();  // page 0
  EXPECT_EQ(ls->arrowCounter, 0);
  EXPECT_FALSE(arrowsTakePresses());
  // The block outlasts 0.7 s and is over by 0.85 s, so the release has to fall between these two
  // checks.
  run(0.7);
  EXPECT_FALSE(arrowsTakePresses());
  run(0.15);
  EXPECT_TRUE(arrowsTakePresses());
  EXPECT_EQ(pages[0]->position().x, 0);
  for (int i = 0; i < 3; ++i) {
    ls->Right();
    // Lets the slide finish and the arrows come free before the next press. Three rounds take the
    // counter from 0 to 3, the last page.
    run(0.9);
  }
  EXPECT_EQ(ls->arrowCounter, 3);
  // The page's resting x is remembered instead of assumed to be 0, so the exact comparison below
  // shows that no new slide has begun.
  const float before = pages[3]->position().x;
  ls->Right();
  EXPECT_EQ(ls->arrowCounter, 3);
  EXPECT_FALSE(arrowsTakePresses());
  run(0.9);
  EXPECT_EQ(pages[3]->position().x, before);
  EXPECT_TRUE(arrowsTakePresses());
}

TEST_F(Carousel, LevelSelectStoresTheChoiceAndAnUnnumberedButtonStopsAfterTheName) {
  engine().setPressedElement(btns[5]);
  // The two stored values have separate sources: 5 is the pressed button's name, while level6 is
  // the argument. They need not match.
  ls->levelSelect("level6");
  EXPECT_EQ(engine().prefs().getInt("levelSelected"), 5);
  EXPECT_EQ(engine().prefs().getString("sceneName"), "level6");
  EXPECT_EQ(ls->current, 5);
  EXPECT_NEAR(ls->clickEffect->gameObject().position().x, btns[5]->position().x + 0.8f, 1e-5);

  engine().setPressedElement(arrows[0]);  // named "Left"
  engine().sendMessage(ls->gameObject(), "levelSelect", platform::Arg("level7"));
  // The scene name is taken before the button's name is parsed, so the choice in memory is already
  // level7 when the handler stops at "Left". Both stored settings keep the values of the earlier
  // press.
  EXPECT_EQ(ls->chosenLevel(), "level7");
  EXPECT_EQ(engine().prefs().getString("sceneName"), "level6");
  EXPECT_EQ(engine().prefs().getInt("levelSelected"), 5);
}

TEST_F(Carousel, InterstitialFlagIsLeftAloneWithoutAnAdController) {
  engine().prefs().setInt("isAdShow", 1);
  // The component made in SetUp has already started, before the flag was set. A second one is
  // added so that a start runs while isAdShow is 1.
  auto& again = make("Controller2");
  add<levelSelection>(again, "levelSelection");
  frames(2);
  EXPECT_EQ(engine().prefs().getInt("isAdShow"), 1);
}

TEST_F(Carousel, GoToNextWithoutAChoiceDoesNothingAndLoadNextLevelWaits) {
  std::vector<std::string> built;
  engine().scenes().setBuilder([&](platform::Engine&, const std::string& n, auto&, std::string&) {
    built.push_back(n);
    return true;
  });
  ls->GoToNext();
  frames(2);
  EXPECT_TRUE(built.empty());
  engine().setPressedElement(btns[0]);
  ls->levelSelect("level0");
  ls->startSequence("loadNextLevel");
  // The wait ends between 0.65 s and 0.75 s: nothing is built at the first check, and level0 is
  // built by the second.
  run(0.65);
  EXPECT_TRUE(built.empty());
  run(0.1);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0], "level0");
}

// Runs the loading screen against made-up scenes: a list of names decides which exist, and the
// builder counts its calls so the tests can tell one load from none.
class Loading : public Navigation {
 protected:
  void useScenes(std::vector<std::string> names) {
    // The names are captured by copy because the function is kept by the scene service and called
    // after useScenes has returned.
    engine().scenes().exists = [names](const std::string& n) {
      return std::find(names.begin(), names.end(), n) != names.end();
    };
    engine().scenes().setBuilder([this](platform::Engine& e, const std::string& n,
                                        std::vector<std::unique_ptr<platform::GameObject>>& roots, std::string&) {
      // The root is named after the scene, so finding level0Root proves that the new scene's
      // objects are in place.
      roots.push_back(std::make_unique<platform::GameObject>(e, n + "Root"));
      ++builds;
      return true;
    });
  }
  loading& start(const std::string& stored) {
    // The scene name is stored before the component is added, so it is there when loading starts.
    engine().prefs().setString("sceneName", stored);
    auto& ctl = make("Loader");
    auto& bar = make("Bar");
    bar.addComponent<platform::RectTransform>();
    auto& img = bar.addComponent<platform::Image>();
    img.fillMethod = platform::FillMethod::horizontal;
    img.fillAmount = 0;
    image = &img;
    return add<loading>(ctl, "loading", [&](loading& l) { l.progressBar = &img; });
  }
  platform::Image* image = nullptr;
  int builds = 0;
};

TEST_F(Loading, ReleasesTheLoadAfterExactlySeventySixWaits) {
  useScenes({"level0"});
  // Held as a Ref because the loader is destroyed with its scene; the loop below relies on it
  // turning false at that moment.
  platform::Ref<loading> l = &start("level0");
  // Frames of 1 ms are far shorter than the 0.05 s waits, so no two steps fall into one frame and
  // each change of progress is counted.
  const float dt = 0.001f;
  frames(1, dt);  // start runs the first step
  int steps = 1;
  float last = l->progress();
  // The limit of 5 s lets the test fail instead of hanging if the load is never released.
  while (engine().time() < 5) {
    engine().frame(dt);
    if (!l) break;  // the loading scene has been replaced
    // A step is recognised by a changed progress value. The count starts at 1 because the first
    // frame has already run a step.
    if (l->progress() != last) {
      last = l->progress();
      ++steps;
    }
  }
  EXPECT_EQ(engine().scenes().activeScene(), "level0");
  // 76 steps were seen still loading; the 77th, after 76 waits of 0.05 s, released the load.
  EXPECT_EQ(steps, 76);
  EXPECT_LT(last, 1.0f);
  // 76 waits of 0.05 s make 3.8 s; the small tolerance leaves room for waits that end on a frame
  // boundary.
  EXPECT_NEAR(engine().time(), 3.8, 0.01);
  EXPECT_EQ(builds, 1);
  EXPECT_NE(engine().find("level0Root"), nullptr);
}

TEST_F(Loading, FillShowsTheUnclampedLastStep) {
  useScenes({});  // the stored name names no scene: the bar fills and the game stays
  auto& l = start("nowhere");
  // 4.5 s is well past the 3.8 s the steps take, so the bar has finished and any load would have
  // happened by now.
  run(4.5);
  EXPECT_EQ(l.progress(), 1.0f);
  // Progress is capped at exactly 1 while the image receives the uncapped sum, so the fill ends
  // slightly above 1. Capping the fill as well would break this check.
  EXPECT_GT(image->fillAmount, 1.0f);
  EXPECT_LT(image->fillAmount, 1.02f);
  EXPECT_EQ(engine().scenes().activeScene(), "");
  EXPECT_EQ(builds, 0);
}
