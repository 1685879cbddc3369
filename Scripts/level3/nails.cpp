// The nail studio (nails.h): cutting, filing and decorating, and the rows of its tools.
#include "Scripts/level3/nails.h"

#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "platform/engine.h"

using platform::BoxArea;
using platform::CircleArea;

namespace {
using Tool = level3DragTool;

// Targets of tweens built with this are in the parent's space, not world positions.
TweenSetup local(float time, EaseType ease) { return {.time = time, .ease = ease, .local = true}; }

// Nail circles are matched by tag and pass themselves on, since their names carry the nail number;
// the tools are matched by name.
const std::vector<ToolRow<Tool, level3>> kRows = {
    {.tag = "circle0", .press = [](Tool& t, level3& c) { c.circleClickCutter(&t.gameObject()); }},
    {.tag = "circle1", .press = [](Tool& t, level3& c) { c.circleClickFiler(&t.gameObject()); }},
    {.tag = "circle2", .press = [](Tool& t, level3& c) { c.circleClickDeco(&t.gameObject()); }},
    {.names = {"nailCutter"},
     .press =
         [](Tool& t, level3& c) {
           t.handAtNail(c);
           t.armTrigger();
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.disarm();
           t.pulse(true);
         },
     .targets = {"nails"}},
    {.names = {"nailFiler"},
     .press =
         [](Tool& t, level3& c) {
           t.handAtNail(c);
           t.armTrigger();
           // filerBlink arms the filer but not the nail, so the chosen nail becomes touchable
           // here, on the press. The cutter's nail is switched on earlier, in nailCutterBlink.
           Tool::enableBox(*c.nails.at(c.nailCounter), true);
           t.turnTo(20);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.disarm();
           t.pulse(true);
           // filerRub starts this effect on every contact; without the stop it would go on after
           // the filer is let go.
           t.stopChildEffect(1);
           t.turnTo(0);
         },
     .targets = {"nails"}},
    {.names = {"brushNail"},
     .press =
         [](Tool& t, level3& c) {
           // currentNail is the nail last chosen in circleClickDeco.
           t.handBeside(c, *c.currentNail);
           t.armTrigger();
           t.scaleTo(0.8f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.disarm();
           t.pulse(false);
           // 0.7 is the brush's resting scale, which tickNailDecoPress also restores.
           t.scaleTo(0.7f);
           c.makeupParticle->stop();
         },
     .targets = {"currentNail", "makeupParticle"}},
};

// The filer has a second row for staying on the nail, so filing goes on while it is held there.
// The cutter needs a single touch, which starts the whole cut.
const std::vector<ContactRow<Tool, level3>> kContacts = {
    {.self = "cutterCollider", .otherTag = "Respawn",
     .touch = [](Tool&, level3& c, GameObject& o) { c.cutNailFun(&o); }},
    {.self = "filerCollider", .otherTag = "Respawn", .touch = [](Tool&, level3& c, GameObject& o) { c.filerRub(&o); }},
    {.self = "filerCollider", .when = Touch::stay, .otherTag = "Respawn",
     .touch = [](Tool&, level3& c, GameObject& o) { c.filerRub(&o); }},
    {.self = "nailCollider", .otherTag = "mask",
     .touch = [](Tool&, level3& c, GameObject& o) { c.brushRubNail(&o); }},
};
}  // namespace

void NailStage::describe(ClassBuilder<level3>& c) {
  c.stage("nails");
  FL_FIELDS(c, nails, nailCounter, cutterCounter, filerCounter, polishCount, handIndi2, nailCutter, cutterPos,
            cutterSound, nailFiler, skipBtn, fingerZoomIn, finger, frontNail, backNail, maskNail, brushNail,
            currentNail, decoNail, defaulNail, deffaultNail2, tickBtn1);
  // The operations taking an object are reached through the tools' rows only.
  FL_OPS(c, nailColorClick, decApply, tickNailDecoPress);
  FL_SEQUENCES(c, nailCuttingWorking, circleAppear1, circleAppear2, circleAppear3, nailCutterBlink, filerBlink);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

// ---- Cutting ------------------------------------------------------------------------------------

Sequence NailStage::nailCuttingWorking() {
  // Timeline: at 0.5 s group1 starts to leave, at 1 s the first child of group2 comes in while
  // group1 is still moving, and the circles' sequence starts at the same moment.
  level3& c = self();
  co_await wait(0.5f);
  c.tweens().moveTo(*c.group1, {11.55f, 0, 0}, local(1, EaseType::easeInCubic));
  co_await wait(0.5f);
  c.tweens().moveTo(c.group2->child(0), {0, 0, 0}, local(0.8f, EaseType::easeInOutBounce));
  c.startSequence(&level3::circleAppear1);
}

// Runs once at the start and again at the end of every cutterMove, so it is both the head of the
// cutting loop and the passage to filing.
Sequence NailStage::circleAppear1() {
  level3& c = self();
  c.tweens().moveTo(*c.hand, {-6.21f, -0.63f, 0}, local(0.6f, EaseType::easeInCubic));
  c.tweens().scaleTo(*c.hand, {1, 1, 0}, local(0.6f, EaseType::easeInCubic));
  c.tweens().rotateTo(*c.hand, {0, 0, 0}, {.time = 2.2f});
  co_await wait(0.5f);
  // The circles show four times: at the start and after each of the first three cuts.
  if (cutterCounter < 4) {
    handIndi2->setActive(true);
    c.circlesN->setActive(true);
    // From 0 the counter reads 1, 2, 3, 4 after the four showings. The call that follows the
    // fourth cut finds 4, skips this branch and moves on to filing.
    ++cutterCounter;
    co_return;
  }
  c.rays->setLocalPosition({10, 0, 0});
  nailCounter = cutterCounter = 0;
  c.completion->play();
  c.burst();
  co_await wait(0.5f);
  c.tweens().moveTo(c.group2->child(0), {30, 0, 0}, local(0.8f, EaseType::easeInOutBounce));
  co_await wait(0.5f);
  c.tweens().moveTo(c.group2->child(1), {0, 0, 0}, local(0.8f, EaseType::easeInOutBounce));
  co_await wait(1);
  // pickNail and circleAppear2 work on whatever circlesN refers to, so pointing it at the second
  // set is what turns the circles over to filing.
  c.circlesN = c.circlesN2;
  handIndi2->setActive(true);
  c.circlesN->setActive(true);
}

// The circle's name must be a number that is a valid index into nails, and for cutting into
// cutterPos too. The circle is switched off on its own as well as with its group, so it stays gone
// when the group is shown again and a nail is not offered twice in one round.
void NailStage::pickNail(GameObject& circle) {
  level3& c = self();
  handIndi2->setActive(false);
  c.circlesN->setActive(false);
  circle.setActive(false);
  nailCounter = platform::parseInt(circle.name);
}

void NailStage::circleClickCutter(Obj currentCircle) {
  pickNail(*currentCircle);
  self().startSequence(&level3::nailCutterBlink);
}

void NailStage::circleClickFiler(Obj currentCircle) {
  pickNail(*currentCircle);
  self().startSequence(&level3::filerBlink);
}

Sequence NailStage::nailCutterBlink() {
  level3& c = self();
  co_await wait(0.1f);
  // Only the tool's press area is enabled here; its trigger waits for the press row. The nail's
  // box must be on as well, or the cutter would have nothing to touch.
  nailCutter->require<BoxArea>().setEnabled(true);
  nailCutter->require<ScaleHelper2>().setEnabled(true);
  c.toolOf(*nailCutter).isStop = false;
  nails.at(nailCounter)->require<BoxArea>().setEnabled(true);
  c.rays->setParent(nailCutter->parent()->parent());
  c.rays->setLocalPosition({0, 0, 0});
}

// cutterMove takes an argument, so it is started under an explicit name instead of through the
// sequences listed in describe.
void NailStage::cutNailFun(Obj currentNail) { self().startSequence("cutterMove", cutterMove(currentNail)); }

// The parameter hides the field of the same name, which belongs to decorating and is left alone
// here. It is taken by value, so the coroutine keeps its own reference across the waits.
Sequence NailStage::cutterMove(Obj currentNail) {
  level3& c = self();
  // Nail, cutter and its child are all disarmed before the first wait; a further contact during
  // the animation could otherwise start a second cut.
  currentNail->require<BoxArea>().setEnabled(false);
  nailCutter->child(0).require<BoxArea>().setEnabled(false);
  nailCutter->require<BoxArea>().setEnabled(false);
  c.toolOf(*nailCutter).isStop = true;
  // The cutter's resting place is looked up by nailCounter, so pickNail must have run for this
  // nail. The 0.4 s move is over before the clip starts at 0.7 s.
  c.tweens().moveTo(*nailCutter, cutterPos.at(nailCounter), local(0.4f, EaseType::easeInCubic));
  co_await wait(0.7f);
  c.playFirstClip(*nailCutter);
  co_await wait(0.2f);
  cutterSound->play();
  // The nail's look is swapped just as the sound starts, 0.9 s in. Child 1, shown from now on, is
  // the edge that filerRub later fades away.
  currentNail->child(0).setActive(false);
  currentNail->child(1).setActive(true);
  co_await wait(1);
  c.tweens().scaleTo(*nailCutter, {1, 1, 0}, local(0.4f, EaseType::easeInCubic));
  c.tweens().moveTo(*nailCutter, {0, 0, 0}, local(0.4f, EaseType::easeInCubic));
  co_await wait(0.4f);
  c.startSequence(&level3::circleAppear1);
}

// ---- Filing -------------------------------------------------------------------------------------

Sequence NailStage::filerBlink() {
  level3& c = self();
  co_await wait(0.1f);
  // armTool covers the steps nailCutterBlink writes out by hand, and resets the counter too. The
  // nail's own box is left to the filer's press row.
  c.armTool(*nailFiler, c.holderOf(*nailFiler));
}

// Called on the first touch and again while the filer stays on the nail. The slider's fill decides
// when the nail is done, not MaskCounter.
void NailStage::filerRub(Obj currentNail) {
  level3& c = self();
  ++c.MaskCounter;
  c.startIfQuiet(*c.rubSound);
  nailFiler->child(1).require<ParticleEffect>().play();
  // The rough edge fades as the easing fill grows: 255 contacts from an empty slider.
  const bool done = c.easingFill();
  // The edge's alpha mirrors the progress: a slider at 0.25 leaves it at 0.75, a full one at 0.
  c.setAlpha(currentNail->child(1), 1 - c.statusSlider->value());
  if (!done) return;
  currentNail->require<BoxArea>().setEnabled(false);
  nailFiler->require<BoxArea>().setEnabled(false);
  nailFiler->require<ScaleHelper2>().setEnabled(false);
  c.toolOf(*nailFiler).isStop = true;
  // This has to come before resetSlider, as an emptied slider would give alpha 1 and bring the
  // edge back.
  c.setAlpha(currentNail->child(1), 1 - c.statusSlider->value());
  // The nail is finished while the filer is still held, so the press row's 20 degree turn is
  // undone here together with any change of scale.
  nailFiler->setLocalScale({1, 1, 1});
  nailFiler->setLocalEuler({0, 0, 0});
  c.tweens().moveTo(*nailFiler, {0, 0, 0}, local(0.4f, EaseType::easeInCubic));
  c.resetSlider();
  c.burst();
  SoundsManagerr::Instance()->speakingSound();
  c.completion->play();
  c.rubSound->stop();
  nailFiler->child(1).require<ParticleEffect>().stop();
  c.startSequence(&level3::circleAppear2);
}

Sequence NailStage::circleAppear2() {
  level3& c = self();
  co_await wait(0.5f);
  // After the first three filings the circles come back; the fourth (4, the first above 3) ends.
  if (++filerCounter <= 3) {
    // This counter counts finished filings, while cutterCounter counts showings, because
    // circleAppear1 has already shown the filing circles the first time.
    handIndi2->setActive(true);
    c.circlesN->setActive(true);
    co_return;
  }
  skipBtn->setActive(false);
  c.rays->setLocalPosition({10, 0, 0});
  nailCounter = filerCounter = 0;
  c.completion->play();
  c.burst();
  c.tweens().moveTo(c.group2->child(1), {20, 0, 0}, local(0.8f, EaseType::easeInOutBounce));
  co_await wait(0.1f);
  c.tweens().moveTo(*c.hand, {-6.21f, 0.84f, 0}, local(0.5f, EaseType::easeInCubic));
  c.tweens().scaleTo(*c.hand, {1, 1, 1}, local(0.5f, EaseType::easeInCubic));
  c.hand->setLocalEuler({0, 0, 0});
  co_await wait(0.5f);
  c.startSequence(&level3::circleAppear3);
}

// ---- Decorating ---------------------------------------------------------------------------------

Sequence NailStage::circleAppear3() {
  // Reached after the last filing and again from every tickNailDecoPress, so this is where each
  // decorated nail returns to the choice of circles. The hand comes back only after the zoomed
  // finger's 0.4 s shrink.
  level3& c = self();
  c.tweens().scaleTo(*fingerZoomIn, {0, 0, 0}, local(0.4f, EaseType::easeInSine));
  skipBtn->setActive(false);
  co_await wait(0.4f);
  c.hand->setActive(true);
  c.circlesN = c.circlesN3;
  co_await wait(0.1f);
  c.circlesN->setActive(true);
  if (polishCount >= 5) {
    co_await wait(0.7f);
    c.circlesN->setActive(true);
  }
}

// Does its own hiding instead of calling pickNail, which would switch the circle off for good.
void NailStage::circleClickDeco(Obj currentCircle) {
  level3& c = self();
  c.hand->setActive(false);
  c.tweens().scaleTo(*fingerZoomIn, {1, 1, 1}, local(0.3f, EaseType::easeInCubic));
  c.circlesN->setActive(false);
  // The circle stays, so that the nail can be chosen again; only its picture goes.
  currentCircle->require<SpriteRenderer>().setEnabled(false);
  // Counts choices, not nails: choosing the same nail again adds one more.
  ++polishCount;
  nailCounter = platform::parseInt(currentCircle->name);
  currentNail = nails.at(nailCounter);
  // The list is indexed by decoration category: 0 is the nail itself, and 1 to 4 are its children
  // 2 to 5, so category 3 is child 4. Children 0 and 1 are left out, being the looks used for
  // cutting and filing.
  decoNail.vec().assign({currentNail, &currentNail->child(2), &currentNail->child(3), &currentNail->child(4),
                         &currentNail->child(5)});
  // A nail chosen again starts from the plain sprites; its earlier decoration is not kept.
  currentNail->require<SpriteRenderer>().sprite = defaulNail;
  backNail->require<SpriteRenderer>().sprite = deffaultNail2;
  finger->child(1).setActive(false);
  finger->child(2).setActive(false);
  // The polish layer is hidden through its renderer, which brushRubNail switches on again, while
  // layers 2 to 4 are switched as whole objects.
  decoNail.at(1)->require<SpriteRenderer>().setEnabled(false);
  for (int i = 2; i <= 4; ++i) decoNail.at(i)->setActive(false);
  c.circle1->setActive(false);
  c.circle2->setActive(false);
  // The cast picks the overload of decGridCome that takes no arguments; the bare name would be
  // ambiguous.
  c.startSequence(static_cast<Sequence (level3::*)()>(&level3::decGridCome));
}

// Sets `current` and moves the highlight, but plays no click: nailColorClick adds that sound
// itself, and decApply plays the completion sound instead.
GameObject& NailStage::itemPressed() {
  level3& c = self();
  GameObject& button = pressedElement(c.engine());
  c.IncreaseSize2(&button, button.parent());
  c.current = GridsStage::indexOf(button);
  c.highlight(button, 0, 1);
  c.clickEffectAt(button);
  c.circle2->setActive(false);
  c.circle2->setParent(&button);
  c.circle2->setPosition(button.position());
  return button;
}

// Masks are always cleared here; brushRubNail turns them on one at a time as the patches are
// painted.
void NailStage::setPatches(bool shown, bool trigger) {
  for (int i = 0; i < maskNail->childCount(); ++i) {
    GameObject& patch = maskNail->child(i);
    patch.setActive(shown);
    patch.require<SpriteMask>().setEnabled(false);
    patch.require<CircleArea>().setEnabled(trigger);
  }
}

void NailStage::nailColorClick() {
  level3& c = self();
  GameObject& button = itemPressed();
  c.clickSound->play();
  frontNail->setActive(true);
  // frontNail carries the new colour while the patches under backNail are painted; brushRubNail
  // copies its sprite to backNail at the end.
  frontNail->require<SpriteRenderer>().sprite = GridsStage::pictureOf(button.child(0));
  // A new polish starts the nail over: every patch again, the count from 0 (the slider keeps
  // its value until the nail is finished).
  maskNail = &backNail->child(1);
  setPatches(true, true);
  brushNail->require<BoxArea>().setEnabled(true);
  brushNail->require<ScaleHelper2>().setEnabled(true);
  c.toolOf(*brushNail).isStop = false;
  c.tweens().moveTo(*brushNail, {-10, 2, 0}, local(0.3f, EaseType::linear));
  c.MaskCounter = 0;
}

// Only disarms the brush. The callers move it off themselves, in 0.3 s after a finished nail and
// in 0.1 s on the tick.
void NailStage::brushAway() {
  level3& c = self();
  brushNail->child(0).require<BoxArea>().setEnabled(false);
  brushNail->require<BoxArea>().setEnabled(false);
  c.toolOf(*brushNail).isStop = true;
}

void NailStage::brushRubNail(Obj collision) {
  level3& c = self();
  ++c.MaskCounter;
  c.startIfQuiet(*c.rubSound);
  c.makeupParticle->gameObject().setPosition(collision->position());
  c.makeupParticle->play();
  collision->require<SpriteMask>().setEnabled(true);
  // A painted patch stops being touchable, so each one counts once per polish.
  collision->require<CircleArea>().setEnabled(false);
  const int n = maskNail->childCount();
  c.statusSlider->gameObject().setActive(true);
  c.statusSlider->setValue(c.statusSlider->value() + 1.0f / static_cast<float>(n));
  // The count decides, not the slider. With 10 patches, 4 painted and then a new polish, the
  // slider goes on from 0.4 but all 10 patches are needed again.
  if (c.MaskCounter < n) return;
  brushAway();
  setPatches(false, false);
  frontNail->setActive(false);
  auto& back = backNail->require<SpriteRenderer>();
  back.setEnabled(true);
  back.sprite = frontNail->require<SpriteRenderer>().sprite;
  // Entry 1 is the polish layer of the small nail on the hand, so the colour is still there when
  // the zoomed finger closes.
  auto& onHand = decoNail.at(1)->require<SpriteRenderer>();
  onHand.setEnabled(true);
  onHand.sprite = back.sprite;
  c.tweens().moveTo(*brushNail, {-20, 2, 0}, local(0.3f, EaseType::linear));
  c.resetSlider();
  c.startSequence(&level3::characterExp);
  const Vec3 place = decoNail.at(1)->position();
  c.applyEffect = c.burstAt(&place);
  c.makeupParticle->stop();
  c.completion->play();
  c.rubSound->stop();
  tickBtn1->setActive(true);
}

void NailStage::decApply() {
  level3& c = self();
  GameObject& button = itemPressed();
  const Sprite picture = GridsStage::pictureOf(button.child(0));
  // circleClickDeco must have filled decoNail first, and btnSelected must be 0 to 4, the five
  // entries it holds.
  GameObject& layer = *decoNail.at(c.btnSelected);
  layer.setActive(true);
  layer.require<SpriteRenderer>().sprite = picture;
  // Category 0 is the nail's own picture; 1 to 4 are layers on the nail and on the zoomed finger.
  if (c.btnSelected != 0) {
    // The zoomed finger has no entry for the nail itself, so its children run one lower: category
    // 1 is child 0 and category 4 is child 3.
    GameObject& onFinger = finger->child(c.btnSelected - 1);
    onFinger.require<SpriteRenderer>().sprite = picture;
    onFinger.setActive(true);
    c.tweens().punchScale(onFinger, {0.1f, 0.4f, 0.1f}, 1);
  } else {
    c.tweens().punchScale(*decoNail.at(0), {0.1f, 0.4f, 0.1f}, 1);
  }
  c.completion->play();
  const Vec3 place = layer.position();
  c.applyEffect = c.burstAt(&place);
  // An even draw starts characterExp, so roughly half of the applied items do.
  if (c.random().range(0, 8) % 2 == 0) c.startSequence(&level3::characterExp);
  tickBtn1->setActive(true);
}

// Leaves the current nail and returns to the circles. A polish not fully painted is dropped,
// because only the last patch in brushRubNail copies it from frontNail.
void NailStage::tickNailDecoPress() {
  level3& c = self();
  c.resetSlider();
  c.tweens().moveTo(*c.gridBtns, c.gridPos1->position() + Vec3{10, 0, 0}, {.time = 0.4f});
  // Every grid is sent out, so it does not matter which category was open.
  for (auto& g : c.decGrids) c.tweens().moveTo(*g, c.gridPos2->position() + Vec3{20, 0, 0}, {.time = 0.5f});
  brushAway();
  setPatches(false, false);
  frontNail->setActive(false);
  // The tick can come with the brush still at its pressed scale of 0.8, so the resting scale is
  // set outright.
  brushNail->setLocalScale({0.7f, 0.7f, 0.7f});
  c.tweens().moveTo(*brushNail, {-20, 2, 0}, local(0.1f, EaseType::linear));
  c.startSequence(&level3::circleAppear3);
}
