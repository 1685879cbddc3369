// Scene objects: the tree, transforms, activity, the behaviour lifecycle, deferred destruction,
// handles and the game's integer parse.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

using platform::GameObject;
using platform::Ref;
using platform::ScriptFault;
using platform::Vec3;

namespace {

// Writes "name:hook" for every lifecycle hook into a log owned by the test.
class LifeProbe : public platform::Behaviour {
 public:
  // Stays null on a probe built straight from the registry; note() then writes nothing, so such a
  // probe can run its hooks without a fixture behind it.
  std::vector<std::string>* log = nullptr;
  std::string id;
  // Called after "update" is noted, so whatever hooks it sets off appear behind that entry in the
  // log. Empty means the probe only logs.
  std::function<void()> onUpdate;

  static void describe(platform::ClassBuilder<LifeProbe>&) {}

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate();
  }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* hook) {
    if (log) log->push_back(id + ":" + hook);
  }
};

using Strings = std::vector<std::string>;

// Uses EXPECT rather than ASSERT, so one wrong axis still lets the others report. The default
// tolerance suits small coordinates; callers widen it for large ones.
void expectNear(Vec3 got, Vec3 want, const std::string& what, float tol = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

class Objects : public GameTest {
 protected:
  // A fresh fixture is built for each test, so the name is registered before any test body asks
  // for a probe and the log starts empty.
  Objects() { platform::registerBehaviour<LifeProbe>("LifeProbe"); }
  // The log and id are set in the callback, not on the returned reference, because awake can run
  // before add() returns and would otherwise go unrecorded. Put anything that must hold before
  // awake, such as disabling the probe, in init.
  LifeProbe& probe(GameObject& o, const std::string& id, const std::function<void(LifeProbe&)>& init = {}) {
    return add<LifeProbe>(o, "LifeProbe", [&](LifeProbe& p) {
      p.log = &log;
      p.id = id;
      if (init) init(p);
    });
  }
  // Empties the log as it returns it, so each expectation covers only the hooks since the last
  // take(). A bare take() discards the setup's hooks.
  Strings take() { return std::exchange(log, {}); }
  Strings log;
};

}  // namespace

