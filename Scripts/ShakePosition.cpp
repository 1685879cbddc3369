/*
 * Repeats a punch through a sequence that starts itself again, between enabling and disabling.
 */
#include "Scripts/ShakePosition.h"

#include "platform/tween.h"

void ShakePosition::describe(platform::ClassBuilder<ShakePosition>& c) { c.sequence("Waitt", &ShakePosition::Waitt); }

void ShakePosition::onEnable() {
  isRunning = true;
  tweens().resume(gameObject());
  startSequence(&ShakePosition::Waitt);
}

void ShakePosition::onDisable() {
  isRunning = false;
  tweens().pause(gameObject());
  stopSequence(&ShakePosition::Waitt);
}

platform::Sequence ShakePosition::Waitt() {
  if (!isRunning) co_return;
  tweens().punchPosition(gameObject(), {0, 0.5f, 0}, 1);
  // The punch lasts 1 s, so the object rests for another second before the next.
  co_await platform::wait(2);
  startSequence(&ShakePosition::Waitt);
}
