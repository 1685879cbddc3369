#include "platform/engine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ads_local.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

Engine::Engine(EngineSetup setup)
    : screenSize(setup.screenSize),
      scheduler_(*this),
      tweens_(*this),
      prefs_(setup.prefsFile),
      random_(setup.seed),
      assets_(setup.assetRoots),
      scenes_(*this) {}

Engine::~Engine() {
  // Objects go first, while the services their behaviours reach in their destructors live.
  treeChanged();
  sceneRoots_.clear();
  persistentRoots_.clear();
  scenes_.abandonLoads();  // objects of a held load, too
  if (ads_) ads_->shutdown();  // no callback may arrive once the objects are gone
  prefs_.flush();
  prefs_.settle();  // written, and any failure said, before the game goes
}

ads::AdService& Engine::ads() {
  if (!ads_) ads_ = std::make_unique<ads::LocalAdService>();
  return *ads_;
}

void Engine::setAds(std::unique_ptr<ads::AdService> service) {
  if (ads_) ads_->shutdown();
  ads_ = std::move(service);
}

void Engine::postToMainThread(std::function<void()> action) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(action));
}

void Engine::runMainThreadActions() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(postedMutex_);
    now.swap(posted_);
  }
  // What these actions post runs in the next frame, not in this one.
  for (auto& action : now) guarded(diagnostics_, "main-thread action", [&] { action(); });
}

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, name);
  GameObject& ref = *o;
  if (parent) parent->adoptChild(std::move(o));
  else sceneRoots_.push_back(std::move(o));
  treeChanged();
  ref.setInWorld(true);
  return ref;
}

void Engine::noteBehaviour(Behaviour& b) { behaviours_.emplace_back(&b); }

void Engine::behaviourWentLive(Behaviour& b) { pendingStart_.emplace_back(&b); }

void Engine::requestDestroy(GameObject& o) { pendingDestroy_.emplace_back(&o); }

void Engine::makePersistent(GameObject& o) {
  if (o.parent()) o.setParent(nullptr, true);
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& p) { return p.get() == &o; });
  if (it == sceneRoots_.end()) return;
  persistentRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
  treeChanged();
}

bool Engine::isPersistentRoot(const GameObject& o) const {
  return std::any_of(persistentRoots_.begin(), persistentRoots_.end(), [&](auto& p) { return p.get() == &o; });
}

std::unique_ptr<GameObject> Engine::takeRoot(GameObject& o) {
  for (auto* list : {&sceneRoots_, &persistentRoots_}) {
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &o; });
    if (it != list->end()) {
      auto owned = std::move(*it);
      list->erase(it);
      treeChanged();
      return owned;
    }
  }
  return nullptr;
}

void Engine::putRoot(std::unique_ptr<GameObject> o) {
  sceneRoots_.push_back(std::move(o));
  treeChanged();
}

namespace {
void runDestroyHooks(GameObject& o) {
  for (auto& c : o.children()) runDestroyHooks(*c);
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->runDestroy();
}
}  // namespace

void Engine::destroyNow(std::unique_ptr<GameObject> o) {
  if (!o) return;
  runDestroyHooks(*o);
  o.reset();
}

void Engine::replaceScene(std::vector<std::unique_ptr<GameObject>> roots) {
  std::vector<std::unique_ptr<GameObject>> old = std::move(sceneRoots_);
  sceneRoots_.clear();
  treeChanged();
  for (auto& o : old) destroyNow(std::move(o));
  // Only the old scene's entries are spent; a destroy its onDestroy hooks asked for (of a
  // persistent object, say) still happens at the end of this frame.
  std::erase_if(pendingDestroy_, [](const Ref<GameObject>& r) { return !r; });
  scheduler_.dropDead();
  sceneRoots_ = std::move(roots);
  treeChanged();
  // Everything is built; now bring it to life in file order (awake, onEnable).
  const size_t n = sceneRoots_.size();
  for (size_t i = 0; i < n && i < sceneRoots_.size(); ++i) sceneRoots_[i]->setInWorld(true);
  layoutUi();  // awake and start see the elements in their places on this screen
  std::vector<Ref<GameObject>> live;
  for (auto& r : sceneRoots_) live.emplace_back(r.get());
  for (auto& r : live)
    if (r) r->refreshLife();
}

GameObject* Engine::find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (auto* list : {&sceneRoots_, &persistentRoots_})
    for (auto& r : *list)
      if (r->name == head && !r->destroyRequested()) {
        GameObject* o = rest.empty() ? r.get() : r->findPath(rest);
        if (o) return o;
      }
  return nullptr;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    fn(o);
    for (auto& c : o.children()) walk(*c);
  };
  for (auto& r : sceneRoots_) walk(*r);
  for (auto& r : persistentRoots_) walk(*r);
}

