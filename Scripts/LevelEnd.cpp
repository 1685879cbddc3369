#include "Scripts/LevelEnd.h"

#include "Scripts/PrefKeys.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/level2/level2.h"
#include "Scripts/level3/level3.h"

template <class Ctl>
Sequence LevelEnd<Ctl>::characterExp() {
  Ctl& c = self();
  SoundsManagerr::Instance()->speakingSound();
  characterAnimator->play(c.scenes().activeScene() == sceneNames::level4 ? "unicornExpD1" : "unicornExp1");
  co_await wait(1.5f);
  characterAnimator->play("unicornBreatheS");
}

template <class Ctl>
Sequence LevelEnd<Ctl>::levelUpCall() {
  co_await wait(1.3f);
  levelUpSound->play();
  levelUpParticle->play();
  NextBtn->require<ScaleHelper2>().setEnabled(true);
}

template <class Ctl>
void LevelEnd<Ctl>::replay() {
  self().scenes().load(self().scenes().activeScene());
}

template <class Ctl>
void LevelEnd<Ctl>::GoToSelection() {
  self().prefs().setInt(prefkeys::isAdShow, 1);
}

template class LevelEnd<level2>;
template class LevelEnd<level3>;

Sequence handBesideLater(Ref<GameObject> hand, Ref<GameObject> tool) {
  co_await wait(0.3f);
  hand->setActive(true);
  hand->child(0).require<platform::Animation>().play("hadnIndication");
  hand->setPosition(tool->position() + Vec3{-0.6f, 0.3f, 0});
}
