/*
 * Turns short calls on scene objects into component writes or a single tween request on the
 * object's own engine. Small helpers carry the shared work: setup and withCall build the tween
 * settings, and showAndMove, showAndMoveFrom, turn and pop prepare the object and start the tween.
 * Components come through need, which faults under the shortcut's name, or through canvasGroup and
 * crossFader, which add what is missing. List overloads other than Active's go through eachEntry
 * and so fault on an empty entry. Nothing is stored here between calls; what lasts sits on the
 * objects as components, active flags and running tweens.
 */
#include "ExtensionMethods.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "platform/animation.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/fault.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

using platform::CanvasGroup;
using platform::GameObject;
using platform::Image;
using platform::LoopType;
using platform::NamedCall;
using platform::RectTransform;
using platform::TweenSetup;
using platform::Vec2;
using platform::Vec3;

namespace {

// A component the shortcut cannot do without; the message says which one, on what, for whom.
template <class T>
T& need(GameObject& o, const char* what, const char* op) {
  // Callers get a reference and need no null test. That rests on platform::fault not returning,
  // since no return follows it.
  if (T* c = o.getComponent<T>()) return *c;
  platform::fault(std::string(op) + ": object \"" + o.path() + "\" has no " + what);
}

// Resolves entry i to a live object, or faults with the index so the bad slot can be found in the
// scene's list.
GameObject& entry(ExtensionMethods::ObjectList& objs, int i, const char* op) {
  if (GameObject* o = objs.at(i).get()) return *o;
  platform::fault(std::string(op) + ": list entry " + std::to_string(i) + " is empty or destroyed");
}

// Each entry is resolved just before fn runs on it, not in a pass beforehand. If entry 2 of 5 is
// empty, entries 0 and 1 have already been changed and 3 and 4 are not reached.
template <class Fn>
void eachEntry(ExtensionMethods::ObjectList& objs, const char* op, Fn&& fn) {
  for (int i = 0; i < objs.size(); ++i) fn(entry(objs, i, op));
}

// Gets the group or adds one, so calling this can change the object. Code that only reads, such as
// getAlpha, asks getComponent directly instead.
CanvasGroup& canvasGroup(GameObject& o) {
  if (auto* g = o.getComponent<CanvasGroup>()) return *g;
  return o.addComponent<CanvasGroup>();
}

// Fields not set here keep TweenSetup's own defaults. FadeTo adds realTime and ValueUpdate adds
// onUpdate afterwards.
TweenSetup setup(float time, platform::EaseType ease = platform::EaseType::linear, LoopType loop = LoopType::none) {
  TweenSetup s;
  s.time = time;
  s.ease = ease;
  s.loop = loop;
  return s;
}

// Takes the settings by value so it can wrap a setup(...) call in place. Without arg the callback
// gets an empty argument; the paramInt overloads pass their integer here.
TweenSetup withCall(TweenSetup s, GameObject& target, const std::string& op, platform::Arg arg = {}) {
  s.onComplete = NamedCall{&target, op, std::move(arg)};
  return s;
}

platform::Tweens& tweens(GameObject& o) { return o.engine().tweens(); }

// Carries a FadeTo: the engine's fade tween reaches every picture below an object and starts
// from whatever it finds first (a sprite renderer before the image), so the cross-fade runs as
// a value tween on the object instead, and each value lands on the object's own Image here.
// Being a tween, it still stops, pauses and ends with the object like any other.
class ImageCrossFade : public platform::Behaviour {
 public:
  // The same constant registers the operation in describe and names it in FadeTo's update call.
  // The two must match, because the tween reaches step by name.
  static constexpr const char* kStep = "ExtensionMethods.crossFadeStep";
  static void describe(platform::ClassBuilder<ImageCrossFade>& c) { c.op(kStep, &ImageCrossFade::step); }
  void step(float alpha) {
    // The Image is looked up at each step, so if it is gone in the middle of a fade the value is
    // simply dropped. Only alpha is written: a SetColor during the fade keeps its red, green and
    // blue, but its alpha lasts only until the next step.
    if (auto* img = gameObject().getComponent<Image>()) img->color.a = alpha;
  }
};

// Keeps to one behaviour per object: a second fade finds the one left by the first and reuses it.
ImageCrossFade& crossFader(GameObject& o) {
  if (auto* f = o.getComponent<ImageCrossFade>()) return *f;
  auto c = platform::registerBehaviour<ImageCrossFade>("ImageCrossFade").create();
  // The reference is taken before the move hands the behaviour to the object; c must not be read
  // after that.
  auto& f = static_cast<ImageCrossFade&>(*c);
  o.attach(std::move(c));
  return f;
}

// Shared body of the moveTo family: show, put on the start, tween to the end.
void showAndMove(GameObject& obj, GameObject& startPosObj, Vec3 to, const TweenSetup& s) {
  obj.setActive(true);
  // The end point came in by value, read before this jump. If endPosObj is obj itself, or a child
  // of it, the move still ends where that object stood before the call.
  obj.setPosition(startPosObj.position());
  tweens(obj).moveTo(obj, to, s);
}

// There is no setPosition here, because moveFrom uses obj's present position as the end. Putting
// obj on the start first would make both ends the same point.
void showAndMoveFrom(GameObject& obj, Vec3 from, const TweenSetup& s) {
  obj.setActive(true);
  tweens(obj).moveFrom(obj, from, s);
}

// Leaves the active flag alone, unlike the move helpers, so a hidden object turns unseen. The
// target angles are passed by value and so are fixed before obj takes its start rotation.
void turn(GameObject& obj, GameObject& startRotation, Vec3 euler, const TweenSetup& s) {
  obj.setEuler(startRotation.euler());
  tweens(obj).rotateTo(obj, euler, s);
}

// Overwrites all three axes of the local scale, so any uneven scale obj had is lost.
void pop(GameObject& obj, float startScale, float endScale, const TweenSetup& s) {
  obj.setActive(true);
  obj.setLocalScale({startScale, startScale, startScale});
  tweens(obj).scaleTo(obj, {endScale, endScale, endScale}, s);
}

// Both components are fetched before either is written, so a missing RectTransform faults with the
// old sprite still in place.
void setSpriteSized(GameObject& obj, const platform::Sprite& spr, float ratio, const char* op) {
  Image& img = need<Image>(obj, "Image", op);
  RectTransform& rect = need<RectTransform>(obj, "RectTransform", op);
  img.sprite = spr;
  rect.size = {spr.size.x * ratio, spr.size.y * ratio};
}

}  // namespace

