// The scenario runner: the script parser, the player driving an engine through real input, and
// the featherlight executable's exit codes, messages and dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/game.h"
#include "app/runner/scenario.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace fs = std::filesystem;
using featherlight::Condition;
using featherlight::ParseError;
using featherlight::ScenarioPlayer;
using featherlight::Script;
using featherlight::Step;

namespace {

// Builds a folder name from process id, a counter and the running test. The id separates test
// processes running side by side, the counter separates calls within one process.
fs::path freshDir(const std::string& tag) {
  static int counter = 0;
  // Null when no test is running, in which case the name uses x.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto d = fs::temp_directory_path() / ("fl-runner-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                                        "-" + (info ? info->name() : "x") + tag);
  // A folder left by an earlier process that had the same id would otherwise bring its files into
  // this test.
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line runs. Binary mode keeps line endings as written.
  std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// text check in the caller and not as an exception.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Script parseOk(const std::string& text) {
  Script s;
  std::vector<ParseError> errors;
  // Not fatal, because a function that returns a value cannot use the ASSERT macros. After a
  // failure the caller still gets whatever was parsed.
  EXPECT_TRUE(featherlight::parseScript(text, "test.txt", s, errors)) << (errors.empty() ? "" : errors[0].describe("test.txt"));
  return s;
}

// A behaviour that counts the pointer hooks it gets and offers one operation for buttons.
class RunnerProbe : public platform::Behaviour {
 public:
  int presses = 0, drags = 0, releases = 0, pokes = 0;
  platform::Vec3 lastDragWorld;
  // Registers the method under the name poke. A Button reaches it by that text, so the op field in
  // the click test must match it.
  static void describe(platform::ClassBuilder<RunnerProbe>& c) { c.op("poke", &RunnerProbe::poke); }
  void poke() { ++pokes; }

 protected:
  void onPress() override { ++presses; }
  void onDrag() override {
    ++drags;
    // Converted to world units when the drag arrives, so the value left at the end is the
    // pointer's place in the last drag frame.
    lastDragWorld = engine().screenToWorld(input().position());
  }
  void onRelease() override { ++releases; }
};

// Creates the component through its registered class, the route by which a Button binding can find
// it by name. The typed reference is taken before ownership moves to the object, and it is good
// for as long as the object keeps the component.
RunnerProbe& addProbe(platform::GameObject& o) {
  const platform::ClassInfo& info = platform::registerBehaviour<RunnerProbe>("RunnerProbe");
  auto c = info.create();
  auto& p = dynamic_cast<RunnerProbe&>(*c);
  o.attach(std::move(c));
  return p;
}

// An engine with a small scene built in code: the scene files of the fixture folder are not
// needed to exercise the player.
class Runner : public ::testing::Test {
 protected:
  // The same empty folder serves as assets and data folder, so the engine finds no scene files
  // there and stored preferences stay away from the user's own.
  Runner() : dir_(freshDir("")) {
    featherlight::GameSetup s;
    s.assetsDir = dir_;
    s.dataDir = dir_;
    engine_ = featherlight::makeGame(s);
  }
  ~Runner() override {
    // The engine goes before its folder is deleted, so anything it still does with its files while
    // shutting down finds the folder in place.
    engine_.reset();
    fs::remove_all(dir_);
  }
  platform::Engine& engine() { return *engine_; }
  // Without a parent the object is a root. The engine owns it; the tests hold plain references
  // that live as long as the object does.
  platform::GameObject& make(const std::string& name, platform::GameObject* parent = nullptr) {
    return engine_->createObject(name, parent);
  }
  /// Plays text to its end at fps; returns the player's final status.
  ScenarioPlayer::Status play(const std::string& text, int fps = 60) {
    // A new player replaces the last one, but the engine carries on with its objects, time and
    // preferences. Tests that call play twice build on that.
    player_ = std::make_unique<ScenarioPlayer>(*engine_, parseOk(text));
    while (player_->beforeFrame()) engine_->frame(1.0f / static_cast<float>(fps));
    if (player_->status() != ScenarioPlayer::Status::passed)
      std::printf("(%s)\n", player_->failure().describe("script").c_str());  // shown when a test fails
    // The player is kept afterwards, so failure and frame count can still be asked for through
    // player().
    return player_->status();
  }
  ScenarioPlayer& player() { return *player_; }

 private:
  fs::path dir_;
  std::unique_ptr<platform::Engine> engine_;
  // Empty until the first play(), so player() must not be called before it.
  std::unique_ptr<ScenarioPlayer> player_;
};

struct Exe {
  // -1 can be no real exit status, so a result that was never filled in cannot pass for success.
  int code = -1;
  std::string out, err;
};

// Inside single quotes the shell treats nothing as special except the quote itself, which is
// written as close, escaped quote, open: it's becomes 'it'\''s'. Spaces and dollar signs in paths
// thus arrive unchanged, and an empty argument stays an argument.
std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Exe runExe(const std::vector<std::string>& args) {
  const fs::path d = freshDir("-exe");
  std::string cmd = shellQuote(FEATHERLIGHT_EXE);
  for (auto& a : args) cmd += " " + shellQuote(a);
  // The two streams go to separate files because the tests check which one a message went to.
  // Input comes from /dev/null, so the program can never sit waiting for a terminal.
  cmd += " >" + shellQuote((d / "out").string()) + " 2>" + shellQuote((d / "err").string()) + " </dev/null";
  const int st = std::system(cmd.c_str());
  Exe r;
  // A death by signal is mapped to 128 plus its number, which is also what a shell reports: signal
  // 11 gives 139 either way. It can therefore not be mistaken for the exit codes 0, 1 and 2 the
  // tests expect.
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  // Both files must be read before the folder is removed below.
  r.out = readFile(d / "out");
  r.err = readFile(d / "err");
  fs::remove_all(d);
  return r;
}

}  // namespace

// ---- Parsing -------------------------------------------------------------------------------

