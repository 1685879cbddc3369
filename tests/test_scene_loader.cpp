// The scene-file loader: a file with every feature builds exactly the tree it describes, every
// kind of broken file is refused with a message naming file, object path and key, a refused file
// leaves nothing behind, and every scene the game ships loads cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "Scripts/GameClasses.h"
#include "Scripts/levelSelection.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"

#ifndef FEATHERLIGHT_SOURCE_ASSETS
#error "FEATHERLIGHT_SOURCE_ASSETS must name the source tree's asset folder"
#endif

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A behaviour with a field of every kind scene files can fill. It counts live instances so a
// test can tell that a refused file left none behind.
class TestThing : public Behaviour {
 public:
  // The constructor adds one to the counter below and the destructor takes one away. A tree that
  // is dropped after a failed build therefore brings the count back to where it was, and an object
  // that is still held keeps it above.
  TestThing() { ++alive; }
  ~TestThing() override { --alive; }
  // Shared by the whole process and not reset in SetUp, so a test that expects 0 relies on each
  // earlier test having released its tree in TearDown.
  static inline int alive = 0;

  // These defaults differ from the values that Everything.json is checked against (count 0 against
  // 3, speed 0 against 1.5, linear against easeOutBack), so a field the loader skipped shows up as
  // a wrong value and not as a lucky match.
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec3 offset;
  Color tint;
  Sprite pic;
  SoundClip sfx;
  EaseType ease = EaseType::linear;
  LoopType loop = LoopType::none;
  Ref<GameObject> target;
  Ref<SpriteRenderer> renderer;
  List<Ref<GameObject>> targets;
  List<Sprite> pics;
  std::vector<int> numbers;
  // Left out of describe() below, so a scene file cannot set it: awake() is the one place that
  // writes it.
  bool targetSetAtAwake = false;

  // The strings are the keys a scene file uses for these fields, and the type of each member
  // decides which JSON values are accepted: a string for count is refused with "expected an
  // integer". A member that is not listed here counts as an unknown field, so a new field needs
  // its entry as well as its declaration.
  static void describe(ClassBuilder<TestThing>& c) {
    c.field("count", &TestThing::count)
        .field("speed", &TestThing::speed)
        .field("flag", &TestThing::flag)
        .field("label", &TestThing::label)
        .field("offset", &TestThing::offset)
        .field("tint", &TestThing::tint)
        .field("pic", &TestThing::pic)
        .field("sfx", &TestThing::sfx)
        .field("ease", &TestThing::ease)
        .field("loop", &TestThing::loop)
        .field("target", &TestThing::target)
        .field("renderer", &TestThing::renderer)
        .field("targets", &TestThing::targets)
        .field("pics", &TestThing::pics)
        .field("numbers", &TestThing::numbers);
  }

 protected:
  // Records whether the reference was filled at this very moment. Looking at target after the load
  // could not tell a reference set before awake from one set after it.
  void awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

// A controller whose operations buttons bind to, one per argument kind.
class TestMenu : public Behaviour {
 public:
  // Operations are counted or stored so that a test can read back what a click did. picked starts
  // at -1 because 0 is a real argument (grid cell 0 passes it), so "never called" and "called with
  // 0" stay apart.
  int selections = 0;
  int picked = -1;
  float volumeSet = 0;
  std::string said;
  // Counts instead of setting a flag, so a binding that ran twice for one click would fail the
  // check for exactly 1.
  void ToSelection() { ++selections; }
  void pick(int i) { picked = i; }
  void volume(float v) { volumeSet = v; }
  void say(std::string s) { said = std::move(s); }
  // The strings are the operation names that onClick entries may use. The parameter of each method
  // decides the argument it demands: ToSelection refuses one, pick wants an integer, volume a
  // number and say a string. The ButtonArg cases in kBroken rest on these signatures, so changing
  // one here changes the messages they expect.
  static void describe(ClassBuilder<TestMenu>& c) {
    c.op("ToSelection", &TestMenu::ToSelection).op("pick", &TestMenu::pick).op("volume", &TestMenu::volume).op("say", &TestMenu::say);
  }
};

// Reached from the asset folder by going up to the source tree and down into tests. The macro must
// not end in a slash: parent_path() would then only drop the slash and leave the path inside the
// asset folder.
const fs::path kFixtures = fs::path(FEATHERLIGHT_SOURCE_ASSETS).parent_path() / "tests" / "fixtures" / "scene_loader";

// Gives each test its own engine and its own temporary folder. Trees built through build() belong
// to roots_ and are not handed to the engine, so they stay unawakened; tests that need a living
// scene go through the engine's scene manager instead.
class SceneLoader : public ::testing::Test {
 protected:
  // The classes are registered before anything is built, because the loader looks up the component
  // names of a scene in the registry. This runs again for each test, so registering a name a
  // second time in one process has to be harmless.
  void SetUp() override {
    registerEngineComponents();
    registerBehaviour<TestThing>("TestThing");
    registerBehaviour<TestMenu>("TestMenu");
    // The process id keeps test processes that run side by side apart, and the test name does the
    // same for tests within one process, so no two of them write into the same folder.
    tmp_ = fs::temp_directory_path() / ("scene_loader_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed never reached TearDown, and process ids are reused, so a folder of this
    // name may still hold old files. It is emptied before use.
    fs::remove_all(tmp_);
    fs::create_directories(tmp_ / "scenes");
    EngineSetup s;
    // Two roots work together: the fixtures supply the templates, sprites and sounds that the test
    // scenes name, while the temporary folder holds the scenes that write() makes. This is why a
    // scene written by a test can use the Flower template without defining it.
    s.assetRoots = {kFixtures, tmp_};
    // Kept inside the temporary folder so that preferences neither carry over from one test to the
    // next nor touch those of an installed game.
    s.prefsFile = tmp_ / "p.json";
    engine_ = std::make_unique<Engine>(s);
  }
  void TearDown() override {
    roots_.clear();  // behaviours reach the engine as they go
    // The engine goes before the folder is removed, since its preferences file lies in there.
    engine_.reset();
    fs::remove_all(tmp_);
  }

  // Puts a scene file under the temporary root and returns its path. An existing file of the same
  // name is replaced, which the tests that loop over cases use when they write one name again and
  // again.
  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = tmp_ / "scenes" / (name + ".json");
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before the path is returned.
    std::ofstream(p) << text;
    return p;
  }

  // Builds a file into roots_ and returns the loader's verdict. The errors list is passed on as it
  // is and not cleared, because one test checks how the loader treats messages that are already in
  // it.
  bool build(const fs::path& file, std::vector<std::string>& errors) {
    // The tree of an earlier build goes first. Without this, a refused file would seem to have
    // left objects behind when they came from the build before it.
    roots_.clear();
    return buildSceneFile(*engine_, file, roots_, errors);
  }

  // The built object at a path from the built roots.
  GameObject& at(const std::string& path) {
    // Splits off the first path segment: "World/Towel" gives the head "World" and leaves "Towel"
    // for findPath. Without a slash find() returns npos, so the head is the whole path and the
    // root itself is the answer.
    const std::string head = path.substr(0, path.find('/'));
    // A root whose name matches but which lacks the rest of the path does not end the search; the
    // loop goes on to the next root.
    for (auto& r : roots_)
      if (r->name == head) {
        GameObject* o = path.find('/') == std::string::npos ? r.get() : r->findPath(path.substr(path.find('/') + 1));
        if (o) return *o;
      }
    // The method returns a reference and so has nothing to return on a miss. By default googletest
    // catches the exception, fails this test with the path in the message and carries on with the
    // next test.
    throw std::runtime_error("test: no object " + path);
  }

  // Finds the object through at() and then its component, and throws when either is missing, so
  // callers can use the reference without a check.
  template <class T>
  T& get(const std::string& path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("test: no such component on " + path);
    return *c;
  }

  // The engine is declared before the roots, and members are destroyed in reverse order, so the
  // trees still go before the engine if TearDown never runs. Keep this order.
  std::unique_ptr<Engine> engine_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  fs::path tmp_;
};

// Puts each message on its own indented line for the text of a failed check. An empty list gives
// an empty string.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& e : v) s += "  " + e + "\n";
  return s;
}

// Compares component by component with a tolerance of 1e-5, enough for float rounding in
// positions, angles and scales. A failure is reported at the lines in here and not at the
// caller's, so a loop that calls it needs a SCOPED_TRACE to tell which round failed.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

