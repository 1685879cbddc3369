// Reading a scene file (format in docs/scene-format.md). Three passes, so nothing is half-made
// when a file is wrong and references may point forward:
//   1. expand: templates, generators and overrides become one plain tree of object nodes
//      (scene_expand.cpp);
//   2. create: the objects and their components, in file order;
//   3. assign: every property and field value, in file order, with the whole tree in place.
// Every pass keeps going after an error so one run reports all of them; any error discards
// everything built.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "platform/scene_tree.h"

namespace platform {
namespace {

using namespace sceneio;
namespace fs = std::filesystem;

// ---- Passes 2 and 3: objects, then values ----------------------------------------------------

struct Pending {
  Component* component;
  const ClassInfo* info;
  const Comp* comp;
  GameObject* object;
  GameObject* unitRoot;  ///< what "~" means for this component's references
};

// Resolves references while values are assigned. Paths: "A/B" from the scene's roots, "./B"
// and "../B" from the object holding the value, "~/B" from the nearest template instance
// around it (or its top-level object outside templates).
class Resolver : public FieldResolver {
 public:
  Resolver(Engine& e, const std::vector<std::unique_ptr<GameObject>>& roots, const std::set<std::string>& missing)
      : engine_(e), roots_(roots), missing_(missing) {
    for (auto& r : roots_) byName_[r->name].push_back(r.get());
  }
  GameObject* holder = nullptr;
  GameObject* unitRoot = nullptr;

  GameObject& object(const std::string& path) override {
    if (path.empty()) throw FieldError("an empty object path (use null for no object)");
    std::vector<std::string> segs;
    for (size_t b = 0; b <= path.size();) {
      size_t e = path.find('/', b);
      if (e == std::string::npos) e = path.size();
      segs.push_back(path.substr(b, e - b));
      b = e + 1;
    }
    GameObject* cur = nullptr;
    size_t i = 0;
    if (segs[0] == "." || segs[0] == "..") {
      cur = holder;
    } else if (segs[0] == "~") {
      cur = unitRoot;
      i = 1;
    } else {
      // Several roots may share a name; the first one on which the rest of the path exists wins.
      const std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
      // Looked up by name: a generated file may have 100,000 roots and as many paths into them.
      auto named = byName_.find(segs[0]);
      if (named == byName_.end()) {
        if (missing_.count(segs[0])) throw FieldError(kCascade);
        throw FieldError("no object \"" + excerpt(path, 200) + "\" (no top-level object \"" + excerpt(segs[0], 200) + "\")");
      }
      for (GameObject* r : named->second)
        if (GameObject* o = rest.empty() ? r : walk(*r, segs, 1, path, false)) return *o;
      for (GameObject* r : named->second) walk(*r, segs, 1, path, true);
      throw FieldError("no object \"" + excerpt(path, 200) + "\"");
    }
    return *walk(*cur, segs, i, path, true);
  }

  Sprite sprite(const std::string& name) override {
    if (auto s = engine_.assets().sprite(name)) return *s;
    if (auto why = engine_.assets().spriteProblem(name); !why.empty())
      throw FieldError("sprite \"" + excerpt(name, 200) + "\" is refused: " + why);
    throw FieldError("no sprite \"" + excerpt(name, 200) + "\" (sprites/" + excerpt(name, 200) + ".svg or .png in the asset folders)");
  }
  SoundClip sound(const std::string& name) override {
    if (auto s = engine_.assets().sound(name)) return *s;
    if (auto why = engine_.assets().soundProblem(name); !why.empty())
      throw FieldError("sound \"" + excerpt(name, 200) + "\" is refused: " + why);
    throw FieldError("no sound \"" + excerpt(name, 200) + "\" (sounds/" + excerpt(name, 200) + ".wav in the asset folders)");
  }

