#pragma once
// Screenshot tests of a scene: the real executable draws it at chosen moments on chosen screen
// shapes, and every picture must be whole and every button on screen inside the safe area. A new
// level's test is a few lines:
//
//   #include "level_screens.h"
//   using namespace screens;
//   const Moment kMoments[] = {
//       sceneAfter("start", "level5", 2),
//       scriptUntil("filing", playthrough("09_nails.txt"), "press Props/filer", 1.5, [](const Dump& d) {
//         EXPECT_TRUE(d.object("Props/filer/Dust")["activeInHierarchy"].get<bool>());
//       }),
//       scriptEnd("end", playthrough("09_nails.txt")),
//   };
//   class NailSceneScreenshot : public LevelScreens {};
//   TEST_P(NailSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
//   SCREENS_SUITE(Level5, NailSceneScreenshot, kMoments, kLevelShapes);
//
// A moment is reached by a scene and a wait (sceneAfter), a whole script (scriptEnd), or a script
// played up to the first line holding some text and then a wait (scriptUntil); its check, if any,
// reads the run's dump (Dump::object by path). kLevelShapes draws each moment on a 20:9 phone
// (2400x1080) and a 4:3 tablet (1600x1200); a suite may pass shapes of its own. The tests are
// named MOMENT_SHAPE. End a suite's name in SceneScreenshot: scripts/test.sh runs the suites that
// draw with the sanitizer's leak checks off by that name (Mesa's leaks are not ours), and
// scripts/test-arm64.sh picks by these names which shapes it skips under emulation.
//
// What every shot must show (shoot):
//   - the picture at the shape's size, with more than 150 coarse colours and none filling half
//     of it (a blank or flat frame fails), and no band of the camera's clear colour along an edge;
//   - a dump with no faults, the screen's size, and the moment's own check;
//   - every active button on screen whole inside the safe area, and at least the moment's
//     minButtons of them (home, replay and next for a level).
// The window test (test_window_shapes.cpp) uses the same band and button checks on a frame it
// reads back from a real window.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/frontend/screenshot.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "run_game.h"

namespace screens {

namespace fs = std::filesystem;
using nlohmann::json;

struct Shape {
  const char* name;
  int w, h;
};
inline constexpr Shape kPhone{"phone", 2400, 1080};    ///< a 20:9 phone
inline constexpr Shape kTablet{"tablet", 1600, 1200};  ///< a 4:3 tablet
inline constexpr Shape kLevelShapes[] = {kPhone, kTablet};

inline void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.w << "x" << s.h; }

