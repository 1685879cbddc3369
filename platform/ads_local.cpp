/*
 * Simulates an ad network inside the process: loads, shows and closes become timed jobs that one
 * worker thread runs. Operations take the core's mutex, change the shared state and post a job;
 * frame() publishes the time, which makes jobs queued before it eligible, and the worker runs them
 * with the mutex released, so listeners can call back into the service. Without calls to frame()
 * nothing is reported. Ads and banners keep the core alive by shared pointer, and destroying one
 * cancels its own queued jobs and waits for a running one.
 */
#include "platform/ads_local.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <random>
#include <vector>

namespace platform::ads {

// Everything the worker thread and the ad objects share, behind one mutex. Ads and banners hold
// the core, so one that outlives the service only finds it stopped.
struct LocalAdService::Core {
  struct Job {
    double due;
    unsigned long long order;
    unsigned long long epoch;  ///< the clock's publication it was queued after
    const void* owner;         ///< the ad or banner it reports for (destroy cancels), or null
    std::function<void()> run;
  };

  explicit Core(LocalAdSettings s) : settings(s), rng(s.seed) {}

  mutable std::mutex m;
  std::condition_variable wake;  ///< the worker: a job may be due, or stop
  std::condition_variable idle;  ///< the main thread: a job ended
  std::vector<Job> jobs;
  // nextOrder breaks ties between jobs due at the same time; epoch counts the calls of frame().
  unsigned long long nextOrder = 0, epoch = 0;
  // The highest time frame() has passed in. Delays are measured on it, not on a system clock.
  double clock = 0;
  bool stopped = false;
  bool running = false;
  const void* runningOwner = nullptr;
  std::thread worker;
  std::thread::id workerId;

  LocalAdSettings settings;
  std::mt19937_64 rng;
  RequestConfiguration config;
  bool pauseOnBackground = false;
  bool initialized = false;
  std::function<void(AppState)> appStateListener;
  std::optional<AdRequest> lastRequest;
  // Indexed by the value of AdFormat, banner 0 to appOpen 4, so a new format needs a larger array.
  int loads[5] = {};

  // On screen.
  struct BannerState;
  std::vector<std::shared_ptr<BannerState>> banners;
  struct Showing;
  std::shared_ptr<Showing> showing;

  // Call with m held.
  void post(double delay, const void* owner, std::function<void()> run) {
    if (stopped) return;
    // Stamping the current epoch holds back even a job with no delay until the next frame(). A job
    // posted at clock 10 with delay 0.5 is due at 10.5 and runs after the first frame that reaches
    // it.
    jobs.push_back({clock + delay, nextOrder++, epoch, owner, std::move(run)});
    wake.notify_all();
  }
  bool anyDue() const {
    // The 1e-9 absorbs rounding in clock + delay. The epoch test also keeps a settling frame()
    // finite, since jobs posted by this frame's callbacks do not count as due yet.
    return std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.epoch < epoch && j.due <= clock + 1e-9; });
  }
  void cancel(const void* owner) {
    // Reaches queued jobs only: a running one has already left the list, which is why destroy()
    // calls waitFor() next.
    std::erase_if(jobs, [&](const Job& j) { return j.owner == owner; });
  }
  /// Waits until no job of owner runs on the worker (unless this is the worker).
  void waitFor(std::unique_lock<std::mutex>& lock, const void* owner) {
    // A callback may destroy its own ad. Waiting here on the worker would then wait for the very
    // job that is making the call.
    if (std::this_thread::get_id() == workerId) return;
    idle.wait(lock, [&] { return !(running && runningOwner == owner); });
  }
  // A rate of 0 or less returns false without taking a number from rng.
  bool draw(double rate) { return rate > 0 && std::uniform_real_distribution<double>(0, 1)(rng) < rate; }

  void loop() {
    std::unique_lock lock(m);
    for (;;) {
      wake.wait(lock, [&] { return stopped || anyDue(); });
      if (stopped) break;
      // Due jobs sort ahead of the rest, then by due time, then by order of posting. Due jobs at
      // 1.2, 1.0 and 1.0, posted in that order, run second, third, first.
      auto it = std::min_element(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) {
        const bool da = a.epoch < epoch && a.due <= clock + 1e-9, db = b.epoch < epoch && b.due <= clock + 1e-9;
        if (da != db) return da;
        return a.due != b.due ? a.due < b.due : a.order < b.order;
      });
      Job job = std::move(*it);
      jobs.erase(it);
      running = true;
      runningOwner = job.owner;
      // Jobs lock m themselves and the mutex is not recursive, so running one with it held would
      // deadlock.
      lock.unlock();
      job.run();
      job.run = nullptr;  // what it held goes here, on this thread, before the next one starts
      lock.lock();
      running = false;
      runningOwner = nullptr;
      // Wakes both kinds of waiter: waitFor() in a destroy, and a settling frame().
      idle.notify_all();
    }
    running = false;
    idle.notify_all();
  }
};

