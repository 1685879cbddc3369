#pragma once
// Idle bob: moves its object (in the parent's space) to FinalScale while enabled, always linear.
// easeType is kept for scene data but deliberately not read.
#include "Scripts/AmbientTween.h"

class MoveHelperGen : public AmbientTween {
 public:
  platform::Vec3 FinalScale{};  ///< a local position, despite the name
  platform::EaseType easeType = platform::EaseType::linear;
  platform::LoopType loopType = platform::LoopType::none;
  float time = 1;

  static void describe(platform::ClassBuilder<MoveHelperGen>& c);

 protected:
  void startTween(platform::Tweens& tweens, platform::GameObject& object) override;
};
