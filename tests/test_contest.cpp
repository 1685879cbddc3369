// The contest of "level6" on the real scene: the results of the first contests after installing
// (won, lost, won, across a reload and a restart of the game), the marks' ranges, the flicker's
// numbers and its stop by name, the rival's 100 against a 99, a tie going to the girl; and the
// picture lists of the two modes, which the contest's look depends on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Scripts/ScaleHelper2.h"
#include "Scripts/level3/level3.h"
#include "timing_table.h"

namespace fs = std::filesystem;

namespace {

// From the submit press: 7 s of waiting, 1.3 s to the boards, two counts of 5 s with 1.5 s
// between them, 1 s to the banner.
constexpr double kToBoards = 7 + 1.3;
constexpr double kContest = kToBoards + 5 + 1.5 + 5 + 1;

class Contest : public ::testing::Test {
 protected:
  Contest() : data_(fs::temp_directory_path() / ("fl-contest-" + std::to_string(::getpid()))) {
    fs::remove_all(data_);
    restart(1);
  }
  ~Contest() override {
    engine_.reset();
    fs::remove_all(data_);
  }

  /// A new game on the same preferences (the stored ones survive), in "level6".
  void restart(uint64_t seed) {
    engine_.reset();
    featherlight::GameSetup setup;
    setup.dataDir = data_;
    setup.seed = seed;
    engine_ = featherlight::makeGame(setup);
    reload();
  }
  void reload() {
    ASSERT_TRUE(engine_->scenes().loadImmediately("level6")) << engine_->scenes().lastError();
    run(0.2);
  }
  level3& c() { return *level3::Instance(); }
  platform::Engine& engine() { return *engine_; }
  void run(double seconds) {
    for (long long i = 0, n = std::llround(seconds * 60); i < n; ++i) engine_->frame(1.0f / 60);
  }
  /// Plays script lines (scenario commands) on the running scene by pointer input.
  void play(const std::string& lines) {
    featherlight::Script s;
    std::vector<featherlight::ParseError> errors;
    ASSERT_TRUE(featherlight::parseScript(lines, "case", s, errors)) << errors.at(0).describe("case");
    std::vector<timing::Step> none;
    timing::Recorder clock(none);
    EXPECT_EQ(timing::play(*engine_, std::move(s), clock), "");
  }
  /// Into the preview by finger: makeup mode, a blush painted, the preview button.
  void toPreview() {
    play(R"(click Canvas/ModeBtns/makeUpBtn
until 3 value Canvas/MakeupColumn/Bar 1
until 1 scale Stage/Girl 0.7 0.7
click Canvas/MakeupColumn/Viewport/Content/0
until 2 value Canvas/MakeupGrids/0/Bar 1
click Canvas/MakeupGrids/0/Viewport/Content/1
until 2 enabled Brushes/Brush0/brush BoxArea
wait 0.4
press Brushes/Brush0/brush
drag -4.56 -1.77 15
drag -0.64 -1.77 25
release
until 1 active Canvas/previewBtn
click Canvas/previewBtn
wait 0.7
)");
  }
  /// A whole contest from the submit button.
  void contest() {
    toPreview();
    play("click Canvas/submitLookBtn\n");
    run(kContest + 0.1);
  }
  std::string board(platform::GameObject& b) { return b.child(0).require<platform::Text>().text; }
  bool shown(const Ref<platform::GameObject>& o) { return o->activeInHierarchy(); }
  int winFlag() { return engine().prefs().getInt("isYourGirlWOn"); }
  float winValue() { return engine().prefs().getFloat("WinValue"); }

 private:
  fs::path data_;
  std::unique_ptr<platform::Engine> engine_;
};

TEST_F(Contest, AFreshInstallWinsLosesAndWinsAgainAcrossAReloadAndARestart) {
  struct Round {
    const char* how;
    bool won;
  } rounds[] = {{"first contest", true}, {"after a reload", false}, {"after a restart", true}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(rounds[r].how);
    if (r == 1) reload();
    if (r == 2) restart(7);
    contest();
    const int girl = c().totalmarks1, rival = c().totalmarks2;
    EXPECT_GE(girl, 70);
    EXPECT_LT(girl, 100);
    EXPECT_NE(girl, rival);
    if (rounds[r].won) {
      EXPECT_GE(rival, 50);
      EXPECT_LT(rival, girl);
    } else {
      EXPECT_GT(rival, girl);
      EXPECT_LE(rival, girl == 99 ? 100 : 99);
    }
    EXPECT_EQ(winFlag(), rounds[r].won ? 1 : 0);
    EXPECT_FLOAT_EQ(winValue(), rounds[r].won ? 0.3f : -0.3f);
    EXPECT_EQ(shown(c().wintetx), rounds[r].won);
    EXPECT_EQ(shown(c().loseText), !rounds[r].won);
    EXPECT_FALSE(shown(c().scoreBoard1));
    EXPECT_FALSE(shown(c().scoreBoard2));
    EXPECT_EQ(board(*c().scoreBoard1), std::to_string(girl));
    EXPECT_EQ(board(*c().scoreBoard2), std::to_string(rival));
    EXPECT_TRUE(c().NextBtn->require<ScaleHelper2>().enabled());
    EXPECT_TRUE(engine().diagnostics().faults().empty());
  }
}

TEST_F(Contest, TheMarksStayInTheirRangesOverManyDraws) {
  // Stored flag 0 (a win is due) and 1 (a loss is due), each over many seeds.
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    restart(seed);
    const bool winDue = seed % 2 == 1;
    engine().prefs().setInt("isYourGirlWOn", winDue ? 0 : 1);
    c().opponetGirlCome();
    run(kContest - 7 + 0.1);
    const int girl = c().totalmarks1, rival = c().totalmarks2;
    ASSERT_GE(girl, 70);
    ASSERT_LT(girl, 100);
    if (winDue) {
      ASSERT_GE(rival, 50);
      ASSERT_LT(rival, girl);
    } else {
      ASSERT_GT(rival, girl);
      ASSERT_LE(rival, girl == 99 ? 100 : 99);
    }
  }
}

