// The shared item grids (grids.h): the column's arrival, the scroll hint, the grid exchange and
// the highlight, enlargement, circle and effects of a pressed button.
#include "Scripts/level3/grids.h"

#include "Scripts/Pressed.h"
#include "Scripts/level3/level3.h"
#include "platform/engine.h"

// Slides category columns and item grids in and out and marks the pressed button, for every stage
// that shares them. It acts on whatever gridBtns and decGrids refer to at the moment, so a stage
// changes sets by reassigning those before it starts decGridCome or gridExchange. A category press
// runs through highlight, gridExchange and scrollHint, whose tween moves the bar held in sb.
void GridsStage::describe(ClassBuilder<level3>& c) {
  c.stage("grids");
  FL_FIELDS(c, gridBtns, decGrids, gridPos1, gridPos2, btnSprites, circle1, circle2, clickEffect);
  c.optional();
  FL_FIELDS(c, sb, CurrentGrid, btnSelected, current, GridNumber, tempSize, tempSize2);
  FL_OPS(c, decgridIn1, tweenOnUpdateCallBack1, tweenOnUpdateCallBack2);
  // The cast picks the Sequence overload; the bare name would also match the void one that takes
  // an Obj.
  c.sequence("decGridCome", static_cast<Sequence (GridsStage::*)()>(&GridsStage::decGridCome));
}

Sequence GridsStage::decGridCome() {
  level3& c = self();
  co_await wait(0.1f);
  gridBtns->setActive(true);
  c.tweens().moveTo(*gridBtns, gridPos1->position(), {.time = 0.4f});
  // As long as the move above, so the scroll hint starts with the column at rest.
  co_await wait(0.4f);
  scrollHint(*gridBtns);
}

void GridsStage::decgridIn1() {
  level3& c = self();
  GameObject& button = pressedElement(c.engine());
  c.clickSound->play();
  highlight(button, 0, 1);
  IncreaseSize(&button, button.parent());
  current = btnSelected = GridNumber = indexOf(button);
  GameObject& grid = *decGrids.at(btnSelected);
  CurrentGrid = &grid.require<platform::ScrollView>();
  grid.setActive(true);
  clickEffectAt(button);
  circle2->setActive(false);
  circle1->setActive(true);
  circleOn(*circle1, button, 0.06f);
  gridExchange(btnSelected, 20);
  scrollHint(grid);
}

void GridsStage::tweenOnUpdateCallBack1(float newValue) { sb->setValue(newValue); }
void GridsStage::tweenOnUpdateCallBack2(float newValue) { sb->setValue(newValue); }

void GridsStage::IncreaseSize(Obj obj, Obj parent) { increase(*obj, *parent, tempSize); }
void GridsStage::IncreaseSize2(Obj obj, Obj parent) { increase(*obj, *parent, tempSize2); }

void GridsStage::increase(GameObject& obj, GameObject& parent, Vec3& memory) {
  const Vec3 d = obj.localScale() - memory;
  // Compares within a small tolerance, since scales are floats. A button of scale 1 grows to 1.05
  // and is remembered; pressed again it matches the memory and stays at 1.05 instead of growing to
  // 1.10. The memory starts at zero, so the first press passes.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;  // already the enlarged one
  // The pressed button's own size is the normal size: the sibling enlarged before shrinks to it.
  const Vec3 normal = obj.localScale();
  for (int i = 0; i < parent.childCount(); ++i) parent.child(i).setLocalScale(normal);
  memory = normal + Vec3{0.05f, 0.05f, 0.05f};
  obj.setLocalScale(memory);
}

void GridsStage::setPicture(GameObject& button, const Sprite& s) {
  if (auto* image = button.getComponent<Image>()) image->sprite = s;
  else if (auto* sprite = button.getComponent<SpriteRenderer>()) sprite->sprite = s;
}

Sprite GridsStage::pictureOf(GameObject& button) {
  if (auto* image = button.getComponent<Image>()) return image->sprite;
  if (auto* sprite = button.getComponent<SpriteRenderer>()) return sprite->sprite;
  // A button with neither component gives an empty picture, just as setPicture leaves such a
  // button unchanged.
  return {};
}

void GridsStage::highlight(GameObject& button, int normal, int selected) {
  const Sprite n = btnSprites.at(normal), s = btnSprites.at(selected);
  if (GameObject* parent = button.parent())
    for (int i = 0; i < parent->childCount(); ++i) setPicture(parent->child(i), n);
  // Has to come after the loop, which also resets the pressed button. Without a parent this is the
  // only change.
  setPicture(button, s);
}

void GridsStage::clickEffectAt(GameObject& button) {
  clickEffect->gameObject().setPosition(button.position());
  clickEffect->play();
}

Ref<ParticleEffect> GridsStage::burstAt(const Vec3* at) {
  level3& c = self();
  Ref<ParticleEffect> e = c.explosion.at(c.random().range(0, c.explosion.size()));
  // Without a position the effect plays where it was last put.
  if (at) e->gameObject().setPosition(*at);
  e->play();
  return e;
}

void GridsStage::scrollHint(GameObject& grid) {
  level3& c = self();
  sb = &grid.child(1).require<platform::ScrollBar>();
  sb->setValue(0);
  void (level3::*hint)(float) = &level3::tweenOnUpdateCallBack2;
  c.tweens().valueTo(c.gameObject(), 0, 1, {.time = 1, .onUpdate = platform::call(c.gameObject(), hint)});
}

void GridsStage::gridsOut(float d, float time) {
  level3& c = self();
  // The target is measured from gridPos2, not from where a grid stands, so repeated calls do not
  // push the grids further away.
  const Vec3 out = gridPos2->position() + Vec3{d, 0, 0};
  for (auto& g : decGrids) c.tweens().moveTo(*g, out, {.time = time});
}

void GridsStage::gridExchange(int index, float d) {
  level3& c = self();
  gridsOut(d, 0.5f);
  GameObject& grid = *decGrids.at(index);
  // Grids sent out are only moved, never deactivated; this call matters for one that was still
  // inactive.
  grid.setActive(true);
  c.tweens().moveTo(grid, gridPos2->position(), {.time = 0.5f, .ease = EaseType::easeOutCubic});
}

void GridsStage::circleOn(GameObject& circle, GameObject& button, float scale) {
  // The parent comes first because the scale set below is relative to it.
  circle.setParent(&button);
  circle.setPosition(button.position());
  circle.setLocalScale({scale, scale, 0});
}

bool GridsStage::inGrid(const GameObject& button, int category) {
  if (category < 0 || category >= decGrids.size()) return false;
  GameObject& grid = *decGrids.at(category);
  // The child counts are tested before descending, so a grid without a viewport or content answers
  // false. Comparing the parent, not the name, matters: every grid has its own button "0".
  return grid.childCount() > 0 && grid.child(0).childCount() > 0 && button.parent() == &grid.child(0).child(0);
}

int GridsStage::indexOf(const GameObject& button) { return platform::parseInt(button.name); }
