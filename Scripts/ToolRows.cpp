#include "Scripts/ToolRows.h"

namespace {
bool below(const GameObject& o, const std::string& name) {
  if (o.name == name) return true;
  for (auto& k : o.children())
    if (below(*k, name)) return true;
  return false;
}
}  // namespace

bool sceneHasObjectNamed(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& name) {
  for (auto& r : roots)
    if (below(*r, name)) return true;
  return false;
}
