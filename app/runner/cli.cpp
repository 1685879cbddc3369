// Reading the command line.
#include "app/runner/cli.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace featherlight {
namespace {

// Insists on a leading digit because strtoull would otherwise skip spaces and accept a sign, so
// "-1" would wrap to a huge number. Comparing end with the end of the string refuses trailing
// characters, as in "12a". out may be overwritten even when the result is false.
bool wholeNumber(const std::string& s, unsigned long long& out) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  // strtoull sets errno on overflow but never clears it, so a stale value would make a good number
  // look bad.
  errno = 0;
  char* end = nullptr;
  out = std::strtoull(s.c_str(), &end, 10);
  return errno == 0 && end == s.c_str() + s.size();
}

// "WxH" with whole numbers from 16 to 16384 each.
bool screenSize(const std::string& s, int& w, int& h) {
  // Splits at the first 'x': "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3", which
  // wholeNumber refuses.
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  unsigned long long a = 0, b = 0;
  if (!wholeNumber(s.substr(0, x), a) || !wholeNumber(s.substr(x + 1), b)) return false;
  // The range is checked on the wide type, before the casts to int could cut a large number down.
  // w and h are written only after every check, so a refused size leaves them as they were.
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// strtod also reads exponents, signs, "inf" and "nan", so the value is checked after the
// conversion: "1e3" passes as 1000, "inf" and "-2" do not. Zero passes here; a caller that needs
// more than zero checks that itself.
bool seconds(const std::string& s, double& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 1e7;
}

}  // namespace

// The defaults quoted in this text are typed by hand, so a change to one in CommandLine has to be
// repeated here.
std::string usage() {
  return "usage:\n"
         "  featherlight [--scene NAME] [--size WxH]           play in a window (from MainScene)\n"
         "  featherlight --headless --scene NAME [--script FILE] [--dump FILE] [--seconds S] [--fps N] [--size WxH]\n"
         "                                                     run a scene without a window\n"
         "  featherlight --screenshot FILE [--scene NAME] [--script FILE] [--after SECONDS] [--size WxH] [--dump FILE]\n"
         "  featherlight --autoplay [--headless] [--fps N]     play every playthrough script\n"
         "  featherlight --demo [--fps N] [--dump FILE]        ambient motion, printed every 0.5 s\n"
         "options for every mode:\n"
         "  --assets DIR      asset folder (default: found from the executable)\n"
         "  --data-dir DIR    folder of prefs.json (default: the user's data folder)\n"
         "  --seed N          random seed (default 1)\n"
         "  --verbose         print faults, log lines and each script step\n"
         "  --size WxH        the screen in pixels (default 1280x720): the window's first size, or the\n"
         "                    screen a headless run or a screenshot pretends to have\n"
         "  --frame-times FILE  (window, --autoplay, --screenshot) a line per drawn frame: its number,\n"
         "                    the scene, and the ms spent in the engine, drawing and presenting\n"
         "exit status: 0 all expectations held, 1 one failed, 2 bad command line, script or scene\n";
}

