#include "platform/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {
namespace {

bool isPunch(TweenKind k) { return k == TweenKind::punchScale || k == TweenKind::punchPosition || k == TweenKind::punchRotation; }
bool isShake(TweenKind k) { return k == TweenKind::shakeScale || k == TweenKind::shakePosition || k == TweenKind::shakeRotation; }

// Circular interpolation of an angle: the shortest way round.
float clerp(float a, float b, float t) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * t;
}

float readAlpha(GameObject& o) {
  if (auto* s = o.getComponent<SpriteRenderer>()) return s->color.a;
  if (auto* i = o.getComponent<Image>()) return i->color.a;
  if (auto* t = o.getComponent<Text>()) return t->color.a;
  for (auto& c : o.children()) return readAlpha(*c);
  return 1;
}

void writeAlpha(GameObject& o, float a) {
  if (auto* s = o.getComponent<SpriteRenderer>()) s->color.a = a;
  if (auto* i = o.getComponent<Image>()) i->color.a = a;
  if (auto* t = o.getComponent<Text>()) t->color.a = a;
  for (auto& c : o.children()) writeAlpha(*c, a);
}

// A world-space offset (punch, shake) as an offset of the local position, so that a zero offset
// puts the object back exactly where it was rather than through a round trip of the parent map.
Vec3 worldOffsetToLocal(const GameObject& o, Vec3 d) {
  if (!o.parent() || (d.x == 0 && d.y == 0 && d.z == 0)) return d;
  const Affine inv = o.parent()->localToWorld().inverse();
  return {inv.m00 * d.x + inv.m01 * d.y, inv.m10 * d.x + inv.m11 * d.y, inv.sz * d.z};
}

// A curve without its pinned ends: the product curves in place, the others through their
// function (a call, which costs a loop of ten thousand tweens more than the curve itself).
[[gnu::always_inline]] inline float shapeAt(EaseType e, float pct) {
  float k;
  return productShape(e, pct, k) ? k : easeShape(e)(pct);
}

// 0 < x < 1 in one comparison: the bits of a positive float order as the float does, and a
// negative one (or -0, or NaN) falls outside the range as an unsigned number.
[[gnu::always_inline]] inline bool between0And1(float x) {
  return std::bit_cast<uint32_t>(x) - 1u < std::bit_cast<uint32_t>(1.0f) - 1u;
}

// a + (b - a) × k per axis: the one formula every eased move and scale goes through.
Vec3 along(Vec3 a, Vec3 b, float k) { return Vec3{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k}; }

TweenSetup timed(float t) {
  TweenSetup s;
  s.time = t;
  return s;
}

}  // namespace

TweenHandle Tweens::moveTo(GameObject& o, Vec3 to, TweenSetup s) { return begin(o, TweenKind::move, to, s); }
TweenHandle Tweens::moveFrom(GameObject& o, Vec3 from, TweenSetup s) { return begin(o, TweenKind::move, {}, s, true, from); }
TweenHandle Tweens::scaleTo(GameObject& o, Vec3 to, TweenSetup s) { return begin(o, TweenKind::scale, to, s); }
TweenHandle Tweens::rotateTo(GameObject& o, Vec3 e, TweenSetup s) { return begin(o, TweenKind::rotate, e, s); }
TweenHandle Tweens::punchScale(GameObject& o, Vec3 a, float t) { return begin(o, TweenKind::punchScale, a, timed(t)); }
TweenHandle Tweens::punchPosition(GameObject& o, Vec3 a, float t) { return begin(o, TweenKind::punchPosition, a, timed(t)); }
TweenHandle Tweens::punchRotation(GameObject& o, Vec3 a, float t) { return begin(o, TweenKind::punchRotation, a, timed(t)); }
TweenHandle Tweens::shakePosition(GameObject& o, Vec3 a, TweenSetup s) { return begin(o, TweenKind::shakePosition, a, s); }
TweenHandle Tweens::shakeScale(GameObject& o, Vec3 a, TweenSetup s) { return begin(o, TweenKind::shakeScale, a, s); }
TweenHandle Tweens::shakeRotation(GameObject& o, Vec3 a, TweenSetup s) { return begin(o, TweenKind::shakeRotation, a, s); }
TweenHandle Tweens::fadeTo(GameObject& o, float a, TweenSetup s) { return begin(o, TweenKind::fade, {a, 0, 0}, s); }
TweenHandle Tweens::valueTo(GameObject& o, float from, float to, TweenSetup s) {
  return begin(o, TweenKind::value, {to, 0, 0}, s, true, {from, 0, 0});
}

