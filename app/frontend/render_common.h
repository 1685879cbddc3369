#pragma once
// Small shared pieces of the scene renderer's files.
#include <cmath>
#include <cstdint>

#include "platform/object.h"

namespace featherlight {

/// Sprites are authored at 100 art pixels per world unit.
inline constexpr float kArtPixelsPerUnit = 100;

/// Length of a map's column: screen pixels per local unit along that axis.
inline float columnLength(float a, float b) { return std::sqrt(a * a + b * b); }

/// A key that stays unique for a component's whole life (its handle slot and generation).
inline uint64_t componentKey(const platform::Component& c) {
  return (static_cast<uint64_t>(c.slot()) << 32) | c.generation();
}

}  // namespace featherlight
