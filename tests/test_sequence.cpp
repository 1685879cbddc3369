// Timed sequences and delayed calls: when steps run, how they stop, and how faults end them.
#include <string>
#include <vector>

#include "game_fixture.h"

using platform::GameObject;
using platform::Sequence;
using platform::nextFrame;
using platform::wait;

namespace {

// Writes "what@frame" into a log owned by the test, which outlives the probe.
class SeqProbe : public platform::Behaviour {
 public:
  // Set by the fixture's probe() while the component is being added. It has to point at a live log
  // before any step or operation runs, because note() dereferences it without a check.
  std::vector<std::string>* log = nullptr;
  // One-shot request: the next update() clears it and starts a single oneFrame() sequence from
  // inside the update.
  bool startInUpdate = false;

  void note(const std::string& what) { log->push_back(what + "@" + std::to_string(engine().frameCount())); }

  // The name is taken by value because a coroutine keeps its parameters in its frame. A reference
  // to the caller's temporary string would dangle once the first wait suspends and the starting
  // statement ends.
  Sequence steps(std::string n) {
    note(n + "1");
    co_await wait(1);
    note(n + "2");
    co_await nextFrame();
    note(n + "3");
  }
  Sequence waitFor(std::string n, float seconds) {
    note(n + "1");
    co_await wait(seconds);
    note(n + "2");
  }
  Sequence oneFrame() {
    note("f1");
    co_await nextFrame();
    note("f2");
    co_await nextFrame();
    note("f3");
  }
  // With atOnce the fault is raised during the first step, so inside the startSequence call.
  // Without it the fault comes after a wait, when the scheduler resumes the sequence.
  Sequence faulty(bool atOnce) {
    note("bad1");
    if (!atOnce) co_await wait(0.1f);
    platform::fault("towel missing");
    note("never");
  }
  // A local whose destructor shows that the sequence's frame was freed.
  struct Cleanup {
    // Holds the log pointer itself, not the probe, so the destructor can still write when the
    // frame is freed after the probe has gone.
    std::vector<std::string>* log;
    ~Cleanup() { log->push_back("cleanup"); }
  };
  Sequence guarded(float seconds) {
    // Lives in the coroutine frame across the wait. Freeing a suspended sequence runs its
    // destructor, so "cleanup" appears even when "g2" was never reached.
    Cleanup c{log};
    note("g1");
    co_await wait(seconds);
    note("g2");
  }
  // Rounds 1 and 2 stop the name they run under and start the next round. Round 3 skips that and
  // runs to its end, so it is the one expected to write a "late" entry.
  Sequence again(int round) {
    note("again" + std::to_string(round));
    co_await wait(0.1f);
    if (round < 3) {
      // Stopping comes before starting: the other way round, the stop would also end the new
      // round, which shares the name.
      stopSequence("again");
      startSequence("again", again(round + 1));
    }
    // A round that has stopped itself still runs on to this wait, but is not resumed from it, so
    // "late1" and "late2" must stay out of the log.
    co_await wait(0.1f);
    note("late" + std::to_string(round));
  }
  Sequence blink() {
    note("blink1");
    co_await wait(0.5f);
    note("blink2");
  }
  void ping() { note("ping"); }
  void pingInt(int v) { note("ping" + std::to_string(v)); }

  static void describe(platform::ClassBuilder<SeqProbe>& c) {
    // These names are what startSequence by name, invoke, callLater and sendMessage look up.
    // "blink" is registered as a sequence and "ping" as an operation, and starting the latter as a
    // sequence is a fault.
    c.sequence("blink", &SeqProbe::blink).op("ping", &SeqProbe::ping).op("pingInt", &SeqProbe::pingInt);
  }

