#pragma once
// Scene files: assets/scenes/NAME.json (format in docs/scene-format.md). The loader checks the
// whole file before anything starts; a scene with errors is never built, and every error names
// the file, the object path and the key.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Assets;
class Engine;
class GameObject;

/// Builds the objects of scene file `name` (not yet live: the scene manager brings them to life).
/// Returns false with every error found, each naming file, object path and key.
bool buildScene(Engine& engine, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                std::vector<std::string>& errors);
/// As buildScene, from any file (tests, tools).
bool buildSceneFile(Engine& engine, const std::filesystem::path& file, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::vector<std::string>& errors);
/// As buildSceneFile, from the text of a file; display names it in messages (fuzzing, tests).
bool buildSceneText(Engine& engine, const std::string& text, const std::string& display,
                    std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errors);
/// A scene file read, checked and expanded, not yet made into objects: the first half of
/// buildSceneFile, which a held scene switch does off the main thread. It reads only files
/// (the scene's, its prefabs') and the class registry.
struct ReadScene;
std::shared_ptr<const ReadScene> readSceneFile(const Assets& assets, const std::filesystem::path& file);
/// The second half: the objects, with every error of both halves (as buildSceneFile).
bool buildReadScene(Engine& engine, const ReadScene& read, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::vector<std::string>& errors);
/// True when assets/scenes/NAME.json exists in one of the engine's asset roots.
bool sceneExists(Engine& engine, const std::string& name);
/// Makes the engine's scene manager load scenes from files.
void useSceneFiles(Engine& engine);

}  // namespace platform
