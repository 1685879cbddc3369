/*
 * Makes the SDL window and its renderer, reports their sizes, and paces the frame loop. Opening
 * goes in stages, and a stage that fails returns null with its reason, leaving the half-made
 * object's destructor to release what exists so far. Once open, a caller reads the sizes each
 * frame, draws through the renderer and ends with present(), which also holds the loop near 60
 * frames a second using the time kept from the previous call.
 */
#include "app/frontend/game_window.h"

#include <algorithm>
#include <cstdlib>

namespace featherlight {

std::unique_ptr<GameWindow> GameWindow::open(const FrontendOptions& o, std::string* error) {
  // A driver named here, such as SDL's dummy one, may need no display, so a non-empty value passes
  // this check.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!SdlVideo::haveDisplay() && !(driver && *driver)) {
    if (error)
      *error =
          "no display (DISPLAY and WAYLAND_DISPLAY are unset): use --screenshot FILE, --headless or "
          "--autoplay --headless";
    return nullptr;
  }
  // Phones hold the game sideways; the back button must reach the game rather than close it.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Stops SDL from making finger events out of mouse input, so a click reaches mapEvent as a mouse
  // event only.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  std::unique_ptr<GameWindow> w(new GameWindow);
  // Asked only once the object, and video_ with it, is constructed; runWindowed reads it again to
  // choose kNoDisplayExit over 1.
  if (!SdlVideo::displayError().empty()) {
    if (error)
      *error = SdlVideo::displayError() +
               "; unset DISPLAY to play headless, or use --screenshot FILE, --headless or --autoplay --headless";
    return nullptr;
  }
  if (!w->video_.ok()) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  w->window_ = SDL_CreateWindow("Featherlight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                                std::max(1, o.height),
                                (o.fullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE) | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  const bool software = o.renderer == RendererChoice::software;
  if (!software) {
    w->renderer_ = SDL_CreateRenderer(
        w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Second try without vsync or render targets; present() then does the pacing by itself.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    if (error) *error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  w->lastPresent_ = SDL_GetPerformanceCounter();
  return w;
}

// The renderer goes before the window it draws to; video_, being a member, is destroyed after this
// body.
GameWindow::~GameWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

platform::Vec2 GameWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

platform::Vec2 GameWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
  return "unknown";
}

void GameWindow::resize(int w, int h) {
  SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h));
  // The window system answers asynchronously; a short wait for the size to land.
  for (int i = 0; i < 50; ++i) {
    SDL_PumpEvents();
    int cw = 0, ch = 0;
    SDL_GetWindowSize(window_, &cw, &ch);
    if (cw == w && ch == h) break;
    SDL_Delay(10);
  }
  // Drops every window event still queued, not just the resize; input events stay.
  SDL_FlushEvent(SDL_WINDOWEVENT);
}

void GameWindow::present() {
  const Uint64 start = SDL_GetPerformanceCounter();
  SDL_RenderPresent(renderer_);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  presentMs_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / freq;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
  // Without working vsync (Xvfb, some drivers) the loop would spin the CPU at hundreds of fps.
  constexpr double frame = 1.0 / 60;
  // The time spent covers the whole loop since the last present() returned: after 5 ms, 11.67
  // remain and the delay is cut to 11. From about 14.7 ms on there is no wait, so a frame vsync
  // already timed is not held longer.
  if (spent < frame - 0.002) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
  lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace featherlight
