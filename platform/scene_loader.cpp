#include "platform/scene_loader.h"

#include "platform/engine.h"

namespace platform {

bool sceneExists(Engine& engine, const std::string& name) {
  return !name.empty() && !engine.assets().find("scenes/" + name + ".json").empty();
}

bool buildScene(Engine& engine, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                std::vector<std::string>& errors) {
  auto file = engine.assets().find("scenes/" + name + ".json");
  if (name.empty() || file.empty()) {
    errors.push_back("no scene named \"" + name + "\"");
    return false;
  }
  return buildSceneFile(engine, file, roots, errors);
}

void useSceneFiles(Engine& engine) {
  engine.scenes().exists = [&engine](const std::string& n) { return sceneExists(engine, n); };
  engine.scenes().setBuilder([](Engine& e, const std::string& n, std::vector<std::unique_ptr<GameObject>>& roots,
                                std::string& error) {
    std::vector<std::string> errors;
    if (buildScene(e, n, roots, errors)) return true;
    for (auto& m : errors) error += (error.empty() ? "" : "\n") + m;
    return false;
  });
}

}  // namespace platform
