#pragma once
// Handles to engine entities (objects and components) that know when their target is gone.
// Every entity takes a slot in one process-wide table; a handle keeps the slot index and the
// slot's generation, so a handle to a destroyed entity is detected instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fault.h"

namespace platform {

/// Base of everything a handle can point at. Not copyable: identity matters.
class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  uint32_t slot() const { return slot_; }
  uint32_t generation() const;

 private:
  uint32_t slot_;
};

namespace detail {
struct EntitySlot {
  Entity* ptr = nullptr;
  uint32_t gen = 0;
};
/// The process-wide table of entity slots; slot 0 is never used, so a zero handle is empty.
/// Constant-initialised (the first entity adds slot 0), so a lookup has no guard to pass.
inline constinit std::vector<EntitySlot> entitySlotTable;
inline std::vector<EntitySlot>& entitySlots() { return entitySlotTable; }
/// Returns the live entity in slot with generation gen, or nullptr. Inline: every handle
/// access comes through here, ten thousand times a frame for the tweens alone.
inline Entity* lookupEntity(uint32_t slot, uint32_t gen) {
  const auto& s = entitySlots();
  if (slot >= s.size()) return nullptr;
  const EntitySlot& e = s[slot];
  return e.gen == gen ? e.ptr : nullptr;
}
}  // namespace detail

/// A checked handle to an entity of type T. Empty, or pointing at something that may have been
/// destroyed since; dereferencing either faults.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit from a live pointer is the common case
    if (p) { slot_ = p->slot(); gen_ = p->generation(); }
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
  Ref(const Ref<U>& o) requires std::is_convertible_v<U*, T*> : Ref(o.get()) {}

  /// The target, or nullptr when empty or destroyed.
  T* get() const { return gen_ ? static_cast<T*>(detail::lookupEntity(slot_, gen_)) : nullptr; }
  /// True when the handle points at a live entity.
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return gen_ == 0; }
  /// The target; faults when empty or destroyed.
  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.gen_ == b.gen_; }
  void reset() { slot_ = 0; gen_ = 0; }
  /// Slot and generation in one number: equal exactly when the handles are (for hashing).
  uint64_t key() const { return (static_cast<uint64_t>(slot_) << 32) | gen_; }

 private:
  T& deref() const {
    T* p = get();
    if (!p) throw MissingReference(this, gen_ != 0);
    return *p;
  }
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

/// A list filled by the scene; at() faults on an index past its end, like the game expects.
template <class T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> v) : items_(v) {}
  T& at(int i) {
    if (i < 0 || static_cast<size_t>(i) >= items_.size())
      fault("index " + std::to_string(i) + " outside a list of " + std::to_string(items_.size()));
    return items_[static_cast<size_t>(i)];
  }
  const T& at(int i) const { return const_cast<List*>(this)->at(i); }
  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void resize(int n) { items_.resize(static_cast<size_t>(n)); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& vec() { return items_; }

 private:
  std::vector<T> items_;
};

}  // namespace platform