// ---- Tween shortcuts ------------------------------------------------------------------------

void ExtensionMethods::arrowhandAnim(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time) {
  // Uses LoopType::loop, where moveToLoop makes the same move with pingPong.
  showAndMove(obj, startPosObj, endPosObj.position(), setup(time, EaseType::linear, LoopType::loop));
}

void ExtensionMethods::moveTo(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time) {
  showAndMove(obj, startPosObj, endPosObj.position(), setup(time));
}
void ExtensionMethods::moveTo(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time,
                              GameObject& ScriptRef, const std::string& onComplete) {
  showAndMove(obj, startPosObj, endPosObj.position(), withCall(setup(time), ScriptRef, onComplete));
}
void ExtensionMethods::moveTo(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time,
                              GameObject& ScriptRef, const std::string& onComplete, int paramInt) {
  showAndMove(obj, startPosObj, endPosObj.position(), withCall(setup(time), ScriptRef, onComplete, paramInt));
}
void ExtensionMethods::moveTo(GameObject& obj, GameObject& startPosObj, Vec3 Position, float time) {
  // Not routed through showAndMove, because that would switch a hidden obj on.
  obj.setPosition(startPosObj.position());
  tweens(obj).moveTo(obj, Position, setup(time));
}
void ExtensionMethods::moveTo(GameObject& obj, GameObject& startPosObj, Vec3 Position, float time,
                              GameObject& ScriptRef, const std::string& onComplete) {
  obj.setPosition(startPosObj.position());
  tweens(obj).moveTo(obj, Position, withCall(setup(time), ScriptRef, onComplete));
}
void ExtensionMethods::moveTo(GameObject& obj, GameObject& startPosObj, float addX, float addY, float time) {
  const Vec3 from = startPosObj.position();
  obj.setPosition(from);
  // The z is an absolute 0, not an offset. From (2, 3, 5) with addX 1 and addY -1 the move ends at
  // (3, 2, 0), so obj also slides in depth from 5 to 0.
  tweens(obj).moveTo(obj, {from.x + addX, from.y + addY, 0}, setup(time));
}

