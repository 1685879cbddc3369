// The object shortcut library: tweens that start and end in the right place and call back,
// canvas groups, images, transforms and the small number and list helpers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ExtensionMethods.h"
#include "platform/animation.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

using Ext = ExtensionMethods;
using platform::Arg;
using platform::EaseType;
using platform::GameObject;
using platform::Vec3;

namespace {

// Receives the shortcuts' named callbacks and remembers them in order.
class ExtProbe : public platform::Behaviour {
 public:
  // One recorded callback. A callback without a parameter stores a default Arg, which is what the
  // tables below write as {} when they expect "finished".
  struct Call {
    std::string op;
    Arg arg;
  };
  // Grows in call order, so a test can check how many callbacks came, in which order and with
  // which values.
  std::vector<Call> calls;

  void finished() { calls.push_back({"finished", {}}); }
  void finishedWith(int n) { calls.push_back({"finishedWith", n}); }
  void valueChanged(float v) { calls.push_back({"valueChanged", v}); }
  // A scene handler that reaches for an image its object does not have.
  void paintMissing() { Ext::SetSprite(gameObject(), platform::Sprite{"bow", {1, 1}}, 1, true); }

  // The strings given here are the names the tests pass to the shortcuts and to sendMessage. A
  // method missing from this list cannot be reached by name, so a new callback needs an entry here
  // as well as a method.
  static void describe(platform::ClassBuilder<ExtProbe>& c) {
    c.op("finished", &ExtProbe::finished)
        .op("finishedWith", &ExtProbe::finishedWith)
        .op("valueChanged", &ExtProbe::valueChanged)
        .op("paintMissing", &ExtProbe::paintMissing);
  }
};

// A scratch folder that goes after everything declared below it.
struct ScratchDir {
  std::filesystem::path path;
  ~ScratchDir() { std::filesystem::remove_all(path); }
};

// A headless engine in a scratch folder; frames of 1/8 s so that tween times land exactly.
struct Stage {
  // 1/8 is a power of two, so repeated sums stay exact in a float: 4 frames make exactly 0.5 s and
  // 8 frames exactly 1 s. With a step such as 0.1 the sums would drift and the checks made right
  // on the last frame could miss by one.
  static constexpr float kDt = 0.125f;
  // Must stay above engine. Members are built in order and destroyed in reverse, so the folder
  // exists before the engine gets its preferences path and is removed only after the engine has
  // gone.
  ScratchDir dir;
  platform::Engine engine;

  // setup reads dir.path while engine is being initialised, which works because dir is declared,
  // and so initialised, first.
  Stage() : dir{scratch()}, engine(setup(dir.path)) {}

  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    return engine.createObject(name, parent);
  }
  // Places the object in world space. With no parent given, the world and local numbers are the
  // same until a test changes that.
  GameObject& at(const std::string& name, Vec3 p) {
    GameObject& o = make(name);
    o.setPosition(p);
    return o;
  }
  // Takes the typed reference before the component is moved into the object. The object owns the
  // probe from then on, so the reference holds only while that object lives. Each call registers
  // the class again under the same name, so repeated registration has to be accepted.
  ExtProbe& probe(GameObject& o) {
    auto c = platform::registerBehaviour<ExtProbe>("ExtProbe").create();
    auto& p = dynamic_cast<ExtProbe&>(*c);
    o.attach(std::move(c));
    return p;
  }
  // Advances by whole 1/8 s steps: frames(8) is one second of unscaled time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }
  /// The message of the one fault fn throws (empty when it throws none).
  static std::string faultOf(const std::function<void()>& fn) {
    // Only ScriptFault is caught, so another kind of exception escapes and fails the test. When
    // nothing is thrown the result is empty, and a later find for a word gives npos, so a missing
    // fault also fails the check.
    try {
      fn();
    } catch (const platform::ScriptFault& f) {
      return f.what();
    }
    return {};
  }

 private:
  // The process id keeps test programs that run side by side apart, and the counter does the same
  // for the stages built one after another in this process.
  static std::filesystem::path scratch() {
    static int counter = 0;
    auto d = std::filesystem::temp_directory_path() /
             ("fl-ext-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(d);
    return d;
  }
  // The preferences go into the scratch folder so that no stage sees what another saved, and the
  // fixed seed makes the random draws of a run repeatable.
  static platform::EngineSetup setup(const std::filesystem::path& d) {
    platform::EngineSetup s;
    s.prefsFile = d / "prefs.json";
    s.seed = 20240611;
    return s;
  }
};

// Compares axis by axis with EXPECT, so a failure reports each axis that is off and the test
// carries on. Angle checks pass a wider eps than the default.
void expectNear(Vec3 got, Vec3 want, const std::string& what, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

// Builds an object with both parts SetSprite needs: the rectangle it resizes and the image it
// changes.
GameObject& uiElement(Stage& s, const std::string& name) {
  GameObject& o = s.make(name);
  o.addComponent<platform::RectTransform>();
  o.addComponent<platform::Image>();
  return o;
}

// Walks all the components instead of asking for the first match, because a duplicate group would
// stay hidden behind getComponent. Each successful cast adds 1 to the count.
int canvasGroups(const GameObject& o) {
  int n = 0;
  for (auto& c : o.components()) n += dynamic_cast<platform::CanvasGroup*>(c.get()) != nullptr;
  return n;
}

}  // namespace

// ---- Tween shortcuts ------------------------------------------------------------------------

TEST(ExtensionMethods, MoveShortcutsStartEndAndShowAsTheySay) {
  // obj rests at home; start and end are marker objects. Every move takes 1 s.
  const Vec3 home{9, 9, 9}, start{2, 0, 4}, end{6, 4, 0};
  // half is the position expected after 0.5 s, last the one after the end, and shown whether the
  // call must activate an object that starts inactive.
  struct Case {
    const char* name;
    std::function<void(GameObject& obj, GameObject& s, GameObject& e, GameObject& cb)> call;
    Vec3 half, last;
    bool shown;
  };
  // The linear rows expect the midpoint: from {2, 0, 4} to {6, 4, 0} gives {4, 2, 2}. easeInQuad
  // has covered 0.5 * 0.5 = 0.25 of the way by then, hence {3, 1, 3}. The offset row ends at {2 +
  // 1, 0 - 2, 0} = {3, -2, 0}, so its halfway z is 2.
  const Case cases[] = {
      {"moveTo objects", [](auto& o, auto& s, auto& e, auto&) { Ext::moveTo(o, s, e, 1); }, {4, 2, 2}, end, true},
      {"moveToEffect eases",
       [](auto& o, auto& s, auto& e, auto&) { Ext::moveToEffect(o, s, e, EaseType::easeInQuad, 1); },
       {3, 1, 3}, end, true},
      {"moveTo a position keeps visibility",
       [](auto& o, auto& s, auto&, auto&) { Ext::moveTo(o, s, Vec3{-2, 0, 4}, 1); }, {0, 0, 4}, {-2, 0, 4}, false},
      {"moveTo by an offset lands at z 0",
       [](auto& o, auto& s, auto&, auto&) { Ext::moveTo(o, s, 1.0f, -2.0f, 1.0f); }, {2.5f, -1, 2}, {3, -2, 0},
       false},
      {"moveFromEffect comes home from the start",
       [](auto& o, auto& s, auto&, auto&) { Ext::moveFromEffect(o, s, EaseType::linear, 1); }, {5.5f, 4.5f, 6.5f},
       home, true},
      {"moveToEffectHome comes home from the end, ignoring the start",
       [](auto& o, auto& s, auto& e, auto& cb) {
         // The halfway point tells the two markers apart: from e to home it is {7.5, 6.5, 4.5},
         // while a move that began at s would be at {5.5, 4.5, 6.5}.
         Ext::moveToEffectHome(o, s, e, EaseType::linear, 1, cb, "finishedWith", 3);
       },
       {7.5f, 6.5f, 4.5f}, home, true},
  };
  // A new stage for each row keeps tweens and positions of one case out of the next.
  for (const Case& c : cases) {
    Stage st;
    GameObject& obj = st.at("obj", home);
    // Starting hidden makes the visibility check meaningful: the object is active afterwards only
    // if the shortcut itself turned it on.
    obj.setActive(false);
    GameObject& s = st.at("start", start);
    GameObject& e = st.at("end", end);
    GameObject& cb = st.make("script");
    st.probe(cb);
    c.call(obj, s, e, cb);
    // Checked before any frame runs, so the change has to come from the call and not from the
    // tween's progress.
    EXPECT_EQ(obj.activeSelf(), c.shown) << c.name;
    st.frames(4);
    expectNear(obj.position(), c.half, std::string(c.name) + " halfway");
    // Nine frames in total, one beyond the 1 s duration, so the tween has ended and been dropped
    // by the time its count is read.
    st.frames(5);
    expectNear(obj.position(), c.last, std::string(c.name) + " at the end");
    EXPECT_EQ(st.engine.tweens().count(obj), 0) << c.name;
  }
}

TEST(ExtensionMethods, LoopingMovesRestartOrTurnBackAndNeverFinish) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because both loops share one signature, unlike the
    // overloads in the other tables, which need lambdas.
    void (*call)(GameObject&, GameObject&, GameObject&, float);
    // After 1.25 s a restarting loop is a quarter into its second run, 0.25 * 4 = 1, while one
    // that turns back has come a quarter of the way home, 4 - 1 = 3.
    Vec3 after1_25s;
  };
  const Case cases[] = {
      {"arrowhandAnim restarts", &Ext::arrowhandAnim, {1, 0, 0}},
      {"moveToLoop turns back", &Ext::moveToLoop, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    Stage st;
    GameObject& hand = st.make("hand");
    hand.setActive(false);
    GameObject& s = st.at("from", {0, 0, 0});
    GameObject& e = st.at("to", {4, 0, 0});
    c.call(hand, s, e, 1);
    EXPECT_TRUE(hand.activeSelf()) << c.name;
    // No frame has run yet, so the call itself must put the hand at the start marker.
    expectNear(hand.position(), {0, 0, 0}, c.name);
    st.frames(10);
    expectNear(hand.position(), c.after1_25s, c.name);
    // Brings the total to 40 frames, five full passes. The tween must still be registered, and
    // only one of it.
    st.frames(30);
    EXPECT_EQ(st.engine.tweens().count(hand), 1) << c.name;
  }
}

