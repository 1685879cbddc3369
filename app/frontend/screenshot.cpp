/*
 * Drives one engine without a visible window and turns its state into pixels that can be saved or
 * inspected. A view pairs an offscreen target with a scene renderer built on that target's SDL
 * renderer; run() advances the engine, while draw() and capture() only paint its present state.
 * The pixel helpers read 32-bit ARGB8888 words directly and do not check the surface's format.
 */
#include "app/frontend/screenshot.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace featherlight {

std::unique_ptr<OffscreenView> OffscreenView::open(platform::Engine& engine, int w, int h, RendererChoice choice,
                                                   std::string* error) {
  std::unique_ptr<OffscreenView> v(new OffscreenView(engine));
  v->target_ = OffscreenTarget::open(w, h, choice, error);
  if (!v->target_) return nullptr;
  v->scene_ = std::make_unique<SceneRenderer>(v->target_->renderer(), engine.assets().roots());
  // Set only once the target exists, so a failed open leaves the engine's screen size alone.
  engine.screenSize = {static_cast<float>(w), static_cast<float>(h)};
  return v;
}

void OffscreenView::run(double seconds) {
  // Fixed steps, not the wall clock: the same seconds give the same frame on any machine.
  const long long frames = std::llround(seconds * 60);
  // Rounded to the nearest frame: 0.02 s is 1.2, so one frame runs; below 1/120 s none does.
  for (long long i = 0; i < frames; ++i) {
    engine_.frame(1.0f / 60);
    observe();
  }
}

void OffscreenView::draw() {
  target_->bind();
  scene_->draw(engine_, target_->width(), target_->height());
  SDL_RenderFlush(target_->renderer());  // the drawing itself happens here on a batching renderer
}

SurfacePtr OffscreenView::capture(std::string* error) {
  target_->bind();
  scene_->draw(engine_, target_->width(), target_->height());
  // No flush is needed before this, since read() binds and flushes itself.
  return SurfacePtr(target_->read(error));
}

SurfacePtr renderScreenshot(platform::Engine& engine, int w, int h, std::string* error, RendererChoice choice) {
  auto view = OffscreenView::open(engine, w, h, choice, error);
  if (!view) return nullptr;
  return view->capture(error);
}

bool savePng(const SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  if (!surface) {
    if (error) *error = "no picture to write to " + file.string();
    return false;
  }
  if (IMG_SavePNG(const_cast<SDL_Surface*>(surface), file.c_str()) != 0) {
    if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

Rgba pixelAt(const SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  // Pitch is in bytes and may include padding: with a pitch of 16, pixel (1, 2) is word 2 * 4 + 1
  // = 9.
  const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

int distinctColours(const SDL_Surface* s) {
  if (!s) return 0;
  // Whole words are compared, so the same RGB with another alpha counts separately.
  std::unordered_set<Uint32> seen;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) seen.insert(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
  return static_cast<int>(seen.size());
}

bool closeTo(Rgba a, Rgba b, int tolerance) {
  // The bytes promote to int before subtracting, so 3 - 10 is -7 and does not wrap.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

}  // namespace featherlight
