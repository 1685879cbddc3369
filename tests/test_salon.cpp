// The salon on the spa-and-salon scene file ("level1"), from the move to the salon table on: the
// door that opens once, the grid that unlocks one button at a time, the tools' easing fills and
// completion orders (the spray's mist, the scissor's button swap), the straightener chosen by the
// state and not by the button, the restyling after the second one, and the tick that ends the
// level. Contacts are the calls the drag tool makes (its rows are tested in test_level3_drag.cpp);
// a button's press is the pressed element the engine reports.
#include <functional>
#include <string>

#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/level3DragTool.h"
#include "Scripts/level3/level3.h"
#include "game_fixture.h"
#include "platform/fault.h"
#include "platform/scene_loader.h"

using platform::BoxArea;
using platform::GameObject;
using platform::Vec3;

namespace {

const std::string kGirl = "GirlRoot/GirlSpot/Girl";

class Salon : public GameTest {
 protected:
  level3& c() { return *level3::Instance(); }
  GameObject& at(const std::string& path) {
    GameObject* o = engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  bool until(const std::function<bool()>& cond, double limit = 10) {
    const double t0 = engine().time();
    while (!cond() && engine().time() - t0 < limit) frames(1);
    return cond();
  }
  template <class Fn>
  void call(Fn&& fn) {
    platform::guarded(engine().diagnostics(), "test", fn);
  }
  bool faultFree() { return engine().diagnostics().faults().empty(); }
  bool armed(GameObject& o) { return o.require<BoxArea>().enabled() && !o.require<level3DragTool>().isStop; }
  bool pressable(GameObject& button) { return button.require<platform::Image>().hitTarget; }
  bool pulsing(GameObject& o) { return o.require<ScaleHelper2>().enabled(); }
  GameObject& button(int i) { return *c().btnsT.at(i); }
  void press(GameObject& o, void (level3::*op)()) {
    engine().setPressedElement(&o);
    call([&] { (c().*op)(); });
    engine().setPressedElement(nullptr);
  }
  /// Calls the working operation until the tool stops; returns the contacts it took.
  int work(GameObject& tool, const std::function<void()>& contact, int limit = 1000) {
    int n = 0;
    while (!tool.require<level3DragTool>().isStop && n < limit) {
      call(contact);
      ++n;
    }
    return n;
  }

  /// The scene from the end of the steamer: the spa leaves and the door waits.
  void toDoor() {
    engine().scenes().exists = [](const std::string& n) { return n == "level1"; };
    engine().scenes().setBuilder([](platform::Engine& e, const std::string& n,
                                    std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
      std::vector<std::string> errors;
      const bool ok = platform::buildScene(e, n, roots, errors);
      for (auto& m : errors) error += m + "\n";
      return ok;
    });
    ASSERT_TRUE(engine().scenes().loadImmediately("level1")) << engine().scenes().lastError();
    frames(1);
    call([&] { c().startSequence(&level3::hairStyleWorkingCome); });
    ASSERT_TRUE(until([&] { return c().tableF->child(1).activeSelf(); }));
  }
  /// The door pressed, the first button unlocked.
  void toGrid() {
    toDoor();
    press(at("Canvas/DoorGroup/DoorHolder/Door"), &level3::openDoorFun);
    ASSERT_TRUE(until([&] { return pulsing(button(0)); }));
  }
  /// Presses the unlocked button and works its tool to the end.
  void useTool(int b, GameObject& tool, void (level3::*rub)()) {
    ASSERT_TRUE(until([&] { return pressable(button(b)); }));
    press(button(b), &level3::toolSelect);
    ASSERT_TRUE(until([&] { return armed(tool); }));
    work(tool, [&] { (c().*rub)(); });
  }
  void straighten(int b) {
    ASSERT_TRUE(until([&] { return pressable(button(b)); }));
    press(button(b), &level3::toolSelect);
    ASSERT_TRUE(until([&] { return c().currentCurler && armed(*c().currentCurler); }));
    GameObject& iron = *c().currentCurler;
    work(iron, [&] { c().curlerStRubbing(&iron); });
  }
};

TEST_F(Salon, TheSpaGivesWayToTheSalonTableAndTheDoorOpensOnce) {
  toDoor();
  EXPECT_FALSE(c().bgSpa->activeSelf());
  EXPECT_FALSE(c().table2->activeSelf());
  EXPECT_TRUE(c().table1->activeSelf());
  EXPECT_NEAR(c().girl->localPosition().x, -6.36f, 1e-3);
  EXPECT_NEAR(c().girl->localPosition().y, -8.35f, 1e-3);
  EXPECT_NEAR(c().girl->localScale().x, 0.85f, 1e-3);
  EXPECT_FALSE(c().girlsitems.at(0)->activeSelf());  // the robe
  EXPECT_TRUE(c().girlsitems.at(1)->activeSelf());   // the cape
  EXPECT_FALSE(c().hairSpa->activeSelf());
  EXPECT_TRUE(c().lowerStyle->activeInHierarchy());
  EXPECT_FALSE(c().gridTools->activeSelf()) << "the grid waits for the door";

  GameObject& door = at("Canvas/DoorGroup/DoorHolder/Door");
  engine().input().pointerDown(screenOf(door.position()));
  frames(1);
  engine().input().pointerUp(screenOf(door.position()));
  frames(1);
  EXPECT_FALSE(pressable(door));
  run(0.5);
  // A second tap on the opening door, by the finger.
  engine().input().pointerDown(screenOf(door.position()));
  frames(1);
  engine().input().pointerUp(screenOf(door.position()));
  frames(1);
  run(0.6);
  EXPECT_FALSE(c().gridTools->activeSelf());
  run(0.2);
  EXPECT_TRUE(c().gridTools->activeSelf());
  press(button(0), &level3::toolSelect);
  // Had the second press counted, its grid would unlock the spray's button again now.
  run(0.6);
  EXPECT_FALSE(pressable(button(0)));
  EXPECT_FALSE(pulsing(button(0)));
  EXPECT_TRUE(faultFree());
}

TEST_F(Salon, OnlyTheUnlockedButtonAnswersAndItsToolFillsIn255ContactsThenFliesUp) {
  toGrid();
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(pressable(button(b)), b == 0) << "button " << b;
    EXPECT_EQ(pulsing(button(b)), b == 0) << "button " << b;
  }
  press(button(0), &level3::toolSelect);
  EXPECT_FALSE(pressable(button(0)));
  EXPECT_FALSE(pulsing(button(0)));
  EXPECT_EQ(c().circle1->parent(), &button(0));
  EXPECT_NEAR(c().circle1->localScale().x, 0.06f, 1e-4);
  GameObject& spray = *c().spray;
  run(0.7);
  EXPECT_FALSE(armed(spray)) << "armed 0.8 s after the press";
  run(0.15);
  ASSERT_TRUE(armed(spray));
  EXPECT_TRUE(pulsing(spray));

