#pragma once
// Drawing an engine offscreen and reading the frame back: the --screenshot option and the tests
// that look at what a scene shows. Works without a display (SDL's offscreen driver with OpenGL
// over Mesa) and without GL (SDL's software renderer).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frontend/scene_renderer.h"
#include "app/frontend/sdl_session.h"
#include "platform/engine.h"

namespace featherlight {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
/// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// One engine drawn offscreen at a fixed size, frame after frame (particles and caches carry
/// over between frames, as in the window).
class OffscreenView {
 public:
  /// Opens a w × h view of the engine and sets the engine's screen size to it. Nullptr with a
  /// reason when no renderer at all can be had.
  static std::unique_ptr<OffscreenView> open(platform::Engine& engine, int w, int h,
                                             RendererChoice choice = RendererChoice::automatic,
                                             std::string* error = nullptr);
  /// Runs the engine for `seconds` of game time in fixed 1/60 s frames, observing each.
  void run(double seconds);
  /// Keeps the view in step after an engine frame run elsewhere.
  void observe() { scene_->observe(engine_); }
  /// Draws the engine's current state into the target without reading it back.
  void draw();
  /// Draws the engine's current state and reads it back (ARGB8888), or nullptr with a reason.
  SurfacePtr capture(std::string* error = nullptr);

  SceneRenderer& renderer() { return *scene_; }
  OffscreenTarget& target() { return *target_; }

 private:
  OffscreenView(platform::Engine& engine) : engine_(engine) {}
  platform::Engine& engine_;
  std::unique_ptr<OffscreenTarget> target_;
  std::unique_ptr<SceneRenderer> scene_;
};

/// The engine's current state drawn once at w × h (ARGB8888), or nullptr with a reason.
SurfacePtr renderScreenshot(platform::Engine& engine, int w, int h, std::string* error = nullptr,
                            RendererChoice choice = RendererChoice::automatic);

/// Writes a surface as a PNG file; false with a reason naming the file.
bool savePng(const SDL_Surface* surface, const std::filesystem::path& file, std::string* error = nullptr);

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba, Rgba) = default;
};
/// The pixel at (x, y) of an ARGB8888 surface (transparent black outside it).
Rgba pixelAt(const SDL_Surface* surface, int x, int y);
/// How many different colours an ARGB8888 surface holds (a blank frame has one).
int distinctColours(const SDL_Surface* surface);
/// True when two colours differ by at most `tolerance` in every channel.
bool closeTo(Rgba a, Rgba b, int tolerance = 8);

}  // namespace featherlight
