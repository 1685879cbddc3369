// Every playthrough under assets/playthroughs/ plays through real pointer input, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/scenario.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> playthroughs() {
  std::vector<std::string> names;
  const fs::path dir = fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "playthroughs";
  if (fs::is_directory(dir))
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a command, returning its exit status and what it printed.
int run(const std::string& cmd, std::string& out) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(Playthrough, PlaysToItsEnd) {
  const fs::path script = fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "playthroughs" / (GetParam() + ".txt");
  const fs::path data = fs::temp_directory_path() / ("fl-playthrough-" + GetParam() + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  std::string out;
  const int code = run(std::string("'") + FEATHERLIGHT_EXE + "' --headless --script '" + script.string() +
                           "' --data-dir '" + data.string() + "'",
                       out);
  fs::remove_all(data);
  EXPECT_EQ(code, 0) << out;
}

// Faults in game code do not fail a run, so a playthrough that never checks them lets a broken
// handler through. The closing expectations must check them: nofaults, or faults N with the N
// faults written out.
TEST_P(Playthrough, EndsWithItsFaultsChecked) {
  const fs::path script = fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "playthroughs" / (GetParam() + ".txt");
  featherlight::Script s;
  std::vector<featherlight::ParseError> errors;
  ASSERT_TRUE(featherlight::loadScript(script, s, errors)) << errors.at(0).describe(script.string());
  using K = featherlight::Condition::Kind;
  size_t tail = s.steps.size();
  while (tail > 0 && s.steps[tail - 1].op == featherlight::Step::Op::expect) --tail;
  int counted = -1, written = 0;
  for (size_t i = tail; i < s.steps.size(); ++i) {
    const auto& c = s.steps[i].cond;
    if (c.negate) continue;
    if (c.kind == K::nofaults) counted = 0;
    if (c.kind == K::faults) counted = c.count;
    if (c.kind == K::fault) ++written;
  }
  ASSERT_GE(counted, 0) << script << ": the closing expect lines check no faults (expect nofaults, or expect faults N)";
  EXPECT_EQ(written, counted) << script << ": expect faults " << counted << " wants each fault written out";
}

INSTANTIATE_TEST_SUITE_P(Assets, Playthrough, ::testing::ValuesIn(playthroughs()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);

}  // namespace
