#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace platform {
bool buildSceneFile(Engine&, const std::filesystem::path& file, std::vector<std::unique_ptr<GameObject>>&,
                    std::vector<std::string>& errors) {
  errors.push_back(file.string() + ": scene files are not read yet");
  return false;
}
}  // namespace platform
