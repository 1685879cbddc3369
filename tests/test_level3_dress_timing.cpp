// The dress-up level's timing ("level3"), counted from each step's start:
//   scene start     0.1 before the first step, 0.1 before the column shows; it slides in
//                   (0.4 s) and then its bar runs from 0 to 1 (1 s)
//   a category      the others leave and its grid slides in (0.5 s); its bar runs (1 s)
//   a makeup item   its brush slides in (0.3 s), armed at once
//   a slot done     the brush goes back up (0.3 s); the slider hides at once
//   the tick        the column leaves (0.4 s); the next button comes 1.3 s later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timing_table.h"

using namespace timing;

namespace {

Probe barFull(std::string view) {
  return [view](platform::Engine& e) {
    auto* o = object(e, view + "/Bar");
    auto* bar = o ? o->getComponent<platform::ScrollBar>() : nullptr;
    return bar && bar->value() > 1 - 1e-4f;
  };
}

std::vector<Step> brushSteps(const std::string& look, int k) {
  const std::string brush = "Brushes/Brush" + std::to_string(k) + "/brush";
  return {{look + " picked", active("GirlSpot/Girl/Makeup/" + look + "/preview"),
           {{"brush slides in", 0.3, at(brush, {2.15f, -0.48f})}, {"brush armed", 0, armed(brush)}}},
          {look + " done", done(brush),
           {{"brush goes back up", 0.3, at(brush, {2, 10.35f})}, {"slider hidden", 0, inactive("Canvas/StatusSlider")}}}};
}

std::vector<Step> steps() {
  std::vector<Step> s = {
      {"scene start", exists("GameManager"),
       {{"column shows", 0.1 + 0.1, active("Canvas/Column")},
        {"column in", 0.1 + 0.1 + 0.4, atPlaceOf("Canvas/Column", "Canvas/ColumnSpot")},
        {"column's bar hinted", 0.1 + 0.1 + 0.4 + 1, barFull("Canvas/Column")}}},
      {"blush opened", active("Canvas/Grids/0"),
       // easeOutCubic comes within a thousandth of a unit of its end two frames before it ends
       {{"blush grid in", 0.5 - 2.0 / 60, atPlaceOf("Canvas/Grids/0", "Canvas/GridSpot")},
        {"its bar hinted", 1, barFull("Canvas/Grids/0")}}},
  };
  for (auto& b : brushSteps("blush", 0)) s.push_back(b);
  for (auto& b : brushSteps("shadow", 1)) s.push_back(b);
  for (auto& b : brushSteps("lipstick", 2)) s.push_back(b);
  s.push_back({"tick pressed", moved("Canvas/Column"),
               {{"column away", 0.4, atPlaceOf("Canvas/Column", "Canvas/ColumnSpot", {20, 0})},
                {"next button comes", 1.3, enabled<ScaleHelper2>("Canvas/NextBtn")}}});
  return s;
}

}  // namespace

TEST(Level3DressTiming, TheColumnGridsBrushesAndRewardComeOnTheLevelsOwnNumbers) {
  expectTimes(playthrough("09_dress_up.txt"), steps());
}
