// The two JSON loaders at 1k, 10k and 100k entries: a scene file of that many top-level
// objects (read, checked, expanded and made into objects) and a preferences file of that many
// keys (read and decoded). Both should grow linearly: the time per entry (the counter
// "per_entry") stays about the same from 1k to 100k. Before they read through our own SAX
// handler, the callback parser made both quadratic (100k scene objects took 4 s, 50k prefs
// keys 15 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/runner/game.h"
#include "platform/prefs.h"
#include "platform/scene_loader.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* tag) {
  const fs::path dir = fs::temp_directory_path() / ("fl-bench-json-" + std::to_string(::getpid()) + "-" + tag);
  fs::create_directories(dir);
  return dir;
}

void BM_SceneFileObjects(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const fs::path dir = scratch("scene");
  const fs::path file = dir / "flat.json";
  {
    std::ofstream out(file);
    out << "{\"objects\": [";
    for (size_t i = 0; i < n; ++i) out << (i ? ", " : "") << "{\"name\": \"o" << i << "\", \"position\": [" << i % 17 << ", 1]}";
    out << "]}";
  }
  featherlight::GameSetup setup;
  setup.dataDir = dir / "data";
  auto engine = featherlight::makeGame(setup);
  for (auto _ : state) {
    std::vector<std::unique_ptr<platform::GameObject>> roots;
    std::vector<std::string> errors;
    if (!platform::buildSceneFile(*engine, file, roots, errors)) {
      state.SkipWithError("the scene did not build");
      break;
    }
    benchmark::DoNotOptimize(roots.data());
  }
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_SceneFileObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrefsFileKeys(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const fs::path dir = scratch("prefs");
  const fs::path file = dir / "prefs.json";
  {
    std::ofstream out(file);
    out << "{\"version\": 1, \"values\": {";
    for (size_t i = 0; i < n; ++i) out << (i ? ", " : "") << "\"key" << i << "\": {\"int\": " << i << "}";
    out << "}}";
  }
  for (auto _ : state) {
    platform::Prefs prefs(file);
    if (prefs.getInt("key1") != 1) {
      state.SkipWithError("the file did not read");
      break;
    }
  }
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsFileKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Writing them back: a change to a store of that many keys, flushed (the text built and the
// file written durably).
void BM_PrefsFlushKeys(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const fs::path dir = scratch("flush");
  platform::Prefs prefs(dir / "prefs.json");
  for (size_t i = 0; i < n; ++i) prefs.setInt("key" + std::to_string(i), static_cast<int>(i));
  int k = 0;
  for (auto _ : state) {
    prefs.setInt("counter", ++k);
    prefs.flush();
  }
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsFlushKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
