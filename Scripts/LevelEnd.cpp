/*
 * Timed sequences and button handlers that a level controller runs through its base part. Scenes
 * and preferences are reached through levelOwner, since this part is no behaviour itself. The
 * sequences wait first or between steps, so their effects spread over several frames.
 */
#include "Scripts/LevelEnd.h"

#include "Scripts/PrefKeys.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/SoundsManagerr.h"

Sequence LevelEnd::characterExp() {
  Behaviour& c = levelOwner();
  SoundsManagerr::Instance()->speakingSound();
  characterAnimator->play(c.scenes().activeScene() == sceneNames::level4 ? "unicornExpD1" : "unicornExp1");
  co_await wait(1.5f);
  characterAnimator->play("unicornBreatheS");
}

Sequence LevelEnd::levelUpCall() {
  co_await wait(1.3f);
  levelUpSound->play();
  levelUpParticle->play();
  NextBtn->require<ScaleHelper2>().setEnabled(true);
}

void LevelEnd::replay() {
  levelOwner().scenes().load(levelOwner().scenes().activeScene());
}

void LevelEnd::GoToSelection() {
  levelOwner().prefs().setInt(prefkeys::isAdShow, 1);
}

Sequence LevelEnd::handBesideLater(Ref<GameObject> hand, Ref<GameObject> tool) {
  co_await wait(0.3f);
  hand->setActive(true);
  hand->child(0).require<platform::Animation>().play("hadnIndication");
  // Read after the wait, so a tool now at (2, 1, 0) puts the hand at (1.4, 1.3, 0).
  hand->setPosition(tool->position() + Vec3{-0.6f, 0.3f, 0});
}