// Duration is 1 s in each row, so the callback is due exactly on the eighth frame. The integer
// arguments vary and include a negative number and 0, to show that the value given is the value
// delivered.
TEST(ExtensionMethods, EveryCallbackOverloadCallsItsScriptOnceWhenTheTweenEnds) {
  struct Case {
    const char* name;
    std::function<void(GameObject& obj, GameObject& a, GameObject& b, GameObject& cb)> call;
    std::string op;
    Arg arg;
  };
  const Case cases[] = {
      {"moveTo", [](auto& o, auto& a, auto& b, auto& cb) { Ext::moveTo(o, a, b, 1, cb, "finished"); }, "finished", {}},
      {"moveTo paramInt", [](auto& o, auto& a, auto& b, auto& cb) { Ext::moveTo(o, a, b, 1, cb, "finishedWith", 7); },
       "finishedWith", 7},
      {"moveTo position",
       [](auto& o, auto& a, auto&, auto& cb) { Ext::moveTo(o, a, Vec3{1, 1, 0}, 1, cb, "finished"); }, "finished", {}},
      {"moveToEffect",
       [](auto& o, auto& a, auto& b, auto& cb) { Ext::moveToEffect(o, a, b, EaseType::easeOutQuad, 1, cb, "finished"); },
       "finished", {}},
      {"moveToEffect paramInt",
       [](auto& o, auto& a, auto& b, auto& cb) {
         // The negative parameter must arrive with its sign intact.
         Ext::moveToEffect(o, a, b, EaseType::easeOutQuad, 1, cb, "finishedWith", -2);
       },
       "finishedWith", -2},
      {"moveFromEffect",
       [](auto& o, auto& a, auto&, auto& cb) { Ext::moveFromEffect(o, a, EaseType::linear, 1, cb, "finished"); },
       "finished", {}},
      {"moveFromEffect paramInt",
       [](auto& o, auto& a, auto&, auto& cb) { Ext::moveFromEffect(o, a, EaseType::linear, 1, cb, "finishedWith", 4); },
       "finishedWith", 4},
      {"moveToEffectHome",
       [](auto& o, auto& a, auto& b, auto& cb) {
         Ext::moveToEffectHome(o, a, b, EaseType::linear, 1, cb, "finishedWith", 11);
       },
       "finishedWith", 11},
      {"RotateTo", [](auto& o, auto& a, auto& b, auto& cb) { Ext::RotateTo(o, a, b, 1, cb, "finished"); }, "finished", {}},
      {"RotateTo paramInt",
       [](auto& o, auto& a, auto& b, auto& cb) { Ext::RotateTo(o, a, b, 1, cb, "finishedWith", 5); }, "finishedWith", 5},
      {"scaleTo", [](auto& o, auto&, auto&, auto& cb) { Ext::scaleTo(o, 2, 2, 1, 1, cb, "finished"); }, "finished", {}},
      {"scaleTo paramInt", [](auto& o, auto&, auto&, auto& cb) { Ext::scaleTo(o, 2, 2, 1, 1, cb, "finishedWith", 9); },
       "finishedWith", 9},
      {"popUp", [](auto& o, auto&, auto&, auto& cb) { Ext::popUp(o, 0, 1, 1, cb, "finished"); }, "finished", {}},
      {"popUp paramInt", [](auto& o, auto&, auto&, auto& cb) { Ext::popUp(o, 0, 1, 1, cb, "finishedWith", 0); },
       "finishedWith", 0},
  };
  for (const Case& c : cases) {
    Stage st;
    GameObject& obj = st.make("obj");
    GameObject& a = st.at("a", {1, 0, 0});
    // The two markers differ in position and in angle, so the moves and the turns both have some
    // way to go.
    a.setEuler({0, 0, 30});
    GameObject& b = st.at("b", {3, 2, 0});
    b.setEuler({0, 0, 60});
    GameObject& cb = st.make("script");
    ExtProbe& probe = st.probe(cb);
    c.call(obj, a, b, cb);
    // 7 * 0.125 = 0.875 s, the last frame before the end.
    st.frames(7);
    EXPECT_TRUE(probe.calls.empty()) << c.name << ": called before the end";
    st.frames(1);
    // An ASSERT, because the next lines index calls[0] and would read out of range if no callback
    // had come.
    ASSERT_EQ(probe.calls.size(), 1u) << c.name;
    EXPECT_EQ(probe.calls[0].op, c.op) << c.name;
    EXPECT_EQ(probe.calls[0].arg, c.arg) << c.name;
    // Another full second, long enough for a tween that wrongly repeats to call back a second
    // time.
    st.frames(8);
    EXPECT_EQ(probe.calls.size(), 1u) << c.name;
    // Faults inside a handler are recorded by the engine and do not reach the test as exceptions,
    // so they have to be looked for here.
    EXPECT_TRUE(st.engine.diagnostics().faults().empty()) << c.name;
  }
}

