#include "platform/sequence.h"

#include <algorithm>
#include <climits>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace platform {

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->time() + static_cast<double>(seconds);
  p.wakeFrame = p.scheduler->frame() + 1;  // never resumes within the frame that suspended it
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.wakeTime = 0;
  p.wakeFrame = p.scheduler->frame() + 1;
}

namespace detail {
std::exception_ptr referenceParameter(std::size_t index) {
  return std::make_exception_ptr(ScriptFault("sequence parameter " + std::to_string(index + 1) +
                                             " is a reference; sequences take their parameters by value"));
}
}  // namespace detail

namespace {
constexpr long long kAsleep = LLONG_MAX;  // wakeFrame of an entry waiting on parts
uint64_t tweenKey(TweenHandle t) { return (static_cast<uint64_t>(t.id) << 32) | t.serial; }
}  // namespace

bool TweenHandle::Awaiter::suspend(Scheduler& s, SequenceEntry* e) {
  entry = e;
  s.awaitTween(*e, tween);
  return e->pending > 0 || e->stopped;
}

TweenEnd TweenHandle::Awaiter::await_resume() const { return entry ? entry->tweenEnd : TweenEnd::completed; }

bool Sequence::Awaiter::await_suspend(Handle h) {
  entry = h.promise().entry;
  Scheduler& s = *h.promise().scheduler;
  entry->pending = 1;
  s.startChild(*entry, std::move(child));
  return entry->pending > 0 || entry->stopped;
}

void Sequence::Awaiter::await_resume() const {
  if (entry && entry->partError) std::rethrow_exception(std::exchange(entry->partError, {}));
}

bool AllOf::await_suspend(Sequence::Handle h) {
  entry_ = h.promise().entry;
  Scheduler& s = *h.promise().scheduler;
  entry_->pending = static_cast<int>(seqs_.size() + tweens_.size());
  // Tweens first: a sequence's first step may end one of them, and must find it awaited.
  for (TweenHandle t : tweens_) {
    --entry_->pending;  // awaitTween counts it again while it runs
    s.awaitTween(*entry_, t);
  }
  for (Sequence& q : seqs_) {
    if (entry_->partError) break;  // the fault has already cleared what was pending
    if (entry_->stopped) { --entry_->pending; continue; }
    s.startChild(*entry_, std::move(q));
  }
  seqs_.clear();
  return entry_->pending > 0 || entry_->stopped;
}

void AllOf::await_resume() const {
  if (entry_ && entry_->partError) std::rethrow_exception(std::exchange(entry_->partError, {}));
}

Scheduler::~Scheduler() {
  for (Entry* e = head_; e;) {
    Entry* next = e->next;
    if (e->h) e->h.destroy();
    delete e;
    e = next;
  }
}

void Scheduler::link(Entry& e) {
  e.prev = tail_;
  (tail_ ? tail_->next : head_) = &e;
  tail_ = &e;
  ++count_;
  if (!e.topLevel) return;
  OwnerList& l = byOwner_[e.ownerPtr];
  e.ownerPrev = l.tail;
  (l.tail ? l.tail->ownerNext : l.head) = &e;
  l.tail = &e;
}

void Scheduler::unlink(Entry& e) {
  (e.prev ? e.prev->next : head_) = e.next;
  (e.next ? e.next->prev : tail_) = e.prev;
  --count_;
  if (!e.topLevel) return;
  auto it = byOwner_.find(e.ownerPtr);
  OwnerList& l = it->second;
  (e.ownerPrev ? e.ownerPrev->ownerNext : l.head) = e.ownerNext;
  (e.ownerNext ? e.ownerNext->ownerPrev : l.tail) = e.ownerPrev;
  if (!l.head) byOwner_.erase(it);
}

double Scheduler::time() const { return engine_.time(); }
long long Scheduler::frame() const { return engine_.frameCount(); }

Scheduler::Entry* Scheduler::make(const Behaviour& owner, std::string name, Sequence::Handle h, Entry* parent) {
  h.promise().scheduler = this;
  auto* e = new Entry;
  e->owner = Ref<Behaviour>(const_cast<Behaviour*>(&owner));
  e->ownerPtr = &owner;
  e->name = std::move(name);
  e->h = h;
  e->parent = parent;
  e->topLevel = parent == nullptr;
  h.promise().entry = e;
  link(*e);
  if (parent) parent->children.push_back(e);
  return e;
}

void Scheduler::start(Behaviour& owner, std::string name, Sequence seq) {
  auto h = seq.release();
  if (!h) return;
  Entry* e = make(owner, std::move(name), h, nullptr);
  ++depth_;
  step(*e);
  --depth_;
  sweep();
}

void Scheduler::startChild(Entry& parent, Sequence child) {
  auto h = child.release();
  if (!h) { partEnded(parent, {}); return; }
  Entry* e = make(*parent.ownerPtr, parent.name, h, &parent);
  parent.h.promise().wakeFrame = kAsleep;
  ++depth_;
  step(*e);
  --depth_;
}

void Scheduler::step(Entry& e) {
  e.woken = false;
  auto& p = e.h.promise();
  // A bad parameter is found as the sequence is made; it never runs.
  if (!p.error) {
    e.executing = true;
    e.h.resume();
    e.executing = false;
  }
  if (!e.h.done() && !p.error) {
    if (e.stopped) release(e);
    return;
  }
  std::exception_ptr error = p.error;
  Entry* parent = e.parent;
  release(e);
  if (parent) {
    partEnded(*parent, error);
  } else if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      const Behaviour* b = e.owner.get();
      engine_.diagnostics().record(std::string(b ? b->typeName() : "?") + " sequence " + e.name,
                                   b ? faultMessage(*b, ex) : std::string(ex.what()));
    } catch (...) {
      engine_.diagnostics().record("sequence " + e.name, "unknown error");
    }
  }
}

