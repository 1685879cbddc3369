/*
 * Checks a key-value store for int, float and string settings kept in one JSON file. A typical
 * test sets values, flushes, then builds a second store on the same path, so that what it reads
 * comes from the disk and not from memory. The fixture supplies the folder, and a variant over the
 * three value types lets one table drive setters and getters. Later tests block the path, kill a
 * writing child process, or record fsync and rename calls through a global pointer that must be
 * null again before the recording list goes away.
 */
#include "platform/prefs.h"

#include "file_bytes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

#ifndef FEATHERLIGHT_TEST_HELPERS
#error "FEATHERLIGHT_TEST_HELPERS must name the folder holding the test helper programs"
#endif

// POSIX leaves this declaration to the program. spawnWriter passes it on so that the child runs
// with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Value = std::variant<int, float, std::string>;

// Floats are compared by representation because == is too weak here: 0.0f == -0.0f is true
// although the bits are 0 and 2147483648, and a NaN never equals itself.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// += appends characters without a separator, where / would start a new component: prefs.json with
// .tmp becomes prefs.json.tmp in the same folder.
fs::path withSuffix(fs::path p, const std::string& suffix) { return p += suffix; }

// A set makes the result independent of the order in which the folder is listed. Subfolders are
// named but not entered, and a missing folder throws.
std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

