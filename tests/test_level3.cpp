// The care controller on a small scene built in code: the fills, the completion block, the
// bath's order of steps by scene name and flags, the sponge wash, and the level's end.
#include <cmath>

#include "level3_fixture.h"
#include "platform/fault.h"

using platform::BoxArea;

namespace {

// Calls a working operation the way the engine does: inside the guard.
template <class Fn>
void guard(platform::Engine& e, Fn&& fn) {
  platform::guarded(e.diagnostics(), "test", fn);
}

}  // namespace

class Level3 : public CareScene {};

// ---- Fills ---------------------------------------------------------------------------------------

TEST_F(Level3, TheEasingFillNeeds255ContactsFromNothingAndFewerWithAHeadStart) {
  struct Case {
    float headStart;
    int contacts;
  } cases[] = {{0, 255}, {0.5f, 179}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.headStart);
    level3& c = load("level0");
    c.fillValue = k.headStart;
    int n = 0;
    while (!c.towel->require<level3DragTool>().isStop && n < 400) {
      c.towelRub();
      ++n;
    }
    EXPECT_EQ(n, k.contacts);
    EXPECT_EQ(c.fillValue, 0);  // reset by the completion
    EXPECT_FALSE(c.statusSlider->gameObject().activeSelf());
    EXPECT_EQ(c.waterDrops->require<platform::SpriteRenderer>().color.a, 0);
  }
}

TEST_F(Level3, APatchStepEndsOnTheNthDistinctPatchAndATouchedPatchDoesNotCountAgain) {
  level3& c = load("level0");
  arrive();  // the props slide in and the shampoo is armed
  GameObject& shampoo = *c.shampoo;
  ASSERT_TRUE(armed(shampoo));
  GameObject& nozzle = shampoo.child(1);
  nozzle.require<BoxArea>().setEnabled(true);
  // The nozzle is carried over patch 0, away, back onto patch 0, then over the others.
  auto visit = [&](int i) {
    nozzle.setPosition(patch(*c.foam, i).position());
    frames(3);
    nozzle.setPosition({-30, 0, 0});
    frames(3);
  };
  visit(0);
  visit(0);
  EXPECT_EQ(c.MaskCounter, 1);
  EXPECT_NEAR(c.statusSlider->value(), 1.0f / kPatches, 1e-6f);
  EXPECT_FALSE(patch(*c.foam, 0).require<BoxArea>().enabled());
  EXPECT_TRUE(patch(*c.foam, 0).require<platform::SpriteRenderer>().enabled());
  visit(1);
  visit(2);
  EXPECT_FALSE(tool(shampoo).isStop);
  visit(3);
  EXPECT_TRUE(tool(shampoo).isStop);
  EXPECT_EQ(bursts(), 1);
  EXPECT_FALSE(nozzle.require<BoxArea>().enabled());
}

