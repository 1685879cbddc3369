// Ambient motion behaviours: pulses, bobs, turns, nudges and heart beats.
#include <cmath>

#include "Scripts/HeartBeatAnimationEffect.h"
#include "Scripts/MoveHelperGen.h"
#include "Scripts/Rotate.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/ShakePosition.h"
#include "game_fixture.h"
#include "platform/tween.h"

using platform::EaseType;
using platform::LoopType;
using platform::Vec3;

using Ambient = GameTest;

TEST_F(Ambient, ScaleHelperPingPongSwingsWithPeriodTwiceItsTime) {
  auto& o = make("button");
  add<ScaleHelper2>(o, "ScaleHelper2", [](ScaleHelper2& s) {
    s.FinalScale = {1.1f, 1.1f, 1.1f};
    s.loopType = LoopType::pingPong;
    s.time = 0.5f;
  });
  const float dt = 0.01f;
  struct Sample { double t; float scale; } samples[] = {{0.25, 1.05f}, {0.5, 1.1f}, {0.75, 1.05f}, {1.0, 1.0f}, {1.5, 1.1f}, {2.0, 1.0f}};
  for (auto [t, want] : samples) {
    // Sample times are absolute, so only the difference from the engine's clock is run; the
    // samples must stay in rising order.
    run(t - engine().time(), dt);
    EXPECT_NEAR(o.localScale().x, want, 2e-3) << "at " << t;
  }
}

TEST_F(Ambient, DisablingAPulsePausesEveryTweenOfItsObjectAndEnablingResumes) {
  auto& o = make("tool");
  auto& pulse = add<ScaleHelper2>(o, "ScaleHelper2", [](ScaleHelper2& s) {
    s.FinalScale = {1.2f, 1.2f, 1};
    s.loopType = LoopType::pingPong;
  });
  // This move is started by the test and not by the pulse, which shows that disabling the pulse
  // holds the object's other tweens too.
  platform::TweenSetup move;
  move.time = 2;
  engine().tweens().moveTo(o, {4, 0, 0}, move);
  run(0.5);
  pulse.setEnabled(false);
  const Vec3 frozenPos = o.position(), frozenScale = o.localScale();
  run(1);
  EXPECT_EQ(o.position(), frozenPos);
  EXPECT_EQ(o.localScale(), frozenScale);
  pulse.setEnabled(true);
  // 0.5 s before the pause and 1.6 s after it make 2.1 s, just past the 2 s move. A move restarted
  // from zero would still be short of its end.
  run(1.6);
  EXPECT_NEAR(o.position().x, 4, 1e-4);  // the controller's move went on to its end
}

// FinalScale holds the distance to move here. Linear motion over 2 units gives 0.5 at 0.25 s and
// 1.0 at 0.5 s; easeOutBounce would give about 0.95 and 1.53, far outside the tolerance.
TEST_F(Ambient, MoveHelperMovesLinearlyWhateverItsEase) {
  auto& parent = make("holder");
  parent.setPosition({10, 0, 0});
  auto& o = make("sign", &parent);
  add<MoveHelperGen>(o, "MoveHelperGen", [](MoveHelperGen& m) {
    m.FinalScale = {0, 2, 0};
    m.easeType = EaseType::easeOutBounce;
    m.time = 1;
  });
  run(0.25, 0.005f);
  EXPECT_NEAR(o.localPosition().y, 0.5f, 0.02f);
  run(0.25, 0.005f);
  EXPECT_NEAR(o.localPosition().y, 1.0f, 0.02f);
  EXPECT_NEAR(o.position().x, 10, 1e-5);  // local space
}

TEST_F(Ambient, RotateHelperWaitsItsDelayThenTurns) {
  auto& o = make("toy");
  add<RotateHelper>(o, "RotateHelper", [](RotateHelper& r) {
    r.FinalScale = {0, 0, 90};
    r.time = 1;
    r.delay = 0.5f;
  });
  // 0.4 s is still inside the 0.5 s delay; the next run ends at 1.6 s, past the 1.5 s at which the
  // turn is complete.
  run(0.4);
  EXPECT_NEAR(o.euler().z, 0, 1e-4);
  run(1.2);
  EXPECT_NEAR(o.euler().z, 90, 1e-3);
}

