#pragma once
// The item grids shared by dress-up, makeup, decoration, the nail studio and hair styling: a
// category column (`gridBtns`, a scroll view whose child 1 is its bar) slides in; a category's
// item grid (`decGrids`[i]: child 0 the viewport holding the content, child 1 the bar) slides in
// beside it; a pressed button is highlighted (its siblings get the normal picture), enlarged once
// and marked with a selection circle. Buttons are named by their index ("0", "1", ...).
//
// The steps here are building blocks the stages call with the pressed button; none of them reads
// the pressed element itself, so they work the same from a tool row or a button binding.
#include "Scripts/level3/stage.h"

class GridsStage : public CareStage<GridsStage> {
 public:
  using Obj = Ref<GameObject>;

  // ---- Stage "grids" -------------------------------------------------------------------------
  Obj gridBtns;                  ///< the category column in use
  List<Obj> decGrids;            ///< the item grids of the current set, by category
  Obj gridPos1, gridPos2;        ///< where the column and the visible grid rest (world)
  List<Sprite> btnSprites;       ///< 0/1 normal/selected, 2/3 dress categories, 4/5 "level6" dress items
  Obj circle1, circle2;          ///< selection circles: category, item
  Ref<ParticleEffect> clickEffect;
  // Set by the grids as they are used (optional in a scene).
  Ref<platform::ScrollBar> sb;             ///< the bar the scroll hint drives
  Ref<platform::ScrollView> CurrentGrid;   ///< the grid decgridIn1 opened
  int btnSelected = 0, current = 0, GridNumber = 0;
  Vec3 tempSize{}, tempSize2{};  ///< the last enlarged scale of a category and of an item button

  /// The category column comes in and hints that it scrolls.
  Sequence decGridCome();
  /// The hair stage's decoration button ("decBtn1"); not built yet (not_built.cpp).
  void decGridCome(Obj obj);
  /// A category of the decoration column (and the nail studio's): opens its grid, which becomes
  /// CurrentGrid, and enlarges the button once.
  void decgridIn1();
  void tweenOnUpdateCallBack1(float newValue);
  void tweenOnUpdateCallBack2(float newValue);
  /// Enlarges a category button once; a sibling enlarged before returns to the normal size.
  void IncreaseSize(Obj obj, Obj parent);
  /// The same rule for item buttons, with its own memory.
  void IncreaseSize2(Obj obj, Obj parent);

  // ---- Building blocks for the stages --------------------------------------------------------
  /// Every child of the button's parent gets `normal`, then the button `selected`.
  void highlight(GameObject& button, int normal, int selected);
  /// A button's picture (its Image, else its SpriteRenderer).
  static void setPicture(GameObject& button, const Sprite& s);
  static Sprite pictureOf(GameObject& button);
  void clickEffectAt(GameObject& button);
  /// One of `explosion`, drawn at random, moved to `at` when given, played; returned.
  Ref<ParticleEffect> burstAt(const Vec3* at);
  /// Sets `sb` to the grid's bar (child 1) at 0 and runs it to 1 in 1 s through
  /// tweenOnUpdateCallBack2. A newer hint takes `sb` over; an older tween still running then
  /// drives the newer bar until it ends.
  void scrollHint(GameObject& grid);
  /// Every grid out to gridPos2 + (d, 0, 0) in 0.5 s; then grid `index` in to gridPos2, 0.5 s
  /// easeOutCubic (its newer move replaces its move out).
  void gridExchange(int index, float d);
  /// Every grid to gridPos2 + (d, 0, 0) in `time`, linear.
  void gridsOut(float d, float time);
  /// Makes a circle a child of the button at the button's position with that local scale.
  static void circleOn(GameObject& circle, GameObject& button, float scale);
  /// The button is an item of grid `category` (not of a grid still sliding out, which a quick
  /// finger can reach while the next one comes in).
  bool inGrid(const GameObject& button, int category);
  /// A button's name as its index; faults (ending the handler) when it is not a whole number.
  static int indexOf(const GameObject& button);

  static void describe(ClassBuilder<level3>& c);

 private:
  void increase(GameObject& obj, GameObject& parent, Vec3& memory);
};