TEST(ExtensionMethods, ResetObjPosTakesAThirdOfASecondAndNeverHides) {
  Stage st;
  GameObject& obj = st.at("obj", {0, 0, 0});
  Ext::resetObjPos(obj, {3, 0, 0}, true);
  // One 0.15 s step must reach the middle of the move, 1.5 of 3, which puts the whole duration at
  // 0.3 s. The usual 1/8 s frames would not land there.
  st.engine.frame(0.15f);
  expectNear(obj.position(), {1.5f, 0, 0}, "halfway");
  st.engine.frame(0.15f);
  // A little extra time, since two float steps of 0.15 need not add up to exactly the tween's
  // duration.
  st.engine.frame(0.01f);
  expectNear(obj.position(), {3, 0, 0}, "end");
  // Half a second after the end the object must still be shown, which rules out a delayed hide.
  st.frames(4);
  EXPECT_TRUE(obj.activeSelf());
}

// Decision: the rotate shortcuts aim at endRotation's rotation as Euler angles — not at raw
// quaternion components (which would turn 100° into about 0.77°) and, for the callback overload,
// not at its position.
TEST(ExtensionMethods, RotateShortcutsStartFromOneObjectAndTurnToTheOthersAngles) {
  // half and last are Euler angles: from 10 to 100 degrees the middle is 55, and from 10 to 120 it
  // is 65.
  struct Case {
    const char* name;
    std::function<void(GameObject& obj, GameObject& from, GameObject& to, GameObject& cb)> call;
    Vec3 half, last;
  };
  const Case cases[] = {
      {"RotateTo", [](auto& o, auto& f, auto& t, auto&) { Ext::RotateTo(o, f, t, 1); }, {0, 0, 55}, {0, 0, 100}},
      {"RotateTo with a callback aims at the rotation, not the position",
       [](auto& o, auto& f, auto& t, auto& cb) { Ext::RotateTo(o, f, t, 1, cb, "finished"); }, {0, 0, 55},
       {0, 0, 100}},
      {"RotateTo paramInt", [](auto& o, auto& f, auto& t, auto& cb) { Ext::RotateTo(o, f, t, 1, cb, "finishedWith", 1); },
       {0, 0, 55}, {0, 0, 100}},
      {"RotateToZ takes the z angle itself", [](auto& o, auto& f, auto&, auto&) { Ext::RotateToZ(o, f, 120, 1); },
       {0, 0, 65}, {0, 0, 120}},
  };
  for (const Case& c : cases) {
    Stage st;
    GameObject& obj = st.make("obj");
    // Far from every expected angle, so a turn that began at the object's own rotation would be
    // noticed at once.
    obj.setEuler({0, 0, 300});
    GameObject& from = st.make("from");
    from.setEuler({0, 0, 10});
    // The position carries a z of 45 on purpose: a shortcut that aimed at the position would end
    // at 45 degrees and not at 100.
    GameObject& to = st.at("to", {0, 0, 45});
    to.setEuler({0, 0, 100});
    GameObject& cb = st.make("script");
    st.probe(cb);
    c.call(obj, from, to, cb);
    EXPECT_NEAR(obj.euler().z, 10, 1e-3) << c.name << ": starts at from's rotation";
    st.frames(4);
    // Angles are read back through euler(), so they get a tolerance of 0.01 in place of the
    // default 0.0001.
    expectNear(obj.euler(), c.half, std::string(c.name) + " halfway", 1e-2f);
    st.frames(5);
    expectNear(obj.euler(), c.last, std::string(c.name) + " at the end", 1e-2f);
  }
}

TEST(ExtensionMethods, ScaleShortcutsEndAtTheirScaleAndTheLoopTurnsBack) {
  Stage st;
  GameObject& a = st.make("a");
  GameObject& b = st.make("b");
  Ext::scaleTo(a, 2, 3, 1, 1);
  Ext::scaleToLoop(b, 3, 3, 3, 1);
  // 1.5 s in all. scaleTo has ended by then, while the loop grew from 1 to 3 in the first second
  // and is half way back, at 2.
  st.frames(12);
  expectNear(a.localScale(), {2, 3, 1}, "scaleTo");
  expectNear(b.localScale(), {2, 2, 2}, "scaleToLoop halfway back");
  EXPECT_EQ(st.engine.tweens().count(b), 1);
}

TEST(ExtensionMethods, PopUpShowsAtTheStartScaleAndSpringsPastTheEnd) {
  Stage st;
  GameObject& obj = st.make("badge");
  obj.setActive(false);
  // An uneven scale that the call has to replace with 0.2 on all three axes before the first
  // frame.
  obj.setLocalScale({3, 1, 1});
  Ext::popUp(obj, 0.2f, 1, 1);
  EXPECT_TRUE(obj.activeSelf());
  expectNear(obj.localScale(), {0.2f, 0.2f, 0.2f}, "start");
  // The overshoot lies somewhere in the middle of the tween, so the largest scale is gathered
  // frame by frame; looking only at the end would miss it.
  float peak = 0;
  for (int i = 0; i < 9; ++i) {
    st.frames(1);
    peak = std::max(peak, obj.localScale().x);
  }
  EXPECT_GT(peak, 1.01f);  // a spring overshoots; a linear scale would not
  expectNear(obj.localScale(), {1, 1, 1}, "end");
}

TEST(ExtensionMethods, DreamShowGrowsFromNothingToTheRememberedXScale) {
  Stage st;
  GameObject& obj = st.make("dream");
  obj.setActive(false);
  // Three different values show which axis is remembered: the end scale is 2 everywhere, so y = 3
  // and z = 0.5 are dropped.
  obj.setLocalScale({2, 3, 0.5f});
  Ext::DreamShow(obj);
  EXPECT_TRUE(obj.activeSelf());
  expectNear(obj.localScale(), {0, 0, 0}, "start");
  float peak = 0;
  // The peak starts to be taken after the scale was checked to be zero, so the original y of 3
  // cannot pass for an overshoot.
  for (int i = 0; i < 9; ++i) {
    st.frames(1);
    peak = std::max(peak, obj.localScale().y);
  }
  EXPECT_GT(peak, 2.01f);  // easeOutBack overshoots
  expectNear(obj.localScale(), {2, 2, 2}, "end: uniform, from x");
}

