// The SDL front end: frames drawn offscreen from scenes built in code and checked pixel by
// pixel, on the accelerated renderer (OpenGL over Mesa when there is no display) and on the
// software one; particles, sound bookkeeping, pointer mapping and the --screenshot command.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/frontend/draw_list.h"
#include "app/frontend/game_window.h"
#include "app/frontend/input_map.h"
#include "app/frontend/particles.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/sound_player.h"
#include "app/frontend/text_cache.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace fs = std::filesystem;
using featherlight::closeTo;
using featherlight::RendererChoice;
using featherlight::Rgba;
using featherlight::SurfacePtr;
using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The default camera shows 10 world units from top to bottom, so this picture covers x from -10 to
// 10 and y from -5 to 5. at() has the 20 written in, so a change to kH must change it there too.
constexpr int kW = 400, kH = 200;  // 20 px per world unit with the default camera
// The same colour is spelled "#204060" in the scene file of the screenshot command's test, which
// compares its picture with this constant.
const Rgba kBg{0x20, 0x40, 0x60, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// One row per renderer; tests that loop over these put the name in their trace, so a failure tells
// which renderer drew the picture.
struct RendererCase {
  RendererChoice choice;
  const char* name;
};
const RendererCase kRenderers[] = {{RendererChoice::automatic, "accelerated"}, {RendererChoice::software, "software"}};

// The viewBox equals the size, so shapes in the body are given in picture pixels. The tests count
// 100 of these as one world unit: a 200 × 100 picture is 2 × 1 units.
std::string svgRect(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body + "</svg>";
}

// Binary mode matters because writeWav() sends sample bytes through here too, and a newline
// translation would corrupt them.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
void writeWav(const fs::path& p, double seconds) {
  // Each sample takes two bytes: one second gives 22050 samples and 44100 bytes of data after a
  // 44-byte header.
  const uint32_t rate = 22050, n = static_cast<uint32_t>(seconds * rate), bytes = n * 2;
  std::string d;
  // RIFF numbers are stored lowest byte first; pushing byte by byte gives that order whatever the
  // machine's own is.
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    d.push_back(static_cast<char>(v));
    d.push_back(static_cast<char>(v >> 8));
  };
  d += "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
  // chunk's header, then the samples.
  u32(36 + bytes);
  d += "WAVEfmt ";
  // The format chunk in order: its length 16, format 1 for PCM, one channel, samples per second,
  // bytes per second, bytes per sample frame, bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  d += "data";
  u32(bytes);
  // The value goes through int16_t first because converting a negative double straight to an
  // unsigned type is undefined. The peak of 2000 out of 32767 is what keeps the tone quiet.
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
  writeFile(p, d);
}

