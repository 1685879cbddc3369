#pragma once
// The headless modes of the featherlight command line: a scene (with or without a script), every
// playthrough one after another, and the ambient-motion demo. Each returns the process exit code:
// 0 when every expectation held, 1 when one failed, 2 for a bad script, a missing or broken
// scene, or nothing to run.
#include <filesystem>
#include <vector>

#include "app/runner/cli.h"
#include "app/runner/game.h"

namespace featherlight {

/// The game setup a command line asks for (assets, data folder, seed).
GameSetup gameSetup(const CommandLine& cl);
/// The asset folders a command line searches: --assets alone, else defaultAssetRoots().
std::vector<std::filesystem::path> assetRoots(const CommandLine& cl);
/// Playthrough scripts (playthroughs/*.txt) in the roots, sorted by file name; a name found in
/// an earlier root hides the same name in a later one.
std::vector<std::filesystem::path> findPlaythroughs(const std::vector<std::filesystem::path>& roots);

/// What an autoplay keeps per playthrough and overall: fresh preferences for each (so none
/// depends on the ones before it) and the count of outcomes.
class AutoplayRun {
 public:
  /// dataDir empty: each playthrough gets a temporary folder, removed after it.
  explicit AutoplayRun(std::filesystem::path dataDir) : base_(std::move(dataDir)) {}
  /// The data folder for the next playthrough: a fresh temporary one, or DATA-DIR/NAME.
  std::filesystem::path begin(const std::string& name);
  /// Counts an outcome (0 passed, 1 failed, else broken) and removes a temporary folder.
  void end(int code);
  /// Prints the closing "autoplay: ..." line; the exit status (2 any broken, 1 any failed, else 0).
  int finish(size_t total) const;

 private:
  std::filesystem::path base_, temp_;
  int passed_ = 0, failed_ = 0, broken_ = 0, index_ = 0;
};

/// --headless --scene NAME [--script FILE] [--dump FILE] [--seconds S].
int runHeadless(const CommandLine& cl);
/// --autoplay --headless: each playthrough on a fresh engine with fresh preferences (a temporary
/// folder, or DATA-DIR/NAME with --data-dir), one progress line per step, a summary at the end.
int runAutoplayHeadless(const CommandLine& cl);
/// --demo: a few objects with the game's ambient behaviours, built in code, run for 4 s with
/// their transforms printed every 0.5 s. Exit 1 if the game code faulted.
int runDemo(const CommandLine& cl);

}  // namespace featherlight
