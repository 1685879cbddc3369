// The decoration level's free-drag items played by finger on the real scene ("level4"), each a
// short script run headless by the game: the girl's pose while an item of each grid is held (the
// items are UI elements, so this goes through their own press detection), an item let go away
// from her, and an item of a grid that is leaving.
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

const char* kOpen = R"(scene level4
until 3 value Canvas/Column/Bar 1
)";

// Holding item 0 of each grid: crowns, necklaces and glasses (1, 3, 4) bring her head near.
std::string posesScript() {
  std::string s;
  for (int k = 0; k < 7; ++k) {
    const bool near = k == 1 || k == 3 || k == 4;
    const std::string g = std::to_string(k);
    s += "click Canvas/Column/Viewport/Content/" + g + "\nwait 0.6\n";
    s += "press Canvas/Grids/" + g + "/Viewport/" + g + "/0\nwait 1.05\n";
    s += "expect enabled " + g + " SpriteRenderer\n";
    s += near ? "expect local GirlStage/CurrentGirl -5.43 -6.82\nexpect scale GirlStage/CurrentGirl 0.68 0.68\n"
              : "expect local GirlStage/CurrentGirl -5.43 -2.41\nexpect scale GirlStage/CurrentGirl 0.46 0.46\n";
    s += "release\nwait 1.05\n";
    s += "expect local GirlStage/CurrentGirl -5.43 -2.41\nexpect scale GirlStage/CurrentGirl 0.46 0.46\n";
  }
  return s + "expect nofaults\n";
}

struct Case {
  const char* name;
  std::string script;  ///< after kOpen
} kCases[] = {
    {"each grid's pose while one of its items is held, and the zoom out on letting go", posesScript()},
    {"a crown let go away from her goes on nowhere; the grid stays in place and can be used again",
     R"(click Canvas/Column/Viewport/Content/1
wait 0.6
press Canvas/Grids/1/Viewport/1/2
drag 4 3 20
release
frames 1
expect not enabled 1 SpriteRenderer
expect inactive GirlStage/CurrentGirl/Girl/Dress/crown
wait 1.05
expect local GirlStage/CurrentGirl -5.43 -2.41
expect local Canvas/Grids/1/Viewport/1/2 -8 64
click Canvas/Grids/1/Viewport/1/2
expect sprite GirlStage/CurrentGirl/Girl/Dress/crown dress_crown2
expect nofaults
)"},
    {"an item of a grid still leaving does nothing; the right shoe comes with the left",
     R"(click Canvas/Column/Viewport/Content/6
wait 0.6
click Canvas/Column/Viewport/Content/2
click Canvas/Grids/6/Viewport/6/4
expect sprite GirlStage/CurrentGirl/Girl/Dress/shoeL dress_shoeL0
wait 0.6
click Canvas/Column/Viewport/Content/6
wait 0.6
click Canvas/Grids/6/Viewport/6/4
expect sprite GirlStage/CurrentGirl/Girl/Dress/shoeL dress_shoeL4
expect sprite GirlStage/CurrentGirl/Girl/Dress/shoeR dress_shoeR4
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

TEST(Level4Decoration, FreeDragItemsPlayedByFinger) {
  const fs::path dir = fs::temp_directory_path() / ("fl-decorate-" + std::to_string(::getpid()));
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / ("case" + std::to_string(n++) + ".txt");
    std::ofstream(script) << kOpen << c.script;
    std::string out;
    const int code = run(std::string("'") + FEATHERLIGHT_EXE + "' --headless --script '" + script.string() +
                             "' --data-dir '" + (dir / "data").string() + "'",
                         out);
    EXPECT_EQ(code, 0) << out;
  }
  fs::remove_all(dir);
}

}  // namespace