// Works in three passes: collect the flags into a map, convert and range-check their values, then
// pick the mode and refuse flags it does not take. On failure out can be partly filled, so it is
// meaningful only when the result is true.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  out = CommandLine{};
  // An option belongs in one of these two sets, depending on whether it takes the next argument as
  // its value. A new one must also join the allowed set of each mode that takes it, or the last
  // loop refuses it.
  static const std::set<std::string> kSwitches = {"--headless", "--autoplay", "--demo", "--verbose", "--help"};
  static const std::set<std::string> kValued = {"--scene",  "--script", "--dump", "--assets",  "--data-dir",
                                                "--seed",   "--fps",    "--seconds", "--after", "--screenshot", "--size",
                                                "--frame-times"};
  std::map<std::string, std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = kValued.count(a) > 0;
    if (!valued && !kSwitches.count(a)) {
      error = a.rfind("-", 0) == 0 ? "unknown option " + a : "unexpected argument \"" + a + "\"";
      return false;
    }
    if (given.count(a)) {
      error = a + " given twice";
      return false;
    }
    std::string value;
    if (valued) {
      // A following "--" word counts as a missing value, so "--scene --verbose" complains about
      // --scene. A single dash gets through, so "--seconds -5" reaches the number check and its
      // more exact message. Refusing empty values lets an empty field mean "not given" later on.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      // Steps over the value, so the loop does not take it for the next option.
      value = args[++i];
    }
    given[a] = value;
  }
  // Help is answered before values are checked, so "--help --fps 0" still shows it; an unknown or
  // repeated option has already failed above.
  if (given.count("--help")) {
    out.mode = CommandLine::Mode::help;
    return true;
  }

  if (given.count("--fps")) {
    unsigned long long v;
    // Zero must be refused because the run loops compute their time step as 1 / fps.
    if (!wholeNumber(given["--fps"], v) || v < 1 || v > 1000) {
      error = "--fps needs a whole number from 1 to 1000, not \"" + given["--fps"] + "\"";
      return false;
    }
    out.fps = static_cast<int>(v);
  }
  if (given.count("--seed")) {
    unsigned long long v;
    if (!wholeNumber(given["--seed"], v)) {
      error = "--seed needs a whole number of 0 or more, not \"" + given["--seed"] + "\"";
      return false;
    }
    out.seed = v;
  }
  if (given.count("--seconds")) {
    // seconds() accepts 0, which would be a run of no length, so this option asks for more;
    // --after 0 is fine.
    if (!seconds(given["--seconds"], out.seconds) || out.seconds <= 0) {
      error = "--seconds needs a number of seconds above 0, not \"" + given["--seconds"] + "\"";
      return false;
    }
    out.secondsGiven = true;
  }
  if (given.count("--after") && !seconds(given["--after"], out.after)) {
    error = "--after needs a number of seconds (0 or more), not \"" + given["--after"] + "\"";
    return false;
  }
  if (given.count("--size") && !screenSize(given["--size"], out.width, out.height)) {
    error = "--size needs WIDTHxHEIGHT in pixels, each 16 to 16384 (like 1920x1080), not \"" + given["--size"] + "\"";
    return false;
  }
  // Testing count first matters: operator[] on a missing key would insert it, and the last loop
  // would then treat the flag as one the user gave.
  out.scene = given.count("--scene") ? given["--scene"] : "";
  out.script = given.count("--script") ? given["--script"] : "";
  out.dump = given.count("--dump") ? given["--dump"] : "";
  out.assets = given.count("--assets") ? given["--assets"] : "";
  out.dataDir = given.count("--data-dir") ? given["--data-dir"] : "";
  out.screenshot = given.count("--screenshot") ? given["--screenshot"] : "";
  out.frameTimes = given.count("--frame-times") ? given["--frame-times"] : "";
  out.verbose = given.count("--verbose") > 0;

  const bool headless = given.count("--headless"), autoplay = given.count("--autoplay"), demo = given.count("--demo"),
             shot = given.count("--screenshot");
  // Each bool adds 0 or 1, so the sum is the number of modes asked for. --headless is left out
  // because it may accompany --autoplay or --demo.
  if (demo + autoplay + shot > 1) {
    error = "--demo, --autoplay and --screenshot are separate modes; choose one";
    return false;
  }
  using Mode = CommandLine::Mode;
  // Starts with the flags common to the modes below; the branch taken adds its own, including the
  // flag that selected it.
  std::set<std::string> allowed = {"--assets", "--data-dir", "--seed", "--verbose"};
  std::string modeName;
  if (demo) {
    out.mode = Mode::demo;
    allowed.insert({"--demo", "--headless", "--fps", "--dump"});
    modeName = "--demo";
  } else if (autoplay) {
    out.mode = headless ? Mode::autoplayHeadless : Mode::autoplay;
    allowed.insert({"--autoplay", "--headless", "--size"});
    // The fixed frame rate applies to the headless variant, and per-frame drawing times to the one
    // in the window.
    if (headless) allowed.insert("--fps");
    else allowed.insert("--frame-times");
    modeName = headless ? "--autoplay --headless" : "--autoplay";
  } else if (shot) {
    if (headless) {
      error = "--screenshot renders offscreen already; it does not go with --headless";
      return false;
    }
    out.mode = Mode::screenshot;
    allowed.insert({"--screenshot", "--scene", "--script", "--after", "--size", "--dump", "--frame-times"});
    modeName = "--screenshot";
  } else if (headless) {
    out.mode = Mode::headless;
    allowed.insert({"--headless", "--scene", "--script", "--dump", "--fps", "--seconds", "--size"});
    modeName = "--headless";
    if (given.count("--script") && given.count("--seconds")) {
      error = "--seconds is the run time without a script; a script decides its own length";
      return false;
    }
  } else {
    out.mode = Mode::window;
    allowed.insert({"--scene", "--size", "--frame-times"});
    modeName = "the window";
  }
  // The map is sorted, so with several misfits the alphabetically first is named: "--demo --size
  // 800x600 --after 1" complains about --after.
  for (auto& [flag, value] : given)
    if (!allowed.count(flag)) {
      error = flag + " does not go with " + modeName;
      return false;
    }
  return true;
}

}  // namespace featherlight
