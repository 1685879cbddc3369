#pragma once
// The class registry: every behaviour class (and every component type) describes itself once,
// next to the class, with its fields (so scene files can fill them) and its named operations
// (so buttons, tween callbacks, delayed calls and start-by-name can reach them).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/easing.h"
#include "platform/sequence.h"

namespace platform {

/// The optional argument of a named call: nothing, an integer, a number or a string.
struct Arg {
  std::variant<std::monostate, int, float, std::string> value;
  Arg() = default;
  Arg(int v) : value(v) {}
  Arg(float v) : value(v) {}
  Arg(std::string v) : value(std::move(v)) {}
  Arg(const char* v) : value(std::string(v)) {}
  bool none() const { return value.index() == 0; }
  int asInt() const;            ///< ints as they are, floats truncated; other kinds fault
  float asFloat() const;        ///< numbers; other kinds fault
  std::string asString() const; ///< strings; other kinds fault
  friend bool operator==(const Arg& a, const Arg& b) = default;
};

/// An interned name: a pointer into a process-wide table that only grows, so a Name copies and
/// compares as a pointer and whatever holds it stays trivially destructible (tween settings
/// must: see TweenSetup).
class Name {
 public:
  Name() = default;
  Name(std::string_view s);  // NOLINT: implicit, a name is written as a string
  Name(const std::string& s) : Name(std::string_view(s)) {}
  Name(const char* s) : Name(std::string_view(s)) {}
  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT
  bool empty() const { return p_ == nullptr; }
  friend bool operator==(Name a, Name b) { return a.p_ == b.p_; }

 private:
  const std::string* p_ = nullptr;  ///< null for the empty name
};

/// An Arg in a trivially destructible form (strings interned), for calls stored in settings.
class CallArg {
 public:
  CallArg() = default;
  CallArg(const Arg& a);  // NOLINT: implicit, the stored form of an Arg
  CallArg(int v) : CallArg(Arg(v)) {}
  CallArg(float v) : CallArg(Arg(v)) {}
  operator Arg() const;  // NOLINT
  friend bool operator==(const CallArg&, const CallArg&) = default;

 private:
  uint8_t kind_ = 0;  ///< the Arg variant's index
  int i_ = 0;
  float f_ = 0;
  Name s_;
};

/// What a named operation takes.
enum class ArgKind { none, integer, number, text };

/// Looks up sprites, sounds and objects while a scene file's values are assigned.
class FieldResolver {
 public:
  virtual ~FieldResolver() = default;
  /// The object at a path, resolved from the scene's roots (faults with a clear message if none).
  virtual GameObject& object(const std::string& path) = 0;
  virtual Sprite sprite(const std::string& name) = 0;
  virtual SoundClip sound(const std::string& name) = 0;
};

/// Thrown while assigning a field from scene data; the loader adds the file, path and key.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& m) : std::runtime_error(m) {}
};

struct FieldInfo {
  std::string name;
  std::string type;  ///< for messages and docs: "float", "vector", "object", "list of sprite"...
  std::function<void(Component&, const nlohmann::json&, FieldResolver&)> assign;
  bool reference = false;  ///< an object or component reference, or a list of them
  /// For reference fields: the name of the field of c that holds the handle at `handle`
  /// ("towel", "btns[3]"), or empty when none does. Used to name a missing reference.
  std::function<std::string(const Component& c, const void* handle)> locate;
  /// For reference fields: the entries of c's field that are empty ("towel", "btns[3]"); an
  /// empty list itself is not reported. Used by the scene lint.
  std::function<std::vector<std::string>(const Component& c)> unset;
  /// The stage of the class the field belongs to ("" for every scene that uses the class); a
  /// scene says which stages it uses, and the class's check asks it to fill theirs.
  std::string stage;
  /// May stay empty in any scene (a registry a scene fills with what it has, or kept for the
  /// scene's sake and never read); the reason is written where the class describes itself.
  bool optional = false;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  bool sequence = false;  ///< true: starting it starts a timed sequence under its name
  std::function<void(Behaviour&, const Arg&)> call;
  std::string member;     ///< memberKey() of the member function, to find it by member pointer
  /// memberKey() of the same member as a member of the registered class itself: a member of a
  /// base part given as &Class::member converted to the class's own member type (route tables).
  std::string classMember;
};

struct ClassInfo {
  std::string name;
  const std::type_info* type = nullptr;  ///< the C++ class, for behaviours
  bool behaviour = true;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  /// Run by the scene loader once a scene's values are assigned, before anything starts: every
  /// problem added is a load error at the component (a tool no row knows, an empty field a
  /// stage needs). `roots` are the scene's top-level objects.
  std::function<void(const Component& c, const std::vector<std::unique_ptr<GameObject>>& roots,
                     std::vector<std::string>& problems)>
      check;
  const FieldInfo* field(const std::string& n) const;
  const OpInfo* op(const std::string& n) const;
  const OpInfo* opByMember(std::string_view key) const;
};

