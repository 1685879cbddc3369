#pragma once
// Inside the scene loader: the plain tree a scene file expands into (templates, generators and
// overrides already applied) and the messages it collects. Used by scene_expand.cpp (pass 1)
// and scene_file.cpp (passes 2 and 3); not an engine interface.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/math.h"

namespace platform {
class Engine;
class Assets;
}

namespace platform::sceneio {

using ojson = nlohmann::ordered_json;  // keeps file order: components and fields apply in it

/// Messages one file may give; a file broken everywhere is told in its first hundred.
constexpr size_t kMaxErrors = 100;

/// The loader's messages: "file: object/path: key: message", each told once, each cut to
/// kMaxMessageBytes, at most kMaxErrors of them and then one line saying more were dropped.
struct Errors {
  std::vector<std::string>& list;
  size_t first = list.size();  ///< messages before this belong to the caller
  bool any() const { return list.size() > first; }
  bool full() const { return list.size() - first > kMaxErrors; }
  void add(const std::string& file, const std::string& path, const std::string& key, const std::string& msg) {
    if (full()) return;
    std::string m = file + ": ";
    if (!path.empty()) m += path + ": ";
    if (!key.empty()) m += key + ": ";
    m += msg;
    if (m.size() > kMaxMessageBytes) m = excerpt(m, kMaxMessageBytes);
    // A fault inside a generator's object would otherwise be told once per copy.
    if (std::find(list.begin() + static_cast<long>(first), list.end(), m) != list.end()) return;
    if (list.size() - first == kMaxErrors) m = file + ": more errors not shown (the first " + std::to_string(kMaxErrors) + " are above)";
    list.push_back(std::move(m));
  }
};

/// Moves a nested value's sub-key ("[2].op: ...", "entry 2: ...") from the message onto the key.
void splitSubKey(std::string& key, std::string& msg);
/// "assets/scenes/X.json": the file relative to its asset folder, led by the folder's name.
std::string displayName(const Assets& assets, const std::filesystem::path& file);
/// Limits on what a file may hold (docs/scene-format.md, Limits).
constexpr uintmax_t kMaxFileBytes = 16u << 20;  ///< bytes in one scene or template file
constexpr size_t kMaxJsonDepth = 100;            ///< lists and objects inside one another
constexpr size_t kMaxKeys = 1000;                ///< keys in one JSON object
constexpr size_t kMaxJsonValues = 2000000;       ///< values in one file (the largest has about 4,400)
constexpr size_t kMaxObjectDepth = 64;           ///< objects inside one another, after expansion
constexpr size_t kMaxTemplateDepth = 16;         ///< template instances inside one another
constexpr long long kMaxObjects = 100000;        ///< objects one scene file expands to
constexpr long long kMaxListedPaths = 100000;    ///< paths its list shorthands write out in all
constexpr size_t kMaxStringBytes = 1u << 20;     ///< one string after its placeholders are filled in
/// Bytes of values one file expands to: every string's text and 32 bytes a value, generator
/// copies and template instances included (the largest scene comes to about 2 MB).
constexpr size_t kMaxExpandedBytes = 32u << 20;
/// Trigger areas (BoxArea, CircleArea) one file expands to (the most in a scene is 40): areas
/// stacked on one point touch each other pair by pair, so their contacts grow with the square
/// of their number. The engine also tells at most kMaxContacts contacts a step (physics.h).
constexpr long long kMaxAreas = 1000;

/// Parses a file allowing comments; a key written twice in one object is an error. Only a
/// regular file of at most kMaxFileBytes is read.
bool readJson(const std::filesystem::path& file, const std::string& display, ojson& out, Errors& errors);
/// As readJson, from text already in memory (fuzzing, tests).
bool parseJson(const std::string& text, const std::string& display, ojson& out, Errors& errors);
/// "parent/name", or "name" at the top.
std::string childPath(const std::string& parent, const std::string& name);

struct Prop {
  std::string name;
  ojson value;
  std::string file;  ///< where the value was written (a template, or the scene overriding it)
};

struct Comp {
  std::string key;   ///< "Type" or "Type#label"
  std::string type;
  std::vector<Prop> props;
  std::string file;
};

struct Node {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position, rotation, scale{1, 1, 1};
  std::vector<Comp> comps;
  std::vector<Node> children;
  bool templateRoot = false;
};

/// Marks a message as a consequence of an error already reported; the loader drops it.
inline const std::string kCascade = "\x1f(already reported)";

/// A scene file after pass 1.
struct ExpandedScene {
  std::vector<Node> nodes;        ///< the top-level objects
  std::set<std::string> missing;  ///< paths of objects that could not be made (already reported)
};
/// Pass 1: expands the document's templates and objects into plain nodes, reporting errors.
/// Touches only files and the class registry (no engine state), so it may run off the main thread.
void expandScene(const Assets& assets, const ojson& doc, const std::string& display, Errors& errors, ExpandedScene& out);

}  // namespace platform::sceneio
