// The window's saves: the store's own thread writes the file while the game plays on and sets
// new values every frame (built under ThreadSanitizer by .ci/run with the other thread tests).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

TEST(ThreadedPrefs, ValuesSetEveryFrameWhileTheWriterWritesEndUpOnDisk) {
  std::string tmpl = (fs::temp_directory_path() / "featherlight-prefs-thread-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path file = fs::path(tmpl) / "prefs.json";
  {
    platform::Prefs p(file);
    p.writeInBackground();
    for (int frame = 1; frame <= 300; ++frame) {
      p.setInt("coins", frame);
      if (frame % 7 == 0) p.setString("sceneName", "level" + std::to_string(frame % 5));
      p.flush();  // as the engine does at the end of a frame that changed something
    }
    p.settle();
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(p.messages().empty());
  }
  platform::Prefs reread(file);
  EXPECT_EQ(reread.getInt("coins"), 300);
  EXPECT_EQ(reread.getString("sceneName"), "level4");
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

}  // namespace
