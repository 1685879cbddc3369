/*
 * Prepares the start on Android and then hands over to the front end. runOnPhone sets the window
 * hints, starts SDL video, finds the preferences folder, unpacks the assets into a subfolder of it
 * and passes the resulting options, with a vibration callback, to runFrontend. The order matters:
 * the hints come before the video start, and the assets are on disk before the options point the
 * engine at them. A failure in video, preferences or assets is logged and ends the start with exit
 * code 1.
 */
#include "app/android/android_device.h"

#ifdef FEATHERLIGHT_ANDROID_PATHS

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace featherlight::android {
namespace {

// Reads a whole file through SDL, which on the phone reaches into the APK's assets.
bool readThroughSdl(const std::string& path, std::string& out, std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    if (error) *error = "cannot open " + path + ": " + SDL_GetError();
    return false;
  }
  out.clear();
  char buf[16384];
  for (size_t n; (n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0;) out.append(buf, n);
  SDL_RWclose(rw);
  return true;
}

bool writeFile(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
  std::error_code ec;
  // The error code is not read: a folder that could not be made shows up as a failed open of the
  // file below.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes the buffer, so a full disk is noticed here and not lost in the
  // destructor.
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::string readPlain(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A listed path must stay inside the assets folder: relative, no "..", no empty name.
bool insideFolder(const std::string& line) {
  if (line.empty() || line.front() == '/') return false;
  // Whole path parts are compared: "a/../b" is refused, while a file called "a..b" passes.
  for (const auto& part : std::filesystem::path(line))
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

std::filesystem::path prefsDir(std::string* error) {
  // SDL allocates this string, so it has to be released with SDL_free, not delete.
  std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath(kOrganisation, kApplication), SDL_free);
  if (!path) {
    if (error) *error = std::string("no folder for the preferences: ") + SDL_GetError();
    return {};
  }
  return std::filesystem::path(path.get());
}

std::vector<Hint> windowHints() {
  return {
      {SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight"},
      {SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"},
      {SDL_HINT_TOUCH_MOUSE_EVENTS, "0"},
      {SDL_HINT_MOUSE_TOUCH_EVENTS, "0"},
      {SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "1"},
  };
}

void applyWindowHints() {
  for (const Hint& h : windowHints()) SDL_SetHint(h.name, h.value);
}

FrontendOptions phoneOptions(int displayW, int displayH, const std::filesystem::path& prefs,
                             const std::filesystem::path& assets) {
  FrontendOptions o;
  o.fullscreen = true;
  // The activity is landscape-only, but the display may still report itself upright at start.
  o.width = std::max(1, std::max(displayW, displayH));
  // A phone reporting 720 by 1280 gives width 1280 and height 720; a size of 0 is raised to 1.
  o.height = std::max(1, std::min(displayW, displayH));
  o.game.dataDir = prefs;
  o.game.assetsDir = assets;
  return o;
}

Vibrator::Vibrator() {
  // started_ records that this object started the haptic subsystem, so the destructor shuts down
  // only what was begun here.
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    started_ = true;
  }
  if (SDL_NumHaptics() < 1) return;
  haptic_ = SDL_HapticOpen(0);
  // A device that cannot rumble is closed again and counts as none, so a non-null haptic_ means
  // rumble is ready to play.
  if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
  }
}

Vibrator::~Vibrator() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Vibrator::vibrate(Uint32 ms) { return haptic_ && SDL_HapticRumblePlay(haptic_, 1.0f, ms) == 0; }

bool unpackAssets(const std::string& from, const std::filesystem::path& to, std::string* error) {
  // An empty `from` must give the bare name, as a leading slash would make the path absolute.
  const auto source = [&](const std::string& name) { return from.empty() ? name : from + "/" + name; };
  std::string list;
  if (!readThroughSdl(source(kAssetList), list, error)) return false;
  const std::filesystem::path stamp = to / kAssetList;
  std::error_code ec;
  if (std::filesystem::exists(stamp, ec) && readPlain(stamp) == list) return true;
  std::istringstream lines(list);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // getline leaves the \r of a list with Windows line ends, which would otherwise become part of
    // the file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!insideFolder(line)) {
      if (error) *error = source(kAssetList) + " line " + std::to_string(number) + ": \"" + line + "\" is not a path inside the assets";
      return false;
    }
    std::string bytes;
    if (!readThroughSdl(source(line), bytes, error) || !writeFile(to / line, bytes, error)) return false;
  }
  // The stamp goes last: a copy cut short by the phone is redone at the next start.
  return writeFile(stamp, list, error);
}

int runOnPhone() {
  applyWindowHints();
  // The front end looks for DISPLAY or WAYLAND_DISPLAY and, finding neither, would draw offscreen;
  // a video driver named in the environment is taken as chosen, and on a phone it is SDL's own.
  ::setenv("SDL_VIDEODRIVER", "android", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("featherlight: cannot start SDL video: %s", SDL_GetError());
    return 1;
  }
  std::string error;
  const std::filesystem::path prefs = prefsDir(&error);
  if (prefs.empty()) {
    SDL_Log("featherlight: %s", error.c_str());
    return 1;
  }
  const std::filesystem::path assets = prefs / "assets";
  if (!unpackAssets("", assets, &error)) {
    SDL_Log("featherlight: %s", error.c_str());
    return 1;
  }
  SDL_DisplayMode mode{};
  // Without a display mode the size falls back to 1280 by 720 and the start goes on.
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) mode.w = 1280, mode.h = 720;
  FrontendOptions o = phoneOptions(mode.w, mode.h, prefs, assets);
  auto vibrator = std::make_shared<Vibrator>();
  // Vibrator cannot be copied, so the callback shares ownership of it, which keeps the haptic
  // device open as long as the callback exists.
  o.vibrate = [vibrator] { vibrator->vibrate(); };
  return runFrontend(o);
}

}  // namespace featherlight::android

#endif
