// The decoration level's behaviours built in code: the free-drag item (Drag3) by pointer on world
// objects (zoom poses by grid, a release of a non-"tool" object, the glide's speed, isStop, an
// item whose name is no number, dummyReposition, a missing girl), and the grid rules that differ
// by scene or category (dress slot 7 only in "level4", makeup category 1 keeping the closed eyes,
// category 5's "band" items).
#include "Scripts/Drag3.h"
#include "level3_fixture.h"

namespace {
using platform::BoxArea;
using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vec3;

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).length() < eps; }

class Decoration : public CareScene {
 protected:
  GameObject& kid(GameObject& parent, const std::string& name) {
    auto o = std::make_unique<GameObject>(parent.engine(), name);
    GameObject& ref = *o;
    parent.adoptChild(std::move(o));
    return ref;
  }
  // A scroll view as the scenes build one: child 0 the viewport with the content of buttons
  // "0", "1", ...; child 1 the bar.
  GameObject& scrollView(GameObject& parent, const std::string& name, int buttons) {
    GameObject& v = kid(parent, name);
    v.addComponent<platform::ScrollView>();
    GameObject& content = kid(kid(v, "Viewport"), "Content");
    for (int i = 0; i < buttons; ++i) kid(content, std::to_string(i)).addComponent<platform::Image>();
    kid(v, "Bar").addComponent<platform::ScrollBar>();
    return v;
  }
  static Sprite pic(const std::string& n) { return {n, {1, 1}}; }

  /// The care fixture as `scene` with the grids, seven item grids, dress slots 0..7 with their
  /// pictures, makeup slots and brushes for six categories, the drag image and the girl.
  level3& loadDeco(const std::string& scene) {
    level3& c = load(scene, [this](level3& c) {
      GameObject& host = c.gameObject();
      c.gridBtns = &scrollView(host, "Column", 7);
      c.gridPos1 = &kid(host, "gridPos1");
      c.gridPos2 = &kid(host, "gridPos2");
      for (int g = 0; g < 7; ++g) c.decGrids.push_back(&scrollView(host, "Grid" + std::to_string(g), 3));
      for (const char* n : {"normal", "selected", "catNormal", "catSelected", "itemNormal", "itemSelected"})
        c.btnSprites.push_back(pic(n));
      c.circle1 = &kid(host, "circle1");
      c.circle2 = &kid(host, "circle2");
      c.clickEffect = &kid(host, "Click").addComponent<platform::ParticleEffect>();
      DressUpStage::Sprites* lists[] = {&c.decSprites1, &c.decSprites2, &c.decSprites3, &c.decSprites4,
                                        &c.decSprites5, &c.decSprites6, &c.decSprites7, &c.decSprites8};
      for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 3; ++i) lists[k]->push_back(pic("list" + std::to_string(k + 1) + "_" + std::to_string(i)));
      c.decSprites = c.decSprites7;
      GameObject& slots = kid(host, "Slots");
      for (int k = 0; k < 8; ++k) {
        GameObject& s = kid(slots, "slot" + std::to_string(k));
        s.addComponent<SpriteRenderer>().sprite = pic("own" + std::to_string(k));
        c.deco.push_back(&s);
      }
      GameObject& faces = kid(host, "Makeup");
      GameObject& brushes = kid(host, "Brushes");
      for (int k = 0; k < 6; ++k) {
        GameObject& slot = kid(faces, "look" + std::to_string(k));
        slot.addComponent<SpriteRenderer>();
        kid(slot, "preview").addComponent<SpriteRenderer>();
        GameObject& patch = kid(kid(slot, "patches"), "p0");
        patch.tag = "mask";
        patch.addComponent<platform::SpriteMask>();
        patch.addComponent<platform::CircleArea>();
        c.makeupArray.push_back(&slot);
        GameObject& b = kid(brushes, "brush");
        b.addComponent<BoxArea>().setEnabled(false);
        b.addComponent<ScaleHelper2>().setEnabled(false);
        b.addComponent<level3DragTool>().isStop = true;
        kid(b, "brushCollider").addComponent<BoxArea>();
        c.brushesArray.push_back(&b);
      }
      c.makeupParticle = &kid(host, "MakeupFx").addComponent<platform::ParticleEffect>();
      // The girl's holder at her zoomed-out pose, and the drag image, hidden until a press.
      girl_ = &kid(host, "CurrentGirl");
      girl_->setLocalPosition(Drag3::kFarPos);
      girl_->setLocalScale({Drag3::kFarScale, Drag3::kFarScale, Drag3::kFarScale});
      c.CurrentGirl = girl_;
      dragged_ = &kid(host, "Dragged");
      dragged_->tag = "dummy";
      dragged_->addComponent<SpriteRenderer>().setEnabled(false);
      dragged_->addComponent<BoxArea>().setEnabled(false);
    });
    GameObject& sounds = *engine().find("Sounds");
    pick_ = &make("Pick", &sounds).addComponent<platform::SoundSource>();
    sounds.require<SoundsManagerr>().PickSound = pick_;
    return c;
  }
  /// A world item with a trigger area (the engine hands it press, drag and release), named
  /// `name` under a parent named `parent`, tagged `tag`, with its picture "item".
  Drag3& item(const std::string& parent, const std::string& name, const std::string& tag, Vec3 at = {3, 1, 0}) {
    GameObject& holder = make(parent);
    GameObject& o = make(name, &holder);
    o.tag = tag;
    o.setPosition(at);
    o.addComponent<BoxArea>().size = {1, 1};
    o.addComponent<platform::Image>().sprite = pic("item");
    return add<Drag3>(o, "Drag3", [this](Drag3& d) { d.dragged = dragged_; });
  }
  void press(Vec3 at) {
    engine().input().pointerDown(screenOf(at));
    frames(1);
  }
  void dragTo(Vec3 at) {
    engine().input().pointerMove(screenOf(at));
    frames(1);
  }
  void release(float dt = 1.0f / 60) {
    engine().input().pointerUp(engine().input().position());
    engine().frame(dt);
  }
  bool zoomedIn() {
    return near(girl_->localPosition(), Drag3::kNearPos) &&
           near(girl_->localScale(), {Drag3::kNearScale, Drag3::kNearScale, Drag3::kNearScale});
  }
  bool zoomedOut() {
    return near(girl_->localPosition(), Drag3::kFarPos) &&
           near(girl_->localScale(), {Drag3::kFarScale, Drag3::kFarScale, Drag3::kFarScale});
  }
  bool lifted() { return dragged_->require<SpriteRenderer>().enabled(); }
  /// Presses a grid button as a click would (the handler reads the pressed element).
  void tap(GameObject& button, void (level3::*handler)()) {
    engine().setPressedElement(&button);
    (ctl().*handler)();
    engine().setPressedElement(nullptr);
  }
  static GameObject& button(GameObject& grid, int i) { return grid.child(0).child(0).child(i); }

  GameObject* girl_ = nullptr;
  GameObject* dragged_ = nullptr;
  platform::SoundSource* pick_ = nullptr;
};