// Googletest builds a new fixture for each test, so each starts with its own directory of small
// pictures and sounds and an engine reading from it. Tests fill the engine through sprite(),
// canvas() and image(), draw it with shot() and read single points with at(). A test that loops
// over cases calls reset() first, so that nothing from the last case is drawn.
class Frontend : public ::testing::Test {
 protected:
  Frontend() {
    // Mesa's software GL draws on the test's own thread: its worker threads, still starting or
    // stopping when a short test exits, trip up LeakSanitizer's thread scan under ASan.
    ::setenv("LP_NUM_THREADS", "0", 0);
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for repeats of one test within a process.
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("fl-frontend-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + info->name());
    // A directory left by an earlier process that had the same id would otherwise mix its files
    // with these.
    fs::remove_all(dir_);
    const auto sprites = dir_ / "sprites";
    writeFile(sprites / "red.svg", svgRect(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"));
    writeFile(sprites / "white.svg", svgRect(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>"));
    writeFile(sprites / "halves.svg", svgRect(200, 100,
                                              "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                                              "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#00ff00\"/>"));
    // Used as a mask shape: radius 100 in picture pixels, so radius 1 in world units. It is black
    // so that a mask drawn by mistake would show against red and the background.
    writeFile(sprites / "disc.svg", svgRect(200, 200, "<circle cx=\"100\" cy=\"100\" r=\"100\" fill=\"#000000\"/>"));
    // The text stops in the middle of an attribute, so the file exists but cannot be parsed,
    // unlike a picture that is simply not there.
    writeFile(sprites / "broken.svg", "<svg width=\"100\" height=\"100\"><rect fill=");
    writeWav(dir_ / "sounds" / "click.wav", 0.2);
    writeWav(dir_ / "sounds" / "tune.wav", 1.0);
    // Comes last so that the pictures and sounds are on disk before an engine is given this
    // directory as its asset root.
    reset();
  }
  ~Frontend() override {
    // The engine goes before the directory it reads from and keeps its preferences in.
    engine_.reset();
    std::error_code ec;
    // The overload with an error code does not throw when a delete fails; an exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(dir_, ec);
  }

  /// A fresh, empty engine with the default camera looking at the origin.
  void reset(Rgba bg = kBg) {
    // The old engine is gone before the new one is built, so the two never exist together.
    // References to objects or components from before a reset() must not be used after it.
    engine_.reset();
    platform::EngineSetup s;
    s.prefsFile = dir_ / "prefs.json";
    s.assetRoots = {dir_};
    s.screenSize = {kW, kH};
    engine_ = std::make_unique<platform::Engine>(s);
    auto& cam = engine_->createObject("Main Camera").addComponent<platform::Camera>();
    // The camera looks along positive z from -10, so an object with a larger z is farther away.
    // The draw order test relies on this.
    cam.gameObject().setPosition({0, 0, -10});
    // Byte channels become fractions from 0 to 1; a background of 0x20 becomes 32 / 255, about
    // 0.125, and the drawn pixel should come back as 0x20.
    cam.background = {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1};
  }
  platform::Engine& engine() { return *engine_; }

  // The position is local to the parent when there is one. The returned reference lets a test set
  // colour, order or mask afterwards, before it takes the shot.
  platform::SpriteRenderer& sprite(const std::string& name, const std::string& picture, Vec3 at = {},
                                   GameObject* parent = nullptr) {
    auto& o = engine_->createObject(name, parent);
    o.setLocalPosition(at);
    auto& r = o.addComponent<platform::SpriteRenderer>();
    // When the lookup finds nothing, the sprite still gets the name and a size of 1 × 1, so that
    // the drawing code itself meets a picture it cannot load.
    if (auto s = engine_->assets().sprite(picture))
      r.sprite = *s;
    else
      r.sprite = platform::Sprite{picture, {1, 1}};
    return r;
  }
  /// A UI canvas: 100 local units per world unit, like the game's scenes.
  GameObject& canvas() {
    auto& c = engine_->createObject("Canvas");
    // A child at (300, -200) of size 200 × 100 therefore lands at world (3, -2) and is 2 × 1
    // units. Depth stays unscaled.
    c.setLocalScale({0.01f, 0.01f, 1});
    return c;
  }
  // The rectangle is centred on localPos. With an empty picture name the image keeps its default
  // sprite, which draws as a plain box in the image's colour.
  platform::Image& image(GameObject& parent, const std::string& picture, Vec2 localPos, Vec2 size) {
    auto& o = engine_->createObject("Image", &parent);
    o.setLocalPosition({localPos.x, localPos.y, 0});
    o.addComponent<platform::RectTransform>().size = size;
    auto& img = o.addComponent<platform::Image>();
    if (!picture.empty())
      if (auto s = engine_->assets().sprite(picture)) img.sprite = *s;
    return img;
  }

  // A failure is only recorded here, since a fatal assertion cannot be used in a function that
  // returns a value. Callers therefore check the surface with ASSERT_TRUE before they read pixels.
  SurfacePtr shot(RendererChoice choice = RendererChoice::automatic) {
    std::string error;
    SurfacePtr s = featherlight::renderScreenshot(*engine_, kW, kH, &error, choice);
    EXPECT_TRUE(s) << error;
    return s;
  }
  // World y grows upwards and pixel rows grow downwards, hence the minus. For (-5, 2) this reads
  // column 200 - 100 = 100 and row 100 - 40 = 60. It fits only pictures of kW × kH with the
  // default camera.
  static Rgba at(const SurfacePtr& s, Vec2 world) {
    return featherlight::pixelAt(s.get(), static_cast<int>(kW / 2 + world.x * 20),
                                 static_cast<int>(kH / 2 - world.y * 20));
  }
  /// Keeps a failing picture for a look.
  void keep(const SurfacePtr& s, const std::string& tag) {
    // Written next to the test's directory, not into it, because the destructor removes that one.
    featherlight::savePng(s.get(), dir_.parent_path() / ("fl-frontend-" + tag + ".png"));
  }

  fs::path dir_;
  // Replaced by each reset(), so tests go through engine() and do not hold on to the pointer.
  std::unique_ptr<platform::Engine> engine_;
};

std::string str(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) +
         ")";
}

}  // namespace

TEST_F(Frontend, DrawsSpritesImagesAndBackgroundWhereTheyAre) {
  // The 1 × 1 picture at scale 2 covers x from -6 to -4 and y from 1 to 3, which puts the points
  // checked below just inside and just outside its edges.
  sprite("red", "red", {-5, 2, 0}).gameObject().setLocalScale({2, 2, 1});
  auto& ui = canvas();
  image(ui, "", {300, -200}, {200, 100}).color = {0, 0, 1, 1};  // no picture: a plain blue box
  // The scene is built once and both renderers draw it, so a difference between them cannot come
  // from the scene.
  for (auto& r : kRenderers) {
    SCOPED_TRACE(r.name);
    SurfacePtr s = shot(r.choice);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, kW);
    EXPECT_EQ(s->h, kH);
    EXPECT_TRUE(closeTo(featherlight::pixelAt(s.get(), 2, 2), kBg, 2)) << str(featherlight::pixelAt(s.get(), 2, 2));
    EXPECT_TRUE(closeTo(at(s, {-5, 2}), kRed, 2)) << str(at(s, {-5, 2}));
    EXPECT_TRUE(closeTo(at(s, {-5.8f, 1.2f}), kRed, 2));  // near its corner, still inside
    EXPECT_TRUE(closeTo(at(s, {-6.3f, 2}), kBg, 2));      // just outside
    // The blue box covers x from 2 to 4 and y from -2.5 to -1.5, so (3.9, -2.4) is still in it and
    // (4.2, -2) is not.
    EXPECT_TRUE(closeTo(at(s, {3, -2}), Rgba{0, 0, 255, 255}, 2)) << str(at(s, {3, -2}));
    EXPECT_TRUE(closeTo(at(s, {3.9f, -2.4f}), Rgba{0, 0, 255, 255}, 2));
    EXPECT_TRUE(closeTo(at(s, {4.2f, -2}), kBg, 2));
    // Background, red and blue make three; blended edge pixels may add more, so this is a lower
    // bound.
    EXPECT_GE(featherlight::distinctColours(s.get()), 3);
  }
}

TEST_F(Frontend, DrawOrderIsSortingOrderThenDepthThenTreeOrder) {
  struct Case {
    int orderA;
    float zA;
    int orderB;
    float zB;
    // Which of the two overlapping sprites must be seen; A is created first and so comes first in
    // the tree.
    bool aOnTop;
  } cases[] = {
      {0, 0, 0, 0, false},  // same order and depth: the later one in the tree
      {1, 0, 0, 0, true},   // higher sorting order
      {0, 0, 0, 1, true},   // B farther away, drawn first
      {0, -1, 0, 0, true},  // A nearer
      {0, 5, 1, 9, false},  // sorting order beats depth
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "A(" << c.orderA << ", z " << c.zA << ") B(" << c.orderB << ", z " << c.zB
                                    << ")");
    reset();
    auto& a = sprite("A", "red", {0, 0, c.zA});
    auto& b = sprite("B", "halves", {0, 0, c.zB});
    a.sortingOrder = c.orderA;
    b.sortingOrder = c.orderB;
    SurfacePtr s = shot();
    ASSERT_TRUE(s);
    // This point lies in both sprites: A is red there and B shows its green right half. Red
    // therefore means A is on top, and green means B is.
    EXPECT_TRUE(closeTo(at(s, {0.25f, 0}), c.aOnTop ? kRed : kGreen, 2)) << str(at(s, {0.25f, 0}));
  }
}

TEST_F(Frontend, TransformsMoveTurnScaleAndMirror) {
  // "halves" is red on its left and green on its right, 2 × 1 units.
  struct Case {
    const char* what;
    Vec3 scale;
    float degrees;
    bool flipX;
    // Points relative to the parent, which stands at (2, 1). Turning anticlockwise by 90 degrees,
    // for example, carries the left end (-0.5, 0) to (0, -0.5). The "doubled" points lie outside
    // the unscaled picture, so they fail if the scale is ignored.
    Vec2 redAt, greenAt;
  } cases[] = {
      {"as drawn", {1, 1, 1}, 0, false, {-0.5f, 0}, {0.5f, 0}},
      {"mirrored by negative scale", {-1, 1, 1}, 0, false, {0.5f, 0}, {-0.5f, 0}},
      {"flipped", {1, 1, 1}, 0, true, {0.5f, 0}, {-0.5f, 0}},
      {"turned half round", {1, 1, 1}, 180, false, {0.5f, 0}, {-0.5f, 0}},
      {"turned a quarter anticlockwise", {1, 1, 1}, 90, false, {0, -0.5f}, {0, 0.5f}},
      {"doubled", {2, 2, 1}, 0, false, {-1.6f, 0.8f}, {1.6f, -0.8f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& parent = engine().createObject("parent");
    parent.setLocalPosition({2, 1, 0});  // children follow their parent
    auto& r = sprite("s", "halves", {}, &parent);
    r.gameObject().setLocalScale(c.scale);
    r.gameObject().setLocalEuler({0, 0, c.degrees});
    r.flipX = c.flipX;
    SurfacePtr s = shot();
    ASSERT_TRUE(s);
    // The parent's position is added by hand, so a child drawn at its local position, without the
    // parent's offset, misses these points.
    EXPECT_TRUE(closeTo(at(s, {2 + c.redAt.x, 1 + c.redAt.y}), kRed, 2)) << str(at(s, {2 + c.redAt.x, 1 + c.redAt.y}));
    EXPECT_TRUE(closeTo(at(s, {2 + c.greenAt.x, 1 + c.greenAt.y}), kGreen, 2));
  }
}

TEST_F(Frontend, TurnedPicturesLargerThanTheScreenDrawOnEveryRenderer) {
  // A slightly turned background reaches past the edges; SDL's software triangle filler
  // crashes when handed such a triangle, so it must only ever get the part on the screen.
  auto& big = sprite("big", "halves");
  big.gameObject().setLocalScale({12, 12, 1});  // 24 × 12 units: wider than the 1280 × 720 view
  big.gameObject().setLocalEuler({0, 0, 3});
  auto& fx = engine().createObject("fx").addComponent<platform::ParticleEffect>();
  // At 720 pixels for 10 units the view is 72 pixels per unit and reaches x = 8.89 and y = 5, so
  // this emitter sits just inside the top right corner.
  fx.gameObject().setLocalPosition({8.8f, 4.9f, 0});  // half its particles off the corner
  fx.size = 3;
  fx.play();
  for (auto& r : kRenderers) {
    SCOPED_TRACE(r.name);
    std::string error;
    SurfacePtr s = featherlight::renderScreenshot(engine(), 1280, 720, &error, r.choice);
    ASSERT_TRUE(s) << error;
    // 216 pixels are 3 units at this size, well inside each half even with the picture turned by 3
    // degrees.
    EXPECT_TRUE(closeTo(featherlight::pixelAt(s.get(), 640 - 216, 360), kRed, 2));
    EXPECT_TRUE(closeTo(featherlight::pixelAt(s.get(), 640 + 216, 360), kGreen, 2));
    // This corner is world (-8.86, 4.97), about (-8.6, 5.4) in the turned picture's own axes. The
    // picture reaches 12 and 6 there, so red must fill the corner; cutting the picture to the
    // screen must not lose it.
    EXPECT_TRUE(closeTo(featherlight::pixelAt(s.get(), 2, 2), kRed, 2));
  }
}

TEST_F(Frontend, TintAlphaCanvasGroupsAndHeldButtonsShade) {
  struct Case {
    const char* what;
    Color color;
    // The outer group is the parent of the inner one, and the image hangs under the last group
    // made.
    float outerGroup, innerGroup;  // < 0: no group
    bool ignoreParents, held;
    // Over black the alpha reads directly as brightness: 0.5 × 255 rounds to 128, two groups of
    // 0.5 give 0.25 and 64, and a held button's 204 is 0.8 × 255. Where the inner group ignores
    // its parents, the outer 0.1 drops out and 128 remains.
    Rgba expected;
  } cases[] = {
      {"tinted", {1, 0, 0, 1}, -1, -1, false, false, {255, 0, 0, 255}},
      {"half transparent over black", {1, 1, 1, 0.5f}, -1, -1, false, false, {128, 128, 128, 255}},
      {"group halves alpha", {1, 1, 1, 1}, 0.5f, -1, false, false, {128, 128, 128, 255}},
      {"groups multiply", {1, 1, 1, 1}, 0.5f, 0.5f, false, false, {64, 64, 64, 255}},
      {"a group that ignores its parents", {1, 1, 1, 1}, 0.1f, 0.5f, true, false, {128, 128, 128, 255}},
      {"held button darkens", {1, 1, 1, 1}, -1, -1, false, true, {204, 204, 204, 255}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A black background adds nothing of its own to a half-transparent white box.
    reset({0, 0, 0, 255});
    auto& ui = canvas();
    // Moves down the chain as groups are added, so a case without groups puts the image straight
    // on the canvas.
    GameObject* parent = &ui;
    if (c.outerGroup >= 0) {
      auto& g = engine().createObject("outer", parent);
      g.addComponent<platform::CanvasGroup>().alpha = c.outerGroup;
      parent = &g;
    }
    if (c.innerGroup >= 0) {
      auto& g = engine().createObject("inner", parent);
      auto& cg = g.addComponent<platform::CanvasGroup>();
      cg.alpha = c.innerGroup;
      cg.ignoreParentGroups = c.ignoreParents;
      parent = &g;
    }
    auto& img = image(*parent, "white", {0, 0}, {200, 200});
    img.color = c.color;
    // The held state is set directly on the button, so no pointer input or engine frame is needed
    // to get the darker shade.
    if (c.held) img.gameObject().addComponent<platform::Button>().pressedNow = true;
    SurfacePtr s = shot();
    ASSERT_TRUE(s);
    // The tolerance of 3 leaves room for the rounding of two multiplied alphas and of the blend.
    EXPECT_TRUE(closeTo(at(s, {0, 0}), c.expected, 3)) << str(at(s, {0, 0}));
  }
}

TEST_F(Frontend, FillAmountCropsFilledImages) {
  using FM = platform::FillMethod;
  struct Case {
    const char* what;
    FM method;
    float amount;
    // World points on an image that covers -1 to 1 both ways. A vertical quarter ends at y = -0.5,
    // so -0.75 is shown and -0.25 is not. The radial fill runs clockwise from the top, so three
    // quarters leave just the upper left empty.
    std::vector<Vec2> shown, hidden;
  } cases[] = {
      {"horizontal half: the left", FM::horizontal, 0.5f, {{-0.5f, 0}}, {{0.5f, 0}}},
      {"vertical quarter: the bottom", FM::vertical, 0.25f, {{0, -0.75f}}, {{0, -0.25f}, {0, 0.5f}}},
      {"above one shows all", FM::horizontal, 1.7f, {{-0.9f, 0}, {0.9f, 0}}, {}},
      {"zero shows nothing", FM::horizontal, 0, {}, {{-0.9f, 0}, {0, 0}}},
      {"radial quarter from twelve o'clock", FM::radial, 0.25f, {{0.5f, 0.5f}}, {{0.5f, -0.5f}, {-0.5f, 0.5f}}},
      {"radial three quarters", FM::radial, 0.75f, {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, {{-0.5f, 0.5f}}},
      {"not a filled image: the amount is ignored", FM::none, 0.2f, {{-0.9f, 0}, {0.9f, 0}}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& ui = canvas();
    auto& img = image(ui, "white", {0, 0}, {200, 200});
    img.fillMethod = c.method;
    img.fillAmount = c.amount;
    SurfacePtr s = shot();
    ASSERT_TRUE(s);
    for (Vec2 p : c.shown) EXPECT_TRUE(closeTo(at(s, p), kWhite, 2)) << p.x << "," << p.y << " " << str(at(s, p));
    // A cropped part must show the background itself, not a darker or paler version of the image.
    for (Vec2 p : c.hidden) EXPECT_TRUE(closeTo(at(s, p), kBg, 2)) << p.x << "," << p.y << " " << str(at(s, p));
  }
}

TEST_F(Frontend, SpriteMasksShowInsideOrOutsideTheirShapes) {
  using MI = platform::MaskInteraction;
  struct Mask {
    Vec2 at;
    // The defaults are wide enough to take in the masked sprite's sorting order; the cases with 10
    // to 20 leave it out, and the mask then counts as absent.
    int back = -1000, front = 1000;
  };
  struct Case {
    const char* what;
    MI how;
    std::vector<Mask> masks;
    // The masked red square covers -2 to 2 both ways. (0.6, 0.6) is 0.85 from the centre and so
    // inside a disc of radius 1, while (1.6, 1.6) is 2.26 away but still in the square. The two
    // discs at x = ±1.2 do not overlap, so red at both centres proves a union: an intersection
    // would show nothing.
    std::vector<Vec2> red, bg;
  } cases[] = {
      {"inside", MI::visibleInside, {{{0, 0}}}, {{0, 0}, {0.6f, 0.6f}}, {{1.6f, 1.6f}, {-1.6f, -1.6f}}},
      {"outside", MI::visibleOutside, {{{0, 0}}}, {{1.6f, 1.6f}, {-1.6f, 1.6f}}, {{0, 0}, {0.6f, 0.6f}}},
      {"inside two masks: their union",
       MI::visibleInside,
       {{{-1.2f, 0}}, {{1.2f, 0}}},
       {{-1.2f, 0}, {1.2f, 0}},
       {{0, 1.6f}, {0, -1.6f}}},
      {"inside a mask for other sorting orders: nothing",
       MI::visibleInside,
       {{{0, 0}, 10, 20}},
       {},
       {{0, 0}, {1.6f, 1.6f}}},
      {"outside a mask for other sorting orders: all",
       MI::visibleOutside,
       {{{0, 0}, 10, 20}},
       {{0, 0}, {1.6f, 1.6f}},
       {}},
  };
  for (auto& r : kRenderers) {
    for (auto& c : cases) {
      SCOPED_TRACE(testing::Message() << r.name << ": " << c.what);
      reset();
      for (auto& m : c.masks) {
        auto& o = engine().createObject("mask");
        o.setLocalPosition({m.at.x, m.at.y, 0});
        auto& k = o.addComponent<platform::SpriteMask>();
        k.sprite = *engine().assets().sprite("disc");  // a circle of radius 1
        k.backSortingOrder = m.back;
        k.frontSortingOrder = m.front;
      }
      auto& big = sprite("masked", "red");
      big.gameObject().setLocalScale({4, 4, 1});
      big.maskInteraction = c.how;
      // It covers x from -4.5 to -2.5, clear of the masked square, so green at (-3, 2) shows that
      // the mask's state does not carry over to what is drawn next.
      auto& plain = sprite("plain", "halves", {-3.5f, 2, 0});  // unmasked, drawn after: untouched
      plain.sortingOrder = 5;
      SurfacePtr s = shot(r.choice);
      ASSERT_TRUE(s);
      for (Vec2 p : c.red) EXPECT_TRUE(closeTo(at(s, p), kRed, 3)) << p.x << "," << p.y << " " << str(at(s, p));
      for (Vec2 p : c.bg) EXPECT_TRUE(closeTo(at(s, p), kBg, 3)) << p.x << "," << p.y << " " << str(at(s, p));
      EXPECT_TRUE(closeTo(at(s, {-3, 2}), kGreen, 2));
      if (HasFailure()) keep(s, std::string("mask-") + r.name);
    }
  }
}

TEST_F(Frontend, MaskedSpritesKeepTheirColourAndTransparency) {
  // A half-transparent tint inside a mask must look exactly as it does without one: the layer
  // it goes through must not darken it or lose its alpha.
  for (auto& r : kRenderers) {
    SCOPED_TRACE(r.name);
    Rgba plain, masked;
    // The plain picture comes first and serves as the reference for the masked one, so no colour
    // has to be worked out by hand for either renderer.
    for (bool withMask : {false, true}) {
      reset();
      auto& tinted = sprite("tinted", "white");
      tinted.color = {0.2f, 0.9f, 0.4f, 0.5f};
      tinted.gameObject().setLocalScale({3, 3, 1});
      if (withMask) {
        tinted.maskInteraction = platform::MaskInteraction::visibleInside;
        // No position is set, so the disc is centred on the origin; the sampled point (0.2, 0.1)
        // lies well within its radius of 1.
        engine().createObject("mask").addComponent<platform::SpriteMask>().sprite = *engine().assets().sprite("disc");
      }
      SurfacePtr s = shot(r.choice);
      ASSERT_TRUE(s);
      (withMask ? masked : plain) = at(s, {0.2f, 0.1f});
    }
    EXPECT_TRUE(closeTo(plain, masked, 3)) << str(plain) << " vs " << str(masked);
    // Two pictures with nothing drawn would also match each other; this makes sure the sprite was
    // there at all.
    EXPECT_FALSE(closeTo(plain, kBg, 10));
  }
}

TEST_F(Frontend, MissingOrBrokenPicturesDrawNothingAndTheRestStillDraws) {
  sprite("missing", "no_such_sprite", {-3, 0, 0});
  sprite("broken", "broken", {3, 0, 0});
  auto& ui = canvas();
  auto& img = image(ui, "", {0, 300}, {100, 100});
  // A sprite that has a name but no file must draw nothing, while an image with no sprite draws a
  // box. This one stands at world (0, 3).
  img.sprite = platform::Sprite{"also_missing", {1, 1}};
  auto& fx = engine().createObject("fx").addComponent<platform::ParticleEffect>();
  fx.sprite = platform::Sprite{"missing_particle", {0.3f, 0.3f}};
  // With both colours equal, a particle's place between them cannot change what is expected below.
  fx.color = fx.color2 = {1, 1, 0, 1};
  fx.gameObject().setLocalPosition({0, -3, 0});
  fx.play();
  // Created last, so it is drawn only if the things that cannot be loaded did not end the drawing
  // early.
  sprite("fine", "red", {0, 0, 0});
  SurfacePtr s = shot();
  ASSERT_TRUE(s);
  EXPECT_TRUE(closeTo(at(s, {-3, 0}), kBg, 2));
  EXPECT_TRUE(closeTo(at(s, {3, 0}), kBg, 2));
  EXPECT_TRUE(closeTo(at(s, {0, 3}), kBg, 2));  // not a white box either
  EXPECT_TRUE(closeTo(at(s, {0, 0}), kRed, 2));
  EXPECT_TRUE(closeTo(at(s, {0, -3}), Rgba{255, 255, 0, 255}, 40)) << str(at(s, {0, -3}));  // soft dots instead
}

TEST_F(Frontend, ScrollViewsShowTheirContentOnlyInsideTheirRectangle) {
  auto& ui = canvas();
  auto& view = engine().createObject("View", &ui);
  view.addComponent<platform::RectTransform>().size = {200, 200};
  view.addComponent<platform::ScrollView>();
  // The content is 6 × 1 units in a view of 2 × 2, so x = ±2.5 lies on the content but outside the
  // view, and 0.9 lies just inside it.
  auto& content = image(view, "white", {0, 0}, {600, 100});
  content.color = {1, 0, 0, 1};
  SurfacePtr s = shot();
  ASSERT_TRUE(s);
  EXPECT_TRUE(closeTo(at(s, {0, 0}), kRed, 2));
  EXPECT_TRUE(closeTo(at(s, {0.9f, 0}), kRed, 2));
  EXPECT_TRUE(closeTo(at(s, {2.5f, 0}), kBg, 2));
  EXPECT_TRUE(closeTo(at(s, {-2.5f, 0}), kBg, 2));
}

TEST_F(Frontend, LabelsAreAlignedInTheirRectangleAndOutlined) {
  bool anyFont = false;
  for (auto& f : featherlight::defaultFontFiles(true)) anyFont = anyFont || fs::exists(f);
  if (!anyFont) GTEST_SKIP() << "no font on this machine; labels are simply not drawn";
  // The rectangle runs from x = -3 to 3; the label is about 4 units wide.
  struct Case {
    platform::TextAlign align;
    bool outline;
  } cases[] = {
      {platform::TextAlign::left, false},
      {platform::TextAlign::center, false},
      {platform::TextAlign::right, false},
      {platform::TextAlign::center, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(c.align) << (c.outline ? " outlined" : ""));
    reset({0, 0, 0, 255});
    auto& ui = canvas();
    auto& o = engine().createObject("Label", &ui);
    o.addComponent<platform::RectTransform>().size = {600, 150};
    auto& t = o.addComponent<platform::Text>();
    t.text = "MMMMM";
    t.fontSize = 100;
    t.color = {1, 1, 1, 1};
    t.align = c.align;
    if (c.outline) t.outline = {0, 0, 1, 1};
    SurfacePtr s = shot();
    ASSERT_TRUE(s);
    // The starting values are beyond the picture's edges, so the first white pixel found replaces
    // both.
    int minX = kW, maxX = -1, white = 0, blue = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgba p = featherlight::pixelAt(s.get(), x, y);
        // Pale edge pixels of smoothed letters stay below 200 and do not count, which keeps the
        // measured edges close to the solid strokes.
        if (p.r > 200 && p.g > 200 && p.b > 200) {
          ++white;
          minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
        // White also has much blue, so the low red is what tells outline pixels from the letters.
        if (p.b > 200 && p.r < 60) ++blue;
      }
    // Stops the case here, because without white pixels minX and maxX would still hold their
    // starting values and the widths below would mean nothing.
    ASSERT_GT(white, 100);
    // Back from columns to world units; the 1 added makes it the right edge of the last column. A
    // label starting in column 140 gives (140 - 200) / 20 = -3.
    const double left = (minX - kW / 2) / 20.0, right = (maxX + 1 - kW / 2) / 20.0;
    EXPECT_GT(right - left, 3);
    EXPECT_LT(right - left, 5.5);
    switch (c.align) {
      case platform::TextAlign::left:
        EXPECT_NEAR(left, -3, 0.3);
        break;
      case platform::TextAlign::right:
        EXPECT_NEAR(right, 3, 0.3);
        break;
      case platform::TextAlign::center:
        // Edges at equal distances from the centre add up to zero, whatever width the font gives
        // the label.
        EXPECT_NEAR(left + right, 0, 0.3);
        break;
    }
    if (c.outline) {
      EXPECT_GT(blue, 50);
    } else {
      EXPECT_EQ(blue, 0);
    }
  }
}

TEST_F(Frontend, ZoomingASpriteRasterisesAFewSizesNotEveryFrame) {
  auto& r = sprite("zoom", "red");
  std::string error;
  // One view stays open for the whole zoom, since the count read at the end belongs to its
  // renderer and has to cover all 61 frames.
  auto view = featherlight::OffscreenView::open(engine(), kW, kH, RendererChoice::automatic, &error);
  ASSERT_TRUE(view) << error;
  for (int i = 0; i <= 60; ++i) {
    const float k = 1 + 1.0f * static_cast<float>(i) / 60;  // 1× to 2× over a second
    r.gameObject().setLocalScale({k, k, 1});
    engine().frame(1.0f / 60);
    ASSERT_TRUE(view->capture(&error)) << error;
  }
  // 1.25 steps between 1× and 2×: four sizes at most, whatever the frame rate.
  EXPECT_LE(view->renderer().sprites().rasterised(), 4);
  // A single size stretched over the whole zoom would also pass the limit above, but would be
  // blurred at 2×.
  EXPECT_GE(view->renderer().sprites().rasterised(), 2);  // and it did get sharper
}

TEST_F(Frontend, ParticlesComeFromThePlayStateAlone) {
  // A bare effect without an object or engine: the simulation works from the effect's settings,
  // the emission, a time and a position.
  platform::ParticleEffect fx;
  fx.style = platform::ParticleStyle::burst;
  fx.count = 30;
  fx.lifetime = 0.8f;
  fx.speed = 2;
  fx.color = {1, 0, 0, 1};
  fx.color2 = {0, 0, 1, 1};
  featherlight::Emission em;
  // Times are on one clock that starts anywhere; with a start of 10, the moment 10.05 is 0.05
  // seconds into the play.
  em.start = 10;
  em.seed = 7;
  std::vector<featherlight::Particle> out;

  featherlight::simulateParticles(fx, em, 10.05, {1, 1}, out);
  ASSERT_EQ(out.size(), 30u);  // a burst: all at once
  for (auto& p : out) {
    // At speed 2 a particle is at most 0.1 from the emitter at (1, 1) after 0.05 seconds; the 0.01
    // is slack.
    EXPECT_LT(std::hypot(p.pos.x - 1, p.pos.y - 1), 2 * 0.05 + 0.01);  // no faster than its speed
    // A mix of pure red and pure blue keeps red plus blue at one and green at zero, wherever
    // between the two it falls.
    EXPECT_GE(p.color.r + p.color.b, 0.99f);                           // between the two colours
    EXPECT_NEAR(p.color.g, 0, 1e-6);
  }
  std::vector<featherlight::Particle> again;
  featherlight::simulateParticles(fx, em, 10.05, {1, 1}, again);
  EXPECT_EQ(again[3].pos, out[3].pos);  // the same moment gives the same particles

  // Emptied before the vector is used again, so that the sizes checked next cannot include
  // particles of an earlier moment.
  out.clear();
  featherlight::simulateParticles(fx, em, 9.9, {1, 1}, out);
  EXPECT_TRUE(out.empty());  // not yet started
  // 0.81 seconds after the start is just past the lifetime of 0.8, and a burst without looping
  // sends nothing more.
  featherlight::simulateParticles(fx, em, 10 + 0.81, {1, 1}, out);
  EXPECT_TRUE(out.empty());  // all lived their lifetime

  // A looping sparkle keeps about count × lifetime particles alive; once stopped they die out.
  fx.style = platform::ParticleStyle::sparkle;
  fx.loop = true;
  fx.count = 50;
  out.clear();
  // Three seconds in, the stream has long filled up: 50 a second living 0.8 seconds make about 40.
  // The bounds are loose because the exact number depends on the seed and the style.
  featherlight::simulateParticles(fx, em, 13, {0, 0}, out);
  EXPECT_GT(out.size(), 15u);
  EXPECT_LT(out.size(), 50u);
  // Particles born just before the stop live on until 13.8 at the latest, so some remain at 13.3
  // and none at 13.85.
  em.stop = 13;
  out.clear();
  featherlight::simulateParticles(fx, em, 13.3, {0, 0}, out);
  EXPECT_GT(out.size(), 0u);
  out.clear();
  featherlight::simulateParticles(fx, em, 13.85, {0, 0}, out);
  EXPECT_TRUE(out.empty());

  // A trail leaves its particles where the emitter was.
  fx.style = platform::ParticleStyle::trail;
  // Without an end the emission counts as still running; the stop at 13 was for the sparkle.
  em.stop = std::numeric_limits<double>::infinity();
  // The emitter moves from x = -4 to 4 in one second. At time 11 the oldest living particles were
  // born at about 10.2, when it was near -2.4, so some must lie left of zero although the emitter
  // itself is at 4.
  em.path = {{10, {-4, 0}}, {11, {4, 0}}};
  out.clear();
  featherlight::simulateParticles(fx, em, 11, {4, 0}, out);
  ASSERT_FALSE(out.empty());
  // Starts to the right of where the trail can reach, so the first particle replaces it.
  float minX = 10;
  for (auto& p : out) minX = std::min(minX, p.pos.x);
  EXPECT_LT(minX, 0);
}

TEST_F(Frontend, EffectsShowWhilePlayingAndRestartOnEveryPlay) {
  auto& o = engine().createObject("fx");
  auto& fx = o.addComponent<platform::ParticleEffect>();
  fx.style = platform::ParticleStyle::burst;
  fx.count = 60;
  fx.size = 0.6f;
  fx.speed = 1;
  fx.color = fx.color2 = {1, 1, 0, 1};
  std::string error;
  auto view = featherlight::OffscreenView::open(engine(), kW, kH, RendererChoice::automatic, &error);
  ASSERT_TRUE(view) << error;
  // Draws the view as it stands, without moving time on; run() does that. The background's red of
  // 0x20 is far below the limit, so a scene without particles counts zero.
  const auto yellowPixels = [&] {
    SurfacePtr s = view->capture(&error);
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgba p = featherlight::pixelAt(s.get(), x, y);
        if (p.r > 150 && p.g > 150 && p.b < 120) ++n;
      }
    return n;
  };
  view->run(0.5);
  EXPECT_EQ(yellowPixels(), 0);  // never played
  fx.play();
  view->run(0.1);
  EXPECT_GT(yellowPixels(), 100);
  view->run(1.5);
  EXPECT_EQ(yellowPixels(), 0);  // burst over
  // The second play() comes after the first burst has died out and must start a new one, not carry
  // on from the old start time.
  fx.play();
  view->run(0.1);
  EXPECT_GT(yellowPixels(), 100);  // and again

  // An effect that plays on awake follows its object's activity.
  fx.stop();
  // Time for the particles still in the air to disappear, so that the next count of zero is due to
  // the inactive object.
  view->run(1.5);
  fx.playOnAwake = true;
  fx.loop = true;
  o.setActive(false);
  view->run(0.2);
  EXPECT_EQ(yellowPixels(), 0);
  // Nobody calls play() here: waking the object with playOnAwake set has to start the effect by
  // itself.
  o.setActive(true);
  view->run(0.2);
  EXPECT_GT(yellowPixels(), 100);
}

TEST_F(Frontend, ASoundDeviceAskedForInTheBackgroundStartsWhatPlaysOnAwakeOnceItAnswers) {
  // The window asks for the device on a thread; sync() before the answer must leave the sources
  // alone, so that the music already playing on awake is started once the device is there.
  for (bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "dummy audio device");
    reset();
    // Set before the player exists, because SDL reads the variable when it opens the audio device,
    // and here that happens on another thread.
    if (!silent) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& musicObj = engine().createObject("music");
    // Kept inactive until the clip and flags are set; waking it afterwards is what makes
    // playOnAwake take effect with the right sound.
    musicObj.setActive(false);
    auto& music = musicObj.addComponent<platform::SoundSource>();
    music.clip = *engine().assets().sound("tune");
    music.loop = true;
    music.playOnAwake = true;
    musicObj.setActive(true);
    featherlight::SoundPlayer player(featherlight::SoundPlayer::InBackground{}, silent, false);
    engine().frame(1.0f / 60);
    player.sync(engine());  // answered or not, nothing is lost
    const bool audible = player.audible();  // waits for the answer: only then may the thread's environment change
    ::unsetenv("SDL_AUDIODRIVER");
    // Stands after the variable is removed, so that a skip here does not leave the dummy driver
    // set for later tests.
    if (!silent && !audible) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    EXPECT_EQ(audible, !silent);
    engine().frame(1.0f / 60);
    // The first sync() may have come before the device was there. This one runs with the answer
    // known and has to start the music, though it began playing earlier.
    player.sync(engine());
    EXPECT_EQ(player.sounding(), std::vector<std::string>{"music"});
    musicObj.setActive(false);
    engine().frame(1.0f / 60);
    player.sync(engine());
    EXPECT_TRUE(player.sounding().empty());
  }
}

TEST_F(Frontend, SoundSourcesSoundWhileTheirStateSaysSo) {
  // Both without a device (bookkeeping only) and through SDL's dummy audio driver (real mixer
  // channels, nothing audible).
  for (bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "dummy audio device");
    reset();
    if (!silent) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // This player has its device, or has given up on it, by the time audible() is asked, so the
    // rest can count on one mode.
    featherlight::SoundPlayer player(silent);
    if (!silent && !player.audible()) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    auto& clickObj = engine().createObject("click");
    auto& click = clickObj.addComponent<platform::SoundSource>();
    click.clip = *engine().assets().sound("click");
    auto& musicObj = engine().createObject("music");
    musicObj.setActive(false);  // set up first, as a scene file does, then woken
    auto& music = musicObj.addComponent<platform::SoundSource>();
    music.clip = *engine().assets().sound("tune");
    music.loop = true;
    music.playOnAwake = true;
    musicObj.setActive(true);
    auto& loopObj = engine().createObject("loop");
    auto& looping = loopObj.addComponent<platform::SoundSource>();
    looping.clip = *engine().assets().sound("tune");
    looping.loop = true;
    // One engine frame and one sync per call, then the names in alphabetical order, because the
    // player's own order is not part of what is tested.
    const auto sounding = [&] {
      engine().frame(1.0f / 60);
      player.sync(engine());
      auto v = player.sounding();
      std::sort(v.begin(), v.end());
      std::string s;
      for (auto& p : v) s += (s.empty() ? "" : " ") + p;
      return s;
    };
    EXPECT_EQ(sounding(), "music");  // plays on awake
    click.play();
    looping.play();
    // The click lasts 0.2 seconds and is asked about for four frames of 1/60 second, so on the
    // engine's clock it does not run out before its object is destroyed.
    EXPECT_EQ(sounding(), "click loop music");
    looping.stop();
    EXPECT_EQ(sounding(), "click music");
    musicObj.setActive(false);
    EXPECT_EQ(sounding(), "click");
    musicObj.setActive(true);
    EXPECT_EQ(sounding(), "click music");  // back with its object
    // The source goes with its object, so the player has to drop a sound whose source no longer
    // exists. The click reference must not be used from here on.
    clickObj.destroy();
    EXPECT_EQ(sounding(), "music");
    if (silent) {
      looping.play();
      EXPECT_EQ(sounding(), "loop music");
      loopObj.setActive(false);
      EXPECT_EQ(sounding(), "music");
    }
    player.stopAll();
    ::unsetenv("SDL_AUDIODRIVER");
  }
}

TEST_F(Frontend, PointerAndBackEventsBecomeEngineInput) {
  using featherlight::EventResult;
  const Vec2 window{640, 360}, drawable{1280, 720};  // a high-density screen: 2 pixels per point
  struct Case {
    const char* what;
    SDL_Event event;
    bool pressed;
    Vec2 position;
    bool back;
  };
  const auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID here. The finger
    // event arrives as well, so taking both would press twice.
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  };
  // SDL gives finger positions as fractions of the window, so they are scaled by the drawable size
  // alone: (0.25, 0.5) becomes (320, 360). Mouse positions are in window points and are doubled
  // here.
  const auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // The same id in each event made here, so a later release belongs to the finger that went
    // down.
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  const auto key = [](SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
  };
  Case cases[] = {
      {"left button, scaled to pixels", mouse(SDL_MOUSEBUTTONDOWN, 100, 50), true, {200, 100}, false},
      {"right button ignored", mouse(SDL_MOUSEBUTTONDOWN, 100, 50, 0, SDL_BUTTON_RIGHT), false, {0, 0}, false},
      {"mouse made from a touch ignored", mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID), false, {0, 0}, false},
      {"finger, normalised", finger(SDL_FINGERDOWN, 0.25f, 0.5f), true, {320, 360}, false},
      {"escape is back", key(SDLK_ESCAPE), false, {0, 0}, true},
      {"android back is back", key(SDLK_AC_BACK), false, {0, 0}, true},
      {"other keys nothing", key(SDLK_SPACE), false, {0, 0}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Input input;
    // New for each case, so a press in one cannot make the next look like a second pointer.
    featherlight::PointerMapping state;
    const EventResult r = featherlight::mapEvent(c.event, input, state, window, drawable);
    // Events are gathered between frames; what happened "this frame" can be read only after
    // beginFrame() has taken them in.
    input.beginFrame();
    EXPECT_EQ(input.pressedThisFrame(), c.pressed);
    if (c.pressed) {
      EXPECT_EQ(input.position(), c.position);
    }
    EXPECT_EQ(input.backPressedThisFrame(), c.back);
    EXPECT_EQ(r == EventResult::back, c.back);
  }
  // One finger is the pointer; a second one while it is down does nothing.
  platform::Input input;
  featherlight::PointerMapping state;
  featherlight::mapEvent(finger(SDL_FINGERDOWN, 0.5f, 0.5f), input, state, window, drawable);
  SDL_Event other = finger(SDL_FINGERDOWN, 0.9f, 0.9f);
  other.tfinger.fingerId = 4;
  featherlight::mapEvent(other, input, state, window, drawable);
  input.beginFrame();
  // Still the first finger's place, 0.5 × 1280 and 0.5 × 720; the second one would have moved it
  // to (1152, 648).
  EXPECT_EQ(input.position(), (Vec2{640, 360}));
  SDL_Event up = other;
  up.type = SDL_FINGERUP;
  // Lifting a finger that was never the pointer must not release it.
  featherlight::mapEvent(up, input, state, window, drawable);
  input.beginFrame();
  EXPECT_TRUE(input.held());  // the first finger is still down
  featherlight::mapEvent(finger(SDL_FINGERUP, 0.5f, 0.5f), input, state, window, drawable);
  input.beginFrame();
  EXPECT_TRUE(input.releasedThisFrame());
}

TEST_F(Frontend, ScreenshotCommandWritesThePictureAndExitCodesTellWhatWentWrong) {
  // The background matches kBg, and the square of 3 units is 216 pixels wide in the 1280 × 720
  // picture, so it covers the centre and leaves the corners free.
  writeFile(dir_ / "scenes" / "Shot.json", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": {"Camera": {"background": "#204060"}}},
    {"name": "square", "scale": 3, "components": {"SpriteRenderer": {"sprite": "red"}}}]})");
  writeFile(dir_ / "script.txt", "frames 3\nexpect exists square\n");
  writeFile(dir_ / "failing.txt", "expect not exists square\n");
  // Runs the built program through the shell and returns its exit code. A program ended by a
  // signal gives -1, which matches no case, so a crash cannot pass as an expected failure.
  const auto run = [&](const std::string& args) {
    const std::string cmd = std::string("'") + FEATHERLIGHT_EXE + "' --assets '" + dir_.string() + "' --data-dir '" +
                            (dir_ / "data").string() + "' " + args + " > /dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  struct Case {
    const char* what;
    std::string args;
    int code;
    // Separate from the code because a failing script still leaves its picture: the result is 2,
    // yet the file is there to look at.
    bool written;
  } cases[] = {
      {"after some seconds", "--screenshot '" + (dir_ / "a.png").string() + "' --scene Shot --after 0.2", 0, true},
      {"after a script",
       "--screenshot '" + (dir_ / "b.png").string() + "' --scene Shot --script '" + (dir_ / "script.txt").string() +
           "'",
       0, true},
      {"no such scene", "--screenshot '" + (dir_ / "c.png").string() + "' --scene Nope", 2, false},
      {"no such script",
       "--screenshot '" + (dir_ / "d.png").string() + "' --scene Shot --script '" + (dir_ / "none.txt").string() + "'",
       2, false},
      {"a script that fails",
       "--screenshot '" + (dir_ / "e.png").string() + "' --scene Shot --script '" + (dir_ / "failing.txt").string() +
           "'",
       2, true},
      {"unwritable file", "--screenshot '" + (dir_ / "no" / "such" / "f.png").string() + "' --scene Shot", 1, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.args), c.code);
    // The text --screenshot, a space and the opening quote take 14 characters, so the path runs
    // from there to the next quote. Each case's arguments must therefore begin that way.
    const auto file = c.args.substr(14, c.args.find('\'', 14) - 14);
    EXPECT_EQ(fs::exists(file), c.written) << file;
    // With no file there is nothing to load; a missing one that should exist has already been
    // reported above.
    if (!c.written || !fs::exists(file)) continue;
    SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    // A loaded PNG comes in whatever pixel layout the file suggests; converting gives the same
    // layout that the window test asks SDL for.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(argb->w, 1280);
    EXPECT_EQ(argb->h, 720);
    EXPECT_TRUE(closeTo(featherlight::pixelAt(argb.get(), 640, 360), kRed, 2));
    EXPECT_TRUE(closeTo(featherlight::pixelAt(argb.get(), 10, 10), kBg, 2));
  }
}

TEST_F(Frontend, TheWindowShowsTheSceneWhenThereIsADisplay) {
  if (!featherlight::SdlVideo::haveDisplay()) GTEST_SKIP() << "no display (run under Xvfb to include this)";
  featherlight::FrontendOptions o;
  o.width = kW;
  o.height = kH;
  std::string error;
  auto window = featherlight::GameWindow::open(o, &error);
  ASSERT_TRUE(window) << error;
  sprite("red", "red", {-5, 2, 0}).gameObject().setLocalScale({2, 2, 1});
  // Asked from the window, not taken from kW and kH, because a high-density screen has more pixels
  // than points.
  const Vec2 size = window->drawableSize();
  ASSERT_GT(size.x, 0);
  featherlight::SceneRenderer scene(window->renderer(), engine().assets().roots());
  scene.draw(engine(), static_cast<int>(size.x), static_cast<int>(size.y));
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                              SDL_PIXELFORMAT_ARGB8888));
  // Read before present(), since SDL leaves the contents of the back buffer undefined after it.
  ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0)
      << SDL_GetError();
  // At the plain size k is 1 and the point below is 100 pixels left of and 40 above the centre,
  // the middle of the red square at (-5, 2).
  const float k = size.y / kH;  // a high-density window draws more pixels
  EXPECT_TRUE(closeTo(
      featherlight::pixelAt(s.get(), static_cast<int>(size.x / 2 - 100 * k), static_cast<int>(size.y / 2 - 40 * k)),
      kRed, 2));
  EXPECT_TRUE(closeTo(featherlight::pixelAt(s.get(), 2, 2), kBg, 2));
  window->present();
}