TEST_F(Objects, ChildrenKeepTheirOrderAndABadIndexFaults) {
  auto& root = make("Canvas");
  auto& a = make("a", &root);
  auto& b = make("b", &root);
  auto& c = make("c", &root);
  auto& deep = make("Button", &b);
  EXPECT_EQ(root.childCount(), 3);
  EXPECT_EQ(&root.child(0), &a);
  EXPECT_EQ(&root.child(2), &c);
  EXPECT_EQ(b.siblingIndex(), 1);
  EXPECT_EQ(deep.path(), "Canvas/b/Button");
  // findPath starts below the object it is called on, so "Canvas" is left out here, while the
  // engine's find takes the path from the top level.
  EXPECT_EQ(root.findPath("b/Button"), &deep);
  EXPECT_EQ(engine().find("Canvas/b/Button"), &deep);
  EXPECT_EQ(root.findPath("b/nothing"), nullptr);
  // With three children the valid indices are 0 to 2, so 3 is the first one past the end.
  for (int bad : {-1, 3, 100}) {
    try {
      root.child(bad);
      ADD_FAILURE() << "child " << bad << " did not fault";
    } catch (const ScriptFault& f) {
      EXPECT_NE(std::string(f.what()).find("Canvas"), std::string::npos) << f.what();
    }
  }
  // Hanging the root below its own grandchild would close a loop, which any walk up the parents
  // would never leave. The refused call must also leave the parent as it was.
  EXPECT_THROW(root.setParent(&deep), ScriptFault);
  EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(Objects, WorldPositionsThroughTurnedAndScaledParents) {
  struct Level { Vec3 pos, euler, scale; };
  // Each chain runs from the outermost parent inwards. For "moved grandparent", (2, 0) moves by
  // (0, 4) to (2, 4), halves to (1, 2), turns -90° to (2, -1) and moves by (10, 0) to (12, -1).
  struct Case { const char* name; std::vector<Level> chain; Vec3 local, world; } cases[] = {
      // scale (1, 1) to (2, 3), turn 90° to (-3, 2), then move by (2, 1)
      {"turned and unevenly scaled", {{{2, 1, 0}, {0, 0, 90}, {2, 3, 1}}}, {1, 1, 0}, {-1, 3, 0}},
      {"under a half turn", {{{0, 0, 0}, {0, 0, 180}, {1, 1, 1}}, {{2, 1, 0}, {0, 0, 90}, {2, 3, 1}}}, {1, 1, 0}, {1, -3, 0}},
      {"thirty degrees", {{{0, 0, 0}, {0, 0, 30}, {2, 2, 1}}}, {1, 0, 0}, {1.7320508f, 1, 0}},
      {"mirrored", {{{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}}}, {1, 2, 0}, {-1, 2, 0}},
      {"depth", {{{0, 0, 5}, {0, 0, 0}, {1, 1, 2}}}, {0, 0, 1}, {0, 0, 7}},
      {"moved grandparent", {{{10, 0, 0}, {0, 0, -90}, {0.5f, 0.5f, 1}}, {{0, 4, 0}, {0, 0, 0}, {1, 1, 1}}}, {2, 0, 0}, {12, -1, 0}},
  };
  for (auto& c : cases) {
    GameObject* parent = nullptr;
    // Turns add up and scales multiply down the chain. That holds for these cases because they
    // turn about z alone and none turns below an uneven or mirrored scale.
    float turn = 0;
    Vec3 scale{1, 1, 1};
    for (auto& l : c.chain) {
      parent = &make("level", parent);
      parent->setLocalPosition(l.pos);
      parent->setLocalEuler(l.euler);
      parent->setLocalScale(l.scale);
      turn += l.euler.z;
      scale = scale * l.scale;
    }
    auto& o = make("o", parent);
    o.setLocalPosition(c.local);
    o.setLocalEuler({0, 0, 15});
    expectNear(o.position(), c.world, c.name);
    // Compared without wrapping: under the -90° grandparent the object must read -75, not 285. Its
    // own 15° turn shows here but must not shift its position.
    EXPECT_NEAR(o.euler().z, turn + 15, 1e-4) << c.name;
    expectNear(o.lossyScale(), scale, c.name);

    // The reverse direction: setPosition has to undo the whole chain of moves, turns and scales to
    // arrive at the local position the case began with.
    auto& other = make("other", parent);
    other.setPosition(c.world);
    expectNear(other.localPosition(), c.local, std::string(c.name) + " (setPosition)");
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-3.5f, 2, 1}, Vec3{100, -50, 0}}) {
      other.setPosition(w);
      expectNear(other.position(), w, std::string(c.name) + " (round trip)", 1e-4f);
    }
    // Sets a world angle, so the parents' turn must be taken out of the local one for 45 to read
    // back.
    other.setEuler({0, 0, 45});
    EXPECT_NEAR(other.euler().z, 45, 1e-4) << c.name;
  }
}

TEST_F(Objects, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  auto& holder = make("holder");
  holder.setPosition({1, 1, 0});
  holder.setLocalEuler({0, 0, 90});
  holder.setLocalScale({2, 2, 1});
  auto& o = make("tool");
  o.setPosition({3, 4, 0});
  o.setLocalEuler({0, 0, 10});
  o.setLocalScale({1.5f, 1.5f, 1});

  o.setParent(&holder);
  EXPECT_EQ(o.parent(), &holder);
  expectNear(o.position(), {3, 4, 0}, "world position");
  EXPECT_NEAR(o.euler().z, 10, 1e-4);
  expectNear(o.lossyScale(), {1.5f, 1.5f, 1}, "world scale");
  // The offset from the holder is (2, 3); turned back by 90° it is (3, -2), and halved for the
  // scale it is (1.5, -1).
  expectNear(o.localPosition(), {1.5f, -1, 0}, "local under the holder");

  o.setParent(nullptr);
  EXPECT_EQ(o.parent(), nullptr);
  expectNear(o.position(), {3, 4, 0}, "back at the top");
  EXPECT_EQ(engine().find("tool"), &o);

  // Back at the top level, local and world are the same, so this is about (3, 4, 0). Under the
  // holder it doubles to (6, 8), turns to (-8, 6) and lands at (-7, 7).
  const Vec3 local = o.localPosition();
  o.setParent(&holder, false);
  // Exact equality, since with false the local values must be left untouched rather than
  // recomputed.
  EXPECT_EQ(o.localPosition(), local);
  expectNear(o.position(), {1 - 2 * local.y, 1 + 2 * local.x, 0}, "local kept");
}

