// A round of the menus as a child plays it: MainScene → girlSelection → levelSelection →
// loading → MainScene, drawn at 1280×720 offscreen the way the window draws (pictures of a
// coming scene made on worker threads while the old scene plays on, new size steps made in the
// background). For each change it reports the steady frame of the scene before it and of the
// scene after it, the longest frame while the change is held (the old scene drawn) and the
// longest of the new scene's first second, and how far the worse of the two goes over its own
// scene's steady frame: the goal is no frame longer than twice it. (A scene that is heavier to
// draw than the one before is not a long frame of the change.) Run cold (the disk's picture
// cache empty) and warm.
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
    struct Measured {
      double steady = 0, heldLongest = 0, newLongest = 0;
      int held = 0;
    };
    std::vector<Measured> m;
    for (const Change& c : kRound) {
      // Two seconds in the old scene; its second half gives the steady frame.
      std::vector<double> steady;
      for (int i = 0; i < 120; ++i) {
        const double ms = frame();
        if (i >= 60) steady.push_back(ms);
      }
      std::sort(steady.begin(), steady.end());
      Measured r;
      r.steady = steady[steady.size() / 2];
      // The loading screen moves on by itself; the others are sent on as their buttons would.
      if (std::string(c.from) != "loading") engine->scenes().load(c.to);
      while (engine->scenes().activeScene() != c.to && r.held < 1200) {
        // The frame that switches draws the new scene already.
        const double ms = frame();
        if (engine->scenes().activeScene() == c.to) r.newLongest = ms;
        else r.heldLongest = std::max(r.heldLongest, ms);
        ++r.held;
      }
      for (int i = 0; i < 60; ++i) r.newLongest = std::max(r.newLongest, frame());
      m.push_back(r);
    }
    if (!timed) return;
    // The round ends where it began, so each change's new scene has its steady frame measured
    // before the change that leaves it.
    for (size_t i = 0; i < m.size(); ++i) {
      const Measured& r = m[i];
      const double after = m[(i + 1) % m.size()].steady;
      const std::string name = std::string(kRound[i].from) + "_to_" + kRound[i].to;
      state.counters[name + "_steady_ms"] = r.steady;
      state.counters[name + "_steady_after_ms"] = after;
      state.counters[name + "_held_longest_ms"] = r.heldLongest;
      state.counters[name + "_new_longest_ms"] = r.newLongest;
      state.counters[name + "_over_steady"] = std::max(r.heldLongest / r.steady, r.newLongest / after);
      state.counters[name + "_held_frames"] = r.held;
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
