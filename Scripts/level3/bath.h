#pragma once
// The bath stage of the care controller: shampoo, soap, shower, towel, the face and hair masks,
// the hair-spa pass and the dryer ("level0"; the same steps wash the girl in "level1" and her
// hand in "level5"), and the skip button of the hand wash. Which step follows which is in the
// care route (routes.cpp).
#include "Scripts/level3/stage.h"

namespace bathSteps {
inline constexpr Step shampoo{"shampoo"}, soap{"soap"}, shower{"shower"}, towel{"towel"}, mask{"mask"},
    dryer{"dryer"};
}  // namespace bathSteps

class BathStage : public CareStage<BathStage> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;

  // ---- Stage "bath": the wash every washing scene has ---------------------------------------
  Obj shampoo, shower2, towel, brushM;  ///< tools (level3DragTool)
  Obj foam, foam2;               ///< patch sets; foam is the current one, its child 0 the patches
  Obj waterDrops;                ///< wet look (sprite)
  Ref<ParticleEffect> bubbles;
  Sound dropSound, showerSound;
  // ---- Stage "dryer" ------------------------------------------------------------------------
  Obj dryer;
  Obj hairDryer;                 ///< hair look while drying
  Sound dryerSound;
  // ---- Stage "hairSpaPass": the bath's second pass on the hair ("level0") --------------------
  Obj shampoo2;
  Obj foam3, foam4;
  Obj waterDrops2;
  Obj headCollider2;             ///< the hair-spa pass's head area, also named "headCollider"
  // ---- Stage "bathTable" ("level0") ----------------------------------------------------------
  Obj tablePos;                  ///< where group1 slides to (world)
  // ---- Stage "soap": the first wash of "level1" ---------------------------------------------
  Obj soap;
  // ---- Stage "spaHair": the hair look after the spa ("level1", "level3") --------------------
  Obj hairSpa;
  // ---- Stage "handWash" ("level5"): the hand, its dirt and what the skip hides --------------
  Obj hand;                      ///< the girl's hand
  Obj dust;                      ///< dirt (the sponge wash clears its children)
  Obj group2, circlesN, circlesN2, circlesN3;

  Sequence groupCome1();
  Sequence shampooBlink();
  void shampooApply(Obj collision);
  Sequence soapBlink();
  void soapRub(Obj collision);
  Sequence showerCome2();
  void showerRub2(Obj collision);
  Sequence towelBlink();
  void towelRub();
  Sequence brushMBlink();
  void maskApply(Obj collision);
  Sequence hairSpaWorking();
  Sequence dryerBlink();
  void dryerRub();
  void skip();

  static void describe(ClassBuilder<level3>& c);

 protected:
  /// "level5": the girl's hand and the props come into place.
  void handAndPropsIn();
  /// The mask brush stands in a cup: its holder is its parent's parent.
  GameObject& brushHolder();

 private:
  /// A patch step's contact: its sound and the bubbles start with the first patch (the closed
  /// eyes too where asked), the patch counts once and shows its look; true once the step is done.
  bool patchTouched(GameObject& patch, SoundSource& sound, bool firstChild = false, bool closeEyes = false);
  /// A patch step's completion: the shared block, then its sound and the bubbles stop.
  void patchStepDone(SoundSource& sound, const StepEnd& end);
};
