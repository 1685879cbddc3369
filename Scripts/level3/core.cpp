// The care controller's start, per-frame routine, expression, level end, buttons, and the three
// phases of a care step that every stage uses.
#include <unordered_map>

#include "Scripts/PrefKeys.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "platform/engine.h"

void level3::describe(ClassBuilder<level3>& c) {
  FL_FIELDS(c, FingerEffect, characterAnimator, girl, NextBtn, clickSound, completion, rubSound, explosion, fillValue,
            statusSlider, handIndi, cl, MaskCounter, rays, eyeBlink2, headCollider, group1, levelUpSound,
            levelUpParticle, isMaskTurn, isHairSpaTurn, isSteamerWorking, toolSelected, isFirstTurn);
  FL_FIELDS(c, tablePos, hand, shampoo, shampoo2, soap, shower2, towel, brushM, dryer, foam, foam2, foam3, foam4,
            waterDrops, waterDrops2, headCollider2, dust, hairDryer, hairSpa, bubbles, dropSound, showerSound,
            dryerSound, group2, circlesN, circlesN2, circlesN3, nails);
  FL_FIELDS(c, sponge, shampooDrops);
  FL_FIELDS(c, scissorSound, curlerSound, combSound, spraySound, makeupParticle, hairParticle, shineParticle,
            sparkParticle, oilLayer, blackHeads, currentNail, hairCut, hairSt, upperStyle, brush1, brush2, shine,
            dummyMouth, teddyP, coverP, nailCounter);
  FL_OPS(c, replay, nextlevel, GoToNextLeve, GoToSelection, bgSoundOn, towelRub, dryerRub, skip);
  FL_SEQUENCES(c, adLoad, characterExp, levelUpCall, LoadYourAsyncScene, groupCome1, shampooBlink, soapBlink,
               showerCome2, towelBlink, brushMBlink, hairSpaWorking, dryerBlink, spongeBlink, showerBlink2);
}

// ---- Start and every frame ----------------------------------------------------------------------

void level3::start() {
  statusSlider->gameObject().setActive(false);
  statusSlider->setValue(0);
  fillValue = 0;
  startSequence(&level3::adLoad);
}

Sequence level3::adLoad() {
  co_await wait(0.1f);
  const std::string& scene = scenes().activeScene();
  if (scene == sceneNames::level2P1) stageOp("gridToolCome");
  else if (scene == sceneNames::level2P2) startSequence("styleGridCome");
  else if (scene == sceneNames::level3 || scene == sceneNames::level4) startSequence("decGridCome");
  else if (scene == sceneNames::level7) startSequence("glassBlink");
  else startSequence(&level3::groupCome1);
}

void level3::update() {
  if (input().pressedThisFrame()) {
    point = engine().screenToWorld(input().position());
    point.z = 0;
    FingerEffect->setPosition(point);
    FingerEffect->require<ParticleEffect>().play();
  }
  // The steamer's hold fill counts frames, not seconds: 486 held frames from 0 pass 0.97.
  if (!isSteamerWorking) return;
  const float v = statusSlider->value();
  if (v > 0.97f) {
    startSequence("steamerDone");
    return;
  }
  statusSlider->gameObject().setActive(true);
  statusSlider->setValue(v + 0.002f);
}

// ---- The girl and the level's end ---------------------------------------------------------------

Sequence level3::characterExp() {
  SoundsManagerr::Instance()->speakingSound();
  characterAnimator->play("unicornExp1");
  if (inScene(sceneNames::level4)) characterAnimator->play("unicornExpD1");
  co_await wait(1.5f);
  characterAnimator->play("unicornBreatheS");
}

Sequence level3::levelUpCall() {
  co_await wait(1.3f);
  levelUpSound->play();
  levelUpParticle->play();
  NextBtn->require<ScaleHelper2>().setEnabled(true);
}

// ---- Buttons ------------------------------------------------------------------------------------

void level3::replay() { scenes().load(scenes().activeScene()); }

void level3::nextlevel(std::string levelName) {
  // A next button may name a level that is not in this build yet; it leads home rather than
  // leaving the child in front of a button that does nothing.
  if (scenes().exists && !scenes().exists(levelName)) levelName = sceneNames::levelSelection;
  scenes().load(levelName);
}

void level3::GoToNextLeve(std::string levelName) { nextlevel(std::move(levelName)); }

void level3::GoToSelection() { prefs().setInt(prefkeys::isAdShow, 1); }

void level3::bgSoundOn() { prefs().setInt(prefkeys::bgsound, 0); }

