// The kitchens' timing: when each ingredient and tool arrives, is armed and hands over, counted
// from the step's start (the scene's first frame, or the frame the previous tool finished), for
// the whole cake ("level4Cake") and the mixer kitchen ("level2"), each played by its playthrough.
// The numbers are the kitchens' own waits and tweens:
//   start           0.1, the bowl 0.5, the first ingredient 0.8 later (0.5 slide, 0.8 to arm)
//   a pour          0.4 + 0.5 + 2 + 0.5 + 0.5 = 3.9 s to the next step (the mixer kitchen's honey
//                   4 s more); the pouring clip sends the poured ingredient off 0.4 + 3.4 s after
//                   the drop (the honey's clip is 7.4 s and brings the mixer button at 7.3 s)
//   blender         0.5 in, armed at 0.7; done: up and away in 0.5, the bowl and the pan 1 + 0.5
//   oven            0.5 + the tray 0.5 (the oven 0.8), armed 0.8; in: 0.5 slide, door at 0.7,
//                   armed 0.5 + 0.5 later; baked: out 1.5 + 0.5, gone 0.7 + 0.8 + 0.3 (+ 0.4 + 0.3)
//   cake and cream  the cake 0.7 + 0.5, the cone 0.7 + 0.3 + 0.3 (armed 0.7 after its slide
//                   began); a creamed layer: the cone out in 0.7, the top layer 0.5 + 0.4 (armed
//                   0.6 after its slide began); placed: 0.6 + 0.5 and the cone again
//   decoration      the bar 0.5 + 0.4, the items 0.5 + 0.5; the fourth item: 0.1, the bar out
//                   0.4, the cake out 1 + 0.5, the girl 0.7 later, the food 0.3 after her
//   feeding         a food 0.3 + 2.5 to eat, 1 (+ 0.2 + 0.3 to the next food, or 1.3 to the
//                   next button)
//   mixer           0.5 in, armed 0.6 + 0.5; done: 0.8, out in 0.5, the pan 0.5 + 0.5
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "timing_table.h"

using namespace timing;
using platform::Vec2;

namespace {

constexpr double kPour = 0.4 + 0.5 + 2 + 0.5 + 0.5;
constexpr double kFliesOff = 0.4 + 3.4;

struct Ingredient {
  std::string name;
  Vec2 place;  ///< where it slides to on the table
};

std::string kitchen(const std::string& name) { return "Kitchen/" + name; }

/// The pours of ingredients[from] .. ingredients[to - 1], each bringing the next ingredient.
std::vector<Step> pours(const std::vector<Ingredient>& ingredients, size_t from, size_t to, Vec2 gone) {
  std::vector<Step> steps;
  for (size_t c = from; c < to; ++c) {
    const Ingredient& poured = ingredients[c];
    const Ingredient& next = ingredients[c + 1];
    std::vector<Row> rows = {{poured.name + " leaves", kFliesOff, at(kitchen(poured.name), gone)},
                             {next.name + " arrives", kPour + 0.5, at(kitchen(next.name), next.place)},
                             {next.name + " armed", kPour + 0.8, armed(kitchen(next.name), Pulse::either)}};
    if (c + 1 == 6) rows.push_back({"egg plate arrives", kPour + 0.5, at(kitchen("eggPlate"), {3.71f, -1.96f})});
    if (c == 6) rows.push_back({"egg plate leaves", kFliesOff, at(kitchen("eggPlate"), {10, -1.96f})});
    steps.push_back({poured.name + " poured", done(kitchen(poured.name)), std::move(rows)});
  }
  return steps;
}

Step sceneStart(Vec2 bowlPlace, const Ingredient& first) {
  return {"scene start",
          exists("Kitchen"),
          {{"bowl arrives", 0.1 + 0.5, at(kitchen("bowl"), bowlPlace)},
           {first.name + " arrives", 0.1 + 0.8 + 0.5, at(kitchen(first.name), first.place)},
           {first.name + " armed", 0.1 + 0.8 + 0.8, armed(kitchen(first.name), Pulse::either)}}};
}

}  // namespace

