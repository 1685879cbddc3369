// Any bytes as a scene file: the loader refuses or builds, never crashes, hangs or runs out of
// memory. What it builds is brought to life for a few frames.
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Engine& engine = fuzzing::gameEngine();
  std::vector<std::unique_ptr<platform::GameObject>> roots;
  std::vector<std::string> errors;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (platform::buildSceneText(engine, text, "scenes/fuzz.json", roots, errors)) {
    engine.replaceScene(std::move(roots));
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    engine.replaceScene({});
    engine.frame(1.0f / 60);
  }
  engine.diagnostics().clear();
  return 0;
}
