// Hostile and broken input: scene files, preferences, scripts and sound files that once crashed,
// hung or ate memory. Each is refused (or handled as documented) with a short message naming
// what and where, and no stored data is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner/scenario.h"
#include "file_bytes.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/fault.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "platform/scene_tree.h"
#include "platform/wav.h"

namespace fs = std::filesystem;
using namespace platform;
using platform::sceneio::kMaxErrors;

namespace {

// Writes s out n times; n = 0 gives an empty string. The size is reserved first because some
// callers ask for megabytes, such as 2,000,000 copies of "0,".
std::string repeated(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Puts the messages on lines of their own for a failed check, each cut by excerpt so that a huge
// one does not flood the test output.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& e : v) s += "  " + excerpt(e, 300) + "\n";
  return s;
}

// A behaviour with a list field, for the list shorthands.
class Lister : public Behaviour {
 public:
  List<Ref<GameObject>> targets;
  // The name given here is the key a scene file uses and the one the messages repeat, as in
  // "Lister.targets.count".
  static void describe(ClassBuilder<Lister>& c) { c.field("targets", &Lister::targets); }
};

// Gives each test an engine of its own whose asset root is a temporary folder. Tests write scene
// files there, usually through refuse, and look at the messages and at roots_, which receives the
// objects of a scene that was built.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    registerEngineComponents();
    registerBehaviour<Lister>("Lister");
    // The process id and the test's name keep test programs that run at the same time out of each
    // other's folders.
    tmp_ = fs::temp_directory_path() / ("bad_input_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that did not reach TearDown may be
    // in the way.
    fs::remove_all(tmp_);
    fs::create_directories(tmp_ / "scenes");
    EngineSetup s;
    // With the folder as asset root, a file in it can be asked for by scene name, and messages
    // name it as scenes/Name.json without the temporary path.
    s.assetRoots = {tmp_};
    s.prefsFile = tmp_ / "p.json";
    engine_ = std::make_unique<Engine>(s);
  }
  void TearDown() override {
    // The objects were built in the engine, so they go while it still exists.
    roots_.clear();
    engine_.reset();
    fs::remove_all(tmp_);
  }
  // Writes text as a scene file and expects it to be refused on two paths: built straight from the
  // file, and read first and built afterwards. Both must leave roots_ empty and give the same
  // messages in the same order; those of the first path are returned.
  std::vector<std::string> refuse(const std::string& name, const std::string& text) {
    const fs::path p = tmp_ / "scenes" / (name + ".json");
    writeBytes(p, text);
    std::vector<std::string> errors;
    EXPECT_FALSE(buildSceneFile(*engine_, p, roots_, errors));
    EXPECT_TRUE(roots_.empty());
    // Read apart from its building (as a held switch does), the same file tells the same.
    std::vector<std::string> apart;
    // Reading gives a result even for a file that does not parse, and building from that result is
    // what tells its errors. So the pointer is dereferenced without a check.
    EXPECT_FALSE(buildReadScene(*engine_, *readSceneFile(engine_->assets(), p), roots_, apart));
    EXPECT_TRUE(roots_.empty());
    EXPECT_EQ(apart, errors);
    return errors;
  }
  std::unique_ptr<Engine> engine_;
  // Declared after engine_, so by the order of member destruction too the objects go before the
  // engine.
  std::vector<std::unique_ptr<GameObject>> roots_;
  fs::path tmp_;
};

// "children": [{"name": "n", "children": [ ... ]}] nested `depth` objects deep.
std::string nestedObjects(size_t depth) {
  // One level here costs two levels of JSON, the object and its children array. A depth of 48
  // inside {"objects": [...]} makes 2 + 96 + 1 = 99 levels, the last being the leaf.
  return repeated(R"({"name": "n", "children": [)", depth) + R"({"name": "leaf"})" + repeated("]}", depth);
}

struct HostileScene {
  const char* name;
  // A function rather than a string, so that a text of megabytes exists while its case runs and
  // not for the whole program.
  std::function<std::string()> text;
  std::vector<const char*> expect;  ///< one message holds all of these
};