TEST(ExtensionMethods, DreamHideShrinksToNothingAndLeavesTheObjectActive) {
  Stage st;
  GameObject& obj = st.make("dream");
  // Hidden beforehand to show that DreamHide activates the object, which then has to stay active
  // after it has shrunk.
  obj.setActive(false);
  obj.setLocalScale({2, 2, 2});
  Ext::DreamHide(obj);
  EXPECT_TRUE(obj.activeSelf());
  // Early enough to catch the swelling; by the end of the tween it is over and the scale is zero.
  st.frames(1);
  EXPECT_GT(obj.localScale().x, 2);  // easeInBack swells before it shrinks
  st.frames(8);
  expectNear(obj.localScale(), {0, 0, 0}, "end");
  EXPECT_TRUE(obj.activeSelf());
}

TEST(ExtensionMethods, ValueUpdateReportsEveryValueThenCompletes) {
  Stage st;
  GameObject& clock = st.make("clock");
  GameObject& cb = st.make("script");
  ExtProbe& probe = st.probe(cb);
  Ext::ValueUpdate(clock, 10, 20, 1, cb, "valueChanged", "finished");
  // Ten frames for a 1 s tween: eight reports, then the completion, then two frames that must add
  // nothing.
  st.frames(10);
  ASSERT_EQ(probe.calls.size(), 9u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(probe.calls[i].op, "valueChanged");
    // The first report comes after the first frame, not at the start value: 10 + 10 / 8 = 11.25
    // for i = 0, up to exactly 20 for i = 7.
    EXPECT_NEAR(probe.calls[i].arg.asFloat(), 10 + 1.25f * (i + 1), 1e-4) << i;
  }
  EXPECT_EQ(probe.calls[8].op, "finished");

  probe.calls.clear();
  // Half a second is 4 frames. With no completion name there are just the 4 reports, and the last
  // of them must be the end value.
  Ext::ValueUpdate(clock, 1, 0, 0.5f, cb, "valueChanged");
  st.frames(6);
  ASSERT_EQ(probe.calls.size(), 4u);
  EXPECT_FLOAT_EQ(probe.calls.back().arg.asFloat(), 0);
}

TEST(ExtensionMethods, HideHandFreezesTheHandWhereItIsAndHidesIt) {
  Stage st;
  GameObject& hand = st.make("hand");
  GameObject& a = st.at("a", {0, 0, 0});
  GameObject& b = st.at("b", {4, 0, 0});
  Ext::arrowhandAnim(hand, a, b, 1);
  // A second looping tween on the same object, so that the zero count below proves HideHand stops
  // them all and not only the move.
  Ext::scaleToLoop(hand, 2, 2, 2, 1);
  st.frames(4);
  Ext::HideHand(hand);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_EQ(st.engine.tweens().count(hand), 0);
  // Taken after half a second of movement. The later comparison is exact, since a stopped hand
  // must not shift at all.
  const Vec3 where = hand.position();
  st.frames(4);
  EXPECT_EQ(hand.position(), where);
}

// ---- Visibility and user-interface shortcuts ------------------------------------------------

TEST(ExtensionMethods, CanvasGroupShortcutsAddOneGroupWhenMissingAndSetItsFlags) {
  // The expected group state. The setAlpha row also shows the flags of a newly added group,
  // because setAlpha touches only the alpha: interactable and blocking on, ignoring parents off.
  struct Want {
    float alpha;
    bool interactable, blocks, ignoreParent;
  };
  struct Case {
    const char* name;
    std::function<void(GameObject&)> call;
    Want want;
  };
  const Case cases[] = {
      {"EnableDrag on", [](GameObject& o) { Ext::EnableDrag(o, true); }, {1, true, true, false}},
      {"EnableDrag off", [](GameObject& o) { Ext::EnableDrag(o, false); }, {1, false, false, false}},
      {"VisibleObj on", [](GameObject& o) { Ext::VisibleObj(o, true); }, {1, true, true, true}},
      {"VisibleObj off", [](GameObject& o) { Ext::VisibleObj(o, false); }, {0, false, false, false}},
      {"setAlpha", [](GameObject& o) { Ext::setAlpha(o, 0.25f); }, {0.25f, true, true, false}},
  };
  for (const Case& c : cases) {
    Stage st;
    GameObject& o = st.make("panel");
    c.call(o);
    c.call(o);  // a second call reuses the group
    // Counting comes before reading the flags, so a second group is reported as such; it also
    // guarantees that the pointer fetched next is not null.
    ASSERT_EQ(canvasGroups(o), 1) << c.name;
    auto* g = o.getComponent<platform::CanvasGroup>();
    EXPECT_FLOAT_EQ(g->alpha, c.want.alpha) << c.name;
    EXPECT_EQ(g->interactable, c.want.interactable) << c.name;
    EXPECT_EQ(g->blocksRaycasts, c.want.blocks) << c.name;
    EXPECT_EQ(g->ignoreParentGroups, c.want.ignoreParent) << c.name;
  }
}

TEST(ExtensionMethods, CanvasGroupListsSumAndSetEveryEntry) {
  Stage st;
  GameObject& a = st.make("a");
  GameObject& b = st.make("b");
  GameObject& c = st.make("c");
  EXPECT_FLOAT_EQ(Ext::getAlpha(a), 1);  // no group: nothing dims it
  EXPECT_EQ(canvasGroups(a), 0);         // and reading adds none
  Ext::setAlpha(b, 0.5f);
  Ext::ObjectList list{&a, &b, &c};
  // a and c have no group and count as fully opaque: 1 + 0.5 + 1 = 2.5.
  EXPECT_FLOAT_EQ(Ext::getAlpha(list), 2.5f);
  Ext::setAlpha(list, 0.2f);
  // Three entries at 0.2 each. The list form must have added the missing groups to a and c, or
  // they would still count 1 apiece.
  EXPECT_FLOAT_EQ(Ext::getAlpha(list), 0.6f);

  // The single-object form sets the ignore-parent flag on a first, so that the list form can be
  // seen to leave it on.
  Ext::VisibleObj(a, true);  // ignore-parent-groups on
  Ext::VisibleObj(list, false);
  EXPECT_FLOAT_EQ(Ext::getAlpha(list), 0);
  EXPECT_TRUE(a.getComponent<platform::CanvasGroup>()->ignoreParentGroups);  // the list form leaves it
  EXPECT_FALSE(c.getComponent<platform::CanvasGroup>()->interactable);

  // The list was just made invisible, which turned blocking off, so a true here can only come from
  // this call.
  Ext::EnableDrag(list, true);
  EXPECT_TRUE(b.getComponent<platform::CanvasGroup>()->blocksRaycasts);

  // EnableDrag faults on an empty entry and names its position counted from 0, whereas Active
  // skips such entries.
  Ext::ObjectList holey{&a, nullptr, &c};
  const std::string msg = Stage::faultOf([&] { Ext::EnableDrag(holey, true); });
  EXPECT_NE(msg.find("EnableDrag"), std::string::npos) << msg;
  EXPECT_NE(msg.find("entry 1"), std::string::npos) << msg;
}

