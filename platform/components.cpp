// Play state of sound sources, particle effects and animations, and the UI widgets' values.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

void SoundSource::play() {
  playing_ = true;
  startedAt_ = gameObject().engine().realTime();
  ++playCount_;
}
void SoundSource::stop() { playing_ = false; }
// A clip that runs out does not clear playing_; its end is found here from the elapsed time. A
// non-looping clip of length 0 therefore never reports playing.
bool SoundSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  return gameObject().engine().realTime() - startedAt_ < clip.length;
}

namespace {
// Every particle effect on the objects below o, depth first.
template <class F>
void effectsBelow(const GameObject& o, F&& f) {
  // The object o itself is not visited, so callers deal with their own effect separately.
  for (auto& child : o.children()) {
    for (auto& c : child->components())
      if (auto* fx = dynamic_cast<ParticleEffect*>(c.get()); fx && !fx->removed()) f(*fx);
    effectsBelow(*child, f);
  }
}
}  // namespace

// Starts this effect alone; play() is the one that also starts the effects below it.
void ParticleEffect::start() {
  playing_ = true;
  startedAt_ = gameObject().engine().time();
  ++playCount_;
}
void ParticleEffect::play() {
  start();
  // One that already started at this moment (its own play-on-awake as the group turned on) is
  // left to run rather than started twice.
  effectsBelow(gameObject(), [now = startedAt_](ParticleEffect& fx) {
    if (!fx.playing_ || fx.startedAt_ != now) fx.start();
  });
}
void ParticleEffect::becameActive() {
  // Its group may have started it at this moment already, turning on just before it.
  if (playOnAwake && !(playing_ && startedAt_ == gameObject().engine().time())) play();
}
void ParticleEffect::stop() {
  playing_ = false;
  // effectsBelow already reaches every depth, so clearing the flag is enough and no nested stop()
  // is needed.
  effectsBelow(gameObject(), [](ParticleEffect& fx) { fx.playing_ = false; });
}
// With duration 1 and lifetime 0.5, a non-looping effect reports playing for 1.5 seconds.
bool ParticleEffect::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // Particles emitted last still live for `lifetime` after emission ends.
  return gameObject().engine().time() - startedAt_ < duration + lifetime;
}

bool particleStyleFromName(const std::string& n, ParticleStyle& out) {
  static const std::pair<const char*, ParticleStyle> table[] = {
      {"burst", ParticleStyle::burst}, {"sparkle", ParticleStyle::sparkle}, {"bubbles", ParticleStyle::bubbles},
      {"steam", ParticleStyle::steam}, {"trail", ParticleStyle::trail}, {"pop", ParticleStyle::pop}};
  for (auto& [name, v] : table)
    if (n == name) { out = v; return true; }
  // An unknown name leaves out as it was.
  return false;
}

namespace {
// Returns the last key at or before t and puts the following one in after. The keys must be
// non-empty and sorted by time. With keys at 0, 1 and 2, t = 1.5 gives 1 and 2, and t = 5 gives
// the last key for both. Before the first key both are the first, so the end values are held.
const AnimTrack::Key* keyBefore(const std::vector<AnimTrack::Key>& keys, float t, const AnimTrack::Key** after) {
  const AnimTrack::Key* before = &keys.front();
  *after = &keys.front();
  for (auto& k : keys) {
    if (k.time <= t) before = &k;
    *after = &k;
    if (k.time > t) break;
  }
  return before;
}
void setAlpha(GameObject& o, float a) {
  if (auto* s = o.getComponent<SpriteRenderer>()) s->color.a = a;
  if (auto* i = o.getComponent<Image>()) i->color.a = a;
  if (auto* tx = o.getComponent<Text>()) tx->color.a = a;
}
}  // namespace

