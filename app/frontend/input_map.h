#pragma once
// SDL events to the engine's input: the left mouse button and the first finger are the one
// pointer (in drawable pixels), Escape and Android's back key are the back key.
#include <SDL.h>

#include "platform/input.h"

namespace featherlight {

/// What the mapping remembers between events.
struct PointerMapping {
  SDL_FingerID finger = 0;  ///< the finger that is the pointer
  bool fingerDown = false;
  bool mouseDown = false;
};

/// What one event asked for beyond pointer input.
enum class EventResult { none, quit, back, background, foreground };

/// Turns one event into input calls. Window coordinates are scaled by drawable / window size,
/// so a high-density screen gets pixel positions; finger positions come normalised.
EventResult mapEvent(const SDL_Event& e, platform::Input& input, PointerMapping& state, platform::Vec2 windowSize,
                     platform::Vec2 drawableSize);

}  // namespace featherlight
