/*
 * Handles the main menu's buttons. A press on play gives feedback in ToSelection, while the scene
 * change is left to the separate sequence goToSelection; neither calls the other. The music switch
 * is handed to a shared helper together with this menu's state and pictures.
 */
#include "Scripts/MainController.h"
#include "Scripts/SceneNames.h"

#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SoundSwitch.h"

void MainController::describe(platform::ClassBuilder<MainController>& c) {
  c.field("playPart", &MainController::playPart)
      .field("playBtnPos", &MainController::playBtnPos)
      .field("PlayButton", &MainController::PlayButton)
      .field("RateUsPos", &MainController::RateUsPos)
      .field("clickSOund", &MainController::clickSOund)
      .field("SoundOn", &MainController::SoundOn)
      .field("SoundOff", &MainController::SoundOff)
      .field("bgSound", &MainController::bgSound)
      .field("moreGamesUrl", &MainController::moreGamesUrl)
      .op("ToSelection", &MainController::ToSelection)
      .op("SoundSwitch", &MainController::SoundSwitch)
      .op("RateUs", &MainController::RateUs)
      .op("MoreGame", &MainController::MoreGame)
      .sequence("goToSelection", &MainController::goToSelection);
  // Kept for the scene's sake: the exit panel plays the music.
  c.optional({"bgSound"});
}

void MainController::ToSelection() {
  // With no pressed element this faults, so neither the sound nor the effect plays.
  platform::GameObject& button = pressedElement(engine());
  // The pulse goes before the punch starts, as both work on the button's scale; a second press
  // finds none and only punches.
  if (auto* pulse = button.getComponent<ScaleHelper2>()) button.removeComponent(*pulse);
  tweens().punchScale(button, {1.1f, 1.1f, 1}, 0.5f);
  clickSOund->play();
  playPart->play();
}

void MainController::SoundSwitch() { pressSoundSwitch(engine(), isSound, SoundOn, SoundOff); }

void MainController::MoreGame() { engine().device().openUrl(moreGamesUrl); }

platform::Sequence MainController::goToSelection() {
  // Longer than the 0.5 s punch, which can therefore finish when both start with the press.
  co_await platform::wait(1);
  scenes().load(sceneNames::levelSelection);
}
