// Cake assembly and cream: the cake comes to the middle, the cone creams the bottom layer mask by
// mask, the top layer is dropped on, and the cone creams that one too. A coin per layer.
#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"

namespace {
using Tool = level2DragTool;

// The hand points at the cream layer of the moment while the cone or the top layer is held.
Vec3 atCream(const level2& k) { return k.creamLayer->position() + Vec3{0, 0.5f, 0}; }

const Tool::Rows kRows = {
    {.names = {"cone1"},
     .press =
         [](Tool& t, level2& k) {
           // atCream() reads creamLayer, which coneCome1 sets, so neither tool here may be armed
           // before that has run once.
           t.pointHand(k, {0, 1, 0}, atCream(k));
           t.pulse(false);
           // Child 0 of the cone carries the touching area and child 1 the cream effect;
           // creamApply relies on the same order.
           Tool::trigger(t.gameObject().child(0), true);
         },
     .release =
         [](Tool& t, level2& k) {
           t.hideHand(k);
           t.pulse(false);
           Tool::trigger(t.gameObject().child(0), false);
           t.handLater();
         },
     .targets = {"finalCake"}},
    {.names = {"cakeLayer"},
     .press =
         [](Tool& t, level2& k) {
           t.pointHand(k, {0, 1, 0}, atCream(k));
           t.pulse(false);
           Tool::trigger(*k.finalCake, true);
         },
     .release =
         [](Tool& t, level2& k) {
           t.hideHand(k);
           t.pulse(false);
           Tool::trigger(*k.finalCake, false);
           t.handLater();
         },
     .targets = {"finalCake"}},
};

const level2Collider::Contacts kContacts = {
    {.self = "coneCollider1", .otherTag = "mask",
     .touch = [](level2Collider&, level2& k, GameObject& o) { k.creamApply(o); }},
    {.self = "cakeLayer", .otherName = "finalCake",
     .touch = [](level2Collider&, level2& k, GameObject&) { k.cakeLayerPlaceFun(); }},
};
}  // namespace

void level2::describeCream(ClassBuilder<level2>& c) {
  c.stage("cream");
  FL_FIELDS(c, finalCake, cone1, cakeLayer, rubSound);
  level2DragTool::rows().add(kRows);
  level2Collider::rows().add(kContacts);
}

Sequence level2::finalCakeCome() {
  co_await wait(0.7f);
  slide(*finalCake, {0, -1.73f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  co_await wait(0.7f);
  startSequence(&level2::coneCome1);
}

Sequence level2::coneCome1() {
  // creamCounter picks the layer: 0 is finalCake's first child, 1 the one cakeLayerPlace shows.
  // Within a layer, child 0 is the cream and child 1 the group of masks, so the scene has to keep
  // this order.
  GameObject& layer = finalCake->child(creamCounter);
  creamLayer = &layer.child(0);
  creamLayer->setActive(true);
  maskCream = &layer.child(1);
  maskCream->setActive(true);
  co_await wait(0.3f);
  slide(*cone1, {4.11f, -1.68f, 0}, {.time = 0.3f, .ease = EaseType::linear});
  co_await wait(0.7f);
  for (auto& mask : maskCream->children()) {
    mask->setActive(true);
    // A mask starts with its patch of cream unseen but its area touchable; creamApply turns both
    // settings round.
    mask->require<SpriteMask>().setEnabled(false);
    mask->require<platform::CircleArea>().setEnabled(true);
  }
  armWithHand(*cone1, {.hand = {-0.6f, 0.3f, 0}, .pulse = true});
  MaskCounter = 0;
}

// The cone's tip entered one mask: that patch of cream shows, and the mask counts once.
void level2::creamApply(GameObject& collision) {
  ++MaskCounter;
  if (!rubSound->isPlaying()) rubSound->play();
  auto& flow = cone1->child(1).require<ParticleEffect>();
  flow.play();
  collision.require<SpriteMask>().setEnabled(true);
  // With its area off this mask cannot be entered again, which keeps MaskCounter equal to the
  // number of creamed masks.
  collision.require<platform::CircleArea>().setEnabled(false);
  // With 8 masks each adds 0.125, and the eighth brings the slider to 1. The end is judged by the
  // whole-number count below, because rounded fractions may miss 1 exactly.
  fillValue += 1.0f / static_cast<float>(maskCream->childCount());
  showSlider(fillValue);
  if (MaskCounter < maskCream->childCount()) return;
  cone1->child(0).require<platform::BoxArea>().setEnabled(false);
  retire(*cone1);
  for (auto& mask : maskCream->children()) {
    mask->setActive(false);
    mask->require<SpriteMask>().setEnabled(false);
    mask->require<platform::CircleArea>().setEnabled(false);
  }
  // All masks of the layer are off by now, so drawing outside masks shows the whole cream sprite
  // rather than the patches.
  creamLayer->require<SpriteRenderer>().maskInteraction = platform::MaskInteraction::visibleOutside;
  slide(*cone1, {14.11f, -1.68f, 0}, {.time = 0.7f, .ease = EaseType::linear});
  resetSlider();
  // The next layer adds up from zero again; MaskCounter is cleared in coneCome1 instead.
  fillValue = 0;
  flow.stop();
  const Vec3 at = finalCake->position();
  burst(&at);
  CoinMove();
  completion->play();
  rubSound->stop();
  // Raised before it is passed: after the bottom layer 1 goes along, and the next coneCome1 takes
  // child 1.
  next(kitchenSteps::creamed, ++creamCounter);
}

Sequence level2::cakeLayerCome() {
  co_await wait(0.5f);
  slide(*cakeLayer, {4.47f, -1.5f, 0}, {.time = 0.4f, .ease = EaseType::linear});
  co_await armAfter(cakeLayer, 0.6f, {.hand = {-0.6f, 0.3f, 0}, .pulse = true});
}

void level2::cakeLayerPlaceFun() { startSequence(&level2::cakeLayerPlace); }

Sequence level2::cakeLayerPlace() {
  finalCake->require<platform::BoxArea>().setEnabled(false);
  retire(*cakeLayer);
  // The dragged layer is swapped for the cake's own child 1, so where exactly it was let go does
  // not affect how the cake looks.
  cakeLayer->setActive(false);
  finalCake->child(1).setActive(true);
  completion->play();
  co_await wait(0.6f);
  const Vec3 at = finalCake->position();
  burst(&at);
  co_await wait(0.5f);
  next(kitchenSteps::layered);
}
