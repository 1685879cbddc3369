// Sequences that await tweens, other sequences and several things at once.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/tween.h"

using platform::GameObject;
using platform::Ref;
using platform::Sequence;
using platform::TweenEnd;
using platform::Vec3;
using platform::all;
using platform::wait;

namespace {

// A behaviour whose sequences await one thing after another and write what happened into a log
// outside the object. log and target must be set before a sequence starts: note and the tween
// calls dereference them without a check. The fixture's frameOf reads the entries back.
class AwaitProbe : public platform::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  Ref<GameObject> target;

  // Entries read what@frame, such as armed2@38, so one string tells both the event and the frame
  // it happened in.
  void note(const std::string& what) { log->push_back(what + "@" + std::to_string(engine().frameCount())); }
  static const char* name(TweenEnd e) {
    switch (e) {
      case TweenEnd::completed: return "completed";
      case TweenEnd::replaced: return "replaced";
      case TweenEnd::stopped: return "stopped";
      case TweenEnd::objectEnded: return "objectEnded";
    }
    return "?";
  }

  // The position is read after the await, so the target must still exist when the tween ends. It
  // is logged in whole hundredths: x = 3 gives x=300.
  Sequence moveAndReport(float time) {
    const TweenEnd how = co_await tweens().moveTo(*target, {3, 0, 0}, {.time = time});
    note(std::string(name(how)) + " x=" + std::to_string(static_cast<int>(target->position().x * 100)));
  }
  // Touches target before the await but not after it, so this one can report a tween whose object
  // was destroyed.
  Sequence moveOnly() { note(name(co_await tweens().moveTo(*target, {3, 0, 0}, {.time = 1}))); }
  // Logs arrive before its first await, in the step that starts it, and armed 0.75 s later. The
  // object comes by value because a sequence outlives the call that made it.
  Sequence arrive(Ref<GameObject> o, float x) {
    note("arrive" + std::to_string(static_cast<int>(x)));
    co_await tweens().moveTo(*o, {x, 0, 0}, {.time = 0.5f});
    co_await wait(0.25f);
    note("armed" + std::to_string(static_cast<int>(x)));
  }
  Sequence step() {
    co_await arrive(target, 2);
    note("after");
  }
  Sequence twoAtOnce(Ref<GameObject> other) {
    co_await all(arrive(target, 1), arrive(other, 4), tweens().scaleTo(*target, {2, 2, 1}, {.time = 1}));
    note("all");
  }
  // Faults after 0.1 s, while arrive(target, 5) beside it is still in its 0.5 s tween.
  Sequence faultyPart() {
    co_await wait(0.1f);
    platform::fault("no towel");
  }
  Sequence parentOfFault() {
    co_await all(faultyPart(), arrive(target, 5));
    note("never");
  }
  Sequence byRef(const Ref<GameObject>& o);  // must not compile: see the CMake check below
  Sequence byMutableRef(std::string& s) {
    co_await wait(0.1f);
    note(s);
  }
};

