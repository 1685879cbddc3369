#pragma once
// The salon: the girl's move from the spa to the salon table ("level1", "level3"), the door, the
// tool grid that unlocks one tool at a time (spray, comb, scissor, straightener, second
// straightener), each tool worked over her hair by the easing fill, and the tick that ends the
// salon. The tweezer and the wax strip are here too; no step of any scene starts them.
//
// Salon tools drop in from above to places of their own and fly up to local (-5.6, 10, 0) when
// done; the grid's next button unlocks 1 s after a tool finishes (gridToolCome, called by name).
//
// Choices of our own:
// - The door answers one press: openDoorFun makes it no longer a press target, so a second press
//   cannot call gridToolCome again while a tool is out.
// - The tick is `tickBtn1`, the field the nail studio's tick also uses; the salon's `table` (its
//   first child slides in) is the field the contest's makeup table uses.
// - gridToolCome with toolSelected past the last button only shows the grid.
// - What the tick leads to is the care route's: in "level1" the salon is the level's end (the
//   level-complete reward; "level1" has no styling), elsewhere the style grid (styleGridCome).
// - The tweezer's hair bits and the strip are scene data no scene has yet.
#include "Scripts/level3/stage.h"

namespace salonSteps {
inline constexpr Step spray{"spray"}, comb{"comb"}, scissor{"scissor"}, straightener{"straightener"},
    tick{"tick"}, tweezer{"tweezer"};
}  // namespace salonSteps

class SalonStage : public CareStage<SalonStage> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;
  using Effect = Ref<ParticleEffect>;

  // ---- Stage "salonTable" ("level1", "level3"): what swaps when the girl leaves the spa -------
  Obj bgSpa;             ///< the spa room, hidden
  Obj table1, table2;    ///< the salon table, shown; the spa tub, hidden
  Obj tableF;            ///< the door group: children 0 and 1 shown, the door waits for a press
  List<Obj> girlsitems;  ///< element 0 hidden (the robe), the others shown (cape, tangles...)
  Obj lowerStyle;        ///< the hair she wears at the salon
  // ---- Stage "salon" ("level1", "level2P1"): the grid and its tools --------------------------
  Obj gridTools;         ///< the tool grid panel
  List<Obj> btnsT;       ///< the tool buttons, named "0" to "4" (image, ScaleHelper2)
  Obj spray;             ///< child 0 its mist
  Obj comb;
  Obj scissor;           ///< child 0 its hair bits (effect), child 1 its blades (RotateHelper)
  List<Obj> curlerSt;    ///< the straighteners (tag "band"): child 0 the look, child 1 an effect
  Obj currentCurler;     ///< the straightener armed now (set by the code)
  List<Obj> hairComb;    ///< the tangles the comb fades out
  Obj hairCut, hairSt;   ///< cut hair (the scissor's box), straightened hair (the irons' box; child 0 in progress)
  Effect hairParticle, shineParticle;
  Sound spraySound, combSound, scissorSound, curlerSound;
  // ---- Stage "tweezer" (no scene yet) --------------------------------------------------------
  Obj twizzer, maskTwizzer, eyeBrowT;
  Obj strip, blackHeads;  ///< blackHeads: child 0 the strip on the skin

  Sequence hairStyleWorkingCome();
  void openDoorFun();
  void gridToolCome();
  void toolSelect();
  Sequence sprayBlink();
  Sequence combBlink();
  Sequence scissorBlink();
  Sequence curlerStBlink();
  void sprayRub();
  void combRubbing();
  void scissorRub();
  void curlerStRubbing(Obj currTool);
  void curlerStDone();
  Sequence twizzerBlink();
  void twizzerApply(Obj collision);
  Sequence stripBlink();
  void stripApplyFun();
  Sequence stripApply();

  static void describe(ClassBuilder<level3>& c);

 private:
  /// The drop of spray, comb or scissor to local (-5.6, 0.71, 0), then armed 0.8 s later.
  Sequence dropIn(Obj tool);
  /// The completion block the spray, the comb and the scissor share, around their own looks.
  void toolDone(GameObject& tool, GameObject& target, SoundSource& sound, ParticleEffect* effect);
};
