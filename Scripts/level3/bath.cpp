// The bath: shampoo, soap, shower, towel, the face and hair masks, the hair-spa pass, the dryer,
// the skip button of the hand wash, and the rows of the bath's tools. The order of the steps is
// the care route's (routes.cpp).
#include "Scripts/level3/bath.h"

#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;
namespace names = sceneNames;

namespace {
// The opening moves of the props and the girl's hand.
TweenSetup slideIn(bool local = false) { return {.time = 0.5f, .ease = EaseType::easeInCubic, .local = local}; }

using Tool = level3DragTool;

// Press and release of the bath's tools.
const std::vector<ToolRow<Tool, level3>> kRows = {
    {.names = {"soap"},
     .press =
         [](Tool& t, level3& c) {
           c.eyeBlink2->setActive(true);
           t.handOverHead(c, 0.6f);
           // The box of child 0 comes on for the drag; soapRub turns it off once the last patch is
           // done.
           Tool::enableBox(t.gameObject().child(0), true);
           t.scaleTo(1.1f);
           t.pulse(false);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           t.disarm();
           // With the sound stopped, the next patch touched finds it silent, and patchTouched
           // starts the sound and the bubbles again.
           c.rubSound->stop();
           t.scaleTo(1);
         },
     .targets = {"eyeBlink2", "headCollider"}},
    {.names = {"shower2"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 0.6f);
           t.gameObject().child(0).setActive(true);
           t.gameObject().setLocalScale({1.1f, 1.1f, 1});
           t.pulse(false);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.gameObject().child(0).setActive(false);
           t.pulse(true);
           c.showerSound->stop();
           c.bubbles->stop();
           t.scaleTo(1);
         },
     .targets = {"headCollider", "showerSound", "bubbles"}},
    {.names = {"towel"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 0.6f);
           // While held, the towel is drawn by child 0 instead of its own sprite. Release swaps
           // them back, and so does towelRub when the step completes.
           t.gameObject().require<SpriteRenderer>().setEnabled(false);
           t.gameObject().child(0).require<SpriteRenderer>().setEnabled(true);
           // The head's box comes on for the drag and goes off at release, so a resting towel
           // makes no progress.
           Tool::enableBox(*c.headCollider, true);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.gameObject().require<SpriteRenderer>().setEnabled(true);
           t.gameObject().child(0).require<SpriteRenderer>().setEnabled(false);
           t.pulse(true);
           Tool::enableBox(*c.headCollider, false);
           c.eyeBlink2->setActive(false);
           c.rubSound->stop();
         },
     .targets = {"headCollider", "eyeBlink2"}},
    {.names = {"brushM"},
     .press =
         [](Tool& t, level3& c) {
           c.eyeBlink2->setActive(true);
           t.handOverHead(c, 0.6f);
           t.armTrigger();
           t.scaleTo(1.1f);
           // The brush works at 64 and rests at 114; maskApply sets the same 114 when the last
           // patch ends the step.
           t.turnTo(64);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           t.disarm();
           t.stopChildEffect(1);
           t.scaleTo(1);
           c.rubSound->stop();
           t.turnTo(114);
         },
     .targets = {"eyeBlink2", "headCollider"}},
    {.names = {"dryer"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 0.6f);
           t.pulse(false);
           Tool::enableBox(*c.headCollider, true);
           c.eyeBlink2->setActive(true);
           t.scaleTo(1.1f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.stopChildEffect(0);
           Tool::enableBox(*c.headCollider, false);
           c.dryerSound->stop();
           t.pulse(true);
           t.scaleTo(1);
           c.eyeBlink2->setActive(true);
           // Letting go before the hair is dry takes the drying look away; dryerRub shows it again
           // at the next contact. hairSpa is a field of "level1" and "level3", so the "level0"
           // branch must leave it alone.
           const std::string& scene = c.scenes().activeScene();
           if (scene == names::level1 || scene == names::level3) {
             c.hairDryer->setActive(false);
             c.hairSpa->setActive(true);
           } else if (scene == names::level0) {
             c.hairDryer->setActive(false);
           }
         },
     .targets = {"headCollider", "eyeBlink2", "dryerSound", "hairDryer"}},
    {.names = {"shampoo"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 0.6f);
           Tool::enableBox(t.gameObject().child(1), true);
           t.scaleTo(1.1f);
           t.pulse(false);
           // Tilted to 60 while held and back to 0 at release, or in shampooApply if the last
           // patch ends the step first.
           t.turnTo(60);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           Tool::enableBox(t.gameObject().child(1), false);
           t.stopChildEffect(0);
           c.dropSound->stop();
           c.bubbles->stop();
           t.scaleTo(0.35f);
           t.gameObject().child(2).require<platform::Animation>().stop();
           t.turnTo(0);
         },
     .targets = {"headCollider", "dropSound", "bubbles"}},
};

