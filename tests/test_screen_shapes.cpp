// Every screen shape: the camera keeps the 16:9 design area whole, anchored UI follows the
// screen's corners and edges, and every scene of the game keeps its buttons whole, inside the
// safe area and no smaller than at 16:9, over a background with no empty band.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/scene_loader.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace fs = std::filesystem;
using platform::ScreenRect;
using platform::Vec2;
using platform::Vec3;

namespace {

struct Shape {
  const char* name;
  float w, h;
};
// Phones from 16:9 to 21:9, tablets at 16:10 and 4:3, and a portrait screen for good measure.
const Shape kShapes[] = {{"16:9", 1920, 1080}, {"20:9", 2400, 1080}, {"21:9", 2520, 1080},
                         {"16:10", 1920, 1200}, {"4:3", 1600, 1200}, {"16:9 small", 1280, 720}};

// The 16:9 screen that fits inside a shape's screen edge to edge on the tighter axis: what the
// same design area would be drawn on without the extra room.
Vec2 reference16x9(const Shape& s) {
  return s.w / s.h < 16.0f / 9.0f ? Vec2{s.w, s.w * 9 / 16} : Vec2{s.h * 16 / 9, s.h};
}

std::string show(const ScreenRect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
         std::to_string(r.h) + "]";
}

}  // namespace

class ScreenShapes : public GameTest {
 protected:
  platform::Camera& camera() {
    auto& cam = make("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    return cam.addComponent<platform::Camera>();
  }
  platform::RectTransform& element(const std::string& name, platform::GameObject& parent, Vec2 size,
                                   std::optional<Vec2> anchor, Vec3 position) {
    auto& o = make(name, &parent);
    o.setLocalPosition(position);
    auto& rt = o.addComponent<platform::RectTransform>();
    rt.size = size;
    rt.anchor = anchor;
    return rt;
  }
};

TEST_F(ScreenShapes, TheDesignAreaIsWhollyVisibleAndNeverStretched) {
  auto& cam = camera();
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    engine().screenSize = {s.w, s.h};
    const ScreenRect design = platform::designAreaOnScreen(engine());
    // Inside the screen, touching it on the tighter axis, centred on the other.
    EXPECT_TRUE((ScreenRect{0, 0, s.w, s.h}).holds(design, 0.01f)) << show(design);
    EXPECT_TRUE(std::abs(design.w - s.w) < 0.01f || std::abs(design.h - s.h) < 0.01f) << show(design);
    EXPECT_NEAR(design.x + design.w / 2, s.w / 2, 0.01f);
    EXPECT_NEAR(design.y + design.h / 2, s.h / 2, 0.01f);
    EXPECT_NEAR(design.w / design.h, 16.0f / 9.0f, 1e-4f);  // same scale both ways: no stretch
    // A point and its pixel map back onto each other; y points down on screen.
    const Vec3 p{3.25f, -1.5f, 0};
    const Vec2 px = engine().worldToScreen(p);
    const Vec3 back = engine().screenToWorld(px);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_LT(engine().worldToScreen({0, 1, 0}).y, engine().worldToScreen({0, 0, 0}).y);
    const platform::WorldRect seen = cam.visibleArea(engine().screenSize);
    EXPECT_GE(seen.width() + 1e-4f, cam.designArea().width());
    EXPECT_GE(seen.height() + 1e-4f, cam.designArea().height());
  }
}

