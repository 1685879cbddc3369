#include "Scripts/RotateHelper.h"

#include "platform/tween.h"

void RotateHelper::describe(platform::ClassBuilder<RotateHelper>& c) {
  c.field("FinalScale", &RotateHelper::FinalScale)
      .field("easeType", &RotateHelper::easeType)
      .field("loopType", &RotateHelper::loopType)
      .field("time", &RotateHelper::time)
      .field("delay", &RotateHelper::delay);
}

void RotateHelper::onEnable() {
  tweens().resume(gameObject());
  platform::TweenSetup s;
  s.time = time;
  s.ease = easeType;
  s.loop = loopType;
  s.delay = delay;
  tweens().rotateTo(gameObject(), FinalScale, s);
}

void RotateHelper::onDisable() { tweens().pause(gameObject()); }
