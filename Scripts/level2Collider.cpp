/*
 * Forwards enter and stay touches of a kitchen tool to one shared table of contact rows, with the
 * kitchen controller and code to hide the hand.
 */
#include "Scripts/level2Collider.h"

#include "Scripts/level2/level2.h"

ToolTable<level2Collider, level2>& level2Collider::rows() {
  static ToolTable<level2Collider, level2> table;
  return table;
}

void level2Collider::onTriggerEnter(GameObject& other) {
  level2& k = *level2::Instance();
  rows().contact(Touch::enter, *this, k, other, [&] { k.handIndi->setActive(false); });
}

void level2Collider::onTriggerStay(GameObject& other) {
  level2& k = *level2::Instance();
  rows().contact(Touch::stay, *this, k, other, [&] { k.handIndi->setActive(false); });
}
