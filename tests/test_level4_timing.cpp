// The decoration level's timing ("level4"), counted from each step's start:
//   scene start     0.1 before the first step, 0.1 before the column shows; it slides in
//                   (0.4 s) and then its bar runs from 0 to 1 (1 s)
//   a category      the others leave and its grid slides in (0.5 s); its bar runs (1 s)
//   a crown lifted  the girl moves to her head pose (0.5 s) and grows to it (1 s)
//   let go          she moves back (0.5 s) and shrinks back (1 s)
//   the tick        the column hides at once; the grids leave (0.5 s); the celebration and the
//                   next button come 1.3 s later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timing_table.h"

using namespace timing;

namespace {

const std::string kGirl = "GirlStage/CurrentGirl";

Probe barFull(std::string view) {
  return [view](platform::Engine& e) {
    auto* o = object(e, view + "/Bar");
    auto* bar = o ? o->getComponent<platform::ScrollBar>() : nullptr;
    return bar && bar->value() > 1 - 1e-4f;
  };
}

Probe scaled(std::string path, float s) {
  return [path, s](platform::Engine& e) {
    auto* o = object(e, path);
    return o && std::abs(o->localScale().x - s) < 1e-3f && std::abs(o->localScale().y - s) < 1e-3f;
  };
}

// The shared drag image is named after the category of the item last lifted.
Probe lifted(std::string category) {
  return [category](platform::Engine& e) {
    auto* o = object(e, category);
    auto* r = o ? o->getComponent<platform::SpriteRenderer>() : nullptr;
    return r && r->enabled();
  };
}

std::vector<Step> steps() {
  return {
      {"scene start", exists("GameManager"),
       {{"column shows", 0.1 + 0.1, active("Canvas/Column")},
        {"column in", 0.1 + 0.1 + 0.4, atPlaceOf("Canvas/Column", "Canvas/ColumnSpot")},
        {"column's bar hinted", 0.1 + 0.1 + 0.4 + 1, barFull("Canvas/Column")}}},
      {"dresses opened", active("Canvas/Grids/0"),
       // easeOutCubic comes within a thousandth of a unit of its end two frames before it ends
       {{"dress grid in", 0.5 - 2.0 / 60, atPlaceOf("Canvas/Grids/0", "Canvas/GridSpot")},
        {"its bar hinted", 1, barFull("Canvas/Grids/0")}}},
      {"a crown lifted", lifted("1"),
       {{"girl at her head pose", 0.5, at(kGirl, {-5.43f, -6.82f})}, {"girl grown", 1, scaled(kGirl, 0.68f)}}},
      {"the crown let go on her", active(kGirl + "/Girl/Dress/crown"),
       {{"girl back", 0.5, at(kGirl, {-5.43f, -2.41f})}, {"girl shrunk back", 1, scaled(kGirl, 0.46f)}}},
      {"tick pressed", inactive("Canvas/Column"),
       {{"grids away", 0.5, atPlaceOf("Canvas/Grids/6", "Canvas/GridSpot", {10, 0})},
        {"celebration", 1.3, enabled<ScaleHelper2>("Canvas/NextBtn")}}},
  };
}

}  // namespace

TEST(Level4DecorationTiming, TheColumnGridsZoomAndRewardComeOnTheLevelsOwnNumbers) {
  expectTimes(playthrough("10_decorate.txt"), steps());
}
