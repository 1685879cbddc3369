// The navigation scenes drawn offscreen by the real executable: each screenshot must show a
// picture, not a blank or single-colour frame.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

class SceneScreenshot : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneScreenshot, ShowsAPicture) {
  const fs::path png = fs::temp_directory_path() / ("fl-shot-" + GetParam() + "-" + std::to_string(::getpid()) + ".png");
  const fs::path data = fs::temp_directory_path() / ("fl-shot-data-" + std::to_string(::getpid()));
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + FEATHERLIGHT_EXE + "' --screenshot '" + png.string() +
                          "' --scene " + GetParam() + " --after 1 --data-dir '" + data.string() + "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  // Count coarse colours (4 bits a channel) over the frame.
  std::map<uint32_t, int> colours;
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2) {
      const uint8_t* p = px + y * s->pitch + x * 4;
      ++colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
  int biggest = 0;
  for (auto& [c, n] : colours) biggest = std::max(biggest, n);
  const int total = (s->w / 2) * (s->h / 2);
  EXPECT_GT(colours.size(), 150u) << "too few colours: a blank or flat frame";
  EXPECT_LT(biggest, total / 2) << "one colour fills half the frame";
  SDL_FreeSurface(s);
  fs::remove(png);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Navigation, SceneScreenshot,
                         ::testing::Values("MainScene", "girlSelection", "levelSelection", "loading"));

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
