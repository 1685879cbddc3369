#pragma once
// A scene event: a list of bindings that a scene attaches to a behaviour's field and the
// behaviour invokes all at once ("OnAdClosedEvent": [{"target": ..., "class": ..., "op": ...}]).
// Written in scene files exactly as a button's onClick.
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/ui.h"

namespace platform {

class Engine;

struct SceneEvent {
  std::vector<Binding> listeners;
  /// Runs every listener now, in order, each inside the guard; main thread only. A listener
  /// whose object has gone since (a persistent behaviour's listener in a scene left behind) is
  /// skipped without a fault.
  void invoke(Engine& engine, const std::string& where) const;
};

template <>
struct FieldCodec<SceneEvent> {
  static constexpr const char* name = "list of bindings";
  static void read(const nlohmann::json& j, FieldResolver& r, SceneEvent& out);
};

}  // namespace platform
