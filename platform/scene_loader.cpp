/*
 * Connects scene files to the engine's scene manager, resolving a name to scenes/NAME.json in the
 * asset folders. The builder reads and builds in one call; the reader returns a pair of functions,
 * one to poll the background read and one to make the objects from its result. Both routes gather
 * errors in a list and hand back one string.
 */
#include "platform/scene_loader.h"

#include <chrono>
#include <future>

#include "platform/assets.h"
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

namespace {
std::string joined(const std::vector<std::string>& errors) {
  std::string s;
  // The newline goes before each message but the first, so "a" and "b" give "a\nb" with no
  // trailing break.
  for (auto& m : errors) s += (s.empty() ? "" : "\n") + m;
  return s;
}
}  // namespace

void useSceneFiles(Engine& engine) {
  engine.scenes().exists = [&engine](const std::string& n) { return sceneExists(engine, n); };
  engine.scenes().setBuilder([](Engine& e, const std::string& n, std::vector<std::unique_ptr<GameObject>>& roots,
                                std::string& error) {
    std::vector<std::string> errors;
    if (buildScene(e, n, roots, errors)) return true;
    error = joined(errors);
    return false;
  });
  engine.scenes().setReader([](Engine& e, const std::string& n) -> SceneRead {
    const auto file = e.assets().find("scenes/" + n + ".json");
    // A missing file is not reported here but by the second function, which holds its own copy of
    // the name because it runs after this call returns.
    if (n.empty() || file.empty())
      return {nullptr, [n](std::vector<std::unique_ptr<GameObject>>&, std::string& error) {
                error = "no scene named \"" + n + "\"";
                return false;
              }};
    // Read on a thread of its own, with its own view of the asset folders (the engine may be
    // gone before it ends: the future's end waits for it).
    std::shared_future<std::shared_ptr<const ReadScene>> read =
        std::async(std::launch::async, [assets = Assets(e.assets().roots()), file] { return readSceneFile(assets, file); })
            .share();
    // A zero wait only polls, so asking never blocks.
    return {[read] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            [&e, read](std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
              std::vector<std::string> errors;
              // get() blocks if the read is still running and rethrows anything it threw.
              if (buildReadScene(e, *read.get(), roots, errors)) return true;
              error = joined(errors);
              return false;
            }};
  });
}

}  // namespace platform