// ---- A good file ---------------------------------------------------------------------------

TEST_F(SceneLoader, EveryFeatureBuildsTheTreeItDescribes) {
  // The fixture scene and the checks below describe the same tree twice, so a change to
  // Everything.json, or to a template it uses, needs the matching change here.
  std::vector<std::string> errors;
  // These two checks are fatal because everything after them reads objects out of the built tree.
  ASSERT_TRUE(build(kFixtures / "scenes" / "Everything.json", errors)) << joined(errors);
  ASSERT_TRUE(errors.empty()) << joined(errors);

  // The complete list of root names is compared, so a root that is missing, added or out of file
  // order fails here in one readable message before the detailed checks start.
  std::vector<std::string> names;
  for (auto& r : roots_) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Controller", "Main Camera", "Canvas", "Girl", "Girl2", "Head", "World"}));

  // Object keys and transforms.
  EXPECT_EQ(at("Controller").tag, "GameController");
  EXPECT_EQ(at("Canvas").tag, "Untagged");
  expectNear(at("Main Camera").localPosition(), {0, 0, -10});
  expectNear(at("Canvas").localScale(), {0.01f, 0.01f, 0.01f});
  expectNear(at("World/Towel").localEuler(), {0, 0, 45});
  expectNear(at("World/Towel").localScale(), {2, 3, 1});
  expectNear(at("Girl2").localEuler(), {0, 0, 90});
  EXPECT_FALSE(at("Canvas/Label").activeSelf());
  EXPECT_TRUE(at("Canvas/Play").activeSelf());

  // Behaviour fields of every kind, references forward and into a template instance.
  auto& thing = get<TestThing>("Controller");
  EXPECT_EQ(thing.count, 3);
  EXPECT_FLOAT_EQ(thing.speed, 1.5f);
  EXPECT_TRUE(thing.flag);
  EXPECT_EQ(thing.label, "hello");
  expectNear(thing.offset, {1, 2, 3});
  EXPECT_FLOAT_EQ(thing.tint.r, 1);
  // The alpha is a byte divided by 255: 128 / 255 is about 0.50196. The tolerance of 1e-6 is tight
  // enough to tell that from a rounded 0.5.
  EXPECT_NEAR(thing.tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(thing.pic.name, "dot");
  // 50 pixels become 0.5 world units, which is 100 pixels to the unit.
  EXPECT_FLOAT_EQ(thing.pic.size.x, 0.5f);  // 50 px of SVG width
  EXPECT_EQ(thing.sfx.name, "click");
  EXPECT_NEAR(thing.sfx.length, 0.1, 1e-6);
  EXPECT_EQ(thing.ease, EaseType::easeOutBack);
  EXPECT_EQ(thing.loop, LoopType::pingPong);
  // References are compared by address and not by name, so one that was resolved to another object
  // of the same name would fail.
  EXPECT_EQ(thing.target.get(), &at("Canvas/Play"));
  // A field that refers to a component is filled with the component found on the named object, not
  // with the object itself.
  EXPECT_EQ(thing.renderer.get(), at("Girl/Body").getComponent<SpriteRenderer>());
  // The third entry is empty but still takes up a slot: the size is 3, not 2, so the indices of
  // the other entries do not depend on empty neighbours. The size check is fatal because the
  // entries are read right after it.
  ASSERT_EQ(thing.targets.size(), 3);
  EXPECT_EQ(thing.targets.at(0).get(), &at("Canvas/Grid/0"));
  EXPECT_EQ(thing.targets.at(1).get(), &at("Canvas/Grid/5"));
  EXPECT_TRUE(thing.targets.at(2).empty());
  ASSERT_EQ(thing.pics.size(), 2);
  EXPECT_EQ(thing.pics.at(1).name, "star");
  EXPECT_EQ(thing.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(get<TestThing>("World/Towel").target.get(), &at("World"));  // "./.."

  // Engine components.
  auto& cam = get<Camera>("Main Camera");
  EXPECT_FLOAT_EQ(cam.orthographicSize, 6);
  EXPECT_NEAR(cam.background.g, 0x20 / 255.0, 1e-6);
  auto& img = get<Image>("Canvas/Play");
  EXPECT_EQ(img.fillMethod, FillMethod::radial);
  EXPECT_FLOAT_EQ(img.fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(img.color.b, 0.25f);
  auto& rect = get<RectTransform>("Canvas/Play");
  EXPECT_EQ(rect.size, (Vec2{200, 80}));
  EXPECT_EQ(rect.pivot, (Vec2{0.5f, 0}));
  auto& text = get<Text>("Canvas/Label");
  EXPECT_EQ(text.text, "Hello");
  EXPECT_EQ(text.align, TextAlign::left);
  EXPECT_FLOAT_EQ(text.outline.a, 1);
  EXPECT_FALSE(get<CanvasGroup>("Canvas/Label").interactable);
  // The slider's value was written before its range, and still lands inside the full range.
  EXPECT_FLOAT_EQ(get<Slider>("Canvas/Progress").value(), 7);
  // The slider passes its value on to its fill image as a fraction of its range, so the 7 above
  // arrives here as 0.7. Had the value been cut down by a range that was not yet set, both numbers
  // would be off.
  EXPECT_FLOAT_EQ(get<Image>("Canvas/Progress/Fill").fillAmount, 0.7f);
  auto& view = get<ScrollView>("Canvas/Scroll");
  EXPECT_EQ(view.content.get(), &at("Canvas/Scroll/Content"));
  EXPECT_EQ(view.verticalBar.get(), &at("Canvas/Bar"));
  EXPECT_TRUE(view.horizontal);
  EXPECT_FALSE(view.vertical);
  EXPECT_FLOAT_EQ(get<ScrollBar>("Canvas/Bar").value(), 0.25f);

  GameObject& towel = at("World/Towel");
  auto& sr = get<SpriteRenderer>("World/Towel");
  EXPECT_EQ(sr.maskInteraction, MaskInteraction::visibleInside);
  EXPECT_TRUE(sr.flipX);
  EXPECT_EQ(sr.sortingOrder, 4);
  auto& box = get<BoxArea>("World/Towel");
  EXPECT_FALSE(box.enabled());
  EXPECT_EQ(box.size, (Vec2{1, 2}));
  EXPECT_EQ(box.offset, (Vec2{0.5f, 0}));
  EXPECT_TRUE(get<PhysicsBody>("World/Towel").isKinematic);
  // Towel carries two sound sources and get() hands back a single component, so both are collected
  // by walking the components in order. The fatal size check then guards the two indexed reads.
  std::vector<SoundSource*> sounds;
  for (auto& c : towel.components())
    if (auto* s = dynamic_cast<SoundSource*>(c.get())) sounds.push_back(s);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(sounds[0]->loop);
  EXPECT_FALSE(sounds[0]->playOnAwake);
  EXPECT_TRUE(sounds[1]->playOnAwake);
  EXPECT_EQ(get<ParticleEffect>("World/Towel").style, ParticleStyle::sparkle);
  EXPECT_EQ(get<ParticleEffect>("World/Towel").count, 10);
  EXPECT_EQ(get<SpriteMask>("World/Towel").frontSortingOrder, 5);
  // Components in file order (behaviour hooks run in that order).
  std::vector<std::string> types;
  for (auto& c : towel.components()) types.push_back(c->typeName());
  EXPECT_EQ(types, (std::vector<std::string>{"SpriteRenderer", "BoxArea", "PhysicsBody", "SoundSource", "SoundSource",
                                             "ParticleEffect", "SpriteMask", "TestThing"}));

  // Button bindings, argument kinds as the operations take them.
  auto& button = get<Button>("Canvas/Play");
  EXPECT_EQ(button.pressedSprite.name, "star");
  // A binding stores its target object, the class and operation by name, and the kind of its
  // argument. Each argument slot has a meaning only under the matching argKind, so only that slot
  // is read. The count is fatal because four entries are indexed below.
  ASSERT_EQ(button.onClick.size(), 4u);
  EXPECT_EQ(button.onClick[0].target.get(), &at("Controller"));
  EXPECT_EQ(button.onClick[0].className, "TestMenu");
  EXPECT_EQ(button.onClick[0].op, "ToSelection");
  EXPECT_EQ(button.onClick[0].argKind, Binding::ArgKind::none);
  EXPECT_EQ(button.onClick[1].argKind, Binding::ArgKind::integer);
  EXPECT_EQ(button.onClick[1].intArg, 2);
  EXPECT_EQ(button.onClick[2].argKind, Binding::ArgKind::number);  // written 1, taken as a number
  EXPECT_FLOAT_EQ(button.onClick[2].floatArg, 1);
  EXPECT_EQ(button.onClick[3].argKind, Binding::ArgKind::text);
  EXPECT_EQ(button.onClick[3].stringArg, "hi");

  // The generated grid: names, positions by column and row, per-copy values.
  GameObject& grid = at("Canvas/Grid");
  ASSERT_EQ(grid.childCount(), 6);
  // Six copies in three columns: k % 3 is the column and k / 3 the row. For k = 4 that is column 1
  // and row 1, so the cell sits at x = -100 + 100 = 0 and y = 50 - 100 = -50.
  for (int k = 0; k < 6; ++k) {
    GameObject& cell = grid.child(k);
    SCOPED_TRACE("cell " + std::to_string(k));
    EXPECT_EQ(cell.name, std::to_string(k));
    expectNear(cell.localPosition(), {-100.0f + 100.0f * static_cast<float>(k % 3), 50.0f - 100.0f * static_cast<float>(k / 3), 0});
    auto& b = cell.require<Button>();
    ASSERT_EQ(b.onClick.size(), 1u);
    EXPECT_EQ(b.onClick[0].argKind, Binding::ArgKind::integer);
    EXPECT_EQ(b.onClick[0].intArg, k);
    // The price is computed from the index inside the text: cell 4 shows 10 * 5 = 50.
    EXPECT_EQ(cell.findChild("Price")->require<Text>().text, std::to_string(10 * (k + 1)));
    // For k = 4 this reads "item 5 in row 1, {not a variable}". The last part checks that a scene
    // can produce literal braces without the loader taking them for a placeholder.
    EXPECT_EQ(cell.findChild("Caption")->require<Text>().text,
              "item " + std::to_string(k + 1) + " in row " + std::to_string(k / 3) + ", {not a variable}");
  }
  GameObject& head = at("Head");
  // One row of four, half a unit apart from x = -1, so patch3 ends at x = 0.5. The radius is the
  // same for all four because it does not depend on the index.
  ASSERT_EQ(head.childCount(), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(head.child(k).name, "patch" + std::to_string(k));
    expectNear(head.child(k).localPosition(), {-1.0f + 0.5f * static_cast<float>(k), 0, 0});
    EXPECT_FLOAT_EQ(head.child(k).require<CircleArea>().radius, 0.2f);
  }

  // Two instances of one template: parameters, overrides and "~" stay within each instance.
  expectNear(at("Girl").localPosition(), {1, -1, 0});
  // The child that the instance adds comes after the template's own, which matters to code that
  // reads children by index.
  std::vector<std::string> girlKids;
  for (auto& c : at("Girl").children()) girlKids.push_back(c->name);
  EXPECT_EQ(girlKids, (std::vector<std::string>{"Body", "Extra"}));
  // Girl and Girl2 are checked in pairs because the risk is a leak between them. The sorting order
  // 7 and the hidden Face of Girl must leave Girl2 at 1 and visible, which would fail if both
  // instances shared one copy of the template's data.
  EXPECT_EQ(get<SpriteRenderer>("Girl/Body").sprite.name, "girl_b_body");
  EXPECT_EQ(get<SpriteRenderer>("Girl/Body").sortingOrder, 7);
  EXPECT_EQ(get<SpriteRenderer>("Girl2/Body").sprite.name, "girl_a_body");
  EXPECT_EQ(get<SpriteRenderer>("Girl2/Body").sortingOrder, 1);
  EXPECT_FALSE(at("Girl/Body/Face").activeSelf());
  EXPECT_TRUE(at("Girl2/Body/Face").activeSelf());
  EXPECT_EQ(get<TestThing>("Girl").label, "girl_b");
  EXPECT_EQ(get<TestThing>("Girl2").label, "girl_a");
  // Both instances come from the same template text, yet each reference has to end inside its own
  // tree. If "~" were resolved once for the template, both would point at the same Face.
  EXPECT_EQ(get<TestThing>("Girl").target.get(), &at("Girl/Body/Face"));
  EXPECT_EQ(get<TestThing>("Girl2").target.get(), &at("Girl2/Body/Face"));
  EXPECT_EQ(get<TestThing>("Girl2").renderer.get(), at("Girl2/Body").getComponent<SpriteRenderer>());
  EXPECT_EQ(get<TestThing>("Girl2/Body/Face").target.get(), &at("Girl2"));
  EXPECT_EQ(get<TestThing>("World/Flower").count, 5);  // a parameter's default, as a number
  EXPECT_EQ(get<TestThing>("World/Flower").label, "rose");
  EXPECT_EQ(at("World/Flower/Stem/Leaf").tag, "leaf");

  // Clips and states.
  auto& animator = get<Animator>("Girl");
  EXPECT_EQ(animator.defaultState, "idle");
  EXPECT_EQ(animator.states.at("idle"), "blink");
  EXPECT_EQ(animator.states.at("still"), "");
  ASSERT_EQ(animator.clips.size(), 1u);
  ASSERT_EQ(animator.clips[0].tracks.size(), 1u);
  const AnimTrack& blink = animator.clips[0].tracks[0];
  EXPECT_EQ(blink.target, "Body/Face");
  EXPECT_EQ(blink.property, AnimTrack::Property::sprite);
  ASSERT_EQ(blink.keys.size(), 2u);
  EXPECT_FLOAT_EQ(blink.keys[1].time, 0.9f);
  EXPECT_EQ(blink.keys[1].sprite.name, "eye_closed");
  auto& anim = get<Animation>("World/Hand");
  EXPECT_EQ(anim.playAutomatically, "point");
  // clip() returns a pointer that is null for an unknown name, so these checks are fatal: point is
  // dereferenced below.
  ASSERT_NE(anim.clip("point"), nullptr);
  ASSERT_NE(anim.clip("still"), nullptr);
  const AnimClip& point = *anim.clip("point");
  EXPECT_FLOAT_EQ(point.length, 2);
  EXPECT_TRUE(point.loop);
  ASSERT_EQ(point.tracks.size(), 4u);
  expectNear(point.tracks[0].keys[1].value, {1, 2, 3});
  expectNear(point.tracks[1].keys[0].value, {0, 0, 0});
  expectNear(point.tracks[1].keys[1].value, {0, 0, 90});
  expectNear(point.tracks[2].keys[0].value, {1, 1, 1});
  expectNear(point.tracks[2].keys[1].value, {2, 2, 1});
  EXPECT_EQ(point.tracks[3].property, AnimTrack::Property::alpha);
  // A key holds its value as a Vec3 whatever the track animates. For an alpha track only x counts.
  EXPECT_FLOAT_EQ(point.tracks[3].keys[1].value.x, 0);

  // Built, not alive: the scene manager brings the objects to life.
  EXPECT_FALSE(at("Controller").inWorld());
  EXPECT_FALSE(thing.awoken());
}

TEST_F(SceneLoader, LoadedSceneComesToLifeWithItsFieldsAndBindingsInPlace) {
  fs::create_directories(tmp_ / "scenes");
  fs::copy_file(kFixtures / "scenes" / "Everything.json", tmp_ / "scenes" / "Everything.json");
  // Connects the scene manager to the scene files, so that loadImmediately can take a bare scene
  // name. It has to come before the first load.
  useSceneFiles(*engine_);
  ASSERT_TRUE(engine_->scenes().loadImmediately("Everything")) << engine_->scenes().lastError();
  GameObject* controller = engine_->find("Controller");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->require<TestThing>().targetSetAtAwake);  // fields are in before awake

  GameObject* play = engine_->find("Canvas/Play");
  ASSERT_NE(play, nullptr);
  // One click runs all four bindings of the button, which is why the four checks below can follow
  // a single call: a count of 1, the integer 2, the number 1 and the string "hi".
  engine_->click(*play);
  auto& menu = controller->require<TestMenu>();
  EXPECT_EQ(menu.selections, 1);
  EXPECT_EQ(menu.picked, 2);
  EXPECT_FLOAT_EQ(menu.volumeSet, 1);
  EXPECT_EQ(menu.said, "hi");
  // The cell's binding reaches the same controller with the cell's own index, so picked changes
  // from the 2 of the Play button to 4.
  engine_->click(*engine_->find("Canvas/Grid/4"));
  EXPECT_EQ(menu.picked, 4);
  // Faults raised while hooks and operations run are collected in the diagnostics and do not end
  // the test by themselves, so the list is checked last, once everything has run.
  EXPECT_TRUE(engine_->diagnostics().faults().empty());
}

// ---- Broken files --------------------------------------------------------------------------

struct BrokenCase {
  // Serves as the trace label and as the name of the file the case is written to. Expected
  // messages for faults in the scene itself therefore begin with scenes/, this name and .json, so
  // rename both together.
  const char* name;
  const char* json;
  // More than one entry is used where the text in between is not fixed, such as the path after
  // "(used in " in a template error. All entries must occur in the same message, in whatever
  // order.
  std::vector<const char*> expect;  // substrings of one error message
};

// Objects most cases build on: a controller with both test classes, a canvas with a button.
#define BASE                                                                                      \
  R"({"name": "Controller", "components": {"TestMenu": {}, "TestThing": {}}},)"                   \
  R"({"name": "Other", "components": {"TestThing": {}}},)"                                        \
  R"({"name": "Canvas", "children": [{"name": "PlayButton", "components": {"Image": {}}}]})"

// Each row is a small scene with a single mistake, so the expected message can be tied to it. In
// rows that use BASE, adjacent string literals are joined: the opening of the objects list, the
// shared objects, then a tail that starts with a comma because BASE ends without one. The
// templates Flower, Loop, BadLeaf and BadKey are not defined in the rows; they come from the
// fixtures root. A new row needs no other change, since the test loops over the table.
const BrokenCase kBroken[] = {
    {"Syntax", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", {"scenes/Syntax.json: malformed JSON", "line 2, column"}},
    {"DuplicateKey", R"({"objects": [{"name": "Z", "children": [{"name": "Y"}]}, {"name": "A", "components": {"BoxArea": {}, "BoxArea": {"size": [2, 2]}}}]})",
     {"scenes/DuplicateKey.json: objects[1].components: the key \"BoxArea\" is written twice"}},
    {"NoObjects", R"({"object": []})", {"scenes/NoObjects.json: objects: missing"}},
    {"TopLevelKey", R"({"objects": [], "template": {}})", {"scenes/TopLevelKey.json: template: unknown key"}},
    {"ObjectKey", R"({"objects": [{"name": "A", "postion": [0, 0]}]})", {"scenes/ObjectKey.json: A: postion: unknown key"}},
    {"MissingName", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
     {"scenes/MissingName.json: A: children[0].name: missing"}},
    {"SlashInName", R"({"objects": [{"name": "A/B"}]})", {"scenes/SlashInName.json: name: \"A/B\" contains '/'"}},
    {"BadPosition", R"({"objects": [{"name": "A", "position": [1]}]})",
     {"scenes/BadPosition.json: A: position: expected [x, y] or [x, y, z], found [1]"}},
    {"BadActive", R"({"objects": [{"name": "A", "active": "no"}]})", {"scenes/BadActive.json: A: active: expected true or false"}},
    {"UnknownComponent", R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "components": {"SpriteRender": {}}}]}]})",
     {"scenes/UnknownComponent.json: Canvas/Play: SpriteRender: unknown component or class \"SpriteRender\""}},
    {"UnknownProperty", R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {"colour": "#ffffff"}}}]})",
     {"scenes/UnknownProperty.json: A: SpriteRenderer.colour: no property \"colour\" on SpriteRenderer"}},
    {"UnknownField", R"({"objects": [{"name": "A", "components": {"TestThing": {"speeed": 2}}}]})",
     {"scenes/UnknownField.json: A: TestThing.speeed: no field \"speeed\" on TestThing"}},
    {"WrongType", R"({"objects": [{"name": "A", "components": {"TestThing": {"count": "three"}}}]})",
     {"scenes/WrongType.json: A: TestThing.count: expected an integer, found \"three\""}},
    {"BadColour", R"({"objects": [{"name": "A", "components": {"TestThing": {"tint": "#ggg"}}}]})",
     {"scenes/BadColour.json: A: TestThing.tint: expected a colour"}},
    {"BadEnabled", R"({"objects": [{"name": "A", "components": {"BoxArea": {"enabled": 0}}}]})",
     {"scenes/BadEnabled.json: A: BoxArea.enabled: expected true or false"}},
    {"BadEnum", R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {"maskInteraction": "inside"}}}]})",
     {"scenes/BadEnum.json: A: SpriteRenderer.maskInteraction: expected one of \"none\", \"visibleInside\", \"visibleOutside\""}},
    {"MissingSprite", R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {"sprite": "nope"}}}]})",
     {"scenes/MissingSprite.json: A: SpriteRenderer.sprite: no sprite \"nope\""}},
    {"MissingSound", R"({"objects": [{"name": "A", "components": {"SoundSource": {"clip": "nope"}}}]})",
     {"scenes/MissingSound.json: A: SoundSource.clip: no sound \"nope\""}},
    {"MissingObject", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"target": "Canvas/Nope"}}}]})",
     {"scenes/MissingObject.json: B: TestThing.target: no object \"Canvas/Nope\"", "\"Canvas\" has no child \"Nope\""}},
    {"MissingRoot", R"({"objects": [{"name": "B", "components": {"TestThing": {"target": "Canvs"}}}]})",
     {"scenes/MissingRoot.json: B: TestThing.target: no object \"Canvs\" (no top-level object \"Canvs\")"}},
    {"MissingInList", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": ["Other", "Othr"]}}}]})",
     {"scenes/MissingInList.json: B: TestThing.targets[1]: no object \"Othr\""}},
    {"RelativeTooHigh", R"({"objects": [{"name": "B", "components": {"TestThing": {"target": "../../X"}}}]})",
     {"scenes/RelativeTooHigh.json: B: TestThing.target: no object \"../../X\" (\"B\" has no parent)"}},
    {"MissingComponentRef", R"({"objects": [{"name": "A"}, {"name": "B", "components": {"TestThing": {"renderer": "A"}}}]})",
     {"scenes/MissingComponentRef.json: B: TestThing.renderer: object \"A\" has no component"}},
    {"ButtonOp",
     R"({"objects": [{"name": "GameManager", "components": {"TestMenu": {}}}, {"name": "Canvas", "children": [{"name": "PlayButton",
        "components": {"Button": {"onClick": [{"target": "GameManager", "class": "TestMenu", "op": "ToSelectio"}]}}}]}]})",
     {"scenes/ButtonOp.json: Canvas/PlayButton: Button.onClick[0].op: no operation \"ToSelectio\" on class TestMenu"}},
    {"ButtonClass", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controller", "class": "TestMenu", "op": "ToSelection"}, {"target": "Controller", "class": "Menu", "op": "x"}]}}}]})",
     {"scenes/ButtonClass.json: B: Button.onClick[1].class: no game class \"Menu\""}},
    {"ButtonTargetLacksClass", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Other", "class": "TestMenu", "op": "ToSelection"}]}}}]})",
     {"scenes/ButtonTargetLacksClass.json: B: Button.onClick[0].class: \"Other\" has no TestMenu behaviour"}},
    {"ButtonTarget", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controler", "class": "TestMenu", "op": "ToSelection"}]}}}]})",
     {"scenes/ButtonTarget.json: B: Button.onClick[0].target: no object \"Controler\""}},
    {"ButtonArgText", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controller", "class": "TestMenu", "op": "pick", "arg": "two"}]}}}]})",
     {"scenes/ButtonArgText.json: B: Button.onClick[0].arg: TestMenu.pick takes an integer, found \"two\""}},
    {"ButtonArgFloat", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controller", "class": "TestMenu", "op": "pick", "arg": 2.5}]}}}]})",
     {"scenes/ButtonArgFloat.json: B: Button.onClick[0].arg: TestMenu.pick takes an integer, found 2.5"}},
    {"ButtonArgMissing", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controller", "class": "TestMenu", "op": "say"}]}}}]})",
     {"scenes/ButtonArgMissing.json: B: Button.onClick[0].arg: TestMenu.say takes a string, none given"}},
    {"ButtonArgExtra", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controller", "class": "TestMenu", "op": "ToSelection", "arg": 1}]}}}]})",
     {"scenes/ButtonArgExtra.json: B: Button.onClick[0].arg: TestMenu.ToSelection takes no argument, found 1"}},
    {"ButtonKey", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"Button": {"onClick": [
        {"target": "Controller", "class": "TestMenu", "op": "ToSelection", "argument": 1}]}}}]})",
     {"scenes/ButtonKey.json: B: Button.onClick[0].argument: unknown key"}},
    {"AutoClip", R"({"objects": [{"name": "A", "components": {"Animation": {"clips": [{"name": "idle"}], "playAutomatically": "walk"}}}]})",
     {"scenes/AutoClip.json: A: Animation.playAutomatically: no clip \"walk\" (clips: \"idle\")"}},
    {"StateClip", R"({"objects": [{"name": "A", "components": {"Animator": {"clips": [{"name": "idle"}], "states": {"happy": "smile"}}}}]})",
     {"scenes/StateClip.json: A: Animator.states.happy: no clip \"smile\""}},
    {"DefaultState", R"({"objects": [{"name": "A", "components": {"Animator": {"states": {"idle": ""}, "defaultState": "run"}}}]})",
     {"scenes/DefaultState.json: A: Animator.defaultState: no state \"run\""}},
    {"DuplicateClip", R"({"objects": [{"name": "A", "components": {"Animation": {"clips": [{"name": "x"}, {"name": "x"}]}}}]})",
     {"scenes/DuplicateClip.json: A: Animation.clips[1].name: a second clip named \"x\""}},
    {"TrackTarget", R"({"objects": [{"name": "A", "components": {"Animation": {"clips": [{"name": "c", "tracks": [
        {"target": "Arm", "property": "position", "keys": [[0, [0, 0]]]}]}]}}}]})",
     {"scenes/TrackTarget.json: A: Animation.clips[0].tracks[0].target: \"A\" has no descendant \"Arm\""}},
    {"TrackProperty", R"({"objects": [{"name": "A", "components": {"Animation": {"clips": [{"name": "c", "tracks": [
        {"property": "colour", "keys": [[0, 1]]}]}]}}}]})",
     {"scenes/TrackProperty.json: A: Animation.clips[0].tracks[0].property: expected \"position\""}},
    {"TrackKeyOrder", R"({"objects": [{"name": "A", "components": {"Animation": {"clips": [{"name": "c", "length": 2, "tracks": [
        {"property": "scale", "keys": [[1, 1], [0.5, 2]]}]}]}}}]})",
     {"scenes/TrackKeyOrder.json: A: Animation.clips[0].tracks[0].keys[1]: keys must be in time order"}},
    {"TrackKeyPastEnd", R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {}, "Animation": {"clips": [{"name": "c", "length": 1, "tracks": [
        {"property": "alpha", "keys": [[0, 1], [1.5, 0]]}]}]}}}]})",
     {"scenes/TrackKeyPastEnd.json: A: Animation.clips[0].tracks[0].keys[1]: time 1.5 lies outside the clip"}},
    {"TrackSpriteMissing", R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {}, "Animation": {"clips": [{"name": "c", "tracks": [
        {"property": "sprite", "keys": [[0, "nope"]]}]}]}}}]})",
     {"scenes/TrackSpriteMissing.json: A: Animation.clips[0].tracks[0].keys[0][1]: no sprite \"nope\""}},
    {"TrackSpriteNoRenderer", R"({"objects": [{"name": "A", "components": {"Animation": {"clips": [{"name": "c", "tracks": [
        {"property": "sprite", "keys": [[0, "dot"]]}]}]}}}]})",
     {"scenes/TrackSpriteNoRenderer.json: A: Animation.clips[0].tracks[0].property: \"A\" has no SpriteRenderer or Image"}},
    {"UnknownTemplate", R"({"objects": [{"prefab": "Gril", "name": "Girl"}]})",
     {"scenes/UnknownTemplate.json: Girl: prefab: no template \"Gril\""}},
    {"TemplateParam", R"({"objects": [{"prefab": "Flower", "with": {"kind": "rose", "colour": "red"}}]})",
     {"scenes/TemplateParam.json: Flower: with.colour: template \"Flower\" has no parameter \"colour\" (it has: petals, kind)"}},
    {"TemplateParamNeeded", R"({"objects": [{"prefab": "Flower", "name": "F"}]})",
     {"scenes/TemplateParamNeeded.json: F: with.kind: template \"Flower\" needs this parameter"}},
    {"OverridePath", R"({"objects": [{"prefab": "Flower", "name": "F", "with": {"kind": "x"}, "overrides": {"Stem/Leef": {"active": false}}}]})",
     {"scenes/OverridePath.json: F: overrides.Stem/Leef: template \"Flower\" has no object \"Stem/Leef\""}},
    {"OverrideKey", R"({"objects": [{"prefab": "Flower", "name": "F", "with": {"kind": "x"}, "overrides": {"Stem": {"prefab": "Loop"}}}]})",
     {"scenes/OverrideKey.json: F: overrides.Stem.prefab: unknown key"}},
    {"TemplateCycle", R"({"objects": [{"prefab": "Loop"}]})", {"prefabs/Loop.json (used in ", "template \"Loop\" contains itself"}},
    {"ErrorInTemplate", R"({"objects": [{"name": "Stage", "children": [{"prefab": "BadLeaf"}]}]})",
     {"prefabs/BadLeaf.json (used in ", "scenes/ErrorInTemplate.json): Stage/Bad/Leaf: SpriteRenderer.sprite: no sprite \"nope\""}},
    {"KeyInTemplate", R"({"objects": [{"prefab": "BadKey", "name": "Bloom"}]})",
     {"prefabs/BadKey.json (used in ", "scenes/KeyInTemplate.json): Bloom/Leaf: colour: unknown key"}},
    {"ErrorInOverride", R"({"objects": [{"prefab": "Flower", "name": "F", "with": {"kind": "x"},
        "overrides": {"Stem/Leaf": {"components": {"SpriteRenderer": {"sprite": "nope"}}}}}]})",
     {"scenes/ErrorInOverride.json: F/Stem/Leaf: SpriteRenderer.sprite: no sprite \"nope\""}},
    {"UnknownVariable", R"({"objects": [{"name": "Head", "children": [{"repeat": 2, "object": {"name": "p{j}"}}]}]})",
     {"scenes/UnknownVariable.json: Head: name: unknown variable {j} (known here: i)"}},
    {"RepeatVars", R"({"objects": [{"name": "Head", "children": [{"repeat": 3, "vars": {"x": [1, 2]}, "object": {"name": "p{i}"}}]}]})",
     {"scenes/RepeatVars.json: Head: children[0](repeat).vars.x: expected a list of 3 values"}},
    {"RepeatCount", R"({"objects": [{"name": "Head", "children": [{"repeat": "four", "object": {"name": "p{i}"}}]}]})",
     {"scenes/RepeatCount.json: Head: children[0](repeat).repeat: expected a whole number"}},
    {"AnchorName", R"({"objects": [{"name": "C", "children": [{"name": "B", "components": {"RectTransform": {"anchor": "topright"}}}]}]})",
     {"scenes/AnchorName.json: C/B: RectTransform.anchor: expected one of ", "\"topRight\"", "found \"topright\""}},
    {"AnchorRange", R"({"objects": [{"name": "C", "children": [{"name": "B", "components": {"RectTransform": {"anchor": [1.5, 0]}}}]}]})",
     {"scenes/AnchorRange.json: C/B: RectTransform.anchor: expected x and y within 0..1", "found [1.5,0]"}},
    {"AnchorType", R"({"objects": [{"name": "B", "components": {"RectTransform": {"anchor": 1}}}]})",
     {"scenes/AnchorType.json: B: RectTransform.anchor: expected one of ", "found 1"}},
    {"SafeMargin", R"({"objects": [{"name": "Cam", "components": {"Camera": {"safeMargin": -0.5}}}]})",
     {"scenes/SafeMargin.json: Cam: Camera.safeMargin: expected 0 or more world units, found -0.5"}},
    {"RepeatKey", R"({"objects": [{"name": "Head", "children": [{"repeat": 2, "stepp": [1, 0], "object": {"name": "p{i}"}}]}]})",
     {"scenes/RepeatKey.json: Head: children[0](repeat).stepp: unknown key"}},
    // List shorthands: faults name the shorthand's own key under the field's.
    {"ChildrenOfMissing", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"childrenOf": "Canvas/Nope"}}}}]})",
     {"scenes/ChildrenOfMissing.json: B: TestThing.targets.childrenOf: no object \"Canvas/Nope\"", "\"Canvas\" has no child \"Nope\""}},
    {"ChildrenOfNotPath", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"childrenOf": 3}}}}]})",
     {"scenes/ChildrenOfNotPath.json: B: TestThing.targets.childrenOf: expected an object path, found 3"}},
    {"ChildrenOfKey", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"childrenOf": "Canvas", "deep": true}}}}]})",
     {"scenes/ChildrenOfKey.json: B: TestThing.targets.deep: unknown key (a list of children takes childrenOf only)"}},
    {"ChildrenOfHidden", R"({"objects": [{"name": "A", "children": [{"name": "x"}, {"name": "y"}, {"name": "x"}]},
        {"name": "B", "components": {"TestThing": {"targets": {"childrenOf": "A"}}}}]})",
     {"scenes/ChildrenOfHidden.json: B: TestThing.targets.childrenOf: child 2 cannot be named by a path: \"A/x\""}},
    {"ChildrenOfWrongKind", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"pics": {"childrenOf": "Canvas"}}}}]})",
     {"scenes/ChildrenOfWrongKind.json: B: TestThing.pics[0]: no sprite \"Canvas/PlayButton\""}},
    {"PathsNoCount", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}"}}}}]})",
     {"scenes/PathsNoCount.json: B: TestThing.targets.count: missing"}},
    {"PathsCount", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": -1}}}}]})",
     {"scenes/PathsCount.json: B: TestThing.targets.count: expected a count from 0 to 10000"}},
    {"PathsCountHuge", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": 10001}}}}]})",
     {"scenes/PathsCountHuge.json: B: TestThing.targets.count: expected a count from 0 to 10000"}},
    {"PathsCountType", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": "8"}}}}]})",
     {"scenes/PathsCountType.json: B: TestThing.targets.count: expected a whole number, found \"8\""}},
    {"PathsColumns", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": 2, "columns": 0}}}}]})",
     {"scenes/PathsColumns.json: B: TestThing.targets.columns: expected 1 or more"}},
    {"PathsAs", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": 2, "as": "2x"}}}}]})",
     {"scenes/PathsAs.json: B: TestThing.targets.as: expected a variable name"}},
    {"PathsPattern", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": ["P0"], "count": 1}}}}]})",
     {"scenes/PathsPattern.json: B: TestThing.targets.paths: expected a path with placeholders"}},
    {"PathsVariable", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{j}", "count": 2}}}}]})",
     {"scenes/PathsVariable.json: B: TestThing.targets.paths: unknown variable {j} (known here: i)"}},
    {"PathsVars", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "{x}", "count": 2, "vars": {"x": ["Other"]}}}}}]})",
     {"scenes/PathsVars.json: B: TestThing.targets.vars.x: expected a list of 2 values (one per path), found [\"Other\"]"}},
    {"PathsKey", "{\"objects\": [" BASE R"(, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": 2, "step": [1, 0]}}}}]})",
     {"scenes/PathsKey.json: B: TestThing.targets.step: unknown key (a list of paths takes paths, count, as, start, columns, vars)"}},
    {"PathsLeadNowhere", R"({"objects": [{"name": "P0"}, {"name": "P1"}, {"name": "B", "components": {"TestThing": {"targets": {"paths": "P{i}", "count": 3}}}}]})",
     {"scenes/PathsLeadNowhere.json: B: TestThing.targets[2]: no object \"P2\""}},
    {"PathsInTemplate", R"({"objects": [{"prefab": "Flower", "name": "F", "with": {"kind": "x"},
        "components": {"TestThing": {"targets": {"paths": "~/Stem/Leaf{i}", "count": 1}}}}]})",
     {"scenes/PathsInTemplate.json: F: TestThing.targets[0]: no object \"~/Stem/Leaf0\""}},
};
#undef BASE

