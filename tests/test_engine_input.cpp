// Pointer dispatch (UI hit targets, buttons, press/drag/release on trigger areas) and trigger
// contacts between areas.
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

using platform::BoxArea;
using platform::CircleArea;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

using Strings = std::vector<std::string>;

// Writes "id:event" (pointer events with "@frame") into a log owned by the test.
class InputProbe : public platform::Behaviour {
 public:
  // Points at the fixture's vector and is not owned here. It must be set before the first event or
  // click, because note() dereferences it without a check.
  Strings* log = nullptr;
  std::string id;

  // Asks the engine for the pressed element while the click is being handled, so one entry proves
  // both the bound argument and the source: a press on button "7" bound with 7 logs "c:clicked7 on
  // 7".
  void clicked(int v) {
    GameObject* e = engine().pressedElement();
    note("clicked" + std::to_string(v) + " on " + (e ? e->name : "nothing"));
  }
  // Exposes the method under the string that Pointer::button() puts in its Binding; the two
  // spellings must stay equal or the buttons no longer reach it.
  static void describe(platform::ClassBuilder<InputProbe>& c) { c.op("clicked", &InputProbe::clicked); }

 protected:
  void onPress() override { noteAt("press"); }
  void onDrag() override { noteAt("drag"); }
  void onRelease() override { noteAt("release"); }
  void onTriggerEnter(GameObject& o) override { note("enter " + o.name); }
  void onTriggerStay(GameObject& o) override { note("stay " + o.name); }
  void onTriggerExit(GameObject& o) override { note("exit " + o.name); }

 private:
  void note(const std::string& s) { log->push_back(id + ":" + s); }
  // The frame number lets a test pin an event to an exact frame. Contact events go through note()
  // without it, so their tests compare only which events arrived.
  void noteAt(const std::string& s) { note(s + "@" + std::to_string(engine().frameCount())); }
};

class Pointer : public GameTest {
 protected:
  // Registration comes before any test body runs, because probe() adds the behaviour by this name.
  Pointer() { platform::registerBehaviour<InputProbe>("InputProbe"); }
  InputProbe& probe(GameObject& o, const std::string& id) {
    return add<InputProbe>(o, "InputProbe", [&](InputProbe& p) {
      p.log = &log;
      p.id = id;
    });
  }
  // A UI picture of 1 × 1 world units (100 local units under a 0.01 scale).
  GameObject& image(const std::string& name, Vec3 at, int order = 100, GameObject* parent = nullptr) {
    // Two pictures closer than one unit on both axes overlap, which the hit-order cases rely on:
    // at x = 0.2 and x = -0.2 both cover the origin, since each reaches 0.5 to either side.
    auto& o = make(name, parent);
    o.setPosition(at);
    o.setLocalScale({0.01f, 0.01f, 1});
    o.addComponent<platform::RectTransform>();
    o.addComponent<platform::Image>().sortingOrder = order;
    return o;
  }
  GameObject& button(const std::string& name, Vec3 at, GameObject& target, int arg, int order = 100,
                     GameObject* parent = nullptr) {
    auto& o = image(name, at, order, parent);
    // The binding names its receiver by object, class and operation, so the target needs an
    // InputProbe of its own; tests call probe(controller, ...) for that.
    platform::Binding b;
    b.target = &target;
    b.className = "InputProbe";
    b.op = "clicked";
    b.argKind = platform::Binding::ArgKind::integer;
    b.intArg = arg;
    o.addComponent<platform::Button>().onClick.push_back(b);
    return o;
  }
  // A world object with a 1 × 1 trigger box.
  GameObject& touchable(const std::string& name, Vec3 at, int order = 0) {
    auto& o = make(name);
    o.setPosition(at);
    o.addComponent<BoxArea>();
    o.addComponent<platform::SpriteRenderer>().sortingOrder = order;
    probe(o, name);
    return o;
  }
  // These take world points and convert them to screen points, so tests can use the same
  // coordinates for objects and finger. The events they cause are seen once a frame has run.
  void down(Vec3 w) { engine().input().pointerDown(screenOf(w)); }
  void move(Vec3 w) { engine().input().pointerMove(screenOf(w)); }
  void up(Vec3 w) { engine().input().pointerUp(screenOf(w)); }
  void frame() { engine().frame(1.0f / 60); }
  // A tap spends two frames, one for the press and one for the release, so each tap moves the
  // expected frame numbers on by two.
  void tap(Vec3 w) {
    down(w);
    frame();
    up(w);
    frame();
  }
  // Hands over the log and leaves it empty, so the next check sees only events that came after
  // this call.
  Strings take() { return std::exchange(log, {}); }
  Strings log;
};

}  // namespace

