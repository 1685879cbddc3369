#pragma once
// Idle turn: rotates its object to the angles FinalScale (degrees) while enabled.
#include "Scripts/AmbientTween.h"

class RotateHelper : public AmbientTween {
 public:
  platform::Vec3 FinalScale{};  ///< Euler angles in degrees
  platform::EaseType easeType = platform::EaseType::linear;
  platform::LoopType loopType = platform::LoopType::none;
  float time = 1;
  float delay = 0;

  static void describe(platform::ClassBuilder<RotateHelper>& c);

 protected:
  void startTween(platform::Tweens& tweens, platform::GameObject& object) override;
};
