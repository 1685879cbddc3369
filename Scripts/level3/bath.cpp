// The bath: shampoo, soap, shower, towel, the face and hair masks, the hair-spa pass, the dryer,
// and the skip button of the hand wash. The scene's name and the flags isMaskTurn and
// isHairSpaTurn choose which step follows which; in "level0":
//   shampoo -> shower -> towel -> face mask -> shower -> towel -> hair spa (second shampoo)
//   -> shower -> towel -> hair mask -> shower -> dryer -> level complete.
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;
namespace names = sceneNames;

namespace {
// The opening moves of the props and the girl's hand.
TweenSetup slideIn(bool local = false) { return {.time = 0.5f, .ease = EaseType::easeInCubic, .local = local}; }
}  // namespace

// ---- Opening ------------------------------------------------------------------------------------

void level3::handAndPropsIn() {
  tweens().moveTo(*hand, {-6.21f, 0.84f, 0}, slideIn(true));
  tweens().scaleTo(*hand, {1, 1, 1}, slideIn());
  tweens().rotateTo(*hand, {0, 0, 0}, {.time = 0});
  tweens().moveTo(*group1, {0, 0, 0}, slideIn(true));
}

Sequence level3::groupCome1() {
  co_await wait(0.1f);
  if (inScene(names::level0)) {
    tweens().moveTo(*group1, tablePos->position(), slideIn());
    startSequence(&level3::shampooBlink);
  } else if (inScene(names::level5)) {
    handAndPropsIn();
    co_await wait(0.2f);
    startSequence(&level3::shampooBlink);
  }
}

// ---- Shampoo ------------------------------------------------------------------------------------

Sequence level3::shampooBlink() {
  co_await wait(0.5f);
  co_await bringTool(nullptr, &holderOf(*shampoo), 0, 0.4f);
  foam->setActive(true);
  foam->child(0).setActive(true);
  armTool(*shampoo, holderOf(*shampoo));
}

void level3::shampooApply(Obj collision) {
  if (!dropSound->isPlaying()) {
    dropSound->play();
    eyeBlink2->setActive(true);
    bubbles->play();
  }
  shampoo->child(0).require<ParticleEffect>().play();
  playFirstClip(shampoo->child(2));
  const bool done = patchFill(foam->child(0));
  revealPatch(*collision, false);
  if (!done) return;
  shampoo->child(1).require<BoxArea>().setEnabled(false);
  shampoo->setLocalEuler({0, 0, 0});
  endStep({.tool = shampoo});
  bubbles->stop();
  dropSound->stop();
  shampoo->child(0).require<ParticleEffect>().stop();
  shampoo->child(2).require<platform::Animation>().stop();
  startSequence(&level3::showerCome2);
}

// ---- Soap (a first step some scenes start themselves) -------------------------------------------

Sequence level3::soapBlink() {
  co_await wait(0.1f);
  foam->child(0).setActive(true);
  armTool(*soap, holderOf(*soap));
}

void level3::soapRub(Obj collision) {
  if (!rubSound->isPlaying()) {
    rubSound->play();
    bubbles->play();
  }
  const bool done = patchFill(foam->child(0));
  revealPatch(*collision, false);
  if (!done) return;
  soap->child(0).require<BoxArea>().setEnabled(false);
  endStep({.tool = soap});
  bubbles->stop();
  rubSound->stop();
  startSequence(&level3::showerCome2);
}

// ---- Shower -------------------------------------------------------------------------------------

Sequence level3::showerCome2() {
  co_await wait(1);
  if (isMaskTurn) slideHolder(brushHolder(), false);
  co_await bringTool(&holderOf(*shampoo), &holderOf(*shower2), 0, 0.5f);
  armTool(*shower2, holderOf(*shower2));
  foam->setActive(true);
  GameObject& patches = foam->child(0);
  patches.setActive(true);
  // A touched patch now shrinks away instead of growing.
  for (int i = 0; i < patches.childCount(); ++i) {
    GameObject& patch = patches.child(i);
    patch.require<BoxArea>().setEnabled(true);
    auto& shrink = patch.require<ScaleHelper2>();
    shrink.setEnabled(false);
    shrink.FinalScale = {0, 0, 0};
    shrink.easeType = EaseType::easeInSine;
    shrink.time = 0.8f;
  }
}

