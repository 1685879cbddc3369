/*
 * Describes classes at run time: a table of classes with their fields and operations, the current
 * behaviour under each class name, interned names, call arguments, and the readers that turn JSON
 * into typed field values. A class is added to the registry before bindClass() can attach its
 * description to a behaviour by C++ type. The JSON readers check the shape first, throw FieldError
 * with the offending text when it is wrong, and ask the resolver for sprites, sounds and objects.
 * The tables are function-local statics shared by the whole program; only the name table has a
 * lock.
 */
#include "platform/registry.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

// Equal texts end up pointing at one stored string. An empty text is never stored, and str() gives
// "" for it.
Name::Name(std::string_view s) {
  if (s.empty()) return;
  // Names come from code and scene files: a small, fixed set, so the table never shrinks.
  static std::mutex lock;
  // Allocated and never deleted, so names held by other static objects can still be read while the
  // program exits.
  static std::unordered_set<std::string, std::hash<std::string>, std::equal_to<>>* table =
      new std::unordered_set<std::string, std::hash<std::string>, std::equal_to<>>;
  std::lock_guard<std::mutex> guard(lock);
  auto it = table->find(std::string(s));
  if (it == table->end()) it = table->emplace(s).first;
  // The address of an unordered_set element survives a rehash, so this pointer stays good as the
  // table grows.
  p_ = &*it;
}

const std::string& Name::str() const {
  static const std::string empty;
  return p_ ? *p_ : empty;
}

// The kind is the variant's index, so the order of the alternatives in Arg::value must match the
// cases in operator Arg below. A string is interned, which keeps each different text for the rest
// of the run.
CallArg::CallArg(const Arg& a) : kind_(static_cast<uint8_t>(a.value.index())) {
  if (const int* i = std::get_if<int>(&a.value)) i_ = *i;
  if (const float* f = std::get_if<float>(&a.value)) f_ = *f;
  if (const std::string* t = std::get_if<std::string>(&a.value)) s_ = Name(*t);
}

CallArg::operator Arg() const {
  switch (kind_) {
    case 1: return Arg(i_);
    case 2: return Arg(f_);
    case 3: return Arg(s_.str());
    default: return Arg();
  }
}

// A float is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
int Arg::asInt() const {
  if (auto* i = std::get_if<int>(&value)) return *i;
  if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
  fault("expected an integer argument");
}
// An int beyond 24 bits may round: 16777217 becomes 16777216.
float Arg::asFloat() const {
  if (auto* f = std::get_if<float>(&value)) return *f;
  if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  fault("expected a number argument");
}
// Numbers are not turned into text; an int here is a fault.
std::string Arg::asString() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  fault("expected a string argument");
}

