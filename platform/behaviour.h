#pragma once
// Base of every game class. The engine calls the hooks in this order for one behaviour:
// awake (once, when its object first becomes active), onEnable (each time it becomes live:
// enabled and its object active), start (once, before its first update), then every frame
// update and every physics step fixedUpdate while live; onDisable when it stops being live,
// onDestroy when it goes. Across behaviours, the engine runs a hook in creation order
// (scene files are built depth first, components in file order; persistent objects first).
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/object.h"
#include "platform/sequence.h"

namespace platform {

class Engine;
class Tweens;
class Prefs;
class Input;
class SceneManager;
class Random;
struct ClassInfo;
struct Arg;

/// The bytes of a member function pointer: how the registry finds an operation or sequence
/// given as &Class::member.
template <class P>
std::string memberKey(P member) requires std::is_member_function_pointer_v<P> {
  std::string key(sizeof member, '\0');
  std::memcpy(key.data(), &member, sizeof member);
  return key;
}

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  /// The class as the registry knows it; set when a registered class is created.
  const ClassInfo* classInfo() const { return classInfo_; }
  void setClassInfo(const ClassInfo* c) { classInfo_ = c; }
  const char* typeName() const override;

  // Public, non-virtual entries: the engine calls these, they call the hooks.
  void runAwake();
  void runStart();
  void runUpdate() { update(); }
  void runFixedUpdate() { fixedUpdate(); }
  void runPress() { onPress(); }
  void runDrag() { onDrag(); }
  void runRelease() { onRelease(); }
  void runTriggerEnter(GameObject& other) { onTriggerEnter(other); }
  void runTriggerStay(GameObject& other) { onTriggerStay(other); }
  void runTriggerExit(GameObject& other) { onTriggerExit(other); }
  void runDestroy();
  /// Recomputes whether the behaviour is live and calls onEnable/onDisable on a change.
  void refreshLife();
  bool live() const { return live_; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // Sequences belong to the behaviour that starts them and end with it.
  /// Starts seq under name; its first step runs now.
  void startSequence(std::string name, Sequence seq);
  /// Starts the sequence registered under name for this class; faults when there is none.
  void startSequence(const std::string& name);
  /// Starts a registered sequence given as the member itself: startSequence(&level3::towelBlink).
  /// It runs under its registered name, so stopSequence("towelBlink") and scene data reach it.
  template <class C>
  void startSequence(Sequence (C::*member)()) requires BehaviourMember<C> {
    startRegistered(memberKey(member));
  }
  /// Stops every sequence this behaviour started under name.
  void stopSequence(const std::string& name);
  /// stopSequence(&level2::vibrateDevice): the registered sequence given as the member itself.
  template <class C>
  void stopSequence(Sequence (C::*member)()) requires BehaviourMember<C> {
    stopSequence(registeredName(memberKey(member)));
  }
  void stopAllSequences();

  /// Calls the operation registered under name on this behaviour after delay seconds of scaled
  /// game time.
  /// A name that is not an operation of this class is a fault recorded now, and nothing is queued.
  void invoke(const std::string& name, float delay);
  /// invoke(&level3::gridToolCome, 0.5f): the operation given as the member itself.
  template <class F, class C>
  void invoke(F C::*member, float delay) requires BehaviourMember<C> {
    invoke(registeredName(memberKey(member)), delay);
  }
  /// The registered name of an operation or sequence of this class given as its member; faults
  /// when the member was not registered.
  const std::string& registeredName(std::string_view key) const;

  Engine& engine() const { return gameObject().engine(); }
  Tweens& tweens() const;
  Prefs& prefs() const;
  Input& input() const;
  SceneManager& scenes() const;
  Random& random() const;
  float deltaTime() const;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onPress() {}
  virtual void onDrag() {}
  virtual void onRelease() {}
  virtual void onTriggerEnter(GameObject&) {}
  virtual void onTriggerStay(GameObject&) {}
  virtual void onTriggerExit(GameObject&) {}
  void enabledChanged() override { refreshLife(); }

 private:
  /// Singleton's hook: claims the class's instance before awake() runs.
  virtual void claimInstance() {}
  void startRegistered(std::string_view key);
  const ClassInfo* classInfo_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
};

/// The text a guard records for a fault inside one of b's handlers: a missing reference held in
/// one of b's own fields is named "Class.field (object): missing reference".
std::string faultMessage(const Behaviour& b, const std::exception& e);

/// Runs fn inside the engine's guard like guarded(), for a handler of `who`: builds the
/// "Class.hook" label only when a fault happens (the per-frame hooks run thousands of times a
/// frame) and names the field behind a missing reference.
template <class Fn>
bool guardedHook(Diagnostics& diag, const Behaviour& who, std::string_view hook, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    diag.record(std::string(who.typeName()) + "." + std::string(hook), faultMessage(who, e));
    return false;
  }
}

}  // namespace platform
