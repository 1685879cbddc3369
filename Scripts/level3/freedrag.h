#pragma once
// What the free-drag items (Scripts/Drag3.h) read and write on the care controller: the girl
// they zoom and the number of the item last lifted.
#include "Scripts/level3/stage.h"

class FreeDragStage : public CareStage<FreeDragStage> {
 public:
  // ---- Stage "freeDrag" ----------------------------------------------------------------------
  Ref<GameObject> CurrentGirl;  ///< the girl's holder that zooms in and out
  int decoNUmber = 0;           ///< the item last lifted (its name as a number)

  static void describe(ClassBuilder<level3>& c);
};
