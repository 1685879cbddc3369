/*
 * Turns strings into white textures, either at once in get() or ahead of time through prefetch(),
 * which queues a job that work() renders on a second thread. Finished surfaces come back through
 * done_, and installReady() makes them textures on the caller's thread. Both paths build the same
 * key from normalised values and end in install(), so a label made ahead is found by a later
 * get(). The mutex guards just the two queues and quit_; labels_, inFlight_ and the font maps are
 * left to the calling thread. endFrame() advances the clock by which labels age.
 */
#include "app/frontend/text_cache.h"

#include <algorithm>
#include <cstdio>

#include "app/frontend/frame_times.h"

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
  // The first family with at least one file wins, and a lone file fills both slots. With the
  // error_code overload a path that can't be examined counts as absent instead of throwing.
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

// The thread must be joined first, as it may still be rendering with a face from threadFonts_ or
// adding to done_. Faces are closed before TTF_Quit, which ends the library they belong to.
TextCache::~TextCache() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  for (Job& j : done_) SDL_FreeSurface(j.result);
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (Fonts* fonts : {&fonts_, &threadFonts_})
    for (auto& [k, f] : *fonts)
      if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

bool TextCache::haveFont() const { return ttf_ && !files_[0].empty(); }

// A failed open is stored as nullptr too, so a bad file is tried and reported once per size,
// weight and outline, not on each call.
TTF_Font* TextCache::font(Fonts& fonts, int px, bool bold, int outline) {
  const auto key = std::make_tuple(px, bold, outline);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const auto& file = files_[bold ? 1 : 0];
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) {
    std::fprintf(stderr, "featherlight: font %s at %d px: %s\n", file.c_str(), px, TTF_GetError());
  } else {
    if (bold && fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  fonts[key] = f;
  return f;
}

SDL_Surface* TextCache::render(TTF_Font* f, const Key& key) {
  [[maybe_unused]] const auto& [text, px, bold, wrapWidth, align, outline] = key;
  TTF_SetFontWrappedAlign(f, align == static_cast<int>(Align::left)    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == static_cast<int>(Align::right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
  return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
}

// Changes px and wrapWidth in place, before the key is built, so requests that differ out of range
// share a label: px 2 with wrap -5 becomes 4 and 0.
bool TextCache::normalise(const std::string& text, int& px, int& wrapWidth) {
  px = std::clamp(px, 4, 400);
  wrapWidth = std::max(0, wrapWidth);
  return !text.empty();
}

// A null surface still leaves an entry, with no texture, so text that failed to render isn't tried
// again on each frame while get() keeps asking for it.
TextCache::Entry& TextCache::install(const Key& key, SDL_Surface* s) {
  Entry& e = labels_[key];
  e.lastUsed = frame_;
  if (!s) return e;
  e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
  e.label.w = s->w;
  e.label.h = s->h;
  SDL_FreeSurface(s);
  if (e.label.texture) {
    SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.label.texture, SDL_ScaleModeLinear);
  }
  return e;
}

void TextCache::prefetch(const std::string& text, int px, bool bold, int wrapWidth, Align align, int outline) {
  if (!haveFont() || !normalise(text, px, wrapWidth)) return;
  Key key{text, px, bold, wrapWidth, static_cast<int>(align), outline};
  if (labels_.count(key) || inFlight_.count(key)) return;
  TTF_Font* f = font(threadFonts_, px, bold, outline);
  if (!f) return;
  inFlight_.insert(key);
  ++made_;
  {
    std::lock_guard lock(mutex_);
    todo_.push_back(Job{std::move(key), f});
  }
  // The thread starts with the first job. That job is already queued, so the wait in work() sees
  // it even if the notify comes too early.
  if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  wake_.notify_one();
}

void TextCache::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || !todo_.empty(); });
    if (quit_) return;
    Job j = std::move(todo_.front());
    todo_.pop_front();
    // Rendering runs unlocked, so prefetch() and installReady() don't stall behind a slow label.
    lock.unlock();
    j.result = render(j.font, j.key);
    lock.lock();
    done_.push_back(std::move(j));
  }
}

void TextCache::installReady(double budgetMs) {
  if (inFlight_.empty()) return;
  const Uint64 start = FrameTimes::now();
  // The time is checked between labels, so the first goes in even with a budget of 0, and the last
  // may overrun.
  for (bool first = true; first || FrameTimes::msSince(start) < budgetMs; first = false) {
    Job j;
    {
      std::lock_guard lock(mutex_);
      if (done_.empty()) return;
      j = std::move(done_.front());
      done_.pop_front();
    }
    inFlight_.erase(j.key);
    if (labels_.count(j.key)) SDL_FreeSurface(j.result);  // made meanwhile by get()
    else install(j.key, j.result);
  }
}

TextCache::Label TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, Align align, int outline) {
  if (!haveFont() || !normalise(text, px, wrapWidth)) return {};
  const Key key{text, px, bold, wrapWidth, static_cast<int>(align), outline};
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.label;
  }
  // Not made yet (or still on the label thread, whose copy is then dropped): made here, now.
  if (!inFlight_.count(key)) ++made_;
  TTF_Font* f = font(fonts_, px, bold, outline);
  return install(key, f ? render(f, key) : nullptr).label;
}

void TextCache::endFrame() {
  ++frame_;
  // Sweeps on every 60th frame. A label last used at frame 100 stays at 180 (100 >= 60) and goes
  // at 240 (100 < 120).
  if (frame_ % 60) return;
  std::erase_if(labels_, [&](auto& kv) {
    if (kv.second.lastUsed >= frame_ - 120) return false;
    if (kv.second.label.texture) SDL_DestroyTexture(kv.second.label.texture);
    return true;
  });
}

}  // namespace featherlight