GameObject* Engine::findByName(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

Camera* Engine::mainCamera() const {
  if (cameraVersion_ != treeVersion_) {
    cameras_.clear();
    eachObject([&](GameObject& o) {
      if (!o.hasKind(ComponentKind::camera)) return;
      if (auto* c = o.getComponent<Camera>()) cameras_.push_back({&o, c});
    });
    cameraVersion_ = treeVersion_;
  }
  // The camera on the first object named "Main Camera", else the first camera at all. Names are
  // read each time: renaming an object does not change the tree.
  for (const CameraHolder& h : cameras_)
    if (h.object->name == "Main Camera") return h.camera;
  return cameras_.empty() ? nullptr : cameras_.front().camera;
}

Vec3 Engine::screenToWorld(Vec2 s) const {
  if (Camera* c = mainCamera()) return c->screenToWorld(s, screenSize);
  const float upp = 1 / Camera{}.pixelsPerUnit(screenSize);  // no camera: the default view at the origin
  return {(s.x - screenSize.x / 2) * upp, -(s.y - screenSize.y / 2) * upp, 0};
}

Vec2 Engine::worldToScreen(Vec3 w) const {
  if (Camera* c = mainCamera()) return c->worldToScreen(w, screenSize);
  const float ppu = Camera{}.pixelsPerUnit(screenSize);
  return {screenSize.x / 2 + w.x * ppu, screenSize.y / 2 - w.y * ppu};
}

WorldRect Engine::screenSafeArea() const {
  const Camera fallback;
  const Camera& cam = mainCamera() ? *mainCamera() : fallback;
  WorldRect r = cam.safeArea(screenSize);
  if (coveredBottom > 0 || coveredTop > 0) {
    const WorldRect seen = cam.visibleArea(screenSize);
    const float ppu = cam.pixelsPerUnit(screenSize);
    r.y0 = std::max(r.y0, seen.y0 + coveredBottom / ppu);
    r.y1 = std::min(r.y1, seen.y1 - coveredTop / ppu);
    if (r.y1 < r.y0) r.y0 = r.y1 = (r.y0 + r.y1) / 2;  // covered all over: a line, not a flip
  }
  return r;
}

namespace {
// Bounds, in o's local units, of a world rectangle (o may be scaled, mirrored or turned).
WorldRect intoLocal(const GameObject* o, const WorldRect& w) {
  if (!o) return w;
  const Affine inv = o->localToWorld().inverse();
  WorldRect r{1e30f, 1e30f, -1e30f, -1e30f};
  for (auto [x, y] : {std::pair{w.x0, w.y0}, {w.x1, w.y0}, {w.x0, w.y1}, {w.x1, w.y1}}) {
    const Vec3 p = inv.apply({x, y, 0});
    r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
  }
  return r;
}

void layoutBelow(GameObject& o, const WorldRect& screen) {
  if (o.hasKind(ComponentKind::rect))
    if (auto* rt = o.getComponent<RectTransform>(); rt && rt->anchor && !rt->removed()) {
      GameObject* parent = o.parent();
      const RectTransform* pr = parent ? parent->getComponent<RectTransform>() : nullptr;
      const WorldRect ref = pr ? pr->localRect() : intoLocal(parent, screen);
      rt->applyAnchorPoint({ref.x0 + rt->anchor->x * ref.width(), ref.y0 + rt->anchor->y * ref.height()});
    }
  // Parents first: a child measured against the screen needs its parent's final place.
  for (auto& c : o.children()) layoutBelow(*c, screen);
}
}  // namespace

void Engine::layoutUi() {
  laidOutFor_ = screenSize;
  const WorldRect screen = screenSafeArea();
  for (auto* list : {&sceneRoots_, &persistentRoots_})
    for (size_t i = 0; i < list->size(); ++i) layoutBelow(*(*list)[i], screen);
}

bool Engine::sendMessage(GameObject& target, const std::string& op, const Arg& arg) {
  bool any = false;
  std::vector<Ref<Behaviour>> receivers;
  for (auto& c : target.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->removed() && b->classInfo() && b->classInfo()->op(op))
      receivers.emplace_back(b);
  for (auto& r : receivers) {
    if (!r) continue;
    any = true;
    const OpInfo* info = r->classInfo()->op(op);
    guardedHook(diagnostics_, *r, op, [&] { info->call(*r, arg); });
  }
  if (!any) diagnostics_.record("call " + op, "nothing on \"" + target.path() + "\" has an operation \"" + op + "\"");
  return any;
}

void Engine::callLater(Behaviour& b, const std::string& op, float delay, Arg arg) {
  delayed_.emplace(std::pair{time_ + delay, delayedOrder_++}, DelayedCall{Ref<Behaviour>(b), op, std::move(arg)});
}

void Engine::cancelCalls(const Behaviour& b, const std::string& op) {
  std::erase_if(delayed_, [&](const auto& entry) {
    const DelayedCall& d = entry.second;
    return d.target.get() == &b && (op.empty() || d.op == op);
  });
}

void Engine::runDelayedCalls() {
  // Taken out before any runs: a call one of them makes waits for a later frame, and a cancel
  // reaches only calls not yet taken.
  std::vector<DelayedCall> due;
  auto it = delayed_.begin();
  for (; it != delayed_.end() && it->first.first <= time_ + kDueTolerance; ++it) due.push_back(std::move(it->second));
  delayed_.erase(delayed_.begin(), it);
  for (auto& d : due) {
    Behaviour* b = d.target.get();
    if (!b || b->removed()) continue;
    const OpInfo* info = b->classInfo() ? b->classInfo()->op(d.op) : nullptr;
    if (!info) {
      diagnostics_.record("delayed call " + d.op, std::string(b->typeName()) + " has no operation \"" + d.op + "\"");
      continue;
    }
    guardedHook(diagnostics_, *b, d.op, [&] { info->call(*b, d.arg); });
  }
}

void Engine::updateBehaviours() {
  // Start runs once, just before a behaviour's first update.
  std::vector<Ref<Behaviour>> starting = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& b : starting)
    if (b && b->live()) b->runStart();
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i].get();
    if (!b) { compactBehaviours_ = true; continue; }
    if (!b->live() || !b->started()) continue;
    guardedHook(diagnostics_, *b, "update", [&] { b->runUpdate(); });
  }
  if (compactBehaviours_) {
    std::erase_if(behaviours_, [](const Ref<Behaviour>& r) { return !r; });
    compactBehaviours_ = false;
  }
}