void ExtensionMethods::moveToLoop(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time) {
  showAndMove(obj, startPosObj, endPosObj.position(), setup(time, EaseType::linear, LoopType::pingPong));
}

void ExtensionMethods::moveToEffect(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj,
                                    EaseType easeType, float time) {
  showAndMove(obj, startPosObj, endPosObj.position(), setup(time, easeType));
}
void ExtensionMethods::moveToEffect(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj,
                                    EaseType easeType, float time, GameObject& ScriptRef,
                                    const std::string& onComplete) {
  showAndMove(obj, startPosObj, endPosObj.position(), withCall(setup(time, easeType), ScriptRef, onComplete));
}
void ExtensionMethods::moveToEffect(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj,
                                    EaseType easeType, float time, GameObject& ScriptRef,
                                    const std::string& onComplete, int paramInt) {
  showAndMove(obj, startPosObj, endPosObj.position(),
              withCall(setup(time, easeType), ScriptRef, onComplete, paramInt));
}

void ExtensionMethods::moveFromEffect(GameObject& obj, GameObject& startPosObj, EaseType easeType, float time) {
  // The destination is wherever obj stands at the call, so obj has to be at its resting place
  // already. Called halfway through another move, it would come to rest at that halfway point.
  showAndMoveFrom(obj, startPosObj.position(), setup(time, easeType));
}
void ExtensionMethods::moveFromEffect(GameObject& obj, GameObject& startPosObj, EaseType easeType, float time,
                                      GameObject& ScriptRef, const std::string& onComplete) {
  showAndMoveFrom(obj, startPosObj.position(), withCall(setup(time, easeType), ScriptRef, onComplete));
}
void ExtensionMethods::moveFromEffect(GameObject& obj, GameObject& startPosObj, EaseType easeType, float time,
                                      GameObject& ScriptRef, const std::string& onComplete, int paramInt) {
  showAndMoveFrom(obj, startPosObj.position(), withCall(setup(time, easeType), ScriptRef, onComplete, paramInt));
}

void ExtensionMethods::moveToEffectHome(GameObject& obj, GameObject& /*startPosObj*/, GameObject& endPosObj,
                                        EaseType easeType, float time, GameObject& ScriptRef,
                                        const std::string& onComplete, int paramInt) {
  // Same path as moveFromEffect, with endPosObj as the starting point: with obj at x = 0 and
  // endPosObj at x = 5, obj appears at 5 and travels back to 0.
  showAndMoveFrom(obj, endPosObj.position(), withCall(setup(time, easeType), ScriptRef, onComplete, paramInt));
}

void ExtensionMethods::resetObjPos(GameObject& obj, Vec3 Position, bool /*HideAfterAnim*/) {
  // Starts from wherever obj is now, with no jump to a start point and no change to its active
  // flag.
  tweens(obj).moveTo(obj, Position, setup(0.3f));
}

void ExtensionMethods::RotateTo(GameObject& obj, GameObject& startRotation, GameObject& endRotation, float time) {
  turn(obj, startRotation, endRotation.euler(), setup(time));
}
void ExtensionMethods::RotateTo(GameObject& obj, GameObject& startRotation, GameObject& endRotation, float time,
                                GameObject& ScriptRef, const std::string& onComplete) {
  turn(obj, startRotation, endRotation.euler(), withCall(setup(time), ScriptRef, onComplete));
}
void ExtensionMethods::RotateTo(GameObject& obj, GameObject& startRotation, GameObject& endRotation, float time,
                                GameObject& ScriptRef, const std::string& onComplete, int paramInt) {
  turn(obj, startRotation, endRotation.euler(), withCall(setup(time), ScriptRef, onComplete, paramInt));
}
void ExtensionMethods::RotateToZ(GameObject& obj, GameObject& startRotation, float endRotation, float time) {
  const Vec3 e = startRotation.euler();
  // x and y are the very angles turn puts on obj first, so only z has a distance to cover. With a
  // start of (10, 20, 30) and endRotation 90, the target is (10, 20, 90).
  turn(obj, startRotation, {e.x, e.y, endRotation}, setup(time));
}

