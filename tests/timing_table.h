#pragma once
// A level's timing as a table: when each tool arrives, is armed and hands over, in seconds after
// its step's start, checked on a real run of the level (its playthrough, by finger).
//
//   const timing::Step kSteps[] = {
//       {"scene start", timing::exists("GameManager"),
//        {{"shampoo arrives", 0.1 + 0.1 + 0.5 + 0.4, timing::at(kShampooHolder, {0, 0})},
//         {"shampoo armed", 0.1 + 0.1 + 0.5 + 0.4, timing::armed(kShampoo)}}},
//       {"shampoo done", timing::done(kShampoo),
//        {{"shampoo leaves", 1 + 0.4, timing::at(kShampooHolder, {10, 0})}, ...}},
//   };
//   timing::expectTimes(timing::playthrough("05_bath.txt"), kSteps);
//   // one failure line a row that is off: shampoo done: "shower armed" at 2.500 s, due at 2.000 s
//
// Write each time as the sum of the level's own waits and tween times, so that a row says where
// its number comes from. A step starts on the frame its sign turns from false to true (usually
// `done`: the previous tool finished); the first step's sign counts from the first frame. A row's
// event is seen on the first frame, from its step's start on, on which its probe holds, so pick
// events that do not hold yet when the step starts. Times are met within kTolerance: waits end on
// frame boundaries, and a tween started inside a frame takes its first step in that frame.
// Everything here reads the scene's state (objects by path, their components, the drag tools'
// public flags), never a controller's insides, so a table outlives any reshaping of the level code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/ScaleHelper2.h"
#include "Scripts/level2DragTool.h"
#include "Scripts/level3DragTool.h"
#include "app/runner/game.h"
#include "app/runner/scenario.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace timing {

/// What a row or a step waits for, asked after every frame.
using Probe = std::function<bool(platform::Engine&)>;

/// A frame and a half: waits end on frame boundaries, and a tween begun inside a frame takes its
/// first step in that frame, so its end is seen a frame early.
inline constexpr double kTolerance = 1.5 / 60;

struct Row {
  std::string event;
  double at;  ///< seconds after the step's start
  Probe seen;
};

struct Step {
  std::string name;
  Probe starts;
  std::vector<Row> rows;
};

// ---- Probes on the scene's state ---------------------------------------------------------------

inline platform::GameObject* object(platform::Engine& e, const std::string& path) {
  return featherlight::resolvePath(e, path);
}

inline Probe exists(std::string path) {
  return [path](platform::Engine& e) { return object(e, path) != nullptr; };
}

inline Probe active(std::string path) {
  return [path](platform::Engine& e) {
    auto* o = object(e, path);
    return o && o->activeInHierarchy();
  };
}

inline Probe inactive(std::string path) {
  return [path](platform::Engine& e) {
    auto* o = object(e, path);
    return o && !o->activeInHierarchy();
  };
}

/// The object stands at local (x, y): a tween's end, which is exact.
inline Probe at(std::string path, platform::Vec2 local) {
  return [path, local](platform::Engine& e) {
    auto* o = object(e, path);
    if (!o) return false;
    const platform::Vec3 p = o->localPosition();
    return std::abs(p.x - local.x) < 1e-3f && std::abs(p.y - local.y) < 1e-3f;
  };
}

/// The object stands where another one is, moved by `offset` (world).
inline Probe atPlaceOf(std::string path, std::string place, platform::Vec2 offset = {0, 0}) {
  return [path, place, offset](platform::Engine& e) {
    auto* o = object(e, path);
    auto* p = object(e, place);
    if (!o || !p) return false;
    const platform::Vec3 a = o->position(), b = p->position();
    return std::abs(a.x - b.x - offset.x) < 1e-3f && std::abs(a.y - b.y - offset.y) < 1e-3f;
  };
}

/// The object has moved off the place it had when the probe was first asked (a step's sign is
/// first asked as the step before it begins). Like `done`, it keeps state: one run per probe.
inline Probe moved(std::string path) {
  auto from = std::make_shared<std::optional<platform::Vec3>>();
  return [path, from](platform::Engine& e) {
    auto* o = object(e, path);
    if (!o) return false;
    if (!*from) *from = o->localPosition();
    return (o->localPosition() - **from).length() > 1e-4f;
  };
}

namespace detail {
/// isStop of whichever drag tool the object carries; nullopt when it has none.
inline std::optional<bool> stopFlag(platform::GameObject& o) {
  if (auto* t = o.getComponent<level3DragTool>()) return t->isStop;
  if (auto* t = o.getComponent<level2DragTool>()) return t->isStop;
  return std::nullopt;
}
}  // namespace detail

/// Whether an armed tool must be pulsing (the tools that the game sets pulsing as a hint).
enum class Pulse { on, either };