// Writes and builds each row of kBroken in turn. A row passes when the file is refused, nothing is
// left in roots_ and one message holds everything the row expects. Other messages beside it are
// allowed.
TEST_F(SceneLoader, BrokenFilesAreRefusedWithTheirFilePathAndKey) {
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    const bool ok = build(write(c.name, c.json), errors);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(roots_.empty());
    // Fatal, so a row that yields no message at all ends the whole test and the rows after it are
    // not tried. The checks around it let the loop go on.
    ASSERT_FALSE(errors.empty());
    // The outer search goes over messages and the inner one over substrings, so the parts cannot
    // be gathered from different messages. For MissingObject, the failed path and the hint that
    // "Canvas" has no child "Nope" must stand in one and the same line.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return std::all_of(c.expect.begin(), c.expect.end(), [&](const char* s) { return e.find(s) != std::string::npos; });
    });
    EXPECT_TRUE(found) << "wanted one message containing all of:\n"
                       << [&] {
                            // A lambda called on the spot, because the list has to be built in the
                            // middle of a stream expression. googletest evaluates this part only
                            // when the check fails.
                            std::string s;
                            for (auto* x : c.expect) s += "  " + std::string(x) + "\n";
                            return s;
                          }()
                       << "got:\n"
                       << joined(errors);
  }
}