void Scheduler::release(Entry& e) {
  if (!e.stopped) {
    e.stopped = true;
    // Parts go with the sequence that awaits them; a part leaving its parent is forgotten there.
    for (Entry* c : std::exchange(e.children, {})) {
      c->parent = nullptr;
      release(*c);
    }
    if (e.parent) std::erase(e.parent->children, &e);
    e.parent = nullptr;
    forgetTweens(e);
    if (e.woken) --woken_;
    e.woken = false;
    dead_.push_back(&e);
  }
  if (e.h && !e.executing) {
    e.h.destroy();
    e.h = {};
  }
}

void Scheduler::awaitTween(Entry& e, TweenHandle t) {
  if (auto how = engine_.tweens().ended(t)) {
    e.tweenEnd = *how;
    return;
  }
  engine_.tweens().markAwaited(t);
  ++e.pending;
  e.tweens.push_back(t);
  tweenWaits_.emplace(tweenKey(t), &e);
  e.h.promise().wakeFrame = kAsleep;
}

void Scheduler::forgetTweens(Entry& e) {
  for (TweenHandle t : std::exchange(e.tweens, {})) {
    auto [a, b] = tweenWaits_.equal_range(tweenKey(t));
    for (auto it = a; it != b; ++it)
      if (it->second == &e) { tweenWaits_.erase(it); break; }
  }
}

void Scheduler::tweenEnded(TweenHandle t, TweenEnd how) {
  auto [a, b] = tweenWaits_.equal_range(tweenKey(t));
  std::vector<Entry*> waiting;
  for (auto it = a; it != b; ++it) waiting.push_back(it->second);
  tweenWaits_.erase(a, b);
  for (Entry* e : waiting) {
    std::erase(e->tweens, t);
    e->tweenEnd = how;
    if (--e->pending == 0) wake(*e);
  }
}

void Scheduler::partEnded(Entry& e, std::exception_ptr error) {
  if (e.stopped) return;
  if (error) {
    if (e.partError) return;
    // The first fault ends the other parts and goes up to where they were awaited.
    e.partError = error;
    for (Entry* c : std::exchange(e.children, {})) {
      c->parent = nullptr;
      release(*c);
    }
    forgetTweens(e);
    e.pending = 0;
  } else if (--e.pending > 0) {
    return;
  }
  // Inside its own await (the part ended in its first step) the entry just goes on.
  if (e.executing) return;
  step(e);
}

void Scheduler::wake(Entry& e) {
  if (e.executing) return;  // the await finds nothing pending and goes on
  auto& p = e.h.promise();
  p.wakeTime = 0;
  p.wakeFrame = frame();
  if (!e.woken) ++woken_;
  e.woken = true;
}

void Scheduler::sweep() {
  // Entries are freed only here and only outside any resume, so a snapshot being walked never
  // holds a freed entry.
  if (depth_ > 0) return;
  for (Entry* e : std::exchange(dead_, {})) {
    unlink(*e);
    if (e->h) e->h.destroy();
    delete e;
  }
}

void Scheduler::stop(const Behaviour& owner, const std::string& name) {
  // Parts are stopped through the sequence that awaits them. Entries stay linked until the
  // sweep, so the walk holds.
  if (auto it = byOwner_.find(&owner); it != byOwner_.end())
    for (Entry* e = it->second.head; e; e = e->ownerNext)
      if (!e->stopped && !e->parent && (name.empty() || e->name == name)) release(*e);
  sweep();
}

int Scheduler::count(const Behaviour& owner, const std::string& name) const {
  int n = 0;
  if (auto it = byOwner_.find(&owner); it != byOwner_.end())
    for (const Entry* e = it->second.head; e; e = e->ownerNext)
      if (!e->stopped && !e->parent && (name.empty() || e->name == name)) ++n;
  return n;
}

void Scheduler::resumeDue() {
  const double now = time();
  const long long f = frame();
  ++depth_;
  // Sequences started during this pass wait for the next frame: walk up to the entry that was
  // last when it began (entries are unlinked only by a sweep, outside the pass).
  Entry* const last = tail_;
  for (Entry* e = last ? head_ : nullptr; e; e = e == last ? nullptr : e->next) {
    if (e->stopped) continue;
    if (!e->owner || e->owner->removed()) { release(*e); continue; }
    auto& p = e->h.promise();
    if (f < p.wakeFrame || now + kDueTolerance < p.wakeTime) continue;
    if (e->woken) { --woken_; e->woken = false; }
    step(*e);
  }
  --depth_;
  sweep();
}

void Scheduler::resumeWoken() {
  // A resumed sequence may end a tween another one awaits; those go in this frame too.
  for (int round = 0; woken_ > 0 && round < 64; ++round) {
    ++depth_;
    for (Entry* e = head_; e && woken_ > 0; e = e->next) {
      if (!e->woken || e->stopped) continue;
      --woken_;
      e->woken = false;
      if (!e->owner || e->owner->removed()) { release(*e); continue; }
      step(*e);
    }
    --depth_;
  }
  sweep();
}

void Scheduler::dropDead() {
  for (Entry* e = head_; e; e = e->next)
    if (!e->owner && !e->executing) release(*e);
  sweep();
}

}  // namespace platform
