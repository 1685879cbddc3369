#pragma once
// The tween service: small animations of one object's position, scale, rotation or alpha, or of
// a plain number. Rules: a new tween of the same kind on an object replaces the running one; an
// identical one (same kind, target and settings) is ignored; a time of 0 applies the target at
// once; tweens end with their object. Looping tweens never complete, so they call no
// completion callback. The default ease is linear.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/easing.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace platform {

class Engine;
class GameObject;

/// A call of an operation by name on every behaviour of target that has it.
struct NamedCall {
  Ref<GameObject> target;
  std::string op;  ///< empty: no call
  Arg arg;
  bool empty() const { return op.empty(); }
  friend bool operator==(const NamedCall& a, const NamedCall& b) = default;
};

enum class TweenKind : uint8_t {
  move, scale, rotate, punchScale, punchPosition, punchRotation,
  shakePosition, shakeScale, shakeRotation, fade, value
};

/// Settings of one tween, with the defaults used when a caller says nothing.
struct TweenSetup {
  float time = 1;                     ///< seconds
  EaseType ease = EaseType::linear;
  LoopType loop = LoopType::none;
  float delay = 0;                    ///< seconds before it starts
  bool local = false;                 ///< move/rotate in the parent's space
  bool realTime = false;              ///< ignore the time scale
  NamedCall onComplete;               ///< when a non-looping tween ends
  NamedCall onUpdate;                 ///< value tweens: called with each value (a float arg)
  friend bool operator==(const TweenSetup&, const TweenSetup&) = default;
};

class Tweens {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}

  void moveTo(GameObject& o, Vec3 to, TweenSetup s = {});
  /// Jumps to `from` and moves back to where the object is now.
  void moveFrom(GameObject& o, Vec3 from, TweenSetup s = {});
  void scaleTo(GameObject& o, Vec3 to, TweenSetup s = {});
  /// Turns to Euler angles (degrees) along the shortest way per axis.
  void rotateTo(GameObject& o, Vec3 euler, TweenSetup s = {});
  /// Springy bounce of the local scale by amount, ending where it began.
  void punchScale(GameObject& o, Vec3 amount, float time);
  void punchPosition(GameObject& o, Vec3 amount, float time);
  void punchRotation(GameObject& o, Vec3 amount, float time);
  /// Random jitter by up to amount, shrinking to nothing; ends where it began.
  void shakePosition(GameObject& o, Vec3 amount, TweenSetup s = {});
  void shakeScale(GameObject& o, Vec3 amount, TweenSetup s = {});
  void shakeRotation(GameObject& o, Vec3 amount, TweenSetup s = {});
  /// Fades the alpha of the object's sprite renderers, images and texts (its own and its
  /// children's) to alpha.
  void fadeTo(GameObject& o, float alpha, TweenSetup s = {});
  /// Runs a number from `from` to `to`, calling s.onUpdate with each value.
  void valueTo(GameObject& o, float from, float to, TweenSetup s = {});

  void stop(GameObject& o);    ///< ends every tween of the object where it is
  void pause(GameObject& o);   ///< freezes them
  void resume(GameObject& o);  ///< lets paused ones go on
  int count(const GameObject& o) const;  ///< tweens on the object, paused ones included
  int count(const GameObject& o, TweenKind k) const;
  bool paused(const GameObject& o, TweenKind k) const;
  size_t size() const { return live_; }

  /// Moves every tween on; scaledDt and realDt are this frame's seconds.
  void advance(float scaledDt, float realDt);

 private:
  struct Tween {
    Ref<GameObject> obj;
    uint32_t objSlot = 0;
    TweenKind kind{};
    TweenSetup setup;
    Vec3 to{}, from{}, start{};  ///< target, explicit origin (moveFrom/value), captured start
    bool hasFrom = false;
    bool started = false;
    bool paused = false;
    bool dead = true;
    bool forward = true;  ///< ping-pong direction
    float elapsed = 0;
    float delayLeft = 0;
  };
  void begin(GameObject& o, TweenKind k, Vec3 to, const TweenSetup& s, bool hasFrom = false, Vec3 from = {});
  void capture(Tween& t);
  void apply(Tween& t, float pct);
  void finish(uint32_t id);
  void kill(uint32_t id);
  Engine& engine_;
  std::deque<Tween> tweens_;  // deque: callbacks may start tweens while one is being applied
  std::vector<uint32_t> free_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> byObject_;
  size_t live_ = 0;
};

}  // namespace platform
