// Bowl, ingredients and mixing: the ingredients come one at a time and pour on their markers;
// then the hand blender ("level4Cake") or the stand mixer held through its button mixes. The
// kitchen route (routes.cpp) says what follows a pour and the mixing.
#include "Scripts/RotateHelper.h"
#include "Scripts/SceneNames.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"

namespace {
using Tool = level2DragTool;

const Tool::Rows kRows = {
    // An ingredient (and the bowl, ingredient 7 of the whole cake): its marker shows while held.
    {.tag = "Respawn",
     .press =
         [](Tool& t, level2& k) {
           t.hideHand(k);
           // currentShadow is whatever ingredientCome chose last, so this one row serves every
           // ingredient; the marker is shown and triggers only during the hold.
           k.currentShadow->setActive(true);
           Tool::trigger(*k.currentShadow, true);
           if (t.gameObject().name == "egg") k.eggPlate->require<SpriteRenderer>().sortingOrder = 59;
         },
     .release =
         [](Tool& t, level2& k) {
           k.currentShadow->setActive(false);
           Tool::trigger(*k.currentShadow, false);
           if (t.gameObject().name == "egg") k.eggPlate->require<SpriteRenderer>().sortingOrder = 61;
           t.handLater();
         },
     .targets = {"shadowIng", "eggPlate"}},
    {.names = {"btnMixer"},
     .press = [](Tool&, level2& k) { k.mixerWorkingFun(); },
     .release = [](Tool&, level2& k) { k.mixerWorkingStopFun(); },
     .targets = {"bowl", "blenderSound", "mixParticle", "tableItems"}},
    {.names = {"blender"},
     .press =
         [](Tool& t, level2& k) {
           k.bowl->setLocalEuler({0, 0, 7});
           // vibrateDevice keeps restarting itself, so each way out of mixing has to stop it: the
           // release below and the end of blenderMove.
           k.startSequence(&level2::vibrateDevice);
           t.hideHand(k);
           Tool::trigger(*k.bowl, true);
           t.pulse(false);
         },
     .release =
         [](Tool& t, level2& k) {
           GameObject& bowl = *k.bowl;
           bowl.require<RotateHelper>().setEnabled(false);
           bowl.setLocalEuler({0, 0, 0});
           Tool::trigger(bowl, false);
           t.pulse(true);
           k.mixParticle->stop();
           k.blenderSound->stop();
           k.tableItems->require<platform::Animation>().stop();
           k.stopSequence(&level2::vibrateDevice);
           t.handLater();
         },
     .targets = {"bowl", "mixParticle", "blenderSound", "tableItems"}},
};

const level2Collider::Contacts kContacts = {
    {.self = "Respawn", .selfTag = true, .otherTag = "Finish",
     .touch = [](level2Collider&, level2& k, GameObject&) { k.ingPourFun(); }},
    {.self = "blender", .when = Touch::stay, .otherName = "bowl",
     .touch = [](level2Collider&, level2& k, GameObject&) { k.blenderMove(); }},
};
}  // namespace

void level2::describeIngredients(ClassBuilder<level2>& c) {
  c.stage("ingredients");
  FL_FIELDS(c, bowlPos, tableItems, ingPos, ing, shadowIng, ingSoundList, bowl, eggPlate, bowlItems, bowlS);
  c.stage("blender");
  FL_FIELDS(c, blender, blenderSound, mixParticle);
  c.stage("mixer");
  FL_FIELDS(c, mixer, btnMixer);
  level2DragTool::rows().add(kRows);
  level2Collider::rows().add(kContacts);
}

