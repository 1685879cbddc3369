// The spa on the small care scene with its oil bottle, drops, oil layer, damaged hair and
// steamer added: the oil's fill and hand-over, the massage's rising-then-falling layer and its
// branches by scene, and the held steamer's fill counted in frames across presses.
#include <cmath>

#include "level3_fixture.h"
#include "platform/fault.h"

using platform::BoxArea;
using platform::Vec3;

namespace {
// Sends a direct call to a controller method through platform::guarded with the engine's
// diagnostics, the same record the massage test reads its faults from.
template <class Fn>
void guard(platform::Engine& e, Fn&& fn) {
  platform::guarded(e.diagnostics(), "test", fn);
}
}  // namespace

class Spa : public CareScene {
 protected:
  // Builds the spa objects in load's callback and points the controller's fields at them. The
  // tests reach some children by index, so the order of creation matters: under the oil, Drip is
  // child 0 and Pour is child 1.
  level3& loadSpa(const std::string& scene) {
    return load(scene, [](level3& c) {
      platform::Engine& e = c.engine();
      auto kid = [&](GameObject& parent, const std::string& name) -> GameObject& {
        auto o = std::make_unique<GameObject>(e, name);
        // The reference is taken before the move because o is empty afterwards; the parent then
        // owns the object.
        GameObject& ref = *o;
        parent.adoptChild(std::move(o));
        return ref;
      };
      GameObject& holder = kid(kid(*c.group1, "OilPlace"), "OilHolder");
      GameObject& oil = kid(holder, "oil");
      oil.addComponent<platform::SpriteRenderer>();
      // The contact area and the ready pulse start off, so a test that finds the oil armed knows
      // the controller's step did it.
      oil.addComponent<BoxArea>().setEnabled(false);
      oil.addComponent<platform::PhysicsBody>();
      oil.addComponent<ScaleHelper2>().setEnabled(false);
      oil.addComponent<level3DragTool>();
      kid(oil, "Drip").addComponent<platform::ParticleEffect>().loop = true;
      kid(oil, "Pour").addComponent<platform::Animation>().clips.push_back({"pour", 0.8f, true, {}});
      c.oil = &oil;
      GameObject& drops = kid(*c.girl, "OilDrops");
      for (int i = 0; i < 3; ++i) kid(drops, "d" + std::to_string(i)).addComponent<platform::SpriteRenderer>();
      c.oilDrops = &drops;
      GameObject& layer = kid(*c.girl, "oilLayer");
      layer.addComponent<platform::SpriteRenderer>();
      layer.addComponent<BoxArea>().size = {3, 3};
      layer.require<BoxArea>().setEnabled(false);
      // Unlike the oil and the steamer, the layer gets no PhysicsBody here; the first test expects
      // to find one on it, with zero gravity, after the hand-over.
      layer.addComponent<level3DragTool>();
      c.oilLayer = &layer;
      c.damageHair = &kid(*c.girl, "DamageHair");
      c.damageHair->addComponent<platform::SpriteRenderer>();
      GameObject& stand = kid(*c.girl, "SteamerStand");
      stand.setLocalPosition({4, 0, 0});
      GameObject& steamer = kid(stand, "steamer");
      // This is the steamer's raised place: its step brings it down to y 2.27, and after the fill
      // it must be back at 11.97.
      steamer.setLocalPosition({-5.66f, 11.97f, 0});
      steamer.addComponent<platform::SpriteRenderer>();
      steamer.addComponent<BoxArea>().setEnabled(false);
      steamer.addComponent<platform::PhysicsBody>().gravityScale = 0;
      steamer.addComponent<level3DragTool>();
      c.steamer = &steamer;
      c.steamerParticle = &kid(steamer, "Steam").addComponent<platform::ParticleEffect>();
      c.steamerSound = &kid(stand, "Steam").addComponent<platform::SoundSource>();
      c.steamerSound->loop = true;
    });
  }
  float alpha(GameObject& o) { return o.require<platform::SpriteRenderer>().color.a; }
  // Counts the controller's scheduler entries of this name, which lets a test see that the next
  // step was started without playing it through.
  int scheduled(const char* name) { return engine().scheduler().count(ctl(), name); }
  // Presses at the object's present position and runs one frame, so each call already costs a
  // frame that frame counts must include.
  void hold(GameObject& o) {
    engine().input().pointerDown(screenOf(o.position()));
    frames(1);
  }
  void letGo(GameObject& o) {
    engine().input().pointerUp(screenOf(o.position()));
    frames(1);
  }
};