// A callback name is checked as the tween starts, not when it falls due: a typo is a fault
// that names the object and the operation, recorded once, and the tween runs without it.
void Tweens::checkCall(NamedCall& c, const char* which) {
  if (c.empty() || !c.target) return;
  for (auto& comp : c.target->components())
    if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !b->removed() && b->classInfo() && b->classInfo()->op(c.op))
      return;
  engine_.diagnostics().record(std::string("tween ") + which,
                               "nothing on \"" + c.target->path() + "\" has an operation \"" + c.op.str() + "\"");
  c = NamedCall{};
}

TweenHandle Tweens::begin(GameObject& o, TweenKind k, Vec3 to, const TweenSetup& asked, bool hasFrom, Vec3 from) {
  TweenSetup s = asked;
  checkCall(s.onComplete, "onComplete");
  checkCall(s.onUpdate, "onUpdate");
  const uint32_t slot = o.slot();
  // Same kind: an identical tween keeps running and the new one is dropped; any other is
  // replaced by the new one.
  if (auto it = byObject_.find(slot); it != byObject_.end()) {
    for (uint32_t other : std::vector<uint32_t>(it->second)) {
      const Tween& t = tweens_[other];
      if (t.gate.dead || t.kind != k) continue;
      if (t.obj.get() != &o) { kill(other, TweenEnd::objectEnded); continue; }  // left over from a dead object in this slot
      const Cold& c = cold_[other];
      if (c.asked == to && c.setup == s && c.hasFrom == hasFrom && c.from == from) return {other, c.serial};
      kill(other, TweenEnd::replaced);
    }
  }
  uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<uint32_t>(tweens_.size());
    tweens_.emplace_back();
    cold_.emplace_back();
  }
  Tween& t = tweens_[id];
  t = Tween{};
  t.obj = &o;
  if (advancing_) {
    t.gate.waits = true;
    bornThisPass_.push_back(id);
  }
  t.kind = k;
  t.time = s.time;
  t.ease = s.ease;
  t.loop = s.loop;
  t.local = s.local;
  t.realTime = s.realTime;
  t.to = to;
  t.gate.dead = false;
  t.delayLeft = s.delay;
  Cold& c = cold_[id];
  if (++nextSerial_ == 0) nextSerial_ = 1;
  c.serial = nextSerial_;
  c.objSlot = slot;
  c.hasFrom = hasFrom;
  c.awaited = false;
  c.setup = s;
  c.asked = to;
  c.from = from;
  byObject_[slot].push_back(id);
  ++live_;
  const TweenHandle handle{id, c.serial};
  if (t.delayLeft <= 0) {
    capture(id);
    if (t.time <= 0) {
      apply(id, 1);
      finishIfSame(id, handle.serial);
    }
  }
  return handle;
}

std::optional<TweenEnd> Tweens::ended(TweenHandle h) const {
  if (h.serial == 0 || h.id >= tweens_.size() || cold_[h.id].serial != h.serial) return TweenEnd::completed;
  if (tweens_[h.id].gate.dead) return cold_[h.id].endedAs;
  return std::nullopt;
}

void Tweens::markAwaited(TweenHandle h) {
  if (!ended(h)) cold_[h.id].awaited = true;
}