TEST_F(SceneLoader, EveryErrorIsReportedAndNothingIsLeftBehind) {
  // A has two faults within one component and B has two in different components, so the loader
  // must carry on after a fault inside the same object and not merely move on to the next one. 1.5
  // is refused because count is an integer.
  const fs::path f = write("Many", R"({"objects": [
    {"name": "A", "components": {"TestThing": {"count": 1.5, "target": "Nowhere"}}},
    {"name": "B", "components": {"SpriteRender": {}, "TestThing": {"pic": "nope"}}},
    {"prefab": "Gone", "name": "G"},
    {"name": "C", "components": {"TestThing": {"target": "G/Inside"}}}
  ]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(build(f, errors));
  // Five faults, each reported once; the reference into the missing instance is not a sixth.
  EXPECT_EQ(errors.size(), 5u) << joined(errors);
  // The total alone could be right with one fault reported twice and another missed, so each of
  // the five is also looked for by object and key.
  const char* wanted[] = {"A: TestThing.count", "A: TestThing.target", "B: SpriteRender:", "B: TestThing.pic", "G: prefab"};
  for (const char* w : wanted)
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(w) != std::string::npos; }))
        << w << "\n" << joined(errors);
  EXPECT_TRUE(roots_.empty());
  // A, B and C all carry a TestThing, so instances made before or after a fault was found would
  // show here. This also catches objects that are neither in roots_ nor in the engine.
  EXPECT_EQ(TestThing::alive, 0);
  // A build does not place anything in the engine's world, and a refused one is no exception.
  EXPECT_TRUE(engine_->sceneRoots().empty());
}

