/*
 * Implements the scene tree: ownership, transforms and component lifecycle. Parents hold children
 * through unique_ptr, so reparenting passes that pointer from detachChild or the engine's roots to
 * adoptChild or back to the engine. World maps are computed on demand by localToWorld and go stale
 * through moved() when a local value or the parent changes. Activity runs downwards: setActive and
 * setParent end in refreshLife, which does nothing until setInWorld(true) has marked the object.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

namespace {
uint8_t kindsOf(const Component& c) {
  uint8_t k = 0;
  const auto add = [&](ComponentKind x) { k |= static_cast<uint8_t>(x); };
  if (dynamic_cast<const Behaviour*>(&c)) add(ComponentKind::behaviour);
  if (dynamic_cast<const TriggerArea*>(&c)) add(ComponentKind::area);
  if (dynamic_cast<const Animation*>(&c) || dynamic_cast<const Animator*>(&c)) add(ComponentKind::clock);
  if (dynamic_cast<const Camera*>(&c)) add(ComponentKind::camera);
  if (dynamic_cast<const RectTransform*>(&c)) add(ComponentKind::rect);
  if (dynamic_cast<const PhysicsBody*>(&c)) add(ComponentKind::body);
  return k;
}
}  // namespace

// The argument acts first, so its offset goes through this map before this offset is added. A
// parent with scale 2 and tx 10 puts a child with tx 3 at 2 * 3 + 10 = 16.
Affine Affine::then(const Affine& l) const {
  Affine r;
  r.m00 = m00 * l.m00 + m01 * l.m10;
  r.m01 = m00 * l.m01 + m01 * l.m11;
  r.m10 = m10 * l.m00 + m11 * l.m10;
  r.m11 = m10 * l.m01 + m11 * l.m11;
  r.tx = m00 * l.tx + m01 * l.ty + tx;
  r.ty = m10 * l.tx + m11 * l.ty + ty;
  r.sz = sz * l.sz;
  r.tz = sz * l.tz + tz;
  return r;
}

Affine Affine::inverse() const {
  Affine r;
  const float det = m00 * m11 - m01 * m10;
  if (std::fabs(det) < 1e-20f) {
    // A collapsed parent (scale 0) has no inverse; keep offsets so positions stay finite.
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  const float inv = 1.0f / det;
  r.m00 = m11 * inv;
  r.m01 = -m01 * inv;
  r.m10 = -m10 * inv;
  r.m11 = m00 * inv;
  // The offset is turned by the inverted linear part, so r.m00 to r.m11 must be filled in first.
  // For scale 2 and tx 10, m00 becomes 0.5 and tx becomes -5, which takes 16 back to 3.
  r.tx = -(r.m00 * tx + r.m01 * ty);
  r.ty = -(r.m10 * tx + r.m11 * ty);
  r.sz = std::fabs(sz) < 1e-20f ? 1 : 1 / sz;
  r.tz = -tz * r.sz;
  return r;
}

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}

// Left to the language, components_ would go first, being declared last; clearing by hand takes
// the subtree down before this object's own components.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

GameObject& GameObject::child(int i) const {
  if (i < 0 || i >= childCount())
    fault("object \"" + name + "\" has no child " + std::to_string(i) + " (it has " + std::to_string(childCount()) + ")");
  return *children_[static_cast<size_t>(i)];
}

GameObject* GameObject::findChild(const std::string& n) const {
  for (auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}

// Empty segments are skipped, so "/a//b/" finds the same object as "a/b", and an empty path
// returns this object. A missing name makes cur null, which ends the loop.
GameObject* GameObject::findPath(const std::string& p) {
  GameObject* cur = this;
  size_t b = 0;
  while (cur && b <= p.size()) {
    size_t e = p.find('/', b);
    if (e == std::string::npos) e = p.size();
    if (e > b) cur = cur->findChild(p.substr(b, e - b));
    b = e + 1;
  }
  return cur;
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  for (int i = 0; i < parent_->childCount(); ++i)
    if (parent_->children_[static_cast<size_t>(i)].get() == this) return i;
  return 0;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  refreshLife();
}

// Handles this object's plain components, then its behaviours, then its children, so a parent's
// hooks run before those below it.
void GameObject::refreshLife() {
  if (!inWorld_) return;
  const bool active = activeInHierarchy() && !destroyRequested_;
  // Indexed because a hook may attach components and reallocate the vector; the component itself
  // stays put on the heap.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isKind(ComponentKind::behaviour) || c.removed_ || c.wasActive_ == active) continue;
    // Recorded before the hook runs, so a nested refreshLife does not call the same hook again.
    c.wasActive_ = active;
    if (active) c.becameActive();
    else c.becameInactive();
  }
  // Copy first: a hook may add components or children.
  std::vector<Behaviour*> bs;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
  for (Ref<Behaviour> b : std::vector<Ref<Behaviour>>(bs.begin(), bs.end()))
    if (b) b->refreshLife();
  std::vector<Ref<GameObject>> kids;
  for (auto& c : children_) kids.emplace_back(c.get());
  for (auto& k : kids)
    if (k) k->refreshLife();
}

// Children are marked, and their behaviours noted with the engine, before this object's own. No
// activity hook is called from here.
void GameObject::setInWorld(bool on) {
  inWorld_ = on;
  for (auto& c : children_) c->setInWorld(on);
  if (on)
    for (auto& c : components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine_->noteBehaviour(*b);
}

// Scales first, then rotates about z, then offsets. With z at 90 degrees and scale (2, 1), the
// local point (1, 0) lands at (0, 2) from the object's position.
Affine GameObject::localMatrix() const {
  const float r = localEuler_.z * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  Affine m;
  m.m00 = c * localScale_.x;
  m.m01 = -s * localScale_.y;
  m.m10 = s * localScale_.x;
  m.m11 = c * localScale_.y;
  m.tx = localPos_.x;
  m.ty = localPos_.y;
  m.sz = localScale_.z;
  m.tz = localPos_.z;
  return m;
}

Affine GameObject::localToWorld() const {
  if (worldStale_) {
    // Asking the parent first refreshes the whole chain above, so a fresh object never sits under
    // a stale one; markWorldStale relies on this when it stops early.
    world_ = parent_ ? parent_->localToWorld().then(localMatrix()) : localMatrix();
    worldStale_ = false;
  }
  return world_;
}

void GameObject::markWorldStale() const {
  worldStale_ = true;
  for (auto& c : children_)
    if (!c->worldStale_) c->markWorldStale();
}

Vec3 GameObject::positionUnderParent() const { return parent_->localToWorld().apply(localPos_); }

void GameObject::setPositionUnderParent(Vec3 w) { setLocalPosition(parent_->localToWorld().inverse().apply(w)); }

Vec3 GameObject::euler() const { return parent_ ? parent_->euler() + localEuler_ : localEuler_; }

void GameObject::setEuler(Vec3 w) { setLocalEuler(parent_ ? w - parent_->euler() : w); }

Vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void GameObject::setParent(GameObject* np, bool keepWorld) {
  if (np == parent_) return;
  for (GameObject* a = np; a; a = a->parent_)
    if (a == this) fault("cannot make \"" + name + "\" a child of its own descendant");
  // World values are read while the old parent is still linked; detaching changes what these calls
  // return.
  const Vec3 wp = position(), we = euler(), ws = lossyScale();
  std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(*this) : engine_->takeRoot(*this);
  if (!self) return;
  if (np) {
    np->adoptChild(std::move(self));
  } else {
    parent_ = nullptr;
    moved();
    engine_->putRoot(std::move(self));
  }
  // Runs after the new link is made, because each setter converts through the new parent. A world
  // scale of 6 under a parent scale of 2 gives a local 3; a parent scale of zero leaves the world
  // value undivided.
  if (keepWorld) {
    setPosition(wp);
    setEuler(we);
    const Vec3 ps = np ? np->lossyScale() : Vec3{1, 1, 1};
    const auto div = [](float a, float b) { return std::fabs(b) < 1e-20f ? a : a / b; };
    setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  refreshLife();
}

// Hands ownership to the caller, so dropping the result destroys the object. Returns nullptr when
// c is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject& c) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &c; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  engine_->treeChanged();
  owned->parent_ = nullptr;
  owned->moved();
  return owned;
}

// An index outside 0 to childCount() appends, as the default -1 does. Local values are kept, so
// the world position may change.
void GameObject::adoptChild(std::unique_ptr<GameObject> c, int index) {
  c->parent_ = this;
  c->moved();
  if (index < 0 || index > childCount()) children_.push_back(std::move(c));
  else children_.insert(children_.begin() + index, std::move(c));
  engine_->treeChanged();
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->kinds_ = kindsOf(*c);
  kinds_ |= c->kinds_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->treeChanged();
  // Outside the world no hook runs yet; setInWorld later notes the behaviours with the engine.
  if (!inWorld_) return ref;
  if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
    engine_->noteBehaviour(*b);
    b->refreshLife();
  } else if (activeInHierarchy() && !destroyRequested_) {
    ref.wasActive_ = true;
    ref.becameActive();
  }
  return ref;
}

// The behaviour is disabled and refreshed before removed_ is set, and its pointer stays in
// components_ until the purge, so loops over the list are not disturbed.
void GameObject::removeComponent(Component& c) {
  if (c.removed_) return;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    c.enabled_ = false;
    b->refreshLife();
    // Its sequences and delayed calls stop now too, not at the end of the frame.
    engine_->scheduler().stopAll(*b);
    engine_->cancelCalls(*b);
  }
  c.removed_ = true;
  engine_->treeChanged();
  engine_->requestDestroy(*this);  // the engine purges removed components at the end of the frame
}

void GameObject::purgeRemovedComponents() {
  for (auto& c : components_)
    if (c->removed_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->runDestroy();
  std::erase_if(components_, [](auto& c) { return c->removed_; });
  engine_->treeChanged();
  // Rebuilt from scratch because a bit may be shared: with two areas and one removed, the area bit
  // must stay.
  kinds_ = 0;
  for (auto& c : components_) kinds_ |= c->kinds_;
}

// Sets the flag that makes refreshLife treat this object as inactive; repeated calls make no
// second request.
void GameObject::destroy() {
  if (destroyRequested_) return;
  destroyRequested_ = true;
  engine_->requestDestroy(*this);
}

void GameObject::dontDestroyOnLoad() { engine_->makePersistent(*this); }

// Persistence is held per top-level object, so a child answers for its root.
bool GameObject::persistent() const {
  const GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return engine_->isPersistentRoot(*top);
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the hook, so enabledChanged sees the new value.
  enabled_ = on;
  enabledChanged();
}

}  // namespace platform
