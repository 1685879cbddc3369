#pragma once
// One-line shortcuts on scene objects and lists of them, for scene code. No state: every
// operation acts on its arguments and the object's engine.
//
// Conventions:
// - An object is a platform::GameObject&; a list of objects is the scene's own list type,
//   ObjectList (List<Ref<GameObject>>). An empty or destroyed entry faults, except in Active,
//   which skips it.
// - Flag and number arrays are List<bool> and List<int>, the types scene fields use.
// - "Show" is setActive(true), "hide" setActive(false); "shown = v" is setActive(v).
// - ScriptRef is the object whose behaviours receive the named callback; paramInt is passed as
//   an integer argument, so the operation must take one.
// - Positions and rotations are world ones unless the name says local; rotations are Euler
//   angles in degrees.
// - Missing pieces (no Image, no Animator, no "Main Camera", an index past a list) fault through
//   platform::fault, so the engine's guard ends only the calling handler.
// - The random permutations take the engine's Random as their last argument (pass
//   engine().random()); there is no global engine to reach it from.
#include <string>

#include "platform/assets.h"
#include "platform/easing.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/random.h"

class ExtensionMethods {
 public:
  using GameObject = platform::GameObject;
  using ObjectList = platform::List<platform::Ref<platform::GameObject>>;
  using EaseType = platform::EaseType;
  using Vec2 = platform::Vec2;
  using Vec3 = platform::Vec3;

  ExtensionMethods() = delete;

  // ---- Tween shortcuts ------------------------------------------------------------------

  /// Shows obj, puts it on startPosObj and moves it to endPosObj in time s, linear, looping.
  static void arrowhandAnim(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time);

  /// Shows obj, puts it on startPosObj and moves it to endPosObj in time s, linear.
  static void moveTo(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time);
  /// As above; then calls onComplete on ScriptRef.
  static void moveTo(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time,
                     GameObject& ScriptRef, const std::string& onComplete);
  /// As above; onComplete gets paramInt.
  static void moveTo(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time,
                     GameObject& ScriptRef, const std::string& onComplete, int paramInt);
  /// Puts obj on startPosObj and moves it to Position, linear; its active flag is left alone.
  static void moveTo(GameObject& obj, GameObject& startPosObj, Vec3 Position, float time);
  /// As above; then calls onComplete on ScriptRef.
  static void moveTo(GameObject& obj, GameObject& startPosObj, Vec3 Position, float time,
                     GameObject& ScriptRef, const std::string& onComplete);
  /// Puts obj on startPosObj and moves it by (addX, addY) from there, landing at z = 0, linear.
  static void moveTo(GameObject& obj, GameObject& startPosObj, float addX, float addY, float time);

  /// As moveTo, back and forth for ever.
  static void moveToLoop(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, float time);

  /// As moveTo, with the given ease.
  static void moveToEffect(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, EaseType easeType,
                           float time);
  /// As above; then calls onComplete on ScriptRef.
  static void moveToEffect(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, EaseType easeType,
                           float time, GameObject& ScriptRef, const std::string& onComplete);
  /// As above; onComplete gets paramInt.
  static void moveToEffect(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, EaseType easeType,
                           float time, GameObject& ScriptRef, const std::string& onComplete, int paramInt);

  /// Shows obj and moves it from startPosObj's position back to where it is now.
  static void moveFromEffect(GameObject& obj, GameObject& startPosObj, EaseType easeType, float time);
  /// As above; then calls onComplete on ScriptRef.
  static void moveFromEffect(GameObject& obj, GameObject& startPosObj, EaseType easeType, float time,
                             GameObject& ScriptRef, const std::string& onComplete);
  /// As above; onComplete gets paramInt.
  static void moveFromEffect(GameObject& obj, GameObject& startPosObj, EaseType easeType, float time,
                             GameObject& ScriptRef, const std::string& onComplete, int paramInt);

  /// Shows obj and moves it from endPosObj's position back to where it is now; startPosObj is
  /// not read (kept so calls line up with moveToEffect).
  static void moveToEffectHome(GameObject& obj, GameObject& startPosObj, GameObject& endPosObj, EaseType easeType,
                               float time, GameObject& ScriptRef, const std::string& onComplete, int paramInt);