void Engine::advanceClocks() {
  eachObject([&](GameObject& o) {
    if (!o.hasKind(ComponentKind::clock) || !o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (!c->isKind(ComponentKind::clock)) continue;
      if (auto* a = dynamic_cast<Animation*>(c.get())) a->advance(dt_);
      else if (auto* an = dynamic_cast<Animator*>(c.get())) an->advance(dt_);
    }
  });
}

void Engine::flushDestroyed() {
  std::vector<Ref<GameObject>> list = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  // Top-level objects that go are taken out of their lists in one pass, not found and erased one
  // by one (each erase would shift the whole list). Their destroy hooks still run in the order
  // the destroys were asked for.
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> goingRoots;
  for (auto& r : list)
    if (GameObject* o = r.get(); o && o->destroyRequested() && !o->parent()) goingRoots.emplace(o, nullptr);
  if (goingRoots.size() > 1) {
    for (auto* l : {&sceneRoots_, &persistentRoots_})
      std::erase_if(*l, [&](std::unique_ptr<GameObject>& p) {
        auto it = goingRoots.find(p.get());
        if (it == goingRoots.end()) return false;
        it->second = std::move(p);
        return true;
      });
    treeChanged();
  } else {
    goingRoots.clear();
  }
  for (auto& r : list) {
    GameObject* o = r.get();
    if (!o) continue;
    if (!contacts_.empty()) endContactsOfGoing(*o, o->destroyRequested());
    o->purgeRemovedComponents();
    if (!o->destroyRequested()) continue;
    std::unique_ptr<GameObject> owned;
    if (auto it = goingRoots.find(o); it != goingRoots.end() && it->second) {
      owned = std::move(it->second);
    } else {
      owned = o->parent() ? o->parent()->detachChild(*o) : takeRoot(*o);
    }
    destroyNow(std::move(owned));
  }
  for (auto& [o, owned] : goingRoots)
    if (owned) destroyNow(std::move(owned));  // not reached: each went in its turn above
}

void Engine::frame(float dt) {
  if (dt < 0) dt = 0;
  realDt_ = dt;
  dt_ = dt * timeScale;
  realTime_ += realDt_;
  time_ += dt_;
  ++frameCount_;

  physicsAccumulator_ += dt_;
  while (physicsAccumulator_ >= kFixedStep - 1e-9) {
    physicsAccumulator_ -= kFixedStep;
    physicsStep();
  }
  if (screenSize != laidOutFor_) layoutUi();  // resized since the last frame: hits see the new places
  input_.beginFrame();
  dispatchPointer();
  if (ads_) ads_->frame(realTime_);
  runMainThreadActions();
  updateBehaviours();
  scheduler_.resumeDue();
  tweens_.advance(dt_, realDt_);
  scheduler_.resumeWoken();
  runDelayedCalls();
  advanceClocks();
  flushDestroyed();
  scenes_.endOfFrame();
  layoutUi();  // what is drawn after this frame, a scene that just came in included
  if (prefs_.dirty()) prefs_.flush();
}

}  // namespace platform
