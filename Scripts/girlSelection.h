#pragma once
// The girl selection ("girlSelection"): portraits named "0", "1", ... choose the girl stored
// under "girlSelected"; the ring moves onto the chosen portrait and the next button appears.
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/registry.h"
#include "platform/singleton.h"

class girlSelection : public platform::Singleton<girlSelection> {
 public:
  platform::Ref<platform::SoundSource> decApplySound, clickSound, completion;
  platform::List<platform::Ref<platform::ParticleEffect>> explosion;
  platform::Ref<platform::GameObject> circle1, circle2;
  platform::Ref<platform::ParticleEffect> clickEffect, applyEffect;
  int current = 0;
  platform::Ref<platform::GameObject> Next;
  platform::Sprite SoundOn, SoundOff;
  platform::Ref<platform::SoundSource> bgSound;
  platform::Ref<platform::GameObject> FingerEffect;

  void girlClick();
  void GoToNext();
  void GoToMain();
  void SoundSwitch();
  platform::Vec3 lastPoint() const { return point; }

  static void describe(platform::ClassBuilder<girlSelection>& c);

 protected:
  void update() override;

 private:
  bool isSound = false;
  platform::Vec3 point{};
};
