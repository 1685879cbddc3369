// The shared item grids of the care controller: the column's arrival and scroll hint, a newer
// hint taking the bar over, the grid exchange, the highlight and the one-step enlargement with
// its two memories.
#include "level3_fixture.h"

namespace {
using platform::GameObject;
using platform::ScrollBar;
using platform::Vec3;

// Builds the column, the grids and their anchors by hand on the controller's own object, so each
// test starts from known positions and sizes.
class Grids : public CareScene {
 protected:
  // The tests name grid 2 and item 3 directly and size their tables by these counts, so lowering
  // either one breaks them.
  static constexpr int kGrids = 3, kItems = 4;

  // Fills the controller's fields inside the load callback. The column gets one button per grid,
  // and the grids start inactive at x = 30, away from both anchors, so an arrival at either place
  // has to come from a real slide.
  level3& loadGrids() {
    return load("level6", [this](level3& c) {  // a scene that starts nothing by itself
      GameObject& host = c.gameObject();
      c.gridBtns = &scrollView(host, "Column", kGrids);
      for (int g = 0; g < kGrids; ++g) {
        GameObject& grid = scrollView(host, "Grid" + std::to_string(g), kItems);
        grid.setActive(false);
        grid.setPosition({30, 0, 0});
        c.decGrids.push_back(&grid);
      }
      c.gridPos1 = &anchor(host, "gridPos1", {-6, 0, 0});
      c.gridPos2 = &anchor(host, "gridPos2", {-3, 0, 0});
      // Order matters: highlight takes positions in this list, so 0 and 1 are the first pair and 4
      // and 5 the item pair. Each sprite carries its own name so that pictureOf can tell which was
      // given.
      for (const char* n : {"normal", "selected", "dressNormal", "dressSelected", "itemNormal", "itemSelected"})
        c.btnSprites.push_back({n, {1, 1}});
      c.circle1 = &anchor(host, "circle1", {});
      c.circle2 = &anchor(host, "circle2", {});
      c.clickEffect = &add(host, "Click").addComponent<platform::ParticleEffect>();
    });
  }
  GameObject& add(GameObject& parent, const std::string& name) {
    auto o = std::make_unique<GameObject>(parent.engine(), name);
    // Taken before the move, which empties the pointer. The object itself stays where it is on the
    // heap, so the reference remains good under its new parent.
    GameObject& ref = *o;
    parent.adoptChild(std::move(o));
    return ref;
  }
  GameObject& anchor(GameObject& parent, const std::string& name, Vec3 at) {
    GameObject& a = add(parent, name);
    a.setPosition(at);
    return a;
  }
  // A scroll view as the scenes build one: child 0 the viewport holding the content of buttons
  // "0", "1", ..., child 1 the bar.
  GameObject& scrollView(GameObject& parent, const std::string& name, int buttons) {
    GameObject& v = add(parent, name);
    v.addComponent<platform::ScrollView>();
    // The viewport has to be added before the bar, because button() and bar() find them by child
    // index and not by name.
    GameObject& content = add(add(v, "Viewport"), "Content");
    for (int i = 0; i < buttons; ++i) add(content, std::to_string(i)).addComponent<platform::Image>();
    add(v, "Bar").addComponent<ScrollBar>();
    return v;
  }
  static GameObject& button(GameObject& view, int i) { return view.child(0).child(0).child(i); }
  static float bar(GameObject& view) { return view.child(1).require<ScrollBar>().value(); }
  // Compares all three axes at once, for scales as well as positions, so a wrong z fails too.
  static bool near(Vec3 a, Vec3 b) { return (a - b).length() < 1e-3f; }
};

TEST_F(Grids, TheColumnSlidesInAfterATenthAndThenHintsThatItScrolls) {
  level3& c = loadGrids();
  c.gridBtns->setActive(false);
  c.gridBtns->setPosition({20, 0, 0});
  // The waits below add up from here: 0.11 s is just past the delay, 0.52 s just past the slide's
  // end at 0.5 s, 1.02 s about halfway through the bar's run, and 1.62 s past its end at 1.5 s.
  c.startSequence(static_cast<platform::Sequence (GridsStage::*)()>(&GridsStage::decGridCome));
  run(0.09);
  EXPECT_FALSE(c.gridBtns->activeSelf());
  run(0.02);
  EXPECT_TRUE(c.gridBtns->activeSelf());
  run(0.41);  // 0.4 s linear from 0.1 s
  EXPECT_TRUE(near(c.gridBtns->position(), c.gridPos1->position()));
  EXPECT_EQ(c.sb.get(), &c.gridBtns->child(1).require<ScrollBar>());
  run(0.5);
  EXPECT_NEAR(bar(*c.gridBtns), 0.5f, 0.05f);  // 1 s, linear
  run(0.6);
  EXPECT_FLOAT_EQ(bar(*c.gridBtns), 1);
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

// Both tweens write to whichever bar c.sb names at that moment, so changing c.sb redirects the
// older one as well.
TEST_F(Grids, ANewerScrollHintTakesTheBarOverWhileTheOlderTweenStillDrivesIt) {
  level3& c = loadGrids();
  GameObject& a = *c.decGrids.at(0);
  GameObject& b = *c.decGrids.at(1);
  c.scrollHint(a);
  run(0.3);
  const float left = bar(a);
  c.scrollHint(b);
  EXPECT_EQ(c.sb.get(), &b.child(1).require<ScrollBar>());
  EXPECT_FLOAT_EQ(bar(b), 0);
  // By now the older tween is about 0.5 s into its second and the newer only 0.2 s, so a bar above
  // 0.5 can only come from the older.
  run(0.2);
  EXPECT_FLOAT_EQ(bar(a), left);   // the older bar is left where it was
  EXPECT_GT(bar(b), 0.5f);         // the older tween, further on, drives the newer bar too
  run(1);
  EXPECT_FLOAT_EQ(bar(b), 1);
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

TEST_F(Grids, TheChosenGridSlidesInWhileTheOthersLeaveByTheOffset) {
  for (float d : {10.0f, 20.0f}) {
    SCOPED_TRACE(d);
    level3& c = loadGrids();
    // Grid 0 starts at the anchor and grid 1 still at x = 30, yet both must end at the same spot:
    // -3 + 10 = 7, then -3 + 20 = 17. The leaving grids' target is therefore counted from
    // gridPos2, not from where each one stood.
    c.decGrids.at(0)->setActive(true);
    c.decGrids.at(0)->setPosition(c.gridPos2->position());
    c.gridExchange(2, d);
    EXPECT_TRUE(c.decGrids.at(2)->activeSelf());
    run(0.55);
    EXPECT_TRUE(near(c.decGrids.at(2)->position(), c.gridPos2->position()));
    for (int g : {0, 1}) EXPECT_TRUE(near(c.decGrids.at(g)->position(), c.gridPos2->position() + Vec3{d, 0, 0}));
  }
}

TEST_F(Grids, AHighlightGivesTheSiblingsTheNormalPictureAndThePressedOneTheSelected) {
  level3& c = loadGrids();
  GameObject& grid = *c.decGrids.at(0);
  // Leaves button 1 selected with the first pair, so the second call must also overwrite an
  // earlier selection.
  c.highlight(button(grid, 1), 0, 1);
  c.highlight(button(grid, 3), 4, 5);
  for (int i = 0; i < kItems; ++i)
    EXPECT_EQ(GridsStage::pictureOf(button(grid, i)).name, i == 3 ? "itemSelected" : "itemNormal") << i;
}

TEST_F(Grids, AButtonGrowsOnceAndANeighbourTakesTheEnlargementOver) {
  level3& c = loadGrids();
  GameObject& grid = *c.decGrids.at(0);
  GameObject& content = grid.child(0).child(0);
  // A size other than 1 shows that the step is added to the button's present scale: 0.8 becomes
  // 0.85, and z goes from 1 to 1.05.
  const Vec3 normal{0.8f, 0.8f, 1};
  for (int i = 0; i < kItems; ++i) button(grid, i).setLocalScale(normal);
  const Vec3 big = normal + Vec3{0.05f, 0.05f, 0.05f};
  struct Press {
    int item;
    // Expected scale of each button after this press. The rows build on one another, so their
    // order matters.
    Vec3 scales[kItems];
  } presses[] = {
      {1, {normal, big, normal, normal}},
      {1, {normal, big, normal, normal}},  // the same button again: left alone
      {2, {normal, normal, big, normal}},  // the first returns to the neighbour's size
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.item);
    c.IncreaseSize2(&button(grid, p.item), &content);
    for (int i = 0; i < kItems; ++i) EXPECT_TRUE(near(button(grid, i).localScale(), p.scales[i])) << i;
  }
  // The category memory is its own: an item's enlargement does not stop a category button's.
  GameObject& column = c.gridBtns->child(0).child(0);
  // With the column's buttons at the size held in tempSize2, a memory shared with the items would
  // take the pressed button for one already grown and leave it alone.
  for (int i = 0; i < kGrids; ++i) column.child(i).setLocalScale(c.tempSize2);
  c.IncreaseSize(&column.child(0), &column);
  EXPECT_TRUE(near(column.child(0).localScale(), c.tempSize2 + Vec3{0.05f, 0.05f, 0.05f}));
  EXPECT_TRUE(near(c.tempSize, column.child(0).localScale()));
}
}  // namespace

namespace {
TEST_F(Grids, ADecorationCategoryOpensItsGridAsTheCurrentOneAndGrowsOnce) {
  level3& c = loadGrids();
  GameObject& column = c.gridBtns->child(0).child(0);
  GameObject& pressed = column.child(1);
  for (int press = 0; press < 2; ++press) {  // the second press leaves the size alone
    // decgridIn1 takes no argument and learns which button was pressed from the engine, so this
    // must be set before the call.
    engine().setPressedElement(&pressed);
    c.decgridIn1();
    engine().setPressedElement(nullptr);
  }
  EXPECT_EQ(c.btnSelected, 1);
  EXPECT_EQ(c.GridNumber, 1);
  EXPECT_EQ(c.CurrentGrid.get(), &c.decGrids.at(1)->require<platform::ScrollView>());
  EXPECT_EQ(c.sb.get(), &c.decGrids.at(1)->child(1).require<ScrollBar>());
  EXPECT_TRUE(near(pressed.localScale(), {1.05f, 1.05f, 1.05f}));
  EXPECT_TRUE(near(column.child(0).localScale(), {1, 1, 1}));
  EXPECT_EQ(GridsStage::pictureOf(pressed).name, "selected");
  EXPECT_EQ(GridsStage::pictureOf(column.child(0)).name, "normal");
  EXPECT_TRUE(c.circle1->activeSelf());
  EXPECT_FALSE(c.circle2->activeSelf());
  EXPECT_EQ(c.circle1->parent(), &pressed);
  EXPECT_TRUE(near(c.circle1->localScale(), {0.06f, 0.06f, 0}));
  // No frame runs between the two presses, so both exchanges start together and must still settle
  // on the same places, with grid 0 out at -3 + 20 = 17.
  run(0.55);
  EXPECT_TRUE(near(c.decGrids.at(1)->position(), c.gridPos2->position()));
  EXPECT_TRUE(near(c.decGrids.at(0)->position(), c.gridPos2->position() + Vec3{20, 0, 0}));
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}
}  // namespace