TEST_F(Decoration, LiftingAnItemZoomsTheGirlByTheOpenGridAndLettingGoZoomsHerOut) {
  level3& c = loadDeco("level4");
  Drag3& d = item("3", "2", "tool");
  const Vec3 at = d.gameObject().position();
  struct Pose {
    int grid;
    bool in;
  } poses[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true}, {5, false}, {6, false}, {-1, false}, {9, false}};
  for (const Pose& p : poses) {
    c.GridNumber = p.grid;
    press(at);
    EXPECT_TRUE(lifted()) << p.grid;
    EXPECT_EQ(c.decoNUmber, 2);
    EXPECT_EQ(dragged_->name, "3");  // the drag image takes the category's name
    EXPECT_EQ(dragged_->require<SpriteRenderer>().sprite.name, "item");
    EXPECT_TRUE(dragged_->require<BoxArea>().enabled());
    run(0.5);
    // The move takes 0.5 s and the scale 1 s: halfway through the scale the place is reached.
    EXPECT_TRUE(near(girl_->localPosition(), p.in ? Drag3::kNearPos : Drag3::kFarPos)) << p.grid;
    run(0.55);
    EXPECT_EQ(zoomedIn(), p.in) << p.grid;
    EXPECT_EQ(zoomedOut(), !p.in) << p.grid;
    release();
    EXPECT_FALSE(lifted());
    EXPECT_FALSE(dragged_->require<BoxArea>().enabled());
    run(1.05);
    EXPECT_TRUE(zoomedOut()) << p.grid;
  }
  EXPECT_EQ(pick_->playCount(), static_cast<unsigned>(std::size(poses)));
}

TEST_F(Decoration, TheGridStopsScrollingWhileAnItemIsHeld) {
  level3& c = loadDeco("level4");
  c.CurrentGrid = &c.decGrids.at(2)->require<platform::ScrollView>();
  Drag3& d = item("2", "0", "tool");
  press(d.gameObject().position());
  EXPECT_FALSE(c.CurrentGrid->vertical);
  dragTo({-2, 0, 0});
  // While the finger is held the drag image sits under it, at z 0.
  EXPECT_TRUE(near(dragged_->position(), {-2, 0, 0}, 0.01f));
  release();
  EXPECT_TRUE(c.CurrentGrid->vertical);
}

