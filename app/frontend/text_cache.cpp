#include "app/frontend/text_cache.h"

#include <algorithm>
#include <cstdio>

namespace featherlight {

namespace {
struct Family {
  const char* regular;
  const char* bold;
};
// Comic Neue reads like handwriting, which suits the game; DejaVu is on nearly every Debian.
constexpr Family kFamilies[] = {
    {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
     "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
    {"/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf",
     "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"/system/fonts/Roboto-Regular.ttf", "/system/fonts/Roboto-Bold.ttf"},  // Android
};
}  // namespace

std::vector<std::filesystem::path> defaultFontFiles(bool bold) {
  std::vector<std::filesystem::path> v;
  for (auto& f : kFamilies) v.emplace_back(bold ? f.bold : f.regular);
  return v;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttf_ = TTF_Init() == 0;
  if (!ttf_) {
    std::fprintf(stderr, "featherlight: text is not drawn: %s\n", TTF_GetError());
    return;
  }
  std::error_code ec;
  for (auto& f : kFamilies) {
    const bool r = std::filesystem::is_regular_file(f.regular, ec), b = std::filesystem::is_regular_file(f.bold, ec);
    if (!r && !b) continue;
    files_[0] = r ? f.regular : f.bold;
    files_[1] = b ? f.bold : f.regular;
    fakeBold_ = !b;
    return;
  }
  std::fprintf(stderr, "featherlight: no font found (tried Comic Neue and DejaVu Sans); text is not drawn\n");
}

TextCache::~TextCache() {
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

bool TextCache::haveFont() const { return ttf_ && !files_[0].empty(); }

TTF_Font* TextCache::font(int px, bool bold, int outline) {
  const auto key = std::make_tuple(px, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto& file = files_[bold ? 1 : 0];
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) {
    std::fprintf(stderr, "featherlight: font %s at %d px: %s\n", file.c_str(), px, TTF_GetError());
  } else {
    if (bold && fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  fonts_[key] = f;
  return f;
}

TextCache::Label TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, Align align, int outline) {
  if (!haveFont() || text.empty()) return {};
  px = std::clamp(px, 4, 400);
  wrapWidth = std::max(0, wrapWidth);
  const Key key{text, px, bold, wrapWidth, static_cast<int>(align), outline};
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.label;
  }
  ++made_;
  Entry& e = labels_[key];
  e.lastUsed = frame_;
  TTF_Font* f = font(px, bold, outline);
  if (!f) return {};
  TTF_SetFontWrappedAlign(f, align == Align::left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == Align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (!s) return {};
  e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
  e.label.w = s->w;
  e.label.h = s->h;
  SDL_FreeSurface(s);
  if (e.label.texture) {
    SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.label.texture, SDL_ScaleModeLinear);
  }
  return e.label;
}

void TextCache::endFrame() {
  ++frame_;
  if (frame_ % 60) return;
  std::erase_if(labels_, [&](auto& kv) {
    if (kv.second.lastUsed >= frame_ - 120) return false;
    if (kv.second.label.texture) SDL_DestroyTexture(kv.second.label.texture);
    return true;
  });
}

}  // namespace featherlight
