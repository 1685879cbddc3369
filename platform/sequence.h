#pragma once
// Timed sequences as C++20 coroutines. A sequence is written as a function returning Sequence
// that co_awaits wait(seconds) or nextFrame(). Starting one (Behaviour::startSequence) runs its
// first step at once, inside the call; the engine resumes it later. A fault inside a sequence
// ends that sequence only and is recorded in the diagnostics.
#include <coroutine>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace platform {

class Scheduler;
class Behaviour;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    double wakeTime = 0;     ///< scaled game time at which a timed wait is over
    long long wakeFrame = 0; ///< frame number from which a frame wait is over
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Sequence() { reset(); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

/// Awaitable: resume once `seconds` of scaled game time have passed (at a later frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
/// Awaitable: resume at the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline NextFrame nextFrame() { return {}; }

/// Waits, delays and tweens that fall due within this many seconds count as due now. Frame
/// times are float sums (0.02f is a shade under 0.02), and a wait must not slip a whole frame
/// for that.
inline constexpr double kDueTolerance = 1e-5;

/// Runs the engine's sequences. One per engine.
class Scheduler {
 public:
  explicit Scheduler(class Engine& engine) : engine_(engine) {}
  ~Scheduler();
  /// Starts seq for owner under name and runs its first step now.
  void start(Behaviour& owner, std::string name, Sequence seq);
  /// Stops every sequence of owner started under name (all of owner's when name is empty).
  void stop(const Behaviour& owner, const std::string& name);
  void stopAll(const Behaviour& owner) { stop(owner, {}); }
  /// Number of running sequences of owner under name (any name when empty).
  int count(const Behaviour& owner, const std::string& name = {}) const;
  /// Resumes every sequence whose wait is over. Called once per frame by the engine.
  void resumeDue();
  /// Drops every sequence whose owner is gone.
  void dropDead();
  double time() const;
  long long frame() const;
  size_t size() const { return running_.size(); }

 private:
  struct Entry {
    Ref<Behaviour> owner;
    const Behaviour* ownerPtr;
    std::string name;
    Sequence::Handle h;
    bool executing = false;
    bool stopped = false;
  };
  void step(Entry& e);
  void release(Entry& e);
  void sweep();
  int depth_ = 0;
  Engine& engine_;
  std::vector<Entry*> running_;
};

}  // namespace platform
