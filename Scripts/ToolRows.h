#pragma once
// A drag tool's behaviour as tables of rows. A row is keyed by the tool object's name (one of
// several) or its tag, less the objects of one tag where it says so, and says what a press and a
// release do (a row with neither only makes the object known); a contact row is keyed by the
// trigger object's name or tag and what it meets (a name or a tag), entering or staying. Every
// matching row runs, in the order the rows were added: a stage adds its rows when its class
// describes itself, and the controller lists its stages in one place, so the order is fixed.
//
// Rows also say which controller fields they reach (`targets`). When a scene loads, its
// controller's check asks the table whether every object carrying the drag tool is known to a
// row and whether the scene fills what those rows reach: a misspelt tool name is a load error
// naming the object rather than a tool that silently does nothing.
#include <memory>
#include <string>
#include <vector>

#include "Scripts/prelude.h"

/// When a contact row fires: as the trigger first meets the other area, or on every physics step
/// while they stay in contact.
enum class Touch { enter, stay };

template <class Tool, class Ctl>
struct ToolRow {
  std::vector<std::string> names; ///< tool objects this row is for, by name
  std::string tag;               ///< or by tag ("" = by name only)
  std::string notTag;            ///< never an object with this tag, whatever its name
  void (*press)(Tool&, Ctl&) = nullptr;
  void (*release)(Tool&, Ctl&) = nullptr;
  std::vector<std::string> targets;  ///< controller fields the row reaches; the scene fills them

  bool matches(const GameObject& o) const {
    if (!notTag.empty() && o.tag == notTag) return false;
    if (!tag.empty() && o.tag == tag) return true;
    for (const std::string& n : names)
      if (o.name == n) return true;
    return false;
  }
};

template <class Tool, class Ctl>
struct ContactRow {
  std::string self;              ///< the trigger object's name, or with selfTag its tag
  bool selfTag = false;
  Touch when = Touch::enter;
  std::string otherName;         ///< what it meets, by name ...
  std::string otherTag;          ///< ... or by tag
  void (*touch)(Tool&, Ctl&, GameObject& other) = nullptr;  ///< none: the row only makes `self` known
  std::vector<std::string> targets;  ///< controller fields the operation reaches

  bool mine(const GameObject& o) const { return selfTag ? o.tag == self : o.name == self; }
  bool meets(const GameObject& other) const {
    return (!otherName.empty() && other.name == otherName) || (!otherTag.empty() && other.tag == otherTag);
  }
};

template <class Tool, class Ctl>
class ToolTable {
 public:
  using Row = ToolRow<Tool, Ctl>;
  using Contact = ContactRow<Tool, Ctl>;

  void add(std::vector<Row> rows) {
    for (auto& r : rows) rows_.push_back(std::move(r));
  }
  void add(std::vector<Contact> rows) {
    for (auto& r : rows) contacts_.push_back(std::move(r));
  }

  void press(Tool& t, Ctl& c) const {
    for (const Row& r : rows_)
      if (r.press && r.matches(t.gameObject())) r.press(t, c);
  }
  void release(Tool& t, Ctl& c) const {
    for (const Row& r : rows_)
      if (r.release && r.matches(t.gameObject())) r.release(t, c);
  }
  /// Runs every contact row of kind `when` that t's object and `other` match; `before` runs ahead
  /// of each (the care tool hides the hint there).
  template <class Before>
  void contact(Touch when, Tool& t, Ctl& c, GameObject& other, Before&& before) const {
    for (const Contact& r : contacts_)
      if (r.touch && r.when == when && r.mine(t.gameObject()) && r.meets(other)) {
        before();
        r.touch(t, c, other);
      }
  }

  /// The load-time check of one scene: `tools` are the objects carrying Tool, `filled(field)` says
  /// whether the controller's field is set, `named(name)` whether the scene has such an object.
  template <class Filled, class Named>
  void check(const std::vector<const GameObject*>& tools, Filled&& filled, Named&& named,
             std::vector<std::string>& problems) const {
    for (const GameObject* o : tools) {
      bool known = false;
      const auto needs = [&](const std::vector<std::string>& targets) {
        for (const std::string& f : targets)
          if (!filled(f))
            problems.push_back("tool \"" + o->path() + "\": its row reaches the controller's " + f +
                               ", which the scene leaves empty");
      };
      for (const Row& r : rows_)
        if (r.matches(*o)) {
          known = true;
          needs(r.targets);
        }
      for (const Contact& r : contacts_)
        if (r.mine(*o)) {
          known = true;
          needs(r.targets);
          if (!r.otherName.empty() && !named(r.otherName))
            problems.push_back("tool \"" + o->path() + "\" works on \"" + r.otherName +
                               "\", and the scene has no object of that name");
        }
      if (!known)
        problems.push_back("object \"" + o->path() + "\" carries " + std::string(Tool::kClassName) +
                           " but no tool row knows its name \"" + o->name + "\" or tag \"" + o->tag + "\"");
    }
  }

 private:
  std::vector<Row> rows_;
  std::vector<Contact> contacts_;
};

/// Every object under `roots` (depth first) that carries a component of type T.
template <class T>
std::vector<const GameObject*> objectsWith(const std::vector<std::unique_ptr<GameObject>>& roots) {
  std::vector<const GameObject*> out;
  std::vector<const GameObject*> todo;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) todo.push_back(it->get());
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    if (o->template getComponent<T>()) out.push_back(o);
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(it->get());
  }
  return out;
}

/// Whether any object under `roots` has this name.
bool sceneHasObjectNamed(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& name);

/// The check of `table` for a scene whose controller is c: a row's target is filled when c's class
/// describes a field of that name that the scene left set.
template <class Tool, class Ctl>
void checkTools(const ToolTable<Tool, Ctl>& table, const Ctl& c, const std::vector<std::unique_ptr<GameObject>>& roots,
                std::vector<std::string>& problems) {
  const platform::ClassInfo& info = *c.classInfo();
  const auto filled = [&](const std::string& field) {
    const platform::FieldInfo* f = info.field(field);
    return f && f->unset && f->unset(c).empty();
  };
  const auto named = [&](const std::string& n) { return sceneHasObjectNamed(roots, n); };
  table.check(objectsWith<Tool>(roots), filled, named, problems);
}


/// The stages a scene lists are the class's, and the scene fills their fields (and the fields
/// every scene of the class fills): each gap is a problem.
void checkStages(const platform::Component& c, const std::vector<std::string>& stages, std::vector<std::string>& problems);
