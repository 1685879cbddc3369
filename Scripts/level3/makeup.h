#pragma once
// Makeup: a makeup item (makeUpClick) shows its look on the girl's slot under masked patches and
// slides that category's brush in; the brush's tip (level3DragTool, "brushCollider") paints the
// patches one by one (brushRub) until the slot keeps the look. Lenses go on at once (LensApply).
// The tick buttons close the grids and end the level (tickBtnMPress, tickBtndecPress).
// A slot's child 0 is its preview sprite, child 1 its patches (tag "mask", sprite mask, circle
// trigger); a brush's child 0 is its tip.
#include "Scripts/level3/stage.h"

class MakeupStage : public CareStage<MakeupStage> {
 public:
  using Obj = Ref<GameObject>;

  // ---- Stage "makeup" ------------------------------------------------------------------------
  List<Obj> makeupArray;         ///< the girl's makeup slots by category
  List<Obj> brushesArray;        ///< a brush per category
  Ref<ParticleEffect> makeupParticle;
  Obj pos;                       ///< where the open grid leaves to when the makeup closes (world)
  // Optional: set as the makeup goes, or used only by some scenes.
  Obj maskMakeUp;                ///< the patches being painted
  Obj brush;                     ///< the brush in use
  Obj lens;                      ///< the lens look (scenes with a lens grid)
  Obj previewBtn;                ///< "level6": shown when a slot is finished
  bool isMakeup = false;         ///< "level6"'s makeup mode
  Ref<ParticleEffect> applyEffect;  ///< the burst brushRub or LensApply last drew

  void makeUpClick();
  void brushRub(Obj collision);
  void LensApply();
  void tickBtnMPress();
  void tickBtndecPress();

  static void describe(ClassBuilder<level3>& c);

  /// Grids and column out, patches and previews cleared, the brush put away (tickBtnMPress's
  /// steps 2 to 4, which the preview shares).
  void closeMakeup();

 private:
  /// An item press: enlarged once, highlighted, named into `current`, click sound and effect.
  GameObject& itemPressed();
};
