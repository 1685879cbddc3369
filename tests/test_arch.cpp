// Results that must not depend on the processor: the game ships on 64-bit Arm phones and is
// developed and tested on x86-64, and scripts, dumps and replays compare exact values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/easing.h"

namespace {

namespace fs = std::filesystem;
using platform::EaseType;

// ---------------------------------------------------------------- floating point

// The curves' bits from -3.5 to 0.25 at t = 0.1, 0.37, 0.5, 0.73 and 0.9, as an x86-64 build
// computes them. A compiler that fuses a * b + c into one rounding (arm64 always can) changes
// nearly every one of them in the last bits. If a curve's formula changes on purpose, take the
// new bits from this test's failure messages.
struct CurveBits {
  EaseType type;
  std::uint32_t bits[5];
};
constexpr float kProgress[] = {0.1f, 0.37f, 0.5f, 0.73f, 0.9f};
constexpr CurveBits kCurveBits[] = {
    {EaseType::easeInQuad, {0xc05d999a, 0xc03f24dd, 0xc0240000, 0xbfc0353e, 0xbeecccd0}},
    {EaseType::easeOutQuad, {0xc0326666, 0xbf9e8312, 0xbf300000, 0xbcbf7d00, 0x3e5999a0}},
    {EaseType::easeInOutQuad, {0xc05b3333, 0xc01e49ba, 0xbfd00000, 0xbe97efa0, 0x3e333340}},
    {EaseType::easeInCubic, {0xc05fc28f, 0xc053d7e1, 0xc0420000, 0xc002a2cb, 0xbf4428fc}},
    {EaseType::easeOutCubic, {0xc01ef5c1, 0xbf300b8c, 0xbe600000, 0x3e346ad0, 0x3e7c2900}},
    {EaseType::easeInOutCubic, {0xc05f0a3d, 0xc02f5f84, 0xbfd00000, 0xbd395300, 0x3e70a3d0}},
    {EaseType::easeInQuart, {0xc05ff9db, 0xc05b8084, 0xc0510000, 0xc01bd81e, 0xbf851272}},
    {EaseType::easeOutQuart, {0xc00d76c8, 0xbeae74f0, 0x3c800000, 0x3e6b97c0, 0x3e7f9db0}},
    {EaseType::easeInOutQuart, {0xc05fced9, 0xc03c0420, 0xbfd00000, 0x3db97b80, 0x3e7ced90}},
    {EaseType::easeInQuint, {0xc05fff63, 0xc05e55f3, 0xc0588000, 0xc02e3f0c, 0xbfa4909a}},
    {EaseType::easeOutQuint, {0xbffb6f67, 0xbdfa3100, 0x3e080000, 0x3e7a7d80, 0x3e7ff620}},
    {EaseType::easeInOutQuint, {0xc05ff62b, 0xc0455f36, 0xbfd00000, 0x3e27d720, 0x3e7f62c0}},
    {EaseType::easeInSine, {0xc05d0b93, 0xc0389802, 0xc019b4a4, 0xbfa586e0, 0xbeac5ab0}},
    {EaseType::easeOutSine, {0xc03a74aa, 0xbfb87814, 0xbf592d70, 0xbda86c40, 0x3e50b930}},
    {EaseType::easeInOutSine, {0xc05a2075, 0xc017a862, 0xbfd00000, 0xbec523f0, 0x3e220740}},
    {EaseType::easeInExpo, {0xc05f8800, 0xc05cf43d, 0xc0588000, 0xc03b10cf, 0xbfd00003}},
    {EaseType::easeOutExpo, {0xbfd00000, 0xbd1de600, 0x3e080000, 0x3e67a1e0, 0x3e788000}},
    {EaseType::easeInOutExpo, {0xc05f8800, 0xc04c3517, 0xbfd00000, 0x3e30d460, 0x3e788000}},
    {EaseType::easeInCirc, {0xc05ecc07, 0xc04ef7b6, 0xc03fd89a, 0xc01406fe, 0xbfb13a28}},
    {EaseType::easeOutCirc, {0xbfeec5d8, 0xbf1677fc, 0xbe813b30, 0x3de2c480, 0x3e6cc070}},
    {EaseType::easeInOutCirc, {0xc05d9354, 0xc038b67b, 0xbfd00000, 0xbd400340, 0x3e593550}},
    {EaseType::linear, {0xc0480000, 0xc0073333, 0xbfd00000, 0xbf433330, 0xbe000000}},
    {EaseType::spring, {0xc014e8dc, 0xbe38bc70, 0x3ee1f350, 0x3e7c2860, 0x3e881948}},
    {EaseType::easeInBounce, {0xc05d2666, 0xc030f937, 0xc027c000, 0xbfe8a081, 0xbd0999c0}},
    {EaseType::easeOutBounce, {0xc04dd99a, 0x3e3df9e0, 0xbf210000, 0x3e71d0e0, 0x3e526660}},
    {EaseType::easeInOutBounce, {0xc058cccd, 0xc02558d5, 0xbfd00000, 0xbdebefc0, 0x3e0cccd0}},
    {EaseType::easeInBack, {0xc0636f77, 0xc0771094, 0xc0750c22, 0xc03d650d, 0xbfa43ccc}},
    {EaseType::easeOutBack, {0xbffbc335, 0x3e7f5df0, 0x3f143088, 0x3f040900, 0x3e9b7bb0}},
    {EaseType::easeInOutBack, {0xc0690124, 0xc05bb51c, 0xbfd00000, 0x3f1b7dc8, 0x3ec80928}},
    {EaseType::easeInElastic, {0xc05f8800, 0xc05d8929, 0xc063c000, 0xc0421e98, 0xc08e0001}},
    {EaseType::easeOutElastic, {0x3f980000, 0x3e611d60, 0x3e9e0000, 0x3e8b2168, 0x3e788000}},
    {EaseType::easeInOutElastic, {0xc05feb29, 0xc07179d1, 0xbfd00000, 0x3e319990, 0x3e7eb2a0}},
    {EaseType::punch, {0xbff02766, 0xc04da24e, 0xc0667ec5, 0xc05f616c, 0xc0600000}},
};
static_assert(std::size(kCurveBits) == platform::easeTypeCount);

// sin, cos, exp2 and pow come from the C library, whose x86-64 build picks code by processor
// features; those curves may move by one unit in the last place, the others not at all.
bool usesLibm(EaseType t) {
  switch (t) {
    case EaseType::easeInSine: case EaseType::easeOutSine: case EaseType::easeInOutSine:
    case EaseType::easeInExpo: case EaseType::easeOutExpo: case EaseType::easeInOutExpo:
    case EaseType::spring: case EaseType::easeInElastic: case EaseType::easeOutElastic:
    case EaseType::easeInOutElastic: case EaseType::punch:
      return true;
    default:
      return false;
  }
}

std::int64_t ulpsApart(float a, float b) {
  // Floats as a monotonic integer line, so neighbours differ by one on either side of zero.
  const auto line = [](float f) {
    const auto i = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(f));
    return i < 0 ? std::int64_t{INT32_MIN} - i : i;
  };
  const std::int64_t d = line(a) - line(b);
  return d < 0 ? -d : d;
}

