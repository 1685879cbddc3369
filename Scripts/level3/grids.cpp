// The decoration grids (grids.h): the column's arrival, a category press, and the shared steps
// of the grid buttons.
#include "Scripts/level3/grids.h"

#include "Scripts/Pressed.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "platform/engine.h"

void GridStage::describe(ClassBuilder<level3>& c) {
  c.stage("grids");
  FL_FIELDS(c, gridBtns, decGrids, gridPos1, gridPos2, btnSprites, circle1, circle2, clickEffect);
  FL_FIELDS(c, btnSelected, current, GridNumber);
  // Set by the code as the grids are used.
  c.optional();
  FL_FIELDS(c, sb, CurrentGrid, applyEffect);
  FL_OPS(c, decgridIn1, tweenOnUpdateCallBack1, tweenOnUpdateCallBack2);
  c.sequence("decGridCome", static_cast<Sequence (GridStage::*)()>(&GridStage::decGridCome));
  level3DragTool::rows().add(std::vector<ToolRow<level3DragTool, level3>>{
      {.names = {"decBtn1"}, .press = [](level3DragTool& t, level3& c) { c.decGridCome(&t.gameObject()); }}});
}

// ---- The column and a category ------------------------------------------------------------------

Sequence GridStage::decGridCome() {
  level3& c = self();
  co_await wait(0.1f);
  gridBtns->setActive(true);
  c.tweens().moveTo(*gridBtns, gridPos1->position(), {.time = 0.4f});
  co_await wait(0.4f);
  scrollHint(*gridBtns);
}

void GridStage::decGridCome(Obj) {
  level3& c = self();
  c.startSequence(static_cast<Sequence (level3::*)()>(&level3::decGridCome));
}

void GridStage::decgridIn1() {
  level3& c = self();
  c.clickSound->play();
  GameObject& button = pressedElement(c.engine());
  highlight(button, 0, 1);
  IncreaseSize(button, *button.parent());
  current = btnSelected = GridNumber = platform::parseInt(button.name);
  GameObject& grid = *decGrids.at(btnSelected);
  CurrentGrid = &grid.require<platform::ScrollView>();
  grid.setActive(true);
  clickEffectAt(button);
  circle2->setActive(false);
  circle1->setActive(true);
  circle1->setParent(&button);
  circle1->setPosition(button.position());
  circle1->setLocalScale({0.06f, 0.06f, 0});
  gridExchange(20);
  scrollHint(grid);
}

void GridStage::tweenOnUpdateCallBack1(float newValue) { sb->setValue(newValue); }
void GridStage::tweenOnUpdateCallBack2(float newValue) { sb->setValue(newValue); }

// ---- Shared steps -------------------------------------------------------------------------------

void GridStage::enlarge(GameObject& obj, GameObject& parent, Vec3& remembered) {
  const Vec3 d = obj.localScale() - remembered;
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
  const Vec3 normal = obj.localScale();
  for (int i = 0; i < parent.childCount(); ++i) parent.child(i).setLocalScale(normal);
  remembered = normal + Vec3{0.05f, 0.05f, 0.05f};
  obj.setLocalScale(remembered);
}

void GridStage::IncreaseSize(GameObject& obj, GameObject& parent) { enlarge(obj, parent, tempSize); }
void GridStage::IncreaseSize2(GameObject& obj, GameObject& parent) { enlarge(obj, parent, tempSize2); }

void GridStage::highlight(GameObject& button, int normal, int chosen) {
  GameObject& parent = *button.parent();
  for (int i = 0; i < parent.childCount(); ++i) parent.child(i).require<Image>().sprite = btnSprites.at(normal);
  button.require<Image>().sprite = btnSprites.at(chosen);
}

void GridStage::clickEffectAt(GameObject& button) {
  clickEffect->gameObject().setPosition(button.position());
  clickEffect->play();
}

void GridStage::burstAt(GameObject& place) {
  level3& c = self();
  applyEffect = c.explosion.at(c.random().range(0, c.explosion.size()));
  applyEffect->gameObject().setPosition(place.position());
  applyEffect->play();
}

void GridStage::scrollHint(GameObject& grid) {
  level3& c = self();
  sb = &grid.child(1).require<platform::ScrollBar>();
  sb->setValue(0);
  c.tweens().valueTo(c.gameObject(), 0, 1,
                     {.time = 1, .onUpdate = call(c.gameObject(), static_cast<void (level3::*)(float)>(
                                                                     &level3::tweenOnUpdateCallBack2))});
}

void GridStage::gridExchange(float d) {
  level3& c = self();
  const Vec3 rest = gridPos2->position();
  for (auto& g : decGrids) c.tweens().moveTo(*g, rest + Vec3{d, 0, 0}, {.time = 0.5f});
  GameObject& grid = *decGrids.at(current);
  grid.setActive(true);
  c.tweens().moveTo(grid, rest, {.time = 0.5f, .ease = EaseType::easeOutCubic});
}
