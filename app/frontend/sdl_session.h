#pragma once
// SDL's video side for the front end: a window with an accelerated renderer, or an offscreen
// drawing target for screenshots, with the fallbacks a machine without a display or a GPU needs.
#include <SDL.h>

#include <memory>
#include <string>

namespace featherlight {

/// While it lives (and `on`), what anything in the process writes to stderr goes nowhere.
class QuietStderr {
 public:
  explicit QuietStderr(bool on);
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

/// Which renderer to ask for.
enum class RendererChoice {
  automatic,  ///< accelerated (OpenGL over Mesa when there is no GPU), else software
  software,   ///< SDL's software renderer on a plain surface: no GL at all
};

/// Starts SDL's video subsystem (once; it then stays up for the rest of the process). Picks the
/// offscreen video driver when there is no display, so screenshots work on a bare machine.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  /// False when SDL's video could not start at all (the software renderer still works then).
  bool ok() const { return ok_; }
  /// True when DISPLAY or WAYLAND_DISPLAY names a display (which may not answer).
  static bool haveDisplay();
  /// Why the display that the environment names could not be opened (video then runs on the
  /// offscreen driver, good for screenshots only); empty when it opened or none is named.
  static const std::string& displayError();

 private:
  bool ok_ = false;
};

/// Where one frame is drawn for reading back: a target texture on an accelerated renderer, or a
/// surface under a software renderer. Sized once; pixels read as ARGB8888.
class OffscreenTarget {
 public:
  /// Opens a target of w × h pixels. Nullptr with a reason when nothing works.
  static std::unique_ptr<OffscreenTarget> open(int w, int h, RendererChoice choice, std::string* error);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return w_; }
  int height() const { return h_; }
  bool accelerated() const { return accelerated_; }
  /// Name of the renderer in use ("opengl", "software", ...).
  std::string rendererName() const;
  /// Makes the target the render target again (drawing code may switch targets and back).
  void bind();
  /// Reads the drawn frame as a new ARGB8888 surface (caller frees), or nullptr with a reason.
  SDL_Surface* read(std::string* error);

 private:
  OffscreenTarget() = default;
  SdlVideo video_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  ///< software renderer's canvas
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  ///< accelerated renderer's canvas
  int w_ = 0, h_ = 0;
  bool accelerated_ = false;
};

}  // namespace featherlight
