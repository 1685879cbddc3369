// The game in a real window (under Xvfb in the suite) resized to every screen shape: each scene
// draws edge to edge with no band of the clear colour, and every button on screen is whole and
// inside the safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/frontend/game_window.h"
#include "app/frontend/scene_renderer.h"
#include "app/frontend/screenshot.h"
#include "app/runner/game.h"
#include "level_screens.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace {

using screens::Shape;
// Small enough to fit the suite's 1280x720 Xvfb screen.
const Shape kShapes[] = {{"16:9", 960, 540}, {"20:9", 1200, 540}, {"16:10", 864, 540}, {"4:3", 720, 540}};
const char* const kScenes[] = {"MainScene", "girlSelection", "levelSelection", "loading"};

}  // namespace

TEST(FrontendWindowShapes, EverySceneFillsTheResizedWindowWithItsButtonsInside) {
  if (!featherlight::SdlVideo::haveDisplay() || !featherlight::SdlVideo::displayError().empty())
    GTEST_SKIP() << "no display (run under Xvfb to include this)";
  ::setenv("LP_NUM_THREADS", "0", 0);
  const fs::path data = fs::temp_directory_path() / ("fl-window-shapes-" + std::to_string(::getpid()));
  featherlight::FrontendOptions o;
  o.width = kShapes[0].w;
  o.height = kShapes[0].h;
  std::string error;
  auto window = featherlight::GameWindow::open(o, &error);
  ASSERT_TRUE(window) << error;
  std::unique_ptr<featherlight::SceneRenderer> renderer;
  for (const Shape& shape : kShapes) {
    window->resize(shape.w, shape.h);
    const platform::Vec2 size = window->drawableSize();
    SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(static_cast<int>(size.x)) + "x" +
                 std::to_string(static_cast<int>(size.y)));
    // The window system may refuse a size; what matters is the shape it gave.
    ASSERT_NEAR(size.x / size.y, static_cast<float>(shape.w) / static_cast<float>(shape.h), 0.02f);
    for (const char* scene : kScenes) {
      SCOPED_TRACE(scene);
      featherlight::GameSetup setup;
      setup.dataDir = data;
      auto engine = featherlight::makeGame(setup);
      engine->screenSize = size;
      ASSERT_TRUE(featherlight::loadFirstScene(*engine, scene));
      if (!renderer) renderer = std::make_unique<featherlight::SceneRenderer>(window->renderer(), engine->assets().roots());
      for (int i = 0; i < 60; ++i) {
        engine->frame(1.0f / 60);
        renderer->observe(*engine);
      }
      const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
      renderer->draw(*engine, w, h);
      featherlight::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
      ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0)
          << SDL_GetError();
      window->present();
      const platform::Color c = engine->mainCamera()->background;
      const featherlight::Rgba clear{static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
                                     static_cast<uint8_t>(c.b * 255 + 0.5f), 255};
      screens::expectNoEmptyBand(s.get(), clear);
      screens::expectButtonsInside(screens::buttonsOf(*engine), platform::safeAreaOnScreen(*engine), size.x, size.y);
    }
  }
  fs::remove_all(data);
}
#endif  // FEATHERLIGHT_HAS_FRONTEND
