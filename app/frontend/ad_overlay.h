#pragma once
// What the local ad service shows, drawn over the game: the banner strip at its edge and a
// full-screen ad with a close button. The player's taps on them go to the service (close,
// click), never to the game; while a full-screen ad is up the game gets no pointer at all.
#include <SDL.h>

#include "app/frontend/scene_renderer.h"
#include "platform/ads_local.h"

namespace featherlight {

class AdOverlay {
 public:
  /// The local service behind engine, or nullptr when another service is set.
  static platform::ads::LocalAdService* local(platform::Engine& engine);

  /// Pixel places on a w × h screen.
  static SDL_Rect bannerRect(const platform::ads::LocalAdService::View& v, int w, int h);
  static SDL_Rect cardRect(int w, int h);
  /// Tells the engine which strip of a w × h screen the banner covers, so anchored buttons
  /// keep clear of it.
  static void reserveBanner(platform::Engine& engine, const platform::ads::LocalAdService::View& v, int w, int h);
  static SDL_Rect closeRect(int w, int h);

  /// Offers a pointer event (before the game sees it); true when the overlay took it.
  bool handle(const SDL_Event& e, platform::ads::LocalAdService& ads, platform::Vec2 windowSize,
              platform::Vec2 drawableSize);
  /// Draws the overlay over a frame of w × h pixels.
  void draw(SceneRenderer& scene, SDL_Renderer* r, const platform::ads::LocalAdService::View& v, int w, int h);

 private:
  bool holding_ = false;  ///< a press the overlay took, until its release
};

}  // namespace featherlight
