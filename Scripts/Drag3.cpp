/*
 * Moves an item with the finger and shows a shared drag image for tagged grid items. UI elements
 * are driven from update(), which calls press(), drag() and release() itself while uiHeld_ is set;
 * the engine's callbacks enter the same three methods directly. release() only raises isDone, and
 * update() then performs the glide back to startPos over the following frames. Grid scrolling, the
 * zoom and the chosen number go through the level3 instance, which has to exist by the time a
 * release reaches zoom().
 */
#include "Scripts/Drag3.h"

#include <charconv>

#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/level3/level3.h"
#include "platform/engine.h"
#include "platform/fault.h"

using platform::Animation;
using platform::BoxArea;

void Drag3::describe(ClassBuilder<Drag3>& c) {
  FL_FIELDS(c, isStop, isDone, startPos, order, itemOrder, x, y, tempSprite);
  // An object that only follows the finger has no drag image; the rest is unused or a choice.
  c.optional();
  // Fields listed after the optional() call may be absent from the scene data, so a new required
  // field belongs in the first list.
  FL_FIELDS(c, dragged, dropArea, temp, TempParent);
}

level3& Drag3::ctl() const {
  Ref<level3> c = level3::Instance();
  if (!c) platform::fault("Drag3 on \"" + gameObject().path() + "\": no care controller in the scene");
  return *c;
}

void Drag3::start() { startPos = gameObject().localPosition(); }

// Toggles whichever drawing component the image has and leaves the object active. Callers must
// have checked that dragged is set.
void Drag3::showDragged(bool on) {
  if (auto* i = dragged->getComponent<Image>()) i->setEnabled(on);
  if (auto* s = dragged->getComponent<SpriteRenderer>()) s->setEnabled(on);
}

void Drag3::scrolling(bool on) {
  level3& c = ctl();
  if (c.CurrentGrid) c.CurrentGrid->vertical = on;
}

void Drag3::zoom(bool in) {
  level3& c = ctl();
  if (!c.CurrentGirl)
    platform::fault("Drag3 on \"" + gameObject().path() + "\": the care controller has no CurrentGirl");
  // Zooming in on grid 3 gives scale 0.68, while grid 2 keeps the far pose at 0.46 even when in is
  // true.
  const bool near = in && (c.GridNumber == 1 || c.GridNumber == 3 || c.GridNumber == 4);
  const float s = near ? kNearScale : kFarScale;
  tweens().moveTo(*c.CurrentGirl, near ? kNearPos : kFarPos, {.time = 0.5f, .local = true});
  tweens().scaleTo(*c.CurrentGirl, {s, s, s}, {.time = 1});
}

// An "icon" child without an Image is passed over and the search goes on. The result can be null,
// and press() then keeps the previous sprite.
const Image* Drag3::pictureOf(GameObject& o) {
  for (int k = 0; k < o.childCount(); ++k)
    if (o.child(k).name == "icon")
      if (auto* i = o.child(k).getComponent<Image>()) return i;
  return o.getComponent<Image>();
}

// ---- Press --------------------------------------------------------------------------------------

void Drag3::press() {
  GameObject& o = gameObject();
  isDone = false;
  // Replaces the position stored by start(), so the glide ends where this press began.
  startPos = o.localPosition();
  // The pick sound is a nicety: no registry, no sound, and the press goes on.
  if (Ref<SoundsManagerr> r = SoundsManagerr::Instance(); r && r->PickSound) r->PickSound->play();
  if (o.tag != "tool" || !dragged) return;
  int number = 0;
  const std::string& n = o.name;
  // The whole name must be a number: "12" gives 12, while "12a", an empty name or a value too
  // large for int ends the press here.
  if (auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), number); ec != std::errc{} || end != n.data() + n.size())
    return;  // not a grid item: nothing is lifted
  level3& c = ctl();
  c.decoNUmber = number;
  if (GameObject* p = o.parent()) dragged->name = p->name;
  showDragged(true);
  scrolling(false);
  if (auto* b = dragged->getComponent<BoxArea>()) b->setEnabled(true);
  if (auto* s = dragged->getComponent<SpriteRenderer>())
    if (const Image* i = pictureOf(o)) s->sprite = i->sprite;
  if (c.inScene(sceneNames::level4)) zoom(true);
}

