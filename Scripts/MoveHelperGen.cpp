/*
 * Supplies the tween that AmbientTween asks for, built from the scene's fields.
 */
#include "Scripts/MoveHelperGen.h"

void MoveHelperGen::describe(platform::ClassBuilder<MoveHelperGen>& c) {
  c.field("FinalScale", &MoveHelperGen::FinalScale)
      .field("easeType", &MoveHelperGen::easeType)
      .field("loopType", &MoveHelperGen::loopType)
      .field("time", &MoveHelperGen::time);
}

void MoveHelperGen::startTween(platform::Tweens& tweens, platform::GameObject& object) {
  platform::TweenSetup s;
  s.time = time;
  s.ease = platform::EaseType::linear;
  s.loop = loopType;
  // FinalScale is a position relative to the parent, so moving the parent carries the bob along.
  s.local = true;
  tweens.moveTo(object, FinalScale, s);
}