// Built on the first call and shared by the test that loads the scenes in this process and the one
// that starts the game on them. The name serves as file name and scene name, and the expected
// messages repeat it, so renaming a case means changing its messages too.
const std::vector<HostileScene>& hostileScenes() {
  static const std::vector<HostileScene> cases = {
      {"NumberBeyondADouble", [] { return std::string(R"({"objects": [{"name": "A", "position": [1e400, 0]}]})"); },
       {"scenes/NumberBeyondADouble.json: malformed JSON: ", "1e400"}},
      {"NumberBeyondAFloat", [] { return std::string(R"({"objects": [{"name": "A", "position": [1e300, 0]}]})"); },
       {"scenes/NumberBeyondAFloat.json: A: position: numbers here go up to"}},
      {"StepBeyondAFloat",
       [] { return std::string(R"({"objects": [{"repeat": 2, "step": [0, -1e39], "object": {"name": "A"}}]})"); },
       {"objects[0](repeat).step: expected [x, y] or [x, y, z]"}},
      {"HugeOffsetUnknownVariable", [] { return std::string(R"({"objects": [{"name": "a{i+99999999999999999999}"}]})"); },
       {"scenes/HugeOffsetUnknownVariable.json: name: {i+99999999999999999999}: the offset is out of range"}},
      {"HugeOffset",
       [] { return std::string(R"({"objects": [{"repeat": 2, "object": {"name": "a{i-99999999999999999999}"}}]})"); },
       {"name: {i-99999999999999999999}: the offset is out of range"}},
      {"OffsetPastTheLimit",
       [] {
         // x is the largest signed 64-bit integer, so adding 1 is the smallest step that
         // overflows.
         return std::string(R"({"objects": [{"repeat": 1, "vars": {"x": [9223372036854775807]}, "object": {"name": "a{x+1}"}}]})");
       },
       {"name: {x+1}: the result is out of range"}},
      {"OffsetBelowTheLimit",
       [] {
         // x is one above the smallest signed 64-bit integer: x-1 would still fit, x-2 is the
         // first result that does not.
         return std::string(R"({"objects": [{"repeat": 1, "vars": {"x": [-9223372036854775807]}, "object": {"name": "a{x-2}"}}]})");
       },
       {"name: {x-2}: the result is out of range"}},
      {"UnsignedPastTheLimit",
       [] {
         // The largest unsigned 64-bit integer parses as a JSON number but has no signed
         // counterpart, so even an offset of 0 has to be refused.
         return std::string(R"({"objects": [{"repeat": 1, "vars": {"x": [18446744073709551615]}, "object": {"name": "a{x+0}"}}]})");
       },
       {"name: {x+0}: the result is out of range"}},
      {"StartNearTheLimit",
       [] { return std::string(R"({"objects": [{"repeat": 2, "start": 9223372036854775807, "object": {"name": "a{i}"}}]})"); },
       {"objects[0](repeat).start: the last copy's index would pass the largest 64-bit integer"}},
      {"PathsStartNearTheLimit",
       [] {
         // The three indexes would be ...806, ...807 and ...808. The second is the largest 64-bit
         // integer, so the last one is what goes past the limit.
         return std::string(
             R"({"objects": [{"name": "L", "components": {"Lister": {"targets": {"paths": "P{i}", "count": 3, "start": 9223372036854775806}}}}]})");
       },
       {"L: Lister.targets.start: the last index would pass the largest 64-bit integer"}},
      {"ObjectsTenThousandDeep", [] { return R"({"objects": [)" + nestedObjects(10000) + "]}"; },
       {"scenes/ObjectsTenThousandDeep.json: malformed JSON: values nested more than 100 deep"}},
      {"ValueThirtyThousandDeep",
       [] {
         // The brackets are balanced, so the nesting is the sole thing wrong with this text. The
         // next case leaves its brackets open and must still be refused for its depth, which is
         // reached before the missing ends.
         return R"({"objects": [{"name": "A", "components": {"Lister": {"targets": )" + repeated("[", 30000) +
                repeated("]", 30000) + "}}}]}";
       },
       {"malformed JSON: values nested more than 100 deep (at objects[0].components.Lister.targets"}},
      {"ValueHundredThousandDeep", [] { return R"({"objects": [{"name": "A", "position": )" + repeated("[", 100000) + "]}"; },
       {"malformed JSON: values nested more than 100 deep"}},
      {"GeneratorInsideGenerator",  // 87 bytes, 10^8 objects asked
       [] { return std::string(R"({"objects":[{"repeat":10000,"object":{"repeat":10000,"object":{"name":"x{i}"}}}]})"); },
       {"the file expands to more than 100000 objects"}},
      {"ObjectsDeepThroughTemplates",
       [] {
         // Each template is 40 objects deep (within the JSON limit); one inside the other is 80.
         const std::string chain = repeated(R"({"name": "n", "children": [)", 40);
         // As JSON each template reaches 3 + 80 + 1 = 84 levels, so the parser's limit of 100 lets
         // the file through. The object limit of 64 is passed when Inner is placed at the bottom
         // of Outer.
         return R"({"templates": {"Outer": {"object": )" + chain + R"({"prefab": "Inner"})" + repeated("]}", 40) +
                R"(}, "Inner": {"object": )" + chain + R"({"name": "leaf"})" + repeated("]}", 40) +
                R"(}}, "objects": [{"prefab": "Outer"}]})";
       },
       {"children: objects nested more than 64 deep"}},
      {"TemplatesDeep",
       [] {
         std::string t = R"({"templates": {)";
         // T0 to T19 each place the next template, and T20 ends the chain. That makes 21 objects
         // inside one another, well under the object limit of 64, so the limit of 16 on templates
         // is the one that is met.
         for (int k = 0; k < 20; ++k)
           t += (k ? ", " : "") + std::string("\"T") + std::to_string(k) + R"(": {"object": {"name": "t", "children": [{"prefab": "T)" +
                std::to_string(k + 1) + R"("}]}})";
         return t + R"(, "T20": {"object": {"name": "end"}}}, "objects": [{"prefab": "T0"}]})";
       },
       {"prefab: templates placed inside one another more than 16 deep"}},
      {"StringGrowsPastAMegabyte",
       [] {
         // The variable is 100,000 bytes and the name uses it 20 times: 2,000,000 bytes from a
         // short pattern, against a limit of 1,048,576. The message shows the pattern, not the
         // filled-in text.
         return R"({"objects": [{"repeat": 1, "vars": {"s": [")" + std::string(100000, 'x') + R"("]}, "object": {"name": ")" +
                repeated("{s}", 20) + R"("}}]})";
       },
       {"name: \"{s}{s}", "is longer than 1048576 bytes once its variables are filled in"}},
      {"PathListsPastTheLimit",
       [] {
         // A single list of 10,000 paths is within bounds; 20 of them ask for 200,000. The count
         // therefore has to run over the whole file and not start again with every list.
         return std::string(
             R"({"objects": [{"repeat": 20, "object": {"name": "L{i}", "components": {"Lister": {"targets": {"paths": "P{i}", "count": 10000}}}}}]})");
       },
       {"Lister.targets.count: the file's path lists would write out more than 100000 paths in all"}},
      {"ManyKeys",
       [] {
         std::string t = R"({"objects": [{"name": "A", "components": {"Lister": {)";
         // The keys are the numbers 0 to 199999, all different, so the file is refused for how
         // many there are and not for a key written twice.
         for (int k = 0; k < 200000; ++k) t += (k ? ", \"" : "\"") + std::to_string(k) + "\": 1";
         return t + "}}}]}";
       },
       {"malformed JSON: an object with more than 1000 keys (at objects[0].components.Lister)"}},
      {"CopiesOfAHundredKilobytes",  // 100 KB of file, 100 MB once every copy has its own
       [] {
         // No single string comes near the limit of a megabyte here; it is the sum over 1000
         // copies that must be counted.
         return R"({"templates": {"T": {"params": {"s": ")" + std::string(100000, 's') +
                R"("}, "object": {"name": "t", "tag": "{s}"}}}, "objects": [{"repeat": 1000, "object": {"prefab": "T", "name": "a{i}"}}]})";
       },
       {"the file expands to more than 32 MB of values"}},
      {"ListOfFilledStrings",  // one object: 400 copies of a 100 KB string in one list
       [] {
         // 399 entries with a comma and one without make 400 valid ones. Together they come to 40
         // MB in a single object, so counting objects would not notice them.
         return R"({"objects": [{"repeat": 1, "vars": {"s": [")" + std::string(100000, 's') +
                R"("]}, "object": {"name": "A", "components": {"Lister": {"targets": [)" + repeated(R"("{s}", )", 399) +
                R"("{s}"]}}}}]})";
       },
       {"A: Lister.targets: the file expands to more than 32 MB of values"}},
      {"ThousandAndOneAreas",
       [] { return std::string(R"({"objects": [{"repeat": 1001, "object": {"name": "a{i}", "components": {"BoxArea": {}}}}]})"); },
       {"BoxArea: the file expands to more than 1000 trigger areas"}},
      {"TwoMillionValues",
       [] { return R"({"objects": [{"name": "A", "components": {"Lister": {"targets": [)" + repeated("0,", 2000000) + "0]}}}]})"; },
       {"malformed JSON: more than 2000000 values in the file (at objects[0].components.Lister.targets[1999"}},
      {"FloatPastAFloat",
       [] { return std::string(R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {"color": [1e300, 0, 0]}}}]})"); },
       {"A: SpriteRenderer.color: numbers here go up to +-3.4e38 (a float), found 1e+300"}},
      {"IntegerPastAnInt",
       [] { return std::string(R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {"sortingOrder": 9223372036854775807}}}]})"); },
       {"A: SpriteRenderer.sortingOrder: expected an integer from -2147483648 to 2147483647, found 9223372036854775807"}},
      {"DuplicateKeysEverywhere",
       [] {
         std::string t = R"({"objects": [{"name": "A")";
         // 5000 repeats of one key, more than the 1000 keys an object may have, yet the message
         // expected is the one about the repeated key.
         for (int k = 0; k < 5000; ++k) t += R"(, "tag": "x")";
         return t + "}]}";
       },
       {"objects[0]: the key \"tag\" is written twice"}},
  };
  return cases;
}

