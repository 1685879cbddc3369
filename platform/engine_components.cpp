// The engine's own component types in the class registry, so scene files create them and set
// their properties by name through the same field mechanism as the game's behaviours.
// Properties are listed in the order the loader applies them: a value that depends on another
// (a slider's value on its range, an animator's states on its clips) comes after it.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/scene_event.h"
#include "platform/ui.h"

namespace platform {

using nlohmann::json;

// Enumerations are written by name; their numbers mean nothing to a scene author.
namespace {
// Tries the names in order and writes out only on a match, so a rejected value leaves the field as
// it was. A value that is not a string matches nothing and reaches the throw, by which time list
// holds every accepted name.
template <class E>
void readEnum(const json& j, std::initializer_list<std::pair<const char*, E>> names, E& out) {
  std::string list;
  for (auto& [n, v] : names) {
    if (j.is_string() && j.get<std::string>() == n) {
      out = v;
      return;
    }
    list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
  }
  throw FieldError("expected one of " + list + ", found " + j.dump());
}
}  // namespace

// The codecs for enumerations are specialised ahead of registerEngineComponents because
// Props::prop uses FieldCodec<F> for the member's type: name becomes the type of the field and
// read does the assignment.
template <>
struct FieldCodec<MaskInteraction> {
  static constexpr const char* name = "mask interaction";
  static void read(const json& j, FieldResolver&, MaskInteraction& out) {
    readEnum(j, {{"none", MaskInteraction::none}, {"visibleInside", MaskInteraction::visibleInside},
                 {"visibleOutside", MaskInteraction::visibleOutside}}, out);
  }
};
template <>
struct FieldCodec<ParticleStyle> {
  static constexpr const char* name = "particle style";
  static void read(const json& j, FieldResolver&, ParticleStyle& out) {
    readEnum(j, {{"burst", ParticleStyle::burst}, {"sparkle", ParticleStyle::sparkle}, {"bubbles", ParticleStyle::bubbles},
                 {"steam", ParticleStyle::steam}, {"trail", ParticleStyle::trail}, {"pop", ParticleStyle::pop}}, out);
  }
};
template <>
struct FieldCodec<FillMethod> {
  static constexpr const char* name = "fill method";
  static void read(const json& j, FieldResolver&, FillMethod& out) {
    readEnum(j, {{"none", FillMethod::none}, {"horizontal", FillMethod::horizontal}, {"vertical", FillMethod::vertical},
                 {"radial", FillMethod::radial}}, out);
  }
};
template <>
struct FieldCodec<TextAlign> {
  static constexpr const char* name = "text alignment";
  static void read(const json& j, FieldResolver&, TextAlign& out) {
    readEnum(j, {{"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right}}, out);
  }
};

namespace {

// Messages from nested values start with their sub-key ("[2].op: ..."); the loader appends it
// to the property's key, so an error points at the exact entry.
[[noreturn]] void rethrowUnder(const std::string& sub, const std::exception& e) {
  const std::string m = e.what();
  // A message that already begins with a key is joined directly, any other gets a colon first:
  // "[2]" with ".op: missing" gives "[2].op: missing", while "[0]" with "expected a track" gives
  // "[0]: expected a track". An empty message counts as unkeyed.
  const bool keyed = !m.empty() && (m[0] == '[' || m[0] == '.');
  throw FieldError(sub + (keyed ? "" : ": ") + m);
}

// Refuses the first key that is not in the list, so a misspelt optional key raises an error
// instead of being ignored. The value must already be known to be an object, since key() throws on
// the iterators of other JSON types; the callers check that first.
void onlyKeys(const json& j, std::initializer_list<const char*> keys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) != keys.end()) continue;
    std::string list;
    for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
    throw FieldError("." + it.key() + ": unknown key (expected " + list + ")");
  }
}

std::string requireString(const json& j, const char* key) {
  // This test has to come before the lookups below: operator[] on a const json must not be given a
  // key that is absent.
  if (!j.contains(key)) throw FieldError(std::string(".") + key + ": missing");
  if (!j[key].is_string() || j[key].get<std::string>().empty())
    throw FieldError(std::string(".") + key + ": expected a non-empty string, found " + j[key].dump());
  return j[key].get<std::string>();
}

// Replaces the content of out with one element per entry, and puts the index in front of any error
// from readOne. Nested lists build a full path this way: a bad sprite in a clip's track comes out
// as "[0].tracks[1].keys[2][1]: ...", each level adding its own part on the way up.
template <class T, class F>
void eachEntry(const json& j, std::vector<T>& out, F&& readOne) {
  if (!j.is_array()) throw FieldError("expected a list, found " + j.dump());
  // Clearing makes a second read replace the list instead of extending it. A value that is not a
  // list throws before this and leaves out alone, but a bad entry further on leaves the entries
  // already read in place.
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      out.push_back(readOne(j[i]));
    } catch (const std::exception& e) {
      rethrowUnder("[" + std::to_string(i) + "]", e);
    }
  }
}