 protected:
  void update() override {
    if (!startInUpdate) return;
    startInUpdate = false;
    startSequence("fromUpdate", oneFrame());
  }
};

// Owns the log the probes write to and searches it by entry name. Each test gets a new fixture,
// but tests that loop over cases share one engine and log, so they clear the log and measure
// frames from the start of the case.
class Sequences : public GameTest {
 protected:
  Sequences() { platform::registerBehaviour<SeqProbe>("SeqProbe"); }
  SeqProbe& probe(GameObject& o) {
    return add<SeqProbe>(o, "SeqProbe", [this](SeqProbe& p) { p.log = &log; });
  }
  // Compares the whole entry, so it suits entries without a frame number, such as "cleanup".
  bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  // The frame at which an entry starting with `what@` was written, or -1.
  long long frameOf(const std::string& what) const {
    // Including the "@" in the prefix keeps "ping" from matching "ping7@50". For "s2@50" and what
    // = "s2", the text after position 3 gives 50. The first match wins, so a log with old entries
    // would give an old frame.
    for (auto& e : log)
      if (e.rfind(what + "@", 0) == 0) return std::stoll(e.substr(what.size() + 1));
    return -1;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Sequences, TheFirstStepRunsInsideTheStartingCall) {
  auto& p = probe(make("controller"));
  p.startSequence("steps", p.steps("s"));
  EXPECT_EQ(log, std::vector<std::string>{"s1@0"});
  // 1.5 s is 75 frames of 0.02 s. The one-second wait ends on frame 50 and the nextFrame step
  // follows on 51.
  run(1.5, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"s1@0", "s2@50", "s3@51"}));
}

TEST_F(Sequences, WaitCountsScaledGameTime) {
  // The expected frame is seconds / (dt × timeScale): 1 / (0.02 × 0.5) = 100 and 0.25 / (0.25 /
  // 60) = 60. The case with dt 0.1f and 0.3f seconds guards rounding: three times 0.1f is slightly
  // less than 0.3f, yet the wait must end on frame 3, not 4.
  struct Case { float timeScale, dt, seconds; long long frame; } cases[] = {
      {1, 0.02f, 1, 50},       {0.5f, 0.02f, 1, 100}, {2, 0.1f, 1, 5},      {1, 1.0f / 60, 0.5f, 30},
      {1, 0.1f, 0.3f, 3},      {0.25f, 1.0f / 60, 0.25f, 60},             {1, 0.02f, 0.06f, 3},
  };
  for (auto c : cases) {
    log.clear();
    auto& o = make("controller");
    auto& p = probe(o);
    engine().timeScale = c.timeScale;
    // The frame counter runs on from case to case, so the result is taken relative to this start.
    const long long f0 = engine().frameCount();
    p.startSequence("w", p.waitFor("w", c.seconds));
    // The cap lies well past the expected frame, so a late wait is reported with its real frame
    // and one that never ends cannot hang the test.
    for (int i = 0; i < 2 * c.frame + 5 && frameOf("w2") == -1; ++i) engine().frame(c.dt);
    EXPECT_EQ(frameOf("w2") - f0, c.frame) << "wait(" << c.seconds << ") at scale " << c.timeScale << ", dt " << c.dt;
    o.destroy();
    engine().frame(0);
  }
}

TEST_F(Sequences, AStoppedClockHoldsEveryWait) {
  auto& p = probe(make("controller"));
  engine().timeScale = 0;
  p.startSequence("w", p.waitFor("w", 0.1f));
  // A hundred frames pass, but at scale 0 they add no game time, so even a wait of 0.1 s must not
  // end.
  run(2, 0.02f);
  EXPECT_EQ(frameOf("w2"), -1);
  engine().timeScale = 1;
  run(0.1, 0.02f);
  EXPECT_NE(frameOf("w2"), -1);
}

TEST_F(Sequences, NextFrameAndZeroWaitResumeOnTheFollowingFrame) {
  auto& o = make("controller");
  auto& p = probe(o);
  p.startSequence("f", p.oneFrame());
  // A wait of zero still suspends: "z1" is written in the starting call and "z2" one frame later,
  // just as with nextFrame().
  p.startSequence("z", p.waitFor("z", 0));
  frames(2);
  EXPECT_EQ(frameOf("f1"), 0);
  EXPECT_EQ(frameOf("f2"), 1);
  EXPECT_EQ(frameOf("f3"), 2);
  EXPECT_EQ(frameOf("z2"), 1);

  // Started from update, a sequence's next frame is the frame after.
  log.clear();
  p.startInUpdate = true;
  frames(3);
  // The starting frame is read from the log instead of assumed, since the point is the distance
  // between the steps.
  const long long first = frameOf("f1");
  ASSERT_NE(first, -1);
  EXPECT_EQ(frameOf("f2"), first + 1);
  EXPECT_EQ(frameOf("f3"), first + 2);
}

