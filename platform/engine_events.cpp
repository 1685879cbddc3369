// The engine's physics step (trigger contacts) and pointer dispatch.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/scene_event.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {
namespace {

// The object whose physics body carries an area: its own object or the nearest ancestor with one.
const GameObject* bodyOf(const GameObject& o) {
  for (const GameObject* a = &o; a; a = a->parent())
    if (a->getComponent<PhysicsBody>()) return a;
  return nullptr;
}

bool within(const GameObject& o, const GameObject& top) {
  for (const GameObject* a = &o; a; a = a->parent())
    if (a == &top) return true;
  return false;
}

// Contact messages reach a woken behaviour on an active object even when it is disabled, so a
// behaviour can switch itself on in response to a touch.
template <class Fn>
void toBehaviours(Engine& e, GameObject& o, const char* hook, Fn&& fn) {
  std::vector<Ref<Behaviour>> bs;
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->removed() && b->awoken()) bs.emplace_back(b);
  for (auto& b : bs)
    if (b && b->gameObject().activeInHierarchy())
      guardedHook(e.diagnostics(), *b, hook, [&] { fn(*b); });
}

template <class Fn>
void toLiveBehaviours(Engine& e, GameObject& o, const char* hook, Fn&& fn) {
  std::vector<Ref<Behaviour>> bs;
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live()) bs.emplace_back(b);
  for (auto& b : bs)
    if (b && b->live()) guardedHook(e.diagnostics(), *b, hook, [&] { fn(*b); });
}

struct Hit {
  GameObject* obj = nullptr;
  int order = 0;
  float z = 0;
  int seq = 0;
  // Topmost: higher sorting order, then nearer the camera (smaller z), then later in the tree.
  bool above(const Hit& o) const {
    if (order != o.order) return order > o.order;
    if (z != o.z) return z < o.z;
    return seq > o.seq;
  }
};

// Whether canvas groups let pointer hits reach this element, and whether it may be used.
void groupFlags(const GameObject& o, bool& blocks, bool& interactable) {
  blocks = true;
  interactable = true;
  for (const GameObject* a = &o; a; a = a->parent()) {
    if (auto* g = a->getComponent<CanvasGroup>()) {
      blocks = blocks && g->blocksRaycasts;
      interactable = interactable && g->interactable;
      if (g->ignoreParentGroups) break;
    }
  }
}

GameObject* buttonOf(GameObject* o) {
  for (GameObject* a = o; a; a = a->parent())
    if (a->getComponent<Button>()) return a;
  return nullptr;
}

}  // namespace

namespace {
// Pairs of areas whose boxes meet, asked of the broad phase in one step at most: twice the
// contacts told, since some of the pairs do not touch.
constexpr size_t kMaxCandidates = 2 * kMaxContacts;
}  // namespace

