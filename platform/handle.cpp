/*
 * Gives each Entity a table slot, reusing freed ones, and raises the slot's generation each time
 * so older handles stop matching.
 */
#include "platform/handle.h"

namespace platform {
namespace {
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
}  // namespace

Entity::Entity() {
  auto& s = detail::entitySlots();
  if (s.empty()) s.push_back({});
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
  // The generation stays, so old handles still match but find null until the slot is reused.
  detail::entitySlots()[slot_].ptr = nullptr;
  freeSlots().push_back(slot_);
}

uint32_t Entity::generation() const { return detail::entitySlots()[slot_].gen; }

}  // namespace platform
