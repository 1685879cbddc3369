#pragma once
// The engine: owns the objects of the running scene and the persistent ones, and runs a frame.
// Frame order (Engine::frame): fixed physics steps of 0.02 s with trigger contacts, then pointer
// and back-key events, then the ad service's frame and the actions posted to the main thread
// since the last frame, then start and update of the behaviours, then sequences whose wait is
// over, then tweens and their callbacks, then due delayed calls, then animation and effect
// clocks, then deferred destruction and any pending scene switch, then the preference flush.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/device.h"
#include "platform/fault.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/scenes.h"
#include "platform/sequence.h"
#include "platform/tween.h"

namespace platform {

namespace ads {
class AdService;
}
class Camera;
class TriggerArea;
struct Binding;

struct EngineSetup {
  std::filesystem::path prefsFile = "featherlight-prefs.json";
  std::vector<std::filesystem::path> assetRoots;
  uint64_t seed = 1;
  Vec2 screenSize{1280, 720};  ///< pixels
};

class Engine {
 public:
  static constexpr float kFixedStep = 0.02f;

  explicit Engine(EngineSetup setup = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Makes a live object at the top level of the running scene (or under parent).
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  /// Runs one frame of dt real seconds.
  void frame(float dt);

  // Time.
  double time() const { return time_; }          ///< scaled game time, seconds
  double realTime() const { return realTime_; }  ///< unscaled, seconds
  float deltaTime() const { return dt_; }
  float unscaledDeltaTime() const { return realDt_; }
  long long frameCount() const { return frameCount_; }
  float timeScale = 1;

  // Services.
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return tweens_; }
  Prefs& prefs() { return prefs_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Diagnostics& diagnostics() { return diagnostics_; }
  Assets& assets() { return assets_; }
  SceneManager& scenes() { return scenes_; }
  const SceneManager& scenes() const { return scenes_; }
  /// The advertising service; the local one (platform/ads_local.h) unless another was set.
  ads::AdService& ads();
  /// Replaces the advertising service (before any behaviour has used it).
  void setAds(std::unique_ptr<ads::AdService> service);
  Vec2 screenSize;
  /// Pixels along the bottom and top of the screen that another layer covers (an ad banner);
  /// the safe area, and so every anchored button, keeps clear of them.
  float coveredBottom = 0, coveredTop = 0;

  /// Runs action on the main thread during the next frame, inside the guard. Safe from any
  /// thread; the one way the ad service's callbacks reach game code.
  void postToMainThread(std::function<void()> action);

  // Objects.
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistentRoots_; }
  /// Object at a "a/b/c" path from the scene's roots, then from the persistent ones.
  GameObject* find(const std::string& path) const;
  /// First object anywhere with that exact name.
  GameObject* findByName(const std::string& name) const;
  /// Calls fn for every object, scene roots first, depth first.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  /// As forEachObject, without a std::function call per object (the engine's own passes).
  template <class Fn>
  void eachObject(Fn&& fn) const {
    for (auto* list : {&sceneRoots_, &persistentRoots_})
      for (auto& r : *list) eachBelow(*r, fn);
  }
  /// The camera on the object named "Main Camera" (or the first camera found).
  Camera* mainCamera() const;
  Vec3 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;
  /// The screen's safe area in world units: what the main camera shows less its safe margin,
  /// and less what coveredBottom/coveredTop hide.
  WorldRect screenSafeArea() const;
  /// Places every anchored UI element for the current screen size. Runs at the end of every
  /// frame, at its start when the screen changed size, and when a scene comes in; call it after
  /// changing screenSize by hand to see the new places before the next frame.
  void layoutUi();

  // Named calls.
  /// Calls op on every behaviour of target that has it, each inside the guard. Returns false
  /// (and records a fault) when nothing on target has op.
  bool sendMessage(GameObject& target, const std::string& op, const Arg& arg = {});
  /// Calls op on b after delay seconds of scaled time.
  void callLater(Behaviour& b, const std::string& op, float delay, Arg arg = {});
  void cancelCalls(const Behaviour& b, const std::string& op = {});

