#pragma once
// The game's window: landscape, resizable, with an accelerated renderer (vsync where there is
// one) and SDL's software renderer as the fallback.
#include <SDL.h>

#include <memory>
#include <string>

#include "app/frontend/frontend.h"
#include "app/frontend/sdl_session.h"
#include "platform/math.h"

namespace featherlight {

class GameWindow {
 public:
  /// Opens the window; nullptr with a reason when there is no display or no renderer.
  static std::unique_ptr<GameWindow> open(const FrontendOptions& options, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  /// Size of what is drawn, in pixels (larger than the window on high-density screens).
  platform::Vec2 drawableSize() const;
  /// Size of the window in its event coordinates.
  platform::Vec2 windowSize() const;
  std::string rendererName() const;
  /// Asks for a new window size (as a player's drag of the window edge would) and takes in the
  /// events it brings; drawableSize() follows once the window system has agreed.
  void resize(int w, int h);
  /// Shows the frame, then waits out the rest of a 1/60 s frame when vsync did not.
  void present();
  /// Milliseconds the last present() spent showing the frame (the wait after it not counted).
  double presentMs() const { return presentMs_; }

 private:
  GameWindow() = default;
  SdlVideo video_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Uint64 lastPresent_ = 0;
  double presentMs_ = 0;
};

}  // namespace featherlight
