#pragma once
// The spa after the dryer: the oil bottle drips oil onto the hair, the finger massages the oil
// layer in, and (in "level1") the steamer is held over the hair until the slider is full. The
// steamer is the one step that fills while a press is simply held: its fill is in the per-frame
// routine (core.cpp), counted in frames. What follows each step is the care route's.
//
// Choices of our own: the oil's drip effect and the steamer's steam are started only when they
// are not already playing (restarting them on every physics step would only replay their first
// puff), and the oil layer gets its physics body once, however often the massage is armed.
#include "Scripts/level3/stage.h"

namespace spaSteps {
inline constexpr Step oil{"oil"}, massage{"massage"}, steamer{"steamer"};
}  // namespace spaSteps

class SpaStage : public CareStage<SpaStage> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;

  // ---- Stage "spa": oil and massage ("level1", "level3") ----------------------------------
  Obj oil;       ///< the bottle (level3DragTool); child 0 its drip effect, child 1 its pouring animation
  Obj oilDrops;  ///< the drops on the hair (its children, sprites)
  Obj oilLayer;  ///< the oil on the hair: box trigger and level3DragTool, held in place, not dragged
  // ---- Stage "steamer" ("level1") ---------------------------------------------------------
  Obj steamer;   ///< box trigger and level3DragTool, held in place; moves itself, it has no holder
  Sound steamerSound;
  Ref<ParticleEffect> steamerParticle;
  // ---- Stage "damagedHair" ("level3"): the look the massage fades out -----------------------
  Obj damageHair;

  Sequence oilBlink();
  void oilRub();
  Sequence handIndiOil();
  void oilRubWithHand();
  Sequence steamerIndi();
  void steamerWorkingFun();
  void steamerWorkingStopFun();
  /// Started by the per-frame routine once the held steamer's slider passes 0.97.
  Sequence steamerDone();

  static void describe(ClassBuilder<level3>& c);

 private:
  void dropsAlpha(float alpha);
};
