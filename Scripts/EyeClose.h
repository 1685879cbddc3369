#pragma once
// Blinks: shows the eyes-closed overlay for 0.2-0.4 s after 1.3-2.3 s open, drawn afresh each
// time, so two eyes with their own EyeClose blink independently.
#include "platform/registry.h"

class EyeClose : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> closeEye;

  platform::Sequence CloseEye();
  static void describe(platform::ClassBuilder<EyeClose>& c);

 protected:
  void start() override { startSequence(&EyeClose::CloseEye); }
};