/// A run's dump (the --dump file): its objects by path.
struct Dump {
  json data;
  /// The dumped object at `path`; a failure and an empty object when there is none.
  const json& object(const std::string& path) const {
    static const json none;
    for (const auto& o : data["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path;
    return none;
  }
};

struct Moment {
  std::string name;
  std::string scene;     ///< the scene from its start (with `after`), or empty when a script loads it
  std::string script;    ///< a script file, or empty
  std::string cutAfter;  ///< with a script: played up to the first line holding this text, then `after`
  double after = 0;      ///< seconds to wait before the shot
  std::function<void(const Dump&)> check;
  int minButtons = 1;  ///< active buttons that must be on screen
};

inline void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

/// A playthrough under assets/playthroughs, or a script under tests/fixtures, as a path.
inline std::string playthrough(const std::string& file) {
  return std::string(FEATHERLIGHT_SOURCE_ASSETS) + "/playthroughs/" + file;
}
inline std::string fixture(const std::string& file) {
  return std::string(FEATHERLIGHT_SOURCE_ASSETS) + "/../tests/fixtures/" + file;
}

/// The scene `seconds` after it starts.
inline Moment sceneAfter(std::string name, std::string scene, double seconds,
                         std::function<void(const Dump&)> check = {}, int minButtons = 1) {
  return {std::move(name), std::move(scene), "", "", seconds, std::move(check), minButtons};
}
/// The end of a whole script.
inline Moment scriptEnd(std::string name, std::string script, std::function<void(const Dump&)> check = {},
                        int minButtons = 1) {
  return {std::move(name), "", std::move(script), "", 0, std::move(check), minButtons};
}
/// A script played up to the first line holding `cutAfter`, then `seconds` more.
inline Moment scriptUntil(std::string name, std::string script, std::string cutAfter, double seconds,
                          std::function<void(const Dump&)> check = {}, int minButtons = 1) {
  return {std::move(name), "", std::move(script), std::move(cutAfter), seconds, std::move(check), minButtons};
}

// ---- The checks, also for pictures read back from a window --------------------------------------

/// An active button's place on screen.
struct OnScreen {
  std::string path;
  platform::ScreenRect rect;
};

/// The active buttons of a dump.
inline std::vector<OnScreen> buttonsOf(const json& dump) {
  std::vector<OnScreen> out;
  for (const auto& o : dump["objects"]) {
    const auto& comps = o["components"];
    if (std::find(comps.begin(), comps.end(), "Button") == comps.end() || !o["activeInHierarchy"].get<bool>()) continue;
    EXPECT_TRUE(o["rect"].is_array()) << o["path"] << " is a button without a rectangle";
    if (!o["rect"].is_array()) continue;
    out.push_back({o["path"], {o["rect"][0], o["rect"][1], o["rect"][2], o["rect"][3]}});
  }
  return out;
}

/// The active buttons of a running engine.
inline std::vector<OnScreen> buttonsOf(platform::Engine& engine) {
  std::vector<OnScreen> out;
  engine.forEachObject([&](platform::GameObject& ob) {
    auto* rt = ob.getComponent<platform::RectTransform>();
    if (!ob.getComponent<platform::Button>() || !rt || !ob.activeInHierarchy()) return;
    out.push_back({ob.path(), platform::screenRectOf(engine, *rt)});
  });
  return out;
}

/// Every button on the screen (w × h) lies whole inside `safe`; returns how many are on screen.
/// Buttons parked wholly off screen do not count.
inline int expectButtonsInside(const std::vector<OnScreen>& buttons, const platform::ScreenRect& safe, float w,
                               float h) {
  int onScreen = 0;
  for (const OnScreen& b : buttons) {
    const platform::ScreenRect& r = b.rect;
    if (r.right() <= 0 || r.x >= w || r.bottom() <= 0 || r.y >= h) continue;  // parked off screen
    ++onScreen;
    EXPECT_TRUE(safe.holds(r, 0.5f)) << b.path << " [" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
                                     << "] is not inside the safe area [" << safe.x << ", " << safe.y << ", "
                                     << safe.w << ", " << safe.h << "]";
  }
  return onScreen;
}

/// No edge of an ARGB8888 picture is mostly the clear colour: the picture reaches every edge.
inline void expectNoEmptyBand(const SDL_Surface* s, featherlight::Rgba clear) {
  const auto clearShare = [&](int x0, int y0, int dx, int dy, int n) {
    int k = 0;
    for (int i = 0; i < n; ++i)
      k += featherlight::closeTo(featherlight::pixelAt(s, x0 + dx * i, y0 + dy * i), clear, 3);
    return static_cast<double>(k) / n;
  };
  EXPECT_LT(clearShare(0, 0, 1, 0, s->w), 0.5) << "empty band along the top";
  EXPECT_LT(clearShare(0, s->h - 1, 1, 0, s->w), 0.5) << "empty band along the bottom";
  EXPECT_LT(clearShare(0, 0, 0, 1, s->h), 0.5) << "empty band along the left";
  EXPECT_LT(clearShare(s->w - 1, 0, 0, 1, s->h), 0.5) << "empty band along the right";
}

/// An ARGB8888 picture that is a picture: over 150 coarse colours (4 bits a channel, every other
/// pixel), none of them covering half of it.
inline void expectWholePicture(const SDL_Surface* s) {
  std::map<uint32_t, int> colours;
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2) {
      const featherlight::Rgba p = featherlight::pixelAt(s, x, y);
      ++colours[static_cast<uint32_t>((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4))];
    }
  int biggest = 0;
  for (auto& [c, n] : colours) biggest = std::max(biggest, n);
  const int total = ((s->w + 1) / 2) * ((s->h + 1) / 2);
  EXPECT_GT(colours.size(), 150u) << "too few colours: a blank or flat frame";
  EXPECT_LT(biggest, total / 2) << "one colour fills half the frame";
}

/// "#rrggbb" as a colour.
inline featherlight::Rgba rgbaOf(const std::string& hex) {
  const auto v = static_cast<uint32_t>(std::stoul(hex.substr(1, 6), nullptr, 16));
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
}

// ---- The test ----------------------------------------------------------------------------------

class LevelScreens : public ::testing::TestWithParam<std::tuple<Moment, Shape>> {
 protected:
  /// Draws the moment on the shape with the executable and checks the picture and the dump.
  void shoot() {
    const auto& [m, shape] = GetParam();
    const fs::path tmp = fs::temp_directory_path();
    const std::string tag = fileTag() + "-" + m.name + "-" + shape.name + "-" + std::to_string(::getpid());
    const fs::path png = tmp / ("fl-shot-" + tag + ".png"), dump = tmp / ("fl-shot-" + tag + ".json");
    const fs::path data = tmp / ("fl-shot-data-" + tag), cut = tmp / ("fl-shot-" + tag + ".txt");
    std::string how;
    if (!m.scene.empty()) {
      how = "--scene " + m.scene + " --after " + std::to_string(m.after);
    } else if (!m.cutAfter.empty()) {
      ASSERT_TRUE(cutScript(m, cut)) << m.script << " has no line holding \"" << m.cutAfter << "\"";
      how = "--script '" + cut.string() + "'";
    } else {
      how = "--script '" + m.script + "'";
    }
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + FEATHERLIGHT_EXE + "' --screenshot '" +
                            png.string() + "' " + how + " --size " + std::to_string(shape.w) + "x" +
                            std::to_string(shape.h) + " --dump '" + dump.string() + "' --data-dir '" + data.string() +
                            "'";
    const GameRun run = runGame(cmd, png.string() + ".log");
    ASSERT_TRUE(run.ok) << run.report;

    std::ifstream in(dump);
    ASSERT_TRUE(in) << "no dump written";
    const Dump d{json::parse(in)};
    const auto& screen = d.data["screen"];
    EXPECT_EQ(screen["size"], json::array({shape.w, shape.h}));
    EXPECT_TRUE(d.data["faults"].empty()) << d.data["faults"];

    SDL_Surface* raw = IMG_Load(png.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    featherlight::SurfacePtr s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, shape.w);
    EXPECT_EQ(s->h, shape.h);
    expectWholePicture(s.get());
    expectNoEmptyBand(s.get(), rgbaOf(screen["background"].get<std::string>()));

    if (m.check) m.check(d);
    const auto& safe = screen["safeArea"];
    const int onScreen = expectButtonsInside(buttonsOf(d.data), {safe[0], safe[1], safe[2], safe[3]},
                                             static_cast<float>(shape.w), static_cast<float>(shape.h));
    EXPECT_GE(onScreen, m.minButtons) << "buttons on screen";
    for (const fs::path& p : {png, dump, cut}) fs::remove(p);
    fs::remove_all(data);
  }

