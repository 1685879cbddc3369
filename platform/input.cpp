#include "platform/input.h"

namespace platform {

void Input::pointerDown(Vec2 s) {
  queuedPos_ = s;
  downQueued_ = true;
  queuedHeld_ = true;
}
void Input::pointerMove(Vec2 s) { queuedPos_ = s; }
void Input::pointerUp(Vec2 s) {
  queuedPos_ = s;
  upQueued_ = true;
  queuedHeld_ = false;
}

void Input::beginFrame() {
  // A tap that goes down and up between two frames still gives a press this frame and the
  // release the next, so no tap is lost on a slow frame.
  pressed_ = downQueued_;
  released_ = pendingRelease_ || (upQueued_ && !downQueued_);
  pendingRelease_ = downQueued_ && upQueued_ && !queuedHeld_;
  held_ = pressed_ || (queuedHeld_ && !released_);
  if (pendingRelease_) held_ = true;
  downQueued_ = upQueued_ = false;
  back_ = backQueued_;
  backQueued_ = false;
  pos_ = queuedPos_;
}

}  // namespace platform
