#pragma once
// The level selection carousel ("levelSelection"): pages of two level buttons, two arrows that
// slide the pages, and the choice of a level stored for the loading scene. On arrival it shows
// the interstitial a level's home button marked as due.
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/registry.h"
#include "platform/singleton.h"
#include "platform/scenes.h"
#include "platform/ui.h"

class levelSelection : public platform::Singleton<levelSelection> {
 public:
  using Obj = platform::Ref<platform::GameObject>;
  platform::Ref<platform::ScrollBar> sb;
  platform::Ref<platform::SoundSource> completion;
  platform::Ref<platform::ParticleEffect> clickEffect;
  int current = 0;
  platform::List<Obj> group;   ///< the pages, index = page
  platform::List<Obj> arrows;  ///< the two arrow buttons
  platform::List<Obj> btns, btns2, popUps;  ///< entries 2p and 2p+1 belong to page p
  Obj dummyPos;                ///< where the shown page rests
  int arrowCounter = 0;        ///< page shown, 0..3
  Obj FingerEffect;
  // Kept for the scene data; the code does not use them.
  platform::Ref<platform::SoundSource> decApplySound, clickSound, bgSound;
  platform::List<platform::Ref<platform::ParticleEffect>> explosion;
  Obj circle1, circle2, Next, progressBar, progressText;
  platform::Ref<platform::ParticleEffect> applyEffect;
  platform::Sprite SoundOn, SoundOff;

  void Right();
  void left();
  void levelSelect(std::string levelSelected);
  void GoToNext();
  void GoToSelection();
  void tweenOnUpdateCallBack1(float newValue);
  platform::Sequence loadNextLevel();
  platform::Sequence LoadYourAsyncScene();
  platform::Sequence LoadScene();
  platform::Sequence disableTouch();
  const std::string& chosenLevel() const { return LevelName; }

  static void describe(platform::ClassBuilder<levelSelection>& c);

 protected:
  void start() override;
  void update() override;
  void onPress() override;

 private:
  void showPageButtons();
  std::string LevelName;
  platform::Vec3 point{};
  platform::AsyncLoad asyncLoad;
};
