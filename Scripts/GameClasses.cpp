#include "Scripts/GameClasses.h"

#include "platform/registry.h"

void registerGameClasses() {
  platform::registerEngineComponents();
}
