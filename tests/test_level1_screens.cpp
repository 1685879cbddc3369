// The spa and the salon drawn by the real executable at their key moments (start, the massage,
// the end of the steamer, the salon's door, the scissor at the grid, the level's end) on a phone
// and a tablet shape: a whole picture, the moment's look, and every button inside the safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

const std::string kGirl = "GirlRoot/GirlSpot/Girl";

const Moment kMoments[] = {
    sceneAfter("start", "level1", 1,
               [](const Dump& d) {
                 // The soap waits in its glow on the cart; the second cart is still out of view.
                 EXPECT_TRUE(d.object("SpaSide/Props/SoapPlace/SoapHolder/soap")["activeInHierarchy"].get<bool>());
                 EXPECT_NEAR(d.object("SpaSide/Props/SoapPlace/SoapHolder/Rays")["local"]["position"][0].get<float>(), 0, 1e-3);
                 EXPECT_FALSE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
               }),
    scriptUntil("massage", playthrough("09_level1.txt"), "expect inactive HandIndicator", 1,
                [](const Dump& d) {
                  EXPECT_TRUE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
                  EXPECT_TRUE(d.object(kGirl + "/oilLayer")["activeInHierarchy"].get<bool>());
                }),
    scriptUntil("after-steamer", playthrough("09_level1.txt"), "until 8 not enabled SteamerStand/steamer BoxArea", 0.5,
                [](const Dump& d) {
                  EXPECT_FALSE(d.object(kGirl + "/oilLayer")["activeInHierarchy"].get<bool>());
                  EXPECT_FALSE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
                }),
    // The salon table: nothing of the spa is left, the door waits.
    scriptUntil("salon-door", playthrough("09_level1.txt"), "until 6 active Canvas/DoorGroup/DoorHolder", 0.5,
                [](const Dump& d) {
                  EXPECT_FALSE(d.object("SpaSide")["activeInHierarchy"].get<bool>());
                  EXPECT_TRUE(d.object("Canvas/DoorGroup/DoorHolder/Door")["activeInHierarchy"].get<bool>());
                }),
    // The scissor taken up beside the grid, its button ringed.
    scriptUntil("salon-scissor", playthrough("09_level1.txt"), "press SalonTools/ScissorHolder/scissor", 0.5,
                [](const Dump& d) {
                  EXPECT_TRUE(d.object("Canvas/GridTools")["activeInHierarchy"].get<bool>());
                  EXPECT_TRUE(d.object("Canvas/GridTools/2/Ring")["activeInHierarchy"].get<bool>());
                }),
    // The end: the celebration, and the next button in its corner.
    scriptEnd("level-end", playthrough("09_level1.txt"),
              [](const Dump& d) {
                EXPECT_FALSE(d.object("Canvas/TickBtn1")["activeInHierarchy"].get<bool>());
                EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
              }),
};
// The level shapes under the names scripts/test-arm64.sh knows.
const Shape kShapes[] = {{"phone20x9", kPhone.w, kPhone.h}, {"tablet4x3", kTablet.w, kTablet.h}};

class SpaSceneScreenshot : public LevelScreens {};
TEST_P(SpaSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level1, SpaSceneScreenshot, kMoments, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
