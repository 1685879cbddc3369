#pragma once
// The base of a care stage: a part of the care controller level3 that holds one stage's fields,
// operations and sequences in a file pair of its own (bath.h/.cpp, sponge.h/.cpp, ...). A stage
// reaches the controller's shared fields and the care step's phases through self(); its member
// sequences run on the controller. Its static describe() registers, under the stage's name:
//   c.stage("bath"); FL_FIELDS(c, ...);   its fields (a scene that lists "bath" must fill them)
//   FL_OPS / FL_SEQUENCES                 its operations and sequences
//   level3DragTool::rows().add({...})     the rows of its tools (Scripts/ToolRows.h)
// and the care route (routes.cpp) says which step follows which.
#include "Scripts/Route.h"
#include "Scripts/prelude.h"

class level3;
class level3DragTool;

/// A care tool's arrival (phase 1): after `opening`, the previous holder slides out and `outWait`
/// later the new one slides in (0.4 s, easeInCubic, local); then `settle` passes.
struct Arrival {
  Ref<GameObject> out;   ///< the holder leaving (none: nothing leaves)
  Ref<GameObject> in;    ///< the holder coming
  float opening = 0;
  float outWait = 0.5f;
  float settle = 0;
};

/// What every completion does after its own disarming and looks (phase 3).
struct StepEnd {
  Ref<GameObject> tool;
  float backTime = 0.7f;                ///< the tool's tween home under its holder
  EaseType backEase = EaseType::linear;
  bool park = true;                     ///< rays parked
  bool hideEyes = false;                ///< eyeBlink2 hidden
  bool expression = false;              ///< characterExp started
};

template <class Stage>
class CareStage : public platform::BehaviourPart {
 protected:
  level3& self() { return static_cast<level3&>(static_cast<Stage&>(*this)); }
};
