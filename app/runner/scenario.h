#pragma once
// Scenario scripts: a text file of pointer actions, waits and expectations that plays a scene
// through real input events (grammar in docs/scenarios.md). parseScript turns the text into
// steps that remember their line; a ScenarioPlayer feeds them to an engine one frame at a time,
// so the headless runner, the tests and the window's autoplay drive a scene the same way:
//
//   ScenarioPlayer player(engine, script);
//   while (player.beforeFrame()) engine.frame(dt);
//   if (player.status() != ScenarioPlayer::Status::passed) report(player.failure().describe());
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace featherlight {

/// Something a script checks: `expect` once, `until` every frame.
struct Condition {
  enum class Kind {
    exists, active, inactive, scene, pref, state, playing, near, local, alpha, value,
    text, sprite, enabled, log, fault, nofaults, quit, url, scale, rotation, fill, count, faults, logs
  };
  Kind kind = Kind::exists;
  bool negate = false;        ///< written with a leading `not`
  std::string path;           ///< object path (object conditions), scene name, or pref key
  std::string text;           ///< state, pref value, label text, sprite, component type, log text
  platform::Vec3 xyz;         ///< near, local, scale: x y (z); alpha, value, fill, rotation: the number in x
  bool checkZ = false;        ///< local written with X Y Z EPS: z is checked too
  float eps = 0.01f;          ///< tolerance of near, local, alpha, value, scale, rotation (degrees), fill
  int count = 0;              ///< count: the number of active children wanted; faults: of faults; logs: of log lines
};

/// What a condition saw when it was evaluated.
struct ConditionResult {
  bool holds = false;
  std::string seen;  ///< the state found, for failure messages ("inactive (parent \"Menu\" is inactive)")
};

/// Where a pointer command goes: an object's centre or a world point.
struct PointerTarget {
  bool isPoint = false;
  std::string path;       ///< when !isPoint
  platform::Vec3 point;   ///< world units, when isPoint
};

/// One command of a script.
struct Step {
  enum class Op { scene, frames, wait, press, move, drag, release, click, back, setpref, until, expect };
  enum class PrefType { integer, number, text };
  Op op = Op::frames;
  int line = 0;             ///< 1-based line in the file
  std::string source;       ///< the line as written, trimmed
  std::string name;         ///< scene: the scene; setpref: the key
  int count = 1;            ///< frames: N; drag: frames the drag takes
  double seconds = 0;       ///< wait: game seconds; until: the timeout
  PointerTarget target;     ///< press, move, drag, click
  PrefType prefType = PrefType::integer;
  std::string prefValue;    ///< setpref: the value as written
  Condition cond;           ///< until, expect
};

/// A parsed script: its file name (for messages) and its steps in order.
struct Script {
  std::string name;  ///< file name shown in messages
  std::vector<Step> steps;
};

/// A line the parser rejected.
struct ParseError {
  int line = 0;
  std::string source;   ///< the line as written, trimmed
  std::string message;  ///< what is wrong with it
  /// "FILE:LINE: MESSAGE: SOURCE"
  std::string describe(const std::string& file) const;
};

/// The timeout of `until` when the line gives none, in seconds of game time.
inline constexpr double kDefaultUntilTimeout = 10;
/// Frames a `drag` takes when the line gives none.
inline constexpr int kDefaultDragFrames = 20;

/// Bytes in one script file (the game's longest playthrough is 6.5 KB).
inline constexpr std::uint64_t kMaxScriptBytes = 1u << 20;
/// Bad lines told one by one; past this many they are counted in one more error (line 0).
inline constexpr size_t kMaxScriptErrors = 100;  // as many as a scene file tells
/// How much of a script line a message echoes.
inline constexpr size_t kEchoBytes = 120;

/// Parses script text. Returns false with the first kMaxScriptErrors bad lines in errors and,
/// when there are more, one error counting them (out then holds the good ones).
bool parseScript(const std::string& text, const std::string& name, Script& out, std::vector<ParseError>& errors);
/// Reads and parses a script file; a file that cannot be read is one error on line 0.
bool loadScript(const std::filesystem::path& file, Script& out, std::vector<ParseError>& errors);
/// Parses one condition (the text after `expect`), for tools and tests; false with a message.
bool parseCondition(const std::string& text, Condition& out, std::string& error);

/// Evaluates a condition against the engine's state now.
ConditionResult evaluate(const Condition& c, platform::Engine& engine);
/// The object a script path names: "a/b/c" from the scene's roots, then the persistent ones
/// (Engine::find); "@scene/a/b" only in the scene, "@persistent/a/b" only in the persistent set.
platform::GameObject* resolvePath(platform::Engine& engine, const std::string& path);
/// The world point a pointer command aims at on an object: the centre of its UI rectangle, else
/// of its first trigger area, else its world position.
platform::Vec3 aimPoint(const platform::GameObject& o);

/// Why a script stopped early.
struct Failure {
  int line = 0;
  std::string source;  ///< the step's line
  std::string what;    ///< "expectation failed", "timed out after 10 s", "scene failed to load"...
  std::string seen;    ///< what was found instead (may be several lines for loader errors)
  /// "FILE:LINE: WHAT: SOURCE" and, when something was seen, "\n  seen: SEEN".
  std::string describe(const std::string& file) const;
};

/// Plays a script on an engine, one frame at a time. The engine (and its current scene) is the
/// caller's; the player only injects input, changes preferences, loads scenes on `scene` lines
/// and reads state. It never runs a frame itself.
class ScenarioPlayer {
 public:
  enum class Status {
    running,  ///< more steps to go
    passed,   ///< every step done, every expectation held
    failed,   ///< an expectation failed, an `until` or `wait` timed out, or a pointer step had no target
    error     ///< the script could not go on: a `scene` line's scene is missing or broken
  };

  /// Plays script on engine; both must outlive the player.
  ScenarioPlayer(platform::Engine& engine, Script script);

  /// Call once before every engine.frame(dt): runs the steps that take no frame (expect,
  /// setpref, scene, a satisfied until), injects this frame's input and returns true when the
  /// caller should run a frame. Returns false once the script has passed or stopped; then no
  /// more frames are needed.
  bool beforeFrame();

  Status status() const { return status_; }
  bool finished() const { return status_ != Status::running; }
  /// Why the script stopped (empty unless status is failed or error).
  const Failure& failure() const { return failure_; }
  /// The step being played (or the last one), or nullptr for an empty script.
  const Step* currentStep() const;
  /// Index of the step being played; steps().size() once all are done.
  size_t stepIndex() const { return index_; }
  const Script& script() const { return script_; }
  /// Frames the caller ran under this player so far (calls of beforeFrame that returned true).
  long long framesPlayed() const { return frames_; }

  /// Called as each step begins, before it acts (progress lines for --autoplay and --verbose).
  std::function<void(const Step&)> onStep;

 private:
  enum class Outcome { next, frame, nextAfterFrame, stop };
  Outcome play(Step& s);
  bool pointerAt(const PointerTarget& t, platform::Vec2& screen, const Step& s);
  bool stalled();  ///< game time has not moved for a long while (a paused game)
  void fail(const Step& s, std::string what, std::string seen);

  platform::Engine& engine_;
  Script script_;
  size_t index_ = 0;
  bool begun_ = false;  ///< the current step has been started
  int phase_ = 0;       ///< frames the current step has used
  double startTime_ = 0;
  double lastGame_ = 0, stallSince_ = 0;  ///< when game time last moved, for stall detection
  platform::Vec2 pointer_{};
  platform::Vec2 dragFrom_{};
  bool held_ = false;
  long long frames_ = 0;
  Status status_ = Status::running;
  Failure failure_;
};

/// A one-line description of a step for progress output: "12: press Canvas/Play".
std::string progressLine(const Step& s);

}  // namespace featherlight