 private:
  GameObject* walk(GameObject& from, const std::vector<std::string>& segs, size_t i, const std::string& path, bool raise) {
    GameObject* cur = &from;
    for (; i < segs.size(); ++i) {
      const std::string& s = segs[i];
      if (s.empty() || s == ".") continue;
      GameObject* next = s == ".." ? cur->parent() : childNamed(*cur, s);
      if (!next) {
        if (!raise) return nullptr;
        if (s != ".." && missing_.count(childPath(cur->path(), s))) throw FieldError(kCascade);
        if (s == "..") throw FieldError("no object \"" + excerpt(path, 200) + "\" (\"" + excerpt(cur->path(), 200) + "\" has no parent)");
        throw FieldError("no object \"" + excerpt(path, 200) + "\" (\"" + excerpt(cur->path(), 200) + "\" has no child \"" +
                         excerpt(s, 200) + "\")");
      }
      cur = next;
    }
    return cur;
  }
  // The first child of that name, as GameObject::findChild; an object with many children gets
  // an index on first use, so paths into a generated row cost no more than into a short one.
  GameObject* childNamed(GameObject& parent, const std::string& name) {
    if (parent.childCount() < 16) return parent.findChild(name);
    auto [it, made] = children_.try_emplace(&parent);
    if (made)
      for (int i = parent.childCount() - 1; i >= 0; --i) it->second[parent.child(i).name] = &parent.child(i);
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
  }
  Engine& engine_;
  const std::vector<std::unique_ptr<GameObject>>& roots_;
  const std::set<std::string>& missing_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;  ///< roots by name, in order
  std::unordered_map<GameObject*, std::unordered_map<std::string, GameObject*>> children_;
};

// {"childrenOf": "Canvas/Pages"}: the paths of that object's children, index 0 first, read
// once the whole tree is made (so generators, templates and later entries have added theirs).
// A fault is thrown as ".childrenOf: message", the sub-key the loader moves onto the field's key.
ojson childrenOf(const ojson& listing, Resolver& r) {
  for (auto it = listing.begin(); it != listing.end(); ++it)
    if (it.key() != "childrenOf") throw FieldError("." + it.key() + ": unknown key (a list of children takes childrenOf only)");
  const ojson& path = listing["childrenOf"];
  if (!path.is_string()) throw FieldError(".childrenOf: expected an object path, found " + excerptJson(path));
  GameObject* parent = nullptr;
  try {
    parent = &r.object(path.get<std::string>());
  } catch (const FieldError& e) {
    throw FieldError(std::string(".childrenOf: ") + e.what());
  }
  ojson out = ojson::array();
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject& child = parent->child(i);
    // A path leads to the first object that fits it; a child hidden behind a namesake cannot be
    // listed by path, so say so rather than list the namesake twice.
    const std::string p = child.path();
    if (&r.object(p) != &child)
      throw FieldError(".childrenOf: child " + std::to_string(i) + " cannot be named by a path: \"" + p +
                       "\" leads to an earlier object of the same names");
    out.push_back(p);
  }
  return out;
}

class Builder {
 public:
  Builder(Engine& e, Errors& errors) : engine_(e), errors_(errors) {}

  std::unique_ptr<GameObject> create(const Node& n, const std::string& parent, GameObject* unitRoot) {
    auto o = std::make_unique<GameObject>(engine_, n.name);
    o->tag = n.tag;
    o->setLocalPosition(n.position);
    o->setLocalEuler(n.rotation);
    o->setLocalScale(n.scale);
    o->setActive(n.active);  // nothing is in the world yet, so no hooks run
    if (n.templateRoot || !unitRoot) unitRoot = o.get();
    const std::string path = childPath(parent, n.name);
    for (const Comp& c : n.comps) {
      const ClassInfo* info = registry().find(c.type);
      if (!info || !info->create) {
        errors_.add(c.file, path, c.key, "unknown component or class \"" + c.type + "\"");
        continue;
      }
      Component& made = o->attach(info->create());
      pending_.push_back({&made, info, &c, o.get(), unitRoot});
    }
    for (const Node& k : n.children) o->adoptChild(create(k, path, unitRoot));
    return o;
  }

  void assign(Resolver& r) {
    for (const Pending& p : pending_) {
      r.holder = p.object;
      r.unitRoot = p.unitRoot;
      const std::string path = p.object->path();
      const auto set = [&](const Prop& prop, const FieldInfo& f) {
        std::string key = p.comp->key + "." + prop.name;
        try {
          const bool children = f.type == "list" && prop.value.is_object() && prop.value.contains("childrenOf");
          f.assign(*p.component, nlohmann::json(children ? childrenOf(prop.value, r) : prop.value), r);
          return;
        } catch (const std::exception& e) {
          std::string msg = e.what();
          if (msg.find(kCascade) != std::string::npos) return;
          splitSubKey(key, msg);
          errors_.add(prop.file, path, key, msg);
        }
      };
      for (const Prop& prop : p.comp->props) {
        if (prop.name == "enabled") {
          if (prop.value.is_boolean()) p.component->setEnabled(prop.value.get<bool>());
          else errors_.add(prop.file, path, p.comp->key + ".enabled", "expected true or false, found " + excerptJson(prop.value));
          continue;
        }
        const FieldInfo* f = p.info->field(prop.name);
        if (!f) {
          errors_.add(prop.file, path, p.comp->key + "." + prop.name,
                      std::string(p.info->behaviour ? "no field \"" : "no property \"") + prop.name + "\" on " + p.info->name +
                          " (it has: " + fieldList(*p.info) + ")");
        } else if (p.info->behaviour) {
          set(prop, *f);  // behaviours: in file order
        }
      }
      // Engine components take their properties in their declared order, so dependent values
      // (a slider's value after its range) come out the same however the file orders them.
      if (!p.info->behaviour)
        for (const FieldInfo& f : p.info->fields)
          for (const Prop& prop : p.comp->props)
            if (prop.name == f.name) set(prop, f);
    }
  }