// The list of errors may already hold messages when a build starts. The loader has to judge by
// what this file adds, not by whether the list is empty or whether a message is new to it.
TEST_F(SceneLoader, AFileIsJudgedOnItsOwnErrorsNotOnEarlierOnesInTheList) {
  const fs::path bad = write("Bad", R"({"objects": [{"name": "X", "components": {"TestThing": {"count": "x"}}}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(build(bad, errors));
  // Remembered so that the second build can be compared with it: the same file must add the same
  // number of messages again, making 2 * first. Dropping repeated messages would leave the count
  // at first.
  const size_t first = errors.size();
  EXPECT_FALSE(build(bad, errors));  // the same message again is still an error of this file
  EXPECT_EQ(errors.size(), 2 * first);
  EXPECT_TRUE(roots_.empty());
  // Starts the list with one unrelated message. A verdict based on errors.empty() would refuse
  // this good file; the correct result is true with the count still at 1.
  errors = {"an earlier problem"};
  EXPECT_TRUE(build(kFixtures / "scenes" / "Everything.json", errors)) << joined(errors);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SceneLoader, ARefusedSceneKeepsTheRunningOne) {
  // The full fixture scene serves as the running scene, copied under another name so that
  // activeScene() can be compared with "Good".
  fs::copy_file(kFixtures / "scenes" / "Everything.json", tmp_ / "scenes" / "Good.json");
  write("Bad", R"({"objects": [{"name": "X", "components": {"TestThing": {"count": "x"}}}]})");
  useSceneFiles(*engine_);
  ASSERT_TRUE(engine_->scenes().loadImmediately("Good")) << engine_->scenes().lastError();
  // The refusal must come before the old scene is taken down. The checks after it look at all
  // sides of that: the message is available, the active name is unchanged, an object of the old
  // scene is still found and none of the new one is.
  EXPECT_FALSE(engine_->scenes().loadImmediately("Bad"));
  EXPECT_NE(engine_->scenes().lastError().find("X: TestThing.count"), std::string::npos) << engine_->scenes().lastError();
  EXPECT_EQ(engine_->scenes().activeScene(), "Good");
  EXPECT_NE(engine_->find("Canvas/Play"), nullptr);
  EXPECT_EQ(engine_->find("X"), nullptr);
}

// ---- The game's own files --------------------------------------------------------------------

// ---- List shorthands ------------------------------------------------------------------------

std::vector<std::string> pathsOf(const List<Ref<GameObject>>& list) {
  // Turns references into paths, so that a failed comparison prints the whole list in order. An
  // empty reference becomes "(none)" and keeps its position. Siblings of the same name give the
  // same path, so where identity matters a test has to compare pointers as well.
  std::vector<std::string> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.at(i) ? list.at(i)->path() : "(none)");
  return out;
}

