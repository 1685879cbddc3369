// Pass 1 of reading a scene file: templates, generators and overrides become one plain tree of
// object nodes (see scene_file.cpp for the other passes, docs/scene-format.md for the format).
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <limits>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/file_read.h"
#include "platform/json_read.h"
#include "platform/registry.h"
#include "platform/scene_tree.h"

namespace platform::sceneio {

namespace fs = std::filesystem;

// A nested value's message starts with its sub-key ("[2].op: ...", or "entry 2: ..." from the
// list codecs); move that onto the key so the message points at the entry itself.
void splitSubKey(std::string& key, std::string& msg) {
  for (;;) {
    if (msg.rfind("entry ", 0) == 0) {
      const size_t colon = msg.find(": ");
      const std::string n = msg.substr(6, colon == std::string::npos ? std::string::npos : colon - 6);
      if (colon == std::string::npos || n.empty() || n.find_first_not_of("0123456789") != std::string::npos) return;
      key += "[" + n + "]";
      msg = msg.substr(colon + 2);
    } else if (!msg.empty() && (msg[0] == '[' || msg[0] == '.')) {
      const size_t colon = msg.find(": ");
      if (colon == std::string::npos) return;
      key += msg.substr(0, colon);
      msg = msg.substr(colon + 2);
    } else {
      return;
    }
  }
}

// "assets/scenes/X.json": the file relative to its asset folder, led by the folder's name.
std::string displayName(const Assets& assets, const fs::path& file) {
  const fs::path f = fs::weakly_canonical(file);
  for (const auto& root : assets.roots()) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) continue;
    const fs::path rel = f.lexically_relative(r);
    if (rel.empty() || *rel.begin() == "..") continue;
    return (r.filename() / rel).generic_string();
  }
  return file.generic_string();
}

// ---- Reading JSON ----------------------------------------------------------------------------

// Parses a file, allowing // and /* */ comments. A key written twice in one object is an error:
// JSON readers keep the last one silently, which would drop a component without a word.
// Only a regular file of at most kMaxFileBytes is opened (a named pipe would block the game),
// and values nest at most kMaxJsonDepth deep: everything after reading walks them recursively.
bool readJson(const fs::path& file, const std::string& display, ojson& out, Errors& errors) {
  const FileRead read = readFileLimited(file, kMaxFileBytes, "a scene or template file");
  if (!read.ok()) {
    errors.add(display, "", "", read.status == FileRead::Status::missing ? "cannot read the file (it does not exist)" : read.problem);
    return false;
  }
  return parseJson(read.bytes, display, out, errors);
}

bool parseJson(const std::string& text, const std::string& display, ojson& out, Errors& errors) {
  jsonread::Limits limits;
  limits.maxDepth = kMaxJsonDepth;
  limits.maxKeys = kMaxKeys;  // the reader keeps keys in file order and finds them by a linear search
  limits.maxValues = kMaxJsonValues;
  limits.comments = true;
  const jsonread::Outcome got = jsonread::parse(text, out, limits);
  const std::string at = got.where.empty() ? "" : " (at " + got.where + ")";
  switch (got.kind) {
    case jsonread::Outcome::Kind::tooDeep:
      errors.add(display, "", "", "malformed JSON: values nested more than " + std::to_string(kMaxJsonDepth) + " deep" + at);
      return false;
    case jsonread::Outcome::Kind::tooManyKeys:
      errors.add(display, "", "", "malformed JSON: an object with more than " + std::to_string(kMaxKeys) + " keys" + at);
      return false;
    case jsonread::Outcome::Kind::tooManyValues:
      errors.add(display, "", "", "malformed JSON: more than " + std::to_string(kMaxJsonValues) + " values in the file" + at);
      return false;
    case jsonread::Outcome::Kind::syntax:
      // A syntax error, or a number beyond a double (such as 1e400).
      errors.add(display, "", "", "malformed JSON: " + got.message);
      return false;
    case jsonread::Outcome::Kind::ok: break;
  }
  for (auto& d : got.duplicates)
    errors.add(display, "", "", (d.where.empty() ? "" : d.where + ": ") + "the key \"" + d.key + "\" is written twice");
  if (got.duplicateCount > got.duplicates.size())
    errors.add(display, "", "", "and " + std::to_string(got.duplicateCount - got.duplicates.size()) + " more keys written twice");
  return got.duplicates.empty();
}

std::string childPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

