#include "platform/scenes.h"

#include "platform/engine.h"

namespace platform {

AsyncLoad::State::~State() = default;

bool AsyncLoad::isDone() const {
  if (!s_) fault("no scene load to ask about");
  return s_->done;
}
float AsyncLoad::progress() const {
  if (!s_) fault("no scene load to ask about");
  return s_->done ? 1.0f : s_->built ? 0.9f : 0.0f;
}
void AsyncLoad::allowActivation(bool allow) {
  if (!s_) fault("no scene load to release");
  s_->allowActivation = allow;
}
const std::string& AsyncLoad::scene() const {
  if (!s_) fault("no scene load");
  return s_->scene;
}

void SceneManager::load(const std::string& name) {
  pending_ = name;
  hasPending_ = true;
}

AsyncLoad SceneManager::loadAsync(const std::string& name) {
  if (!exists || !exists(name)) {
    lastError_ = "no scene named \"" + name + "\"";
    engine_.device().log("scene load failed: " + lastError_);
    // Not an empty handle: asking a load that cannot happen is an expected state (the loading
    // screen with no level chosen), so the handle works, never reports done, and its release
    // does nothing. The engine does not keep it.
    auto s = std::make_shared<AsyncLoad::State>();
    s->scene = name;
    s->failed = true;
    return AsyncLoad(s);
  }
  auto s = std::make_shared<AsyncLoad::State>();
  s->scene = name;
  async_.push_back(s);
  return AsyncLoad(s);
}

bool SceneManager::build(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots, bool tell) {
  std::string error;
  if (!builder_) error = "no scene builder";
  else if (builder_(engine_, name, roots, error)) return true;
  roots.clear();
  buildFailed(name, error, tell);
  return false;
}

void SceneManager::buildFailed(const std::string& name, const std::string& error, bool tell) {
  lastError_ = error.empty() ? "scene \"" + name + "\" could not be built" : error;
  engine_.device().log("scene load failed: " + lastError_);
  // A load the game asked for has no one else to tell it; loadImmediately's caller tells its own.
  if (tell) std::fprintf(stderr, "%s\n", lastError_.c_str());
}

void SceneManager::install(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  active_ = name;
  engine_.replaceScene(std::move(roots));
}

bool SceneManager::loadImmediately(const std::string& name) { return loadNow(name, false); }

bool SceneManager::loadNow(const std::string& name, bool tell) {
  std::vector<std::unique_ptr<GameObject>> roots;
  if (!build(name, roots, tell)) return false;
  dropHeld();  // a switch waiting for the front end is overtaken
  install(name, std::move(roots));
  return true;
}

void SceneManager::abandonLoads() {
  for (auto& s : async_) s->roots.clear();
  async_.clear();
  dropHeld();
}

void SceneManager::dropHeld() {
  held_.reset();
  heldRead_ = {};
  heldUntold_ = false;
}

void SceneManager::endOfFrame() {
  // Background loads: build the scene the frame after it was asked for (our "background"),
  // then hold it until its activation is released.
  for (auto& s : async_) {
    if (s->built || s->failed) continue;
    if (!build(s->scene, s->roots)) {
      s->failed = true;
    } else {
      s->built = true;
      if (onBuilt) onBuilt(s->scene, s->roots);
    }
  }
  const bool mayShow = !ready || ready();
  if (hasPending_) {
    hasPending_ = false;
    const std::string name = pending_;
    async_.clear();  // a scene switch abandons background loads of the old scene
    dropHeld();      // and a newer switch replaces one still waiting
    if (!onBuilt && !ready) {
      loadNow(name, true);
      return;
    }
    auto s = std::make_unique<AsyncLoad::State>();
    s->scene = name;
    // With a front end that holds the switch the work is spread over frames, each piece a good
    // part of one: the file is read on a thread from this frame on; its objects are made in the
    // first frame after the reading is done, and the front end told of them in the next. One
    // that only watches (onBuilt without ready) keeps the headless timing.
    if (reader_ && onBuilt && ready) {
      heldRead_ = reader_(engine_, name);
      held_ = std::move(s);
      return;
    }
    if (!build(name, s->roots)) return;
    held_ = std::move(s);
    if (onBuilt) onBuilt(held_->scene, held_->roots);
  } else if (held_ && heldRead_.make) {
    if (heldRead_.done && !heldRead_.done()) return;  // still reading: the old scene plays on
    const SceneStage stage = std::move(heldRead_.make);
    heldRead_ = {};
    std::string error;
    if (!stage(held_->roots, error)) {
      held_->roots.clear();
      buildFailed(held_->scene, error);
      dropHeld();
      return;
    }
    heldUntold_ = true;
    return;
  } else if (held_ && heldUntold_) {
    heldUntold_ = false;
    onBuilt(held_->scene, held_->roots);
  }
  if (held_) {
    if (ready && !ready()) return;
    auto s = std::move(held_);
    install(s->scene, std::move(s->roots));
    return;
  }
  for (size_t i = 0; i < async_.size(); ++i) {
    auto s = async_[i];
    if (s->built && s->allowActivation && mayShow) {
      async_.erase(async_.begin() + static_cast<long>(i));
      std::vector<std::unique_ptr<GameObject>> roots = std::move(s->roots);
      install(s->scene, std::move(roots));
      s->done = true;
      async_.clear();
      return;
    }
  }
}

}  // namespace platform