void level3::showerRub2(Obj collision) {
  if (!showerSound->isPlaying()) {
    showerSound->play();
    bubbles->play();
  }
  const bool done = patchFill(foam->child(0));
  setAlpha(*waterDrops, statusSlider->value());
  if (inScene(names::level5)) setAlpha(*dust, 1 - statusSlider->value());
  revealPatch(*collision, false);
  if (!done) return;
  shower2->child(0).setActive(false);
  foam->setActive(false);
  if (inScene(names::level5)) setAlpha(*dust, 0);
  setAlpha(*waterDrops, 255);
  endStep({.tool = shower2, .hideEyes = true, .expression = true});
  showerSound->stop();
  bubbles->stop();
  if (inScene(names::level0)) {
    if (isHairSpaTurn && isMaskTurn) startSequence(&level3::dryerBlink);
    else startSequence(&level3::towelBlink);
  } else if (isMaskTurn && !inScene(names::level5)) {
    isMaskTurn = false;
    startSequence(&level3::dryerBlink);
  } else {
    startSequence(&level3::towelBlink);
  }
}

// ---- Towel --------------------------------------------------------------------------------------

Sequence level3::towelBlink() {
  co_await bringTool(&holderOf(*shower2), &holderOf(*towel), 1, 0.5f);
  armTool(*towel, holderOf(*towel));
}

void level3::towelRub() {
  ++MaskCounter;  // counted, but the easing fill decides
  startIfQuiet(*rubSound);
  const bool done = easingFill();
  setAlpha(*waterDrops, 1 - statusSlider->value());
  if (!done) return;
  headCollider->require<BoxArea>().setEnabled(false);
  towel->require<ScaleHelper2>().setEnabled(false);
  setAlpha(*waterDrops, 0);
  towel->require<SpriteRenderer>().setEnabled(true);
  towel->child(0).require<SpriteRenderer>().setEnabled(false);
  towel->setLocalScale({1, 1, 1});
  endStep({.tool = towel, .backTime = 0.4f, .backEase = EaseType::easeInCubic, .hideEyes = true,
           .expression = true});
  rubSound->stop();
  if (inScene(names::level0)) {
    if (isHairSpaTurn) {
      foam = foam4;
      startSequence(&level3::brushMBlink);
    } else if (isMaskTurn) {
      isMaskTurn = false;
      startSequence(&level3::hairSpaWorking);
    } else {
      foam = foam2;
      startSequence(&level3::brushMBlink);
    }
  } else if (inScene(names::level5)) {
    if (isMaskTurn) {
      towel->setActive(false);
      startSequence("nailCuttingWorking");
    } else {
      foam = foam2;
      startSequence(&level3::brushMBlink);
    }
  } else {
    startSequence(&level3::brushMBlink);
  }
}

// ---- Mask brush ---------------------------------------------------------------------------------

Sequence level3::brushMBlink() {
  co_await wait(0.8f);
  if (inScene(names::level0)) {
    co_await bringTool(&holderOf(*towel), &brushHolder(), 1, 0.5f);
  } else if (inScene(names::level1) || inScene(names::level3)) {
    tweens().moveTo(*group1, {-6.58f, 0, 0}, {.time = 1.8f, .ease = EaseType::easeInCubic, .local = true});
    co_await wait(1.5f);
  } else if (inScene(names::level5)) {
    co_await bringTool(&holderOf(*towel), &brushHolder(), 0.5f, 0.5f);
  }
  foam->setActive(true);
  foam->child(0).setActive(true);
  armTool(*brushM, inScene(names::level5) ? holderOf(*brushM) : brushHolder());
  isMaskTurn = true;
}

