// Headless scenario runner: a scene played frame by frame at a fixed rate, no window.
#include "app/runner/runner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "app/runner/dump.h"
#include "app/runner/scenario.h"
#include "platform/engine.h"

namespace featherlight {
namespace {

void printParseErrors(const std::vector<ParseError>& errors, const std::string& file) {
  for (auto& e : errors) std::fprintf(stderr, "%s\n", e.describe(file).c_str());
}

void configure(platform::Engine& engine, const CommandLine& cl) {
  engine.diagnostics().verbose = cl.verbose;
  engine.device().echoLog = cl.verbose;
}

// Starts with a comma because it is appended to a summary line, and is empty when there is nothing
// to tell. It informs only; the exit status does not depend on it.
std::string faultNote(platform::Engine& engine) {
  const size_t n = engine.diagnostics().faults().size();
  if (n == 0) return "";
  return ", " + std::to_string(n) + " fault(s) in game code";
}

// AutoplayRun::end counts by these same numbers, so the two must change together. Any status other
// than passed or failed counts as broken.
int statusCode(ScenarioPlayer::Status s) {
  switch (s) {
    case ScenarioPlayer::Status::passed: return 0;
    case ScenarioPlayer::Status::failed: return 1;
    default: return 2;
  }
}

// Returns true when no dump was asked for, so false can only mean a failed write.
bool dumpIfAsked(const platform::Engine& engine, const CommandLine& cl) {
  if (cl.dump.empty()) return true;
  std::string error;
  if (writeDump(engine, cl.dump, error)) return true;
  std::fprintf(stderr, "featherlight: %s\n", error.c_str());
  return false;
}

}  // namespace

GameSetup gameSetup(const CommandLine& cl) {
  GameSetup s;
  s.assetsDir = cl.assets;
  s.dataDir = cl.dataDir;
  s.seed = cl.seed;
  s.screenSize = {static_cast<float>(cl.width), static_cast<float>(cl.height)};
  return s;
}

// With --assets, only that folder is searched for playthroughs, although makeGame also adds the
// build's assets to the engine.
std::vector<std::filesystem::path> assetRoots(const CommandLine& cl) {
  if (!cl.assets.empty()) return {cl.assets};
  return defaultAssetRoots();
}

// emplace keeps the first entry for a file name, so a script in an earlier root hides one of the
// same name in a later root. The map also sorts by name, which makes the playing order independent
// of how the folder lists its files.
std::vector<std::filesystem::path> findPlaythroughs(const std::vector<std::filesystem::path>& roots) {
  std::map<std::string, std::filesystem::path> byName;
  for (auto& root : roots) {
    std::error_code ec;
    const auto dir = root / "playthroughs";
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file(ec) || entry.path().extension() != ".txt") continue;
      byName.emplace(entry.path().filename().string(), entry.path());
    }
  }
  std::vector<std::filesystem::path> out;
  for (auto& [name, path] : byName) out.push_back(path);
  return out;
}

int runHeadless(const CommandLine& cl) {
  Script script;
  const bool withScript = !cl.script.empty();
  if (withScript) {
    std::vector<ParseError> errors;
    if (!loadScript(cl.script, script, errors)) {
      printParseErrors(errors, cl.script.string());
      return 2;
    }
  }
  // Only the very first step counts: a script that changes scene later still needs --scene to have
  // somewhere to start.
  const bool scriptPicksScene = !script.steps.empty() && script.steps[0].op == Step::Op::scene;
  if (cl.scene.empty() && !scriptPicksScene) {
    std::fprintf(stderr, "featherlight: --headless needs --scene NAME (or a script whose first line is \"scene NAME\")\n%s",
                 usage().c_str());
    return 2;
  }
  auto engine = makeGame(gameSetup(cl));
  configure(*engine, cl);
  // With both given, the --scene one is loaded here, before the script's first step.
  if (!cl.scene.empty() && !loadFirstScene(*engine, cl.scene)) return 2;

  const float dt = 1.0f / static_cast<float>(cl.fps);
  if (!withScript) {
    // Rounds to the nearest whole frame: 2 s at 60 fps is 120 frames, and 0.01 s is 0.6, so 1
    // frame. Less than half a frame gives none.
    const long long frames = std::llround(cl.seconds * cl.fps);
    for (long long i = 0; i < frames; ++i) engine->frame(dt);
    const bool dumped = dumpIfAsked(*engine, cl);
    std::printf("ran scene \"%s\" for %lld frames (%.3f s of game time)%s\n", engine->scenes().activeScene().c_str(),
                frames, engine->time(), faultNote(*engine).c_str());
    return dumped ? 0 : 2;
  }

  // The script is moved into the player, so from here on it must be read through player.script().
  ScenarioPlayer player(*engine, std::move(script));
  if (cl.verbose) player.onStep = [](const Step& s) { std::printf("%s\n", progressLine(s).c_str()); };
  while (player.beforeFrame()) engine->frame(dt);
  // Written before the status is looked at, so a failed script leaves its final state to inspect
  // too. The script's own failure then decides the exit status over a failed write.
  const bool dumped = dumpIfAsked(*engine, cl);
  if (player.status() != ScenarioPlayer::Status::passed) {
    std::fprintf(stderr, "%s\n", player.failure().describe(cl.script.string()).c_str());
    return statusCode(player.status());
  }
  std::printf("passed: %s, %zu steps, %lld frames (%.3f s of game time)%s\n", cl.script.string().c_str(),
              player.script().steps.size(), player.framesPlayed(), engine->time(), faultNote(*engine).c_str());
  return dumped ? 0 : 2;
}

