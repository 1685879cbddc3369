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

/// --headless --scene NAME [--script FILE] [--dump FILE] [--seconds S].
int runHeadless(const CommandLine& cl);
/// --autoplay --headless: each playthrough on a fresh engine with fresh preferences (a temporary
/// folder, or DATA-DIR/NAME with --data-dir), one progress line per step, a summary at the end.
int runAutoplayHeadless(const CommandLine& cl);
/// --demo: a few objects with the game's ambient behaviours, built in code, run for 4 s with
/// their transforms printed every 0.5 s. Exit 1 if the game code faulted.
int runDemo(const CommandLine& cl);

}  // namespace featherlight
