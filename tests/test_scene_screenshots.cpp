// The navigation scenes drawn offscreen by the real executable at every screen shape: each
// screenshot must show a picture (not a blank or single-colour frame), with no band of the
// camera's clear colour along any edge, and its dump must place every button whole inside the
// screen's safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "run_game.h"

namespace fs = std::filesystem;

namespace {

struct Shape {
  const char* name;
  int w, h;
};
// Kept small: the shape is what matters, and the suite draws each one for every scene.
const Shape kShapes[] = {{"16x9", 1280, 720}, {"20x9", 1600, 720}, {"16x10", 1152, 720}, {"4x3", 960, 720}};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.w << "x" << s.h; }

using Param = std::tuple<std::string, Shape>;

class SceneScreenshot : public ::testing::TestWithParam<Param> {};

uint32_t rgbOf(const std::string& hex) { return static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)); }

TEST_P(SceneScreenshot, ShowsAWholePictureWithEveryButtonInside) {
  const auto& [scene, shape] = GetParam();
  const std::string tag = scene + "-" + shape.name + "-" + std::to_string(::getpid());
  const fs::path png = fs::temp_directory_path() / ("fl-shot-" + tag + ".png");
  const fs::path dump = fs::temp_directory_path() / ("fl-shot-" + tag + ".json");
  const fs::path data = fs::temp_directory_path() / ("fl-shot-data-" + tag);
  const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + FEATHERLIGHT_EXE + "' --screenshot '" + png.string() +
                          "' --scene " + scene + " --after 1 --size " + size + " --dump '" + dump.string() +
                          "' --data-dir '" + data.string() + "'";
  const GameRun run = runGame(cmd, png.string() + ".log");
  ASSERT_TRUE(run.ok) << run.report;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, shape.w);
  EXPECT_EQ(s->h, shape.h);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  const auto at = [&](int x, int y) {
    const uint8_t* p = px + y * s->pitch + x * 4;
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  };
  // Count coarse colours (4 bits a channel) over the frame.
  std::map<uint32_t, int> colours;
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2) {
      const uint32_t c = at(x, y);
      ++colours[((c >> 20) & 15) << 8 | ((c >> 12) & 15) << 4 | ((c >> 4) & 15)];
    }
  int biggest = 0;
  for (auto& [c, n] : colours) biggest = std::max(biggest, n);
  const int total = (s->w / 2) * (s->h / 2);
  EXPECT_GT(colours.size(), 150u) << "too few colours: a blank or flat frame";
  EXPECT_LT(biggest, total / 2) << "one colour fills half the frame";

  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no dump written";
  const nlohmann::json d = nlohmann::json::parse(in);
  const auto& screen = d["screen"];
  EXPECT_EQ(screen["size"], nlohmann::json::array({shape.w, shape.h}));
  // An empty band: an edge row or column left in the camera's clear colour.
  const uint32_t clear = rgbOf(screen["background"].get<std::string>());
  const auto near = [&](uint32_t a) {
    const auto ch = [](uint32_t v, int sh) { return static_cast<int>((v >> sh) & 255); };
    return std::abs(ch(a, 16) - ch(clear, 16)) <= 3 && std::abs(ch(a, 8) - ch(clear, 8)) <= 3 &&
           std::abs(ch(a, 0) - ch(clear, 0)) <= 3;
  };
  const auto clearShare = [&](int x0, int y0, int dx, int dy, int n) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += near(at(x0 + dx * i, y0 + dy * i));
    return static_cast<double>(k) / n;
  };
  EXPECT_LT(clearShare(0, 0, 1, 0, s->w), 0.5) << "empty band along the top";
  EXPECT_LT(clearShare(0, s->h - 1, 1, 0, s->w), 0.5) << "empty band along the bottom";
  EXPECT_LT(clearShare(0, 0, 0, 1, s->h), 0.5) << "empty band along the left";
  EXPECT_LT(clearShare(s->w - 1, 0, 0, 1, s->h), 0.5) << "empty band along the right";
  SDL_FreeSurface(s);

  // Every button on screen is whole and inside the safe area.
  const auto& safe = screen["safeArea"];
  const float sx = safe[0], sy = safe[1], sw = safe[2], sh = safe[3];
  int onScreen = 0;
  for (const auto& o : d["objects"]) {
    const auto& comps = o["components"];
    if (std::find(comps.begin(), comps.end(), "Button") == comps.end() || !o["activeInHierarchy"].get<bool>()) continue;
    ASSERT_TRUE(o["rect"].is_array()) << o["path"];
    const float x = o["rect"][0], y = o["rect"][1], w = o["rect"][2], h = o["rect"][3];
    if (x + w <= 0 || x >= shape.w || y + h <= 0 || y >= shape.h) continue;  // parked off screen
    ++onScreen;
    EXPECT_TRUE(x >= sx - 0.5f && y >= sy - 0.5f && x + w <= sx + sw + 0.5f && y + h <= sy + sh + 0.5f)
        << o["path"] << " " << o["rect"] << " is not inside the safe area " << safe;
  }
  if (scene != "loading") {
    EXPECT_GT(onScreen, 0) << "no button on screen";
  }
  fs::remove(png);
  fs::remove(dump);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Navigation, SceneScreenshot,
                         ::testing::Combine(::testing::Values("MainScene", "girlSelection", "levelSelection", "loading"),
                                            ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<Param>& i) {
                           return std::get<0>(i.param) + "_" + std::get<1>(i.param).name;
                         });

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
