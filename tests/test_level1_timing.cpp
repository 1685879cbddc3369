// The spa's and the salon's timing ("level1"): when each tool arrives, is armed and hands over, counted from the
// step's start (the scene's first frame, or the frame the previous tool finished). The numbers
// are the spa's own waits and tweens:
//   opening         scene start 0.1, the soap's 0.1; it waits in place on the cart
//   shower, towel   as in the bath: an opening 1, the holder in view out (0.4 s), 0.5 s later
//                   the new one in (0.4 s), armed 0.5 s after that slide began
//   brush, dryer    0.8 (brush) or 1 (dryer), then the props slide aside by 6.58 (1.8 s) and the
//                   tool is armed 1.5 s into the slide
//   oil             0.7; the massage 0.8 after the oil (the oil layer gets its body)
//   steamer         1, its drop into place 0.4 s, armed 0.8 s after the drop began; when done it
//                   flies up out of view in 0.4 s, and 1.5 s later the move to the salon starts
//   salon table     the props leave (1.2 s), the girl moves to the vanity (0.4 s), the trolley
//                   rolls in (0.8 s), then the door shows
//   door, grid      the grid's button unlocks 1.2 s after the door's press, and 1 s after each
//                   tool is done
//   salon tools     each drops in 0.5 s (easeInOutBounce) and is armed 0.8 s after the press; done,
//                   it flies up in 0.5 s; the second straightener is armed again 0.8 s after it is
//                   done
//   the end         the tick: the celebration and the next button 1.3 s later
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

const std::string kGrid = "Canvas/GridTools";
const std::string kSprayHolder = "SalonTools/SprayHolder", kSpray = kSprayHolder + "/spray";
const std::string kCombHolder = "SalonTools/CombHolder", kComb = kCombHolder + "/comb";
const std::string kScissorHolder = "SalonTools/ScissorHolder", kScissor = kScissorHolder + "/scissor";
const std::string kIron0Holder = "SalonTools/IronHolder0", kIron0 = kIron0Holder + "/curlerSt0";
const std::string kIron1Holder = "SalonTools/IronHolder1", kIron1 = kIron1Holder + "/curlerSt1";
constexpr platform::Vec2 kToolPlace{-5.6f, 0.71f}, kFlownAway{-5.6f, 10};

// A grid button is pressed: the ring sits on it.
Probe pressed(const std::string& button) { return active(kGrid + "/" + button + "/Ring"); }
Probe unlocked(const std::string& button) { return enabled<ScaleHelper2>(kGrid + "/" + button); }

// The door has been pressed: it takes no second press.
Probe doorPressed() {
  return [](platform::Engine& e) {
    auto* o = object(e, "Canvas/DoorGroup/DoorHolder/Door");
    auto* image = o ? o->getComponent<platform::Image>() : nullptr;
    return image && !image->hitTarget;
  };
}

Probe playing(std::string path) {
  return [path](platform::Engine& e) {
    auto* o = object(e, path);
    auto* fx = o ? o->getComponent<platform::ParticleEffect>() : nullptr;
    return fx && fx->isPlaying();
  };
}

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
     {{"brush armed", 0.8 + 1.5, armed(kBrush)}, {"props aside", 0.8 + 1.8, at("SpaSide/Props", kAside)}}},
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
    {"steamer done", done(kSteamer),
     {{"steamer leaves", 0.4, at(kSteamer, {-5.66f, 11.97f})},
      {"the spa props leave", 1.5 + 1.2, at("SpaSide/Props", {-18.55f, 0})},
      {"the girl sits at the vanity", 1.5 + 1.2 + 0.4, at("GirlRoot/GirlSpot", {-6.36f, -8.35f})},
      {"the trolley rolls in", 1.5 + 1.2 + 0.4 + 0.8, at("SalonSide/Trolley", {0, 0})},
      {"the door shows", 1.5 + 1.2 + 0.4 + 0.8, active("Canvas/DoorGroup/DoorHolder")}}},
    {"door pressed", doorPressed(), {{"spray button unlocked", 1.2, unlocked("0")}}},
    {"spray button", pressed("0"), {{"spray drops in", 0.5, at(kSprayHolder, kToolPlace)}, {"spray armed", 0.8, armed(kSpray)}}},
    {"spray done", done(kSpray), {{"spray flies up", 0.5, at(kSprayHolder, kFlownAway)}, {"comb button unlocked", 1, unlocked("1")}}},
    {"comb button", pressed("1"), {{"comb drops in", 0.5, at(kCombHolder, kToolPlace)}, {"comb armed", 0.8, armed(kComb)}}},
    {"comb done", done(kComb), {{"comb flies up", 0.5, at(kCombHolder, kFlownAway)}, {"scissor button unlocked", 1, unlocked("2")}}},
    {"scissor button", pressed("2"),
     {{"scissor drops in", 0.5, at(kScissorHolder, kToolPlace)}, {"scissor armed", 0.8, armed(kScissor)}}},
    {"scissor done", done(kScissor),
     {{"scissor flies up", 0.5, at(kScissorHolder, kFlownAway)}, {"straightener button unlocked", 1, unlocked("3")}}},
    {"straightener button", pressed("3"),
     {{"straightener drops in", 0.5, at(kIron0Holder, {-4.4f, 0.42f})}, {"straightener armed", 0.8, armed(kIron0)}}},
    {"straightener done", done(kIron0), {{"second straightener's button unlocked", 1, unlocked("4")}}},
    {"second straightener button", pressed("4"),
     {{"second straightener drops in", 0.5, at(kIron1Holder, {-6.927f, 0.3f})},
      {"second straightener armed", 0.8, armed(kIron1)}}},
    {"second straightener done", done(kIron1),
     {{"the tick shows", 0, active("Canvas/TickBtn1")}, {"armed again to restyle", 0.8, armed(kIron1)}}},
    {"tick pressed", inactive(kIron1),
     {{"the celebration", 1.3, playing("Effects/LevelUp")}, {"the next button comes", 1.3, enabled<ScaleHelper2>("Canvas/NextBtn")}}},
};

}  // namespace

TEST(Level1Timing, EachSpaAndSalonToolArrivesIsArmedAndHandsOverOnTheLevelsOwnNumbers) {
  expectTimes(playthrough("09_level1.txt"), kSpa);
}
