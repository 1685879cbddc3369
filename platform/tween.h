#pragma once
// The tween service: small animations of one object's position, scale, rotation or alpha, or of
// a plain number. Rules: a new tween of the same kind on an object replaces the running one; an
// identical one (same kind, target and settings) is ignored; a time of 0 applies the target at
// once; tweens end with their object. Looping tweens never complete, so they call no
// completion callback. The default ease is linear. Every call returns a handle a sequence can
// co_await (see sequence.h for where in the frame it resumes); an ignored identical call
// returns the handle of the tween that goes on.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/easing.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/sequence.h"

namespace platform {

class Engine;
class GameObject;

/// A call of an operation by name on every behaviour of target that has it.
struct NamedCall {
  Ref<GameObject> target;
  Name op;  ///< empty: no call
  CallArg arg;
  bool empty() const { return op.empty(); }
  friend bool operator==(const NamedCall& a, const NamedCall& b) = default;
};

/// A call of an operation given as the member itself, checked by the compiler and found in the
/// registry: `.onComplete = call(*this, &level3::towelDone)`. Faults when it was not registered.
template <class C, class F>
NamedCall call(GameObject& target, F C::*member, CallArg arg = {}) requires std::is_member_function_pointer_v<F C::*> {
  const ClassInfo* c = registry().find(typeid(C));
  const OpInfo* op = c ? c->opByMember(memberKey(member)) : nullptr;
  if (!op) fault("a tween callback given by member pointer is not a registered operation");
  return NamedCall{&target, op->name, arg};
}
template <class C, class F>
NamedCall call(C& target, F C::*member, CallArg arg = {}) requires std::is_base_of_v<Behaviour, C> {
  return call(target.gameObject(), member, arg);
}

enum class TweenKind : uint8_t {
  move, scale, rotate, punchScale, punchPosition, punchRotation,
  shakePosition, shakeScale, shakeRotation, fade, value
};

/// Settings of one tween, with the defaults used when a caller says nothing. Written on one
/// line with designated initialisers: `{.time = 0.5f, .ease = EaseType::easeOutBack}`.
struct TweenSetup {
  float time = 1;                     ///< seconds
  EaseType ease = EaseType::linear;
  LoopType loop = LoopType::none;
  float delay = 0;                    ///< seconds before it starts
  bool local = false;                 ///< move/rotate in the parent's space
  bool realTime = false;              ///< ignore the time scale
  NamedCall onComplete{};             ///< when a non-looping tween ends
  NamedCall onUpdate{};               ///< value tweens: called with each value (a float arg)
  friend bool operator==(const TweenSetup&, const TweenSetup&) = default;
};
// GCC 12 destroys a braced temporary with a destructor twice when it sits in a co_await
// expression (`co_await tweens().moveTo(o, p, {.time = 1})`); a trivially destructible
// setup has nothing to destroy.
static_assert(std::is_trivially_destructible_v<TweenSetup>);

class Tweens {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}

  TweenHandle moveTo(GameObject& o, Vec3 to, TweenSetup s = {});
  /// Jumps to `from` and moves back to where the object is now.
  TweenHandle moveFrom(GameObject& o, Vec3 from, TweenSetup s = {});
  TweenHandle scaleTo(GameObject& o, Vec3 to, TweenSetup s = {});
  /// Turns to Euler angles (degrees) along the shortest way per axis.
  TweenHandle rotateTo(GameObject& o, Vec3 euler, TweenSetup s = {});
  /// Springy bounce of the local scale by amount, ending where it began.
  TweenHandle punchScale(GameObject& o, Vec3 amount, float time);
  TweenHandle punchPosition(GameObject& o, Vec3 amount, float time);
  TweenHandle punchRotation(GameObject& o, Vec3 amount, float time);
  /// Random jitter by up to amount, shrinking to nothing; ends where it began.
  TweenHandle shakePosition(GameObject& o, Vec3 amount, TweenSetup s = {});
  TweenHandle shakeScale(GameObject& o, Vec3 amount, TweenSetup s = {});
  TweenHandle shakeRotation(GameObject& o, Vec3 amount, TweenSetup s = {});
  /// Fades the alpha of the object's sprite renderers, images and texts (its own and its
  /// children's) to alpha.
  TweenHandle fadeTo(GameObject& o, float alpha, TweenSetup s = {});
  /// Runs a number from `from` to `to`, calling s.onUpdate with each value.
  TweenHandle valueTo(GameObject& o, float from, float to, TweenSetup s = {});

  /// How the tween ended, or nothing while it runs. A handle whose table place has been reused
  /// by a later tween reports completed (the common way for a tween to be gone).
  std::optional<TweenEnd> ended(TweenHandle t) const;
  /// Tells the scheduler when this tween ends.
  void markAwaited(TweenHandle t);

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
  // The fields a frame reads, in one cache line each (a static_assert in tween.cpp holds it),
  // so ten thousand tweens a frame stream through the cache; everything else about a tween
  // lives beside them in cold_, under the same index.
  struct alignas(64) Tween {
    Ref<GameObject> obj;
    float time = 1, delayLeft = 0, elapsed = 0;
    Vec3 to{}, start{};         ///< target and captured start
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::none;
    TweenKind kind{};
    bool local = false, realTime = false;
    bool forward = true;        ///< ping-pong direction
    // What keeps a tween from simply moving on, read as one word: all clear for nearly every
    // tween in nearly every frame.
    struct Gate {
      bool dead = true;
      bool waits = false;    ///< started during this advance pass: runs from the next one
      bool paused = false;
      bool pending = true;   ///< its start not captured yet (delayed, or not begun)
      bool clear() const { return std::bit_cast<uint32_t>(*this) == 0; }
    } gate;
  };
  struct Cold {
    TweenSetup setup;
    Vec3 asked{}, from{};  ///< the target as asked for (moveFrom replaces `to`), explicit origin
    uint32_t objSlot = 0;
    uint32_t serial = 0;   ///< tells a reused table place from the tween that held it
    bool hasFrom = false;
    bool awaited = false;  ///< a sequence waits for it to end
    TweenEnd endedAs = TweenEnd::completed;
  };
  TweenHandle begin(GameObject& o, TweenKind k, Vec3 to, const TweenSetup& s, bool hasFrom = false, Vec3 from = {});
  void checkCall(NamedCall& c, const char* which);
  void capture(uint32_t id);
  void apply(uint32_t id, float pct);
  void apply(uint32_t id, float pct, GameObject& o);  ///< o: the tween's object, looked up once
  void finish(uint32_t id);
  void finishIfSame(uint32_t id, uint32_t serial);
  void kill(uint32_t id, TweenEnd how);
  struct Pass;
  template <int Curve>
  uint32_t run(uint32_t id, uint32_t n, Pass& p);
  template <int... I>
  static constexpr auto runners(std::integer_sequence<int, I...>);
  /// One tween's frame by the general road: delays, starts, ends, loops, callbacks.
  void step(uint32_t id, bool underWay, float scaledDt, float realDt);
  Engine& engine_;
  uint32_t nextSerial_ = 0;
  bool advancing_ = false;
  std::vector<uint32_t> bornThisPass_;  ///< tweens whose `waits` the pass's end clears
  // Callbacks (value updates, completions) may start tweens and grow these tables, so no
  // reference into them is held across apply() or finish(); code goes back by index.
  std::vector<Tween> tweens_;
  std::vector<Cold> cold_;
  std::vector<uint32_t> free_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> byObject_;
  size_t live_ = 0;
};

}  // namespace platform
