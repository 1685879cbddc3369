// The care controller's start, per-frame routine, buttons, the stages' registration and load
// check, and the three phases of a care step that every stage uses.
#include "Scripts/PrefKeys.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "platform/engine.h"

namespace {
// The scene's stages are known, and their fields and its tools' rows are filled and known.
void checkScene(const level3& c, const std::vector<std::unique_ptr<GameObject>>& roots,
                std::vector<std::string>& problems) {
  // The cast is there for the vec() call; the names are only read, through a const reference.
  const std::vector<std::string>& stages = const_cast<level3&>(c).stages.vec();
  checkStages(c, stages, problems);
  checkTools(level3DragTool::rows(), c, roots, problems);
}
}  // namespace

void level3::describe(ClassBuilder<level3>& c) {
  FL_FIELDS(c, stages, FingerEffect, girl, clickSound, completion, rubSound, explosion, fillValue, statusSlider,
            handIndi, cl, MaskCounter, rays, eyeBlink2, headCollider, group1, isMaskTurn, isHairSpaTurn,
            isSteamerWorking, toolSelected, isFirstTurn);
  describeLevelEnd(c);
  FL_OPS(c, nextlevel, GoToNextLeve, bgSoundOn);
  FL_SEQUENCES(c, adLoad, LoadYourAsyncScene);
  // The stages, in the order of the class's list; each names its own fields' stage.
  BathStage::describe(c);
  SpongeStage::describe(c);
  GridsStage::describe(c);
  DressUpStage::describe(c);
  MakeupStage::describe(c);
  NailStage::describe(c);
  SpaStage::describe(c);
  SalonStage::describe(c);
  NotBuiltStages::describe(c);
  BedtimeStage::describe(c);
  ContestStage::describe(c);
  FreeDragStage::describe(c);
  c.stage("");
  c.check(checkScene);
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
  // The first step goes through the same route lookup as every later one, so the route table alone
  // decides what opens the scene.
  next(careSteps::start);
}

void level3::update() {
  if (input().pressedThisFrame()) {
    point = engine().screenToWorld(input().position());
    // Puts the touch on the z = 0 plane, whatever depth the conversion gave it.
    point.z = 0;
    FingerEffect->setPosition(point);
    FingerEffect->require<ParticleEffect>().play();
  }
  // The steamer's hold fill counts frames, not seconds: 486 held frames from 0 pass 0.97.
  if (!isSteamerWorking) return;
  const float v = statusSlider->value();
  // Tested before the fill is added. Neither the flag nor the slider is changed here: while
  // isSteamerWorking stays set and the value stays above 0.97, each further frame starts
  // steamerDone again.
  if (v > 0.97f) {
    startSequence(&level3::steamerDone);
    return;
  }
  statusSlider->gameObject().setActive(true);
  statusSlider->setValue(v + 0.002f);
}

// ---- Buttons ------------------------------------------------------------------------------------

void level3::nextlevel(std::string levelName) {
  // A next button may name a level that is not in this build yet; it leads home rather than
  // leaving the child in front of a button that does nothing.
  if (scenes().exists && !scenes().exists(levelName)) levelName = sceneNames::levelSelection;
  // When no exists function is set there is nothing to ask, and the name is loaded unchecked.
  scenes().load(levelName);
}

void level3::GoToNextLeve(std::string levelName) { nextlevel(std::move(levelName)); }

void level3::bgSoundOn() { prefs().setInt(prefkeys::bgsound, 0); }

Sequence level3::LoadYourAsyncScene() {
  asyncLoad = scenes().loadAsync(sceneNames::level2P2);
  while (!asyncLoad.isDone()) co_await nextFrame();
}

// ---- The care step ------------------------------------------------------------------------------

TweenHandle level3::slideHolder(GameObject& holder, bool in) {
  // Local coordinates: a holder rests at its parent's origin and waits 10 units to the right of
  // it.
  const Vec3 to = in ? Vec3{0, 0, 0} : Vec3{10, 0, 0};
  return tweens().moveTo(holder, to, {.time = 0.4f, .ease = EaseType::easeInCubic, .local = true});
}

