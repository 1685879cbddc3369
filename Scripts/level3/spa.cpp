// The spa: the oil bottle, the massage by finger, the held steamer, and the rows of their tools.
// The order of the steps is the care route's (routes.cpp).
#include "Scripts/level3/spa.h"

#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;
namespace names = sceneNames;

namespace {
using Tool = level3DragTool;
using platform::Animation;

// Shared by the steamer's way in and its way out, so both take 0.4 s; the sequences below wait
// longer than that before they go on.
TweenSetup quick() { return {.time = 0.4f, .ease = EaseType::easeInCubic, .local = true}; }

const std::vector<ToolRow<Tool, level3>> kRows = {
    {.names = {"oil"},
     .press =
         [](Tool& t, level3& c) {
           // Press and release only switch triggers, hand and looks; the filling itself runs from
           // the contact rows below.
           t.handOverHead(c, 0.6f);
           Tool::enableBox(*c.oilLayer, true);
           // onPress has already switched the pulse off, so the 1.1 holds while the bottle is
           // held; the release row puts it back to 1.
           t.scaleTo(1.1f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(*c.headCollider, false);
           t.pulse(true);
           t.gameObject().child(1).require<Animation>().stop();
           t.stopChildEffect(0);
           c.dropSound->stop();
           t.scaleTo(1);
         },
     .targets = {"oilLayer", "dropSound"}},
    {.names = {"oilLayer"},
     .press =
         [](Tool&, level3& c) {
           c.handIndi->setActive(false);
           // The head's box is on only while the finger is down, so the massage contact is
           // reported only during a press.
           Tool::enableBox(*c.headCollider, true);
         },
     .release =
         [](Tool&, level3& c) {
           c.handIndi->setActive(true);
           Tool::enableBox(*c.headCollider, false);
           c.rubSound->stop();
         }},
    {.names = {"steamer"},
     .press = [](Tool&, level3& c) { c.steamerWorkingFun(); },
     .release = [](Tool&, level3& c) { c.steamerWorkingStopFun(); },
     .targets = {"steamerSound", "steamerParticle"}},
};

// Both are stay contacts: the fill advances again with each report while the two overlap, not once
// per entry.
const std::vector<ContactRow<Tool, level3>> kContacts = {
    {.self = "oil", .when = Touch::stay, .otherName = "oilLayer", .touch = [](Tool&, level3& c, GameObject&) { c.oilRub(); }},
    {.self = "oilLayer", .when = Touch::stay, .otherName = "headCollider",
     .touch = [](Tool&, level3& c, GameObject&) { c.oilRubWithHand(); }},
};
}  // namespace

void SpaStage::describe(ClassBuilder<level3>& c) {
  c.stage("spa");
  FL_FIELDS(c, oil, oilDrops, oilLayer);
  c.stage("steamer");
  FL_FIELDS(c, steamer, steamerSound, steamerParticle);
  c.stage("damagedHair");
  FL_FIELDS(c, damageHair);
  FL_OPS(c, oilRub, oilRubWithHand, steamerWorkingFun, steamerWorkingStopFun);
  FL_SEQUENCES(c, oilBlink, handIndiOil, steamerIndi, steamerDone);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

void SpaStage::dropsAlpha(float alpha) {
  level3& c = self();
  for (int i = 0; i < oilDrops->childCount(); ++i) c.setAlpha(oilDrops->child(i), alpha);
}

// ---- Oil bottle ---------------------------------------------------------------------------------

Sequence SpaStage::oilBlink() {
  level3& c = self();
  co_await wait(0.7f);
  // In "level3" the props group slides first, and the wait equals its tween, so the bottle is
  // armed after 0.7 + 1.4 = 2.1 s with the group at rest; elsewhere after 0.7 s.
  if (c.inScene(names::level3)) {
    c.tweens().moveTo(*c.group1, {-6.58f, 0, 0}, {.time = 1.4f, .ease = EaseType::easeInCubic, .local = true});
    co_await wait(1.4f);
  }
  // The bottle waits in place: the props group brought it in with the dryer.
  c.armTool(*oil, c.holderOf(*oil));
}

// Runs once per contact report. The sound doubles as the guard for the pouring clip: both start
// together, and again only when the sound has run out.
void SpaStage::oilRub() {
  level3& c = self();
  if (!c.dropSound->isPlaying()) {
    c.dropSound->play();
    c.playFirstClip(oil->child(1));
  }
  auto& drip = oil->child(0).require<ParticleEffect>();
  if (!drip.isPlaying()) drip.play();
  const bool done = c.easingFill();
  // Set before the early return, so the drops follow the slider on each report, the last one
  // included.
  dropsAlpha(c.statusSlider->value());
  if (!done) return;
  c.headCollider->require<BoxArea>().setEnabled(false);
  // The pulse goes off before the scale is written, so that it does not work against the 1, which
  // also undoes the 1.1 of the press.
  oil->require<ScaleHelper2>().setEnabled(false);
  oil->setLocalScale({1, 1, 1});
  c.endStep({.tool = oil, .backTime = 0.4f, .backEase = EaseType::easeInCubic});
  dropsAlpha(255);
  drip.stop();
  oil->child(1).require<platform::Animation>().stop();
  c.rubSound->stop();
  c.next(spaSteps::oil);
}

// ---- Massage ------------------------------------------------------------------------------------

Sequence SpaStage::handIndiOil() {
  // Arms the massage: the layer's box and isStop are released first, then the body that contacts
  // need, then the hint.
  level3& c = self();
  co_await wait(0.8f);
  oilLayer->require<BoxArea>().setEnabled(true);
  c.toolOf(*oilLayer).isStop = false;
  // A trigger reports contacts only where one side has a body; the layer itself never moves.
  if (!oilLayer->getComponent<platform::PhysicsBody>()) oilLayer->addComponent<platform::PhysicsBody>().gravityScale = 0;
  c.handIndi->setActive(true);
  // The same placement as handOverHead with a height of 0.6.
  c.handIndi->setPosition(c.headCollider->position() + Vec3{0, 0.6f, 0});
  c.handIndi->setEuler({0, 0, -16});
  c.MaskCounter = 0;
}

// One massage report: the fill moves on, then the looks are drawn from the slider. At a slider
// value of 0.25 the drops stand at alpha 0.75.
void SpaStage::oilRubWithHand() {
  level3& c = self();
  ++c.MaskCounter;  // counted, but the easing fill decides
  c.startIfQuiet(*c.rubSound);
  const bool done = c.easingFill();
  const float v = c.statusSlider->value();
  for (int i = 0; i < oilDrops->childCount(); ++i) {
    GameObject& drop = oilDrops->child(i);
    c.setAlpha(drop, 1 - v);
    // The shrinking is per report, not tied to the slider: 100 reports take 0.1 off each drop's x
    // and y scale, so the final size depends on how many reports the fill needs.
    const Vec3 s = drop.localScale();
    drop.setLocalScale({s.x - 0.001f, s.y - 0.001f, s.z});
  }
  // damageHair belongs to the stage "damagedHair", which only "level3" uses, so it is touched
  // behind this check. The layer's growth, 0.006 per report, is bound to the same scene.
  if (c.inScene(names::level3)) {
    c.setAlpha(*damageHair, 1 - v);
    const Vec3 s = oilLayer->localScale();
    oilLayer->setLocalScale({s.x + 0.006f, s.y + 0.006f, s.z});
  }
  // The layer shows up, then soaks in: faint again by the time the massage completes.
  c.setAlpha(*oilLayer, c.fillValue < 0.5f ? v : 1 - v);
  if (!done) return;
  c.headCollider->require<BoxArea>().setEnabled(false);
  oilLayer->require<BoxArea>().setEnabled(false);
  // The finger is usually still down here. With isStop set, onRelease returns before the row,
  // which would otherwise bring the hand back after the step has ended.
  c.toolOf(*oilLayer).isStop = true;
  oilLayer->setActive(false);
  c.tweens().fadeTo(*oilLayer, 0, {.time = 0.5f});
  // The layer has no way home to fly, so endStep is not used and the slider, burst, sound and rays
  // are dealt with here.
  c.resetSlider();
  if (c.inScene(names::level3)) c.setAlpha(*damageHair, 0);
  dropsAlpha(0);
  c.burst();
  c.completion->play();
  c.rubSound->stop();
  c.parkRays();
  c.next(spaSteps::massage);
}

// ---- Steamer ------------------------------------------------------------------------------------

Sequence SpaStage::steamerIndi() {
  // The steamer becomes pressable only after 1.8 s. The 0.8 s wait outlasts the 0.4 s slide, so
  // the hand is placed from the steamer's resting position.
  level3& c = self();
  co_await wait(1);
  c.tweens().moveTo(*steamer, {-5.66f, 2.27f, 0}, quick());
  co_await wait(0.8f);
  c.handIndi->setActive(true);
  c.handIndi->setEuler({0, 0, 0});
  c.handIndi->setPosition(steamer->position() + Vec3{-0.5f, 0.5f, 0});
  steamer->require<BoxArea>().setEnabled(true);
  c.toolOf(*steamer).isStop = false;
}

// Only sets the state: the per-frame routine fills while isSteamerWorking is true. The shake loops
// without end, so both the release and steamerDone have to stop it.
void SpaStage::steamerWorkingFun() {
  level3& c = self();
  c.handIndi->setActive(false);
  c.isSteamerWorking = true;
  steamerSound->play();
  steamerParticle->play();
  c.tweens().shakePosition(*steamer, {0, 0.01f, 0}, {.time = 0.3f, .loop = LoopType::loop});
}

// The slider is not reset here; letting go only ends the hold and brings the hint back.
void SpaStage::steamerWorkingStopFun() {
  level3& c = self();
  c.isSteamerWorking = false;
  steamerParticle->stop();
  steamerSound->stop();
  c.handIndi->setActive(true);
  c.tweens().stop(*steamer);
}

Sequence SpaStage::steamerDone() {
  level3& c = self();
  // Cleared first, so the per-frame routine does not start this a second time.
  c.isSteamerWorking = false;
  // The endless shake must end before the move below, which drives the same position.
  c.tweens().stop(*steamer);
  // The hold fill works on the slider alone: fillValue stays as it is.
  c.statusSlider->setValue(0);
  c.statusSlider->gameObject().setActive(false);
  steamer->require<BoxArea>().setEnabled(false);
  // As with the oil layer, this keeps a later release from running its row, which would show the
  // hand again.
  c.toolOf(*steamer).isStop = true;
  c.burst();
  c.completion->play();
  c.handIndi->setActive(false);
  steamerSound->stop();
  steamerParticle->stop();
  c.tweens().moveTo(*steamer, {-5.66f, 11.97f, 0}, quick());  // up and out of view
  // Longer than the 0.4 s exit, so the steamer is out of view before the route starts the next
  // step.
  co_await wait(1.5f);
  c.next(spaSteps::steamer);
}
