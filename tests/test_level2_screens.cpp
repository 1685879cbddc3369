// The whole-cake kitchen drawn by the real executable at five moments of its playthrough, on a
// phone and a tablet shape: each picture is a full one, and every button on screen is inside the
// safe area at that moment (the category bar, the grids and the done button included).
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "run_game.h"

namespace fs = std::filesystem;

namespace {

struct Moment {
  const char* name;
  const char* cutAfter;  ///< the playthrough runs up to the first line holding this text
  const char* wait;      ///< then this much longer
};
const Moment kMoments[] = {
    {"FirstIngredient", "drag Kitchen/marker0", "1.5"},
    {"Blending", "drag 0 0.4 20", "1.5"},
    {"Baking", "press Kitchen/oven", "4"},
    {"Decorating", "click Canvas/Grids/2/5", "0.5"},
    {"Feeding", "drag Girl/dummyMouth 20", "1.5"},
};
struct Shape {
  const char* name;
  int w, h;
};
const Shape kShapes[] = {{"phone", 1200, 540}, {"tablet", 800, 600}};

/// The playthrough's first lines up to `m.cutAfter`, then a wait: one moment of the level.
fs::path scriptFor(const Moment& m, const fs::path& out) {
  std::ifstream in(fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "playthroughs" / "06_cake.txt");
  std::ofstream script(out);
  std::string line;
  while (std::getline(in, line)) {
    script << line << "\n";
    if (line.find(m.cutAfter) != std::string::npos) break;
  }
  script << "wait " << m.wait << "\n";
  return out;
}

}  // namespace

class CakeMoments : public ::testing::TestWithParam<std::tuple<Moment, Shape>> {};

TEST_P(CakeMoments, AreWholePicturesWithTheirButtonsInside) {
  const auto& [m, shape] = GetParam();
  const std::string tag = std::string(m.name) + "-" + shape.name + "-" + std::to_string(::getpid());
  const fs::path tmp = fs::temp_directory_path();
  const fs::path script = scriptFor(m, tmp / ("fl-cake-" + tag + ".txt"));
  const fs::path png = tmp / ("fl-cake-" + tag + ".png"), dump = tmp / ("fl-cake-" + tag + ".json");
  const fs::path data = tmp / ("fl-cake-data-" + tag);
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + FEATHERLIGHT_EXE + "' --screenshot '" +
                          png.string() + "' --script '" + script.string() + "' --size " + std::to_string(shape.w) +
                          "x" + std::to_string(shape.h) + " --dump '" + dump.string() + "' --data-dir '" +
                          data.string() + "'";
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
  ASSERT_TRUE(in) << "no dump written";
  const nlohmann::json d = nlohmann::json::parse(in);
  const auto& safe = d["screen"]["safeArea"];
  const float sx = safe[0], sy = safe[1], sw = safe[2], sh = safe[3];
  int onScreen = 0;
  for (const auto& o : d["objects"]) {
    const auto& comps = o["components"];
    if (std::find(comps.begin(), comps.end(), "Button") == comps.end() || !o["activeInHierarchy"].get<bool>()) continue;
    const float x = o["rect"][0], y = o["rect"][1], w = o["rect"][2], h = o["rect"][3];
    if (x + w <= 0 || x >= shape.w || y + h <= 0 || y >= shape.h) continue;  // parked off screen
    ++onScreen;
    EXPECT_TRUE(x >= sx - 0.5f && y >= sy - 0.5f && x + w <= sx + sw + 0.5f && y + h <= sy + sh + 0.5f)
        << o["path"] << " " << o["rect"] << " is not inside the safe area " << safe;
  }
  EXPECT_GE(onScreen, 3) << "home, replay and next at the least";
  for (const fs::path& p : {script, png, dump}) fs::remove(p);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Kitchen, CakeMoments, ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<std::tuple<Moment, Shape>>& i) {
                           return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

#endif  // FEATHERLIGHT_HAS_FRONTEND