bool anyMentions(const std::vector<std::string>& messages, const std::string& text) {
  for (const auto& m : messages)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

std::string describe(const Value& v) {
  // get_if yields null when the variant holds another type, so the first branch that matches
  // decides the wording.
  if (auto* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  // The bits are printed as well because to_string gives six decimals: 1e-40f would show as
  // 0.000000, the same as zero.
  if (auto* f = std::get_if<float>(&v)) return "float " + std::to_string(*f) + " bits " + std::to_string(bits(*f));
  // Dumping as JSON makes line breaks and NUL bytes visible in a failure message. dump() throws on
  // invalid UTF-8, so values and keys that go through expectHolds have to be valid UTF-8.
  return "string " + json(std::get<std::string>(v)).dump();
}

// Picks the setter from the type the variant holds, so that a table of mixed kinds can be stored
// in one loop.
void set(platform::Prefs& p, const std::string& key, const Value& v) {
  if (auto* i = std::get_if<int>(&v)) p.setInt(key, *i);
  else if (auto* f = std::get_if<float>(&v)) p.setFloat(key, *f);
  else p.setString(key, std::get<std::string>(v));
}

// Checks that key reads back v through its own getter and defaults through the other two.
void expectHolds(const platform::Prefs& p, const std::string& key, const Value& v) {
  SCOPED_TRACE("key " + json(key).dump() + " = " + describe(v));
  EXPECT_TRUE(p.hasKey(key));
  // The unbraced if and else around the EXPECT macros pair up as they are indented, because the
  // macros are built to be used as single statements.
  if (auto* i = std::get_if<int>(&v)) EXPECT_EQ(p.getInt(key), *i);
  else EXPECT_EQ(p.getInt(key), 0);
  if (auto* f = std::get_if<float>(&v)) {
    // For a NaN the test asks for some NaN back, not for the same bits.
    if (std::isnan(*f)) EXPECT_TRUE(std::isnan(p.getFloat(key)));
    else EXPECT_EQ(bits(p.getFloat(key)), bits(*f));
  } else {
    // Comparing bits also rejects -0.0f as the default.
    EXPECT_EQ(bits(p.getFloat(key)), bits(0.0f));
  }
  if (auto* s = std::get_if<std::string>(&v)) EXPECT_EQ(p.getString(key), *s);
  else EXPECT_EQ(p.getString(key), "");
}

// Same derivation as tests/helpers/prefs_writer.cpp: every value follows from the counter "a".
std::string writerStringFor(int i) {
  // The piece holds a quote, a two-byte character, a backslash and a line break, so saving it
  // exercises JSON escaping. For i = 5 it is a quote, é, a backslash, 5 and the line break.
  std::string piece = "\"é\\" + std::to_string(i) + "\n";
  std::string s;
  // The <= gives at least one copy: i = 0 makes 1, i = 96 makes 97, and i = 97 is back to 1. The
  // saved text therefore changes length from one counter value to the next.
  for (int k = 0; k <= i % 97; ++k) s += piece;
  return s;
}

// Each test gets its own empty folder.
class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the real folder name.
    std::string tmpl = (fs::temp_directory_path() / "featherlight-prefs-XXXXXX").string();
    // A fatal failure here makes the test framework skip the test body, so no test runs with an
    // empty dir_ and writes into the current folder.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports trouble instead of throwing, so a folder that cannot be
    // deleted does not fail the test.
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(Prefs, EveryValueRoundTripsThroughTheFileBitForBit) {
  // Strings with a NUL inside pass their length: the value has 8 bytes, and without the count the
  // constructor would stop after the first 3. The same holds for the 4-byte key near the end of
  // the table.
  const std::vector<std::pair<std::string, Value>> table = {
      {"int zero", 0},
      {"int one", 1},
      {"int minus one", -1},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"float 0.3", 0.3f},
      {"float -0.3", -0.3f},
      {"float 1/3", 1.0f / 3.0f},
      {"float 1e-38", 1e-38f},
      {"float max", FLT_MAX},
      {"float lowest", -FLT_MAX},
      {"float min normal", FLT_MIN},
      {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
      {"float denormal", 1e-40f},
      {"float negative denormal", -3e-42f},
      {"float zero", 0.0f},
      {"float negative zero", -0.0f},
      {"float 2^24+2", 16777218.0f},
      {"float inf", std::numeric_limits<float>::infinity()},
      {"float -inf", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string plain", std::string("level0")},
      {"string utf8", std::string("é ñ ü 中文 🎈🦄")},
      {"string quotes", std::string("say \"hi\" 'there'")},
      {"string backslashes", std::string("C:\\path\\ \\\" \\u0041")},
      {"string newlines", std::string("two\nlines\r\nand\ttab")},
      {"string nul byte", std::string("nul\0byte", 8)},
      {"string control", std::string("\x01\x1f\x7f")},
      {"string looks like json", std::string("}{\"version\":2,\"values\":[]}")},
      // Odd keys: the key is the thing under test here.
      {"", 11},
      {" ", 12},
      {"quote\"key", 13},
      {"back\\slash", 14},
      {"new\nline", 15},
      {"ünïcødé 🎈", 16},
      {"version", 17},
      {"values", 18},
      {"int", 19},
      {"a.b/c[0]", 20},
      {std::string("k\0ey", 4), 21},
  };
  const fs::path file = dir_ / "prefs.json";
  {
    // The inner scope destroys this store before the file is read again, so the second store
    // shares nothing with it but the path.
    platform::Prefs p(file);
    for (const auto& [key, v] : table) set(p, key, v);
    EXPECT_TRUE(p.dirty());
    p.flush();
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(p.messages().empty());
  }
  platform::Prefs reread(file);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(reread.messages().empty()) << reread.messages().front();
  for (const auto& [key, v] : table) expectHolds(reread, key, v);
  // Loading fills the store without counting as a change; otherwise a mere start of the game would
  // rewrite the file.
  EXPECT_FALSE(reread.dirty());
}

TEST_F(Prefs, MissingKeysAndOtherTypesReadAsDefaults) {
  const fs::path file = dir_ / "prefs.json";
  platform::Prefs p(file);
  EXPECT_TRUE(p.messages().empty());
  EXPECT_FALSE(p.hasKey("bgsound"));
  EXPECT_EQ(p.getInt("bgsound"), 0);
  EXPECT_EQ(bits(p.getFloat("bgsound")), bits(0.0f));
  EXPECT_EQ(p.getString("bgsound"), "");
  // Asking for a missing key must not create it, or the flush below would write a file.
  EXPECT_FALSE(p.dirty());
  p.flush();
  EXPECT_FALSE(fs::exists(file)) << "nothing was set, so nothing should be written";

  // No conversions between types: "5" is not 5, and 2.0f is not 2.
  p.setInt("i", 5);
  p.setFloat("f", 2.0f);
  p.setString("s", "5");
  // Besides the right getter, this asks the other two for the key, which is where a silent
  // conversion would show.
  expectHolds(p, "i", 5);
  expectHolds(p, "f", 2.0f);
  expectHolds(p, "s", std::string("5"));
  EXPECT_FALSE(p.hasKey("I")) << "keys are case sensitive";
}

TEST_F(Prefs, SettingAnotherTypeReplacesTheValue) {
  const std::vector<Value> kinds = {42, 0.25f, std::string("forty-two")};
  const fs::path file = dir_ / "prefs.json";
  std::vector<std::pair<std::string, Value>> expected;
  {
    platform::Prefs p(file);
    // The two loops cover all nine pairs of first and second type, the three equal pairs included.
    for (size_t a = 0; a < kinds.size(); ++a) {
      for (size_t b = 0; b < kinds.size(); ++b) {
        // The key records the pair: k02 is first set to the int and then to the string, and has to
        // end up holding just the string.
        std::string key = "k" + std::to_string(a) + std::to_string(b);
        set(p, key, kinds[a]);
        set(p, key, kinds[b]);
        expectHolds(p, key, kinds[b]);
        expected.emplace_back(key, kinds[b]);
      }
    }
    p.flush();
  }
  platform::Prefs reread(file);
  EXPECT_TRUE(reread.messages().empty());
  for (const auto& [key, v] : expected) expectHolds(reread, key, v);
}

TEST_F(Prefs, FileIsTheDocumentedJson) {
  const fs::path file = dir_ / "prefs.json";
  platform::Prefs p(file);
  p.setInt("bgsound", 1);
  p.setFloat("WinValue", 0.3f);
  p.setString("sceneName", "level0");
  p.flush();
  // Nested braces whose first elements are strings become JSON objects. 0.3f widened to double is
  // about 0.3000000119, so the file has to carry the float's own value; a plain 0.3 would compare
  // unequal.
  const json expected = {{"version", 1},
                         {"values",
                          {{"bgsound", {{"int", 1}}},
                           {"WinValue", {{"float", static_cast<double>(0.3f)}}},
                           {"sceneName", {{"string", "level0"}}}}}};
  // Comparing parsed documents leaves key order and white space in the file free.
  EXPECT_EQ(json::parse(readBytes(file)), expected);

  // Hand-written files use short decimals and whole numbers; they read as the nearest float.
  writeBytes(file, R"({"version":1,"values":{"WinValue":{"float":0.3},"volume":{"float":2},
                      "far":{"float":"-inf"},"bgsound":{"int":-7},"name":{"string":"a\u00e9\n"}}})");
  platform::Prefs hand(file);
  EXPECT_TRUE(hand.messages().empty());
  expectHolds(hand, "WinValue", 0.3f);
  expectHolds(hand, "volume", 2.0f);
  expectHolds(hand, "far", -std::numeric_limits<float>::infinity());
  expectHolds(hand, "bgsound", -7);
  // In the raw string the escapes reach the JSON parser untouched, and it is the parser that turns
  // them into é and a line break.
  expectHolds(hand, "name", std::string("aé\n"));
}

TEST_F(Prefs, InvalidUtf8IsStoredAsReplacementCharacterNotAFailedSave) {
  const fs::path file = dir_ / "prefs.json";
  platform::Prefs p(file);
  // Neither byte can begin a UTF-8 character, so each becomes a replacement character of its own:
  // two bad bytes in, two times EF BF BD out.
  p.setString("name", "ok\xff\xfe");
  // The byte c3 announces a two-byte character, but k cannot continue it. Only the c3 is replaced
  // and the k survives, as the key read below shows.
  p.setInt("bad\xc3key", 3);
  p.setInt("other", 4);
  EXPECT_NO_THROW(p.flush());
  EXPECT_FALSE(p.dirty());
  platform::Prefs reread(file);
  EXPECT_TRUE(reread.messages().empty());
  EXPECT_EQ(reread.getString("name"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(reread.getInt("bad\xEF\xBF\xBDkey"), 3);
  EXPECT_EQ(reread.getInt("other"), 4);
}

struct BadFile {
  // Doubles as the name of the case's subfolder, so names must be unique and free of slashes.
  const char* name;
  // A std::string and not a char pointer, because the content may hold NUL bytes.
  std::string bytes;
};

// The cases are of three sorts: bytes that are not JSON, JSON of the wrong shape, and a wrong or
// absent version. Many still contain a readable bgsound, so a loader that kept part of such a file
// would be noticed by the hasKey check.
const std::vector<BadFile>& badFiles() {
  static const std::vector<BadFile> files = {
      {"garbage bytes", std::string("\x00\xff\xfe garbage \x89PNG\r\n\x1a\n", 18)},
      {"truncated json", R"({"version":1,"values":{"bgsound":{"int":1},"sceneName":{"str)"},
      {"truncated after value", R"({"version":1,"values":{"bgsound":{"int":1}})"},
      {"json array at top", R"([{"version":1,"values":{"bgsound":{"int":1}}}])"},
      {"json string at top", R"("bgsound")"},
      {"empty file", ""},
      {"whitespace only", " \n\t\n"},
      {"trailing garbage", R"({"version":1,"values":{"bgsound":{"int":1}}} junk)"},
      {"no values", R"({"version":1,"bgsound":{"int":1}})"},
      {"values not an object", R"({"version":1,"values":[["bgsound",1]]})"},
      {"no version", R"({"values":{"bgsound":{"int":1}}})"},
      {"newer version", R"({"version":2,"values":{"bgsound":{"int":1}}})"},
      {"version as text", R"({"version":"1","values":{"bgsound":{"int":1}}})"},
      {"invalid utf8 in a string", "{\"version\":1,\"values\":{\"bgsound\":{\"string\":\"\xff\"}}}"},
  };
  return files;
}

TEST_F(Prefs, BrokenFileIsKeptAsideAndTheGameStartsWithDefaults) {
  for (const auto& bad : badFiles()) {
    SCOPED_TRACE(bad.name);
    // A folder for each case keeps the aside number at 1. In a shared folder the second case would
    // find .corrupt-1 taken.
    const fs::path file = dir_ / bad.name / "prefs.json";
    const fs::path aside = withSuffix(file, ".corrupt-1");
    writeBytes(file, bad.bytes);

    ::testing::internal::CaptureStderr();
    platform::Prefs p(file);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(p.hasKey("bgsound"));
    EXPECT_EQ(p.getInt("bgsound"), 0);
    // Moving the broken file away is not a change to the settings, so there is nothing to save
    // yet.
    EXPECT_FALSE(p.dirty());
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_NE(p.messages()[0].find(file.string()), std::string::npos) << p.messages()[0];
    EXPECT_NE(p.messages()[0].find(aside.string()), std::string::npos) << p.messages()[0];
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(err.rfind("prefs: ", 0), 0u) << err;
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;

    EXPECT_FALSE(fs::exists(file));
    // Fatal, because reading the kept copy below makes no sense without it.
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(aside), bad.bytes);

    // The game saves again as usual and the kept copy stays as it was.
    p.setInt("bgsound", 1);
    p.flush();
    platform::Prefs reread(file);
    EXPECT_TRUE(reread.messages().empty());
    EXPECT_EQ(reread.getInt("bgsound"), 1);
    EXPECT_EQ(readBytes(aside), bad.bytes);
  }
}

TEST_F(Prefs, LaterBrokenFilesNeverOverwriteEarlierAsideCopies) {
  const fs::path file = dir_ / "prefs.json";
  auto aside = [&](int n) { return withSuffix(file, ".corrupt-" + std::to_string(n)); };
  writeBytes(aside(2), "someone else's copy");  // already taken: must be skipped, not replaced

  writeBytes(file, "first broken");
  { platform::Prefs p(file); EXPECT_TRUE(anyMentions(p.messages(), aside(1).string())); }
  // Building a store is enough to move the file. With 2 taken beforehand, the three broken files
  // go to 1, 3 and 4.
  writeBytes(file, "second broken");
  { platform::Prefs p(file); EXPECT_TRUE(anyMentions(p.messages(), aside(3).string())); }
  // An empty file counts as broken as well and gets a copy of its own.
  writeBytes(file, "");
  { platform::Prefs p(file); EXPECT_TRUE(anyMentions(p.messages(), aside(4).string())); }

  EXPECT_EQ(readBytes(aside(1)), "first broken");
  EXPECT_EQ(readBytes(aside(2)), "someone else's copy");
  EXPECT_EQ(readBytes(aside(3)), "second broken");
  EXPECT_EQ(readBytes(aside(4)), "");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(Prefs, OneBadEntryIsSkippedAndTheRestOfTheFileKept) {
  // The range cases sit one step outside int, at INT_MAX + 1 and INT_MIN - 1, and 1e300 is far
  // above the largest float, about 3.4e38.
  const std::vector<std::pair<const char*, const char*>> badEntries = {
      {"int as text", R"({"int":"5"})"},
      {"int with fraction", R"({"int":1.5})"},
      {"int above range", R"({"int":2147483648})"},
      {"int below range", R"({"int":-2147483649})"},
      {"float as text", R"({"float":"x"})"},
      {"float out of range", R"({"float":1e300})"},
      {"float null", R"({"float":null})"},
      {"string as number", R"({"string":5})"},
      {"unknown type", R"({"bool":true})"},
      {"two types", R"({"int":1,"string":"x"})"},
      {"no type", R"({})"},
      {"bare number", R"(7)"},
      {"bare string", R"("level0")"},
      {"array", R"([{"int":1}])"},
  };
  for (const auto& [name, entry] : badEntries) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name / "prefs.json";
    // The bad entry is written between two good ones, so losing either neighbour would show.
    const std::string bytes = std::string(R"({"version":1,"values":{"good":{"int":7},"bad":)") +
                              entry + R"(,"alsoGood":{"string":"x"}}})";
    writeBytes(file, bytes);
    platform::Prefs p(file);
    EXPECT_EQ(p.getInt("good"), 7);
    EXPECT_EQ(p.getString("alsoGood"), "x");
    EXPECT_FALSE(p.hasKey("bad"));
    EXPECT_FALSE(p.dirty()) << "loading alone must not rewrite the player's file";
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_NE(p.messages()[0].find(file.string()), std::string::npos) << p.messages()[0];
    EXPECT_NE(p.messages()[0].find("\"bad\""), std::string::npos) << p.messages()[0];
    // Unlike a file that is broken as a whole, this one stays in place byte for byte, and no aside
    // copy appears.
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-1")));
  }
}

TEST_F(Prefs, FlushWithoutAChangeLeavesTheFileUntouched) {
  const fs::path file = dir_ / "prefs.json";
  platform::Prefs p(file);
  p.setInt("i", 1);
  p.setFloat("f", 0.0f);
  p.setString("s", "x");
  p.flush();
  // Inode and modification time together catch both ways of saving: a rename brings in a new
  // inode, and a write in place moves the time.
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  // A fatal assertion in here leaves just the lambda, so the test goes on to its next step.
  auto expectUntouched = [&](const char* what) {
    SCOPED_TRACE(what);
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, before.st_ino);
    EXPECT_EQ(now.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"prefs.json"});
  };

  p.flush();
  expectUntouched("second flush");

  p.setInt("i", 1);
  p.setFloat("f", 0.0f);
  p.setString("s", "x");
  EXPECT_FALSE(p.dirty()) << "setting the values it already has is not a change";
  p.flush();
  expectUntouched("same values set again");

  {
    platform::Prefs loaded(file);
    EXPECT_FALSE(loaded.dirty());
    loaded.flush();
    expectUntouched("fresh load then flush");
  }

  // -0.0 == 0.0, but it is a different value to keep.
  p.setFloat("f", -0.0f);
  EXPECT_TRUE(p.dirty());
  p.flush();
  // Compared by bits, since a float comparison would accept a stored 0.0.
  EXPECT_EQ(bits(platform::Prefs(file).getFloat("f")), bits(-0.0f));
}

