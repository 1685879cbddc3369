#pragma once
// Inside the scene loader: the plain tree a scene file expands into (templates, generators and
// overrides already applied) and the messages it collects. Used by scene_expand.cpp (pass 1)
// and scene_file.cpp (passes 2 and 3); not an engine interface.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {
class Engine;
}

namespace platform::sceneio {

using ojson = nlohmann::ordered_json;  // keeps file order: components and fields apply in it

/// The loader's messages: "file: object/path: key: message", each told once.
struct Errors {
  std::vector<std::string>& list;
  size_t first = list.size();  ///< messages before this belong to the caller
  bool any() const { return list.size() > first; }
  void add(const std::string& file, const std::string& path, const std::string& key, const std::string& msg) {
    std::string m = file + ": ";
    if (!path.empty()) m += path + ": ";
    if (!key.empty()) m += key + ": ";
    m += msg;
    // A fault inside a generator's object would otherwise be told once per copy.
    if (std::find(list.begin() + static_cast<long>(first), list.end(), m) == list.end()) list.push_back(m);
  }
};

/// Moves a nested value's sub-key ("[2].op: ...", "entry 2: ...") from the message onto the key.
void splitSubKey(std::string& key, std::string& msg);
/// "assets/scenes/X.json": the file relative to its asset folder, led by the folder's name.
std::string displayName(Engine& engine, const std::filesystem::path& file);
/// Parses a file allowing comments; a key written twice in one object is an error.
bool readJson(const std::filesystem::path& file, const std::string& display, ojson& out, Errors& errors);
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
void expandScene(Engine& engine, const ojson& doc, const std::string& display, Errors& errors, ExpandedScene& out);

}  // namespace platform::sceneio
