// The nail studio ("level5") and bedtime ("level7") on their own scene files: the counts of the
// cutting and filing phases, the easing fill of a filing, a polish switched halfway, the
// categories of a design, the skip from any step, and bedtime's order and its music switch.
// Contacts and presses are the calls the drag tool makes (its rows are tested in
// test_level3_drag.cpp); a grid button's press is the pressed element the engine reports.
#include <functional>
#include <string>
#include <vector>

#include "Scripts/PrefKeys.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/level3DragTool.h"
#include "Scripts/level3/level3.h"
#include "game_fixture.h"
#include "platform/fault.h"
#include "platform/scene_loader.h"

using platform::BoxArea;
using platform::CircleArea;
using platform::GameObject;

namespace {

class CareFile : public GameTest {
 protected:
  level3& open(const std::string& name) {
    engine().scenes().exists = [name](const std::string& n) { return n == name; };
    engine().scenes().setBuilder([](platform::Engine& e, const std::string& n,
                                    std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
      std::vector<std::string> errors;
      const bool ok = platform::buildScene(e, n, roots, errors);
      for (auto& m : errors) error += m + "\n";
      return ok;
    });
    EXPECT_TRUE(engine().scenes().loadImmediately(name)) << engine().scenes().lastError();
    frames(1);
    return c();
  }
  level3& c() { return *level3::Instance(); }
  GameObject& at(const std::string& path) {
    GameObject* o = engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  /// Runs frames until cond holds or `limit` seconds pass.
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
  GameObject& circle(GameObject& group, int n) { return group.child(n); }

  /// From the scene's start to the cutting circles, as the hand wash hands over.
  void toCutting() {
    call([&] { c().startSequence(&level3::nailCuttingWorking); });
    ASSERT_TRUE(until([&] { return c().circlesN->activeSelf(); }));
  }
  /// One cut: the nail's circle, the cutter's arming, its contact; until the circles are back.
  void cut(int n) {
    call([&] { c().circleClickCutter(&circle(*c().circlesN, n)); });
    ASSERT_TRUE(until([&] { return armed(*c().nailCutter); }));
    call([&] { c().cutNailFun(c().nails.at(n)); });
  }
  void cutAll() {
    for (int n = 0; n < 4; ++n) {
      cut(n);
      ASSERT_TRUE(until([&] { return c().circlesN->activeSelf(); }));
    }
  }
  /// One filing: the circle, the arming, then contacts until the file stops (or `limit` of them).
  int file(int n, int limit = 1000) {
    call([&] { c().circleClickFiler(&circle(*c().circlesN, n)); });
    EXPECT_TRUE(until([&] { return armed(*c().nailFiler); }));
    int k = 0;
    while (k < limit && !c().nailFiler->require<level3DragTool>().isStop) {
      call([&] { c().filerRub(c().nails.at(n)); });
      ++k;
    }
    return k;
  }
  /// Presses a grid button as the engine reports it, then calls the handler.
  void pressButton(const std::string& path, void (level3::*handler)()) {
    engine().setPressedElement(&at(path));
    call([&] { (c().*handler)(); });
    engine().setPressedElement(nullptr);
  }
  /// Chooses nail n's decoration circle and lets the column come.
  void decorate(int n) {
    ASSERT_TRUE(until([&] { return c().circlesN == c().circlesN3 && c().circlesN->activeSelf(); }));
    call([&] { c().circleClickDeco(&circle(*c().circlesN, n)); });
    run(0.6);
  }
  int patches() { return c().maskNail->childCount(); }
};

}  // namespace

// ---- Cutting and filing --------------------------------------------------------------------------

TEST_F(CareFile, FourCutsFourFilingsAndTheCirclesShowFourTimesInEachPhase) {
  open("level5");
  toCutting();
  int cutShowings = 1;
  for (int n = 0; n < 4; ++n) {
    cut(n);
    EXPECT_FALSE(c().circlesN->activeSelf());
    ASSERT_TRUE(until([&] { return c().circlesN->activeSelf(); })) << "after cut " << n;
    if (c().circlesN.get() == c().circlesN2.get()) break;
    ++cutShowings;
  }
  EXPECT_EQ(cutShowings, 4);
  for (auto& nail : c().nails) {
    EXPECT_FALSE(nail->child(0).activeSelf()) << nail->name << " still long";
    EXPECT_TRUE(nail->child(1).activeSelf()) << nail->name << " not cut";
  }
  EXPECT_EQ(c().cutterCounter, 0);
  EXPECT_NEAR(at("Trays/CutterTray").localPosition().x, 30, 1e-3f);
  EXPECT_NEAR(at("Trays/FileTray").localPosition().x, 0, 1e-3f);

  // The filing circles come back after each of the first three filings; the fourth (the count's
  // first value above 3) ends the phase and brings the decoration circles.
  for (int n = 0; n < 4; ++n) {
    file(n);
    run(0.55);
    if (n < 3) {
      EXPECT_TRUE(c().circlesN->activeSelf()) << "after filing " << n;
      EXPECT_EQ(c().filerCounter, n + 1);
      EXPECT_TRUE(c().skipBtn->activeSelf());
    }
  }
  EXPECT_EQ(c().filerCounter, 0);
  EXPECT_FALSE(c().skipBtn->activeSelf());
  ASSERT_TRUE(until([&] { return c().circlesN == c().circlesN3 && c().circlesN->activeSelf(); }));
  EXPECT_NEAR(c().hand->localPosition().y, 0.84f, 1e-3f);
  EXPECT_TRUE(faultFree());
}

TEST_F(CareFile, AFilingNeeds255ContactsAndTheRoughEdgeFadesWithTheSlider) {
  open("level5");
  toCutting();
  cutAll();
  GameObject& rough = c().nails.at(0)->child(1);
  EXPECT_EQ(file(0, 254), 254);
  EXPECT_FALSE(c().nailFiler->require<level3DragTool>().isStop) << "done before the 255th contact";
  EXPECT_NEAR(rough.require<SpriteRenderer>().color.a, 1 - c().statusSlider->value(), 1e-5f);
  call([&] { c().filerRub(c().nails.at(0)); });
  EXPECT_TRUE(c().nailFiler->require<level3DragTool>().isStop);
  EXPECT_LT(rough.require<SpriteRenderer>().color.a, 0.11f);
  EXPECT_EQ(c().statusSlider->value(), 0);
  EXPECT_FALSE(c().statusSlider->gameObject().activeSelf());
  EXPECT_TRUE(faultFree());
}

// ---- Decorating -----------------------------------------------------------------------------------

TEST_F(CareFile, SwitchingThePolishRestoresEveryPatchAndTheNthPatchFinishes) {
  open("level5");
  call([&] { c().skip(); });
  decorate(2);
  pressButton("Canvas/Column/Viewport/Content/1", &level3::decgridIn1);
  run(0.6);
  pressButton("Canvas/Grids/1/Viewport/Content/0", &level3::nailColorClick);
  const int n = patches();
  ASSERT_GT(n, 2);
  for (int i = 0; i < 2; ++i) call([&] { c().brushRubNail(&c().maskNail->child(i)); });
  const float halfway = c().statusSlider->value();
  EXPECT_NEAR(halfway, 2.0f / n, 1e-5f);
  // Another polish before the nail is done: every patch again, the count from 0; the slider keeps
  // its value.
  pressButton("Canvas/Grids/1/Viewport/Content/3", &level3::nailColorClick);
  EXPECT_EQ(c().MaskCounter, 0);
  for (int i = 0; i < n; ++i) {
    GameObject& p = c().maskNail->child(i);
    EXPECT_TRUE(p.activeSelf());
    EXPECT_FALSE(p.require<SpriteMask>().enabled());
    EXPECT_TRUE(p.require<CircleArea>().enabled());
  }
  EXPECT_EQ(c().statusSlider->value(), halfway);
  // A patch touched twice counts once (its area is off); the n-th distinct patch finishes.
  for (int i = 0; i + 1 < n; ++i) call([&] { c().brushRubNail(&c().maskNail->child(i)); });
  EXPECT_TRUE(armed(*c().brushNail));
  call([&] { c().brushRubNail(&c().maskNail->child(n - 1)); });
  EXPECT_TRUE(c().brushNail->require<level3DragTool>().isStop);
  const Sprite chosen = at("Canvas/Grids/1/Viewport/Content/3/icon").require<Image>().sprite;
  EXPECT_EQ(c().backNail->require<SpriteRenderer>().sprite, chosen);
  auto& onHand = c().nails.at(2)->child(2).require<SpriteRenderer>();
  EXPECT_TRUE(onHand.enabled());
  EXPECT_EQ(onHand.sprite, chosen);
  EXPECT_FALSE(c().frontNail->activeSelf());
  EXPECT_TRUE(c().tickBtn1->activeSelf());
  EXPECT_TRUE(faultFree());
}

TEST_F(CareFile, ADesignOfCategory0IsTheNailItselfAndOthersGoOnTheNailAndTheFinger) {
  open("level5");
  call([&] { c().skip(); });
  decorate(1);
  GameObject& nail = *c().nails.at(1);
  GameObject& button = at("Canvas/Grids/2/Viewport/Content/3");
  const Sprite picture = button.child(0).require<Image>().sprite;
  struct Case {
    int category;
    GameObject* onNail;
    GameObject* onFinger;
  } cases[] = {{0, &nail, nullptr}, {2, &nail.child(3), &c().finger->child(1)}, {3, &nail.child(4), &c().finger->child(2)}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.category);
    c().btnSelected = k.category;
    pressButton("Canvas/Grids/2/Viewport/Content/3", &level3::decApply);
    EXPECT_TRUE(k.onNail->activeSelf());
    EXPECT_EQ(k.onNail->require<SpriteRenderer>().sprite, picture);
    if (k.onFinger) {
      EXPECT_TRUE(k.onFinger->activeSelf());
      EXPECT_EQ(k.onFinger->require<SpriteRenderer>().sprite, picture);
    }
    EXPECT_NEAR(c().applyEffect->gameObject().position().x, k.onNail->position().x, 1e-4f);
  }
  // Choosing the nail again starts it over: its own picture back, its layers hidden.
  call([&] { c().tickNailDecoPress(); });
  decorate(1);
  EXPECT_EQ(nail.require<SpriteRenderer>().sprite, c().defaulNail);
  EXPECT_FALSE(nail.child(3).activeSelf());
  EXPECT_FALSE(c().finger->child(1).activeSelf());
  EXPECT_TRUE(faultFree());
}

