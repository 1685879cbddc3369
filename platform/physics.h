#pragma once
// Trigger areas and physics bodies. The engine tests the pairs of enabled areas on active
// objects whose bounding boxes meet (found through Box2D's dynamic tree) and where at least one
// side (or an ancestor of it) has a body, once per 0.02 s step,
// and sends enter, stay (once per step) and exit to the behaviours of both objects.
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

/// Contacts the engine finds in one physics step at most (the game's scenes have a handful).
/// Areas heaped on one point would otherwise touch pair by pair, a million contacts a step from
/// 1,400 areas; past this the step records one fault naming the scene and tells no more pairs.
constexpr size_t kMaxContacts = 4096;

/// Base of the two trigger-area shapes; enabled() switches it on and off.
class TriggerArea : public Component {
 public:
  Vec2 offset;         ///< centre in the object's local space
  bool isTrigger = true;
};

/// A rectangle of size (local units) centred at offset, turning and scaling with its object.
class BoxArea : public TriggerArea {
 public:
  const char* typeName() const override { return "BoxArea"; }
  Vec2 size{1, 1};
};

/// A circle of radius (local units, scaled by the larger of the object's x and y scale).
class CircleArea : public TriggerArea {
 public:
  const char* typeName() const override { return "CircleArea"; }
  float radius = 0.5f;
};

/// Marks an object as taking part in contacts. No forces are simulated: the game's bodies are
/// kinematic movers with gravity scale 0.
class PhysicsBody : public Component {
 public:
  const char* typeName() const override { return "PhysicsBody"; }
  float gravityScale = 1;
  bool isKinematic = false;
};

/// An area's outline in world space, built once per physics step and tested against many others.
struct AreaShape {
  bool circle = false;
  Vec2 corners[4];   ///< box corners, counter-clockwise
  Vec2 centre;       ///< circle centre
  float radius = 0;  ///< circle radius
  Vec2 lo, hi;       ///< bounding box
};
/// Builds the area's world outline; false when it covers nothing (a scale of 0).
bool prepareArea(const TriggerArea& area, AreaShape& out);
/// True when the two outlines overlap (tested with Box2D's shape overlap).
bool shapesOverlap(const AreaShape& a, const AreaShape& b);

/// True when world point p lies inside the area.
bool areaContains(const TriggerArea& area, Vec3 p);
/// True when the two areas overlap (tested with Box2D's shape overlap).
bool areasOverlap(const TriggerArea& a, const TriggerArea& b);

}  // namespace platform