TEST(KitchenTiming, TheWholeCakeArrivesIsArmedAndHandsOverOnItsOwnNumbers) {
  const std::vector<Ingredient> ing = {{"flour", {3.6f, -1}}, {"sugar", {3.6f, -1}}, {"milk", {3.6f, -1}},
                                       {"butter", {3.6f, -1}}, {"cocoa", {3.6f, -1}}, {"jam", {3.6f, -1}},
                                       {"egg", {3.71f, -1.55f}},  {"bowl", {3.46f, -1.8f}}};
  constexpr Vec2 kGone{1.5f, 7.45f};
  const std::string cone = kitchen("cone1"), layer = kitchen("cakeLayer"), cake = kitchen("finalCake");
  const std::string tray = kitchen("tray"), oven = kitchen("oven");
  const std::string items[] = {kitchen("Items/0"), kitchen("Items/1"), kitchen("Items/2"), kitchen("Items/3")};
  const std::string food0 = kitchen("table2/Foods/0/food"), food1 = kitchen("table2/Foods/1/food");
  // The baked tray's way out, then the cake stage (2.4 s = 0.7 + 0.8 + 0.4 + 0.5).
  constexpr double kOut = 1.5, kCake = kOut + 2.4 + 0.7;

  std::vector<Step> steps = {sceneStart({-0.3f, -1.45f}, ing[0])};
  for (auto& s : pours(ing, 0, 6, kGone)) steps.push_back(s);
  steps.push_back({"egg poured",
                   done(kitchen("egg")),
                   {{"egg leaves", kFliesOff, at(kitchen("egg"), kGone)},
                    {"egg plate leaves", kFliesOff, at(kitchen("eggPlate"), {10, -1.96f})},
                    {"blender arrives", kPour + 0.5, at(kitchen("blender"), {-0.43f, -0.12f})},
                    {"blender armed", kPour + 0.7, armed(kitchen("blender"))}}});
  steps.push_back({"blender done",
                   done(kitchen("blender")),
                   {{"blender leaves", 0.5, at(kitchen("blender"), {0, 15})},
                    {"bowl at the pan", 1 + 0.5, at(kitchen("bowl"), ing[7].place)},
                    {"pan arrives", 1 + 0.5, at(kitchen("pan"), {-3, -1.59f})},
                    {"bowl armed", 1 + 0.8, armed(kitchen("bowl"), Pulse::either)}}});
  steps.push_back({"bowl poured",
                   done(kitchen("bowl")),
                   {{"bowl leaves", kFliesOff, at(kitchen("bowl"), {12, -1.2f})},
                    {"tray waits by the oven", kPour + 0.5 + 0.5, at(tray, {4.15f, -1.86f})},
                    {"oven arrives", kPour + 0.5 + 0.8, at(oven, {-1.4f, -1.32f})},
                    {"tray armed", kPour + 0.5 + 0.8, armed(tray, Pulse::either)}}});
  steps.push_back({"tray in",
                   done(tray),
                   {{"tray inside", 0.5, at(tray, {-1.4f, -1.72f})},
                    {"door shut", 0.7, active(oven + "/doorClose")},
                    {"oven armed", 0.7 + 0.5 + 0.5, armed(oven, Pulse::either)}}});
  steps.push_back({"baked",
                   done(oven),
                   {{"door opens", kOut, active(oven + "/doorOpen")},
                    {"tray out", kOut + 0.5, at(tray, {4.15f, -1.86f})},
                    {"oven leaves", kOut + 0.7 + 0.8 + 0.3, at(oven, {-12.4f, -0.46f})},
                    {"tray leaves", kOut + 0.7 + 0.8 + 0.4 + 0.3, at(tray, {14.98f, 0.14f})},
                    {"cake arrives", kCake + 0.5, at(cake, {0, -1.73f})},
                    {"cone arrives", kCake + 0.7 + 0.3 + 0.3, at(cone, {4.11f, -1.68f})},
                    {"cone armed", kCake + 0.7 + 0.3 + 0.7, armed(cone)}}});
  steps.push_back({"bottom layer creamed",
                   done(cone),
                   {{"cone leaves", 0.7, at(cone, {14.11f, -1.68f})},
                    {"top layer arrives", 0.5 + 0.4, at(layer, {4.47f, -1.5f})},
                    {"top layer armed", 0.5 + 0.6, armed(layer)}}});
  steps.push_back({"top layer placed",
                   done(layer),
                   {{"top layer on the cake", 0, inactive(layer)},
                    {"cone arrives", 0.6 + 0.5 + 0.3 + 0.3, at(cone, {4.11f, -1.68f})},
                    {"cone armed", 0.6 + 0.5 + 0.3 + 0.7, armed(cone)}}});
  steps.push_back({"top layer creamed",
                   done(cone),
                   {{"cone leaves", 0.7, at(cone, {14.11f, -1.68f})},
                    {"category bar arrives", 0.5 + 0.4, atPlaceOf("Canvas/CategoryBar", "Canvas/BarSpot")},
                    {"items armed", 0.5 + 0.5,
                     all({armed(items[0]), armed(items[1]), armed(items[2]), armed(items[3])})}}});
  steps.push_back({"four items on the cake",
                   all({done(items[0]), done(items[1]), done(items[2]), done(items[3])}),
                   {{"category bar leaves", 0.1 + 0.4, atPlaceOf("Canvas/CategoryBar", "Canvas/BarSpot", {10, 0})},
                    {"cake leaves", 0.1 + 1 + 0.5, at(cake, {10, -1.73f})},
                    {"the girl at the table", 0.1 + 1 + 0.7, active("Girl")},
                    {"first food armed", 0.1 + 1 + 0.7 + 0.3, armed(food0)}}});
  steps.push_back({"first food eaten",
                   done(food0),
                   {{"first food gone", 0.3 + 2.5, inactive(food0)},
                    {"second food armed", 0.3 + 2.5 + 1 + 0.2 + 0.3, armed(food1)}}});
  steps.push_back({"second food eaten",
                   done(food1),
                   {{"second food gone", 0.3 + 2.5, inactive(food1)},
                    {"next button comes", 0.3 + 2.5 + 1 + 1.3, enabled<ScaleHelper2>("Canvas/NextButton")}}});
  expectTimes(playthrough("06_cake.txt"), steps);
}

