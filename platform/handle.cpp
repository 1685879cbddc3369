#include "platform/handle.h"

namespace platform {
namespace {
struct Slot {
  Entity* ptr = nullptr;
  uint32_t gen = 0;
};
// Slot 0 is never used, so a zero handle is always empty.
std::vector<Slot>& slots() {
  static std::vector<Slot> s(1);
  return s;
}
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
}  // namespace

Entity::Entity() {
  auto& s = slots();
  auto& f = freeSlots();
  if (!f.empty()) {
    slot_ = f.back();
    f.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[slot_].ptr = this;
  if (++s[slot_].gen == 0) s[slot_].gen = 1;  // generation 0 means "empty handle"
}

Entity::~Entity() {
  slots()[slot_].ptr = nullptr;
  freeSlots().push_back(slot_);
}

uint32_t Entity::generation() const { return slots()[slot_].gen; }

Entity* detail::lookupEntity(uint32_t slot, uint32_t gen) {
  auto& s = slots();
  if (slot >= s.size()) return nullptr;
  const Slot& e = s[slot];
  return e.gen == gen ? e.ptr : nullptr;
}

}  // namespace platform