void ExtensionMethods::scaleTo(GameObject& obj, float x, float y, float z, float time) {
  // The start is obj's present local scale, and the active flag is not touched; use popUp to show
  // obj and set the start scale as well.
  tweens(obj).scaleTo(obj, {x, y, z}, setup(time));
}
void ExtensionMethods::scaleTo(GameObject& obj, float x, float y, float z, float time, GameObject& ScriptRef,
                               const std::string& onComplete) {
  tweens(obj).scaleTo(obj, {x, y, z}, withCall(setup(time), ScriptRef, onComplete));
}
void ExtensionMethods::scaleTo(GameObject& obj, float x, float y, float z, float time, GameObject& ScriptRef,
                               const std::string& onComplete, int paramInt) {
  tweens(obj).scaleTo(obj, {x, y, z}, withCall(setup(time), ScriptRef, onComplete, paramInt));
}
void ExtensionMethods::scaleToLoop(GameObject& obj, float x, float y, float z, float time) {
  tweens(obj).scaleTo(obj, {x, y, z}, setup(time, EaseType::linear, LoopType::pingPong));
}

void ExtensionMethods::popUp(GameObject& obj, float StartScale, float endScale, float time) {
  pop(obj, StartScale, endScale, setup(time, EaseType::spring));
}
void ExtensionMethods::popUp(GameObject& obj, float StartScale, float endScale, float time, GameObject& ScriptRef,
                             const std::string& onComplete) {
  pop(obj, StartScale, endScale, withCall(setup(time, EaseType::spring), ScriptRef, onComplete));
}
void ExtensionMethods::popUp(GameObject& obj, float StartScale, float endScale, float time, GameObject& ScriptRef,
                             const std::string& onComplete, int paramInt) {
  pop(obj, StartScale, endScale, withCall(setup(time, EaseType::spring), ScriptRef, onComplete, paramInt));
}

void ExtensionMethods::DreamShow(GameObject& obj) {
  obj.setActive(true);
  // Must be read before the scale is zeroed on the next line. It is also the only record of the
  // final size, so obj has to be at its full scale when this is called. Only x counts: a scale of
  // (2, 3, 1) grows back as (2, 2, 2).
  const float s = obj.localScale().x;
  obj.setLocalScale({0, 0, 0});
  tweens(obj).scaleTo(obj, {s, s, s}, setup(1, EaseType::easeOutBack));
}

void ExtensionMethods::DreamHide(GameObject& obj) {
  obj.setActive(true);
  // The scale obj had is not saved. A caller who wants to bring it back with DreamShow has to set
  // the scale first, since DreamShow reads its target from obj.
  tweens(obj).scaleTo(obj, {0, 0, 0}, setup(1, EaseType::easeInBack));
}

void ExtensionMethods::ValueUpdate(GameObject& obj, float fromValue, float toValue, float time,
                                   GameObject& ScriptRef, const std::string& onUpdate) {
  TweenSetup s = setup(time);
  // The argument is left empty because the tween supplies the current value at each update.
  s.onUpdate = NamedCall{&ScriptRef, onUpdate, {}};
  tweens(obj).valueTo(obj, fromValue, toValue, s);
}
void ExtensionMethods::ValueUpdate(GameObject& obj, float fromValue, float toValue, float time,
                                   GameObject& ScriptRef, const std::string& onUpdate,
                                   const std::string& onComplete) {
  // withCall fills only onComplete, so onUpdate is set separately. Both calls go to the same
  // ScriptRef.
  TweenSetup s = withCall(setup(time), ScriptRef, onComplete);
  s.onUpdate = NamedCall{&ScriptRef, onUpdate, {}};
  tweens(obj).valueTo(obj, fromValue, toValue, s);
}

void ExtensionMethods::HideHand(GameObject& obj) {
  // The stop is what ends a move from arrowhandAnim or moveToLoop, which loops and has no end of
  // its own.
  tweens(obj).stop(obj);
  obj.setActive(false);
}

// ---- Visibility and user-interface shortcuts ------------------------------------------------

void ExtensionMethods::HAdHideAndSetDefaultPos(GameObject& obj) { HAdHideAndSetPos(obj, {-370, -180}); }

