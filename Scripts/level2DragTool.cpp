#include "Scripts/level2DragTool.h"

#include <algorithm>

#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2/level2.h"
#include "platform/engine.h"

using platform::BoxArea;

namespace {
void pulse(GameObject& o, bool on) { o.require<ScaleHelper2>().setEnabled(on); }
void trigger(GameObject& o, bool on) { o.require<BoxArea>().setEnabled(on); }
void grow(GameObject& o, float by) { o.setLocalScale(o.localScale() + Vec3{by, by, by}); }
}  // namespace

void level2DragTool::describe(ClassBuilder<level2DragTool>& c) {
  FL_FIELDS(c, isStop);
}

void level2DragTool::start() { startPos = gameObject().position(); }

void level2DragTool::update() {
  if (!isDone || gameObject().tag == "circle3") return;
  gameObject().setPosition(startPos);
  isDone = false;
  if (gameObject().tag == "dummy") gameObject().setLocalPosition({0, 0, 0});
}

void level2DragTool::onPress() {
  GameObject& self = gameObject();
  auto kitchen = level2::Instance();
  GameObject& hand = *kitchen->handIndi;
  auto pointHand = [&](Vec3 euler, Vec3 at) {
    hand.setActive(true);
    hand.setLocalEuler(euler);
    hand.setPosition(at);
  };
  isDone = false;
  kitchen->clickSound->play();
  if (self.tag == "circle0") {
    kitchen->itemCount = platform::parseInt(self.name);
    kitchen->itemsShadow2.at(kitchen->itemCount)->setActive(true);
    trigger(*kitchen->finalCake, true);
    pulse(self, false);
    auto& sprite = self.require<SpriteRenderer>();
    itemOrder = sprite.sortingOrder;
    sprite.sortingOrder = 50;
    grow(self, 0.1f);
  }
  if (self.tag == "Respawn") {
    hand.setActive(false);
    kitchen->currentShadow->setActive(true);
    trigger(*kitchen->currentShadow, true);
    if (self.name == "egg") kitchen->eggPlate->require<SpriteRenderer>().sortingOrder = 59;
  }
  if (self.name == "btnMixer") kitchen->mixerWorkingFun();
  if (self.name == "tray" && self.tag != "Respawn") {
    pointHand({0, 0, -16}, kitchen->Oven->position() + Vec3{0, 1, 0});
    trigger(*kitchen->Oven, true);
    kitchen->doorClose->setActive(false);
    kitchen->doorOpen->setActive(true);
    kitchen->doorSound->play();
  }
  if (self.name == "oven") kitchen->OvenWorkingFun();
  if (self.name == "cone1") {
    pointHand({0, 1, 0}, kitchen->creamLayer->position() + Vec3{0, 0.5f, 0});
    pulse(self, false);
    trigger(self.child(0), true);
  }
  if (self.name == "cakeLayer") {
    pointHand({0, 1, 0}, kitchen->creamLayer->position() + Vec3{0, 0.5f, 0});
    pulse(self, false);
    trigger(*kitchen->finalCake, true);
  }
  if (self.tag == "circle3") {
    hand.setActive(false);
    auto& sprite = self.require<SpriteRenderer>();
    itemOrder = sprite.sortingOrder;
    sprite.sortingOrder = 500;
  }
  if (self.name == "blender") {
    kitchen->bowl->setLocalEuler({0, 0, 7});
    kitchen->startSequence("vibrateDevice");
    hand.setActive(false);
    trigger(*kitchen->bowl, true);
    pulse(self, false);
  }
  if (self.name == "food") {
    pointHand({0, 0, -50}, kitchen->dummyMouth->position() + Vec3{0.1f, 0.9f, 0});
    trigger(*kitchen->dummyMouth, true);
    pulse(self, false);
    self.require<SpriteRenderer>().sortingOrder = 62;
  }
  startPos = self.position();
}

void level2DragTool::onDrag() {
  isDone = false;
  if (isStop) return;
  GameObject& self = gameObject();
  const Vec3 finger = engine().screenToWorld(input().position());
  Vec3 to{finger.x, finger.y, self.position().z};
  if (self.name == "stoveBtn") {
    to.x = self.position().x;
    to.y = self.position().y;
  } else if (self.name == "blender") {
    to.x = std::clamp(to.x, -0.98f, 0.61f);
    to.y = std::clamp(to.y, 0.18f, 1.08f);
  }
  self.setPosition(to);
  if (auto* anim = self.getComponent<platform::Animation>()) anim->stop();
  if (auto* animator = self.getComponent<Animator>()) animator->setEnabled(false);
  if (auto* scale = self.getComponent<ScaleHelper2>()) scale->setEnabled(false);
}

void level2DragTool::onRelease() {
  if (isStop) return;
  GameObject& self = gameObject();
  auto kitchen = level2::Instance();
  GameObject& hand = *kitchen->handIndi;
  auto showHandLater = [&] { startSequence("handIndiPos", handIndiPos(&self)); };
  if (self.tag == "circle0") {
    kitchen->itemsShadow2.at(kitchen->itemCount)->setActive(false);
    trigger(*kitchen->finalCake, false);
    pulse(self, true);
    self.require<SpriteRenderer>().sortingOrder = itemOrder;
    grow(self, -0.1f);
  }
  if (self.tag == "Respawn") {
    kitchen->currentShadow->setActive(false);
    trigger(*kitchen->currentShadow, false);
    if (self.name == "egg") kitchen->eggPlate->require<SpriteRenderer>().sortingOrder = 61;
    showHandLater();
  }
  if (self.name == "btnMixer") kitchen->mixerWorkingStopFun();
  if (self.name == "tray" && self.tag != "Respawn") {
    hand.setActive(false);
    trigger(*kitchen->Oven, false);
    kitchen->doorSound->play();
    kitchen->doorClose->setActive(true);
    kitchen->doorOpen->setActive(false);
    showHandLater();
  }
  if (self.name == "oven") kitchen->OvenWorkingStopFun();
  if (self.name == "cone1") {
    hand.setActive(false);
    pulse(self, false);
    trigger(self.child(0), false);
    showHandLater();
  }
  if (self.name == "cakeLayer") {
    hand.setActive(false);
    pulse(self, false);
    trigger(*kitchen->finalCake, false);
    showHandLater();
  }
  if (self.name == "blender") {
    GameObject& bowl = *kitchen->bowl;
    bowl.require<RotateHelper>().setEnabled(false);
    bowl.setLocalEuler({0, 0, 0});
    trigger(bowl, false);
    pulse(self, true);
    kitchen->mixParticle->stop();
    kitchen->blenderSound->stop();
    kitchen->tableItems->require<platform::Animation>().stop();
    kitchen->stopSequence("vibrateDevice");
    showHandLater();
  }
  if (self.name == "food") {
    hand.setActive(false);
    trigger(*kitchen->dummyMouth, false);
    pulse(self, true);
    self.require<SpriteRenderer>().sortingOrder = 56;
  }
  isDone = true;
}

Sequence level2DragTool::handIndiPos(Ref<GameObject> currentTool) {
  co_await wait(0.3f);
  auto kitchen = level2::Instance();
  GameObject& hand = *kitchen->handIndi;
  hand.setActive(true);
  hand.child(0).require<platform::Animation>().play("hadnIndication");
  hand.setPosition(currentTool->position() + Vec3{-0.6f, 0.3f, 0});
}