void Tweens::capture(uint32_t id) {
  Tween& t = tweens_[id];
  GameObject& o = *t.obj;
  t.gate.pending = false;
  switch (t.kind) {
    case TweenKind::move:
      if (cold_[id].hasFrom) {
        // moveFrom: the tween runs from `from` back to where the object was.
        const Vec3 from = cold_[id].from;
        t.to = t.local ? o.localPosition() : o.position();
        t.start = from;
        if (t.local) o.setLocalPosition(from); else o.setPosition(from);
      } else {
        t.start = t.local ? o.localPosition() : o.position();
      }
      break;
    case TweenKind::scale:
    case TweenKind::punchScale:
    case TweenKind::shakeScale: t.start = o.localScale(); break;
    case TweenKind::rotate: t.start = t.local ? o.localEuler() : o.euler(); break;
    // Punches and shakes add an offset to where the object is; world and local angles differ
    // by the parent's angle only, so the rotation offset is the same in both.
    case TweenKind::punchRotation:
    case TweenKind::shakeRotation: t.start = o.localEuler(); break;
    case TweenKind::punchPosition:
    case TweenKind::shakePosition: t.start = o.localPosition(); break;
    case TweenKind::fade: t.start = {readAlpha(o), 0, 0}; break;
    case TweenKind::value: t.start = cold_[id].from; break;
  }
}

void Tweens::apply(uint32_t id, float pct) { apply(id, pct, *tweens_[id].obj); }

void Tweens::apply(uint32_t id, float pct, GameObject& o) {
  Tween& t = tweens_[id];
  const EaseType e = cold_[id].setup.ease;
  // A curve is start + change × shape(pct) with its ends pinned, so one shape serves all three
  // axes (the same numbers as easing each axis, at a third of the cost).
  const auto easeV = [&](Vec3 a, Vec3 b) {
    if (pct == 0) return a;
    if (pct == 1) return b;
    return along(a, b, shapeAt(t.ease, pct));
  };
  const auto punchV = [&](Vec3 amount) { return amount * ease(EaseType::punch, 0, 1, pct); };
  const auto shakeV = [&](Vec3 amount) {
    if (pct >= 1) return Vec3{};
    const float f = 1 - pct;
    Random& r = engine_.random();
    return Vec3{r.range(-amount.x * f, amount.x * f), r.range(-amount.y * f, amount.y * f),
                r.range(-amount.z * f, amount.z * f)};
  };
  switch (t.kind) {
    case TweenKind::move: {
      const Vec3 p = easeV(t.start, t.to);
      if (t.local) o.setLocalPosition(p); else o.setPosition(p);
      break;
    }
    case TweenKind::scale: o.setLocalScale(easeV(t.start, t.to)); break;
    case TweenKind::rotate: {
      const float k = ease(e, 0, 1, pct);
      // At the end, the angles asked for (not an equivalent one a turn away).
      const Vec3 r = k == 1 ? t.to
                            : Vec3{clerp(t.start.x, t.to.x, k), clerp(t.start.y, t.to.y, k), clerp(t.start.z, t.to.z, k)};
      if (t.local) o.setLocalEuler(r); else o.setEuler(r);
      break;
    }
    case TweenKind::punchScale: o.setLocalScale(t.start + punchV(t.to)); break;
    case TweenKind::punchPosition: o.setLocalPosition(t.start + worldOffsetToLocal(o, punchV(t.to))); break;
    case TweenKind::punchRotation: o.setLocalEuler(t.start + punchV(t.to)); break;
    case TweenKind::shakeScale: o.setLocalScale(t.start + shakeV(t.to)); break;
    case TweenKind::shakePosition: o.setLocalPosition(t.start + worldOffsetToLocal(o, shakeV(t.to))); break;
    case TweenKind::shakeRotation: o.setLocalEuler(t.start + shakeV(t.to)); break;
    case TweenKind::fade: writeAlpha(o, ease(e, t.start.x, t.to.x, pct)); break;
    case TweenKind::value: {
      const float v = ease(e, t.start.x, t.to.x, pct);
      if (cold_[id].setup.onUpdate.empty()) break;
      const NamedCall update = cold_[id].setup.onUpdate;  // a copy: the call may grow the tables
      if (update.target) engine_.sendMessage(*update.target, update.op, Arg(v));
      break;
    }
  }
}

void Tweens::kill(uint32_t id, TweenEnd how) {
  Tween& t = tweens_[id];
  if (t.gate.dead) return;
  t.gate.dead = true;
  Cold& c = cold_[id];
  c.endedAs = how;
  --live_;
  auto it = byObject_.find(c.objSlot);
  if (it != byObject_.end()) {
    std::erase(it->second, id);
    if (it->second.empty()) byObject_.erase(it);
  }
  t.obj.reset();
  c.setup = TweenSetup{};
  free_.push_back(id);
  if (c.awaited) {
    c.awaited = false;
    engine_.scheduler().tweenEnded({id, c.serial}, how);
  }
}