TEST_F(Decoration, ReleasingAnObjectThatIsNoToolStillZoomsTheGirlOutAndItGlidesHome) {
  level3& c = loadDeco("level4");
  c.GridNumber = 1;
  girl_->setLocalPosition(Drag3::kNearPos);
  girl_->setLocalScale({Drag3::kNearScale, Drag3::kNearScale, Drag3::kNearScale});
  Drag3& d = item("1", "4", "Untagged");
  const Vec3 home = d.gameObject().localPosition();
  press(d.gameObject().position());
  EXPECT_FALSE(lifted());  // only a "tool" lifts the drag image and zooms
  EXPECT_EQ(c.decoNUmber, 0);
  dragTo({-1, -1, 0});
  EXPECT_TRUE(near(d.gameObject().position(), {-1, -1, d.gameObject().position().z}, 0.01f));
  run(1.05);
  EXPECT_TRUE(zoomedIn());  // left where she was, zoomed in
  release();
  // 4.5 units from home: at 700 a second the release frame already brings it back.
  EXPECT_TRUE(near(d.gameObject().localPosition(), home));
  EXPECT_FALSE(d.isDone);
  run(1.05);
  EXPECT_TRUE(zoomedOut());
}

TEST_F(Decoration, TheGlideCoversSevenHundredLocalUnitsASecondWhateverTheFrameRate) {
  loadDeco("level4");
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    // Under a parent scaled like a canvas, one world unit is a hundred local units.
    Drag3& d = item("0", "1", "Untagged");
    d.gameObject().parent()->setLocalScale({0.01f, 0.01f, 0.01f});
    const Vec3 home = d.gameObject().localPosition();
    press(d.gameObject().position());
    dragTo(d.gameObject().position() + Vec3{1, 0, 0});
    ASSERT_NEAR((d.gameObject().localPosition() - home).length(), 100, 0.5f);
    release(dt);  // the release frame glides once already
    EXPECT_NEAR((d.gameObject().localPosition() - home).length(), 100 - 700 * dt, 0.5f) << dt;
    int frames = 1;
    while (d.isDone && frames < 100) {
      engine().frame(dt);
      ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(100 / (700 * dt) - 1e-3))) << dt;
    EXPECT_TRUE(near(d.gameObject().localPosition(), home)) << dt;
    d.gameObject().parent()->setActive(false);
  }
}

TEST_F(Decoration, AStoppedItemNeitherFollowsNorGlidesButStillSoundsAndLifts) {
  level3& c = loadDeco("level4");
  Drag3& d = item("5", "3", "tool");
  d.isStop = true;
  const Vec3 home = d.gameObject().position();
  press(home);
  EXPECT_EQ(pick_->playCount(), 1u);
  EXPECT_TRUE(lifted());
  EXPECT_EQ(c.decoNUmber, 3);
  dragTo({-3, -2, 0});
  EXPECT_TRUE(near(d.gameObject().position(), home));
  EXPECT_TRUE(near(dragged_->position(), {-3, -2, 0}, 0.01f));
  release();
  EXPECT_FALSE(d.isDone);
  EXPECT_FALSE(lifted());
  EXPECT_TRUE(near(d.gameObject().position(), home));
}