namespace {

// ---- Variables: {i}, {i+1}, {name} -----------------------------------------------------------

// Values are shared, not copied: every copy a generator makes starts from its scope, and a
// variable may hold a megabyte.
using Scope = std::map<std::string, std::shared_ptr<const ojson>>;
std::shared_ptr<const ojson> shared(ojson v) { return std::make_shared<const ojson>(std::move(v)); }

// What the expansion may still write out (kMaxExpandedBytes in all): each string's bytes and a
// few dozen bytes for every value, counted as values are made, so that a generator copying a
// megabyte string ten thousand times, or a list of ten thousand "{s}" filled with it, is
// stopped before the memory is asked for rather than after.
struct Budget {
  long long left = static_cast<long long>(kMaxExpandedBytes);
  bool spend(size_t bytes) {
    left -= static_cast<long long>(bytes);
    return left >= 0;
  }
  std::string message() const {
    return "the file expands to more than " + std::to_string(kMaxExpandedBytes >> 20) +
           " MB of values (generators and templates copy theirs into every object they make)";
  }
};
constexpr size_t kValueBytes = 32;  ///< what one value costs besides its text

std::string asText(const ojson& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  return v.dump();
}

bool isIdent(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Evaluates the inside of one {...}; false when it is not a variable at all (plain braces).
// Offsets and sums stay within 64-bit integers: beyond them is an error, not a wrapped number.
bool evalPlaceholder(const std::string& inner, const Scope& scope, ojson& value, std::string& err) {
  size_t op = inner.find_first_of("+-", 1);
  const std::string name = inner.substr(0, op);
  if (!isIdent(name)) return false;
  long long offset = 0;
  if (op != std::string::npos) {
    const std::string digits = inner.substr(op + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), offset);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
      err = "{" + excerpt(inner) + "}: the offset is out of range (at most " +
            std::to_string(std::numeric_limits<long long>::max()) + ")";
      return true;
    }
  }
  auto it = scope.find(name);
  if (it == scope.end()) {
    std::string known;
    for (auto& [k, v] : scope) known += (known.empty() ? "" : ", ") + k;
    err = "unknown variable {" + excerpt(name) + "} (known here: " + (known.empty() ? "none" : excerpt(known, 200)) + ")";
    return true;
  }
  value = *it->second;
  if (op != std::string::npos) {
    if (!value.is_number_integer()) {
      err = "{" + excerpt(inner) + "}: only whole-number variables take an offset";
      return true;
    }
    long long sum = 0;
    const bool over = value.is_number_unsigned() && value.get<unsigned long long>() >
                                                        static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (over || (inner[op] == '+' ? __builtin_add_overflow(value.get<long long>(), offset, &sum)
                                  : __builtin_sub_overflow(value.get<long long>(), offset, &sum))) {
      err = "{" + excerpt(inner) + "}: the result is out of range (64-bit integers)";
      return true;
    }
    value = sum;
  }
  return true;
}

ojson substStringUncounted(const std::string& s, const Scope& scope, std::string& err);

// A string that is exactly one placeholder takes the variable's own type (a number stays a
// number); anywhere else the value is written in as text. "{{" is a literal brace.
ojson substString(const std::string& s, const Scope& scope, std::string& err, Budget& budget) {
  ojson whole = substStringUncounted(s, scope, err);
  const size_t bytes = kValueBytes + (whole.is_string() ? whole.get_ref<const std::string&>().size() : whole.is_primitive() ? 0 : whole.dump().size());
  if (err.empty() && !budget.spend(bytes)) err = budget.message();
  return whole;
}

ojson substStringUncounted(const std::string& s, const Scope& scope, std::string& err) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '{') {
      out += s[i];
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const size_t close = s.find('}', i);
    ojson v;
    if (close == std::string::npos || !evalPlaceholder(s.substr(i + 1, close - i - 1), scope, v, err)) {
      out += s[i];
      continue;
    }
    if (!err.empty()) return s;
    if (i == 0 && close == s.size() - 1) return v;
    out += asText(v);
    i = close;
    if (out.size() > kMaxStringBytes && out.size() > s.size()) {
      err = "\"" + excerpt(s) + "\" is longer than " + std::to_string(kMaxStringBytes) + " bytes once its variables are filled in";
      return s;
    }
  }
  return out;
}

ojson subst(const ojson& v, const Scope& scope, std::string& err, Budget& budget) {
  if (!err.empty()) return nullptr;  // spent, or already wrong: nothing more is made
  if (v.is_string()) return substString(v.get<std::string>(), scope, err, budget);
  if (!budget.spend(kValueBytes)) {  // every other value, numbers too
    err = budget.message();
    return nullptr;
  }
  if (v.is_array()) {
    ojson a = ojson::array();
    for (auto& e : v) a.push_back(subst(e, scope, err, budget));
    return a;
  }
  if (v.is_object()) {
    ojson o = ojson::object();
    // Keys are distinct already: appended, not looked up (the ordered map's lookup is linear).
    auto& map = o.get_ref<ojson::object_t&>();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!budget.spend(it.key().size())) err = budget.message();
      map.emplace_back(it.key(), subst(it.value(), scope, err, budget));
    }
    return o;
  }
  return v;  // a number, true, false or null: counted above like any value
}

