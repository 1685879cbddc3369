// Every file the game reads is bounded: its size before it is read, what it may ask of the
// picture library and the mixer before they see it, and the messages it can cause. Each case
// here once crashed, hung, ate memory or was told as something else (docs/decisions.md, Bad
// input). Sparse files stand in for huge ones: they cost no disk and are refused by size alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "app/runner/scenario.h"
#include "file_bytes.h"
#include "platform/ads_settings.h"
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "platform/svg.h"
#include "platform/wav.h"
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include <SDL_image.h>

#include "app/frontend/picture_store.h"
#include "app/frontend/sprite_cache.h"
#endif

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The whole length is reserved first, so the million-fold repeats used below grow one buffer and
// don't reallocate on the way.
std::string repeated(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// A file of that size holding nothing: refused by its size before a byte is read.
void sparse(const fs::path& p, uintmax_t bytes) {
  // The empty file has to exist first, because resize_file changes a file's length and does not
  // create one.
  writeBytes(p, "");
  // Growing a file this way leaves a hole that reads as zeros, so 8 GiB takes almost no room on a
  // filesystem that supports sparse files.
  fs::resize_file(p, bytes);
}

// Gives a test its own directory, which serves both as the asset root and as the place of the
// preferences file. The engine is made on first use, so a test can lay out its files beforehand,
// and tests that never call engine() run without one.
class Bounded : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes name their components by string, such as "SpriteRenderer", so the engine's own must
    // be registered before a scene is built.
    registerEngineComponents();
    // The process id and the test's name together keep tests that run in parallel processes out of
    // each other's files.
    dir_ = fs::temp_directory_path() / ("bounded_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so leftovers of an earlier run that was cut off are cleared
    // before the directory is made.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
  }
  void TearDown() override {
    // The engine goes first, since its asset root and its preferences file lie in the directory
    // removed next.
    engine_.reset();
    fs::remove_all(dir_);
  }
  // Later calls return the same engine, so one test's scenes share it even when files are added
  // between two builds.
  Engine& engine() {
    if (!engine_) {
      EngineSetup s;
      s.assetRoots = {dir_};
      s.prefsFile = dir_ / "p.json";
      engine_ = std::make_unique<Engine>(s);
    }
    return *engine_;
  }
  // The errors of a scene file (expected not to build).
  std::vector<std::string> refused(const std::string& text) {
    writeBytes(dir_ / "scenes" / "s.json", text);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> errors;
    // An ASSERT cannot be used here: it returns without a value, and this function returns the
    // errors. A scene that builds by mistake is recorded as a failure and the caller goes on with
    // what it got.
    EXPECT_FALSE(buildScene(engine(), "s", roots, errors));
    return errors;
  }
  static std::string all(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += e + "\n";
    return s;
  }
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

// ---- Pictures --------------------------------------------------------------------------------

std::string svg(const std::string& size, const std::string& body = "<rect width=\"10\" height=\"10\"/>") {
  // The size text goes into the root element as it stands, so a case can leave out a side, change
  // the quotes or add spaces inside them.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// Checks both halves of the parser's answer: the size when the text is accepted, and a reason
// naming the offending side and value when it is not.
TEST(SvgSize, OnlyPlainPixelsWithinTheLimitAreASize) {
  struct Case {
    std::string text;
    float w, h;           ///< 0: refused
    const char* problem;  ///< part of the reason
  };
  // The accepted cases cover single quotes, a px suffix, spaces around the number, and an <svg>
  // inside a comment, whose 1 x 1 must lose to the real element's 30 x 40. Among the refused ones,
  // an <svg> inside <html> does not count, because the first element decides.
  const Case cases[] = {
      {svg(R"(width="240" height="120")"), 240, 120, ""},
      {svg(R"(width='240px' height=" 120 ")"), 240, 120, ""},
      {"<?xml version=\"1.0\"?><!-- <svg width=\"1\" height=\"1\"> -->" + svg(R"(width="30" height="40")"), 30, 40, ""},
      {svg(R"(width="nan" height="100")"), 0, 0, "width \"nan\" is not a number of px from 1 to 16384"},
      {svg(R"(width="100" height="inf")"), 0, 0, "height \"inf\""},
      {svg(R"(width="4096" height="400000")"), 0, 0, "height \"400000\""},
      {svg(R"(width="100" height="10in")"), 0, 0, "height \"10in\""},
      {svg(R"(width="100%" height="100")"), 0, 0, "width \"100%\""},
      {svg(R"(width="-5" height="100")"), 0, 0, "width \"-5\""},
      {svg(R"(width="100")"), 0, 0, "has no height"},
      {"<html><svg width=\"1\" height=\"1\"/></html>", 0, 0, "the first element is <html>"},
      {"", 0, 0, "no <svg> element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    const auto size = parseSvgSize(c.text, &problem);
    // A width of 0 marks a refusal. No accepted size can be 0, as the smallest side allowed is 1
    // px.
    if (c.w == 0) {
      EXPECT_FALSE(size);
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    } else {
      // Stops the test here on an empty result, because the next line dereferences it.
      ASSERT_TRUE(size) << problem;
      EXPECT_EQ(*size, (Vec2{c.w, c.h}));
    }
  }
}

// Covers the ways a small file can ask for huge drawing work: dashes, edges that cross many rows,
// and transforms or gradients the drawing library misreads. The last cases are ordinary art that
// must still pass.
TEST(SvgWork, DashesFinerThanAPixelLongOutlinesAndHeapsOfEdgesAreRefused) {
  // The outline is stroked and not filled, so that dashes matter; extra takes further attributes,
  // such as the dash pattern itself or a style.
  const auto path = [](const std::string& d, const std::string& extra = "") {
    return "<path d=\"" + d + "\" stroke=\"black\" fill=\"none\" " + extra + "/>";
  };
  std::string crossing = "M0 0";  // ten thousand lines from one side to the other
  // Even steps go to x = 1000 and odd ones back to x = 0: the first three are L1000 0, L0 1 and
  // L1000 14. Every line spans the full width while the heights vary, so the lines keep crossing
  // each other.
  for (int i = 0; i < 10000; ++i) crossing += i % 2 ? " L0 " + std::to_string(i % 1000) : " L1000 " + std::to_string((i * 7) % 1000);
  std::string huge = "M0 0";  // curves a million px across
  // The end points stay on y = 0 between x = 0 and 1999, while the control points lie almost a
  // million px away. The work can be seen from the control points, not from where a curve ends.
  for (int i = 0; i < 2000; ++i) huge += " C-999999 999999 999999 -999999 " + std::to_string(i) + " 0";
  struct Case {
    const char* name;
    std::string body;
    const char* problem;  ///< "" when it may be drawn
  };
  // Dashes count at the size they are drawn: a pattern of 5 5 under scale(0.0001) comes to 0.0005
  // px and is refused. The style sheet case is refused although the path has no class "d", so the
  // rule's presence is enough. A pattern of 0 0 means a solid line and passes. The raw strings
  // marked with x hold a bracket followed by a quote, which would end a plain raw string early.
  const Case cases[] = {
      {"a dash of a millionth", path("M0 0 L100 100", R"(stroke-dasharray="0.000001 0.000001")"), "patterns finer than a pixel"},
      {"the same in a style", path("M0 0 L100 100", R"(style="stroke-dasharray: 0.000001, 0.000001")"), "patterns finer than a pixel"},
      {"inherited from a group", "<g stroke-dasharray=\"0.001\">" + path("M0 0 L100 100") + "</g>", "patterns finer than a pixel"},
      {"shrunk by a transform", "<g transform=\"scale(0.0001)\">" + path("M0 0 L100 100", R"(stroke-dasharray="5 5")") + "</g>",
       "patterns finer than a pixel"},
      {"from a style sheet", "<style>.d { stroke-dasharray: 0.0001 }</style>" + path("M0 0 L100 100"), "patterns finer than a pixel"},
      {"a line a million px long, dashed", path("M0 0 L1000000 0", R"(stroke-dasharray="1 1")"), "dash patterns would cut"},
      {"ten thousand crossing lines", path(crossing), "cross the rows"},
      {"huge curves", path(huge), "cross the rows"},
      // What nanosvg reads wrongly: numbers it never set (a crash, found by fuzz_svg).
      {"a translate without numbers", R"(<rect width="4" height="4" transform="translate"/>)", "the transform \"translate\" lacks numbers"},
      {"a rotation with half its centre", R"x(<rect width="4" height="4" style="transform: rotate(30 5)"/>)x", "lacks numbers"},
      {"a gradient's transform", R"x(<linearGradient id="g" gradientTransform="scale()"><stop offset="0"/><stop offset="1"/></linearGradient>)x",
       "the transform \"scale()\" lacks numbers"},
      {"a gradient of one stop", R"x(<radialGradient id="g"><stop offset="0" stop-color="#fff"/></radialGradient><circle r="5" fill="url(#g)"/>)x",
       "a gradient with a single stop"},
      {"transforms as the game writes them", R"x(<g transform="translate(5 5) rotate(30) rotate(10 2 2) scale(2) matrix(1 0 0 1 0 0)"><rect width="4" height="4"/></g>)x", ""},
      {"the game's kind of dashes", path("M10 10 L90 90 L10 90 Z", R"(stroke-dasharray="12 10")"), ""},
      {"no dashes at all", path("M0 0 L1000000 0", R"(stroke-dasharray="0 0")"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = svg(R"(width="100" height="100")", c.body);
    // The picture is 100 x 100 both in its text and in the size passed here, so the estimate works
    // at a scale of one.
    const std::string problem = svgWorkProblem(text, {100, 100});
    // Accepted cases compare the whole string, because searching for an empty text would succeed
    // in any message.
    if (!*c.problem) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

// Guards the limits from the other side: tightening one, or adding art that comes near it, fails
// here before the game refuses its own pictures.
TEST(SvgWork, EveryPictureOfTheGameIsWellWithinTheLimits) {
  int checked = 0;
  for (const auto& e : fs::directory_iterator(fs::path(FEATHERLIGHT_SOURCE_ASSETS) / "sprites")) {
    if (e.path().extension() != ".svg") continue;
    SCOPED_TRACE(e.path().filename().string());
    std::string problem, text;
    // The text comes back along with the size, so the estimate below works on the same bytes that
    // were measured.
    const auto size = readSvg(e.path(), &problem, &text);
    ASSERT_TRUE(size) << problem;
    // A tenth of each limit: room for art richer than today's.
    const SvgWork w = estimateSvgWork(text, *size);
    EXPECT_LT(w.points, kMaxSvgPoints / 10);
    EXPECT_LT(w.dashes, kMaxSvgDashes / 10);
    EXPECT_LT(w.sorting, kMaxSvgSorting / 10);
    // The 4 px floor applies to pictures for which the estimate reports a dash; 0 is left out of
    // the check.
    if (w.finestDashPx > 0) {
      EXPECT_GE(w.finestDashPx, 4);
    }
    ++checked;
  }
  // Without this count, an empty sprites directory would pass with nothing checked.
  EXPECT_GT(checked, 100);
}

// The aspect ratio is kept when a side is cut, so the side that hits the limit first decides the
// other.
TEST(RasterSize, BothSidesAreCutToTheLargestRaster) {
  struct Case {
    Vec2 size;
    float width;
    int w, h;
  };
  // The tall case: 4096 wide would need 400,000 rows, so the height becomes 4096 and the width
  // 4096 * 4096 / 400000 = 41.9, rounded to 42. The wide case: 9000 is cut to 4096, and the height
  // is 100 * 4096 / 400000 = 1.02, where the tolerance of one pixel below accepts 1 as well as 2.
  const Case cases[] = {
      {{200, 100}, 400, 400, 200},        // within: the width asked and its height
      {{4096, 400000}, 4096, 42, 4096},   // tall: the height decides
      {{400000, 100}, 9000, 4096, 2},     // wide: the width decides
      {{1000, 1000}, 0.001f, 1, 1},       // never nothing
  };
  for (const Case& c : cases) {
    const RasterSize r = rasterSize(c.size, c.width);
    EXPECT_EQ(r.width, c.w) << c.size.x << "x" << c.size.y;
    EXPECT_LE(r.height, kMaxRasterSide);
    if (c.h) {
      EXPECT_NEAR(r.height, c.h, 1);
    }
  }
#ifdef FEATHERLIGHT_HAS_FRONTEND
  // Given both sides, the picture library makes no larger surface, whatever the file says its
  // size is (here 4096 x 400,000, as a comment hid from us once).
  const std::string tall = svg(R"(width="4096" height="400000")");
  // The stream reads the string's own memory without copying it, so the string must outlive the
  // stream.
  SDL_RWops* rw = SDL_RWFromConstMem(tall.data(), static_cast<int>(tall.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 4096, 4096);
  // The sized SVG loader leaves the stream open, so it is closed here, before the check that may
  // end the test.
  SDL_RWclose(rw);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_LE(s->w, kMaxRasterSide);
  EXPECT_LE(s->h, kMaxRasterSide);
  SDL_FreeSurface(s);
#endif
}

// ---- Sounds ----------------------------------------------------------------------------------

std::string le16(uint32_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)}; }
// The low half comes first, as RIFF stores its numbers: 44100, which is 0xAC44, gives the bytes 44
// AC 00 00.
std::string le32(uint32_t v) { return le16(v & 0xffff) + le16(v >> 16); }
// Builds a whole WAV file of silence with a 16-byte format chunk. The two fixes spoil one derived
// field at a time, to make headers that contradict themselves; at 0 the header is consistent.
std::string wav(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits, uint32_t dataBytes, int alignFix = 0, int rateFix = 0) {
  // Bytes per sample frame: stereo at 16 bits gives 4. An alignFix of 2 makes it 6, and the byte
  // rate below follows the 6, so the disagreement is with the channels and bits alone.
  const uint32_t align = channels * bits / 8 + static_cast<uint32_t>(alignFix);
  // For 44,100 Hz mono at 16 bits the byte rate is 44100 * 2 = 88200; rateFix is added to that and
  // leaves the block size right.
  const std::string fmt = le16(tag) + le16(channels) + le32(rate) + le32(rate * align + static_cast<uint32_t>(rateFix)) + le16(align) + le16(bits);
  const std::string chunks = "fmt " + le32(16) + fmt + "data" + le32(dataBytes) + std::string(dataBytes, '\0');
  // The RIFF size counts what follows it, which is the four letters of WAVE and the chunks, but
  // not its own eight bytes.
  return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Each refusal has to name the value that is wrong, so that whoever made the sound knows what to
// change.
TEST(SoundFormat, OnlyWhatTheMixerIsGivenIsRead) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  ///< "" when read
  };
  // The accepted clips are short: 8820 bytes at 88200 a second last a tenth of a second. Refused
  // cases carry few or no samples, so their format is at fault and not their length.
  const Case cases[] = {
      {"the game's own: 44,100 Hz mono 16-bit", wav(1, 1, 44100, 16, 8820), ""},
      {"stereo float", wav(3, 2, 48000, 32, 3840), ""},
      {"8 kHz 8-bit", wav(1, 1, 8000, 8, 800), ""},
      {"1 Hz", wav(1, 1, 1, 16, 2), "a rate of 1 Hz; the game plays 8000 to 192000 Hz"},
      {"a million Hz", wav(1, 1, 1000000, 16, 2), "a rate of 1000000 Hz"},
      {"six channels", wav(1, 6, 44100, 16, 12), "6 channels; the game plays 1 or 2"},
      {"no channels", wav(1, 0, 44100, 16, 0), "0 channels"},
      {"12-bit", wav(1, 1, 44100, 12, 0), "format 1 with 12-bit samples"},
      {"ADPCM", wav(2, 1, 44100, 4, 0), "format 2"},
      {"a block that does not fit", wav(1, 2, 44100, 16, 4, 2), "do not follow from 2 channels of 16 bits"},
      {"a byte rate that does not fit", wav(1, 1, 44100, 16, 2, 0, 1), "do not follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.bytes);
    std::string problem;
    // The file's size is passed next to the stream, so the length a chunk claims can be held
    // against what is there.
    const auto len = readWavLength(in, c.bytes.size(), &problem);
    if (!*c.problem) {
      EXPECT_TRUE(len) << problem;
    } else {
      EXPECT_FALSE(len);
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  // Longer than a clip may be: the data chunk's size is what counts, checked before reading it.
  std::string hour = wav(1, 1, 8000, 8, 0);
  // With no samples, the last four bytes of the file are the data chunk's size. They are
  // overwritten with 28,800,000, which at 8000 one-byte samples a second is one hour.
  hour.replace(hour.size() - 4, 4, le32(3600 * 8000));
  // The samples are really there, so the clip is refused for its length and not for being cut
  // short.
  hour += std::string(3600 * 8000, '\0');
  std::istringstream in(hour);
  std::string problem;
  EXPECT_FALSE(readWavLength(in, hour.size(), &problem));
  EXPECT_NE(problem.find("3600 s of sound; a clip may last at most 300 s"), std::string::npos) << problem;
}

// ---- Refused files are told as refused, not as missing --------------------------------------

TEST_F(Bounded, ASpriteOrSoundThatIsThereButRefusedIsToldForWhatIsWrongWithIt) {
  // Asking for the width is fine here; the height of 400,000 is above the 16384 px a side may
  // have.
  writeBytes(dir_ / "sprites" / "tall.svg", svg(R"(width="4096" height="400000")"));
  // 150 MiB is 157,286,400 bytes, the number expected in the message below.
  sparse(dir_ / "sprites" / "huge.svg", 150u << 20);
  writeBytes(dir_ / "sounds" / "slow.wav", wav(1, 1, 1, 16, 2));
  // The ull is needed: 8 GiB does not fit in 32 bits, and the size must also come through the
  // reader uncut to be told as 8589934592.
  sparse(dir_ / "sounds" / "huge.wav", 8ull << 30);
  // Opening a pipe for reading waits until someone writes to it, so the kind of file must be
  // checked before the open. mkfifo makes no directories; the sounds written above have already
  // brought this one into being.
  ASSERT_EQ(::mkfifo((dir_ / "sounds" / "pipe.wav").c_str(), 0600), 0);
  const std::pair<const char*, const char*> sprites[] = {
      {"tall", "sprites/tall.svg: the <svg> element's height \"400000\" is not a number of px"},
      {"huge", "sprites/huge.svg: has 157286400 bytes; an SVG sprite may have at most 2097152"},
  };
  for (auto [name, told] : sprites) {
    SCOPED_TRACE(name);
    const auto errors = refused(R"({"objects": [{"name": "A", "components": {"SpriteRenderer": {"sprite": ")" + std::string(name) + R"("}}}]})");
    // Exactly one error: a refused file must not be told a second time as missing.
    ASSERT_EQ(errors.size(), 1u) << all(errors);
    // The message leads from the scene file through the object and the component to the field,
    // then gives the reason, so the place to mend can be found from it alone.
    EXPECT_NE(errors[0].find("scenes/s.json: A: SpriteRenderer.sprite: sprite \"" + std::string(name) + "\" is refused: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(told), std::string::npos) << errors[0];
  }
  const std::pair<const char*, const char*> sounds[] = {
      {"slow", "sounds/slow.wav: a rate of 1 Hz"},
      {"huge", "sounds/huge.wav: has 8589934592 bytes; a sound file may have at most 67108864"},
      {"pipe", "sounds/pipe.wav: not a regular file (a named pipe)"},
  };
  for (auto [name, told] : sounds) {
    SCOPED_TRACE(name);
    const auto errors = refused(R"({"objects": [{"name": "A", "components": {"SoundSource": {"clip": ")" + std::string(name) + R"("}}}]})");
    ASSERT_EQ(errors.size(), 1u) << all(errors);
    EXPECT_NE(errors[0].find("sound \"" + std::string(name) + "\" is refused: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(told), std::string::npos) << errors[0];
  }
  // And one that is not there at all is still told as missing.
  const auto errors = refused(R"({"objects": [{"name": "A", "components": {"SoundSource": {"clip": "none"}}}]})");
  // Keeps the two answers apart: the special handling of refused files must not swallow the plain
  // one for a name with no file.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no sound \"none\""), std::string::npos) << errors[0];
}

TEST_F(Bounded, EveryKindOfFileIsRefusedBySizeBeforeItIsRead) {
  // 17 MiB is 17,825,792 bytes, one MiB above the 16,777,216 allowed.
  sparse(dir_ / "scenes" / "big.json", 17u << 20);
  sparse(dir_ / "script.txt", 100u << 20);
  sparse(dir_ / "ads.json", 8ull << 30);
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<std::string> errors;
  EXPECT_FALSE(buildScene(engine(), "big", roots, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("scenes/big.json: has 17825792 bytes; a scene or template file may have at most 16777216"), std::string::npos)
      << errors[0];

  // Scripts and ad settings have readers of their own, so the limit is checked for each one
  // separately and not just through the scene loader.
  featherlight::Script script;
  std::vector<featherlight::ParseError> parse;
  EXPECT_FALSE(featherlight::loadScript(dir_ / "script.txt", script, parse));
  ASSERT_EQ(parse.size(), 1u);
  EXPECT_NE(parse[0].describe("script.txt").find("cannot read the script file: has 104857600 bytes; a script may have at most 1048576"),
            std::string::npos)
      << parse[0].describe("script.txt");

  std::vector<std::string> adErrors;
  const ads::AdSettings s = ads::readAdSettings(dir_ / "ads.json", adErrors);
  ASSERT_EQ(adErrors.size(), 1u);
  EXPECT_NE(adErrors[0].find("ads.json: has 8589934592 bytes; the ad settings file may have at most 1048576; the default ad settings apply"),
            std::string::npos)
      << adErrors[0];
  // Compared with a fresh AdSettings and not with a literal, so the test holds if the default
  // keyword changes.
  EXPECT_EQ(s.keyword, ads::AdSettings{}.keyword);
}

// ---- Ad settings -----------------------------------------------------------------------------

TEST_F(Bounded, AdSettingsNestedDeepOrWithAKeyTwiceAreRefusedWithTheDefaultsKept) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // These texts stay below the 1,048,576 bytes allowed, so the parser refuses them and not the
  // size check. Ten nested arrays are within the depth of 16 and fail for being no string, while
  // 100,000 fail for their depth. In the last case an array holds 500,000 letters, to see whether
  // the message repeats them all.
  const Case cases[] = {
      {"arrays 100,000 deep", R"({"keyword": )" + repeated("[", 100000) + repeated("]", 100000) + "}",
       "values nested more than 16 deep (at keyword[0][0]"},
      {"a value 10 deep where a string goes", R"({"keyword": )" + repeated("[", 10) + repeated("]", 10) + "}",
       "keyword: expected a string, found [[[[[[[[[[]]]]]]]]]]"},
      {"childDirected twice", R"({"childDirected": "yes", "childDirected": "no"})", "childDirected: the key is written twice"},
      {"a unit twice", R"({"units": {"banner": "ca-app-pub-1/2", "banner": "ca-app-pub-3/4"}})", "units.banner: the key is written twice"},
      {"a megabyte string", R"({"keyword": )" + std::string(1, '[') + "\"" + std::string(500000, 'k') + "\"]}", "keyword: expected a string, found [\"kkk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(dir_ / "ads.json", c.text);
    std::vector<std::string> errors;
    const ads::AdSettings s = ads::readAdSettings(dir_ / "ads.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match nowhere but at the start, so the message must
    // begin with the file's path.
    EXPECT_EQ(errors[0].rfind((dir_ / "ads.json").string() + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    // The offending value is quoted by its start: 500,000 letters may not turn into a message of
    // that length.
    EXPECT_LE(errors[0].size(), 400u);
    // For the key written twice, neither "yes" nor "no" may win; the setting stays unspecified.
    EXPECT_EQ(s.childDirected, ads::ChildDirected::unspecified);
    EXPECT_EQ(s.bannerUnit, ads::AdSettings{}.bannerUnit);
  }
  ASSERT_EQ(::mkfifo((dir_ / "pipe.json").c_str(), 0600), 0);
  std::vector<std::string> errors;
  ads::readAdSettings(dir_ / "pipe.json", errors);  // a pipe would block here
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("pipe.json: not a regular file (a named pipe)"), std::string::npos) << errors[0];
}

// ---- Preferences -----------------------------------------------------------------------------

TEST_F(Bounded, TheStoreWritesCompactlyKeepsWhatItDoesNotKnowAndNeverWritesWhatItWouldRefuse) {
  // 4.9 MB with an unknown key: indented, it came back 22 MB and was refused at the next start.
  const fs::path file = dir_ / "prefs.json";
  std::string text = R"({"version":1,"extra":{"notes":")" + std::string(4900000, 'n') + R"("},"values":{"girl":{"int":2},"coins":{"int":40}}})";
  // The text ends in three braces: coins' own, then that of "values", then the root's. Inserting
  // before the last two therefore puts the new keys into "values", after coins. They hold a list,
  // a kind of value the store does not know but has to keep.
  for (int i = 0; i < 2000; ++i) text.insert(text.size() - 2, ",\"k" + std::to_string(i) + "\":{\"list\":[1,2,3]}");
  writeBytes(file, text);
  {
    // The inner block ends this store before the next one opens the same file, so the second sees
    // what was written to disk.
    Prefs p(file);
    EXPECT_EQ(p.getInt("girl"), 2);
    p.setInt("coins", 41);
    p.flush();
    EXPECT_FALSE(p.dirty());
  }
  // Changing 40 to 41 keeps the length, so the file may grow by 64 bytes at most; indenting it
  // would go far beyond that.
  EXPECT_LE(fs::file_size(file), text.size() + 64);
  {
    Prefs again(file);
    EXPECT_EQ(again.getInt("girl"), 2);
    EXPECT_EQ(again.getInt("coins"), 41);
    // A line break followed by a space would be indentation.
    EXPECT_EQ(readBytes(file).find("\n "), std::string::npos);  // one line
    EXPECT_NE(readBytes(file).find(std::string(4900000, 'n')), std::string::npos);
    EXPECT_NE(readBytes(file).find("\"k1999\":{\"list\":[1,2,3]}"), std::string::npos);
    // A file refused at the start is moved to this name, so its absence shows that the second
    // store accepted the first one's output.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.corrupt-1"));
  }

  // Grown past what the store reads: not written, told once, the file on disk as it was.
  const std::string before = readBytes(file);
  Prefs p(file);
  p.setString("diary", std::string(17u << 20, 'd'));
  p.flush();
  // The second flush meets the same oversized content and must not add a second message.
  p.flush();
  // The change is still unsaved, so the store stays dirty and a later flush can try again.
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(std::count_if(p.messages().begin(), p.messages().end(),
                          [](const std::string& m) { return m.find("settings not saved: they would take") != std::string::npos; }),
            1);
  EXPECT_EQ(readBytes(file), before);
  // Once the long value is replaced, the content fits and the same store saves again; the earlier
  // refusal does not last.
  p.setString("diary", "short");
  p.flush();
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(Prefs(file).getString("diary"), "short");
}

TEST_F(Bounded, AThousandUnreadableEntriesAreToldInTwentyLinesAndALinkToNothingIsSetAside) {
  const fs::path file = dir_ / "prefs.json";
  std::string text = R"({"version": 1, "values": {)";
  // A string stands where a number belongs, so each of the thousand entries fails on its own while
  // the file as a whole remains valid JSON.
  for (int i = 0; i < 1000; ++i) text += (i ? "," : "") + std::string("\"e") + std::to_string(i) + "\": {\"int\": \"x\"}";
  writeBytes(file, text + "}}");
  {
    Prefs p(file);
    // Twenty entries are told one by one and the twenty-first line counts the rest: 1000 - 20 =
    // 980.
    ASSERT_EQ(p.messages().size(), 21u);
    EXPECT_NE(p.messages().back().find("980 more entries not read (kept as they are)"), std::string::npos) << p.messages().back();
  }
  fs::remove(file);
  // The target never existed. A check that follows links would take the file for absent, as on a
  // first start, and not notice the link.
  fs::create_symlink(dir_ / "gone.json", file);
  Prefs p(file);
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_NE(p.messages()[0].find("is not a regular file (a link to nothing); moved to"), std::string::npos) << p.messages()[0];
  // is_symlink looks at the link itself; exists would follow it to the missing target and answer
  // false even after a correct move.
  EXPECT_TRUE(fs::is_symlink(dir_ / "prefs.json.corrupt-1"));
}

// ---- Contacts --------------------------------------------------------------------------------

class ContactCounter : public Behaviour {
 public:
  // Shared by all instances, so one number adds up what 200 objects are told. It outlives a test
  // and must be reset before counting.
  static inline long long entered = 0;
  void onTriggerEnter(GameObject&) override { ++entered; }
  static void describe(ClassBuilder<ContactCounter>&) {}
};

// Without a limit the 19,900 pairs would tell both sides and come to 39,800 calls in all.
TEST_F(Bounded, AHeapOfAreasOnOnePointTellsAtMostTheContactLimitAndSaysSoOnce) {
  // 200 areas with bodies on one point: 19,900 pairs touch.
  registerBehaviour<ContactCounter>("ContactCounter");
  // No position is set, so all the objects sit on the same default point and every pair overlaps.
  for (int i = 0; i < 200; ++i) {
    GameObject& o = engine().createObject("a" + std::to_string(i));
    o.addComponent<BoxArea>();
    o.addComponent<PhysicsBody>();
    o.addComponent<ContactCounter>();
  }
  ContactCounter::entered = 0;
  // Several frames show that the limit holds over time as well: contacts that go on are not
  // entered again, and the fault is not repeated with every step.
  for (int i = 0; i < 10; ++i) engine().frame(0.02f);
  EXPECT_GT(ContactCounter::entered, 0);
  // With 4096 contacts that is at most 8192 calls over all ten frames together.
  EXPECT_LE(ContactCounter::entered, static_cast<long long>(2 * kMaxContacts));  // each contact tells both sides
  const auto& faults = engine().diagnostics().faults();
  // ASSERT, because the next line takes the last fault and there must be one.
  ASSERT_EQ(std::count_if(faults.begin(), faults.end(), [](const FaultRecord& f) { return f.where == "physics step"; }), 1);
  EXPECT_NE(faults.back().message.find("more than 4096 trigger contacts at once (200 areas, "), std::string::npos) << faults.back().message;
}

// ---- Scripts ---------------------------------------------------------------------------------

TEST(ScriptMessages, BadLinesAreToldInTheFirstHundredAndACountAndLongLinesByTheirStart) {
  featherlight::Script s;
  std::vector<featherlight::ParseError> errors;
  // A thousand bad lines of about 2000 letters: both the number of messages and the length of each
  // have to be cut.
  EXPECT_FALSE(featherlight::parseScript(repeated("jump " + std::string(2000, 'x') + "\n", 1000), "bad.txt", s, errors));
  ASSERT_EQ(errors.size(), featherlight::kMaxScriptErrors + 1);
  EXPECT_EQ(errors.back().describe("bad.txt"), "bad.txt: and 900 more lines that do not parse (the first 100 are above)");
  size_t told = 0;
  for (auto& e : errors) told += e.describe("bad.txt").size() + 1;
  // A hundred lines echoed in full would already take over 200,000 characters, so this passes only
  // when long lines are shortened too.
  EXPECT_LE(told, 100000u);

  // A step that fails is echoed by its start: a line of a million "not"s is not printed whole.
  const featherlight::Failure f{3, "expect " + repeated("not ", 1000000) + "active A", "expectation failed", std::string(1 << 20, 's')};
  // Two parts are oversized: the step has about four million characters and the last field one
  // MiB. The bound of 9000 below covers both together.
  const std::string d = f.describe("s.txt");
  EXPECT_EQ(d.rfind("s.txt:3: expectation failed: expect not not", 0), 0u) << d.substr(0, 100);
  EXPECT_LE(d.size(), 9000u);
}

// ---- The game itself ---------------------------------------------------------------------------

int runGame(const std::vector<std::string>& args, std::string& output) {
  // Runs the real program through the shell and collects what it prints. The single quotes keep a
  // path with spaces in one argument.
  std::string cmd = FEATHERLIGHT_EXE;
  for (const auto& a : args) cmd += " '" + a + "'";
  // Errors go into the same pipe as normal output, so a message is found on either. Empty input
  // keeps the game from waiting on the terminal of whoever runs the tests.
  cmd += " 2>&1 </dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  // The pipe is read to its end before pclose; a child with much to say would otherwise block on a
  // full pipe while the test waits for it to finish.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
  const int st = ::pclose(p);
  // A death by signal becomes 128 plus its number, as shells report it: signal 11 gives 139, which
  // cannot be mistaken for the expected 2.
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// The same refusals as above, seen from outside: the loader's message has to reach the output
// once, and the exit code has to tell a script that the scene failed.
TEST_F(Bounded, TheGameTellsARefusedSceneOnceForWhatIsWrongAndExitsTwo) {
  ASSERT_EQ(::mkfifo((dir_ / "scenes" / "Pipe.json").c_str(), 0600), 0);
  writeBytes(dir_ / "sounds" / "slow.wav", wav(1, 1, 1, 16, 2));
  writeBytes(dir_ / "scenes" / "Slow.json", R"({"objects": [{"name": "A", "components": {"SoundSource": {"clip": "slow"}}}]})");
  const std::pair<const char*, const char*> cases[] = {
      {"Pipe", "scenes/Pipe.json: not a regular file (a named pipe)"},
      {"Slow", "scenes/Slow.json: A: SoundSource.clip: sound \"slow\" is refused: "},
  };
  for (auto [scene, told] : cases) {
    SCOPED_TRACE(scene);
    std::string out;
    // The data directory lies inside the test's own, so the run neither reads nor changes the
    // player's real settings.
    const int code = runGame({"--headless", "--assets", dir_.string(), "--data-dir", (dir_ / "data").string(), "--scene", scene}, out);
    EXPECT_EQ(code, 2) << out;
    const size_t at = out.find(told);
    ASSERT_NE(at, std::string::npos) << out;
    // The search starts one character after the first hit, so any second copy of the message is
    // found.
    EXPECT_EQ(out.find(told, at + 1), std::string::npos) << "told twice:\n" << out;
  }
}

#ifdef FEATHERLIGHT_HAS_FRONTEND
// ---- Drawing -----------------------------------------------------------------------------------

TEST_F(Bounded, TheSpriteCacheDrawsWithinItsRasterAndRefusesPicturesOfUnboundedWork) {
  writeBytes(dir_ / "sprites" / "dashed.svg",
             svg(R"(width="100" height="100")", R"(<path d="M0 0 L90 90" stroke="red" stroke-width="4" stroke-dasharray="1e-6 1e-6"/>)"));
  // Both sides are within the 16384 px a picture may have, so this one is accepted and then cut to
  // the raster limit, unlike the sprite of 400,000 px refused above.
  writeBytes(dir_ / "sprites" / "tall.svg", svg(R"(width="4096" height="16384")"));
  writeBytes(dir_ / "sprites" / "plain.svg", svg(R"(width="40" height="20")"));
  // A software renderer on a small surface needs no window or display; its size does not matter,
  // as nothing is drawn to it here.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The block destroys the cache before the renderer. Destroying a renderer frees its textures,
    // so a cache that outlived it would hold dead pointers.
    Assets assets({dir_});
    featherlight::SpriteCache cache(renderer, assets);
    // The names are first asked for together and then made in one go by realize(), so the refused
    // picture comes before two good ones and must not stop them.
    for (const char* name : {"dashed", "tall", "plain"}) cache.want(name, 0);
    cache.realize();  // the dashed one once never finished here
    EXPECT_EQ(cache.get("dashed", 0), nullptr);
    int w = 0, h = 0;
    ASSERT_NE(cache.get("tall", 0), nullptr);
    SDL_QueryTexture(cache.get("tall", 0), nullptr, nullptr, &w, &h);
    // The height of 16384 is cut to 4096, a quarter, and the width follows from 4096 to 1024.
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, kMaxRasterSide);
    ASSERT_NE(cache.get("plain", 0), nullptr);
    SDL_QueryTexture(cache.get("plain", 0), nullptr, nullptr, &w, &h);
    // Asked for with width 0, a picture within the limits comes out at its own size.
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
  }
  // The renderer goes before the surface it draws to.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// ---- The picture cache -----------------------------------------------------------------------

TEST_F(Bounded, ADamagedPictureCacheEntryIsIgnoredWithoutAllocatingWhatItsHeaderClaims) {
  const featherlight::PictureStore store(dir_ / "pictures");
  const std::string art = svg(R"(width="8" height="4")");
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(pic, nullptr);
  // A visible colour, so the saved pixels are not all zero.
  SDL_FillRect(pic, nullptr, 0xff3366ffu);
  store.save(art, 8, pic, true);
  SDL_FreeSurface(pic);
  const fs::path entry = store.entryFile(art, 8);
  const std::string good = readBytes(entry);
  SDL_Surface* back = store.load(art, 8);
  // Shows that the undamaged entry loads. Without this, the refusals below could come from a store
  // that never loads anything.
  ASSERT_NE(back, nullptr);
  SDL_FreeSurface(back);

  // The header's sizes sit after the magic (8), two hashes' worth (16) and the width (4).
  const auto withSize = [&](int32_t w, int32_t h) {
    // Works on a copy, so each case starts from the intact entry and differs from it in the two
    // sizes alone.
    std::string b = good;
    // The offsets add up from the layout above: 8 + 16 + 4 = 28 for the first size, and four bytes
    // later, at 32, the second.
    std::memcpy(b.data() + 28, &w, 4);
    std::memcpy(b.data() + 32, &h, 4);
    return b;
  };
  // At four bytes a pixel, 16384 x 16384 would need 1 GiB and 4096 x 4096 still 64 MiB, though the
  // latter keeps to the raster's limit; what gives it away is the short file. One row, one byte
  // less or one byte more must be noticed as well, so the length has to match exactly.
  const std::pair<const char*, std::string> damaged[] = {
      {"claims 16384 x 16384", withSize(16384, 16384)},
      {"claims 4096 x 4096 in a short file", withSize(4096, 4096)},
      {"claims 8 x 5", withSize(8, 5)},
      {"cut short", good.substr(0, good.size() - 1)},
      {"a byte more", good + "x"},
  };
  for (auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    writeBytes(entry, bytes);
    EXPECT_EQ(store.load(art, 8), nullptr);
  }
  // mkfifo fails when the name is taken, so the last damaged entry is removed first.
  fs::remove(entry);
  ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
  EXPECT_EQ(store.load(art, 8), nullptr);  // a pipe would block here
}
#endif

}  // namespace
