// The bath drawn by the real executable at three moments (start, mid-shower, after the dryer) on
// a phone and a tablet shape: a whole picture, the moment's look, and every button inside the
// safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "run_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Moment {
  const char* name;
  const char* args;                   ///< how the executable gets there
  std::function<void(const json&)> check;  ///< what the dump must show
};

const json& object(const json& dump, const std::string& path) {
  static const json none;
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o;
  ADD_FAILURE() << "no object " << path;
  return none;
}

const Moment kMoments[] = {
    {"start", "--scene level0 --after 2",
     [](const json& d) {
       // The props are on the table and the shampoo waits in its glow.
       const auto& shampoo = object(d, "Props/ShampooPlace/ShampooHolder/shampoo");
       EXPECT_NEAR(shampoo["local"]["position"][0].get<float>(), 0, 1e-3);
       EXPECT_NEAR(object(d, "Props/ShampooPlace/ShampooHolder/Rays")["local"]["position"][0].get<float>(), 0, 1e-3);
       EXPECT_FALSE(object(d, "Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
     }},
    {"mid-shower", "--script '" FEATHERLIGHT_SOURCE_ASSETS "/../tests/fixtures/level3/mid_shower.txt'",
     [](const json& d) {
       EXPECT_TRUE(object(d, "Props/ShowerPlace/ShowerHolder/shower2/showerCollider2")["activeInHierarchy"].get<bool>());
       EXPECT_TRUE(object(d, "Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
       EXPECT_TRUE(object(d, "GirlSpot/Girl/closedEyes")["activeInHierarchy"].get<bool>());
       const float wet = object(d, "GirlSpot/Girl/WaterDrops")["alpha"];
       EXPECT_GT(wet, 0.1f);
       EXPECT_LT(wet, 1.0f);
     }},
    {"after-dryer", "--script '" FEATHERLIGHT_SOURCE_ASSETS "/playthroughs/05_bath.txt'",
     [](const json& d) {
       EXPECT_NEAR(object(d, "Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
       EXPECT_FALSE(object(d, "GirlSpot/Girl/HairDryer")["activeInHierarchy"].get<bool>());
       EXPECT_NEAR(object(d, "GirlSpot/Girl/WaterDrops2")["alpha"].get<float>(), 0, 1e-3);
     }},
};

struct Shape {
  const char* name;
  int w, h;
};
const Shape kShapes[] = {{"phone20x9", 1600, 720}, {"tablet4x3", 960, 720}};

using Param = std::tuple<int, Shape>;
class BathSceneScreenshot : public ::testing::TestWithParam<Param> {};

TEST_P(BathSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) {
  const Moment& m = kMoments[std::get<0>(GetParam())];
  const Shape& shape = std::get<1>(GetParam());
  const std::string tag = std::string(m.name) + "-" + shape.name + "-" + std::to_string(::getpid());
  const fs::path png = fs::temp_directory_path() / ("fl-bath-" + tag + ".png");
  const fs::path dump = fs::temp_directory_path() / ("fl-bath-" + tag + ".json");
  const fs::path data = fs::temp_directory_path() / ("fl-bath-data-" + tag);
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + FEATHERLIGHT_EXE + "' --screenshot '" + png.string() +
                          "' " + m.args + " --size " + std::to_string(shape.w) + "x" + std::to_string(shape.h) +
                          " --dump '" + dump.string() + "' --data-dir '" + data.string() + "'";
  const GameRun run = runGame(cmd, png.string() + ".log");
  ASSERT_TRUE(run.ok) << run.report;

  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  std::set<uint32_t> colours;
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 3)
    for (int x = 0; x < s->w; x += 3) {
      const uint8_t* p = px + y * s->pitch + x * 4;
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  SDL_FreeSurface(s);
  EXPECT_GT(colours.size(), 150u) << "a blank or flat frame";

  std::ifstream in(dump);
  ASSERT_TRUE(in);
  const json d = json::parse(in);
  EXPECT_TRUE(d["faults"].empty()) << d["faults"];
  m.check(d);
  const auto& safe = d["screen"]["safeArea"];
  const float sx = safe[0], sy = safe[1], sw = safe[2], sh = safe[3];
  for (const auto& o : d["objects"]) {
    const auto& comps = o["components"];
    if (std::find(comps.begin(), comps.end(), "Button") == comps.end() || !o["activeInHierarchy"].get<bool>()) continue;
    const float x = o["rect"][0], y = o["rect"][1], w = o["rect"][2], h = o["rect"][3];
    if (x + w <= 0 || x >= shape.w || y + h <= 0 || y >= shape.h) continue;  // parked off screen
    EXPECT_TRUE(x >= sx - 0.5f && y >= sy - 0.5f && x + w <= sx + sw + 0.5f && y + h <= sy + sh + 0.5f)
        << o["path"] << " " << o["rect"] << " outside " << safe;
  }
  fs::remove(png);
  fs::remove(dump);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Level0, BathSceneScreenshot, ::testing::Combine(::testing::Range(0, 3), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<Param>& i) {
                           std::string n = std::string(kMoments[std::get<0>(i.param)].name) + "_" + std::get<1>(i.param).name;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
