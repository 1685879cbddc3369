/*
 * Turns finger input and trigger contacts on a tool into work for the care controller. Press,
 * release and contacts are looked up in one shared table that the stages fill, while dragging and
 * the glide home are the same for all tools and handled here. A press records the spot to return
 * to, a release sets isDone, and update then moves the tool back frame by frame until it arrives.
 * Once a stage sets isStop, drag and release do nothing more, which leaves the tool to the
 * controller's own tweens.
 */
#include "Scripts/level3DragTool.h"

#include "Scripts/ScaleHelper2.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/LevelEnd.h"
#include "Scripts/level3/level3.h"
#include "platform/engine.h"

using platform::Animation;
using platform::BoxArea;

void level3DragTool::describe(ClassBuilder<level3DragTool>& c) {
  FL_FIELDS(c, isStop, isDone, order, dragged, tempSprite);
}

// Needs a living level3: the instance is dereferenced without a check.
level3& level3DragTool::ctl() const { return *level3::Instance(); }
bool level3DragTool::is(const char* name) const { return gameObject().name == name; }

ToolTable<level3DragTool, level3>& level3DragTool::rows() {
  // Built on first call, so the stages can add rows from their describe functions without
  // depending on the order of static initialisation.
  static ToolTable<level3DragTool, level3> table;
  return table;
}

// A first home only; each press replaces it.
void level3DragTool::start() { startPos = gameObject().position(); }

// ---- The glide home -----------------------------------------------------------------------------

void level3DragTool::update() {
  if (!isDone) return;
  GameObject& o = gameObject();
  const Vec3 here = o.position();
  const Vec3 left = startPos - here;
  const float distance = left.length();
  // From 1 unit away the steps are 0.3, 0.3, 0.3, and the last 0.1 snaps exactly onto startPos. A
  // distance of zero takes the same branch, so nothing is divided by zero.
  o.setPosition(distance <= kGlideStep ? startPos : here + left * (kGlideStep / distance));
  const Vec3 off = startPos - o.position();
  // Compares squared length: 1e-10 means within 0.00001 units.
  if (off.x * off.x + off.y * off.y + off.z * off.z < 1e-10f) isDone = false;
}

// ---- Hand placements and tool helpers -----------------------------------------------------------

void level3DragTool::handOverHead(level3& c, float h) {
  c.handIndi->setActive(true);
  c.handIndi->setPosition(c.headCollider->position() + Vec3{0, h, 0});
  c.handIndi->setEuler({0, 0, -16});
}

void level3DragTool::handHigh(level3& c, GameObject& target) {
  c.handIndi->setActive(true);
  c.handIndi->setEuler({0, 0, -50});
  c.handIndi->setPosition(target.position() + Vec3{0.1f, 0.9f, 0});
}

void level3DragTool::handAtNail(level3& c) {
  c.handIndi->setActive(true);
  c.handIndi->setEuler({0, 0, -50});
  // nailCounter must be a valid index into nails.
  c.handIndi->setPosition(c.nails.at(c.nailCounter)->position() + Vec3{0, 1.1f, 0});
}

void level3DragTool::handBeside(level3& c, GameObject& target) {
  // Only places the hand; unlike the placements above it does not show it.
  c.handIndi->setPosition(target.position() + Vec3{0, 0.6f, 0});
  c.handIndi->setEuler({0, 0, -16});
}

void level3DragTool::handParked(level3& c, float d) {
  c.handIndi->setActive(false);
  c.handIndi->setEuler({0, 0, 0});
  c.handIndi->setPosition(c.upperStyle->position() + Vec3{0, d, 0});
}

void level3DragTool::hideHand(level3& c) { c.handIndi->setActive(false); }

void level3DragTool::stopChildEffect(int i) { gameObject().child(i).require<ParticleEffect>().stop(); }

void level3DragTool::enableBox(GameObject& o, bool on) { o.require<BoxArea>().setEnabled(on); }

void level3DragTool::armTrigger() {
  enableBox(gameObject().child(0), true);
  pulse(false);
}

void level3DragTool::disarm() { enableBox(gameObject().child(0), false); }

void level3DragTool::pulse(bool on) {
  // A tool without a ScaleHelper2 is simply left alone.
  if (auto* p = gameObject().getComponent<ScaleHelper2>()) p->setEnabled(on);
}

void level3DragTool::scaleTo(float s) { gameObject().setLocalScale({s, s, s}); }

void level3DragTool::turnTo(float degrees) { gameObject().setLocalEuler({0, 0, degrees}); }

// ---- Press --------------------------------------------------------------------------------------

void level3DragTool::onPress() {
  // Stops a glide still under way, which would pull the tool from under the finger.
  isDone = false;
  pulse(false);
  level3& c = ctl();
  c.clickSound->play();
  rows().press(*this, c);
  // Taken after the row, so a move made by the row counts. A tool caught in mid-glide gets that
  // spot as its new home.
  startPos = gameObject().position();
}

// ---- Drag ---------------------------------------------------------------------------------------

void level3DragTool::onDrag() {
  isDone = false;
  if (isStop) return;
  GameObject& o = gameObject();
  const Vec3 finger = engine().screenToWorld(input().position());
  // The oil layer and the steamer are held, not dragged. No grab offset: the tool's origin
  // sits under the finger.
  if (!is("oilLayer") && !is("steamer")) o.setPosition({finger.x, finger.y, o.position().z});
  // A running Animator could write its own pose over the finger's position.
  if (auto* a = o.getComponent<Animator>()) a->setEnabled(false);
  pulse(false);
}

// ---- Release ------------------------------------------------------------------------------------

void level3DragTool::onRelease() {
  // After a completed step neither the row nor the glide may run: the glide would compete with the
  // tween that takes the tool home.
  if (isStop || is("decP")) return;
  rows().release(*this, ctl());
  isDone = true;
}

Sequence level3DragTool::handIndiPos(Ref<GameObject> currentTool) {
  return ctl().handBesideLater(ctl().handIndi, currentTool);
}

// ---- Contacts -----------------------------------------------------------------------------------

void level3DragTool::onTriggerEnter(GameObject& other) {
  level3& c = ctl();
  rows().contact(Touch::enter, *this, c, other, [&] { c.handIndi->setActive(false); });
}

void level3DragTool::onTriggerStay(GameObject& other) {
  level3& c = ctl();
  // Stay contacts repeat while the overlap lasts, so operations reached from here must bear being
  // called again and again.
  rows().contact(Touch::stay, *this, c, other, [&] { c.handIndi->setActive(false); });
}
