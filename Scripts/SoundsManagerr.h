#pragma once
// The running scene's shared sound sources. Every scene whose code plays a shared sound holds one;
// it does not survive scene loads.
#include "platform/audio.h"
#include "platform/registry.h"
#include "platform/singleton.h"

class SoundsManagerr : public platform::Singleton<SoundsManagerr> {
 public:
  using Sound = platform::Ref<platform::SoundSource>;
  Sound TouchSound, PickSound, DropSound, CompletionSound, CombSound, ShampoSound, rubSound, ShowerSound,
      SteamerSound, DryerSound, SecssorSound, ApplySound, GuggleSound, TeethSound, LiquadSound, SugarSound,
      MachineSound, DrinkSound, EatSound, CoinSound, failSound, MusicSound, hitSound, JumpSound, bp, xray, syrop,
      heartbeat;
  platform::List<Sound> ExpressionSound;  ///< the girl's expression sounds
  Sound audioSource;

  /// The registry of the running scene (empty handle when none).
  /// Plays one expression sound chosen uniformly at random.
  void speakingSound();

  static void describe(platform::ClassBuilder<SoundsManagerr>& c);

 protected:

 private:
};