TEST_F(Runner, ParserRejectsBadLinesNamingEach) {
  struct Case {
    // Goes into the script unchanged and is also expected back as the error's source text, so it
    // must have no blanks at its ends that a parser might trim.
    const char* line;
    const char* message;  // part of the error
  } cases[] = {
      {"frobnicate now", "unknown command \"frobnicate\""},
      {"frames", "expected \"frames N\""},
      {"frames -1", "not a whole number"},
      {"frames 1.5", "not a whole number"},
      {"frames 3 4", "too many arguments"},
      {"wait soon", "not a number of seconds"},
      {"wait -2", "not a number of seconds"},
      {"wait 1e999", "not a number of seconds"},
      {"press", "expected \"press PATH or press X Y\""},
      {"press 1 2 3", "too many arguments"},
      {"press Canvas Menu", "neither one object path nor two numbers"},
      {"move 1 2 3", "too many arguments"},
      {"drag Box 0", "frame count \"0\""},
      {"drag Box soon", "frame count \"soon\""},
      {"drag 1 2 3 4", "too many arguments"},
      {"release now", "too many arguments"},
      {"back twice", "too many arguments"},
      {"click", "expected"},
      {"scene", "expected \"scene NAME\""},
      {"scene a b", "too many arguments"},
      {"setpref", "expected \"setpref KEY int|float|string VALUE\""},
      {"setpref bgsound bool 1", "unknown preference type \"bool\""},
      {"setpref bgsound int 1.5", "not a whole number in int range"},
      {"setpref bgsound int 3000000000", "not a whole number in int range"},
      {"setpref WinValue float half", "not a number"},
      {"setpref WinValue float 1e39", "not a number"},
      {"expect", "missing condition"},
      {"expect sparkly Box", "unknown condition \"sparkly\""},
      {"expect active", "expected \"active PATH\""},
      {"expect active Box Ball", "too many arguments"},
      {"expect near Box 1", "expected \"near PATH X Y [EPS]\""},
      {"expect near Box 1 y", "\"y\" is not a number"},
      {"expect near Box 1 2 -0.5", "tolerance \"-0.5\""},
      {"expect near Box 1 2 0.1 9", "too many arguments"},
      {"expect local Box 1", "expected \"local PATH X Y [EPS]\""},
      {"expect alpha Box", "expected \"alpha PATH VALUE [EPS]\""},
      {"expect value Box x", "\"x\" is not a number"},
      {"expect state Box", "expected \"state PATH STATE\""},
      {"expect enabled Box", "expected \"enabled PATH TYPE\""},
      {"expect log", "expected \"log TEXT\""},
      {"expect nofaults please", "too many arguments"},
      {"expect not", "missing condition"},
      {"expect active \"Main Camera", "unclosed quote"},
      {"expect active \"Main\"Camera", "a closing quote must end its word"},
      {"until active Box 5 6", "a timeout goes first or last"},
      {"until 0 active Box", "must be more than 0 seconds"},
      {"until 5", "missing condition"},
      {"expect scale Box 1", "expected \"scale PATH X Y [EPS]\""},
      {"expect scale Box 1 big", "\"big\" is not a number"},
      {"expect scale Box 1 1 -1", "tolerance \"-1\""},
      {"expect scale Box 1 1 0.1 2", "too many arguments"},
      {"expect rotation Box", "expected \"rotation PATH DEGREES [EPS]\""},
      {"expect rotation Box left", "\"left\" is not a number"},
      {"expect rotation Box 90 1 2", "too many arguments"},
      {"expect fill Bar", "expected \"fill PATH VALUE [EPS]\""},
      {"expect fill Bar half", "\"half\" is not a number"},
      {"expect fill Bar 0.5 nearly", "tolerance \"nearly\""},
      {"expect count Drops", "expected \"count PATH N\""},
      {"expect count Drops 2.5", "count \"2.5\" is not a whole number"},
      {"expect count Drops -1", "count \"-1\" is not a whole number"},
      {"expect count Drops 2 3", "too many arguments"},
      {"until count Drops 2 3 4", "a timeout goes first or last"},
      {"expect faults", "expected \"faults N\""},
      {"expect faults some", "count \"some\" is not a whole number"},
      {"expect faults 1 2", "too many arguments"},
      {"\"press\" Box", "starts with a command word"},
  };
  // All bad lines in one file, between good ones: every one is reported with its own number.
  std::string text = "# a comment\nframes 1\n";
  for (auto& c : cases) text += std::string(c.line) + "\n\nframes 1\n";
  Script s;
  std::vector<ParseError> errors;
  EXPECT_FALSE(featherlight::parseScript(text, "bad.txt", s, errors));
  // Exactly one error for each bad line: the parser must go on after an error, and must not report
  // a line twice or object to the good ones. It is fatal because the loop indexes errors by case.
  ASSERT_EQ(errors.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(errors[i].line, static_cast<int>(3 + 3 * i)) << cases[i].line;
    EXPECT_EQ(errors[i].source, cases[i].line);
    // A part of the message is enough, so the words around it may change without touching the
    // table.
    EXPECT_NE(errors[i].message.find(cases[i].message), std::string::npos)
        << cases[i].line << " gave: " << errors[i].message;
  }
}

TEST_F(Runner, ParserReadsEveryFormAsDocumented) {
  const Script s = parseOk(
      "  # indented comment\r\n"
      "scene level0\r\n"
      "drag \"3\" 10\n"
      "drag 1.5 -2\n"
      "drag 1 2 5\n"
      "drag Canvas/Towel\n"
      "press \"Main Camera/Hand\"\n"
      "until 2.5 not active Canvas/Panel\n"
      "until scene level1\n"
      "expect text Canvas/Label   hello  world  \n"
      "expect text Canvas/Label \"  padded \"\n"
      "expect text Canvas/Label\n"
      "expect near Ball 1 -2 0.5\n"
      "expect local Ball 1 2 3 0.5\n"
      "setpref sceneName string level 3 \n"
      "setpref WinValue float 0.25\n"
      "expect pref sceneName level 3\n"
      "expect exists @persistent/ExitPanel/Yes\n"
      "expect not not active X\n");
  // Fatal, since the checks below index steps up to 17.
  ASSERT_EQ(s.steps.size(), 18u);
  EXPECT_EQ(s.steps[0].op, Step::Op::scene);
  // This line ends in a carriage return and a line feed, and the carriage return must not become
  // part of the name.
  EXPECT_EQ(s.steps[0].name, "level0");
  EXPECT_EQ(s.steps[0].line, 2);
  // A quoted number is a path; two plain numbers are a point.
  EXPECT_FALSE(s.steps[1].target.isPoint);
  EXPECT_EQ(s.steps[1].target.path, "3");
  // After a path the one number is the frame count.
  EXPECT_EQ(s.steps[1].count, 10);
  EXPECT_TRUE(s.steps[2].target.isPoint);
  EXPECT_FLOAT_EQ(s.steps[2].target.point.x, 1.5f);
  EXPECT_FLOAT_EQ(s.steps[2].target.point.y, -2);
  // Two numbers alone are the point, so the count falls back to the default. With three numbers,
  // as in the next step, the last is the count.
  EXPECT_EQ(s.steps[2].count, featherlight::kDefaultDragFrames);
  EXPECT_TRUE(s.steps[3].target.isPoint);
  EXPECT_EQ(s.steps[3].count, 5);
  EXPECT_EQ(s.steps[4].target.path, "Canvas/Towel");
  EXPECT_EQ(s.steps[5].target.path, "Main Camera/Hand");
  EXPECT_DOUBLE_EQ(s.steps[6].seconds, 2.5);
  // The negation belongs to the condition, while the 2.5 in front of it is the step's timeout.
  EXPECT_TRUE(s.steps[6].cond.negate);
  EXPECT_EQ(s.steps[6].cond.kind, Condition::Kind::active);
  EXPECT_DOUBLE_EQ(s.steps[7].seconds, featherlight::kDefaultUntilTimeout);
  EXPECT_EQ(s.steps[7].cond.kind, Condition::Kind::scene);
  // Blanks around the text are dropped, but the double blank between the words stays.
  EXPECT_EQ(s.steps[8].cond.text, "hello  world");
  // Quotes are the way to keep blanks at the ends of a text.
  EXPECT_EQ(s.steps[9].cond.text, "  padded ");
  // A text condition without a text is valid and means the empty string, not a missing argument.
  EXPECT_EQ(s.steps[10].cond.text, "");
  EXPECT_FLOAT_EQ(s.steps[11].cond.xyz.y, -2);
  // near checks x and y, so a third number can only be the tolerance.
  EXPECT_FLOAT_EQ(s.steps[11].cond.eps, 0.5f);
  // local can take a depth. Three numbers mean x, y and tolerance; just with four is the third one
  // z, and then checkZ is set.
  EXPECT_FLOAT_EQ(s.steps[12].cond.xyz.z, 3);
  EXPECT_TRUE(s.steps[12].cond.checkZ);
  EXPECT_FLOAT_EQ(s.steps[12].cond.eps, 0.5f);
  EXPECT_EQ(s.steps[13].prefType, Step::PrefType::text);
  // The blank inside the value is kept, and the one at the end of the line is not.
  EXPECT_EQ(s.steps[13].prefValue, "level 3");
  EXPECT_EQ(s.steps[14].prefType, Step::PrefType::number);
  EXPECT_EQ(s.steps[15].cond.text, "level 3");
  // Each not flips the flag, so two of them cancel out.
  EXPECT_FALSE(s.steps[17].cond.negate);
}

// ---- Conditions ----------------------------------------------------------------------------