class Registry {
 public:
  /// Adds a class. The same class again under its name returns the first entry; another class
  /// under a name already taken is an error (std::logic_error), found as the game starts.
  ClassInfo& add(ClassInfo info);
  const ClassInfo* find(const std::string& name) const;
  const ClassInfo* find(const std::type_info& type) const;
  const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes_; }

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
};

/// The process-wide registry (engine components and game classes).
Registry& registry();

// Reading field values from scene data. Specialised per field type in registry.cpp.
template <class T>
struct FieldCodec;

#define FL_CODEC(T, NAME)                                                  \
  template <>                                                              \
  struct FieldCodec<T> {                                                   \
    static constexpr const char* name = NAME;                              \
    static void read(const nlohmann::json& j, FieldResolver& r, T& out);   \
  };
FL_CODEC(int, "integer")
FL_CODEC(float, "number")
FL_CODEC(bool, "boolean")
FL_CODEC(std::string, "string")
FL_CODEC(Vec2, "vector2")
FL_CODEC(Vec3, "vector")
FL_CODEC(Color, "colour")
FL_CODEC(Sprite, "sprite")
FL_CODEC(SoundClip, "sound")
FL_CODEC(EaseType, "ease type")
FL_CODEC(LoopType, "loop type")
#undef FL_CODEC

/// Object references by path.
template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr const char* name = "object";
  static void read(const nlohmann::json& j, FieldResolver& r, Ref<GameObject>& out);
};
/// Component references: the component of that type on the object at the path.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* name = "component";
  static void read(const nlohmann::json& j, FieldResolver& r, Ref<T>& out) {
    Ref<GameObject> o;
    FieldCodec<Ref<GameObject>>::read(j, r, o);
    if (!o) { out = nullptr; return; }
    T* c = o->getComponent<T>();
    if (!c) throw FieldError("object \"" + o->path() + "\" has no component of the needed type");
    out = c;
  }
};
/// Lists of any readable type.
template <class T>
struct FieldCodec<List<T>> {
  static constexpr const char* name = "list";
  static void read(const nlohmann::json& j, FieldResolver& r, List<T>& out);
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* name = "list";
  static void read(const nlohmann::json& j, FieldResolver& r, std::vector<T>& out);
};

/// Which field types hold references, and where a given handle sits in one.
template <class F>
struct FieldRefs {
  static constexpr bool reference = false;
  static std::string locate(const F&, const void*) { return {}; }
  static void unset(const F&, const std::string&, std::vector<std::string>&) {}
};
template <class T>
struct FieldRefs<Ref<T>> {
  static constexpr bool reference = true;
  static std::string locate(const Ref<T>& f, const void* h) { return h == &f ? "." : std::string(); }
  static void unset(const Ref<T>& f, const std::string& at, std::vector<std::string>& out) {
    if (f.empty()) out.push_back(at);
  }
};
template <class T>
struct FieldRefs<std::vector<T>> {
  static constexpr bool reference = FieldRefs<T>::reference;
  static std::string locate(const std::vector<T>& v, const void* h) {
    if constexpr (FieldRefs<T>::reference) {
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string inner = FieldRefs<T>::locate(v[i], h);
        if (!inner.empty()) return "[" + std::to_string(i) + "]" + (inner == "." ? "" : inner);
      }
    }
    return {};
  }
  static void unset(const std::vector<T>& v, const std::string& at, std::vector<std::string>& out) {
    for (size_t i = 0; i < v.size(); ++i) FieldRefs<T>::unset(v[i], at + "[" + std::to_string(i) + "]", out);
  }
};
template <class T>
struct FieldRefs<List<T>> : FieldRefs<std::vector<T>> {
  static std::string locate(const List<T>& l, const void* h) {
    return FieldRefs<std::vector<T>>::locate(const_cast<List<T>&>(l).vec(), h);
  }
  static void unset(const List<T>& l, const std::string& at, std::vector<std::string>& out) {
    FieldRefs<std::vector<T>>::unset(const_cast<List<T>&>(l).vec(), at, out);
  }
};

namespace detail {
bool jsonIsArray(const nlohmann::json& j);
size_t jsonSize(const nlohmann::json& j);
const nlohmann::json& jsonAt(const nlohmann::json& j, size_t i);
}  // namespace detail