void level3::maskApply(Obj collision) {
  if (!rubSound->isPlaying()) {
    rubSound->play();
    bubbles->play();
  }
  const bool done = patchFill(foam->child(0));
  revealPatch(*collision, true);
  if (!done) return;
  brushM->child(0).require<BoxArea>().setEnabled(false);
  brushM->setLocalEuler({0, 0, 114});
  endStep({.tool = brushM});
  bubbles->stop();
  rubSound->stop();
  // The mask stays on until the shower washes it off.
  startSequence(&level3::showerCome2);
}

// ---- Hair spa -----------------------------------------------------------------------------------

Sequence level3::hairSpaWorking() {
  co_await wait(1);
  slideHolder(holderOf(*towel), false);
  co_await wait(0.5f);
  foam->setActive(false);
  foam = foam3;
  shampoo = shampoo2;
  waterDrops = waterDrops2;
  headCollider = headCollider2;
  isHairSpaTurn = true;
  startSequence(&level3::shampooBlink);
}

// ---- Dryer --------------------------------------------------------------------------------------

Sequence level3::dryerBlink() {
  co_await wait(1);
  if (inScene(names::level0)) {
    co_await bringTool(&holderOf(*shower2), &holderOf(*dryer), 1, 0.5f);
  } else if (inScene(names::level1) || inScene(names::level3)) {
    tweens().moveTo(*group1, {-6.58f, 0, 0}, {.time = 1.8f, .ease = EaseType::easeInCubic, .local = true});
    co_await wait(1.5f);
  }
  armTool(*dryer, holderOf(*dryer));
}

void level3::dryerRub() {
  startIfQuiet(*dryerSound);
  const bool spa = inScene(names::level1) || inScene(names::level3);
  if (spa) {
    hairDryer->setActive(true);
    if (inScene(names::level1)) hairSpa->setActive(false);
  } else if (inScene(names::level0)) {
    hairDryer->setActive(true);
  }
  const bool done = easingFill();
  // The air keeps blowing: restarting it on every physics step would only restart its first puff.
  auto& air = dryer->child(0).require<ParticleEffect>();
  if (!air.isPlaying()) air.play();
  setAlpha(*waterDrops, 1 - statusSlider->value());
  if (!done) return;
  headCollider->require<BoxArea>().setEnabled(false);
  dryer->require<ScaleHelper2>().setEnabled(false);
  dryer->setLocalScale({1, 1, 1});
  setAlpha(*waterDrops, 0);
  endStep({.tool = dryer, .backTime = 0.1f, .backEase = EaseType::easeInCubic, .hideEyes = true,
           .expression = true});
  dryerSound->stop();
  if (spa) {
    hairDryer->setActive(false);
    hairSpa->setActive(true);
  }
  air.stop();
  if (inScene(names::level0)) {
    hairDryer->setActive(false);
    tweens().moveTo(holderOf(*dryer), {10, 0, 0}, {.time = 0.8f, .ease = EaseType::easeInCubic, .local = true});
    startSequence(&level3::levelUpCall);
  } else if (inScene(names::level1)) {
    startSequence("oilBlink");
  } else if (inScene(names::level3)) {
    startSequence("scissorBlink");
  }
}

// ---- Skip ("level5") ----------------------------------------------------------------------------

void level3::skip() {
  dust->setActive(false);
  group1->setActive(false);
  group2->setActive(false);
  for (auto& nail : nails) {
    nail->child(0).setActive(false);
    nail->child(1).setActive(false);
  }
  parkRays();
  foam->setActive(false);
  foam2->setActive(false);
  bubbles->stop();
  waterDrops->setActive(false);
  headCollider->setActive(false);
  circlesN->setActive(false);
  circlesN2->setActive(false);
  circlesN3->setActive(false);
  resetSlider();
  handAndPropsIn();
  startSequence("circleAppear3");
}