  /// The UI element whose press is being handled (and stays selected until the next press).
  GameObject* pressedElement() const { return pressedElement_.get(); }
  void setPressedElement(GameObject* o) { pressedElement_ = o; }
  /// Topmost UI hit target at a world point (canvas groups respected), or nullptr; tells
  /// whether it may be used.
  GameObject* uiHitAt(Vec3 world, bool* interactable = nullptr) const;
  /// Topmost object with an enabled trigger area at a world point, or nullptr.
  GameObject* worldHitAt(Vec3 world) const;
  /// Runs a button's bindings as a click (the button becomes the pressed element).
  void click(GameObject& buttonObject);
  /// Runs scene bindings in order, each inside the guard; faults are recorded under `who`. A
  /// binding whose target has gone is a fault too, unless skipGoneTargets.
  void runBindings(const std::vector<Binding>& bindings, const std::string& who, bool skipGoneTargets);

  // Engine plumbing used by objects and behaviours.
  void behaviourWentLive(Behaviour& b);
  void noteBehaviour(Behaviour& b);
  void requestDestroy(GameObject& o);
  void makePersistent(GameObject& o);
  bool isPersistentRoot(const GameObject& o) const;
  std::unique_ptr<GameObject> takeRoot(GameObject& o);
  void putRoot(std::unique_ptr<GameObject> o);
  /// Replaces the scene's objects (the scene manager's switch).
  void replaceScene(std::vector<std::unique_ptr<GameObject>> roots);
  void destroyNow(std::unique_ptr<GameObject> o);

 private:
  template <class Fn>
  static void eachBelow(GameObject& o, Fn& fn) {
    fn(o);
    for (auto& c : o.children()) eachBelow(*c, fn);
  }
  void physicsStep();
  void dispatchPointer();
  void slideTo(Vec3 world);
  void updateBehaviours();
  void runDelayedCalls();
  void runMainThreadActions();
  void advanceClocks();
  void flushDestroyed();
  /// Sends exits for the contacts of o's removed areas (and of its whole subtree when it is
  /// being destroyed) and forgets those contacts.
  void endContactsOfGoing(GameObject& o, bool wholeObject);

  Scheduler scheduler_;
  Tweens tweens_;
  Prefs prefs_;
  Input input_;
  Random random_;
  Device device_;
  Diagnostics diagnostics_;
  Assets assets_;
  SceneManager scenes_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  std::unique_ptr<ads::AdService> ads_;  ///< after the log and the queue: it ends first

  Vec2 laidOutFor_{-1, -1};  ///< the screen size of the last layoutUi
  double time_ = 0, realTime_ = 0;
  float dt_ = 0, realDt_ = 0;
  double physicsAccumulator_ = 0;
  long long frameCount_ = 0;

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> persistentRoots_;
  std::vector<Ref<Behaviour>> behaviours_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  bool compactBehaviours_ = false;

  struct DelayedCall {
    Ref<Behaviour> target;
    std::string op;
    Arg arg;
  };
  /// By (due time, order of the call): the due ones are always a prefix.
  std::map<std::pair<double, unsigned long long>, DelayedCall> delayed_;
  unsigned long long delayedOrder_ = 0;

  // Pointer state.
  Ref<GameObject> pressedElement_;
  Ref<GameObject> uiPressed_;      ///< element under the press (for the click on release)
  Ref<GameObject> worldPressed_;   ///< object with a trigger area under the press
  Ref<GameObject> scrollDrag_;     ///< scroll view being dragged by this press
  Ref<GameObject> sliderDrag_;     ///< interactable slider under this press
  Vec2 pressScreen_{}, lastScreen_{};
  bool scrolling_ = false;

  // Contacts of the previous physics step: pairs of area slots.
  struct Contact {
    Ref<TriggerArea> a, b;
    bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
  };
  std::vector<Contact> contacts_;
  bool tooManyContactsTold_ = false;  ///< the fault of a step past kMaxContacts is recorded once
};

}  // namespace platform