TEST_F(Objects, ActivityFollowsEveryAncestor) {
  struct Case { bool top, middle, self, want; } cases[] = {
      {true, true, true, true}, {false, true, true, false}, {true, false, true, false}, {true, true, false, false},
  };
  for (auto c : cases) {
    auto& top = make("top");
    auto& middle = make("middle", &top);
    auto& self = make("self", &middle);
    top.setActive(c.top);
    middle.setActive(c.middle);
    self.setActive(c.self);
    EXPECT_EQ(self.activeInHierarchy(), c.want) << c.top << c.middle << c.self;
    // An inactive ancestor must not overwrite the object's own flag, or reactivating that ancestor
    // could not restore the right state.
    EXPECT_EQ(self.activeSelf(), c.self);
  }
}

TEST_F(Objects, AwakeAndStartRunOnceAndEnableFollowsActivity) {
  auto& o = make("o");
  probe(o, "p");
  // Both hooks run while the probe is being attached, with no frame needed; start waits for the
  // first frame.
  EXPECT_EQ(take(), (Strings{"p:awake", "p:onEnable"}));
  frames(2);
  EXPECT_EQ(take(), (Strings{"p:start", "p:update", "p:update"}));
  o.setActive(false);
  frames(2);
  EXPECT_EQ(take(), (Strings{"p:onDisable"}));
  o.setActive(true);
  // Activating an object that is already active must do nothing, hence the single onEnable below.
  // Start does not come again either.
  o.setActive(true);
  frames(1);
  EXPECT_EQ(take(), (Strings{"p:onEnable", "p:update"}));
}

TEST_F(Objects, ABehaviourUnderAnInactiveParentWakesWhenTheParentIsActivated) {
  auto& parent = make("panel");
  parent.setActive(false);
  auto& o = make("button", &parent);
  probe(o, "p");
  frames(2);
  EXPECT_TRUE(take().empty());
  parent.setActive(true);
  // The waking happens inside setActive itself, before the next frame.
  EXPECT_EQ(take(), (Strings{"p:awake", "p:onEnable"}));
  frames(1);
  EXPECT_EQ(take(), (Strings{"p:start", "p:update"}));
}

TEST_F(Objects, ADisabledBehaviourWakesButStartsOnlyOnceEnabled) {
  auto& o = make("o");
  auto& p = probe(o, "p", [](LifeProbe& b) { b.setEnabled(false); });  // disabled before it is attached
  // Being disabled holds back onEnable and start but not awake, which depends only on the object
  // being active.
  EXPECT_EQ(take(), (Strings{"p:awake"}));
  frames(2);
  EXPECT_TRUE(take().empty());
  p.setEnabled(true);
  // Each switch reports at once, even before start has run, yet the toggling must still lead to
  // just one start.
  p.setEnabled(false);
  p.setEnabled(true);
  EXPECT_EQ(take(), (Strings{"p:onEnable", "p:onDisable", "p:onEnable"}));
  frames(1);
  EXPECT_EQ(take(), (Strings{"p:start", "p:update"}));
}

TEST_F(Objects, DeactivatingAParentDisablesItsBehavioursTopDown) {
  auto& parent = make("parent");
  probe(parent, "parent");
  auto& child = make("child", &parent);
  probe(child, "child");
  frames(1);
  take();
  parent.setActive(false);
  EXPECT_EQ(take(), (Strings{"parent:onDisable", "child:onDisable"}));
  // The child is already inactive through its parent, so clearing its own flag logs nothing; it
  // does keep the child off when the parent returns.
  child.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(take(), (Strings{"parent:onEnable"}));
  child.setActive(true);
  EXPECT_EQ(take(), (Strings{"child:onEnable"}));
}

