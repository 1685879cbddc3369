#pragma once
// The SDL2 front end: a window that plays the game, offscreen screenshots and the autoplay.
#include <filesystem>
#include <functional>
#include <string>

#include "app/frontend/sdl_session.h"
#include "app/runner/game.h"

namespace featherlight {

struct FrontendOptions {
  GameSetup game;
  std::string scene = kFirstScene;   ///< first scene
  std::filesystem::path script;      ///< --script: a scenario played before the screenshot
  std::filesystem::path screenshot;  ///< --screenshot FILE: render one frame to a PNG and exit
  double after = 0.5;                ///< --after SECONDS of game time before the screenshot
  std::filesystem::path dump;        ///< --dump FILE: the state the screenshot shows, as JSON
  std::filesystem::path frameTimes;  ///< --frame-times FILE: a line per drawn frame (frame_times.h)
  bool autoplay = false;             ///< --autoplay: play every playthrough in the window
  int width = 1280, height = 720;    ///< window or screenshot size in pixels
  bool verbose = false;
  /// Renderer to use; FEATHERLIGHT_RENDERER=software in the environment also forces software.
  RendererChoice renderer = RendererChoice::automatic;
  bool silent = false;  ///< no audio device even when there is one
  bool fullscreen = false;  ///< the whole screen without a frame (phones); else a resizable window
  std::function<void()> vibrate;  ///< what the game's vibration does; nothing when empty
};

/// Exit code of the window modes when the display that DISPLAY or WAYLAND_DISPLAY names does
/// not answer (./scripts/play.sh then plays headless).
inline constexpr int kNoDisplayExit = 3;

/// Opens the window and plays until it is closed (or renders the screenshot / autoplay).
/// Returns the process exit code: 0 done; 1 no display or renderer, or the PNG could not be
/// written; 3 (kNoDisplayExit) the named display does not answer; 2 a missing or broken scene or script (or a script that did not pass); autoplay
/// returns 1 when a playthrough failed and 2 when one was broken.
int runFrontend(const FrontendOptions& options);

}  // namespace featherlight
