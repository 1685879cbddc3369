#pragma once
// What the game does differently on an Android phone: where it keeps its preferences and its
// unpacked assets, how its window is made, how the phone vibrates. Built into the Android
// library (__ANDROID__), and into the desktop tests under FEATHERLIGHT_ANDROID_TEST so the same
// code is checked here; SDL gives the phone's answers on the phone and the desktop's here.
#if defined(__ANDROID__) || defined(FEATHERLIGHT_ANDROID_TEST)
#define FEATHERLIGHT_ANDROID_PATHS 1

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend/frontend.h"

namespace featherlight::android {

/// SDL's names for the game's folder: on Android SDL ignores them and answers with the app's
/// internal storage; on a desktop they make ~/.local/share/Featherlight/featherlight/.
inline constexpr const char* kOrganisation = "Featherlight";
inline constexpr const char* kApplication = "featherlight";

/// The folder of prefs.json: SDL's pref path (created by SDL). Empty, with `error` set, when SDL
/// has none (no writable storage).
std::filesystem::path prefsDir(std::string* error);

/// The hints the phone needs before SDL makes the window: landscape either way up, the back
/// button delivered to the game instead of closing the activity, touches not doubled as mouse
/// events (the front end takes fingers as the pointer), and the loop paused while in the
/// background.
struct Hint {
  const char* name;
  const char* value;
};
std::vector<Hint> windowHints();
/// Sets every hint of windowHints().
void applyWindowHints();

/// The front end's options on the phone: full screen at the display's size held sideways (the
/// longer side across), preferences in `prefs`, assets from `assets`, the first scene.
FrontendOptions phoneOptions(int displayW, int displayH, const std::filesystem::path& prefs,
                             const std::filesystem::path& assets);

/// The phone's vibrator through SDL's haptic API (SDL's Android port offers it as the first
/// haptic device when the manifest asks for the VIBRATE permission). Without one, vibrate()
/// does nothing and says so by returning false.
class Vibrator {
 public:
  Vibrator();
  ~Vibrator();
  Vibrator(const Vibrator&) = delete;
  Vibrator& operator=(const Vibrator&) = delete;
  bool available() const { return haptic_ != nullptr; }
  /// One short buzz at full strength.
  bool vibrate(Uint32 ms = 400);

 private:
  SDL_Haptic* haptic_ = nullptr;
  bool started_ = false;
};

/// The file listing every asset packed into the APK, one path a line relative to the assets
/// folder; written by the Gradle build (android/app/build.gradle), since an APK's assets cannot
/// be listed at run time.
inline constexpr const char* kAssetList = "featherlight-files.txt";

/// Copies the packed assets to `to` so the engine reads them as plain files. `from` is where
/// SDL_RWFromFile finds them: "" on the phone (the APK's assets), a folder on a desktop. Skips
/// the copy when `to` already holds this exact list (the list's bytes are kept as a stamp,
/// so a new APK with other assets unpacks again). False, with `error` naming the file, when the
/// list or a file cannot be read or written, or the list names a path outside the folder.
bool unpackAssets(const std::string& from, const std::filesystem::path& to, std::string* error);

/// The whole start on the phone: hints, preferences folder, assets unpacked into the app's
/// internal storage, vibration, then the game in its window. The process exit code.
int runOnPhone();

}  // namespace featherlight::android

#endif
