// The bath drawn by the real executable at three moments (start, mid-shower, after the dryer) on
// a phone and a tablet shape: a whole picture, the moment's look, and every button inside the
// safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

const Moment kMoments[] = {
    sceneAfter("start", "level0", 2,
               [](const Dump& d) {
                 // The props are on the table and the shampoo waits in its glow.
                 const auto& shampoo = d.object("Props/ShampooPlace/ShampooHolder/shampoo");
                 EXPECT_NEAR(shampoo["local"]["position"][0].get<float>(), 0, 1e-3);
                 EXPECT_NEAR(d.object("Props/ShampooPlace/ShampooHolder/Rays")["local"]["position"][0].get<float>(), 0,
                             1e-3);
                 EXPECT_FALSE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
               }),
    scriptEnd("mid-shower", fixture("level3/mid_shower.txt"),
              [](const Dump& d) {
                EXPECT_TRUE(d.object("Props/ShowerPlace/ShowerHolder/shower2/showerCollider2")["activeInHierarchy"].get<bool>());
                EXPECT_TRUE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
                EXPECT_TRUE(d.object("GirlSpot/Girl/closedEyes")["activeInHierarchy"].get<bool>());
                const float wet = d.object("GirlSpot/Girl/WaterDrops")["alpha"];
                EXPECT_GT(wet, 0.1f);
                EXPECT_LT(wet, 1.0f);
              }),
    scriptEnd("after-dryer", playthrough("05_bath.txt"),
              [](const Dump& d) {
                EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
                EXPECT_FALSE(d.object("GirlSpot/Girl/HairDryer")["activeInHierarchy"].get<bool>());
                EXPECT_NEAR(d.object("GirlSpot/Girl/WaterDrops2")["alpha"].get<float>(), 0, 1e-3);
              }),
};
// The level shapes under the names scripts/test-arm64.sh knows.
const Shape kShapes[] = {{"phone20x9", kPhone.w, kPhone.h}, {"tablet4x3", kTablet.w, kTablet.h}};

class BathSceneScreenshot : public LevelScreens {};
TEST_P(BathSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level0, BathSceneScreenshot, kMoments, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