TEST_F(Sequences, StoppingANameStopsEverySequenceOfThatBehaviourUnderItAndNoOther) {
  auto& a = probe(make("a"));
  auto& b = probe(make("b"));
  // Two sequences share the name "x" on one behaviour, and another behaviour uses the same name. A
  // stop must match both the behaviour and the name, and take all matches.
  a.startSequence("x", a.waitFor("ax", 0.5f));
  a.startSequence("x", a.waitFor("ax'", 0.5f));
  a.startSequence("y", a.waitFor("ay", 0.5f));
  b.startSequence("x", b.waitFor("bx", 0.5f));
  EXPECT_EQ(engine().scheduler().count(a, "x"), 2);
  a.stopSequence("x");
  EXPECT_EQ(engine().scheduler().count(a, "x"), 0);
  // Runs well past the 0.5 s wait, so a sequence that survived the stop would have written its
  // second entry.
  run(1, 0.02f);
  EXPECT_EQ(frameOf("ax2"), -1);
  EXPECT_EQ(frameOf("ax'2"), -1);
  EXPECT_NE(frameOf("ay2"), -1);
  EXPECT_NE(frameOf("bx2"), -1);
}

TEST_F(Sequences, AFaultEndsOnlyItsOwnSequenceAndIsRecorded) {
  for (bool atOnce : {true, false}) {
    log.clear();
    // Faults pile up in the diagnostics, and the check below expects exactly one for this case.
    engine().diagnostics().clear();
    auto& o = make("controller");
    auto& p = probe(o);
    p.startSequence("good", p.steps("good"));
    p.startSequence("bad", p.faulty(atOnce));
    // Reached in the atOnce case only if the fault stayed inside startSequence. Had it escaped to
    // the caller, the test would have ended here.
    log.push_back("caller goes on");
    run(1.5, 0.02f);
    EXPECT_TRUE(logged("caller goes on"));
    EXPECT_NE(frameOf("bad1"), -1);
    EXPECT_EQ(frameOf("never"), -1);
    // "good" needs its one-second wait and one more frame, so it must outlive the fault at the
    // start or after 0.1 s.
    EXPECT_NE(frameOf("good3"), -1) << "the other sequence stopped too";
    ASSERT_EQ(engine().diagnostics().faults().size(), 1u);
    const auto& f = engine().diagnostics().faults()[0];
    EXPECT_EQ(f.message, "towel missing");
    EXPECT_NE(f.where.find("bad"), std::string::npos) << f.where;
    EXPECT_EQ(engine().scheduler().count(p), 0);
    o.destroy();
    engine().frame(0);
  }
}

TEST_F(Sequences, SequencesEndWithTheirBehaviour) {
  struct Case { const char* name; std::function<void(GameObject& parent, GameObject& o, SeqProbe& p)> end; } cases[] = {
      {"destroyed object", [](GameObject&, GameObject& o, SeqProbe&) { o.destroy(); }},
      {"destroyed parent", [](GameObject& parent, GameObject&, SeqProbe&) { parent.destroy(); }},
      {"removed behaviour", [](GameObject&, GameObject& o, SeqProbe& p) { o.removeComponent(p); }},
  };
  for (auto& c : cases) {
    log.clear();
    auto& parent = make("parent");
    // Tells after the case whether the parent still exists: one case has destroyed it already, and
    // the others leave it to be removed below.
    platform::Ref<GameObject> parentRef = &parent;
    auto& o = make("o", &parent);
    auto& p = probe(o);
    p.startSequence("g", p.guarded(0.5f));
    p.invoke("ping", 0.5f);
    // Half of the 0.5 s wait, so the sequence is suspended and the call still pending when the
    // behaviour ends.
    run(0.25, 0.05f);
    c.end(parent, o, p);
    run(1, 0.05f);
    EXPECT_EQ(frameOf("g2"), -1) << c.name;
    EXPECT_EQ(frameOf("ping"), -1) << c.name;
    EXPECT_TRUE(logged("cleanup")) << c.name << ": the sequence's frame was not freed";
    EXPECT_EQ(engine().scheduler().size(), 0u) << c.name;
    if (parentRef) parentRef->destroy();
    engine().frame(0);
  }
}

