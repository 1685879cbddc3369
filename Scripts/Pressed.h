#pragma once
#include "platform/engine.h"

/// The UI element whose press is being handled; faults (ending the handler) when there is none.
inline platform::GameObject& pressedElement(platform::Engine& engine) {
  platform::GameObject* o = engine.pressedElement();
  if (!o) platform::fault("no element was pressed");
  return *o;
}
