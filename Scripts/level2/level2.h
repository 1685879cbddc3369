#pragma once
// The cake kitchen ("level2", "level4Cake"): one controller runs the whole chain of stages,
// bowl and ingredients, blender or stand mixer, oven, cake layers and cream, decoration and
// feeding. The player's touches come back through level2DragTool and level2Collider.
//
// Files: level2.cpp (start, per-frame fills, coins, expressions, hand, level end, navigation),
// ingredients.cpp, baking.cpp, cream.cpp, decoration.cpp, feeding.cpp, one per stage.
//
// Which stage follows which depends on the scene's name: in "level4Cake" the seventh pour
// brings the blender and the eighth the oven; elsewhere the ingredients come one after another
// and the scene itself starts mixerCome (and decGridCome where it wants the grid).
#include <string>

#include "Scripts/LevelEnd.h"
#include "Scripts/prelude.h"

class level2 : public Singleton<level2>, public LevelEnd<level2> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;
  using Effect = Ref<ParticleEffect>;

  // ---- Filled by the scene -----------------------------------------------------------------
  List<std::string> stages;        ///< the stages this scene uses (their fields must be filled)
  Obj coin;                        ///< coin icon; its first clip plays when a coin is earned
  Ref<Text> TotalCoins;            ///< coin total label
  Sound coinsSound;
  Sound clickSound, completion, rubSound;
  List<Effect> explosion;          ///< burst effects, one picked at random per celebration
  Ref<Slider> statusSlider;        ///< progress of the working step, 0..1
  Obj handIndi;                    ///< pointing hand; child 0 plays "hadnIndication"
  Sound dragSound;
  Vec3 bowlPos;                    ///< local position the bowl slides to
  Obj tableItems;                  ///< Animation with "pourAnim<i>", "blenderAni", "mixerAni"
  List<Vec3> ingPos;               ///< per ingredient: local position it slides to
  List<Obj> ing;                   ///< the ingredients, in the order they come
  List<Obj> shadowIng;             ///< per ingredient: its pouring marker (tag "Finish")
  List<Sound> ingSoundList;        ///< per ingredient: pouring sound
  Obj bowl, eggPlate, blender, mixer, btnMixer;
  Sound blenderSound;
  Effect mixParticle;
  List<Obj> bowlItems;             ///< bowl contents: 0..8 fade out while mixing, 9.. fade in
  Obj bowlS;                       ///< the pan; becomes `tray` in the oven stage
  Obj Oven, doorOpen, doorClose;
  Sound doorSound, OvenSound;
  Effect OvenParticle;
  Vec3 trayPos, trayScale;         ///< the pan's place and scale inside the oven
  Obj finalCake;                   ///< children 0, 1: layers; each has cream (0) and masks (1)
  Obj cone1;                       ///< cream cone; child 0 its tip, child 1 its cream effect
  Obj cakeLayer;                   ///< the top layer to drop on the cake
  List<Obj> itemP2;                ///< draggable decoration items, named "0", "1", ...
  List<Obj> itemsShadow2;          ///< per item: its placed look on the cake
  Obj table, table2;               ///< kitchen table and feeding table
  Obj dummyMouth;                  ///< the girl's mouth target
  List<Obj> food;                  ///< foods, in the order they are offered
  Vec3 foodPos;                    ///< world point where a food rests before it is eaten
  Sound eatSound;
  Obj circle1, circle2;            ///< rings of the category and picture buttons
  Effect clickEffect;
  List<Obj> decGrids;              ///< one picture grid per category
  Obj gridPos1, gridPos2;          ///< where the category bar and an open grid rest
  Obj gridBtns;                    ///< the category bar
  List<Obj> deco;                  ///< decoration slots on the cake
  List<Sprite> decSprites1, decSprites2, decSprites3, decSprites4, decSprites5;
  Obj tickBtnDec;                  ///< the grid's done button

  // ---- Kept by the code (read by the drag tool, the contact behaviour and tests) ------------
  int tempCoins = 0;
  Effect ApplyEffect;              ///< the burst effect picked last
  int current = 0;                 ///< last pressed category or picture number
  float fillValue = 0;             ///< blender and cream progress
  Color cl;
  int itemCount = 0;               ///< decoration item held or being placed
  int itemDropCount = 0;           ///< decoration items placed so far
  Obj currentIng, currentShadow;
  Sound ingSound;
  int ingCounter = 0;
  float rotateZ = 0;               ///< tilt of the pour, degrees
  bool isMixerWorking = false;
  Obj tray;
  bool isOvenWorking = false;
  Obj creamLayer, maskCream;
  int MaskCounter = 0, creamCounter = 0;
  int foodCounter = 0;
  int decoSelected = 0;
  List<Sprite> decSprites;         ///< the open category's pictures

  // ---- Operations (buttons, the drag tool, the contact behaviour) -----------------------------
  void UpdateCoins(int coins);
  void CoinMove();
  void Next(std::string SceneName);
  void goTolevel(std::string LevelName);
  void ingPourFun();
  void blenderMove();
  void mixerWorkingFun();
  void mixerWorkingStopFun();
  void trayMoveInOvenFun();
  void OvenWorkingFun();
  void OvenWorkingStopFun();
  void cakeLayerPlaceFun();
  void creamApply(GameObject& collision);
  void itemPlaceFun2(GameObject& obj, GameObject& collision);
  void decgridIn1();
  void decApply();
  void tickBtndecPress();
  void fruitEatFn(GameObject& currentFruit);

  // ---- Timed sequences ---------------------------------------------------------------------
  Sequence adLoad();
  Sequence vibrateDevice();
  Sequence bowlCome();
  Sequence ingredientCome();
  Sequence ingPour();
  Sequence blenderCome();
  Sequence blenderDone();
  Sequence mixerCome();
  Sequence btnMixerIndi();
  Sequence mixerDone();
  Sequence OvenCome();
  Sequence trayMoveInOven();
  Sequence btnOvenIndi();
  Sequence OvenDone();
  Sequence trayComeOut();
  Sequence finalCakeCome();
  Sequence coneCome1();
  Sequence cakeLayerCome();
  Sequence cakeLayerPlace();
  Sequence decBtnsCome();
  Sequence itemBlink();
  Sequence itemPlace2(Ref<GameObject> obj, Ref<GameObject> collision);
  Sequence decGridCome();
  Sequence cakeMakingDone();
  Sequence foodBlink();
  Sequence fruitEat(Ref<GameObject> currentFruit);

  static void describe(ClassBuilder<level2>& c);

 protected:
  void start() override;
  void update() override;

 private:
  // Steps shared by the stages.
  bool sceneIs(const char* name) const;
  /// Makes a tool usable: box trigger on, isStop clear, and its pulse on when asked.
  static void arm(GameObject& tool, bool pulse);
  /// Retires a tool: box trigger off, isStop set.
  static void retire(GameObject& tool);
  /// Shows the hand at a world point, turned to euler first.
  void showHand(Vec3 at, Vec3 euler);
  void showHand(Vec3 at);
  void hideHand();
  /// Picks a burst effect at random, keeps it in ApplyEffect and plays it (moved to *at if given).
  void burst(const Vec3* at = nullptr);
  /// Slider shown at value v.
  void showSlider(float v);
  /// Slider back to 0 and hidden.
  void resetSlider();
  /// Bowl contents by mixing progress v: 0..8 at alpha 1 − v, 9.. at v.
  void fadeBowlItems(float v);
  /// Slides o to a local position (the stages' usual move).
  TweenHandle slide(GameObject& o, Vec3 to, float time, EaseType ease);
  /// Arms the tool and shows the hand beside it (turned upright first with zeroTurn).
  void armWithHand(GameObject& tool, Vec3 handOffset, bool pulse, bool zeroTurn = false);
  /// Waits, then armWithHand: the end of every arrival.
  /// zeroTurn also turns the hand upright first.
  Sequence armAfter(Ref<GameObject> tool, float delay, Vec3 handOffset, bool pulse, bool zeroTurn = false);
  /// Slides every grid out to the right of gridPos2 in `time`.
  void gridsOut(float time);
};