const FieldInfo* ClassInfo::field(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const OpInfo* ClassInfo::op(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}
// Empty member names are skipped, otherwise an empty key would match the first operation that has
// none.
const OpInfo* ClassInfo::opByMember(std::string_view key) const {
  for (auto& o : ops)
    if ((!o.member.empty() && o.member == key) || (!o.classMember.empty() && o.classMember == key)) return &o;
  return nullptr;
}

// Checks required references only: a field with no stage counts every time, one with a stage only
// if that stage is in the list. An empty "door" needed by stage "intro" gives: stage "intro" needs
// door: empty reference.
std::vector<std::string> emptyStageFields(const ClassInfo& info, const Component& c, const std::vector<std::string>& stages) {
  std::vector<std::string> out;
  for (const FieldInfo& f : info.fields) {
    if (!f.reference || !f.unset || f.optional) continue;
    if (!f.stage.empty() && std::find(stages.begin(), stages.end(), f.stage) == stages.end()) continue;
    for (const std::string& at : f.unset(c))
      out.push_back((f.stage.empty() ? "" : "stage \"" + f.stage + "\" needs ") + at + ": empty reference");
  }
  return out;
}

// Each stage once, in the order the fields first mention it.
std::vector<std::string> stagesOf(const ClassInfo& info) {
  std::vector<std::string> out;
  for (const FieldInfo& f : info.fields)
    if (!f.stage.empty() && std::find(out.begin(), out.end(), f.stage) == out.end()) out.push_back(f.stage);
  return out;
}

// Adding the same class again returns the entry already there and drops the new info. Two entries
// without a type count as the same class; one with and one without do not.
ClassInfo& Registry::add(ClassInfo info) {
  if (const ClassInfo* c = find(info.name)) {
    const bool same = c->type == info.type || (c->type && info.type && *c->type == *info.type);
    if (!same) throw std::logic_error("class \"" + info.name + "\" is registered twice, for two different classes");
    return const_cast<ClassInfo&>(*c);
  }
  // Each entry has its own allocation, so references returned here and pointers held by behaviours
  // survive the growth of the vector.
  classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
  return *classes_.back();
}

// Throws std::bad_cast if the component is not a Behaviour. One that already has its class info
// keeps it.
void bindClass(Component& c, const std::type_info& type) {
  auto& b = dynamic_cast<Behaviour&>(c);
  if (b.classInfo()) return;
  const ClassInfo* info = registry().find(type);
  if (!info) {
    int status = 0;
    // The demangled text is malloc'ed, so it is copied into a string and then freed; if demangling
    // fails, the raw type name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    fault("addComponent: behaviour class " + name + " is not registered");
  }
  b.setClassInfo(info);
}

// Entries without a type are passed over; they can be found by name only.
const ClassInfo* Registry::find(const std::type_info& type) const {
  for (auto& c : classes_)
    if (c->type && *c->type == type) return c.get();
  return nullptr;
}

const ClassInfo* Registry::find(const std::string& name) const {
  for (auto& c : classes_)
    if (c->name == name) return c.get();
  return nullptr;
}

// Built on first use, so static initialisers in other files can register classes in any order.
Registry& registry() {
  static Registry r;
  return r;
}

namespace {
std::vector<std::pair<std::string, Ref<Behaviour>>>& instances() {
  static std::vector<std::pair<std::string, Ref<Behaviour>>> v;
  return v;
}
}  // namespace

// One behaviour per class name: a later call replaces the earlier one.
void setInstance(const std::string& className, Behaviour& b) {
  for (auto& [n, r] : instances())
    if (n == className) { r = &b; return; }
  instances().emplace_back(className, &b);
}

Behaviour* findInstance(const std::string& className) {
  for (auto& [n, r] : instances())
    if (n == className) return r.get();
  return nullptr;
}

namespace detail {
bool jsonIsArray(const json& j) { return j.is_array(); }
size_t jsonSize(const json& j) { return j.size(); }
// at() throws on an index past the end, where operator[] on a const array would be undefined.
const json& jsonAt(const json& j, size_t i) { return j.at(i); }
}  // namespace detail

namespace {
float number(const json& j) {
  // Integers pass too: 3 reads as 3.0f.
  if (!j.is_number()) throw FieldError("expected a number, found " + j.dump());
  // A larger one would become infinity (a float's range ends at 3.4e38).
  if (!(std::fabs(j.get<double>()) <= FLT_MAX)) throw FieldError("numbers here go up to +-3.4e38 (a float), found " + j.dump());
  return j.get<float>();
}
// Vectors are written [x, y] or [x, y, z] (z defaults to 0).
Vec3 vec(const json& j, size_t minN) {
  if (!j.is_array() || j.size() < minN || j.size() > 3) throw FieldError("expected a vector like [x, y, z], found " + j.dump());
  Vec3 v;
  v.x = number(j[0]);
  v.y = number(j[1]);
  if (j.size() > 2) v.z = number(j[2]);
  return v;
}
}  // namespace

// Only JSON integers pass, so 3.0 is refused. Unsigned values are compared as unsigned:
// 18446744073709551615 read as a signed 64-bit number would be -1 and seem to fit.
void FieldCodec<int>::read(const json& j, FieldResolver&, int& out) {
  if (!j.is_number_integer()) throw FieldError("expected an integer, found " + j.dump());
  // A larger number would be cut to its low bits without a word.
  const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                           : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
  if (!fits) throw FieldError("expected an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ", found " + j.dump());
  out = static_cast<int>(j.get<std::int64_t>());
}
void FieldCodec<float>::read(const json& j, FieldResolver&, float& out) { out = number(j); }
void FieldCodec<bool>::read(const json& j, FieldResolver&, bool& out) {
  if (!j.is_boolean()) throw FieldError("expected true or false, found " + j.dump());
  out = j.get<bool>();
}
void FieldCodec<std::string>::read(const json& j, FieldResolver&, std::string& out) {
  if (!j.is_string()) throw FieldError("expected a string, found " + j.dump());
  out = j.get<std::string>();
}
// A third number is checked but dropped: [1, 2, 3] gives (1, 2).
void FieldCodec<Vec2>::read(const json& j, FieldResolver&, Vec2& out) {
  const Vec3 v = vec(j, 2);
  out = {v.x, v.y};
}
void FieldCodec<Vec3>::read(const json& j, FieldResolver&, Vec3& out) { out = vec(j, 2); }
void FieldCodec<Color>::read(const json& j, FieldResolver&, Color& out) {
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels in 0..1.
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // With the length and every digit checked here, the std::stoi below cannot throw or stop
    // early.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) throw FieldError("expected a colour like \"#ffccdd\", found " + j.dump());
    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
    const auto ch = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
    out = {ch(1), ch(3), ch(5), s.size() == 9 ? ch(7) : 1.0f};
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) throw FieldError("expected a colour like \"#ffccdd\" or [r, g, b, a], found " + j.dump());
  out = {number(j[0]), number(j[1]), number(j[2]), j.size() > 3 ? number(j[3]) : 1.0f};
}
void FieldCodec<Sprite>::read(const json& j, FieldResolver& r, Sprite& out) {
  if (j.is_null()) { out = {}; return; }
  if (!j.is_string()) throw FieldError("expected a sprite name, found " + j.dump());
  out = r.sprite(j.get<std::string>());
}
void FieldCodec<SoundClip>::read(const json& j, FieldResolver& r, SoundClip& out) {
  if (j.is_null()) { out = {}; return; }
  if (!j.is_string()) throw FieldError("expected a sound name, found " + j.dump());
  out = r.sound(j.get<std::string>());
}
void FieldCodec<EaseType>::read(const json& j, FieldResolver&, EaseType& out) {
  if (j.is_string() && easeFromName(j.get<std::string>(), out)) return;
  // The bounds are tested in 64 bits before the value is narrowed: 4294967296 would otherwise be
  // cut to 0 and taken as a valid number. easeFromInt() then decides within them.
  if (j.is_number_integer() && j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < 1000 && easeFromInt(j.get<int>(), out)) return;
  throw FieldError("expected an ease type name or number 0..32, found " + j.dump());
}
void FieldCodec<LoopType>::read(const json& j, FieldResolver&, LoopType& out) {
  if (j.is_string() && loopFromName(j.get<std::string>(), out)) return;
  if (j.is_number_integer() && j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < 1000 && loopFromInt(j.get<int>(), out)) return;
  throw FieldError("expected \"none\", \"loop\" or \"pingPong\", found " + j.dump());
}
void FieldCodec<Ref<GameObject>>::read(const json& j, FieldResolver& r, Ref<GameObject>& out) {
  if (j.is_null()) { out = nullptr; return; }
  if (!j.is_string()) throw FieldError("expected an object path, found " + j.dump());
  // The resolver returns a reference, so only a JSON null clears the field.
  out = &r.object(j.get<std::string>());
}

}  // namespace platform