// ---- Anchors ---------------------------------------------------------------------------------

// A named point of the reference rectangle, or [x, y] with 0..1 from its bottom left.
void readAnchor(const json& j, FieldResolver& r, std::optional<Vec2>& out) {
  static const std::pair<const char*, Vec2> kNamed[] = {
      {"bottomLeft", {0, 0}}, {"bottom", {0.5f, 0}},   {"bottomRight", {1, 0}}, {"left", {0, 0.5f}},
      {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}}, {"topLeft", {0, 1}},     {"top", {0.5f, 1}},
      {"topRight", {1, 1}}};
  // Null removes the anchor altogether, which is different from "bottomLeft", a set anchor of (0,
  // 0).
  if (j.is_null()) {
    out.reset();
    return;
  }
  std::string names;
  for (auto& [n, v] : kNamed) {
    if (j.is_string() && j.get<std::string>() == n) {
      out = v;
      return;
    }
    names += std::string(names.empty() ? "" : ", ") + "\"" + n + "\"";
  }
  // An unknown name ends up here as well as values of other types, so the message can offer the
  // names gathered by the loop.
  if (!j.is_array())
    throw FieldError("expected one of " + names + ", [x, y] with 0..1, or null; found " + j.dump());
  Vec2 v;
  FieldCodec<Vec2>::read(j, r, v);
  // The condition is phrased as "not inside" so that a NaN, which fails every comparison, is
  // refused too. Both ends count as inside: [0, 1] passes and [0.5, 1.2] does not. Reading into a
  // local keeps out unchanged when this throws.
  if (!(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1))
    throw FieldError("expected x and y within 0..1 (0, 0 is the bottom left), found " + j.dump());
  out = v;
}

// ---- Button bindings -------------------------------------------------------------------------

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::none: return "no argument";
    case ArgKind::integer: return "an integer";
    case ArgKind::number: return "a number";
    case ArgKind::text: return "a string";
  }
  // Reached only by a value that matches none of the cases.
  return "?";
}

