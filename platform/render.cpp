/*
 * Maps between screen pixels and world units through one scale shared by both axes, from which the
 * visible area, safe area and both point conversions follow.
 */
#include "platform/render.h"

#include <algorithm>

namespace platform {

namespace {
float designPixelsPerUnit(float orthographicSize, Vec2 size) {
  // The floor keeps the divisions below finite when the size is zero or negative.
  const float h = 2 * (orthographicSize > 1e-6f ? orthographicSize : 1e-6f);
  const float w = h * Camera::kDesignAspect;
  // The design area fits whichever way is tighter; the other way shows more.
  return std::min((size.x > 0 ? size.x : 1) / w, (size.y > 0 ? size.y : 1) / h);
}
}  // namespace

// With size 5, a 2400 × 1080 screen gives min(135, 108) = 108, so it shows 10 units of height and
// about 22.2 of width.
float Camera::pixelsPerUnit(Vec2 size) const { return designPixelsPerUnit(orthographicSize, size); }

WorldRect Camera::designArea() const {
  const Vec3 c = attachedTo() ? gameObject().position() : Vec3{};
  const float hh = orthographicSize, hw = orthographicSize * kDesignAspect;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

WorldRect Camera::visibleArea(Vec2 size) const {
  const Vec3 c = attachedTo() ? gameObject().position() : Vec3{};
  const float ppu = pixelsPerUnit(size);
  const float hw = (size.x > 0 ? size.x : 1) / ppu / 2, hh = (size.y > 0 ? size.y : 1) / ppu / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

WorldRect Camera::safeArea(Vec2 size) const {
  WorldRect r = visibleArea(size);
  // Capping at half the shorter side stops a large margin from turning the rectangle inside out.
  const float m = std::clamp(safeMargin, 0.0f, std::min(r.width(), r.height()) / 2);
  return {r.x0 + m, r.y0 + m, r.x1 - m, r.y1 - m};
}

Vec3 Camera::screenToWorld(Vec2 s, Vec2 size) const {
  const float unitsPerPixel = 1 / pixelsPerUnit(size);
  const Vec3 c = gameObject().position();
  // Screen y grows downwards and world y upwards, hence the subtraction.
  return {c.x + (s.x - size.x / 2) * unitsPerPixel, c.y - (s.y - size.y / 2) * unitsPerPixel, c.z};
}

Vec2 Camera::worldToScreen(Vec3 w, Vec2 size) const {
  const float ppu = pixelsPerUnit(size);
  const Vec3 c = gameObject().position();
  return {size.x / 2 + (w.x - c.x) * ppu, size.y / 2 - (w.y - c.y) * ppu};
}

}  // namespace platform