TEST_F(Sequences, ARemovedBehavioursSequencesAndCallsStopAtOnce) {
  auto& o = make("o");
  auto& p = probe(o);
  p.startSequence("w", p.waitFor("w", 0.1f));
  p.invoke("ping", 0.1f);
  o.removeComponent(p);  // the wait and the call fall due in the very frame of the removal
  // One frame of 0.1 s makes both due. If they were dropped only at the end of the frame, they
  // would run first.
  engine().frame(0.1f);
  EXPECT_EQ(frameOf("w2"), -1);
  EXPECT_EQ(frameOf("ping"), -1);
}

TEST_F(Sequences, ASequenceCanStopItselfAndStartAgainUnderItsOwnName) {
  auto& p = probe(make("controller"));
  p.startSequence("again", p.again(1));
  run(0.15, 0.05f);
  // One, not two: round 1 has stopped itself and round 2 is waiting under the same name.
  EXPECT_EQ(engine().scheduler().count(p, "again"), 1);
  run(1, 0.05f);
  std::vector<std::string> rounds;
  // Frame numbers are cut off because the order of the rounds is what counts here.
  for (auto& e : log) rounds.push_back(e.substr(0, e.find('@')));
  EXPECT_EQ(rounds, (std::vector<std::string>{"again1", "again2", "again3", "late3"}));
  EXPECT_EQ(engine().scheduler().count(p), 0);
}

TEST_F(Sequences, StartByNameThroughTheRegistry) {
  auto& o = make("controller");
  auto& p = probe(o);
  p.startSequence("blink");
  EXPECT_EQ(frameOf("blink1"), 0);
  EXPECT_EQ(engine().scheduler().count(p, "blink"), 1);
  p.stopSequence("blink");
  run(1, 0.02f);
  EXPECT_EQ(frameOf("blink2"), -1);

  log.clear();
  engine().sendMessage(o, "blink");  // a button or a tween callback naming the sequence
  run(1, 0.02f);
  EXPECT_NE(frameOf("blink2"), -1);

  // A wrong name faults straight at the caller here, unlike a delayed call with an unknown
  // operation, which is recorded when it falls due.
  EXPECT_THROW(p.startSequence("noSuchSequence"), platform::ScriptFault);
  EXPECT_THROW(p.startSequence("ping"), platform::ScriptFault);  // an operation, not a sequence
}

TEST_F(Sequences, DelayedCallsRunOnceAfterScaledTime) {
  auto& o = make("controller");
  auto& p = probe(o);
  engine().timeScale = 0.5f;
  p.invoke("ping", 1);
  engine().callLater(p, "pingInt", 0.5f, 7);
  run(3, 0.02f);
  // Each 0.02 s frame adds 0.01 s of game time at scale 0.5, so 0.5 s takes 50 frames and 1 s
  // takes 100. The 7 is handed to pingInt, hence "ping7".
  EXPECT_EQ(frameOf("ping7"), 50);
  EXPECT_EQ(frameOf("ping"), 100);
  EXPECT_EQ(log.size(), 2u);

  // The name is accepted now, and the fault is looked for after the call has fallen due.
  p.invoke("noSuchOperation", 0.1f);
  run(1, 0.02f);
  ASSERT_EQ(engine().diagnostics().faults().size(), 1u);
  EXPECT_NE(engine().diagnostics().faults()[0].message.find("noSuchOperation"), std::string::npos);
}

