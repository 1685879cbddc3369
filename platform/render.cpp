#include "platform/render.h"

namespace platform {

Vec3 Camera::screenToWorld(Vec2 s, Vec2 size) const {
  const float unitsPerPixel = 2 * orthographicSize / (size.y > 0 ? size.y : 1);
  const Vec3 c = gameObject().position();
  return {c.x + (s.x - size.x / 2) * unitsPerPixel, c.y - (s.y - size.y / 2) * unitsPerPixel, c.z};
}

Vec2 Camera::worldToScreen(Vec3 w, Vec2 size) const {
  const float pixelsPerUnit = (size.y > 0 ? size.y : 1) / (2 * orthographicSize);
  const Vec3 c = gameObject().position();
  return {size.x / 2 + (w.x - c.x) * pixelsPerUnit, size.y / 2 - (w.y - c.y) * pixelsPerUnit};
}

}  // namespace platform