TEST(ExtensionMethods, SetSpriteSizesTheRectangleFromTheSpriteAndSetsVisibility) {
  Stage st;
  const platform::Sprite bow{"bow", {2, 1}};
  GameObject& one = uiElement(st, "one");
  Ext::SetSprite(one, bow, 50, false);
  EXPECT_EQ(one.getComponent<platform::Image>()->sprite, bow);
  // The rectangle is the sprite's size times the factor: {2 * 50, 1 * 50}.
  EXPECT_EQ(one.getComponent<platform::RectTransform>()->size, (platform::Vec2{100, 50}));
  EXPECT_FALSE(one.activeSelf());

  GameObject& two = uiElement(st, "two");
  // One entry starts hidden and the other shown, so the call has to turn on the first and leave
  // the second on.
  two.setActive(false);
  GameObject& three = uiElement(st, "three");
  Ext::ObjectList list{&two, &three};
  Ext::SetSprite(list, bow, 0.5f, true);
  for (GameObject* o : {&two, &three}) {
    EXPECT_EQ(o->getComponent<platform::RectTransform>()->size, (platform::Vec2{1, 0.5f})) << o->name;
    EXPECT_TRUE(o->activeSelf()) << o->name;
  }

  GameObject& four = uiElement(st, "four");
  four.setActive(false);
  Ext::ChangSprite(four, bow);
  EXPECT_EQ(Ext::GetSprite(four), bow);
  // ChangSprite takes no factor; the result shows that it scales by 100: {2, 1} becomes {200,
  // 100}.
  EXPECT_EQ(four.getComponent<platform::RectTransform>()->size, (platform::Vec2{200, 100}));
  EXPECT_FALSE(four.activeSelf());  // ChangSprite leaves visibility alone
}

TEST(ExtensionMethods, ImageShortcutsOnAnObjectWithoutTheirPartsFaultNamingWhatAndWhere) {
  struct Case {
    // The name expected in the message, not always the one called: HAdHideAndSetDefaultPos reports
    // its fault as HAdHideAndSetPos.
    const char* op;
    std::function<void(GameObject&)> call;
    const char* missing;
  };
  const platform::Sprite spr{"bow", {1, 1}};
  const Case cases[] = {
      {"SetSprite", [&](GameObject& o) { Ext::SetSprite(o, spr, 1, true); }, "Image"},
      {"ChangSprite", [&](GameObject& o) { Ext::ChangSprite(o, spr); }, "Image"},
      {"GetSprite", [](GameObject& o) { Ext::GetSprite(o); }, "Image"},
      {"SetColor", [](GameObject& o) { Ext::SetColor(o, {1, 0, 0, 1}); }, "Image"},
      {"GetColor", [](GameObject& o) { Ext::GetColor(o); }, "Image"},
      {"FillValue", [](GameObject& o) { Ext::FillValue(o, 0.5f); }, "Image"},
      {"SetFill", [](GameObject& o) { Ext::SetFill(o, 0.5f); }, "Image"},
      {"GetFill", [](GameObject& o) { Ext::GetFill(o); }, "Image"},
      {"SetRenderAlpha", [](GameObject& o) { Ext::SetRenderAlpha(o, 0.5f); }, "Image"},
      {"FadeTo", [](GameObject& o) { Ext::FadeTo(o, 0, 1, 1); }, "Image"},
      {"HAdHideAndSetPos", [](GameObject& o) { Ext::HAdHideAndSetDefaultPos(o); }, "RectTransform"},
      {"SetPivot", [](GameObject& o) { Ext::SetPivot(o, o); }, "RectTransform"},
      {"Play", [](GameObject& o) { Ext::Play(o, "Idle", true); }, "Animator"},
      {"EnableAnimation", [](GameObject& o) { Ext::EnableAnimation(o, true); }, "Animator"},
  };
  for (const Case& c : cases) {
    Stage st;
    // The parent is there for the message: the fault must give the path "Canvas/bare", which tells
    // apart objects that share a name.
    GameObject& holder = st.make("Canvas");
    GameObject& bare = st.make("bare", &holder);
    const std::string msg = Stage::faultOf([&] { c.call(bare); });
    EXPECT_NE(msg.find(c.op), std::string::npos) << c.op << ": " << msg;
    EXPECT_NE(msg.find("Canvas/bare"), std::string::npos) << c.op << ": " << msg;
    EXPECT_NE(msg.find(c.missing), std::string::npos) << c.op << ": " << msg;
  }
  // Only SetSprite's rectangle is missing: it still says so, and leaves the image alone.
  Stage st;
  GameObject& noRect = st.make("noRect");
  noRect.addComponent<platform::Image>();
  const std::string msg = Stage::faultOf([&] { Ext::SetSprite(noRect, spr, 1, true); });
  EXPECT_NE(msg.find("RectTransform"), std::string::npos) << msg;
  // Still empty although the Image was present, so SetSprite must look for both parts before it
  // writes to either. Assigning the sprite first would leave the object half changed.
  EXPECT_TRUE(noRect.getComponent<platform::Image>()->sprite.empty());
}

TEST(ExtensionMethods, AFaultInsideAHandlerEndsOnlyThatHandler) {
  Stage st;
  GameObject& o = st.make("button");
  st.probe(o);
  // The handler throws inside the engine's dispatch. The engine keeps the fault from the sender
  // and stores it in its diagnostics.
  EXPECT_NO_THROW(st.engine.sendMessage(o, "paintMissing"));
  ASSERT_EQ(st.engine.diagnostics().faults().size(), 1u);
  // Made of the registered class name and op name, so renaming either changes this text.
  EXPECT_EQ(st.engine.diagnostics().faults()[0].where, "ExtProbe.paintMissing");
  EXPECT_NE(st.engine.diagnostics().faults()[0].message.find("has no Image"), std::string::npos);
  st.frames(2);  // the game goes on
}

TEST(ExtensionMethods, FadeToRunsInRealTimeFromTheStartAlpha) {
  Stage st;
  GameObject& o = uiElement(st, "veil");
  // Three different channel values, so that the last check can tell whether changing the alpha
  // disturbed the colour.
  o.getComponent<platform::Image>()->color = {0.3f, 0.4f, 0.5f, 1};
  o.setActive(false);
  // Any tween that runs on scaled time would stand still here.
  st.engine.timeScale = 0;  // a paused game still fades
  Ext::FadeTo(o, 0.2f, 0.8f, 1);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_FLOAT_EQ(o.getComponent<platform::Image>()->color.a, 0.2f);
  st.frames(4);
  // Halfway from 0.2 to 0.8: 0.2 + 0.5 * 0.6 = 0.5.
  EXPECT_NEAR(o.getComponent<platform::Image>()->color.a, 0.5f, 1e-4);
  st.frames(5);
  EXPECT_NEAR(o.getComponent<platform::Image>()->color.a, 0.8f, 1e-4);

  // The fade is over by now, so no tween writes the alpha again after this call.
  Ext::SetRenderAlpha(o, 0.1f);
  const platform::Color c = Ext::GetColor(o);
  EXPECT_EQ(c, (platform::Color{0.3f, 0.4f, 0.5f, 0.1f}));  // colour kept
}