TEST_F(BadInput, HostileSceneFilesAreRefusedWithAShortMessage) {
  for (const HostileScene& c : hostileScenes()) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> errors = refuse(c.name, c.text());
    ASSERT_FALSE(errors.empty());
    // The extra one is the closing line which says that more errors are not shown.
    EXPECT_LE(errors.size(), kMaxErrors + 1);
    // All the expected parts must stand in the same message; parts found in different messages do
    // not count.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return std::all_of(c.expect.begin(), c.expect.end(), [&](const char* s) { return e.find(s) != std::string::npos; });
    });
    EXPECT_TRUE(found) << joined(errors);
    for (const std::string& e : errors) EXPECT_LE(e.size(), kMaxMessageBytes) << excerpt(e, 300);
  }
}

TEST_F(BadInput, AHugeBadValueIsShownAsItsStart) {
  const std::string big(1 << 20, 'z');
  // A has a megabyte where a boolean belongs. B has 90 nested arrays where an object belongs: 4 +
  // 90 = 94 levels of JSON, still under 100, so the file parses and B is refused for the wrong
  // type.
  const auto errors = refuse("Huge", R"({"objects": [{"name": "A", "active": ")" + big + R"("}, {"name": "B", "children": )" +
                                         "[" + repeated("[1, ", 90) + "1" + repeated("]", 90) + "]}]}");
  ASSERT_EQ(errors.size(), 2u) << joined(errors);
  // The opening quote counts towards the excerpt's length, which leaves kExcerptBytes - 1 letters
  // before the dots.
  EXPECT_NE(errors[0].find("scenes/Huge.json: A: active: expected true or false, found \"" + std::string(kExcerptBytes - 1, 'z') + "..."),
            std::string::npos)
      << excerpt(errors[0], 300);
  EXPECT_LE(errors[0].size(), 250u);
  EXPECT_NE(errors[1].find("B: children[0]: expected an object like {\"name\": \"...\"}, found [1, [1, [1, "), std::string::npos)
      << errors[1];
  EXPECT_LE(errors[1].size(), 200u);
}