TEST_F(Spa, TheOilWaitsInPlaceFillsByEasingShowsTheDropsAndHandsOverToTheMassage) {
  level3& c = loadSpa("level1");
  run(0.2);
  const Vec3 props = c.group1->localPosition();
  c.startSequence(&level3::oilBlink);
  run(0.6);
  EXPECT_FALSE(armed(*c.oil));  // 0.7 s
  run(0.2);
  ASSERT_TRUE(armed(*c.oil));
  EXPECT_EQ(c.group1->localPosition().x, props.x);  // only "level3" slides the props here
  EXPECT_EQ(c.rays->parent(), c.oil->parent());
  int n = 0;
  // Each pass is one direct oilRub call with no frames run between, so n counts calls, not time.
  // The limit of 400 ends the loop even if the tool never stops.
  for (; n < 400 && !tool(*c.oil).isStop; ++n) {
    guard(engine(), [&] { c.oilRub(); });
    if (n == 100) {
      EXPECT_NEAR(alpha(c.oilDrops->child(2)), c.statusSlider->value(), 1e-6f);
      EXPECT_TRUE(c.dropSound->isPlaying());
      EXPECT_TRUE(c.oil->child(0).require<platform::ParticleEffect>().isPlaying());
      EXPECT_TRUE(c.oil->child(1).require<platform::Animation>().isPlaying());
    }
  }
  // The increment still runs after the call that stops the tool, so n includes that call.
  EXPECT_EQ(n, 255);
  EXPECT_EQ(bursts(), 1);
  EXPECT_FALSE(c.oil->require<BoxArea>().enabled());
  EXPECT_FALSE(c.oil->child(1).require<platform::Animation>().isPlaying());
  EXPECT_EQ(alpha(c.oilDrops->child(0)), 255);
  EXPECT_EQ(c.fillValue, 0);
  EXPECT_EQ(scheduled("handIndiOil"), 1);
  run(0.7);
  EXPECT_FALSE(c.oilLayer->require<BoxArea>().enabled());  // 0.8 s
  run(0.2);
  EXPECT_TRUE(c.oilLayer->require<BoxArea>().enabled());
  EXPECT_FALSE(tool(*c.oilLayer).isStop);
  auto* body = c.oilLayer->getComponent<platform::PhysicsBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_TRUE(c.handIndi->activeSelf());
  EXPECT_NEAR(c.handIndi->position().y, c.headCollider->position().y + 0.6f, 1e-5f);
  EXPECT_NEAR(c.handIndi->euler().z, -16, 1e-3f);
}

TEST_F(Spa, AHeldOilLayerIsMassagedThroughItsContactWithTheHeadAndStaysWhereItIs) {
  level3& c = loadSpa("level1");
  run(0.2);
  c.startSequence(&level3::handIndiOil);
  // One second outlasts the step's 0.8 s wait, so the layer can be pressed by now.
  run(1);
  const Vec3 at = c.oilLayer->position();
  hold(*c.oilLayer);
  EXPECT_FALSE(c.handIndi->activeSelf());
  EXPECT_TRUE(c.headCollider->require<BoxArea>().enabled());
  run(0.5);  // 25 physics steps of contact
  // The pointer moves one unit each way while still pressed; a tool that followed the finger would
  // change its x, which is compared with the start below.
  engine().input().pointerMove(screenOf(at + Vec3{1, 1, 0}));
  frames(1);
  // Over about 25 contact steps, this band allows roughly 0.006 to 0.012 of fill per step.
  EXPECT_GT(c.fillValue, 0.15f);
  EXPECT_LT(c.fillValue, 0.3f);
  EXPECT_TRUE(c.rubSound->isPlaying());
  EXPECT_EQ(c.oilLayer->position().x, at.x);
  letGo(*c.oilLayer);
  EXPECT_TRUE(c.handIndi->activeSelf());
  EXPECT_FALSE(c.headCollider->require<BoxArea>().enabled());
  EXPECT_FALSE(c.rubSound->isPlaying());
}