TEST_F(CareFile, TheSkipGoesToTheDecorationFromAnyEarlierStep) {
  // Skipped at the start, in the middle of the wash, while a nail is being cut, while filing.
  const std::vector<std::function<void()>> before = {
      [] {},
      [this] { EXPECT_TRUE(until([&] { return armed(*c().shampoo); })); },
      [this] {
        toCutting();
        cut(1);
        run(0.3);
      },
      [this] {
        toCutting();
        cutAll();
        file(0, 100);
      },
  };
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    open("level5");
    before[i]();
    call([&] { c().skip(); });
    for (GameObject* o : {c().group1.get(), c().group2.get(), c().dust.get(), c().circlesN2.get()})
      EXPECT_FALSE(o->activeSelf()) << o->name;
    ASSERT_TRUE(until([&] { return c().circlesN == c().circlesN3 && c().circlesN->activeSelf(); }));
    EXPECT_TRUE(c().hand->activeInHierarchy());
    EXPECT_FALSE(c().skipBtn->activeSelf());
    for (auto& nail : c().nails) EXPECT_FALSE(nail->child(0).activeSelf());
    // Nothing of the step that was under way carries on into the decoration.
    run(3);
    EXPECT_EQ(c().circlesN, c().circlesN3);
    EXPECT_NEAR(c().hand->localPosition().y, 0.84f, 1e-3f);  // not back in the cutting pose
    EXPECT_FALSE(c().handIndi2->activeSelf());
    EXPECT_FALSE(c().eyeBlink2->activeSelf());
    call([&] { c().circleClickDeco(&circle(*c().circlesN, 0)); });
    EXPECT_TRUE(until([&] { return c().gridBtns->activeSelf(); }));
    EXPECT_TRUE(faultFree());
  }
}