TEST_F(BadInput, AFileBrokenEverywhereIsToldInItsFirstHundredMessages) {
  std::string t = R"({"objects": [)";
  for (int k = 0; k < 5000; ++k) t += (k ? ", " : "") + std::string(R"({"name": "A)") + std::to_string(k) + R"(", "active": 5})";
  const auto errors = refuse("Everywhere", t + "]}");
  // Every one of the 5000 objects has an error, so the list must stop at exactly the limit plus
  // its closing line.
  ASSERT_EQ(errors.size(), kMaxErrors + 1);
  EXPECT_NE(errors[0].find("A0: active: expected true or false, found 5"), std::string::npos) << errors[0];
  EXPECT_NE(errors.back().find("scenes/Everywhere.json: more errors not shown (the first 100 are above)"), std::string::npos)
      << errors.back();
}

TEST_F(BadInput, ASceneFileThatIsNotAPlainFileIsRefusedWithoutOpeningIt) {
  const fs::path pipe = tmp_ / "scenes" / "Pipe.json";
  // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
  // loader that opens first and checks later would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(tmp_ / "scenes" / "Folder.json");
  // The target is not created, so the link exists while the file it names does not.
  fs::create_symlink(tmp_ / "nowhere.json", tmp_ / "scenes" / "Dangling.json");
  const std::pair<const char*, const char*> cases[] = {{"Pipe", "(a named pipe)"}, {"Folder", "(a folder)"}, {"Dangling", "(a link to nothing)"}};
  for (auto [name, kind] : cases) {
    SCOPED_TRACE(name);
    std::vector<std::string> errors;
    EXPECT_FALSE(buildSceneFile(*engine_, tmp_ / "scenes" / (std::string(name) + ".json"), roots_, errors));  // a pipe would block here
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/" + std::string(name) + ".json: not a regular file " + kind), std::string::npos) << errors[0];
    // By name, as the game asks: the scene is there but refused, not missing.
    errors.clear();
    // The caller can then tell a scene that is broken from one that is not there.
    EXPECT_TRUE(sceneExists(*engine_, name));
    EXPECT_FALSE(buildScene(*engine_, name, roots_, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a regular file " + std::string(kind)), std::string::npos) << errors[0];
  }
}

TEST_F(BadInput, SceneLimitsLeaveRoomForRealScenes) {
  // Just inside the limits: 99 levels of JSON, 99,060 objects, 90,100 listed paths, each
  // of which is resolved (among 100,000 objects: by index, not by search).
  std::string t = R"({"objects": [)" + nestedObjects(48) + ", ";
  // The inner repeat names its index j, so that a name can use both: x0_0 to x9_8999, which makes
  // 90,000 roots. The path lists on the next line spell the same names, 9000 to each of ten lists.
  t += R"({"repeat": 10, "object": {"repeat": 9000, "as": "j", "object": {"name": "x{i}_{j}"}}}, )";
  t += R"({"repeat": 10, "object": {"name": "L{i}", "components": {"Lister": {"targets": {"paths": "x{i}_{j}", "as": "j", "count": 9000}}}}}, )";
  // 9000 children under one parent, of which the list names the first 100. With the 49 nested
  // objects, the 90,000 and the ten lists, the file comes to 49 + 90,000 + 10 + 9001 = 99,060
  // objects.
  t += R"({"name": "Row", "children": [{"repeat": 9000, "object": {"name": "c{i}"}}],
           "components": {"Lister": {"targets": {"paths": "Row/c{i}", "count": 100}}}}]})";
  const fs::path p = tmp_ / "scenes" / "Roomy.json";
  writeBytes(p, t);
  std::vector<std::string> errors;
  EXPECT_TRUE(buildSceneFile(*engine_, p, roots_, errors)) << joined(errors);
  // Roots alone are counted: the nested chain, the 90,000 copies, the ten lists and Row. The
  // children of Row and of the chain belong to their parents.
  EXPECT_EQ(roots_.size(), 1u + 90000u + 10u + 1u);
}

