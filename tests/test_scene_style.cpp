// The scene style and scene_format: the layout it gives, that it keeps every comment, key and
// spelling, that it is stable, and what --check tells about a file out of style.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "tools/scene_style.h"

#ifndef FEATHERLIGHT_SOURCE_ASSETS
#error "FEATHERLIGHT_SOURCE_ASSETS must name the source tree's asset folder"
#endif

namespace fs = std::filesystem;

namespace {

// Runs the formatter on text that should be accepted and hands back the result. A refusal is
// recorded with its line, column and reason, but EXPECT_TRUE doesn't stop the test, so the caller
// still goes on to its own comparison with whatever text came back.
std::string formatted(const std::string& in) {
  const scenestyle::Formatted r = scenestyle::format(in);
  EXPECT_TRUE(r.ok) << r.line << ":" << r.column << ": " << r.error;
  return r.text;
}

// Binary mode keeps the bytes as they are on disk, so comparisons also see line endings. A file
// that can't be opened reads as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The last argument makes the parser skip comments, and the one before it makes bad JSON throw.
// The ordered type makes key order count in a comparison; comments and the spelling of numbers
// don't, so other tests cover those.
nlohmann::ordered_json parsed(const std::string& text) { return nlohmann::ordered_json::parse(text, nullptr, true, true); }

struct LayoutCase {
  // An empty `out` means no exact text is compared, only that the result is a single line.
  const char* name;
  std::string in, out;
};

// With its quotes it takes 92 columns, so a list holding it and "bbbbbbbb" needs 1 + 92 + 2 + 10 +
// 1 = 106 and has to break at a width of 100.
const std::string kLong(90, 'x');  // a string that fills a line on its own

TEST(SceneStyle, LaysOutShortValuesOnOneLineAndBreaksLongOnes) {
  const LayoutCase cases[] = {
      {"short object and list stay on one line", R"({"a":1,"b":[1,2],"c":{}})",
       "{\"a\": 1, \"b\": [1, 2], \"c\": {}}\n"},
      {"a long object breaks one member a line, its short members stay whole",
       R"({"name": "A", "components": {"Image": {"sprite": ")" + kLong + R"("}, "Rotate": {"speed": 1}}})",
       "{\n  \"name\": \"A\",\n  \"components\": {\n    \"Image\": {\n      \"sprite\": \"" + kLong +
           "\"\n    },\n    \"Rotate\": {\"speed\": 1}\n  }\n}\n"},
      {"a short number list never breaks, even past the width",
       "{\"" + kLong + "\": [10000, 20000, 30000]}", "{\n  \"" + kLong + "\": [10000, 20000, 30000]\n}\n"},
      {"a long list of strings breaks", "[\"" + kLong + "\", \"bbbbbbbb\"]", "[\n  \"" + kLong + "\",\n  \"bbbbbbbb\"\n]\n"},
      {"numbers and strings keep their spelling, keys their order",
       R"({"z": 4.0, "a": 1e3, "m": -0.50, "s": "\u00e9\/"})", "{\"z\": 4.0, \"a\": 1e3, \"m\": -0.50, \"s\": \"\\u00e9\\/\"}\n"},
      {"width counts characters, not bytes", "[\"" + std::string(40, 'a') + "\", \"" + [] {
         // Each pass adds one character of two UTF-8 bytes. The whole list is 93 columns but 138
         // bytes, so a count of bytes would wrongly break it.
         std::string s;
         for (int i = 0; i < 45; ++i) s += "\xC3\xA9";
         return s;
       }() + "\"]",
       ""},  // checked below: fits in 100 columns although it is more than 100 bytes
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = formatted(c.in);
    // For the case with no expected text, the first newline must also be the last character.
    if (!c.out.empty()) EXPECT_EQ(out, c.out);
    else EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  }
}

TEST(SceneStyle, KeepsEveryComment) {
  const std::string in =
      "// head comment\n"
      "\n"
      "{\n"
      "  // before a\n"
      "  \"a\": 1, // after a\n"
      "\n"
      "  /* before b */\n"
      "  \"b\": [1, /* inside */ 2],\n"
      "  \"c\": \"x\"\n"
      "  // closing c\n"
      "}\n"
      "// tail comment\n";
  // The comment inside the list forces it open although it is short, and stays behind the comma it
  // followed. The blank line before b is kept as well.
  const std::string want =
      "// head comment\n"
      "\n"
      "{\n"
      "  // before a\n"
      "  \"a\": 1, // after a\n"
      "\n"
      "  /* before b */\n"
      "  \"b\": [\n"
      "    1, /* inside */\n"
      "    2\n"
      "  ],\n"
      "  \"c\": \"x\"\n"
      "  // closing c\n"
      "}\n"
      "// tail comment\n";
  EXPECT_EQ(formatted(in), want);
  // Text already in style must come out unchanged.
  EXPECT_EQ(formatted(want), want);
}

// Every shipped scene and template file, and the loader's fixtures (written by hand, in no
// particular layout): formatting keeps what the file means and a second pass changes nothing.
TEST(SceneStyle, RoundTripsAndIsStableOnEveryFileWeHave) {
  const fs::path assets = FEATHERLIGHT_SOURCE_ASSETS;
  std::vector<fs::path> files;
  // The folders are not searched recursively, and one that doesn't exist throws, which fails the
  // test.
  for (const fs::path& dir : {assets / "scenes", assets / "prefabs", assets.parent_path() / "tests" / "fixtures" / "scene_loader" / "scenes",
                              assets.parent_path() / "tests" / "fixtures" / "scene_loader" / "prefabs"})
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
  // Without a minimum count, the loop below could pass having checked next to nothing.
  ASSERT_GT(files.size(), 8u);
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    const std::string text = readFile(f);
    const std::string once = formatted(text);
    EXPECT_EQ(parsed(once), parsed(text));
    EXPECT_EQ(formatted(once), once);
  }
}