// ---- Bedtime --------------------------------------------------------------------------------------

TEST_F(CareFile, BedtimeArmsEachObjectOnlyInItsTurnAndTheToySwitchesTheMusicOff) {
  open("level7");
  GameObject& toy = *c().toy;
  GameObject& lamp = *c().lamp;
  const auto early = [&] { return toy.require<BoxArea>().enabled() || lamp.require<BoxArea>().enabled(); };
  ASSERT_TRUE(until([&] { return armed(*c().glass); }));
  EXPECT_FALSE(early());
  call([&] { c().juiceDrinkFn(); });
  ASSERT_TRUE(until([&] { return armed(*c().teddy); }));
  // The juice was gone before the glass was put away on the shelf.
  EXPECT_EQ(c().glass->child(0).require<SpriteRenderer>().color.a, 0);
  EXPECT_FALSE(early());
  call([&] { c().teddyPlace(); });
  ASSERT_TRUE(until([&] { return armed(*c().cover); }));
  EXPECT_FALSE(early());
  call([&] { c().coverPlace(); });
  ASSERT_TRUE(until([&] { return toy.require<BoxArea>().enabled(); }));
  EXPECT_FALSE(lamp.require<BoxArea>().enabled());
  engine().prefs().setInt(prefkeys::bgsound, 0);
  call([&] { c().toyPlay(); });
  EXPECT_EQ(engine().prefs().getInt(prefkeys::bgsound), 1);
  EXPECT_TRUE(toy.require<RotateHelper>().enabled());
  EXPECT_FALSE(toy.require<BoxArea>().enabled());
  ASSERT_TRUE(until([&] { return lamp.require<BoxArea>().enabled(); }));
  call([&] { c().ligtOff(); });
  EXPECT_FALSE(lamp.child(0).activeSelf());
  EXPECT_TRUE(c().flash->activeSelf());
  EXPECT_TRUE(c().NextBtn->require<ScaleHelper2>().enabled());
  EXPECT_TRUE(faultFree());
}
