#include "Scripts/MoveHelperGen.h"

#include "platform/tween.h"

void MoveHelperGen::describe(platform::ClassBuilder<MoveHelperGen>& c) {
  c.field("FinalScale", &MoveHelperGen::FinalScale)
      .field("easeType", &MoveHelperGen::easeType)
      .field("loopType", &MoveHelperGen::loopType)
      .field("time", &MoveHelperGen::time);
}

void MoveHelperGen::onEnable() {
  tweens().resume(gameObject());
  platform::TweenSetup s;
  s.time = time;
  s.ease = platform::EaseType::linear;
  s.loop = loopType;
  s.local = true;
  tweens().moveTo(gameObject(), FinalScale, s);
}

void MoveHelperGen::onDisable() { tweens().pause(gameObject()); }
