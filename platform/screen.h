#pragma once
// Where things land on the screen, in pixels (origin top left, y down), for the dump and for
// tests that check placement without reading pixels.
#include <optional>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  /// True when r lies wholly inside this one, give or take `slack` pixels.
  bool holds(const ScreenRect& r, float slack = 0) const {
    return r.x >= x - slack && r.y >= y - slack && r.right() <= right() + slack && r.bottom() <= bottom() + slack;
  }
};

/// Screen bounds of a world rectangle.
ScreenRect toScreen(const Engine& engine, const WorldRect& world);
/// Screen bounds of a UI element's rectangle (turned or mirrored ones by their corners).
ScreenRect screenRectOf(const Engine& engine, const RectTransform& rect);
/// Screen bounds of the picture a sprite renderer draws; none without a sprite.
std::optional<ScreenRect> screenBoundsOf(const Engine& engine, const SpriteRenderer& sprite);
/// The safe area (the screen less the camera's safe margin) and the design area, on screen.
ScreenRect safeAreaOnScreen(const Engine& engine);
ScreenRect designAreaOnScreen(const Engine& engine);

}  // namespace platform
