// The nail studio and bedtime drawn by the real executable at their key moments on a phone and a
// tablet shape: a whole picture, the moment's look, and every button inside the safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

// This reads activeInHierarchy, so an object that is switched on under a hidden parent still
// counts as not shown.
bool shown(const Dump& d, const std::string& path) { return d.object(path)["activeInHierarchy"].get<bool>(); }
// The x is relative to the object's parent, so the numbers expected below are in the parent's
// frame, not in world units.
float localX(const Dump& d, const std::string& path) { return d.object(path)["local"]["position"][0].get<float>(); }

// The first moment comes from the scene's own start. The other three come from one playthrough
// script, two of them naming a script line by its text, so an edit to such a line has to be
// repeated here.
const Moment kNails[] = {
    sceneAfter("start", "level5", 2,
               [](const Dump& d) {
                 // The hand is on its cushion and the shampoo waits on the tray in its glow.
                 EXPECT_NEAR(localX(d, "HandSpot/hand"), -6.21f, 1e-3);
                 EXPECT_NEAR(localX(d, "Props/ShampooPlace/ShampooHolder"), 0, 1e-3);
                 EXPECT_TRUE(shown(d, "HandSpot/hand/Dust"));
               },
               3),
    scriptUntil("cutting", playthrough("11_nails.txt"), "press Trays/CutterTray/nailCutter", 0.3,
                [](const Dump& d) {
                  EXPECT_TRUE(shown(d, "HandIndicator"));
                  // At x 0 the cutter tray is in place; test_nails_bedtime.cpp finds it at 30 once
                  // cutting is over.
                  EXPECT_NEAR(localX(d, "Trays/CutterTray"), 0, 1e-3);
                  // Nail 0 still has its long tip, so the picture is taken before that nail is
                  // cut.
                  EXPECT_TRUE(shown(d, "HandSpot/hand/Nails/0/long"));
                },
                3),
    scriptUntil("polishing", playthrough("11_nails.txt"), "drag -2.20 0.88", 0.1,
                [](const Dump& d) {
                  EXPECT_TRUE(shown(d, "FingerZoomIn/frontNail"));
                  EXPECT_TRUE(shown(d, "Canvas/Column"));
                  EXPECT_TRUE(shown(d, "Canvas/StatusSlider"));
                  // The enlarged finger replaces the whole hand while polishing, so showing both
                  // at once would be wrong.
                  EXPECT_FALSE(shown(d, "HandSpot/hand"));
                },
                3),
    scriptEnd("decorated", playthrough("11_nails.txt"),
              [](const Dump& d) {
                EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
                EXPECT_TRUE(shown(d, "HandSpot/hand/Nails/1/sticker"));
              },
              3),
};

// The lamp's light is checked at both ends of this table: on at the start, off once the girl is
// asleep.
const Moment kBedtime[] = {
    sceneAfter("start", "level7", 1,
               [](const Dump& d) {
                 EXPECT_TRUE(shown(d, "HandIndicator"));
                 EXPECT_TRUE(shown(d, "lamp/light"));
               },
               2),
    scriptUntil("drinking", playthrough("12_bedtime.txt"), "drag GirlSpot/Girl/dummyMouth", 1.2,
                [](const Dump& d) {
                  EXPECT_NEAR(localX(d, "GlassSpot/glass"), -5.536f, 1e-3);
                },
                2),
    scriptEnd("asleep", playthrough("12_bedtime.txt"),
              [](const Dump& d) {
                // Night is a child of closedEyes, so this one check requires both to be active.
                EXPECT_TRUE(shown(d, "GirlSpot/Girl/closedEyes/Night"));
                EXPECT_FALSE(shown(d, "lamp/light"));
                // The button's ScaleHelper2 is running by now, so its size varies from frame to
                // frame. The tolerance accepts 0.85 to 1.15 and still rejects a button that has
                // not grown in yet.
                EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
              },
              3),
};

// Both suites below share this list, so a shape added here applies to the nail studio and to
// bedtime.
const Shape kShapes[] = {{"phone20x9", kPhone.w, kPhone.h}, {"tablet4x3", kTablet.w, kTablet.h}};

// Each scene has a fixture class of its own because a parameter set runs every TEST_P of its
// fixture. With one shared class, the nail moments would run under the bedtime test too.
class NailSceneScreenshot : public LevelScreens {};
TEST_P(NailSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level5, NailSceneScreenshot, kNails, kShapes);

class BedtimeSceneScreenshot : public LevelScreens {};
TEST_P(BedtimeSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level7, BedtimeSceneScreenshot, kBedtime, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