TEST(ExtensionMethods, FadeToCrossFadesTheObjectsOwnImageAlone) {
  Stage st;
  GameObject& o = uiElement(st, "bubble");
  auto& ownSprite = o.addComponent<platform::SpriteRenderer>();  // read first by the fade tween
  // Every renderer, label and child gets its own alpha, so a fade that reached the wrong one would
  // show, and the failing value would tell which.
  ownSprite.color.a = 0.9f;
  auto& label = o.addComponent<platform::Text>();
  label.color.a = 0.7f;
  // The children carry an Image and a SpriteRenderer of their own; the fade must not spread down
  // to them.
  GameObject& shine = uiElement(st, "shine");
  shine.setParent(&o);
  shine.getComponent<platform::Image>()->color.a = 0.6f;
  GameObject& sparkle = st.make("sparkle", &o);
  sparkle.addComponent<platform::SpriteRenderer>().color.a = 0.4f;
  auto& img = *o.getComponent<platform::Image>();

  Ext::FadeTo(o, 0.2f, 0.8f, 1);
  EXPECT_FLOAT_EQ(img.color.a, 0.2f);
  st.frames(4);
  EXPECT_NEAR(img.color.a, 0.5f, 1e-4) << "from startVal, not from the sprite renderer's 0.9";
  st.frames(5);
  EXPECT_NEAR(img.color.a, 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(ownSprite.color.a, 0.9f);
  EXPECT_FLOAT_EQ(label.color.a, 0.7f);
  EXPECT_FLOAT_EQ(shine.getComponent<platform::Image>()->color.a, 0.6f);
  EXPECT_FLOAT_EQ(sparkle.getComponent<platform::SpriteRenderer>()->color.a, 0.4f);
  EXPECT_TRUE(st.engine.diagnostics().faults().empty());

  // A second fade replaces the first; stopping the object's tweens stops it where it is.
  Ext::FadeTo(o, 1, 0, 2);
  Ext::FadeTo(o, 0, 1, 1);
  st.frames(2);
  // Two frames of the second fade, 0 to 1 in 1 s, give 0.25. The first fade, 1 to 0 in 2 s, would
  // be at 0.875, so the value shows which one is in charge.
  EXPECT_NEAR(img.color.a, 0.25f, 1e-4);
  st.engine.tweens().stop(o);
  st.frames(4);
  EXPECT_NEAR(img.color.a, 0.25f, 1e-4);  // no longer climbing to 1
  // The fade keeps its state in a component on the object. It is recognised by its type name, and
  // three calls to FadeTo must have shared one.
  int helpers = 0;
  for (auto& c : o.components()) helpers += std::string(c->typeName()) == "ImageCrossFade";
  EXPECT_EQ(helpers, 1);  // one per object, however many fades
}

TEST(ExtensionMethods, AnchoredPlacementAndPivot) {
  Stage st;
  GameObject& ad = uiElement(st, "ad");
  // Placement writes x and y only, so this z of 5 has to survive both calls.
  ad.setLocalPosition({0, 0, 5});
  Ext::HAdHideAndSetDefaultPos(ad);
  EXPECT_EQ(ad.localPosition(), (Vec3{-370, -180, 5}));
  EXPECT_FALSE(ad.activeSelf());
  // Shown again so that the second call has something to hide.
  ad.setActive(true);
  Ext::HAdHideAndSetPos(ad, {10, 20});
  EXPECT_EQ(ad.localPosition(), (Vec3{10, 20, 5}));
  EXPECT_FALSE(ad.activeSelf());

  GameObject& model = uiElement(st, "model");
  model.getComponent<platform::RectTransform>()->pivot = {0, 1};
  Ext::SetPivot(ad, model);
  EXPECT_EQ(ad.getComponent<platform::RectTransform>()->pivot, (platform::Vec2{0, 1}));
}

TEST(ExtensionMethods, PlayShowsEnablesAndRestartsTheState) {
  Stage st;
  GameObject& girl = st.make("girl");
  auto& anim = girl.addComponent<platform::Animator>();
  anim.states = {{"Idle", ""}, {"Wave", ""}};
  // The state is already playing and has advanced when Play asks for it again, so a stateTime of 0
  // proves a restart and not merely an unchanged state.
  anim.play("Wave");
  st.frames(4);
  EXPECT_GT(anim.stateTime(), 0);
  // Disabled first, because Play must enable the animator even when its last argument hides the
  // object.
  anim.setEnabled(false);
  Ext::Play(girl, "Wave", false);
  EXPECT_FALSE(girl.activeSelf());
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(anim.state(), "Wave");
  EXPECT_EQ(anim.stateTime(), 0);

  GameObject& other = st.make("other");
  other.addComponent<platform::Animator>();
  Ext::ObjectList both{&girl, &other};
  Ext::EnableAnimation(both, false);
  EXPECT_FALSE(anim.enabled());
  EXPECT_FALSE(other.getComponent<platform::Animator>()->enabled());
}

// Decision: Active on a single object sets its flag, as the list form does for each entry.
TEST(ExtensionMethods, ActiveSetsTheFlagOnOneObjectAndSkipsEmptyListEntries) {
  Stage st;
  GameObject& one = st.make("one");
  Ext::Active(one, false);
  EXPECT_FALSE(one.activeSelf());
  Ext::Active(one, true);
  EXPECT_TRUE(one.activeSelf());

  GameObject& a = st.make("a");
  GameObject& gone = st.make("gone");
  GameObject& b = st.make("b");
  // Holds two kinds of entry without a usable object: one empty from the start and one whose
  // object is destroyed while it is still listed.
  Ext::ObjectList list{&a, nullptr, &gone, &b};
  gone.destroy();
  // A frame passes after destroy, so the list is used once the engine has had its chance to remove
  // the object.
  st.frames(1);
  EXPECT_NO_THROW(Ext::Active(list, false));
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
}

TEST(ExtensionMethods, RewardParticleMovesToTheObjectAndPlays) {
  Stage st;
  GameObject& target = st.at("cake", {4, -1, 0});
  // No object of that name exists yet, and the message must say which name was looked for.
  EXPECT_NE(Stage::faultOf([&] { Ext::PlayRewardParticle(target); }).find("Reward Particle"), std::string::npos);
  GameObject& reward = st.make("Reward Particle");
  auto& fx = reward.addComponent<platform::ParticleEffect>();
  Ext::PlayRewardParticle(target);
  EXPECT_EQ(reward.position(), (Vec3{4, -1, 0}));
  EXPECT_EQ(fx.playCount(), 1u);
  EXPECT_TRUE(fx.isPlaying());
}

TEST(ExtensionMethods, MousePositionIsSeenByTheCameraNamedMainCamera) {
  Stage st;
  GameObject& pointer = st.make("pointer");
  // First there is no such object at all; further down it exists but lacks a Camera. The two
  // faults read differently, and neither falls back to another camera.
  EXPECT_NE(Stage::faultOf([&] { Ext::getMousePosition(pointer); }).find("Main Camera"), std::string::npos);
  st.at("Side Camera", {50, 50, 0}).addComponent<platform::Camera>();  // found first by a blind search
  GameObject& main = st.at("Main Camera", {2, 1, -10});
  EXPECT_NE(Stage::faultOf([&] { Ext::getMousePosition(pointer); }).find("has no Camera"), std::string::npos);
  main.addComponent<platform::Camera>().orthographicSize = 5;  // 72 px per unit on 1280 × 720
  // The pointer is 72 px right of the centre and 180 px above it, as screen y grows downwards.
  // That is 1 and 180 / 72 = 2.5 units, and with the camera at {2, 1} gives {3, 3.5}.
  st.engine.input().pointerMove({640 + 72, 360 - 180});
  st.frames(1);
  Ext::getMousePosition(pointer);
  expectNear(pointer.position(), {3, 3.5f, 90}, "pointer");  // 100 in front of the camera
  // The depth follows the camera: -10 + 100 = 90 before, -40 + 100 = 60 now, while x and y stay,
  // as the view is orthographic.
  main.setPosition({2, 1, -40});
  Ext::getMousePosition(pointer);
  expectNear(pointer.position(), {3, 3.5f, 60}, "pointer after the camera backs away");
}

// ---- Position, scale and number shortcuts ---------------------------------------------------

TEST(ExtensionMethods, TransformShortcutsWorkInTheSpaceTheySay) {
  Stage st;
  GameObject& parent = st.at("parent", {10, 0, 0});
  // The offset and the scale of 2 make world and local numbers differ, so a shortcut working in
  // the wrong space fails.
  parent.setLocalScale({2, 2, 1});
  GameObject& obj = st.make("obj", &parent);
  GameObject& target = st.at("target", {1, 2, 3});
  target.setLocalScale({0.5f, 0.25f, 1});
  target.setEuler({0, 0, 30});

  Ext::SetPosition(obj, target);
  expectNear(Ext::GetPosition(obj), {1, 2, 3}, "SetPosition(target) is world");
  Ext::SetLocalPosition(obj, target);
  expectNear(Ext::GetLocalPosition(obj), {1, 2, 3}, "SetLocalPosition(target) copies local numbers");
  // World is parent plus scaled local: {10 + 2 * 1, 2 * 2, 3} = {12, 4, 3}.
  expectNear(obj.position(), {12, 4, 3}, "which is elsewhere in the world");
  Ext::ObjectOffset(obj, 1, -1);
  expectNear(obj.position(), {13, 3, 3}, "ObjectOffset moves in world units");
  Ext::SetPosition(obj, 0, 0, 0);
  // The way back: (0 - 10) / 2 = -5 on x.
  expectNear(obj.localPosition(), {-5, 0, 0}, "SetPosition(x, y, z) is world");

  // Turns the parent so that a rotation written as local would come out 90 degrees off in the
  // world.
  parent.setEuler({0, 0, 90});
  Ext::SetRotation(obj, target);
  EXPECT_NEAR(platform::wrapDegrees(obj.euler().z), 30, 1e-3);
  Ext::SetRotation(obj, 0, 0, 45);
  EXPECT_NEAR(platform::wrapDegrees(obj.euler().z), 45, 1e-3);

  Ext::SetScale(obj, target);
  Ext::SetScale(parent, 3);
  EXPECT_EQ(Ext::GetScale(parent), (Vec3{3, 3, 3}));
  Ext::ObjectList list{&obj, &target, &parent};
  // The list form adds the scales up: x is 0.5 + 0.5 + 3 = 4, y is 0.25 + 0.25 + 3 = 3.5 and z is
  // 1 + 1 + 3 = 5.
  EXPECT_EQ(Ext::GetScale(list), (Vec3{4, 3.5f, 5}));

  GameObject& piece = st.at("piece", {5, 5, 0});
  Ext::SetPositionAndVisible(piece, target, false);
  EXPECT_EQ(piece.position(), target.position());
  EXPECT_FALSE(piece.activeSelf());
  EXPECT_EQ(canvasGroups(piece), 0);
  ASSERT_EQ(canvasGroups(target), 1);  // the spot it lands on takes presses again
  EXPECT_TRUE(target.getComponent<platform::CanvasGroup>()->interactable);
}

TEST(ExtensionMethods, DistanceAndHitIgnoreDepthAndHitIsStrict) {
  struct Case {
    Vec3 a, b;
    float maxX, maxY;
    bool hit;
  };
  // Both axes must be strictly inside their limits. In the last row x passes, 0.5 < 2, but y
  // fails, 0.5 > 0.4, so there is no hit.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 1, 1, false},        // x exactly at the limit
      {{0, 0, 0}, {0, -1, 0}, 1, 1, false},       // y exactly at the limit
      {{0, 0, 0}, {0.99f, -0.99f, 50}, 1, 1, true},
      {{2, 2, 0}, {1.5f, 2, -7}, 1, 0.1f, true},  // behind on x, depth ignored
      {{0, 0, 0}, {0.5f, 0.5f, 0}, 2, 0.4f, false},
  };
  for (const Case& c : cases) {
    Stage st;
    GameObject& a = st.at("a", c.a);
    GameObject& b = st.at("b", c.b);
    EXPECT_EQ(Ext::CheckHit(a, b, c.maxX, c.maxY), c.hit) << c.b.x << "," << c.b.y;
  }
  Stage st;
  // A 3-4-5 triangle in x and y; counting the z difference of 100 would give a little over 100.
  EXPECT_FLOAT_EQ(Ext::getDistance(st.at("p", {1, 1, 0}), st.at("q", {4, 5, 100})), 5);
}

