// Any bytes over a picture-cache entry: the fuzzer's bytes replace the start of a good entry (an
// empty input leaves it whole), so headers of every kind meet a file of every length. The
// store gives back the picture it saved, or nothing, and never allocates what a damaged header
// claims: a surface is made only once the file's length agrees with its header.
#include <cstring>
#include <fstream>
#include <string>

#include "app/frontend/picture_store.h"
#include "fuzz_common.h"
#include "platform/svg.h"

namespace {
const std::string kArt = R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="3"><rect width="6" height="3"/></svg>)";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = fuzzing::freshFolder("pictures");
  static const featherlight::PictureStore store(dir);
  static const std::string good = [] {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pic, nullptr, 0xff8040c0u);
    store.save(kArt, 6, pic, true);
    SDL_FreeSurface(pic);
    std::ifstream in(store.entryFile(kArt, 6), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  std::string bytes = good;
  if (size > bytes.size()) bytes.resize(size);
  std::memcpy(bytes.data(), data, size);
  std::ofstream(store.entryFile(kArt, 6), std::ios::binary | std::ios::trunc) << bytes;
  bool opaque = false;
  SDL_Surface* s = store.load(kArt, 6, &opaque);
  if (s) {
    if (s->w < 1 || s->h < 1 || s->w > platform::kMaxRasterSide || s->h > platform::kMaxRasterSide) __builtin_trap();
    // Only a whole, matching entry is given back: its length is the header's and the pixels'.
    if (bytes.size() != good.size()) __builtin_trap();
    SDL_FreeSurface(s);
  }
  if (size == 0 && !s) __builtin_trap();  // the good entry itself reads back
  return 0;
}