TEST_F(ScreenShapes, AnElementAnchoredToACornerKeepsItsDistanceFromThatCorner) {
  auto& cam = camera();
  cam.safeMargin = 0.4f;
  auto& canvas = make("Canvas");
  canvas.setLocalScale({0.01f, 0.01f, 1});
  struct Case {
    Vec2 anchor, offset;
  } cases[] = {
      {{1, 1}, {-90, -90}}, {{0, 1}, {90, -90}}, {{0, 0}, {90, 90}}, {{1, 0}, {-120, 100}},
      {{0, 0.5f}, {150, -20}}, {{0.5f, 1}, {0, -100}}, {{0.5f, 0.5f}, {40, 30}},
  };
  std::vector<platform::RectTransform*> els;
  for (auto& c : cases) els.push_back(&element("b", canvas, {180, 180}, c.anchor, {c.offset.x, c.offset.y, 0}));
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    engine().screenSize = {s.w, s.h};
    engine().layoutUi();
    const ScreenRect safe = platform::safeAreaOnScreen(engine());
    const float unit = cam.pixelsPerUnit(engine().screenSize) * 0.01f;  // pixels per canvas unit
    for (size_t i = 0; i < els.size(); ++i) {
      const ScreenRect r = platform::screenRectOf(engine(), *els[i]);
      const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
      const Vec2 at{safe.x + cases[i].anchor.x * safe.w, safe.bottom() - cases[i].anchor.y * safe.h};
      EXPECT_NEAR(centre.x, at.x + cases[i].offset.x * unit, 0.05f) << i;
      EXPECT_NEAR(centre.y, at.y - cases[i].offset.y * unit, 0.05f) << i;
      EXPECT_EQ(els[i]->anchoredPosition(), cases[i].offset) << i;
      EXPECT_TRUE(safe.holds(r, 0.05f)) << i << " " << show(r) << " outside " << show(safe);
    }
  }
}

TEST_F(ScreenShapes, ButtonsKeepClearOfAStripAnotherLayerCovers) {
  // An ad banner along the bottom (or the top) pushes the anchored buttons of that edge inward;
  // when it goes, they come back.
  auto& cam = camera();
  cam.safeMargin = 0.4f;
  auto& canvas = make("Canvas");
  canvas.setLocalScale({0.01f, 0.01f, 1});
  auto& low = element("low", canvas, {180, 180}, Vec2{1, 0}, {-105, 105, 0});
  auto& high = element("high", canvas, {180, 180}, Vec2{0, 1}, {105, -105, 0});
  engine().screenSize = {1280, 720};
  struct Case { float bottom, top; } cases[] = {{0, 0}, {60, 0}, {0, 60}, {200, 0}, {0, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.bottom) + "/" + std::to_string(c.top));
    engine().coveredBottom = c.bottom;
    engine().coveredTop = c.top;
    frames(1);
    const ScreenRect l = platform::screenRectOf(engine(), low), h = platform::screenRectOf(engine(), high);
    EXPECT_LE(l.bottom(), 720 - c.bottom);
    EXPECT_GE(h.y, c.top);
    const ScreenRect safe = platform::safeAreaOnScreen(engine());
    EXPECT_TRUE(safe.holds(l, 0.05f)) << show(l) << " outside " << show(safe);
    EXPECT_TRUE(safe.holds(h, 0.05f)) << show(h) << " outside " << show(safe);
    if (c.bottom == 0 && c.top == 0) {
      EXPECT_NEAR(l.bottom(), 720 - 0.4f * 72 - 15 * 0.72f, 0.1f);
    }
  }
}

TEST_F(ScreenShapes, AMovedAnchoredElementKeepsItsMoveWhenTheScreenChanges) {
  camera();
  auto& canvas = make("Canvas");
  canvas.setLocalScale({0.01f, 0.01f, 1});
  auto& b = element("b", canvas, {180, 180}, Vec2{1, 1}, {-90, -90, 5});
  engine().screenSize = {1280, 720};
  frames(1);
  // A tween or a script moves it along in local units...
  const Vec3 p = b.gameObject().localPosition();
  b.gameObject().setLocalPosition({p.x - 30, p.y, p.z});
  EXPECT_EQ(b.anchoredPosition(), (Vec2{-120, -90}));
  // ...and a resize shifts it by just as much as the corner moved.
  engine().screenSize = {2520, 1080};
  frames(1);
  EXPECT_EQ(b.anchoredPosition(), (Vec2{-120, -90}));
  EXPECT_EQ(b.gameObject().localPosition().z, 5);
  b.setAnchoredPosition({-90, -90});
  engine().screenSize = {1600, 1200};
  frames(1);
  EXPECT_EQ(b.anchoredPosition(), (Vec2{-90, -90}));
}

