// The engine's bookkeeping kept in order as it was made to scale: contacts found through the
// broad phase are the pairs (and the order) that testing every pair gives; due calls keep their
// order; cached world maps follow every move; sequences and destroys keep their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/game_fixture.h"

#include "platform/physics.h"

namespace {

using platform::GameObject;
using platform::Vec3;
using Strings = std::vector<std::string>;

class Probe : public platform::Behaviour {
 public:
  Strings* log = nullptr;
  std::string id;
  static void describe(platform::ClassBuilder<Probe>& c) {
    c.op("Note", &Probe::Note).op("NoteAndCallAgain", &Probe::NoteAndCallAgain).op("Cancel", &Probe::Cancel);
  }
  void Note(std::string s) { log->push_back(s); }
  void NoteAndCallAgain(std::string s) {
    log->push_back(s);
    engine().callLater(*this, "Note", 0, platform::Arg(s + " again"));
  }
  void Cancel() { engine().cancelCalls(*this, "Note"); }
  platform::Sequence napThenNote(std::string s) {
    co_await platform::wait(0.05f);
    log->push_back(s);
  }

 protected:
  void onTriggerEnter(GameObject& o) override { log->push_back(id + " enter " + o.name); }
  void onTriggerStay(GameObject& o) override { log->push_back(id + " stay " + o.name); }
  void onTriggerExit(GameObject& o) override { log->push_back(id + " exit " + o.name); }
  void onDestroy() override {
    if (log) log->push_back(id + " destroyed");
  }
};

class Scaling : public GameTest {
 protected:
  Scaling() { platform::registerBehaviour<Probe>("PerfProbe"); }
  Probe& probe(GameObject& o, const std::string& id) {
    return add<Probe>(o, "PerfProbe", [&](Probe& p) {
      p.log = &log;
      p.id = id;
    });
  }
  Strings log;
};

// What a step's messages must be, worked out by testing every pair of areas in tree order: the
// contacts as they were sent before the broad phase.
struct Oracle {
  struct Contact {
    const platform::TriggerArea *a, *b;
  };
  std::vector<Contact> previous;

  static const GameObject* bodyOf(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
      if (a->getComponent<platform::PhysicsBody>()) return a;
    return nullptr;
  }