TEST_F(Runner, UntilTakesItsTimeoutFirstOrLast) {
  struct Case {
    // The hard cases are conditions that end in a number of their own. In near Ball 1 2 0.5 the
    // last number is the tolerance and the timeout stays at its default; a fourth number is needed
    // before the last one can be the timeout.
    const char* line;
    double timeout;
    featherlight::Condition::Kind kind;
    // Lines that give no tolerance expect 0.01, the default, even for conditions that have no use
    // for one.
    float eps;
    const char* text;
  } cases[] = {
      {"until 3 scene level1", 3, featherlight::Condition::Kind::scene, 0.01f, ""},
      {"until scene level1 3", 3, featherlight::Condition::Kind::scene, 0.01f, ""},
      {"until not active Canvas/Panel 2.5", 2.5, featherlight::Condition::Kind::active, 0.01f, ""},
      {"until near Ball 1 2 0.5", featherlight::kDefaultUntilTimeout, featherlight::Condition::Kind::near, 0.5f, ""},
      {"until near Ball 1 2 0.5 4", 4, featherlight::Condition::Kind::near, 0.5f, ""},
      {"until local Ball 1 2 6", featherlight::kDefaultUntilTimeout, featherlight::Condition::Kind::local, 6, ""},
      {"until pref sceneName level0 5", 5, featherlight::Condition::Kind::pref, 0.01f, "level0"},
      {"until text Canvas/Label hello 3", 3, featherlight::Condition::Kind::text, 0.01f, "hello"},
      // scale, rotation and fill end in a tolerance of their own, as alpha does; count does not.
      {"until scale Box 2 2 0.5", featherlight::kDefaultUntilTimeout, featherlight::Condition::Kind::scale, 0.5f, ""},
      {"until scale Box 2 2 0.5 4", 4, featherlight::Condition::Kind::scale, 0.5f, ""},
      {"until rotation Box 90 2", featherlight::kDefaultUntilTimeout, featherlight::Condition::Kind::rotation, 2, ""},
      {"until fill Bar 1 0.1 3", 3, featherlight::Condition::Kind::fill, 0.1f, ""},
      {"until count Drops 3", featherlight::kDefaultUntilTimeout, featherlight::Condition::Kind::count, 0.01f, ""},
      {"until count Drops 3 5", 5, featherlight::Condition::Kind::count, 0.01f, ""},
      {"until 5 count Drops 3", 5, featherlight::Condition::Kind::count, 0.01f, ""},
  };
  for (const auto& c : cases) {
    featherlight::Script s;
    std::vector<featherlight::ParseError> errors;
    ASSERT_TRUE(featherlight::parseScript(c.line, "t.txt", s, errors)) << c.line;
    const auto& st = s.steps.at(0);
    // Only a count condition sets this number. All the count lines in the table ask for 3, whether
    // their timeout stands first, last or nowhere.
    if (st.cond.kind == featherlight::Condition::Kind::count) {
      EXPECT_EQ(st.cond.count, 3) << c.line;
    }
    EXPECT_DOUBLE_EQ(st.seconds, c.timeout) << c.line;
    EXPECT_EQ(st.cond.kind, c.kind) << c.line;
    // Checked together with the timeout, so a number taken for the wrong one of the two fails on
    // at least one side.
    EXPECT_FLOAT_EQ(st.cond.eps, c.eps) << c.line;
    EXPECT_EQ(st.cond.text, c.text) << c.line;
  }
}

// Builds one scene that holds a true and a false case for many conditions, then asks them one
// after another. No frame runs in between, so the values stay just as they are set here.
TEST_F(Runner, ConditionsReportWhatTheySee) {
  auto& canvas = make("Canvas");
  auto& menu = make("Menu", &canvas);
  auto& play = make("Play", &menu);
  // Play keeps its own flag on and is inactive through its parent alone, which the report must
  // tell apart from an object switched off itself.
  menu.setActive(false);
  auto& label = make("Label", &canvas);
  label.addComponent<platform::Text>().text = "Hello there";
  auto& ball = make("Ball");
  ball.setPosition({1, 2, 0});
  ball.addComponent<platform::SpriteRenderer>().color.a = 0.5f;
  ball.getComponent<platform::SpriteRenderer>()->sprite.name = "ball";
  auto& holder = make("Holder");
  holder.setPosition({10, 0, 0});
  auto& child = make("Child", &holder);
  // With Holder at (10, 0, 0) the child's world position is (11, 2, 3) and its local one (1, 2,
  // 3). near has to use the first and local the second.
  child.setLocalPosition({1, 2, 3});
  auto& slider = make("Slider");
  slider.addComponent<platform::Slider>().setValue(0.75f);
  auto& girl = make("Girl");
  auto& anim = girl.addComponent<platform::Animator>();
  // The states are filled in before play is called, as play picks one of them by name.
  anim.states = {{"idle", ""}, {"smile", ""}};
  anim.play("smile");
  auto& fx = make("Fx");
  fx.addComponent<platform::ParticleEffect>().play();
  // Has the effect but never starts it, which must read as not playing and not as having nothing
  // to play.
  make("Quiet").addComponent<platform::ParticleEffect>();
  auto& group = make("Group");
  group.addComponent<platform::CanvasGroup>().alpha = 0.25f;
  // Disabled on purpose: the component is there but off, a different answer from a component that
  // is absent.
  group.addComponent<platform::BoxArea>().setEnabled(false);
  engine().prefs().setInt("TotalCoins", 12);
  engine().prefs().setFloat("WinValue", 0.3f);
  engine().prefs().setString("sceneName", "level 4");
  // A stored 0 and a missing key both give 0 from getInt. The pref condition has to tell them
  // apart: zero holds against 0, missing does not.
  engine().prefs().setInt("zero", 0);
  engine().device().log("ad loaded: banner");
  engine().device().openUrl("https://example.org/more");
  (void)play;

  struct Case {
    // A case such as near Ball 1.02 2 is off by 0.02, so it fails at the default tolerance of 0.01
    // and passes at 0.05.
    const char* cond;
    bool holds;
    // An empty string is found in anything, so rows that leave it empty check just the verdict.
    const char* seen;  // part of what it saw
  } cases[] = {
      {"exists Canvas/Menu/Play", true, "exists"},
      {"exists Canvas/Nope", false, "no object at \"Canvas/Nope\""},
      {"active Canvas/Label", true, "active"},
      {"active Canvas/Menu", false, "its own flag is off"},
      {"active Canvas/Menu/Play", false, "parent \"Canvas/Menu\" is inactive"},
      {"inactive Canvas/Menu/Play", true, "inactive"},
      {"inactive Canvas/Nope", false, "no object"},  // a mistyped path never passes
      {"not inactive Canvas/Nope", true, "no object"},
      {"not active Canvas/Menu", true, "inactive"},
      {"near Ball 1 2", true, "at (1, 2)"},
      {"near Ball 1.02 2", false, "at (1, 2)"},
      {"near Ball 1.02 2 0.05", true, ""},
      {"near Holder/Child 11 2", true, ""},
      {"local Holder/Child 1 2", true, ""},
      {"local Holder/Child 1 2 0", true, ""},  // X Y EPS: the depth is not checked
      {"local Holder/Child 1 2 3 0.01", true, ""},
      {"local Holder/Child 1 2 0 0.01", false, "local position (1, 2, 3)"},
      {"local Holder/Child 11 2", false, "local position (1, 2)"},
      {"alpha Ball 0.5", true, ""},
      {"alpha Group 0.25", true, ""},
      {"alpha Ball 1", false, "alpha 0.5"},
      {"alpha Holder 1", false, "no SpriteRenderer, Image, Text or CanvasGroup"},
      {"value Slider 0.75", true, ""},
      {"value Slider 0.7", false, "value 0.75"},
      {"value Ball 1", false, "no Slider or ScrollBar"},
      {"text Canvas/Label Hello there", true, ""},
      {"text Canvas/Label Hello", false, "text \"Hello there\""},
      {"sprite Ball ball", true, ""},
      {"sprite Ball towel", false, "sprite \"ball\""},
      {"state Girl smile", true, ""},
      {"state Girl idle", false, "state \"smile\""},
      {"state Ball idle", false, "no Animator"},
      {"playing Fx", true, "playing"},
      {"playing Quiet", false, "not playing"},
      {"playing Ball", false, "no SoundSource or ParticleEffect"},
      {"enabled Group CanvasGroup", true, ""},
      {"enabled Group BoxArea", false, "BoxArea is disabled"},
      {"enabled Group Slider", false, "it has: CanvasGroup, BoxArea"},
      {"pref TotalCoins 12", true, ""},
      {"pref TotalCoins 12.0", false, "int 12"},
      {"pref TotalCoins 13", false, "int 12"},
      {"pref WinValue 0.3", true, ""},
      {"pref WinValue 0.30001", false, "float 0.3"},
      {"pref sceneName level 4", true, ""},
      {"pref sceneName level", false, "string \"level 4\""},
      {"pref zero 0", true, ""},
      {"pref missing 0", false, "no value stored under \"missing\""},
      {"scene nothing", false, "scene \"\""},
      {"log ad loaded", true, ""},
      {"log interstitial", false, "the last \"ad loaded: banner\""},
      {"url example.org", true, ""},
      {"quit", false, "no quit asked for"},
      {"nofaults", true, ""},
      {"fault anything", false, "no fault at all"},
  };
  for (auto& c : cases) {
    Condition cond;
    std::string error;
    ASSERT_TRUE(featherlight::parseCondition(c.cond, cond, error)) << c.cond << ": " << error;
    const auto r = featherlight::evaluate(cond, engine());
    EXPECT_EQ(r.holds, c.holds) << c.cond << " saw " << r.seen;
    // Also checked when the condition holds: a negated condition fails exactly then, and its
    // message still has to say what was there.
    EXPECT_NE(r.seen.find(c.seen), std::string::npos) << c.cond << " saw " << r.seen;
  }
}

