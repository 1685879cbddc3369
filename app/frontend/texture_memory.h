#pragma once
// Memory for textures made while a scene plays. A software rasteriser (Mesa's, here) keeps each
// texture in a block of ordinary memory, and a block fresh from the system costs a page fault
// per page when first touched: 1.2 ms for one 880×496 texture, most of a long frame. Memory the
// process has touched before and given back to its allocator costs a tenth of that.
#include <cstddef>

namespace featherlight {

/// What the window warms: the textures a menu or level change makes, backgrounds apart (those
/// take the texture of a scene left behind), are a few to a few dozen megabytes.
inline constexpr size_t kWarmTextureBytes = 32u << 20;

/// Touches `bytes` of memory once and hands it back to the allocator, which is told to keep it
/// (and to serve large blocks from it rather than map each one afresh), so that textures made
/// later land in warm pages. Only with glibc's allocator (elsewhere nothing: Android's drivers
/// keep textures in memory of their own); the window does it once before its first frame.
/// Returns whether it did anything.
bool warmTextureMemory(size_t bytes);

}  // namespace featherlight
