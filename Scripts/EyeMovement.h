#pragma once
// A pupil that drifts towards the held finger at one world unit a second and eases home when the
// finger lifts, never leaving a box of 0.07 around its rest position.
#include "platform/registry.h"

class EyeMovement : public platform::Behaviour {
 public:
  static constexpr float kReach = 0.07f;  ///< half the box's side, world units

  static void describe(platform::ClassBuilder<EyeMovement>& c);
  platform::Vec3 restPosition() const { return StartPos; }

 protected:
  void awake() override { StartPos = gameObject().localPosition(); }
  void update() override;

 private:
  platform::Vec3 StartPos{}, clickPosition{}, FinalPos{};
  float x = 0, y = 0;
};
