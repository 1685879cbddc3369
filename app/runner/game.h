#pragma once
// Setting up a game engine as the executable, the front end and the tests use it: assets found,
// preferences in the data folder, game classes registered, scenes read from files.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"

namespace featherlight {

struct GameSetup {
  std::filesystem::path assetsDir;  ///< empty: the installed or built asset folder
  std::filesystem::path dataDir;    ///< empty: the user's data folder
  uint64_t seed = 1;
  platform::Vec2 screenSize{1280, 720};
};

/// The asset folders used when none is given: the source tree's assets and the build's
/// generated ones, found from the executable's own location rather than the working directory.
std::vector<std::filesystem::path> defaultAssetRoots();
/// The user's data folder ($XDG_DATA_HOME/featherlight or ~/.local/share/featherlight).
std::filesystem::path defaultDataDir();
/// Makes an engine ready to load the game's scenes.
std::unique_ptr<platform::Engine> makeGame(const GameSetup& setup);
/// Loads the first scene of a run at once; false after printing why (no such scene, or the
/// loader's errors).
bool loadFirstScene(platform::Engine& engine, const std::string& scene);
/// The scene that opens first.
inline constexpr const char* kFirstScene = "MainScene";  // sceneNames::MainScene

}  // namespace featherlight