TEST_F(Objects, ABehaviourAddedDuringAnUpdateStartsBeforeItsOwnFirstUpdateNextFrame) {
  auto& o = make("spawner");
  probe(o, "spawner", [&](LifeProbe& p) {
    // The flag lives inside the mutable lambda and lasts from frame to frame; without it every
    // update would spawn another object.
    p.onUpdate = [&, done = false]() mutable {
      if (done) return;
      done = true;
      probe(make("spawned"), "new");
    };
  });
  frames(1);
  EXPECT_EQ(take(), (Strings{"spawner:awake", "spawner:onEnable", "spawner:start", "spawner:update", "new:awake", "new:onEnable"}));
  frames(1);
  // Pending starts run before any update of the frame, so "new:start" comes ahead of the older
  // spawner's update.
  EXPECT_EQ(take(), (Strings{"new:start", "spawner:update", "new:update"}));
}

TEST_F(Objects, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& target = make("target");
  auto& child = make("child", &target);
  probe(target, "target");
  probe(child, "child");
  auto& killer = make("killer");
  Ref<GameObject> ref = &target, childRef = &child;
  bool reachableAfterDestroy = false;
  probe(killer, "killer", [&](LifeProbe& p) {
    p.onUpdate = [&] {
      if (!ref) return;
      ref->destroy();
      // Asking twice must still give a single onDisable and onDestroy, which the hook lists below
      // check.
      ref->destroy();
      // For the rest of the frame the handle still resolves and the child is still attached; only
      // the request is visible.
      reachableAfterDestroy = ref && ref->destroyRequested() && ref->childCount() == 1;
    };
  });
  frames(1);
  EXPECT_TRUE(reachableAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine().find("target"), nullptr);
  const Strings all = take();
  // The log is split by id because only the order within each object is checked, not how the two
  // interleave.
  for (std::string id : {"target", "child"}) {
    Strings hooks;
    for (auto& e : all)
      if (e.rfind(id + ":", 0) == 0) hooks.push_back(e.substr(id.size() + 1));
    EXPECT_EQ(hooks, (Strings{"awake", "onEnable", "start", "update", "onDisable", "onDestroy"})) << id;
  }
  try {
    ref->name = "x";
    ADD_FAILURE() << "a destroyed object's handle did not fault";
  } catch (const ScriptFault& f) {
    EXPECT_NE(std::string(f.what()).find("destroyed"), std::string::npos) << f.what();
  }
}

TEST_F(Objects, AHandleKnowsItsSlotWasReused) {
  auto& old = make("old");
  Ref<GameObject> ref = &old;
  const uint32_t slot = old.slot();
  old.destroy();
  frames(1);
  auto& fresh = make("fresh");
  // An ASSERT, because unless the slot is reused the checks after it prove nothing about stale
  // handles.
  ASSERT_EQ(fresh.slot(), slot);
  EXPECT_FALSE(ref);
  // A stale handle tests false like an empty one, but empty() tells them apart, as do their
  // faults: "destroyed" for one, "missing" for the other.
  EXPECT_FALSE(ref.empty());
  Ref<GameObject> freshRef = &fresh;
  EXPECT_FALSE(freshRef == ref);
  EXPECT_EQ(freshRef.get(), &fresh);

  Ref<GameObject> none;
  try {
    none->name = "x";
    ADD_FAILURE() << "an empty handle did not fault";
  } catch (const ScriptFault& f) {
    EXPECT_NE(std::string(f.what()).find("missing"), std::string::npos) << f.what();
  }
  platform::List<int> list{1, 2};
  EXPECT_EQ(list.at(1), 2);
  EXPECT_THROW(list.at(2), ScriptFault);
  EXPECT_THROW(list.at(-1), ScriptFault);
}

TEST_F(Objects, ARemovedBehaviourStopsAtOnceAndGoesAtTheEndOfTheFrame) {
  auto& o = make("o");
  auto& p = probe(o, "p");
  frames(1);
  take();
  o.removeComponent(p);
  EXPECT_EQ(take(), (Strings{"p:onDisable"}));
  // Lookup must stop finding the probe at once, although its onDestroy is still to come at the end
  // of the frame.
  EXPECT_EQ(o.getComponent<LifeProbe>(), nullptr);
  frames(1);
  EXPECT_EQ(take(), (Strings{"p:onDestroy"}));
  EXPECT_TRUE(o.components().empty());
  EXPECT_FALSE(o.destroyRequested());
}