void AnimClip::apply(GameObject& root, float t) const {
  for (const auto& tr : tracks) {
    if (tr.keys.empty()) continue;
    GameObject* o = tr.target.empty() ? &root : root.findPath(tr.target);
    // A track whose target is not found is skipped, and the other tracks still apply.
    if (!o) continue;
    const AnimTrack::Key* after = nullptr;
    const AnimTrack::Key* before = keyBefore(tr.keys, t, &after);
    float f = 0;
    // Keys at 1 and 2 with t = 1.25 give f = 0.25. When both are the same key f stays 0, which
    // also avoids dividing by zero.
    if (after != before && after->time > before->time) f = std::clamp((t - before->time) / (after->time - before->time), 0.0f, 1.0f);
    const Vec3 v = lerp(before->value, after->value, f);
    switch (tr.property) {
      case AnimTrack::Property::position: o->setLocalPosition(v); break;
      case AnimTrack::Property::rotation: o->setLocalEuler(v); break;
      case AnimTrack::Property::scale: o->setLocalScale(v); break;
      // Alpha tracks carry their value in x.
      case AnimTrack::Property::alpha: setAlpha(*o, v.x); break;
      case AnimTrack::Property::sprite:
        // Sprites cannot be blended, so the earlier key's picture holds until the next key's time.
        // An Image is changed only when there is no SpriteRenderer.
        if (auto* s = o->getComponent<SpriteRenderer>()) s->sprite = before->sprite;
        else if (auto* i = o->getComponent<Image>()) i->sprite = before->sprite;
        break;
    }
  }
}

const AnimClip* Animation::clip(const std::string& n) const {
  for (auto& c : clips)
    if (c.name == n) return &c;
  return nullptr;
}
void Animation::play(const std::string& n) {
  const AnimClip* c = clip(n);
  // Checked before any state changes, so a wrong name does not disturb the animation already
  // playing.
  if (!c) fault("animation on \"" + gameObject().name + "\" has no clip \"" + n + "\"");
  current_ = n;
  time_ = 0;
  playing_ = true;
  // Shows the first pose at once instead of waiting for the next advance().
  c->apply(gameObject(), 0);
}
void Animation::stop() { playing_ = false; }
bool Animation::isPlaying() const { return playing_; }
bool Animation::isPlaying(const std::string& n) const { return playing_ && current_ == n; }
void Animation::advance(float dt) {
  if (!playing_ || !enabled()) return;
  const AnimClip* c = clip(current_);
  // The clip is looked up by name on each step, so playing ends quietly if it has left the list.
  if (!c) { playing_ = false; return; }
  time_ += dt;
  if (time_ >= c->length) {
    // Wrapping keeps the overshoot: with length 2, time 2.3 becomes 0.3. Otherwise time stops
    // exactly at the length, so the last pose is still applied below. A looping clip of length 0
    // takes that branch too, as fmod by zero gives no number.
    if (c->loop && c->length > 0) time_ = std::fmod(time_, c->length);
    else { time_ = c->length; playing_ = false; }
  }
  c->apply(gameObject(), time_);
}

void Animator::play(const std::string& s) {
  if (!states.count(s)) fault("animator on \"" + gameObject().name + "\" has no state \"" + s + "\"");
  state_ = s;
  // Playing the current state again restarts it from the beginning.
  time_ = 0;
}
void Animator::advance(float dt) {
  if (!enabled() || state_.empty()) return;
  const std::string& clipName = states[state_];
  const AnimClip* c = nullptr;
  for (auto& k : clips)
    if (k.name == clipName) c = &k;
  time_ += dt;
  // Time still advances in a state whose clip is not found; only the pose is left alone.
  if (!c) return;
  // time_ keeps growing and only this copy is wrapped or capped, so a finished non-looping clip
  // has its last pose applied again on each advance.
  float t = time_;
  if (c->loop && c->length > 0) t = std::fmod(t, c->length);
  else t = std::min(t, c->length);
  c->apply(gameObject(), t);
}

