#pragma once
// What the ambient tween behaviours share: enabling resumes every paused tween of the object and
// asks for the behaviour's own tween from the current value; disabling pauses every tween of the
// object (a controller's move too), freezing it where it is.
#include "platform/registry.h"
#include "platform/tween.h"

class AmbientTween : public platform::Behaviour {
 protected:
  /// Starts the behaviour's tween on its object.
  virtual void startTween(platform::Tweens& tweens, platform::GameObject& object) = 0;
  void onEnable() final {
    tweens().resume(gameObject());
    startTween(tweens(), gameObject());
  }
  void onDisable() final { tweens().pause(gameObject()); }
};