std::string hex(std::uint32_t bits) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08x", bits);
  return b;
}

TEST(Architecture, EasingCurvesGiveTheSameBitsOnEveryProcessor) {
  for (const CurveBits& c : kCurveBits) {
    const std::int64_t allowed = usesLibm(c.type) ? 1 : 0;
    for (int i = 0; i < 5; ++i) {
      const float got = platform::ease(c.type, -3.5f, 0.25f, kProgress[i]);
      const float want = std::bit_cast<float>(c.bits[i]);
      EXPECT_LE(ulpsApart(got, want), allowed)
          << platform::easeName(c.type) << " at t = " << kProgress[i] << ": "
          << hex(std::bit_cast<std::uint32_t>(got)) << ", expected " << hex(c.bits[i]);
    }
  }
}

// The same rule for code outside the easing table: one multiply-add whose fused result differs
// from the twice-rounded one. volatile keeps the compiler from working it out itself.
TEST(Architecture, MultiplyThenAddRoundsTwice) {
  volatile float a = 1.0f + 0x1p-12f;  // a * a = 1 + 2^-11 + 2^-24: the 2^-24 is lost when rounded
  volatile float c = -(1.0f + 0x1p-11f);
  const float x = a, y = c;
  EXPECT_EQ(x * x + y, 0.0f) << "a * b + c was fused into one rounding: build with -ffp-contract=off";
}

