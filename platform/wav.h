#pragma once
// A sound file's length from its RIFF/WAVE header, without decoding it (the engine needs only
// the clip's length; the front end plays the file). Chunk sizes are checked against the bytes
// the file really holds before anything is read or allocated, so a 40-byte file claiming a
// 4 GB chunk is refused at once.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace platform {

/// Limits on a sound file: a "fmt " chunk is 16 to 64 KB (PCM needs 16 to 40 bytes).
constexpr std::uint32_t kMaxWavFormatBytes = 64 * 1024;
/// What the mixer is given: it plays 44,100 Hz stereo and converts every clip to that when it
/// loads it, so a clip's cost is its length, whatever its own rate. A rate of 1 Hz would ask the
/// converter for 44,100 times the file. The game's own sounds are 44,100 Hz mono 16-bit, the
/// longest (the music) 29 s and 2.5 MB.
constexpr std::uint32_t kMinWavRate = 8000, kMaxWavRate = 192000;  ///< samples a second
constexpr std::uint32_t kMaxWavChannels = 2;
constexpr double kMaxWavSeconds = 300;            ///< 53 MB once the mixer has converted it
constexpr std::uint64_t kMaxWavBytes = 64u << 20;  ///< bytes in one sound file

/// Seconds of sound in the WAVE data held by `in`, which has `size` bytes from its current
/// position: the "data" chunk's size over the "fmt " chunk's byte rate. Nothing, with `problem`
/// set when given, for anything else: not RIFF/WAVE, no "fmt " before "data", a chunk claiming
/// more bytes than the file holds, or a sound the mixer is not given: other than PCM (8, 16,
/// 24 or 32 bits) or float (32 or 64 bits), more than kMaxWavChannels channels, a rate outside
/// kMinWavRate..kMaxWavRate, a byte rate or block size that does not follow from those, or
/// longer than kMaxWavSeconds.
std::optional<float> readWavLength(std::istream& in, std::uint64_t size, std::string* problem = nullptr);

}  // namespace platform