// ---- Drag ---------------------------------------------------------------------------------------

void Drag3::drag() {
  isDone = false;
  if (isStop) return;
  GameObject& o = gameObject();
  const Vec3 finger = engine().screenToWorld(input().position());
  o.setPosition({finger.x, finger.y, o.position().z});
  // Anything that animates the object is stopped so that it does not compete with the finger.
  // Nothing in this class switches these components back on.
  if (auto* a = o.getComponent<Animation>()) a->stop();
  if (auto* a = o.getComponent<Animator>()) a->setEnabled(false);
  if (auto* h = o.getComponent<ScaleHelper2>()) h->setEnabled(false);
  if (auto* h = o.getComponent<RotateHelper>()) h->setEnabled(false);
}

// ---- Release ------------------------------------------------------------------------------------

void Drag3::release() {
  GameObject& o = gameObject();
  if (!isStop) isDone = true;
  if (o.tag == "tool") {
    scrolling(true);
    if (dragged) {
      if (auto* b = dragged->getComponent<BoxArea>()) b->setEnabled(false);
      showDragged(false);
      const Vec3 finger = engine().screenToWorld(input().position());
      GameObject* under = engine().uiHitAt(finger);
      bool overItem = false;
      // Walks up from the element that was hit, so a hit on a child of the item, such as its icon,
      // also counts as the item and does not cause a second click.
      for (GameObject* a = under; a; a = a->parent()) overItem = overItem || a == &o;
      const auto* area = dropArea ? dropArea->getComponent<BoxArea>() : nullptr;
      if (area && !overItem && platform::areaContains(*area, finger)) engine().click(o);
    }
  }
  // Runs for untagged objects too, so each release needs a level3 instance with CurrentGirl set.
  zoom(false);
}

// ---- Every frame --------------------------------------------------------------------------------

void Drag3::update() {
  GameObject& o = gameObject();
  platform::Input& in = input();
  // A UI element's own press (see the header).
  if (in.pressedThisFrame() && engine().pressedElement() == &o) {
    uiHeld_ = true;
    press();
  } else if (uiHeld_ && in.held() && !in.pressedThisFrame()) {
    drag();
  }
  if (isDone) {
    const Vec3 here = o.localPosition(), left = startPos - here;
    const float step = kGlideSpeed * engine().deltaTime(), distance = left.length();
    // With a step of 14 and 35 units left, the object covers 14/35 = 0.4 of the remaining way.
    // Once the rest fits in one step it lands exactly on startPos, which also avoids dividing by a
    // zero distance.
    o.setLocalPosition(distance <= step ? startPos : here + left * (step / distance));
    const Vec3 off = startPos - o.localPosition();
    if (off.x * off.x + off.y * off.y + off.z * off.z < 1e-10f) isDone = false;
  }
  if (in.held() && dragged) {
    const Vec3 finger = engine().screenToWorld(in.position());
    dragged->setPosition({finger.x, finger.y, 0});
  }
  if (in.releasedThisFrame()) {
    if (dragged && dragged->tag == "dummy") {
      if (auto* b = dragged->getComponent<BoxArea>()) b->setEnabled(false);
      if (ctl().inScene(sceneNames::level4)) scrolling(true);
    }
    if (uiHeld_) {
      // Cleared first, so the flag is already down when release() runs the item's click bindings.
      uiHeld_ = false;
      release();
    }
  }
}

// ---- dummyReposition ----------------------------------------------------------------------------

Sequence Drag3::dummyReposition(Ref<GameObject> obj) {
  tweens().moveTo(*dragged, obj->position(), {.time = 0.3f, .local = true});
  // Outlasts the 0.3 s move by 0.1 s, so the image is hidden only after the move has ended.
  co_await wait(0.4f);
  showDragged(false);
  if (auto* i = obj->getComponent<Image>()) i->setEnabled(true);
}
