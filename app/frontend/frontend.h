#pragma once
// The SDL2 front end: a window that plays the game, offscreen screenshots and the autoplay.
#include <filesystem>
#include <string>

#include "app/runner/game.h"

namespace featherlight {

struct FrontendOptions {
  GameSetup game;
  std::string scene = kFirstScene;        ///< first scene
  std::filesystem::path script;           ///< --script: a scenario played before the screenshot
  std::filesystem::path screenshot;       ///< --screenshot FILE: render one frame to a PNG and exit
  double after = 0.5;                     ///< --after SECONDS of game time before the screenshot
  bool autoplay = false;                  ///< --autoplay: play every playthrough in the window
  int width = 1280, height = 720;         ///< window or screenshot size in pixels
  bool verbose = false;
};

/// Opens the window and plays until it is closed (or renders the screenshot / autoplay).
/// Returns the process exit code.
int runFrontend(const FrontendOptions& options);

}  // namespace featherlight
