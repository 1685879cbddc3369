// How the engine's bookkeeping grows with the count of things: each benchmark runs at 1k, 4k and
// 16k. Linear growth shows as a time per item that stays put from one size to the next (the
// "per_item" counter); a cost that grows with the square of the count quadruples it instead.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/registry.h"

using platform::Engine;
using platform::GameObject;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;

std::unique_ptr<Engine> makeEngine() {
  platform::EngineSetup s;
  s.prefsFile = std::filesystem::temp_directory_path() / ("fl-bench-scaling-" + std::to_string(::getpid()) + ".json");
  return std::make_unique<Engine>(s);
}

class Sleeper : public platform::Behaviour {
 public:
  int calls = 0;
  static void describe(platform::ClassBuilder<Sleeper>& c) { c.op("Ping", &Sleeper::Ping); }
  void Ping() { ++calls; }
  platform::Sequence nap() { co_await platform::wait(1000); }
  platform::Sequence blink() { co_return; }
};

void registerOnce() {
  static bool done = false;
  if (done) return;
  platform::registerBehaviour<Sleeper>("BenchSleeper");
  done = true;
}

void perItem(benchmark::State& state) {
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Trigger areas spread over a plane, one in ten carrying a body, each touching a few neighbours.
void BM_ContactStepAreas(benchmark::State& state) {
  auto engine = makeEngine();
  const int n = static_cast<int>(state.range(0));
  const int row = 64;
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine->createObject("area");
    o.setPosition({static_cast<float>(i % row) * 0.7f, static_cast<float>(i / row) * 0.7f, 0});
    o.setLocalEuler({0, 0, 7.0f * i});
    if (i % 2) o.addComponent<platform::BoxArea>();
    else o.addComponent<platform::CircleArea>();
    if (i % 10 == 0) o.addComponent<platform::PhysicsBody>().gravityScale = 0;
  }
  engine->frame(Engine::kFixedStep);
  for (auto _ : state) engine->frame(Engine::kFixedStep);
  perItem(state);
}

// Starting sequences that each go on waiting: the cost of a start with many already running.
void BM_SequenceStarts(benchmark::State& state) {
  registerOnce();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = makeEngine();
    auto& s = engine->createObject("owner").addComponent<Sleeper>();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) s.startSequence("nap", s.nap());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  perItem(state);
}

// Sequences that finish in their first step, with many others waiting meanwhile.
void BM_SequenceFinishes(benchmark::State& state) {
  registerOnce();
  const int n = static_cast<int>(state.range(0));
  auto engine = makeEngine();
  auto& s = engine->createObject("owner").addComponent<Sleeper>();
  for (int i = 0; i < n; ++i) s.startSequence("nap", s.nap());
  for (auto _ : state)
    for (int i = 0; i < n; ++i) s.startSequence("blink", s.blink());
  perItem(state);
}

// Stopping one owner's sequences, each owner of many with a few sequences.
void BM_SequenceStops(benchmark::State& state) {
  registerOnce();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = makeEngine();
    std::vector<Sleeper*> owners;
    for (int i = 0; i < n; ++i) {
      auto& s = engine->createObject("owner").addComponent<Sleeper>();
      s.startSequence("nap", s.nap());
      owners.push_back(&s);
    }
    state.ResumeTiming();
    for (auto* s : owners) s->stopSequence("nap");
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  perItem(state);
}

// Destroying every top-level object of a scene in one frame.
void BM_DestroyTopLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = makeEngine();
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) objects.push_back(&engine->createObject("thing"));
    state.ResumeTiming();
    for (auto* o : objects) o->destroy();
    engine->frame(kFrame);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  perItem(state);
}

// Delayed calls that all fall due in the same frame.
void BM_DueDelayedCalls(benchmark::State& state) {
  registerOnce();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = makeEngine();
    auto& s = engine->createObject("caller").addComponent<Sleeper>();
    engine->frame(kFrame);
    for (int i = 0; i < n; ++i) engine->callLater(s, "Ping", 0.001f * static_cast<float>(i % 7));
    state.ResumeTiming();
    engine->frame(kFrame);
    state.PauseTiming();
    if (s.calls != n) state.SkipWithError("not every call ran");
    engine.reset();
    state.ResumeTiming();
  }
  perItem(state);
}

// Every object of a deep hierarchy asks for its world position after the top one moved.
void BM_WorldPositions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto engine = makeEngine();
  std::vector<GameObject*> chain;
  GameObject* parent = nullptr;
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine->createObject("link", parent);
    o.setLocalPosition({0.001f, 0, 0});
    chain.push_back(&o);
    parent = &o;
  }
  float x = 0, sum = 0;
  for (auto _ : state) {
    chain[0]->setLocalPosition({x += 0.01f, 0, 0});
    for (auto* o : chain) sum += o->position().x;
  }
  benchmark::DoNotOptimize(sum);
  perItem(state);
}

#define SCALES ->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ContactStepAreas) SCALES;
BENCHMARK(BM_SequenceStarts) SCALES;
BENCHMARK(BM_SequenceFinishes) SCALES;
BENCHMARK(BM_SequenceStops) SCALES;
BENCHMARK(BM_DestroyTopLevel) SCALES;
BENCHMARK(BM_DueDelayedCalls) SCALES;
BENCHMARK(BM_WorldPositions) SCALES;

}  // namespace

BENCHMARK_MAIN();