// Checks a binding as far as possible while the scene loads, each step resting on the one before:
// the target object, the class on that object, the operation of that class, then the argument it
// takes. Engine::runBindings looks up the behaviour and operation again by name when the binding
// fires, so only the target and the names are kept, not pointers to the component or the
// operation.
Binding readBinding(const json& j, FieldResolver& r) {
  if (!j.is_object()) throw FieldError("expected a binding like {\"target\": \"path\", \"class\": \"Name\", \"op\": \"name\"}, found " + j.dump());
  onlyKeys(j, {"target", "class", "op", "arg"});
  Binding b;
  const std::string path = requireString(j, "target");
  GameObject* target = nullptr;
  // Only the lookup is wrapped, so a failure to resolve the path is reported under ".target". The
  // messages from requireString already carry their key.
  try {
    target = &r.object(path);
  } catch (const std::exception& e) {
    rethrowUnder(".target", e);
  }
  b.target = target;
  b.className = requireString(j, "class");
  const ClassInfo* info = registry().find(b.className);
  // The types registered by component() below have behaviour set to false, so a binding cannot
  // name one of them as its class.
  if (!info || !info->behaviour) throw FieldError(".class: no game class \"" + b.className + "\"");
  // The target must already have its components when the binding is read. A behaviour added to it
  // later is not seen here and the binding is refused.
  const bool carries = std::any_of(target->components().begin(), target->components().end(),
                                   [&](auto& c) { return b.className == c->typeName(); });
  if (!carries) throw FieldError(".class: \"" + target->path() + "\" has no " + b.className + " behaviour");
  b.op = requireString(j, "op");
  const OpInfo* op = info->op(b.op);
  if (!op) throw FieldError(".op: no operation \"" + b.op + "\" on class " + b.className);

  const bool has = j.contains("arg") && !j["arg"].is_null();
  const json a = has ? j["arg"] : json();
  const auto mismatch = [&] {
    return FieldError(".arg: " + b.className + "." + b.op + " takes " + argKindName(op->arg) +
                      (has ? ", found " + a.dump() : ", none given"));
  };
  // The operation's declared kind decides what is accepted. argKind has to be set together with
  // the matching member, because runBindings reads argKind to choose which of the three to pass
  // on.
  switch (op->arg) {
    case ArgKind::none:
      if (has) throw mismatch();
      break;
    case ArgKind::integer:
      // The JSON type decides, not the value: 2 is accepted, but 2.0 is stored as a floating-point
      // number and refused.
      if (!a.is_number_integer()) throw mismatch();
      b.argKind = Binding::ArgKind::integer;
      b.intArg = a.get<int>();
      break;
    case ArgKind::number:
      if (!a.is_number()) throw mismatch();  // 2 is as good a number as 2.0
      b.argKind = Binding::ArgKind::number;
      b.floatArg = a.get<float>();
      break;
    case ArgKind::text:
      if (!a.is_string()) throw mismatch();
      b.argKind = Binding::ArgKind::text;
      b.stringArg = a.get<std::string>();
      break;
  }
  return b;
}

}  // namespace

// Reads the same binding format as a button's onClick. The two differ when they run:
// SceneEvent::invoke skips a listener whose target is gone without a word, while a click records
// it in the diagnostics.
void FieldCodec<SceneEvent>::read(const json& j, FieldResolver& r, SceneEvent& out) {
  // eachEntry clears the list only after it has seen an array, so this line is what empties the
  // listeners when the value is not a list at all.
  out.listeners.clear();
  eachEntry(j, out.listeners, [&](const json& e) { return readBinding(e, r); });
}

namespace {

// ---- Animation clips -------------------------------------------------------------------------

float number(const json& j, const std::string& what) {
  if (!j.is_number()) throw FieldError("expected " + what + ", found " + j.dump());
  return j.get<float>();
}

// Takes two or three numbers and fills a missing z with defaultZ. Callers pass 0 for position and
// rotation but 1 for scale, so a scale of [2, 3] becomes (2, 3, 1) and does not flatten z.
Vec3 vector3(const json& j, float defaultZ) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected a vector like [x, y, z], found " + j.dump());
  return {number(j[0], "a number"), number(j[1], "a number"), j.size() > 2 ? number(j[2], "a number") : defaultZ};
}

// Leaves p untouched when the name is unknown. readTrack spells out the same names in its error
// message, so a new property has to be added in both places, and to the switch in readKey.
bool trackProperty(const std::string& n, AnimTrack::Property& p) {
  static const std::pair<const char*, AnimTrack::Property> table[] = {
      {"position", AnimTrack::Property::position}, {"rotation", AnimTrack::Property::rotation},
      {"scale", AnimTrack::Property::scale},       {"alpha", AnimTrack::Property::alpha},
      {"sprite", AnimTrack::Property::sprite}};
  for (auto& [name, v] : table)
    if (n == name) { p = v; return true; }
  return false;
}