// A banner's state, apart from its handle so that the service's list and queued jobs can share it.
// Its changing fields are guarded by the core's m.
struct LocalAdService::Core::BannerState {
  std::string unit;
  AdSize size;
  BannerPosition position;
  AdEvents events;
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  bool isLoaded = false, hidden = false, destroyed = false;
};

// The full-screen ad now on screen, with its own copy of the events, so it goes on reporting after
// the ad object is destroyed. Its address also identifies this one showing to closeLater().
struct LocalAdService::Core::Showing {
  AdFormat format;
  std::string unit;
  const void* ad;
  double since;
  AdEvents events;
  std::function<void(const Reward&)> onReward;
};

namespace {

using Core = LocalAdService::Core;

AdError noFill() { return {3, "No fill."}; }
AdError badUnit(const std::string& unit) { return {1, "Invalid ad unit identifier \"" + unit + "\"."}; }
// Values are in millionths of the currency unit: 120 is 0.00012 USD and 2500 is 0.0025 USD.
AdValue paidValue(AdFormat f) { return {"USD", f == AdFormat::banner ? 120 : 2500}; }
bool rewards(AdFormat f) { return f == AdFormat::rewarded || f == AdFormat::rewardedInterstitial; }

// Runs one of an ad's events, if it has a listener (on the worker, without the lock held).
template <class Pick, class... A>
void fire(const AdEvents& events, Pick pick, A&&... args) {
  if (auto& f = events.*pick) f(std::forward<A>(args)...);
}

class LocalFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  LocalFullScreenAd(std::shared_ptr<Core> core, AdFormat f, std::string unit)
      : core_(std::move(core)), format_(f), unit_(std::move(unit)) {}
  AdFormat format() const override { return format_; }
  void setEvents(AdEvents events) override {
    std::lock_guard lock(core_->m);
    events_ = std::move(events);
  }
  bool canShow() const override {
    std::lock_guard lock(core_->m);
    return !shown_ && !destroyed_ && !core_->stopped;
  }
  void show(std::function<void(const Reward&)> onReward) override {
    std::lock_guard lock(core_->m);
    Core& c = *core_;
    AdEvents ev = events_;
    // Refusals are tested in the order shown, destroyed, another showing, so an ad that was shown
    // and then destroyed reports code 2, not 4.
    if (shown_ || destroyed_ || c.showing) {
      const AdError e{shown_ ? 2 : destroyed_ ? 4 : 5, shown_       ? "The ad has already been shown."
                                                    : destroyed_ ? "The ad was destroyed."
                                                                 : "Another full-screen ad is showing."};
      // Posted in the ad's own name, so destroying the ad before the next frame cancels this
      // report.
      c.post(0, this, [ev, e] { fire(ev, &AdEvents::failedToShow, e); });
      return;
    }
    shown_ = true;
    auto s = std::make_shared<Core::Showing>(Core::Showing{format_, unit_, this, c.clock, ev, std::move(onReward)});
    c.showing = s;
    // Copied to a local so that the job does not refer to the ad, which may be gone when it runs.
    const AdFormat f = format_;
    // Once on screen the ad is the network's until it closes: destroying it stops none of this.
    c.post(0, nullptr, [ev, f] {
      fire(ev, &AdEvents::opened);
      fire(ev, &AdEvents::impression);
      fire(ev, &AdEvents::paid, paidValue(f));
    });
    // Read once, at the time of showing: an ad shown while interactive gets no automatic close and
    // waits for closeFullScreen().
    if (!c.settings.interactive) closeLater(c, s, c.settings.autoCloseSeconds);
  }
  void destroy() override {
    std::unique_lock lock(core_->m);
    // The order matters: no new show can succeed, then queued reports go, then a running one is
    // waited for.
    destroyed_ = true;
    core_->cancel(this);  // an ad on screen still reports: those jobs are not its own
    core_->waitFor(lock, this);
  }

