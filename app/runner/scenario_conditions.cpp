// What a script's conditions look at, and what they report when they do not hold.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/runner/scenario.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace featherlight {
namespace {

using platform::GameObject;
using platform::Vec3;

// Evaluates one parsed condition against the running engine and tells what was found. evaluate()
// asks positive(), which answers the kinds about the scene, preferences, logs, faults, opened
// addresses and quitting, and sends the rest to objectCondition(); that one resolves the path
// first and then reads the object's components. Each answer pairs a verdict with a short text of
// the state seen, and evaluate() applies `not` last, so the other functions never look at the
// negate flag. resolvePath() and aimPoint() also serve callers that need an object or a point to
// aim at.
std::string num(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.4g", v);
  return b;
}
std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string activity(const GameObject& o) {
  if (o.activeInHierarchy()) return "active";
  if (!o.activeSelf()) return "inactive (its own flag is off)";
  // Climbs from the nearest parent upward, so the message names the closest ancestor that is
  // switched off, even when one further up is off too.
  for (const GameObject* a = o.parent(); a; a = a->parent())
    if (!a->activeSelf()) return "inactive (parent " + inQuotes(a->path()) + " is inactive)";
  return "inactive";
}

// A missing object gives a plain "does not hold", which evaluate() may still flip: `not exists A`
// and `not active A` both hold when nothing is at A, while `inactive A` does not.
ConditionResult missing(const std::string& path) { return {false, "no object at " + inQuotes(path)}; }

// A stored preference read in its own type. The store only answers typed reads, so a key that
// reads 0, 0.0 and "" in every type is a zero of some kind and matches any written zero.
ConditionResult prefHolds(platform::Prefs& prefs, const std::string& key, const std::string& want) {
  if (!prefs.hasKey(key)) return {false, "no value stored under " + inQuotes(key)};
  // Strings are tried first, then int, then float; the first read that gives something other than
  // empty or zero decides the type and the comparison.
  if (const std::string s = prefs.getString(key); !s.empty()) return {s == want, "string " + inQuotes(s)};
  char* end = nullptr;
  const double w = std::strtod(want.c_str(), &end);
  const bool numeric = !want.empty() && end == want.c_str() + want.size();
  if (const int i = prefs.getInt(key); i != 0) {
    char* e2 = nullptr;
    const long long wi = std::strtoll(want.c_str(), &e2, 10);
    // strtoll accepts an empty text as 0 characters read, hence the separate empty check. The
    // whole text must be used up, so a stored int 5 matches "5" but not "5.0".
    return {!want.empty() && e2 == want.c_str() + want.size() && wi == i, "int " + std::to_string(i)};
  }
  if (const float f = prefs.getFloat(key); f != 0 || std::isnan(f)) {
    char b[64];
    std::snprintf(b, sizeof b, "%.9g", f);
    // The wanted number is narrowed to float before comparing: a stored 0.1f is not equal to the
    // double 0.1, but it is equal to 0.1 cast to float.
    return {numeric && static_cast<float>(w) == f, std::string("float ") + b};
  }
  return {want.empty() || (numeric && w == 0), "0 (or an empty string)"};
}

// Compares number by number with an inclusive tolerance; want needs at least as many entries as
// seen. A NaN in seen fails the comparison, so it never holds. The text is rounded to four
// significant digits but the check is not: 100.04 against 100 with tolerance 0.01 fails and
// reports "100".
ConditionResult within(const char* what, const std::vector<float>& seen, const std::vector<float>& want, float eps) {
  bool ok = true;
  std::string s;
  for (size_t i = 0; i < seen.size(); ++i) {
    ok = ok && std::fabs(seen[i] - want[i]) <= eps;
    s += (i ? ", " : "") + num(seen[i]);
  }
  return {ok, std::string(what) + (seen.size() > 1 ? " (" + s + ")" : " " + s)};
}

std::string spriteOf(const GameObject& o, bool& has) {
  has = true;
  if (auto* r = o.getComponent<platform::SpriteRenderer>()) return r->sprite.name;
  if (auto* i = o.getComponent<platform::Image>()) return i->sprite.name;
  has = false;
  return {};
}

ConditionResult objectCondition(const Condition& c, platform::Engine& engine) {
  GameObject* o = resolvePath(engine, c.path);
  using K = Condition::Kind;
  if (!o) return missing(c.path);
  switch (c.kind) {
    case K::exists:
      return {true, "it exists"};
    case K::active:
      return {o->activeInHierarchy(), activity(*o)};
    case K::inactive:
      return {!o->activeInHierarchy(), activity(*o)};
    case K::state: {
      auto* a = o->getComponent<platform::Animator>();
      if (!a) return {false, "no Animator on it"};
      return {a->state() == c.text, "state " + inQuotes(a->state())};
    }
    case K::playing: {
      bool any = false, playing = false;
      for (auto& comp : o->components()) {
        if (comp->removed()) continue;
        // One playing source or effect is enough; `any` only separates "nothing here can play"
        // from "silent". Removed components are skipped above because they can still be in the
        // list.
        if (auto* s = dynamic_cast<platform::SoundSource*>(comp.get())) any = true, playing = playing || s->isPlaying();
        if (auto* p = dynamic_cast<platform::ParticleEffect*>(comp.get())) any = true, playing = playing || p->isPlaying();
      }
      if (!any) return {false, "no SoundSource or ParticleEffect on it"};
      return {playing, playing ? "playing" : "not playing"};
    }
    case K::near: {
      const Vec3 p = o->position();
      return within("at", {p.x, p.y}, {c.xyz.x, c.xyz.y}, c.eps);
    }
    case K::local: {
      const Vec3 p = o->localPosition();
      if (!c.checkZ) return within("local position", {p.x, p.y}, {c.xyz.x, c.xyz.y}, c.eps);
      return within("local position", {p.x, p.y, p.z}, {c.xyz.x, c.xyz.y, c.xyz.z}, c.eps);
    }
    case K::alpha: {
      // The first component type found in this order supplies the alpha, so an object with both an
      // Image and a CanvasGroup is judged by its Image colour alone.
      float a;
      if (auto* r = o->getComponent<platform::SpriteRenderer>()) a = r->color.a;
      else if (auto* i = o->getComponent<platform::Image>()) a = i->color.a;
      else if (auto* t = o->getComponent<platform::Text>()) a = t->color.a;
      else if (auto* g = o->getComponent<platform::CanvasGroup>()) a = g->alpha;
      else return {false, "no SpriteRenderer, Image, Text or CanvasGroup on it"};
      return within("alpha", {a}, {c.xyz.x}, c.eps);
    }
    case K::value: {
      float v;
      if (auto* s = o->getComponent<platform::Slider>()) v = s->value();
      else if (auto* b = o->getComponent<platform::ScrollBar>()) v = b->value();
      else return {false, "no Slider or ScrollBar on it"};
      return within("value", {v}, {c.xyz.x}, c.eps);
    }
    case K::scale: {
      const Vec3 sc = o->localScale();
      return within("local scale", {sc.x, sc.y}, {c.xyz.x, c.xyz.y}, c.eps);
    }
    case K::rotation: {
      // Angles that differ by whole turns are the same pose: 270 matches -90.
      const float z = o->localEuler().z;
      // fmod keeps the sign of its first argument and leaves d between -360 and 360, so one fold
      // brings it within half a turn. With z = 359.995 and 0 wanted, d goes from 359.995 to
      // -0.005, which is within 0.01.
      float d = std::fmod(z - c.xyz.x, 360.0f);
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      return {std::fabs(d) <= c.eps, "rotation " + num(z)};
    }
    case K::fill: {
      auto* i = o->getComponent<platform::Image>();
      if (!i) return {false, "no Image on it"};
      return within("fill", {i->fillAmount}, {c.xyz.x}, c.eps);
    }
    case K::count: {
      int n = 0;
      std::string names;
      for (auto& ch : o->children()) {
        // Only the child's own flag counts, so children of an inactive parent are still counted. A
        // child waiting to be destroyed is left out here, though childCount() below is reported as
        // it stands.
        if (!ch->activeSelf() || ch->destroyRequested()) continue;
        ++n;
        if (n <= 5) names += (n > 1 ? ", " : "") + inQuotes(ch->name);
      }
      std::string seen = std::to_string(n) + " active of " + std::to_string(o->childCount()) + " children";
      if (n > 0) seen += " (" + names + (n > 5 ? ", ..." : "") + ")";
      return {n == c.count, seen};
    }
    case K::text: {
      auto* t = o->getComponent<platform::Text>();
      if (!t) return {false, "no Text on it"};
      return {t->text == c.text, "text " + inQuotes(t->text)};
    }
    case K::sprite: {
      bool has;
      // `has` keeps "no component that shows a sprite" apart from "a component whose sprite name
      // is empty"; the second can satisfy a condition written with an empty name.
      const std::string s = spriteOf(*o, has);
      if (!has) return {false, "no SpriteRenderer or Image on it"};
      return {s == c.text, s.empty() ? "no sprite" : "sprite " + inQuotes(s)};
    }
    case K::enabled: {
      // The first component left with this type name decides; a second one of the same type is not
      // looked at.
      for (auto& comp : o->components())
        if (!comp->removed() && comp->typeName() == c.text)
          return {comp->enabled(), c.text + (comp->enabled() ? " is enabled" : " is disabled")};
      std::string types;
      for (auto& comp : o->components())
        if (!comp->removed()) types += (types.empty() ? "" : ", ") + std::string(comp->typeName());
      return {false, "no " + c.text + " on it (it has: " + (types.empty() ? "nothing" : types) + ")"};
    }
    default:
      return {false, "not an object condition"};
  }
}

// A case-sensitive substring search. The earliest matching line is reported; without a match, the
// number of lines and the last one are.
ConditionResult containing(const std::vector<std::string>& lines, const std::string& text, const char* what) {
  for (auto& l : lines)
    if (l.find(text) != std::string::npos) return {true, inQuotes(l)};
  if (lines.empty()) return {false, std::string("no ") + what + " at all"};
  return {false, "no " + std::string(what) + " contains it (" + std::to_string(lines.size()) + ", the last " +
                     inQuotes(lines.back()) + ")"};
}

ConditionResult positive(const Condition& c, platform::Engine& engine) {
  using K = Condition::Kind;
  switch (c.kind) {
    case K::scene:
      return {engine.scenes().activeScene() == c.path, "scene " + inQuotes(engine.scenes().activeScene())};
    case K::pref:
      return prefHolds(engine.prefs(), c.path, c.text);
    case K::log:
      return containing(engine.device().logLines(), c.text, "log line");
    case K::url:
      return containing(engine.device().openedUrls, c.text, "opened address");
    case K::fault: {
      std::vector<std::string> lines;
      // Joining both parts lets a script match on where a fault happened as well as on its
      // message, and even across the ": " between them.
      for (auto& f : engine.diagnostics().faults()) lines.push_back(f.where + ": " + f.message);
      return containing(lines, c.text, "fault");
    }
    case K::nofaults: {
      auto& f = engine.diagnostics().faults();
      if (f.empty()) return {true, "no faults"};
      return {false, std::to_string(f.size()) + " fault(s), the first " + inQuotes(f[0].where + ": " + f[0].message)};
    }
    case K::faults: {
      auto& f = engine.diagnostics().faults();
      std::string seen = std::to_string(f.size()) + " fault(s)";
      for (size_t i = 0; i < f.size() && i < 3; ++i) seen += (i ? ", " : ": ") + inQuotes(f[i].where + ": " + f[i].message);
      if (f.size() > 3) seen += ", ...";
      return {static_cast<int>(f.size()) == c.count, seen};
    }
    case K::logs: {
      const auto lines = engine.device().logLines();
      const auto n = std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(c.text) != std::string::npos; });
      return {n == c.count, std::to_string(n) + " log line(s) contain it"};
    }
    case K::quit:
      return {engine.device().quitRequested, engine.device().quitRequested ? "quit asked for" : "no quit asked for"};
    default:
      // A kind without a case above lands here, so a new condition that is not about an object
      // needs its own case, or it fails with "no object at".
      return objectCondition(c, engine);
  }
}

}  // namespace