TEST_F(Spa, TheMassageRaisesTheLayerToHalfThenSoaksItInAndBranchesByScene) {
  struct Case {
    const char* scene;
    const char* next;  ///< started after the massage ("" for nothing)
    bool damaged;      ///< the damaged hair fades and the layer grows
  } cases[] = {{"level1", "steamerIndi", false}, {"level3", "hairStyleWorkingCome", true}, {"level6", "", false}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.scene);
    level3& c = loadSpa(k.scene);
    run(0.2);
    // Faults left from loading or from the previous case would spoil the check at the end, which
    // for level6 demands that there are none.
    engine().diagnostics().clear();
    // Starts the damaged hair fully opaque, so it can be seen to fade as 1 - v in level3 and to
    // stay at 1 in the other scenes.
    c.setAlpha(*c.damageHair, 1);
    const float width = c.oilLayer->localScale().x;
    float peak = 0;
    int n = 0;
    for (; n < 400 && !tool(*c.oilLayer).isStop; ++n) {
      const float before = c.fillValue;
      guard(engine(), [&] { c.oilRubWithHand(); });
      // The completing call hides the layer and the slider, so the relations below hold only for
      // the calls before it. Leaving here also skips the increment, which is why the total is n +
      // 1.
      if (tool(*c.oilLayer).isStop) break;
      const float v = c.statusSlider->value();
      // The layer follows the slider up to the halfway point and then its complement: at 0.3 its
      // alpha is 0.3, at 0.8 it is 0.2. Hence the peak near 0.5.
      EXPECT_NEAR(alpha(*c.oilLayer), c.fillValue < 0.5f ? v : 1 - v, 1e-6f) << n << " from " << before;
      EXPECT_NEAR(alpha(c.oilDrops->child(1)), 1 - v, 1e-6f);
      EXPECT_NEAR(alpha(*c.damageHair), k.damaged ? 1 - v : 1, 1e-6f);
      peak = std::max(peak, alpha(*c.oilLayer));
    }
    EXPECT_EQ(n + 1, 255);
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // Each call takes 0.001 off the drops' scale, so 255 calls leave 0.745; in level3 the layer
    // gains 0.006 a call, 1.53 in all.
    EXPECT_NEAR(c.oilDrops->child(0).localScale().x, 1 - 0.001f * 255, 1e-4f);
    EXPECT_NEAR(c.oilLayer->localScale().x, k.damaged ? width + 0.006f * 255 : width, 1e-3f);
    EXPECT_EQ(alpha(*c.damageHair), k.damaged ? 0 : 1);
    EXPECT_FALSE(c.oilLayer->activeSelf());
    EXPECT_EQ(alpha(c.oilDrops->child(2)), 0);
    EXPECT_EQ(bursts(), 1);
    EXPECT_FALSE(c.statusSlider->gameObject().activeSelf());
    // With no next step, there must be no fault and no steamer scheduled. Otherwise the step is
    // either scheduled once or has reported itself as not built yet, and both count as started.
    const bool started = std::string(k.next).empty() ? engine().diagnostics().faults().empty() &&
                                                           scheduled("steamerIndi") == 0
                                                     : scheduled(k.next) == 1 || faulted(std::string("not built yet: ") + k.next);
    EXPECT_TRUE(started);
  }
}