TEST_F(ScreenShapes, AnElementInsideARectangleAnchorsToThatRectangleNotTheScreen) {
  camera();
  auto& canvas = make("Canvas");
  canvas.setLocalScale({0.01f, 0.01f, 1});
  auto& panel = element("Panel", canvas, {400, 200}, std::nullopt, {50, 50, 0});
  panel.pivot = {0, 0};  // the rectangle runs from its origin up and right
  auto& close = element("Close", panel.gameObject(), {60, 60}, Vec2{1, 1}, {-20, -20, 0});
  auto& tab = element("Tab", panel.gameObject(), {60, 60}, Vec2{0, 0.5f}, {0, 0, 0});
  auto& hidden = element("Later", panel.gameObject(), {60, 60}, Vec2{0.5f, 0}, {0, 10, 0});
  hidden.gameObject().setActive(false);  // shown later: it must already sit in its place
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    engine().screenSize = {s.w, s.h};
    engine().layoutUi();
    EXPECT_EQ(panel.gameObject().localPosition(), (Vec3{50, 50, 0}));  // not anchored: left alone
    EXPECT_EQ(close.gameObject().localPosition(), (Vec3{380, 180, 0}));
    EXPECT_EQ(tab.gameObject().localPosition(), (Vec3{0, 100, 0}));
    EXPECT_EQ(hidden.gameObject().localPosition(), (Vec3{200, 10, 0}));
  }
}

TEST_F(ScreenShapes, ScreenAnchorsFollowAMovedOrScaledParent) {
  camera();
  auto& canvas = make("Canvas");
  canvas.setLocalScale({0.02f, 0.02f, 1});  // a canvas of other units
  canvas.setLocalPosition({1, -2, 0});      // and somewhere else
  auto& b = element("b", canvas, {90, 90}, Vec2{1, 1}, {-45, -45, 0});
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    engine().screenSize = {s.w, s.h};
    engine().layoutUi();
    const ScreenRect safe = platform::safeAreaOnScreen(engine());
    const ScreenRect r = platform::screenRectOf(engine(), b);
    EXPECT_NEAR(r.right(), safe.right(), 0.05f);
    EXPECT_NEAR(r.y, safe.y, 0.05f);
  }
}

// ---- The game's scenes -----------------------------------------------------------------------

namespace {

struct Survey {
  ScreenRect screen, safe;
  std::map<std::string, ScreenRect> buttons;  ///< by path: every element a finger can press
  std::set<std::string> problems;
};

}  // namespace

