/*
 * Turns an SVG text and a width into a file name, and moves a finished RGBA32 picture to and from
 * that file. Saving writes a fixed header and then the pixel rows with no padding between them;
 * loading recomputes each header value it can from the request and the bytes read, and gives up at
 * the first mismatch. The two directions must therefore agree on the header layout, the hash
 * function, its seeds and the row order. A failure shows up as a null surface or a missing entry,
 * not as an error.
 */
#include "app/frontend/picture_store.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/file_read.h"
#include "platform/svg.h"

namespace featherlight {
namespace {

// Compared first on load. Change it whenever the header, the hash or the pixel layout changes, or
// entries of the same length written under the old rules could still be accepted.
constexpr char kMagic[8] = {'F', 'L', 'P', 'I', 'C', '0', '0', '1'};

// A fast 64-bit hash, eight bytes at a time: enough to tell pictures and damage apart in a cache
// (not meant to resist anyone crafting collisions).
uint64_t hashBytes(const void* data, size_t n, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ (n * 0x9E3779B97F4A7C15ull);
  const auto mix = [](uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    // Copied rather than cast because p + i need not be aligned. The word takes the machine's byte
    // order, so a hash is comparable only between machines of the same order.
    std::memcpy(&w, p + i, 8);
    h = (h ^ mix(w)) * 0x100000001B3ull + 0x2545F4914F6CDD1Dull;
  }
  uint64_t tail = 0;
  // The last 0 to 7 bytes, padded with zeros: 13 bytes give one full word and a tail of 5. Mixing
  // in the tail's length keeps real trailing zeros distinct from the padding.
  std::memcpy(&tail, p + i, n - i);
  return mix(h ^ mix(tail ^ (n - i)));
}

// Written and read as raw memory, so field order and sizes are the file format. The fields are
// ordered to leave no gap before pixelHash.
struct Header {
  char magic[8];
  uint64_t svgHash;
  uint64_t svgSize;
  int32_t width;  ///< asked for
  int32_t w, h;   ///< of the picture
  uint32_t opaque;
  uint64_t pixelHash;
};

// The largest entry there can be: a picture of kMaxRasterSide a side.
constexpr uint64_t kMaxEntryBytes =
    sizeof(Header) + static_cast<uint64_t>(platform::kMaxRasterSide) * static_cast<uint64_t>(platform::kMaxRasterSide) * 4;

// Fills from the right, lowest four bits last, and keeps leading zeros: 0x1f becomes fourteen
// zeros followed by "1f".
std::string hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
  return s;
}

}  // namespace

PictureStore::PictureStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path PictureStore::defaultDir() {
  if (const char* own = std::getenv("FEATHERLIGHT_CACHE_DIR")) {
    if (!*own || std::strcmp(own, "off") == 0) return {};
    return own;
  }
  // A relative path is passed over and the home folder is tried instead; otherwise the cache would
  // move with the working directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "featherlight" / "pictures";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "featherlight" / "pictures";
  return {};
}

std::filesystem::path PictureStore::entryFile(const std::string& svg, int width) const {
  // The width is part of the seed as well as the name. This seed differs from the 1 used for the
  // header's svgHash, so two texts that meet under one name are still told apart on load.
  const uint64_t key = hashBytes(svg.data(), svg.size(), 0x5EEDull + static_cast<uint64_t>(width));
  return dir_ / (hex(key) + "-" + std::to_string(width) + ".pic");
}

bool fullyOpaque(SDL_Surface* s) {
  // Any other format counts as not opaque, even if its pixels are, which merely costs the caller
  // some blending.
  if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const int shift = s->format->Ashift;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (((row[x] >> shift) & 0xFF) != 0xFF) return false;
  }
  return true;
}

SDL_Surface* PictureStore::load(const std::string& svg, int width, bool* opaque) const {
  if (!enabled()) return nullptr;
  const auto file = entryFile(svg, width);
  // Only a regular file, and its length is known before any pixel is allocated: a damaged header
  // claiming 16384 x 16384 would otherwise cost a gigabyte before the short file is noticed.
  const platform::FileRead check = platform::checkFile(file, kMaxEntryBytes, "a picture-cache entry");
  if (!check.ok()) return nullptr;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  // Another picture's entry (same key by chance, or the art changed and hashed alike) is stale.
  if (std::memcmp(h.magic, kMagic, 8) != 0 || h.svgSize != svg.size() ||
      h.svgHash != hashBytes(svg.data(), svg.size(), 1) || h.width != width || h.w < 1 || h.h < 1 ||
      h.w > platform::kMaxRasterSide || h.h > platform::kMaxRasterSide ||
      check.size != sizeof h + static_cast<uint64_t>(h.w) * static_cast<uint64_t>(h.h) * 4)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.w, h.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Rows in the file are packed, while the surface may pad its own; hence the reads step by pitch
  // but take just this many bytes.
  const size_t row = static_cast<size_t>(h.w) * 4;
  bool ok = true;
  for (int y = 0; y < h.h && ok; ++y)
    ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(row)));
  char extra;
  ok = ok && !in.read(&extra, 1);  // a longer file is not what was written either
  uint64_t sum = 0;
  // Each row's hash seeds the next, so swapped rows are noticed too. save must chain from 0 in the
  // same top-down order.
  for (int y = 0; y < h.h && ok; ++y) sum = hashBytes(static_cast<char*>(s->pixels) + y * s->pitch, row, sum);
  if (!ok || sum != h.pixelHash) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  // Set on success alone; after a null return the caller's variable is unchanged.
  if (opaque) *opaque = h.opaque != 0;
  return s;
}

void PictureStore::save(const std::string& svg, int width, SDL_Surface* picture, bool opaque) const {
  if (!enabled() || !picture) return;
  // A conversion makes a second surface that belongs to this function and is freed below; the
  // caller's picture is left to the caller.
  SDL_Surface* s = picture->format->format == SDL_PIXELFORMAT_RGBA32
                       ? picture
                       : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  Header h{};
  std::memcpy(h.magic, kMagic, 8);
  h.svgHash = hashBytes(svg.data(), svg.size(), 1);
  h.svgSize = svg.size();
  h.width = width;
  h.w = s->w;
  h.h = s->h;
  h.opaque = opaque ? 1 : 0;
  const size_t row = static_cast<size_t>(s->w) * 4;
  for (int y = 0; y < s->h; ++y) h.pixelHash = hashBytes(static_cast<char*>(s->pixels) + y * s->pitch, row, h.pixelHash);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const auto file = entryFile(svg, width);
  // The process id separates processes and the counter separates threads and repeated saves within
  // one, so no two writers share a temporary file.
  static std::atomic<unsigned> serial{0};
  auto temp = file;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < s->h && out; ++y)
      out.write(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(row));
    ok = static_cast<bool>(out);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (s != picture) SDL_FreeSurface(s);
  // The temporary file sits beside the entry, so the rename stays on one file system and replaces
  // an older entry in a single step.
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) std::filesystem::remove(temp, ec);
}

}  // namespace featherlight