// ---- List shorthands in field values -------------------------------------------------------

const char* const kPathListKeys[] = {"paths", "count", "as", "start", "columns", "vars"};
constexpr long long kMaxListed = 10000;

template <size_t N>
bool oneOf(const std::string& k, const char* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* x) { return k == x; });
}
template <size_t N>
std::string listOf(const char* const (&keys)[N]) {
  std::string s;
  for (const char* k : keys) s += (s.empty() ? "" : ", ") + std::string(k);
  return s;
}

// {"paths": "Page{row}/Slot{i}", "count": 8, "columns": 2} written out as its list of paths,
// with the variables a generator would give its copies. Expanded here rather than when values
// are assigned, because its placeholders mix its own variables with those of the entry around
// it. A fault goes to err as ".key: message", the sub-key the loader moves onto the field's key.
// listed counts the paths the file's lists have written out so far (at most kMaxListedPaths).
ojson pathList(const ojson& listing, const Scope& outer, long long& listed, std::string& err, Budget& budget) {
  const auto fail = [&](const std::string& k, const std::string& m) {
    if (err.empty()) err = "." + k + ": " + m;
  };
  for (auto it = listing.begin(); it != listing.end(); ++it)
    if (!oneOf(it.key(), kPathListKeys)) fail(it.key(), "unknown key (a list of paths takes " + listOf(kPathListKeys) + ")");
  const auto integer = [&](const char* k, long long def) {
    if (!listing.contains(k)) return def;
    std::string e;
    const ojson v = subst(listing[k], outer, e, budget);
    if (!e.empty()) fail(k, e);
    else if (!v.is_number_integer()) fail(k, "expected a whole number, found " + excerptJson(v));
    else return v.get<long long>();
    return def;
  };
  if (!listing.contains("count")) fail("count", "missing: how many paths the list has");
  const long long count = integer("count", 0);
  if (count < 0 || count > kMaxListed) fail("count", "expected a count from 0 to " + std::to_string(kMaxListed));
  const long long start = integer("start", 0);
  if (count > 0 && start > std::numeric_limits<long long>::max() - (count - 1))
    fail("start", "the last index would pass the largest 64-bit integer");
  const long long columns = integer("columns", 0);
  if (listing.contains("columns") && columns < 1) fail("columns", "expected 1 or more");
  std::string as = "i";
  if (listing.contains("as")) {
    if (listing["as"].is_string() && isIdent(listing["as"].get<std::string>())) as = listing["as"].get<std::string>();
    else fail("as", "expected a variable name like \"i\", found " + excerptJson(listing["as"]));
  }
  if (err.empty() && listed + count > kMaxListedPaths)
    fail("count", "the file's path lists would write out more than " + std::to_string(kMaxListedPaths) + " paths in all");
  const ojson& pattern = listing["paths"];
  if (!pattern.is_string()) fail("paths", "expected a path with placeholders like \"Pages/Page{i}\", found " + excerptJson(pattern));
  std::vector<std::pair<std::string, ojson>> lists;
  if (listing.contains("vars")) {
    const ojson& vars = listing["vars"];
    if (!vars.is_object()) fail("vars", "expected {\"name\": [one value per path], ...}, found " + excerptJson(vars));
    else
      for (auto it = vars.begin(); it != vars.end(); ++it) {
        std::string e;
        ojson v = subst(it.value(), outer, e, budget);
        if (!e.empty()) fail("vars." + it.key(), e);
        else if (!isIdent(it.key())) fail("vars." + it.key(), "not a variable name");
        else if (!v.is_array() || static_cast<long long>(v.size()) != count)
          fail("vars." + it.key(), "expected a list of " + std::to_string(count) + " values (one per path), found " + excerptJson(v));
        else lists.emplace_back(it.key(), std::move(v));
      }
  }
  if (!err.empty()) return listing;
  listed += count;
  ojson out = ojson::array();
  for (long long k = 0; k < count; ++k) {
    Scope s = outer;
    s[as] = shared(start + k);
    if (columns > 0) {
      s["col"] = shared(k % columns);
      s["row"] = shared(k / columns);
    }
    for (auto& [name, values] : lists) s[name] = shared(values[static_cast<size_t>(k)]);
    std::string e;
    const ojson path = substString(pattern.get<std::string>(), s, e, budget);
    if (!e.empty()) {
      fail("paths", e);
      return listing;
    }
    out.push_back(asText(path));
  }
  return out;
}

// Whether a property takes a list the shorthands may stand for: a list-typed field of a known
// class. Elsewhere an object with a "paths" key is just an object (an animator's states).
bool takesList(const std::string& type, const std::string& property) {
  const ClassInfo* info = registry().find(type);
  const FieldInfo* f = info ? info->field(property) : nullptr;
  return f && f->type == "list";
}

