// Writing the engine's state as JSON.
#include "app/runner/dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace featherlight {
namespace {

using ojson = nlohmann::ordered_json;

ojson vec(platform::Vec3 v) { return ojson::array({v.x, v.y, v.z}); }

// Whole pixels to two decimals: enough to place things, and dumps stay readable.
double px(float v) { return std::round(static_cast<double>(v) * 100) / 100; }
// Clamping keeps each channel within two hex digits, so the text fits the buffer: '#', six digits
// and the terminator. A channel of 0.5 becomes 127.5, rounds to 128 and prints as "80". Alpha is
// left out.
std::string colour(const platform::Color& c) {
  const auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}
ojson rect(const platform::ScreenRect& r) { return ojson::array({px(r.x), px(r.y), px(r.w), px(r.h)}); }

// Keys keep the order in which they are first assigned. The optional ones are set to null before
// their lookup, so each object has the same keys in the same order whether or not a component is
// found.
ojson object(platform::Engine& engine, platform::GameObject& o) {
  ojson j;
  j["name"] = o.name;
  j["path"] = o.path();
  j["tag"] = o.tag;
  // Persistence is asked of a root, so a child reports that of the topmost object above it.
  platform::GameObject* root = &o;
  while (root->parent()) root = root->parent();
  j["persistent"] = engine.isPersistentRoot(*root);
  j["activeSelf"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  j["local"] = {{"position", vec(o.localPosition())}, {"rotation", vec(o.localEuler())}, {"scale", vec(o.localScale())}};
  j["world"] = {{"position", vec(o.position())}, {"rotation", vec(o.euler())}, {"scale", vec(o.lossyScale())}};
  j["sprite"] = nullptr;
  if (auto* r = o.getComponent<platform::SpriteRenderer>()) j["sprite"] = r->sprite.name;
  else if (auto* i = o.getComponent<platform::Image>()) j["sprite"] = i->sprite.name;
  j["rect"] = nullptr;
  if (auto* rt = o.getComponent<platform::RectTransform>()) j["rect"] = rect(platform::screenRectOf(engine, *rt));
  j["bounds"] = nullptr;
  // The bounds stay null when screenBoundsOf has no rectangle to give, even though the object has
  // a SpriteRenderer.
  if (auto* sr = o.getComponent<platform::SpriteRenderer>())
    if (auto b = platform::screenBoundsOf(engine, *sr)) j["bounds"] = rect(*b);
  j["alpha"] = nullptr;
  if (auto* r = o.getComponent<platform::SpriteRenderer>()) j["alpha"] = r->color.a;
  else if (auto* i = o.getComponent<platform::Image>()) j["alpha"] = i->color.a;
  else if (auto* t = o.getComponent<platform::Text>()) j["alpha"] = t->color.a;
  else if (auto* g = o.getComponent<platform::CanvasGroup>()) j["alpha"] = g->alpha;
  j["components"] = ojson::array();
  j["behaviours"] = ojson::array();
  for (auto& c : o.components()) {
    // A removed component can still be in the list and must not show up in the dump.
    if (c->removed()) continue;
    // A behaviour goes only into "behaviours", with its state; the other components are listed by
    // type name alone.
    if (auto* b = dynamic_cast<platform::Behaviour*>(c.get()))
      j["behaviours"].push_back({{"class", b->typeName()}, {"enabled", b->enabled()}, {"live", b->live()}});
    else
      j["components"].push_back(c->typeName());
  }
  return j;
}

}  // namespace

ojson dumpState(const platform::Engine& engine) {
  auto& e = const_cast<platform::Engine&>(engine);  // the engine's accessors are not const; nothing is changed
  ojson j;
  j["scene"] = e.scenes().activeScene();
  j["time"] = e.time();
  j["frame"] = e.frameCount();
  j["screen"] = {{"size", ojson::array({px(e.screenSize.x), px(e.screenSize.y)})},
                 {"designArea", rect(platform::designAreaOnScreen(e))},
                 {"safeArea", rect(platform::safeAreaOnScreen(e))},
                 {"background", colour(e.mainCamera() ? e.mainCamera()->background : platform::Camera{}.background)}};
  j["objects"] = ojson::array();
  e.forEachObject([&](platform::GameObject& o) { j["objects"].push_back(object(e, o)); });
  j["faults"] = ojson::array();
  for (auto& f : e.diagnostics().faults()) j["faults"].push_back({{"where", f.where}, {"message", f.message}});
  j["log"] = e.device().logLines();
  return j;
}

// Lays out the top level by hand: a non-empty array puts each element on its own line, while
// everything else, such as "screen", stays on one line with its key.
bool writeDump(const platform::Engine& engine, const std::filesystem::path& file, std::string& error) {
  const ojson j = dumpState(engine);
  // The -1 asks for compact output without line breaks. The replace handler swaps invalid UTF-8
  // for a replacement character, where the default handler would throw on a bad byte in a name or
  // log line.
  const auto line = [](const ojson& v) { return v.dump(-1, ' ', false, ojson::error_handler_t::replace); };
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) {
    out << "{\n";
    bool firstKey = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The comma is written before each key but the first, so none is left after the last one.
      out << (firstKey ? "" : ",\n") << "  " << line(it.key()) << ": ";
      firstKey = false;
      // An empty array also goes here and prints as [] on the key's line.
      if (!it->is_array() || it->empty()) {
        out << line(*it);
        continue;
      }
      out << "[\n";
      for (size_t i = 0; i < it->size(); ++i) out << "    " << line((*it)[i]) << (i + 1 < it->size() ? ",\n" : "\n");
      out << "  ]";
    }
    out << "\n}\n";
  }
  // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
  // afterwards. The same test covers a file that did not open.
  out.close();
  if (!out) {
    error = "cannot write the dump file " + file.string();
    return false;
  }
  return true;
}

}  // namespace featherlight
