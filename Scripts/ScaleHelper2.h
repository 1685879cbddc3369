#pragma once
// Idle scale pulse: tweens its object's scale to FinalScale while enabled. Disabling freezes the
// object (all its tweens pause); enabling resumes them and asks for the tween again, which the
// tween service ignores when the resumed one is identical.
#include "Scripts/AmbientTween.h"

class ScaleHelper2 : public AmbientTween {
 public:
  platform::Vec3 FinalScale{};
  platform::EaseType easeType = platform::EaseType::linear;
  platform::LoopType loopType = platform::LoopType::none;
  float time = 1;

  static void describe(platform::ClassBuilder<ScaleHelper2>& c);

 protected:
  void startTween(platform::Tweens& tweens, platform::GameObject& object) override;
};
