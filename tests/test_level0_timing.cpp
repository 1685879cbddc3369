// The bath's timing ("level0"): when each tool's holder slides in, when the tool is armed, and
// when the previous holder slides out, counted from the step's start (the scene's first frame,
// or the frame the previous tool finished). The numbers are the bath's own waits and tweens:
//   opening         0.1 to the first stage, 0.1 more; then the props slide 0.5 while the shampoo
//                   waits 0.5, slides in 0.4 and is armed as it lands
//   bringing a tool an opening wait; the holder in view slides out (0.4 s) and 0.5 s later the
//                   new holder slides in (0.4 s); the tool is armed a settle time after that
//                   slide began (shampoo 0.4, every other tool 0.5)
//   openings        shower 1, towel 1, brush 0.8 + 1, hair spa 1 (+ 0.5 + the shampoo's 0.5),
//                   dryer 1 + 1; the dryer's holder leaves in 0.8 s; the next button 1.3 s later
// The playthrough plays the whole bath by finger; once, the first towel is let go mid-rub with her
// eyes closed, and letting go opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timing_table.h"

using namespace timing;

namespace {

// A tool on the table and its holder: Props/<Place>Place/<Place>Holder/<name>.
struct Tool {
  std::string holder, path;
};
Tool onTable(const std::string& place, const std::string& name) {
  const std::string holder = "Props/" + place + "Place/" + place + "Holder";
  return {holder, holder + "/" + name};
}
const Tool kShampoo = onTable("Shampoo", "shampoo"), kShampoo2 = onTable("Shampoo2", "shampoo");
const Tool kShower = onTable("Shower", "shower2"), kTowel = onTable("Towel", "towel"), kDryer = onTable("Dryer", "dryer");
const Tool kBrush{"Props/BrushPlace/BrushHolder", "Props/BrushPlace/BrushHolder/Cup/brushM"};  // it stands in a cup
const std::string kEyes = "GirlSpot/Girl/closedEyes";

// A holder's places: in view on the table, and away to the right.
constexpr platform::Vec2 kIn{0, 0}, kOut{10, 0};

Probe arrives(const std::string& holder) { return at(holder, kIn); }
Probe leaves(const std::string& holder) { return at(holder, kOut); }

// The towel let go: it glides back to where it was pressed.
Probe letGo(std::string path) {
  return [path](platform::Engine& e) {
    auto* o = object(e, path);
    auto* t = o ? o->getComponent<level3DragTool>() : nullptr;
    return t && t->isDone;
  };
}

// The hand-overs the bath makes more than once: the shower to the towel, a tool to the shower,
// the towel to the brush.
std::vector<Row> towelComes() {
  return {{"shower leaves", 1 + 0.4, leaves(kShower.holder)},
          {"towel arrives", 1 + 0.5 + 0.4, arrives(kTowel.holder)},
          {"towel armed", 1 + 0.5 + 0.5, armed(kTowel.path)},
          {"her eyes open", 0, inactive(kEyes)}};
}
std::vector<Row> showerComes(const std::string& outgoing, const std::string& outgoingName) {
  return {{outgoingName + " leaves", 1 + 0.4, leaves(outgoing)},
          {"shower arrives", 1 + 0.5 + 0.4, arrives(kShower.holder)},
          {"shower armed", 1 + 0.5 + 0.5, armed(kShower.path)}};
}
std::vector<Row> brushComes() {
  return {{"towel leaves", 0.8 + 1 + 0.4, leaves(kTowel.holder)},
          {"brush arrives", 0.8 + 1 + 0.5 + 0.4, arrives(kBrush.holder)},
          {"brush armed", 0.8 + 1 + 0.5 + 0.5, armed(kBrush.path)}};
}

const Step kBath[] = {
    {"scene start", exists("GameManager"),
     {{"props on the table", 0.1 + 0.1 + 0.5, atPlaceOf("Props", "tablePos")},
      {"shampoo arrives", 0.1 + 0.1 + 0.5 + 0.4, arrives(kShampoo.holder)},
      {"shampoo armed", 0.1 + 0.1 + 0.5 + 0.4, armed(kShampoo.path)}}},
    {"shampoo done", done(kShampoo.path), showerComes(kShampoo.holder, "shampoo")},
    {"shower done", done(kShower.path), towelComes()},
    {"towel let go mid-rub", letGo(kTowel.path), {{"her eyes open", 0, inactive(kEyes)}}},
    {"towel done", done(kTowel.path), brushComes()},
    {"face mask done", done(kBrush.path), showerComes(kBrush.holder, "brush")},
    {"shower done (face mask)", done(kShower.path), towelComes()},
    {"towel done (face mask)", done(kTowel.path),
     {{"towel leaves", 1 + 0.4, leaves(kTowel.holder)},
      {"hair-spa shampoo arrives", 1 + 0.5 + 0.5 + 0.4, arrives(kShampoo2.holder)},
      {"hair-spa shampoo armed", 1 + 0.5 + 0.5 + 0.4, armed(kShampoo2.path)}}},
    {"hair-spa shampoo done", done(kShampoo2.path), showerComes(kShampoo2.holder, "hair-spa shampoo")},
    {"shower done (hair spa)", done(kShower.path), towelComes()},
    {"towel done (hair spa)", done(kTowel.path), brushComes()},
    {"hair mask done", done(kBrush.path), showerComes(kBrush.holder, "brush")},
    {"shower done (hair mask)", done(kShower.path),
     {{"shower leaves", 1 + 1 + 0.4, leaves(kShower.holder)},
      {"dryer arrives", 1 + 1 + 0.5 + 0.4, arrives(kDryer.holder)},
      {"dryer armed", 1 + 1 + 0.5 + 0.5, armed(kDryer.path)},
      {"her eyes open", 0, inactive(kEyes)}}},
    {"dryer done", done(kDryer.path),
     {{"dryer leaves", 0.8, leaves(kDryer.holder)},
      {"next button comes", 1.3, enabled<ScaleHelper2>("Canvas/NextBtn")},
      {"her eyes open", 0, inactive(kEyes)}}},
};

}  // namespace

TEST(Level0Timing, EachToolArrivesIsArmedAndHandsOverOnTheBathsOwnNumbers) {
  // The first towel is let go once after a short rub and taken up again; the bath goes on.
  int letGoLine = 0;
  auto script = playthrough("05_bath.txt", [&](std::vector<std::string>& lines) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].rfind("press " + kTowel.path, 0) == 0) {
        lines.insert(lines.begin() + static_cast<long>(i) + 2,
                     {"drag -1.90 1.40 20", "release", "press " + kTowel.path, "drag GirlSpot/Girl/FaceArea/headCollider 15"});
        letGoLine = static_cast<int>(i) + 4;  // 1-based line of the inserted release
        return;
      }
  });
  ASSERT_GT(letGoLine, 0) << "the bath's playthrough no longer presses " << kTowel.path;
  expectTimes(std::move(script), kBath, [&](platform::Engine& e, const featherlight::Step& s) {
    // The shower has opened her eyes before the towel comes, so they are shut here: letting the
    // towel go must open them.
    if (s.line == letGoLine) object(e, kEyes)->setActive(true);
  });
}
