#pragma once
// The game's whole failure model: a missing reference, an index past a list or a bad number
// parse throws ScriptFault; the engine's single guard ends only the faulting handler or
// sequence and records the fault here.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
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

/// Bad values go into messages as a short excerpt, never whole: a broken file may hold a
/// megabyte string or a value nested thousands deep.
inline constexpr size_t kExcerptBytes = 60;
/// Longest message the loaders and the guard keep; longer ones are cut (with "...").
inline constexpr size_t kMaxMessageBytes = 2000;

/// text itself when it has at most max bytes, else its first bytes (cut between UTF-8
/// characters) and "...".
std::string excerpt(std::string_view text, size_t max = kExcerptBytes);

/// A JSON value written out as far as max bytes and then "...". Only the shown part is ever
/// visited, so a huge or deeply nested value costs no more than a small one (each level of
/// nesting spends at least one byte, which bounds the recursion). Works for nlohmann's json and
/// ordered_json.
template <class Json>
std::string excerptJson(const Json& v, size_t max = kExcerptBytes) {
  std::string out;
  const auto write = [&out, max](const auto& self, const Json& j) -> void {
    if (out.size() > max) return;
    if (j.is_array() || j.is_object()) {
      out += j.is_array() ? '[' : '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end() && out.size() <= max; ++it) {
        if (!first) out += ", ";
        first = false;
        if (j.is_object()) out += Json(excerpt(it.key(), max)).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
        self(self, it.value());
      }
      out += j.is_array() ? ']' : '}';
    } else if (j.is_string()) {
      const auto& s = j.template get_ref<const typename Json::string_t&>();
      // Only the start of a long string is copied; the quotes show it is a string.
      out += Json(s.size() > max ? s.substr(0, max + 1) : s).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
      out += j.dump();
    }
  };
  write(write, v);
  return excerpt(out, max);
}

/// One recorded fault: where the guard caught it and what it said.
struct FaultRecord {
  std::string where;    ///< e.g. "MainController.ToSelection" or "sequence loadNextLevel"
  std::string message;  ///< the fault's text
};

/// The faults the engine's guard has caught, oldest first. Messages longer than
/// kMaxMessageBytes are cut.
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
