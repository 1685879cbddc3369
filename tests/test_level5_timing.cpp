// The nail studio's timing ("level5"): when each tool arrives, is armed and hands over, counted
// from the step's start (the scene's first frame, or the frame the previous tool finished). The
// numbers are the level's own waits and tweens:
//   hand wash   the bath's steps with the hand's opening (0.1, the hand and props 0.5 while the
//               shampoo waits 0.2 + 0.5, settle 0.4) and the brush's "level5" arrival (0.8, then
//               0.5 before the towel leaves and 0.5 after it, settle 0.5)
//   to cutting  0.5, the props away in 1 s; 0.5 more, the cutter's tray in 0.8 s and the hand
//               down in 0.6 s, its circles 0.5 s later
//   a cut       the cutter to the nail in 0.4 s; 0.7 s, the snip, 0.2 s, the nail cut; 1 s, home
//               in 0.4 s; the circles 0.5 s later (after the fourth: 0.5, the tray out in 0.8 s;
//               0.5, the file's tray in 0.8 s; 1 s, the filing circles)
//   a filing    the circles 0.5 s later (after the fourth: the tray out in 0.8 s; 0.1, the hand up
//               in 0.5 s; 0.5, the close-up shrinks 0.4 s; 0.1, the decoration circles)
//   decorating  the close-up grows in 0.3 s; the column comes 0.1 s later in 0.4 s; the brush away
//               in 0.3 s; the tick: the circles 0.5 s later, the next button 1.3 s later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timing_table.h"

using namespace timing;