void Tweens::finish(uint32_t id) {
  NamedCall done = cold_[id].setup.onComplete;
  kill(id, TweenEnd::completed);
  if (!done.empty() && done.target) engine_.sendMessage(*done.target, done.op, done.arg);
}

// A callback run by apply() may have ended this tween and started another in its place.
void Tweens::finishIfSame(uint32_t id, uint32_t serial) {
  if (!tweens_[id].gate.dead && cold_[id].serial == serial) finish(id);
}

void Tweens::stop(GameObject& o) {
  auto it = byObject_.find(o.slot());
  if (it == byObject_.end()) return;
  for (uint32_t id : std::vector<uint32_t>(it->second))
    if (tweens_[id].obj.get() == &o) kill(id, TweenEnd::stopped);
}

void Tweens::pause(GameObject& o) {
  auto it = byObject_.find(o.slot());
  if (it == byObject_.end()) return;
  for (uint32_t id : it->second)
    if (tweens_[id].obj.get() == &o) tweens_[id].gate.paused = true;
}

void Tweens::resume(GameObject& o) {
  auto it = byObject_.find(o.slot());
  if (it == byObject_.end()) return;
  for (uint32_t id : it->second)
    if (tweens_[id].obj.get() == &o) tweens_[id].gate.paused = false;
}

int Tweens::count(const GameObject& o) const {
  auto it = byObject_.find(o.slot());
  if (it == byObject_.end()) return 0;
  int n = 0;
  for (uint32_t id : it->second)
    if (!tweens_[id].gate.dead && tweens_[id].obj.get() == &o) ++n;
  return n;
}

int Tweens::count(const GameObject& o, TweenKind k) const {
  auto it = byObject_.find(o.slot());
  if (it == byObject_.end()) return 0;
  int n = 0;
  for (uint32_t id : it->second)
    if (!tweens_[id].gate.dead && tweens_[id].kind == k && tweens_[id].obj.get() == &o) ++n;
  return n;
}

bool Tweens::paused(const GameObject& o, TweenKind k) const {
  auto it = byObject_.find(o.slot());
  if (it == byObject_.end()) return false;
  for (uint32_t id : it->second)
    if (!tweens_[id].gate.dead && tweens_[id].kind == k && tweens_[id].obj.get() == &o) return tweens_[id].gate.paused;
  return false;
}

// Float frame times fall a shade short of round sums; the tolerance keeps ends on time.
constexpr float kTolerance = static_cast<float>(kDueTolerance);

// What a pass holds: the tables stay where they are while the short road runs (it starts,
// ends and calls nothing), and are looked up again after step(), whose callbacks may grow them.
struct Tweens::Pass {
  float dts[2];  ///< by realTime, without a branch
  Tween* table;
  const detail::EntitySlot* entities;
  void refresh(Tweens& tw) {
    table = tw.tweens_.data();
    entities = detail::entitySlots().data();
  }
};

// A run of tweens with the same curve (tweens started together mostly share one) goes through a
// loop made for that curve, with the curve worked out in place; Curve < 0 is the loop for the
// curves that call out. Most of a frame's tweens are moves and scales part way through a
// round: they take the short road here, with the same numbers as step().
template <int Curve>
uint32_t Tweens::run(uint32_t id, const uint32_t n, Pass& p) {
  static_assert(TweenKind::move < TweenKind::scale && TweenKind::scale < TweenKind::rotate);
  for (; id < n; ++id) {
    Tween& t = p.table[id];
    if constexpr (Curve >= 0) {
      if (t.ease != static_cast<EaseType>(Curve)) return id;
    } else {
      if (isProductCurve(t.ease)) return id;
    }
    const bool underWay = t.gate.clear();
    if (underWay && t.kind <= TweenKind::scale) {
      // A tween under way has a handle, whose slot the table (which only grows) still has.
      const uint64_t key = t.obj.key();
      const detail::EntitySlot& e = p.entities[key >> 32];
      if (auto* o = static_cast<GameObject*>(e.gen == static_cast<uint32_t>(key) ? e.ptr : nullptr)) {
        const float elapsed = t.elapsed + p.dts[t.realTime];
        if (elapsed < t.time - kTolerance) {
          const float pct0 = elapsed / t.time;
          const float pct = t.forward ? pct0 : 1 - pct0;
          if (between0And1(pct)) {
            t.elapsed = elapsed;
            float k;
            if constexpr (Curve >= 0) productShape(static_cast<EaseType>(Curve), pct, k);
            else k = easeShape(t.ease)(pct);
            const Vec3 v = along(t.start, t.to, k);
            if (t.kind == TweenKind::scale) o->setLocalScale(v);
            else if (t.local) o->setLocalPosition(v);
            else o->setPosition(v);
            continue;
          }
        }
      }
    }
    step(id, underWay, p.dts[0], p.dts[1]);
    p.refresh(*this);
  }
  return id;
}