Sequence level2::bowlCome() {
  slide(*bowl, bowlPos, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  // The slide needs 0.5 s; the rest of the wait lets the bowl settle before the first ingredient
  // is sent.
  co_await wait(0.8f);
  startSequence(&level2::ingredientCome);
}

Sequence level2::ingredientCome() {
  // One index reads ing, ingPos, shadowIng and ingSoundList, so the four lists must run in the
  // same order and have an entry for every ingredient.
  const int c = ingCounter;
  // Past the last ingredient nothing more comes; the scene shows its own ending.
  if (c >= ing.size()) co_return;
  currentShadow = shadowIng.at(c);
  // The tilt is derived from the marker's pose: a z component of 0.2 in its local rotation gives a
  // pour tilt of 20.
  rotateZ = 100 * currentShadow->localRotation().z;
  currentIng = ing.at(c);
  ingSound = ingSoundList.at(c);
  // The plate slides in together with the seventh ingredient, index 6.
  if (c == 6) slide(*eggPlate, {3.71f, -1.96f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  slide(*currentIng, ingPos.at(c), {.time = 0.5f, .ease = EaseType::easeInOutBack});
  // Arming waits 0.3 s longer than the slide because the hand is placed from the ingredient's
  // position at that moment, which must be its resting place.
  co_await armAfter(currentIng, 0.8f, {.hand = {-0.6f, 1.0f, 0}});
}

void level2::ingPourFun() { startSequence(&level2::ingPour); }

Sequence level2::ingPour() {
  // The index, ingredient and marker are copied up front, so the steps after each wait still work
  // on the pour that was started, whatever the members hold by then.
  const int c = ingCounter;
  Ref<GameObject> ingredient = currentIng;
  Ref<GameObject> marker = currentShadow;
  // Switching off the marker's box and retiring the ingredient before any wait keeps a repeated
  // contact from starting the same pour again.
  marker->require<platform::BoxArea>().setEnabled(false);
  marker->setActive(false);
  retire(*ingredient);
  const TweenSetup pour{.time = 0.3f, .ease = EaseType::easeInCubic};
  tweens().moveTo(*ingredient, marker->position(), pour);
  tweens().scaleTo(*ingredient, marker->localScale(), pour);
  TweenSetup tilt = pour;
  // Only the tilt is in local space; the move aims at the marker's world position, so it holds
  // even when the two have different parents.
  tilt.local = true;
  tweens().rotateTo(*ingredient, {0, 0, rotateZ}, tilt);
  co_await wait(0.4f);
  // The clip name carries the index from 0, so the third ingredient plays "pourAnim2"; the clips
  // must be named in the order of ing.
  tableItems->require<platform::Animation>().play("pourAnim" + std::to_string(c));
  co_await wait(0.5f);
  ingSound->play();
  co_await wait(2);
  // The eighth pour in "level2" runs 4 s longer before its sound stops, making about 7.9 s in all
  // instead of 3.9 s.
  if (c == 7 && sceneIs(sceneNames::level2)) co_await wait(4);
  ingSound->stop();
  completion->play();
  // A burst is picked for the pour but kept at the table, unplayed.
  ApplyEffect = explosion.at(random().range(0, explosion.size()));
  ApplyEffect->gameObject().setLocalPosition({0, 0, 0});
  co_await wait(0.5f);
  co_await wait(0.5f);
  // The counter must go up before the route is followed, because ingredientCome reads it as the
  // index of the next ingredient. In "level4Cake" a count of 7 brings the blender and 8 the oven;
  // other counts bring the next ingredient.
  const int n = ++ingCounter;
  next(kitchenSteps::pour, n);
  // The expression plays after pours 2, 4, 6 and so on.
  if (n % 2 == 0) startSequence(&level2::characterExp);
}

// ---- The hand blender ---------------------------------------------------------------------------

Sequence level2::blenderCome() {
  slide(*blender, {-0.43f, -0.12f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  co_await armAfter(blender, 0.7f, {.hand = {-0.6f, 0.2f, 0}, .pulse = true});
}

// One physics step of the blender inside the bowl.
void level2::blenderMove() {
  // The sound doubles as the running flag: release stops it, so the first contact of the next hold
  // starts the sound, animation, particles and turning again, and later steps skip this block.
  if (!blenderSound->isPlaying()) {
    blenderSound->play();
    tableItems->require<platform::Animation>().play("blenderAni");
    mixParticle->play();
    bowl->require<RotateHelper>().setEnabled(true);
  }
  // Each step closes 1.3 % of the remaining gap, so filling slows down: 0.013 after one step,
  // about 0.0258 after two. The value approaches 1 without arriving, hence the finish at 0.9,
  // reached after roughly 176 steps of contact. Lifting the blender keeps the progress.
  fillValue += (1 - fillValue) * 0.013f;
  showSlider(fillValue);
  fadeBowlItems(statusSlider->value());
  if (fillValue < 0.9f) return;
  // From here on the mixing is finished. The bowl's box goes off so that further contact does not
  // begin a new fill from 0.
  bowl->require<platform::BoxArea>().setEnabled(false);
  retire(*blender);
  slide(*blender, {0, 15, 0}, {.time = 0.5f, .ease = EaseType::easeInCubic});
  // Mixing stops near 0.9, so the fade is forced to its end here.
  fadeBowlItems(1);
  bowlItems.at(3)->setLocalPosition({0, 0.87f, 0});
  resetSlider();
  // The cream stage uses the same progress value and needs it to start from 0.
  fillValue = 0;
  auto& turn = bowl->require<RotateHelper>();
  turn.setEnabled(false);
  bowl->removeComponent(turn);
  bowl->setLocalEuler({0, 0, 0});
  mixParticle->stop();
  blenderSound->stop();
  tableItems->require<platform::Animation>().stop();
  burst();
  completion->play();
  stopSequence(&level2::vibrateDevice);
  startSequence(&level2::characterExp);
  startSequence(&level2::blenderDone);
}

Sequence level2::blenderDone() {
  co_await wait(1);
  slide(*bowl, {3.46f, -1.8f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  slide(*bowlS, {-3, -1.59f, 0}, {.time = 0.5f, .ease = EaseType::linear});
  // The route goes to ingredientCome, and since ingCounter is 7 by now in the whole cake, the bowl
  // itself is offered as ingredient 7.
  next(kitchenSteps::blended);
}

// ---- The stand mixer ----------------------------------------------------------------------------

Sequence level2::mixerCome() {
  slide(*mixer, {-1.97f, -0.82f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  tweens().scaleTo(*bowl, {0.8f, 0.8f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  // The button's own 0.5 s delay comes on top, so it can be pressed 1.1 s after the mixer starts
  // to arrive.
  co_await wait(0.6f);
  startSequence(&level2::btnMixerIndi);
}

Sequence level2::btnMixerIndi() { co_await armAfter(btnMixer, 0.5f, {.hand = {-0.6f, 0.2f, 0}}); }

void level2::mixerWorkingFun() {
  hideHand();
  // This flag is what makes update() fill the slider; everything else here is sound and motion.
  isMixerWorking = true;
  blenderSound->play();
  mixParticle->play();
  // The shake loops without end, so both mixerWorkingStopFun and mixerDone have to stop the bowl's
  // tweens.
  tweens().shakeRotation(*bowl, {0, 0, 3}, {.time = 0.3f, .loop = LoopType::loop});
  bowl->require<RotateHelper>().setEnabled(true);
  tableItems->require<platform::Animation>().play("mixerAni");
  startSequence(&level2::vibrateDevice);
}

// The bowl stops where it is turned back to level; the slider keeps its value.
void level2::mixerWorkingStopFun() {
  tableItems->require<platform::Animation>().stop();
  mixParticle->stop();
  isMixerWorking = false;
  blenderSound->stop();
  // The hand comes back where it was last placed, beside the button.
  handIndi->setActive(true);
  // The looping shake has to stop before the bowl is levelled, or it would go on turning it.
  tweens().stop(*bowl);
  bowl->require<RotateHelper>().setEnabled(false);
  bowl->setLocalEuler({0, 0, 0});
  stopSequence(&level2::vibrateDevice);
}

Sequence level2::mixerDone() {
  // Started by update() when the slider is full, possibly with the button still held, so the
  // button is retired and everything a release would stop is stopped here as well.
  retire(*btnMixer);
  tableItems->require<platform::Animation>().stop();
  // Cleared before the first wait; while it is set, update() goes on treating the mixer as
  // running.
  isMixerWorking = false;
  mixParticle->stop();
  blenderSound->stop();
  hideHand();
  tweens().stop(*bowl);
  bowl->require<RotateHelper>().setEnabled(false);
  bowl->setLocalEuler({0, 0, 0});
  stopSequence(&level2::vibrateDevice);
  resetSlider();
  burst();
  completion->play();
  co_await wait(0.8f);
  // The mixer leaves ten units to the left of the place mixerCome gave it.
  slide(*mixer, {-11.97f, -0.82f, 0}, {.time = 0.5f, .ease = EaseType::easeInOutBack});
  next(kitchenSteps::mixed);
}

Sequence level2::panAfterMixer() {
  co_await wait(0.5f);
  slide(*bowlS, {-2.68f, -2.1f, 0}, {.time = 0.5f, .ease = EaseType::linear});
  // When every ingredient has been poured, ingredientCome returns at once and only the pan and the
  // expression are seen.
  startSequence(&level2::ingredientCome);
  startSequence(&level2::characterExp);
}