TEST(SceneStyle, RefusesWhatTheLoaderCannotReadAndSaysWhere) {
  struct Case {
    const char* name;
    const char* in;
    int line;
    // Part of the expected message. An empty string is found in any message, so those cases check
    // only the line.
    const char* says;
  };
  const Case cases[] = {
      {"trailing comma", "{\n  \"a\": 1,\n}\n", 3, "unexpected '}'"},
      {"unclosed string", "{\n  \"a\": \"x\n}\n", 2, ""},
      {"two values", "{}\n{}\n", 2, ""},
      {"bare word", "{\"a\": yes}", 1, ""},
      {"unclosed comment", "{}\n/* never closed\n", 3, "missing closing"},  // where the file ends
      {"empty file", "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const scenestyle::Formatted r = scenestyle::format(c.in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    // A refusal gives no partial text that could be written over the file.
    EXPECT_TRUE(r.text.empty());
  }
}

// Lines count from 1, and 0 means the texts are equal. When one text is just the start of the
// other, the answer is the last line of the shorter one: 2 in both cases below.
TEST(SceneStyle, FirstDifferentLine) {
  EXPECT_EQ(scenestyle::firstDifferentLine("a\nb\n", "a\nb\n"), 0);
  EXPECT_EQ(scenestyle::firstDifferentLine("a\nb\nc\n", "a\nB\nc\n"), 2);
  EXPECT_EQ(scenestyle::firstDifferentLine("a\nb", "a\nb\n"), 2);    // a missing final newline
  EXPECT_EQ(scenestyle::firstDifferentLine("a\nb\n", "a\nb\nc\n"), 2);  // more after the last line
}

// Runs the command in-process on files in a scratch folder. The process id and test name in the
// folder's name keep tests running at the same time apart.
class SceneFormatCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("scene_style_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Both streams are emptied first, so the checks after a run see only that run's output. Returns
  // the exit code.
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return scenestyle::run(args, out_, err_);
  }
  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(SceneFormatCommand, CheckNamesTheFileAndLineAndChangesNothing) {
  const std::string good = "// ok\n{\"objects\": []}\n";
  const std::string bad = "// ok\n{\n  \"objects\": [\n  {\"name\":\"A\"}]\n}\n";
  const fs::path g = write("good.json", good), b = write("bad.json", bad);
  EXPECT_EQ(run({"--check", g.string()}), 0);
  EXPECT_EQ(out_.str(), "");
  // One file out of style makes the exit code 1, and the good file still goes unmentioned.
  EXPECT_EQ(run({"--check", g.string(), b.string()}), 1);
  EXPECT_EQ(out_.str(), b.string() + ":2: not in the scene style\n");
  EXPECT_EQ(readFile(b), bad);
}

TEST_F(SceneFormatCommand, RewritesInPlaceAndReportsFilesItCannotRead) {
  const fs::path b = write("bad.json", "{\"objects\":[ ]}");
  const fs::path broken = write("broken.json", "{\n\"objects\": [,]}\n");
  // The good input comes first, then one that doesn't parse, then one that doesn't exist. The
  // checks below show that a failure neither undoes the rewrite nor hides the later error, and the
  // exit code is 2.
  EXPECT_EQ(run({b.string(), broken.string(), (dir_ / "missing.json").string()}), 2);
  EXPECT_EQ(readFile(b), "{\"objects\": []}\n");
  EXPECT_EQ(readFile(broken), "{\n\"objects\": [,]}\n");  // never rewritten
  EXPECT_NE(err_.str().find(broken.string() + ":2:"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("missing.json: cannot read the file"), std::string::npos) << err_.str();
  // The rewrite must leave no temporary file beside the scene.
  EXPECT_FALSE(fs::exists(dir_ / "bad.json.scene_format.tmp"));
  EXPECT_EQ(run({"--check", b.string()}), 0);
}

TEST_F(SceneFormatCommand, RefusesABadCommandLine) {
  // A bad command line gives 2, as unreadable files do, with its message on the error stream. Help
  // is a success and goes to normal output.
  EXPECT_EQ(run({}), 2);
  EXPECT_NE(err_.str().find("no files given"), std::string::npos);
  EXPECT_EQ(run({"--chek", "a.json"}), 2);
  EXPECT_NE(err_.str().find("unknown option --chek"), std::string::npos);
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out_.str().find("usage: scene_format"), std::string::npos);
}

}  // namespace
