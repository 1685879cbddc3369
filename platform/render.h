#pragma once
// What draws in the world: sprite renderers, sprite masks and the orthographic camera.
#include "platform/assets.h"
#include "platform/object.h"

namespace platform {

/// How a sprite renderer relates to the sprite masks around it.
enum class MaskInteraction { none, visibleInside, visibleOutside };

/// Draws a sprite at its object's transform, centred, tinted by color.
class SpriteRenderer : public Component {
 public:
  const char* typeName() const override { return "SpriteRenderer"; }
  Sprite sprite;
  Color color;
  int sortingOrder = 0;  ///< higher draws on top; ties: farther (larger z) first, then older
  MaskInteraction maskInteraction = MaskInteraction::none;
  bool flipX = false;
  bool flipY = false;
};

/// A mask shape (the sprite's opaque area) that masked renderers show inside or outside of.
/// It masks renderers whose sorting order lies in [backSortingOrder, frontSortingOrder].
class SpriteMask : public Component {
 public:
  const char* typeName() const override { return "SpriteMask"; }
  Sprite sprite;
  int frontSortingOrder = 1000;
  int backSortingOrder = -1000;
};

/// A world-space rectangle, axis-aligned.
struct WorldRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

/// An orthographic camera around its design area: a 16:9 frame 2 × orthographicSize world
/// units high, always wholly on screen. A screen wider than 16:9 shows more width, a narrower
/// one more height; the picture is never stretched.
class Camera : public Component {
 public:
  static constexpr float kDesignAspect = 16.0f / 9.0f;
  const char* typeName() const override { return "Camera"; }
  float orthographicSize = 5;
  Color background{0.98f, 0.9f, 0.95f, 1};
  /// World units at every screen edge that anchored UI keeps clear of (rounded phone corners).
  float safeMargin = 0.4f;

  /// Screen pixels per world unit on a screen of that size.
  float pixelsPerUnit(Vec2 screenSize) const;
  /// The design area (16:9, centred on the camera), in world units.
  WorldRect designArea() const;
  /// What a screen of that size shows, in world units.
  WorldRect visibleArea(Vec2 screenSize) const;
  /// The visible area less the safe margin on every side.
  WorldRect safeArea(Vec2 screenSize) const;
  /// World point under a screen pixel (origin top left, y down) for a screen of w × h pixels.
  Vec3 screenToWorld(Vec2 screen, Vec2 screenSize) const;
  /// Screen pixel of a world point.
  Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
};

}  // namespace platform