// Covers lists that name a parent and take its direct children, whatever kind of entry made those
// children.
TEST_F(SceneLoader, ChildrenOfListsTheFinishedTreeInChildOrder) {
  // The controller comes first and the children are made by a plain entry, a generator, a
  // template instance and an instance's appended child: the list is read once all are in place.
  std::vector<std::string> errors;
  // The part after # lets one object carry several components of the same class, since a JSON key
  // may not be written twice. The generator starts at 1 and so makes copy1 and copy2. Controller
  // stands before Pages on purpose: reading the children while Controller is being built would
  // find none.
  ASSERT_TRUE(build(write("ChildrenOf", R"({"objects": [
    {"name": "Controller", "components": {
      "TestThing": {"targets": {"childrenOf": "Pages"}},
      "TestThing#flower": {"targets": {"childrenOf": "Pages/F"}},
      "TestThing#none": {"targets": {"childrenOf": "Pages/first"}}}},
    {"name": "Pages", "children": [
      {"name": "first"},
      {"repeat": 2, "start": 1, "object": {"name": "copy{i}"}},
      {"prefab": "Flower", "name": "F", "with": {"kind": "x"}, "children": [{"name": "extra"}]},
      {"name": "last"}
    ]},
    {"name": "Self", "children": [{"name": "a"}, {"name": "b"}],
     "components": {"TestThing": {"targets": {"childrenOf": "."}}}}
  ]})"), errors)) << joined(errors);
  // Three TestThings sit on one object, so they are collected in component order, which is file
  // order: the plain one, then #flower, then #none.
  std::vector<TestThing*> things;
  for (auto& c : at("Controller").components())
    if (auto* t = dynamic_cast<TestThing*>(c.get())) things.push_back(t);
  ASSERT_EQ(things.size(), 3u);
  EXPECT_EQ(pathsOf(things[0]->targets),
            (std::vector<std::string>{"Pages/first", "Pages/copy1", "Pages/copy2", "Pages/F", "Pages/last"}));
  // Equal paths do not prove the same object, so the entry for the template instance is also
  // compared by address.
  EXPECT_EQ(things[0]->targets.at(3).get(), &at("Pages/F"));
  // Only direct children are listed: the template's Stem and the appended extra are there, but not
  // the Leaf below Stem.
  EXPECT_EQ(pathsOf(things[1]->targets), (std::vector<std::string>{"Pages/F/Stem", "Pages/F/extra"}));
  // A parent without children gives an empty list and no error.
  EXPECT_EQ(things[2]->targets.size(), 0);
  // "." stands for the object that owns the component, so a behaviour can list its own children
  // without knowing its own path.
  EXPECT_EQ(pathsOf(get<TestThing>("Self").targets), (std::vector<std::string>{"Self/a", "Self/b"}));
}

