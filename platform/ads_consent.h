#pragma once
// The consent screen of the ad service ("GoogleUmpScene"), as the local service shows it: a
// card that says what the ads do, left only by holding a button for a while, so a child tapping
// about cannot leave it (or agree to anything) by accident. Holding it for `holdSeconds` loads
// `returnScene`; letting go early starts the count again. The object needs a trigger area for
// the press and release; `progress` (an Image with a fill) shows how long it has been held.
#include <string>

#include "platform/registry.h"
#include "platform/ui.h"

namespace platform::ads {

class AdConsentForm : public Behaviour {
 public:
  float holdSeconds = 2;               ///< unscaled seconds of holding that leave the screen
  Ref<Image> progress;                 ///< fill 0..1 while held
  std::string returnScene = "MainScene";

  float heldFor() const { return held_; }
  static void describe(ClassBuilder<AdConsentForm>& c);

 protected:
  void onPress() override { holding_ = true; }
  void onRelease() override { holding_ = false; }
  void update() override;

 private:
  bool holding_ = false;
  bool left_ = false;
  float held_ = 0;
};

}  // namespace platform::ads