void ExtensionMethods::HAdHideAndSetPos(GameObject& obj, Vec2 pos) {
  // A missing RectTransform faults here, before the hide, so obj stays as it was.
  need<RectTransform>(obj, "RectTransform", "HAdHideAndSetPos").setAnchoredPosition(pos);
  obj.setActive(false);
}

void ExtensionMethods::EnableDrag(GameObject& obj, bool mode) {
  // Alpha is not touched, so obj looks the same and only its response to the pointer changes. A
  // group is added even when mode is true.
  CanvasGroup& g = canvasGroup(obj);
  g.interactable = mode;
  g.blocksRaycasts = mode;
}
void ExtensionMethods::EnableDrag(ObjectList& objs, bool mode) {
  eachEntry(objs, "EnableDrag", [&](GameObject& o) { EnableDrag(o, mode); });
}

void ExtensionMethods::VisibleObj(GameObject& obj, bool mode) {
  CanvasGroup& g = canvasGroup(obj);
  g.alpha = mode ? 1.0f : 0.0f;
  g.interactable = mode;
  g.blocksRaycasts = mode;
  // A visible obj steps out of its parents' groups, and a hidden one falls under them again.
  g.ignoreParentGroups = mode;
}
void ExtensionMethods::VisibleObj(ObjectList& objs, bool mode) {
  eachEntry(objs, "VisibleObj", [&](GameObject& o) {
    // Written out instead of calling the single-object overload, because that one would also
    // overwrite ignoreParentGroups on each entry.
    CanvasGroup& g = canvasGroup(o);
    g.alpha = mode ? 1.0f : 0.0f;
    g.interactable = mode;
    g.blocksRaycasts = mode;
  });
}

float ExtensionMethods::getAlpha(GameObject& obj) {
  const auto* g = obj.getComponent<CanvasGroup>();
  return g ? g->alpha : 1.0f;
}
float ExtensionMethods::getAlpha(ObjectList& objs) {
  // A plain sum, not an average: alphas of 1 and 0.5 plus an entry without a group give 2.5. An
  // empty list gives 0.
  float sum = 0;
  eachEntry(objs, "getAlpha", [&](GameObject& o) { sum += getAlpha(o); });
  return sum;
}
void ExtensionMethods::setAlpha(GameObject& obj, float alpha) { canvasGroup(obj).alpha = alpha; }
void ExtensionMethods::setAlpha(ObjectList& objs, float alpha) {
  eachEntry(objs, "setAlpha", [&](GameObject& o) { setAlpha(o, alpha); });
}

void ExtensionMethods::SetRenderAlpha(GameObject& obj, float value) {
  // This is the Image's own alpha, separate from the canvas group's, so getAlpha does not report
  // it.
  need<Image>(obj, "Image", "SetRenderAlpha").color.a = value;
}

void ExtensionMethods::FadeTo(GameObject& obj, float startVal, float endVal, float time) {
  // Fetched first so that an object without an Image faults before it is shown or given an extra
  // behaviour.
  Image& img = need<Image>(obj, "Image", "FadeTo");
  obj.setActive(true);
  // Set at once, so the old alpha is not on show while the tween has yet to deliver its first
  // value.
  img.color.a = startVal;
  // Called for its effect, and the result is not needed. The behaviour has to be on obj before the
  // tween starts, because the update call below is addressed to obj by operation name.
  crossFader(obj);
  TweenSetup s = setup(time);
  s.realTime = true;
  s.onUpdate = NamedCall{&obj, ImageCrossFade::kStep, {}};
  tweens(obj).valueTo(obj, startVal, endVal, s);
}
void ExtensionMethods::FadeTo(ObjectList& objs, float startVal, float endVal, float time) {
  eachEntry(objs, "FadeTo", [&](GameObject& o) { FadeTo(o, startVal, endVal, time); });
}

