// The dress-up level's edge cases played by pointer on the real scene ("level3"), each a short
// script run headless by the game: a second makeup item before a slot is finished, a patch
// touched twice, one enlargement per item button, an item of a grid on its way out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The opening every case shares: the column is in, the blush grid open, a blush item picked and
// its brush in place. The finger runs 1.05 below a patch for the brush's tip to touch it.
const char* kBlushReady = R"(scene level3
until 3 value Canvas/Column/Bar 1
click Canvas/Column/Viewport/Content/0
until 2 value Canvas/Grids/0/Bar 1
click Canvas/Grids/0/Viewport/Content/2
until 2 enabled Brushes/Brush0/brush BoxArea
wait 0.4
)";

struct Case {
  const char* name;
  const char* script;  ///< after kBlushReady
} kCases[] = {
    {"a second makeup item clears the unfinished slot, the slider keeps its value until a slot is done",
     R"(press Brushes/Brush0/brush
drag -3.62 -0.08 15
drag -3.35 -0.08 10
expect value Canvas/StatusSlider 0.5
release
wait 0.5
click Canvas/Column/Viewport/Content/1
wait 0.6
click Canvas/Grids/1/Viewport/Content/1
expect inactive GirlSpot/Girl/Makeup/blush/preview
expect inactive GirlSpot/Girl/Makeup/blush/patches/p0
expect not enabled GirlSpot/Girl/Makeup/blush SpriteRenderer
expect active GirlSpot/Girl/Makeup/shadow/preview
expect value Canvas/StatusSlider 0.5
until 2 enabled Brushes/Brush1/brush BoxArea
wait 0.4
press Brushes/Brush1/brush
drag -3.35 0.62 15
drag -3.06 0.67 10
expect active Canvas/StatusSlider
drag -2.14 0.67 20
drag -1.85 0.62 10
frames 2
expect inactive Canvas/StatusSlider
expect value Canvas/StatusSlider 0
expect sprite GirlSpot/Girl/Makeup/shadow makeup_shadow1
expect not enabled GirlSpot/Girl/Makeup/blush SpriteRenderer
release
expect nofaults
)"},
    {"a patch touched again does not count: the slot is done on the last distinct one",
     R"(press Brushes/Brush0/brush
drag -5 -1.2 15
drag -4.1 -0.08 10
drag -4.1 -1.2 10
drag -4.1 -0.08 10
drag -4.1 -1.2 10
drag -4.1 -0.08 10
expect value Canvas/StatusSlider 0.25
drag -3.35 -0.08 10
expect value Canvas/StatusSlider 0.5
drag -2.0 -1.2 10
expect not enabled GirlSpot/Girl/Makeup/blush SpriteRenderer
drag -1.72 -0.08 10
frames 2
expect enabled GirlSpot/Girl/Makeup/blush SpriteRenderer
expect inactive GirlSpot/Girl/Makeup/blush/preview
release
expect nofaults
)"},
    {"an item button grows once however often it is pressed, and a neighbour takes the enlargement",
     R"(expect scale Canvas/Grids/0/Viewport/Content/2 1.05 1.05 0.001
click Canvas/Grids/0/Viewport/Content/2
expect scale Canvas/Grids/0/Viewport/Content/2 1.05 1.05 0.001
click Canvas/Grids/0/Viewport/Content/3
expect scale Canvas/Grids/0/Viewport/Content/2 1 1 0.001
expect scale Canvas/Grids/0/Viewport/Content/3 1.05 1.05 0.001
expect sprite Canvas/Grids/0/Viewport/Content/3 dress_tile_on
expect sprite Canvas/Grids/0/Viewport/Content/2 dress_tile
expect nofaults
)"},
    {"an item of a grid on its way out does nothing, and a dress item pressed twice is put on again",
     R"(click Canvas/Column/Viewport/Content/3
click Canvas/Grids/0/Viewport/Content/4
expect sprite GirlSpot/Girl/Makeup/blush/preview makeup_blush2
wait 0.6
click Canvas/Grids/3/Viewport/Content/1
expect sprite GirlSpot/Girl/dressG dress_dress1
click Canvas/Grids/3/Viewport/Content/1
expect sprite GirlSpot/Girl/dressG dress_dress1
expect playing Sounds/Completion
expect nofaults
)"},
};

int run(const std::string& cmd, std::string& out) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Level3DressUp, EdgeCasesPlayedByFinger) {
  const fs::path dir = fs::temp_directory_path() / ("fl-dressup-" + std::to_string(::getpid()));
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / ("case" + std::to_string(n++) + ".txt");
    std::ofstream(script) << kBlushReady << c.script;
    std::string out;
    const int code = run(std::string("'") + FEATHERLIGHT_EXE + "' --headless --script '" + script.string() +
                             "' --data-dir '" + (dir / "data").string() + "'",
                         out);
    EXPECT_EQ(code, 0) << out;
  }
  fs::remove_all(dir);
}

}  // namespace
