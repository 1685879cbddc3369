/*
 * Runs the kitchen's frame loop and supplies the small steps the stages are built from. start()
 * resets the shared slider and progress, then adLoad enters the route; from there each finished
 * stage calls next(), which looks up the following sequence. Stages bring a tool in with slide and
 * armAfter and take it out of play with retire. While a mixer or oven is held, a flag set by its
 * button lets update() fill the slider and start the finishing sequence. The slider, the hand,
 * fillValue and ApplyEffect are shared by the stages, so each stage must leave them reset for the
 * next.
 */
#include "Scripts/level2/level2.h"

#include "Scripts/PrefKeys.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"
#include "platform/engine.h"

namespace {
// The scene's stages are known, their fields filled, and every object carrying a kitchen tool or
// contact is known to a row whose targets the scene fills.
void checkScene(const level2& k, const std::vector<std::unique_ptr<GameObject>>& roots,
                std::vector<std::string>& problems) {
  checkStages(k, const_cast<level2&>(k).stages.vec(), problems);
  checkTools(level2DragTool::rows(), k, roots, problems);
  checkTools(level2Collider::rows(), k, roots, problems);
}
}  // namespace

void level2::describe(ClassBuilder<level2>& c) {
  FL_FIELDS(c, stages, coin, TotalCoins, coinsSound, clickSound, completion, explosion, statusSlider, handIndi,
            dragSound, table);
  // The stages a kitchen scene may list ("level2", the mixer kitchen, leaves out the blender, the
  // oven, the cake, its decoration and the feeding); each describes its fields and tool rows.
  describeIngredients(c);
  describeBaking(c);
  describeCream(c);
  describeDecoration(c);
  describeFeeding(c);
  // Ends the feeding stage, so that what is described after it is not tied to a stage a scene may
  // leave out.
  c.stage("");
  c.check(checkScene);
  describeLevelEnd(c);
  FL_OPS(c, UpdateCoins, CoinMove, Next, goTolevel, ingPourFun, blenderMove,
         mixerWorkingFun, mixerWorkingStopFun, trayMoveInOvenFun, OvenWorkingFun, OvenWorkingStopFun,
         cakeLayerPlaceFun, decgridIn1, decApply, tickBtndecPress);
  FL_SEQUENCES(c, adLoad, vibrateDevice, bowlCome, ingredientCome, ingPour,
               blenderCome, blenderDone, mixerCome, btnMixerIndi, mixerDone, OvenCome, trayMoveInOven,
               btnOvenIndi, OvenDone, trayComeOut, finalCakeCome, coneCome1, cakeLayerCome, cakeLayerPlace,
               decBtnsCome, itemBlink, decGridCome, cakeMakingDone, foodBlink, panAfterMixer, nextFood);
}

// ---- Start and the per-frame fills ------------------------------------------------------------

void level2::start() {
  if (auto* cam = engine().mainCamera()) cam->orthographicSize = 3.62f;
  TotalCoins->text = std::to_string(prefs().getInt(prefkeys::TotalCoins));
  resetSlider();
  fillValue = 0;
  engine().timeScale = 1;
  startSequence(&level2::adLoad);
}

Sequence level2::adLoad() {
  prefs().setInt(prefkeys::firstAdOn, 0);
  co_await wait(0.1f);
  // The start row names no scene, so every kitchen begins with bowlCome.
  next(kitchenSteps::start);
}

// A held mixer or oven fills the slider by 0.002 a frame; the value stays when the finger
// lifts, so holding again goes on from there.
void level2::update() {
  // The finish is tested before the fill, so it comes one frame after the value passes 0.97: about
  // 486 frames from empty, or 8 s at 60 frames a second.
  if (statusSlider->value() > 0.97f && isMixerWorking) {
    // The slider ends just above 0.97, so the last few hundredths of the fade are made up here.
    fadeBowlItems(1);
    startSequence(&level2::mixerDone);
  } else if (isMixerWorking) {
    showSlider(statusSlider->value() + 0.002f);
    fadeBowlItems(statusSlider->value());
  }
  if (statusSlider->value() > 0.97f && isOvenWorking) {
    auto& baked = tray->child(1).require<SpriteRenderer>();
    // The baked look is the tray's child 1, faded in over the raw one by the slider value and set
    // fully opaque at the end.
    baked.color.a = 1;
    startSequence(&level2::OvenDone);
  } else if (isOvenWorking) {
    showSlider(statusSlider->value() + 0.002f);
    tray->child(1).require<SpriteRenderer>().color.a = statusSlider->value();
  }
}

