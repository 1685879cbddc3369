#pragma once
// The decoration grids shared by the nail studio, dress-up, makeup and decoration: a category
// column slides in; a category press brings that category's item grid while the others leave;
// a press on a grid button highlights it, enlarges it a little, plays the click effect and moves
// a selection ring onto it. The nail studio uses decGridCome and decgridIn1 with its own item
// operations (nails.h); the dress-up and makeup item operations add to this stage.
//   gridBtns   the column: a scroll view, child 0 its viewport (child 0 the content with the
//              category buttons "0", "1", ...), child 1 its scroll bar
//   decGrids   the item grids by category, each shaped the same way (item buttons "0", "1", ...)
#include "Scripts/level3/stage.h"

class GridStage : public CareStage<GridStage> {
 public:
  using Obj = Ref<GameObject>;

  Obj gridBtns;                  ///< the category column in use
  List<Obj> decGrids;            ///< the item grids of the current set, by category
  Obj gridPos1, gridPos2;        ///< where the column and the visible grid rest
  Ref<platform::ScrollBar> sb;             ///< the scroll bar the scroll hint drives
  Ref<platform::ScrollView> CurrentGrid;   ///< the grid decgridIn1 opened
  int btnSelected = 0;           ///< the category decgridIn1 picked
  int current = 0;               ///< the index of the last pressed button of any kind
  int GridNumber = 0;            ///< the category picked
  List<Sprite> btnSprites;       ///< 0 normal, 1 chosen (category and item buttons)
  Obj circle1, circle2;          ///< selection rings of the category and of the item
  Ref<ParticleEffect> clickEffect;
  Ref<ParticleEffect> applyEffect;  ///< the burst effect last played at an item's place

  Sequence decGridCome();
  /// The decoration button's press (a tool row): the column comes.
  void decGridCome(Obj obj);
  void decgridIn1();
  void tweenOnUpdateCallBack1(float newValue);
  void tweenOnUpdateCallBack2(float newValue);

  static void describe(ClassBuilder<level3>& c);

  // ---- Shared steps of the grid buttons (also the nail studio's) ---------------------------
  /// A category button (IncreaseSize) or an item button (IncreaseSize2): enlarged by 0.05 unless
  /// it already is, its siblings back to its size.
  void IncreaseSize(GameObject& obj, GameObject& parent);
  void IncreaseSize2(GameObject& obj, GameObject& parent);
  /// Every sibling gets picture `normal`, the pressed button `chosen`.
  void highlight(GameObject& button, int normal, int chosen);
  void clickEffectAt(GameObject& button);
  /// One of `explosion` at a place, remembered in applyEffect.
  void burstAt(GameObject& place);
  /// The grid's scroll bar runs from 0 to 1 in a second.
  void scrollHint(GameObject& grid);
  /// Every grid out to gridPos2 + (d, 0, 0); the current one in.
  void gridExchange(float d);

 private:
  static void enlarge(GameObject& obj, GameObject& parent, Vec3& remembered);
  Vec3 tempSize{}, tempSize2{};
};
