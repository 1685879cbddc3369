#pragma once
// The contact side of a kitchen tool (for the cream cone, its tip): touching the right target
// tells the kitchen controller the tool was put in place; the blender reports every physics
// step it stays in the bowl.
#include "Scripts/prelude.h"

class level2Collider : public Behaviour {
 public:
  static void describe(ClassBuilder<level2Collider>&) {}

 protected:
  void onTriggerEnter(GameObject& other) override;
  void onTriggerStay(GameObject& other) override;
};