TEST(KitchenTiming, TheMixerKitchenArrivesIsArmedAndHandsOverOnItsOwnNumbers) {
  const std::vector<Ingredient> ing = {{"flour", {2.5f, -1}}, {"sugar", {2.5f, -1}}, {"milk", {2.5f, -1}},
                                       {"butter", {2.5f, -1}}, {"cocoa", {2.5f, -1}}, {"jam", {2.5f, -1}},
                                       {"egg", {3.71f, -1.55f}},  {"honey", {2.5f, -1}}};
  constexpr Vec2 kGone{1.7f, 7.25f};
  const std::string mixer = kitchen("mixer");
  std::vector<Step> steps = {sceneStart({-0.35f, -1.75f}, ing[0])};
  for (auto& s : pours(ing, 0, 7, kGone)) steps.push_back(s);
  steps.push_back({"honey poured",
                   done(kitchen("honey")),
                   {{"honey leaves", 0.4 + 7.4, at(kitchen("honey"), kGone)},
                    {"mixer button comes", 0.4 + 7.3, at(kitchen("callMixer"), {3.9f, 0.9f})}}});
  steps.push_back({"mixer called",
                   moved(mixer),
                   {{"mixer arrives", 0.5, at(mixer, {-1.97f, -0.82f})},
                    {"mixer button armed", 0.6 + 0.5, armed(mixer + "/btnMixer", Pulse::either)}}});
  steps.push_back({"mixed",
                   done(mixer + "/btnMixer"),
                   {{"mixer leaves", 0.8 + 0.5, at(mixer, {-11.97f, -0.82f})},
                    {"pan arrives", 0.8 + 0.5 + 0.5, at(kitchen("pan"), {-2.68f, -2.1f})}}});
  expectTimes(playthrough("07_mixer.txt"), steps);
}
