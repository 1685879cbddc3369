#pragma once
// User-interface widgets. UI elements live in the same world as sprites: a canvas object scales
// pixel-sized elements into world units, an element's anchored position is its local position,
// and its rectangle (size, pivot) is in its own local units.
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/render.h"

namespace platform {

/// The rectangle of a UI element in its local units, around its pivot.
///
/// With an anchor, the element's position is an offset from a point of a reference rectangle:
/// its parent's RectTransform, or, under a parent without one (a canvas), the screen's safe
/// area. The engine keeps the anchor point added to the local position (Engine::layoutUi), and
/// when the reference moves (a resize) it moves the element by as much, so tweens and scripts
/// that move the element keep working in local units.
class RectTransform : public Component {
 public:
  const char* typeName() const override { return "RectTransform"; }
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  /// (0, 0) the reference's bottom left, (1, 1) its top right; unset: no anchoring.
  std::optional<Vec2> anchor;
  /// The position measured from the anchor point (the local position when not anchored).
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  /// True when world point p lies in the rectangle.
  bool contains(Vec3 world) const;
  /// The rectangle in its own local units: x0, y0 bottom left, x1, y1 top right.
  WorldRect localRect() const;
  /// Engine use: places the element for an anchor point `at` (parent's local units).
  void applyAnchorPoint(Vec2 at);
  /// The anchor point currently added to the local position.
  Vec2 appliedAnchorPoint() const { return applied_; }

 private:
  Vec2 applied_{};
  bool hasApplied_ = false;
};

/// How an image's fill amount crops it.
enum class FillMethod { none, horizontal, vertical, radial };

/// A UI picture. hitTarget makes it receive pointer presses.
class Image : public Component {
 public:
  const char* typeName() const override { return "Image"; }
  Sprite sprite;
  Color color;
  FillMethod fillMethod = FillMethod::none;
  float fillAmount = 1;  ///< shown fraction for filled images (values above 1 show full)
  bool hitTarget = true;
  bool preserveAspect = false;
  int sortingOrder = 100;  ///< UI draws above the world by default
  /// Sets the rectangle's size to the sprite's natural size × factor (in local units).
  void setNativeSize(float factor = 100);
};

enum class TextAlign { left, center, right };

/// A text label.
class Text : public Component {
 public:
  const char* typeName() const override { return "Text"; }
  std::string text;
  float fontSize = 40;  ///< local units
  Color color{0.4f, 0.2f, 0.45f, 1};
  TextAlign align = TextAlign::center;
  bool bold = true;
  int sortingOrder = 101;
  Color outline{1, 1, 1, 0};  ///< outline colour; alpha 0 draws none
};

/// Groups an element and its children for alpha and pointer handling.
class CanvasGroup : public Component {
 public:
  const char* typeName() const override { return "CanvasGroup"; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;  ///< false: nothing below receives pointer hits
  bool ignoreParentGroups = false;
};

/// A scene binding: call operation `op` of class `className` on `target`, with an optional
/// argument.
struct Binding {
  Ref<GameObject> target;
  std::string className;
  std::string op;
  enum class ArgKind { none, integer, number, text } argKind = ArgKind::none;
  int intArg = 0;
  float floatArg = 0;
  std::string stringArg;
};

/// A clickable element: a press and release on it runs its bindings in order.
class Button : public Component {
 public:
  const char* typeName() const override { return "Button"; }
  bool interactable = true;
  std::vector<Binding> onClick;
  /// Swap to this sprite while pressed (empty: darken instead).
  Sprite pressedSprite;
  bool pressedNow = false;  ///< engine-maintained: held down on this button
};

/// A slider with a value in [minValue, maxValue].
class Slider : public Component {
 public:
  const char* typeName() const override { return "Slider"; }
  float minValue = 0, maxValue = 1;
  bool interactable = true;  ///< the player can drag it
  bool wholeNumbers = false;
  Ref<GameObject> fill;      ///< image whose fill amount shows the value
  Ref<GameObject> handle;    ///< knob moved along the track (a child of the slider)
  float value() const { return value_; }
  void setValue(float v);
  float normalized() const;

 private:
  float value_ = 0;
};

/// A scroll bar with a value in [0, 1] and a handle size in (0, 1].
class ScrollBar : public Component {
 public:
  const char* typeName() const override { return "ScrollBar"; }
  float size = 0.2f;
  bool vertical = true;
  float value() const { return value_; }
  void setValue(float v);

 private:
  float value_ = 0;
};

/// A scrolling viewport: the player drags `content` inside its rectangle.
class ScrollView : public Component {
 public:
  const char* typeName() const override { return "ScrollView"; }
  Ref<GameObject> content;
  bool vertical = true;
  bool horizontal = false;
  Ref<GameObject> verticalBar;  ///< optional scroll bar kept in step
  /// Content travel in local units (how far it can move from its rest position).
  Vec2 extent{0, 0};
  Vec2 normalizedPosition() const;  ///< (0..1, 0..1); 1 in y is the top
  void setNormalizedPosition(Vec2 n);
  /// Engine use: drag by a delta in the view's local units.
  void dragBy(Vec2 delta);
  Vec2 restPosition;  ///< content's local position at the top-left end
  bool restSet = false;
};

}  // namespace platform
