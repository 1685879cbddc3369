#pragma once
// The level selection carousel ("levelSelection"): pages of two level buttons, two arrows that
// slide the pages, and the choice of a level stored for the loading scene. On arrival it shows
// the interstitial a level's home button marked as due.
//
// How a child leaves for a level: the first press on a level button chooses it (levelSelect:
// its effect, sound and punch) and brings in the play button, which then pulses; the play
// button loads the level at once (GoToNext), and a second press on the chosen button goes the
// long way, through the transition and the loading screen. This is also the model controller
// of docs/controllers.md.
#include "Scripts/prelude.h"

class levelSelection : public Singleton<levelSelection> {
 public:
  using Obj = Ref<GameObject>;
  Ref<platform::ScrollBar> sb;
  Ref<SoundSource> completion;
  Ref<ParticleEffect> clickEffect;
  int current = 0;
  List<Obj> group;   ///< the pages, index = page
  List<Obj> arrows;  ///< the two arrow buttons
  List<Obj> btns, btns2, popUps;  ///< entries 2p and 2p+1 belong to page p
  Obj dummyPos;                ///< where the shown page rests
  int arrowCounter = 0;        ///< page shown, 0..3
  Obj FingerEffect;
  Obj playButton;  ///< hidden until a level is chosen; pulses with its own ScaleHelper2
  Obj transition;  ///< the scene's SceneTransition, for the way through the loading screen
  // Kept for the scene data; the code does not use them.
  Ref<SoundSource> decApplySound, clickSound, bgSound;
  List<Ref<ParticleEffect>> explosion;
  Obj circle1, circle2, Next, progressBar, progressText;
  Ref<ParticleEffect> applyEffect;
  Sprite SoundOn, SoundOff;

  void Right();
  void left();
  void levelSelect(std::string levelSelected);
  /// A level button: chooses its level, or leaves for it when it is the level already chosen.
  void levelPressed(std::string levelSelected);
  void GoToNext();
  void GoToSelection();
  void tweenOnUpdateCallBack1(float newValue);
  void playComes();
  Sequence loadNextLevel();
  Sequence LoadYourAsyncScene();
  Sequence LoadScene();
  Sequence disableTouch();
  Sequence leaveForLevel();
  const std::string& chosenLevel() const { return LevelName; }

  static void describe(ClassBuilder<levelSelection>& c);

 protected:
  void start() override;
  void update() override;
  void onPress() override;

 private:
  void slide(int step);
  void showPageButtons();
  Sequence popIn(Obj o);
  Sequence popOut(Obj o);
  std::string LevelName;
  Vec3 point{};
  platform::AsyncLoad asyncLoad;
  bool leaving = false;
};
