// The show stage's and the contest's timing ("level6"), counted from each step's start:
//   makeup chosen   0.1 before the column shows; it slides in (0.4 s) and its bar runs (1 s);
//                   the girl zooms to her makeup pose (0.6 s)
//   dress-up chosen the same with the dress column; the girl back to her dress-up pose (0.6 s)
//   submit          the wait pop-up for 7 s; then the rival walks in (1.4 s) and 1.3 s after
//                   she set off the boards show; the girl's board counts 5 s, and 1.5 s later
//                   the shine goes to the rival; her board counts 5 s; 1 s later the boards
//                   hide, the banner shows and the next button comes
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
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

Probe scaled(std::string path, float s) {
  return [path, s](platform::Engine& e) {
    auto* o = object(e, path);
    return o && std::abs(o->localScale().x - s) < 1e-3f;
  };
}

/// One of the rivals stands at her place on the stage.
Probe rivalIn() {
  return [](platform::Engine& e) {
    auto* rivals = object(e, "Stage/Rivals");
    for (int i = 0; rivals && i < rivals->childCount(); ++i) {
      const platform::Vec3 p = rivals->child(i).localPosition();
      if (std::abs(p.x + 3.48f) < 1e-3f && std::abs(p.y - 0.37f) < 1e-3f) return true;
    }
    return false;
  };
}

/// The shine has moved over to the rival's side of the stage.
Probe shineAtRival() {
  return [](platform::Engine& e) {
    auto* o = object(e, "Effects/MagicShine");
    return o && o->position().x > 0;
  };
}

/// The object was shown since the probe was first asked and is hidden now.
Probe hiddenAgain(std::string path) {
  auto wasShown = std::make_shared<bool>(false);
  return [path, wasShown](platform::Engine& e) {
    auto* o = object(e, path);
    if (!o) return false;
    if (o->activeInHierarchy()) *wasShown = true;
    return *wasShown && !o->activeInHierarchy();
  };
}

std::vector<Step> modeSteps(const std::string& sign, const std::string& column, float pose) {
  return {{sign,
           sign == "makeup chosen" ? active("Table") : inactive("Table"),
           {{"column shows", 0.1, active("Canvas/" + column)},
            {"column in", 0.1 + 0.4, atPlaceOf("Canvas/" + column, "Canvas/ColumnSpot")},
            {"girl in her pose", 0.6, scaled("Stage/Girl", pose)},
            {"column's bar hinted", 0.1 + 0.4 + 1, barFull("Canvas/" + column)}}}};
}

std::vector<Step> steps() {
  std::vector<Step> s;
  for (auto& m : modeSteps("makeup chosen", "MakeupColumn", 0.7f)) s.push_back(m);
  for (auto& m : modeSteps("dress-up chosen", "DressColumn", 0.351f)) s.push_back(m);
  s.push_back({"submit pressed", active("Canvas/waitPop"),
               {{"rival comes", 7, inactive("Canvas/waitPop")},
                {"boards show", 7 + 1.3, active("Canvas/scoreBoard1")},
                {"rival in place", 7 + 1.4, rivalIn()},
                {"shine goes to the rival", 7 + 1.3 + 5 + 1.5, shineAtRival()},
                {"boards hide", 7 + 1.3 + 5 + 1.5 + 5 + 1, hiddenAgain("Canvas/scoreBoard1")},
                {"banner shows", 7 + 1.3 + 5 + 1.5 + 5 + 1, active("Canvas/winText")},
                {"next button comes", 7 + 1.3 + 5 + 1.5 + 5 + 1, enabled<ScaleHelper2>("Canvas/NextBtn")}}});
  return s;
}

}  // namespace

TEST(Level6ContestTiming, TheModesAndTheContestComeOnTheLevelsOwnNumbers) {
  expectTimes(playthrough("13_contest.txt"), steps());
}