// ---- Pass 1: the expanded tree ---------------------------------------------------------------

struct Template {
  ojson params = ojson::object();
  ojson object;
  std::string file;  ///< display name of the file it came from
};

const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"prefab", "with", "overrides"};
const char* const kRepeatKeys[] = {"repeat", "as", "start", "columns", "step", "rowStep", "vars", "object"};
constexpr long long kMaxCopies = 10000;

class Expander {
 public:
  Expander(const Assets& assets, Errors& errors, std::string sceneFile)
      : assets_(assets), errors_(errors), sceneFile_(std::move(sceneFile)) {}

  /// Paths of objects that could not be made (already reported): a reference into one of them
  /// is not reported again.
  const std::set<std::string>& missing() const { return missing_; }

  void setLocalTemplates(const ojson& t) {
    for (auto it = t.begin(); it != t.end(); ++it) {
      Template tp;
      if (readTemplate(it.value(), sceneFile_, "templates." + it.key(), tp)) local_[it.key()] = std::move(tp);
      else broken_.insert(it.key());
    }
  }

  /// Expands one entry of a children (or objects) list: an object, a template instance or a
  /// generator. Appends what it makes to out.
  void entry(const ojson& entryJson, const Scope& scope, const std::string& file, const std::string& parent,
             const std::string& key, std::vector<Node>& out) {
    if (overBudget_ || budget_.left < 0) return;  // told once; the rest of the file would only repeat it
    if (!entryJson.is_object()) {
      errors_.add(file, parent, key, "expected an object like {\"name\": \"...\"}, found " + excerptJson(entryJson));
      return;
    }
    if (entryJson.contains("repeat")) return repeat(entryJson, scope, file, parent, key, out);
    Node n;
    if (entryJson.contains("prefab") ? instance(entryJson, scope, file, parent, key, n) : object(entryJson, scope, file, parent, key, n))
      out.push_back(std::move(n));
  }

 private:
  bool object(const ojson& entryJson, const Scope& scope, const std::string& file, const std::string& parent,
              const std::string& key, Node& n) {
    for (auto it = entryJson.begin(); it != entryJson.end(); ++it)
      if (!oneOf(it.key(), kObjectKeys))
        errors_.add(file, childPath(parent, nameHint(entryJson)), it.key(),
                    "unknown key (an object takes " + listOf(kObjectKeys) + "; a template instance also " +
                        listOf(kInstanceKeys) + ")");
    if (!entryJson.contains("name")) {
      errors_.add(file, parent, key + ".name", "missing: every object needs a name");
      return false;
    }
    // Counted before it is made: a generator inside a generator may ask for 10^8 objects.
    if (++objects_ > kMaxObjects) {
      errors_.add(file, parent, key, "the file expands to more than " + std::to_string(kMaxObjects) +
                                         " objects (generators and templates included)");
      overBudget_ = true;
      return false;
    }
    patch(n, entryJson, scope, file, parent);
    return true;
  }

