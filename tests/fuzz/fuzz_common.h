#pragma once
// Shared by the fuzz targets: one game engine per process, its preferences in a private folder.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/runner/game.h"
#include "platform/engine.h"

namespace fuzzing {

/// The game's engine with its classes and asset folders, made on first use and kept.
inline platform::Engine& gameEngine() {
  static std::unique_ptr<platform::Engine> engine = [] {
    featherlight::GameSetup setup;
    setup.dataDir = std::filesystem::temp_directory_path() / ("fl-fuzz-" + std::to_string(::getpid()));
    return featherlight::makeGame(setup);
  }();
  return *engine;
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
