/*
 * Turns the scene's fields into one rotation tween for AmbientTween.
 */
#include "Scripts/RotateHelper.h"

void RotateHelper::describe(platform::ClassBuilder<RotateHelper>& c) {
  c.field("FinalScale", &RotateHelper::FinalScale)
      .field("easeType", &RotateHelper::easeType)
      .field("loopType", &RotateHelper::loopType)
      .field("time", &RotateHelper::time)
      .field("delay", &RotateHelper::delay);
}

void RotateHelper::startTween(platform::Tweens& tweens, platform::GameObject& object) {
  platform::TweenSetup s;
  s.time = time;
  s.ease = easeType;
  s.loop = loopType;
  // Passed to the tween itself, so this method returns at once and does not wait the delay out.
  s.delay = delay;
  tweens.rotateTo(object, FinalScale, s);
}