void Engine::physicsStep() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i].get();
    if (b && b->live() && b->started()) guardedHook(diagnostics_, *b, "fixedUpdate", [&] { b->runFixedUpdate(); });
  }

  struct Area {
    TriggerArea* area;
    const GameObject* body;
    AreaShape shape;
  };
  std::vector<Area> areas;
  eachObject([&](GameObject& o) {
    if (!o.hasKind(ComponentKind::area) || o.destroyRequested() || !o.activeInHierarchy()) return;
    const GameObject* body = nullptr;
    bool known = false;
    for (auto& c : o.components()) {
      if (!c->isKind(ComponentKind::area) || !c->enabled() || c->removed()) continue;
      if (!known) { body = bodyOf(o); known = true; }
      auto* area = static_cast<TriggerArea*>(c.get());
      Area a{area, body, {}};
      if (prepareArea(*area, a.shape)) areas.push_back(a);
    }
  });
  // Broad phase: Box2D's dynamic tree of the areas' bounding boxes, asked only about the areas
  // that have a body, so a pair is tested when its boxes meet and one side has a body. The pairs
  // are then put in the order the all-pairs loop used to find them in, (i, j) with i < j, so
  // enter, stay and exit go out in the same order as before.
  b2DynamicTree tree;
  for (size_t i = 0; i < areas.size(); ++i) {
    b2AABB box;
    box.lowerBound.Set(areas[i].shape.lo.x, areas[i].shape.lo.y);
    box.upperBound.Set(areas[i].shape.hi.x, areas[i].shape.hi.y);
    tree.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
  }
  struct PairQuery {
    const b2DynamicTree* tree;
    const std::vector<Area>* areas;
    size_t self;
    std::vector<std::pair<size_t, size_t>>* pairs;
    bool QueryCallback(int32 proxy) {
      const auto j = static_cast<size_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(proxy)));
      if (j == self) return true;
      if ((*areas)[j].body && j < self) return true;  // two bodies: the pair is found from the lower
      pairs->push_back({std::min(self, j), std::max(self, j)});
      return pairs->size() < kMaxCandidates;
    }
  };
  std::vector<std::pair<size_t, size_t>> pairs;
  PairQuery query{&tree, &areas, 0, &pairs};
  for (size_t i = 0; i < areas.size() && pairs.size() < kMaxCandidates; ++i) {
    if (!areas[i].body) continue;
    query.self = i;
    b2AABB box;
    box.lowerBound.Set(areas[i].shape.lo.x, areas[i].shape.lo.y);
    box.upperBound.Set(areas[i].shape.hi.x, areas[i].shape.hi.y);
    tree.Query(&query, box);
  }
  std::sort(pairs.begin(), pairs.end());
  std::vector<Contact> now;
  bool over = pairs.size() >= kMaxCandidates;
  for (auto [i, j] : pairs) {
    // Areas carried by one body move as one piece and never touch each other.
    if (areas[i].body == areas[j].body) continue;
    if (&areas[i].area->gameObject() == &areas[j].area->gameObject()) continue;
    if (!shapesOverlap(areas[i].shape, areas[j].shape)) continue;
    if (now.size() >= kMaxContacts) {
      over = true;
      break;
    }
    now.push_back({areas[i].area, areas[j].area});
  }
  if (over && !tooManyContactsTold_) {
    // Once per engine: every step of such a heap would say it again.
    tooManyContactsTold_ = true;
    diagnostics_.record("physics step", "scene \"" + scenes().activeScene() + "\": more than " + std::to_string(kMaxContacts) +
                                            " trigger contacts at once (" + std::to_string(areas.size()) + " areas, " +
                                            std::to_string(pairs.size()) + " pairs of them side by side); contacts past that are not told");
  }
  std::vector<Contact> previous = std::move(contacts_);
  contacts_ = now;
  // A contact is the same one either way round.
  const auto pairKey = [](const Contact& c) {
    const uint64_t a = c.a.key(), b = c.b.key();
    return std::pair{std::min(a, b), std::max(a, b)};
  };
  struct PairHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
      return std::hash<uint64_t>{}(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
  };
  std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> nowKeys, previousKeys;
  for (auto& c : now) nowKeys.insert(pairKey(c));
  for (auto& c : previous) previousKeys.insert(pairKey(c));
  for (auto& c : previous) {
    if (nowKeys.count(pairKey(c))) continue;
    TriggerArea* a = c.a.get();
    TriggerArea* b = c.b.get();
    if (a && b) {
      Ref<GameObject> oa = &a->gameObject(), ob = &b->gameObject();
      toBehaviours(*this, *oa, "onTriggerExit", [&](Behaviour& x) { if (ob) x.runTriggerExit(*ob); });
      if (oa && ob) toBehaviours(*this, *ob, "onTriggerExit", [&](Behaviour& x) { if (oa) x.runTriggerExit(*oa); });
    }
  }
  for (auto& c : now) {
    const bool stay = previousKeys.count(pairKey(c)) > 0;
    TriggerArea* a = c.a.get();
    TriggerArea* b = c.b.get();
    if (!a || !b) continue;
    Ref<GameObject> oa = &a->gameObject(), ob = &b->gameObject();
    const char* hook = stay ? "onTriggerStay" : "onTriggerEnter";
    toBehaviours(*this, *oa, hook, [&](Behaviour& x) {
      if (!ob) return;
      if (stay) x.runTriggerStay(*ob); else x.runTriggerEnter(*ob);
    });
    if (!oa || !ob) continue;
    toBehaviours(*this, *ob, hook, [&](Behaviour& x) {
      if (!oa) return;
      if (stay) x.runTriggerStay(*oa); else x.runTriggerEnter(*oa);
    });
  }
}

