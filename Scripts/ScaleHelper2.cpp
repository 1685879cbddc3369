/*
 * Builds the scale tween that AmbientTween asks for.
 */
#include "Scripts/ScaleHelper2.h"

void ScaleHelper2::describe(platform::ClassBuilder<ScaleHelper2>& c) {
  c.field("FinalScale", &ScaleHelper2::FinalScale)
      .field("easeType", &ScaleHelper2::easeType)
      .field("loopType", &ScaleHelper2::loopType)
      .field("time", &ScaleHelper2::time);
}

// Reads the fields on every call, so a changed value counts from the next request on.
void ScaleHelper2::startTween(platform::Tweens& tweens, platform::GameObject& object) {
  platform::TweenSetup s;
  s.time = time;
  s.ease = easeType;
  s.loop = loopType;
  tweens.scaleTo(object, FinalScale, s);
}

