// One frame of game logic in each navigation scene, headless (no drawing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/runner/game.h"

namespace {

void BM_SceneLogicFrame(benchmark::State& state, const char* scene) {
  featherlight::GameSetup setup;
  setup.dataDir = std::filesystem::temp_directory_path() / "fl-bench-scenes";
  auto engine = featherlight::makeGame(setup);
  if (!engine->scenes().loadImmediately(scene)) {
    state.SkipWithError("scene did not load");
    return;
  }
  // 120 frames of 1/60 s are two simulated seconds, run before the timed loop so that they stay
  // out of the result.
  for (int i = 0; i < 120; ++i) engine->frame(1.0f / 60);  // past start-up work
  for (auto _ : state) engine->frame(1.0f / 60);
  std::filesystem::remove_all(setup.dataDir);
}

// The second argument becomes the suffix of the benchmark's name and the third arrives as scene.
// Another scene needs a line of its own here.
BENCHMARK_CAPTURE(BM_SceneLogicFrame, MainScene, "MainScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLogicFrame, girlSelection, "girlSelection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLogicFrame, levelSelection, "levelSelection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLogicFrame, loading, "loading")->Unit(benchmark::kMicrosecond);

// Building a scene from its file, as a load does.
void BM_SceneLoad(benchmark::State& state, const char* scene) {
  featherlight::GameSetup setup;
  setup.dataDir = std::filesystem::temp_directory_path() / "fl-bench-load";
  auto engine = featherlight::makeGame(setup);
  // The iterations share one engine, so from the second on a load starts with the scene already
  // loaded before. DoNotOptimize keeps the otherwise unused result from being discarded.
  for (auto _ : state) benchmark::DoNotOptimize(engine->scenes().loadImmediately(scene));
  std::filesystem::remove_all(setup.dataDir);
}
BENCHMARK_CAPTURE(BM_SceneLoad, levelSelection, "levelSelection")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