TEST_F(Contest, TheBoardsFlickerTwoDigitNumbersUntilTheirStopEndsEveryCopy) {
  toPreview();
  play("click Canvas/submitLookBtn\n");
  run(kToBoards);
  ASSERT_TRUE(shown(c().scoreBoard1));
  EXPECT_TRUE(shown(c().dummyGirl));
  // The girl's count: a new number every 0.1 s, each from 10 to 99.
  std::set<std::string> seen;
  int changes = 0;
  std::string last = board(*c().scoreBoard1);
  for (int f = 0; f < 5 * 60 - 3; ++f) {
    run(1.0 / 60);
    const std::string now = board(*c().scoreBoard1);
    if (now == last) continue;
    ++changes;
    last = now;
    const int n = std::stoi(now);
    EXPECT_GE(n, 10);
    EXPECT_LT(n, 100);
    seen.insert(now);
  }
  EXPECT_GE(changes, 40);  // about 50 flickers in 5 s; equal neighbours do not show as changes
  EXPECT_GE(seen.size(), 20u);
  EXPECT_TRUE(c().counterSound->isPlaying());
  // The stop: the girl's mark stands, the counter and the shine are quiet until the rival's count.
  run(0.1);
  const std::string mark = board(*c().scoreBoard1);
  EXPECT_EQ(mark, std::to_string(c().totalmarks1));
  for (int f = 0; f < 80; ++f) {
    run(1.0 / 60);
    ASSERT_EQ(board(*c().scoreBoard1), mark);
    ASSERT_FALSE(c().counterSound->isPlaying());
  }
  // The rival's count runs on her board; the girl's stays.
  run(0.5);
  EXPECT_TRUE(c().counterSound->isPlaying());
  const std::string before = board(*c().scoreBoard2);
  run(0.3);
  EXPECT_NE(board(*c().scoreBoard2), before);
  EXPECT_EQ(board(*c().scoreBoard1), mark);
  run(5);
  EXPECT_EQ(board(*c().scoreBoard2), std::to_string(c().totalmarks2));
  EXPECT_FALSE(c().counterSound->isPlaying());
}

TEST_F(Contest, ARivalBeatsA99WithA100AndATieWouldGoToTheGirl) {
  c().dummyGirl = c().dummyCharacters.at(0);
  c().totalmarks1 = 99;
  engine().prefs().setInt("isYourGirlWOn", 1);
  c().startSequence(&level3::stopCounter2);
  run(5 + 1 + 0.1);
  EXPECT_EQ(c().totalmarks2, 100);
  EXPECT_EQ(board(*c().scoreBoard2), "100");
  EXPECT_TRUE(shown(c().loseText));
  EXPECT_FLOAT_EQ(winValue(), -0.3f);
  EXPECT_EQ(winFlag(), 0);

  reload();
  c().totalmarks1 = c().totalmarks2 = 80;
  c().startSequence(&level3::evaluateResult);
  run(1.1);
  EXPECT_TRUE(shown(c().wintetx));
  EXPECT_FALSE(shown(c().loseText));
  EXPECT_FLOAT_EQ(winValue(), 0.3f);
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

TEST_F(Contest, DressUpModeTakesTheColourListsAndMakeupModeTheMakeupLists) {
  play(R"(click Canvas/ModeBtns/dressUpBtn
expect inactive Table
until 3 value Canvas/DressColumn/Bar 1
click Canvas/DressColumn/Viewport/Content/1
wait 0.6
click Canvas/DressGrids/1/Viewport/Content/4
expect sprite Stage/Girl/Dress/crown dress_crown_c4
)");
  EXPECT_FALSE(c().isMakeup);
  EXPECT_EQ(c().decSprites.vec(), c().color2.vec());
  play(R"(click Canvas/ModeBtns/makeUpBtn
until 3 value Canvas/MakeupColumn/Bar 1
click Canvas/MakeupColumn/Viewport/Content/1
wait 0.6
)");
  EXPECT_TRUE(c().isMakeup);
  EXPECT_EQ(c().decSprites.vec(), c().decSprites2.vec());
  EXPECT_EQ(c().gridBtns, c().gridBtns1);
  // The band items of the art grid (category 5) take the band pictures, the others the art ones.
  play(R"(click Canvas/MakeupColumn/Viewport/Content/5
wait 0.6
click Canvas/MakeupGrids/5/Viewport/Content/4
expect sprite Stage/Girl/Makeup/art/preview makeup_band4
wait 0.3
click Canvas/MakeupGrids/5/Viewport/Content/1
expect sprite Stage/Girl/Makeup/art/preview makeup_art1
expect nofaults
)");
}

}  // namespace
