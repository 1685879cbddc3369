#pragma once
// Answers the back key in every scene with a quit-or-stay panel, and carries the background
// music. Child 0 is the confirmation panel, shown at local (0, 0, 0) and hidden by moving it to
// (1700, 0, 0) so its animations and buttons stay alive; child 1 is the music object, active
// exactly while "bgsound" is not 1. One exit panel lives for the whole run.
#include "platform/registry.h"
#include "platform/singleton.h"

class ExitPanel : public platform::Singleton<ExitPanel, platform::Claim::first> {
 public:
  /// Stay button: hides the panel.
  void No();
  /// Quit button.
  void ExitApplication();

  static void describe(platform::ClassBuilder<ExitPanel>& c);

 protected:
  void awake() override;
  void update() override;
};
