// The spa drawn by the real executable at three moments (start, the massage, the end of the
// steamer) on a phone and a tablet shape: a whole picture, the moment's look, and every button
// inside the safe area.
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
    scriptEnd("after-steamer", playthrough("09_level1.txt"),
              [](const Dump& d) {
                EXPECT_FALSE(d.object(kGirl + "/oilLayer")["activeInHierarchy"].get<bool>());
                EXPECT_FALSE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
              }),
};
// The level shapes under the names scripts/test-arm64.sh knows.
const Shape kShapes[] = {{"phone20x9", kPhone.w, kPhone.h}, {"tablet4x3", kTablet.w, kTablet.h}};

class SpaSceneScreenshot : public LevelScreens {};
TEST_P(SpaSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level1, SpaSceneScreenshot, kMoments, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