TEST_F(Decoration, AToolWhoseNameIsNoNumberLiftsNothingAndLeavesTheGirl) {
  level3& c = loadDeco("level4");
  c.GridNumber = 3;
  c.decoNUmber = 7;
  Drag3& d = item("3", "crown", "tool");
  // Without a pick sound in the registry the press goes on just the same.
  engine().find("Sounds")->require<SoundsManagerr>().PickSound = {};
  press(d.gameObject().position());
  EXPECT_FALSE(lifted());
  EXPECT_EQ(c.decoNUmber, 7);
  EXPECT_EQ(dragged_->name, "Dragged");
  run(1.05);
  EXPECT_TRUE(zoomedOut());
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

TEST_F(Decoration, OutsideTheDecorationSceneAPressDoesNotZoomButAReleaseZoomsOut) {
  level3& c = loadDeco("level6");
  c.GridNumber = 4;
  girl_->setLocalPosition({0, 0, 0});
  Drag3& d = item("4", "0", "tool");
  press(d.gameObject().position());
  EXPECT_TRUE(lifted());
  run(1.05);
  EXPECT_TRUE(near(girl_->localPosition(), {0, 0, 0}));
  release();
  run(1.05);
  EXPECT_TRUE(zoomedOut());
}

TEST_F(Decoration, WithoutTheGirlThePressStopsWhereItZooms) {
  level3& c = loadDeco("level4");
  c.CurrentGirl = {};
  Drag3& d = item("1", "0", "tool");
  press(d.gameObject().position());
  EXPECT_TRUE(faulted("CurrentGirl"));
  EXPECT_TRUE(lifted());  // the steps before the zoom stay done
}

TEST_F(Decoration, DummyRepositionBringsTheDragImageOntoItsPlaceThenShowsThePlace) {
  loadDeco("level4");
  Drag3& d = item("0", "0", "tool");
  GameObject& place = make("Place");
  place.setPosition({-4, 2, 0});
  auto& shown = place.addComponent<platform::Image>();
  shown.setEnabled(false);
  dragged_->require<SpriteRenderer>().setEnabled(true);
  d.startSequence("dummyReposition", d.dummyReposition(&place));
  run(0.3);
  EXPECT_TRUE(near(dragged_->position(), {-4, 2, 0}, 0.01f));
  EXPECT_TRUE(lifted());
  run(0.12);
  EXPECT_FALSE(lifted());
  EXPECT_TRUE(shown.enabled());
}

// ---- Rules of the grids that depend on the scene or the category --------------------------------

TEST_F(Decoration, ShoesDressTheirPartnerSlotOnlyInTheDecorationScene) {
  for (const char* scene : {"level4", "level3", "level6"}) {
    level3& c = loadDeco(scene);
    c.deco.at(7)->setActive(false);
    c.decoSelected = 6;
    tap(button(*c.decGrids.at(6), 2), &level3::dressApply);
    EXPECT_EQ(c.deco.at(6)->require<SpriteRenderer>().sprite.name, "list7_2") << scene;
    const bool partner = std::string(scene) == "level4";
    EXPECT_EQ(c.deco.at(7)->require<SpriteRenderer>().sprite.name, partner ? "list8_2" : "own7") << scene;
    EXPECT_FALSE(c.deco.at(7)->activeSelf()) << scene;  // dressed, not shown, by this step
    // Another category leaves slot 7 alone everywhere.
    c.decoSelected = 5;
    tap(button(*c.decGrids.at(5), 1), &level3::dressApply);
    EXPECT_EQ(c.deco.at(7)->require<SpriteRenderer>().sprite.name, partner ? "list8_2" : "own7") << scene;
  }
}

TEST_F(Decoration, OnlyMakeupCategoryOneLeavesTheClosedEyesAsTheyAre) {
  level3& c = loadDeco("level6");
  for (int k = 0; k < 6; ++k) {
    c.eyeBlink2->setActive(true);
    c.GridNumber = k;
    tap(button(*c.decGrids.at(k), 0), &level3::makeUpClick);
    EXPECT_EQ(c.eyeBlink2->activeSelf(), k == 1) << k;
  }
  // A closed-eyes overlay that was hidden stays hidden in category 1 too.
  c.eyeBlink2->setActive(false);
  c.GridNumber = 1;
  tap(button(*c.decGrids.at(1), 1), &level3::makeUpClick);
  EXPECT_FALSE(c.eyeBlink2->activeSelf());
}

TEST_F(Decoration, CategoryFiveTakesTheBandListOnlyForItemsWhoseFirstChildIsABand) {
  level3& c = loadDeco("level6");
  GameObject& grid = *c.decGrids.at(5);
  GameObject& band = kid(button(grid, 1), "mark");
  band.tag = "band";
  kid(button(grid, 2), "mark");  // a first child without the tag
  GameObject& preview = c.makeupArray.at(5)->child(0);
  struct Case {
    int item;
    const char* sprite;
  } cases[] = {{0, "list6_0"}, {1, "list7_1"}, {2, "list6_2"}};
  c.GridNumber = 5;
  for (const Case& k : cases) {
    tap(button(grid, k.item), &level3::makeUpClick);
    EXPECT_EQ(preview.require<SpriteRenderer>().sprite.name, k.sprite) << k.item;
  }
  // The tag means nothing in another category: category 4 keeps its own list.
  GameObject& other = kid(button(*c.decGrids.at(4), 1), "mark");
  other.tag = "band";
  c.GridNumber = 4;
  tap(button(*c.decGrids.at(4), 1), &level3::makeUpClick);
  EXPECT_EQ(c.makeupArray.at(4)->child(0).require<SpriteRenderer>().sprite.name, "list5_1");
}
}  // namespace