TEST(ExtensionMethods, ObjectsFromGroupFillTheListInOrderFromTheStart) {
  using Fill = void (*)(Ext::ObjectList&, GameObject&);
  // The two overloads differ only in argument order. These lambdas bring them to one signature, so
  // the same checks run for both.
  const Fill listFirst = [](Ext::ObjectList& l, GameObject& g) { Ext::getObjectsFromGroup(l, g); };
  const Fill groupFirst = [](Ext::ObjectList& l, GameObject& g) { Ext::getObjectsFromGroup(g, l); };
  for (Fill fill : {listFirst, groupFirst}) {
    Stage st;
    GameObject& group = st.make("group");
    GameObject& x = st.make("x", &group);
    GameObject& y = st.make("y", &group);
    GameObject& z = st.make("z", &group);
    GameObject& keep = st.make("keep");
    EXPECT_EQ(Ext::Length(group), 3);
    // One slot more than the group has children. The first slot must be overwritten and the last
    // must keep its object.
    Ext::ObjectList list{&keep, nullptr, nullptr, &keep};
    fill(list, group);
    EXPECT_EQ(list.at(0).get(), &x);
    EXPECT_EQ(list.at(1).get(), &y);
    EXPECT_EQ(list.at(2).get(), &z);
    EXPECT_EQ(list.at(3).get(), &keep);
    // Three children do not fit into two slots. The call must fault before its first write, so the
    // length is checked ahead of the copying.
    Ext::ObjectList shorter{nullptr, nullptr};
    const std::string msg = Stage::faultOf([&] { fill(shorter, group); });
    EXPECT_NE(msg.find("group"), std::string::npos) << msg;
    EXPECT_EQ(shorter.at(0).get(), nullptr);  // nothing half-written
  }
}

TEST(ExtensionMethods, SetRangeMapsWithoutClampingAndRefusesAnEmptyRange) {
  struct Case {
    float value, orgStart, orgEnd, newStart, newEnd, want;
  };
  // The result is newStart + (value - orgStart) / (orgEnd - orgStart) * (newEnd - newStart). For
  // 30 in 10..20 mapped to 0..10 that is 2 * 10 = 20, past the end. A reversed source works too:
  // (0 - 10) / (0 - 10) = 1.
  const Case cases[] = {
      {5, 0, 10, 0, 1, 0.5f},    {5, 0, 10, 100, 200, 150}, {0, 10, 0, 0, 1, 1},
      {-5, 0, 10, 0, 1, -0.5f},  {15, 10, 20, 1, 0, 0.5f},  {30, 10, 20, 0, 10, 20},
  };
  Stage st;
  GameObject& o = st.make("o");
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Ext::SetRange(o, c.value, c.orgStart, c.orgEnd, c.newStart, c.newEnd), c.want) << c.value;
    // The short form maps to 0..1, so it must agree with the rows that spell that range out.
    if (c.newStart == 0 && c.newEnd == 1) {
      EXPECT_FLOAT_EQ(Ext::SetRange(o, c.value, c.orgStart, c.orgEnd), c.want) << c.value;
    }
  }
  // A range from 3 to 3 has width 0, and the mapping would divide by it.
  EXPECT_NE(Stage::faultOf([&] { Ext::SetRange(o, 1, 3, 3); }).find("SetRange"), std::string::npos);
}

