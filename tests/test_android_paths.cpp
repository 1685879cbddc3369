// The phone's own code paths (app/android/), run on the desktop under FEATHERLIGHT_ANDROID_TEST.
#include "app/android/android_device.h"

#ifdef FEATHERLIGHT_ANDROID_PATHS

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/frontend/input_map.h"
#include "app/runner/game.h"

namespace {

namespace fs = std::filesystem;
namespace android = featherlight::android;

// Gives each test a folder of its own, named after the process and the test, so runs side by side
// don't share files. The folder is emptied before the test as well as after it, because a run that
// was killed may have left files under the same name.
class AndroidPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("featherlight-android-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Creates missing parent folders and replaces old content. Binary mode keeps line ends and zero
  // bytes as given, and the temporary stream closes at the end of the statement, so the file is
  // complete when the caller goes on.
  static void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A file that can't be opened reads as an empty string, so a match with non-empty content also
  // shows that the file exists.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

// SDL keeps the folder for the app; on a desktop it follows XDG_DATA_HOME, so the test can
// point it at its own folder and see the game's preferences land in it.
TEST_F(AndroidPaths, PreferencesLiveUnderSdlsPrefPath) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  std::string error;
  const fs::path prefs = android::prefsDir(&error);
  // Restored before the first assert, so a failure can't leave later tests with this folder. A
  // variable that was unset is removed again and not set to an empty string.
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  ASSERT_FALSE(prefs.empty()) << error;
  // Both sides are made canonical, so a symbolic link in the temporary path or a trailing slash
  // makes no difference.
  EXPECT_EQ(fs::weakly_canonical(prefs), fs::weakly_canonical(dir_ / "Featherlight" / "featherlight"));
  EXPECT_TRUE(fs::is_directory(prefs));

  const auto o = android::phoneOptions(1080, 2400, prefs, dir_ / "assets");
  {
    // The inner block ends the engine's life before the file is looked for.
    auto engine = featherlight::makeGame(o.game);
    engine->prefs().setInt("TotalCoins", 42);
  }  // the engine writes its preferences when it goes
  EXPECT_TRUE(fs::exists(prefs / "prefs.json"));
}

TEST_F(AndroidPaths, WindowIsFullScreenAndLandscapeWhicheverWayTheDisplayReports) {
  struct Case {
    int w, h, wantW, wantH;
  };
  // The longer side becomes the width: 1080x2400 gives 2400x1080, while a square stays as it is. A
  // display that reports 0x0 gives 1x1, so the window size is never zero.
  const Case cases[] = {{2400, 1080, 2400, 1080}, {1080, 2400, 2400, 1080}, {1600, 1600, 1600, 1600}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto o = android::phoneOptions(c.w, c.h, dir_ / "prefs", dir_ / "assets");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, c.wantW);
    EXPECT_EQ(o.height, c.wantH);
    EXPECT_EQ(o.game.dataDir, dir_ / "prefs");
    EXPECT_EQ(o.game.assetsDir, dir_ / "assets");
    EXPECT_EQ(o.scene, featherlight::kFirstScene);
  }
  EXPECT_FALSE(featherlight::FrontendOptions{}.fullscreen) << "the desktop keeps its resizable window";

  android::applyWindowHints();
  for (const auto& h : android::windowHints()) {
    // SDL_GetHint gives null for a hint that isn't set, so this stops the test before the string
    // comparison.
    ASSERT_NE(SDL_GetHint(h.name), nullptr) << h.name;
    EXPECT_STREQ(SDL_GetHint(h.name), h.value) << h.name;
  }
  const std::string orientations = SDL_GetHint(SDL_HINT_ORIENTATIONS);
  // Searching for the part "Portrait" also rules out "PortraitUpsideDown".
  EXPECT_EQ(orientations.find("Portrait"), std::string::npos) << orientations;
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0") << "touches would also arrive as mouse clicks";
}

