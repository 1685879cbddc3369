// The front end's drawing cost: one frame of a busy scene at 1280×720 offscreen (the goal is
// under 8 ms with the accelerated renderer), the same with masked sprites, and the time from
// nothing to the first drawn frame (GL context, scene, every picture rasterised).
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend/screenshot.h"
#include "app/runner/game.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

using featherlight::RendererChoice;

const char* const kArt[] = {"deco_butterfly", "deco_cloud",  "deco_flower", "deco_heart", "deco_star",
                            "btn_play",       "btn_rate",    "btn_home",    "girl0_body", "girl0_face",
                            "girl0_hair",     "girl1_dress", "girl2_wing",  "level_cake", "level_bath",
                            "particle_heart", "badge_star",  "title_wings"};

std::unique_ptr<platform::Engine> makeEngine() {
  platform::EngineSetup s;
  s.prefsFile = "/tmp/featherlight-bench-prefs.json";
  s.assetRoots = {FEATHERLIGHT_SOURCE_ASSETS};
  s.screenSize = {1280, 720};
  return std::make_unique<platform::Engine>(s);
}

// A background, `sprites` pieces of art scattered (a quarter of them turned), a few labels and a sparkle: about
// what the busiest level shows. With `masked`, a quarter of the sprites sit inside a mask.
void buildScene(platform::Engine& e, int sprites, bool masked) {
  auto& cam = e.createObject("Main Camera").addComponent<platform::Camera>();
  cam.gameObject().setPosition({0, 0, -10});
  auto sprite = [&](const std::string& name, platform::Vec3 at, float scale, int order) -> platform::SpriteRenderer& {
    auto& o = e.createObject(name);
    o.setPosition(at);
    o.setLocalScale({scale, scale, 1});
    auto& r = o.addComponent<platform::SpriteRenderer>();
    if (auto s = e.assets().sprite(name)) r.sprite = *s;
    r.sortingOrder = order;
    return r;
  };
  sprite("bg_levelselect", {0, 0, 5}, 1, -10);
  for (int i = 0; i < sprites; ++i) {
    const float x = static_cast<float>((i * 37) % 160) / 10 - 8, y = static_cast<float>((i * 53) % 90) / 10 - 4.5f;
    auto& r = sprite(kArt[i % std::size(kArt)], {x, y, static_cast<float>(i % 7)},
                     0.3f + static_cast<float>(i % 5) * 0.1f, i % 4);
    if (i % 4 == 1) r.gameObject().setLocalEuler({0, 0, static_cast<float>(i * 17 % 360)});  // some turn
    if (masked && i % 4 == 0) r.maskInteraction = platform::MaskInteraction::visibleInside;
  }
  if (masked) {
    auto& m = e.createObject("mask");
    m.setLocalScale({4, 4, 1});
    m.addComponent<platform::SpriteMask>().sprite = *e.assets().sprite("deco_heart");
  }
  auto& canvas = e.createObject("Canvas");
  canvas.setLocalScale({0.01f, 0.01f, 1});
  for (int i = 0; i < 8; ++i) {
    auto& o = e.createObject("label" + std::to_string(i), &canvas);
    o.setLocalPosition({-600 + 170.0f * static_cast<float>(i), 400, 0});
    o.addComponent<platform::RectTransform>().size = {160, 60};
    auto& t = o.addComponent<platform::Text>();
    t.text = "Level " + std::to_string(i + 1);
    t.fontSize = 36;
    t.outline = {1, 1, 1, 1};
  }
  auto& fx = e.createObject("sparkle").addComponent<platform::ParticleEffect>();
  fx.style = platform::ParticleStyle::sparkle;
  fx.loop = true;
  fx.count = 60;
  fx.play();
}

