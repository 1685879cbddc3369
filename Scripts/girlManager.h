#pragma once
// Dresses the scene's girl as the one chosen in the girl selection: every part object takes the
// entry "girlSelected" of its sprite list. The two eye overlays share one list, as do the wings.
#include "platform/registry.h"

class girlManager : public platform::Behaviour {
 public:
  using Obj = platform::Ref<platform::GameObject>;
  using Sprites = platform::List<platform::Sprite>;
  Obj body, face, eyeBlink, eyeBlink2, hairG, lips, lensG, wing1, wing2, dressG, rightArm1, rightArm2, leftArm1,
      leftArm2, rightLeg1, rightLeg2, leftLeg1;
  Sprites bodySprites, faceSprites, eyeBlinkSprites, hairSprites, lipsSprites, lensSprite, winsgsSprites, dressSprites,
      rightArmSprites1, rightArmSprites2, leftArmSprites1, leftArmSprites2, rightLegSprites1, rightLegSprites2,
      leftLegSprites1;

  /// Applies the stored girl to every part, in table order; a missing entry or renderer stops it
  /// at that part.
  void chnageGirl();

  static void describe(platform::ClassBuilder<girlManager>& c);

 protected:
  void start() override { chnageGirl(); }
};
