/*
 * Drives a behaviour through its hooks and passes its sequences, delayed calls and service lookups
 * on to the engine. refreshLife is the centre: it works out whether the behaviour should be live,
 * awakens it first if needed, and fires onEnable or onDisable only on a change. runStart and
 * runDestroy complete the cycle. Each flag is set before its hook runs, so a hook that re-enters
 * these methods does not run itself again.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"
#include "platform/registry.h"

namespace platform {

Behaviour::~Behaviour() {
  // Sequences and delayed calls end with their behaviour. The engine may already be gone
  // when a whole engine is torn down; it clears its own lists first then.
  if (GameObject* o = attachedTo()) {
    o->engine().scheduler().stopAll(*this);
    o->engine().cancelCalls(*this);
  }
}

std::string faultMessage(const Behaviour& b, const std::exception& e) {
  const auto* missing = dynamic_cast<const MissingReference*>(&e);
  const ClassInfo* info = b.classInfo();
  if (!missing || !info) return e.what();
  for (const FieldInfo& f : info->fields) {
    if (!f.locate) continue;
    // The result "." means the field itself holds the handle, so its name stands alone. Other text
    // is appended: a field "tools" with "[2]" is reported as "tools[2]".
    const std::string at = f.locate(b, missing->handle);
    if (at.empty()) continue;
    const std::string field = f.name + (at == "." ? "" : at);
    const std::string object = b.attachedTo() ? b.attachedTo()->name : "?";
    return info->name + "." + field + " (" + object + "): " + e.what();
  }
  return e.what();
}

const char* Behaviour::typeName() const { return classInfo_ ? classInfo_->name.c_str() : "Behaviour"; }

void Behaviour::runAwake() {
  if (awoken_) return;
  awoken_ = true;
  claimInstance();
  guardedHook(engine().diagnostics(), *this, "awake", [&] { awake(); });
}

void Behaviour::runStart() {
  // A behaviour that is not live leaves started_ false, so start() can still run once it goes live
  // again.
  if (started_ || !live_) return;
  started_ = true;
  guardedHook(engine().diagnostics(), *this, "start", [&] { start(); });
}

void Behaviour::refreshLife() {
  if (!attachedTo()) return;  // a loader may set enabled before attaching; attach brings it to life
  GameObject& o = gameObject();
  if (destroyed_ || !o.inWorld()) return;
  const bool active = o.activeInHierarchy() && !removed();
  if (active && !awoken_) {
    runAwake();
    // awake() is game code and may have destroyed the behaviour or taken its object out of the
    // world, so both are checked again before onEnable.
    if (destroyed_ || !gameObject().inWorld()) return;
  }
  const bool shouldLive = active && enabled() && !o.destroyRequested();
  if (shouldLive == live_) return;
  live_ = shouldLive;
  Diagnostics& d = engine().diagnostics();
  if (live_) {
    guardedHook(d, *this, "onEnable", [&] { onEnable(); });
    // Queued for start() on going live only until it has started; enabling it again later runs
    // onEnable alone.
    if (!started_) engine().behaviourWentLive(*this);
  } else {
    guardedHook(d, *this, "onDisable", [&] { onDisable(); });
  }
}

void Behaviour::runDestroy() {
  if (destroyed_) return;
  if (live_) {
    live_ = false;
    guardedHook(engine().diagnostics(), *this, "onDisable", [&] { onDisable(); });
  }
  destroyed_ = true;
  // An object that never became active gets no onDestroy, because its awake() never ran.
  if (awoken_) guardedHook(engine().diagnostics(), *this, "onDestroy", [&] { onDestroy(); });
  // Done after the hooks, so that whatever onDisable started or queued is dropped too.
  engine().scheduler().stopAll(*this);
  engine().cancelCalls(*this);
}

void Behaviour::startSequence(std::string name, Sequence seq) {
  if (destroyed_ || removed()) return;
  engine().scheduler().start(*this, std::move(name), std::move(seq));
}

void Behaviour::startSequence(const std::string& name) {
  const OpInfo* op = classInfo_ ? classInfo_->op(name) : nullptr;
  if (!op || !op->sequence) fault(std::string(typeName()) + " has no sequence \"" + name + "\"");
  op->call(*this, {});
}

void Behaviour::stopSequence(const std::string& name) {
  if (!name.empty()) engine().scheduler().stop(*this, name);
}

void Behaviour::stopAllSequences() { engine().scheduler().stopAll(*this); }

void Behaviour::invoke(const std::string& name, float delay) {
  if (destroyed_ || removed()) return;
  // Without class info the name cannot be checked here, so the call is queued as given.
  if (classInfo_ && !classInfo_->op(name)) {
    engine().diagnostics().record(std::string(typeName()) + ".invoke",
                                  std::string(typeName()) + " has no operation \"" + name + "\"");
    return;
  }
  engine().callLater(*this, name, delay);
}

const std::string& Behaviour::registeredName(std::string_view key) const {
  const OpInfo* op = classInfo_ ? classInfo_->opByMember(key) : nullptr;
  if (!op) fault(std::string(typeName()) + ": a member given by pointer is not registered in its describe()");
  return op->name;
}

void Behaviour::startRegistered(std::string_view key) {
  const OpInfo* op = classInfo_ ? classInfo_->opByMember(key) : nullptr;
  if (!op || !op->sequence)
    fault(std::string(typeName()) + ": a sequence given by pointer is not registered in its describe()");
  op->call(*this, {});
}

Tweens& Behaviour::tweens() const { return engine().tweens(); }
Prefs& Behaviour::prefs() const { return engine().prefs(); }
Input& Behaviour::input() const { return engine().input(); }
SceneManager& Behaviour::scenes() const { return engine().scenes(); }
Random& Behaviour::random() const { return engine().random(); }
float Behaviour::deltaTime() const { return engine().deltaTime(); }

}  // namespace platform