  // Applies the object keys of entryJson onto n: values replace, components merge property by
  // property, children are appended. Used for plain objects, instance roots and overrides.
  void patch(Node& n, const ojson& entryJson, const Scope& scope, const std::string& file, const std::string& parent) {
    std::string err;
    const auto sub = [&](const ojson& v, const std::string& k) {
      err.clear();
      ojson r = subst(v, scope, err, budget_);
      if (!err.empty()) errors_.add(file, n.name.empty() ? parent : childPath(parent, n.name), k, err);
      return r;
    };
    if (entryJson.contains("name")) {
      const ojson v = sub(entryJson["name"], "name");
      std::string name = v.is_number() ? asText(v) : v.is_string() ? v.get<std::string>() : "";
      if (!v.is_string() && !v.is_number()) errors_.add(file, parent, "name", "expected a string, found " + excerptJson(v));
      else if (name.empty()) errors_.add(file, parent, "name", "an object's name cannot be empty");
      else if (name.find('/') != std::string::npos)
        errors_.add(file, parent, "name", "\"" + excerpt(name) + "\" contains '/', which separates names in paths");
      if (!name.empty()) n.name = name;
    }
    const std::string path = childPath(parent, n.name);
    if (entryJson.contains("tag")) {
      const ojson v = sub(entryJson["tag"], "tag");
      if (v.is_string() || v.is_number()) n.tag = asText(v);
      else errors_.add(file, path, "tag", "expected a string, found " + excerptJson(v));
    }
    if (entryJson.contains("active")) {
      if (entryJson["active"].is_boolean()) n.active = entryJson["active"].get<bool>();
      else errors_.add(file, path, "active", "expected true or false, found " + excerptJson(entryJson["active"]));
    }
    transform(entryJson, "position", 0, scope, file, path, n.position);
    transform(entryJson, "rotation", 0, scope, file, path, n.rotation);
    transform(entryJson, "scale", 1, scope, file, path, n.scale);
    if (entryJson.contains("components")) components(n, entryJson["components"], scope, file, path);
    if (entryJson.contains("children")) {
      const ojson& kids = entryJson["children"];
      if (!kids.is_array()) {
        errors_.add(file, path, "children", "expected a list of objects, found " + excerptJson(kids));
      } else if (depth_ >= kMaxObjectDepth) {
        if (!tooDeep_) errors_.add(file, path, "children", "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        tooDeep_ = true;
      } else {
        ++depth_;
        for (size_t i = 0; i < kids.size(); ++i)
          entry(kids[i], scope, file, path, "children[" + std::to_string(i) + "]", n.children);
        --depth_;
      }
    }
  }

  // position [x, y(, z)]; rotation z-degrees or [x, y, z]; scale s (uniform) or [x, y(, z)].
  void transform(const ojson& entryJson, const char* key, float defaultZ, const Scope& scope, const std::string& file,
                 const std::string& path, Vec3& out) {
    if (!entryJson.contains(key)) return;
    std::string err;
    const ojson v = subst(entryJson[key], scope, err, budget_);
    if (!err.empty()) return errors_.add(file, path, key, err);
    const bool single = std::string(key) == "rotation" || std::string(key) == "scale";
    // Transforms are floats: a larger number would become infinity and poison every child.
    const auto tooBig = [](const ojson& e) { return e.is_number() && !(std::fabs(e.get<double>()) <= FLT_MAX); };
    if (tooBig(v) || (v.is_array() && std::any_of(v.begin(), v.end(), tooBig)))
      return errors_.add(file, path, key, "numbers here go up to +-3.4e38 (a float), found " + excerptJson(v));
    if (v.is_number() && single) {
      const float f = v.get<float>();
      out = std::string(key) == "rotation" ? Vec3{0, 0, f} : Vec3{f, f, f};
      return;
    }
    const bool ok = v.is_array() && v.size() >= 2 && v.size() <= 3 &&
                    std::all_of(v.begin(), v.end(), [](const ojson& e) { return e.is_number(); });
    if (!ok) {
      const std::string want = std::string(key) == "rotation" ? "degrees about z, or [x, y, z]"
                               : std::string(key) == "scale"  ? "a number or [x, y] or [x, y, z]"
                                                              : "[x, y] or [x, y, z]";
      return errors_.add(file, path, key, "expected " + want + ", found " + excerptJson(v));
    }
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : defaultZ};
  }

  void components(Node& n, const ojson& comps, const Scope& scope, const std::string& file, const std::string& path) {
    if (!comps.is_object()) {
      errors_.add(file, path, "components", "expected {\"Type\": {properties}, ...}, found " + excerptJson(comps));
      return;
    }
    for (auto it = comps.begin(); it != comps.end(); ++it) {
      const std::string& key = it.key();
      const std::string type = key.substr(0, key.find('#'));
      if (!it.value().is_object()) {
        errors_.add(file, path, key, "expected {properties} (use {} for none), found " + excerptJson(it.value()));
        continue;
      }
      auto c = std::find_if(n.comps.begin(), n.comps.end(), [&](const Comp& x) { return x.key == key; });
      if (c == n.comps.end()) {
        if ((type == "BoxArea" || type == "CircleArea") && ++areas_ > kMaxAreas) {
          errors_.add(file, path, key, "the file expands to more than " + std::to_string(kMaxAreas) +
                                           " trigger areas (BoxArea, CircleArea; generators and templates included)");
          overBudget_ = true;
          return;
        }
        n.comps.push_back({key, type, {}, file});
        c = n.comps.end() - 1;
      }
      // Where each property already is, so merging many onto many is not quadratic.
      std::unordered_map<std::string, size_t> at;
      for (size_t k = 0; k < c->props.size(); ++k) at.emplace(c->props[k].name, k);
      for (auto p = it.value().begin(); p != it.value().end(); ++p) {
        std::string err;
        const bool paths = p.value().is_object() && p.value().contains("paths") && takesList(type, p.key());
        ojson v = paths ? pathList(p.value(), scope, listed_, err, budget_) : subst(p.value(), scope, err, budget_);
        if (!err.empty()) {
          std::string k = key + "." + p.key();
          splitSubKey(k, err);
          errors_.add(file, path, k, err);
          continue;
        }
        if (auto old = at.find(p.key()); old != at.end()) {
          c->props[old->second] = {p.key(), std::move(v), file};
        } else {
          at.emplace(p.key(), c->props.size());
          c->props.push_back({p.key(), std::move(v), file});
        }
      }
    }
  }