// ---- Preferences -----------------------------------------------------------------------------

class BadPrefs : public ::testing::Test {
 protected:
  // The same kind of folder as in BadInput but without an engine: these tests open the store
  // directly on a file they have written.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bad_prefs_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(BadPrefs, DeeplyNestedFilesAreSetAsideOnceWithAShortMessage) {
  // The deep value sits in an entry, in the version and under a key the store does not know, so
  // the depth must be checked for the whole file and not just where values are read. The last one,
  // with 70 levels, is a little past the limit of 64.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"values entry", R"({"version": 1, "values": {"x": )" + repeated("[", 100000) + repeated("]", 100000) + "}}"},
      {"version", R"({"version": )" + repeated("[", 100000) + repeated("]", 100000) + R"(, "values": {}})"},
      {"unknown key", R"({"version": 1, "values": {}, "later": )" + repeated("{\"a\": ", 70) + "1" + repeated("}", 70) + "}"},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // Every case has its own folder, so its file is the first to be set aside there and gets the
    // ending .corrupt-1.
    const fs::path file = dir_ / name / "prefs.json";
    writeBytes(file, bytes);
    testing::internal::CaptureStderr();
    {
      // The store is gone before the files are looked at, so the checks below see what it leaves
      // on disk after closing.
      Prefs p(file);
      ASSERT_EQ(p.messages().size(), 1u);
      EXPECT_NE(p.messages()[0].find("has values nested more than 64 deep; moved to"), std::string::npos) << p.messages()[0];
      EXPECT_LE(p.messages()[0].size(), 400u);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(file));
    fs::path aside = file;
    aside += ".corrupt-1";
    // The file that was set aside must be the user's data byte for byte, not something written out
    // again from what was parsed.
    EXPECT_EQ(readBytes(aside), bytes);
    Prefs next(file);  // the next start is clean
    EXPECT_TRUE(next.messages().empty());
  }
}

TEST_F(BadPrefs, ANamedPipeIsSetAsideWithoutBeingOpened) {
  const fs::path file = dir_ / "prefs.json";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  Prefs p(file);  // opening it would block until a writer came
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_NE(p.messages()[0].find("is not a regular file; moved to"), std::string::npos) << p.messages()[0];
  fs::path aside = file;
  aside += ".corrupt-1";
  // The pipe itself was renamed. Copying it would have meant reading from it, which would block as
  // well.
  EXPECT_TRUE(fs::is_fifo(aside));
  // Moving the pipe away freed the path. A value that is set, flushed and read by a second store
  // shows that saving works there again.
  p.setInt("bgsound", 1);
  p.flush();
  EXPECT_EQ(Prefs(file).getInt("bgsound"), 1);
}