void ExtensionMethods::SetSprite(GameObject& obj, const platform::Sprite& spr, float ratio, bool visible) {
  setSpriteSized(obj, spr, ratio, "SetSprite");
  obj.setActive(visible);
}
void ExtensionMethods::SetSprite(ObjectList& objs, const platform::Sprite& spr, float ratio, bool visible) {
  eachEntry(objs, "SetSprite", [&](GameObject& o) { SetSprite(o, spr, ratio, visible); });
}
void ExtensionMethods::ChangSprite(GameObject& obj, const platform::Sprite& spr) {
  // A sprite of 0.64 by 0.32 world units gives a rectangle of 64 by 32. Unlike SetSprite, the
  // active flag is left alone.
  setSpriteSized(obj, spr, 100, "ChangSprite");
}
platform::Sprite ExtensionMethods::GetSprite(GameObject& obj) { return need<Image>(obj, "Image", "GetSprite").sprite; }
void ExtensionMethods::SetColor(GameObject& obj, platform::Color targetColor) {
  need<Image>(obj, "Image", "SetColor").color = targetColor;
}
platform::Color ExtensionMethods::GetColor(GameObject& obj) { return need<Image>(obj, "Image", "GetColor").color; }

void ExtensionMethods::FillValue(GameObject& obj, float fillValue) {
  need<Image>(obj, "Image", "FillValue").fillAmount = fillValue;
}
void ExtensionMethods::SetFill(GameObject& obj, float fillValue) {
  // The same write as FillValue; only the name in the fault message differs, so a change to one
  // belongs in both.
  need<Image>(obj, "Image", "SetFill").fillAmount = fillValue;
}
float ExtensionMethods::GetFill(GameObject& obj) { return need<Image>(obj, "Image", "GetFill").fillAmount; }

void ExtensionMethods::SetPivot(GameObject& obj, GameObject& targetObj) {
  // Both lookups report under the same shortcut name, and the object path in the message tells
  // which of the two lacks the component. Only the pivot is copied; position and size are not
  // adjusted.
  const Vec2 pivot = need<RectTransform>(targetObj, "RectTransform", "SetPivot").pivot;
  need<RectTransform>(obj, "RectTransform", "SetPivot").pivot = pivot;
}

void ExtensionMethods::Play(GameObject& obj, const std::string& StateName, bool Visible) {
  // The Animator is checked before the active flag changes, so a fault leaves obj's visibility as
  // it was.
  auto& animator = need<platform::Animator>(obj, "Animator", "Play");
  obj.setActive(Visible);
  // Needed because EnableAnimation may have switched the Animator off earlier. With Visible false
  // the state is still requested, on a hidden obj.
  animator.setEnabled(true);
  animator.play(StateName);
}
void ExtensionMethods::EnableAnimation(GameObject& obj, bool mode) {
  need<platform::Animator>(obj, "Animator", "EnableAnimation").setEnabled(mode);
}
void ExtensionMethods::EnableAnimation(ObjectList& objs, bool mode) {
  eachEntry(objs, "EnableAnimation", [&](GameObject& o) { EnableAnimation(o, mode); });
}

void ExtensionMethods::Active(ObjectList& objs, bool mode) {
  // Does its own loop because eachEntry would fault on an empty or destroyed entry, which is
  // skipped here.
  for (auto& r : objs)
    if (GameObject* o = r.get()) o->setActive(mode);
}
void ExtensionMethods::Active(GameObject& obj, bool mode) { obj.setActive(mode); }

void ExtensionMethods::PlayRewardParticle(GameObject& obj) {
  GameObject* reward = obj.engine().findByName("Reward Particle");
  if (!reward) platform::fault("PlayRewardParticle: no object named \"Reward Particle\"");
  // Looked up before the move, so a missing effect faults with the reward object still in its old
  // place.
  auto& effect = need<platform::ParticleEffect>(*reward, "ParticleEffect", "PlayRewardParticle");
  // Moved before play, so the effect starts at obj and not where the last reward was shown.
  reward->setPosition(obj.position());
  effect.play();
}

void ExtensionMethods::getMousePosition(GameObject& obj) {
  platform::Engine& engine = obj.engine();
  GameObject* camObj = engine.findByName("Main Camera");
  if (!camObj) platform::fault("getMousePosition: no object named \"Main Camera\"");
  auto& cam = need<platform::Camera>(*camObj, "Camera", "getMousePosition");
  Vec3 p = cam.screenToWorld(engine.input().position(), engine.screenSize);
  // Only x and y are kept from the camera's conversion; its z is replaced by a fixed distance from
  // the camera.
  p.z = camObj->position().z + kMouseDepth;
  obj.setPosition(p);
}

// ---- Position, scale and number shortcuts ---------------------------------------------------