TEST_F(Runner, ScaleRotationFillAndCountConditions) {
  auto& holder = make("Holder");
  holder.setLocalScale({2, 2, 1});
  // Parent and child both turn and scale, so local and world values differ: the world scale would
  // be (1, 3) and not (0.5, 1.5), and the angle -60 and not -90.
  holder.setLocalEuler({0, 0, 30});
  auto& towel = make("Towel", &holder);
  towel.setLocalScale({0.5f, 1.5f, 7});
  // The turns about x and y are there to show that the rotation condition looks at z alone.
  towel.setLocalEuler({10, 20, -90});
  auto& bar = make("Bar");
  bar.addComponent<platform::Image>().fillAmount = 0.25f;
  // Has neither an Image nor children, for the fill case without a picture and for the count of 0.
  make("Plain");
  auto& drops = make("Drops");
  make("D0", &drops);
  // Counts towards the 4 children but not towards the active ones, leaving D0 and D2.
  make("D1", &drops).setActive(false);
  make("D2", &drops);
  make("Gone", &drops).destroy();  // still a child until the frame ends, but on its way out
  auto& hidden = make("Hidden");
  hidden.setActive(false);
  make("H0", &hidden);  // its own flag is on: counted though its parent hides it

  struct Case {
    const char* cond;
    bool holds;
    const char* seen;
  } cases[] = {
      // Local scale, x and y only: the parent's scale and the child's z do not count.
      {"scale Holder/Towel 0.5 1.5", true, ""},
      {"scale Holder/Towel 1 3", false, "local scale (0.5, 1.5)"},
      {"scale Holder/Towel 0.5 1.52", false, ""},
      {"scale Holder/Towel 0.5 1.52 0.05", true, ""},
      {"scale Holder 2 2", true, ""},
      {"scale Nope 1 1", false, "no object at \"Nope\""},
      // Local rotation about z in degrees; whole turns apart are the same angle.
      {"rotation Holder/Towel -90", true, ""},
      {"rotation Holder/Towel 270", true, ""},
      {"rotation Holder/Towel -450", true, ""},
      {"rotation Holder/Towel -60", false, "rotation -90"},  // the world angle is not it
      {"rotation Holder/Towel 90", false, "rotation -90"},
      {"rotation Holder/Towel -89", false, ""},
      {"rotation Holder/Towel -89 1.5", true, ""},
      {"rotation Holder 30", true, ""},
      // An Image's fill amount.
      {"fill Bar 0.25", true, ""},
      {"fill Bar 0.3", false, "fill 0.25"},
      {"fill Bar 0.3 0.1", true, ""},
      {"fill Plain 1", false, "no Image on it"},
      // Children whose own flag is on, not those marked for destruction.
      {"count Drops 2", true, "2 active of 4 children (\"D0\", \"D2\")"},
      {"count Drops 3", false, "2 active of 4 children"},
      {"count Plain 0", true, "0 active of 0 children"},
      {"count Hidden 1", true, ""},
      {"not count Drops 0", true, ""},
      {"count Nope 0", false, "no object"},
  };
  for (auto& c : cases) {
    Condition cond;
    std::string error;
    ASSERT_TRUE(featherlight::parseCondition(c.cond, cond, error)) << c.cond << ": " << error;
    // Evaluated before any frame has run, which is what keeps the destroyed child in its parent's
    // list.
    const auto r = featherlight::evaluate(cond, engine());
    EXPECT_EQ(r.holds, c.holds) << c.cond << " saw " << r.seen;
    EXPECT_NE(r.seen.find(c.seen), std::string::npos) << c.cond << " saw " << r.seen;
  }
}

TEST_F(Runner, FaultConditionsCountAndQuoteTheFaultsCaught) {
  struct Case {
    const char* cond;
    bool holds;
    const char* seen;
  };
  // The same checker runs before and after faults are recorded, and evaluates against the engine
  // as it is at that moment.
  const auto check = [&](std::initializer_list<Case> cases) {
    for (auto& c : cases) {
      Condition cond;
      std::string error;
      ASSERT_TRUE(featherlight::parseCondition(c.cond, cond, error)) << c.cond << ": " << error;
      const auto r = featherlight::evaluate(cond, engine());
      EXPECT_EQ(r.holds, c.holds) << c.cond << " saw " << r.seen;
      EXPECT_NE(r.seen.find(c.seen), std::string::npos) << c.cond << " saw " << r.seen;
    }
  };
  // Before anything is recorded, nofaults and faults 0 must agree.
  check({{"nofaults", true, "no faults"}, {"faults 0", true, "0 fault(s)"}, {"faults 1", false, "0 fault(s)"}});
  // The report joins the two arguments with a colon and a blank. The fault cases below search
  // across that joint, so the separator is part of what scripts may rely on.
  engine().diagnostics().record("loading sequence LoadScene", "no scene load to release");
  engine().diagnostics().record("level3.towelHolder (level3)", "missing reference");
  check({
      {"nofaults", false, "2 fault(s), the first \"loading sequence LoadScene: no scene load to release\""},
      {"faults 2", true, ""},
      {"faults 1", false, "2 fault(s): \"loading sequence LoadScene: no scene load to release\", \"level3.towelHolder"},
      {"fault LoadScene: no scene load", true, ""},
      {"fault towelHolder (level3): missing", true, ""},
      {"fault LoadYourAsyncScene", false, "no fault contains it (2, the last"},
  });
}

TEST_F(Runner, UntilFollowsAScaleAndARotationTweenToTheirEnd) {
  auto& star = make("Star");
  star.setLocalEuler({0, 0, 170});
  // Both tweens last half a second and start together, so they end in the same frame.
  platform::TweenSetup half;
  half.time = 0.5f;
  engine().tweens().scaleTo(star, {3, 3, 1}, half);
  engine().tweens().rotateTo(star, {0, 0, -170}, half);  // the short way, over 180
  // 190 and -170 are the same angle, one whole turn apart. The second until already holds when the
  // first is done, so it should add no frames.
  EXPECT_EQ(play("expect not scale Star 3 3\nuntil 1 scale Star 3 3\nuntil 1 rotation Star 190\n"),
            ScenarioPlayer::Status::passed);
  // 0.5 s at 60 frames per second is 30 frames; one more or less is allowed for rounding in the
  // summed frame times.
  EXPECT_NEAR(player().framesPlayed(), 30, 1);
  // The tween is over by now, so the angle stays at -170 and the step has to run into its timeout.
  EXPECT_EQ(play("until 0.2 rotation Star 0\n"), ScenarioPlayer::Status::failed);
  EXPECT_NE(player().failure().seen.find("rotation -170"), std::string::npos) << player().failure().seen;
}

TEST_F(Runner, PersistentPrefixLooksOnlyAmongPersistentObjects) {
  auto& kept = make("Panel");
  make("Yes", &kept);
  // Moves Panel and its child out of the scene's own objects, which leaves the name Panel free for
  // a second object there.
  kept.dontDestroyOnLoad();
  make("Panel");  // a scene object of the same name, without the child
  Condition c;
  std::string error;
  ASSERT_TRUE(featherlight::parseCondition("exists Panel/Yes", c, error));
  // The scene's Panel has no Yes, so the search must go on to the persistent objects rather than
  // stop at the first name that matches.
  EXPECT_TRUE(featherlight::evaluate(c, engine()).holds);  // scene first, then persistent
  ASSERT_TRUE(featherlight::parseCondition("exists @persistent/Panel/Yes", c, error));
  EXPECT_TRUE(featherlight::evaluate(c, engine()).holds);
  ASSERT_TRUE(featherlight::parseCondition("exists @scene/Panel/Yes", c, error));
  // @scene rules out that second search, so the same path finds nothing.
  EXPECT_FALSE(featherlight::evaluate(c, engine()).holds);
  EXPECT_EQ(featherlight::resolvePath(engine(), "@persistent/Panel"), &kept);
}

// ---- Playing ---------------------------------------------------------------------------------