TEST_F(BadPrefs, WhatTheStoreDoesNotUnderstandIsWrittenBackAsItWas) {
  const fs::path file = dir_ / "prefs.json";
  // Of the four entries, bgsound alone is one the store can use: future has a kind it does not
  // know, odd is not an object, and the int of level is a string. cloud and zz are unknown keys
  // beside values.
  writeBytes(file, R"({"version": 1, "cloud": {"id": "abc", "n": [1, 2]}, "values": {
    "bgsound": {"int": 1}, "future": {"bool": true}, "odd": [1, {"x": null}], "level": {"int": "3"}}, "zz": 7})");
  testing::internal::CaptureStderr();
  Prefs p(file);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.messages().size(), 3u);
  // An entry that was kept but not understood counts as absent for the game, although it is still
  // written back.
  EXPECT_FALSE(p.hasKey("future"));
  p.setInt("bgsound", 0);
  p.setInt("level", 4);  // a set replaces what was kept
  p.flush();
  // The file is compared as parsed JSON, so spacing and the order of keys may change while the
  // values may not.
  const auto doc = nlohmann::json::parse(readBytes(file));
  EXPECT_EQ(doc["cloud"], nlohmann::json::parse(R"({"id": "abc", "n": [1, 2]})"));
  EXPECT_EQ(doc["zz"], 7);
  EXPECT_EQ(doc["values"]["future"], nlohmann::json::parse(R"({"bool": true})"));
  EXPECT_EQ(doc["values"]["odd"], nlohmann::json::parse(R"([1, {"x": null}])"));
  EXPECT_EQ(doc["values"]["level"], nlohmann::json::parse(R"({"int": 4})"));
  EXPECT_EQ(doc["values"]["bgsound"], nlohmann::json::parse(R"({"int": 0})"));
  // Entries that are not understood stay in the file itself, so there is no reason to set the file
  // aside.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.corrupt-1"));
}

TEST_F(BadPrefs, AKeyWrittenTwiceKeepsTheFileAsItWasBeforeTheNextWrite) {
  const fs::path file = dir_ / "prefs.json";
  const std::string bytes = R"({"version": 1, "values": {"bgsound": {"int": 1}, "bgsound": {"int": 0}, "x": {"int": 2}}})";
  writeBytes(file, bytes);
  testing::internal::CaptureStderr();
  Prefs p(file);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.getInt("bgsound"), 0);  // the last one, as JSON readers do
  EXPECT_EQ(p.getInt("x"), 2);
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_NE(p.messages()[0].find("has the key \"values.bgsound\" written twice; the last value is used; the file as it was is kept in"),
            std::string::npos)
      << p.messages()[0];
  // Opening the store has told of the problem but left the file alone; it is the next write that
  // can keep one value per key.
  EXPECT_EQ(readBytes(file), bytes);
  p.setInt("x", 3);
  p.flush();
  // By now the file has been rewritten without the repeated key, so the first value of bgsound
  // survives in this copy.
  EXPECT_EQ(readBytes(dir_ / "prefs.json.corrupt-1"), bytes);
  EXPECT_EQ(Prefs(file).getInt("x"), 3);
}

// ---- The game itself ---------------------------------------------------------------------------

struct GameRun {
  // Stays -1 when the game could not be started, which matches none of the codes the tests expect.
  int code = -1;
  std::string output;  ///< stdout and stderr together
};

