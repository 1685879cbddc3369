// Makeup (makeup.h): readying a brush, painting a slot's patches, lenses and the tick buttons.
#include "Scripts/level3/makeup.h"

#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "platform/engine.h"

using platform::BoxArea;
using platform::CircleArea;

namespace {
// The three switches are independent: makeUpClick asks for shown, unmasked and touchable patches,
// while closing asks for all three off. Each child needs both a SpriteMask and a CircleArea.
void setPatches(GameObject& group, bool shown, bool mask, bool trigger) {
  for (int i = 0; i < group.childCount(); ++i) {
    GameObject& patch = group.child(i);
    patch.setActive(shown);
    patch.require<SpriteMask>().setEnabled(mask);
    patch.require<CircleArea>().setEnabled(trigger);
  }
}

using Tool = level3DragTool;

const std::vector<ToolRow<Tool, level3>> kRows = {
    // A brush grows by 0.1 while held; brushRub takes that back when its slot is done.
    {.names = {"brush"},
     .press =
         [](Tool& t, level3& c) {
           c.handIndi->setEuler({0, 0, -16});
           t.armTrigger();
           t.gameObject().setLocalScale(t.gameObject().localScale() + Vec3{0.1f, 0.1f, 0.1f});
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.disarm();
           t.pulse(false);
           t.gameObject().setLocalScale(t.gameObject().localScale() - Vec3{0.1f, 0.1f, 0.1f});
           // The effect is started by each patch contact in brushRub, so lifting the brush between
           // patches has to stop it here.
           c.makeupParticle->stop();
         },
     .targets = {"makeupParticle"}},
};

// The touched patch is handed on, so brushRub knows which one to reveal and where to put the
// effect.
const std::vector<ContactRow<Tool, level3>> kContacts = {
    {.self = "brushCollider", .otherTag = "mask", .touch = [](Tool&, level3& c, GameObject& o) { c.brushRub(&o); }},
};
}  // namespace