TEST_F(Runner, PressDragReleaseReachTheObjectThroughRealInput) {
  auto& tool = make("Tool");
  tool.setPosition({-2, 1, 0});
  // The box is what makes Tool something a press can hit. Target has none and serves merely as a
  // place to aim at.
  tool.addComponent<platform::BoxArea>().size = {1, 1};
  auto& probe = addProbe(tool);
  auto& target = make("Target");
  target.setPosition({3, -1, 0});
  EXPECT_EQ(play("press Tool\ndrag Target 10\nrelease\n"), ScenarioPlayer::Status::passed);
  EXPECT_EQ(probe.presses, 1);
  EXPECT_EQ(probe.releases, 1);
  EXPECT_EQ(probe.drags, 10);  // the press frame and the release frame are no drags
  // The final drag frame must arrive exactly at Target and not a step short of it.
  EXPECT_NEAR(probe.lastDragWorld.x, 3, 1e-3);
  EXPECT_NEAR(probe.lastDragWorld.y, -1, 1e-3);
  EXPECT_EQ(player().framesPlayed(), 12);  // press 1, drag 10, release 1
}

TEST_F(Runner, PressOnAnEmptySpotHitsNothingAndAMissingPathFails) {
  auto& tool = make("Tool");
  tool.addComponent<platform::BoxArea>().size = {1, 1};
  auto& probe = addProbe(tool);
  // Pressing where nothing lies is a valid step and passes; the probe shows that the press did not
  // reach Tool.
  EXPECT_EQ(play("press 4 4\nrelease\n"), ScenarioPlayer::Status::passed);
  EXPECT_EQ(probe.presses, 0);
  // A misspelt path, on the other hand, must stop the script, or a wrong name would look like a
  // harmless press on an empty spot.
  EXPECT_EQ(play("press Toool\n"), ScenarioPlayer::Status::failed);
  EXPECT_EQ(player().failure().line, 1);
  EXPECT_NE(player().failure().seen.find("no object at \"Toool\""), std::string::npos);
}

TEST_F(Runner, ClickAimsAtTheRectangleCentreAndRunsTheButton) {
  // A button whose pivot is its bottom-left corner, and a later element over that corner: a click
  // at the button's position would land on the other element.
  auto& canvas = make("Canvas");
  // At this scale 100 canvas units are one world unit. The 200 by 100 button with its pivot at the
  // corner thus has its centre at (1, 0.5), the point expected from aimPoint.
  canvas.setLocalScale({0.01f, 0.01f, 1});
  auto& button = make("Ok", &canvas);
  auto& rect = button.addComponent<platform::RectTransform>();
  rect.size = {200, 100};
  rect.pivot = {0, 0};
  button.addComponent<platform::Image>();
  auto& probe = addProbe(button);
  auto& b = button.addComponent<platform::Button>();
  // The target operation is given by names, not by a function pointer. Both must match the text
  // used in addProbe and in describe.
  platform::Binding bind;
  bind.target = &button;
  bind.className = "RunnerProbe";
  bind.op = "poke";
  b.onClick.push_back(bind);
  auto& other = make("Other", &canvas);
  auto& r2 = other.addComponent<platform::RectTransform>();
  r2.size = {100, 100};
  other.addComponent<platform::Image>();
  // Computed before the script runs, so a wrong aim shows up here as numbers and not just as a
  // button that did not react.
  const platform::Vec3 c = featherlight::aimPoint(button);
  EXPECT_NEAR(c.x, 1.0f, 1e-4);
  EXPECT_NEAR(c.y, 0.5f, 1e-4);
  EXPECT_EQ(play("click Canvas/Ok\nexpect nofaults\n"), ScenarioPlayer::Status::passed);
  EXPECT_EQ(probe.pokes, 1);
  // Rules out that poke ran while the pointer was really on the element lying over the corner.
  EXPECT_EQ(engine().pressedElement(), &button);
  // A click is two frames, one with the pointer down and one with it up.
  EXPECT_EQ(player().framesPlayed(), 2);
}