void Engine::endContactsOfGoing(GameObject& o, bool wholeObject) {
  // An area that goes between physics steps would otherwise vanish from the next step's
  // comparison without an exit; end its contacts now, while both sides can still be named.
  // Objects that are going themselves get no exit.
  const auto going = [&](const TriggerArea& a) {
    return (a.removed() && &a.gameObject() == &o) || (wholeObject && within(a.gameObject(), o));
  };
  std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> exits;  // (receiver, other)
  std::erase_if(contacts_, [&](const Contact& c) {
    TriggerArea* a = c.a.get();
    TriggerArea* b = c.b.get();
    if (!a || !b || (!going(*a) && !going(*b))) return false;
    GameObject& oa = a->gameObject();
    GameObject& ob = b->gameObject();
    if (!(wholeObject && within(oa, o))) exits.emplace_back(&oa, &ob);
    if (!(wholeObject && within(ob, o))) exits.emplace_back(&ob, &oa);
    return true;
  });
  // A plain pair rather than a structured binding: clang before 16 cannot capture a binding.
  for (auto& pair : exits) {
    auto& receiver = pair.first;
    auto& other = pair.second;
    if (receiver && other)
      toBehaviours(*this, *receiver, "onTriggerExit", [&](Behaviour& x) { if (other) x.runTriggerExit(*other); });
  }
}

GameObject* Engine::uiHitAt(Vec3 world, bool* interactableOut) const {
  Hit best;
  bool bestInteractable = true;
  int seq = 0;
  forEachObject([&](GameObject& o) {
    ++seq;
    auto* img = o.getComponent<Image>();
    if (!img || !img->hitTarget || !img->enabled() || !o.activeInHierarchy() || o.destroyRequested()) return;
    auto* rect = o.getComponent<RectTransform>();
    if (!rect || !rect->contains(world)) return;
    bool blocks, interactable;
    groupFlags(o, blocks, interactable);
    if (!blocks) return;
    Hit h{&o, img->sortingOrder, o.position().z, seq};
    if (!best.obj || h.above(best)) {
      best = h;
      bestInteractable = interactable;
    }
  });
  if (interactableOut) *interactableOut = bestInteractable;
  return best.obj;
}

GameObject* Engine::worldHitAt(Vec3 world) const {
  Hit best;
  int seq = 0;
  eachObject([&](GameObject& o) {
    ++seq;
    if (!o.hasKind(ComponentKind::area) || !o.activeInHierarchy() || o.destroyRequested()) return;
    bool inside = false;
    for (auto& c : o.components())
      if (c->isKind(ComponentKind::area) && c->enabled() && !c->removed() &&
          areaContains(static_cast<TriggerArea&>(*c), world))
        inside = true;
    if (!inside) return;
    auto* sr = o.getComponent<SpriteRenderer>();
    Hit h{&o, sr ? sr->sortingOrder : 0, o.position().z, seq};
    if (!best.obj || h.above(best)) best = h;
  });
  return best.obj;
}