class Awaits : public GameTest {
 protected:
  Awaits() { platform::registerBehaviour<AwaitProbe>("AwaitProbe"); }
  AwaitProbe& probe() {
    auto& o = make("GameManager");
    auto& t = make("tool");
    return add<AwaitProbe>(o, "AwaitProbe", [&](AwaitProbe& p) {
      p.log = &log;
      p.target = t;
    });
  }
  // Gives the frame of the first matching entry, or -1 when there is none. The @ is part of the
  // match, so arrive1 does not find arrive10@0.
  long long frameOf(const std::string& what) const {
    for (auto& e : log)
      if (e.rfind(what + "@", 0) == 0) return std::stoll(e.substr(what.size() + 1));
    return -1;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Awaits, ATweenResumesInTheFrameItCompletesWithItsLastValueApplied) {
  auto& p = probe();
  p.startSequence("m", p.moveAndReport(0.5f));
  frames(24, 0.02f);
  EXPECT_TRUE(log.empty());
  frames(1, 0.02f);  // 25 frames of 0.02 reach 0.5 s; the 25th is frame 25
  EXPECT_EQ(frameOf("completed x=300"), 25) << (log.empty() ? "" : log[0]);
}

TEST_F(Awaits, ATweenThatEndsOtherwiseSaysHow) {
  struct Case { const char* how; std::function<void(AwaitProbe&)> end; } cases[] = {
      {"replaced", [](AwaitProbe& p) { p.tweens().moveTo(*p.target, {-1, 0, 0}, {.time = 2}); }},
      {"stopped", [](AwaitProbe& p) { p.tweens().stop(*p.target); }},
      {"objectEnded", [](AwaitProbe& p) { p.target->destroy(); }},
  };
  for (auto& c : cases) {
    log.clear();
    auto& p = probe();
    p.startSequence("m", p.moveAndReport(1));
    // Ten frames are 0.2 s of a 1 s tween, so it is still under way when the case ends it.
    frames(10, 0.02f);
    if (std::string(c.how) == "objectEnded") {
      // The sequence reads the object after the await; here it reports without reading it.
      p.stopSequence("m");
      // moveOnly starts a fresh tween in the same frame. The log must later hold one entry, which
      // also shows that the stopped sequence reported nothing.
      p.startSequence("m", p.moveOnly());
    }
    const long long f = engine().frameCount();
    c.end(p);
    frames(2, 0.02f);
    ASSERT_EQ(log.size(), 1u) << c.how;
    EXPECT_EQ(log[0].substr(0, std::string(c.how).size()), c.how);
    // A destroyed object goes at the end of its frame; its tweens end in the next one.
    EXPECT_LE(frameOf(log[0].substr(0, log[0].find('@'))), f + (std::string(c.how) == "objectEnded" ? 2 : 1)) << c.how;
    // A frame of no length lets the destroyed probe go before the next case makes its own.
    p.gameObject().destroy();
    engine().frame(0);
  }
}

TEST_F(Awaits, AnImmediateTweenDoesNotSuspend) {
  auto& p = probe();
  p.startSequence("m", p.moveAndReport(0));
  EXPECT_EQ(log, std::vector<std::string>{"completed x=300@0"});
}

TEST_F(Awaits, AHelperRunsAsPartOfItsCallerAndStopsWithIt) {
  auto& p = probe();
  p.startSequence("step", p.step());
  EXPECT_EQ(p.engine().scheduler().count(p), 1) << "the helper is not a sequence of its own";
  run(1, 0.02f);
  // 0.5 s of tween (frame 25), then 0.25 s of wait counted from there (frame 38).
  EXPECT_EQ(frameOf("arrive2"), 0);
  EXPECT_EQ(frameOf("armed2"), 38);
  EXPECT_EQ(frameOf("after"), 38) << "the caller goes on in the step its helper ended";

  log.clear();
  p.startSequence("step", p.step());
  // 0.6 s is past the 0.5 s tween and inside the 0.25 s wait, so the stop lands within the helper.
  frames(30, 0.02f);
  p.stopSequence("step");
  run(1, 0.02f);
  EXPECT_EQ(frameOf("armed2"), -1);
  EXPECT_EQ(frameOf("after"), -1);
  EXPECT_EQ(p.engine().scheduler().size(), 0u);
}

TEST_F(Awaits, AllWaitsForEveryPart) {
  auto& p = probe();
  auto& other = make("other");
  p.startSequence("two", p.twoAtOnce(other));
  EXPECT_EQ(frameOf("arrive1"), 0);
  EXPECT_EQ(frameOf("arrive4"), 0);
  run(1.5, 0.02f);
  EXPECT_EQ(frameOf("armed1"), 38);
  EXPECT_EQ(frameOf("armed4"), 38);
  EXPECT_EQ(frameOf("all"), 50) << "the scale tween of 1 s is the last part";
  // The move and the scaling share one object; armed1 at frame 38 and this final scale show that
  // neither replaced the other.
  EXPECT_FLOAT_EQ(p.target->localScale().x, 2);
}

TEST_F(Awaits, AFaultInOnePartEndsTheOthersAndTheCaller) {
  auto& p = probe();
  p.startSequence("parent", p.parentOfFault());
  // 1 s is longer than the 0.75 s arrive needs, so a missing armed5 means it was ended, not that
  // it was late.
  run(1, 0.02f);
  EXPECT_EQ(frameOf("never"), -1);
  EXPECT_EQ(frameOf("armed5"), -1) << "the sibling ended with the fault";
  ASSERT_EQ(engine().diagnostics().faults().size(), 1u);
  EXPECT_EQ(engine().diagnostics().faults()[0].message, "no towel");
  EXPECT_NE(engine().diagnostics().faults()[0].where.find("parent"), std::string::npos);
  EXPECT_EQ(engine().scheduler().size(), 0u);
}

TEST_F(Awaits, AReferenceParameterIsAFaultBeforeTheSequenceRuns) {
  auto& p = probe();
  std::string s = "caller's string";
  p.startSequence("ref", p.byMutableRef(s));
  run(0.5, 0.02f);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(engine().diagnostics().faults().size(), 1u);
  EXPECT_EQ(engine().diagnostics().faults()[0].message,
            "sequence parameter 1 is a reference; sequences take their parameters by value");
}
