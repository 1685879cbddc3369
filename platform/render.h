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

/// An orthographic camera. The height it shows is fixed (2 × orthographicSize world units);
/// its width follows the screen's aspect ratio.
class Camera : public Component {
 public:
  const char* typeName() const override { return "Camera"; }
  float orthographicSize = 5;
  Color background{0.98f, 0.9f, 0.95f, 1};
  /// World point under a screen pixel (origin top left, y down) for a screen of w × h pixels.
  Vec3 screenToWorld(Vec2 screen, Vec2 screenSize) const;
  /// Screen pixel of a world point.
  Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
};

}  // namespace platform
