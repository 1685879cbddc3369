// The sponge wash: round patches whose sprite masks show the foam. The sponge scrubs foam on patch
// by patch, the shower rinses it off one patch short of all, and the chain joins the bath at the
// towel or the dryer. No scene of this build starts it; a scene that uses it starts spongeBlink.
// foam's child 0 is the foam look, its child 1 the masked patches (tag "mask", circle trigger,
// sprite mask).
#include "Scripts/SoundsManagerr.h"
#include "Scripts/SceneNames.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;
using platform::CircleArea;
namespace names = sceneNames;

namespace {
// Every masked patch: shown, its mask and trigger as asked.
void setPatches(GameObject& group, bool shown, bool mask, bool trigger) {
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
}  // namespace

void level3::bubblesAt(GameObject& patch) {
  bubbles->play();
  bubbles->gameObject().setPosition(patch.position());
}

void level3::alphaOfChildren(GameObject& parent, float alpha) {
  for (int i = 0; i < parent.childCount(); ++i) setAlpha(parent.child(i), alpha);
}

Sequence level3::spongeBlink() {
  co_await wait(0.1f);
  foam->child(0).setActive(true);
  setPatches(foam->child(1), true, false, true);
  armTool(*sponge, holderOf(*shampoo));
}

void level3::spongeRub(Obj collision) {
  startIfQuiet(*rubSound);
  bubblesAt(*collision);
  touchPatch(*collision, true);
  const bool done = patchFill(foam->child(1));
  alphaOfChildren(*shampooDrops, 1 - statusSlider->value());
  if (!done) return;
  sponge->child(0).require<platform::TriggerArea>().setEnabled(false);
  setPatches(foam->child(1), true, true, false);
  // The whole skin comes clean, also where no patch lay.
  alphaOfChildren(*dust, 0);
  alphaOfChildren(*shampooDrops, 0);
  endStep({.tool = sponge, .backTime = 0.4f, .backEase = EaseType::easeInCubic, .park = false});
  SoundsManagerr::Instance()->speakingSound();
  bubbles->stop();
  rubSound->stop();
  startSequence(&level3::showerBlink2);
}

Sequence level3::showerBlink2() {
  if (isMaskTurn) {
    tweens().moveTo(*group1, tablePos->position(), {.time = 1.8f, .ease = EaseType::easeInCubic});
    co_await wait(0.8f);
  }
  co_await wait(1);
  armTool(*shower2, holderOf(*shower2));
  setPatches(foam->child(1), true, true, true);
}

void level3::showerApply2(Obj collision) {
  startIfQuiet(*showerSound);
  shower2->child(1).require<ParticleEffect>().play();
  bubblesAt(*collision);
  touchPatch(*collision, false);
  // One patch may stay: the rinse ends one patch short and then clears them all.
  const bool done = patchFill(foam->child(1), 1);
  setAlpha(*waterDrops, statusSlider->value());
  if (!done) return;
  shower2->child(0).require<platform::TriggerArea>().setEnabled(false);
  setPatches(foam->child(1), false, false, false);
  setAlpha(*waterDrops, 255);
  shower2->setLocalScale({1, 1, 1});
  foam->setActive(false);
  foam->child(0).setActive(false);
  shower2->child(1).require<ParticleEffect>().stop();
  endStep({.tool = shower2, .backTime = 0.4f, .backEase = EaseType::easeInCubic, .hideEyes = true});
  bubbles->stop();
  showerSound->stop();
  const bool spa = inScene(names::level1) || inScene(names::level3);
  if ((spa && isMaskTurn) || isHairSpaTurn) startSequence(&level3::dryerBlink);
  else startSequence(&level3::towelBlink);
}

void level3::shampooApplyOld(Obj collision) {
  if (!dropSound->isPlaying()) {
    dropSound->play();
    eyeBlink2->setActive(true);
  }
  shampoo->child(0).require<ParticleEffect>().play();
  playFirstClip(shampoo->child(2));
  bubblesAt(*collision);
  touchPatch(*collision, true);
  const bool done = patchFill(foam->child(1));
  if (!done) return;
  shampoo->child(1).require<BoxArea>().setEnabled(false);
  setPatches(foam->child(1), true, true, false);
  shampoo->setLocalScale({1, 1, 1});
  endStep({.tool = shampoo, .backTime = 0.4f, .backEase = EaseType::easeInCubic});
  bubbles->stop();
  rubSound->stop();
  shampoo->child(0).require<ParticleEffect>().stop();
  shampoo->child(2).require<platform::Animation>().stop();
  startSequence(&level3::showerBlink2);
}