  /// Closes s (if still on screen) delay seconds from now: the reward, then closed.
  static void closeLater(Core& c, std::shared_ptr<Core::Showing> s, double delay) {
    // Call with m held, as post() needs it.
    c.post(delay, nullptr, [&c, s] {
      {
        std::lock_guard lock(c.m);
        // Several closes may be queued for one showing, such as a tap before the automatic close.
        // The first clears it; later ones find null or a different showing and do nothing, so the
        // reward is given once.
        if (c.showing != s) return;
        // Cleared before the listeners run, so one that shows the next ad from closed is not
        // refused with code 5.
        c.showing.reset();
      }
      if (rewards(s->format) && s->onReward) s->onReward(Reward{"coins", 10});
      fire(s->events, &AdEvents::closed);
    });
  }

 private:
  std::shared_ptr<Core> core_;
  AdFormat format_;
  std::string unit_;
  AdEvents events_;
  bool shown_ = false, destroyed_ = false;
};

class LocalBanner : public BannerView {
 public:
  LocalBanner(std::shared_ptr<Core> core, std::shared_ptr<Core::BannerState> s) : core_(std::move(core)), s_(std::move(s)) {}
  ~LocalBanner() override { destroy(); }
  void setEvents(AdEvents events, std::function<void()> loaded, std::function<void(const AdError&)> loadFailed) override {
    std::lock_guard lock(core_->m);
    s_->events = std::move(events);
    s_->loaded = std::move(loaded);
    s_->loadFailed = std::move(loadFailed);
  }
  void load(const AdRequest& request) override {
    std::lock_guard lock(core_->m);
    Core& c = *core_;
    if (s_->destroyed) return;
    c.lastRequest = request;
    ++c.loads[static_cast<int>(AdFormat::banner)];
    // Decided at the call rather than in the job, so the outcomes for a given seed follow the
    // order of the loads.
    const bool fails = c.draw(c.settings.failureRate);
    auto s = s_;
    c.post(c.settings.latency, s.get(), [&c, s, fails] {
      std::optional<AdError> error;
      if (!isUnitId(s->unit)) error = badUnit(s->unit);
      else if (fails) error = noFill();
      std::function<void()> loaded;
      std::function<void(const AdError&)> failed;
      AdEvents ev;
      {
        // destroy() may have set the flag after this job was taken off the queue. The listeners
        // are copied under the lock and called after it is released.
        std::lock_guard lock(c.m);
        if (s->destroyed) return;
        if (!error) s->isLoaded = true;
        loaded = s->loaded;
        failed = s->loadFailed;
        ev = s->events;
      }
      if (error) {
        if (failed) failed(*error);
        return;
      }
      if (loaded) loaded();
      fire(ev, &AdEvents::impression);
      fire(ev, &AdEvents::paid, paidValue(AdFormat::banner));
    });
  }
  void show() override {
    std::lock_guard lock(core_->m);
    s_->hidden = false;
  }
  void hide() override {
    std::lock_guard lock(core_->m);
    s_->hidden = true;
  }
  void destroy() override {
    std::unique_lock lock(core_->m);
    // Makes a repeated call harmless, including the one from the destructor after an explicit
    // destroy().
    if (s_->destroyed) return;
    s_->destroyed = true;
    std::erase(core_->banners, s_);
    core_->cancel(s_.get());
    core_->waitFor(lock, s_.get());
  }

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<Core::BannerState> s_;
};

}  // namespace

