/*
 * Walks the chunks of a RIFF/WAVE stream from front to back and answers at the first "data" chunk,
 * whose samples are not read. Two values carry over from chunk to chunk: the count of bytes left,
 * which bounds each claimed size, and the byte rate, which stays zero until a "fmt " chunk has
 * passed its checks. Every refusal goes through one helper that fills in the message and returns
 * nothing. Each turn of the loop uses up at least the 8 bytes of a chunk header, so the walk ends.
 */
#include "platform/wav.h"

#include <cstring>
#include <vector>

namespace platform {

std::optional<float> readWavLength(std::istream& in, std::uint64_t size, std::string* problem) {
  const auto fail = [&](const std::string& why) -> std::optional<float> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  // Each byte is widened before its shift: as a plain int, a top byte of 128 or more shifted by 24
  // would not fit. Bytes 44 AC 00 00 give 44,100.
  const auto le32 = [](const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  };
  unsigned char riff[12];
  // The size test comes first and also keeps the subtraction below from wrapping round.
  if (size < 12 || !in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return fail("not a WAVE file (no RIFF/WAVE header)");
  std::uint64_t left = size - 12;  // bytes after the position read so far
  std::uint32_t byteRate = 0;
  for (;;) {
    unsigned char head[8];
    if (left < 8 || !in.read(reinterpret_cast<char*>(head), 8)) return fail("no \"data\" chunk");
    left -= 8;
    const std::uint32_t chunk = le32(head + 4);
    const std::string id(reinterpret_cast<const char*>(head), 4);
    // Past this test, taking the chunk off the remaining count cannot go below zero. The id is
    // quoted only if it is plain letters, digits and spaces, so stray bytes never reach the
    // message.
    if (chunk > left)
      return fail("chunk \"" + (id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ") == std::string::npos ? id : "?") +
                  "\" claims " + std::to_string(chunk) + " bytes, but the file holds " + std::to_string(left) + " after its header");
    if (id == "fmt ") {
      // The fields below are read up to offset 15 with no further test, so 16 bytes is the least
      // that will do; the upper limit bounds the allocation.
      if (chunk < 16 || chunk > kMaxWavFormatBytes)
        return fail("\"fmt \" chunk of " + std::to_string(chunk) + " bytes (expected 16 to " + std::to_string(kMaxWavFormatBytes) + ")");
      std::vector<unsigned char> fmt(chunk);
      if (!in.read(reinterpret_cast<char*>(fmt.data()), chunk)) return fail("the file ends inside its \"fmt \" chunk");
      const auto le16 = [](const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8; };
      std::uint32_t tag = le16(fmt.data());
      const std::uint32_t channels = le16(fmt.data() + 2), rate = le32(fmt.data() + 4), align = le16(fmt.data() + 12),
                          bits = le16(fmt.data() + 14);
      // WAVE_FORMAT_EXTENSIBLE says what it holds in the first two bytes of its sub-format.
      if (tag == 0xFFFE && chunk >= 26) tag = le16(fmt.data() + 24);
      const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool flt = tag == 3 && (bits == 32 || bits == 64);
      if (!pcm && !flt)
        return fail("format " + std::to_string(tag) + " with " + std::to_string(bits) +
                    "-bit samples; the game plays PCM of 8, 16, 24 or 32 bits and float of 32 or 64");
      if (channels < 1 || channels > kMaxWavChannels)
        return fail(std::to_string(channels) + " channels; the game plays 1 or " + std::to_string(kMaxWavChannels));
      if (rate < kMinWavRate || rate > kMaxWavRate)
        return fail("a rate of " + std::to_string(rate) + " Hz; the game plays " + std::to_string(kMinWavRate) + " to " +
                    std::to_string(kMaxWavRate) + " Hz");
      byteRate = le32(fmt.data() + 8);
      // For 2 channels of 16 bits at 44,100 Hz the block is 4 bytes and the rate 176,400 bytes a
      // second. The limits checked above keep these products far inside 32 bits.
      if (align != channels * bits / 8 || byteRate != rate * align)
        return fail("a block of " + std::to_string(align) + " bytes and " + std::to_string(byteRate) +
                    " bytes a second, which do not follow from " + std::to_string(channels) + " channels of " +
                    std::to_string(bits) + " bits at " + std::to_string(rate) + " Hz");
    } else if (id == "data") {
      if (byteRate == 0) return fail("no \"fmt \" chunk (or a byte rate of 0) before the \"data\" chunk");
      // 176,400 bytes at 88,200 bytes a second make 2 s.
      const double seconds = static_cast<double>(chunk) / byteRate;
      if (seconds > kMaxWavSeconds)
        return fail(std::to_string(static_cast<long long>(seconds)) + " s of sound; a clip may last at most " +
                    std::to_string(static_cast<long long>(kMaxWavSeconds)) + " s");
      return static_cast<float>(seconds);
    } else {
      // A skip that fails is not tested here: the next header's read fails instead.
      in.seekg(static_cast<std::streamoff>(chunk), std::ios::cur);
    }
    left -= chunk;
    // Chunks are padded to an even size; a missing pad byte at the very end is forgiven.
    if (chunk & 1u) {
      // An odd chunk that ends the file leaves no room for another header.
      if (left == 0) return fail("no \"data\" chunk");
      in.seekg(1, std::ios::cur);
      --left;
    }
  }
}

}  // namespace platform
