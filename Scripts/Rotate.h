#pragma once
// Constant turn about the view axis, a fixed number of degrees every physics step.
#include "platform/registry.h"

class Rotate : public platform::Behaviour {
 public:
  float speed = 1;  ///< degrees per physics step (50 steps a second)

  static void describe(platform::ClassBuilder<Rotate>& c);

 protected:
  void fixedUpdate() override { gameObject().rotateZ(speed); }
};