  /// Moves obj to Position in 0.3 s, linear. HideAfterAnim is not read: obj stays shown.
  static void resetObjPos(GameObject& obj, Vec3 Position, bool HideAfterAnim);

  // Every RotateTo and RotateToZ turns obj to endRotation's world rotation read as Euler angles,
  // never to raw quaternion components or to a position: a shortcut that turns "like that
  // object" should mean the same with or without a callback.
  /// Gives obj startRotation's rotation, then turns it to endRotation's in time s, linear.
  static void RotateTo(GameObject& obj, GameObject& startRotation, GameObject& endRotation, float time);
  /// As above; then calls onComplete on ScriptRef. The target is endRotation's rotation, not
  /// its position.
  static void RotateTo(GameObject& obj, GameObject& startRotation, GameObject& endRotation, float time,
                       GameObject& ScriptRef, const std::string& onComplete);
  /// As above; onComplete gets paramInt.
  static void RotateTo(GameObject& obj, GameObject& startRotation, GameObject& endRotation, float time,
                       GameObject& ScriptRef, const std::string& onComplete, int paramInt);
  /// Gives obj startRotation's rotation, then turns it about z only, to the z angle endRotation
  /// (degrees); x and y stay startRotation's.
  static void RotateToZ(GameObject& obj, GameObject& startRotation, float endRotation, float time);

  /// Scales obj to (x, y, z) in time s, linear.
  static void scaleTo(GameObject& obj, float x, float y, float z, float time);
  /// As above; then calls onComplete on ScriptRef.
  static void scaleTo(GameObject& obj, float x, float y, float z, float time, GameObject& ScriptRef,
                      const std::string& onComplete);
  /// As above; onComplete gets paramInt.
  static void scaleTo(GameObject& obj, float x, float y, float z, float time, GameObject& ScriptRef,
                      const std::string& onComplete, int paramInt);
  /// As scaleTo, back and forth for ever.
  static void scaleToLoop(GameObject& obj, float x, float y, float z, float time);

  /// Shows obj at uniform scale StartScale and springs it to uniform endScale in time s.
  static void popUp(GameObject& obj, float StartScale, float endScale, float time);
  /// As above; then calls onComplete on ScriptRef.
  static void popUp(GameObject& obj, float StartScale, float endScale, float time, GameObject& ScriptRef,
                    const std::string& onComplete);
  /// As above; onComplete gets paramInt.
  static void popUp(GameObject& obj, float StartScale, float endScale, float time, GameObject& ScriptRef,
                    const std::string& onComplete, int paramInt);

  /// Shows obj and grows it from 0 to its current x scale (uniformly) in 1 s, easeOutBack.
  static void DreamShow(GameObject& obj);
  /// Shows obj and shrinks it to 0 in 1 s, easeInBack (it stays active at scale 0).
  static void DreamHide(GameObject& obj);

  /// Runs a number from fromValue to toValue in time s, linear, on obj's clock, calling onUpdate
  /// on ScriptRef with each value (a float).
  static void ValueUpdate(GameObject& obj, float fromValue, float toValue, float time, GameObject& ScriptRef,
                          const std::string& onUpdate);
  /// As above; then calls onComplete on ScriptRef.
  static void ValueUpdate(GameObject& obj, float fromValue, float toValue, float time, GameObject& ScriptRef,
                          const std::string& onUpdate, const std::string& onComplete);

  /// Stops every tween of obj where it is and hides it.
  static void HideHand(GameObject& obj);

  // ---- Visibility and user-interface shortcuts --------------------------------------------

  /// Anchored position (-370, -180), then hides obj. Needs a RectTransform.
  static void HAdHideAndSetDefaultPos(GameObject& obj);
  /// Anchored position pos, then hides obj. Needs a RectTransform.
  static void HAdHideAndSetPos(GameObject& obj, Vec2 pos);