template <int... I>
constexpr auto Tweens::runners(std::integer_sequence<int, I...>) {
  return std::array<uint32_t (Tweens::*)(uint32_t, uint32_t, Pass&), sizeof...(I)>{
      (isProductCurve(static_cast<EaseType>(I)) ? &Tweens::run<I> : &Tweens::run<-1>)...};
}

void Tweens::advance(float scaledDt, float realDt) {
  // New tweens started by callbacks this pass wait for the next frame, wherever in the table
  // they land.
  static_assert(sizeof(Tween) <= 64, "a tween's per-frame fields fit one cache line");
  static constexpr auto byCurve = runners(std::make_integer_sequence<int, easeTypeCount>{});
  advancing_ = true;
  const auto n = static_cast<uint32_t>(tweens_.size());
  Pass p{{scaledDt, realDt}, nullptr, nullptr};
  p.refresh(*this);
  for (uint32_t id = 0; id < n;) {
    const auto curve = static_cast<unsigned>(p.table[id].ease);
    id = (this->*(curve < byCurve.size() ? byCurve[curve] : &Tweens::run<-1>))(id, n, p);
  }
  advancing_ = false;
  for (uint32_t id : bornThisPass_) tweens_[id].gate.waits = false;
  bornThisPass_.clear();
}

void Tweens::step(uint32_t id, bool underWay, float scaledDt, float realDt) {
  Tween& t = tweens_[id];
  if (!underWay && (t.gate.dead || t.gate.waits)) return;
  GameObject* o = t.obj.get();
  if (!o) { kill(id, TweenEnd::objectEnded); return; }  // tweens end with their object
  float dt = t.realTime ? realDt : scaledDt;
  if (!underWay && t.gate.paused) return;
  if (!underWay && t.delayLeft > 0) {
    t.delayLeft -= dt;
    if (t.delayLeft > kTolerance) return;
    dt = std::max(0.0f, -t.delayLeft);
    t.delayLeft = 0;
    capture(id);
    if (t.time <= 0) {
      const uint32_t serial = cold_[id].serial;
      apply(id, 1);
      finishIfSame(id, serial);
      return;
    }
  }
  if (!underWay && t.gate.pending) capture(id);
  t.elapsed += dt;
  const float time = t.time;
  const float due = time - kTolerance;
  if (t.loop == LoopType::none) {
    if (t.elapsed >= due) {
      const uint32_t serial = cold_[id].serial;
      apply(id, 1, *o);
      finishIfSame(id, serial);
    } else {
      apply(id, t.elapsed / time, *o);
    }
    return;
  }
  // Looping: carry the overshoot into the next round so the period stays exact.
  if (t.elapsed >= due) {
    const float rounds = std::max(1.0f, std::floor((t.elapsed + kTolerance) / time));
    t.elapsed = std::max(0.0f, t.elapsed - rounds * time);
    if (t.loop == LoopType::pingPong && std::fmod(rounds, 2.0f) == 1.0f) t.forward = !t.forward;
  }
  float pct = t.elapsed / time;
  if (!t.forward && !isPunch(t.kind) && !isShake(t.kind)) pct = 1 - pct;  // punches and shakes only go forth
  apply(id, pct, *o);
}

}  // namespace platform