// ---------------------------------------------------------------- file formats

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes read as unsigned whatever the signedness of char (signed on x86-64, unsigned on arm64).
std::uint32_t le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// The sound generator writes its headers field by field; a struct written whole would carry the
// compiler's padding and the processor's byte order into the file.
TEST(Architecture, GeneratedSoundsHaveLittleEndianPcmHeaders) {
  const fs::path dir = fs::path(FEATHERLIGHT_BUILD_ASSETS) / "sounds";
  int checked = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".wav") continue;
    SCOPED_TRACE(e.path().filename().string());
    const std::string f = readAll(e.path());
    ASSERT_GE(f.size(), 44u);
    EXPECT_EQ(f.substr(0, 4), "RIFF");
    EXPECT_EQ(le(f, 4, 4), f.size() - 8);
    EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(f, 16, 4), 16u);       // fmt chunk size
    EXPECT_EQ(le(f, 20, 2), 1u);        // PCM
    EXPECT_EQ(le(f, 22, 2), 1u);        // mono
    EXPECT_EQ(le(f, 24, 4), 44100u);    // samples a second
    EXPECT_EQ(le(f, 28, 4), 88200u);    // bytes a second
    EXPECT_EQ(le(f, 32, 2), 2u);        // bytes a frame
    EXPECT_EQ(le(f, 34, 2), 16u);       // bits a sample
    EXPECT_EQ(f.substr(36, 4), "data");
    EXPECT_EQ(le(f, 40, 4), f.size() - 44);
    const auto length = platform::wavLength(e.path());
    ASSERT_TRUE(length.has_value());
    EXPECT_FLOAT_EQ(*length, static_cast<float>(f.size() - 44) / 88200.0f);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no generated sounds in " << dir;
}

std::string leBytes(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Sound files from other tools: chunks before "fmt " and "data", odd sizes padded to even, sizes
// with the top bit of a byte set (which a signed char would turn negative).
TEST(Architecture, WavLengthReadsChunksByteOrderAndPadding) {
  const std::string fmt = "fmt " + leBytes(16, 4) + leBytes(1, 2) + leBytes(2, 2) + leBytes(22050, 4) +
                          leBytes(88200, 4) + leBytes(4, 2) + leBytes(16, 2);
  struct Case {
    const char* name;
    std::string chunks;
    float seconds;
  };
  // The data itself is there too: a reader may check that a chunk fits in the file.
  const auto data = [](std::uint32_t bytes) { return "data" + leBytes(bytes, 4) + std::string(bytes, '\x7f'); };
  const Case cases[] = {
      {"plain", fmt + data(17640), 0.2f},
      {"odd LIST chunk first", "LIST" + leBytes(3, 4) + "abc" + std::string(1, '\0') + fmt + data(8820), 0.1f},
      {"high bytes in the size", fmt + data(0x80f0), 0x80f0 / 88200.0f},
      {"fact chunk between", fmt + "fact" + leBytes(4, 4) + leBytes(0xfffffff0u, 4) + data(4410), 0.05f},
  };
  const fs::path dir = fs::temp_directory_path() / ("featherlight-arch-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "s.wav";
    const std::string body = "WAVE" + c.chunks;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "RIFF" << leBytes(static_cast<std::uint32_t>(body.size()), 4) << body;
    const auto length = platform::wavLength(file);
    ASSERT_TRUE(length.has_value());
    EXPECT_FLOAT_EQ(*length, c.seconds);
  }
  fs::remove_all(dir);
}

}  // namespace
