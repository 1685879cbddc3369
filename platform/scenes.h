#pragma once
// Scene loading by name: at once (the switch happens at the end of the frame) or as a held
// background load, whose handle reports done only after its activation has been released and
// the new scene has replaced the old one. A front end may hold either switch a few frames more
// while it makes the new scene's pictures (onBuilt, ready); the old scene runs on meanwhile.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class GameObject;

/// Handle of a held background load; an empty handle (one never given a load) faults when used.
class AsyncLoad {
 public:
  struct State {
    std::string scene;
    bool allowActivation = false;
    bool built = false;
    bool failed = false;
    bool done = false;
    std::vector<std::unique_ptr<GameObject>> roots;
    ~State();
  };
  AsyncLoad() = default;
  explicit AsyncLoad(std::shared_ptr<State> s) : s_(std::move(s)) {}
  bool empty() const { return !s_; }
  bool isDone() const;
  /// 0 until the scene is built, 0.9 while its activation is held, 1 when done.
  float progress() const;
  void allowActivation(bool allow = true);
  const std::string& scene() const;

 private:
  std::shared_ptr<State> s_;
};

/// Builds the objects of a named scene. Returns false with a message when the scene does not
/// exist or is broken; then nothing it made is kept.
using SceneBuilder = std::function<bool(Engine&, const std::string& name,
                                        std::vector<std::unique_ptr<GameObject>>& roots, std::string& error)>;

/// The second half of building a scene whose file is being read: makes its objects, as a
/// SceneBuilder does.
using SceneStage = std::function<bool(std::vector<std::unique_ptr<GameObject>>& roots, std::string& error)>;
/// A scene being read (perhaps on another thread): `done` says when `make` can run without
/// waiting (unset: at once).
struct SceneRead {
  std::function<bool()> done;
  SceneStage make;
};
/// The first half: starts reading scene `name`.
using SceneReader = std::function<SceneRead(Engine&, const std::string& name)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  void setBuilder(SceneBuilder b) { builder_ = std::move(b); }
  /// Optional: lets a switch held for the front end (onBuilt and ready both set) start reading
  /// the scene in its frame, make its objects in the first frame after the reading is done and
  /// tell onBuilt of them in the next: each is a good part of a frame, together they made one
  /// long one.
  void setReader(SceneReader r) { reader_ = std::move(r); }
  /// True when a scene of that name can be built (its file exists).
  std::function<bool(const std::string&)> exists;
  /// The front end's part in a scene change: told of a scene's objects as soon as they are built
  /// (before anything of them runs or shows), so it can start on their pictures.
  std::function<void(const std::string& name, const std::vector<std::unique_ptr<GameObject>>& roots)> onBuilt;
  /// Asked at the end of each frame before a built scene is shown; while it says no, the switch
  /// waits and the current scene runs on. Unset: shown at once (headless runs, tests, shots).
  std::function<bool()> ready;
  /// True while a scene is built and waits for ready() to be shown.
  bool switchHeld() const { return held_ != nullptr; }

  /// Replaces the current scene by `name` at the end of this frame.
  void load(const std::string& name);
  /// Starts a held background load. When no such scene exists: one log line and a handle that
  /// never reports done (progress 0) and whose release does nothing.
  AsyncLoad loadAsync(const std::string& name);
  const std::string& activeScene() const { return active_; }
  /// The error of the last failed load ("" if none).
  const std::string& lastError() const { return lastError_; }

  /// Engine use: builds pending background loads and performs a due switch. End of frame.
  void endOfFrame();
  /// Loads a scene right now (start-up, tests). Returns false and keeps the old scene on error;
  /// the error is then the caller's to tell (lastError()), so it is printed once, not twice.
  bool loadImmediately(const std::string& name);
  /// Drops every background load and the objects built for it (engine teardown).
  void abandonLoads();

 private:
  bool build(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots, bool tell = true);
  void buildFailed(const std::string& name, const std::string& error, bool tell = true);
  bool loadNow(const std::string& name, bool tell);
  void dropHeld();  ///< forgets a switch held for the front end, at whatever stage it is
  void install(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  Engine& engine_;
  SceneBuilder builder_;
  SceneReader reader_;
  std::string active_;
  std::string pending_;
  bool hasPending_ = false;
  std::vector<std::shared_ptr<AsyncLoad::State>> async_;
  std::unique_ptr<AsyncLoad::State> held_;  ///< a load() built and waiting for ready()
  SceneRead heldRead_;                       ///< makes held_'s objects, when they are still to make
  bool heldUntold_ = false;                  ///< held_'s objects are made and onBuilt not yet told
  std::string lastError_;
};

}  // namespace platform