TEST_F(Pointer, TheTopmostUiTargetTakesThePress) {
  struct Case { int orderA; float zA; int orderB; float zB; const char* want; } cases[] = {
      {5, 0, 3, 0, "A"},   // higher sorting order
      {3, 0, 5, 0, "B"},
      {4, -1, 4, 0, "A"},  // same order: nearer the camera
      {4, 0, 4, -1, "B"},
      {4, 0, 4, 0, "B"},   // all equal: the later one
      {6, 5, 4, -5, "A"},  // order goes before depth
  };
  for (auto c : cases) {
    // Both pictures hang under one root so that a single destroy() clears the case.
    auto& root = make("case");
    image("A", {0.2f, 0, c.zA}, c.orderA, &root);
    image("B", {-0.2f, 0, c.zB}, c.orderB, &root);
    // The direct query and the real press below must agree on the winner; here the query runs
    // before any frame has seen the new pictures.
    GameObject* hit = engine().uiHitAt({0, 0, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, c.want) << c.orderA << "/" << c.zA << " vs " << c.orderB << "/" << c.zB;
    down({0, 0, 0});
    frame();
    ASSERT_NE(engine().pressedElement(), nullptr);
    EXPECT_EQ(engine().pressedElement()->name, c.want);
    up({0, 0, 0});
    frame();
    root.destroy();
    // Lets the destroyed root go before the next case builds pictures on the same spot; leftovers
    // could win the hit.
    frame();
  }
}

TEST_F(Pointer, AButtonClicksOnReleaseOverItselfWithItAsThePressedElement) {
  auto& controller = make("controller");
  probe(controller, "c");
  auto& seven = button("7", {0, 0, 0}, controller, 7);
  button("8", {3, 0, 0}, controller, 8);
  auto* b = seven.getComponent<platform::Button>();

  down({0, 0, 0});
  frame();
  EXPECT_TRUE(b->pressedNow);
  EXPECT_TRUE(take().empty()) << "a click runs on release, not on press";
  up({0.3f, 0.3f, 0});  // still inside
  frame();
  EXPECT_FALSE(b->pressedNow);
  EXPECT_EQ(take(), Strings{"c:clicked7 on 7"});

  // Button 7 covers x from -0.5 to 0.5 and button 8 from 2.5 to 3.5, so x = 1.5 lies on neither. A
  // click needs press and release on the same button, and each row breaks that in a different way.
  struct Case { const char* name; Vec3 press, release; } misses[] = {
      {"dragged off", {0, 0, 0}, {1.5f, 0, 0}},
      {"released on another button", {0, 0, 0}, {3, 0, 0}},
      {"pressed elsewhere", {1.5f, 0, 0}, {0, 0, 0}},
  };
  for (auto m : misses) {
    down(m.press);
    frame();
    move(m.release);
    frame();
    up(m.release);
    frame();
    EXPECT_TRUE(take().empty()) << m.name;
  }
}


TEST_F(Pointer, AButtonShrunkToNothingCoversNoPoint) {
  // A play button popping in from scale 0 in a far corner must not take a press meant for a
  // level button in the middle of the screen.
  auto& controller = make("controller");
  probe(controller, "c");
  button("level", {0, 0, 0}, controller, 1, 100);
  auto& play = button("play", {6, -3, 0}, controller, 2, 120);
  // Covers both axes at zero and each axis alone, as a single flat axis already leaves no area to
  // hit. The higher order, 120 against 100, means the play button would win any point it wrongly
  // claimed.
  for (Vec3 s : {Vec3{0, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
    play.setLocalScale(s);
    EXPECT_EQ(engine().uiHitAt({6, -3, 0}), nullptr);
    tap({0, 0, 0});
    EXPECT_EQ(take(), Strings{"c:clicked1 on level"});
  }
  // 100 local units at 0.001 give 0.1 world units, so the button spans about 5.95 to 6.05 in x and
  // stays far from the origin.
  play.setLocalScale({0.001f, 0.001f, 1});  // tiny but whole: only its own few points
  EXPECT_EQ(engine().uiHitAt({0, 0, 0})->name, "level");
}
TEST_F(Pointer, CanvasGroupsDecideWhatIsHitAndWhatMayBeUsed) {
  struct Case {
    const char* name;
    bool blocks, interactable, innerIgnoresParent;
    const char* pressed;
    bool clicks;
  } cases[] = {
      {"plain", true, true, false, "button", true},
      {"not blocking", false, true, false, "below", false},
      {"not interactable", true, false, false, "button", false},
      {"inner group ignores the outer", false, false, true, "button", true},
  };
  // An outer group that does not block lets the press fall through to the picture at order 50. One
  // that is merely not interactable still has its button take the press, but the button neither
  // lights nor clicks. With ignoreParentGroups on the button's own group, both outer flags being
  // off changes nothing.
  for (auto c : cases) {
    auto& root = make("case");
    auto& controller = make("controller", &root);
    probe(controller, "c");
    image("below", {0, 0, 0}, 50, &root);
    auto& panel = make("panel", &root);
    auto& group = panel.addComponent<platform::CanvasGroup>();
    group.blocksRaycasts = c.blocks;
    group.interactable = c.interactable;
    auto& btn = button("button", {0, 0, 0}, controller, 1, 100, &panel);
    if (c.innerIgnoresParent) btn.addComponent<platform::CanvasGroup>().ignoreParentGroups = true;
    down({0, 0, 0});
    frame();
    ASSERT_NE(engine().pressedElement(), nullptr) << c.name;
    EXPECT_EQ(engine().pressedElement()->name, c.pressed) << c.name;
    EXPECT_EQ(btn.getComponent<platform::Button>()->pressedNow, c.clicks) << c.name;
    up({0, 0, 0});
    frame();
    EXPECT_EQ(take().size(), c.clicks ? 1u : 0u) << c.name;
    root.destroy();
    frame();
  }
}

TEST_F(Pointer, ANonInteractableButtonNeitherLightsNorClicks) {
  auto& controller = make("controller");
  probe(controller, "c");
  auto& b = button("b", {0, 0, 0}, controller, 1);
  // The button still absorbs the press and becomes the pressed element, so nothing beneath it
  // would get the press; only the light and the click are held back.
  b.getComponent<platform::Button>()->interactable = false;
  down({0, 0, 0});
  frame();
  EXPECT_FALSE(b.getComponent<platform::Button>()->pressedNow);
  EXPECT_EQ(engine().pressedElement(), &b);
  up({0, 0, 0});
  frame();
  EXPECT_TRUE(take().empty());
}

TEST_F(Pointer, UiTargetsComeBeforeTriggerAreas) {
  // The area has sorting order 500 and the picture 1, which shows that the two kinds are not
  // ranked against each other by order.
  touchable("tool", {0, 0, 0}, 500);
  image("panel", {0, 0, 0}, 1);
  tap({0, 0, 0});
  EXPECT_TRUE(take().empty());
  // The tap has already been released here, so the pressed element outlives the release and stays
  // until another press replaces or clears it.
  EXPECT_EQ(engine().pressedElement()->name, "panel");
  tap({5, 0, 0});  // a press on nothing clears the pressed element
  EXPECT_EQ(engine().pressedElement(), nullptr);
}

TEST_F(Pointer, ATriggerAreaGetsPressThenADragEveryFrameThenRelease) {
  touchable("towel", {0, 0, 0});
  down({0, 0, 0});
  frame();  // 1
  // The box reaches only 0.5 from its centre, so (1, 1) is outside. Frame 3 has no new movement
  // and still brings a drag, while frame 4 brings the release in place of a drag.
  move({1, 1, 0});
  frame();  // 2: the finger left the area; the drag goes on
  frame();  // 3
  up({2, 2, 0});
  frame();  // 4
  frame();
  EXPECT_EQ(take(), (Strings{"towel:press@1", "towel:drag@2", "towel:drag@3", "towel:release@4"}));
}

TEST_F(Pointer, NoPressIsLostBetweenFrames) {
  touchable("towel", {0, 0, 0});
  // Down and up between two frames: press, then release on the next frame.
  down({0, 0, 0});
  up({0, 0, 0});
  frame();
  frame();
  // An idle frame: it shows that the short press is not repeated, and it makes the next frame
  // number 4.
  frame();
  EXPECT_EQ(take(), (Strings{"towel:press@1", "towel:release@2"}));
  // Up and down again between two frames: the first press is released before the second.
  down({0, 0, 0});
  frame();  // 4
  up({0, 0, 0});
  down({0, 0, 0});
  // Frame 5 is spent on releasing the first press, so the second press, although already made, is
  // delivered in frame 6 and its release in frame 7.
  frame();  // 5
  frame();  // 6
  up({0, 0, 0});
  frame();  // 7
  EXPECT_EQ(take(), (Strings{"towel:press@4", "towel:release@5", "towel:press@6", "towel:release@7"}));
}

TEST_F(Pointer, TheTopmostTriggerAreaTakesThePressAndOnlyLiveOnesCount) {
  auto& low = touchable("low", {0, 0, 0}, 1);
  auto& high = touchable("high", {0.3f, 0, 0}, 2);
  // At x = 0.1 both boxes are under the finger: low spans -0.5 to 0.5 and high spans -0.2 to 0.8.
  // Order 2 beats order 1.
  tap({0.1f, 0, 0});
  EXPECT_EQ(take(), (Strings{"high:press@1", "high:release@2"}));
  high.getComponent<BoxArea>()->setEnabled(false);
  tap({0.1f, 0, 0});
  EXPECT_EQ(take(), (Strings{"low:press@3", "low:release@4"}));
  // The area is switched back on first, so the next tap misses "high" only because its object is
  // inactive.
  high.getComponent<BoxArea>()->setEnabled(true);
  high.setActive(false);
  tap({0.1f, 0, 0});
  EXPECT_EQ(take(), (Strings{"low:press@5", "low:release@6"}));
  // Here the area stays enabled and only the behaviour is off.
  low.getComponent<InputProbe>()->setEnabled(false);
  tap({0.1f, 0, 0});
  EXPECT_TRUE(take().empty()) << "a disabled behaviour gets no pointer events";
}

// ---- Contacts ----

namespace {

class Contacts : public Pointer {
 protected:
  // Gravity is turned off on the body so that objects stay where a test puts them, however many
  // steps it runs.
  GameObject& box(const std::string& name, Vec3 at, bool body, Vec2 size = {1, 1}, GameObject* parent = nullptr) {
    auto& o = make(name, parent);
    o.setPosition(at);
    o.addComponent<BoxArea>().size = size;
    if (body) o.addComponent<platform::PhysicsBody>().gravityScale = 0;
    probe(o, name);
    return o;
  }
  // Each frame lasts one fixed step, so n counts physics steps as well as frames.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine().frame(platform::Engine::kFixedStep);
  }
  // Sorting keeps the checks independent of which side of a pair is told first.
  Strings sorted() {
    Strings s = take();
    std::sort(s.begin(), s.end());
    return s;
  }
};

}  // namespace

TEST_F(Contacts, EnterOnceStayOncePerStepThenExitToBothSides) {
  box("tool", {0, 0, 0}, true);
  auto& head = box("head", {0.5f, 0, 0}, false);
  step();
  EXPECT_EQ(sorted(), (Strings{"head:enter tool", "tool:enter head"}));
  step();
  EXPECT_EQ(sorted(), (Strings{"head:stay tool", "tool:stay head"}));
  engine().frame(0.1f);  // five steps in one frame
  const Strings stays = sorted();
  EXPECT_EQ(std::count(stays.begin(), stays.end(), "tool:stay head"), 5);
  EXPECT_EQ(std::count(stays.begin(), stays.end(), "head:stay tool"), 5);
  // Five steps times two sides; the total rules out a stray enter or exit among the stays.
  EXPECT_EQ(stays.size(), 10u);
  head.setPosition({3, 0, 0});
  step();
  EXPECT_EQ(sorted(), (Strings{"head:exit tool", "tool:exit head"}));
  step(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(Contacts, APairNeedsABodyOnOneSideOrAboveIt) {
  struct Case { const char* name; bool bodyA, bodyB, bodyAboveA; bool touch; } cases[] = {
      {"no body", false, false, false, false}, {"body on A", true, false, false, true},
      {"body on B", false, true, false, true}, {"both", true, true, false, true},
      {"body on A's parent", false, false, true, true},
  };
  for (auto c : cases) {
    auto& holder = make("holder");
    if (c.bodyAboveA) holder.addComponent<platform::PhysicsBody>();
    box("A", {0, 0, 0}, c.bodyA, {1, 1}, &holder);
    auto& b = box("B", {0.5f, 0, 0}, c.bodyB);
    step();
    // A new contact logs one enter on each side, hence two entries or none.
    EXPECT_EQ(take().size(), c.touch ? 2u : 0u) << c.name;
    holder.destroy();
    b.destroy();
    step();
    // Throws away whatever the teardown logged, such as the exit of a touching pair, so it does
    // not count in the next case.
    take();
  }
}

TEST_F(Contacts, AreasOfOneBodyDoNotTouchEachOther) {
  auto& tool = make("tool");
  tool.addComponent<platform::PhysicsBody>();
  box("tip", {0, 0, 0}, false, {1, 1}, &tool);
  box("handle", {0.5f, 0, 0}, false, {1, 1}, &tool);
  step(2);
  EXPECT_TRUE(take().empty());
  // The new box has no body and overlaps both parts of the tool, so it enters with each of them.
  // The list below has no entry between "tip" and "handle", though they overlap too.
  box("head", {0.25f, 0, 0}, false);
  step();
  EXPECT_EQ(sorted(), (Strings{"handle:enter head", "head:enter handle", "head:enter tip", "tip:enter head"}));
}

TEST_F(Contacts, DisabledAreasAndInactiveObjectsDoNotTouch) {
  auto& tool = box("tool", {0, 0, 0}, true);
  auto& head = box("head", {0.5f, 0, 0}, false);
  head.getComponent<BoxArea>()->setEnabled(false);
  step(2);
  EXPECT_TRUE(take().empty());
  head.getComponent<BoxArea>()->setEnabled(true);
  step();
  EXPECT_EQ(sorted(), (Strings{"head:enter tool", "tool:enter head"}));
  head.getComponent<BoxArea>()->setEnabled(false);
  step();
  EXPECT_EQ(sorted(), (Strings{"head:exit tool", "tool:exit head"})) << "switching an area off ends its contacts";
  head.getComponent<BoxArea>()->setEnabled(true);
  // No step runs between enabling the head and deactivating the tool, so the pair never gets the
  // chance to meet again. The earlier contact has already ended, so no exit is due either.
  tool.setActive(false);
  step(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(Contacts, RemovingAnAreaEndsItsContactsOnBothSides) {
  box("tool", {0, 0, 0}, true);
  auto& head = box("head", {0.5f, 0, 0}, false);
  step();
  take();
  head.removeComponent(*head.getComponent<BoxArea>());
  engine().frame(0.001f);  // the area goes at the end of a frame without a physics step
  // Both objects are still alive, so both sides hear the exit, although the area itself is gone by
  // now.
  step();
  EXPECT_EQ(sorted(), (Strings{"head:exit tool", "tool:exit head"}));
  step();
  EXPECT_TRUE(take().empty());
}

TEST_F(Contacts, ADestroyedObjectEndsItsContactsWithoutACrash) {
  auto& tool = box("tool", {0, 0, 0}, true);
  box("head", {0.5f, 0, 0}, false);
  step();
  take();
  tool.destroy();
  engine().frame(0.001f);  // gone at the end of a frame without a physics step
  // Only the surviving side reports. The exit arrives within the frame that removes the object,
  // without waiting for a physics step.
  EXPECT_EQ(take(), Strings{"head:exit tool"});
  step(3);
  EXPECT_TRUE(take().empty());
}

namespace {
// Describes one area and the parent it hangs under. The position is in world space, while turn,
// scale and offset are local; the defaults give a 1 × 1 box at the origin.
struct Shape {
  bool circle = false;
  Vec2 size{1, 1};  // box size, or circle radius in x
  Vec3 at{};
  float turn = 0;
  Vec3 scale{1, 1, 1};
  Vec2 offset{};
  float parentTurn = 0;
  Vec3 parentScale{1, 1, 1};
};
}  // namespace

TEST_F(Contacts, ShapesOverlapExactlyAsTurnedAndScaled) {
  const Shape unit;
  const auto at = [](Shape s, Vec3 p) { s.at = p; return s; };
  const auto circle = [](float r, Vec3 p) { Shape s; s.circle = true; s.size = {r, r}; s.at = p; return s; };
  Shape thin;                 thin.size = {2, 0.2f};
  // Lying, the bar reaches only 0.1 up; upright it reaches 1. The small box at y = 0.8 spans 0.7
  // to 0.9, so only the upright bar meets it.
  Shape thinUp = thin;        thinUp.turn = 90;
  // Turned by 45 degrees, the corner reaches about 0.707 in x instead of 0.5. The other square at
  // 1.15 begins at 0.65, between the two.
  Shape diamond;              diamond.turn = 45;
  Shape big;                  big.scale = {3, 3, 1};
  // The parent stretches the length to 2 and then turns it upright, so the bar reaches 1 in y and
  // 0.1 in x. The small box 0.9 away begins at 0.8: a hit above, a miss beside.
  Shape bar;                  bar.size = {1, 0.2f}; bar.parentTurn = 90; bar.parentScale = {2, 1, 1};
  // The larger scale factor counts: radius 0.5 × 2 = 1, plus the other circle's 0.5, exceeds the
  // distance of 1.4. With the smaller factor the sum would be 1 and they would miss.
  Shape wide = circle(0.5f, {0, 0, 0}); wide.scale = {2, 1, 1};
  Shape tiny;                 tiny.size = {0.001f, 0.001f};
  Shape shifted;              shifted.offset = {2, 0};
  // The negative scale flips the offset too, moving the box centre from x = 2 to x = -2.
  Shape mirrored = shifted;   mirrored.scale = {-1, 1, 1};
  Shape small;                small.size = {0.2f, 0.2f};

  // For the corner rows, the box corner is at (0.5, 0.5). A centre at 0.7 is about 0.283 away,
  // within the radius of 0.3; one at 0.75 is about 0.354 away. A test on bounding boxes alone
  // would call both a touch.
  struct Case { const char* name; Shape a, b; bool touch; } cases[] = {
      {"apart", unit, at(unit, {1.2f, 0, 0}), false},
      {"overlapping", unit, at(unit, {0.9f, 0, 0}), true},
      {"a hair apart", unit, at(unit, {1.01f, 0, 0}), false},
      {"thin bar lying", thin, at(small, {0, 0.8f, 0}), false},
      {"thin bar turned upright", thinUp, at(small, {0, 0.8f, 0}), true},
      {"square", unit, at(unit, {1.15f, 0, 0}), false},
      {"square turned 45", diamond, at(unit, {1.15f, 0, 0}), true},
      {"scaled up", big, at(unit, {1.9f, 0, 0}), true},
      {"not scaled", unit, at(unit, {1.9f, 0, 0}), false},
      {"under a turned, stretched parent", bar, at(small, {0, 0.9f, 0}), true},
      {"beside a turned, stretched parent", bar, at(small, {0.9f, 0, 0}), false},
      {"circles overlapping", circle(0.5f, {0, 0, 0}), circle(0.5f, {0.9f, 0, 0}), true},
      {"circles apart", circle(0.5f, {0, 0, 0}), circle(0.5f, {1.1f, 0, 0}), false},
      {"circle scaled by its wider side", at(wide, {0, 0, 0}), circle(0.5f, {1.4f, 0, 0}), true},
      {"circle at a box corner", unit, circle(0.3f, {0.7f, 0.7f, 0}), true},
      {"circle just off a box corner", unit, circle(0.3f, {0.75f, 0.75f, 0}), false},
      {"tiny box far away", at(tiny, {3, 3, 0}), unit, false},
      {"tiny box inside", at(tiny, {0.2f, 0.2f, 0}), unit, true},
      {"offset box", shifted, at(unit, {2, 0, 0}), true},
      {"mirrored offset box", mirrored, at(unit, {-2, 0, 0}), true},
      {"mirrored offset box, other side", mirrored, at(unit, {2, 0, 0}), false},
  };
  const auto build = [&](const Shape& s, const std::string& name) -> platform::TriggerArea& {
    auto& parent = make(name + " parent");
    parent.setLocalEuler({0, 0, s.parentTurn});
    parent.setLocalScale(s.parentScale);
    auto& o = make(name, &parent);
    // Set in world space after the parent is turned and scaled, so the object lands on s.at
    // whatever the parent does.
    o.setPosition(s.at);
    o.setLocalEuler({0, 0, s.turn});
    o.setLocalScale(s.scale);
    if (s.circle) {
      auto& c = o.addComponent<CircleArea>();
      c.radius = s.size.x;
      c.offset = s.offset;
      return c;
    }
    auto& b = o.addComponent<BoxArea>();
    b.size = s.size;
    b.offset = s.offset;
    return b;
  };
  for (auto& c : cases) {
    auto& a = build(c.a, "a");
    auto& b = build(c.b, "b");
    // No frame runs between building and testing, so the overlap must come from the current
    // transforms, not from results of an earlier step. Swapping the arguments must not change the
    // answer.
    EXPECT_EQ(platform::areasOverlap(a, b), c.touch) << c.name;
    EXPECT_EQ(platform::areasOverlap(b, a), c.touch) << c.name << " (other way round)";
    a.gameObject().parent()->destroy();
    b.gameObject().parent()->destroy();
    // Destroying the parents takes the areas with them; a frame of zero length clears them without
    // advancing time. The references a and b must not be used after this.
    engine().frame(0);
  }
}

TEST_F(Contacts, APressLandsInsideATurnedBoxOnly) {
  auto& bar = touchable("bar", {0, 0, 0});
  bar.getComponent<BoxArea>()->size = {2, 0.2f};
  tap({0, 0.8f, 0});
  EXPECT_TRUE(take().empty());
  bar.setLocalEuler({0, 0, 90});
  tap({0, 0.8f, 0});
  // The press and the release. The bar reaches y = 0.1 when lying and y = 1 when upright, so the
  // same point at 0.8 misses first and then hits.
  EXPECT_EQ(take().size(), 2u);
}
