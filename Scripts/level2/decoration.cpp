// Decoration: items dragged onto the cake (the fourth ends the stage) and, beside them, a bar of
// categories whose picture grids dress the cake's slots.
#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"
#include "platform/engine.h"

namespace {
using Tool = level2DragTool;

const Tool::Rows kRows = {
    // A decoration item (named by its index): its placed look shows on the cake while held.
    {.tag = "circle0",
     .press =
         [](Tool& t, level2& k) {
           GameObject& item = t.gameObject();
           // The name is the index into itemsShadow2, kept in itemCount because release and
           // itemPlace2 look it up there.
           k.itemCount = platform::parseInt(item.name);
           k.itemsShadow2.at(k.itemCount)->setActive(true);
           Tool::trigger(*k.finalCake, true);
           t.pulse(false);
           t.raise(50);
           // Release passes the opposite amount; the two must stay equal or the item would change
           // size with every try.
           Tool::grow(item, 0.1f);
         },
     .release =
         [](Tool& t, level2& k) {
           k.itemsShadow2.at(k.itemCount)->setActive(false);
           Tool::trigger(*k.finalCake, false);
           t.pulse(true);
           t.lower();
           Tool::grow(t.gameObject(), -0.1f);
         },
     .targets = {"itemsShadow2", "finalCake"}},
    // A free sticker: drawn on top while held, and it stays where it is let go.
    {.tag = "circle3",
     .press =
         [](Tool& t, level2& k) {
           t.hideHand(k);
           t.raise(500);
         }},
};

// The items' names are numbers, so this row knows them by tag; the cake is met by name.
const level2Collider::Contacts kContacts = {
    {.self = "circle0", .selfTag = true, .otherName = "finalCake",
     .touch = [](level2Collider& t, level2& k, GameObject& o) { k.itemPlaceFun2(t.gameObject(), o); }},
};
}  // namespace

void level2::describeDecoration(ClassBuilder<level2>& c) {
  c.stage("decoration");
  FL_FIELDS(c, itemP2, itemsShadow2, circle1, circle2, clickEffect, decGrids, gridPos1, gridPos2, gridBtns, deco,
            decSprites1, decSprites2, decSprites3, decSprites4, decSprites5, tickBtnDec);
  level2DragTool::rows().add(kRows);
  level2Collider::rows().add(kContacts);
}

Sequence level2::decBtnsCome() {
  co_await wait(0.5f);
  gridBtns->setActive(true);
  tweens().moveTo(*gridBtns, gridPos1->position(), {.time = 0.4f});
  // The bar's move is not awaited, so itemBlink's own 0.5 second wait runs beside it.
  startSequence(&level2::itemBlink);
}

Sequence level2::itemBlink() {
  co_await wait(0.5f);
  for (auto& item : itemP2) {
    item->setActive(true);
    item->require<platform::BoxArea>().setEnabled(true);
    item->require<ScaleHelper2>().setEnabled(true);
  }
  // A fresh count, so the stage ends on the fourth item placed from here on.
  itemCount = 0;
  itemDropCount = 0;
}

void level2::itemPlaceFun2(GameObject& obj, GameObject& collision) {
  startSequence("itemPlace2", itemPlace2(&obj, &collision));
}

Sequence level2::itemPlace2(Ref<GameObject> obj, Ref<GameObject> collision) {
  (void)collision;  // the cake; the item's own index says where it goes
  finalCake->require<platform::BoxArea>().setEnabled(false);
  retire(*obj);
  obj->setActive(false);
  co_await wait(0.1f);
  GameObject& look = *itemsShadow2.at(itemCount);
  // Release hides this same look, so switching it on after the pause leaves it showing when the
  // release came first.
  look.setActive(true);
  look.require<SpriteRenderer>().color = {1, 1, 1, 1};
  tweens().punchScale(*deco.at(itemCount), {0.05f, 0.05f, 0.1f}, 0.9f);
  dragSound->play();
  // Drops 1 to 3 end here; the fourth makes the count 4 and goes on to close the stage.
  if (++itemDropCount < 4) co_return;
  const Vec3 at = finalCake->position();
  burst(&at);
  itemCount = 0;
  itemDropCount = 0;
  // Ten units along x from the place decBtnsCome gave the bar.
  tweens().moveTo(*gridBtns, gridPos1->position() + Vec3{10, 0, 0}, {.time = 0.4f});
  next(kitchenSteps::decorated);
}