// Covers lists that are written as a path pattern and a count. Each case is one such pattern,
// resolved against the same grid of objects.
TEST_F(SceneLoader, GeneratedPathsTakeTheGeneratorsVariables) {
  struct Case {
    const char* name;
    // The JSON text that is placed as the value of the targets field.
    const char* listing;
    std::vector<std::string> want;
  };
  // With count 5 and 2 columns, the last index is 4, so row is 4 / 2 = 2 and col is 4 % 2 = 0:
  // Row2/Cell0. With start 1 and the index named k, the first path has k = 1 and gives Row0/Cell1,
  // and the second has k = 2 and gives Row1/Cell2. In the case with vars, the first path takes
  // "Row2" and the second "Row0". A count of 0 is allowed and gives an empty list.
  const Case cases[] = {
      {"index", R"({"paths": "Grid/Row{i}", "count": 2})", {"Grid/Row0", "Grid/Row1"}},
      {"rows and columns", R"({"paths": "Grid/Row{row}/Cell{col}", "count": 5, "columns": 2})",
       {"Grid/Row0/Cell0", "Grid/Row0/Cell1", "Grid/Row1/Cell0", "Grid/Row1/Cell1", "Grid/Row2/Cell0"}},
      {"start, offsets and a named index", R"({"paths": "Grid/Row{k-1}/Cell{k}", "count": 2, "start": 1, "as": "k"})",
       {"Grid/Row0/Cell1", "Grid/Row1/Cell2"}},
      {"per-path values", R"({"paths": "Grid/{row}/Cell{i}", "count": 2, "vars": {"row": ["Row2", "Row0"]}})",
       {"Grid/Row2/Cell0", "Grid/Row0/Cell1"}},
      {"none", R"({"paths": "Grid/Row{i}", "count": 0})", {}},
  };
  // Three rows of three cells. The nested generators name their indices r and c, so the inner text
  // cannot confuse them. A generated path that leads nowhere is an error, so a new case must stay
  // within Row0 to Row2 and Cell0 to Cell2.
  const std::string grid = R"({"name": "Grid", "children": [{"repeat": 3, "as": "r", "object": {"name": "Row{r}",
      "children": [{"repeat": 3, "as": "c", "object": {"name": "Cell{c}"}}]}}]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    // The object with the list stands before the grid, so the generated paths point forward to
    // objects that come later in the file.
    const std::string scene = R"({"objects": [{"name": "B", "components": {"TestThing": {"targets": )" + std::string(c.listing) +
                              "}}}, " + grid + "]}";
    ASSERT_TRUE(build(write("Paths", scene), errors)) << joined(errors);
    EXPECT_EQ(pathsOf(get<TestThing>("B").targets), c.want);
  }
}

TEST_F(SceneLoader, GeneratedPathsSeeTheEntryAroundThem) {
  // An outer generator's index, a template's parameter and ~ inside it all reach the pattern.
  std::vector<std::string> errors;
  // For the second page p is 1 and x runs through b and a, giving Page1/b and Page1/a in that
  // order. Wide passes 3 for cells where the default is 2, so three cells are made and the list
  // takes the same count. Its "~" stands for the instance, which is called Wide here and not Row.
  // The template is defined in the scene file itself, under templates.
  ASSERT_TRUE(build(write("PathsAround", R"({"templates": {
      "Row": {"params": {"cells": 2}, "object": {"name": "Row", "children": [{"repeat": "{cells}", "object": {"name": "Cell{i}"}}],
              "components": {"TestThing": {"targets": {"paths": "~/Cell{i}", "count": "{cells}"}}}}}},
    "objects": [
      {"repeat": 2, "as": "p", "object": {"name": "Page{p}", "children": [{"name": "a"}, {"name": "b"}],
       "components": {"TestThing": {"targets": {"paths": "Page{p}/{x}", "count": 2, "vars": {"x": ["b", "a"]}}}}}},
      {"prefab": "Row", "name": "Wide", "with": {"cells": 3}}
    ]})"), errors)) << joined(errors);
  // The second page is checked and not the first: with p = 0, a pattern that wrongly took its own
  // index, which also starts at 0, could pass unnoticed.
  EXPECT_EQ(pathsOf(get<TestThing>("Page1").targets), (std::vector<std::string>{"Page1/b", "Page1/a"}));
  EXPECT_EQ(pathsOf(get<TestThing>("Wide").targets), (std::vector<std::string>{"Wide/Cell0", "Wide/Cell1", "Wide/Cell2"}));
}

