#include "platform/registry.h"
namespace platform {
void registerEngineComponents() {}
}  // namespace platform