TEST_F(Prefs, LeftoverTempFileFromAKilledSaveIsHarmless) {
  const fs::path file = dir_ / "prefs.json";
  const fs::path tmp = withSuffix(file, ".tmp");
  {
    platform::Prefs p(file);
    p.setInt("level", 3);
    p.flush();
  }
  // Written where a save puts its temp file. Loading has to ignore it, and the next save has to
  // get past it and leave nothing but prefs.json.
  writeBytes(tmp, R"({"version":1,"values":{"level":{"in)");  // a write cut short

  platform::Prefs p(file);
  EXPECT_TRUE(p.messages().empty());
  EXPECT_EQ(p.getInt("level"), 3);
  p.setInt("level", 4);
  p.flush();
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(namesIn(dir_), std::set<std::string>{"prefs.json"});
  EXPECT_EQ(platform::Prefs(file).getInt("level"), 4);
}

TEST_F(Prefs, FailedWriteIsReportedOnceKeptInMemoryAndRetried) {
  // Tests run as root, so permissions do not stop a write; a plain file where a folder must be does.
  const fs::path blocker = dir_ / "blocker";
  writeBytes(blocker, "not a folder");
  // The parent path runs through a plain file, so neither the save folder nor the file can be
  // created.
  const fs::path file = blocker / "save" / "prefs.json";

  platform::Prefs p(file);
  EXPECT_TRUE(p.messages().empty()) << "a file that cannot exist is simply missing: "
                                    << p.messages().front();
  p.setInt("bgsound", 1);
  EXPECT_NO_THROW(p.flush());
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.getInt("bgsound"), 1);
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_NE(p.messages()[0].find(file.string()), std::string::npos) << p.messages()[0];

  // The engine flushes every changed frame; a dead disk must not add a message every frame.
  for (int frame = 0; frame < 5; ++frame) {
    // Stores 2 to 6 in turn. The last one, 6, is what the retry at the end has to put on disk.
    p.setInt("bgsound", frame + 2);
    EXPECT_NO_THROW(p.flush());
  }
  EXPECT_EQ(p.messages().size(), 1u);
  EXPECT_TRUE(p.dirty());

  // With the blocker gone, the next flush has to create both folders and needs no new set call,
  // because the store stayed dirty.
  fs::remove(blocker);
  p.flush();
  EXPECT_FALSE(p.dirty());
  platform::Prefs reread(file);
  EXPECT_TRUE(reread.messages().empty());
  EXPECT_EQ(reread.getInt("bgsound"), 6);
  EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"prefs.json"});
}

