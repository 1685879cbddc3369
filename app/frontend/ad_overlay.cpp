/*
 * Turns pointer events into taps on the local ad service and paints that service's current view
 * over the frame. handle() converts an event to drawable pixels and tests it against the same
 * rectangles that draw() paints, so what is seen and what can be hit agree as long as both get the
 * same screen size. The ad state itself lives in the service; the overlay keeps only whether a
 * press it took is still held.
 */
#include "app/frontend/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace featherlight {

namespace ads = platform::ads;

namespace {

// The right and bottom edges are outside, so rectangles that touch never both claim a point.
bool inside(const SDL_Rect& r, platform::Vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

// Where a pointer event happens in drawable pixels, and whether it presses, moves or lifts.
enum class PointerKind { none, down, move, up };
PointerKind pointerOf(const SDL_Event& e, platform::Vec2 win, platform::Vec2 drawable, platform::Vec2& at) {
  // Mouse positions come in window units, which differ from pixels on a high-density display: a
  // window 800 wide with a drawable of 1600 gives sx = 2. A zero window size falls back to 1 to
  // avoid the division.
  const float sx = win.x > 0 ? drawable.x / win.x : 1, sy = win.y > 0 ? drawable.y / win.y : 1;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes out of touches are dropped, since the finger events already
      // report the same touch and it would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return PointerKind::none;
      at = {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
      return e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::down : PointerKind::up;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return PointerKind::none;
      at = {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
      return PointerKind::move;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL gives finger positions as fractions from 0 to 1, so they scale by the drawable size
      // alone.
      at = {e.tfinger.x * drawable.x, e.tfinger.y * drawable.y};
      return e.type == SDL_FINGERDOWN ? PointerKind::down : e.type == SDL_FINGERUP ? PointerKind::up : PointerKind::move;
    default:
      return PointerKind::none;
  }
}

const char* formatLabel(ads::AdFormat f) {
  switch (f) {
    case ads::AdFormat::interstitial: return "interstitial";
    case ads::AdFormat::rewarded: return "rewarded";
    case ads::AdFormat::rewardedInterstitial: return "rewarded interstitial";
    case ads::AdFormat::appOpen: return "app open";
    default: return "banner";
  }
}

void fill(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

ads::LocalAdService* AdOverlay::local(platform::Engine& engine) {
  // The cast gives nullptr for any other ad service, so callers must test the result before using
  // it.
  return dynamic_cast<ads::LocalAdService*>(&engine.ads());
}

SDL_Rect AdOverlay::bannerRect(const ads::LocalAdService::View& v, int w, int h) {
  // 50 density-independent pixels on a phone held sideways (360 of them high), at most 12 %.
  const int bh = std::clamp(static_cast<int>(std::lround(h * v.bannerSize.height / 360.0 * 0.55)), 24, h * 12 / 100);
  // The width follows the unit's proportions: on a 720 high screen a 320 by 50 banner gets bh = 55
  // and bw = 55 * 320 / 50 = 352.
  const int bw = v.bannerSize.fullWidthAdaptive ? w : std::min(w, bh * v.bannerSize.width / std::max(1, v.bannerSize.height));
  const int y = v.bannerPosition == ads::BannerPosition::bottom ? h - bh : 0;
  return {(w - bw) / 2, y, bw, bh};
}

void AdOverlay::reserveBanner(platform::Engine& engine, const ads::LocalAdService::View& v, int w, int h) {
  // Without a banner both strips become 0, so calling this after the banner goes away gives the
  // space back.
  const float covered = v.banner ? static_cast<float>(bannerRect(v, w, h).h) : 0;
  const bool bottom = v.bannerPosition == ads::BannerPosition::bottom;
  engine.coveredBottom = bottom ? covered : 0;
  engine.coveredTop = bottom ? 0 : covered;
}

SDL_Rect AdOverlay::cardRect(int w, int h) { return {w / 10, h / 10, w * 8 / 10, h * 8 / 10}; }

SDL_Rect AdOverlay::closeRect(int w, int h) {
  const SDL_Rect card = cardRect(w, h);
  const int s = std::max(40, h / 10);
  // The button sits a quarter of its size in from the card's top right corner. At 1280 by 720 the
  // card is {128, 72, 1024, 576} and the button {1062, 90, 72, 72}.
  return {card.x + card.w - s - s / 4, card.y + s / 4, s, s};
}

bool AdOverlay::handle(const SDL_Event& e, ads::LocalAdService& service, platform::Vec2 win, platform::Vec2 drawable) {
  platform::Vec2 at;
  const PointerKind kind = pointerOf(e, win, drawable, at);
  if (kind == PointerKind::none) return false;
  const auto v = service.view();
  const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
  if (kind != PointerKind::down) {
    // Read before holding_ is cleared, so the release of a taken press is taken too. Even when
    // that press closed the ad, the game does not get a release whose press it never saw.
    const bool taken = holding_ || v.fullScreen.has_value();
    if (kind == PointerKind::up) holding_ = false;
    return taken;
  }
  if (v.fullScreen) {
    holding_ = true;
    // The close button lies inside the card, so it is tested first; otherwise a tap on it would
    // count as a click on the ad. While the ad is not interactive the tap is swallowed without
    // closing it.
    if (inside(closeRect(w, h), at)) {
      if (v.interactive) service.closeFullScreen();
    } else if (inside(cardRect(w, h), at)) {
      service.clickFullScreen();
    }
    // Also true for a press beside the card, which keeps the dimmed game from reacting.
    return true;
  }
  if (v.banner && inside(bannerRect(v, w, h), at)) {
    holding_ = true;
    service.clickBanner();
    return true;
  }
  return false;
}

void AdOverlay::draw(SceneRenderer& scene, SDL_Renderer* r, const ads::LocalAdService::View& v, int w, int h) {
  const int px = std::max(14, h / 32);
  if (v.banner) {
    const SDL_Rect b = bannerRect(v, w, h);
    fill(r, b, {255, 247, 214, 255});
    // The 2 pixel line runs along the banner's inner edge, facing the game: its top when the
    // banner is at the bottom, its lowest rows when it is at the top.
    fill(r, {b.x, v.bannerPosition == ads::BannerPosition::bottom ? b.y : b.y + b.h - 2, b.w, 2}, {200, 170, 120, 255});
    scene.drawCaption("Test ad", b.x + b.w / 2 - px * 2, b.y + (b.h - px * 3 / 2) / 2, px);
  }
  if (!v.fullScreen) return;
  // The translucent layer covers the whole frame, the banner included, and must come before the
  // card so that only what lies behind is dimmed.
  fill(r, {0, 0, w, h}, {40, 20, 50, 170});
  const SDL_Rect card = cardRect(w, h);
  fill(r, card, {255, 240, 248, 255});
  fill(r, {card.x, card.y, card.w, card.h / 6}, {214, 178, 240, 255});
  scene.drawCaption(std::string("Test ad: ") + formatLabel(*v.fullScreen), card.x + px, card.y + px, px * 3 / 2);
  scene.drawCaption(v.fullScreenUnit, card.x + px, card.y + card.h / 2, px);
  const SDL_Rect close = closeRect(w, h);
  if (v.interactive) {
    fill(r, close, {120, 70, 140, 230});
    const int m = close.w / 4;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    // Five lines side by side, shifted by -2 to 2 pixels, make each stroke, as SDL draws lines one
    // pixel wide.
    for (int d = -2; d <= 2; ++d) {  // a thick cross
      SDL_RenderDrawLine(r, close.x + m + d, close.y + m, close.x + close.w - m + d, close.y + close.h - m);
      SDL_RenderDrawLine(r, close.x + close.w - m + d, close.y + m, close.x + m + d, close.y + close.h - m);
    }
  } else {
    scene.drawCaption("closes by itself", card.x + px, card.y + card.h - px * 3, px);
  }
}

}  // namespace featherlight
