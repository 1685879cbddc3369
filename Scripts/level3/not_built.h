#pragma once
// The care stages this build does not have yet: the operations their tools' rows and the care
// route reach, each of which faults with "not built yet: NAME" when reached, and the fields those
// rows read. A stage that lands moves its entries out of here into its own file; when the last
// one has, this file goes.
#include "Scripts/level3/stage.h"

class NotBuiltStages : public CareStage<NotBuiltStages> {
 public:
  using Obj = Ref<GameObject>;
  using Sound = Ref<SoundSource>;
  using Effect = Ref<ParticleEffect>;

  // Fields the rows of those stages' tools reach.
  Effect sparkParticle;
  Obj upperStyle, brush1, brush2, shine;

  // Hair styling.
  Sequence styleGridCome();
  void ArrowPress(Obj obj);
  void HairStylestyleSelect(Obj obj);
  void curlerTouch(Obj curentCurler);
  void brushRubbing1(Obj collision);
  void brushRubbing2(Obj collision);
  void curlerRubbing(Obj curentCurler, Obj collision);
  void shinerRub();
  void removerHRub();
  static void describe(ClassBuilder<level3>& c);
};
