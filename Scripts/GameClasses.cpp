/*
 * Fills the class registry with the names that scene files use: the engine's components first,
 * then the game's behaviours, grouped by area. The code keeps no state of its own and hands
 * everything to the registry, so it has to run before a scene that names these classes is loaded.
 */
#include "Scripts/GameClasses.h"

#include "Scripts/EyeClose.h"
#include "Scripts/EyeMovement.h"
#include "Scripts/ExitPanel.h"
#include "Scripts/GoogleAdMobController.h"
#include "Scripts/HeartBeatAnimationEffect.h"
#include "Scripts/MainController.h"
#include "Scripts/SceneTransition.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/girlManager.h"
#include "Scripts/girlSelection.h"
#include "Scripts/levelSelection.h"
#include "Scripts/loading.h"
#include "Scripts/MoveHelperGen.h"
#include "Scripts/Rotate.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/ShakePosition.h"
#include "platform/ads_consent.h"
#include "platform/registry.h"
// The cake kitchen.
#include "Scripts/level2/level2.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"

// Care and makeover levels.
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "Scripts/Drag3.h"

// A new behaviour needs both its header included above and a registration in this list.
void registerGameClasses() {
  using platform::registerBehaviour;
  platform::registerEngineComponents();
  // Ambient motion.
  registerBehaviour<ScaleHelper2>("ScaleHelper2");
  registerBehaviour<MoveHelperGen>("MoveHelperGen");
  registerBehaviour<RotateHelper>("RotateHelper");
  registerBehaviour<ShakePosition>("ShakePosition");
  registerBehaviour<Rotate>("Rotate");
  registerBehaviour<HeartBeatAnimationEffect>("HeartBeatAnimationEffect");
  // Application shell and navigation.
  registerBehaviour<SoundsManagerr>("SoundsManagerr");
  registerBehaviour<ExitPanel>("ExitPanel");
  registerBehaviour<MainController>("MainController");
  registerBehaviour<girlSelection>("girlSelection");
  registerBehaviour<levelSelection>("levelSelection");
  registerBehaviour<loading>("loading");
  registerBehaviour<SceneTransition>("SceneTransition");
  // Advertising.
  FL_REGISTER(GoogleAdMobController);
  // A platform class registered among the game's own, under its bare name without the namespace.
  registerBehaviour<platform::ads::AdConsentForm>("AdConsentForm");
  // The girl.
  registerBehaviour<girlManager>("girlManager");
  registerBehaviour<EyeClose>("EyeClose");
  registerBehaviour<EyeMovement>("EyeMovement");
  // The cake kitchen.
  registerBehaviour<level2>("level2");
  registerBehaviour<level2DragTool>("level2DragTool");
  registerBehaviour<level2Collider>("level2Collider");
  // Care and makeover levels.
  FL_REGISTER(level3);
  // FL_REGISTER takes the class alone, whereas registerBehaviour takes the name as a separate
  // string, which must stay as the scene files spell it even if the class is renamed.
  FL_REGISTER(level3DragTool);
  FL_REGISTER(Drag3);
}
