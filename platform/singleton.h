#pragma once
// The one way for a controller to be its class's single instance:
//   class level3 : public platform::Singleton<level3> { ... };   level3::Instance()->...
// The instance is claimed as the behaviour wakes, before its awake() runs, and is registered
// under the class's name too, so findInstance("level3") finds it. A destroyed instance reads
// as none. With Claim::first (a persistent object that every scene brings again) the first
// live one keeps the place and a later copy sees isDuplicate() in its awake.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/registry.h"

namespace platform {

enum class Claim { latest, first };

template <class T, Claim claim = Claim::latest>
class Singleton : public Behaviour {
 public:
  static Ref<T> Instance() { return instance_; }

 protected:
  bool isDuplicate() const { return instance_ && instance_.get() != this; }

 private:
  void claimInstance() override {
    if (claim == Claim::first && isDuplicate()) return;
    instance_ = static_cast<T*>(this);
    setInstance(typeName(), *this);
  }
  static inline Ref<T> instance_;
};

}  // namespace platform