LocalAdService::LocalAdService(LocalAdSettings settings) : core_(std::make_shared<Core>(settings)) {
  // The thread gets a plain pointer: a shared one would have the core keep itself alive through
  // its own thread. No job can be posted before the constructor ends, so workerId is set by the
  // time a callback could need it.
  core_->worker = std::thread([c = core_.get()] { c->loop(); });
  std::lock_guard lock(core_->m);
  core_->workerId = core_->worker.get_id();
}

LocalAdService::~LocalAdService() { shutdown(); }

void LocalAdService::shutdown() {
  {
    std::lock_guard lock(core_->m);
    core_->stopped = true;
    core_->jobs.clear();
    core_->wake.notify_all();
  }
  // A job already running finishes first. A second call finds nothing to join. It must not be
  // called from a service callback, as a thread cannot join itself.
  if (core_->worker.joinable()) core_->worker.join();
}

void LocalAdService::frame(double realTime) {
  std::unique_lock lock(core_->m);
  Core& c = *core_;
  // Time never runs backwards here, even if the caller's does.
  c.clock = std::max(c.clock, realTime);
  ++c.epoch;
  c.wake.notify_all();
  // With settle on, the caller blocks until the due jobs have ended, so a callback must not wait
  // for the calling thread.
  if (c.settings.settle) c.idle.wait(lock, [&] { return c.stopped || (!c.running && !c.anyDue()); });
}

void LocalAdService::setRequestConfiguration(const RequestConfiguration& config) {
  std::lock_guard lock(core_->m);
  core_->config = config;
}

void LocalAdService::setPauseOnBackground(bool pause) {
  std::lock_guard lock(core_->m);
  core_->pauseOnBackground = pause;
}

void LocalAdService::initialize(std::function<void(const InitStatus&)> done) {
  std::lock_guard lock(core_->m);
  Core& c = *core_;
  c.post(c.settings.latency, nullptr, [&c, done = std::move(done)] {
    {
      std::lock_guard inner(c.m);
      // Set before done is called, so an inspector opened from done finds the service ready.
      c.initialized = true;
    }
    if (done) done(InitStatus{{{"featherlight.local", true}}});
  });
}

void LocalAdService::subscribeAppState(std::function<void(AppState)> listener) {
  std::lock_guard lock(core_->m);
  core_->appStateListener = std::move(listener);
}

void LocalAdService::notifyAppState(AppState state) {
  std::lock_guard lock(core_->m);
  Core& c = *core_;
  c.post(0, nullptr, [&c, state] {
    std::function<void(AppState)> listener;
    {
      std::lock_guard inner(c.m);
      // Looked up when the job runs, so a listener subscribed after the notification but before
      // the next frame still receives it.
      listener = c.appStateListener;
    }
    if (listener) listener(state);
  });
}

std::shared_ptr<BannerView> LocalAdService::createBanner(const std::string& unitId, AdSize size, BannerPosition position) {
  if (size.fullWidthAdaptive) size = {0, 50, true, size.orientation};  // the front end spans the width
  auto s = std::make_shared<Core::BannerState>(Core::BannerState{unitId, size, position, {}, {}, {}});
  std::lock_guard lock(core_->m);
  core_->banners.push_back(s);
  return std::make_shared<LocalBanner>(core_, s);
}

