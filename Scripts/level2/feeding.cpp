// Feeding: the decorated cake leaves, the girl sits at the feeding table and eats two foods;
// then the level is complete.
#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"

namespace {
using Tool = level2DragTool;

const Tool::Rows kRows = {
    {.names = {"food"},
     .press =
         [](Tool& t, level2& k) {
           t.pointHand(k, {0, 0, -50}, k.dummyMouth->position() + Vec3{0.1f, 0.9f, 0});
           // The mouth's trigger is switched on at press and off again at release, so the contact
           // row below is meant to fire only for a food that is being held.
           Tool::trigger(*k.dummyMouth, true);
           t.pulse(false);
           t.gameObject().require<SpriteRenderer>().sortingOrder = 62;
         },
     .release =
         [](Tool& t, level2& k) {
           t.hideHand(k);
           Tool::trigger(*k.dummyMouth, false);
           t.pulse(true);
           t.gameObject().require<SpriteRenderer>().sortingOrder = 56;
         },
     .targets = {"dummyMouth"}},
};

const level2Collider::Contacts kContacts = {
    {.self = "food", .otherName = "dummyMouth",
     .touch = [](level2Collider& t, level2& k, GameObject&) { k.fruitEatFn(t.gameObject()); }},
};
}  // namespace

void level2::describeFeeding(ClassBuilder<level2>& c) {
  c.stage("feeding");
  FL_FIELDS(c, table2, dummyMouth, food, foodPos, eatSound);
  level2DragTool::rows().add(kRows);
  level2Collider::rows().add(kContacts);
}

Sequence level2::cakeMakingDone() {
  co_await wait(1);
  slide(*finalCake, {10, -1.73f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  // The 0.7 s outlasts the 0.5 s slide, so the cake has left before its table disappears.
  co_await wait(0.7f);
  table->setActive(false);
  table2->setActive(true);
  characterAnimator->gameObject().setActive(true);
  startSequence(&level2::characterExp);
  startSequence(&level2::foodBlink);
}

Sequence level2::foodBlink() {
  co_await wait(0.3f);
  // foodCounter is the index of the food on offer: 0 after the cake leaves, 1 when nextFood starts
  // this sequence.
  GameObject& next = *food.at(foodCounter);
  next.require<platform::BoxArea>().setEnabled(true);
  next.require<ScaleHelper2>().setEnabled(true);
  next.require<level2DragTool>().isStop = false;
}

void level2::fruitEatFn(GameObject& currentFruit) { startSequence("fruitEat", fruitEat(&currentFruit)); }

Sequence level2::fruitEat(Ref<GameObject> currentFruit) {
  // The mouth's box and the food's own box both go off before the first wait, so one bite cannot
  // start the sequence twice.
  dummyMouth->require<platform::BoxArea>().setEnabled(false);
  retire(*currentFruit);
  tweens().moveTo(*currentFruit, foodPos, {.time = 0.3f});
  co_await wait(0.3f);
  characterAnimator->play("eatAni");
  tweens().moveTo(*currentFruit, dummyMouth->position(), {.time = 2});
  // Shrinking takes 2.1 s and the move 2 s, so both end within the 2.5 s wait and the food is gone
  // from sight before it is deactivated.
  tweens().scaleTo(*currentFruit, {0, 0, 0}, {.time = 2.1f, .ease = EaseType::easeInCubic});
  eatSound->play();
  co_await wait(2.5f);
  characterAnimator->play("unicornBreatheS");
  eatSound->stop();
  currentFruit->setActive(false);
  co_await wait(1);
  // The counter is raised first: the first food reports 1 and the route picks nextFood, the second
  // reports 2 and falls through to the row that completes the level.
  next(kitchenSteps::eaten, ++foodCounter);
}

Sequence level2::nextFood() {
  // With foodBlink's own 0.3 s, the second food can be dragged 0.5 s after this sequence starts.
  co_await wait(0.2f);
  startSequence(&level2::foodBlink);
  startSequence(&level2::characterExp);
}
