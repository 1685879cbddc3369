// Names the compiler checks: sequences, delayed calls and tween callbacks given as members,
// string names checked when queued, classes registered once by type, and the Singleton base.
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/prelude.h"
#include "game_fixture.h"

namespace {

// Exercises naming of behaviour members by pointer and by string, through a probe that writes each
// callback and its frame number into the fixture's log. The fixture registers the classes, then
// adds a probe whose log pointer is set in the setup callback; tests start sequences, queue calls
// or tweens, run frames and read the log back. Bad member pointers throw at the call, while bad
// strings are recorded as faults in the engine's diagnostics. Two singleton classes cover both
// claim rules, each storing in awake whether it was a duplicate.
class NameProbe : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  Ref<GameObject> towel;
  List<Ref<GameObject>> patches;
  float towelTime = 0;

  void note(const std::string& what) { log->push_back(what + "@" + std::to_string(engine().frameCount())); }
  Sequence towelBlink() {
    note("blink");
    co_await wait(0.5f);
    note("blinked");
  }
  void gridToolCome() { note("come"); }
  void towelDone() { note("done"); }
  // Left out of describe on purpose, as is the sequence below, so a pointer to it has no
  // registered name to resolve to.
  void notRegistered() {}
  Sequence notRegisteredEither() { co_return; }

  // Only members listed here can be reached by name or member pointer; a new callback needs an
  // entry in the matching macro.
  static void describe(ClassBuilder<NameProbe>& c) {
    FL_FIELDS(c, towel, patches, towelTime);
    FL_OPS(c, gridToolCome, towelDone);
    FL_SEQUENCES(c, towelBlink);
  }
};

// The fixture registers neither this class nor the next, so adding this one must fail.
class Unregistered : public Behaviour {};
class Impostor : public Behaviour {};

class Manager : public Singleton<Manager> {
 public:
  bool sawDuplicate = false;

 protected:
  void awake() override { sawDuplicate = isDuplicate(); }
};
// With Claim::first the earliest instance keeps the role, where Manager's default hands it to the
// newest.
class Persistent : public Singleton<Persistent, Claim::first> {
 public:
  bool sawDuplicate = false;

 protected:
  void awake() override { sawDuplicate = isDuplicate(); }
};

class CheckedNames : public GameTest {
 protected:
  // Runs before each test, so registering the same type repeatedly in one process has to be
  // harmless.
  CheckedNames() {
    FL_REGISTER(NameProbe);
    FL_REGISTER(Manager);
    FL_REGISTER(Persistent);
  }
  NameProbe& probe() {
    auto& o = make("GameManager");
    return add<NameProbe>(o, "NameProbe", [this](NameProbe& p) { p.log = &log; });
  }
  // Gives the frame of the first matching entry, or -1 if there is none. The "@" is part of the
  // prefix, so "blink" does not match "blinked@10", which yields 10 only for "blinked".
  long long frameOf(const std::string& what) const {
    for (auto& e : log)
      if (e.rfind(what + "@", 0) == 0) return std::stoll(e.substr(what.size() + 1));
    return -1;
  }
  const std::vector<platform::FaultRecord>& faults() { return engine().diagnostics().faults(); }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(CheckedNames, TheMacrosRegisterEachMemberUnderItsOwnName) {
  const platform::ClassInfo* c = platform::registry().find("NameProbe");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, platform::registry().find(typeid(NameProbe)));
  for (const char* f : {"towel", "patches", "towelTime"}) EXPECT_NE(c->field(f), nullptr) << f;
  EXPECT_TRUE(c->field("towel")->reference);
  EXPECT_FALSE(c->field("towelTime")->reference);
  for (const char* o : {"gridToolCome", "towelDone"}) EXPECT_NE(c->op(o), nullptr) << o;
  ASSERT_NE(c->op("towelBlink"), nullptr);
  EXPECT_TRUE(c->op("towelBlink")->sequence);
}

TEST_F(CheckedNames, MembersStartSequencesQueueCallsAndNameTweenCallbacks) {
  auto& p = probe();
  p.startSequence(&NameProbe::towelBlink);
  // The body runs up to its first co_await inside startSequence, so the entry carries frame 0
  // before any frame has run.
  EXPECT_EQ(frameOf("blink"), 0);
  EXPECT_EQ(engine().scheduler().count(p, "towelBlink"), 1);  // under its registered name

  p.invoke(&NameProbe::gridToolCome, 0.5f);
  auto& tool = make("towel");
  p.tweens().moveTo(tool, {1, 0, 0}, {.time = 0.25f, .onComplete = call(p, &NameProbe::towelDone)});
  run(1, 0.05f);
  // At 0.05 s a frame, the 0.25 s tween ends on frame 5 and the 0.5 s waits on frame 10.
  EXPECT_EQ(frameOf("done"), 5);
  EXPECT_EQ(frameOf("come"), 10);
  EXPECT_EQ(frameOf("blinked"), 10);
  EXPECT_TRUE(faults().empty());

  // Stopping by the registered name reaches a sequence started by member.
  log.clear();
  p.startSequence(&NameProbe::towelBlink);
  p.stopSequence("towelBlink");
  run(1, 0.05f);
  // Only the second half is cancelled; "blink" was already logged again when the sequence started.
  EXPECT_EQ(frameOf("blinked"), -1);
}