void MakeupStage::describe(ClassBuilder<level3>& c) {
  c.stage("makeup");
  // The fields up to optional() must be filled before the scene loads; those after it may stay
  // empty, which is why previewBtn, brush and maskMakeUp are tested before some uses.
  FL_FIELDS(c, makeupArray, brushesArray, makeupParticle, pos);
  c.optional();
  FL_FIELDS(c, maskMakeUp, brush, lens, previewBtn, isMakeup, applyEffect);
  FL_OPS(c, makeUpClick, LensApply, tickBtnMPress, tickBtndecPress);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

// Run this before reading a sprite list, since it sets `current` to the button's index. It also
// moves the highlight, so callers check inGrid first and leave a stale press without effect.
GameObject& MakeupStage::itemPressed() {
  level3& c = self();
  GameObject& button = pressedElement(c.engine());
  c.IncreaseSize2(&button, button.parent());
  c.current = GridsStage::indexOf(button);
  c.highlight(button, 0, 1);
  c.clickSound->play();
  c.clickEffectAt(button);
  return button;
}

void MakeupStage::makeUpClick() {
  level3& c = self();
  // An item of a makeup grid on its way out, pressed after a dress category opened: nothing to
  // paint (GridNumber names no makeup slot).
  if (!c.inGrid(pressedElement(c.engine()), c.GridNumber)) return;
  GameObject& button = itemPressed();
  c.circle2->setActive(false);
  GridsStage::circleOn(*c.circle2, button, 0.06f);
  // An unfinished slot loses its preview: only one look is being painted at a time.
  for (auto& slot : makeupArray) {
    slot->child(0).setActive(false);
    setPatches(slot->child(1), false, false, false);
  }
  // GridNumber picks the slot here and the brush below, so makeupArray and brushesArray must list
  // the categories in the same order.
  GameObject& slot = *makeupArray.at(c.GridNumber);
  GameObject& preview = slot.child(0);
  preview.setActive(true);
  const int k = c.GridNumber;
  // Slot 5 draws on two lists, told apart by the tag of the button's first child. With `current`
  // at 2, a "band" button takes decSprites7.at(2) and another takes decSprites6.at(2). The child
  // count is tested first, so a button without children counts as not a band.
  const bool band = button.childCount() > 0 && button.child(0).tag == "band";
  DressUpStage::Sprites& list = k == 5 ? (band ? c.decSprites7 : c.decSprites6) : c.spritesOf(k, false);
  preview.require<SpriteRenderer>().sprite = list.at(c.current);
  maskMakeUp = &slot.child(1);
  // Each patch starts unpainted: mask off until the brush tip reaches it, trigger on so that it
  // can be reached.
  setPatches(*maskMakeUp, true, false, true);
  brush = brushesArray.at(c.GridNumber);
  brush->require<BoxArea>().setEnabled(true);
  brush->require<ScaleHelper2>().setEnabled(true);
  brush->require<level3DragTool>().isStop = false;
  // All brushes jump to the parking height first, so one left out by another category is gone
  // before the chosen one slides down from y 10 to -0.48.
  for (auto& b : brushesArray) b->setLocalPosition({2.15f, 10, 0});
  c.tweens().moveTo(*brush, {2.15f, -0.48f, 0}, {.time = 0.3f, .ease = EaseType::easeInOutBack, .local = true});
  // brushRub ends when this count reaches the number of patches; a count left from a half-painted
  // slot would end the new one too early.
  c.MaskCounter = 0;
  // Slot 1 leaves the closed eyes as they are while it is painted; brushRub hides them once the
  // slot is done.
  if (c.GridNumber != 1) c.eyeBlink2->setActive(false);
}

// Handles one patch per call and finishes the slot on the last. It relies on makeUpClick having
// set maskMakeUp and brush.
void MakeupStage::brushRub(Obj collision) {
  level3& c = self();
  ++c.MaskCounter;
  c.startIfQuiet(*c.rubSound);
  makeupParticle->gameObject().setPosition(collision->position());
  makeupParticle->play();
  collision->require<SpriteMask>().setEnabled(true);
  // With its trigger off a painted patch cannot be counted a second time, which keeps MaskCounter
  // equal to the patches revealed.
  collision->require<CircleArea>().setEnabled(false);
  const int patches = maskMakeUp->childCount();
  c.statusSlider->gameObject().setActive(true);
  // With 8 patches each adds 0.125. The end is decided by the count below, so rounding in the
  // slider cannot delay it.
  c.statusSlider->setValue(c.statusSlider->value() + 1.0f / static_cast<float>(patches));
  if (c.MaskCounter < patches) return;
  // The slot keeps the look on its own sprite.
  brush->child(0).require<TriggerArea>().setEnabled(false);
  brush->require<BoxArea>().setEnabled(false);
  brush->require<level3DragTool>().isStop = true;
  setPatches(*maskMakeUp, false, false, false);
  // The patches are child 1 of their slot, so the parent is the slot whose own renderer takes over
  // the preview's sprite.
  GameObject& slot = *maskMakeUp->parent();
  GameObject& preview = slot.child(0);
  preview.setActive(false);
  auto& own = slot.require<SpriteRenderer>();
  own.setEnabled(true);
  own.sprite = preview.require<SpriteRenderer>().sprite;
  c.eyeBlink2->setActive(false);
  brush->setLocalScale(brush->localScale() - Vec3{0.1f, 0.1f, 0.1f});
  c.tweens().moveTo(*brush, {2, 10.35f, 0}, {.time = 0.3f, .ease = EaseType::easeInOutBack, .local = true});
  c.resetSlider();
  const Vec3 at = slot.position();
  applyEffect = c.burstAt(&at);
  makeupParticle->stop();
  c.completion->play();
  c.rubSound->stop();
  c.startSequence(&level3::characterExp);
  if (c.inScene(sceneNames::level6) && previewBtn) previewBtn->setActive(true);
}

// No brush or patches are involved: the sprite goes straight onto `lens`, which has to be filled
// in a scene that offers this grid.
void MakeupStage::LensApply() {
  level3& c = self();
  if (!c.inGrid(pressedElement(c.engine()), c.GridNumber)) return;
  GameObject& button = itemPressed();
  c.circle2->setActive(true);
  c.circle2->setParent(&button);
  c.circle2->setPosition(button.position());
  lens->require<SpriteRenderer>().sprite = c.decSprites8.at(c.current);
  c.completion->play();
  const Vec3 at = lens->position();
  applyEffect = c.burstAt(&at);
}

// The brush is dealt with last because the early return skips everything after it; grids, patches
// and previews must be cleared even when no brush is out.
void MakeupStage::closeMakeup() {
  level3& c = self();
  c.gridsOut(10, 0.5f);
  c.tweens().moveTo(*c.gridBtns, c.gridPos1->position() + Vec3{20, 0, 0}, {.time = 0.4f});
  c.tweens().moveTo(*c.decGrids.at(c.GridNumber), pos->position() + Vec3{20, 0, 0}, {.time = 0.3f});
  if (maskMakeUp) setPatches(*maskMakeUp, false, false, false);
  for (auto& slot : makeupArray) slot->child(0).setActive(false);
  if (!brush) return;  // no makeup item was pressed: no brush is out
  brush->child(0).require<TriggerArea>().setEnabled(false);
  brush->require<level3DragTool>().isStop = true;
  brush->require<BoxArea>().setEnabled(false);
  c.tweens().moveTo(*brush, {2, 10.35f, 0}, {.time = 0.3f, .ease = EaseType::easeInOutBack, .local = true});
}

void MakeupStage::tickBtnMPress() {
  level3& c = self();
  // A slot left half painted still has its progress on the slider, since otherwise brushRub clears
  // it on the last patch.
  c.resetSlider();
  c.eyeBlink2->setActive(false);
  closeMakeup();
  c.startSequence(&level3::levelUpCall);
}

void MakeupStage::tickBtndecPress() {
  level3& c = self();
  c.gridsOut(10, 0.5f);
  c.gridBtns->setActive(false);
  c.startSequence(&level3::levelUpCall);
}
