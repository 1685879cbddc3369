#pragma once
// A heart-beat scale pulse: a quick grow to rest scale × intensity, a slower shrink back, a short
// rest, and again. It reads its rest scale whenever it is enabled, so enabling it mid-beat makes
// the enlarged scale the new rest scale. Disabling lets the running beat finish.
#include "platform/registry.h"

class HeartBeatAnimationEffect : public platform::Behaviour {
 public:
  float intensity = 1.1f;
  float animSpeed = 1;
  float delay = 0;

  static void describe(platform::ClassBuilder<HeartBeatAnimationEffect>& c);

 protected:
  void onEnable() override { takeRestScale(); }
  void start() override { takeRestScale(); }
  void update() override;

 private:
  void takeRestScale();
  platform::Sequence beat();
  bool animationFlag = false;
  float startScaleX = 0, startScaleY = 0, endScaleX = 0, endScaleY = 0;
};