TEST_F(Objects, ABehaviourThatNeverJoinedAnObjectCanBeDroppedSafely) {
  const platform::ClassInfo* info = platform::registry().find("LifeProbe");
  ASSERT_NE(info, nullptr);
  auto made = info->create();
  // No object owns this behaviour, so switching it off and deleting it must both work without
  // reaching for one.
  static_cast<platform::Behaviour&>(*made).setEnabled(false);
  made.reset();
  SUCCEED();
}

TEST_F(Objects, ADestroyAskedForWhileTheSceneIsSwitchedStillHappens) {
  // Accepts every scene name, so load("next") goes ahead and the builder supplies a single root
  // object.
  engine().scenes().exists = [](const std::string&) { return true; };
  engine().scenes().setBuilder([](platform::Engine& e, const std::string&, std::vector<std::unique_ptr<GameObject>>& roots,
                                  std::string&) {
    roots.push_back(std::make_unique<GameObject>(e, "next"));
    return true;
  });
  auto& keeper = make("keeper");
  keeper.dontDestroyOnLoad();
  Ref<GameObject> keeperRef = &keeper;
  // When the old scene goes, its panel takes the persistent keeper with it.
  auto& panel = make("panel");
  struct OnGone : platform::Behaviour {
    Ref<GameObject> victim;
    const char* typeName() const override { return "OnGone"; }
   protected:
    void onDestroy() override { victim->destroy(); }
  };
  platform::registerBehaviour<OnGone>("OnGone");
  panel.addComponent<OnGone>().victim = keeperRef;
  engine().scenes().load("next");
  // This frame makes the switch: the panel goes, and its onDestroy asks for the keeper's end in
  // the middle of it. The next frame is the latest by which that request must be honoured.
  engine().frame(0.02f);
  EXPECT_NE(engine().find("next"), nullptr);
  engine().frame(0.02f);
  EXPECT_FALSE(keeperRef) << "the destroy asked for during the switch was dropped";
}

TEST_F(Objects, ParseIntAcceptsWholeDecimalIntegersOnly) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied.
  struct Good { const char* text; int value; } good[] = {
      {"5", 5}, {"-3", -3}, {"+7", 7}, {"007", 7}, {" 12 ", 12}, {"\t4\n", 4}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (auto g : good) EXPECT_EQ(platform::parseInt(g.text), g.value) << '"' << g.text << '"';
  // The long numbers lie one beyond each end of the int range, and far beyond it; they must fault
  // rather than wrap or clamp.
  for (const char* bad : {"", " ", "abc", "1.5", "12a", "a12", "1 2", "-", "+", "0x10", "1e3", "2147483648", "-2147483649",
                          "99999999999999999999"}) {
    try {
      platform::parseInt(bad);
      ADD_FAILURE() << '"' << bad << "\" parsed";
    } catch (const ScriptFault& f) {
      EXPECT_NE(std::string(f.what()).find(bad), std::string::npos) << f.what();
    }
  }
}

TEST_F(Objects, QuaternionsAndEulerAnglesRoundTrip) {
  const Vec3 angles[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 315}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}, {300, 200, 5}, {45, 350, 170}};
  for (Vec3 a : angles) {
    const Vec3 back = platform::Quat::fromEuler(a).toEuler();
    for (auto [got, want] : {std::pair{back.x, a.x}, std::pair{back.y, a.y}, std::pair{back.z, a.z}}) {
      // Angles are compared around the circle: 359.9995 against 0 differs by 359.9995, and the
      // shorter way round is 0.0005, which passes.
      float d = std::fmod(std::fabs(got - want), 360.0f);
      EXPECT_LT(std::min(d, 360 - d), 1e-3) << a.x << "," << a.y << "," << a.z << " came back as " << back.x << ","
                                            << back.y << "," << back.z;
    }
  }
  const platform::Quat q = platform::Quat::fromEuler({0, 0, 90});
  // A quaternion holds the half angle, so 90° about z gives sin 45° in z and cos 45° in w, both
  // the square root of 0.5.
  EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-6);
  EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6);
  EXPECT_NEAR(q.x, 0, 1e-6);
  EXPECT_NEAR(q.y, 0, 1e-6);
  auto& o = make("o");
  o.setRotation(platform::Quat::fromEuler({0, 0, 75}));
  EXPECT_NEAR(o.euler().z, 75, 1e-4);
}