void ExtensionMethods::SetPosition(GameObject& obj, Vec3 Pos) { obj.setPosition(Pos); }
void ExtensionMethods::SetPosition(GameObject& obj, GameObject& targetObj) { obj.setPosition(targetObj.position()); }
void ExtensionMethods::SetPosition(GameObject& obj, float posX, float posY, float posZ) {
  obj.setPosition({posX, posY, posZ});
}
Vec3 ExtensionMethods::GetPosition(GameObject& obj) { return obj.position(); }

void ExtensionMethods::SetLocalPosition(GameObject& obj, Vec3 Pos) { obj.setLocalPosition(Pos); }
void ExtensionMethods::SetLocalPosition(GameObject& obj, float posX, float posY, float posZ) {
  obj.setLocalPosition({posX, posY, posZ});
}
void ExtensionMethods::SetLocalPosition(GameObject& obj, GameObject& targetObj) {
  obj.setLocalPosition(targetObj.localPosition());
}
Vec3 ExtensionMethods::GetLocalPosition(GameObject& obj) { return obj.localPosition(); }

void ExtensionMethods::SetPositionAndVisible(GameObject& obj, GameObject& targetObj, bool visible) {
  obj.setPosition(targetObj.position());
  obj.setActive(visible);
  // This can add a canvas group to targetObj, although the rest of the call only changes obj.
  EnableDrag(targetObj, true);
}

// Works from the present position, so calls add up: two calls with x = 1 move obj by 2.
void ExtensionMethods::ObjectOffset(GameObject& obj, float x, float y) { obj.setPosition(obj.position() + Vec3{x, y, 0}); }

void ExtensionMethods::SetScale(GameObject& obj, float scaleValue) {
  obj.setLocalScale({scaleValue, scaleValue, scaleValue});
}
void ExtensionMethods::SetScale(GameObject& obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
  obj.setLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}
// Copies the local numbers only; under parents of different scale the two objects still differ in
// world size.
void ExtensionMethods::SetScale(GameObject& obj, GameObject& targetObj) { obj.setLocalScale(targetObj.localScale()); }
Vec3 ExtensionMethods::GetScale(GameObject& obj) { return obj.localScale(); }
Vec3 ExtensionMethods::GetScale(ObjectList& objs) {
  // Starts at zero, so an empty list gives (0, 0, 0), and two entries at scale 1 give (2, 2, 2).
  Vec3 sum{};
  eachEntry(objs, "GetScale", [&](GameObject& o) { sum += o.localScale(); });
  return sum;
}

void ExtensionMethods::SetRotation(GameObject& obj, float rotValueX, float rotValueY, float rotValueZ) {
  obj.setEuler({rotValueX, rotValueY, rotValueZ});
}
void ExtensionMethods::SetRotation(GameObject& obj, GameObject& targetObj) { obj.setEuler(targetObj.euler()); }

float ExtensionMethods::getDistance(GameObject& obj, GameObject& targetObj) {
  const Vec3 d = obj.position() - targetObj.position();
  // Straight-line distance: differences of 3 and 4 give 5.
  return std::hypot(d.x, d.y);
}

bool ExtensionMethods::CheckHit(GameObject& obj, GameObject& targetObj, float maxX, float maxY) {
  const Vec3 d = obj.position() - targetObj.position();
  // A box test between the two positions; the objects' own sizes play no part. With maxX = 50, a
  // dx of 49 can hit and 50 cannot, and a limit of 0 or less never hits.
  return std::fabs(d.x) < maxX && std::fabs(d.y) < maxY;
}

void ExtensionMethods::getObjectsFromGroup(ObjectList& ary, GameObject& objGroup) {
  // Checked before the first write, so a list that is too short is left unchanged instead of
  // partly filled.
  if (objGroup.childCount() > ary.size())
    platform::fault("getObjectsFromGroup: \"" + objGroup.path() + "\" has " + std::to_string(objGroup.childCount()) +
                    " children but the list holds " + std::to_string(ary.size()));
  // With 3 children and a list of 5, entries 0 to 2 are replaced, and 3 and 4 keep what they held.
  for (int i = 0; i < objGroup.childCount(); ++i) ary.at(i) = &objGroup.child(i);
}
void ExtensionMethods::getObjectsFromGroup(GameObject& obj, ObjectList& objArr) { getObjectsFromGroup(objArr, obj); }

