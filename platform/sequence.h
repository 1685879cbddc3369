#pragma once
// Timed sequences as C++20 coroutines. A sequence is written as a function returning Sequence
// that co_awaits wait(seconds), nextFrame(), a tween (the handle a Tweens call returns), another
// sequence, or all(a, b, ...). Starting one (Behaviour::startSequence) runs its first step at
// once, inside the call; the engine resumes it later. A fault inside a sequence ends that
// sequence (with everything it awaits) and is recorded in the diagnostics.
//
// Where in a frame a sequence resumes (Engine::frame): after the behaviours' updates, timed
// and frame waits are resumed (Scheduler::resumeDue); then the tweens advance; then every
// sequence whose awaited tween ended in this frame resumes (Scheduler::resumeWoken), so the
// line after `co_await tweens().moveTo(...)` sees the object at its target; then delayed calls
// run. A child sequence that ends resumes its parent at once, inside the same step.
//
// Parameters are taken by value. A coroutine keeps references it was given, and whatever they
// named is usually gone by the first wait (a temporary string, a caller's local). A const
// reference parameter fails to compile here; any other reference parameter (except the object
// a member sequence runs on, or a first Behaviour& parameter) is a fault when the sequence is
// made, caught by every test that starts it. Objects are passed as Ref<GameObject>, which
// faults cleanly if the object is destroyed while the sequence waits.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace platform {

class Scheduler;
class Behaviour;
struct SequenceEntry;

/// A part of a behaviour class: a base of it holding some of its fields, operations and
/// sequences (a level's stage, a step shared by two controllers). Its member sequences run on
/// the behaviour it is part of, and it is reached by member pointer like the class's own members.
class BehaviourPart {
 protected:
  BehaviourPart() = default;
};
/// A class whose member sequences and operations a behaviour may start or call by pointer.
template <class C>
concept BehaviourMember = std::is_base_of_v<Behaviour, C> || std::is_base_of_v<BehaviourPart, C>;

namespace detail {
/// The coroutine frame being allocated on this thread, so the promise can tell whether a
/// parameter lives in the frame (taken by value) or outside it (a reference).
struct FrameSpan {
  const std::byte* begin = nullptr;
  std::size_t size = 0;
};
inline thread_local FrameSpan currentFrame;
std::exception_ptr referenceParameter(std::size_t index);
}  // namespace detail

/// How an awaited tween ended.
enum class TweenEnd : uint8_t { completed, replaced, stopped, objectEnded };

/// Names one tween started by a Tweens call; co_await it in a sequence to resume when it ends.
/// A handle to a tween that was never started (time 0, nothing to do) reports completed at once.
struct TweenHandle {
  uint32_t id = 0;
  uint32_t serial = 0;  ///< 0: no tween
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
  struct Awaiter;
  Awaiter operator co_await() const;
};

struct TweenHandle::Awaiter {
  TweenHandle tween;
  SequenceEntry* entry = nullptr;
  bool await_ready() const noexcept { return tween.serial == 0; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return suspend(*h.promise().scheduler, h.promise().entry);
  }
  TweenEnd await_resume() const;
  bool suspend(Scheduler& s, SequenceEntry* e);
};
inline TweenHandle::Awaiter TweenHandle::operator co_await() const { return Awaiter{*this}; }

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    SequenceEntry* entry = nullptr;
    double wakeTime = 0;     ///< scaled game time at which a timed wait is over
    long long wakeFrame = 0; ///< frame number from which a frame wait is over
    std::exception_ptr error;

    promise_type() = default;
    template <class First, class... Rest>
    explicit promise_type(First&& first, Rest&&... rest) {
      // The object a member sequence runs on comes first. GCC 12 deduces it as an odd reference
      // type that only `First&` turns back into a plain one.
      using Owner = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<First&>>>;
      constexpr bool firstIsOwner = std::is_base_of_v<Behaviour, Owner> || std::is_base_of_v<BehaviourPart, Owner>;
      static_assert(firstIsOwner || !std::is_const_v<std::remove_reference_t<First>>,
                    "a sequence takes its parameters by value, not by const reference");
      static_assert((!std::is_const_v<std::remove_reference_t<Rest>> && ...),
                    "a sequence takes its parameters by value, not by const reference");
      // Where the compiler put the frame elsewhere (allocation elided), there is nothing to check.
      const auto* self = reinterpret_cast<const std::byte*>(this);
      const auto& f = detail::currentFrame;
      if (self < f.begin || self >= f.begin + f.size) return;
      std::size_t index = 0;
      if (!firstIsOwner) checkInFrame(first, index++);
      (checkInFrame(rest, index++), ...);
    }
    static void* operator new(std::size_t n) {
      void* p = ::operator new(n);
      detail::currentFrame = {static_cast<const std::byte*>(p), n};
      return p;
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

   private:
    template <class T>
    void checkInFrame(const T& arg, std::size_t index) {
      const auto* a = reinterpret_cast<const std::byte*>(&arg);
      const auto& f = detail::currentFrame;
      if (!error && (a < f.begin || a >= f.begin + f.size)) error = detail::referenceParameter(index);
    }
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
  explicit operator bool() const { return static_cast<bool>(h_); }

  /// co_await helper(): runs the helper as part of the awaiting sequence (stopped with it) and
  /// goes on when it has ended. A fault in the helper ends the awaiting sequence too.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  void reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

struct Sequence::Awaiter {
  Sequence child;
  SequenceEntry* entry = nullptr;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Handle h);
  void await_resume() const;
};
inline Sequence::Awaiter Sequence::operator co_await() && { return Awaiter{std::move(*this)}; }