/// Ready for the finger: trigger area on, isStop clear and, with Pulse::on, pulsing.
inline Probe armed(std::string path, Pulse pulse = Pulse::on) {
  return [path, pulse](platform::Engine& e) {
    auto* o = object(e, path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* box = o->getComponent<platform::BoxArea>();
    const auto stop = detail::stopFlag(*o);
    if (!box || !box->enabled() || !stop || *stop) return false;
    if (pulse == Pulse::either) return true;
    auto* p = o->getComponent<ScaleHelper2>();
    return p && p->enabled();
  };
}

/// The tool's step is over: seen armed (trigger area on, isStop clear) since the probe was first
/// asked, and stopped (isStop set) now. Having to see it armed first keeps a tool stopped from an
/// earlier step, or one that turns up stopped (the pan renamed "tray"), from counting.
inline Probe done(std::string path) {
  auto wasArmed = std::make_shared<bool>(false);
  return [path, wasArmed, usable = armed(path, Pulse::either)](platform::Engine& e) {
    if (usable(e)) *wasArmed = true;
    auto* o = object(e, path);
    const auto stop = o ? detail::stopFlag(*o) : std::nullopt;
    return *wasArmed && stop && *stop;
  };
}

/// Every probe holds. Each is asked every time, so probes that keep state (`done`) see every frame.
inline Probe all(std::vector<Probe> probes) {
  return [probes](platform::Engine& e) {
    bool every = true;
    for (auto& p : probes) every = p(e) && every;
    return every;
  };
}

/// A component of the object is enabled (a pulse switched on, a trigger area armed).
template <class T>
Probe enabled(std::string path) {
  return [path](platform::Engine& e) {
    auto* o = object(e, path);
    auto* c = o ? o->getComponent<T>() : nullptr;
    return c && c->enabled();
  };
}

// ---- The recorder ------------------------------------------------------------------------------

/// Watches the steps in order after every frame and remembers when each row's event was seen.
class Recorder {
 public:
  template <class Steps>
  explicit Recorder(const Steps& steps) : steps_(std::begin(steps), std::end(steps)) {
    for (auto& s : steps_) seen_.emplace_back(s.rows.size(), -1.0);
    start_.assign(steps_.size(), -1.0);
  }

  /// Call after every frame.
  void afterFrame(platform::Engine& e) {
    const double now = e.time();
    if (next_ < steps_.size()) {
      const bool sign = steps_[next_].starts(e);
      if (sign && !lastSign_) {
        start_[next_] = now;
        ++next_;
        // The next step's sign must turn true from here on, not merely be true still.
        lastSign_ = next_ < steps_.size() && steps_[next_].starts(e);
      } else {
        lastSign_ = sign;
      }
    }
    for (size_t s = 0; s < next_; ++s)
      for (size_t r = 0; r < steps_[s].rows.size(); ++r)
        if (seen_[s][r] < 0 && steps_[s].rows[r].seen(e)) seen_[s][r] = now - start_[s];
  }

  /// Every step began and every row was seen within `tolerance` of its time; one line a row
  /// that was not.
  void check(double tolerance = kTolerance) const {
    for (size_t s = 0; s < steps_.size(); ++s) {
      const Step& step = steps_[s];
      if (start_[s] < 0) {
        ADD_FAILURE() << "step \"" << step.name << "\" never began";
        return;  // the steps after it were not looked for
      }
      for (size_t r = 0; r < step.rows.size(); ++r) {
        const Row& row = step.rows[r];
        const double t = seen_[s][r];
        if (t < 0)
          ADD_FAILURE() << step.name << ": \"" << row.event << "\" never happened (due at " << seconds(row.at) << ")";
        else if (std::abs(t - row.at) > tolerance)
          ADD_FAILURE() << step.name << ": \"" << row.event << "\" at " << seconds(t) << ", due at " << seconds(row.at);
      }
    }
  }

 private:
  static std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f s", t);
    return buf;
  }

  std::vector<Step> steps_;
  std::vector<std::vector<double>> seen_;
  std::vector<double> start_;
  size_t next_ = 0;
  bool lastSign_ = false;
};

/// What a run may do as a script's step begins, before it acts.
using OnStep = std::function<void(platform::Engine&, const featherlight::Step&)>;

/// Plays a script on the engine at 60 frames a second, the recorder looking after every frame.
/// Returns "" when the script passed, else why it stopped.
inline std::string play(platform::Engine& e, featherlight::Script script, Recorder& clock, OnStep onStep = {}) {
  const std::string name = script.name;
  featherlight::ScenarioPlayer player(e, std::move(script));
  if (onStep) player.onStep = [&e, onStep](const featherlight::Step& s) { onStep(e, s); };
  while (player.beforeFrame()) {
    e.frame(1.0f / 60);
    clock.afterFrame(e);
  }
  return player.status() == featherlight::ScenarioPlayer::Status::passed ? "" : player.failure().describe(name);
}

/// The whole check: the script played on a fresh game with preferences of its own, then every
/// row of the steps against what was seen.
template <class Steps>
void expectTimes(featherlight::Script script, const Steps& steps, OnStep onStep = {}) {
  static int runs = 0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("fl-timing-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
  featherlight::GameSetup setup;
  setup.dataDir = data;
  auto engine = featherlight::makeGame(setup);
  Recorder clock(steps);
  EXPECT_EQ(play(*engine, std::move(script), clock, std::move(onStep)), "");
  clock.check();
  engine.reset();
  std::filesystem::remove_all(data);
}

/// A playthrough of assets/playthroughs by file name, parsed; `edit` may change its lines first.
inline featherlight::Script playthrough(const std::string& file,
                                        const std::function<void(std::vector<std::string>&)>& edit = {}) {
  const std::filesystem::path path = std::filesystem::path(FEATHERLIGHT_SOURCE_ASSETS) / "playthroughs" / file;
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  if (edit) edit(lines);
  std::string text;
  for (auto& l : lines) text += l + "\n";
  featherlight::Script s;
  std::vector<featherlight::ParseError> errors;
  EXPECT_TRUE(featherlight::parseScript(text, file, s, errors)) << errors.at(0).describe(file);
  return s;
}

}  // namespace timing