int ExtensionMethods::Length(GameObject& obj) { return obj.childCount(); }

float ExtensionMethods::SetRange(GameObject& obj, float Value, float orgStartLimit, float orgEndLimit) {
  // Maps onto 0 to 1, so 15 in a range of 10 to 20 gives 0.5.
  return SetRange(obj, Value, orgStartLimit, orgEndLimit, 0, 1);
}
float ExtensionMethods::SetRange(GameObject& /*obj*/, float Value, float orgStartLimit, float orgEndLimit,
                                 float newStartLimit, float newEndLimit) {
  // An empty range would give inf or NaN, which then spreads silently into positions.
  if (orgEndLimit == orgStartLimit)
    platform::fault("SetRange: the original range is empty (both limits are " + std::to_string(orgStartLimit) + ")");
  // Mapping 15 from 10..20 onto 100..200 gives 5 * 100 / 10 + 100 = 150, and 25 gives 250, outside
  // the new range. Limits in falling order work too: 15 from 20..10 onto 0..1 is -5 * 1 / -10 =
  // 0.5.
  return (Value - orgStartLimit) * (newEndLimit - newStartLimit) / (orgEndLimit - orgStartLimit) + newStartLimit;
}

void ExtensionMethods::GenerateRandArray(platform::List<int>& ary, int maxN, platform::Random& random) {
  // Zero stands for the whole list. The check that follows must come before the pool is made,
  // because a negative n cast to size_t would ask for a huge vector.
  const int n = maxN == 0 ? ary.size() : maxN;
  if (n < 0 || n > ary.size())
    platform::fault("GenerateRandArray: cannot write " + std::to_string(n) + " numbers into a list of " +
                    std::to_string(ary.size()));
  // Draw without replacement from the numbers not used yet.
  std::vector<int> pool(static_cast<size_t>(n));
  std::iota(pool.begin(), pool.end(), 0);
  for (int i = 0; i < n; ++i) {
    // Relies on range leaving out its upper limit; otherwise k could point one past the pool.
    const auto k = static_cast<size_t>(random.range(0, static_cast<int>(pool.size())));
    ary.at(i) = pool[k];
    // Taking the number out is what prevents repeats. With n = 3 the pool is {0, 1, 2}; drawing k
    // = 1 writes 1 and leaves {0, 2}, then k = 1 writes 2, and 0 comes last. Each erase shifts the
    // rest down, so the cost grows with the square of n.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void ExtensionMethods::ShuffleArray(platform::List<int>& ary, platform::Random& random) {
  // Each position swaps with itself or a later one; drawing from the whole list each time would
  // make some orders likelier than others. In {4, 7, 9}, drawing 2 at i = 0 gives {9, 7, 4}, and
  // position 0 is then settled. The condition i + 1 < size ends the loop before the last entry,
  // which has no choice left, and skips lists of 0 or 1.
  for (int i = 0; i + 1 < ary.size(); ++i) std::swap(ary.at(i), ary.at(random.range(i, ary.size())));
}

void ExtensionMethods::BoolControl(platform::List<bool>& flags, bool mode) {
  // auto&& also binds the temporary proxies that a std::vector<bool> hands out, which auto& would
  // refuse.
  for (auto&& f : flags.vec()) f = mode;
}

void ExtensionMethods::CheckLevels(platform::List<bool>& flags, const std::string& str) {
  // Checked up front, so a short string changes no flag and str[i] below stays in range.
  if (str.size() < static_cast<size_t>(flags.size()))
    platform::fault("CheckLevels: \"" + str + "\" has " + std::to_string(str.size()) + " characters for " +
                    std::to_string(flags.size()) + " flags");
  auto& v = flags.vec();
  // Any character but '0' counts as set, even a blank or a letter. For three flags, "1020" gives
  // true, false, true, and the last character is not read.
  for (size_t i = 0; i < v.size(); ++i) v[i] = str[i] != '0';
}

bool ExtensionMethods::NameCheck(GameObject& obj) {
  try {
    // The number itself is thrown away; only whether the parse faults matters. An exception other
    // than ScriptFault is not caught and reaches the caller.
    platform::parseInt(obj.name);
    return true;
  } catch (const platform::ScriptFault&) {
    return false;
  }
}
