// Free-drag items' fields on the care controller (freedrag.h).
#include "Scripts/level3/freedrag.h"

#include "Scripts/level3/level3.h"

void FreeDragStage::describe(ClassBuilder<level3>& c) {
  c.stage("freeDrag");
  FL_FIELDS(c, CurrentGirl);
  c.optional();
  FL_FIELDS(c, decoNUmber);
}