Sequence level3::bringTool(Arrival a) {
  if (a.opening > 0) co_await wait(a.opening);
  if (!a.out.empty()) {
    slideHolder(*a.out, false);
    co_await wait(a.outWait);
  }
  slideHolder(*a.in, true);
  co_await wait(a.settle);
}

// The counterpart of endStep: what is switched on here is switched off there.
void level3::armTool(GameObject& tool, GameObject& holder) {
  tool.require<platform::BoxArea>().setEnabled(true);
  tool.require<ScaleHelper2>().setEnabled(true);
  toolOf(tool).isStop = false;
  rays->setParent(&holder);
  rays->setLocalPosition({0, 0, 0});
  // patchFill compares this count with the group's size, so a leftover from the step before would
  // end the new one early.
  MaskCounter = 0;
}

bool level3::easingFill() {
  statusSlider->gameObject().setActive(true);
  // Each call closes 0.9% of the remaining gap, so the bar slows down and approaches 1 without a
  // clear end; hence the threshold of 0.9. From 0 it takes 255 calls.
  fillValue += (1 - fillValue) * 0.009f;
  statusSlider->setValue(fillValue);
  return fillValue >= 0.9f;
}

// With 10 patches and `less` 2 the eighth call returns true, the bar standing at about 0.8. Calls
// are counted, not patches, so a patch must be reported once.
bool level3::patchFill(GameObject& group, int less) {
  const int n = group.childCount();
  ++MaskCounter;
  statusSlider->gameObject().setActive(true);
  statusSlider->setValue(statusSlider->value() + 1.0f / static_cast<float>(n));
  return MaskCounter >= n - less;
}

void level3::revealPatch(GameObject& patch, bool firstChild) {
  patch.require<SpriteRenderer>().setEnabled(true);
  // With its area off the patch is not met again, which keeps it from being counted twice.
  patch.require<platform::BoxArea>().setEnabled(false);
  patch.require<ScaleHelper2>().setEnabled(true);
  if (firstChild) patch.child(0).setActive(true);
}

void level3::endStep(const StepEnd& e) {
  GameObject& tool = *e.tool;
  // The tool is taken out of play before its return starts, so that a drag does not work against
  // the tween. The route is not advanced here; that takes a call of next().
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

void level3::next(Step done) { followRoute(careRoute(), *this, done, flags()); }

// Packs the two turns into separate bits, so a route can tell all four combinations apart.
unsigned level3::flags() const { return (isMaskTurn ? maskTurn : 0u) | (isHairSpaTurn ? hairSpaTurn : 0u); }

void level3::resetSlider() {
  statusSlider->setValue(0);
  // easingFill continues from fillValue, while patchFill and the steamer continue from the slider;
  // both must be cleared or the next step starts part full.
  fillValue = 0;
  statusSlider->gameObject().setActive(false);
}

GameObject& level3::holderOf(GameObject& tool) {
  if (!tool.parent()) platform::fault("tool \"" + tool.name + "\" has no holder");
  return *tool.parent();
}

void level3::playFirstClip(GameObject& o) {
  auto& anim = o.require<platform::Animation>();
  if (anim.clips.empty()) platform::fault("object \"" + o.name + "\" has no animation clip");
  anim.play(anim.clips.front().name);
}

void level3::burst() { explosion.at(random().range(0, explosion.size()))->play(); }

// The rays stay active and keep their parent, only far off to the side; armTool brings them back
// to a holder's origin.
void level3::parkRays() { rays->setLocalPosition({100, 0, 0}); }

void level3::setAlpha(GameObject& o, float alpha) {
  auto& sprite = o.require<SpriteRenderer>();
  // `cl` is a shared scratch field, overwritten by each call; red, green and blue pass through
  // unchanged.
  cl = sprite.color;
  cl.a = alpha;
  sprite.color = cl;
}

void level3::startIfQuiet(SoundSource& s) {
  // Lets a caller ask repeatedly during a rub without restarting the sound each time.
  if (!s.isPlaying()) s.play();
}

level3DragTool& level3::toolOf(GameObject& tool) { return tool.require<level3DragTool>(); }

bool level3::inScene(const char* name) const { return scenes().activeScene() == name; }
