/*
 * Keeps the first instance across scene loads while later copies destroy themselves, then polls
 * the back key and the music preference each frame.
 */
#include "Scripts/ExitPanel.h"
#include "Scripts/PrefKeys.h"

#include "platform/engine.h"

void ExitPanel::describe(platform::ClassBuilder<ExitPanel>& c) {
  c.op("No", &ExitPanel::No).op("ExitApplication", &ExitPanel::ExitApplication);
}

void ExitPanel::awake() {
  if (isDuplicate()) {
    gameObject().destroy();
    return;
  }
  gameObject().setParent(nullptr);
  gameObject().dontDestroyOnLoad();
}

void ExitPanel::update() {
  if (input().backPressedThisFrame()) {
    gameObject().child(0).setActive(true);
    gameObject().child(0).setLocalPosition({0, 0, 0});
  }
  // Evaluated every frame, so a preference changed elsewhere takes effect at the next update
  // without any notification.
  gameObject().child(1).setActive(prefs().getInt(prefkeys::bgsound) != 1);
}

void ExitPanel::No() {
  gameObject().child(0).setActive(true);
  gameObject().child(0).setLocalPosition({1700, 0, 0});
}

void ExitPanel::ExitApplication() { engine().device().quit(); }
