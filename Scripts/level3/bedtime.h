#pragma once
// Bedtime ("level7"): the girl drinks her juice, gets her teddy and her blanket, the player sets
// the toy turning and switches the lamp off. Each step arms one object, shows the hand at it and
// waits; the drag steps end when the dragged object's own area meets its place, the press steps
// with the press. The steps start one another directly, in this fixed order:
//   glassBlink -> juiceDrink -> teddyBlink -> teddyPlace -> coverBlink -> coverPlace
//   -> toyBlink -> toyPlay -> lampBlink -> ligtOff (the next button comes).
// The scene starts glassBlink through the care route; there is no progress slider.
#include "Scripts/level3/stage.h"

class BedtimeStage : public CareStage<BedtimeStage> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;

  Obj glass;                  ///< dragged to the mouth; its child 0 is the juice
  Obj dummyMouth;             ///< the mouth's area, named "dummyMouth"
  Sound drinkSound;
  Obj teddy, teddyP;          ///< the teddy and its place beside the girl (drawn once put there)
  Obj cover, coverP;          ///< the blanket and its place over the girl
  Obj toy;                    ///< pressed; its RotateHelper turns it
  Sound toySound;
  Obj lamp;                   ///< pressed; its child 0 is the light
  Obj flash;                  ///< shown when the light goes off
  Ref<ParticleEffect> sleepParticle;
  Sound sleepSound;

  Sequence glassBlink();
  Sequence teddyBlink();
  Sequence coverBlink();
  Sequence toyBlink();
  Sequence lampBlink();
  void juiceDrinkFn();
  Sequence juiceDrink();
  void teddyPlace();
  void coverPlace();
  void toyPlay();
  void ligtOff();

  static void describe(ClassBuilder<level3>& c);

 private:
  /// Touch area on, pulse on, isStop cleared.
  void arm(GameObject& o);
  /// The hand at the object plus an offset, turned -16 degrees.
  void handAt(GameObject& o, Vec3 offset);
  /// teddyPlace and coverPlace: the object lies in its place now.
  void place(GameObject& object, GameObject& where);
};
