#pragma once
// The care controller: one per care and makeover scene ("level0", "level1", "level2P1", ...).
// It runs the scene as a chain of care steps. A step has three phases, written once below and
// used by every stage:
//   arrival    a tool's holder slides in (Arrival), the tool is armed (trigger, pulse, isStop
//              cleared) and the glow `rays` goes behind it;
//   contacts   the drag tool (level3DragTool) calls the step's working operation while the tool
//              touches its target; progress grows by the easing, patch or hold rule;
//   completion the call that reaches the threshold disarms the tool, resets the slider, bursts,
//              plays `completion` (StepEnd) and follows the care route to the next step.
// Each stage is a part of this class in a file pair of its own (stage.h says how one is
// written); the list below is the one place a new stage is added. core.cpp holds the start, the
// per-frame routine, the buttons and the phases; routes.cpp which step follows which.
//
// Fields are filled by the scene; its "stages" list names the stages it uses, and the scene
// does not load unless it fills their fields. Objects the bath swaps mid-scene (foam, shampoo,
// waterDrops, headCollider) are read afresh at every use.
#include <span>
#include <string>

#include "Scripts/LevelEnd.h"
#include "Scripts/Route.h"
#include "Scripts/level3/bath.h"
#include "Scripts/level3/bedtime.h"
#include "Scripts/level3/contest.h"
#include "Scripts/level3/dressup.h"
#include "Scripts/level3/freedrag.h"
#include "Scripts/level3/grids.h"
#include "Scripts/level3/makeup.h"
#include "Scripts/level3/nails.h"
#include "Scripts/level3/salon.h"
#include "Scripts/level3/not_built.h"
#include "Scripts/level3/spa.h"
#include "Scripts/level3/sponge.h"
#include "Scripts/prelude.h"

class level3DragTool;

/// Stage flags the care route reads.
enum CareFlag : unsigned { maskTurn = 1u << 0, hairSpaTurn = 1u << 1 };

namespace careSteps {
inline constexpr Step start{"start"};  ///< the scene has started
}  // namespace careSteps

class level3 : public Singleton<level3>,
               public LevelEnd,
               // The care stages, in the order their tool rows run.
               public BathStage, public SpongeStage, public SpaStage, public SalonStage, public GridsStage,
               public DressUpStage, public MakeupStage, public NailStage, public NotBuiltStages,
               public BedtimeStage, public ContestStage, public FreeDragStage {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;
  using Effect = Ref<ParticleEffect>;

  // ---- Shared by every stage ----------------------------------------------------------------
  List<std::string> stages;      ///< the stages this scene uses (their fields must be filled)
  Obj FingerEffect;              ///< touch effect moved to every press
  Obj girl;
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
  bool isMaskTurn = false;       ///< the mask pass is under way or done, its follow-up not taken
  bool isHairSpaTurn = false;    ///< the hair-spa pass has begun (never cleared)
  bool isSteamerWorking = false; ///< held steamer: the per-frame routine fills the slider
  int toolSelected = 0;
  bool isFirstTurn = false;

  Sequence adLoad();
  /// Loads the named scene at once; a level not in this build leads back to the level selection.
  void nextlevel(std::string levelName);
  void GoToNextLeve(std::string levelName);
  void bgSoundOn();
  Sequence LoadYourAsyncScene();

  Vec3 lastPoint() const { return point; }

  static void describe(ClassBuilder<level3>& c);

  // ---- The care step's phases, for the stages (core.cpp) ------------------------------------
  /// Slides a holder in (to local (0, 0, 0)) or out (to local (10, 0, 0)): 0.4 s, easeInCubic.
  TweenHandle slideHolder(GameObject& holder, bool in);
  /// Phase 1: the arrival's waits and slides.
  Sequence bringTool(Arrival a);
  /// Phase 1, end: trigger on, pulse on, isStop cleared, rays behind its holder, counter reset.
  void armTool(GameObject& tool, GameObject& holder);
  /// Phase 2: the easing fill; true once the step is done.
  bool easingFill();
  /// Phase 2: the patch fill over the patches under `group`; true once `less` short of all.
  bool patchFill(GameObject& group, int less = 0);
  /// Phase 2: a touched patch counts once and shows its look (its first child too, where asked).
  void revealPatch(GameObject& patch, bool firstChild);
  /// Phase 3: what every completion does after its own disarming and looks.
  void endStep(const StepEnd& e);
  /// After a completion: the care route's next step for this scene and the flags.
  void next(Step done);
  unsigned flags() const;
  void resetSlider();
  /// A tool's holder: its parent.
  GameObject& holderOf(GameObject& tool);
  /// Plays the first clip of the object's Animation.
  static void playFirstClip(GameObject& o);
  void burst();
  void parkRays();
  void setAlpha(GameObject& o, float alpha);
  static void startIfQuiet(SoundSource& s);
  level3DragTool& toolOf(GameObject& tool);
  bool inScene(const char* name) const;

 protected:
  Behaviour& levelOwner() override { return *this; }
  void start() override;
  void update() override;

 private:
  Vec3 point{};
  platform::AsyncLoad asyncLoad;
};

/// The care route, every scene's rows (routes.cpp).
std::span<const RouteRow<level3>> careRoute();
