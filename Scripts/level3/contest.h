#pragma once
// The show stage of "level6": two mode buttons switch between makeup (the makeup column and
// grids, the table, the girl zoomed in) and dress-up (the dress column and grids with the colour
// lists color1..color7); a finished makeup slot brings the preview button; the preview offers
// retouch (back to dressing) and submit, which takes the girl onto the stage. 7 s later the
// contest runs as one chain of calls and sequences:
//   opponetGirlCome -> (1.3 s) giveMarks -> gievMarksToGirl (flickers every 0.1 s, restarting
//   itself) beside stopCounter1 (5 s, stops it, the girl's mark) -> (1.5 s) giveMarks2 ->
//   gievMarksToGirl2 beside stopCounter2 (the rival's mark) -> evaluateResult (the banner).
// The flickers are started and stopped by their registered names, so a stop reaches every copy
// that restarted itself. The girl wins every other contest: "isYourGirlWOn" (missing reads 0,
// so the first contest after installing is won) alternates, and the rival's mark is drawn above
// or below hers; "WinValue" keeps 0.3 or -0.3. A tie cannot come out of the draws; were the marks
// equal the girl would win.
#include "Scripts/level3/stage.h"

class ContestStage : public CareStage<ContestStage> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;

  // ---- Stage "contest" -----------------------------------------------------------------------
  // The modes and the preview.
  Obj gridBtns1, gridBtns2;      ///< the makeup column, the dress-up column
  List<Obj> DecoGrid, DecoGrid2; ///< the makeup grids, the dress-up grids
  List<Obj> girlPos;             ///< 0: her makeup pose, 1: her dress-up pose (siblings of the girl)
  Obj table;                     ///< the makeup table, shown in makeup mode only
  Obj makeUpBtn, dressUpBtn;     ///< children 0 and 1 of one parent: the mode shown is the other
  Obj RetouchBtn, submitLookBtn, waitPop;
  // The contest.
  List<Obj> dummyCharacters;     ///< the rivals; one is drawn per contest
  Obj scoreBoard1, scoreBoard2;  ///< the girl's and the rival's; child 0 shows the number
  Sound counterSound, congratzSound, loseSound;
  Ref<ParticleEffect> magicShine;
  Obj wintetx, loseText;         ///< the banners
  // Set as the contest goes.
  Obj dummyGirl;
  int totalmarks1 = 0, totalmarks2 = 0;

  void selectMode();
  void previewBtnpress();
  void retouch();
  void submitLook();
  void opponetGirlCome();
  void giveMarks();
  void giveMarks2();
  Sequence gievMarksToGirl();
  Sequence stopCounter1();
  Sequence gievMarksToGirl2();
  Sequence stopCounter2();
  Sequence evaluateResult();

  static void describe(ClassBuilder<level3>& c);

 private:
  /// The girl to a pose of girlPos (its world position, its local scale): 0.6 s, easeInCubic.
  void girlTo(int pose);
  /// Shows a number on a board's label.
  static void show(GameObject& board, int number);
  /// One flicker: the shine beside a contestant, a number in [10, 100) on the board, again.
  Sequence flicker(Obj board, Vec3 shineAt, Sequence (level3::*again)());
  /// After 5 s: the flickers started as `flicker` stop, with the counter sound and the shine.
  void stopFlicker(Sequence (level3::*flicker)());
};