TEST_F(Sequences, CancelledCallsDoNotRun) {
  auto& p = probe(make("controller"));
  p.invoke("ping", 0.2f);
  engine().callLater(p, "pingInt", 0.2f, 3);
  engine().cancelCalls(p, "ping");
  run(1, 0.02f);
  EXPECT_EQ(frameOf("ping"), -1);
  EXPECT_NE(frameOf("ping3"), -1);  // only the named operation's calls go
}

namespace {
// Reference fields left empty by the scene, dereferenced from each kind of handler.
class RefProbe : public platform::Behaviour {
 public:
  platform::Ref<GameObject> towel;
  platform::List<platform::Ref<GameObject>> btns;
  // Picks the handler that dereferences the empty reference. The default faults in each update, so
  // the tests look at the first fault and not at their number.
  std::string where = "update";

  Sequence useTowel() {
    // Waiting first moves the dereference out of the update that started the sequence and into a
    // later resume by the scheduler.
    co_await wait(0.1f);
    towel->activeSelf();
  }
  static void describe(platform::ClassBuilder<RefProbe>& c) { c.field("towel", &RefProbe::towel).field("btns", &RefProbe::btns); }

 protected:
  void update() override {
    if (where == "update") towel->activeSelf();
    if (where == "list") btns.at(1)->activeSelf();
    if (where == "sequence") {
      where.clear();
      // The mode was cleared just before, otherwise each update would start another sequence.
      startSequence("useTowel", useTowel());
    }
  }
};
}  // namespace

TEST_F(Sequences, AMissingReferenceFaultNamesClassFieldAndObject) {
  platform::registerBehaviour<RefProbe>("RefProbe");
  struct Case { const char* where; const char* message; } cases[] = {
      {"update", "RefProbe.towel (GameManager): missing reference"},
      {"list", "RefProbe.btns[1] (GameManager): missing reference"},
      {"sequence", "RefProbe.towel (GameManager): missing reference"},
  };
  for (auto c : cases) {
    engine().diagnostics().clear();
    auto& o = make("GameManager");
    auto& btn = make("btn");
    add<RefProbe>(o, "RefProbe", [&](RefProbe& p) {
      p.where = c.where;
      // The first entry is filled and the second is empty, so the message must give index 1 and
      // not merely the list's name.
      p.btns = {platform::Ref<GameObject>(btn), platform::Ref<GameObject>()};
    });
    run(0.2);
    ASSERT_FALSE(engine().diagnostics().faults().empty()) << c.where;
    EXPECT_EQ(engine().diagnostics().faults()[0].message, c.message) << c.where;
    o.destroy();
    btn.destroy();
    engine().frame(0);
  }
}

TEST_F(Sequences, ADestroyedTargetIsNamedTooAndTheLintSeesEmptyEntries) {
  platform::registerBehaviour<RefProbe>("RefProbe");
  auto& o = make("GameManager");
  auto& towel = make("towel");
  auto& p = add<RefProbe>(o, "RefProbe", [&](RefProbe& r) {
    r.towel = towel;
    r.btns = {platform::Ref<GameObject>(), platform::Ref<GameObject>(towel)};
  });
  const platform::ClassInfo* info = platform::registry().find("RefProbe");
  std::vector<std::string> unset;
  // Asks each reference field for its empty entries. The towel and btns[1] are set, so "btns[0]"
  // is the one name expected.
  for (const auto& f : info->fields)
    if (f.reference) for (auto& u : f.unset(p)) unset.push_back(u);
  EXPECT_EQ(unset, std::vector<std::string>{"btns[0]"});
  // The reference was set and its target is now gone, which must read differently from one that
  // was never set. No frame has run yet, so the first update already meets the destroyed towel.
  towel.destroy();
  run(0.1);
  ASSERT_FALSE(engine().diagnostics().faults().empty());
  EXPECT_EQ(engine().diagnostics().faults()[0].message, "RefProbe.towel (GameManager): reference to a destroyed object");
}
