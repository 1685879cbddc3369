#include "platform/sequence.h"

#include <algorithm>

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

Scheduler::~Scheduler() {
  for (Entry* e : running_) {
    if (e->h) e->h.destroy();
    delete e;
  }
}

double Scheduler::time() const { return engine_.time(); }
long long Scheduler::frame() const { return engine_.frameCount(); }

void Scheduler::start(Behaviour& owner, std::string name, Sequence seq) {
  auto h = seq.release();
  if (!h) return;
  h.promise().scheduler = this;
  auto* e = new Entry{Ref<Behaviour>(owner), &owner, std::move(name), h};
  running_.push_back(e);
  ++depth_;
  step(*e);
  --depth_;
  sweep();
}

void Scheduler::step(Entry& e) {
  e.executing = true;
  e.h.resume();
  e.executing = false;
  if (e.h.done()) {
    if (e.h.promise().error) {
      try {
        std::rethrow_exception(e.h.promise().error);
      } catch (const std::exception& ex) {
        const Behaviour* b = e.owner.get();
        engine_.diagnostics().record(std::string(b ? b->typeName() : "?") + " sequence " + e.name,
                                     b ? faultMessage(*b, ex) : std::string(ex.what()));
      } catch (...) {
        engine_.diagnostics().record("sequence " + e.name, "unknown error");
      }
    }
    release(e);
  } else if (e.stopped) {
    release(e);
  }
}

void Scheduler::release(Entry& e) {
  e.stopped = true;
  if (e.h && !e.executing) {
    e.h.destroy();
    e.h = {};
  }
}

void Scheduler::sweep() {
  // Entries are freed only here and only outside any resume, so a snapshot being walked never
  // holds a freed entry.
  if (depth_ > 0) return;
  std::erase_if(running_, [](Entry* e) {
    if (!e->stopped) return false;
    if (e->h) e->h.destroy();
    delete e;
    return true;
  });
}

void Scheduler::stop(const Behaviour& owner, const std::string& name) {
  for (Entry* e : running_)
    if (e->ownerPtr == &owner && !e->stopped && (name.empty() || e->name == name)) release(*e);
  sweep();
}

int Scheduler::count(const Behaviour& owner, const std::string& name) const {
  int n = 0;
  for (const Entry* e : running_)
    if (e->ownerPtr == &owner && !e->stopped && (name.empty() || e->name == name)) ++n;
  return n;
}

void Scheduler::resumeDue() {
  const double now = time();
  const long long f = frame();
  ++depth_;
  // Sequences started during this pass wait for the next frame: walk a snapshot of the count.
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = running_[i];
    if (e->stopped) continue;
    if (!e->owner || e->owner->removed()) { release(*e); continue; }
    auto& p = e->h.promise();
    if (f < p.wakeFrame || now + kDueTolerance < p.wakeTime) continue;
    step(*e);
  }
  --depth_;
  sweep();
}

void Scheduler::dropDead() {
  for (Entry* e : running_)
    if (!e->owner && !e->executing) release(*e);
  sweep();
}

}  // namespace platform