  /// Adds a canvas group if missing; interactable and blocks-pointer = mode.
  static void EnableDrag(GameObject& obj, bool mode);
  /// EnableDrag on every entry.
  static void EnableDrag(ObjectList& objs, bool mode);

  /// Adds a canvas group if missing; alpha 1 or 0; interactable, blocks-pointer and
  /// ignore-parent-groups = mode.
  static void VisibleObj(GameObject& obj, bool mode);
  /// As above on every entry, leaving ignore-parent-groups alone.
  static void VisibleObj(ObjectList& objs, bool mode);

  /// Canvas-group alpha; 1 when obj has no group (nothing dims it), and none is added.
  static float getAlpha(GameObject& obj);
  /// Sum of the entries' canvas-group alphas.
  static float getAlpha(ObjectList& objs);
  /// Canvas-group alpha, adding a group if missing.
  static void setAlpha(GameObject& obj, float alpha);
  /// setAlpha on every entry.
  static void setAlpha(ObjectList& objs, float alpha);

  /// Alpha of obj's Image, colour kept.
  static void SetRenderAlpha(GameObject& obj, float value);

  /// Shows obj, sets its Image's alpha to startVal and cross-fades it to endVal in time s of real
  /// time (the time scale does not slow it). Only obj's own Image changes: its children's
  /// pictures, and a SpriteRenderer or Text on obj itself, keep their alpha. It runs as a value
  /// tween on obj (so stopping obj's tweens stops it, and a ValueUpdate on obj replaces it) and
  /// leaves a small ImageCrossFade behaviour on obj that applies the values.
  static void FadeTo(GameObject& obj, float startVal, float endVal, float time);
  /// FadeTo on every entry.
  static void FadeTo(ObjectList& objs, float startVal, float endVal, float time);

  /// Image sprite spr; rectangle size = sprite size (world units) × ratio; shown = visible.
  static void SetSprite(GameObject& obj, const platform::Sprite& spr, float ratio, bool visible);
  /// SetSprite on every entry.
  static void SetSprite(ObjectList& objs, const platform::Sprite& spr, float ratio, bool visible);
  /// Image sprite spr; rectangle size = sprite size × 100 (its size in art pixels).
  static void ChangSprite(GameObject& obj, const platform::Sprite& spr);
  /// The Image's sprite.
  static platform::Sprite GetSprite(GameObject& obj);
  /// Sets the Image's colour, alpha included.
  static void SetColor(GameObject& obj, platform::Color targetColor);
  /// The Image's colour.
  static platform::Color GetColor(GameObject& obj);

  /// The Image's fill amount (not clamped; above 1 shows full).
  static void FillValue(GameObject& obj, float fillValue);
  /// Same as FillValue.
  static void SetFill(GameObject& obj, float fillValue);
  /// The Image's fill amount.
  static float GetFill(GameObject& obj);

  /// Copies targetObj's RectTransform pivot onto obj's.
  static void SetPivot(GameObject& obj, GameObject& targetObj);

  /// Shown = Visible, enables the Animator and plays StateName from its start.
  static void Play(GameObject& obj, const std::string& StateName, bool Visible);
  /// Animator enabled = mode.
  static void EnableAnimation(GameObject& obj, bool mode);
  /// EnableAnimation on every entry.
  static void EnableAnimation(ObjectList& objs, bool mode);

  /// Sets every non-empty entry's active flag to mode; empty or destroyed entries are skipped.
  static void Active(ObjectList& objs, bool mode);
  /// Sets obj's active flag to mode, like the list overload. (Left as a no-op it would be a
  /// shortcut that silently ignores its caller.)
  static void Active(GameObject& obj, bool mode);

  /// Moves the object named "Reward Particle" onto obj and plays its particle effect.
  static void PlayRewardParticle(GameObject& obj);
  /// Depth in front of the camera at which getMousePosition puts an object.
  static constexpr float kMouseDepth = 100;
  /// Puts obj at the pointer's world position seen by the camera on "Main Camera", kMouseDepth
  /// in front of the camera: world z = camera z + 100. The depth is a distance from the camera,
  /// so the object keeps its place in the picture wherever the camera stands in depth; with the
  /// scenes' camera at z = -10 it lands at z = 90.
  static void getMousePosition(GameObject& obj);

