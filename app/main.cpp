// featherlight: the game in a window, or headless runs of scenes and scripts (usage()).
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/cli.h"
#include "app/runner/runner.h"
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "app/frontend/frontend.h"
#endif

namespace {

int windowed(const featherlight::CommandLine& cl) {
#ifdef FEATHERLIGHT_HAS_FRONTEND
  featherlight::FrontendOptions o;
  o.game = featherlight::gameSetup(cl);
  // An empty scene name keeps whatever default FrontendOptions has.
  if (!cl.scene.empty()) o.scene = cl.scene;
  o.script = cl.script;
  o.screenshot = cl.screenshot;
  o.after = cl.after;
  o.dump = cl.dump;
  o.frameTimes = cl.frameTimes;
  // Window, screenshot and autoplay modes all come through here; autoplay is passed on as this
  // flag, while the screenshot setting is copied whatever the mode.
  o.autoplay = cl.mode == featherlight::CommandLine::Mode::autoplay;
  o.verbose = cl.verbose;
  o.width = cl.width;
  o.height = cl.height;
  return featherlight::runFrontend(o);
#else
  (void)cl;
  std::fprintf(stderr, "featherlight: built without the SDL front end; only --headless, --autoplay --headless and --demo run\n");
  // Same exit status as a bad command line, so a script can't take a build with no window for a
  // successful run.
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using Mode = featherlight::CommandLine::Mode;
  // Skips argv[0], the program's name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  featherlight::CommandLine cl;
  std::string error;
  if (!featherlight::parseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "featherlight: %s\n%s", error.c_str(), featherlight::usage().c_str());
    return 2;
  }
  // With no default case, a compiler that warns about unhandled enum values can point out a new
  // Mode here. The return after the switch covers a value that matches no case.
  switch (cl.mode) {
    case Mode::help:
      std::printf("%s", featherlight::usage().c_str());
      return 0;
    case Mode::headless:
      return featherlight::runHeadless(cl);
    case Mode::autoplayHeadless:
      return featherlight::runAutoplayHeadless(cl);
    case Mode::demo:
      return featherlight::runDemo(cl);
    case Mode::window:
    case Mode::screenshot:
    case Mode::autoplay:
      return windowed(cl);
  }
  return 2;
}
