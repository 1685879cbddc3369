// The front end's three ways to run: the game in a window, one screenshot, and the autoplay of
// every playthrough in the window.
#include "app/frontend/frontend.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frontend/ad_overlay.h"
#include "app/frontend/frame_times.h"
#include "app/frontend/game_window.h"
#include "app/frontend/input_map.h"
#include "app/frontend/scene_renderer.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/sound_player.h"
#include "app/frontend/texture_memory.h"
#include "app/runner/dump.h"
#include "app/runner/runner.h"
#include "app/runner/scenario.h"

namespace featherlight {
namespace {

FrontendOptions withEnvironment(FrontendOptions o) {
  if (const char* r = std::getenv("FEATHERLIGHT_RENDERER"); r && std::strcmp(r, "software") == 0)
    o.renderer = RendererChoice::software;
  return o;
}

bool readScript(const std::filesystem::path& file, Script& script) {
  std::vector<ParseError> errors;
  if (loadScript(file, script, errors)) return true;
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.describe(file.string()).c_str());
  return false;
}

bool picksScene(const Script& s) { return !s.steps.empty() && s.steps[0].op == Step::Op::scene; }

std::unique_ptr<platform::Engine> makeEngine(const FrontendOptions& o, const GameSetup& setup) {
  auto engine = makeGame(setup);
  engine->diagnostics().verbose = o.verbose;
  engine->device().echoLog = o.verbose;
  engine->screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
  return engine;
}

// A web address opens in the browser; anything else (file:, intent:, ...) is not ours to open.
void hookDevice(platform::Engine& engine, const FrontendOptions& o) {
  const bool verbose = o.verbose;
  engine.device().onOpenUrl = [verbose](const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
      if (verbose) std::fprintf(stderr, "featherlight: not opening \"%s\" (not a web address)\n", url.c_str());
      return;
    }
    if (SDL_OpenURL(url.c_str()) != 0 && verbose)
      std::fprintf(stderr, "featherlight: cannot open %s: %s\n", url.c_str(), SDL_GetError());
  };
  // A desktop has nothing to shake; a phone passes its vibrator.
  engine.device().onVibrate = o.vibrate ? o.vibrate : [] {};
}

double secondsSince(Uint64& last) {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
  last = now;
  return dt;
}

// ---- the window ---------------------------------------------------------------------------