// Plays each script in an engine and data folder of its own and carries on after a failure, so one
// bad script does not hide the results of the rest.
int runAutoplayHeadless(const CommandLine& cl) {
  const auto roots = assetRoots(cl);
  const auto scripts = findPlaythroughs(roots);
  if (scripts.empty()) {
    std::string where;
    for (auto& r : roots) where += (where.empty() ? "" : ", ") + (r / "playthroughs").string();
    std::fprintf(stderr, "featherlight: no playthrough scripts (*.txt) in %s\n", where.c_str());
    return 2;
  }
  const float dt = 1.0f / static_cast<float>(cl.fps);
  AutoplayRun run(cl.dataDir);
  for (auto& file : scripts) {
    const std::string name = file.stem().string();
    Script script;
    std::vector<ParseError> errors;
    if (!loadScript(file, script, errors)) {
      printParseErrors(errors, file.string());
      std::printf("BROKEN %s (script does not parse)\n", name.c_str());
      // begin was not called for this script, so there is no temporary folder to remove and end
      // only counts it.
      run.end(2);
      continue;
    }
    CommandLine one = cl;
    one.dataDir = run.begin(name);
    int code;
    {
      // The inner block destroys the engine before run.end deletes the data folder it was using.
      auto engine = makeGame(gameSetup(one));
      configure(*engine, cl);
      const bool picksScene = !script.steps.empty() && script.steps[0].op == Step::Op::scene;
      // A script that names no scene first starts in the game's opening scene here, where
      // runHeadless would ask for --scene.
      if (!picksScene && !loadFirstScene(*engine, kFirstScene)) {
        code = 2;
      } else {
        ScenarioPlayer player(*engine, std::move(script));
        player.onStep = [&name](const Step& s) { std::printf("[%s] %s\n", name.c_str(), progressLine(s).c_str()); };
        while (player.beforeFrame()) engine->frame(dt);
        code = statusCode(player.status());
        if (code == 0)
          std::printf("PASS %s (%lld frames, %.3f s of game time%s)\n", name.c_str(), player.framesPlayed(),
                      engine->time(), faultNote(*engine).c_str());
        else
          std::printf("%s %s\n%s\n", code == 1 ? "FAIL" : "BROKEN", name.c_str(),
                      player.failure().describe(file.string()).c_str());
      }
      // Output to a pipe or file is buffered, so without this the results would not appear as each
      // script ends.
      std::fflush(stdout);
    }
    run.end(code);
  }
  return run.finish(scripts.size());
}

// With --data-dir, each script gets a subfolder of it, which is kept. Otherwise the name joins the
// process id, which separates simultaneous runs, and a counter, which separates the scripts of one
// run.
std::filesystem::path AutoplayRun::begin(const std::string& name) {
  if (!base_.empty()) return base_ / name;
  temp_ = std::filesystem::temp_directory_path() /
          ("featherlight-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(index_++));
  return temp_;
}

// Deletes only a folder that begin made up, never one under the user's --data-dir. Clearing temp_
// keeps a later call without begin from deleting again, and a failed removal is ignored.
void AutoplayRun::end(int code) {
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
    temp_.clear();
  }
  (code == 0 ? passed_ : code == 1 ? failed_ : broken_)++;
}

int AutoplayRun::finish(size_t total) const {
  std::printf("autoplay: %d passed, %d failed, %d broken, of %zu playthroughs\n", passed_, failed_, broken_, total);
  // The worst result decides: one broken script gives 2 even if others merely failed.
  return broken_ ? 2 : failed_ ? 1 : 0;
}

}  // namespace featherlight