TEST_F(Level3, TheCompletionBlockRunsOnceEvenWhileTheFingerGoesOnRubbing) {
  level3& c = load("level0");
  arrive();
  c.shampoo->require<BoxArea>().setEnabled(false);
  c.startSequence(&level3::towelBlink);
  run(2.5);
  GameObject& towel = *c.towel;
  ASSERT_TRUE(armed(towel));
  GameObject& head = *c.headCollider;
  // Pressed and held on the head: contacts every physics step until the towel is done.
  engine().input().pointerDown(screenOf(towel.position()));
  frames(1);
  engine().input().pointerMove(screenOf(head.position()));
  EXPECT_TRUE(head.require<BoxArea>().enabled());
  run(8);
  EXPECT_TRUE(tool(towel).isStop);
  EXPECT_EQ(bursts(), 1);
  EXPECT_EQ(c.completion->playCount(), 1u);
  EXPECT_FALSE(head.require<BoxArea>().enabled());
  // The towel went home under its holder though the finger stays down.
  EXPECT_NEAR(towel.localPosition().x, 0, 1e-4f);
  engine().input().pointerUp(screenOf(head.position()));
  frames(2);
  EXPECT_FALSE(tool(towel).isDone);  // a stopped tool's release does nothing
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

// ---- The bath's order ----------------------------------------------------------------------------

// Finishes the armed step by calling its working operation as the drag tool would.
void finishStep(level3& c, GameObject* tool) {
  const std::string& n = tool->name;
  GameObject& group = c.foam->child(0);
  for (int i = 0; i < group.childCount() && !tool->require<level3DragTool>().isStop; ++i) {
    if (n == "shampoo") c.shampooApply(&group.child(i));
    if (n == "shower2") c.showerRub2(&group.child(i));
    if (n == "brushM") c.maskApply(&group.child(i));
  }
  for (int k = 0; k < 1000 && !tool->require<level3DragTool>().isStop; ++k) {
    if (n == "towel") c.towelRub();
    if (n == "dryer") c.dryerRub();
  }
}

TEST_F(Level3, TheBathOfLevel0FollowsItsStepsAndFlags) {
  level3& c = load("level0");
  struct Step {
    const char* tool;  ///< the tool armed for this step
    const char* foam;  ///< the patch set in use
    bool maskAfter, spaAfter;
  } steps[] = {
      {"shampoo", "Foam1", false, false}, {"shower2", "Foam1", false, false}, {"towel", "Foam1", false, false},
      {"brushM", "Foam2", true, false},   {"shower2", "Foam2", true, false},  {"towel", "Foam2", false, false},
      {"shampoo", "Foam3", false, true},  {"shower2", "Foam3", false, true},  {"towel", "Foam3", false, true},
      {"brushM", "Foam4", true, true},    {"shower2", "Foam4", true, true},   {"dryer", "Foam4", true, true},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(std::string(s.tool) + " on " + s.foam);
    arrive();
    GameObject* armedTool = nullptr;
    for (GameObject* t : {c.shampoo.get(), c.shower2.get(), c.towel.get(), c.brushM.get(), c.dryer.get()})
      if (armed(*t)) {
        EXPECT_EQ(armedTool, nullptr) << "two tools armed at once";
        armedTool = t;
      }
    ASSERT_NE(armedTool, nullptr);
    EXPECT_EQ(armedTool->name, s.tool);
    EXPECT_EQ(c.foam->name, s.foam);
    finishStep(c, armedTool);
    EXPECT_EQ(c.isMaskTurn, s.maskAfter);
    EXPECT_EQ(c.isHairSpaTurn, s.spaAfter);
  }
  // The hair-spa pass swapped its props for good.
  EXPECT_EQ(c.shampoo, c.shampoo2);
  EXPECT_EQ(c.headCollider, c.headCollider2);
  EXPECT_EQ(c.waterDrops, c.waterDrops2);
  // The dryer left: the reward comes.
  run(1.2);
  EXPECT_FALSE(c.NextBtn->require<ScaleHelper2>().enabled());
  run(0.2);
  EXPECT_TRUE(c.NextBtn->require<ScaleHelper2>().enabled());
  EXPECT_EQ(c.levelUpSound->playCount(), 1u);
  EXPECT_TRUE(c.levelUpParticle->isPlaying());
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

TEST_F(Level3, TheShowerAndDryerLeadOnByScene) {
  struct Case {
    const char* scene;
    bool mask, spa;
    const char* next;  ///< the sequence the shower's completion starts
    bool maskAfter;
  } cases[] = {
      {"level0", true, true, "dryerBlink", true},  {"level0", true, false, "towelBlink", true},
      {"level5", true, false, "towelBlink", true}, {"level1", true, false, "dryerBlink", false},
      {"level3", true, false, "dryerBlink", false}, {"level1", false, false, "towelBlink", false},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(std::string(k.scene) + (k.mask ? " mask" : "") + (k.spa ? " spa" : ""));
    level3& c = load(k.scene, [&](level3& l) {
      l.isMaskTurn = k.mask;
      l.isHairSpaTurn = k.spa;
    });
    for (int i = 0; i < kPatches; ++i) guard(engine(), [&] { c.showerRub2(&patch(*c.foam, i)); });
    EXPECT_EQ(engine().scheduler().count(c, k.next), 1);
    EXPECT_EQ(c.isMaskTurn, k.maskAfter);
  }
  // The dryer hands over to the oil in "level1" and to the scissor in "level3" (this fixture has
  // no scissor: its drop faults at once).
  for (auto [scene, next] : {std::pair{"level1", "oilBlink"}, std::pair{"level3", "scissorBlink"}}) {
    SCOPED_TRACE(scene);
    level3& c = load(scene);
    engine().diagnostics().clear();
    for (int k = 0; k < 1000 && !tool(*c.dryer).isStop; ++k) guard(engine(), [&] { c.dryerRub(); });
    if (std::string(scene) == "level1")
      EXPECT_EQ(engine().scheduler().count(c, next), 1);
    else
      EXPECT_TRUE(faulted(std::string("sequence ") + next + ": missing reference"));
    EXPECT_TRUE(c.hairSpa->activeSelf());
    EXPECT_FALSE(c.hairDryer->activeSelf());
  }
}

TEST_F(Level3, SkipClearsTheBathAndGoesToTheNailDecoration) {
  level3& c = load("level5");
  run(1);
  c.statusSlider->setValue(0.4f);
  guard(engine(), [&] { c.skip(); });
  for (GameObject* o : {c.dust.get(), c.group1.get(), c.group2.get(), c.foam.get(), c.foam2.get(), c.waterDrops.get(),
                        c.headCollider.get(), c.circlesN.get(), c.circlesN2.get(), c.circlesN3.get()})
    EXPECT_FALSE(o->activeSelf()) << o->name;
  for (auto& nail : c.nails) EXPECT_FALSE(nail->child(0).activeSelf() || nail->child(1).activeSelf());
  EXPECT_EQ(c.statusSlider->value(), 0);
  EXPECT_EQ(c.rays->localPosition().x, 100);
  // The nail decoration begins (this fixture has no close-up for it to shrink).
  EXPECT_TRUE(faulted("sequence circleAppear3: level3.fingerZoomIn (GameManager): missing reference"));
  run(0.6);
  EXPECT_NEAR(c.hand->localPosition().x, -6.21f, 1e-4f);
}

// ---- The start, the expression, the buttons --------------------------------------------------------

TEST_F(Level3, TheFirstStageFollowsTheSceneName) {
  struct Case {
    const char* scene;
    const char* fault;  ///< stages of other scenes are not in this build
  } cases[] = {{"level2P1", "level3.gridTools (GameManager): missing reference"},  // this fixture has no grid
               {"level2P2", "not built yet: styleGridCome"},
               {"level7", nullptr},  // bedtime's glass waits 0.3 s
               {"level4", nullptr},  // the grids' column waits 0.1 s more
               {"level6", nullptr},                        {"level0", nullptr}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.scene);
    level3& c = load(k.scene);
    engine().diagnostics().clear();
    run(0.15);
    EXPECT_FALSE(c.statusSlider->gameObject().activeSelf());
    if (k.fault) {
      EXPECT_TRUE(faulted(k.fault));
    } else {
      EXPECT_TRUE(engine().diagnostics().faults().empty());
    }
    // Only the bath moves its props in.
    run(1);
    EXPECT_EQ(c.group1->position().x == c.tablePos->position().x, std::string(k.scene) == "level0");
  }
}

TEST_F(Level3, TheExpressionEndsOnBreathingAndLevel4ShowsItsOwnFace) {
  for (auto [scene, face] : {std::pair{"level0", "unicornExp1"}, std::pair{"level4", "unicornExpD1"}}) {
    SCOPED_TRACE(scene);
    level3& c = load(scene);
    c.startSequence(&level3::characterExp);
    EXPECT_EQ(c.characterAnimator->state(), face);
    run(1.4);
    EXPECT_EQ(c.characterAnimator->state(), face);
    run(0.2);
    EXPECT_EQ(c.characterAnimator->state(), "unicornBreatheS");
  }
}

TEST_F(Level3, ButtonsReplayGoOnAndMarkTheInterstitial) {
  level3& c = load("level0");
  c.GoToSelection();
  frames(1);
  EXPECT_EQ(engine().prefs().getInt("isAdShow"), 1);
  EXPECT_EQ(engine().scenes().activeScene(), "level0");
  c.bgSoundOn();
  EXPECT_EQ(engine().prefs().getInt("bgsound"), 0);
  c.nextlevel("level1");
  frames(1);
  EXPECT_EQ(engine().scenes().activeScene(), "level1");
  ctl().replay();
  frames(1);
  EXPECT_EQ(engine().scenes().activeScene(), "level1");
  // A level not in this build leads back to the level selection instead of doing nothing.
  ctl().GoToNextLeve("level9");
  frames(1);
  EXPECT_EQ(engine().scenes().activeScene(), "levelSelection");
}

TEST_F(Level3, EveryPressMovesAndReplaysTheTouchEffect) {
  level3& c = load("level6");
  engine().input().pointerDown(screenOf({2, 1, 0}));
  frames(1);
  EXPECT_NEAR(c.lastPoint().x, 2, 1e-3f);
  EXPECT_NEAR(c.FingerEffect->position().y, 1, 1e-3f);
  EXPECT_EQ(c.FingerEffect->require<platform::ParticleEffect>().playCount(), 1u);
  // The steamer's hold fill stays off while the steamer is not held, also above 0.97.
  c.statusSlider->setValue(0.99f);
  frames(5);
  EXPECT_FLOAT_EQ(c.statusSlider->value(), 0.99f);
  c.statusSlider->setValue(0.5f);
  c.isSteamerWorking = true;
  frames(10);
  EXPECT_NEAR(c.statusSlider->value(), 0.52f, 1e-4f);
}

// ---- The sponge wash -----------------------------------------------------------------------------

class SpongeWash : public CareScene {
 protected:
  level3& start(bool maskTurn) {
    level3& c = load("level6", [&](level3& l) {
      l.foam = l.girl->findChild("SpongeFoam");
      l.foam->setActive(true);
      l.dust = l.girl->findChild("Dirt");
      l.isMaskTurn = maskTurn;
    });
    run(0.2);
    return c;
  }
  GameObject& masked(int i) { return ctl().foam->child(1).child(i); }
};

TEST_F(SpongeWash, TheSpongeClearsAllDirtAndTheShowerEndsOnePatchEarly) {
  level3& c = start(false);
  c.startSequence(&level3::spongeBlink);
  run(0.2);
  EXPECT_TRUE(armed(*c.sponge));
  for (int i = 0; i < kPatches; ++i) c.spongeRub(&masked(i));
  EXPECT_TRUE(tool(*c.sponge).isStop);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(at("Girl/Dirt").child(i).require<platform::SpriteRenderer>().color.a, 0);
    EXPECT_EQ(c.shampooDrops->child(i).require<platform::SpriteRenderer>().color.a, 0);
  }
  EXPECT_EQ(engine().scheduler().count(c, "showerBlink2"), 1);
  run(1.2);
  ASSERT_TRUE(armed(*c.shower2));
  for (int i = 0; i < kPatches - 2; ++i) c.showerApply2(&masked(i));
  EXPECT_FALSE(tool(*c.shower2).isStop);
  c.showerApply2(&masked(kPatches - 2));
  EXPECT_TRUE(tool(*c.shower2).isStop);
  for (int i = 0; i < kPatches; ++i) EXPECT_FALSE(masked(i).activeSelf()) << i;  // the untouched one too
  EXPECT_EQ(engine().scheduler().count(c, "towelBlink"), 1);
}

TEST_F(SpongeWash, TheShowerBringsThePropsBackOnlyInTheMaskTurn) {
  for (bool mask : {false, true}) {
    SCOPED_TRACE(mask);
    level3& c = start(mask);
    const float before = c.group1->position().x;
    c.startSequence(&level3::showerBlink2);
    run(2.0);
    EXPECT_EQ(c.group1->position().x == c.tablePos->position().x, mask);
    if (!mask) {
      EXPECT_EQ(c.group1->position().x, before);
    }
    EXPECT_TRUE(armed(*c.shower2));
  }
}