// The window's way: a flush hands the file to the writer thread and returns; the values are on
// disk once it has written them, a failure is told at a later flush and retried, and the last
// values are written before the store goes.
TEST_F(Prefs, InTheBackgroundAWriteLandsAFailureIsToldAndTheLastValuesAreKept) {
  const auto save = [](platform::Prefs& p) {  // a frame's flush, and the writer's work done
    // flush only hands the file over; settle makes the outcome visible, so dirty() and messages()
    // can be checked without a race.
    p.flush();
    p.settle();
  };
  const fs::path file = dir_ / "prefs.json";
  {
    platform::Prefs p(file);
    p.writeInBackground();
    p.setInt("coins", 5);
    save(p);
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(platform::Prefs(file).getInt("coins"), 5);
    // The values run from 6 to 25, and 25 is what the reread below expects. Saves in between may
    // be skipped, but the newest may not.
    for (int frame = 0; frame < 20; ++frame) {  // many saves on their way: the newest one lands
      p.setInt("coins", 6 + frame);
      p.flush();
    }
    p.setString("sceneName", "level0");
    p.flush();
  }  // gone at once, a write still on its way
  // Reading straight after the scope ends works only if destroying the store waits for its last
  // write.
  platform::Prefs reread(file);
  EXPECT_TRUE(reread.messages().empty());
  EXPECT_EQ(reread.getInt("coins"), 25);
  EXPECT_EQ(reread.getString("sceneName"), "level0");
  EXPECT_EQ(namesIn(dir_), std::set<std::string>{"prefs.json"});

  const fs::path blocker = dir_ / "blocker";
  writeBytes(blocker, "not a folder");
  const fs::path blocked = blocker / "prefs.json";
  platform::Prefs q(blocked);
  q.writeInBackground();
  q.setInt("bgsound", 1);
  save(q);
  EXPECT_TRUE(q.dirty());
  ASSERT_EQ(q.messages().size(), 1u);
  EXPECT_NE(q.messages()[0].find("settings not saved, will retry"), std::string::npos) << q.messages()[0];
  // Five more failing saves without a new value: the store stays dirty and tries again, but the
  // message count stays at one.
  for (int frame = 0; frame < 5; ++frame) save(q);
  EXPECT_EQ(q.messages().size(), 1u);  // said once
  fs::remove(blocker);
  save(q);
  EXPECT_FALSE(q.dirty());
  EXPECT_EQ(platform::Prefs(blocked).getInt("bgsound"), 1);
}