// What the bath's working areas do on the girl.
const std::vector<ContactRow<Tool, level3>> kContacts = {
    {.self = "soapCollider", .otherTag = "mask", .touch = [](Tool&, level3& c, GameObject& o) { c.soapRub(&o); }},
    {.self = "showerCollider2", .otherTag = "mask",
     .touch = [](Tool&, level3& c, GameObject& o) { c.showerRub2(&o); }},
    {.self = "brushMCollider", .otherTag = "mask", .touch = [](Tool&, level3& c, GameObject& o) { c.maskApply(&o); }},
    {.self = "shampooCollider", .otherTag = "mask",
     .touch = [](Tool&, level3& c, GameObject& o) { c.shampooApply(&o); }},
    {.self = "towel", .when = Touch::stay, .otherName = "headCollider",
     .touch = [](Tool&, level3& c, GameObject&) { c.towelRub(); }},
    {.self = "dryer", .when = Touch::stay, .otherName = "headCollider",
     .touch = [](Tool&, level3& c, GameObject&) { c.dryerRub(); }},
};
}  // namespace

void BathStage::describe(ClassBuilder<level3>& c) {
  c.stage("bath");
  FL_FIELDS(c, shampoo, shower2, towel, brushM, foam, foam2, waterDrops, bubbles, dropSound, showerSound);
  c.stage("dryer");
  FL_FIELDS(c, dryer, hairDryer, dryerSound);
  c.stage("hairSpaPass");
  FL_FIELDS(c, shampoo2, foam3, foam4, waterDrops2, headCollider2);
  c.stage("bathTable");
  FL_FIELDS(c, tablePos);
  c.stage("soap");
  FL_FIELDS(c, soap);
  c.stage("spaHair");
  FL_FIELDS(c, hairSpa);
  c.stage("handWash");
  FL_FIELDS(c, hand, dust, group2, circlesN, circlesN2, circlesN3);
  FL_OPS(c, towelRub, dryerRub, skip);
  FL_SEQUENCES(c, groupCome1, shampooBlink, soapBlink, showerCome2, towelBlink, brushMBlink, hairSpaWorking,
               dryerBlink);
  // These rows join the table that all level3DragTool objects share, so a name used here must not
  // clash with another stage's tool.
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

GameObject& BathStage::brushHolder() {
  level3& c = self();
  return c.holderOf(c.holderOf(*brushM));
}

// The sound doubles as the "already started" flag. While it plays, further patches only count and
// show their look; once it has run out or a release row has stopped it, the next patch starts
// sound, bubbles and, where asked, closed eyes again.
bool BathStage::patchTouched(GameObject& patch, SoundSource& sound, bool firstChild, bool closeEyes) {
  level3& c = self();
  if (!sound.isPlaying()) {
    sound.play();
    if (closeEyes) c.eyeBlink2->setActive(true);
    bubbles->play();
  }
  // The result is kept rather than returned at once, so that the last patch is still revealed
  // before the caller ends the step.
  const bool done = c.patchFill(foam->child(0));
  c.revealPatch(patch, firstChild);
  return done;
}

void BathStage::patchStepDone(SoundSource& sound, const StepEnd& end) {
  self().endStep(end);
  bubbles->stop();
  sound.stop();
}

// ---- Opening ------------------------------------------------------------------------------------

void BathStage::handAndPropsIn() {
  // Starts the moves and returns without waiting: hand and props need 0.5 s to arrive, while the
  // rotation has time 0 and takes no time. Both groupCome1 and skip use it, so a change here shows
  // in both.
  level3& c = self();
  c.tweens().moveTo(*hand, {-6.21f, 0.84f, 0}, slideIn(true));
  c.tweens().scaleTo(*hand, {1, 1, 1}, slideIn());
  c.tweens().rotateTo(*hand, {0, 0, 0}, {.time = 0});
  c.tweens().moveTo(*c.group1, {0, 0, 0}, slideIn(true));
}

// Only "level0" and "level5" are opened here; in another scene it waits and does nothing. In
// "level0" the table starts sliding at 0.1 s and arrives at 0.6 s, just when the 0.5 s wait at the
// start of shampooBlink ends.
Sequence BathStage::groupCome1() {
  level3& c = self();
  co_await wait(0.1f);
  if (c.inScene(names::level0)) {
    c.tweens().moveTo(*c.group1, tablePos->position(), slideIn());
    c.startSequence(&level3::shampooBlink);
  } else if (c.inScene(names::level5)) {
    handAndPropsIn();
    co_await wait(0.2f);
    c.startSequence(&level3::shampooBlink);
  }
}

// ---- Shampoo ------------------------------------------------------------------------------------

Sequence BathStage::shampooBlink() {
  // Runs for the first wash and again for the hair-spa pass, and reads shampoo and foam afresh
  // each time. The patches come on only after the bottle has arrived, and arming comes last so
  // that it cannot be used earlier.
  level3& c = self();
  co_await wait(0.5f);
  co_await c.bringTool({.in = &c.holderOf(*shampoo), .settle = 0.4f});
  foam->setActive(true);
  foam->child(0).setActive(true);
  c.armTool(*shampoo, c.holderOf(*shampoo));
}

void BathStage::shampooApply(Obj collision) {
  level3& c = self();
  const bool done = patchTouched(*collision, *dropSound, false, true);
  shampoo->child(0).require<ParticleEffect>().play();
  c.playFirstClip(shampoo->child(2));
  if (!done) return;
  // From here the bottle is put back to its resting state: no working box, no tilt, no effect and
  // no clip. The step can end while the bottle is still held, so this does not wait for the
  // release row.
  shampoo->child(1).require<BoxArea>().setEnabled(false);
  shampoo->setLocalEuler({0, 0, 0});
  patchStepDone(*dropSound, {.tool = shampoo});
  shampoo->child(0).require<ParticleEffect>().stop();
  shampoo->child(2).require<platform::Animation>().stop();
  c.next(bathSteps::shampoo);
}

// ---- Soap (a first step some scenes start themselves) -------------------------------------------

Sequence BathStage::soapBlink() {
  level3& c = self();
  co_await wait(0.1f);
  foam->child(0).setActive(true);
  c.armTool(*soap, c.holderOf(*soap));
}

void BathStage::soapRub(Obj collision) {
  // No closed eyes are asked for, because the soap's press row has already shown eyeBlink2.
  const bool done = patchTouched(*collision, *self().rubSound);
  if (!done) return;
  soap->child(0).require<BoxArea>().setEnabled(false);
  patchStepDone(*self().rubSound, {.tool = soap});
  self().next(bathSteps::soap);
}

// ---- Shower -------------------------------------------------------------------------------------

Sequence BathStage::showerCome2() {
  level3& c = self();
  co_await wait(1);
  // isMaskTurn is set by brushMBlink, so when the shower follows the mask, the brush's holder is
  // moved as well as the shampoo's.
  if (c.isMaskTurn) c.slideHolder(brushHolder(), false);
  co_await c.bringTool({.out = &c.holderOf(*shampoo), .in = &c.holderOf(*shower2), .settle = 0.5f});
  c.armTool(*shower2, c.holderOf(*shower2));
  foam->setActive(true);
  GameObject& patches = foam->child(0);
  patches.setActive(true);
  // A touched patch now shrinks away instead of growing.
  for (int i = 0; i < patches.childCount(); ++i) {
    GameObject& patch = patches.child(i);
    // The boxes are switched on again because this step reuses the patches of the step before it.
    patch.require<BoxArea>().setEnabled(true);
    auto& shrink = patch.require<ScaleHelper2>();
    // Kept off while its target is rewritten, so that a patch does not begin to shrink before the
    // water touches it.
    shrink.setEnabled(false);
    shrink.FinalScale = {0, 0, 0};
    shrink.easeType = EaseType::easeInSine;
    shrink.time = 0.8f;
  }
}

void BathStage::showerRub2(Obj collision) {
  level3& c = self();
  const bool done = patchTouched(*collision, *showerSound);
  // The wet look grows with the progress and, in "level5", the dirt fades by the same amount: at a
  // slider value of 0.25 the drops have alpha 0.25 and the dust 0.75. Only "level5" has dust,
  // hence the scene check.
  c.setAlpha(*waterDrops, c.statusSlider->value());
  if (c.inScene(names::level5)) c.setAlpha(*dust, 1 - c.statusSlider->value());
  if (!done) return;
  shower2->child(0).setActive(false);
  foam->setActive(false);
  if (c.inScene(names::level5)) c.setAlpha(*dust, 0);
  c.setAlpha(*waterDrops, 255);
  patchStepDone(*showerSound, {.tool = shower2, .hideEyes = true, .expression = true});
  c.next(bathSteps::shower);
}

// ---- Towel --------------------------------------------------------------------------------------

Sequence BathStage::towelBlink() {
  level3& c = self();
  co_await c.bringTool({.out = &c.holderOf(*shower2), .in = &c.holderOf(*towel), .opening = 1, .settle = 0.5f});
  c.armTool(*towel, c.holderOf(*towel));
}

// Called by a stay contact, so progress comes from time spent rubbing and not from single patches.
// The drops fade as the slider fills: at 0.75 they have alpha 0.25.
void BathStage::towelRub() {
  level3& c = self();
  ++c.MaskCounter;  // counted, but the easing fill decides
  c.startIfQuiet(*c.rubSound);
  const bool done = c.easingFill();
  c.setAlpha(*waterDrops, 1 - c.statusSlider->value());
  if (!done) return;
  // The stay contact would go on calling this while the towel lies on the head, so the head's box
  // goes off before the step is ended.
  c.headCollider->require<BoxArea>().setEnabled(false);
  // The pulse stops before the scale is set to 1 below; left on, it could change the scale again.
  towel->require<ScaleHelper2>().setEnabled(false);
  c.setAlpha(*waterDrops, 0);
  towel->require<SpriteRenderer>().setEnabled(true);
  towel->child(0).require<SpriteRenderer>().setEnabled(false);
  towel->setLocalScale({1, 1, 1});
  c.endStep({.tool = towel, .backTime = 0.4f, .backEase = EaseType::easeInCubic, .hideEyes = true,
             .expression = true});
  c.rubSound->stop();
  c.next(bathSteps::towel);
}

// ---- Mask brush ---------------------------------------------------------------------------------

Sequence BathStage::brushMBlink() {
  // Each scene makes room for the brush in its own way, and a scene not listed goes straight on to
  // arming after 0.8 s. The patches and the brush come on only after that move.
  level3& c = self();
  co_await wait(0.8f);
  if (c.inScene(names::level0)) {
    co_await c.bringTool({.out = &c.holderOf(*towel), .in = &brushHolder(), .opening = 1, .settle = 0.5f});
  } else if (c.inScene(names::level1) || c.inScene(names::level3)) {
    // The slide takes 1.8 s but the wait is 1.5 s, so the brush is armed about 0.3 s before the
    // table stands still.
    c.tweens().moveTo(*c.group1, {-6.58f, 0, 0}, {.time = 1.8f, .ease = EaseType::easeInCubic, .local = true});
    co_await wait(1.5f);
  } else if (c.inScene(names::level5)) {
    co_await c.bringTool({.out = &c.holderOf(*towel), .in = &brushHolder(), .opening = 0.5f, .settle = 0.5f});
  }
  foam->setActive(true);
  foam->child(0).setActive(true);
  // In "level5" the brush is armed with its direct parent, although it is the outer holder from
  // brushHolder that slides in.
  c.armTool(*brushM, c.inScene(names::level5) ? c.holderOf(*brushM) : brushHolder());
  // Read by showerCome2, which then also moves the brush's holder.
  c.isMaskTurn = true;
}

void BathStage::maskApply(Obj collision) {
  // The mask patches pass firstChild to revealPatch, which the other patch steps leave false. The
  // eyes were already closed by the brush's press row.
  const bool done = patchTouched(*collision, *self().rubSound, true);
  if (!done) return;
  brushM->child(0).require<BoxArea>().setEnabled(false);
  brushM->setLocalEuler({0, 0, 114});
  patchStepDone(*self().rubSound, {.tool = brushM});
  self().next(bathSteps::mask);
}

// ---- Hair spa -----------------------------------------------------------------------------------

Sequence BathStage::hairSpaWorking() {
  // Starts the second pass by pointing the shared fields at the hair's own objects, so that the
  // shampoo, shower and towel methods work on them unchanged. The shower and towel tools
  // themselves are used again. Nothing here points the fields back, so code that runs later also
  // gets the second set.
  level3& c = self();
  co_await wait(1);
  c.slideHolder(c.holderOf(*towel), false);
  co_await wait(0.5f);
  // The old patches must be hidden before foam is reassigned, since afterwards foam no longer
  // leads to them.
  foam->setActive(false);
  foam = foam3;
  shampoo = shampoo2;
  waterDrops = waterDrops2;
  // The tool rows read headCollider from the controller at each press, so the towel and the dryer
  // switch to the new head area too.
  c.headCollider = headCollider2;
  c.isHairSpaTurn = true;
  // Started last, because shampooBlink must find the fields already changed.
  c.startSequence(&level3::shampooBlink);
}

// ---- Dryer --------------------------------------------------------------------------------------

Sequence BathStage::dryerBlink() {
  level3& c = self();
  co_await wait(1);
  if (c.inScene(names::level0)) {
    co_await c.bringTool({.out = &c.holderOf(*shower2), .in = &c.holderOf(*dryer), .opening = 1, .settle = 0.5f});
  } else if (c.inScene(names::level1) || c.inScene(names::level3)) {
    c.tweens().moveTo(*c.group1, {-6.58f, 0, 0}, {.time = 1.8f, .ease = EaseType::easeInCubic, .local = true});
    co_await wait(1.5f);
  }
  c.armTool(*dryer, c.holderOf(*dryer));
}

// Runs for as long as the dryer stays on the head, so everything before the done check has to bear
// being repeated: the sound starts only if quiet, the looks are simply set again, and the air
// starts only if it is not playing.
void BathStage::dryerRub() {
  level3& c = self();
  c.startIfQuiet(*dryerSound);
  const bool spa = c.inScene(names::level1) || c.inScene(names::level3);
  if (spa) {
    hairDryer->setActive(true);
    // In "level3" hairSpa stays visible under the drying look; only "level1" hides it.
    if (c.inScene(names::level1)) hairSpa->setActive(false);
  } else if (c.inScene(names::level0)) {
    hairDryer->setActive(true);
  }
  const bool done = c.easingFill();
  // The air keeps blowing: restarting it on every physics step would only restart its first puff.
  auto& air = dryer->child(0).require<ParticleEffect>();
  if (!air.isPlaying()) air.play();
  c.setAlpha(*waterDrops, 1 - c.statusSlider->value());
  if (!done) return;
  // As with the towel, the head's box goes off first to end the stay contact, and the pulse goes
  // off before the scale is reset.
  c.headCollider->require<BoxArea>().setEnabled(false);
  dryer->require<ScaleHelper2>().setEnabled(false);
  dryer->setLocalScale({1, 1, 1});
  c.setAlpha(*waterDrops, 0);
  c.endStep({.tool = dryer, .backTime = 0.1f, .backEase = EaseType::easeInCubic, .hideEyes = true,
             .expression = true});
  dryerSound->stop();
  // The spa scenes finish on the hairSpa look, while in "level0" the drying look stays on.
  if (spa) {
    hairDryer->setActive(false);
    hairSpa->setActive(true);
  }
  air.stop();
  c.next(bathSteps::dryer);
}

// ---- Skip ("level5") ----------------------------------------------------------------------------

void BathStage::skip() {
  level3& c = self();
  // Straight to the decoration: a wash or cut step still under way must not carry on into it
  // (a cut's tray would bring the hand back to the cutting pose), nor leave her eyes closed.
  c.stopAllSequences();
  c.eyeBlink2->setActive(false);
  dust->setActive(false);
  c.group1->setActive(false);
  group2->setActive(false);
  // Each nail needs at least two children, as both are hidden by index.
  for (auto& nail : c.nails) {
    nail->child(0).setActive(false);
    nail->child(1).setActive(false);
  }
  c.parkRays();
  // Both patch sets are hidden, because the skip can come at any point of the wash.
  foam->setActive(false);
  foam2->setActive(false);
  bubbles->stop();
  waterDrops->setActive(false);
  c.headCollider->setActive(false);
  circlesN->setActive(false);
  circlesN2->setActive(false);
  circlesN3->setActive(false);
  c.resetSlider();
  handAndPropsIn();
  // Must come after stopAllSequences, which would otherwise stop this sequence with the rest.
  c.startSequence(&level3::circleAppear3);
}
