// The tween service: each kind, ease, loop modes, delay, callbacks and the replace/ignore rules.
#include <cmath>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

using platform::Arg;
using platform::EaseType;
using platform::GameObject;
using platform::LoopType;
using platform::NamedCall;
using platform::TweenKind;
using platform::TweenSetup;
using platform::Vec3;

namespace {

// Records the named calls a tween makes on its target object.
class TweenProbe : public platform::Behaviour {
 public:
  std::vector<std::string> calls;
  std::vector<float> values;
  // Runs parallel to calls: entry i is the frame on which calls[i] was made. Values from onValue
  // go to their own list and have no frame.
  std::vector<long long> callFrames;
  // Optional work a callback does, to test tweens started from callbacks.
  std::function<void()> onDone;

  // Notes the call before running the hook, so the log is already right when the hook starts new
  // tweens.
  void done() { note("done"); if (onDone) onDone(); }
  void doneInt(int v) { note("doneInt:" + std::to_string(v)); }
  // std::to_string writes six decimals, so 2.5 is logged as "doneFloat:2.500000".
  void doneFloat(float v) { note("doneFloat:" + std::to_string(v)); }
  void doneText(std::string s) { note("doneText:" + s); }
  // The hook fires from 10 upwards, the last value of the 0 to 10 runs. A later run through larger
  // values fires it on each update, so such a hook needs its own guard.
  void onValue(float v) { values.push_back(v); if (onDone && v >= 10) onDone(); }

  static void describe(platform::ClassBuilder<TweenProbe>& c) {
    // A NamedCall finds its operation by these strings, so an operation left out here would end in
    // a recorded fault instead of a call.
    c.op("done", &TweenProbe::done)
        .op("doneInt", &TweenProbe::doneInt)
        .op("doneFloat", &TweenProbe::doneFloat)
        .op("doneText", &TweenProbe::doneText)
        .op("onValue", &TweenProbe::onValue);
  }