TEST_F(Prefs, FailedRenameLeavesNoTempFileBehind) {
  const fs::path file = dir_ / "prefs.json";
  // Built before the folder below exists, so loading sees a missing file and the trouble starts at
  // the save.
  platform::Prefs p(file);
  // A non-empty folder where the file goes: the temp file is written, the rename refuses.
  writeBytes(file / "inside", "x");
  p.setInt("bgsound", 1);
  EXPECT_NO_THROW(p.flush());
  EXPECT_TRUE(p.dirty());
  EXPECT_TRUE(anyMentions(p.messages(), file.string()));
  // The one name left is the blocking folder itself, which shows that the temp file was removed
  // after the refused rename.
  EXPECT_EQ(namesIn(dir_), std::set<std::string>{"prefs.json"});
  EXPECT_TRUE(fs::is_directory(file)) << "a failed save must not touch what is in the way";

  fs::remove_all(file);
  p.flush();
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(platform::Prefs(file).getInt("bgsound"), 1);
}

// Gives the child's pid, or -1 when it cannot be started. posix_spawn returns its error number
// instead of setting errno. argv needs writable characters, so the two strings live as locals
// until the call returns.
pid_t spawnWriter(const fs::path& helper, const fs::path& file) {
  std::string prog = helper.string();
  std::string arg = file.string();
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = -1;
  int err = ::posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  return err == 0 ? pid : -1;
}