int runWindowed(const FrontendOptions& o) {
  std::string error;
  auto window = GameWindow::open(o, &error);
  if (!window) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return SdlVideo::displayError().empty() ? 1 : kNoDisplayExit;
  }
  // Without a sound device the audio libraries can take a tenth of a second to say so: they are
  // asked on a thread while the heap is warmed here, where nothing of ours prints (their chatter
  // is kept off stderr meanwhile), and the answer is in before anything may print. (Asked while
  // the window is being made, they wait on the display it is made on, and take longer.)
  SoundPlayer sound(SoundPlayer::InBackground{}, o.silent, o.verbose);
  warmTextureMemory(kWarmTextureBytes);  // before the first frame: 20 ms later would be a hitch
  sound.settle();
  if (o.verbose) std::fprintf(stderr, "featherlight: drawing with the %s renderer\n", window->rendererName().c_str());
  auto engine = makeEngine(o, o.game);
  hookDevice(*engine, o);
  engine->prefs().writeInBackground();  // a choice's save waits on the disk off the frame
  engine->screenSize = window->drawableSize();
  if (!loadFirstScene(*engine, o.scene)) return 2;
  FrameTimes times;
  if (!times.open(o.frameTimes, &error)) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return 1;
  }
  SceneRenderer scene(window->renderer(), engine->assets().roots());
  scene.sprites().background = true;
  // A scene change waits, with the old scene playing on, until the new one's pictures are made.
  scene.prepareScenesOf(*engine, [&window] { return window->drawableSize(); });
  PointerMapping pointer;
  // Here the player closes full-screen ads, and taps on them never reach the game.
  AdOverlay overlay;
  platform::ads::LocalAdService* ads = AdOverlay::local(*engine);
  if (ads) ads->setInteractive(true);
  Uint64 clock = SDL_GetPerformanceCounter();
  bool running = true;
  while (running) {
    const platform::Vec2 drawable = window->drawableSize();
    engine->screenSize = drawable;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (ads && overlay.handle(e, *ads, window->windowSize(), drawable)) continue;
      switch (mapEvent(e, engine->input(), pointer, window->windowSize(), drawable)) {
        case EventResult::quit:
          running = false;
          break;
        case EventResult::background:
          sound.pause(true);
          if (ads) ads->notifyAppState(platform::ads::AppState::Background);
          // A phone may end an app in the background without a word: the save goes down now.
          engine->prefs().flush();
          engine->prefs().settle();
          break;
        case EventResult::foreground:
          sound.pause(false);
          if (ads) ads->notifyAppState(platform::ads::AppState::Foreground);
          break;
        default:
          break;
      }
    }
    if (!running) break;
    // Real time drives the game, but a stall (a drag of the window, a debugger) is not a jump.
    const float dt = static_cast<float>(std::clamp(secondsSince(clock), 0.0, 0.1));
    const Uint64 start = FrameTimes::now();
    if (ads) AdOverlay::reserveBanner(*engine, ads->view(), static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    engine->frame(dt);
    if (engine->device().quitRequested) break;
    sound.sync(*engine);
    const double engineMs = FrameTimes::msSince(start);
    const Uint64 drawStart = FrameTimes::now();
    scene.draw(*engine, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    if (ads) overlay.draw(scene, window->renderer(), ads->view(), static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    const double drawMs = FrameTimes::msSince(drawStart);
    window->present();
    times.record(engine->scenes().activeScene(), engineMs, drawMs, window->presentMs());
  }
  sound.stopAll();
  engine.reset();  // its destructor writes the preferences out
  return 0;
}

// ---- one screenshot -----------------------------------------------------------------------

int runScreenshot(const FrontendOptions& o) {
  Script script;
  const bool withScript = !o.script.empty();
  if (withScript && !readScript(o.script, script)) return 2;
  auto engine = makeEngine(o, o.game);
  hookDevice(*engine, o);
  std::string error;
  auto view = OffscreenView::open(*engine, o.width, o.height, o.renderer, &error);
  if (!view) {
    std::fprintf(stderr, "featherlight: cannot draw offscreen: %s\n", error.c_str());
    return 1;
  }
  FrameTimes times;
  if (!times.open(o.frameTimes, &error)) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return 1;
  }
  // With frame times, every frame is drawn (offscreen), as the window would.
  const auto step = [&] {
    const Uint64 start = FrameTimes::now();
    engine->frame(1.0f / 60);
    view->observe();
    if (!times.on()) return;
    const double engineMs = FrameTimes::msSince(start);
    const Uint64 drawStart = FrameTimes::now();
    view->draw();
    times.record(engine->scenes().activeScene(), engineMs, FrameTimes::msSince(drawStart), 0);
  };
  // A script that opens with a scene line picks its own scene.
  const Uint64 loadStart = FrameTimes::now();
  if (!(withScript && picksScene(script)) && !loadFirstScene(*engine, o.scene)) return 2;
  if (times.on() && !(withScript && picksScene(script))) {  // the first frame: the scene as it came in
    const double engineMs = FrameTimes::msSince(loadStart);
    const Uint64 drawStart = FrameTimes::now();
    view->draw();
    times.record(engine->scenes().activeScene(), engineMs, FrameTimes::msSince(drawStart), 0);
  }
  int code = 0;
  if (withScript) {
    ScenarioPlayer player(*engine, std::move(script));
    if (o.verbose) player.onStep = [](const Step& s) { std::printf("%s\n", progressLine(s).c_str()); };
    while (player.beforeFrame()) step();
    if (player.status() != ScenarioPlayer::Status::passed) {
      std::fprintf(stderr, "%s\n", player.failure().describe(o.script.string()).c_str());
      code = 2;  // the picture is still written: it shows where the script stopped
    }
  } else {
    const long long frames = std::llround(o.after * 60);  // as OffscreenView::run
    for (long long i = 0; i < frames; ++i) step();
  }
  SurfacePtr shot = view->capture(&error);
  if (!shot || !savePng(shot.get(), o.screenshot, &error)) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return 1;
  }
  if (!o.dump.empty() && !writeDump(*engine, o.dump, error)) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d, %s renderer, %.3f s of game time)\n", o.screenshot.string().c_str(), shot->w, shot->h,
              view->target().rendererName().c_str(), engine->time());
  return code;
}

// ---- autoplay -----------------------------------------------------------------------------