void LocalAdService::load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done,
                          Orientation) {
  std::lock_guard lock(core_->m);
  Core& c = *core_;
  c.lastRequest = request;
  ++c.loads[static_cast<int>(format)];
  const bool fails = c.draw(c.settings.failureRate);
  // The job lives in the core's own queue, where a shared pointer would make the core own itself.
  // The ad made below takes a shared one.
  std::weak_ptr<Core> weak = core_;
  c.post(c.settings.latency, nullptr, [weak, format, unitId, fails, done = std::move(done)] {
    auto core = weak.lock();
    if (!core || !done) return;
    if (format == AdFormat::banner) return done(nullptr, AdError{0, "Banners are made with createBanner."});
    if (!isUnitId(unitId)) return done(nullptr, badUnit(unitId));
    if (fails) return done(nullptr, noFill());
    done(std::make_shared<LocalFullScreenAd>(core, format, unitId), std::nullopt);
  });
}

void LocalAdService::openAdInspector(std::function<void(std::optional<AdError>)> closed) {
  std::lock_guard lock(core_->m);
  Core& c = *core_;
  c.post(0, nullptr, [&c, closed = std::move(closed)] {
    bool ready;
    {
      std::lock_guard inner(c.m);
      // Read when the job runs: with a latency of 0, an initialize() called just before this has
      // already finished by then.
      ready = c.initialized;
    }
    if (!closed) return;
    if (ready) closed(std::nullopt);
    else closed(AdError{0, "The ad inspector opens once the service is initialised."});
  });
}

LocalAdService::View LocalAdService::view() const {
  std::lock_guard lock(core_->m);
  const Core& c = *core_;
  View v;
  v.interactive = c.settings.interactive;
  // There is room for one banner, so with several visible the one created last wins.
  for (auto& b : c.banners)
    if (b->isLoaded && !b->hidden && !b->destroyed) {
      v.banner = true;
      v.bannerPosition = b->position;
      v.bannerSize = b->size;
    }
  if (c.showing) {
    v.fullScreen = c.showing->format;
    v.fullScreenUnit = c.showing->unit;
    // An ad shown at clock 12 reports 2.5 once the clock is at 14.5.
    v.fullScreenFor = c.clock - c.showing->since;
  }
  return v;
}

void LocalAdService::closeFullScreen() {
  std::lock_guard lock(core_->m);
  // Takes effect after the next frame(), and a rewarded ad closed this way still pays its reward.
  if (core_->showing) LocalFullScreenAd::closeLater(*core_, core_->showing, 0);
}

void LocalAdService::clickFullScreen() {
  std::lock_guard lock(core_->m);
  if (!core_->showing) return;
  AdEvents ev = core_->showing->events;
  core_->post(0, nullptr, [ev] { fire(ev, &AdEvents::click); });
}

void LocalAdService::clickBanner() {
  std::lock_guard lock(core_->m);
  for (auto& b : core_->banners)
    if (b->isLoaded && !b->hidden) {
      AdEvents ev = b->events;
      // Nothing opens here; a network would open the advertiser's page and report its closing.
      core_->post(0, b.get(), [ev] {
        fire(ev, &AdEvents::click);
        fire(ev, &AdEvents::opened);
        fire(ev, &AdEvents::closed);
      });
    }
}

void LocalAdService::setInteractive(bool interactive) {
  std::lock_guard lock(core_->m);
  core_->settings.interactive = interactive;
}

RequestConfiguration LocalAdService::requestConfiguration() const {
  std::lock_guard lock(core_->m);
  return core_->config;
}

bool LocalAdService::pauseOnBackground() const {
  std::lock_guard lock(core_->m);
  return core_->pauseOnBackground;
}

std::optional<AdRequest> LocalAdService::lastRequest() const {
  std::lock_guard lock(core_->m);
  return core_->lastRequest;
}

int LocalAdService::loadsRequested(AdFormat format) const {
  std::lock_guard lock(core_->m);
  // Counts requests, including those that end in an error.
  return core_->loads[static_cast<int>(format)];
}

std::thread::id LocalAdService::serviceThread() const {
  std::lock_guard lock(core_->m);
  return core_->workerId;
}

}  // namespace platform::ads