// The local position without the anchor's share: at local (130, 20) with (100, 0) applied, this
// gives (30, 20).
Vec2 RectTransform::anchoredPosition() const {
  const Vec3 p = gameObject().localPosition();
  return Vec2{p.x, p.y} - applied_;
}
void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 l = gameObject().localPosition();
  gameObject().setLocalPosition({p.x + applied_.x, p.y + applied_.y, l.z});
}
// The pivot is the local origin: size 200 by 100 with pivot (0.5, 0.5) spans -100 to 100 and -50
// to 50.
WorldRect RectTransform::localRect() const {
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  return {x0, y0, x0 + size.x, y0 + size.y};
}
// The first call adds the whole anchor point and later ones only the difference: going from (100,
// 0) to (120, 0) moves the element by 20.
void RectTransform::applyAnchorPoint(Vec2 at) {
  // Only the change is added: whatever moved the element since keeps its effect.
  const Vec2 shift = hasApplied_ ? at - applied_ : at;
  if (shift.x != 0 || shift.y != 0) {
    const Vec3 l = gameObject().localPosition();
    gameObject().setLocalPosition({l.x + shift.x, l.y + shift.y, l.z});
  }
  applied_ = at;
  hasApplied_ = true;
}
bool RectTransform::contains(Vec3 w) const {
  // A rectangle shrunk to nothing (a button popping in from scale 0) covers no point.
  const Affine m = gameObject().localToWorld();
  // A determinant near zero means the transform has no usable inverse for the step below.
  if (std::fabs(m.m00 * m.m11 - m.m01 * m.m10) < 1e-20f) return false;
  const Vec3 l = m.inverse().apply(w);
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  return l.x >= x0 && l.x <= x0 + size.x && l.y >= y0 && l.y <= y0 + size.y;
}

void Image::setNativeSize(float factor) {
  if (auto* r = gameObject().getComponent<RectTransform>()) r->size = {sprite.size.x * factor, sprite.size.y * factor};
}

void Slider::setValue(float v) {
  // Ordering the bounds allows a slider whose minValue is above its maxValue; clamp needs low
  // before high.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  if (fill)
    if (auto* img = fill->getComponent<Image>()) img->fillAmount = normalized();
  // The knob rides along the slider's own rectangle, left (min) to right (max).
  if (handle && attachedTo())
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
      // Local x is measured from the pivot: at 0.75 on a slider 200 wide with pivot 0.5, the knob
      // sits at x = 50. Its y and z are kept.
      const Vec3 p = handle->localPosition();
      handle->setLocalPosition({(normalized() - rect->pivot.x) * rect->size.x, p.y, p.z});
    }
}
// An empty range reads as 0 instead of dividing by zero.
float Slider::normalized() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void ScrollBar::setValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

Vec2 ScrollView::normalizedPosition() const {
  if (!content) return {0, 1};
  const Vec3 p = content->localPosition();
  const float nx = extent.x > 0 ? std::clamp((restPosition.x - p.x) / extent.x, 0.0f, 1.0f) : 0;
  // y is 1 at rest and falls as the content moves up: with extent 400, content 100 above rest
  // gives 0.75. An axis without extent stays at its rest value.
  const float ny = extent.y > 0 ? std::clamp(1 - (p.y - restPosition.y) / extent.y, 0.0f, 1.0f) : 1;
  return {nx, ny};
}
void ScrollView::setNormalizedPosition(Vec2 n) {
  if (!content) return;
  Vec3 p = content->localPosition();
  if (horizontal) p.x = restPosition.x - std::clamp(n.x, 0.0f, 1.0f) * extent.x;
  if (vertical) p.y = restPosition.y + (1 - std::clamp(n.y, 0.0f, 1.0f)) * extent.y;
  content->setLocalPosition(p);
  // The bar takes the position read back from the content, since n.y has no effect when vertical
  // scrolling is off.
  if (verticalBar)
    if (auto* sb = verticalBar->getComponent<ScrollBar>()) sb->setValue(normalizedPosition().y);
}
void ScrollView::dragBy(Vec2 d) {
  if (!content) return;
  // Unless a rest position is already set, the first drag takes the content's current place as
  // rest; both ends are measured from it.
  if (!restSet) {
    const Vec3 p = content->localPosition();
    restPosition = {p.x, p.y};
    restSet = true;
  }
  Vec3 p = content->localPosition();
  // Content moves with the finger and stops at its ends.
  if (horizontal) p.x = std::clamp(p.x + d.x, restPosition.x - extent.x, restPosition.x);
  // With rest 0 and extent 400, dragging up by 50 from 380 stops at 400. Horizontally the range
  // runs the other way, from rest down to rest minus extent.
  if (vertical) p.y = std::clamp(p.y + d.y, restPosition.y, restPosition.y + extent.y);
  content->setLocalPosition(p);
  if (verticalBar)
    if (auto* sb = verticalBar->getComponent<ScrollBar>()) sb->setValue(normalizedPosition().y);
}

}  // namespace platform