// The phone's back button comes as the AC Back scancode; a key code does not always come with it.
TEST_F(AndroidPaths, BackButtonScancodeIsTheBackKey) {
  struct Case {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint8 repeat;
    bool back;
  };
  const Case cases[] = {
      {"scancode alone", SDL_SCANCODE_AC_BACK, SDLK_UNKNOWN, 0, true},
      {"scancode and key code", SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 0, true},
      {"held down, repeating", SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 1, false},
      {"another key", SDL_SCANCODE_AC_HOME, SDLK_AC_HOME, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = c.scancode;
    e.key.keysym.sym = c.sym;
    e.key.repeat = c.repeat;
    // Input and mapping are new for each case, so a back press can't carry over into the next one.
    platform::Input input;
    featherlight::PointerMapping state;
    const auto r = featherlight::mapEvent(e, input, state, {2400, 1080}, {2400, 1080});
    // Mapped events show up in the per-frame queries only once a frame has begun, so this must
    // stand between mapEvent and backPressedThisFrame.
    input.beginFrame();
    EXPECT_EQ(r == featherlight::EventResult::back, c.back);
    EXPECT_EQ(input.backPressedThisFrame(), c.back);
  }
}

// A desktop has no vibrator: the vibration is then a quiet no-op, never a failure of the game.
TEST_F(AndroidPaths, VibrationWithoutAVibratorDoesNothing) {
  android::Vibrator v;
  // Compared with available() and not with false, so the test also holds on a machine that has a
  // vibrator. The second call shows that the first one changed nothing.
  EXPECT_EQ(v.vibrate(10), v.available());
  EXPECT_EQ(v.vibrate(10), v.available());
}

TEST_F(AndroidPaths, PackedAssetsUnpackOnceAndAgainForANewList) {
  const fs::path apk = dir_ / "apk", to = dir_ / "files" / "assets";
  // The length is given because the bytes include a zero, at which a plain C string would end. The
  // line ends and bytes above 0x7f show that the copy is exact.
  const std::string binary("\x89PNG\r\n\x1a\n\0\xff\x80", 11);
  write(apk / "scenes" / "MainScene.json", "{}\n");
  write(apk / "sounds" / "click.wav", binary);
  write(apk / "sprites" / "ui" / "star.svg", "<svg/>");
  // The list mixes a CRLF line end, LF line ends and a blank line; the reader has to strip the
  // carriage return and skip the empty line.
  write(apk / android::kAssetList, "scenes/MainScene.json\r\nsounds/click.wav\n\nsprites/ui/star.svg\n");

  std::string error;
  ASSERT_TRUE(android::unpackAssets(apk.string(), to, &error)) << error;
  EXPECT_EQ(read(to / "scenes" / "MainScene.json"), "{}\n");
  EXPECT_EQ(read(to / "sounds" / "click.wav"), binary);
  EXPECT_EQ(read(to / "sprites" / "ui" / "star.svg"), "<svg/>");

  // The same list again: nothing is copied (a file changed since stays as it is).
  write(to / "scenes" / "MainScene.json", "changed");
  // The edited copy is the probe: had anything been unpacked again, "changed" would have been
  // overwritten.
  ASSERT_TRUE(android::unpackAssets(apk.string(), to, &error)) << error;
  EXPECT_EQ(read(to / "scenes" / "MainScene.json"), "changed");

  // A new APK lists other files: everything is copied again.
  write(apk / "scenes" / "level0.json", "[]");
  write(apk / android::kAssetList, "scenes/MainScene.json\nscenes/level0.json\n");
  // The changed list alone sets off the new copy, and MainScene.json, listed both times, returns
  // to its packed content.
  ASSERT_TRUE(android::unpackAssets(apk.string(), to, &error)) << error;
  EXPECT_EQ(read(to / "scenes" / "MainScene.json"), "{}\n");
  EXPECT_EQ(read(to / "scenes" / "level0.json"), "[]");
}

TEST_F(AndroidPaths, BrokenAssetListsAreRefusedByNameAndRetriedAtTheNextStart) {
  struct Case {
    const char* what;
    std::string list;
    const char* named;  ///< what the error must mention
  };
  const Case cases[] = {
      {"a parent folder", "ok.txt\n../outside.txt\n", "line 2"},
      {"an absolute path", "/etc/passwd\n", "line 1"},
      {"a parent folder inside", "scenes/../../outside.txt\n", "line 1"},
      {"a listed file that is not packed", "ok.txt\nmissing.json\n", "missing.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path apk = dir_ / "apk", to = dir_ / "out";
    fs::remove_all(apk);
    // Clears the target too, so a stamp or file from the case before can't decide this one.
    fs::remove_all(to);
    write(apk / "ok.txt", "ok");
    write(apk / android::kAssetList, c.list);
    std::string error;
    EXPECT_FALSE(android::unpackAssets(apk.string(), to, &error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    // Both climbing paths would land exactly here if they were followed.
    EXPECT_FALSE(fs::exists(dir_ / "outside.txt"));
    // The list's copy in the target marks a finished unpacking, so it must be missing after any
    // failure, even when ok.txt was listed before the bad entry.
    EXPECT_FALSE(fs::exists(to / android::kAssetList)) << "no stamp: the next start tries again";
  }
  std::string error;
  EXPECT_FALSE(android::unpackAssets((dir_ / "no-apk").string(), dir_ / "out", &error));
  // With no package folder the list itself can't be read, and the error names it.
  EXPECT_NE(error.find(android::kAssetList), std::string::npos) << error;
}

}  // namespace

#endif