int runAutoplay(const FrontendOptions& o) {
  const std::vector<std::filesystem::path> roots =
      o.game.assetsDir.empty() ? defaultAssetRoots() : std::vector<std::filesystem::path>{o.game.assetsDir};
  const auto scripts = findPlaythroughs(roots);
  if (scripts.empty()) {
    std::string where;
    for (auto& r : roots) where += (where.empty() ? "" : ", ") + (r / "playthroughs").string();
    std::fprintf(stderr, "featherlight: no playthrough scripts (*.txt) in %s\n", where.c_str());
    return 2;
  }
  std::string error;
  auto window = GameWindow::open(o, &error);
  if (!window) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return SdlVideo::displayError().empty() ? 1 : kNoDisplayExit;
  }
  std::unique_ptr<SceneRenderer> scene;
  FrameTimes times;
  if (!times.open(o.frameTimes, &error)) {
    std::fprintf(stderr, "featherlight: %s\n", error.c_str());
    return 1;
  }
  SoundPlayer sound(o.silent, o.verbose);
  AutoplayRun run(o.game.dataDir);
  bool closed = false;
  int framesPerDraw = 1;
  for (auto& file : scripts) {
    if (closed) break;
    const std::string name = file.stem().string();
    Script script;
    if (!readScript(file, script)) {
      std::printf("BROKEN %s (script does not parse)\n", name.c_str());
      run.end(2);
      continue;
    }
    GameSetup setup = o.game;
    setup.dataDir = run.begin(name);
    int code = 2;
    {
      auto engine = makeEngine(o, setup);
      hookDevice(*engine, o);
      engine->screenSize = window->drawableSize();
      if (!scene) {
        scene = std::make_unique<SceneRenderer>(window->renderer(), engine->assets().roots());
        scene->sprites().background = true;
        warmTextureMemory(kWarmTextureBytes);
      }
      // A level's pictures are started as it is built, those it shows later too; the switch
      // itself is not held, so that the playthrough keeps the headless run's frames.
      scene->prepareScenesOf(*engine, [&window] { return window->drawableSize(); }, false);
      if (picksScene(script) || loadFirstScene(*engine, kFirstScene)) {
        ScenarioPlayer player(*engine, std::move(script));
        std::string caption = name;
        player.onStep = [&](const Step& s) {
          caption = name + "   " + progressLine(s);
          std::printf("[%s] %s\n", name.c_str(), progressLine(s).c_str());
          std::fflush(stdout);
        };
        platform::Input ignored;  // the script has the pointer; the player's own clicks go nowhere
        PointerMapping pointer;
        bool playing = true;
        while (playing && !closed) {
          const platform::Vec2 drawable = window->drawableSize();
          engine->screenSize = drawable;
          SDL_Event e;
          while (SDL_PollEvent(&e)) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_f)
              framesPerDraw = framesPerDraw == 1 ? 4 : 1;  // fast forward
            if (mapEvent(e, ignored, pointer, window->windowSize(), drawable) == EventResult::quit) closed = true;
          }
          // Fixed steps as in the headless run, so a playthrough plays the same in both.
          const Uint64 start = FrameTimes::now();
          for (int i = 0; i < framesPerDraw && playing; ++i) {
            playing = player.beforeFrame();
            if (!playing) break;
            engine->frame(1.0f / 60);
            scene->observe(*engine);
            sound.sync(*engine);
          }
          const double engineMs = FrameTimes::msSince(start);
          const Uint64 drawStart = FrameTimes::now();
          const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
          scene->draw(*engine, w, h);
          if (auto* ads = AdOverlay::local(*engine)) AdOverlay().draw(*scene, window->renderer(), ads->view(), w, h);
          if (engine->input().held() || engine->input().releasedThisFrame())
            scene->drawTouch(engine->input().position(), engine->input().held());
          scene->drawCaption(caption + (framesPerDraw > 1 ? "   (fast)" : ""), 12, 12, std::max(14, h / 40));
          const double drawMs = FrameTimes::msSince(drawStart);
          window->present();
          times.record(engine->scenes().activeScene(), engineMs, drawMs, window->presentMs());
        }
        code = closed                                              ? 2
               : player.status() == ScenarioPlayer::Status::passed ? 0
               : player.status() == ScenarioPlayer::Status::failed ? 1
                                                                   : 2;
        if (closed)
          std::printf("STOPPED %s (window closed)\n", name.c_str());
        else if (code == 0)
          std::printf("PASS %s (%lld frames, %.3f s of game time)\n", name.c_str(), player.framesPlayed(),
                      engine->time());
        else
          std::printf("%s %s\n%s\n", code == 1 ? "FAIL" : "BROKEN", name.c_str(),
                      player.failure().describe(file.string()).c_str());
        std::fflush(stdout);
      }
      sound.stopAll();
    }
    run.end(code);
  }
  return run.finish(scripts.size());
}

}  // namespace

int runFrontend(const FrontendOptions& options) {
  const FrontendOptions o = withEnvironment(options);
  if (!o.screenshot.empty()) return runScreenshot(o);
  if (o.autoplay) return runAutoplay(o);
  return runWindowed(o);
}

}  // namespace featherlight