Sequence level3::LoadYourAsyncScene() {
  asyncLoad = scenes().loadAsync(sceneNames::level2P2);
  while (!asyncLoad.isDone()) co_await nextFrame();
}

// ---- Stage operations reached by name -----------------------------------------------------------

namespace {
std::unordered_map<std::string, level3::StageOp>& stageOps() {
  static std::unordered_map<std::string, level3::StageOp> ops;
  return ops;
}
}  // namespace

void level3::addStageOp(const std::string& name, StageOp op) { stageOps()[name] = op; }

void level3::stageOp(const std::string& name, GameObject* a, GameObject* b) {
  auto it = stageOps().find(name);
  if (it == stageOps().end()) platform::fault("level3 has no stage operation \"" + name + "\" in this build");
  it->second(*this, a, b);
}

// ---- The care step ------------------------------------------------------------------------------

TweenHandle level3::slideHolder(GameObject& holder, bool in) {
  const Vec3 to = in ? Vec3{0, 0, 0} : Vec3{10, 0, 0};
  return tweens().moveTo(holder, to, {.time = 0.4f, .ease = EaseType::easeInCubic, .local = true});
}

Sequence level3::bringTool(Obj outgoing, Obj incoming, float opening, float settle) {
  if (opening > 0) co_await wait(opening);
  if (!outgoing.empty()) {
    slideHolder(*outgoing, false);
    co_await wait(0.5f);
  }
  slideHolder(*incoming, true);
  co_await wait(settle);
}

void level3::armTool(GameObject& tool, GameObject& holder) {
  tool.require<platform::BoxArea>().setEnabled(true);
  tool.require<ScaleHelper2>().setEnabled(true);
  toolOf(tool).isStop = false;
  rays->setParent(&holder);
  rays->setLocalPosition({0, 0, 0});
  MaskCounter = 0;
}

bool level3::easingFill() {
  statusSlider->gameObject().setActive(true);
  fillValue += (1 - fillValue) * 0.009f;
  statusSlider->setValue(fillValue);
  return fillValue >= 0.9f;
}

bool level3::patchFill(GameObject& group, int less) {
  const int n = group.childCount();
  ++MaskCounter;
  statusSlider->gameObject().setActive(true);
  statusSlider->setValue(statusSlider->value() + 1.0f / static_cast<float>(n));
  return MaskCounter >= n - less;
}

void level3::revealPatch(GameObject& patch, bool firstChild) {
  patch.require<SpriteRenderer>().setEnabled(true);
  patch.require<platform::BoxArea>().setEnabled(false);
  patch.require<ScaleHelper2>().setEnabled(true);
  if (firstChild) patch.child(0).setActive(true);
}

void level3::endStep(const StepEnd& e) {
  GameObject& tool = *e.tool;
  tool.require<platform::BoxArea>().setEnabled(false);
  toolOf(tool).isStop = true;
  tweens().moveTo(tool, {0, 0, 0}, {.time = e.backTime, .ease = e.backEase, .local = true});
  resetSlider();
  burst();
  completion->play();
  if (e.park) parkRays();
  if (e.hideEyes) eyeBlink2->setActive(false);
  if (e.expression) startSequence(&level3::characterExp);
}

void level3::resetSlider() {
  statusSlider->setValue(0);
  fillValue = 0;
  statusSlider->gameObject().setActive(false);
}

GameObject& level3::holderOf(GameObject& tool) {
  if (!tool.parent()) platform::fault("tool \"" + tool.name + "\" has no holder");
  return *tool.parent();
}

GameObject& level3::brushHolder() { return holderOf(holderOf(*brushM)); }

void level3::playFirstClip(GameObject& o) {
  auto& anim = o.require<platform::Animation>();
  if (anim.clips.empty()) platform::fault("object \"" + o.name + "\" has no animation clip");
  anim.play(anim.clips.front().name);
}

void level3::burst() { explosion.at(random().range(0, explosion.size()))->play(); }

void level3::parkRays() { rays->setLocalPosition({100, 0, 0}); }

void level3::setAlpha(GameObject& o, float alpha) {
  auto& sprite = o.require<SpriteRenderer>();
  cl = sprite.color;
  cl.a = alpha;
  sprite.color = cl;
}

void level3::startIfQuiet(SoundSource& s) {
  if (!s.isPlaying()) s.play();
}

level3DragTool& level3::toolOf(GameObject& tool) { return tool.require<level3DragTool>(); }

bool level3::inScene(const char* name) const { return scenes().activeScene() == name; }