TEST_F(Ambient, RotateTurnsFiftyDegreesASecondAtSpeedOne) {
  auto& o = make("windmill");
  add<Rotate>(o, "Rotate");
  run(1.0, 0.01f);
  EXPECT_NEAR(o.localEuler().z, 50, 1e-3);
}

TEST_F(Ambient, ShakePositionPunchesEveryTwoSecondsAndStopsWhenDisabled) {
  auto& o = make("sign");
  auto& shake = add<ShakePosition>(o, "ShakePosition");
  run(0.1);
  EXPECT_GT(std::fabs(o.position().y), 0.01f);  // the first punch starts at once
  run(1.0);
  EXPECT_NEAR(o.position().y, 0, 1e-5);  // punches end where they began
  run(1.0);  // t = 2.1: the second punch
  EXPECT_GT(std::fabs(o.position().y), 0.01f);
  // One pending "Waitt" means the repeats don't pile up, and disabling must remove it.
  EXPECT_EQ(engine().scheduler().count(shake, "Waitt"), 1);
  shake.setEnabled(false);
  EXPECT_EQ(engine().scheduler().count(shake, "Waitt"), 0);
  // Taken in the middle of the second punch, so the object stays off its starting place instead of
  // settling back.
  const Vec3 frozen = o.position();
  run(3);
  EXPECT_EQ(o.position(), frozen);
}

TEST_F(Ambient, HeartBeatGrowsQuicklyShrinksSlowlyAndRests) {
  auto& o = make("portrait");
  o.setLocalScale({2, 2, 1});
  add<HeartBeatAnimationEffect>(o, "HeartBeatAnimationEffect");
  const float dt = 0.005f;
  float peak = 0;
  double peakAt = 0;
  // Frames are stepped by hand to catch the highest scale and its time, which run() would skip
  // over.
  while (engine().time() < 0.7) {
    engine().frame(dt);
    if (o.localScale().x > peak) { peak = o.localScale().x; peakAt = engine().time(); }
  }
  // The peak is the resting scale of 2 times 1.1.
  EXPECT_NEAR(peak, 2.2f, 1e-4);
  EXPECT_NEAR(peakAt, 0.19, 0.03);  // grows in about 1/5.5 s after the first frame
  EXPECT_NEAR(o.localScale().x, 2.0f, 1e-4);  // shrunk back within 0.5 s more
  EXPECT_EQ(o.localScale().z, 1);
  // After the 0.1 s rest the next beat starts.
  run(0.2, dt);
  // A beat takes about 0.18 + 0.5 + 0.1 = 0.78 s, so at 0.9 s the second one is still growing.
  EXPECT_GT(o.localScale().x, 2.0f);
}

TEST_F(Ambient, HeartBeatEnabledMidBeatTakesTheEnlargedScaleAsRest) {
  auto& o = make("portrait");
  auto& beat = add<HeartBeatAnimationEffect>(o, "HeartBeatAnimationEffect");
  run(0.15, 0.005f);
  // At 0.15 s the first beat is still growing.
  beat.setEnabled(false);
  run(1.0, 0.005f);  // the running beat finishes, no new one starts
  EXPECT_NEAR(o.localScale().x, 1.0f, 1e-4);
  run(0.1, 0.005f);
  // Stands for a scale left part-way through a beat; enabling reads it as the new resting scale.
  o.setLocalScale({1.05f, 1.05f, 1});
  beat.setEnabled(true);
  float low = 10, high = 0;
  // 200 frames of 0.005 s make 1 s, longer than one beat, so both the lowest and the highest scale
  // are seen: 1.05 and 1.155.
  for (int i = 0; i < 200; ++i) {
    engine().frame(0.005f);
    low = std::min(low, o.localScale().x);
    high = std::max(high, o.localScale().x);
  }
  EXPECT_NEAR(low, 1.05f, 1e-4);
  EXPECT_NEAR(high, 1.05f * 1.1f, 1e-4);
}
