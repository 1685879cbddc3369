#pragma once
// What every level controller shares (the kitchen's level2 and the care levels' level3): the
// girl's expression after a step, the level's end with its celebration and next button, replay
// and home, and the hint that comes back beside a tool let go too early. A controller takes it
// as a base part (class level2 : public Singleton<level2>, public LevelEnd) and says which
// behaviour it is (levelOwner).
#include <string>

#include "Scripts/prelude.h"

class LevelEnd : public platform::BehaviourPart {
 public:
  Ref<Animator> characterAnimator;  ///< the girl ("unicornExp1", "unicornExpD1", "unicornBreatheS")
  Ref<GameObject> NextBtn;          ///< its ScaleHelper2 brings it into view at the level's end
  Ref<SoundSource> levelUpSound;
  Ref<ParticleEffect> levelUpParticle;  ///< the celebration (the LevelComplete prefab)

  /// The girl smiles (in "level4" with her wings) for 1.5 s, then breathes again.
  Sequence characterExp();
  /// 1.3 s after the last step: the level-complete sound and celebration, the next button.
  Sequence levelUpCall();
  void replay();
  /// Marks an interstitial as due; the home button's own binding changes the scene.
  void GoToSelection();
  /// The hint after a tool was let go before it reached its place: 0.3 s later the hand shows
  /// 0.6 to the left of and 0.3 above where the tool is, playing "hadnIndication" on its first
  /// child. The drag tool that was let go runs it (as its handIndiPos).
  Sequence handBesideLater(Ref<GameObject> hand, Ref<GameObject> tool);

  template <class B>
  static void describeLevelEnd(B& c) {
    FL_FIELDS(c, characterAnimator, NextBtn, levelUpSound, levelUpParticle);
    FL_OPS(c, replay, GoToSelection);
    FL_SEQUENCES(c, characterExp, levelUpCall);
  }

 protected:
  ~LevelEnd() = default;
  /// The controller this is part of.
  virtual Behaviour& levelOwner() = 0;
};

