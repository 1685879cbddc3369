/*
 * Each frame moves the pupil towards the held finger or starts a tween home, then clamps the
 * resulting local position to the box around StartPos.
 */
#include "Scripts/EyeMovement.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"

void EyeMovement::describe(platform::ClassBuilder<EyeMovement>&) {}

void EyeMovement::update() {
  platform::GameObject& eye = gameObject();
  if (input().held()) {
    clickPosition = engine().screenToWorld(input().position());
    clickPosition.z = 0;
    const platform::Vec3 p = eye.position();
    const platform::Vec3 d = clickPosition - p;
    const float dist = d.length(), step = deltaTime();
    // A finger within this frame's step is reached directly, and the zero test keeps step / dist
    // from dividing by zero.
    eye.setPosition(dist <= step || dist == 0 ? clickPosition : p + d * (step / dist));
  } else {
    platform::TweenSetup s;
    s.time = 0.5f;
    s.local = true;
    tweens().moveTo(eye, StartPos, s);
  }
  const platform::Vec3 l = eye.localPosition();
  x = std::clamp(l.x, StartPos.x - kReach, StartPos.x + kReach);
  y = std::clamp(l.y, StartPos.y - kReach, StartPos.y + kReach);
  eye.setLocalPosition({x, y, 0});
}
