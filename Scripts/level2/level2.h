#pragma once
// The cake kitchen ("level2", "level4Cake"): one controller runs the whole chain of stages,
// bowl and ingredients, blender or stand mixer, oven, cake layers and cream, decoration and
// feeding. The player's touches come back through level2DragTool and level2Collider.
//
// Files: level2.cpp (start, per-frame fills, coins, expressions, hand, level end, navigation,
// the load check), ingredients.cpp, baking.cpp, cream.cpp, decoration.cpp, feeding.cpp, one per
// stage: each describes its stages' fields and the rows of its tools (level2DragTool::rows(),
// level2Collider::rows()), in the order of the stages. routes.cpp says which step follows which:
// in "level4Cake" the seventh pour brings the blender and the eighth the oven; elsewhere the
// ingredients come one after another and the scene itself starts mixerCome (and decGridCome
// where it wants the grid).
#include <span>
#include <string>

#include "Scripts/LevelEnd.h"
#include "Scripts/Route.h"
#include "Scripts/prelude.h"

/// The steps the kitchen route (routes.cpp) goes on from, one or more per stage.
namespace kitchenSteps {
inline constexpr Step start{"start"};          ///< the scene has started
inline constexpr Step pour{"pour"};            ///< an ingredient poured (counts the pours)
inline constexpr Step blended{"blended"};      ///< the hand blender mixed and the bowl is aside
inline constexpr Step mixed{"mixed"};          ///< the stand mixer mixed and left
inline constexpr Step baked{"baked"};          ///< the baked tray came out and left with the oven
inline constexpr Step creamed{"creamed"};      ///< a layer is creamed (counts the layers)
inline constexpr Step layered{"layered"};      ///< the top layer is on the cake
inline constexpr Step decorated{"decorated"};  ///< the fourth item is on the cake
inline constexpr Step eaten{"eaten"};          ///< a food is eaten (counts the foods)
}  // namespace kitchenSteps

/// How a tool is made ready at the end of its arrival: box trigger on, isStop clear, and the
/// hand shown at the tool's place plus `hand`.
struct Arming {
  Vec3 hand{};               ///< the hand's offset from the tool (world)
  bool pulse = false;        ///< the tool's ScaleHelper2 pulse on too
  bool uprightHand = false;  ///< the hand turned to euler (0, 0, 0) first
};

class level2 : public Singleton<level2>, public LevelEnd {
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
  /// The mixer kitchens' pan after the mixer: it slides in and the next ingredient is asked for.
  Sequence panAfterMixer();
  /// The first food eaten: the second is offered 0.2 s later.
  Sequence nextFood();

  static void describe(ClassBuilder<level2>& c);

  // ---- Shared steps, for the stages and their tool rows --------------------------------------
  /// Picks a burst effect at random, keeps it in ApplyEffect and plays it (moved to *at if given).
  void burst(const Vec3* at = nullptr);

 protected:
  Behaviour& levelOwner() override { return *this; }
  void start() override;
  void update() override;

 private:
  // The stages' own describing (their fields and their tools' rows), in the stages' order.
  static void describeIngredients(ClassBuilder<level2>& c);
  static void describeBaking(ClassBuilder<level2>& c);
  static void describeCream(ClassBuilder<level2>& c);
  static void describeDecoration(ClassBuilder<level2>& c);
  static void describeFeeding(ClassBuilder<level2>& c);

  // Steps shared by the stages.
  bool sceneIs(const char* name) const;
  /// After a step: the kitchen route's next step for this scene and the step's count.
  void next(Step done, int count = -1);
  /// Retires a tool: box trigger off, isStop set.
  static void retire(GameObject& tool);
  /// Shows the hand at a world point, turned to euler first.
  void showHand(Vec3 at, Vec3 euler);
  void showHand(Vec3 at);
  void hideHand();
  /// Slider shown at value v.
  void showSlider(float v);
  /// Slider back to 0 and hidden.
  void resetSlider();
  /// Bowl contents by mixing progress v: 0..8 at alpha 1 − v, 9.. at v.
  void fadeBowlItems(float v);
  /// Slides o to a local position (the stages' usual move); `how` gives time and ease.
  TweenHandle slide(GameObject& o, Vec3 to, TweenSetup how);
  /// Arms the tool now (the end of an arrival that waits for more than time).
  void armWithHand(GameObject& tool, const Arming& a);
  /// The end of every other arrival: `seconds` pass, then armWithHand.
  Sequence armAfter(Ref<GameObject> tool, float seconds, Arming a);
  /// Slides every grid out to the right of gridPos2 in `time`.
  void gridsOut(float time);
};

/// The kitchen route, every scene's rows (routes.cpp).
std::span<const RouteRow<level2>> kitchenRoute();
