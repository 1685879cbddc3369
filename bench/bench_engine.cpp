// Engine core costs per frame: tweens, waiting sequences, a scene's worth of behaviours and the
// physics step's contact test. A frame at 60 Hz has 16.7 ms on a phone; these should be small
// slices of it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/GameClasses.h"
#include "Scripts/Rotate.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/tween.h"

using platform::EaseType;
using platform::Engine;
using platform::GameObject;
using platform::LoopType;
using platform::TweenSetup;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;

std::unique_ptr<Engine> makeEngine() {
  registerGameClasses();
  platform::EngineSetup s;
  s.prefsFile = std::filesystem::temp_directory_path() / ("fl-bench-" + std::to_string(::getpid()) + ".json");
  return std::make_unique<Engine>(s);
}

// A bob up and down in update(), standing in for the game's per-frame ambient motion.
class Bob : public platform::Behaviour {
 public:
  float phase = 0;
  static void describe(platform::ClassBuilder<Bob>&) {}

 protected:
  void update() override {
    phase += deltaTime() * 3;
    Vec3 p = gameObject().localPosition();
    p.y = 0.1f * std::sin(phase);
    gameObject().setLocalPosition(p);
  }
};

// A sequence that waits one frame at a time for ever, like the game's polling loops.
class Waiter : public platform::Behaviour {
 public:
  static void describe(platform::ClassBuilder<Waiter>&) {}
  platform::Sequence loop(float seconds) {
    for (;;) {
      if (seconds > 0) co_await platform::wait(seconds);
      else co_await platform::nextFrame();
    }
  }
};

// Tweens of the kinds the game runs most, on objects spread over a few transformed holders so
// world-space moves go through a parent map. Ping-pong keeps them running for ever.
void BM_TweensAdvanceOneFrame(benchmark::State& state) {
  auto engine = makeEngine();
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> holders;
  for (int h = 0; h < 10; ++h) {
    GameObject& holder = engine->createObject("holder");
    holder.setPosition({static_cast<float>(h), 0, 0});
    holder.setLocalEuler({0, 0, 10.0f * h});
    holder.setLocalScale({1.5f, 1.5f, 1});
    holders.push_back(&holder);
  }
  TweenSetup s;
  s.time = 2;
  s.ease = EaseType::easeInOutSine;
  s.loop = LoopType::pingPong;
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine->createObject("t", holders[static_cast<size_t>(i % 10)]);
    o.addComponent<platform::SpriteRenderer>();
    switch (i % 4) {
      case 0: engine->tweens().moveTo(o, {1, 2, 0}, s); break;
      case 1: engine->tweens().scaleTo(o, {1.1f, 1.1f, 1}, s); break;
      case 2: engine->tweens().rotateTo(o, {0, 0, 30}, s); break;
      case 3: {
        TweenSetup local = s;
        local.local = true;
        engine->tweens().moveTo(o, {0, 1, 0}, local);
        break;
      }
    }
  }
  for (auto _ : state) engine->tweens().advance(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(engine->tweens().size());
}
BENCHMARK(BM_TweensAdvanceOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sequences all due every frame: the scheduler's resume pass plus an otherwise empty frame.
void BM_SequencesResumed(benchmark::State& state) {
  auto engine = makeEngine();
  platform::registerBehaviour<Waiter>("BenchWaiter");
  GameObject& o = engine->createObject("controller");
  auto& w = o.addComponent<Waiter>();
  const int n = static_cast<int>(state.range(0));
  const float seconds = state.range(1) ? kFrame / 2 : 0;  // a short timed wait, or nextFrame
  for (int i = 0; i < n; ++i) w.startSequence("loop", w.loop(seconds));
  engine->frame(kFrame);
  for (auto _ : state) engine->frame(kFrame);
  state.counters["sequences"] = static_cast<double>(engine->scheduler().size());
}
BENCHMARK(BM_SequencesResumed)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// A whole frame of a busy scene: objects with sprites and the game's ambient behaviours (a tween
// pulse, a tween swing, a per-step turn) and a per-frame bob.
void BM_FrameOfBehaviours(benchmark::State& state) {
  auto engine = makeEngine();
  platform::registerBehaviour<Bob>("BenchBob");
  const auto add = [](GameObject& o, const char* cls) { o.attach(platform::registry().find(cls)->create()); };
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> holders;
  for (int h = 0; h < 20; ++h) holders.push_back(&engine->createObject("holder"));
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine->createObject("thing", holders[static_cast<size_t>(i % 20)]);
    o.addComponent<platform::SpriteRenderer>();
    switch (i % 4) {
      case 0: {
        auto c = platform::registry().find("ScaleHelper2")->create();
        auto& pulse = static_cast<ScaleHelper2&>(*c);
        pulse.FinalScale = {1.1f, 1.1f, 1};
        pulse.loopType = LoopType::pingPong;
        o.attach(std::move(c));
        break;
      }
      case 1: {
        auto c = platform::registry().find("RotateHelper")->create();
        auto& swing = static_cast<RotateHelper&>(*c);
        swing.FinalScale = {0, 0, 15};
        swing.loopType = LoopType::pingPong;
        o.attach(std::move(c));
        break;
      }
      case 2: add(o, "Rotate"); break;
      case 3: add(o, "BenchBob"); break;
    }
  }
  engine->frame(kFrame);  // awake and start are not part of the steady frame
  for (auto _ : state) engine->frame(kFrame);
  state.counters["objects"] = n;
}
BENCHMARK(BM_FrameOfBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One physics step's contact test over trigger areas, a tenth of them carrying bodies: the pair
// test is quadratic, so this shows where a scene's count of areas starts to matter.
void BM_ContactStep(benchmark::State& state) {
  auto engine = makeEngine();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& o = engine->createObject("area");
    o.setPosition({static_cast<float>(i % 20) * 0.7f, static_cast<float>(i / 20) * 0.7f, 0});
    o.setLocalEuler({0, 0, 7.0f * i});
    if (i % 2) o.addComponent<platform::BoxArea>();
    else o.addComponent<platform::CircleArea>();
    if (i % 10 == 0) o.addComponent<platform::PhysicsBody>().gravityScale = 0;
  }
  for (auto _ : state) engine->frame(Engine::kFixedStep);
}
BENCHMARK(BM_ContactStep)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
