// A round of the menus as a child plays it: MainScene → girlSelection → levelSelection →
// loading → MainScene, drawn at 1280×720 offscreen the way the window draws (pictures of a
// coming scene made on worker threads while the old scene plays on, new size steps made in the
// background). For each change it reports the steady frame of the scene before it and the
// longest frame from the change's start until the new scene has played a second; the goal is no
// frame longer than twice the steady one. Run cold (the disk's picture cache empty) and warm.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/PrefKeys.h"
#include "app/frontend/frame_times.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/texture_memory.h"
#include "app/runner/game.h"

namespace {

using featherlight::FrameTimes;

struct Change {
  const char* from;
  const char* to;
};
constexpr Change kRound[] = {{"MainScene", "girlSelection"},
                             {"girlSelection", "levelSelection"},
                             {"levelSelection", "loading"},
                             {"loading", "MainScene"}};

void sceneChanges(benchmark::State& state, bool warm) {
  const auto base = std::filesystem::temp_directory_path() / ("fl-bench-changes-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  ::setenv("FEATHERLIGHT_CACHE_DIR", (base / "pictures").c_str(), 1);
  const auto round = [&](bool timed) {
    featherlight::GameSetup setup;
    setup.dataDir = base / "data";
    auto engine = featherlight::makeGame(setup);
    engine->prefs().setString(prefkeys::sceneName, "MainScene");  // where the loading screen goes
    if (!engine->scenes().loadImmediately("MainScene")) {
      state.SkipWithError("MainScene did not load");
      return;
    }
    std::string error;
    auto view = featherlight::OffscreenView::open(*engine, 1280, 720, featherlight::RendererChoice::automatic, &error);
    if (!view) {
      state.SkipWithError(error.c_str());
      return;
    }
    view->renderer().sprites().background = true;
    featherlight::warmTextureMemory(featherlight::kWarmTextureBytes);  // as the window does as it opens
    view->renderer().prepareScenesOf(*engine, [] { return platform::Vec2{1280, 720}; });
    const auto frame = [&] {
      const Uint64 start = FrameTimes::now();
      engine->frame(1.0f / 60);
      view->observe();
      view->draw();
      Uint32 pixel = 0;
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(view->target().renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);  // waits for the GPU
      return FrameTimes::msSince(start);
    };
    view->draw();
    for (const Change& c : kRound) {
      // Two seconds in the old scene; its second half gives the steady frame.
      std::vector<double> steady;
      for (int i = 0; i < 120; ++i) {
        const double ms = frame();
        if (i >= 60) steady.push_back(ms);
      }
      std::sort(steady.begin(), steady.end());
      // The loading screen moves on by itself; the others are sent on as their buttons would.
      if (std::string(c.from) != "loading") engine->scenes().load(c.to);
      double longest = 0;
      int frames = 0;
      while (engine->scenes().activeScene() != c.to && frames < 1200) {
        longest = std::max(longest, frame());
        ++frames;
      }
      for (int i = 0; i < 60; ++i) longest = std::max(longest, frame());
      if (!timed) continue;
      const std::string name = std::string(c.from) + "_to_" + c.to;
      state.counters[name + "_steady_ms"] = steady[steady.size() / 2];
      state.counters[name + "_longest_ms"] = longest;
      state.counters[name + "_held_frames"] = frames;
    }
  };
  if (warm) round(false);  // fills the disk cache
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(base / "pictures");
      state.ResumeTiming();
    }
    round(true);
  }
  std::filesystem::remove_all(base);
  ::unsetenv("FEATHERLIGHT_CACHE_DIR");
}

void BM_SceneChangesColdCache(benchmark::State& s) { sceneChanges(s, false); }
void BM_SceneChangesWarmCache(benchmark::State& s) { sceneChanges(s, true); }
BENCHMARK(BM_SceneChangesColdCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SceneChangesWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
#else
int main() { return 0; }
#endif
