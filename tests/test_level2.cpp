// The cake kitchen's controller, drag tool and contacts, run on the real kitchen scenes. A
// scene can also be brought up under another name, since several steps depend on the name.
#include <string>
#include <vector>

#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level2DragTool.h"
#include "game_fixture.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Vec3;

class Kitchen : public GameTest {
 protected:
  /// Loads scene file `file` and runs it as the scene named `as`.
  level2& open(const std::string& file, const std::string& as = "") {
    const std::string name = as.empty() ? file : as;
    engine().scenes().exists = [name](const std::string& n) { return n == name; };
    engine().scenes().setBuilder([file](platform::Engine& e, const std::string&,
                                        std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
      std::vector<std::string> errors;
      const bool ok = platform::buildScene(e, file, roots, errors);
      for (auto& m : errors) error += m + "\n";
      return ok;
    });
    EXPECT_TRUE(engine().scenes().loadImmediately(name)) << engine().scenes().lastError();
    frames(1);
    return *level2::Instance();
  }
  level2& k() { return *level2::Instance(); }
  GameObject& at(const std::string& path) {
    GameObject* o = engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  static bool armed(GameObject& o) { return o.require<platform::BoxArea>().enabled(); }
  /// Runs frames until cond holds or `limit` seconds pass; returns the seconds it took.
  template <class F>
  double until(F cond, double limit = 20) {
    const double t0 = engine().time();
    while (!cond() && engine().time() - t0 < limit) frames(1);
    EXPECT_TRUE(cond()) << "not reached within " << limit << " s";
    return engine().time() - t0;
  }
  /// Lets the ingredient now in play arrive and drops it on its marker.
  void pourNext() {
    until([&] { return k().currentIng && armed(*k().currentIng); });
    k().ingPourFun();
  }
  std::string state() { return k().characterAnimator->state(); }
  bool faultFree() { return engine().diagnostics().faults().empty(); }
};

TEST_F(Kitchen, StartsWithTheCoinTotalTheCameraAndAHiddenSlider) {
  engine().prefs().setInt("TotalCoins", 7);
  engine().timeScale = 0.5f;
  auto& kitchen = open("level4Cake");
  EXPECT_EQ(kitchen.TotalCoins->text, "7");
  EXPECT_FLOAT_EQ(engine().mainCamera()->orthographicSize, 3.62f);
  EXPECT_FLOAT_EQ(engine().timeScale, 1);
  EXPECT_FALSE(kitchen.statusSlider->gameObject().activeSelf());
  // A full slider with neither the mixer nor the oven working changes nothing.
  kitchen.statusSlider->setValue(0.99f);
  frames(3);
  EXPECT_FLOAT_EQ(kitchen.statusSlider->value(), 0.99f);
  EXPECT_TRUE(faultFree());
}

// After every pour the next step starts; the girl smiles only when the count is even, and the egg
// plate comes with ingredient 6 and no other.
TEST_F(Kitchen, PoursSmileOnEvenCountsAndTheEggPlateComesWithTheEgg) {
  auto& kitchen = open("level4Cake");
  GameObject& plate = *kitchen.eggPlate;
  const Vec3 plateHome = plate.localPosition();
  for (int c = 0; c < 7; ++c) {
    pourNext();
    EXPECT_EQ(plate.localPosition().x == plateHome.x, c < 6) << "ingredient " << c;
    until([&] { return kitchen.ingCounter == c + 1; });
    const int n = c + 1;
    EXPECT_EQ(state() == "unicornExp1", n % 2 == 0) << "after pour " << n << ": " << state();
  }
  // The seventh pour brings the blender, not another ingredient.
  until([&] { return armed(*kitchen.blender); });
  EXPECT_FALSE(armed(*kitchen.ing.at(7)));
  EXPECT_TRUE(faultFree());
}

// A pour takes 3.9 s from the contact to the next step; the honey (ingredient 7) of the mixer
// kitchen 7.9 s, its sound running 6 s.
TEST_F(Kitchen, IngredientSevenPoursLongerInTheMixerKitchenOnly) {
  struct Case {
    const char* file;
    double pour, sound;
  } cases[] = {{"level2", 7.9, 6}, {"level4Cake", 3.9, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto& kitchen = open(c.file);
    kitchen.ingCounter = 7;  // before the first ingredient comes
    if (std::string(c.file) == "level4Cake") kitchen.bowlS->setLocalPosition({-3, -1.59f, 0});
    until([&] { return kitchen.currentIng && armed(*kitchen.currentIng); });
    platform::Ref<platform::SoundSource> sound = kitchen.ingSoundList.at(7);
    kitchen.ingPourFun();
    double heard = 0;
    const double took = until([&] {
      if (sound->isPlaying()) heard += 1.0 / 60;
      return kitchen.ingCounter == 8;
    });
    EXPECT_NEAR(took, c.pour, 0.02);
    EXPECT_NEAR(heard, c.sound, 0.05);
  }
}

// From an empty bowl the blender is done after 176 contacts; a release in between keeps the fill.
TEST_F(Kitchen, BlenderNeeds176ContactsResumesAfterARelease) {
  auto& kitchen = open("level4Cake");
  GameObject& bowl = *kitchen.bowl;
  auto& tool = kitchen.blender->require<level2DragTool>();
  tool.isStop = false;
  kitchen.blender->require<platform::BoxArea>().setEnabled(true);
  int contacts = 0;
  while (kitchen.fillValue < 0.5f) {
    kitchen.blenderMove();
    ++contacts;
  }
  EXPECT_TRUE(kitchen.blenderSound->isPlaying());
  kitchen.blender->require<level2DragTool>().runRelease();
  EXPECT_FALSE(kitchen.blenderSound->isPlaying());
  EXPECT_FALSE(bowl.require<RotateHelper>().enabled());
  const float kept = kitchen.fillValue;
  frames(30);
  EXPECT_FLOAT_EQ(kitchen.fillValue, kept);
  EXPECT_FLOAT_EQ(kitchen.statusSlider->value(), kept);
  while (!tool.isStop) {
    kitchen.blenderMove();
    ++contacts;
    ASSERT_LT(contacts, 400);
  }
  EXPECT_EQ(contacts, 176);
  frames(1);
  EXPECT_EQ(bowl.getComponent<RotateHelper>(), nullptr);
  EXPECT_EQ(bowl.localEuler().z, 0);
  EXPECT_FLOAT_EQ(kitchen.fillValue, 0);
  EXPECT_FALSE(kitchen.statusSlider->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(kitchen.bowlItems.at(0)->require<platform::SpriteRenderer>().color.a, 0);
  EXPECT_FLOAT_EQ(kitchen.bowlItems.at(9)->require<platform::SpriteRenderer>().color.a, 1);
  EXPECT_EQ(engine().scheduler().count(kitchen, "vibrateDevice"), 0);
  EXPECT_TRUE(faultFree());
}

// Holding the mixer button fills the slider 0.002 a frame; letting go keeps the value and the
// bowl's look, holding again goes on, and passing 0.97 ends it with the finger still down.
TEST_F(Kitchen, MixerResumesFromAPartialSliderAndFinishesWhileHeld) {
  struct Case {
    const char* as;
    bool panComes;
  } cases[] = {{"level2", true}, {"kitchen", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.as);
    auto& kitchen = open("level2", c.as);
    kitchen.startSequence(&level2::mixerCome);
    until([&] { return armed(*kitchen.btnMixer); });
    auto& button = kitchen.btnMixer->require<level2DragTool>();
    auto hold = [&](int n) {
      button.runPress();
      frames(n);
    };
    hold(250);
    button.runRelease();
    const float kept = kitchen.statusSlider->value();
    EXPECT_NEAR(kept, 0.5f, 0.01f);
    const float look = kitchen.bowlItems.at(0)->require<platform::SpriteRenderer>().color.a;
    EXPECT_NEAR(look, 1 - kept, 0.01f);
    frames(20);
    EXPECT_FLOAT_EQ(kitchen.statusSlider->value(), kept);
    EXPECT_FLOAT_EQ(kitchen.bowlItems.at(0)->require<platform::SpriteRenderer>().color.a, look);
    EXPECT_FALSE(kitchen.isMixerWorking);
    EXPECT_EQ(engine().scheduler().count(kitchen, "vibrateDevice"), 0);
    button.runPress();
    int held = 0;
    while (kitchen.statusSlider->value() <= 0.97f && held < 600) {
      frames(1);
      ++held;
    }
    EXPECT_EQ(250 + held, 486);  // 486 frames of holding in all pass 0.97
    EXPECT_FALSE(button.isStop);
    frames(1);  // and the next frame ends the mixing, the finger still down
    EXPECT_TRUE(button.isStop);
    EXPECT_FALSE(kitchen.isMixerWorking);
    EXPECT_FALSE(kitchen.handIndi->activeSelf());
    button.runRelease();  // the finger lifts after the end: nothing happens
    EXPECT_FALSE(kitchen.handIndi->activeSelf());
    const Vec3 panBefore = kitchen.bowlS->localPosition();
    run(2.5);
    EXPECT_NEAR(kitchen.mixer->localPosition().x, -11.97f, 0.01f);
    EXPECT_EQ(kitchen.bowlS->localPosition() == panBefore, !c.panComes);
    EXPECT_TRUE(faultFree());
  }
}

// The pan is the tray by name before it can be pressed; the held oven bakes 0.002 a frame, keeps
// what it baked when let go, and ends while held.
TEST_F(Kitchen, TrayIsNamedBeforeItsPressAndTheOvenResumesAndEndsWhileHeld) {
  auto& kitchen = open("level4Cake");
  GameObject& pan = *kitchen.bowlS;
  kitchen.startSequence(&level2::OvenCome);
  until([&] { return armed(pan); });
  EXPECT_EQ(pan.name, "tray");
  EXPECT_EQ(kitchen.tray.get(), &pan);
  kitchen.trayMoveInOvenFun();
  until([&] { return armed(*kitchen.Oven); });
  EXPECT_TRUE(kitchen.doorClose->activeSelf());
  auto& oven = kitchen.Oven->require<level2DragTool>();
  auto& baked = pan.child(1).require<platform::SpriteRenderer>();
  oven.runPress();
  frames(200);
  oven.runRelease();
  EXPECT_NEAR(kitchen.statusSlider->value(), 0.4f, 0.005f);
  frames(30);
  EXPECT_NEAR(baked.color.a, 0.4f, 0.005f);
  EXPECT_EQ(kitchen.Oven->localPosition(), (Vec3{-1.4f, -1.32f, 0}));
  oven.runPress();
  int held = 0;
  while (kitchen.statusSlider->value() <= 0.97f && held < 600) {
    frames(1);
    ++held;
  }
  EXPECT_EQ(200 + held, 486);
  frames(1);
  EXPECT_TRUE(oven.isStop);
  EXPECT_FLOAT_EQ(baked.color.a, 1);
  EXPECT_FALSE(armed(*kitchen.Oven));
  EXPECT_FALSE(kitchen.OvenSound->isPlaying());
  oven.runRelease();
  EXPECT_FALSE(kitchen.handIndi->activeSelf());
  // The cake stage begins 3.9 s after baking ended; the baked cake stays whole as the tray leaves.
  until([&] { return kitchen.finalCake->localPosition().x > -0.01f; }, 8);
  EXPECT_FLOAT_EQ(baked.color.a, 1);
  EXPECT_TRUE(faultFree());
}

// The cone's tip creams each mask once, through real contacts; the N-th distinct mask ends the
// layer and earns a coin. Two layers: 0 -> 1 -> 2 coins, stored.
TEST_F(Kitchen, LayerEndsOnTheNthDistinctMaskAndEachLayerStoresACoin) {
  auto& kitchen = open("level4Cake");
  GameObject& tip = kitchen.cone1->child(0);
  auto cream = [&](int layer) {
    until([&] { return armed(*kitchen.cone1); });
    tip.require<platform::BoxArea>().setEnabled(true);
    GameObject& masks = kitchen.finalCake->child(layer).child(1);
    const int n = masks.childCount();
    auto touch = [&](int m) {
      tip.setPosition(masks.child(m).position());
      frames(3);
      tip.setPosition({9, 9, 0});
      frames(3);
    };
    for (int m = 0; m < n - 1; ++m) {
      touch(m);
      touch(m);  // a creamed mask does not count again
      EXPECT_EQ(kitchen.MaskCounter, m + 1);
      EXPECT_NEAR(kitchen.statusSlider->value(), (m + 1.0f) / n, 1e-4f);
    }
    EXPECT_EQ(kitchen.creamCounter, layer);
    touch(n - 1);
    EXPECT_EQ(kitchen.creamCounter, layer + 1);
    EXPECT_EQ(kitchen.creamLayer->require<platform::SpriteRenderer>().maskInteraction,
              platform::MaskInteraction::visibleOutside);
    EXPECT_FALSE(kitchen.statusSlider->gameObject().activeSelf());
  };
  EXPECT_EQ(kitchen.TotalCoins->text, "0");
  kitchen.finalCake->setLocalPosition({0, -1.73f, 0});
  kitchen.startSequence(&level2::coneCome1);
  cream(0);
  EXPECT_EQ(engine().prefs().getInt("TotalCoins"), 1);
  EXPECT_EQ(kitchen.TotalCoins->text, "1");
  until([&] { return armed(*kitchen.cakeLayer); });
  kitchen.cakeLayerPlaceFun();
  EXPECT_TRUE(kitchen.finalCake->child(1).activeSelf());
  cream(1);
  EXPECT_EQ(kitchen.TotalCoins->text, "2");
  frames(1);  // the store is written before the frame ends
  platform::Prefs reopened(dir() / "prefs.json");
  EXPECT_EQ(reopened.getInt("TotalCoins"), 2);
  until([&] { return kitchen.gridBtns->activeSelf(); }, 2);  // the decoration stage comes next
  EXPECT_TRUE(faultFree());
}

// A picture fills the open category's slot; in the whole-cake kitchen categories 1 and 2 also
// set slot 4, from the pictures of categories 0 and 1; in "level1" category 1 shows slot 4 with a
// heart and category 3 shows the slots' parent.
TEST_F(Kitchen, PicturesDressTheirSlotAndTheExtraSlotsFollowTheSceneName) {
  struct Case {
    const char* as;
    int category, picture;
    const char *slot, *slot4;
    bool slot4Shown;
  } cases[] = {{"level4Cake", 2, 5, "cake_flower5", "cake_fruit5", false},
               {"level4Cake", 1, 3, "cake_fruit3", "cake_candy3", false},
               {"level4Cake", 3, 0, "cake_star0", "", false},
               {"level4Cake", 0, 4, "cake_candy4", "", false},
               {"level1", 1, 2, "cake_fruit2", "cake_heart2", true},
               {"level1", 2, 5, "cake_flower5", "", false},
               {"kitchen", 1, 3, "cake_fruit3", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.as) + " category " + std::to_string(c.category));
    auto& kitchen = open("level4Cake", c.as);
    kitchen.startSequence(&level2::decBtnsCome);
    run(1.2);
    engine().click(at("Canvas/CategoryBar/" + std::to_string(c.category)));
    run(0.6);
    EXPECT_NEAR(kitchen.decGrids.at(c.category)->position().x, kitchen.gridPos2->position().x, 1e-3f);
    kitchen.deco.at(3)->parent()->setActive(false);
    engine().click(at("Canvas/Grids/" + std::to_string(c.category) + "/" + std::to_string(c.picture)));
    auto spriteOf = [&](int slot) { return kitchen.deco.at(slot)->require<platform::SpriteRenderer>().sprite.name; };
    EXPECT_EQ(spriteOf(c.category), c.slot);
    EXPECT_EQ(spriteOf(4), c.slot4);
    EXPECT_EQ(kitchen.deco.at(4)->activeSelf(), c.slot4Shown);
    EXPECT_FALSE(kitchen.deco.at(3)->parent()->activeSelf());
    EXPECT_TRUE(kitchen.tickBtnDec->activeSelf());
    EXPECT_TRUE(faultFree());
  }
  // Category 3 in "level1" brings back the slots' parent.
  auto& kitchen = open("level4Cake", "level1");
  kitchen.startSequence(&level2::decBtnsCome);
  run(1.2);
  engine().click(at("Canvas/CategoryBar/3"));
  kitchen.deco.at(3)->parent()->setActive(false);
  engine().click(at("Canvas/Grids/3/1"));
  EXPECT_TRUE(kitchen.deco.at(3)->parent()->activeSelf());
}

// The fourth placed item ends the decoration: the bar leaves, a grid left open stays, and the
// girl's table comes.
TEST_F(Kitchen, FourItemsEndTheDecorationWhileAGridStaysOpen) {
  auto& kitchen = open("level4Cake");
  kitchen.finalCake->setLocalPosition({0, -1.73f, 0});
  kitchen.startSequence(&level2::decBtnsCome);
  run(1.2);
  engine().click(at("Canvas/CategoryBar/1"));
  run(0.6);
  GameObject& grid = *kitchen.decGrids.at(1);
  const Vec3 open = grid.position();
  for (int i = 0; i < 4; ++i) {
    GameObject& item = *kitchen.itemP2.at(i);
    EXPECT_TRUE(armed(item));
    kitchen.itemCount = i;
    kitchen.itemPlaceFun2(item, *kitchen.finalCake);
    run(0.2);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_TRUE(kitchen.itemsShadow2.at(i)->activeSelf());
    EXPECT_EQ(kitchen.itemDropCount, i < 3 ? i + 1 : 0);
  }
  run(0.5);
  EXPECT_NEAR(kitchen.gridBtns->position().x, kitchen.gridPos1->position().x + 10, 0.01f);
  EXPECT_EQ(grid.position(), open);
  run(2);
  EXPECT_TRUE(kitchen.table2->activeSelf());
  EXPECT_FALSE(kitchen.table->activeSelf());
  EXPECT_TRUE(kitchen.characterAnimator->gameObject().activeSelf());
  EXPECT_TRUE(faultFree());
}

// The second food is usable 4.3 s after the first touched the mouth; after it the level ends.
TEST_F(Kitchen, SecondFoodComes4Point3SecondsAfterTheFirstAndThenTheLevelEnds) {
  auto& kitchen = open("level4Cake");
  kitchen.startSequence(&level2::cakeMakingDone);
  GameObject& first = *kitchen.food.at(0);
  GameObject& second = *kitchen.food.at(1);
  until([&] { return armed(first); });
  kitchen.fruitEatFn(first);
  EXPECT_FALSE(armed(first));
  run(0.35);
  EXPECT_EQ(state(), "eatAni");
  const double took = until([&] { return armed(second); });
  EXPECT_NEAR(took + 0.35, 4.3, 0.02);
  EXPECT_EQ(state(), "unicornExp1");
  kitchen.fruitEatFn(second);
  auto& pulse = kitchen.NextBtn->require<ScaleHelper2>();
  const double end = until([&] { return pulse.enabled(); });
  EXPECT_NEAR(end, 3.8 + 1.3, 0.02);
  EXPECT_EQ(kitchen.foodCounter, 2);
  EXPECT_TRUE(faultFree());
}

// The expression: "unicornExpD1" in a scene named "level4"; two in a row end 1.5 s after the second.
TEST_F(Kitchen, ExpressionFollowsTheSceneNameAndEndsAfterTheLastStart) {
  struct Case {
    const char* as;
    const char* look;
  } cases[] = {{"level4Cake", "unicornExp1"}, {"level4", "unicornExpD1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.as);
    auto& kitchen = open("level4Cake", c.as);
    kitchen.startSequence(&level2::characterExp);
    frames(1);
    EXPECT_EQ(state(), c.look);
    run(1.0);
    kitchen.startSequence(&level2::characterExp);
    EXPECT_EQ(state(), c.look);
    run(0.55);  // the first one ends 1.5 s after it began
    EXPECT_EQ(state(), "unicornBreatheS");
    run(0.9);   // and the second 1.5 s after it began: breathing again from the start
    EXPECT_EQ(state(), "unicornBreatheS");
    EXPECT_LT(kitchen.characterAnimator->stateTime(), 0.1f);
  }
}

// Missed drops: the tool jumps back, its hints are undone, and the hand points at it 0.3 s later.
TEST_F(Kitchen, AMissedDropSendsTheToolBackAndTheHandReturns) {
  auto& kitchen = open("level4Cake");
  pourNext();  // let the first ingredient settle into its pour, then look at the second
  until([&] { return kitchen.ingCounter == 1; });
  until([&] { return armed(*kitchen.currentIng); });
  GameObject& ing = *kitchen.currentIng;
  auto& tool = ing.require<level2DragTool>();
  const Vec3 home = ing.position();
  engine().input().pointerDown(screenOf(home));
  frames(1);
  EXPECT_TRUE(kitchen.currentShadow->activeSelf());
  EXPECT_FALSE(kitchen.handIndi->activeSelf());
  engine().input().pointerMove(screenOf({-5, 2, 0}));
  frames(2);
  EXPECT_NEAR(ing.position().x, -5, 0.01f);
  engine().input().pointerUp(screenOf({-5, 2, 0}));
  frames(2);
  EXPECT_NEAR(ing.position().x, home.x, 1e-4f);
  EXPECT_FALSE(kitchen.currentShadow->activeSelf());
  EXPECT_FALSE(tool.isDone);
  run(0.35);
  EXPECT_TRUE(kitchen.handIndi->activeSelf());
  EXPECT_NEAR(kitchen.handIndi->position().x, home.x - 0.6f, 1e-3f);
  EXPECT_TRUE(faultFree());
}

// A decoration item let go away from the cake comes back as it was: order, size, look hidden.
TEST_F(Kitchen, AnItemLetGoAwayFromTheCakeComesBackAsItWas) {
  auto& kitchen = open("level4Cake");
  kitchen.finalCake->setLocalPosition({0, -1.73f, 0});
  kitchen.startSequence(&level2::itemBlink);
  run(0.6);
  GameObject& item = *kitchen.itemP2.at(2);
  auto& sprite = item.require<platform::SpriteRenderer>();
  const int order = sprite.sortingOrder;
  engine().input().pointerDown(screenOf(item.position()));
  frames(1);
  const Vec3 home = item.position();
  const Vec3 scale = item.localScale();
  EXPECT_EQ(kitchen.itemCount, 2);
  EXPECT_TRUE(kitchen.itemsShadow2.at(2)->activeSelf());
  EXPECT_EQ(sprite.sortingOrder, 50);
  engine().input().pointerMove(screenOf({-5.5f, 2.5f, 0}));
  frames(2);
  engine().input().pointerUp(screenOf({-5.5f, 2.5f, 0}));
  frames(2);
  EXPECT_NEAR(item.position().x, home.x, 1e-4f);
  EXPECT_NEAR(item.localScale().x, scale.x - 0.1f, 0.02f);  // give or take the pulse that resumed
  EXPECT_EQ(sprite.sortingOrder, order);
  EXPECT_FALSE(kitchen.itemsShadow2.at(2)->activeSelf());
  EXPECT_FALSE(kitchen.finalCake->require<platform::BoxArea>().enabled());
  EXPECT_TRUE(item.require<ScaleHelper2>().enabled());
  EXPECT_TRUE(faultFree());
}

// The blender follows the finger only inside its box over the bowl.
TEST_F(Kitchen, BlenderStaysInsideItsLimits) {
  auto& kitchen = open("level4Cake");
  GameObject& blender = *kitchen.blender;
  blender.setPosition({0, 0.5f, 0});
  blender.require<platform::BoxArea>().setEnabled(true);
  blender.require<level2DragTool>().isStop = false;
  const Vec3 press = blender.position() + Vec3{0, -1.05f, 0};  // its box sits on the blade
  engine().input().pointerDown(screenOf(press));
  frames(1);
  struct Case {
    Vec3 finger, expected;
  } cases[] = {{{-4, 3, 0}, {-0.98f, 1.08f, 0}}, {{3, -3, 0}, {0.61f, 0.18f, 0}}, {{0.2f, 0.6f, 0}, {0.2f, 0.6f, 0}}};
  for (const Case& c : cases) {
    engine().input().pointerMove(screenOf(c.finger));
    frames(1);
    EXPECT_NEAR(blender.position().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(blender.position().y, c.expected.y, 1e-3f);
  }
  engine().input().pointerUp(screenOf(cases[2].finger));
  frames(2);
}

TEST_F(Kitchen, HomeMarksAnInterstitialAndLoadsNothingReplayLoadsTheSameScene) {
  auto& kitchen = open("level4Cake");
  kitchen.GoToSelection();
  frames(2);
  EXPECT_EQ(engine().prefs().getInt("isAdShow"), 1);
  EXPECT_EQ(engine().scenes().activeScene(), "level4Cake");
  platform::Ref<level2> before = &kitchen;
  kitchen.replay();
  frames(2);
  EXPECT_EQ(engine().scenes().activeScene(), "level4Cake");
  EXPECT_FALSE(before);
  EXPECT_TRUE(level2::Instance());
}