/// Awaitable: runs sequences and waits for tweens all at once; resumes when every one has
/// ended (or at the first fault of one of the sequences, which ends the rest).
class [[nodiscard]] AllOf {
 public:
  AllOf() = default;
  void add(Sequence s) { if (s) seqs_.push_back(std::move(s)); }
  void add(TweenHandle t) { tweens_.push_back(t); }
  void add(std::vector<Sequence> v) { for (auto& s : v) add(std::move(s)); }
  void add(std::vector<TweenHandle> v) { for (auto t : v) add(t); }

  bool await_ready() const noexcept { return seqs_.empty() && tweens_.empty(); }
  bool await_suspend(Sequence::Handle h);
  void await_resume() const;

 private:
  std::vector<Sequence> seqs_;
  std::vector<TweenHandle> tweens_;
  SequenceEntry* entry_ = nullptr;
};

/// co_await all(fadeIn(), tweens().moveTo(...), ...): everything given, at once.
template <class... A>
AllOf all(A&&... parts) {
  AllOf a;
  (a.add(std::forward<A>(parts)), ...);
  return a;
}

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
  /// Resumes the sequences whose awaited tweens ended; called by the engine after the tweens.
  void resumeWoken();
  /// Called by the tweens when an awaited tween ends.
  void tweenEnded(TweenHandle t, TweenEnd how);
  /// Drops every sequence whose owner is gone.
  void dropDead();
  double time() const;
  long long frame() const;
  size_t size() const { return count_; }

 private:
  friend struct TweenHandle::Awaiter;
  friend struct Sequence::Awaiter;
  friend class AllOf;
  using Entry = SequenceEntry;
  Entry* make(const Behaviour& owner, std::string name, Sequence::Handle h, Entry* parent);
  void step(Entry& e);
  void release(Entry& e);
  void sweep();
  // Waiting on parts (child sequences, tweens): the entry sleeps until `pending` reaches 0.
  void startChild(Entry& parent, Sequence child);
  void awaitTween(Entry& e, TweenHandle t);
  void partEnded(Entry& e, std::exception_ptr error);
  void wake(Entry& e);
  void forgetTweens(Entry& e);
  void link(Entry& e);
  void unlink(Entry& e);
  int depth_ = 0;
  int woken_ = 0;
  Engine& engine_;
  // Every entry in start order, as an intrusive list, so a start or a finished entry costs the
  // same however many run; top-level entries are also listed per owner, for stop and count.
  Entry* head_ = nullptr;
  Entry* tail_ = nullptr;
  size_t count_ = 0;
  struct OwnerList {
    Entry* head = nullptr;
    Entry* tail = nullptr;
  };
  std::unordered_map<const Behaviour*, OwnerList> byOwner_;
  std::vector<Entry*> dead_;  ///< stopped entries, freed by the next sweep
  std::unordered_multimap<uint64_t, Entry*> tweenWaits_;  ///< by tweenKey()
};

/// One running sequence (or a part of one, when parent is set).
struct SequenceEntry {
  Ref<Behaviour> owner;
  const Behaviour* ownerPtr = nullptr;
  std::string name;
  Sequence::Handle h;
  SequenceEntry* parent = nullptr;
  std::vector<SequenceEntry*> children;
  int pending = 0;               ///< parts still running that this entry awaits
  std::vector<TweenHandle> tweens;  ///< of them, tweens (registered in Scheduler::tweenWaits_)
  std::exception_ptr partError;  ///< the first fault of a part, rethrown where it was awaited
  TweenEnd tweenEnd = TweenEnd::completed;
  bool executing = false;
  bool stopped = false;
  bool woken = false;
  // The scheduler's lists (all entries; top-level entries of the same owner).
  SequenceEntry *prev = nullptr, *next = nullptr;
  SequenceEntry *ownerPrev = nullptr, *ownerNext = nullptr;
  bool topLevel = false;
};

}  // namespace platform