  Strings step(platform::Engine& e) {
    std::vector<const platform::TriggerArea*> areas;
    e.forEachObject([&](GameObject& o) {
      if (o.destroyRequested() || !o.activeInHierarchy()) return;
      for (auto& c : o.components())
        if (auto* a = dynamic_cast<const platform::TriggerArea*>(c.get()); a && a->enabled() && !a->removed()) {
          platform::AreaShape s;
          if (platform::prepareArea(*a, s)) areas.push_back(a);
        }
    });
    std::vector<Contact> now;
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const GameObject &oi = areas[i]->gameObject(), &oj = areas[j]->gameObject();
        const GameObject *bi = bodyOf(oi), *bj = bodyOf(oj);
        if ((!bi && !bj) || bi == bj || &oi == &oj) continue;
        if (platform::areasOverlap(*areas[i], *areas[j])) now.push_back({areas[i], areas[j]});
      }
    const auto same = [](const Contact& x, const Contact& y) {
      return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    Strings out;
    // Both sides hear of it, the first area's object first; an inactive object hears nothing.
    const auto both = [&](const Contact& c, const char* what) {
      const GameObject &a = c.a->gameObject(), &b = c.b->gameObject();
      if (a.activeInHierarchy()) out.push_back(a.name + " " + what + " " + b.name);
      if (b.activeInHierarchy()) out.push_back(b.name + " " + what + " " + a.name);
    };
    for (auto& c : previous)
      if (std::none_of(now.begin(), now.end(), [&](auto& k) { return same(k, c); })) both(c, "exit");
    for (auto& c : now)
      both(c, std::any_of(previous.begin(), previous.end(), [&](auto& k) { return same(k, c); }) ? "stay" : "enter");
    previous = now;
    return out;
  }
};

TEST_F(Scaling, ContactsAreThePairsAndTheOrderThatTestingEveryPairGives) {
  // A crowd of boxes and circles, turned, scaled and mirrored, some carried by bodies (a few
  // through a parent that has the body), moving about for many steps: every enter, stay and exit
  // must come out as the all-pairs test sends them, in the same order.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-4, 4), turn(0, 360), size(0.3f, 1.6f);
  std::vector<GameObject*> movers;
  for (int i = 0; i < 24; ++i) {
    auto& carrier = make("carrier" + std::to_string(i));
    carrier.addComponent<platform::PhysicsBody>().gravityScale = 0;
    carrier.setPosition({at(rng), at(rng), 0});
    movers.push_back(&carrier);
    if (i % 6 == 0) {  // two areas on one body never touch each other
      auto& part = make("part" + std::to_string(i), &carrier);
      part.setLocalPosition({0.3f, 0, 0});
      part.addComponent<platform::CircleArea>().radius = 0.4f;
      probe(part, part.name);
    }
  }
  for (int i = 0; i < 160; ++i) {
    auto& o = make("area" + std::to_string(i));
    o.setPosition({at(rng), at(rng), 0});
    o.setLocalEuler({0, 0, turn(rng)});
    o.setLocalScale({i % 7 == 0 ? -size(rng) : size(rng), size(rng), 1});
    if (i % 3) o.addComponent<platform::BoxArea>().size = {size(rng), size(rng)};
    else o.addComponent<platform::CircleArea>().radius = size(rng) / 2;
    if (i % 11 == 0) o.addComponent<platform::PhysicsBody>().gravityScale = 0;
    if (i % 5 == 0) movers.push_back(&o);
  }
  for (auto* m : movers) {
    if (!m->getComponent<platform::TriggerArea>() && m->name.rfind("carrier", 0) == 0)
      m->addComponent<platform::BoxArea>().size = {0.8f, 0.5f};
  }
  engine().forEachObject([&](GameObject& o) {
    if (o.getComponent<platform::TriggerArea>() && !o.getComponent<Probe>()) probe(o, o.name);
  });
  frames(1);  // awake and start; a sixtieth of a second runs no physics step yet
  ASSERT_TRUE(log.empty());
  Oracle oracle;
  std::uniform_real_distribution<float> nudge(-0.4f, 0.4f);
  int contacts = 0;
  for (int step = 0; step < 40; ++step) {
    for (auto* m : movers) {
      Vec3 p = m->position();
      m->setPosition({std::clamp(p.x + nudge(rng), -4.5f, 4.5f), std::clamp(p.y + nudge(rng), -4.5f, 4.5f), 0});
      m->rotateZ(9);
    }
    if (step == 20) movers[3]->setActive(false);  // an area that goes quiet exits
    if (step == 30) movers[3]->setActive(true);
    const Strings want = oracle.step(engine());
    contacts += static_cast<int>(oracle.previous.size());
    engine().frame(platform::Engine::kFixedStep);
    ASSERT_EQ(log, want) << "step " << step;
    log.clear();
  }
  EXPECT_GT(contacts, 100);  // the crowd did touch, so the comparison meant something
}

TEST_F(Scaling, DueCallsRunInDueOrderThenCallOrderAndWhatTheyAddWaits) {
  auto& o = make("caller");
  auto& p = probe(o, "p");
  frames(1);
  struct Call { const char* text; float delay; } calls[] = {
      {"c 0.05", 0.05f}, {"a 0.01 first", 0.01f}, {"b 0.03", 0.03f}, {"a 0.01 second", 0.01f}, {"late 1.0", 1.0f},
  };
  for (auto& c : calls) engine().callLater(p, "Note", c.delay, platform::Arg(std::string(c.text)));
  engine().callLater(p, "NoteAndCallAgain", 0.02f, platform::Arg(std::string("d 0.02")));
  run(0.1);
  EXPECT_EQ(log, (Strings{"a 0.01 first", "a 0.01 second", "d 0.02", "b 0.03", "d 0.02 again", "c 0.05"}));
  log.clear();
  // A cancel made by a due call reaches the calls not yet due, not those due with it.
  engine().callLater(p, "Cancel", 0.01f);
  engine().callLater(p, "Note", 0.01f, platform::Arg(std::string("due with the cancel")));
  frames(1);
  run(2);
  EXPECT_EQ(log, (Strings{"due with the cancel"}));  // "late 1.0" was cancelled
}

TEST_F(Scaling, CachedWorldMapsFollowEveryMoveOfAnAncestor) {
  // A chain with a side branch; after each kind of change, every object's world map must equal
  // the one composed afresh from the local maps.
  std::vector<GameObject*> chain;
  GameObject* parent = nullptr;
  for (int i = 0; i < 6; ++i) {
    auto& o = make("link" + std::to_string(i), parent);
    o.setLocalPosition({1, 0.5f, 0.1f});
    o.setLocalEuler({0, 0, 15});
    chain.push_back(&o);
    parent = &o;
  }
  auto& branch = make("branch", chain[2]);
  branch.setLocalPosition({0, 2, 0});
  auto& other = make("other");
  other.setPosition({5, 5, 0});
  other.setLocalScale({2, 2, 1});
  const auto fresh = [](const GameObject& o) {
    platform::Affine m = o.localMatrix();
    for (const GameObject* a = o.parent(); a; a = a->parent()) m = a->localMatrix().then(m);
    return m;
  };
  const auto check = [&](const char* after) {
    for (const GameObject* o : {chain[0], chain[1], chain[2], chain[3], chain[4], chain[5], &branch, &other}) {
      const platform::Affine c = o->localToWorld(), f = fresh(*o);
      for (auto [x, y] : {std::pair{c.m00, f.m00}, {c.m01, f.m01}, {c.m10, f.m10}, {c.m11, f.m11}, {c.tx, f.tx},
                          {c.ty, f.ty}, {c.sz, f.sz}, {c.tz, f.tz}})
        ASSERT_NEAR(x, y, 1e-4f) << o->name << " after " << after;
      const Vec3 p = o->position(), q = f.apply({0, 0, 0});
      ASSERT_NEAR(p.x, q.x, 1e-4f) << o->name << " after " << after;
      ASSERT_NEAR(p.y, q.y, 1e-4f) << o->name << " after " << after;
    }
  };
  check("building");
  chain[0]->setLocalPosition({-3, 1, 0});
  check("the top moved");
  chain[1]->setLocalScale({1.5f, -0.5f, 1});
  check("a middle link was scaled and mirrored");
  chain[2]->rotateZ(40);
  check("a middle link turned");
  chain[3]->setParent(&other);
  check("the lower chain moved under another object");
  branch.setParent(nullptr);
  check("the branch went to the top level");
  other.setPosition({-1, -2, 0});
  check("the new parent moved");
  chain[4]->setPosition({0.5f, 0.25f, 0});
  chain[4]->setEuler({0, 0, 90});
  check("a world move and turn");
}

TEST_F(Scaling, SequencesStopAndCountPerOwnerAmongMany) {
  std::vector<Probe*> owners;
  for (int i = 0; i < 50; ++i) owners.push_back(&probe(make("o" + std::to_string(i)), "o" + std::to_string(i)));
  frames(1);
  for (int i = 0; i < 50; ++i)
    for (int k = 0; k < 3; ++k)
      owners[static_cast<size_t>(i)]->startSequence(k == 2 ? "other" : "nap",
                                                    owners[static_cast<size_t>(i)]->napThenNote(
                                                        "o" + std::to_string(i) + (k == 2 ? " other" : " nap")));
  EXPECT_EQ(engine().scheduler().count(*owners[7], "nap"), 2);
  EXPECT_EQ(engine().scheduler().count(*owners[7]), 3);
  owners[7]->stopSequence("nap");
  owners[9]->stopAllSequences();
  EXPECT_EQ(engine().scheduler().count(*owners[7], "nap"), 0);
  EXPECT_EQ(engine().scheduler().count(*owners[7]), 1);
  EXPECT_EQ(engine().scheduler().count(*owners[9]), 0);
  run(0.1);
  EXPECT_EQ(log.size(), 150u - 2 - 3);
  // They finished in the order they were started, less the stopped ones.
  EXPECT_EQ(log[0], "o0 nap");
  EXPECT_EQ(log[20], "o6 other");
  EXPECT_EQ(log[21], "o7 other");
  EXPECT_EQ(log[22], "o8 nap");
  EXPECT_EQ(engine().scheduler().size(), 0u);
}

TEST_F(Scaling, ManyTopLevelObjectsGoInOneFrameInTheOrderAsked) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 40; ++i) {
    auto& o = make("t" + std::to_string(i));
    probe(o, o.name);
    objects.push_back(&o);
  }
  frames(1);
  // Every third, asked for from the back; the rest keep their places.
  Strings want;
  for (int i = 39; i >= 0; i -= 3) {
    objects[static_cast<size_t>(i)]->destroy();
    want.push_back("t" + std::to_string(i) + " destroyed");
  }
  frames(1);
  EXPECT_EQ(log, want);
  Strings left, wantLeft;
  for (auto& r : engine().sceneRoots()) left.push_back(r->name);
  for (int i = 0; i < 40; ++i)
    if ((39 - i) % 3 != 0) wantLeft.push_back("t" + std::to_string(i));
  EXPECT_EQ(left, wantLeft);
}

}  // namespace