class GameScreens : public GameTest {
 protected:
  static std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "scenes"))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Loads the scene on a screen of that size, lets it settle and looks at every button: those
  // shown, those the scene shows later (a next button) and the exit panel's (after the back key).
  Survey survey(const std::string& scene, Vec2 size) {
    Survey s;
    engine().screenSize = size;
    platform::useSceneFiles(engine());
    if (!engine().scenes().loadImmediately(scene)) {
      s.problems.insert("does not load: " + engine().scenes().lastError());
      return s;
    }
    s.screen = {0, 0, size.x, size.y};
    run(1.0);
    look(s);
    engine().input().backKey();
    frames(2);
    look(s);
    // The background covers the whole screen: no empty band on any side.
    auto* bg = engine().find("Background");
    auto* sprite = bg ? bg->getComponent<platform::SpriteRenderer>() : nullptr;
    const auto bounds = sprite ? platform::screenBoundsOf(engine(), *sprite) : std::nullopt;
    if (!bounds) s.problems.insert("no Background picture");
    else if (!bounds->holds(s.screen, 0.5f))
      s.problems.insert("the background " + show(*bounds) + " leaves a band on the screen " + show(s.screen));
    // So does the transition's cover, whenever it is shown.
    if (auto* cover = engine().find("Transition/Cover"))
      if (auto* rt = cover->getComponent<platform::RectTransform>();
          rt && !platform::screenRectOf(engine(), *rt).holds(s.screen, 0.5f))
        s.problems.insert("the transition's cover " + show(platform::screenRectOf(engine(), *rt)) +
                             " does not cover the screen");
    return s;
  }

  void look(Survey& s) {
    s.safe = platform::safeAreaOnScreen(engine());
    engine().forEachObject([&](platform::GameObject& o) {
      auto* button = o.getComponent<platform::Button>();
      auto* rt = o.getComponent<platform::RectTransform>();
      if (!button || !rt) return;
      // Shown now, or switched off by its own flag under a shown parent (it comes on later).
      const bool shown = o.activeInHierarchy() || (!o.activeSelf() && (!o.parent() || o.parent()->activeInHierarchy()));
      if (!shown) return;
      const ScreenRect r = platform::screenRectOf(engine(), *rt);
      const bool offScreen = r.right() <= 0 || r.x >= s.screen.w || r.bottom() <= 0 || r.y >= s.screen.h;
      if (offScreen) return;  // parked out of view on purpose (a carousel page, the hidden exit card)
      if (!s.safe.holds(r, 0.5f))
        s.problems.insert(o.path() + " " + show(r) + " is not wholly inside the safe area " + show(s.safe));
      s.buttons[o.path()] = r;
    });
  }
};

TEST_F(GameScreens, EveryButtonIsWholeInsideTheSafeAreaOverAFullBackgroundOnEveryShape) {
  const auto scenes = sceneNames();
  ASSERT_FALSE(scenes.empty());
  for (const std::string& scene : scenes)
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(scene + " at " + shape.name);
      const Survey here = survey(scene, {shape.w, shape.h});
      for (auto& p : here.problems) ADD_FAILURE() << p;
      const Survey ref = survey(scene, reference16x9(shape));
      // The same buttons are on screen as at 16:9, none smaller than there.
      for (auto& [path, r16] : ref.buttons) {
        auto it = here.buttons.find(path);
        if (it == here.buttons.end()) {
          ADD_FAILURE() << path << " is on screen at 16:9 but not here";
          continue;
        }
        EXPECT_GE(it->second.w, r16.w - 0.5f) << path;
        EXPECT_GE(it->second.h, r16.h - 0.5f) << path;
      }
      EXPECT_EQ(here.buttons.size(), ref.buttons.size());
      EXPECT_FALSE(here.buttons.empty() && scene != "loading") << "no buttons found";
    }
}

TEST_F(GameScreens, CornerButtonsSitInTheirCornersOnEveryShape) {
  // What a child looks for where: the corner buttons hug the safe area's corners however wide
  // or tall the screen is.
  struct Case {
    const char* scene;
    const char* path;
    bool right, top;
  } cases[] = {
      {"MainScene", "Canvas/SoundButton", true, true},       {"MainScene", "Canvas/LevelsButton", true, false},
      {"girlSelection", "Canvas/BackButton", false, true},   {"girlSelection", "Canvas/SoundButton", true, true},
      {"girlSelection", "Canvas/NextButton", true, false},   {"levelSelection", "Canvas/BackButton", false, true},
      {"levelSelection", "Canvas/PlayButton", true, false},
  };
  for (const Shape& shape : kShapes)
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.scene) + " " + c.path + " at " + shape.name);
      const Survey s = survey(c.scene, {shape.w, shape.h});
      auto it = s.buttons.find(c.path);
      ASSERT_NE(it, s.buttons.end());
      const ScreenRect& r = it->second;
      const float reach = 0.12f * s.safe.h;  // within an eighth of the screen height of its corner
      EXPECT_LT(c.right ? s.safe.right() - r.right() : r.x - s.safe.x, reach) << show(r);
      EXPECT_LT(c.top ? r.y - s.safe.y : s.safe.bottom() - r.bottom(), reach) << show(r);
    }
}
