// Dress-up (dressup.h): opening a category of the dress or makeup column, dressing a slot.
#include "Scripts/level3/dressup.h"

#include "Scripts/Pressed.h"
#include "Scripts/SceneNames.h"
#include "Scripts/level3/level3.h"
#include "platform/engine.h"

// Turns a press in the category column into an open grid, and a press in that grid into a picture
// on the girl. dressGridCome records the category in decoSelected and its pictures in decSprites;
// dressApply reads both later, so the category has to be opened first. Both take the button's
// number from its name and leave highlighting, circles and sliding to the shared grid members.
void DressUpStage::describe(ClassBuilder<level3>& c) {
  c.stage("dressup");
  FL_FIELDS(c, deco, decSprites1, decSprites2, decSprites3, decSprites4, decSprites5, decSprites6, decSprites7);
  c.optional();
  FL_FIELDS(c, decSprites, decSprites8, color1, color2, color3, color4, color5, color6, color7, decoSelected,
            ApplyEffect);
  FL_OPS(c, dressGridCome, dressApply);
}

DressUpStage::Sprites& DressUpStage::spritesOf(int category, bool colours) {
  Sprites* const dress[] = {&decSprites1, &decSprites2, &decSprites3, &decSprites4,
                            &decSprites5, &decSprites6, &decSprites7};
  Sprites* const colour[] = {&color1, &color2, &color3, &color4, &color5, &color6, &color7};
  const int k = category >= 0 && category < 7 ? category : 0;
  return colours ? *colour[k] : *dress[k];
}

void DressUpStage::dressGridCome() {
  level3& c = self();
  c.handIndi->setActive(false);
  c.clickSound->play();
  GameObject& button = pressedElement(c.engine());
  c.highlight(button, 2, 3);
  c.current = decoSelected = c.GridNumber = GridsStage::indexOf(button);
  c.clickEffectAt(button);
  c.circle2->setActive(false);
  c.circle1->setActive(false);
  GridsStage::circleOn(*c.circle1, button, 0.06f);  // it stays hidden
  c.gridExchange(c.current, 10);
  // In "level6" dress-up, category 2 gives color3; in its makeup mode, or in another scene,
  // decSprites3.
  decSprites = spritesOf(c.current, c.inScene(sceneNames::level6) && !c.isMakeup);
  c.scrollHint(*c.decGrids.at(c.current));
  if (c.inScene(sceneNames::level3))
    for (auto& b : c.brushesArray) b->setLocalPosition({2, 10, 0});  // parked out of view
}

void DressUpStage::dressApply() {
  level3& c = self();
  GameObject& button = pressedElement(c.engine());
  // An item of a grid on its way out would dress the open category's slot with its picture.
  if (!c.inGrid(button, decoSelected)) return;
  const bool six = c.inScene(sceneNames::level6);
  // inGrid has already established that the viewport and the content exist.
  GameObject& content = c.decGrids.at(decoSelected)->child(0).child(0);
  const Sprite normal = c.btnSprites.at(six ? 4 : 0);
  for (int i = 0; i < content.childCount(); ++i) {
    GameObject& item = content.child(i);
    GridsStage::setPicture(item, normal);
    // Items may carry further pictures on children 1 and 2; those are reset too, and items with
    // fewer children are passed over.
    for (int layer : {1, 2})
      if (layer < item.childCount()) GridsStage::setPicture(item.child(layer), normal);
  }
  GridsStage::setPicture(button, c.btnSprites.at(six ? 5 : 1));
  // From here `current` is the item's number; the category survives only in decoSelected.
  c.current = GridsStage::indexOf(button);
  c.clickEffectAt(button);
  c.circle2->setActive(false);
  GridsStage::circleOn(*c.circle2, button, 0.07f);
  GameObject& slot = *deco.at(decoSelected);
  slot.setActive(true);
  c.tweens().punchScale(slot, {0.05f, 0.05f, 0.1f}, 1);
  slot.require<SpriteRenderer>().sprite = decSprites.at(c.current);
  c.completion->play();
  const Vec3 at = slot.position();
  ApplyEffect = c.burstAt(&at);
  // In "level4" category 6 fills two slots: the same item number picks slot 7's picture from
  // decSprites8.
  if (decoSelected == 6 && c.inScene(sceneNames::level4)) {
    GameObject& partner = *deco.at(7);
    partner.require<SpriteRenderer>().sprite = decSprites8.at(c.current);
    c.tweens().punchScale(partner, {0.05f, 0.05f, 0.1f}, 1);
  }
  // The draw is 0 to 7, four of them even, so the expression plays about every other time.
  if (c.random().range(0, 8) % 2 == 0) c.startSequence(&level3::characterExp);
}
