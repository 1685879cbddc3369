// The sponge wash (sponge.h): the sponge scrubs foam on patch by patch, the shower rinses it off.
#include "Scripts/level3/sponge.h"

#include "Scripts/SoundsManagerr.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;
using platform::CircleArea;

namespace {
// Every masked patch: shown, its mask and trigger as asked.
void setPatches(GameObject& group, bool shown, bool mask, bool trigger) {
  // The three switches make the phases of the wash: mask off and trigger on before scrubbing, mask
  // on and trigger off once foamed, mask and trigger on before the rinse, all off at its end.
  for (int i = 0; i < group.childCount(); ++i) {
    GameObject& patch = group.child(i);
    patch.setActive(shown);
    patch.require<SpriteMask>().setEnabled(mask);
    patch.require<CircleArea>().setEnabled(trigger);
  }
}

// A touched patch: its mask as asked, its trigger off so that it counts once.
void touchPatch(GameObject& patch, bool mask) {
  patch.require<SpriteMask>().setEnabled(mask);
  patch.require<CircleArea>().setEnabled(false);
}

using Tool = level3DragTool;

const std::vector<ToolRow<Tool, level3>> kRows = {
    {.names = {"sponge"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 0.6f);
           // The sponge's trigger is on only between press and release, so patches are touched
           // only while it is held.
           t.armTrigger();
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           t.disarm();
           c.rubSound->stop();
         },
     .targets = {"headCollider"}},
};

// The sponge's side is matched by name, the patch by its tag, so one row serves all patches; the
// patch met is passed on because spongeRub has to know which one to uncover.
const std::vector<ContactRow<Tool, level3>> kContacts = {
    {.self = "spongeCollider", .otherTag = "mask", .touch = [](Tool&, level3& c, GameObject& o) { c.spongeRub(&o); }},
};
}  // namespace

void SpongeStage::describe(ClassBuilder<level3>& c) {
  c.stage("sponge");
  FL_FIELDS(c, sponge, shampooDrops);
  FL_SEQUENCES(c, spongeBlink, showerBlink2);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

void SpongeStage::bubblesAt(GameObject& patch) {
  level3& c = self();
  // One effect serves all patches: it moves to the patch touched last.
  c.bubbles->play();
  c.bubbles->gameObject().setPosition(patch.position());
}

void SpongeStage::alphaOfChildren(GameObject& parent, float alpha) {
  for (int i = 0; i < parent.childCount(); ++i) self().setAlpha(parent.child(i), alpha);
}

Sequence SpongeStage::spongeBlink() {
  level3& c = self();
  co_await wait(0.1f);
  c.foam->child(0).setActive(true);
  setPatches(c.foam->child(1), true, false, true);
  // The sponge comes in on the shampoo's holder, not on one of its own.
  c.armTool(*sponge, c.holderOf(*c.shampoo));
}

// Called with the patch just met. The shampoo drops fade as the foam grows: at a slider value of
// 0.25 they stand at alpha 0.75.
void SpongeStage::spongeRub(Obj collision) {
  level3& c = self();
  c.startIfQuiet(*c.rubSound);
  bubblesAt(*collision);
  touchPatch(*collision, true);
  const bool done = c.patchFill(c.foam->child(1));
  alphaOfChildren(*shampooDrops, 1 - c.statusSlider->value());
  if (!done) return;
  sponge->child(0).require<platform::TriggerArea>().setEnabled(false);
  // Masks on for all patches, so the foam is complete even where one was missed. The triggers stay
  // off until showerBlink2 turns them on for the rinse.
  setPatches(c.foam->child(1), true, true, false);
  // The whole skin comes clean, also where no patch lay.
  alphaOfChildren(*c.dust, 0);
  alphaOfChildren(*shampooDrops, 0);
  // Unlike the two other endings below, this one leaves the rays unparked.
  c.endStep({.tool = sponge, .backTime = 0.4f, .backEase = EaseType::easeInCubic, .park = false});
  SoundsManagerr::Instance()->speakingSound();
  c.bubbles->stop();
  c.rubSound->stop();
  c.next(spongeSteps::sponge);
}

Sequence SpongeStage::showerBlink2() {
  level3& c = self();
  // With isMaskTurn the table's slide takes 1.8 s and the waits add up to 0.8 + 1 = 1.8 s, so the
  // shower is armed as the slide ends; without it only the 1 s passes.
  if (c.isMaskTurn) {
    c.tweens().moveTo(*c.group1, c.tablePos->position(), {.time = 1.8f, .ease = EaseType::easeInCubic});
    co_await wait(0.8f);
  }
  co_await wait(1);
  c.armTool(*c.shower2, c.holderOf(*c.shower2));
  // The masks stay on, since the foam is what gets rinsed; the triggers must come back on, because
  // the sponge step left them off.
  setPatches(c.foam->child(1), true, true, true);
}

// The mirror of spongeRub: a touched patch loses its mask, and the water drops come in with the
// slider instead of fading.
void SpongeStage::showerApply2(Obj collision) {
  level3& c = self();
  c.startIfQuiet(*c.showerSound);
  c.shower2->child(1).require<ParticleEffect>().play();
  bubblesAt(*collision);
  touchPatch(*collision, false);
  // One patch may stay: the rinse ends one patch short and then clears them all.
  const bool done = c.patchFill(c.foam->child(1), 1);
  c.setAlpha(*c.waterDrops, c.statusSlider->value());
  if (!done) return;
  c.shower2->child(0).require<platform::TriggerArea>().setEnabled(false);
  // Also removes whatever patch the shower did not reach.
  setPatches(c.foam->child(1), false, false, false);
  c.setAlpha(*c.waterDrops, 255);
  c.shower2->setLocalScale({1, 1, 1});
  c.foam->setActive(false);
  // Hiding the parent does not clear the child's own flag, so child 0 is switched off itself;
  // spongeBlink switches it on again.
  c.foam->child(0).setActive(false);
  c.shower2->child(1).require<ParticleEffect>().stop();
  c.endStep({.tool = c.shower2, .backTime = 0.4f, .backEase = EaseType::easeInCubic, .hideEyes = true});
  c.bubbles->stop();
  c.showerSound->stop();
  c.next(spongeSteps::rinse);
}

// The scrubbing pass done with the shampoo bottle: the same patches and fill as spongeRub, but the
// bottle's trigger is child 1, with the drip effect at child 0 and the animation at child 2.
void SpongeStage::shampooApplyOld(Obj collision) {
  level3& c = self();
  if (!c.dropSound->isPlaying()) {
    c.dropSound->play();
    // Shown together with the start of the sound; the rinse hides it again through hideEyes.
    c.eyeBlink2->setActive(true);
  }
  c.shampoo->child(0).require<ParticleEffect>().play();
  c.playFirstClip(c.shampoo->child(2));
  bubblesAt(*collision);
  touchPatch(*collision, true);
  const bool done = c.patchFill(c.foam->child(1));
  if (!done) return;
  c.shampoo->child(1).require<BoxArea>().setEnabled(false);
  setPatches(c.foam->child(1), true, true, false);
  c.shampoo->setLocalScale({1, 1, 1});
  c.endStep({.tool = c.shampoo, .backTime = 0.4f, .backEase = EaseType::easeInCubic});
  c.bubbles->stop();
  c.rubSound->stop();
  c.shampoo->child(0).require<ParticleEffect>().stop();
  c.shampoo->child(2).require<platform::Animation>().stop();
  // A step of its own, so the route can tell this ending from the sponge's.
  c.next(spongeSteps::oldShampoo);
}