namespace {

const std::string kShampooHolder = "Props/ShampooPlace/ShampooHolder";
const std::string kShampoo = kShampooHolder + "/shampoo";
const std::string kShowerHolder = "Props/ShowerPlace/ShowerHolder";
const std::string kShower = kShowerHolder + "/shower2";
const std::string kTowelHolder = "Props/TowelPlace/TowelHolder";
const std::string kTowel = kTowelHolder + "/towel";
const std::string kBrushHolder = "Props/BrushPlace/BrushHolder";
const std::string kBrush = kBrushHolder + "/Cup/brushM";
const std::string kHand = "HandSpot/hand";
const std::string kCutter = "Trays/CutterTray/nailCutter";
const std::string kFiler = "Trays/FileTray/nailFiler";
const std::string kCuts = kHand + "/CirclesCut", kFilings = kHand + "/CirclesFile", kDecos = kHand + "/CirclesDeco";
const platform::Vec2 kCutterAt[] = {{-6.06f, 2.19f}, {-5.18f, 2.65f}, {-4.3f, 2.42f}, {-3.48f, 1.71f}};

constexpr platform::Vec2 kIn{0, 0}, kOut{10, 0};

Probe scaled(std::string path, float s) {
  return [path, s](platform::Engine& e) {
    auto* o = object(e, path);
    return o && std::abs(o->localScale().x - s) < 1e-3f;
  };
}

std::vector<Step> steps() {
  std::vector<Step> s = {
      {"scene start", exists("GameManager"),
       {{"props in place", 0.1 + 0.1 + 0.5, at("Props", kIn)},
        {"hand in place", 0.1 + 0.1 + 0.5, at(kHand, {-6.21f, 0.84f})},
        {"shampoo arrives", 0.1 + 0.1 + 0.2 + 0.5 + 0.4, at(kShampooHolder, kIn)},
        {"shampoo armed", 0.1 + 0.1 + 0.2 + 0.5 + 0.4, armed(kShampoo)}}},
      {"shampoo done", done(kShampoo),
       {{"shampoo leaves", 1 + 0.4, at(kShampooHolder, kOut)},
        {"shower arrives", 1 + 0.5 + 0.4, at(kShowerHolder, kIn)},
        {"shower armed", 1 + 0.5 + 0.5, armed(kShower)}}},
      {"shower done", done(kShower),
       {{"shower leaves", 1 + 0.4, at(kShowerHolder, kOut)},
        {"towel arrives", 1 + 0.5 + 0.4, at(kTowelHolder, kIn)},
        {"towel armed", 1 + 0.5 + 0.5, armed(kTowel)}}},
      {"towel done", done(kTowel),
       {{"towel leaves", 0.8 + 0.5 + 0.4, at(kTowelHolder, kOut)},
        {"brush arrives", 0.8 + 0.5 + 0.5 + 0.4, at(kBrushHolder, kIn)},
        {"brush armed", 0.8 + 0.5 + 0.5 + 0.5, armed(kBrush)}}},
      {"mask done", done(kBrush),
       {{"brush leaves", 1 + 0.4, at(kBrushHolder, kOut)},
        {"shower arrives", 1 + 0.5 + 0.4, at(kShowerHolder, kIn)},
        {"shower armed", 1 + 0.5 + 0.5, armed(kShower)}}},
      {"shower done (mask)", done(kShower),
       {{"towel arrives", 1 + 0.5 + 0.4, at(kTowelHolder, kIn)}, {"towel armed", 1 + 0.5 + 0.5, armed(kTowel)}}},
      {"towel done (mask)", done(kTowel),
       {{"towel put away", 0, inactive(kTowel)},
        {"props away", 0.5 + 1, at("Props", {11.55f, 0})},
        {"cutter's tray arrives", 0.5 + 0.5 + 0.8, at("Trays/CutterTray", kIn)},
        {"hand down for cutting", 0.5 + 0.5 + 0.6, at(kHand, {-6.21f, -0.63f})},
        {"cutting circles", 0.5 + 0.5 + 0.5, active(kCuts)}}},
  };
  for (int n = 0; n < 4; ++n) {
    const std::string nail = kHand + "/Nails/" + std::to_string(n);
    s.push_back({"circle " + std::to_string(n) + " pressed", inactive(kCuts), {{"cutter armed", 0.1, armed(kCutter)}}});
    std::vector<Row> rows = {{"cutter at the nail", 0.4, at(kCutter, kCutterAt[n])},
                             {"nail cut", 0.7 + 0.2, active(nail + "/rough")},
                             {"cutter home", 0.7 + 0.2 + 1 + 0.4, at(kCutter, kIn)}};
    if (n < 3) {
      rows.push_back({"circles again", 0.7 + 0.2 + 1 + 0.4 + 0.5, active(kCuts)});
    } else {
      rows.push_back({"cutter's tray leaves", 2.3 + 0.5 + 0.5 + 0.8, at("Trays/CutterTray", {30, 0})});
      rows.push_back({"file's tray arrives", 2.3 + 0.5 + 0.5 + 0.5 + 0.8, at("Trays/FileTray", kIn)});
      rows.push_back({"filing circles", 2.3 + 0.5 + 0.5 + 0.5 + 1, active(kFilings)});
    }
    s.push_back({"cut " + std::to_string(n), done(kCutter), rows});
  }
  for (int n = 0; n < 4; ++n) {
    s.push_back({"file circle " + std::to_string(n) + " pressed", inactive(kFilings),
                 {{"file armed", 0.1, armed(kFiler)}}});
    std::vector<Row> rows = {{"file home", 0.4, at(kFiler, kIn)}};
    if (n < 3) {
      rows.push_back({"circles again", 0.5, active(kFilings)});
    } else {
      rows.push_back({"skip button gone", 0.5, inactive("Canvas/SkipButton")});
      rows.push_back({"file's tray leaves", 0.5 + 0.8, at("Trays/FileTray", {20, 0})});
      rows.push_back({"hand up", 0.5 + 0.1 + 0.5, at(kHand, {-6.21f, 0.84f})});
      rows.push_back({"decoration circles", 0.5 + 0.1 + 0.5 + 0.4 + 0.1, active(kDecos)});
    }
    s.push_back({"filing " + std::to_string(n), done(kFiler), rows});
  }
  s.push_back({"nail chosen", inactive(kDecos),
               {{"close-up grown", 0.3, scaled("FingerZoomIn", 1)},
                {"column in place", 0.1 + 0.4, atPlaceOf("Canvas/Column", "Canvas/ColumnSpot")}}});
  s.push_back({"polish done", done("BrushSpot/brushNail"),
               {{"brush away", 0.3, at("BrushSpot/brushNail", {-20, 2})}, {"tick shown", 0, active("Canvas/Tick")}}});
  s.push_back({"tick pressed", moved("Canvas/Column"),
               {{"close-up gone", 0.4, scaled("FingerZoomIn", 0)},
                {"circles again", 0.4 + 0.1, active(kDecos)},
                {"next button comes", 1.3, enabled<ScaleHelper2>("Canvas/NextBtn")}}});
  return s;
}

}  // namespace

TEST(Level5Timing, EachToolArrivesIsArmedAndHandsOverOnTheNailStudiosOwnNumbers) {
  expectTimes(playthrough("11_nails.txt"), steps());
}