// Runs the game with args, its data in `data`; what it prints is captured, standard input closed.
GameRun game(const std::vector<std::string>& args) {
  std::string cmd = FEATHERLIGHT_EXE;
  // The single quotes carry spaces in paths through the shell. An argument must not contain a
  // single quote itself.
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2>&1 </dev/null";
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  // Reads until the game has closed its output. Waiting for its end first could block both sides
  // once the pipe was full.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int st = ::pclose(p);
  // A game ended by a signal gives 128 plus the signal's number, as shells do. A segmentation
  // fault, signal 11, becomes 139 and cannot pass for the exit code 2 of a refused scene.
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

TEST_F(BadInput, TheGameRefusesAHostileSceneWithExitTwoAndStartsOverABrokenPrefsFile) {
  const fs::path assets = tmp_ / "assets", data = tmp_ / "data";
  // All the scenes are written, but the loop below starts the game on eight of them, as each run
  // is a process of its own.
  for (const HostileScene& c : hostileScenes()) writeBytes(assets / "scenes" / (std::string(c.name) + ".json"), c.text());
  for (const char* name : {"NumberBeyondADouble", "HugeOffset", "StartNearTheLimit", "ValueHundredThousandDeep",
                           "GeneratorInsideGenerator", "CopiesOfAHundredKilobytes", "ThousandAndOneAreas", "IntegerPastAnInt"}) {
    SCOPED_TRACE(name);
    const GameRun r = game({"--headless", "--assets", assets.string(), "--data-dir", data.string(), "--scene", name});
    EXPECT_EQ(r.code, 2) << excerpt(r.output, 2000);
    EXPECT_NE(r.output.find("scenes/" + std::string(name) + ".json: "), std::string::npos) << excerpt(r.output, 2000);
    EXPECT_LE(r.output.size(), 4000u) << excerpt(r.output, 2000);
    // Told once: the scene manager does not print what the runner prints.
    const std::string first = r.output.substr(r.output.find("scenes/" + std::string(name) + ".json: "), 60);
    EXPECT_EQ(r.output.find(first), r.output.rfind(first)) << excerpt(r.output, 2000);
  }

  // 100,000 nested arrays: set aside at the first start, and the second start is clean.
  const std::string nested = R"({"version": 1, "values": {"x": )" + repeated("[", 100000) + repeated("]", 100000) + "}}";
  writeBytes(data / "prefs.json", nested);
  // Without --assets the game uses its own scenes, so the broken preferences are the one thing out
  // of order. It stops by itself after 0.1 s.
  const std::vector<std::string> run = {"--headless", "--data-dir", data.string(), "--scene", "MainScene", "--seconds", "0.1"};
  const GameRun first = game(run);
  EXPECT_EQ(first.code, 0) << excerpt(first.output, 2000);
  EXPECT_NE(first.output.find("has values nested more than 64 deep; moved to"), std::string::npos) << excerpt(first.output, 2000);
  EXPECT_LE(first.output.size(), 2000u);
  EXPECT_EQ(readBytes(data / "prefs.json.corrupt-1"), nested);
  const GameRun second = game(run);
  EXPECT_EQ(second.code, 0);
  // A message about preferences would mean that the first run had left something behind that is
  // refused again.
  EXPECT_EQ(second.output.find("prefs:"), std::string::npos) << second.output;
}

// ---- Scripts ---------------------------------------------------------------------------------

TEST(BadScript, AHundredThousandNotsAreALoopNotARecursion) {
  featherlight::Condition c;
  std::string error;
  // Each "not" turns the result round, so the odd number 100,001 comes out as a single negation. A
  // parser that called itself for every "not" could run out of stack here.
  ASSERT_TRUE(featherlight::parseCondition(repeated("not ", 100001) + "exists A", c, error)) << error;
  EXPECT_TRUE(c.negate);
  EXPECT_EQ(c.path, "A");
  // Without a condition after the last "not" there is nothing to negate, and the error says so.
  EXPECT_FALSE(featherlight::parseCondition(repeated("not ", 100000), c, error));
  EXPECT_EQ(error.rfind("missing condition", 0), 0u) << error;

  featherlight::Script s;
  std::vector<featherlight::ParseError> errors;
  // The message must name the word after all the "not"s and show just its start, since that word
  // is a megabyte long.
  EXPECT_FALSE(featherlight::parseScript("expect " + repeated("not ", 100000) + std::string(1 << 20, 'q'), "t.txt", s, errors));
  ASSERT_EQ(errors.size(), 1u);
  const std::string told = errors[0].describe("t.txt");
  EXPECT_EQ(told.rfind("t.txt:1: unknown condition \"qqq", 0), 0u) << excerpt(told, 200);
  EXPECT_LE(told.size(), 500u);
}

TEST(BadScript, AScriptThatIsNotAPlainFileIsRefusedWithoutOpeningIt) {
  const fs::path pipe = fs::temp_directory_path() / ("bad_script_" + std::to_string(::getpid()) + ".txt");
  // mkfifo fails when the path already exists, so a pipe left by an earlier run has to go first.
  fs::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  featherlight::Script s;
  std::vector<featherlight::ParseError> errors;
  EXPECT_FALSE(featherlight::loadScript(pipe, s, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "cannot read the script file: not a regular file (a named pipe)");
  fs::remove(pipe);
}

// ---- Sound files -----------------------------------------------------------------------------

std::string le32(uint32_t v) {
  // WAVE files store numbers with the low byte first: 8000 is 0x1F40 and becomes 40 1F 00 00. The
  // braces give a string of exactly four bytes, zeros included.
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
          static_cast<char>(v >> 24 & 0xff)};
}
// Builds one chunk: a four-letter id, a size and the body. The default for claimed stands for the
// body's true size, so 0xffffffff itself cannot be claimed; the cases use 0xfffffff0 instead. No
// padding is added after an odd body.
std::string chunk(const std::string& id, const std::string& body, uint32_t claimed = 0xffffffffu) {
  return id + le32(claimed == 0xffffffffu ? static_cast<uint32_t>(body.size()) : claimed) + body;
}
// PCM mono 16-bit at 8000 Hz: 16000 bytes a second.
std::string fmt16() { return chunk("fmt ", std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) + std::string("\x02\x00\x10\x00", 4)); }
// The size after RIFF leaves out the first 8 bytes: it counts the 4 of WAVE and the chunks.
std::string wave(const std::string& chunks) { return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

TEST(BadSound, ChunkSizesAreCheckedAgainstTheFileBeforeAnythingIsRead) {
  struct Case {
    const char* name;
    std::string bytes;
    float length;           ///< < 0: refused
    const char* problem;    ///< part of the reason when refused
  };
  // Lengths follow from 16,000 bytes a second: 8000 bytes of data are 0.5 s, 1600 are 0.1 s. The
  // odd chunk has 3 bytes and a padding byte, which the reader must skip to find the data chunk.
  // The order matters, as the end of the test takes cases 0 and 2 by index.
  const std::vector<Case> cases = {
      {"good", wave(fmt16() + chunk("data", std::string(8000, '\0'))), 0.5f, ""},
      {"odd chunk padded", wave(fmt16() + chunk("LIST", "abc") + std::string(1, '\0') + chunk("data", std::string(1600, '\0'))), 0.1f, ""},
      {"40 bytes, data claims 4 GB", wave(fmt16().substr(0, 24) + chunk("data", "", 0xfffffff0u)), -1, "claims 4294967280 bytes"},
      {"fmt claims 4 GB", wave(chunk("fmt ", std::string(16, '\0'), 0xfffffff0u)), -1, "chunk \"fmt \" claims 4294967280 bytes"},
      {"other chunk claims 4 GB", wave(fmt16() + chunk("junk", "", 0xfffffff0u)), -1, "chunk \"junk\" claims"},
      {"fmt too short", wave(chunk("fmt ", std::string(8, '\0')) + chunk("data", "")), -1, "\"fmt \" chunk of 8 bytes"},
      {"no fmt", wave(chunk("data", std::string(10, '\0'))), -1, "no \"fmt \" chunk"},
      {"no data", wave(fmt16()), -1, "no \"data\" chunk"},
      {"all zeros", wave(chunk("fmt ", std::string(16, '\0')) + chunk("data", "")), -1, "format 0 with 0-bit samples"},
      {"not RIFF", std::string("RIFX") + std::string(36, '\0'), -1, "not a WAVE file"},
      {"empty", "", -1, "not a WAVE file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.bytes);
    std::string problem;
    // The real number of bytes is passed beside the stream, so that a size claimed by a chunk can
    // be compared with it before it is used.
    const auto len = readWavLength(in, c.bytes.size(), &problem);
    if (c.length < 0) {
      EXPECT_FALSE(len);
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    } else {
      ASSERT_TRUE(len) << problem;
      EXPECT_FLOAT_EQ(*len, c.length);
    }
  }
  // The file reader gives the same answers, and a pipe or a folder is not read at all.
  const fs::path dir = fs::temp_directory_path() / ("bad_sound_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  writeBytes(dir / "huge.wav", cases[2].bytes);
  writeBytes(dir / "good.wav", cases[0].bytes);
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  EXPECT_FALSE(wavLength(dir / "huge.wav"));
  EXPECT_FALSE(wavLength(dir / "pipe.wav"));
  EXPECT_FALSE(wavLength(dir));
  // A refused file would count as 0 here and fail the comparison, with no empty optional
  // dereferenced.
  EXPECT_FLOAT_EQ(wavLength(dir / "good.wav").value_or(0), 0.5f);
  fs::remove_all(dir);
}

// ---- Messages --------------------------------------------------------------------------------

TEST(Excerpt, ShowsTheStartOfAValueWithoutVisitingTheRest) {
  EXPECT_EQ(excerpt("short"), "short");
  EXPECT_EQ(excerpt(std::string(100, 'a'), 10), "aaaaaaaaaa...");
  // The character after "ab" takes two bytes, so a cut at 3 would split it and the excerpt goes
  // back to 2. The literal is in two pieces because "cd" would otherwise be read as part of the
  // hex escape.
  EXPECT_EQ(excerpt("ab\xC3\xA9" "cd", 3), "ab...");  // never half a character
  nlohmann::json deep = nlohmann::json::array();
  // Each round wraps the value so far in a new array of one element, moving it so that the growing
  // nest is not copied 100,000 times.
  for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});  // built iteratively
  // Ten brackets are enough to fill the excerpt. Writing out the whole value first and cutting it
  // afterwards would recurse once per level and could exhaust the stack.
  EXPECT_EQ(excerptJson(deep, 10), "[[[[[[[[[[...");
  // A value that fits is shown whole, without dots, and with a space after every comma and colon.
  EXPECT_EQ(excerptJson(nlohmann::json::parse(R"({"a": [1, 2.5, "x"], "b": null})")), R"({"a": [1, 2.5, "x"], "b": null})");
  // The opening quote takes one of the five bytes, which leaves four letters.
  EXPECT_EQ(excerptJson(nlohmann::json(std::string(1 << 20, 'q')), 5), "\"qqqq...");
}

}  // namespace
