#pragma once
// The featherlight command line: which mode to run and its settings. Parsing never exits or
// throws; a bad line comes back as an error message for the usage text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace featherlight {

struct CommandLine {
  enum class Mode {
    window,            ///< no mode flag: the game in a window
    headless,          ///< --headless --scene NAME [--script FILE]
    screenshot,        ///< --screenshot FILE
    autoplay,          ///< --autoplay: every playthrough in the window
    autoplayHeadless,  ///< --autoplay --headless
    demo,              ///< --demo: ambient behaviours built in code, transforms printed
    help               ///< --help
  };
  Mode mode = Mode::window;
  std::string scene;                 ///< --scene (empty: not given)
  std::filesystem::path script;      ///< --script
  std::filesystem::path dump;        ///< --dump
  std::filesystem::path assets;      ///< --assets (empty: found from the executable)
  std::filesystem::path dataDir;     ///< --data-dir (empty: the user's data folder)
  std::filesystem::path screenshot;  ///< --screenshot
  std::filesystem::path frameTimes;  ///< --frame-times: a line per drawn frame (window, autoplay, screenshot)
  uint64_t seed = 1;                 ///< --seed
  int fps = 60;                      ///< --fps, frames per second of game time (1..1000)
  double seconds = 2;                ///< --seconds, run time without a script
  bool secondsGiven = false;
  double after = 0.5;                ///< --after, game seconds before the screenshot
  bool verbose = false;              ///< --verbose
  int width = 1280, height = 720;    ///< --size WxH, the screen the run has (or pretends to have)
};

/// Reads the arguments after the program name. Returns false with a one-line reason for a bad
/// command line (unknown flag, missing or malformed value, flags that do not go together).
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
/// The usage text printed with --help and after a bad command line.
std::string usage();

}  // namespace featherlight