GameObject* resolvePath(platform::Engine& engine, const std::string& path) {
  const auto fromRoots = [&](const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& p) -> GameObject* {
    const size_t slash = p.find('/');
    const std::string head = p.substr(0, slash);
    for (auto& r : roots) {
      if (r->name != head || r->destroyRequested()) continue;
      // Roots may share a name. When this one lacks the rest of the path, the search goes on to
      // the next root of that name instead of giving up.
      GameObject* o = slash == std::string::npos ? r.get() : r->findPath(p.substr(slash + 1));
      if (o) return o;
    }
    return nullptr;
  };
  static const std::string scene = "@scene/", persistent = "@persistent/";
  // rfind starting at 0 is a "begins with" test. The slash belongs to the prefix, so "@scene/a/b"
  // is searched as "a/b".
  if (path.rfind(scene, 0) == 0) return fromRoots(engine.sceneRoots(), path.substr(scene.size()));
  if (path.rfind(persistent, 0) == 0) return fromRoots(engine.persistentRoots(), path.substr(persistent.size()));
  return engine.find(path);
}

Vec3 aimPoint(const GameObject& o) {
  // The local origin sits at the pivot, a fraction of the size, so the centre is (0.5 - pivot) *
  // size away: pivot (0, 0) and size 200 x 80 give (100, 40). The matrix then adds the object's
  // own scale, rotation and place.
  if (auto* r = o.getComponent<platform::RectTransform>())
    return o.localToWorld().apply({(0.5f - r->pivot.x) * r->size.x, (0.5f - r->pivot.y) * r->size.y, 0});
  for (auto& comp : o.components())
    if (auto* a = dynamic_cast<platform::TriggerArea*>(comp.get()); a && !a->removed())
      return o.localToWorld().apply({a->offset.x, a->offset.y, 0});
  return o.position();
}

ConditionResult evaluate(const Condition& c, platform::Engine& engine) {
  ConditionResult r = positive(c, engine);
  // Only the verdict is flipped; `seen` still describes the real state, so a failed `not active A`
  // reports "active".
  if (c.negate) r.holds = !r.holds;
  return r;
}

}  // namespace featherlight
