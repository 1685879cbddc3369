#pragma once
// The engine's state as JSON, for --dump and for tests that compare whole scenes.
//
// Shape: {"scene": NAME, "time": game seconds, "frame": N,
//         "screen": {"size": [w, h], "designArea": RECT, "safeArea": RECT, "background": "#rrggbb"},
//         "objects": [{"name", "path", "persistent", "activeSelf", "activeInHierarchy",
//                      "local": {"position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z]},
//                      "world": {"position", "rotation", "scale"},
//                      "sprite": NAME or null, "rect": RECT or null, "bounds": RECT or null,
//                      "alpha": A or null,
//                      "components": [TYPE...],
//                      "behaviours": [{"class", "enabled", "live"}]}, ...],
//         "faults": [{"where", "message"}], "log": [LINE...]}
// RECT is [x, y, width, height] in screen pixels (origin top left, y down) on the screen the
// run has (--size): "rect" is a UI element's RectTransform, "bounds" a SpriteRenderer's picture.
// Objects are listed depth first, scene roots before persistent ones; rotations are Euler
// angles in degrees; "alpha" is that of the SpriteRenderer, Image, Text or CanvasGroup (first found).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace featherlight {

/// Every object of the engine with its activity, transforms, look and behaviours (keys in the
/// order shown above).
nlohmann::ordered_json dumpState(const platform::Engine& engine);
/// Writes dumpState to file, one object, fault or log line per line so that two dumps diff
/// well. Returns false with a message naming the file on failure.
bool writeDump(const platform::Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace featherlight
