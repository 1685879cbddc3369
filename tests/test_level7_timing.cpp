// Bedtime's timing ("level7"): when each object is armed and when the drink's moves land,
// counted from the step's start (the scene's first frame, or the frame the previous object was
// used). The numbers are bedtime's own waits and tweens:
//   start      0.1 s, then glassBlink's 0.3 s
//   the drink  to her lips in 0.3 s; after 0.3 s the juice fades over 2.3 s while the step waits
//              2.5 s; the glass to the shelf in 0.3 s; 1 s and 0.2 s later teddyBlink's 0.3 s
//   the rest   coverBlink, toyBlink and lampBlink each wait 1 s; the light off brings the next
//              button at once
#include <gtest/gtest.h>

#include <string>

#include "Scripts/RotateHelper.h"
#include "platform/render.h"
#include "timing_table.h"

using namespace timing;

namespace {

const std::string kGlass = "GlassSpot/glass";

// The juice is gone: its alpha has reached 0.
Probe juiceGone() {
  return [](platform::Engine& e) {
    auto* o = object(e, kGlass + "/juice");
    auto* s = o ? o->getComponent<platform::SpriteRenderer>() : nullptr;
    return s && s->color.a <= 1e-3f;
  };
}

const Step kBedtime[] = {
    {"scene start", exists("GameManager"),
     {{"glass armed", 0.1 + 0.3, armed(kGlass)}, {"hand at the glass", 0.1 + 0.3, active("HandIndicator")}}},
    {"glass at her lips", done(kGlass),
     {{"glass at her mouth", 0.3, at(kGlass, {-5.536f, 1.05f})},
      {"juice gone", 0.3 + 2.3, juiceGone()},
      {"glass on the shelf", 0.3 + 2.5 + 0.3, at(kGlass, {-9.18f, 2.45f})},
      {"teddy armed", 0.3 + 2.5 + 1 + 0.2 + 0.3, armed("teddy")}}},
    {"teddy placed", done("teddy"),
     {{"teddy lies in its place", 0, enabled<platform::SpriteRenderer>("teddyP")},
      {"blanket armed", 1, armed("cover")}}},
    {"blanket placed", done("cover"),
     {{"blanket over her", 0, enabled<platform::SpriteRenderer>("coverP")},
      {"toy can be pressed", 1, enabled<platform::BoxArea>("toy")}}},
    {"toy pressed", enabled<RotateHelper>("toy"), {{"lamp can be pressed", 1, enabled<platform::BoxArea>("lamp")}}},
    {"light off", inactive("lamp/light"),
     {{"she sleeps", 0, active("GirlSpot/Girl/closedEyes")}, {"next button comes", 0, enabled<ScaleHelper2>("Canvas/NextBtn")}}},
};

}  // namespace

TEST(Level7Timing, EachObjectIsArmedOnBedtimesOwnNumbers) { expectTimes(playthrough("12_bedtime.txt"), kBedtime); }
