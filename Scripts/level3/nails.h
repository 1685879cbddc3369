#pragma once
// The nail studio ("level5"), after the hand wash of the bath stage: four nails cut and four
// filed, each chosen by pressing its circle, then any nail decorated on the zoomed finger with
// polish (painted with the brush over the zoomed nail's patches) or a design (a press). The
// phases, by the circles' tags:
//   cutting  "circle0": circleAppear1 shows the circles four times; circleClickCutter ->
//            nailCutterBlink -> the cutter meets the nail (cutNailFun) -> cutterMove ->
//            circleAppear1; after the fourth cut the file's tray comes;
//   filing   "circle1": circleClickFiler -> filerBlink -> filerRub (255 contacts) ->
//            circleAppear2; after the fourth filing the hand settles and circleAppear3 comes;
//   deco     "circle2": circleClickDeco opens the category column (decGridCome, of the
//            decoration grids); nailColorClick + brushRubNail or decApply; tickNailDecoPress
//            returns to the circles, again and again. Nothing here ends the level: the scene's
//            buttons do (assets/scenes/level5.json says how).
// The skip button (the bath stage's skip) jumps to circleAppear3 from any earlier step.
#include "Scripts/level3/stage.h"

class NailStage : public CareStage<NailStage> {
 public:
  using Obj = Ref<GameObject>;

  List<Obj> nails;            ///< tag "Respawn"; child 0 long, 1 cut, 2 to 5 decoration layers
  int nailCounter = 0;        ///< the nail being worked on
  int cutterCounter = 0;      ///< circle showings in the cutting phase
  int filerCounter = 0;       ///< filings done
  int polishCount = 0;        ///< decoration circles pressed
  Obj handIndi2;              ///< the hand that points at the circles
  Obj nailCutter;             ///< child 0 its tip "cutterCollider"; plays its first clip to snip
  List<Vec3> cutterPos;       ///< the cutter's local position at each nail
  Ref<SoundSource> cutterSound;
  Obj nailFiler;              ///< child 0 its tip "filerCollider", child 1 its dust effect
  Obj skipBtn;
  Obj fingerZoomIn;           ///< the zoomed finger's view
  Obj finger;                 ///< its decoration layers, children 0 to 2
  Obj frontNail, backNail;    ///< the polish being painted and the polish on the zoomed nail
  Obj maskNail;               ///< the zoomed nail's patch group (backNail's child 1)
  Obj brushNail;              ///< the polish brush; child 0 its tip "nailCollider"
  Obj currentNail;            ///< the nail being decorated
  List<Obj> decoNail;         ///< 0 the nail itself, 1 to 4 its children 2 to 5
  Sprite defaulNail, deffaultNail2;  ///< the plain nail on the hand and on the zoomed finger
  Obj tickBtn1;

  Sequence nailCuttingWorking();
  Sequence circleAppear1();
  Sequence circleAppear2();
  Sequence circleAppear3();
  void circleClickCutter(Obj currentCircle);
  void circleClickFiler(Obj currentCircle);
  void circleClickDeco(Obj currentCircle);
  Sequence nailCutterBlink();
  Sequence filerBlink();
  void cutNailFun(Obj currentNail);
  Sequence cutterMove(Obj currentNail);
  void filerRub(Obj currentNail);
  void nailColorClick();
  void brushRubNail(Obj collision);
  void decApply();
  void tickNailDecoPress();

  static void describe(ClassBuilder<level3>& c);

 private:
  /// A cutting or filing circle: it and its group go, the nail is its name.
  void pickNail(GameObject& circle);
  /// Every patch of maskNail: shown or hidden, its mask and trigger as asked.
  void setPatches(bool shown, bool trigger);
  /// The brush put away: tip and touch area off, isStop set.
  void brushAway();
  /// An item button: enlarged, highlighted, its index in `current`, the click effect, circle2 onto it.
  GameObject& itemPressed();
};