// The form of the value depends on the property, so the track's property must be known before its
// keys are read.
AnimTrack::Key readKey(const json& j, AnimTrack::Property p, FieldResolver& r) {
  if (!j.is_array() || j.size() != 2) throw FieldError("expected a key like [time, value], found " + j.dump());
  AnimTrack::Key k;
  k.time = number(j[0], "a time in seconds");
  const json& v = j[1];
  switch (p) {
    case AnimTrack::Property::position: k.value = vector3(v, 0); break;
    case AnimTrack::Property::rotation:
      // A bare number turns about z, as everywhere else in scene files.
      k.value = v.is_number() ? Vec3{0, 0, v.get<float>()} : vector3(v, 0);
      break;
    // A bare number scales all three axes, z included: 0.5 gives (0.5, 0.5, 0.5), whereas [0.5,
    // 0.5] leaves z at 1.
    case AnimTrack::Property::scale: k.value = v.is_number() ? Vec3{v.get<float>(), v.get<float>(), v.get<float>()} : vector3(v, 1); break;
    // Alpha is carried in the x of the shared vector value; y and z are filled with 0.
    case AnimTrack::Property::alpha: k.value = {number(v, "an alpha 0..1"), 0, 0}; break;
    case AnimTrack::Property::sprite:
      // A sprite goes into its own member, not into value. The "[1]" in the error is the place of
      // the value within the [time, value] pair.
      try {
        FieldCodec<Sprite>::read(v, r, k.sprite);
      } catch (const std::exception& e) {
        rethrowUnder("[1]", e);
      }
      break;
  }
  return k;
}

// Reads one track and checks it against the object it will move, so the descendants of root and
// their renderers must exist before the clips are read. length is the clip's length and bounds the
// key times.
AnimTrack readTrack(const json& j, GameObject& root, float length, FieldResolver& r) {
  if (!j.is_object()) throw FieldError("expected a track like {\"property\": \"position\", \"keys\": [[0, [0, 0]]]}, found " + j.dump());
  onlyKeys(j, {"target", "property", "keys"});
  AnimTrack t;
  if (j.contains("target")) {
    if (!j["target"].is_string()) throw FieldError(".target: expected a child path, found " + j["target"].dump());
    t.target = j["target"].get<std::string>();
  }
  // A missing or empty target means the object that owns the clip. Otherwise the path is looked up
  // from that object, not from the scene.
  GameObject* o = t.target.empty() ? &root : root.findPath(t.target);
  if (!o) throw FieldError(".target: \"" + root.path() + "\" has no descendant \"" + t.target + "\"");
  const std::string prop = requireString(j, "property");
  if (!trackProperty(prop, t.property))
    throw FieldError(".property: expected \"position\", \"rotation\", \"scale\", \"alpha\" or \"sprite\", found \"" + prop + "\"");
  // Worked out once for two rules: a sprite track needs a SpriteRenderer or an Image, and an alpha
  // track accepts either of those or a Text.
  const bool sprite = o->getComponent<SpriteRenderer>() || o->getComponent<Image>();
  if (t.property == AnimTrack::Property::sprite && !sprite)
    throw FieldError(".property: \"" + o->path() + "\" has no SpriteRenderer or Image to show a sprite");
  if (t.property == AnimTrack::Property::alpha && !sprite && !o->getComponent<Text>())
    throw FieldError(".property: \"" + o->path() + "\" has no SpriteRenderer, Image or Text to fade");
  if (!j.contains("keys")) throw FieldError(".keys: missing");
  try {
    eachEntry(j["keys"], t.keys, [&](const json& k) { return readKey(k, t.property, r); });
  } catch (const std::exception& e) {
    rethrowUnder(".keys", e);
  }
  if (t.keys.empty()) throw FieldError(".keys: a track needs at least one key");
  for (size_t i = 0; i < t.keys.size(); ++i) {
    const float time = t.keys[i].time;
    const std::string at = ".keys[" + std::to_string(i) + "]: ";
    // A key may pass the end by up to 0.0001 seconds, which leaves room for float rounding. In a
    // clip of length 1, a key at 1.00005 is accepted and one at 1.001 is refused.
    if (time < 0 || time > length + 1e-4f)
      throw FieldError(at + "time " + json(time).dump() + " lies outside the clip (0.." + json(length).dump() + ")");
    // Equal times are allowed, so two keys at 0.5 can make a jump; 0.5 followed by 0.4 is an
    // error.
    if (i > 0 && time < t.keys[i - 1].time) throw FieldError(at + "keys must be in time order");
  }
  return t;
}