TEST_F(Spa, TheSteamerFillsIn486HeldFramesAcrossPressesAndThenLeavesForTheSalon) {
  level3& c = loadSpa("level1");
  run(0.2);
  c.startSequence(&level3::steamerIndi);
  run(1.9);
  GameObject& steamer = *c.steamer;
  EXPECT_NEAR(steamer.localPosition().x, -5.66f, 1e-4f);
  EXPECT_NEAR(steamer.localPosition().y, 2.27f, 1e-4f);
  ASSERT_TRUE(armed(steamer));
  EXPECT_TRUE(c.handIndi->activeSelf());
  EXPECT_NEAR(c.handIndi->position().x, steamer.position().x - 0.5f, 1e-4f);
  const Vec3 home = steamer.position();
  int held = 0;
  // Holds the steamer for up to frameCount frames and adds them to held. The press runs the first
  // frame itself, so the loop starts at 1, and it ends early once the tool stops.
  auto holdFor = [&](int frameCount) {
    hold(steamer);
    ++held;
    EXPECT_TRUE(c.isSteamerWorking);
    EXPECT_TRUE(c.steamerSound->isPlaying());
    EXPECT_FALSE(c.handIndi->activeSelf());
    for (int i = 1; i < frameCount && !tool(steamer).isStop; ++i, ++held) frames(1);
  };
  holdFor(200);
  letGo(steamer);
  // Let go halfway: the slider keeps its value, the shake and the steam stop.
  const float kept = c.statusSlider->value();
  // 200 frames of 0.002 give about 0.4.
  EXPECT_GT(kept, 0.38f);
  EXPECT_LT(kept, 0.41f);
  EXPECT_FALSE(c.isSteamerWorking);
  EXPECT_FALSE(c.steamerSound->isPlaying());
  EXPECT_FALSE(c.steamerParticle->isPlaying());
  EXPECT_TRUE(c.handIndi->activeSelf());
  EXPECT_EQ(engine().tweens().count(steamer), 0);
  // A second without a press must neither add to the fill nor drain it, so the next press carries
  // on from the kept value.
  run(1);
  EXPECT_EQ(c.statusSlider->value(), kept);
  EXPECT_NEAR(steamer.position().y, home.y, 0.011f);
  // 400 is only an upper limit: after the first 200 frames about 287 remain, and the loop ends
  // when the tool stops.
  holdFor(400);
  EXPECT_TRUE(tool(steamer).isStop);
  // 485 frames make 0.970, which only reaches the threshold, while 486 make 0.972 and pass it.
  EXPECT_NEAR(held, 487, 2);  // 486 frames of 0.002 pass 0.97; the next one completes
  EXPECT_FALSE(c.isSteamerWorking);
  EXPECT_FALSE(steamer.require<BoxArea>().enabled());
  EXPECT_FALSE(c.statusSlider->gameObject().activeSelf());
  EXPECT_EQ(c.statusSlider->value(), 0);
  EXPECT_EQ(bursts(), 1);
  EXPECT_FALSE(c.steamerSound->isPlaying());
  letGo(steamer);
  EXPECT_FALSE(c.handIndi->activeSelf());  // a stopped tool's release does nothing
  engine().diagnostics().clear();
  run(0.5);
  EXPECT_NEAR(steamer.localPosition().y, 11.97f, 1e-4f);
  // A further press no longer starts it: its trigger is off.
  hold(steamer);
  EXPECT_FALSE(c.isSteamerWorking);
  letGo(steamer);
  EXPECT_EQ(scheduled("hairStyleWorkingCome"), 0);
  // The move was not yet scheduled about half a second after the fill completed; by about 1.6 s it
  // must be, exactly once.
  run(1.1);
  EXPECT_EQ(scheduled("hairStyleWorkingCome"), 1);  // the move to the salon table
}
