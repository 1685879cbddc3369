#pragma once
// The main menu ("MainScene"): play, music switch, rate and more games. Leaving for the level
// selection is the sequence goToSelection, which the scene starts.
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/registry.h"
#include "platform/singleton.h"

class MainController : public platform::Singleton<MainController> {
 public:
  platform::Ref<platform::ParticleEffect> playPart;
  platform::Ref<platform::GameObject> playBtnPos, PlayButton, RateUsPos;
  platform::Ref<platform::SoundSource> clickSOund;
  platform::Sprite SoundOn, SoundOff;
  platform::Ref<platform::SoundSource> bgSound;
  std::string moreGamesUrl;  ///< address MoreGame opens; empty in this game

  /// Play button feedback: stops its idle pulse for good, punches it, plays sound and effect.
  void ToSelection();
  void SoundSwitch();
  void RateUs() {}
  void MoreGame();
  platform::Sequence goToSelection();

  static void describe(platform::ClassBuilder<MainController>& c);

 protected:

 private:
  bool isSound = false;
};
