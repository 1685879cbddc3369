#pragma once
// The contact side of a kitchen tool (for the cream cone, its tip): touching the right target
// tells the kitchen controller the tool was put in place; the blender reports every physics
// step it stays in the bowl. What meets what is a table of contact rows (Scripts/ToolRows.h),
// each stage file adding the rows of its tools; the hand hides before each row runs.
#include "Scripts/ToolRows.h"
#include "Scripts/prelude.h"

class level2;

class level2Collider : public Behaviour {
 public:
  static constexpr const char* kClassName = "level2Collider";
  static void describe(ClassBuilder<level2Collider>&) {}
  /// Every kitchen contact row, in the order of the stages.
  static ToolTable<level2Collider, level2>& rows();
  /// A stage's contact rows, as it adds them.
  using Contacts = std::vector<ContactRow<level2Collider, level2>>;

 protected:
  void onTriggerEnter(GameObject& other) override;
  void onTriggerStay(GameObject& other) override;
};