// Changes whenever the file is replaced or rewritten; all zero while it does not exist.
std::tuple<ino_t, time_t, long> stampOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

TEST_F(Prefs, WriterKilledAtAnyInstantLeavesOneWholeSave) {
  const fs::path helper = fs::path(FEATHERLIGHT_TEST_HELPERS) / "prefs_writer";
  ASSERT_TRUE(fs::exists(helper)) << "missing helper " << helper;
  const fs::path file = dir_ / "save" / "prefs.json";  // the writer has to create the folder
  // The seed is fixed and printed with the delay, so a failing round can be traced.
  const unsigned seed = 20240611;
  std::mt19937 rng(seed);
  // Log-uniform from 0.3 ms to 30 ms: many kills land early in a save, some after many saves.
  std::uniform_real_distribution<double> logDelay(std::log(300e-6), std::log(30e-3));

  // Carries the counter from round to round: the writer goes on from the file it finds, so a later
  // round must end on a higher value.
  int last = 0;
  for (int round = 0; round < 40; ++round) {
    // Drawing the logarithm evenly puts half of the delays below 3 ms, the geometric mean of 0.3
    // and 30.
    const auto delay = std::chrono::duration<double>(std::exp(logDelay(rng)));
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " delay " +
                 std::to_string(delay.count() * 1e3) + " ms");
    // Taken before the child starts; taken later, the child's first save might already be part of
    // it and go unnoticed.
    const auto old = stampOf(file);
    const pid_t pid = spawnWriter(helper, file);
    ASSERT_GT(pid, 0) << "cannot start " << helper;

    // Start the clock once this run has saved at least once, so the kill lands inside the save
    // loop rather than during process start-up.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (stampOf(file) == old && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    const bool saved = stampOf(file) != old;
    if (saved) std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure it is gone before its file is read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer stopped on its own, status " << status
        << " (exit 3: it found a broken file; 4: its save failed)";
    // Checked after the kill and the wait, so a failure here leaves no child running.
    ASSERT_TRUE(saved) << "writer never saved within 20 s";

    platform::Prefs p(file);
    ASSERT_TRUE(p.messages().empty()) << p.messages().front();
    const int a = p.getInt("a");
    // All three values follow from one counter: a = 10 needs b = 10/7 and eleven pieces in s. A
    // file mixing two saves would break one of these.
    EXPECT_EQ(bits(p.getFloat("b")), bits(static_cast<float>(a) / 7.0f)) << "a = " << a;
    EXPECT_EQ(p.getString("s"), writerStringFor(a)) << "a = " << a;
    ASSERT_GT(a, last) << "this run saved, yet the counter did not move forward";
    last = a;
    // The kill may strand a temp file, so that name is allowed; any further name is not.
    for (const auto& name : namesIn(file.parent_path()))
      EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << "stray file " << name;
  }
}