template <class T>
void FieldCodec<std::vector<T>>::read(const nlohmann::json& j, FieldResolver& r, std::vector<T>& out) {
  if (!detail::jsonIsArray(j)) throw FieldError("expected a list");
  out.clear();
  for (size_t i = 0; i < detail::jsonSize(j); ++i) {
    T v{};
    try {
      FieldCodec<T>::read(detail::jsonAt(j, i), r, v);
    } catch (const FieldError& e) {
      throw FieldError("entry " + std::to_string(i) + ": " + e.what());
    }
    out.push_back(std::move(v));
  }
}
template <class T>
void FieldCodec<List<T>>::read(const nlohmann::json& j, FieldResolver& r, List<T>& out) {
  FieldCodec<std::vector<T>>::read(j, r, out.vec());
}

/// Describes class T: fields by member pointer, operations by member function.
template <class T>
class ClassBuilder {
 public:
  using Class = T;
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  /// A field by member pointer; the member may be declared in a base (a BehaviourPart).
  template <class F, class C>
  ClassBuilder& field(const std::string& name, F C::*member) requires std::is_base_of_v<C, T> {
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<F>::name;
    f.stage = stage_;
    f.optional = optional_;
    f.assign = [member](Component& c, const nlohmann::json& j, FieldResolver& r) {
      FieldCodec<F>::read(j, r, static_cast<T&>(c).*member);
    };
    if constexpr (FieldRefs<F>::reference) {
      f.reference = true;
      f.locate = [member](const Component& c, const void* h) {
        return FieldRefs<F>::locate(static_cast<const T&>(c).*member, h);
      };
      f.unset = [member, name](const Component& c) {
        std::vector<std::string> out;
        FieldRefs<F>::unset(static_cast<const T&>(c).*member, name, out);
        return out;
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class C>
  ClassBuilder& op(const std::string& name, void (C::*fn)()) requires std::is_base_of_v<C, T> {
    return add(name, ArgKind::none, fn, [fn](Behaviour& b, const Arg&) { (static_cast<T&>(b).*fn)(); });
  }
  template <class C>
  ClassBuilder& op(const std::string& name, void (C::*fn)(int)) requires std::is_base_of_v<C, T> {
    return add(name, ArgKind::integer, fn, [fn](Behaviour& b, const Arg& a) { (static_cast<T&>(b).*fn)(a.asInt()); });
  }
  template <class C>
  ClassBuilder& op(const std::string& name, void (C::*fn)(float)) requires std::is_base_of_v<C, T> {
    return add(name, ArgKind::number, fn, [fn](Behaviour& b, const Arg& a) { (static_cast<T&>(b).*fn)(a.asFloat()); });
  }
  template <class C>
  ClassBuilder& op(const std::string& name, void (C::*fn)(std::string)) requires std::is_base_of_v<C, T> {
    return add(name, ArgKind::text, fn, [fn](Behaviour& b, const Arg& a) { (static_cast<T&>(b).*fn)(a.asString()); });
  }
  /// Fields described after this belong to stage `name` ("" = to every scene of the class).
  ClassBuilder& stage(std::string name) {
    stage_ = std::move(name);
    optional_ = false;
    return *this;
  }
  /// Fields described after this (until the next stage()) may stay empty in any scene.
  ClassBuilder& optional() {
    optional_ = true;
    return *this;
  }
  /// These fields, described already, may stay empty in any scene (an unknown name is an error
  /// found as the game starts).
  ClassBuilder& optional(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      FieldInfo* f = nullptr;
      for (FieldInfo& g : info_.fields)
        if (g.name == n) f = &g;
      if (!f) throw std::logic_error(info_.name + ": optional(\"" + n + "\") names no field");
      f->optional = true;
    }
    return *this;
  }
  /// The class's load-time check (ClassInfo::check), given the component as a T.
  template <class Fn>
  ClassBuilder& check(Fn fn) {
    info_.check = [fn](const Component& c, const std::vector<std::unique_ptr<GameObject>>& roots,
                       std::vector<std::string>& problems) { fn(static_cast<const T&>(c), roots, problems); };
    return *this;
  }
  /// A timed sequence reachable by name: starting it starts the coroutine under that name.
  template <class C>
  ClassBuilder& sequence(const std::string& name, Sequence (C::*fn)()) requires std::is_base_of_v<C, T> {
    OpInfo op{name, ArgKind::none, true, [fn, name](Behaviour& b, const Arg&) {
                b.startSequence(name, (static_cast<T&>(b).*fn)());
              }, memberKey(fn), memberKey(static_cast<Sequence (T::*)()>(fn))};
    info_.ops.push_back(std::move(op));
    return *this;
  }

 private:
  template <class P>
  ClassBuilder& add(const std::string& name, ArgKind k, P fn, std::function<void(Behaviour&, const Arg&)> f) {
    using Own = decltype(ownMember(fn));
    info_.ops.push_back({name, k, false, std::move(f), memberKey(fn), memberKey(static_cast<Own>(fn))});
    return *this;
  }
  template <class R, class C, class... A>
  static auto ownMember(R (C::*)(A...)) -> R (T::*)(A...);
  ClassInfo& info_;
  std::string stage_;
  bool optional_ = false;
};

/// The reference fields of c's class that belong to every scene ("") or to one of `stages`, are
/// not optional and are empty in c, each as "stage field: empty" ("towel", "btns[3]").
std::vector<std::string> emptyStageFields(const ClassInfo& info, const Component& c, const std::vector<std::string>& stages);
/// The stage names of info's fields ("" left out), in the order they were described.
std::vector<std::string> stagesOf(const ClassInfo& info);

/// Registers behaviour class T under name; T::describe(ClassBuilder<T>&) lists its members.
template <class T>
const ClassInfo& registerBehaviour(const std::string& name) {
  ClassInfo info;
  info.name = name;
  info.type = &typeid(T);
  info.behaviour = true;
  const bool known = registry().find(name) != nullptr;
  ClassInfo& added = registry().add(std::move(info));
  if (known) return added;
  const ClassInfo* self = &added;
  added.create = [self]() -> std::unique_ptr<Component> {
    auto b = std::make_unique<T>();
    b->setClassInfo(self);
    return b;
  };
  ClassBuilder<T> builder(added);
  if constexpr (requires { T::describe(builder); }) T::describe(builder);
  return added;
}

/// Registers T under its own name: FL_REGISTER(level3).
#define FL_REGISTER(T) ::platform::registerBehaviour<T>(#T)

// Member lists for describe(), each name written once:
//   FL_FIELDS(c, towel, sponge, patches);  FL_OPS(c, replay, nextlevel);  FL_SEQUENCES(c, towelBlink);
// registers c.field("towel", &Class::towel) and so on. An overloaded operation needs c.op with a cast.
#define FL_FIELDS(builder, ...) FL_FOR_EACH_(FL_FIELD_, builder, __VA_ARGS__)
#define FL_OPS(builder, ...) FL_FOR_EACH_(FL_OP_, builder, __VA_ARGS__)
#define FL_SEQUENCES(builder, ...) FL_FOR_EACH_(FL_SEQUENCE_, builder, __VA_ARGS__)
#define FL_CLASS_OF_(b) std::remove_reference_t<decltype(b)>::Class
#define FL_FIELD_(b, m) b.field(#m, &FL_CLASS_OF_(b)::m);
#define FL_OP_(b, m) b.op(#m, &FL_CLASS_OF_(b)::m);
#define FL_SEQUENCE_(b, m) b.sequence(#m, &FL_CLASS_OF_(b)::m);
// The usual recursive expansion: up to 256 members per list.
#define FL_PARENS_ ()
#define FL_EXPAND_(...) FL_EXPAND4_(FL_EXPAND4_(FL_EXPAND4_(FL_EXPAND4_(__VA_ARGS__))))
#define FL_EXPAND4_(...) FL_EXPAND3_(FL_EXPAND3_(FL_EXPAND3_(FL_EXPAND3_(__VA_ARGS__))))
#define FL_EXPAND3_(...) FL_EXPAND2_(FL_EXPAND2_(FL_EXPAND2_(FL_EXPAND2_(__VA_ARGS__))))
#define FL_EXPAND2_(...) FL_EXPAND1_(FL_EXPAND1_(FL_EXPAND1_(FL_EXPAND1_(__VA_ARGS__))))
#define FL_EXPAND1_(...) __VA_ARGS__
#define FL_FOR_EACH_(macro, b, ...) __VA_OPT__(FL_EXPAND_(FL_FOR_EACH_HELPER_(macro, b, __VA_ARGS__)))
#define FL_FOR_EACH_HELPER_(macro, b, m, ...) macro(b, m) __VA_OPT__(FL_FOR_EACH_AGAIN_ FL_PARENS_(macro, b, __VA_ARGS__))
#define FL_FOR_EACH_AGAIN_() FL_FOR_EACH_HELPER_

/// Controllers register as their class's single instance (see Singleton); others reach them by
/// class name (the last one registered wins). A destroyed instance reads as none.
void setInstance(const std::string& className, Behaviour& b);
Behaviour* findInstance(const std::string& className);

/// Registers the engine's own component types (SpriteRenderer, Image, ...). Idempotent.
void registerEngineComponents();

}  // namespace platform
