#pragma once
// Attention nudge: punches its object's position upwards every 2 s while enabled.
#include "platform/registry.h"

class ShakePosition : public platform::Behaviour {
 public:
  static void describe(platform::ClassBuilder<ShakePosition>& c);
  bool running() const { return isRunning; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  platform::Sequence Waitt();
  bool isRunning = false;
};