 private:
  // The suite's name, fit for a file name.
  static std::string fileTag() {
    std::string t = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    for (char& c : t)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return t;
  }
  // The moment's script up to its cut, then its wait.
  static bool cutScript(const Moment& m, const fs::path& out) {
    std::ifstream in(m.script);
    std::ofstream script(out);
    for (std::string line; std::getline(in, line);) {
      script << line << "\n";
      if (line.find(m.cutAfter) == std::string::npos) continue;
      script << "wait " << m.after << "\n";
      return true;
    }
    return false;
  }
};

/// MOMENT_SHAPE, with anything but letters and digits as '_'.
inline std::string caseName(const ::testing::TestParamInfo<std::tuple<Moment, Shape>>& i) {
  std::string n = std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

}  // namespace screens

/// Every moment on every shape: SCREENS_SUITE(Level0, BathSceneScreenshot, kMoments, kLevelShapes).
#define SCREENS_SUITE(prefix, fixture, moments, shapes)                                                          \
  INSTANTIATE_TEST_SUITE_P(prefix, fixture,                                                                      \
                           ::testing::Combine(::testing::ValuesIn(moments), ::testing::ValuesIn(shapes)), \
                           ::screens::caseName)

#endif  // FEATHERLIGHT_HAS_FRONTEND
