/*
 * Turns presses on the selection screen into a stored girl and a way onward. A portrait press runs
 * girlClick(), which writes the index that girlManager dresses by, marks the portrait and then
 * brings up the next button, whose GoToNext() loads the level selection. Independently of that,
 * update() answers each new press with a finger effect and keeps its position for lastPoint().
 */
#include "Scripts/girlSelection.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/SceneNames.h"

#include "Scripts/HeartBeatAnimationEffect.h"
#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SoundSwitch.h"

void girlSelection::describe(platform::ClassBuilder<girlSelection>& c) {
  c.field("decApplySound", &girlSelection::decApplySound)
      .field("clickSound", &girlSelection::clickSound)
      .field("completion", &girlSelection::completion)
      .field("explosion", &girlSelection::explosion)
      .field("circle1", &girlSelection::circle1)
      .field("circle2", &girlSelection::circle2)
      .field("clickEffect", &girlSelection::clickEffect)
      .field("applyEffect", &girlSelection::applyEffect)
      .field("current", &girlSelection::current)
      .field("Next", &girlSelection::Next)
      .field("SoundOn", &girlSelection::SoundOn)
      .field("SoundOff", &girlSelection::SoundOff)
      .field("bgSound", &girlSelection::bgSound)
      .field("FingerEffect", &girlSelection::FingerEffect)
      .op("girlClick", &girlSelection::girlClick)
      .op("GoToNext", &girlSelection::GoToNext)
      .op("GoToMain", &girlSelection::GoToMain)
      .op("SoundSwitch", &girlSelection::SoundSwitch);
  // Kept for the scene's sake, never read (the exit panel plays the music).
  c.optional({"decApplySound", "circle1", "applyEffect", "bgSound"});
}

void girlSelection::girlClick() {
  platform::GameObject& portrait = pressedElement(engine());
  portrait.require<HeartBeatAnimationEffect>().setEnabled(false);
  // The object's name is the index: pressing portrait "1" stores 1, so the name has to be a number
  // that girlManager's sprite lists cover.
  current = platform::parseInt(portrait.name);
  prefs().setInt(prefkeys::girlSelected, current);
  clickEffect->gameObject().setPosition(portrait.position());
  clickEffect->play();
  circle2->setActive(true);
  // Position and scale are set after the new parent, since the local scale is relative to it and
  // the ring may come from another portrait.
  circle2->setParent(&portrait);
  circle2->setPosition(portrait.position());
  circle2->setLocalScale({1, 1, 0});
  tweens().punchScale(portrait, {0.1f, 0.4f, 0.1f}, 1);
  completion->play();
  Next->setActive(true);
  Next->require<ScaleHelper2>().setEnabled(true);
}

void girlSelection::GoToNext() { scenes().load(sceneNames::levelSelection); }
void girlSelection::GoToMain() { scenes().load(sceneNames::MainScene); }
// isSound starts false, so the first press shows SoundOff and stores 1.
void girlSelection::SoundSwitch() { pressSoundSwitch(engine(), isSound, SoundOn, SoundOff); }

void girlSelection::update() {
  if (!input().pressedThisFrame()) return;
  point = engine().screenToWorld(input().position());
  // The finger effect and lastPoint() stay in the z = 0 plane whatever depth the conversion gives.
  point.z = 0;
  FingerEffect->setPosition(point);
  FingerEffect->require<platform::ParticleEffect>().play();
}
