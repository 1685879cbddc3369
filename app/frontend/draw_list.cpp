/*
 * Flattens the object trees into one list of drawable items and sprite masks, with transforms to
 * screen pixels and items sorted bottom first. A camera supplies the root transform; the walk then
 * carries transform, alpha and clip rectangle down from parent to child, and each drawable
 * component becomes an item. The running scene's list holds only what is active and enabled, while
 * a coming scene's list also holds the rest, marked hidden. Items and masks point into the trees,
 * so a list must not be used after its objects are gone.
 */
#include "app/frontend/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/effects.h"
#include "platform/ui.h"

namespace featherlight {

using platform::Affine;
using platform::GameObject;

PixelRect intersect(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not overlap give a width or height of 0, never a negative one.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::vector<int> DrawList::masksFor(int order) const {
  std::vector<int> v;
  // Both ends of a mask's range count. The results are indices into masks, so they hold only until
  // the list is collected again.
  for (size_t i = 0; i < masks.size(); ++i)
    if (masks[i].mask->backSortingOrder <= order && order <= masks[i].mask->frontSortingOrder)
      v.push_back(static_cast<int>(i));
  return v;
}

namespace {
// Walks depth first, an object's own components before its children, so at equal order and depth a
// child is drawn over its parent.
struct Walker {
  DrawList& out;
  bool withHidden = false;  ///< also what is inactive or disabled, marked hidden
  int seq = 0;

  void addComponent(const GameObject& o, const platform::Component& comp, const Affine& m, float alpha, bool clipped,
                    PixelRect clip) {
    if (auto* s = dynamic_cast<const platform::SpriteRenderer*>(&comp))
      add(DrawItem::Kind::sprite, o, comp, m, alpha, s->sortingOrder, clipped, clip, s->maskInteraction);
    else if (auto* i = dynamic_cast<const platform::Image*>(&comp))
      add(DrawItem::Kind::image, o, comp, m, alpha, i->sortingOrder, clipped, clip);
    else if (auto* t = dynamic_cast<const platform::Text*>(&comp))
      add(DrawItem::Kind::text, o, comp, m, alpha, t->sortingOrder, clipped, clip);
    else if (auto* p = dynamic_cast<const platform::ParticleEffect*>(&comp))
      add(DrawItem::Kind::particles, o, comp, m, alpha, p->sortingOrder, clipped, clip);
    else if (auto* k = dynamic_cast<const platform::SpriteMask*>(&comp); k && !k->sprite.empty() && !hidden)
      out.masks.push_back({k, m});
  }

  void add(DrawItem::Kind kind, const GameObject& o, const platform::Component& c, const Affine& m, float alpha,
           int order, bool clipped, PixelRect clip, platform::MaskInteraction mask = platform::MaskInteraction::none) {
    DrawItem it;
    it.hidden = hidden;
    it.kind = kind;
    it.object = &o;
    it.component = &c;
    it.toScreen = m;
    it.alpha = alpha;
    it.order = order;
    // The depth is the z of the accumulated transform, so moving a parent in z moves its whole
    // subtree in the sort.
    it.z = m.tz;
    it.seq = seq++;
    it.mask = mask;
    it.clipped = clipped;
    it.clip = clip;
    out.items.push_back(it);
  }

  bool hidden = false;  ///< inside walk(): the current object is inactive or under one

  void walk(const GameObject& o, const Affine& parent, float alpha, bool clipped, PixelRect clip) {
    // Objects awaiting destruction are left out with their subtree, even when hidden ones are
    // wanted.
    if (o.destroyRequested()) return;
    const bool wasHidden = hidden;
    if (!o.activeSelf()) {
      if (!withHidden) return;
      hidden = true;
    }
    walkActive(o, parent, alpha, clipped, clip);
    // Restored so that an inactive object hides its own subtree but not the siblings that follow.
    hidden = wasHidden;
  }

  void walkActive(const GameObject& o, const Affine& parent, float alpha, bool clipped, PixelRect clip) {
    // The root transform is the camera's, so m takes the object's local coordinates straight to
    // screen pixels.
    const Affine m = parent.then(o.localMatrix());
    // A canvas group's alpha covers its whole subtree, multiplied down unless it ignores parents.
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<const platform::CanvasGroup*>(c.get()); g && g->enabled() && !g->removed())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    // A second pass, so a group's alpha reaches every component of the object, even those listed
    // before the group. With 0.5 from above and 0.5 here they get 0.25, or 0.5 if the group
    // ignores its parents.
    for (auto& c : o.components()) {
      if (c->removed() || (!c->enabled() && !withHidden)) continue;
      const bool objectHidden = hidden;
      // A disabled component is marked hidden by itself; the flag is put back afterwards so the
      // object's other components and children keep their own state.
      hidden = hidden || !c->enabled();
      addComponent(o, *c, m, alpha, clipped, clip);
      hidden = objectHidden;
    }
    // A scroll view shows its content only inside its own rectangle.
    bool childClipped = clipped;
    PixelRect childClip = clip;
    if (o.getComponent<platform::ScrollView>())
      if (auto* r = o.getComponent<platform::RectTransform>()) {
        // Local corners are measured from the pivot: a 200 by 100 rectangle with pivot (0.5, 0.5)
        // runs from (-100, -50) to (100, 50).
        const float x0 = -r->pivot.x * r->size.x, y0 = -r->pivot.y * r->size.y;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (auto [x, y] :
             {std::pair{x0, y0}, {x0 + r->size.x, y0}, {x0, y0 + r->size.y}, {x0 + r->size.x, y0 + r->size.y}}) {
          // All four corners are transformed because rotation or a flipped axis can make any of
          // them the outermost. The clip is their upright bounding box, so a rotated view clips to
          // that box and not to its slanted edges.
          const auto p = m.apply({x, y, 0});
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
          maxY = std::max(maxY, p.y);
        }
        // Rounded outward so that partly covered pixels stay visible: 10.4 to 20.2 becomes x = 10
        // with width 11.
        const PixelRect own{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                            static_cast<int>(std::ceil(maxX) - std::floor(minX)),
                            static_cast<int>(std::ceil(maxY) - std::floor(minY))};
        // A scroll view inside another shows only the overlap. With clipped false, clip holds no
        // real rectangle and must not be intersected.
        childClip = clipped ? intersect(clip, own) : own;
        childClipped = true;
      }
    // Only the children get the new clip; the scroll view's own components were added with the one
    // from above.
    for (auto& ch : o.children()) walk(*ch, m, alpha, childClipped, childClip);
  }
};
}  // namespace

namespace {
using Roots = std::vector<std::unique_ptr<GameObject>>;

void collect(const platform::Camera* camera, const Roots& scene, const Roots& persistent, int w, int h,
             DrawList& out, bool withHidden = false) {
  // Emptied first, so the caller can pass the same list for every frame.
  out.items.clear();
  out.masks.clear();
  out.width = w;
  out.height = h;
  const platform::Camera fallback;
  const platform::Camera& view = camera ? *camera : fallback;
  // Without a camera the view is centred on the world origin with a default camera's settings.
  const platform::Vec3 centre = camera ? camera->gameObject().position() : platform::Vec3{};
  out.background = view.background;
  const float ppu = view.pixelsPerUnit({static_cast<float>(w), static_cast<float>(h)});
  out.pixelsPerUnit = ppu;
  Affine cam;
  cam.m00 = ppu;
  // World y points up and screen y down, hence the minus. At 1280 by 720 with 100 pixels per unit
  // and the camera at the origin, world (1, 1) lands on (740, 260).
  cam.m11 = -ppu;
  cam.tx = static_cast<float>(w) / 2 - centre.x * ppu;
  cam.ty = static_cast<float>(h) / 2 + centre.y * ppu;
  out.worldToScreen = cam;

  Walker walker{out, withHidden};
  // Persistent objects are walked last, so their higher seq puts them above scene objects of equal
  // order and z.
  for (auto& r : scene) walker.walk(*r, cam, 1, false, {});
  for (auto& r : persistent) walker.walk(*r, cam, 1, false, {});
  // Bottom first: lower sorting order, then farther (larger z), then earlier in the tree.
  std::stable_sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
}

// The first camera on an object named "Main Camera" and the first camera at all, depth first.
void camerasIn(const Roots& roots, const platform::Camera*& named, const platform::Camera*& first) {
  std::vector<const GameObject*> stack;
  // Roots, like the children below, are pushed in reverse, so the stack hands them out in tree
  // order.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  // The search ends at the first match by name. The results carry over between calls: a second
  // call does nothing once named is set, and it keeps a first that was already found.
  while (!stack.empty() && !named) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (auto* c = o->getComponent<platform::Camera>()) {
      if (!first) first = c;
      if (o->name == "Main Camera") named = c;
    }
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
}
}  // namespace

void collectDrawList(const platform::Engine& engine, int w, int h, DrawList& out) {
  collect(engine.mainCamera(), engine.sceneRoots(), engine.persistentRoots(), w, h, out);
}

void collectComingDrawList(const platform::Engine& engine, const std::vector<std::unique_ptr<GameObject>>& roots, int w,
                           int h, DrawList& out) {
  // As Engine::mainCamera would pick once the scene is in.
  const platform::Camera *named = nullptr, *first = nullptr;
  // The coming scene is searched before the persistent objects, so its cameras win within each of
  // the two choices.
  camerasIn(roots, named, first);
  camerasIn(engine.persistentRoots(), named, first);
  collect(named ? named : first, roots, engine.persistentRoots(), w, h, out, true);
}

}  // namespace featherlight