  EXPECT_EQ(work(spray, [&] { c().sprayRub(); }), 255);
  EXPECT_FALSE(c().headCollider->require<BoxArea>().enabled());
  EXPECT_TRUE(spray.child(0).activeSelf()) << "the mist shows as the spray flies away";
  EXPECT_FALSE(c().circle1->activeSelf());
  EXPECT_EQ(c().toolSelected, 1);
  EXPECT_FALSE(c().statusSlider->gameObject().activeSelf());
  run(0.55);
  EXPECT_NEAR(spray.parent()->localPosition().y, 10, 1e-3);
  EXPECT_FALSE(pressable(button(1)));
  run(0.5);
  EXPECT_TRUE(pressable(button(1)));
  EXPECT_FALSE(pressable(button(2)));
  EXPECT_TRUE(faultFree());
}

TEST_F(Salon, TheCombSmoothsTheHairAndTheScissorCutsItAndSwapsItsButtonForTheSecondStraightener) {
  toGrid();
  useTool(0, *c().spray, &level3::sprayRub);
  // Halfway through the comb the tangles are half gone and the smooth look half in.
  ASSERT_TRUE(until([&] { return pressable(button(1)); }));
  press(button(1), &level3::toolSelect);
  ASSERT_TRUE(until([&] { return armed(*c().comb); }));
  for (int i = 0; i < 77; ++i) call([&] { c().combRubbing(); });
  const float v = c().statusSlider->value();
  EXPECT_NEAR(v, 0.5f, 0.01f);
  EXPECT_NEAR(c().hairSpa->child(1).require<SpriteRenderer>().color.a, v, 1e-4);
  EXPECT_NEAR(c().hairComb.at(0)->require<SpriteRenderer>().color.a, 1 - v, 1e-4);
  work(*c().comb, [&] { c().combRubbing(); });
  EXPECT_FALSE(c().hairSpa->require<SpriteRenderer>().enabled());
  EXPECT_FLOAT_EQ(c().hairComb.at(0)->require<SpriteRenderer>().color.a, 0);

  ASSERT_TRUE(until([&] { return pressable(button(2)); }));
  EXPECT_FALSE(button(4).activeSelf());
  press(button(2), &level3::toolSelect);
  GameObject& scissor = *c().scissor;
  ASSERT_TRUE(until([&] { return armed(scissor); }));
  call([&] { c().scissorRub(); });
  EXPECT_TRUE(scissor.child(1).require<RotateHelper>().enabled()) << "the blades snip from the first contact";
  work(scissor, [&] { c().scissorRub(); });
  EXPECT_FALSE(scissor.child(1).require<RotateHelper>().enabled());
  EXPECT_FALSE(c().hairSpa->activeSelf());
  EXPECT_TRUE(c().hairCut->require<SpriteRenderer>().enabled());
  EXPECT_FALSE(button(2).activeSelf());
  EXPECT_TRUE(button(4).activeSelf());
  EXPECT_EQ(c().toolSelected, 3);
  EXPECT_TRUE(faultFree());
}

// Buttons "3" and "4" both start the straightener's arrival: the state decides which one comes.
TEST_F(Salon, EitherStraightenerButtonBringsTheStraightenerTheStateChooses) {
  struct Case {
    int toolSelected;
    bool firstTurn;
    int pressed;
    int expected;  // element of curlerSt
  };
  for (const Case& k : {Case{3, false, 4, 0}, Case{3, false, 3, 0}, Case{4, true, 3, 1}, Case{4, true, 4, 1}}) {
    SCOPED_TRACE("toolSelected " + std::to_string(k.toolSelected) + ", button " + std::to_string(k.pressed));
    toDoor();
    c().toolSelected = k.toolSelected;
    c().isFirstTurn = k.firstTurn;
    button(k.pressed).setActive(true);
    press(button(k.pressed), &level3::toolSelect);
    ASSERT_TRUE(until([&] { return c().currentCurler && armed(*c().currentCurler); }));
    EXPECT_EQ(c().currentCurler.get(), c().curlerSt.at(k.expected).get());
    EXPECT_FALSE(armed(*c().curlerSt.at(1 - k.expected)));
    const Vec3 place = c().currentCurler->parent()->localPosition();
    EXPECT_NEAR(place.x, k.expected == 0 ? -4.4f : -6.927f, 1e-3);
    EXPECT_NEAR(place.y, k.expected == 0 ? 0.42f : 0.3f, 1e-3);
  }
}

TEST_F(Salon, AfterTheSecondStraightenerTheGirlMayRestyleUntilTheTickEndsTheLevel) {
  toGrid();
  useTool(0, *c().spray, &level3::sprayRub);
  useTool(1, *c().comb, &level3::combRubbing);
  useTool(2, *c().scissor, &level3::scissorRub);
  straighten(3);
  EXPECT_TRUE(c().isFirstTurn);
  EXPECT_EQ(c().toolSelected, 4);
  EXPECT_FALSE(c().tickBtn1->activeSelf());
  EXPECT_FALSE(c().hairCut->activeSelf());
  EXPECT_TRUE(c().hairSt->require<SpriteRenderer>().enabled());

  straighten(4);
  GameObject& iron = *c().curlerSt.at(1);
  EXPECT_EQ(c().toolSelected, 5);
  EXPECT_TRUE(c().tickBtn1->activeSelf());
  EXPECT_FALSE(c().gridTools->activeSelf());
  ASSERT_TRUE(until([&] { return armed(iron); }, 0.85));
  // A restyle: another full fill with the same straightener, the tick again, armed again.
  c().tickBtn1->setActive(false);
  EXPECT_EQ(work(iron, [&] { c().curlerStRubbing(&iron); }), 255);
  EXPECT_EQ(c().toolSelected, 6);
  EXPECT_TRUE(c().tickBtn1->activeSelf());
  ASSERT_TRUE(until([&] { return armed(iron); }, 0.85));

  call([&] { c().curlerStDone(); });
  EXPECT_FALSE(iron.activeSelf());
  EXPECT_FALSE(c().curlerSt.at(0)->activeSelf());
  EXPECT_FALSE(c().hairSt->child(0).activeSelf());
  EXPECT_FALSE(c().tickBtn1->activeSelf());
  run(1.2);
  EXPECT_FALSE(c().NextBtn->require<ScaleHelper2>().enabled());
  run(0.15);
  EXPECT_TRUE(c().NextBtn->require<ScaleHelper2>().enabled()) << "level1 ends with the salon";
  EXPECT_TRUE(faultFree());
}

}  // namespace