  // ---- Position, scale and number shortcuts -----------------------------------------------

  /// World position.
  static void SetPosition(GameObject& obj, Vec3 Pos);
  /// World position of targetObj.
  static void SetPosition(GameObject& obj, GameObject& targetObj);
  /// World position (posX, posY, posZ).
  static void SetPosition(GameObject& obj, float posX, float posY, float posZ);
  /// World position.
  static Vec3 GetPosition(GameObject& obj);

  /// Position in the parent's space.
  static void SetLocalPosition(GameObject& obj, Vec3 Pos);
  /// Local position (posX, posY, posZ).
  static void SetLocalPosition(GameObject& obj, float posX, float posY, float posZ);
  /// targetObj's local position, copied as numbers (not its world place).
  static void SetLocalPosition(GameObject& obj, GameObject& targetObj);
  /// Position in the parent's space.
  static Vec3 GetLocalPosition(GameObject& obj);

  /// Puts obj on targetObj, shown = visible, then EnableDrag(targetObj, true) — targetObj's,
  /// not obj's, so the spot it lands on takes presses again.
  static void SetPositionAndVisible(GameObject& obj, GameObject& targetObj, bool visible);
  /// World position += (x, y, 0).
  static void ObjectOffset(GameObject& obj, float x, float y);

  /// Uniform local scale.
  static void SetScale(GameObject& obj, float scaleValue);
  /// Local scale per axis.
  static void SetScale(GameObject& obj, float scaleValueX, float scaleValueY, float scaleValueZ);
  /// targetObj's local scale.
  static void SetScale(GameObject& obj, GameObject& targetObj);
  /// Local scale.
  static Vec3 GetScale(GameObject& obj);
  /// Sum of the entries' local scales.
  static Vec3 GetScale(ObjectList& objs);

  /// World rotation from Euler angles in degrees.
  static void SetRotation(GameObject& obj, float rotValueX, float rotValueY, float rotValueZ);
  /// targetObj's world rotation.
  static void SetRotation(GameObject& obj, GameObject& targetObj);

  /// World distance in x and y; z is ignored.
  static float getDistance(GameObject& obj, GameObject& targetObj);
  /// True when |dx| < maxX and |dy| < maxY (strict: a distance equal to the limit misses).
  static bool CheckHit(GameObject& obj, GameObject& targetObj, float maxX, float maxY);

  /// Writes objGroup's children, in order, into ary from index 0; faults when ary is shorter.
  /// Entries past the children are left as they were.
  static void getObjectsFromGroup(ObjectList& ary, GameObject& objGroup);
  /// Same, with the group first.
  static void getObjectsFromGroup(GameObject& obj, ObjectList& objArr);
  /// Number of children.
  static int Length(GameObject& obj);

  /// (Value − start) / (end − start); obj is not read. Equal limits fault.
  static float SetRange(GameObject& obj, float Value, float orgStartLimit, float orgEndLimit);
  /// Value mapped from [orgStart, orgEnd] onto [newStart, newEnd], not clamped; obj is not
  /// read. Equal original limits fault.
  static float SetRange(GameObject& obj, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
                        float newEndLimit);

  /// Writes a uniform random permutation of 0..n−1 into ary's first n entries, n = maxN or
  /// ary's length when maxN is 0. A negative maxN or one past ary's length faults.
  static void GenerateRandArray(platform::List<int>& ary, int maxN, platform::Random& random);
  /// Reorders ary's entries into a uniform random permutation of themselves.
  static void ShuffleArray(platform::List<int>& ary, platform::Random& random);
  /// Sets every flag to mode.
  static void BoolControl(platform::List<bool>& flags, bool mode);
  /// flag i = (character i of str is not '0'), for every flag; characters past the flags are
  /// ignored, and a string shorter than the flags faults.
  static void CheckLevels(platform::List<bool>& flags, const std::string& str);
  /// True when obj's name is a whole integer (sign and surrounding blanks allowed), as the
  /// game's button-name parse reads it.
  static bool NameCheck(GameObject& obj);
};