// ---- Coins, expressions, vibration --------------------------------------------------------------

void level2::UpdateCoins(int coins) {
  coinsSound->play();
  // The argument is the gain, not the new total: with 120 stored, passing 5 shows and stores 125.
  tempCoins = coins + prefs().getInt(prefkeys::TotalCoins);
  TotalCoins->text = std::to_string(tempCoins);
  prefs().setInt(prefkeys::TotalCoins, tempCoins);
}

void level2::CoinMove() {
  UpdateCoins(1);
  auto& anim = coin->require<platform::Animation>();
  if (anim.clips.empty()) platform::fault("the coin has no animation clip");
  anim.play(anim.clips.front().name);
}

// One buzz a second until a step stops it.
Sequence level2::vibrateDevice() {
  engine().device().vibrate();
  co_await wait(1);
  // It restarts under its own name, so stopSequence with that name ends the buzzing at whichever
  // round it has reached.
  startSequence(&level2::vibrateDevice);
}

// ---- Navigation ---------------------------------------------------------------------------------

void level2::Next(std::string SceneName) { scenes().load(SceneName); }
void level2::goTolevel(std::string LevelName) { scenes().load(LevelName); }

// ---- Shared steps -------------------------------------------------------------------------------

bool level2::sceneIs(const char* name) const { return scenes().activeScene() == name; }

// Steps that do not count pass -1. For a counted step the route's rows with a count come before
// its general row, which takes the remaining counts.
void level2::next(Step done, int count) { followRoute(kitchenRoute(), *this, done, 0, count); }

// The counterpart of armWithHand. The object must carry both a box and a level2DragTool.
void level2::retire(GameObject& tool) {
  tool.require<platform::BoxArea>().setEnabled(false);
  tool.require<level2DragTool>().isStop = true;
}

void level2::showHand(Vec3 at, Vec3 euler) {
  // The turn stays on the hand, so a later showHand without euler shows it at the same angle.
  handIndi->setLocalEuler(euler);
  showHand(at);
}

void level2::showHand(Vec3 at) {
  handIndi->setActive(true);
  handIndi->setPosition(at);
}

void level2::hideHand() { handIndi->setActive(false); }

void level2::burst(const Vec3* at) {
  ApplyEffect = explosion.at(random().range(0, explosion.size()));
  // Without a point the effect plays where it stands, which may be where an earlier burst moved
  // it.
  if (at) ApplyEffect->gameObject().setPosition(*at);
  ApplyEffect->play();
}

void level2::showSlider(float v) {
  statusSlider->gameObject().setActive(true);
  statusSlider->setValue(v);
}

void level2::resetSlider() {
  statusSlider->setValue(0);
  statusSlider->gameObject().setActive(false);
}

void level2::fadeBowlItems(float v) {
  for (int j = 0; j < bowlItems.size(); ++j) {
    auto& sprite = bowlItems.at(j)->require<SpriteRenderer>();
    // At v = 0.25 items 0 to 8 have alpha 0.75 and the later ones 0.25; each item needs its own
    // SpriteRenderer.
    sprite.color.a = j <= 8 ? 1 - v : v;
  }
}

TweenHandle level2::slide(GameObject& o, Vec3 to, TweenSetup how) {
  // Overrides whatever the caller set, so targets given to slide are relative to the object's
  // parent.
  how.local = true;
  return tweens().moveTo(o, to, how);
}

// The tool and the arming are taken by value because the sequence resumes after the caller's own
// arguments are gone. Let `seconds` cover the slide, since the hand is placed from where the tool
// is afterwards.
Sequence level2::armAfter(Ref<GameObject> tool, float seconds, Arming a) {
  co_await wait(seconds);
  armWithHand(*tool, a);
}

void level2::armWithHand(GameObject& tool, const Arming& a) {
  tool.require<platform::BoxArea>().setEnabled(true);
  // Without pulse the ScaleHelper2 is left as it is, not switched off, and a tool armed this way
  // need not have one.
  if (a.pulse) tool.require<ScaleHelper2>().setEnabled(true);
  tool.require<level2DragTool>().isStop = false;
  const Vec3 at = tool.position() + a.hand;
  if (a.uprightHand) showHand(at, {0, 0, 0});
  else showHand(at);
}

void level2::gridsOut(float time) {
  // This is one world point shared by all grids, ten units right of gridPos2, so a grid that is
  // already out stays there.
  const Vec3 out = gridPos2->position() + Vec3{10, 0, 0};
  for (auto& g : decGrids) tweens().moveTo(*g, out, {.time = time});
}