TEST_F(SceneLoader, AGeneratorsStartNumbersItsCopiesButNotTheirPlaces) {
  // start shifts the index variable (and so names and offsets); columns, rows, steps and the
  // per-copy lists still count copies from 0.
  struct Case {
    // Label for the trace; the generator text below it is placed directly in the list of top-level
    // objects, so the copies are the roots.
    const char* name;
    const char* generator;
    std::vector<std::pair<std::string, Vec3>> want;
  };
  // In the second case k is -1 and then 0, so k+10 gives 9 and 10, and without a step both copies
  // stay at the origin. In the last case i runs from 10 to 12 while copies count from 0: copy 2 is
  // named with i = 12, takes the third value z and falls in row 2 / 2 = 1, column 0, hence
  // c12zr1c0 at (0, -1). Counting rows from i would have put it in row 6.
  const Case cases[] = {
      {"start", R"({"repeat": 3, "start": 5, "step": [1, 0], "object": {"name": "a{i}"}})",
       {{"a5", {0, 0, 0}}, {"a6", {1, 0, 0}}, {"a7", {2, 0, 0}}}},
      {"negative start with offsets", R"({"repeat": 2, "start": -1, "as": "k", "object": {"name": "b{k}_{k+10}"}})",
       {{"b-1_9", {}}, {"b0_10", {}}}},
      {"start with columns and vars",
       R"({"repeat": 3, "start": 10, "columns": 2, "step": [1, 0], "rowStep": [0, -1], "vars": {"v": ["x", "y", "z"]},
           "object": {"name": "c{i}{v}r{row}c{col}"}})",
       {{"c10xr0c0", {0, 0, 0}}, {"c11yr0c1", {1, 0, 0}}, {"c12zr1c0", {0, -1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    ASSERT_TRUE(build(write("Start", "{\"objects\": [" + std::string(c.generator) + "]}"), errors)) << joined(errors);
    // Fatal, because the loop below indexes roots_ by the length of the expected list.
    ASSERT_EQ(roots_.size(), c.want.size());
    for (size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_EQ(roots_[k]->name, c.want[k].first);
      expectNear(roots_[k]->localPosition(), c.want[k].second);
    }
  }
}

TEST_F(SceneLoader, ShorthandKeysMeanNothingOutsideListFields) {
  // An animator state may be called "paths" or "childrenOf": states are no list of paths.
  std::vector<std::string> errors;
  // The successful build is the whole check. If these keys were read as a list shorthand, the file
  // would be refused, since "c" is not a whole number for count.
  ASSERT_TRUE(build(write("NotAList", R"({"objects": [{"name": "A", "components": {"Animator": {
      "clips": [{"name": "c"}], "states": {"paths": "c", "count": "c", "childrenOf": ""}}}}]})"), errors))
      << joined(errors);
}

TEST_F(SceneLoader, LevelSelectionListsMatchItsCarousel) {
  // The carousel's lists are written with the shorthands; entries 2p and 2p+1 sit on page p.
  registerGameClasses();
  // A second engine on the game's own assets, because engine_ searches only the fixtures and the
  // temporary folder.
  EngineSetup s;
  s.assetRoots = {FEATHERLIGHT_SOURCE_ASSETS};
#ifdef FEATHERLIGHT_BUILD_ASSETS
  // Added only when the build defines such a folder.
  s.assetRoots.emplace_back(FEATHERLIGHT_BUILD_ASSETS);
#endif
  s.prefsFile = tmp_ / "game.json";
  // Declared before the roots so that it outlives them: locals are destroyed in reverse order, and
  // behaviours reach their engine while they go.
  Engine game(s);
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(buildScene(game, "levelSelection", roots, errors)) << joined(errors);
  // Stays null when no root is called Controller or when that root has no levelSelection, and the
  // fatal check after the loop catches both.
  levelSelection* controller = nullptr;
  for (auto& r : roots)
    if (r->name == "Controller") controller = r->getComponent<levelSelection>();
  ASSERT_TRUE(controller);
  std::vector<std::string> pages, buttons, glows, badges;
  // The expected lists are written out by the same rule for four pages and eight entries. A
  // carousel with more pages needs both limits raised.
  for (int p = 0; p < 4; ++p) pages.push_back("Canvas/Pages/Page" + std::to_string(p));
  for (int k = 0; k < 8; ++k) {
    // Two slots share a page, so k / 2 is the page: entry 5 is Canvas/Pages/Page2/Slot5, its
    // button is the child named 5, and Glow and Badge lie beside that button.
    const std::string slot = "Canvas/Pages/Page" + std::to_string(k / 2) + "/Slot" + std::to_string(k);
    buttons.push_back(slot + "/" + std::to_string(k));
    glows.push_back(slot + "/Glow");
    badges.push_back(slot + "/Badge");
  }
  // The four lists run in parallel to the carousel, so their order is checked along with their
  // contents: an entry in the wrong place would tie a button to the glow or badge of another
  // level.
  EXPECT_EQ(pathsOf(controller->group), pages);
  EXPECT_EQ(pathsOf(controller->btns), buttons);
  EXPECT_EQ(pathsOf(controller->btns2), glows);
  EXPECT_EQ(pathsOf(controller->popUps), badges);
  EXPECT_EQ(pathsOf(controller->arrows), (std::vector<std::string>{"Canvas/ArrowLeft", "Canvas/ArrowRight"}));
}

TEST_F(SceneLoader, EverySceneOfTheGameLoadsWithoutErrors) {
  registerGameClasses();
  EngineSetup s;
  s.assetRoots = {FEATHERLIGHT_SOURCE_ASSETS};
#ifdef FEATHERLIGHT_BUILD_ASSETS
  s.assetRoots.emplace_back(FEATHERLIGHT_BUILD_ASSETS);  // generated sounds
#endif
  s.prefsFile = tmp_ / "game.json";
  Engine game(s);
  // The scenes are found by listing the folder, so a new scene file is covered without a change to
  // this test.
  const fs::path dir = fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "scenes";
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
  // A directory listing comes in no fixed order. Sorting makes failures appear in the same order
  // on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    // Declared inside the loop, so the tree and the messages of one scene are gone before the next
    // is built, and also before the engine is.
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> errors;
    EXPECT_TRUE(buildSceneFile(game, f, roots, errors)) << joined(errors);
    // A successful build alone does not tell that it produced anything, so a scene must also have
    // at least one object.
    EXPECT_FALSE(roots.empty());
  }
}

// Compares the registry with the format document: each engine component needs a section under its
// own heading, and each of its properties must be named there in backticks. Adding a property to a
// component without documenting it fails here.
TEST_F(SceneLoader, FormatDocumentNamesEveryComponentProperty) {
  std::ifstream in(fs::path(FEATHERLIGHT_SOURCE_ASSETS).parent_path() / "docs" / "scene-format.md");
  ASSERT_TRUE(in) << "docs/scene-format.md is missing";
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string doc = ss.str();
  for (const auto& c : registry().all()) {
    // Behaviours are game classes, or the two test classes registered in SetUp, and the document
    // is not asked to describe them.
    if (c->behaviour) continue;
    // The newline belongs to the search text, so a longer heading that merely starts with the
    // component's name does not match.
    const size_t section = doc.find("### " + c->name + "\n");
    // Fatal, because a position of npos cannot be used to cut out the section below.
    ASSERT_NE(section, std::string::npos) << "no section for " << c->name;
    // The section ends at the next heading of the same level. The space after ### keeps deeper
    // headings such as #### inside the section, and for the last section, where nothing follows,
    // npos takes the rest of the document.
    const size_t end = doc.find("\n### ", section + 1);
    const std::string body = doc.substr(section, end == std::string::npos ? std::string::npos : end - section);
    // The backticks belong to the search, so a property called size is not taken as documented
    // because the word occurs in running text. The check is not fatal, so a single run lists all
    // the gaps of a component.
    for (const FieldInfo& f : c->fields)
      EXPECT_NE(body.find("`" + f.name + "`"), std::string::npos) << c->name << "." << f.name << " is not documented";
  }
}

}  // namespace
