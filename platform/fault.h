#pragma once
// The game's whole failure model: a missing reference, an index past a list or a bad number
// parse throws ScriptFault; the engine's single guard ends only the faulting handler or
// sequence and records the fault here.
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

/// Thrown by game code (through the helpers below) when a step cannot go on.
class ScriptFault : public std::runtime_error {
 public:
  explicit ScriptFault(const std::string& what) : std::runtime_error(what) {}
};

/// A handle used while empty or after its target was destroyed. It keeps the handle's address so
/// that the guard can name the behaviour field it belongs to ("level3.towel (GameManager): ...").
class MissingReference : public ScriptFault {
 public:
  MissingReference(const void* handle, bool destroyed)
      : ScriptFault(destroyed ? "reference to a destroyed object" : "missing reference"), handle(handle) {}
  const void* handle;
};

/// Throws a ScriptFault with the message.
[[noreturn]] void fault(const std::string& message);

/// Parses a whole string as a decimal integer (optional sign, surrounding blanks allowed);
/// anything else faults, like the game's integer parse of button names.
int parseInt(const std::string& text);

/// One recorded fault: where the guard caught it and what it said.
struct FaultRecord {
  std::string where;    ///< e.g. "MainController.ToSelection" or "sequence loadNextLevel"
  std::string message;  ///< the fault's text
};

/// The faults the engine's guard has caught, oldest first.
class Diagnostics {
 public:
  void record(std::string where, std::string message);
  const std::vector<FaultRecord>& faults() const { return faults_; }
  void clear() { faults_.clear(); }
  bool verbose = false;  ///< also print each fault to stderr as it happens

 private:
  std::vector<FaultRecord> faults_;
};

/// Runs fn inside the engine's guard: a ScriptFault (or any std::exception) is recorded in
/// diag and swallowed. Returns false when fn faulted.
template <class Fn>
bool guarded(Diagnostics& diag, const std::string& where, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    diag.record(where, e.what());
    return false;
  }
}

}  // namespace platform
