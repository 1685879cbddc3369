#include "Scripts/levelSelection.h"

#include "Scripts/GoogleAdMobController.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneTransition.h"
#include "Scripts/SceneNames.h"

void levelSelection::describe(ClassBuilder<levelSelection>& c) {
  FL_FIELDS(c, sb, completion, clickEffect, current, group, arrows, btns, btns2, popUps, dummyPos,
            arrowCounter, FingerEffect, playButton, transition, decApplySound, clickSound, bgSound,
            explosion, circle1, circle2, Next, progressBar, progressText, applyEffect, SoundOn,
            SoundOff);
  FL_OPS(c, Right, left, levelSelect, levelPressed, GoToNext, GoToSelection, tweenOnUpdateCallBack1,
         playComes);
  FL_SEQUENCES(c, loadNextLevel, LoadYourAsyncScene, LoadScene, disableTouch, leaveForLevel);
  // Kept for the scene's sake and never read: the exit panel plays the music, the play button
  // is bound in the scene, the loading scene has its own bar. `sb` is read only by the update
  // callback of a value tween that this scene does not start.
  c.optional({"decApplySound", "clickSound", "bgSound", "circle1", "circle2", "Next", "progressBar", "progressText",
              "applyEffect", "sb"});
}

void levelSelection::start() {
  // With no ad controller alive (a scene run on its own) the flag stays as is.
  auto ads = GoogleAdMobController::Instance();
  if (!ads) return;
  if (prefs().getInt(prefkeys::isAdShow) == 1) {
    prefs().setInt(prefkeys::isAdShow, 0);
    ads->ShowInterstitialAd();
  }
}

void levelSelection::Right() { slide(+1); }
void levelSelection::left() { slide(-1); }

// The shown page leaves towards the arrow pressed; the next one comes to rest from wherever it
// was left. Both arrows stay deaf for 0.8 s, even at the last page where nothing moves.
void levelSelection::slide(int step) {
  startSequence(&levelSelection::disableTouch);
  const int next = arrowCounter + step;
  if (next < 0 || next > 3) return;
  const TweenSetup s{.time = 0.5f, .ease = EaseType::easeInOutBack};
  tweens().moveTo(*group.at(arrowCounter), dummyPos->position() + Vec3{20.0f * step, 0, 0}, s);
  tweens().moveTo(*group.at(next), dummyPos->position(), s);
  arrowCounter = next;
  showPageButtons();
}

void levelSelection::showPageButtons() {
  for (int i = 0; i < btns.size(); ++i) {
    btns.at(i)->setActive(false);
    btns2.at(i)->setActive(false);
    popUps.at(i)->setLocalScale({0, 0, 0});
    popUps.at(i)->setActive(false);
  }
  for (int i : {2 * arrowCounter, 2 * arrowCounter + 1}) {
    btns.at(i)->setActive(true);
    btns2.at(i)->setActive(true);
    popUps.at(i)->setActive(true);
  }
}

Sequence levelSelection::disableTouch() {
  arrows.at(0)->require<Image>().hitTarget = false;
  arrows.at(1)->require<Image>().hitTarget = false;
  co_await wait(0.8f);
  arrows.at(0)->require<Image>().hitTarget = true;
  arrows.at(1)->require<Image>().hitTarget = true;
}

void levelSelection::levelSelect(std::string levelSelected) {
  LevelName = levelSelected;
  GameObject& button = pressedElement(engine());
  current = platform::parseInt(button.name);
  prefs().setInt(prefkeys::levelSelected, current);
  prefs().setString(prefkeys::sceneName, levelSelected);
  clickEffect->gameObject().setPosition(button.position() + Vec3{0.8f, 0, 0});
  clickEffect->play();
  tweens().punchScale(button, {0.1f, 0.4f, 0.1f}, 1);
  completion->play();
}

void levelSelection::levelPressed(std::string levelSelected) {
  if (leaving) return;
  if (!LevelName.empty() && levelSelected == LevelName) {
    startSequence(&levelSelection::leaveForLevel);
    return;
  }
  const bool first = LevelName.empty();
  levelSelect(levelSelected);
  // The play button comes a beat after the choice, so the child sees the sparkle first.
  if (first && !LevelName.empty()) invoke(&levelSelection::playComes, 0.3f);
}

void levelSelection::playComes() { startSequence("popIn", popIn(playButton)); }

// Grows an object from nothing with a spring, then lets its own pulse run.
Sequence levelSelection::popIn(Obj o) {
  o->setActive(true);
  o->setLocalScale({0, 0, 0});
  co_await tweens().scaleTo(*o, {1, 1, 1}, {.time = 0.35f, .ease = EaseType::easeOutBack});
  if (auto* pulse = o->getComponent<ScaleHelper2>()) pulse->setEnabled(true);
}

Sequence levelSelection::popOut(Obj o) {
  if (!o->activeInHierarchy()) co_return;
  // The shrink replaces a running pulse (one scale tween an object); disabling the pulse would
  // pause every tween of the object, the shrink too.
  co_await tweens().scaleTo(*o, {0, 0, 0}, {.time = 0.25f, .ease = EaseType::easeInBack});
  o->setActive(false);
}

// The way through the loading screen: the buttons that could still be pressed shrink away
// together, then the transition covers the screen.
Sequence levelSelection::leaveForLevel() {
  leaving = true;
  co_await all(popOut(arrows.at(0)), popOut(arrows.at(1)), popOut(playButton));
  co_await wait(0.1f);
  transition->require<SceneTransition>().LoadLevel(sceneNames::loading);
}

void levelSelection::onPress() {
  if (gameObject().tag == "Respawn") levelSelect(gameObject().name);
}

void levelSelection::GoToNext() {
  if (!LevelName.empty()) scenes().load(LevelName);
}

void levelSelection::GoToSelection() { scenes().load(sceneNames::girlSelection); }

void levelSelection::tweenOnUpdateCallBack1(float v) { sb->setValue(v); }

void levelSelection::update() {
  if (!input().pressedThisFrame()) return;
  point = engine().screenToWorld(input().position());
  point.z = 0;
  FingerEffect->setPosition(point);
}

Sequence levelSelection::loadNextLevel() {
  co_await wait(0.7f);
  if (!LevelName.empty()) scenes().load(LevelName);
}

Sequence levelSelection::LoadYourAsyncScene() {
  asyncLoad = scenes().loadAsync(sceneNames::level2P1);
  while (!asyncLoad.isDone()) co_await nextFrame();
}

Sequence levelSelection::LoadScene() {
  co_await wait(2);
  asyncLoad.allowActivation();
}
