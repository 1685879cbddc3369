// --demo: the engine core at a glance, without any scene file. Three objects carry the game's
// idle behaviours (a breathing button, a beating heart, a bobbing cloud) and their transforms
// are printed twice a second.
#include <cstdio>
#include <functional>

#include "Scripts/HeartBeatAnimationEffect.h"
#include "Scripts/MoveHelperGen.h"
#include "Scripts/ScaleHelper2.h"
#include "app/runner/dump.h"
#include "app/runner/runner.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace featherlight {
namespace {

// Looks the class up by its registered name and sets it up through init. An unregistered name is
// reported and leaves the object without the behaviour, and the demo carries on.
template <class T>
void addBehaviour(platform::GameObject& o, const char* cls, const std::function<void(T&)>& init) {
  const platform::ClassInfo* info = platform::registry().find(cls);
  if (!info) {
    std::fprintf(stderr, "featherlight: class %s is not registered\n", cls);
    return;
  }
  auto c = info->create();
  // The settings go in before attach, so the behaviour already has them when it joins the object.
  // The cast must come before the move, which empties c.
  if (auto* t = dynamic_cast<T*>(c.get())) init(*t);
  o.attach(std::move(c));
}

platform::GameObject& makeSprite(platform::Engine& e, const char* name, const char* sprite, platform::Vec3 at) {
  auto& o = e.createObject(name);
  o.setPosition(at);
  auto& r = o.addComponent<platform::SpriteRenderer>();
  // When the sprite is not found the renderer keeps its default one, and the object is still made.
  if (auto s = e.assets().sprite(sprite)) r.sprite = *s;
  return o;
}

void print(platform::Engine& e, const std::vector<platform::GameObject*>& objects) {
  std::printf("t=%.2f\n", e.time());
  for (auto* o : objects) {
    const platform::Vec3 p = o->position(), s = o->localScale();
    std::printf("  %-10s position (%6.3f, %6.3f)  scale (%5.3f, %5.3f)\n", o->name.c_str(), p.x, p.y, s.x, s.y);
  }
}

}  // namespace

// Returns 0 for a clean run, 1 when game code raised faults and 2 when the dump could not be
// written.
int runDemo(const CommandLine& cl) {
  auto engine = makeGame(gameSetup(cl));
  engine->diagnostics().verbose = cl.verbose;
  auto& e = *engine;

  auto& button = makeSprite(e, "PlayButton", "btn_play", {-3, 0, 0});
  addBehaviour<ScaleHelper2>(button, "ScaleHelper2", [](ScaleHelper2& s) {
    s.FinalScale = {1.1f, 1.1f, 1};
    s.loopType = platform::LoopType::pingPong;
    s.time = 0.5f;
  });
  auto& heart = makeSprite(e, "Heart", "deco_heart", {0, 0, 0});
  addBehaviour<HeartBeatAnimationEffect>(heart, "HeartBeatAnimationEffect", [](HeartBeatAnimationEffect& h) {
    h.intensity = 1.2f;
    h.animSpeed = 1;
  });
  auto& sky = e.createObject("Sky");
  sky.setPosition({3, 1, 0});
  auto& cloud = makeSprite(e, "Cloud", "deco_cloud", {3, 1, 0});
  cloud.setParent(&sky);
  addBehaviour<MoveHelperGen>(cloud, "MoveHelperGen", [](MoveHelperGen& m) {
    m.FinalScale = {0, 0.5f, 0};
    m.loopType = platform::LoopType::pingPong;
    m.time = 1;
  });

  const std::vector<platform::GameObject*> shown = {&button, &heart, &cloud};
  // Time advances by a fixed step per frame, not by the clock, so the loop runs as fast as the
  // machine allows.
  const float dt = 1.0f / static_cast<float>(cl.fps);
  print(e, shown);
  double next = 0.5;
  // Adding up rounded steps can end a hair below 4; the small tolerance avoids an extra frame in
  // that case.
  while (e.time() < 4 - 1e-6) {
    e.frame(dt);
    if (e.time() >= next - 1e-6) {
      print(e, shown);
      // Moves on from the planned time, not the time reached, so lateness does not add up over the
      // prints.
      next += 0.5;
    }
  }
  if (!cl.dump.empty()) {
    std::string error;
    // The dump shows the state after the last frame. A failed write returns at once, ahead of the
    // fault report below.
    if (!writeDump(e, cl.dump, error)) {
      std::fprintf(stderr, "featherlight: %s\n", error.c_str());
      return 2;
    }
  }
  const auto& faults = e.diagnostics().faults();
  for (auto& f : faults) std::fprintf(stderr, "fault in %s: %s\n", f.where.c_str(), f.message.c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace featherlight
