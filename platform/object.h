#pragma once
// Scene objects: a name, a tag, a place in a tree, an active flag, a transform and components.
// Objects belong to a scene (or to the persistent set) and are owned by their parent or by the
// engine; destroy() is deferred to the end of the frame.
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace platform {

class Engine;
class Component;
class Behaviour;
class GameObject;

/// What the engine's per-frame passes look for in a component, worked out once when it is
/// attached, so the passes skip everything else without a type test per component.
enum class ComponentKind : uint8_t {
  behaviour = 1,  ///< a Behaviour
  area = 2,       ///< a trigger area (box or circle)
  clock = 4,      ///< an Animation or Animator, advanced every frame
  camera = 8,     ///< a Camera
  rect = 16,      ///< a RectTransform (laid out against its anchor)
  body = 32,      ///< a PhysicsBody (what carries trigger areas in contacts)
};

/// Base of every component. Components hold state; behaviours (game code) derive from Behaviour.
/// Gives a behaviour made in code its registered class info; faults when T is not registered.
void bindClass(Component& c, const std::type_info& type);

class Component : public Entity {
 public:
  GameObject& gameObject() const { return *owner_; }
  /// The object it is attached to, or nullptr while it is still being made.
  GameObject* attachedTo() const { return owner_; }
  bool enabled() const { return enabled_; }
  /// Enables or disables the component; behaviours get onEnable/onDisable.
  void setEnabled(bool on);
  bool removed() const { return removed_; }
  /// True when the component is of that kind (set on attach).
  bool isKind(ComponentKind k) const { return (kinds_ & static_cast<uint8_t>(k)) != 0; }
  /// The class name used in scene files and messages.
  virtual const char* typeName() const = 0;

 protected:
  virtual void enabledChanged() {}
  /// Its object became active in the hierarchy (also when it enters the world active): what
  /// plays on awake starts here.
  virtual void becameActive() {}
  /// Its object stopped being active in the hierarchy.
  virtual void becameInactive() {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint8_t kinds_ = 0;
  bool wasActive_ = false;
  bool enabled_ = true;
  bool removed_ = false;
};


/// A 2D affine map with a separate depth channel: how a transform maps local points to world.
struct Affine {
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;  ///< 2x2 linear part and offset
  float sz = 1, tz = 0;                                     ///< depth scale and offset
  Vec3 apply(Vec3 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz}; }
  Affine then(const Affine& local) const;  ///< this ∘ local
  Affine inverse() const;
};

class alignas(64) GameObject : public Entity {
  // The fields a tween or a world-space question touches come first, in the object's first
  // cache line (aligned, so that they are one line and not two), so ten thousand moves a frame
  // cost a miss each rather than three.
  GameObject* parent_ = nullptr;
  Vec3 localPos_{}, localEuler_{}, localScale_{1, 1, 1};
  // The local-to-world map, kept until this object or one above it moves. A stale object's
  // whole subtree is stale too, so marking stops at the first object already marked and a
  // move costs only the objects whose maps were in use.
  mutable bool worldStale_ = true;
  mutable Affine world_;

 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Engine& engine() const { return *engine_; }

  // Hierarchy. Children keep their order; index 0 is the first child.
  GameObject* parent() const { return parent_; }
  /// Moves this object under newParent (nullptr: to the top level), keeping its world position
  /// when keepWorld is true. A cycle faults.
  void setParent(GameObject* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at index i; faults when i is out of range.
  GameObject& child(int i) const;
  /// The direct child with this exact name, or nullptr.
  GameObject* findChild(const std::string& childName) const;
  /// Follows a "a/b/c" path of child names from here, or nullptr.
  GameObject* findPath(const std::string& path);
  int siblingIndex() const;
  /// The path of names from the top-level object down to this one ("Canvas/Panel/Button").
  std::string path() const;

  // Activity.
  bool activeSelf() const { return active_; }
  /// True when this object and all its ancestors are active.
  bool activeInHierarchy() const;
  /// Changes the own flag; behaviours below get onEnable/onDisable as their effective state moves.
  void setActive(bool on);

  // Transform. Rotation is held as Euler angles in degrees; the 2D world map uses z only.
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    moved();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }
  Vec3 localEuler() const { return localEuler_; }
  void setLocalEuler(Vec3 e) {
    localEuler_ = e;
    moved();
  }
  Quat localRotation() const { return Quat::fromEuler(localEuler_); }
  void setLocalRotation(Quat q) { setLocalEuler(q.toEuler()); }

  /// World position. Top-level objects (most of what moves) answer inline.
  Vec3 position() const { return parent_ ? positionUnderParent() : localPos_; }
  void setPosition(Vec3 world) {
    if (parent_) setPositionUnderParent(world); else setLocalPosition(world);
  }
  Vec3 euler() const;  ///< world Euler angles (sum of the chain's angles)
  void setEuler(Vec3 world);
  Quat rotation() const { return Quat::fromEuler(euler()); }
  void setRotation(Quat q) { setEuler(q.toEuler()); }
  Vec3 lossyScale() const;  ///< product of the chain's scales
  Affine localToWorld() const;
  Affine localMatrix() const;
  /// Turns the object about its own z axis by degrees.
  void rotateZ(float degrees) {
    localEuler_.z += degrees;
    moved();
  }

  // Components. T is any component or behaviour type; a behaviour class must be registered
  /// (it is found by its C++ type), else this faults and adds nothing.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>) bindClass(*c, typeid(T));
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// Adds a component made elsewhere (the scene loader, the registry).
  Component& attach(std::unique_ptr<Component> c);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed()) return t;
    return nullptr;
  }
  /// As getComponent, but faults when there is none.
  template <class T>
  T& require() const {
    if (T* t = getComponent<T>()) return *t;
    fault("object \"" + name + "\" has no such component");
  }
  template <class T>
  T* getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// True when some component here is of that kind (removed ones count until they go).
  bool hasKind(ComponentKind k) const { return (kinds_ & static_cast<uint8_t>(k)) != 0; }
  /// Removes a component at the end of the frame; it stops working at once.
  void removeComponent(Component& c);

  /// Marks the object (and its subtree) for destruction at the end of the frame.
  void destroy();
  bool destroyRequested() const { return destroyRequested_; }

  /// Keeps the object (a top-level one) alive across scene loads.
  void dontDestroyOnLoad();
  bool persistent() const;

  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Engine use: lifecycle plumbing.
  void refreshLife();  ///< recomputes every behaviour's live state in this subtree
  bool inWorld() const { return inWorld_; }
  void setInWorld(bool on);  ///< set once the loader has finished building the object
  void purgeRemovedComponents();
  std::unique_ptr<GameObject> detachChild(GameObject& c);
  void adoptChild(std::unique_ptr<GameObject> c, int index = -1);

 private:
  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  void moved() {
    if (!worldStale_) markWorldStale();
  }
  void markWorldStale() const;
  Vec3 positionUnderParent() const;
  void setPositionUnderParent(Vec3 world);
  uint8_t kinds_ = 0;  ///< union of the components' kinds
  bool active_ = true;
  bool destroyRequested_ = false;
  bool inWorld_ = false;
};

}  // namespace platform
