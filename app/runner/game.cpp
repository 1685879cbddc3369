/*
 * Builds an engine from a GameSetup and loads the scene a run starts with. makeGame fills empty
 * folders in the setup from defaultAssetRoots and defaultDataDir, constructs the engine, then
 * gives it scene files and, if its settings are found, a local ad service. loadFirstScene works on
 * an engine prepared this way and prints the reason when it cannot load.
 */
#include "app/runner/game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Scripts/GameClasses.h"
#include "platform/ads_local.h"
#include "platform/scene_loader.h"

namespace featherlight {

std::vector<std::filesystem::path> defaultAssetRoots() {
  std::vector<std::filesystem::path> roots;
  // Next to an installed executable first: <prefix>/bin/featherlight → <prefix>/share/featherlight.
  std::error_code ec;
  // The link names the running executable, so /usr/bin/featherlight leads to
  // /usr/share/featherlight. If it cannot be read, the compiled-in folders below still serve.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share" / "featherlight";
    // Added only when it really holds scenes, so an executable run from a build folder does not
    // list a folder that is not there.
    if (std::filesystem::is_directory(installed / "scenes", ec)) roots.push_back(installed);
  }
  roots.emplace_back(FEATHERLIGHT_SOURCE_ASSETS);
  roots.emplace_back(FEATHERLIGHT_BUILD_ASSETS);
  return roots;
}

std::filesystem::path defaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the path would become relative to
  // the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "featherlight";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / "featherlight";
  return std::filesystem::current_path() / ".featherlight";
}

std::unique_ptr<platform::Engine> makeGame(const GameSetup& s) {
  // Runs on each call, and headless autoplay makes one engine per script, so registration has to
  // bear being repeated.
  registerGameClasses();
  platform::EngineSetup e;
  if (s.assetsDir.empty()) {
    e.assetRoots = defaultAssetRoots();
  } else {
    // A given asset folder comes first; the build's generated sounds stay reachable.
    e.assetRoots = {s.assetsDir, FEATHERLIGHT_BUILD_ASSETS};
  }
  e.prefsFile = (s.dataDir.empty() ? defaultDataDir() : s.dataDir) / "prefs.json";
  e.seed = s.seed;
  e.screenSize = s.screenSize;
  auto engine = std::make_unique<platform::Engine>(e);
  platform::useSceneFiles(*engine);
  // The local ad service as the settings file sets it up; the ad controller reports the file's
  // problems when it starts.
  std::vector<std::string> ignored;
  const auto adSettings = engine->assets().find("settings/ads.json");
  if (!adSettings.empty())
    engine->setAds(std::make_unique<platform::ads::LocalAdService>(platform::ads::readAdSettings(adSettings, ignored).local));
  return engine;
}

bool loadFirstScene(platform::Engine& engine, const std::string& scene) {
  // exists is itself a callable that may be unset, so it is tested before it is called.
  if (!engine.scenes().exists || !engine.scenes().exists(scene)) {
    std::string roots;
    for (auto& r : engine.assets().roots()) roots += (roots.empty() ? "" : ", ") + r.string();
    std::fprintf(stderr, "featherlight: no scene named \"%s\" (looked for scenes/%s.json in %s)\n", scene.c_str(),
                 scene.c_str(), roots.c_str());
    return false;
  }
  if (!engine.scenes().loadImmediately(scene)) {
    std::fprintf(stderr, "featherlight: scene \"%s\" did not load:\n%s\n", scene.c_str(),
                 engine.scenes().lastError().c_str());
    return false;
  }
  return true;
}

}  // namespace featherlight
