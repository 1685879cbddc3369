/*
 * Searches the scene's object trees by name and compares the stages a scene lists with those its
 * class knows, adding each finding to the caller's list.
 */
#include "Scripts/ToolRows.h"

#include <algorithm>

namespace {
// Tests the object itself before its children, so a root can match too, and the first hit ends the
// search.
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

void checkStages(const platform::Component& c, const std::vector<std::string>& stages, std::vector<std::string>& problems) {
  const platform::ClassInfo& info = *static_cast<const Behaviour&>(c).classInfo();
  const std::vector<std::string> known = platform::stagesOf(info);
  for (const std::string& s : stages)
    if (std::find(known.begin(), known.end(), s) == known.end()) {
      // With known stages oven and cream, a listed "creem" is reported with "(there are: oven,
      // cream)".
      std::string list;
      for (auto& k : known) list += (list.empty() ? "" : ", ") + k;
      problems.push_back("stages: no stage \"" + s + "\" (there are: " + list + ")");
    }
  for (std::string& p : platform::emptyStageFields(info, c, stages)) problems.push_back(std::move(p));
}
