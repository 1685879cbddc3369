/*
 * Moves a kitchen tool with the finger and lets rows from a shared table decide what a press or
 * release does. A press records the return point, each drag step moves the tool, and a release
 * only sets isDone; the jump back happens in the next update. A press or drag clears isDone, which
 * cancels a jump still pending. The helpers in the middle are actions for the rows, and raise and
 * lower work as a pair through itemOrder.
 */
#include "Scripts/level2DragTool.h"

#include <algorithm>

#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2/level2.h"
#include "platform/engine.h"

using platform::BoxArea;

void level2DragTool::describe(ClassBuilder<level2DragTool>& c) {
  FL_FIELDS(c, isStop);
}

ToolTable<level2DragTool, level2>& level2DragTool::rows() {
  static ToolTable<level2DragTool, level2> table;
  return table;
}

void level2DragTool::start() { startPos = gameObject().position(); }

void level2DragTool::update() {
  if (!isDone || gameObject().tag == "circle3") return;
  gameObject().setPosition(startPos);
  isDone = false;
  if (gameObject().tag == "dummy") gameObject().setLocalPosition({0, 0, 0});
}

// ---- What the rows do ---------------------------------------------------------------------------

void level2DragTool::pointHand(level2& k, Vec3 euler, Vec3 at) {
  GameObject& hand = *k.handIndi;
  hand.setActive(true);
  hand.setLocalEuler(euler);
  hand.setPosition(at);
}

void level2DragTool::hideHand(level2& k) { k.handIndi->setActive(false); }

void level2DragTool::handLater() { startSequence("handIndiPos", handIndiPos(&gameObject())); }

void level2DragTool::pulse(bool on) { pulse(gameObject(), on); }
void level2DragTool::pulse(GameObject& o, bool on) { o.require<ScaleHelper2>().setEnabled(on); }
void level2DragTool::trigger(GameObject& o, bool on) { o.require<BoxArea>().setEnabled(on); }
void level2DragTool::grow(GameObject& o, float by) { o.setLocalScale(o.localScale() + Vec3{by, by, by}); }

// Pair each call with lower: a second raise in a row would save the raised order in itemOrder and
// lose the original.
void level2DragTool::raise(int order) {
  auto& sprite = gameObject().require<SpriteRenderer>();
  itemOrder = sprite.sortingOrder;
  sprite.sortingOrder = order;
}

void level2DragTool::lower() { gameObject().require<SpriteRenderer>().sortingOrder = itemOrder; }

// ---- Press, drag, release -----------------------------------------------------------------------

void level2DragTool::onPress() {
  level2& kitchen = *level2::Instance();
  isDone = false;
  kitchen.clickSound->play();
  rows().press(*this, kitchen);
  // Taken after the press row, so a row that moves the tool also moves the point it returns to.
  startPos = gameObject().position();
}

void level2DragTool::onDrag() {
  isDone = false;
  if (isStop) return;
  GameObject& self = gameObject();
  const Vec3 finger = engine().screenToWorld(input().position());
  Vec3 to{finger.x, finger.y, self.position().z};
  if (self.name == "stoveBtn") {
    to.x = self.position().x;
    to.y = self.position().y;
  } else if (self.name == "blender") {
    to.x = std::clamp(to.x, -0.98f, 0.61f);
    to.y = std::clamp(to.y, 0.18f, 1.08f);
  }
  self.setPosition(to);
  // An animation, animator or pulse still running could overwrite the dragged position or scale.
  if (auto* anim = self.getComponent<platform::Animation>()) anim->stop();
  if (auto* animator = self.getComponent<Animator>()) animator->setEnabled(false);
  if (auto* scale = self.getComponent<ScaleHelper2>()) scale->setEnabled(false);
}

void level2DragTool::onRelease() {
  // A tool stopped mid-drag skips its release row and the jump back, so it stays where it is.
  if (isStop) return;
  rows().release(*this, *level2::Instance());
  isDone = true;
}

Sequence level2DragTool::handIndiPos(Ref<GameObject> currentTool) {
  auto kitchen = level2::Instance();
  return kitchen->handBesideLater(kitchen->handIndi, currentTool);
}
