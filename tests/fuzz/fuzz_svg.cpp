// Any bytes as a sprite's SVG: refused by the game's checks (platform/svg.h), or drawn by the
// picture library within bounded time and memory at the size the sprite cache would ask for,
// never larger than kMaxRasterSide a side.
#include <SDL_image.h>

#include <string>

#include "platform/svg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto natural = platform::parseSvgSize(text, &problem);
  if (!natural) {
    if (problem.empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  if (!platform::svgWorkProblem(text, *natural).empty()) return 0;
  // The picture at its own size, as a phone's screen mostly draws it.
  const platform::RasterSize r = platform::rasterSize(*natural, natural->x);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, r.width, r.height);
  SDL_RWclose(rw);
  if (s && (s->w > platform::kMaxRasterSide || s->h > platform::kMaxRasterSide)) __builtin_trap();
  SDL_FreeSurface(s);
  return 0;
}