void Engine::dispatchPointer() {
  if (!input_.pressedThisFrame() && !input_.held() && !input_.releasedThisFrame()) return;
  const Vec2 screen = input_.position();
  const Vec3 world = screenToWorld(screen);
  if (input_.pressedThisFrame()) {
    pressScreen_ = lastScreen_ = screen;
    scrolling_ = false;
    scrollDrag_.reset();
    sliderDrag_.reset();
    worldPressed_.reset();
    uiPressed_.reset();
    bool interactable = true;
    GameObject* ui = uiHitAt(world, &interactable);
    if (ui) {
      GameObject* button = buttonOf(ui);
      GameObject* element = button ? button : ui;
      pressedElement_ = element;
      uiPressed_ = element;
      if (auto* b = button ? button->getComponent<Button>() : nullptr; b && b->interactable && interactable)
        b->pressedNow = true;
      for (GameObject* a = ui; a; a = a->parent())
        if (a->getComponent<ScrollView>()) { scrollDrag_ = a; break; }
      for (GameObject* a = ui; a; a = a->parent())
        if (auto* s = a->getComponent<Slider>()) {
          if (s->interactable && interactable) sliderDrag_ = a;
          break;
        }
      slideTo(world);
    } else {
      pressedElement_.reset();
      if (GameObject* hit = worldHitAt(world)) {
        worldPressed_ = hit;
        toLiveBehaviours(*this, *hit, "onPress", [](Behaviour& b) { b.runPress(); });
      }
    }
    return;
  }
  if (input_.held()) {
    if (worldPressed_)
      toLiveBehaviours(*this, *worldPressed_, "onDrag", [](Behaviour& b) { b.runDrag(); });
    slideTo(world);
    if (scrollDrag_) {
      const Vec2 moved = screen - pressScreen_;
      if (!scrolling_ && std::hypot(moved.x, moved.y) > 10) scrolling_ = true;  // a drag, not a tap
      if (scrolling_) {
        auto* view = scrollDrag_->getComponent<ScrollView>();
        const Affine inv = scrollDrag_->localToWorld().inverse();
        const Vec3 a = inv.apply(screenToWorld(lastScreen_)), b = inv.apply(screenToWorld(screen));
        if (view) view->dragBy({b.x - a.x, b.y - a.y});
      }
    }
    lastScreen_ = screen;
  }
  if (input_.releasedThisFrame()) {
    if (GameObject* w = worldPressed_.get()) {
      worldPressed_.reset();
      toLiveBehaviours(*this, *w, "onRelease", [](Behaviour& b) { b.runRelease(); });
    }
    if (GameObject* pressed = uiPressed_.get()) {
      uiPressed_.reset();
      auto* button = pressed->getComponent<Button>();
      if (button) button->pressedNow = false;
      bool interactable = true;
      GameObject* under = uiHitAt(world, &interactable);
      const bool over = under && buttonOf(under) == pressed;
      if (button && button->interactable && interactable && over && !scrolling_ && pressed->activeInHierarchy())
        click(*pressed);
    }
    scrollDrag_.reset();
    sliderDrag_.reset();
    scrolling_ = false;
  }
}

void Engine::slideTo(Vec3 world) {
  // A slider follows the finger along its rectangle, like the widget a player knows.
  GameObject* o = sliderDrag_.get();
  if (!o) return;
  auto* slider = o->getComponent<Slider>();
  auto* rect = o->getComponent<RectTransform>();
  if (!slider || !rect || rect->size.x <= 0) return;
  const Vec3 local = o->localToWorld().inverse().apply(world);
  const float t = std::clamp((local.x + rect->pivot.x * rect->size.x) / rect->size.x, 0.0f, 1.0f);
  slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
}

void Engine::click(GameObject& buttonObject) {
  auto* button = buttonObject.getComponent<Button>();
  if (!button) return;
  pressedElement_ = &buttonObject;
  const std::vector<Binding> bindings = button->onClick;  // a handler may rebind the button
  runBindings(bindings, "button " + buttonObject.path(), false);
}

void Engine::runBindings(const std::vector<Binding>& bindings, const std::string& who, bool skipGoneTargets) {
  for (const Binding& b : bindings) {
    GameObject* target = b.target.get();
    if (!target) {
      if (!skipGoneTargets) diagnostics_.record(who, "its binding to " + b.className + "." + b.op + " has no target");
      continue;
    }
    Behaviour* receiver = nullptr;
    for (auto& c : target->components())
      if (auto* beh = dynamic_cast<Behaviour*>(c.get()); beh && !beh->removed() && b.className == beh->typeName())
        receiver = beh;
    const OpInfo* op = receiver && receiver->classInfo() ? receiver->classInfo()->op(b.op) : nullptr;
    if (!op) {
      diagnostics_.record(who, "no " + b.className + "." + b.op + " on \"" + target->path() + "\"");
      continue;
    }
    Arg arg;
    switch (b.argKind) {
      case Binding::ArgKind::none: break;
      case Binding::ArgKind::integer: arg = Arg(b.intArg); break;
      case Binding::ArgKind::number: arg = Arg(b.floatArg); break;
      case Binding::ArgKind::text: arg = Arg(b.stringArg); break;
    }
    guardedHook(diagnostics_, *receiver, b.op, [&] { op->call(*receiver, arg); });
  }
}

void SceneEvent::invoke(Engine& engine, const std::string& where) const { engine.runBindings(listeners, where, true); }

}  // namespace platform