namespace {

// The main camera as a walk of the whole tree finds it: the camera of the first object named
// "Main Camera", else the first camera at all.
platform::Camera* cameraByWalk(const platform::Engine& e) {
  platform::Camera *named = nullptr, *first = nullptr;
  e.forEachObject([&](GameObject& o) {
    auto* c = o.getComponent<platform::Camera>();
    if (!c || named) return;
    if (!first) first = c;
    if (o.name == "Main Camera") named = c;
  });
  return named ? named : first;
}

TEST_F(Scaling, TheMainCameraFollowsEveryChangeOfTheTreeAndOfNames) {
  auto& a = engine().createObject("a");
  auto& b = engine().createObject("b");
  auto& holder = engine().createObject("holder");
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  platform::Camera* late = nullptr;
  const std::vector<Change> changes = {
      {"no camera yet", [] {}},
      {"a camera on b", [&] { b.addComponent<platform::Camera>(); }},
      {"an earlier camera on a", [&] { a.addComponent<platform::Camera>(); }},
      {"b renamed Main Camera", [&] { b.name = "Main Camera"; }},
      {"a renamed Main Camera too: the first wins", [&] { a.name = "Main Camera"; }},
      {"a's camera removed", [&] { a.removeComponent(*a.getComponent<platform::Camera>()); }},
      {"the frame purges it", [&] { engine().frame(1.0f / 60); }},
      {"a camera on a child of holder", [&] { late = &engine().createObject("Main Camera", &holder).addComponent<platform::Camera>(); }},
      {"b renamed back", [&] { b.name = "b"; }},
      {"holder moved before b in the tree", [&] { b.setParent(&holder, false); }},
      {"holder kept across loads", [&] { b.setParent(nullptr, false); holder.dontDestroyOnLoad(); }},
      {"holder's child gone", [&] { late->gameObject().destroy(); engine().frame(1.0f / 60); }},
      {"b gone", [&] { b.destroy(); engine().frame(1.0f / 60); }},
  };
  for (auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(engine().mainCamera(), cameraByWalk(engine()));
    EXPECT_EQ(engine().mainCamera(), cameraByWalk(engine()));  // asked again, unchanged
  }
  EXPECT_EQ(engine().mainCamera(), nullptr);
}

}  // namespace
