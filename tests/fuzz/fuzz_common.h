#pragma once
// Shared by the fuzz targets: one game engine per process, its preferences in a private folder.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/game.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace fuzzing {

/// The game's engine with its classes and asset folders, made on first use and never
/// destroyed: at exit, the engine's own statics may already be gone.
inline platform::Engine& gameEngine() {
  static platform::Engine* engine = [] {
    featherlight::GameSetup setup;
    setup.dataDir = std::filesystem::temp_directory_path() / ("fl-fuzz-" + std::to_string(::getpid()));
    return featherlight::makeGame(setup).release();
  }();
  return *engine;
}

/// Loads text as a scene file; what builds is brought to life for a few frames, then dropped.
inline void loadAndRun(const std::string& text) {
  platform::Engine& engine = gameEngine();
  std::vector<std::unique_ptr<platform::GameObject>> roots;
  std::vector<std::string> errors;
  if (platform::buildSceneText(engine, text, "scenes/fuzz.json", roots, errors)) {
    engine.replaceScene(std::move(roots));
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    engine.replaceScene({});
    engine.frame(1.0f / 60);
  }
  engine.diagnostics().clear();
}

/// A folder of this process's own, emptied on every call.
inline std::filesystem::path freshFolder(const char* tag) {
  const auto dir = std::filesystem::temp_directory_path() / ("fl-fuzz-" + std::to_string(::getpid()) + "-" + tag);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace fuzzing
