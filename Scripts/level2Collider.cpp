#include "Scripts/level2Collider.h"

#include "Scripts/level2/level2.h"

void level2Collider::onTriggerEnter(GameObject& other) {
  GameObject& self = gameObject();
  auto kitchen = level2::Instance();
  auto hideHand = [&] { kitchen->handIndi->setActive(false); };
  if (self.tag == "Respawn" && other.tag == "Finish") {
    hideHand();
    kitchen->ingPourFun();
  }
  if (self.name == "tray" && other.name == "oven") {
    hideHand();
    kitchen->trayMoveInOvenFun();
  }
  if (self.name == "coneCollider1" && other.tag == "mask") {
    hideHand();
    kitchen->creamApply(other);
  }
  if (self.name == "cakeLayer" && other.name == "finalCake") {
    hideHand();
    kitchen->cakeLayerPlaceFun();
  }
  if (self.tag == "circle0" && other.name == "finalCake") {
    hideHand();
    kitchen->itemPlaceFun2(self, other);
  }
  if (self.name == "food" && other.name == "dummyMouth") {
    hideHand();
    kitchen->fruitEatFn(self);
  }
}

void level2Collider::onTriggerStay(GameObject& other) {
  if (gameObject().name != "blender" || other.name != "bowl") return;
  auto kitchen = level2::Instance();
  kitchen->handIndi->setActive(false);
  kitchen->blenderMove();
}
