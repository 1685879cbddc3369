#include "platform/input.h"

namespace platform {

void Input::pointerDown(Vec2 s) { queue_.push_back({Kind::down, s}); }
void Input::pointerMove(Vec2 s) {
  // Only the latest position of a run of moves matters.
  if (!queue_.empty() && queue_.back().kind == Kind::move) queue_.back().pos = s;
  else queue_.push_back({Kind::move, s});
}
void Input::pointerUp(Vec2 s) { queue_.push_back({Kind::up, s}); }

void Input::beginFrame() {
  pressed_ = released_ = false;
  back_ = backQueued_;
  backQueued_ = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Kind::down && !held_) {
      if (released_) break;  // a new press after a release gets a frame of its own
      pressed_ = held_ = true;
    } else if (e.kind == Kind::up && held_) {
      if (pressed_) break;  // a tap: the press shows this frame, the release the next
      released_ = true;
      held_ = false;
    }
    // Anything else (a move, a second down, an up with nothing held) only moves the pointer.
    pos_ = e.pos;
    queue_.pop_front();
  }
}

}  // namespace platform
