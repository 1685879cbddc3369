#include "Scripts/levelSelection.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/SceneNames.h"

#include "Scripts/Pressed.h"
#include "platform/tween.h"

void levelSelection::describe(platform::ClassBuilder<levelSelection>& c) {
  c.field("sb", &levelSelection::sb)
      .field("completion", &levelSelection::completion)
      .field("clickEffect", &levelSelection::clickEffect)
      .field("current", &levelSelection::current)
      .field("group", &levelSelection::group)
      .field("arrows", &levelSelection::arrows)
      .field("btns", &levelSelection::btns)
      .field("btns2", &levelSelection::btns2)
      .field("popUps", &levelSelection::popUps)
      .field("dummyPos", &levelSelection::dummyPos)
      .field("arrowCounter", &levelSelection::arrowCounter)
      .field("FingerEffect", &levelSelection::FingerEffect)
      .field("decApplySound", &levelSelection::decApplySound)
      .field("clickSound", &levelSelection::clickSound)
      .field("bgSound", &levelSelection::bgSound)
      .field("explosion", &levelSelection::explosion)
      .field("circle1", &levelSelection::circle1)
      .field("circle2", &levelSelection::circle2)
      .field("Next", &levelSelection::Next)
      .field("progressBar", &levelSelection::progressBar)
      .field("progressText", &levelSelection::progressText)
      .field("applyEffect", &levelSelection::applyEffect)
      .field("SoundOn", &levelSelection::SoundOn)
      .field("SoundOff", &levelSelection::SoundOff)
      .op("Right", &levelSelection::Right)
      .op("left", &levelSelection::left)
      .op("levelSelect", &levelSelection::levelSelect)
      .op("GoToNext", &levelSelection::GoToNext)
      .op("GoToSelection", &levelSelection::GoToSelection)
      .op("tweenOnUpdateCallBack1", &levelSelection::tweenOnUpdateCallBack1)
      .sequence("loadNextLevel", &levelSelection::loadNextLevel)
      .sequence("LoadYourAsyncScene", &levelSelection::LoadYourAsyncScene)
      .sequence("LoadScene", &levelSelection::LoadScene)
      .sequence("disableTouch", &levelSelection::disableTouch);
}

void levelSelection::start() {
  // The ad controller is reached by its class name; with none registered the flag stays as is.
  platform::Behaviour* ads = platform::findInstance("GoogleAdMobController");
  if (!ads) return;
  if (prefs().getInt(prefkeys::isAdShow) == 1) {
    prefs().setInt(prefkeys::isAdShow, 0);
    engine().sendMessage(ads->gameObject(), "ShowInterstitialAd");
  }
}

void levelSelection::Right() {
  startSequence("disableTouch");
  if (arrowCounter > 2) return;
  platform::TweenSetup s;
  s.time = 0.5f;
  s.ease = platform::EaseType::easeInOutBack;
  tweens().moveTo(*group.at(arrowCounter), dummyPos->position() + platform::Vec3{20, 0, 0}, s);
  tweens().moveTo(*group.at(arrowCounter + 1), dummyPos->position(), s);
  ++arrowCounter;
  showPageButtons();
}

void levelSelection::left() {
  startSequence("disableTouch");
  if (arrowCounter < 1) return;
  platform::TweenSetup s;
  s.time = 0.5f;
  s.ease = platform::EaseType::easeInOutBack;
  tweens().moveTo(*group.at(arrowCounter), dummyPos->position() + platform::Vec3{-20, 0, 0}, s);
  tweens().moveTo(*group.at(arrowCounter - 1), dummyPos->position(), s);
  --arrowCounter;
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

platform::Sequence levelSelection::disableTouch() {
  arrows.at(0)->require<platform::Image>().hitTarget = false;
  arrows.at(1)->require<platform::Image>().hitTarget = false;
  co_await platform::wait(0.8f);
  arrows.at(0)->require<platform::Image>().hitTarget = true;
  arrows.at(1)->require<platform::Image>().hitTarget = true;
}

void levelSelection::levelSelect(std::string levelSelected) {
  LevelName = levelSelected;
  platform::GameObject& button = pressedElement(engine());
  current = platform::parseInt(button.name);
  prefs().setInt(prefkeys::levelSelected, current);
  prefs().setString(prefkeys::sceneName, levelSelected);
  clickEffect->gameObject().setPosition(button.position() + platform::Vec3{0.8f, 0, 0});
  clickEffect->play();
  tweens().punchScale(button, {0.1f, 0.4f, 0.1f}, 1);
  completion->play();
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

platform::Sequence levelSelection::loadNextLevel() {
  co_await platform::wait(0.7f);
  if (!LevelName.empty()) scenes().load(LevelName);
}

platform::Sequence levelSelection::LoadYourAsyncScene() {
  asyncLoad = scenes().loadAsync(sceneNames::level2P1);
  while (!asyncLoad.isDone()) co_await platform::nextFrame();
}

platform::Sequence levelSelection::LoadScene() {
  co_await platform::wait(2);
  asyncLoad.allowActivation();
}