TEST_F(Frontend, DrawListSkipsInactiveAndDisabledThings) {
  auto& shown = sprite("shown", "red");
  auto& hiddenParent = engine().createObject("hidden");
  // The child itself is active and enabled; it has to be left out because of its parent.
  sprite("child", "red", {}, &hiddenParent);
  hiddenParent.setActive(false);
  sprite("disabled", "red").setEnabled(false);
  auto& empty = engine().createObject("noRenderer");
  (void)empty;
  featherlight::DrawList list;
  featherlight::collectDrawList(engine(), kW, kH, list);
  ASSERT_EQ(list.items.size(), 1u);
  // The address is compared because the three sprites show the same picture and could not be told
  // apart by it.
  EXPECT_EQ(list.items[0].component, &shown);
  EXPECT_FLOAT_EQ(list.pixelsPerUnit, 20);
}
#endif  // FEATHERLIGHT_HAS_FRONTEND

#ifdef FEATHERLIGHT_HAS_FRONTEND
namespace {
// A file that cannot be opened gives an empty string, so the checks on its text fail and no
// exception is thrown.
std::string slurp(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(Frontend, AStaleDisplayIsNamedAndRefusedWhileScreenshotsStillDraw) {
  int n = 150;  // a display number nothing listens on
  // A socket or a lock file means that an X server uses the number or once did, so the search goes
  // on until neither exists.
  while (n < 400 && (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")))
    ++n;
  const std::string display = ":" + std::to_string(n);
  writeFile(dir_ / "scenes" / "Shot.json", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": {"Camera": {}}},
    {"name": "square", "components": {"SpriteRenderer": {"sprite": "red"}}}]})");
  writeFile(dir_ / "playthroughs" / "one.txt", "scene Shot\nframes 1\n");
  const auto run = [&](const std::string& args) {
    // The other variables are removed so that SDL cannot turn to a different video driver or to
    // Wayland, and the dummy audio driver keeps sound messages out of the error text. Error output
    // goes to a file that each run writes anew.
    const std::string cmd = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + display + " SDL_AUDIODRIVER=dummy '" +
                            FEATHERLIGHT_EXE + "' --assets '" + dir_.string() + "' --data-dir '" +
                            (dir_ / "data").string() + "' " + args + " >/dev/null 2>'" + (dir_ / "err").string() + "'";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  for (const char* mode : {"--scene Shot", "--autoplay"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(run(mode), featherlight::kNoDisplayExit);
    const std::string err = slurp(dir_ / "err");
    EXPECT_NE(err.find("cannot open the X display \"" + display + "\" (DISPLAY)"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, not the video libraries' chatter:\n" << err;
  }
  // Same dead display, but drawing offscreen needs none, so this has to succeed.
  EXPECT_EQ(run("--screenshot '" + (dir_ / "s.png").string() + "' --scene Shot --after 0"), 0) << slurp(dir_ / "err");
  EXPECT_TRUE(fs::exists(dir_ / "s.png"));
}

TEST_F(Frontend, WithoutASoundDeviceOneLineSaysTheGameRunsSilent) {
  // ALSA with a configuration that does not exist fails loudly on any machine: eight lines of
  // its own before SDL gives up on it.
  struct Env {  // put back when the test ends, skipped or not
    std::string saved;
    bool had;
    Env() : had(std::getenv("SDL_AUDIODRIVER")) {
      // Copied because the pointer from getenv() may no longer be valid once setenv() changes the
      // variable.
      if (had) saved = std::getenv("SDL_AUDIODRIVER");
    }
    // Runs when the test returns early through a skip as well. A variable that was not set before
    // is removed, not set to an empty text.
    ~Env() {
      ::unsetenv("ALSA_CONFIG_PATH");
      if (had) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
      else ::unsetenv("SDL_AUDIODRIVER");
    }
  } env;
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CONFIG_PATH", (dir_ / "no-such-alsa.conf").c_str(), 1);
  for (bool background : {false, true})
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(std::string(verbose ? "verbose" : "quiet") + (background ? ", asked in the background" : ""));
    ::testing::internal::CaptureStderr();
    bool audible = false;
    {
      auto player = background ? std::make_unique<featherlight::SoundPlayer>(featherlight::SoundPlayer::InBackground{}, false, verbose)
                               : std::make_unique<featherlight::SoundPlayer>(false, verbose);
      // In the background case this waits for the device thread's answer, so its messages are
      // written while the capture is still on.
      audible = player->audible();
    }
    // The player is already destroyed here, so whatever it printed while closing is included.
    // Fetching the text also ends the capture, which has to happen before the skip below can leave
    // the test.
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (audible) GTEST_SKIP() << "ALSA opened a device after all";
    EXPECT_NE(err.find("featherlight: no sound device"), std::string::npos) << err;
    EXPECT_NE(err.find("the game runs silent"), std::string::npos) << err;
    if (!verbose) {
      // The first line break is also the last character, so the text is exactly one finished line.
      EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line only:\n" << err;
    } else {
      EXPECT_NE(err.find("ALSA"), std::string::npos) << "--verbose shows the library's own words:\n" << err;
    }
  }
}
#endif  // FEATHERLIGHT_HAS_FRONTEND