 private:
  void note(std::string s) {
    calls.push_back(std::move(s));
    callFrames.push_back(engine().frameCount());
  }
};

// Sets the duration and ease and leaves the other settings at their defaults, for tests to change
// one at a time.
TweenSetup timed(float t, EaseType e = EaseType::linear) {
  TweenSetup s;
  s.time = t;
  s.ease = e;
  return s;
}

// 1/64 s frames add up exactly, so sample times land on frames without rounding drift.
constexpr float kDt = 1.0f / 64;

// Distance between two angles the short way round: 359 and 1 differ by 358, and 360 - 358 gives 2.
// This lets 0 and 360 count as equal.
float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

// Drives the engine's tween service in fixed small frames. Tests start tweens on fresh objects,
// advance the clock, then look at the object's transform, the number of tweens left and what the
// probe recorded.
class Tweening : public GameTest {
 protected:
  Tweening() { platform::registerBehaviour<TweenProbe>("TweenProbe"); }
  platform::Tweens& tweens() { return engine().tweens(); }
  TweenProbe& probe(GameObject& o) { return add<TweenProbe>(o, "TweenProbe"); }
  // Takes an absolute engine time, not a duration, so repeated calls do not add up. Tests that
  // loop over cases use run() instead, because the clock is not at zero for their later cases.
  void runTo(double t) { run(t - engine().time(), kDt); }
  // A parent that is moved, turned and unevenly scaled, so local and world spaces differ.
  GameObject& transformedParent() {
    auto& p = make("parent");
    p.setPosition({2, -1, 0});
    p.setLocalEuler({0, 0, 40});
    p.setLocalScale({1.5f, 0.5f, 1});
    return p;
  }
};

void expectNear(Vec3 got, Vec3 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace

TEST_F(Tweening, MoveInWorldSpaceUnderATransformedParent) {
  auto& parent = transformedParent();
  auto& o = make("o", &parent);
  o.setPosition({1, 1, 0});
  // Start and target are both world positions: from (1, 1) to (5, 3) the middle is (3, 2),
  // whatever the parent's turn and scale. A target taken as local would end elsewhere.
  tweens().moveTo(o, {5, 3, 0}, timed(1));
  runTo(0.5);
  expectNear(o.position(), {3, 2, 0}, 1e-4f, "halfway in world space");
  runTo(1);
  expectNear(o.position(), {5, 3, 0}, 1e-4f, "end");
}

TEST_F(Tweening, MoveLocalRunsInTheParentsSpace) {
  auto& parent = transformedParent();
  auto& o = make("o", &parent);
  o.setLocalPosition({1, 0, 0});
  TweenSetup s = timed(1);
  // Makes the target a position in the parent's space, so the parent's own transform plays no part
  // in the numbers.
  s.local = true;
  tweens().moveTo(o, {3, 2, 0}, s);
  runTo(0.5);
  expectNear(o.localPosition(), {2, 1, 0}, 1e-5f, "halfway");
  runTo(1);
  // Exact equality on purpose: the last frame must leave the target itself, not a sum that is
  // nearly there.
  EXPECT_EQ(o.localPosition(), (Vec3{3, 2, 0}));
}

TEST_F(Tweening, MoveFromJumpsThereAndComesBack) {
  for (bool local : {false, true}) {
    auto& parent = transformedParent();
    auto& o = make("o", &parent);
    o.setLocalPosition({3, 0, 0});
    // Home is read in the space the tween will use, since moveFrom ends where the object stood
    // when it was started.
    const Vec3 home = local ? o.localPosition() : o.position();
    TweenSetup s = timed(1);
    s.local = local;
    tweens().moveFrom(o, {-1, 0, 0}, s);
    // Read before any frame has run: the jump belongs to the moveFrom call, so the object is never
    // shown at home first.
    const Vec3 now = local ? o.localPosition() : o.position();
    expectNear(now, {-1, 0, 0}, 1e-5f, "jumps at once");
    run(0.5, kDt);
    // In the local case home is (3, 0, 0), so half way back from (-1, 0, 0) is (1, 0, 0).
    expectNear(local ? o.localPosition() : o.position(), lerp(Vec3{-1, 0, 0}, home, 0.5f), 1e-4f, "halfway back");
    run(0.5, kDt);
    expectNear(local ? o.localPosition() : o.position(), home, 1e-4f, "home");
  }
}

TEST_F(Tweening, ScaleAppliesItsEaseToTheProgress) {
  struct Case { EaseType ease; float atHalf; } cases[] = {
      {EaseType::linear, 2.0f},        // 1 + 2 × 0.5
      {EaseType::easeInQuad, 1.5f},    // 1 + 2 × 0.25
      {EaseType::easeOutQuad, 2.5f},   // 1 + 2 × 0.75
      {EaseType::easeInCubic, 1.25f},  // 1 + 2 × 0.125
  };
  for (auto c : cases) {
    auto& o = make("o");
    tweens().scaleTo(o, {3, 3, 1}, timed(2, c.ease));
    // Half of the two seconds, so each ease is sampled at progress 0.5 and scales the distance of
    // 2 from 1 to 3.
    run(1, kDt);
    EXPECT_NEAR(o.localScale().x, c.atHalf, 1e-4) << platform::easeName(c.ease);
    // Start and target agree on z, so the ease must leave that axis at 1.
    EXPECT_EQ(o.localScale().z, 1);
    run(1, kDt);
    EXPECT_EQ(o.localScale(), (Vec3{3, 3, 1})) << platform::easeName(c.ease);
  }
}

TEST_F(Tweening, RotateTakesTheShortestWayAndEndsOnTheTarget) {
  // The halfway angle shows the direction taken. From 0 to 270 the short way is -90, so half is
  // -45, that is 315. From -30 to 200 it is -130, so half is -95, that is 265. At exactly 180 the
  // turn goes upwards through 90.
  struct Case { float from, to, half; } cases[] = {
      {350, 10, 0}, {10, 350, 0}, {0, 90, 45}, {0, 270, 315}, {-30, 200, 265}, {90, 90, 90}, {0, 180, 90},
  };
  for (auto c : cases) {
    auto& o = make("o");
    o.setLocalEuler({0, 0, c.from});
    tweens().rotateTo(o, {0, 0, c.to}, timed(1));
    run(0.5, kDt);
    // Compared by angular distance, because 350 to 10 passes through a point that may read as 0 or
    // 360.
    EXPECT_LT(angleGap(o.euler().z, c.half), 1e-3) << c.from << " -> " << c.to << " halfway at " << o.euler().z;
    run(0.5, kDt);
    // The end must read as the angle asked for: 270 stays 270, though the turn arrived there from
    // the other side as -90.
    EXPECT_EQ(o.euler().z, c.to) << c.from << " -> " << c.to;
  }
}

TEST_F(Tweening, PunchesBounceAndReturnExactlyToTheStart) {
  struct Case { const char* name; TweenKind kind; } cases[] = {
      {"scale", TweenKind::punchScale}, {"position", TweenKind::punchPosition}, {"rotation", TweenKind::punchRotation}};
  for (auto c : cases) {
    auto& parent = transformedParent();
    auto& o = make("o", &parent);
    o.setLocalPosition({0.3f, 0.7f, 0.1f});
    o.setLocalScale({1.1f, 0.9f, 1});
    o.setLocalEuler({0, 0, 12.5f});
    // The state before the punch. All three are compared later, so a punch that disturbs another
    // property is caught too.
    const Vec3 pos = o.localPosition(), scale = o.localScale(), rot = o.localEuler();
    const Vec3 amount{0.4f, 0.3f, 0};
    if (c.kind == TweenKind::punchScale) tweens().punchScale(o, amount, 1);
    if (c.kind == TweenKind::punchPosition) tweens().punchPosition(o, amount, 1);
    if (c.kind == TweenKind::punchRotation) tweens().punchRotation(o, {0, 0, 30}, 1);
    float widest = 0;
    // 60 frames of 1/64 s are about 0.94 s, so the one-second punch is still running and the
    // widest swing is measured inside it.
    for (int i = 0; i < 60; ++i) {
      engine().frame(kDt);
      // Takes the largest change among position, scale and rotation, so one loop serves all three
      // kinds.
      widest = std::max({widest, (o.localPosition() - pos).length(), (o.localScale() - scale).length(),
                         (o.localEuler() - rot).length()});
    }
    EXPECT_GT(widest, 0.1f) << c.name << " never bounced";
    // Carries the clock past one second. The values after that must be the starting ones exactly,
    // or repeated punches would let an object drift.
    run(0.2, kDt);
    EXPECT_EQ(tweens().count(o), 0) << c.name;
    EXPECT_EQ(o.localPosition(), pos) << c.name;
    EXPECT_EQ(o.localScale(), scale) << c.name;
    EXPECT_EQ(o.localEuler(), rot) << c.name;
  }
}

TEST_F(Tweening, ShakesJitterWithinTheAmountAndReturnExactlyToTheStart) {
  struct Case { const char* name; TweenKind kind; bool local; } cases[] = {
      {"position", TweenKind::shakePosition, false}, {"scale", TweenKind::shakeScale, false},
      {"rotation", TweenKind::shakeRotation, false}, {"local rotation", TweenKind::shakeRotation, true}};
  for (auto c : cases) {
    auto& parent = transformedParent();
    auto& o = make("o", &parent);
    o.setLocalPosition({0.3f, 0.7f, 0});
    o.setLocalEuler({0, 0, 12.5f});
    const Vec3 pos = o.localPosition(), wpos = o.position(), scale = o.localScale(), rot = o.localEuler();
    const Vec3 wrot = o.euler();
    TweenSetup s = timed(1);
    s.local = c.local;
    // One bound for all kinds: 0.2 on x and y covers position and scale, and 3 degrees on z covers
    // rotation.
    const Vec3 amount{0.2f, 0.2f, 3};
    if (c.kind == TweenKind::shakePosition) tweens().shakePosition(o, {0.2f, 0.2f, 0}, s);
    if (c.kind == TweenKind::shakeScale) tweens().shakeScale(o, {0.2f, 0.2f, 0}, s);
    if (c.kind == TweenKind::shakeRotation) tweens().shakeRotation(o, {0, 0, 3}, s);
    float widest = 0;
    bool beyond = false;
    for (int i = 0; i < 60; ++i) {
      engine().frame(kDt);
      // Measures in the space the shake works in: world for position and for plain rotation, local
      // for scale and for the local rotation case.
      const Vec3 d = c.kind == TweenKind::shakePosition ? o.position() - wpos
                     : c.kind == TweenKind::shakeScale  ? o.localScale() - scale
                     : c.local                          ? o.localEuler() - rot
                                                        : o.euler() - wrot;
      // Each axis is held to its own limit, with a small allowance for the rounding of world
      // values under the turned, scaled parent.
      beyond = beyond || std::fabs(d.x) > amount.x + 1e-4f || std::fabs(d.y) > amount.y + 1e-4f ||
               std::fabs(d.z) > amount.z + 1e-4f;
      widest = std::max(widest, d.length());
    }
    EXPECT_FALSE(beyond) << c.name << " went further than its amount";
    EXPECT_GT(widest, 0.01f) << c.name << " never moved";
    run(0.2, kDt);
    // World drift during the shake is allowed up to the amount, but the local values must come
    // back bit for bit.
    EXPECT_EQ(o.localPosition(), pos) << c.name;
    EXPECT_EQ(o.localScale(), scale) << c.name;
    EXPECT_EQ(o.localEuler(), rot) << c.name;
  }
}

TEST_F(Tweening, FadeReachesRenderersImagesAndTextsBelowTheObject) {
  auto& root = make("root");
  auto& sr = root.addComponent<platform::SpriteRenderer>();
  auto& child = make("child", &root);
  auto& img = child.addComponent<platform::Image>();
  auto& grandchild = make("label", &child);
  auto& text = grandchild.addComponent<platform::Text>();
  // Started on the root alone, yet a renderer on it, an image on its child and a text on its
  // grandchild must all fade.
  tweens().fadeTo(root, 0.2f, timed(1));
  runTo(0.5);
  // From alpha 1 to 0.2, half way is 1 - 0.8 × 0.5 = 0.6.
  EXPECT_NEAR(sr.color.a, 0.6f, 1e-4);
  EXPECT_NEAR(img.color.a, 0.6f, 1e-4);
  EXPECT_NEAR(text.color.a, 0.6f, 1e-4);
  runTo(1);
  EXPECT_FLOAT_EQ(sr.color.a, 0.2f);
  EXPECT_FLOAT_EQ(img.color.a, 0.2f);
  EXPECT_FLOAT_EQ(text.color.a, 0.2f);
  EXPECT_EQ(sr.color.r, 1);  // only alpha moves
}

TEST_F(Tweening, ValueTweenCallsItsUpdateOperationWithEachValue) {
  auto& o = make("o");
  auto& target = make("receiver");
  auto& p = probe(target);
  TweenSetup s = timed(1);
  // The argument is left empty because the tween passes the current value on each update.
  s.onUpdate = NamedCall{&target, "onValue", {}};
  tweens().valueTo(o, 0, 10, s);
  runTo(0.5);
  ASSERT_FALSE(p.values.empty());
  EXPECT_NEAR(p.values.back(), 5, 1e-3);
  // Half a second beyond the end, so an update that went on after completion would show up as
  // further values.
  runTo(1.5);
  EXPECT_EQ(p.values.back(), 10);
  for (size_t i = 1; i < p.values.size(); ++i) EXPECT_GE(p.values[i], p.values[i - 1]);
  // The final value must arrive exactly once: it may not be skipped, nor repeated after the end.
  EXPECT_EQ(std::count(p.values.begin(), p.values.end(), 10.0f), 1);
}

TEST_F(Tweening, LoopRestartsAndPingPongRunsBackAndForth) {
  struct Sample { double t; float scale; };
  // Samples on whole seconds pin down the borders. A ping-pong stands at its far end 1.1 at t = 1
  // and t = 3, while a loop is already back at 1.0 at t = 3. At 2.25 the ping-pong is a quarter
  // into its third leg: 1 + 0.1 × 0.25 = 1.025.
  struct Case { LoopType loop; std::vector<Sample> samples; } cases[] = {
      {LoopType::pingPong, {{0.5, 1.05f}, {1, 1.1f}, {1.5, 1.05f}, {2, 1.0f}, {2.25, 1.025f}, {3, 1.1f}}},
      {LoopType::loop, {{0.5, 1.05f}, {0.75, 1.075f}, {1.25, 1.025f}, {2.5, 1.05f}, {3, 1.0f}}},
  };
  for (auto& c : cases) {
    auto& o = make("o");
    auto& p = probe(o);
    TweenSetup s = timed(1);
    s.loop = c.loop;
    s.onComplete = NamedCall{&o, "done", {}};
    tweens().scaleTo(o, {1.1f, 1.1f, 1.1f}, s);
    const double t0 = engine().time();
    for (auto [t, want] : c.samples) {
      // Each sample time counts from the start of this case, so the run covers just what is left
      // until then.
      run(t0 + t - engine().time(), kDt);
      EXPECT_NEAR(o.localScale().x, want, 1e-4) << platform::loopName(c.loop) << " at " << t;
    }
    EXPECT_TRUE(p.calls.empty()) << "a looping tween never completes";
    EXPECT_EQ(tweens().count(o), 1);
  }
}

TEST_F(Tweening, DelayHoldsTheTweenAndItStartsFromWhereTheObjectIsThen) {
  auto& o = make("o");
  auto& p = probe(o);
  TweenSetup s = timed(1);
  s.delay = 0.5f;
  s.onComplete = NamedCall{&o, "done", {}};
  tweens().moveTo(o, {4, 0, 0}, s);
  runTo(0.25);
  EXPECT_EQ(o.position(), (Vec3{0, 0, 0}));
  o.setPosition({2, 0, 0});  // moved by hand while the tween waits
  runTo(1.0);
  // The start is read when the delay ends: from x = 2, half of the way to 4 is 3. A start read at
  // the moveTo call would have given 2.
  EXPECT_NEAR(o.position().x, 3, 1e-4);
  EXPECT_TRUE(p.calls.empty());
  runTo(1.5);
  EXPECT_EQ(o.position(), (Vec3{4, 0, 0}));
  EXPECT_EQ(p.calls, std::vector<std::string>{"done"});
}

TEST_F(Tweening, CompletionCallsTheNamedOperationOnItsTargetWithItsArgument) {
  // Covers a call without an argument and one for each of int, float and text, each checked by
  // what the receiving operation logged.
  struct Case { const char* op; Arg arg; const char* want; } cases[] = {
      {"done", {}, "done"},
      {"doneInt", Arg(7), "doneInt:7"},
      {"doneFloat", Arg(2.5f), "doneFloat:2.500000"},
      {"doneText", Arg("towelBlink"), "doneText:towelBlink"},
  };
  for (auto& c : cases) {
    auto& o = make("o");
    auto& target = make("controller");
    auto& p = probe(target);
    TweenSetup s = timed(0.5f);
    s.onComplete = NamedCall{&target, c.op, c.arg};
    tweens().scaleTo(o, {2, 2, 2}, s);
    // The completion must fall on this exact frame, and the comparison with the whole list also
    // rules out a second call.
    const long long endFrame = engine().frameCount() + 32;  // 0.5 s of 1/64 s frames
    run(0.25, kDt);
    EXPECT_TRUE(p.calls.empty()) << c.op << " called early";
    run(1, kDt);
    EXPECT_EQ(p.calls, std::vector<std::string>{c.want});
    EXPECT_EQ(p.callFrames, std::vector<long long>{endFrame}) << c.op;
    EXPECT_TRUE(engine().diagnostics().faults().empty());
  }
}

TEST_F(Tweening, ATweenEndsOnTheFrameItsTimeIsUp) {
  // Expected frames are (delay + time) / dt, as 1 / 0.02 = 50 and (0.2 + 0.1) / 0.1 = 3. These
  // steps do not add up exactly in floating point, unlike kDt, and the end may still not slip by a
  // frame.
  struct Case { float dt, time, delay; long long frames; } cases[] = {
      {0.02f, 1, 0, 50}, {0.02f, 0.5f, 0.5f, 50}, {0.1f, 0.3f, 0, 3}, {0.1f, 0.2f, 0.1f, 3}, {1.0f / 60, 1, 0, 60},
  };
  for (auto c : cases) {
    auto& o = make("o");
    auto& p = probe(o);
    TweenSetup s = timed(c.time);
    s.delay = c.delay;
    s.onComplete = NamedCall{&o, "done", {}};
    tweens().moveTo(o, {1, 0, 0}, s);
    const long long f0 = engine().frameCount();
    // Stops at the first callback, with twice the expected number of frames as a limit, so a
    // missing completion fails the check below instead of looping on.
    for (int i = 0; i < 2 * c.frames && p.calls.empty(); ++i) engine().frame(c.dt);
    ASSERT_EQ(p.callFrames.size(), 1u);
    EXPECT_EQ(p.callFrames[0] - f0, c.frames) << "time " << c.time << " delay " << c.delay << " dt " << c.dt;
  }
}

TEST_F(Tweening, CallbackWithAnOperationNobodyHasIsRecordedNotFatal) {
  auto& o = make("o");
  probe(o);
  TweenSetup s = timed(0.1f);
  // The target exists and has a probe, but no operation of this name. The lookup must end as one
  // recorded fault that names the operation, and the frame loop goes on.
  s.onComplete = NamedCall{&o, "noSuchOperation", {}};
  tweens().moveTo(o, {1, 0, 0}, s);
  run(0.5, kDt);
  ASSERT_EQ(engine().diagnostics().faults().size(), 1u);
  EXPECT_NE(engine().diagnostics().faults()[0].message.find("noSuchOperation"), std::string::npos);
}

TEST_F(Tweening, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  auto& o = make("o");
  auto& p = probe(o);
  TweenSetup first = timed(1);
  first.onComplete = NamedCall{&o, "doneInt", Arg(1)};
  tweens().moveTo(o, {4, 0, 0}, first);
  tweens().scaleTo(o, {2, 2, 2}, timed(1));  // another kind runs beside it
  runTo(0.5);
  TweenSetup second = timed(1);
  second.onComplete = NamedCall{&o, "doneInt", Arg(2)};
  tweens().moveTo(o, {0, 4, 0}, second);
  // Counted by kind, because the scale tween on the same object is meant to stay.
  EXPECT_EQ(tweens().count(o, TweenKind::move), 1);
  runTo(1.0);
  // The scale tween, started at time 0, still ends at 1.0: replacing the move did not touch it.
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(o.position().x, 1, 1e-4);  // from (2, 0) half way to (0, 4)
  EXPECT_NEAR(o.position().y, 2, 1e-4);
  runTo(2.0);
  EXPECT_EQ(o.position(), (Vec3{0, 4, 0}));
  // The replaced move never reports completion, so its argument 1 must not appear.
  EXPECT_EQ(p.calls, std::vector<std::string>{"doneInt:2"});
}

TEST_F(Tweening, AnIdenticalTweenIsIgnoredAndTheRunningOneGoesOn) {
  // The same start is made twice with equal arguments and settings. One case for each of these
  // calls, since each has its own notion of start and target.
  struct Case { const char* name; std::function<void(platform::Tweens&, GameObject&, TweenSetup)> start; } cases[] = {
      {"moveTo", [](platform::Tweens& t, GameObject& o, TweenSetup s) { t.moveTo(o, {4, 0, 0}, s); }},
      {"moveFrom", [](platform::Tweens& t, GameObject& o, TweenSetup s) { t.moveFrom(o, {-4, 0, 0}, s); }},
      {"scaleTo", [](platform::Tweens& t, GameObject& o, TweenSetup s) { t.scaleTo(o, {5, 1, 1}, s); }},
      {"valueTo", [](platform::Tweens& t, GameObject& o, TweenSetup s) { t.valueTo(o, 0, 10, s); }},
  };
  for (auto& c : cases) {
    auto& o = make("o");
    o.setPosition({1, 2, 0});
    auto& p = probe(o);
    TweenSetup s = timed(1);
    s.onComplete = NamedCall{&o, "done", {}};
    c.start(tweens(), o, s);
    run(0.5, kDt);
    const Vec3 midPos = o.position();
    c.start(tweens(), o, s);
    // Catches a restarted moveFrom at once, since that would jump back to x = -4 inside the call.
    EXPECT_EQ(o.position(), midPos) << c.name << " restarted";
    EXPECT_EQ(tweens().count(o), 1) << c.name;
    run(0.5, kDt);
    // The first run ends one second after its own start. A restart at half time would have pushed
    // completion half a second further, and the list would still be empty here.
    EXPECT_EQ(p.calls, std::vector<std::string>{"done"}) << c.name << " was restarted instead of ignored";
  }
}

TEST_F(Tweening, StopPauseAndResumeActOnEveryTweenOfTheObjectOnly) {
  auto& o = make("o");
  auto& other = make("other");
  auto& p = probe(o);
  TweenSetup s = timed(1);
  s.onComplete = NamedCall{&o, "done", {}};
  tweens().moveTo(o, {4, 0, 0}, s);
  tweens().scaleTo(o, {3, 3, 3}, timed(1));
  tweens().moveTo(other, {4, 0, 0}, timed(1));
  runTo(0.5);
  // Pauses both tweens of the object through one call, while the move on the other object must run
  // to its end.
  tweens().pause(o);
  EXPECT_TRUE(tweens().paused(o, TweenKind::move));
  EXPECT_TRUE(tweens().paused(o, TweenKind::scale));
  const Vec3 pos = o.position(), scale = o.localScale();
  runTo(1.5);
  EXPECT_EQ(o.position(), pos);
  EXPECT_EQ(o.localScale(), scale);
  // Paused tweens still count as the object's tweens; they are held, not ended.
  EXPECT_EQ(tweens().count(o), 2);
  EXPECT_EQ(other.position(), (Vec3{4, 0, 0}));
  tweens().resume(o);
  runTo(1.75);
  // Half a second had run before the pause and a quarter after it, so x is 4 × 0.75 = 3. The
  // second spent paused does not count.
  EXPECT_NEAR(o.position().x, 3, 1e-4);
  tweens().stop(o);
  const Vec3 stoppedAt = o.position();
  EXPECT_EQ(tweens().count(o), 0);
  runTo(3);
  // Stopping leaves the object where it is; it neither jumps to the target nor returns to the
  // start.
  EXPECT_EQ(o.position(), stoppedAt);
  EXPECT_TRUE(p.calls.empty()) << "a stopped tween does not complete";
}

TEST_F(Tweening, TimeZeroAppliesTheTargetAtOnce) {
  auto& o = make("o");
  auto& p = probe(o);
  TweenSetup s = timed(0);
  s.onComplete = NamedCall{&o, "done", {}};
  tweens().moveTo(o, {1, 2, 3}, s);
  tweens().scaleTo(o, {2, 2, 2}, timed(0));
  tweens().rotateTo(o, {0, 0, 45}, timed(0));
  // Checked before any frame has run: with time 0 and no delay, the target is set inside the
  // starting call and no tween is left behind.
  EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(o.euler().z, 45);
  EXPECT_EQ(tweens().count(o), 0);
  engine().frame(kDt);
  // Completion is still reported for a tween without duration, exactly once by the end of the next
  // frame.
  EXPECT_EQ(p.calls, std::vector<std::string>{"done"});

  // With a delay, time 0 applies when the delay is over.
  auto& late = make("late");
  TweenSetup d = timed(0);
  d.delay = 0.25f;
  tweens().moveTo(late, {5, 0, 0}, d);
  // Eight frames, half the delay, during which the object must stay at its start. The next eight
  // complete the 0.25 s.
  run(0.125, kDt);
  EXPECT_EQ(late.position(), (Vec3{0, 0, 0}));
  run(0.125, kDt);
  EXPECT_EQ(late.position(), (Vec3{5, 0, 0}));
}

TEST_F(Tweening, RealTimeTweensIgnoreTheTimeScale) {
  auto& scaled = make("scaled");
  auto& real = make("real");
  TweenSetup s = timed(1);
  tweens().moveTo(scaled, {1, 0, 0}, s);
  s.realTime = true;
  tweens().moveTo(real, {1, 0, 0}, s);
  // Half speed for game time: after one second of frames the scaled tween has had 0.5 s, while the
  // real-time one is finished.
  engine().timeScale = 0.5f;
  run(1, kDt);
  EXPECT_NEAR(scaled.position().x, 0.5f, 1e-4);
  EXPECT_EQ(real.position().x, 1);
}

TEST_F(Tweening, TweensEndWithTheirObject) {
  auto& o = make("o");
  auto& controller = make("controller");
  auto& p = probe(controller);
  TweenSetup s = timed(1);
  // The callback goes to an object that stays alive, so its silence shows that the tweens ended
  // with the moved object, not that the receiver was gone.
  s.onComplete = NamedCall{&controller, "done", {}};
  tweens().moveTo(o, {4, 0, 0}, s);
  tweens().fadeTo(o, 0, s);
  runTo(0.5);
  // Read before the destroy, to check afterwards that the new object really took over the same
  // slot.
  const uint32_t slot = o.slot();
  o.destroy();
  run(2, kDt);
  EXPECT_TRUE(p.calls.empty());
  EXPECT_EQ(tweens().size(), 0u);
  // A new object in the same slot inherits nothing.
  auto& fresh = make("fresh");
  // A precondition for the rest: without a reused slot, the checks below would pass without
  // showing anything.
  ASSERT_EQ(fresh.slot(), slot);
  EXPECT_EQ(tweens().count(fresh), 0);
  run(1, kDt);
  EXPECT_EQ(fresh.position(), (Vec3{0, 0, 0}));
}

TEST_F(Tweening, TweensStartedByACallbackWaitForTheNextFrame) {
  auto& o = make("o");
  auto& a = make("a");
  auto& b = make("b");
  auto& spare = make("spare");
  auto& p = probe(o);
  TweenSetup s = timed(0.25f);
  s.onComplete = NamedCall{&o, "done", {}};
  tweens().moveTo(o, {1, 0, 0}, s);
  tweens().moveTo(spare, {1, 0, 0}, timed(1));
  tweens().stop(spare);  // leaves a free place in the tween table after o's
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 300; ++i) crowd.push_back(&make("crowd"));
  // Runs while the service is still going through its tweens for this frame. None of the tweens
  // started here may be advanced in that same pass, wherever they are stored.
  p.onDone = [&] {
    tweens().moveTo(a, {1, 0, 0}, timed(1));
    tweens().moveTo(b, {1, 0, 0}, timed(1));
    for (GameObject* c : crowd) tweens().scaleTo(*c, {2, 2, 2}, timed(1));  // the table grows mid-pass
  };
  // The quarter second ends exactly on its 16th frame, so the callback has just run and the new
  // tweens have had no frame yet.
  run(0.25, kDt);
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(a.position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(b.position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(crowd.back()->localScale(), (Vec3{1, 1, 1}));
  engine().frame(kDt);
  // After one frame a and b must be level. If one had been stored where the running pass still
  // reached it, it would be a frame ahead.
  EXPECT_EQ(a.position(), b.position());
  EXPECT_EQ(crowd.front()->localScale(), crowd.back()->localScale());
}

TEST_F(Tweening, AnUpdateCallbackThatReplacesItsOwnTweenKeepsTheNewOne) {
  auto& o = make("o");
  auto& p = probe(o);
  TweenSetup s = timed(0.25f);
  s.onUpdate = NamedCall{&o, "onValue", {}};
  tweens().valueTo(o, 0, 10, s);
  bool replaced = false;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 300; ++i) crowd.push_back(&make("crowd"));
  p.onDone = [&] {  // at the last value, start the next value run on the same object
    // The new run goes from 100 to 200, so each of its updates also fires the hook. Without this
    // guard it would replace itself over and over and never complete.
    if (replaced) return;
    replaced = true;
    // Growing the table here means that a reference to the current tween, held across the
    // callback, could be left pointing at moved storage.
    for (GameObject* c : crowd) tweens().scaleTo(*c, {2, 2, 2}, timed(1));  // the table grows mid-call
    TweenSetup next = timed(1);
    next.onUpdate = NamedCall{&o, "onValue", {}};
    next.onComplete = NamedCall{&o, "done", {}};
    tweens().valueTo(o, 100, 200, next);
  };
  run(0.25, kDt);
  ASSERT_TRUE(replaced);
  // The old tween finishes on this same frame. Ending it must not remove the new one, which has
  // the same object and kind.
  EXPECT_EQ(tweens().count(o), 1) << "the new value tween was ended with the old one";
  EXPECT_TRUE(p.calls.empty());
  run(1.25, kDt);
  EXPECT_EQ(p.calls, std::vector<std::string>{"done"});
  EXPECT_EQ(p.values.back(), 200);
}

TEST_F(Tweening, ASameTargetTweenWithOtherSettingsIsNotIdenticalAndReplacesTheRunningOne) {
  // Half way from 0 to 4 (x = 2), the same move is asked again with one setting changed: it
  // starts over from x = 2, so half a second later x is where the new settings put it, not 4.
  struct Case { const char* name; std::function<void(TweenSetup&)> change; float xHalfASecondLater; } cases[] = {
      {"time", [](TweenSetup& s) { s.time = 2; }, 2.5f},
      {"ease", [](TweenSetup& s) { s.ease = EaseType::easeInQuad; }, 2.5f},
      {"delay", [](TweenSetup& s) { s.delay = 0.25f; }, 2.5f},
      {"local", [](TweenSetup& s) { s.local = true; }, 3.0f},
      {"completion", [](TweenSetup& s) { s.onComplete = NamedCall{s.onComplete.target, "doneInt", Arg(7)}; }, 3.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& o = make("o");
    auto& p = probe(o);
    TweenSetup s = timed(1);
    s.onComplete = NamedCall{&o, "done", {}};
    tweens().moveTo(o, {4, 0, 0}, s);
    run(0.5, kDt);
    ASSERT_NEAR(o.position().x, 2, 1e-4);
    // Starts from the running tween's settings and alters one, so that setting alone decides that
    // the two are not identical.
    TweenSetup other = s;
    c.change(other);
    tweens().moveTo(o, {4, 0, 0}, other);
    EXPECT_EQ(tweens().count(o, TweenKind::move), 1);
    run(0.5, kDt);
    EXPECT_NEAR(o.position().x, c.xHalfASecondLater, 1e-4);
    // The text after the check is built only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(p.calls.empty()) << "the first tween completed: " << p.calls.front();
  }
}

TEST_F(Tweening, TheRestOfTheFrameInWhichTheDelayEndsCountsTowardsTheTween) {
  // 1/16 s frames against a 0.1 s delay: the delay ends 0.025 s into the second frame, and
  // that 0.025 s is already the tween's.
  auto& o = make("o");
  TweenSetup s = timed(1);
  s.delay = 0.1f;
  tweens().moveTo(o, {4, 0, 0}, s);
  const float dt = 1.0f / 16;
  // The first frame ends at 0.0625 s, still inside the delay, so the object has not moved at all.
  frames(1, dt);
  EXPECT_EQ(o.position().x, 0);
  frames(1, dt);
  // Two frames make 0.125 s, 0.025 s past the delay, so x is 0.1. Starting the tween on the next
  // frame instead would leave it at 0.
  EXPECT_NEAR(o.position().x, 4 * 0.025f, 1e-4);
  frames(8, dt);  // 0.625 s: 0.525 s of moving
  EXPECT_NEAR(o.position().x, 4 * 0.525f, 1e-4);
  // 18 frames make 1.125 s, past the 1.1 s of delay and time together, so the move has ended on
  // its target.
  frames(8, dt);
  EXPECT_EQ(o.position().x, 4);
  EXPECT_EQ(tweens().count(o), 0);
}
