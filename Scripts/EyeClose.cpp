/*
 * Blinks through a sequence that starts a fresh run of itself as its last step, so start()
 * launches it only once.
 */
#include "Scripts/EyeClose.h"

#include "platform/random.h"

void EyeClose::describe(platform::ClassBuilder<EyeClose>& c) {
  c.field("closeEye", &EyeClose::closeEye).sequence("CloseEye", &EyeClose::CloseEye);
}

platform::Sequence EyeClose::CloseEye() {
  co_await platform::wait(random().range(1.3f, 2.3f));
  closeEye->setActive(true);
  co_await platform::wait(random().range(0.2f, 0.4f));
  closeEye->setActive(false);
  startSequence(&EyeClose::CloseEye);
}