// ---- The order of the disk calls -------------------------------------------------------------
// The test program is linked with fsync and rename wrapped (CMakeLists.txt), so a save's calls
// can be watched: a lost cache is not something a test can cause, but skipping the sync that
// guards against it shows up here.

std::vector<std::string>* g_diskCalls = nullptr;

// On Linux the link /proc/self/fd/N names the open file. readlink adds no terminating NUL, so the
// string is built from the returned length; on failure it is a question mark.
std::string pathOfFd(int fd) {
  char buf[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "?";
}

}  // namespace

// The linker's wrap option sends calls of fsync to __wrap_fsync and binds __real_fsync to the real
// function. The names must match exactly, hence C linkage outside the anonymous namespace.
extern "C" int __real_fsync(int fd);
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_fsync(int fd) {
  // Recorded before the real call, so a failing call is listed too. The list has no lock: record
  // while just one thread makes disk calls.
  if (g_diskCalls) g_diskCalls->push_back("fsync " + pathOfFd(fd));
  return __real_fsync(fd);
}
extern "C" int __wrap_rename(const char* from, const char* to) {
  // The paths are resolved before the rename, while the source still exists. weakly_canonical also
  // accepts a target that does not exist yet.
  if (g_diskCalls) g_diskCalls->push_back("rename " + fs::weakly_canonical(from).string() + " " + fs::weakly_canonical(to).string());
  return __real_rename(from, to);
}

