// The spa's timing ("level1"): when each tool arrives, is armed and hands over, counted from the
// step's start (the scene's first frame, or the frame the previous tool finished). The numbers
// are the spa's own waits and tweens:
//   opening         scene start 0.1, the soap's 0.1; it waits in place on the cart
//   shower, towel   as in the bath: an opening 1, the holder in view out (0.4 s), 0.5 s later
//                   the new one in (0.4 s), armed 0.5 s after that slide began
//   brush, dryer    0.8 (brush) or 1 (dryer), then the props slide aside by 6.58 (1.8 s) and the
//                   tool is armed 1.5 s into the slide
//   oil             0.7; the massage 0.8 after the oil (the oil layer gets its body)
//   steamer         1, its drop into place 0.4 s, armed 0.8 s after the drop began; when done it
//                   flies up out of view in 0.4 s
#include <gtest/gtest.h>

#include <string>

#include "timing_table.h"

using namespace timing;

namespace {

const std::string kSoapHolder = "SpaSide/Props/SoapPlace/SoapHolder";
const std::string kSoap = kSoapHolder + "/soap";
const std::string kShowerHolder = "SpaSide/Props/ShowerPlace/ShowerHolder";
const std::string kShower = kShowerHolder + "/shower2";
const std::string kTowelHolder = "SpaSide/Props/TowelPlace/TowelHolder";
const std::string kTowel = kTowelHolder + "/towel";
const std::string kBrushHolder = "SpaSide/Props/BrushPlace/BrushHolder";
const std::string kBrush = kBrushHolder + "/Cup/brushM";
const std::string kDryer = "SpaSide/Props/DryerPlace/DryerHolder/dryer";
const std::string kOil = "SpaSide/Props/OilPlace/OilHolder/oil";
const std::string kOilLayer = "GirlRoot/GirlSpot/Girl/oilLayer";
const std::string kSteamer = "SteamerStand/steamer";

constexpr platform::Vec2 kIn{0, 0}, kOut{10, 0}, kAside{-6.58f, 0};

// The massage is armed: the oil layer has its body (its trigger was switched on by the oil's press).
Probe hasBody(std::string path) {
  return [path](platform::Engine& e) {
    auto* o = object(e, path);
    return o && o->getComponent<platform::PhysicsBody>() != nullptr;
  };
}

const Step kSpa[] = {
    {"scene start", exists("GameManager"), {{"soap armed", 0.1 + 0.1, armed(kSoap)}}},
    {"soap done", done(kSoap),
     {{"soap leaves", 1 + 0.4, at(kSoapHolder, kOut)},
      {"shower arrives", 1 + 0.5 + 0.4, at(kShowerHolder, kIn)},
      {"shower armed", 1 + 0.5 + 0.5, armed(kShower)}}},
    {"shower done", done(kShower),
     {{"shower leaves", 1 + 0.4, at(kShowerHolder, kOut)},
      {"towel arrives", 1 + 0.5 + 0.4, at(kTowelHolder, kIn)},
      {"towel armed", 1 + 0.5 + 0.5, armed(kTowel)}}},
    {"towel done", done(kTowel),
     {{"brush armed", 0.8 + 1.5, armed(kBrush)}, {"props aside", 0.8 + 1.8, at("Props", kAside)}}},
    {"face mask done", done(kBrush),
     {{"brush leaves", 1 + 0.4, at(kBrushHolder, kOut)},
      {"shower arrives", 1 + 0.5 + 0.4, at(kShowerHolder, kIn)},
      {"shower armed", 1 + 0.5 + 0.5, armed(kShower)}}},
    {"shower done (face mask)", done(kShower), {{"dryer armed", 1 + 1.5, armed(kDryer)}}},
    {"dryer done", done(kDryer), {{"oil armed", 0.7, armed(kOil)}}},
    {"oil done", done(kOil),
     {{"massage armed", 0.8, hasBody(kOilLayer)}, {"the hand points at her hair", 0.8, active("HandIndicator")}}},
    {"massage done", done(kOilLayer),
     {{"steamer in place", 1 + 0.4, at(kSteamer, {-5.66f, 2.27f})},
      {"steamer armed", 1 + 0.8, armed(kSteamer, Pulse::either)}}},
    {"steamer done", done(kSteamer), {{"steamer leaves", 0.4, at(kSteamer, {-5.66f, 11.97f})}}},
};

}  // namespace

TEST(Level1Timing, EachSpaToolArrivesIsArmedAndHandsOverOnTheSpasOwnNumbers) {
  expectTimes(playthrough("09_level1.txt"), kSpa);
}