TEST_F(CheckedNames, AMemberThatWasNotRegisteredIsAFaultNamingTheClass) {
  auto& p = probe();
  try {
    p.startSequence(&NameProbe::notRegisteredEither);
    FAIL() << "started an unregistered sequence";
  } catch (const platform::ScriptFault& e) {
    EXPECT_NE(std::string(e.what()).find("NameProbe"), std::string::npos) << e.what();
  }
  EXPECT_THROW(p.invoke(&NameProbe::notRegistered, 0.1f), platform::ScriptFault);
  EXPECT_THROW(call(p, &NameProbe::notRegistered), platform::ScriptFault);
  // Runs well past the 0.1 s delay, to show that the rejected call left nothing queued.
  run(0.5, 0.05f);
  EXPECT_TRUE(log.empty());
}

TEST_F(CheckedNames, ABadStringNameIsAFaultWhenQueuedAndNothingRunsLater) {
  auto& p = probe();
  p.invoke("gridToolKome", 0.5f);
  // An assertion that ends the test here, because the next lines index the first fault.
  ASSERT_EQ(faults().size(), 1u);  // before any frame ran
  EXPECT_NE(faults()[0].message.find("NameProbe"), std::string::npos) << faults()[0].message;
  EXPECT_NE(faults()[0].message.find("gridToolKome"), std::string::npos) << faults()[0].message;

  auto& tool = make("towel");
  // The callback is given as target object and name, so its fault message carries the object's
  // name, GameManager, rather than the class.
  p.tweens().moveTo(tool, {1, 0, 0}, {.time = 0.1f, .onComplete = {&p.gameObject(), "towelDonne", {}}});
  ASSERT_EQ(faults().size(), 2u);
  EXPECT_NE(faults()[1].message.find("towelDonne"), std::string::npos) << faults()[1].message;
  EXPECT_NE(faults()[1].message.find("GameManager"), std::string::npos) << faults()[1].message;

  run(1, 0.05f);
  EXPECT_EQ(faults().size(), 2u);  // the dropped names do not fault again when due
  EXPECT_FLOAT_EQ(tool.position().x, 1);  // the tween itself still ran
  EXPECT_TRUE(log.empty());
}

TEST_F(CheckedNames, ANameTakenByAnotherClassIsAnErrorAndTheSameClassAgainIsNot) {
  EXPECT_NO_THROW(FL_REGISTER(NameProbe));
  EXPECT_EQ(platform::registry().find("NameProbe")->op("towelDone"),
            platform::registry().find("NameProbe")->op("towelDone"));
  // The name stays bound to its first type after the refused attempt, as the next check confirms.
  EXPECT_THROW(platform::registerBehaviour<Impostor>("NameProbe"), std::logic_error);
  EXPECT_EQ(platform::registry().find("NameProbe")->type, &typeid(NameProbe));
}

TEST_F(CheckedNames, AddingAnUnregisteredBehaviourFaultsAndAddsNothing) {
  auto& o = make("GameManager");
  try {
    o.addComponent<Unregistered>();
    FAIL() << "added an unregistered behaviour";
  } catch (const platform::ScriptFault& e) {
    EXPECT_NE(std::string(e.what()).find("Unregistered"), std::string::npos) << e.what();
  }
  EXPECT_EQ(o.getComponent<Unregistered>(), nullptr);
  // A registered one added in code knows its class, so names and member pointers work on it.
  auto& p = o.addComponent<NameProbe>();
  // Set after adding, which works because the probe logs nothing until one of its callbacks runs.
  p.log = &log;
  EXPECT_STREQ(p.typeName(), "NameProbe");
  p.invoke(&NameProbe::gridToolCome, 0);
  run(0.1, 0.05f);
  EXPECT_NE(frameOf("come"), -1);
}

TEST_F(CheckedNames, TheSingletonIsTheLatestOrTheFirstAndFindInstanceFindsIt) {
  auto& a = make("a").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance().get(), &a);
  EXPECT_EQ(platform::findInstance("Manager"), &a);
  auto& b = make("b").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance().get(), &b);  // a new scene's controller takes over
  EXPECT_EQ(platform::findInstance("Manager"), &b);
  EXPECT_FALSE(b.sawDuplicate);

  auto& first = make("p1").addComponent<Persistent>();
  auto& copy = make("p2").addComponent<Persistent>();
  EXPECT_EQ(Persistent::Instance().get(), &first);
  // The later copy still exists and can see in awake that the role was taken.
  EXPECT_TRUE(copy.sawDuplicate);
  EXPECT_FALSE(first.sawDuplicate);

  b.gameObject().destroy();
  frames(1);
  // The role does not fall back to the older Manager on "a", though that object was not destroyed.
  EXPECT_FALSE(Manager::Instance());
  EXPECT_EQ(platform::findInstance("Manager"), nullptr);
}