namespace {

TEST_F(Prefs, ASaveSyncsTheTempFileBeforeTheRenameAndTheFolderAfterIt) {
  // The recorded paths have symbolic links resolved, so the expected ones must too, in case the
  // temp folder is reached through a link.
  const fs::path dir = fs::canonical(dir_);
  const fs::path file = dir / "prefs.json";
  std::vector<std::string> calls;
  platform::Prefs p(file);
  p.setInt("bgsound", 1);
  g_diskCalls = &calls;
  p.flush();
  // A new value, since a flush without a change would write nothing and leave the second half of
  // the list empty.
  p.setInt("bgsound", 0);
  p.flush();
  // Reset before calls goes out of scope; a later fsync would otherwise write into a dead vector.
  g_diskCalls = nullptr;
  const std::string tmp = file.string() + ".tmp";
  // The order matters for a power cut: the data must be on disk before the name points at it, and
  // the folder sync makes the new name last.
  const std::vector<std::string> once = {"fsync " + tmp, "rename " + tmp + " " + file.string(), "fsync " + dir.string()};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(calls, twice);

  // A broken file set aside: the rename is synced too, before the game goes on.
  writeBytes(file, "broken");
  calls.clear();
  g_diskCalls = &calls;
  testing::internal::CaptureStderr();
  { platform::Prefs broken(file); }
  testing::internal::GetCapturedStderr();
  g_diskCalls = nullptr;
  // No file sync is expected here: the broken bytes are not rewritten, just renamed.
  EXPECT_EQ(calls, (std::vector<std::string>{"rename " + file.string() + " " + file.string() + ".corrupt-1", "fsync " + dir.string()}));
}

}  // namespace