  void repeat(const ojson& entryJson, const Scope& scope, const std::string& file, const std::string& parent,
              const std::string& key, std::vector<Node>& out) {
    const std::string at = key + "(repeat)";
    bool ok = true;
    const auto bad = [&](const std::string& k, const std::string& m) {
      errors_.add(file, parent, at + "." + k, m);
      ok = false;
    };
    for (auto it = entryJson.begin(); it != entryJson.end(); ++it)
      if (!oneOf(it.key(), kRepeatKeys)) bad(it.key(), "unknown key (a generator takes " + listOf(kRepeatKeys) + ")");
    const auto integer = [&](const char* k, long long def) -> long long {
      if (!entryJson.contains(k)) return def;
      std::string e;
      const ojson v = subst(entryJson[k], scope, e, budget_);
      if (!e.empty()) { bad(k, e); return def; }
      if (!v.is_number_integer()) { bad(k, "expected a whole number, found " + excerptJson(v)); return def; }
      return v.get<long long>();
    };
    const long long count = integer("repeat", 0);
    if (ok && (count < 0 || count > kMaxCopies)) bad("repeat", "expected a count from 0 to " + std::to_string(kMaxCopies));
    const long long start = integer("start", 0);
    if (ok && count > 0 && start > std::numeric_limits<long long>::max() - (count - 1))
      bad("start", "the last copy's index would pass the largest 64-bit integer");
    const long long columns = integer("columns", 0);
    if (entryJson.contains("columns") && columns < 1) bad("columns", "expected 1 or more");
    std::string as = "i";
    if (entryJson.contains("as")) {
      if (entryJson["as"].is_string() && isIdent(entryJson["as"].get<std::string>())) as = entryJson["as"].get<std::string>();
      else bad("as", "expected a variable name like \"i\", found " + excerptJson(entryJson["as"]));
    }
    const auto vector = [&](const char* k) {
      Vec3 v;
      if (!entryJson.contains(k)) return v;
      std::string e;
      const ojson j = subst(entryJson[k], scope, e, budget_);
      const bool fits = j.is_array() && j.size() >= 2 && j.size() <= 3 && std::all_of(j.begin(), j.end(), [](const ojson& x) {
                          return x.is_number() && std::fabs(x.get<double>()) <= FLT_MAX;
                        });
      if (!e.empty()) bad(k, e);
      else if (!fits) bad(k, "expected [x, y] or [x, y, z], found " + excerptJson(j));
      else v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0};
      return v;
    };
    const Vec3 step = vector("step"), rowStep = vector("rowStep");
    std::vector<std::pair<std::string, ojson>> lists;
    if (entryJson.contains("vars")) {
      const ojson& vars = entryJson["vars"];
      if (!vars.is_object()) bad("vars", "expected {\"name\": [one value per copy], ...}, found " + excerptJson(vars));
      else
        for (auto it = vars.begin(); it != vars.end(); ++it) {
          std::string e;
          ojson v = subst(it.value(), scope, e, budget_);
          if (!e.empty()) bad("vars." + it.key(), e);
          else if (!isIdent(it.key())) bad("vars." + it.key(), "not a variable name");
          else if (!v.is_array() || static_cast<long long>(v.size()) != count)
            bad("vars." + it.key(), "expected a list of " + std::to_string(count) + " values (one per copy), found " + excerptJson(v));
          else lists.emplace_back(it.key(), std::move(v));
        }
    }
    if (!entryJson.contains("object")) bad("object", "missing: the object to repeat");
    if (!ok) return;
    for (long long k = 0; k < count && !overBudget_; ++k) {
      Scope s = scope;
      s[as] = shared(start + k);
      const long long col = columns > 0 ? k % columns : k, row = columns > 0 ? k / columns : 0;
      if (columns > 0) {
        s["col"] = shared(col);
        s["row"] = shared(row);
      }
      for (auto& [name, values] : lists) s[name] = shared(values[static_cast<size_t>(k)]);
      const size_t first = out.size();
      entry(entryJson["object"], s, file, parent, at + ".object", out);
      const Vec3 offset = step * static_cast<float>(col) + rowStep * static_cast<float>(row);
      for (size_t i = first; i < out.size(); ++i) out[i].position += offset;
    }
  }

  bool readTemplate(const ojson& t, const std::string& file, const std::string& key, Template& out) {
    out.file = file;
    if (!t.is_object() || !t.contains("object")) {
      errors_.add(file, "", key, "expected a template like {\"params\": {...}, \"object\": {...}}");
      return false;
    }
    bool ok = true;
    for (auto it = t.begin(); it != t.end(); ++it)
      if (it.key() != "params" && it.key() != "object") {
        errors_.add(file, "", (key.empty() ? "" : key + ".") + it.key(), "unknown key (a template takes params, object)");
        ok = false;
      }
    if (t.contains("params")) {
      if (!t["params"].is_object()) {
        errors_.add(file, "", (key.empty() ? "" : key + ".") + "params", "expected {\"name\": default value, ...}");
        ok = false;
      } else {
        out.params = t["params"];
        for (auto it = out.params.begin(); it != out.params.end(); ++it)
          if (!isIdent(it.key())) {
            errors_.add(file, "", (key.empty() ? "" : key + ".") + "params." + it.key(), "not a variable name");
            ok = false;
          }
      }
    }
    if (!t["object"].is_object() || t["object"].contains("repeat")) {
      errors_.add(file, "", (key.empty() ? "" : key + ".") + "object", "expected one object (not a generator)");
      ok = false;
    }
    out.object = t["object"];
    return ok;
  }

  const Template* findTemplate(const std::string& name, const std::string& file, const std::string& path,
                               const std::string& key) {
    if (broken_.count(name)) return nullptr;  // already reported
    // A prefab file sees only prefab files: its meaning cannot depend on the scene using it.
    if (auto it = local_.find(name); it != local_.end() && file == sceneFile_) return &it->second;
    if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    const fs::path f = assets_.find("prefabs/" + name + ".json");
    if (name.empty() || name.find('/') != std::string::npos || f.empty()) {
      errors_.add(file, path, key, "no template \"" + excerpt(name) + "\" (neither in this file's templates nor prefabs/" + excerpt(name) + ".json)");
      return nullptr;
    }
    ojson j;
    Template t;
    const std::string display = displayName(assets_, f);
    if (!readJson(f, display, j, errors_) || !readTemplate(j, display, "", t)) {
      broken_.insert(name);
      return nullptr;
    }
    return &(loaded_[name] = std::move(t));
  }

  std::string nameHint(const ojson& entryJson) {
    return entryJson.contains("name") && entryJson["name"].is_string() ? entryJson["name"].get<std::string>() : "?";
  }

  bool instance(const ojson& entryJson, const Scope& scope, const std::string& file, const std::string& parent,
                const std::string& /*key*/, Node& n) {
    std::string err;
    const ojson pv = subst(entryJson["prefab"], scope, err, budget_);
    if (!err.empty() || !pv.is_string()) {
      errors_.add(file, childPath(parent, nameHint(entryJson)), "prefab", err.empty() ? "expected a template name, found " + excerptJson(pv) : err);
      return false;
    }
    const std::string name = pv.get<std::string>();
    // Unnamed, the instance takes its template's name; until that is known, say which template.
    std::string at = childPath(parent, entryJson.contains("name") ? nameHint(entryJson) : "(" + name + ")");
    for (auto it = entryJson.begin(); it != entryJson.end(); ++it)
      if (!oneOf(it.key(), kObjectKeys) && !oneOf(it.key(), kInstanceKeys))
        errors_.add(file, at, it.key(), "unknown key (a template instance takes " + listOf(kInstanceKeys) + ", " + listOf(kObjectKeys) + ")");
    if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
      errors_.add(file, at, "prefab", "template \"" + excerpt(name) + "\" contains itself");
      return false;
    }
    if (stack_.size() >= kMaxTemplateDepth) {
      errors_.add(file, at, "prefab", "templates placed inside one another more than " + std::to_string(kMaxTemplateDepth) + " deep");
      missing_.insert(at);
      return false;
    }
    const Template* t = findTemplate(name, file, at, "prefab");
    if (!t) {
      missing_.insert(at);
      return false;
    }
    if (!entryJson.contains("name")) at = childPath(parent, nameHint(t->object));

    // The template sees only its own parameters: what it means cannot depend on where it is used.
    Scope inner;
    bool ok = true;
    for (auto it = t->params.begin(); it != t->params.end(); ++it) inner[it.key()] = shared(it.value());
    if (entryJson.contains("with")) {
      const ojson& with = entryJson["with"];
      if (!with.is_object()) {
        errors_.add(file, at, "with", "expected {\"param\": value, ...}, found " + excerptJson(with));
        ok = false;
      } else {
        for (auto it = with.begin(); it != with.end(); ++it) {
          if (!t->params.contains(it.key())) {
            std::string known;
            for (auto p = t->params.begin(); p != t->params.end(); ++p) known += (known.empty() ? "" : ", ") + p.key();
            errors_.add(file, at, "with." + it.key(), "template \"" + name + "\" has no parameter \"" + it.key() +
                                                          "\" (it has: " + (known.empty() ? "none" : known) + ")");
            ok = false;
            continue;
          }
          std::string e;
          inner[it.key()] = shared(subst(it.value(), scope, e, budget_));
          if (!e.empty()) {
            errors_.add(file, at, "with." + it.key(), e);
            ok = false;
          }
        }
      }
    }
    for (auto& [k, v] : inner)
      if (v->is_null()) {
        errors_.add(file, at, "with." + k, "template \"" + name + "\" needs this parameter");
        ok = false;
      }
    if (!ok) {
      missing_.insert(at);
      return false;
    }

    const std::string tfile = t->file == sceneFile_ ? file : t->file + " (used in " + file + ")";
    // Named here, the root carries that name from the start, so messages about the template's
    // objects give the paths the scene will have.
    ojson root = t->object;
    if (entryJson.contains("name")) {
      std::string e;
      const ojson given = subst(entryJson["name"], scope, e, budget_);
      if (e.empty() && (given.is_string() || given.is_number())) root["name"] = asText(given);
    }
    std::vector<Node> made;
    stack_.push_back(name);
    entry(root, inner, tfile, parent, "prefab " + name, made);
    stack_.pop_back();
    if (made.size() != 1) {
      missing_.insert(at);
      return false;
    }
    n = std::move(made.front());
    n.templateRoot = true;

    // Instance keys: the root's own keys first, then the overrides of its descendants.
    patch(n, entryJson, scope, file, parent);
    if (entryJson.contains("overrides")) {
      const ojson& ov = entryJson["overrides"];
      if (!ov.is_object()) {
        errors_.add(file, childPath(parent, n.name), "overrides", "expected {\"child/path\": {keys}, ...}, found " + excerptJson(ov));
        return true;
      }
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        std::string e;
        const std::string rel = asText(substString(it.key(), scope, e, budget_));
        const std::string okey = "overrides." + it.key();
        if (!e.empty()) { errors_.add(file, childPath(parent, n.name), okey, e); continue; }
        std::string tparent;
        Node* target = descendant(n, rel, childPath(parent, n.name), tparent);
        if (target == &n) tparent = parent;
        if (!target) {
          errors_.add(file, childPath(parent, n.name), okey, "template \"" + excerpt(name) + "\" has no object \"" + excerpt(rel) + "\"");
          continue;
        }
        if (!it.value().is_object()) {
          errors_.add(file, childPath(parent, n.name), okey, "expected {keys of an object}, found " + excerptJson(it.value()));
          continue;
        }
        bool keysOk = true;
        for (auto k = it.value().begin(); k != it.value().end(); ++k)
          if (!oneOf(k.key(), kObjectKeys)) {
            errors_.add(file, childPath(parent, n.name), okey + "." + k.key(), "unknown key (an override takes " + listOf(kObjectKeys) + ")");
            keysOk = false;
          }
        if (!keysOk) continue;
        patch(*target, it.value(), scope, file, tparent);
      }
    }
    return true;
  }

  // The node at a child path below n ("" or "." is n itself); parentPath gets its parent's path.
  static Node* descendant(Node& n, const std::string& rel, const std::string& rootPath, std::string& parentPath) {
    Node* cur = &n;
    std::string path = rootPath;
    parentPath = rootPath;
    size_t b = 0;
    while (cur && b <= rel.size()) {
      size_t e = rel.find('/', b);
      if (e == std::string::npos) e = rel.size();
      const std::string seg = rel.substr(b, e - b);
      if (!seg.empty() && seg != ".") {
        auto it = std::find_if(cur->children.begin(), cur->children.end(), [&](const Node& c) { return c.name == seg; });
        cur = it == cur->children.end() ? nullptr : &*it;
        parentPath = path;
        path = childPath(path, seg);
      }
      b = e + 1;
    }
    return cur;
  }

  const Assets& assets_;
  Errors& errors_;
  std::string sceneFile_;
  std::map<std::string, Template> local_, loaded_;
  std::set<std::string> broken_;
  std::vector<std::string> stack_;
  std::set<std::string> missing_;
  long long objects_ = 0;     ///< objects made so far, against kMaxObjects
  long long listed_ = 0;      ///< paths the list shorthands wrote out, against kMaxListedPaths
  Budget budget_;             ///< bytes of values still to be had, against kMaxExpandedBytes
  long long areas_ = 0;       ///< trigger areas made so far, against kMaxAreas
  bool overBudget_ = false;
  size_t depth_ = 0;          ///< objects around the one being expanded
  bool tooDeep_ = false;
};

}  // namespace

void expandScene(const Assets& assets, const ojson& doc, const std::string& display, Errors& errors, ExpandedScene& out) {
  Expander expander(assets, errors, display);
  if (doc.contains("templates")) {
    if (doc["templates"].is_object()) expander.setLocalTemplates(doc["templates"]);
    else errors.add(display, "", "templates", "expected {\"Name\": {\"params\": {...}, \"object\": {...}}, ...}");
  }
    const ojson& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    expander.entry(objects[i], {}, display, "", "objects[" + std::to_string(i) + "]", out.nodes);

  out.missing = expander.missing();
}

}  // namespace platform::sceneio
