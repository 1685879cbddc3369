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

/// Seconds of sound in the WAVE data held by `in`, which has `size` bytes from its current
/// position: the "data" chunk's size over the "fmt " chunk's byte rate. Nothing, with `problem`
/// set when given, for anything else: not RIFF/WAVE, no "fmt " before "data", a byte rate of
/// 0, or a chunk claiming more bytes than the file holds.
std::optional<float> readWavLength(std::istream& in, std::uint64_t size, std::string* problem = nullptr);

}  // namespace platform
