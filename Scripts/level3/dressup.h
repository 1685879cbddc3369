#pragma once
// Dress-up: the dress and makeup column's category buttons (dressGridCome) open a category's
// grid and pick its pictures; a dress item (dressApply) goes on its slot of the girl at once.
// Slots and picture lists follow the category numbers ("level3": 0..2 makeup, 3..6 dresses).
#include "Scripts/level3/stage.h"

class DressUpStage : public CareStage<DressUpStage> {
 public:
  using Obj = Ref<GameObject>;
  using Sprites = List<Sprite>;

  // ---- Stage "dressup" -----------------------------------------------------------------------
  List<Obj> deco;                ///< the girl's dress slots by category (sprites)
  Sprites decSprites1, decSprites2, decSprites3, decSprites4, decSprites5, decSprites6, decSprites7;
  // Optional: the open category's list, lens and slot-7 pictures, "level6"'s dress colours.
  Sprites decSprites, decSprites8, color1, color2, color3, color4, color5, color6, color7;
  int decoSelected = 0;
  Ref<ParticleEffect> ApplyEffect;  ///< the burst dressApply last drew

  void dressGridCome();
  void dressApply();

  static void describe(ClassBuilder<level3>& c);

  /// The picture list of a category 0..6 (dress colours in "level6"'s dress-up mode); another
  /// category takes its row's first list.
  Sprites& spritesOf(int category, bool colours);
};