  // The classes' own checks, once every value is in place.
  void check(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (const Pending& p : pending_) {
      if (!p.info->check) continue;
      std::vector<std::string> problems;
      p.info->check(*p.component, roots, problems);
      for (const std::string& m : problems) errors_.add(p.comp->file, p.object->path(), p.comp->key, m);
    }
  }

 private:
  static std::string fieldList(const ClassInfo& c) {
    std::string s = "enabled";
    for (auto& f : c.fields) s += ", " + f.name;
    return s;
  }
  Engine& engine_;
  Errors& errors_;
  std::vector<Pending> pending_;
};

}  // namespace

namespace {

bool buildDocument(Engine& engine, const ojson& doc, const std::string& display, std::vector<std::unique_ptr<GameObject>>& roots,
                   Errors& errors);
bool expandDocument(const Assets& assets, const ojson& doc, const std::string& display, Errors& errors, ExpandedScene& out);
bool makeObjects(Engine& engine, const ExpandedScene& expanded, std::vector<std::unique_ptr<GameObject>>& roots, Errors& errors);

}  // namespace

struct ReadScene {
  ExpandedScene expanded;
  std::vector<std::string> errors;  ///< found while reading; told again when the objects are made
  bool usable = false;              ///< false: the file could not be read or is not a scene at all
};

std::shared_ptr<const ReadScene> readSceneFile(const Assets& assets, const fs::path& file) {
  auto read = std::make_shared<ReadScene>();
  Errors errors{read->errors};
  const std::string display = displayName(assets, file);
  ojson doc;
  read->usable = readJson(file, display, doc, errors) && expandDocument(assets, doc, display, errors, read->expanded);
  return read;
}

bool buildReadScene(Engine& engine, const ReadScene& read, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::vector<std::string>& errorList) {
  roots.clear();
  Errors errors{errorList};
  errorList.insert(errorList.end(), read.errors.begin(), read.errors.end());
  if (!read.usable) return false;
  return makeObjects(engine, read.expanded, roots, errors);
}

bool buildSceneFile(Engine& engine, const fs::path& file, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::vector<std::string>& errorList) {
  roots.clear();
  Errors errors{errorList};
  const std::string display = displayName(engine.assets(), file);
  ojson doc;
  if (!readJson(file, display, doc, errors)) return false;
  return buildDocument(engine, doc, display, roots, errors);
}

bool buildSceneText(Engine& engine, const std::string& text, const std::string& display,
                    std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errorList) {
  roots.clear();
  Errors errors{errorList};
  ojson doc;
  if (!parseJson(text, display, doc, errors)) return false;
  return buildDocument(engine, doc, display, roots, errors);
}

namespace {

bool buildDocument(Engine& engine, const ojson& doc, const std::string& display, std::vector<std::unique_ptr<GameObject>>& roots,
                   Errors& errors) {
  ExpandedScene expanded;
  return expandDocument(engine.assets(), doc, display, errors, expanded) && makeObjects(engine, expanded, roots, errors);
}

// Checks the top of the document and expands it; false when there is nothing to build.
bool expandDocument(const Assets& assets, const ojson& doc, const std::string& display, Errors& errors, ExpandedScene& expanded) {
  if (!doc.is_object()) {
    errors.add(display, "", "", "expected {\"objects\": [...]} at the top of the file");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "templates")
      errors.add(display, "", it.key(), "unknown key (a scene file takes objects, templates)");
  if (!doc.contains("objects")) {
    errors.add(display, "", "objects", "missing: expected a list of the scene's top-level objects");
    return false;
  }
  if (!doc["objects"].is_array()) {
    errors.add(display, "", "objects", "expected a list of the scene's top-level objects, found " + excerptJson(doc["objects"]));
    return false;
  }

  expandScene(assets, doc, display, errors, expanded);
  return true;
}

// Every error of the whole file is told at once: objects are made even after the expansion
// found some, and the lot is dropped at the end.
bool makeObjects(Engine& engine, const ExpandedScene& expanded, std::vector<std::unique_ptr<GameObject>>& roots, Errors& errors) {
  const std::vector<Node>& nodes = expanded.nodes;
  std::vector<std::unique_ptr<GameObject>> built;
  Builder builder(engine, errors);
  for (const Node& n : nodes) built.push_back(builder.create(n, "", nullptr));
  Resolver resolver(engine, built, expanded.missing);
  builder.assign(resolver);
  if (!errors.any()) builder.check(built);
  if (errors.any()) return false;  // `built` dies here, never having lived
  roots = std::move(built);
  return true;
}

}  // namespace

}  // namespace platform
