#pragma once
// Pointer and back-key input. The front end (or a test) reports raw events; the engine turns them
// into this frame's state at the start of the frame's input phase. A frame shows at most one
// press and one release; events that would need more wait for the next frame, so a quick tap
// or a quick second press is never lost, only spread over frames.
#include <deque>

#include "platform/math.h"

namespace platform {

class Input {
 public:
  // Raw events, in screen pixels (origin top left, y down). May arrive at any time.
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  void backKey() { backQueued_ = true; }

  // This frame's state, valid from the input phase on.
  bool pressedThisFrame() const { return pressed_; }
  bool held() const { return held_; }
  bool releasedThisFrame() const { return released_; }
  Vec2 position() const { return pos_; }
  bool backPressedThisFrame() const { return back_; }

  /// Engine use: latches queued events into this frame's state.
  void beginFrame();

 private:
  enum class Kind { down, move, up };
  struct Event {
    Kind kind;
    Vec2 pos;
  };
  std::deque<Event> queue_;
  Vec2 pos_{};
  bool held_ = false, pressed_ = false, released_ = false, back_ = false;
  bool backQueued_ = false;
};

}  // namespace platform
