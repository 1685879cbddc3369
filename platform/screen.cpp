/*
 * Turns world rectangles and the local rectangles of UI elements and sprites into upright pixel
 * boxes by mapping corners through the engine's worldToScreen and taking their extremes.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

namespace {
// Bounds on screen of a local rectangle of o.
ScreenRect boundsOf(const Engine& engine, const GameObject& o, const WorldRect& local) {
  const Affine m = o.localToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners count: a square turned by 45 degrees has two opposite corners in line, and
  // those alone would give a box without width.
  for (auto [x, y] : {std::pair{local.x0, local.y0}, {local.x1, local.y0}, {local.x0, local.y1}, {local.x1, local.y1}}) {
    const Vec2 s = engine.worldToScreen(m.apply({x, y, 0}));
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

ScreenRect toScreen(const Engine& engine, const WorldRect& w) {
  // Two opposite corners suffice while worldToScreen does not turn the axes; min and abs below
  // accept them in either order, so (10, 70) and (110, 20) give {10, 20, 100, 50}.
  const Vec2 a = engine.worldToScreen({w.x0, w.y1, 0}), b = engine.worldToScreen({w.x1, w.y0, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

ScreenRect screenRectOf(const Engine& engine, const RectTransform& rect) {
  return boundsOf(engine, rect.gameObject(), rect.localRect());
}

std::optional<ScreenRect> screenBoundsOf(const Engine& engine, const SpriteRenderer& sprite) {
  if (sprite.sprite.empty()) return std::nullopt;
  // The picture is taken as centred on the object's origin: size 4 by 2 spans -2..2 and -1..1.
  const Vec2 half = sprite.sprite.size * 0.5f;
  return boundsOf(engine, sprite.gameObject(), {-half.x, -half.y, half.x, half.y});
}

ScreenRect safeAreaOnScreen(const Engine& engine) { return toScreen(engine, engine.screenSafeArea()); }

ScreenRect designAreaOnScreen(const Engine& engine) {
  if (Camera* c = engine.mainCamera()) return toScreen(engine, c->designArea());
  // Without a main camera, a default-constructed one supplies the design area.
  return toScreen(engine, Camera{}.designArea());
}

}  // namespace platform