TEST_F(Runner, PointerMistakesStopTheScript) {
  struct Case {
    // The scripts share one engine. The second one stops with the pointer down, yet the third is
    // expected to get past its first press, so a new script must start with the pointer up.
    const char* script;
    int line;
    const char* what;
  } cases[] = {
      {"release\n", 1, "release while the pointer is up"},
      {"press 0 0\npress 1 1\n", 2, "press while the pointer is already down"},
      {"press 0 0\nclick 1 1\n", 2, "click while the pointer is already down"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(play(c.script), ScenarioPlayer::Status::failed) << c.script;
    EXPECT_EQ(player().failure().line, c.line) << c.script;
    EXPECT_NE(player().failure().what.find(c.what), std::string::npos) << player().failure().what;
  }
}

TEST_F(Runner, WaitsCountGameTimeAtTheFrameRate) {
  struct Case {
    const char* script;
    int fps;
    long long frames;
  } cases[] = {
      {"wait 1\n", 60, 60}, {"wait 1\n", 30, 30}, {"wait 0.5\nwait 0.5\n", 60, 60},
      {"frames 7\n", 60, 7}, {"frames 0\nwait 0\n", 60, 0}, {"wait 2\n", 25, 50},
  };
  for (auto& c : cases) {
    // The engine's clock runs on from case to case, so the difference is compared and not the time
    // itself.
    const double before = engine().time();
    EXPECT_EQ(play(c.script, c.fps), ScenarioPlayer::Status::passed) << c.script;
    // The step of 1/60 s is rounded, so sixty of them need not add up to exactly 1 s. The exact
    // frame count demands that a wait neither ends a frame early nor runs one over, also where two
    // waits follow each other.
    EXPECT_EQ(player().framesPlayed(), c.frames) << c.script << " at " << c.fps;
    EXPECT_NEAR(engine().time() - before, static_cast<double>(c.frames) / c.fps, 1e-4);
  }
}

TEST_F(Runner, UntilStopsAsSoonAsItHoldsAndFailsAtItsTimeout) {
  auto& lamp = make("Lamp");
  // Stays off for the whole test: the last two scripts need a condition that never comes true.
  lamp.setActive(false);
  // Something in the game switches the lamp on after half a second.
  auto& timer = make("Timer");
  // The tween moves Timer from 0 to 1 in half a second and does not touch Lamp.
  platform::TweenSetup t;
  t.time = 0.5f;
  engine().tweens().moveTo(timer, {1, 0, 0}, t);
  // The tight tolerance makes the condition hold at the end of the move and not just before it:
  // 0.5 s at 60 frames per second gives the 30 frames expected next.
  EXPECT_EQ(play("until near Timer 1 0 0.0001\n"), ScenarioPlayer::Status::passed);
  EXPECT_EQ(player().framesPlayed(), 30);

  EXPECT_EQ(play("frames 1\nuntil active Lamp\n"), ScenarioPlayer::Status::failed);
  // The frame from the first step counts as well, so the total is 601.
  EXPECT_EQ(player().framesPlayed(), 1 + 600);  // the default 10 s
  EXPECT_EQ(player().failure().line, 2);
  EXPECT_NE(player().failure().what.find("timed out after 10 s"), std::string::npos);
  EXPECT_NE(player().failure().seen.find("its own flag is off"), std::string::npos);

  EXPECT_EQ(play("until 0.25 active Lamp\n", 60), ScenarioPlayer::Status::failed);
  // 0.25 s at 60 frames per second is 15 frames; a timeout given in the script replaces the
  // default.
  EXPECT_EQ(player().framesPlayed(), 15);
}

TEST_F(Runner, WaitsGiveUpWhenTheGameIsPausedForGoodButNotInSlowMotion) {
  make("Lamp").setActive(false);
  // With a time scale of 0 frames still pass but game time does not, so a timeout in game time
  // would never arrive. A second limit counted in frame time has to end the step.
  engine().timeScale = 0;
  EXPECT_EQ(play("until 1 active Lamp\n", 10), ScenarioPlayer::Status::failed);
  EXPECT_NE(player().failure().what.find("timed out"), std::string::npos);
  EXPECT_NEAR(static_cast<double>(player().framesPlayed()), 600, 1);  // 60 s of frames at 10 per second
  // A wait has no condition to report, so its message names the stopped clock instead of a
  // timeout.
  EXPECT_EQ(play("wait 1\n", 10), ScenarioPlayer::Status::failed);
  EXPECT_NE(player().failure().what.find("game time stopped moving"), std::string::npos);
  // A tenth of the speed: 100 s of game time is 1000 s of frames, and the wait still ends.
  engine().timeScale = 0.1f;
  EXPECT_EQ(play("wait 100\n", 10), ScenarioPlayer::Status::passed);
  // 1000 s of frames at 10 per second. This is far beyond the 60 s limit above, so that limit must
  // apply to time standing still and not to the length of a step.
  EXPECT_NEAR(static_cast<double>(player().framesPlayed()), 10000, 1);
}

TEST_F(Runner, ExpectationFailureNamesLineSourceAndSeenValue) {
  make("Lamp").setActive(false);
  EXPECT_EQ(play("# lamp check\nframes 2\n\nexpect active Lamp\nframes 5\n"), ScenarioPlayer::Status::failed);
  // The two frames come from the step before the failed line; a check itself takes no frame.
  EXPECT_EQ(player().framesPlayed(), 2);  // stopped there: the rest never ran
  const std::string msg = player().failure().describe("lamp.txt");
  EXPECT_EQ(msg, "lamp.txt:4: expectation failed: expect active Lamp\n  seen: inactive (its own flag is off)");
}

TEST_F(Runner, SetprefStoresTheWrittenType) {
  // The values are read back twice, through the script's own pref condition and through the typed
  // getters, so an agreement between setpref and pref on a wrong type would still be noticed.
  EXPECT_EQ(play("setpref a int -4\nsetpref b float 0.125\nsetpref c string two words\n"
                 "expect pref a -4\nexpect pref b 0.125\nexpect pref c two words\n"),
            ScenarioPlayer::Status::passed);
  EXPECT_EQ(engine().prefs().getInt("a"), -4);
  // 0.125 has an exact binary form, so a plain comparison is enough.
  EXPECT_EQ(engine().prefs().getFloat("b"), 0.125f);
  EXPECT_EQ(engine().prefs().getString("c"), "two words");
  EXPECT_EQ(engine().prefs().getInt("b"), 0);  // a float, not an int
}

TEST_F(Runner, BackKeyAndProgressLines) {
  std::vector<std::string> lines;
  auto script = parseOk("frames 1\n\nback\nexpect nofaults\n");
  // Built by hand and not through play(), because the callback must be in place before the first
  // beforeFrame.
  ScenarioPlayer p(engine(), script);
  p.onStep = [&](const Step& s) { lines.push_back(featherlight::progressLine(s)); };
  bool sawBack = false;
  while (p.beforeFrame()) {
    engine().frame(1.0f / 60);
    // The flag describes a single frame, so it is sampled after each one and remembered once seen.
    sawBack = sawBack || engine().input().backPressedThisFrame();
  }
  EXPECT_TRUE(sawBack);
  EXPECT_EQ(lines, (std::vector<std::string>{"1: frames 1", "3: back", "4: expect nofaults"}));
}

TEST_F(Runner, SceneLineThatCannotLoadIsAnError) {
  // A scene that cannot load gives error and not failed. The executable turns that difference into
  // exit code 2 instead of 1.
  EXPECT_EQ(play("scene NoSuchScene\nframes 1\n"), ScenarioPlayer::Status::error);
  EXPECT_EQ(player().failure().line, 1);
  EXPECT_NE(player().failure().seen.find("NoSuchScene"), std::string::npos);
}

// ---- The executable --------------------------------------------------------------------------

TEST_F(Runner, BadCommandLinesExitTwoWithUsage) {
  struct Case {
    // Passed to the real program one by one. In the row with --scene followed by --fps, the second
    // option must not be swallowed as the scene's name.
    std::vector<std::string> args;
    // Must appear on stderr next to the usage text. The commands are refused before any run, so
    // the scene A need not exist.
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--headless", "--scene"}, "--scene needs a value"},
      {{"--headless", "--scene", "--fps", "30"}, "--scene needs a value"},
      {{"--headless", "--scene", "A", "--fps", "fast"}, "--fps needs a whole number"},
      {{"--headless", "--scene", "A", "--fps", "0"}, "--fps needs a whole number"},
      {{"--headless", "--scene", "A", "--fps", "-5"}, "--fps needs a whole number"},
      {{"--headless", "--scene", "A", "--fps", "60.5"}, "--fps needs a whole number"},
      {{"--headless", "--scene", "A", "--seed", "x1"}, "--seed needs a whole number"},
      {{"--headless", "--scene", "A", "--seed", "-1"}, "--seed needs a whole number"},
      {{"--headless", "--scene", "A", "--seed", "99999999999999999999999"}, "--seed needs a whole number"},
      {{"--headless", "--scene", "A", "--seconds", "0"}, "--seconds needs"},
      {{"--headless", "--scene", "A", "--scene", "B"}, "--scene given twice"},
      {{"--headless", "--scene", "A", "--script", "s.txt", "--seconds", "3"}, "--seconds is the run time without"},
      {{"--headless", "--scene", "A", "--after", "1"}, "--after does not go with --headless"},
      {{"--headless"}, "--headless needs --scene NAME"},
      {{"--demo", "--autoplay"}, "separate modes"},
      {{"--demo", "--scene", "A"}, "--scene does not go with --demo"},
      {{"--screenshot", "x.png", "--headless"}, "does not go with --headless"},
      {{"--screenshot", "x.png", "--after", "soon"}, "--after needs a number"},
      {{"--dump", "x.json"}, "--dump does not go with the window"},
      {{"--autoplay", "--script", "x.txt"}, "--script does not go with --autoplay"},
      {{"--headless", "--scene", "A", "--size", "1920"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "1920X1080"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "1920x"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "x1080"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "1280x-720"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "99999x720"}, "--size needs WIDTHxHEIGHT"},
      {{"--headless", "--scene", "A", "--size", "1280x720x2"}, "--size needs WIDTHxHEIGHT"},
      {{"--demo", "--size", "1280x720"}, "--size does not go with --demo"},
  };
  for (auto& c : cases) {
    const Exe r = runExe(c.args);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.code, 2) << shown << r.err;
    // The message is checked besides the code, because code 2 alone would also fit a missing scene
    // or script.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << " said: " << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << shown;
  }
  // Asking for help is no mistake: the exit code is 0 and the text goes to stdout, while the
  // refusals above use stderr.
  const Exe help = runExe({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless --scene NAME"), std::string::npos);
}

TEST_F(Runner, ScriptParseErrorsExitTwoWithFileAndLine) {
  const fs::path d = freshDir("");
  writeFile(d / "bad.txt", "frames 1\nwait forever\nexpect active\n");
  // The folder holds no scene called Whatever, so the script's errors have to come out regardless
  // of whether the scene could be loaded.
  const Exe r = runExe({"--headless", "--scene", "Whatever", "--script", (d / "bad.txt").string(), "--assets",
                        d.string(), "--data-dir", d.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find((d / "bad.txt").string() + ":2: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((d / "bad.txt").string() + ":3: "), std::string::npos) << r.err;
  // A script that is not there is a usage problem with code 2, the same as one that cannot be
  // parsed.
  const Exe missing = runExe({"--headless", "--scene", "Whatever", "--script", (d / "none.txt").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("cannot read the script file"), std::string::npos) << missing.err;
  fs::remove_all(d);
}

TEST_F(Runner, SizeSetsTheScreenTheDumpDescribes) {
  // The main menu as a 4:3 tablet and a 21:9 phone see it: the sound button stays in the top
  // right corner of the safe area, the background covers the screen.
  const fs::path d = freshDir("-size");
  // Only the first element spells out std::pair; the loop takes the type of the other two from it.
  for (auto [w, h] : {std::pair{1600, 1200}, {2520, 1080}, {1280, 720}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(size);
    const fs::path dump = d / (size + ".json");
    // No asset folder is given, so the program uses its default one and the game's own MainScene.
    std::vector<std::string> args = {"--headless", "--scene", "MainScene", "--seconds", "0.5", "--dump", dump.string(),
                                     "--data-dir", d.string()};
    if (size != "1280x720") args.insert(args.end(), {"--size", size});  // 1280x720 is the default
    const Exe r = runExe(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(readFile(dump));
    EXPECT_EQ(j["screen"]["size"], nlohmann::json::array({w, h}));
    const auto& safe = j["screen"]["safeArea"];
    // Whatever the screen's shape, the design area keeps 16:9; the check divides its width by its
    // height.
    const auto& design = j["screen"]["designArea"];
    EXPECT_NEAR(design[2].get<double>() / design[3].get<double>(), 16.0 / 9, 1e-3);
    std::map<std::string, nlohmann::json> byPath;
    // Indexed by path so that the checks below can name objects directly.
    for (auto& o : j["objects"]) byPath[o["path"]] = o;
    const auto& sound = byPath["Canvas/SoundButton"]["rect"];
    // Looking up an unknown path makes an empty entry whose rect is null, so this also catches a
    // sound button missing from the dump.
    ASSERT_TRUE(sound.is_array());
    // Rectangles are stored as x, y, width and height, so the right edge is the sum of the first
    // and third number.
    const double right = safe[0].get<double>() + safe[2].get<double>();
    EXPECT_LE(sound[0].get<double>() + sound[2].get<double>(), right + 0.5);
    // The button's right edge may lie at most 15 percent of the screen height inside the safe
    // area: on 1600 by 1200 that is 180 pixels. Together with the check before, it pins the button
    // to the edge.
    EXPECT_GT(sound[0].get<double>() + sound[2].get<double>(), right - 0.15 * h);
    EXPECT_GE(sound[1].get<double>(), safe[1].get<double>() - 0.5);
    // Small y values are at the top, so this and the line before it do the same for the upper
    // edge.
    EXPECT_LT(sound[1].get<double>(), safe[1].get<double>() + 0.15 * h);
    const auto& bg = byPath["Background"]["bounds"];
    ASSERT_TRUE(bg.is_array());
    EXPECT_LE(bg[0].get<double>(), 0);
    EXPECT_LE(bg[1].get<double>(), 0);
    // The background starts at or before 0 and ends at or after the screen's size on both axes, so
    // no strip stays uncovered.
    EXPECT_GE(bg[0].get<double>() + bg[2].get<double>(), w);
    EXPECT_GE(bg[1].get<double>() + bg[3].get<double>(), h);
    EXPECT_TRUE(byPath["Main Camera"]["rect"].is_null());
  }
  fs::remove_all(d);
}

TEST_F(Runner, MissingSceneExitsTwoNamingIt) {
  const fs::path d = freshDir("");
  // The asset folder exists but is empty, so the failure can come only from the missing scene.
  const Exe r = runExe({"--headless", "--scene", "Nowhere", "--assets", d.string(), "--data-dir", d.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("no scene named \"Nowhere\""), std::string::npos) << r.err;
  fs::remove_all(d);
}

TEST_F(Runner, DemoRunsFourSecondsAtTheGivenRateAndDumps) {
  const fs::path d = freshDir("");
  struct Case {
    int fps;
    // Four seconds at the given rate: 60 frames per second make 240 frames, and 25 make 100.
    long long frames;
  } cases[] = {{60, 240}, {30, 120}, {25, 100}};
  for (auto [fps, frames] : cases) {
    // The dump goes to the same file in each round, so a later run has to replace the earlier
    // content.
    const Exe r = runExe({"--demo", "--fps", std::to_string(fps), "--dump", (d / "demo.json").string(), "--data-dir",
                          d.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Nine reports: at 0, 0.5, ..., 4 s.
    size_t reports = 0;
    // Counts how often t= occurs, starting each search one character after the last hit. Nothing
    // else in the output may contain that text.
    for (size_t at = r.out.find("t="); at != std::string::npos; at = r.out.find("t=", at + 1)) ++reports;
    EXPECT_EQ(reports, 9u) << r.out;
    const auto j = nlohmann::json::parse(readFile(d / "demo.json"));
    EXPECT_EQ(j["frame"], frames) << fps;
    // However the time is divided into frames, the demo ends at 4 s; the small allowance covers
    // summed rounding.
    EXPECT_NEAR(j["time"].get<double>(), 4.0, 1e-3);
  }
  fs::remove_all(d);
}

// ---- The executable on the fixture scenes ------------------------------------------------------

namespace {

// parent_path drops the last component of the asset folder, so the macro must name it without a
// trailing slash; with one, only the slash would go and the fixtures would be looked for inside
// the assets.
const fs::path kFixture = fs::path(FEATHERLIGHT_SOURCE_ASSETS).parent_path() / "tests" / "fixtures" / "runner";

/// Runs `featherlight --headless` on the fixture folder with a fresh data folder.
Exe headless(const fs::path& data, std::vector<std::string> args) {
  // args is a copy, so the caller's list stays as it was. Callers leave out the asset and data
  // folders, which are added below.
  args.insert(args.begin(), "--headless");
  for (const std::string& a : {std::string("--assets"), kFixture.string(), std::string("--data-dir"), data.string()})
    args.push_back(a);
  return runExe(args);
}

}  // namespace

TEST_F(Runner, FixturePlaythroughPasses) {
  const fs::path d = freshDir("");
  // The script comes from the fixtures, while whatever it stores goes to the fresh folder.
  const Exe r = headless(d, {"--scene", "Playground", "--script", (kFixture / "scripts" / "pass.txt").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  // The word is looked for on stdout, since an exit code of 0 alone would not show that the script
  // was played.
  EXPECT_NE(r.out.find("passed"), std::string::npos) << r.out;
  // The script's setpref went to prefs.json in the data folder, not the user's.
  EXPECT_NE(readFile(d / "prefs.json").find("\"bgsound\""), std::string::npos);
  fs::remove_all(d);
}

TEST_F(Runner, FailingScriptsExitWithTheLineAndWhatWasSeen) {
  struct Case {
    const char* script;
    // 1 means the script ran and something was not as asked: a failed check, a timeout or an
    // object that is not there. 2 means that a scene could not be loaded.
    int code;
    // Several parts for each case, so both the place in the script and the observed value are
    // covered.
    std::vector<std::string> said;  // parts of the message on stderr
  } cases[] = {
      {"frames 3\nexpect active Canvas/Hidden\nframes 1\n", 1,
       {"s.txt:2: expectation failed: expect active Canvas/Hidden", "seen: inactive (its own flag is off)"}},
      {"expect text Canvas/Title Goodbye\n", 1, {"s.txt:1: expectation failed", "seen: text \"Hello there\""}},
      {"expect pref bgsound 1\n", 1, {"seen: no value stored under \"bgsound\""}},
      {"# waits for nothing\nuntil 0.5 near Ball 9 9\n", 1, {"s.txt:2: timed out after 0.5 s", "seen: at ("}},
      {"press Nowhere\n", 1, {"s.txt:1: no object to point at", "no object at \"Nowhere\" in scene \"Playground\""}},
      {"expect not exists @persistent/ExitPanel\n", 1, {"s.txt:1:"}},
      {"frames 1\nscene Broken\n", 2, {"s.txt:2: scene \"Broken\" failed to load", "unknown component or class \"NoSuchComponent\""}},
      {"scene Elsewhere\n", 2, {"s.txt:1: scene \"Elsewhere\" failed to load", "no scene named \"Elsewhere\""}},
  };
  for (auto& c : cases) {
    // A new folder each time, so preferences stored by one case cannot reach the next. The bgsound
    // case depends on finding no stored value.
    const fs::path d = freshDir("");
    writeFile(d / "s.txt", c.script);
    const Exe r = headless(d, {"--scene", "Playground", "--script", (d / "s.txt").string()});
    EXPECT_EQ(r.code, c.code) << c.script << r.err;
    for (auto& part : c.said) EXPECT_NE(r.err.find(part), std::string::npos) << c.script << " said: " << r.err;
    fs::remove_all(d);
  }
}

TEST_F(Runner, BrokenSceneExitsTwoWithTheLoadersErrors) {
  const fs::path d = freshDir("");
  const Exe r = headless(d, {"--scene", "Broken"});
  EXPECT_EQ(r.code, 2);
  // The error has to lead to the spot: scene file, object, then component.
  EXPECT_NE(r.err.find("scenes/Broken.json: Thing: NoSuchComponent: unknown component"), std::string::npos) << r.err;
  fs::remove_all(d);
}

TEST_F(Runner, ScriptThatStartsWithASceneNeedsNoSceneFlag) {
  const fs::path d = freshDir("");
  // The scene step at the top supplies what the flag otherwise would.
  writeFile(d / "s.txt", "scene Second\nexpect active Marker\n");
  EXPECT_EQ(headless(d, {"--script", (d / "s.txt").string()}).code, 0);
  // Without a scene step at the start there is nothing to load, so the run is refused before the
  // check is tried.
  writeFile(d / "t.txt", "expect active Marker\n");
  const Exe r = headless(d, {"--script", (d / "t.txt").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--headless needs --scene NAME"), std::string::npos);
  fs::remove_all(d);
}

TEST_F(Runner, FpsSetsTheFrameLengthOfScriptsAndTimedRuns) {
  const fs::path d = freshDir("");
  writeFile(d / "s.txt", "wait 1\n");
  struct Case {
    std::vector<std::string> args;
    // One second of waiting gives as many frames as the rate says. The rows without a flag pin
    // down the defaults of 60 frames per second and 2 s; 0.5 s at 20 gives 10.
    long long frames;
  } cases[] = {
      {{"--script", (d / "s.txt").string()}, 60},
      {{"--script", (d / "s.txt").string(), "--fps", "30"}, 30},
      {{"--script", (d / "s.txt").string(), "--fps", "120"}, 120},
      {{}, 120},  // 2 s without a script
      {{"--seconds", "0.5", "--fps", "20"}, 10},
  };
  for (auto& c : cases) {
    // A copy, as c refers to the table and the options added below belong to this run alone.
    auto args = c.args;
    for (const std::string& a : {std::string("--scene"), std::string("Playground"), std::string("--dump"), (d / "d.json").string()})
      args.push_back(a);
    const Exe r = headless(d, args);
    ASSERT_EQ(r.code, 0) << r.err;
    // The count comes from the engine's own dump, so it shows the frames really run and not what
    // the command line asked for.
    EXPECT_EQ(nlohmann::json::parse(readFile(d / "d.json"))["frame"], c.frames);
  }
  fs::remove_all(d);
}

TEST_F(Runner, DumpListsEveryObjectWithItsState) {
  const fs::path d = freshDir("");
  const Exe r = headless(d, {"--scene", "Playground", "--seconds", "0.5", "--dump", (d / "d.json").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(readFile(d / "d.json"));
  EXPECT_EQ(j["scene"], "Playground");
  // Half a second at the default 60 frames per second.
  EXPECT_EQ(j["frame"], 30);
  std::map<std::string, nlohmann::json> byPath;
  for (auto& o : j["objects"]) byPath[o["path"].get<std::string>()] = o;
  for (const char* path : {"Main Camera", "Ball", "Canvas", "Canvas/Title", "Canvas/Progress", "Canvas/Hidden",
                           "Canvas/Hidden/Inside", "ExitPanel", "ExitPanel/Panel", "ExitPanel/Panel/No",
                           "ExitPanel/Panel/Yes", "ExitPanel/Music"})
    EXPECT_TRUE(byPath.count(path)) << path;
  // Together with the list above this shows that the dump holds these twelve paths and no others.
  EXPECT_EQ(byPath.size(), 12u);

  const auto& ball = byPath["Ball"];
  EXPECT_EQ(ball["name"], "Ball");
  EXPECT_EQ(ball["sprite"], "ball");
  // The expected alpha is a step of an 8-bit colour, 128 of 255 or about 0.502, and therefore not
  // exactly one half.
  EXPECT_NEAR(ball["alpha"].get<double>(), 128.0 / 255, 1e-6);
  EXPECT_EQ(ball["persistent"], false);
  // Half way through its 1 s move from (1, 2) to (3, 2).
  EXPECT_NEAR(ball["local"]["position"][0].get<double>(), 2, 1e-3);
  EXPECT_EQ(ball["components"], nlohmann::json::array({"SpriteRenderer"}));
  ASSERT_EQ(ball["behaviours"].size(), 1u);
  // Behaviours are listed apart from components, with whether they are enabled and live, so
  // MoveHelperGen must not turn up in the list checked before.
  EXPECT_EQ(ball["behaviours"][0], (nlohmann::json{{"class", "MoveHelperGen"}, {"enabled", true}, {"live", true}}));

  // Own and effective activity differ under an inactive parent.
  EXPECT_EQ(byPath["Canvas/Hidden/Inside"]["activeSelf"], true);
  EXPECT_EQ(byPath["Canvas/Hidden/Inside"]["activeInHierarchy"], false);
  // Local and world transforms through a scaled, moved parent.
  const auto& no = byPath["ExitPanel/Panel/No"];
  EXPECT_EQ(no["persistent"], true);
  EXPECT_NEAR(no["local"]["position"][0].get<double>(), -150, 1e-4);
  // The parent's scale of 0.01 turns the local -150 into -1.5, so the 1698.5 expected here puts
  // the parent at x = 1700.
  EXPECT_NEAR(no["world"]["position"][0].get<double>(), 1698.5, 1e-3);
  EXPECT_NEAR(no["world"]["scale"][0].get<double>(), 0.01, 1e-6);
  EXPECT_EQ(no["sprite"], "");            // an Image without a picture
  EXPECT_TRUE(byPath["Canvas"]["sprite"].is_null());  // nothing that shows one
  EXPECT_TRUE(j["faults"].is_array());
  EXPECT_TRUE(j["log"].is_array());

  // A dump that cannot be written is an error, not a silent pass.
  const Exe bad = headless(d, {"--scene", "Playground", "--seconds", "0.1", "--dump", (d / "no" / "d.json").string()});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("cannot write the dump file"), std::string::npos) << bad.err;
  fs::remove_all(d);
}

TEST_F(Runner, AutoplayHeadlessPlaysEveryPlaythroughAndSums) {
  struct Case {
    // Written as files into the playthroughs folder; the name without its ending is what the
    // output shows in brackets and after PASS or FAIL.
    std::vector<std::pair<std::string, std::string>> playthroughs;  // file name, text
    // The worst result decides: 0 when all pass, 1 when one fails, 2 when one is broken or there
    // is none at all. A failure must not keep the later playthroughs from running.
    int code;
    std::vector<std::string> said;  // parts of stdout
  } cases[] = {
      {{{"a.txt", "scene Playground\nback\nexpect local ExitPanel/Panel 0 0 0\n"},
        {"b.txt", "scene Second\nframes 2\nexpect active Marker\n"}},
       0,
       {"[a] 1: scene Playground", "[a] 2: back", "PASS a", "[b] 3: expect active Marker", "PASS b",
        "autoplay: 2 passed, 0 failed, 0 broken, of 2 playthroughs"}},
      {{{"a.txt", "scene Playground\nexpect active Canvas/Hidden\n"}, {"b.txt", "scene Second\n"}},
       1,
       {"FAIL a", "a.txt:2: expectation failed", "PASS b", "1 passed, 1 failed"}},
      // Each playthrough starts from empty preferences, whatever the one before stored.
      {{{"a.txt", "scene Second\nsetpref leak int 5\nframes 1\n"}, {"b.txt", "scene Second\nexpect not pref leak 5\n"}},
       0,
       {"PASS a", "PASS b"}},
      {{{"a.txt", "scene Playground\nwiggle\n"}, {"b.txt", "scene Broken\n"}}, 2, {"BROKEN a", "BROKEN b", "0 passed, 0 failed, 2 broken"}},
      {{}, 2, {}},
  };
  for (auto& c : cases) {
    const fs::path d = freshDir("");
    fs::create_directories(d / "assets");
    // Copying a folder without options takes the files directly in it but not its subfolders,
    // which is enough as long as the fixture folders stay flat.
    fs::copy(kFixture / "scenes", d / "assets" / "scenes");
    fs::copy(kFixture / "sprites", d / "assets" / "sprites");
    // With an empty list the playthroughs folder is never made, so the last case also covers a
    // folder that does not exist.
    for (auto& [name, text] : c.playthroughs) writeFile(d / "assets" / "playthroughs" / name, text);
    // The assets are a private copy, because the scripts to play are found inside that folder and
    // the shared fixtures should not change.
    const Exe r = runExe({"--autoplay", "--headless", "--assets", (d / "assets").string(), "--data-dir", (d / "data").string()});
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    for (auto& part : c.said) EXPECT_NE(r.out.find(part), std::string::npos) << part << " not in:\n" << r.out;
    // Having nothing to play must count as an error, or a wrong asset folder would look like a
    // clean run.
    if (c.playthroughs.empty()) {
      EXPECT_NE(r.err.find("no playthrough scripts"), std::string::npos) << r.err;
    }
    fs::remove_all(d);
  }
}
