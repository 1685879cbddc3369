#pragma once
// Which step follows which, as a table: a row is (scene, finished step, flags, count) -> what
// comes next; the count is whatever the step counts (pours, layers, foods), given with the step. The first row that matches wins, so a scene's special cases go above its general rows,
// and rows for every other scene (scene = nullptr) go last. `then` runs before `next` starts
// (the swaps a step hands over: the next patch set, a flag cleared).
#include <cstring>
#include <span>

#include "Scripts/prelude.h"

/// A finished step, named by a constant of its stage (so a misspelt step does not compile).
struct Step {
  const char* name;
  friend bool operator==(Step a, Step b) { return std::strcmp(a.name, b.name) == 0; }
};

template <class Ctl>
struct RouteRow {
  const char* scene = nullptr;      ///< a name from SceneNames.h; nullptr: any scene not above
  Step after{""};
  unsigned need = 0;                ///< flags that must all be set
  unsigned without = 0;             ///< flags that must all be clear
  int count = -1;                   ///< the step's count must be this (-1: any count)
  Sequence (Ctl::*next)() = nullptr;  ///< started next (nothing when null)
  void (*then)(Ctl&) = nullptr;     ///< runs first

  bool matches(const std::string& active, Step done, unsigned flags, int counted = -1) const {
    return after == done && (!scene || active == scene) && (flags & need) == need && (flags & without) == 0 &&
           (count < 0 || count == counted);
  }
};

/// Follows the route from `done` (which counted `count`, where it counts): the first matching
/// row's `then`, then its `next`. Returns false when no row matches (the chain ends there).
template <class Ctl>
bool followRoute(std::span<const RouteRow<Ctl>> rows, Ctl& c, Step done, unsigned flags, int count = -1) {
  const std::string& active = c.scenes().activeScene();
  for (const RouteRow<Ctl>& r : rows) {
    if (!r.matches(active, done, flags, count)) continue;
    if (r.then) r.then(c);
    if (r.next) c.startSequence(r.next);
    return true;
  }
  return false;
}
