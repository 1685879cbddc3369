// Playing a script on an engine, one frame at a time, through the same input calls a touch uses.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/runner/scenario.h"
#include "platform/fault.h"
#include "platform/engine.h"

namespace featherlight {
namespace {

// A paused game (time scale 0) never reaches a wait's end in game time; give up once game time
// has stood still for this much real frame time instead of hanging the run.
constexpr double kStallLimit = 60;

std::string seconds(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%g s", s);
  return b;
}

}  // namespace

// A line may be a megabyte long (a million "not"s): messages show its start.
std::string Failure::describe(const std::string& file) const {
  std::string s = file + ":" + std::to_string(line) + ": " + platform::excerpt(what, 300);
  if (!source.empty()) s += ": " + platform::excerpt(source, kEchoBytes);
  if (!seen.empty()) s += "\n  seen: " + platform::excerpt(seen, 8000);
  return s;
}

std::string progressLine(const Step& s) { return std::to_string(s.line) + ": " + platform::excerpt(s.source, kEchoBytes); }

ScenarioPlayer::ScenarioPlayer(platform::Engine& engine, Script script) : engine_(engine), script_(std::move(script)) {
  // The pointer rests at the screen's centre until a step moves it.
  pointer_ = {engine_.screenSize.x / 2, engine_.screenSize.y / 2};
}

// Once the last step is done index_ equals the step count, so it is clamped: with 3 steps and
// index_ 3 this still gives the third. The empty check has to come first, because size() - 1 would
// wrap round on an empty list.
const Step* ScenarioPlayer::currentStep() const {
  if (script_.steps.empty()) return nullptr;
  return &script_.steps[std::min(index_, script_.steps.size() - 1)];
}

// The status changes only from running, so an outcome that is already settled keeps its status
// even though the failure text is replaced.
void ScenarioPlayer::fail(const Step& s, std::string what, std::string seen) {
  failure_ = {s.line, s.source, std::move(what), std::move(seen)};
  if (status_ == Status::running) status_ = Status::failed;
}

// True means the caller should run one engine frame and call again; false means the script has
// ended. Steps that need no frame, such as setpref or a met expect, are played back to back within
// one call. An empty script passes on the first call.
bool ScenarioPlayer::beforeFrame() {
  while (status_ == Status::running) {
    if (index_ >= script_.steps.size()) {
      status_ = Status::passed;
      break;
    }
    Step& s = script_.steps[index_];
    // Set up once per step, not once per frame: phase_ counts the frames this step has asked for,
    // and the clocks give wait and until their starting points.
    if (!begun_) {
      begun_ = true;
      phase_ = 0;
      startTime_ = engine_.time();
      lastGame_ = engine_.time();
      stallSince_ = engine_.realTime();
      if (onStep) onStep(s);
    }
    const Outcome o = play(s);
    if (o == Outcome::stop) break;
    if (o == Outcome::next || o == Outcome::nextAfterFrame) {
      ++index_;
      begun_ = false;
    }
    // nextAfterFrame passes through both this test and the one above: the index has already moved
    // on, but the frame still runs before the next step begins and resets phase_.
    if (o == Outcome::frame || o == Outcome::nextAfterFrame) {
      ++phase_;
      ++frames_;
      return true;
    }
  }
  return false;
}

// Any change in game time restarts the real-time count, so a slow game is not taken for a stopped
// one. It has to be asked on each waiting frame to notice that change.
bool ScenarioPlayer::stalled() {
  if (engine_.time() != lastGame_) {
    lastGame_ = engine_.time();
    stallSince_ = engine_.realTime();
  }
  return engine_.realTime() - stallSince_ > kStallLimit;
}

// On failure the step has already been failed and `screen` is left untouched, so callers only need
// to return stop.
bool ScenarioPlayer::pointerAt(const PointerTarget& t, platform::Vec2& screen, const Step& s) {
  if (t.isPoint) {
    screen = engine_.worldToScreen(t.point);
    return true;
  }
  platform::GameObject* o = resolvePath(engine_, t.path);
  if (!o) {
    fail(s, "no object to point at", "no object at \"" + t.path + "\" in scene \"" + engine_.scenes().activeScene() + "\"");
    return false;
  }
  screen = engine_.worldToScreen(aimPoint(*o));
  return true;
}

ScenarioPlayer::Outcome ScenarioPlayer::play(Step& s) {
  using Op = Step::Op;
  auto& input = engine_.input();
  switch (s.op) {
    case Op::scene:
      if (!engine_.scenes().loadImmediately(s.name)) {
        failure_ = {s.line, s.source, "scene \"" + s.name + "\" failed to load", engine_.scenes().lastError()};
        status_ = Status::error;
        return Outcome::stop;
      }
      return Outcome::next;

    case Op::frames:
      // A count of 3 asks for frames at phases 0, 1 and 2 and moves on at phase 3; a count of 0
      // runs none.
      return phase_ < s.count ? Outcome::frame : Outcome::next;

    case Op::wait: {
      // The small tolerance keeps rounding in the summed frame times from costing an extra frame:
      // a 0.5 s wait is over at 0.4999995.
      if (engine_.time() - startTime_ >= s.seconds - 1e-6) return Outcome::next;
      if (stalled()) {
        fail(s, "game time stopped moving", "time scale " + std::to_string(engine_.timeScale));
        return Outcome::stop;
      }
      return Outcome::frame;
    }

    case Op::press:
    case Op::move: {
      if (s.op == Op::press && held_) {
        fail(s, "press while the pointer is already down", "the pointer was pressed and not released");
        return Outcome::stop;
      }
      if (!pointerAt(s.target, pointer_, s)) return Outcome::stop;
      if (s.op == Op::press) {
        input.pointerDown(pointer_);
        held_ = true;
      } else {
        input.pointerMove(pointer_);
      }
      return Outcome::nextAfterFrame;
    }

    case Op::drag: {
      // pointer_ is overwritten on every frame of the drag, so the starting point is kept apart
      // for the interpolation.
      if (phase_ == 0) dragFrom_ = pointer_;
      platform::Vec2 to;
      if (!pointerAt(s.target, to, s)) return Outcome::stop;
      // Aim at where the target is now, so a drag onto something that moves still arrives.
      const float k = static_cast<float>(phase_ + 1) / static_cast<float>(s.count);
      // With a count of 4, k runs 0.25, 0.5, 0.75, 1, so the last move lands exactly on the
      // target's current place.
      pointer_ = dragFrom_ + (to - dragFrom_) * k;
      input.pointerMove(pointer_);
      return phase_ + 1 >= s.count ? Outcome::nextAfterFrame : Outcome::frame;
    }

    case Op::release:
      if (!held_) {
        fail(s, "release while the pointer is up", "no press to release");
        return Outcome::stop;
      }
      input.pointerUp(pointer_);
      held_ = false;
      return Outcome::nextAfterFrame;

    case Op::click:
      // Down at phase 0 and up at phase 1, with a frame after each. held_ stays false throughout,
      // since the click releases its own press.
      if (phase_ == 0) {
        if (held_) {
          fail(s, "click while the pointer is already down", "the pointer was pressed and not released");
          return Outcome::stop;
        }
        if (!pointerAt(s.target, pointer_, s)) return Outcome::stop;
        input.pointerDown(pointer_);
        return Outcome::frame;
      }
      input.pointerUp(pointer_);
      return Outcome::nextAfterFrame;

    case Op::back:
      input.backKey();
      return Outcome::nextAfterFrame;

    case Op::setpref: {
      auto& prefs = engine_.prefs();
      if (s.prefType == Step::PrefType::integer) prefs.setInt(s.name, static_cast<int>(std::strtol(s.prefValue.c_str(), nullptr, 10)));
      else if (s.prefType == Step::PrefType::number) prefs.setFloat(s.name, std::strtof(s.prefValue.c_str(), nullptr));
      else prefs.setString(s.name, s.prefValue);
      return Outcome::next;
    }

    case Op::expect: {
      const ConditionResult r = evaluate(s.cond, engine_);
      if (r.holds) return Outcome::next;
      fail(s, "expectation failed", r.seen);
      return Outcome::stop;
    }

    case Op::until: {
      // The condition is tested before the time limit, so one that comes true on the last frame
      // still passes, and a limit of 0 gives it a single try.
      const ConditionResult r = evaluate(s.cond, engine_);
      if (r.holds) return Outcome::next;
      const double waited = engine_.time() - startTime_;
      if (waited >= s.seconds - 1e-6 || stalled()) {
        fail(s, "timed out after " + seconds(s.seconds), r.seen);
        return Outcome::stop;
      }
      return Outcome::frame;
    }
  }
  return Outcome::stop;
}

}  // namespace featherlight