void renderFrame(benchmark::State& state, RendererChoice choice, bool masked) {
  auto engine = makeEngine();
  buildScene(*engine, static_cast<int>(state.range(0)), masked);
  std::string error;
  auto view = featherlight::OffscreenView::open(*engine, 1280, 720, choice, &error);
  if (!view) {
    state.SkipWithError(error.c_str());
    return;
  }
  view->capture(&error);  // warm: pictures rasterised once, as in play
  SDL_Renderer* r = view->target().renderer();
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  int frame = 0;
  for (auto _ : state) {
    // Something moves every frame, as in the game; reading one pixel waits for the GPU.
    engine->sceneRoots()[1 + static_cast<size_t>(frame++ % 100)]->rotateZ(3);
    engine->frame(1.0f / 60);
    view->target().bind();
    view->renderer().draw(*engine, 1280, 720);
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
  state.SetLabel(view->target().rendererName() + (view->renderer().gpuMasks() ? ", masks on the GPU" : ""));
  state.counters["drawn"] = view->renderer().stats().items;
}

void BM_RenderFrame(benchmark::State& s) { renderFrame(s, RendererChoice::automatic, false); }
void BM_RenderFrameSoftware(benchmark::State& s) { renderFrame(s, RendererChoice::software, false); }
void BM_RenderFrameMasked(benchmark::State& s) { renderFrame(s, RendererChoice::automatic, true); }
void BM_RenderFrameMaskedSoftware(benchmark::State& s) { renderFrame(s, RendererChoice::software, true); }
BENCHMARK(BM_RenderFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameSoftware)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameMasked)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameMaskedSoftware)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame on screen: renderer, scene, every picture rasterised cold
// (the disk's picture cache off).
void BM_StartToFirstFrame(benchmark::State& state) {
  ::setenv("FEATHERLIGHT_CACHE_DIR", "off", 1);
  for (auto _ : state) {
    auto engine = makeEngine();
    buildScene(*engine, 200, false);
    std::string error;
    auto view = featherlight::OffscreenView::open(*engine, 1280, 720, RendererChoice::automatic, &error);
    if (!view) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto shot = view->capture(&error);
    benchmark::DoNotOptimize(shot.get());
    state.counters["pictures"] = view->renderer().sprites().rasterised();
  }
  ::unsetenv("FEATHERLIGHT_CACHE_DIR");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The game's own navigation scenes: one rendered frame at 1280 x 720, and a cold start (engine,
// scene file, renderer, every picture rasterised) to the first drawn frame.
std::unique_ptr<platform::Engine> gameWith(const char* scene) {
  featherlight::GameSetup setup;
  setup.dataDir = "/tmp/featherlight-bench-data";
  auto engine = featherlight::makeGame(setup);
  if (!engine->scenes().loadImmediately(scene)) return nullptr;
  return engine;
}

void BM_SceneRenderFrame(benchmark::State& state, const char* scene) {
  auto engine = gameWith(scene);
  std::string error;
  auto view = engine ? featherlight::OffscreenView::open(*engine, 1280, 720, RendererChoice::automatic, &error) : nullptr;
  if (!view) {
    state.SkipWithError(engine ? error.c_str() : "scene did not load");
    return;
  }
  // Warmed by drawing, not only by running: every picture (and every size step the ambient
  // motion reaches) is made before the timing starts.
  for (int i = 0; i < 120; ++i) {
    engine->frame(1.0f / 60);
    view->observe();
    view->draw();
  }
  SDL_Renderer* r = view->target().renderer();
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  for (auto _ : state) {
    engine->frame(1.0f / 60);
    view->target().bind();
    view->renderer().draw(*engine, 1280, 720);
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
  state.SetLabel(view->target().rendererName());
}
BENCHMARK_CAPTURE(BM_SceneRenderFrame, MainScene, "MainScene")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneRenderFrame, girlSelection, "girlSelection")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneRenderFrame, levelSelection, "levelSelection")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneRenderFrame, loading, "loading")->Unit(benchmark::kMillisecond)->UseRealTime();

// A cold start to the first drawn frame, with the disk's picture cache empty (every picture
// rasterised) or warm (every picture read back).
void sceneStart(benchmark::State& state, const char* scene, bool warm) {
  const auto cache = std::filesystem::temp_directory_path() / ("fl-bench-pictures-" + std::to_string(::getpid()));
  ::setenv("FEATHERLIGHT_CACHE_DIR", cache.c_str(), 1);
  const auto once = [&] {
    auto engine = gameWith(scene);
    std::string error;
    auto view = engine ? featherlight::OffscreenView::open(*engine, 1280, 720, RendererChoice::automatic, &error) : nullptr;
    if (!view) {
      state.SkipWithError(engine ? error.c_str() : "scene did not load");
      return false;
    }
    auto shot = view->capture(&error);
    benchmark::DoNotOptimize(shot.get());
    state.counters["from_disk"] = view->renderer().sprites().fromDisk();
    return true;
  };
  std::filesystem::remove_all(cache);
  if (warm && !once()) return;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(cache);
      state.ResumeTiming();
    }
    if (!once()) break;
  }
  std::filesystem::remove_all(cache);
  ::unsetenv("FEATHERLIGHT_CACHE_DIR");
}
void BM_SceneStartToFirstFrame(benchmark::State& state, const char* scene) { sceneStart(state, scene, false); }
void BM_SceneStartWarmCache(benchmark::State& state, const char* scene) { sceneStart(state, scene, true); }
BENCHMARK_CAPTURE(BM_SceneStartToFirstFrame, MainScene, "MainScene")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneStartToFirstFrame, girlSelection, "girlSelection")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneStartToFirstFrame, levelSelection, "levelSelection")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneStartToFirstFrame, loading, "loading")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneStartWarmCache, MainScene, "MainScene")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneStartWarmCache, levelSelection, "levelSelection")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
#else
int main() { return 0; }
#endif