Sequence level2::decGridCome() {
  co_await wait(0.5f);
  gridsOut(0.4f);
  gridBtns->setActive(true);
  tweens().moveTo(*gridBtns, gridPos1->position(), {.time = 0.4f});
}

// A category button: its grid comes in while the others leave.
void level2::decgridIn1() {
  hideHand();
  clickSound->play();
  GameObject& button = pressedElement(engine());
  // decoSelected keeps the category, since decApply overwrites current with the picture's index.
  current = decoSelected = platform::parseInt(button.name);
  clickEffect->gameObject().setPosition(button.position());
  clickEffect->play();
  // circle1 marks the category and circle2 the picture; a newly opened grid has no picked picture
  // yet.
  circle2->setActive(false);
  circle1->setActive(true);
  circle1->setParent(&button);
  circle1->setPosition(button.position());
  circle1->setLocalScale({0.06f, 0.06f, 0});
  gridsOut(0.5f);
  // Its move in is given after gridsOut, so it is the last order this grid gets.
  GameObject& grid = *decGrids.at(current);
  grid.setActive(true);
  tweens().moveTo(grid, gridPos2->position(), {.time = 0.5f, .ease = EaseType::easeOutCubic});
  // The lists are numbered one above the category: button 2 opens decGrids[2] with decSprites3.
  // Category 0 and any number outside 1 to 4 fall to decSprites1.
  switch (decoSelected) {
    case 1: decSprites = decSprites2; break;
    case 2: decSprites = decSprites3; break;
    case 3: decSprites = decSprites4; break;
    case 4: decSprites = decSprites5; break;
    default: decSprites = decSprites1; break;
  }
}

// A picture button of the open grid dresses the category's slot.
void level2::decApply() {
  GameObject& button = pressedElement(engine());
  current = platform::parseInt(button.name);
  clickEffect->gameObject().setPosition(button.position());
  clickEffect->play();
  circle2->setActive(true);
  circle2->setParent(&button);
  circle2->setPosition(button.position());
  circle2->setLocalScale({0.07f, 0.07f, 0});
  // Category and picture meet here: with category 1 open, picture 3 puts decSprites2[3] on
  // deco[1].
  GameObject& slot = *deco.at(decoSelected);
  slot.setActive(true);
  tweens().punchScale(slot, {0.05f, 0.05f, 0.1f}, 1);
  slot.require<SpriteRenderer>().sprite = decSprites.at(current);
  completion->play();
  const Vec3 at = slot.position();
  burst(&at);
  tickBtnDec->setActive(true);
  // Two scenes dress more than the chosen slot. In the level1 scene, category 3 also shows the
  // slot's parent, and category 1 puts the same index of decSprites5 on deco[4], so that list must
  // cover it.
  if (sceneIs(sceneNames::level1)) {
    if (decoSelected == 3) {
      if (GameObject* parent = deco.at(3)->parent()) parent->setActive(true);
    } else if (decoSelected == 1) {
      GameObject& extra = *deco.at(4);
      extra.setActive(true);
      extra.require<SpriteRenderer>().sprite = decSprites5.at(current);
      tweens().punchScale(extra, {0.05f, 0.05f, 0.1f}, 1);
    }
  } else if (sceneIs(sceneNames::level4Cake)) {
    // Slot 4 follows along from another list than the chosen slot: picture 3 of category 2 gives
    // deco[2] decSprites3[3] and deco[4] decSprites2[3], so both lists need that index.
    if (decoSelected == 2) deco.at(4)->require<SpriteRenderer>().sprite = decSprites2.at(current);
    else if (decoSelected == 1) deco.at(4)->require<SpriteRenderer>().sprite = decSprites1.at(current);
  }
}

void level2::tickBtndecPress() {
  // decGridCome is the counterpart: it makes the bar active again and moves it back to gridPos1.
  gridsOut(0.5f);
  tweens().moveTo(*gridBtns, gridPos1->position() + Vec3{10, 0, 0}, {.time = 0.4f});
  gridBtns->setActive(false);
}