TEST(ExtensionMethods, GenerateRandArrayWritesAPermutationOfTheFirstN) {
  Stage st;
  platform::List<int> four{9, 9, 9, 9};
  // A count of 0 stands for the whole list, so all four entries are replaced by 0 to 3 in some
  // order.
  Ext::GenerateRandArray(four, 0, st.engine.random());
  std::vector<int> got = four.vec();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3}));

  platform::List<int> part{-1, -1, -1, -1, -1};
  // With a count of 2 only the first two slots are written, with 0 and 1. The minimum and maximum
  // are compared because the order is random.
  Ext::GenerateRandArray(part, 2, st.engine.random());
  EXPECT_EQ(std::min(part.at(0), part.at(1)), 0);
  EXPECT_EQ(std::max(part.at(0), part.at(1)), 1);
  EXPECT_EQ(part.at(2), -1);
  EXPECT_EQ(part.at(4), -1);

  // One count is past the length of 5 and one is negative. Both must be refused before anything is
  // written.
  for (int bad : {6, -1}) {
    platform::List<int> l{7, 7, 7, 7, 7};
    EXPECT_NE(Stage::faultOf([&] { Ext::GenerateRandArray(l, bad, st.engine.random()); }).find("GenerateRandArray"),
              std::string::npos)
        << bad;
    EXPECT_EQ(l.at(0), 7) << bad;
  }
}

TEST(ExtensionMethods, PermutationsAreUniformAndFollowTheSeed) {
  struct Case {
    const char* name;
    std::function<void(platform::List<int>&, platform::Random&)> permute;
  };
  const Case cases[] = {
      {"GenerateRandArray", [](auto& l, auto& r) { Ext::GenerateRandArray(l, 0, r); }},
      {"ShuffleArray", [](auto& l, auto& r) { Ext::ShuffleArray(l, r); }},
  };
  for (const Case& c : cases) {
    Stage st;
    platform::Random& rng = st.engine.random();
    // 12000 draws of the six orders of three: a fair draw stays within about 3.5 deviations of
    // 2000; the classic biased shuffle (swap with any index) lands near 1778 or 2222.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 12000; ++i) {
      // Starts in order each time. GenerateRandArray overwrites the list with 0 to 2 and
      // ShuffleArray rearranges it, so both yield orders of the same three numbers.
      platform::List<int> l{0, 1, 2};
      c.permute(l, rng);
      ++seen[l.vec()];
    }
    // The loop below visits only orders that came up, so one that never did would go unnoticed
    // without this check.
    EXPECT_EQ(seen.size(), 6u) << c.name;
    for (auto& [order, n] : seen) EXPECT_NEAR(n, 2000, 150) << c.name << " " << order[0] << order[1] << order[2];

    std::vector<std::vector<int>> first, again;
    for (auto* out : {&first, &again}) {
      // Seeding the same generator again must repeat the same five permutations, which holds only
      // if the shortcuts draw from nothing else.
      rng.seed(7);
      for (int i = 0; i < 5; ++i) {
        platform::List<int> l{0, 1, 2, 3, 4, 5};
        c.permute(l, rng);
        out->push_back(l.vec());
      }
    }
    EXPECT_EQ(first, again) << c.name;
  }
}

TEST(ExtensionMethods, ShuffleArrayKeepsEveryEntryWithItsCount) {
  Stage st;
  // Repeated values and a negative one: a shuffle that lost or doubled an entry would change the
  // sorted list.
  const std::vector<int> original{3, 3, 7, 1, 1, 1, 9, -4};
  platform::List<int> l;
  for (int v : original) l.push_back(v);
  bool moved = false;
  for (int round = 0; round < 20; ++round) {
    Ext::ShuffleArray(l, st.engine.random());
    // A single shuffle may by chance give back the original order, so it is enough that one of the
    // twenty rounds differs.
    moved = moved || l.vec() != original;
    std::vector<int> a = l.vec(), b = original;
    // Sorting copies of both compares them as collections with counts, whatever the order; l
    // itself keeps its shuffled order for the next round.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << round;
  }
  EXPECT_TRUE(moved);
  // Nothing to swap in either list; the calls must simply return and leave them as they are.
  platform::List<int> empty, single{5};
  Ext::ShuffleArray(empty, st.engine.random());
  Ext::ShuffleArray(single, st.engine.random());
  EXPECT_EQ(single.at(0), 5);
}

TEST(ExtensionMethods, CheckLevelsReadsOneFlagPerCharacter) {
  struct Case {
    std::string str;
    int flags;
    std::vector<bool> want;
  };
  const Case cases[] = {
      {"1010", 4, {true, false, true, false}},
      {"0000", 4, {false, false, false, false}},
      {"2a 0", 4, {true, true, true, false}},  // anything but '0' counts as unlocked
      {"01100", 3, {false, true, true}},       // extra characters ignored
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    platform::List<bool> flags;
    // Filled with alternating true and false, so that entries left unwritten are likely to
    // disagree with the expected flags.
    for (int i = 0; i < c.flags; ++i) flags.push_back(i % 2 == 0);
    Ext::CheckLevels(flags, c.str);
    EXPECT_EQ(flags.vec(), c.want) << '"' << c.str << '"';
  }
  platform::List<bool> flags{true, true, true};
  // Two characters for three flags is a fault, while extra characters are ignored: each flag needs
  // its own character.
  const std::string msg = Stage::faultOf([&] { Ext::CheckLevels(flags, "10"); });
  EXPECT_NE(msg.find("CheckLevels"), std::string::npos) << msg;

  Ext::BoolControl(flags, false);
  EXPECT_EQ(flags.vec(), (std::vector<bool>{false, false, false}));
  Ext::BoolControl(flags, true);
  EXPECT_EQ(flags.vec(), (std::vector<bool>{true, true, true}));
}

TEST(ExtensionMethods, NameCheckAcceptsWholeIntegersOnly) {
  struct Case {
    const char* name;
    bool integer;
  };
  // One sign and surrounding spaces are accepted, but a lone sign, an inner space or trailing
  // letters are not. 99999999999 is made of digits only, yet exceeds the 32-bit limit of
  // 2147483647.
  const Case cases[] = {
      {"12", true},  {"0", true},     {"-3", true},     {"+8", true},          {" 4 ", true},
      {"4a", false}, {"", false},     {"1.5", false},   {"99999999999", false}, {"Button", false},
      {"-", false},  {"1 2", false},
  };
  Stage st;
  GameObject& o = st.make("o");
  for (const Case& c : cases) {
    // NameCheck reads the object's current name, so one object can be renamed for each row.
    o.name = c.name;
    EXPECT_EQ(Ext::NameCheck(o), c.integer) << '"' << c.name << '"';
  }
}