// The length has to be read before the tracks, because readTrack compares every key time with
// c.length. This holds whatever order the keys have in the JSON; without a "length" key the
// default of AnimClip is the limit.
AnimClip readClip(const json& j, GameObject& root, FieldResolver& r) {
  if (!j.is_object()) throw FieldError("expected a clip like {\"name\": \"idle\", \"length\": 1, \"tracks\": [...]}, found " + j.dump());
  onlyKeys(j, {"name", "length", "loop", "tracks"});
  AnimClip c;
  c.name = requireString(j, "name");
  if (j.contains("length")) {
    // Zero is a valid length, for a clip that holds a single pose: its keys must then all lie at
    // time 0, give or take the tolerance in readTrack.
    if (!j["length"].is_number() || j["length"].get<float>() < 0)
      throw FieldError(".length: expected seconds (0 or more), found " + j["length"].dump());
    c.length = j["length"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw FieldError(".loop: expected true or false, found " + j["loop"].dump());
    c.loop = j["loop"].get<bool>();
  }
  if (j.contains("tracks")) {
    try {
      eachEntry(j["tracks"], c.tracks, [&](const json& t) { return readTrack(t, root, c.length, r); });
    } catch (const std::exception& e) {
      rethrowUnder(".tracks", e);
    }
  }
  return c;
}

// Clip names must be unique because playAutomatically and the animator's states refer to clips by
// name. The later of two equal names is reported: for "idle", "run", "idle" the error is at
// "[2].name".
void readClips(const json& j, GameObject& root, FieldResolver& r, std::vector<AnimClip>& out) {
  eachEntry(j, out, [&](const json& c) { return readClip(c, root, r); });
  for (size_t i = 0; i < out.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (out[k].name == out[i].name)
        throw FieldError("[" + std::to_string(i) + "].name: a second clip named \"" + out[i].name + "\"");
}

// Lists the names for error messages, as in "idle", "run" with the quotes, or the bare word none
// when there are no clips.
std::string clipNames(const std::vector<AnimClip>& clips) {
  std::string s;
  for (auto& c : clips) s += (s.empty() ? "\"" : ", \"") + c.name + "\"";
  return s.empty() ? "none" : s;
}

// ---- Registration ----------------------------------------------------------------------------

/// Describes an engine component type: properties by member pointer (members of a base class
/// too) or by a reader of their own.
template <class T>
class Props {
 public:
  // Holds only a reference, so the ClassInfo must outlive this object. Each prop or custom call
  // appends one field and returns the same object, which makes the order of the chained calls the
  // order of the fields.
  explicit Props(ClassInfo& info) : info_(info) {}
  template <class F, class B>
  Props& prop(const std::string& name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<F>::name;
    // The cast down to T is unchecked. It holds as long as the field is applied to a component
    // made by the same ClassInfo, whose create builds a T.
    f.assign = [member](Component& c, const json& j, FieldResolver& r) {
      FieldCodec<F>::read(j, r, static_cast<T&>(c).*member);
    };
    f.reference = FieldRefs<F>::reference;
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // For values that need checks or a setter instead of a plain write to a member. The type text is
  // given by hand, and unlike prop this leaves reference at its default, so a property that refers
  // to another object or component belongs in prop.
  Props& custom(const std::string& name, const std::string& type, std::function<void(T&, const json&, FieldResolver&)> f) {
    FieldInfo info;
    info.name = name;
    info.type = type;
    info.assign = [f = std::move(f)](Component& c, const json& j, FieldResolver& r) { f(static_cast<T&>(c), j, r); };
    info_.fields.push_back(std::move(info));
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T, class D>
void component(const char* name, D describe) {
  // A name that is already registered keeps its entry and the new description is not run, which
  // lets registerEngineComponents be called more than once.
  if (registry().find(name)) return;
  ClassInfo info;
  info.name = name;
  info.behaviour = false;
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  Props<T> props(info);
  describe(props);
  // The fields have to be complete before this line, since info is moved into the registry and
  // props still refers to the local one.
  registry().add(std::move(info));
}

}  // namespace

// A new engine type needs a block of its own here. If one of its properties is an enumeration,
// that type also needs a FieldCodec specialisation above.
void registerEngineComponents() {
  // sortingOrder also matters for input: Engine::worldHitAt takes the object with the highest one
  // as the topmost under the pointer, and counts an object without a SpriteRenderer as 0.
  component<SpriteRenderer>("SpriteRenderer", [](Props<SpriteRenderer>& p) {
    p.prop("sprite", &SpriteRenderer::sprite)
        .prop("color", &SpriteRenderer::color)
        .prop("sortingOrder", &SpriteRenderer::sortingOrder)
        .prop("maskInteraction", &SpriteRenderer::maskInteraction)
        .prop("flipX", &SpriteRenderer::flipX)
        .prop("flipY", &SpriteRenderer::flipY);
  });
  component<SpriteMask>("SpriteMask", [](Props<SpriteMask>& p) {
    p.prop("sprite", &SpriteMask::sprite)
        .prop("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .prop("backSortingOrder", &SpriteMask::backSortingOrder);
  });
  component<Camera>("Camera", [](Props<Camera>& p) {
    p.prop("orthographicSize", &Camera::orthographicSize)
        .prop("background", &Camera::background)
        .custom("safeMargin", "number", [](Camera& c, const json& j, FieldResolver& r) {
          FieldCodec<float>::read(j, r, c.safeMargin);
          if (!(c.safeMargin >= 0)) throw FieldError("expected 0 or more world units, found " + j.dump());
        });
  });
  component<BoxArea>("BoxArea", [](Props<BoxArea>& p) {
    p.prop("offset", &BoxArea::offset).prop("size", &BoxArea::size).prop("isTrigger", &BoxArea::isTrigger);
  });
  component<CircleArea>("CircleArea", [](Props<CircleArea>& p) {
    p.prop("offset", &CircleArea::offset).prop("radius", &CircleArea::radius).prop("isTrigger", &CircleArea::isTrigger);
  });
  // Engine::physicsStep tests a pair of areas only when at least one of them sits on or below an
  // object with this component, and it skips pairs that share the same one.
  component<PhysicsBody>("PhysicsBody", [](Props<PhysicsBody>& p) {
    p.prop("gravityScale", &PhysicsBody::gravityScale).prop("isKinematic", &PhysicsBody::isKinematic);
  });
  component<SoundSource>("SoundSource", [](Props<SoundSource>& p) {
    p.prop("clip", &SoundSource::clip)
        .prop("loop", &SoundSource::loop)
        .prop("volume", &SoundSource::volume)
        .prop("playOnAwake", &SoundSource::playOnAwake);
  });
  component<ParticleEffect>("ParticleEffect", [](Props<ParticleEffect>& p) {
    p.prop("style", &ParticleEffect::style)
        .prop("sprite", &ParticleEffect::sprite)
        .prop("color", &ParticleEffect::color)
        .prop("color2", &ParticleEffect::color2)
        .prop("count", &ParticleEffect::count)
        .prop("duration", &ParticleEffect::duration)
        .prop("lifetime", &ParticleEffect::lifetime)
        .prop("speed", &ParticleEffect::speed)
        .prop("size", &ParticleEffect::size)
        .prop("loop", &ParticleEffect::loop)
        .prop("playOnAwake", &ParticleEffect::playOnAwake)
        .prop("sortingOrder", &ParticleEffect::sortingOrder);
  });
  // Track targets are resolved from the object that holds the component, so its children must be
  // in place by the time clips is applied.
  component<Animation>("Animation", [](Props<Animation>& p) {
    p.custom("clips", "list of clips",
             [](Animation& a, const json& j, FieldResolver& r) { readClips(j, a.gameObject(), r, a.clips); })
        .custom("playAutomatically", "clip name", [](Animation& a, const json& j, FieldResolver& r) {
          FieldCodec<std::string>::read(j, r, a.playAutomatically);
          // An empty name is accepted and means that no clip is named; any other must match one of
          // the clips just read.
          if (!a.playAutomatically.empty() && !a.clip(a.playAutomatically))
            throw FieldError("no clip \"" + a.playAutomatically + "\" (clips: " + clipNames(a.clips) + ")");
        });
  });
  // The three properties form a chain: states are checked against clips, and defaultState against
  // states. Reordering them would make valid scenes fail.
  component<Animator>("Animator", [](Props<Animator>& p) {
    p.custom("clips", "list of clips",
             [](Animator& a, const json& j, FieldResolver& r) { readClips(j, a.gameObject(), r, a.clips); })
        .custom("states", "map of state to clip name",
                [](Animator& a, const json& j, FieldResolver&) {
                  if (!j.is_object()) throw FieldError("expected {\"state\": \"clip\", ...}, found " + j.dump());
                  // The map is replaced, not merged, so states from an earlier assignment do not
                  // survive.
                  a.states.clear();
                  for (auto it = j.begin(); it != j.end(); ++it) {
                    const json& v = it.value();
                    if (!v.is_null() && !v.is_string())
                      throw FieldError("." + it.key() + ": expected a clip name (or \"\" for none), found " + v.dump());
                    // Null and an empty string both give a state without a clip. The state is
                    // still entered in the map, so defaultState may name it.
                    const std::string clip = v.is_null() ? "" : v.get<std::string>();
                    const bool known = clip.empty() || std::any_of(a.clips.begin(), a.clips.end(),
                                                                   [&](const AnimClip& c) { return c.name == clip; });
                    if (!known) throw FieldError("." + it.key() + ": no clip \"" + clip + "\" (clips: " + clipNames(a.clips) + ")");
                    a.states[it.key()] = clip;
                  }
                })
        .custom("defaultState", "state name", [](Animator& a, const json& j, FieldResolver& r) {
          FieldCodec<std::string>::read(j, r, a.defaultState);
          if (!a.defaultState.empty() && !a.states.count(a.defaultState))
            throw FieldError("no state \"" + a.defaultState + "\"");
        });
  });
  component<RectTransform>("RectTransform", [](Props<RectTransform>& p) {
    p.prop("size", &RectTransform::size)
        .prop("pivot", &RectTransform::pivot)
        .custom("anchor", "anchor", [](RectTransform& t, const json& j, FieldResolver& r) { readAnchor(j, r, t.anchor); });
  });
  // For pointer hits, Engine::uiHitAt needs an enabled Image with hitTarget set and a
  // RectTransform on the same object. Among those under the pointer the highest sortingOrder wins,
  // then the smaller z.
  component<Image>("Image", [](Props<Image>& p) {
    p.prop("sprite", &Image::sprite)
        .prop("color", &Image::color)
        .prop("fillMethod", &Image::fillMethod)
        .prop("fillAmount", &Image::fillAmount)
        .prop("hitTarget", &Image::hitTarget)
        .prop("preserveAspect", &Image::preserveAspect)
        .prop("sortingOrder", &Image::sortingOrder);
  });
  component<Text>("Text", [](Props<Text>& p) {
    // Numbers are accepted as text: a generator's "{i}" alone comes through as a number.
    p.custom("text", "string",
             [](Text& t, const json& j, FieldResolver& r) {
               // Integers are printed without a decimal point, so 7 becomes "7", and other numbers
               // keep their JSON form, so 2.5 becomes "2.5". Anything else goes to the string
               // codec.
               if (j.is_number_integer()) t.text = std::to_string(j.get<long long>());
               else if (j.is_number()) t.text = j.dump();
               else FieldCodec<std::string>::read(j, r, t.text);
             })
        .prop("fontSize", &Text::fontSize)
        .prop("color", &Text::color)
        .prop("align", &Text::align)
        .prop("bold", &Text::bold)
        .prop("sortingOrder", &Text::sortingOrder)
        .prop("outline", &Text::outline);
  });
  // The pointer code combines these flags from the element upwards: one group with blocksRaycasts
  // or interactable off is enough to switch it off for everything below, unless a group nearer the
  // element has ignoreParentGroups set and ends the walk.
  component<CanvasGroup>("CanvasGroup", [](Props<CanvasGroup>& p) {
    p.prop("alpha", &CanvasGroup::alpha)
        .prop("interactable", &CanvasGroup::interactable)
        .prop("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .prop("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  });
  // The button may be an ancestor of the image that was hit. A click runs onClick only if the
  // pointer is released over the same button, no scroll has begun, and both the button and its
  // canvas groups are interactable.
  component<Button>("Button", [](Props<Button>& p) {
    p.prop("interactable", &Button::interactable)
        .prop("pressedSprite", &Button::pressedSprite)
        .custom("onClick", "list of bindings", [](Button& b, const json& j, FieldResolver& r) {
          eachEntry(j, b.onClick, [&](const json& e) { return readBinding(e, r); });
        });
  });
  // While dragged, Engine::slideTo derives the value from the RectTransform on the same object.
  // With a width of 200, a pivot of 0.5 and a local x of 50, the fraction is (50 + 100) / 200 =
  // 0.75, which gives 7.5 on a range of 0 to 10.
  component<Slider>("Slider", [](Props<Slider>& p) {
    p.prop("minValue", &Slider::minValue)
        .prop("maxValue", &Slider::maxValue)
        .prop("wholeNumbers", &Slider::wholeNumbers)
        .prop("interactable", &Slider::interactable)
        .prop("fill", &Slider::fill)
        .prop("handle", &Slider::handle)
        .custom("value", "number", [](Slider& s, const json& j, FieldResolver& r) {
          float v = 0;
          FieldCodec<float>::read(j, r, v);
          s.setValue(v);
        });
  });
  component<ScrollBar>("ScrollBar", [](Props<ScrollBar>& p) {
    p.prop("size", &ScrollBar::size).prop("vertical", &ScrollBar::vertical).custom("value", "number", [](ScrollBar& s, const json& j, FieldResolver& r) {
      float v = 0;
      FieldCodec<float>::read(j, r, v);
      s.setValue(v);
    });
  });
  // A press on an image at or below this object prepares a drag, but scrolling starts only once
  // the pointer is more than 10 screen units from where it went down: a move of (6, 8) is exactly
  // 10 and still counts as a tap.
  component<ScrollView>("ScrollView", [](Props<ScrollView>& p) {
    p.prop("content", &ScrollView::content)
        .prop("vertical", &ScrollView::vertical)
        .prop("horizontal", &ScrollView::horizontal)
        .prop("verticalBar", &ScrollView::verticalBar)
        .prop("extent", &ScrollView::extent);
  });
}

}  // namespace platform
