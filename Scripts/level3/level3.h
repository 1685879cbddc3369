#pragma once
// The care controller: one per care and makeover scene ("level0", "level1", "level2P1", ...).
// It picks the first stage by the scene's name and runs the scene as a chain of care steps. A
// step has three phases, written once below and used by every stage:
//   arrival   a tool's holder slides in, the tool is armed (trigger, pulse, isStop cleared) and
//             the glow `rays` goes behind it;
//   contacts  the drag tool (level3DragTool) calls the step's working operation while the tool
//             touches its target; progress grows by the easing, patch or hold rule;
//   completion the call that reaches the threshold disarms the tool, resets the slider, bursts,
//             plays `completion` and starts the next stage.
// Stages live in their own files: core.cpp (start, per-frame, expression, level end, buttons,
// the shared phases), bath.cpp (shampoo, soap, shower, towel, masks, hair spa, dryer, skip),
// sponge.cpp (the sponge wash). Later stages add files beside them.
//
// Fields are filled by the scene. Objects the bath swaps mid-scene (foam, shampoo, waterDrops,
// headCollider) are read afresh at every use.
#include <string>

#include "Scripts/prelude.h"

class level3DragTool;

class level3 : public Singleton<level3> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;
  using Effect = Ref<ParticleEffect>;

  // ---- Shared by every stage ----------------------------------------------------------------
  Obj FingerEffect;              ///< touch effect moved to every press
  Ref<Animator> characterAnimator;  ///< the girl's animator ("unicornExp1", "unicornBreatheS", ...)
  Obj girl;
  Obj NextBtn;                   ///< carries a ScaleHelper2 that brings it into view at level end
  Sound clickSound, completion, rubSound;
  List<Effect> explosion;        ///< one, drawn at random, bursts when a step completes
  float fillValue = 0;           ///< progress of an easing fill, 0..1
  Ref<Slider> statusSlider;      ///< shown while a tool works
  Obj handIndi;                  ///< the pointing hand; its fingertip is the object's origin
  Color cl;                      ///< scratch colour: alpha changes go through it
  int MaskCounter = 0;           ///< patches counted in the current patch step
  Obj rays;                      ///< glow behind the armed tool; parked at local (100, 0, 0)
  Obj eyeBlink2;                 ///< the girl's closed eyes while soap, water or air is on her
  Obj headCollider;              ///< the head area the towel and dryer work on (swapped)
  Obj group1;                    ///< the props group
  Sound levelUpSound;
  Effect levelUpParticle;
  bool isMaskTurn = false;       ///< the mask pass is under way or done, its follow-up not taken
  bool isHairSpaTurn = false;    ///< the hair-spa pass has begun (never cleared)
  bool isSteamerWorking = false; ///< held steamer: the per-frame routine fills the slider
  int toolSelected = 0;
  bool isFirstTurn = false;

  // ---- Bath and body care -------------------------------------------------------------------
  Obj tablePos;                  ///< where group1 slides to in "level0" (world)
  Obj hand;                      ///< the girl's hand ("level5")
  Obj shampoo, shampoo2, soap, shower2, towel, brushM, dryer;  ///< tools (level3DragTool)
  Obj foam, foam2, foam3, foam4; ///< patch sets; foam is the current one, its child 0 the patches
  Obj waterDrops, waterDrops2;   ///< wet look (sprites)
  Obj headCollider2;             ///< the hair-spa pass's head area, also named "headCollider"
  Obj dust;                      ///< dirt ("level5"; the sponge wash clears its children)
  Obj hairDryer, hairSpa;        ///< hair looks while drying and after the spa
  Effect bubbles;
  Sound dropSound, showerSound, dryerSound;
  Obj group2, circlesN, circlesN2, circlesN3;
  List<Obj> nails;

  // ---- Sponge wash --------------------------------------------------------------------------
  Obj sponge;
  Obj shampooDrops;              ///< its children are drop sprites

  // ---- What the drag tool reaches for the other stages' tools -------------------------------
  Sound scissorSound, curlerSound, combSound, spraySound;
  Effect makeupParticle, hairParticle, shineParticle, sparkParticle;
  Obj oilLayer, blackHeads, currentNail, hairCut, hairSt, upperStyle, brush1, brush2, shine, dummyMouth, teddyP,
      coverP;
  int nailCounter = 0;

  // ---- Core ---------------------------------------------------------------------------------
  Sequence adLoad();
  Sequence characterExp();
  Sequence levelUpCall();
  void replay();
  /// Loads the named scene at once; a level not in this build leads back to the level selection.
  void nextlevel(std::string levelName);
  void GoToNextLeve(std::string levelName);
  /// Marks an interstitial as due; the scene's own binding changes the scene.
  void GoToSelection();
  void bgSoundOn();
  Sequence LoadYourAsyncScene();

  // ---- Bath ---------------------------------------------------------------------------------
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

  // ---- Sponge wash --------------------------------------------------------------------------
  Sequence spongeBlink();
  void spongeRub(Obj collision);
  Sequence showerBlink2();
  void showerApply2(Obj collision);
  void shampooApplyOld(Obj collision);

  /// Operations of stages that this build may not have, reached by name from the drag tool
  /// (they take objects, which the class registry's named calls cannot carry). A stage's file
  /// adds its own with addStageOp; calling a missing one is a fault, never a crash.
  using StageOp = void (*)(level3&, GameObject* a, GameObject* b);
  static void addStageOp(const std::string& name, StageOp op);
  void stageOp(const std::string& name, GameObject* a = nullptr, GameObject* b = nullptr);

  Vec3 lastPoint() const { return point; }

  static void describe(ClassBuilder<level3>& c);

 protected:
  void start() override;
  void update() override;

 private:
  // ---- The care step's phases, shared by every stage (core.cpp) -----------------------------
  /// Slides a holder in (to local (0, 0, 0)) or out (to local (10, 0, 0)): 0.4 s, easeInCubic.
  TweenHandle slideHolder(GameObject& holder, bool in);
  /// Phase 1: opening wait, the previous holder out (and 0.5 s), the new one in, then a wait.
  Sequence bringTool(Obj outgoing, Obj incoming, float opening, float settle);
  /// Phase 1, end: trigger on, pulse on, isStop cleared, rays behind its holder, counter reset.
  void armTool(GameObject& tool, GameObject& holder);
  /// Phase 2: the easing fill; true once the step is done.
  bool easingFill();
  /// Phase 2: the patch fill over the patches under `group`; true once `less` short of all.
  bool patchFill(GameObject& group, int less = 0);
  /// Phase 2: a touched patch counts once and shows its look.
  void revealPatch(GameObject& patch, bool firstChild);
  /// Phase 3: what every completion does after its own disarming and looks.
  struct StepEnd {
    Obj tool;
    float backTime = 0.7f;
    EaseType backEase = EaseType::linear;
    bool park = true;        ///< rays parked
    bool hideEyes = false;   ///< eyeBlink2 hidden
    bool expression = false; ///< characterExp started
  };
  void endStep(const StepEnd& e);
  void resetSlider();
  /// A tool's holder: its parent (the mask brush stands in a cup: its holder is one further up).
  GameObject& holderOf(GameObject& tool);
  GameObject& brushHolder();
  /// Plays the first clip of the object's Animation.
  static void playFirstClip(GameObject& o);
  void burst();
  void parkRays();
  void setAlpha(GameObject& o, float alpha);
  static void startIfQuiet(SoundSource& s);
  level3DragTool& toolOf(GameObject& tool);
  bool inScene(const char* name) const;
  /// The bubbles burst at a patch.
  void bubblesAt(GameObject& patch);
  void alphaOfChildren(GameObject& parent, float alpha);
  /// "level5": the girl's hand and the props come into place.
  void handAndPropsIn();

  Vec3 point{};
  Vec3 tempSize{}, tempSize2{};
  platform::AsyncLoad asyncLoad;
};
