// The dress-up and makeup level drawn by the real executable at three moments (a look being
// painted, the girl dressed, the reward) on a phone and a tablet shape: a whole picture, the
// moment's look, and every button inside the safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

const Moment kMoments[] = {
    scriptUntil("makeup", playthrough("09_dress_up.txt"), "drag -3.35 -0.08", 0.1,
                [](const Dump& d) {
                  // The blush brush is out, two patches show the look, the slider counts them.
                  EXPECT_TRUE(d.object("GirlSpot/Girl/Makeup/blush/preview")["activeInHierarchy"].get<bool>());
                  EXPECT_TRUE(d.object("Canvas/StatusSlider")["activeInHierarchy"].get<bool>());
                  EXPECT_TRUE(d.object("Canvas/Grids/0")["activeInHierarchy"].get<bool>());
                }),
    scriptUntil("dress-up", playthrough("09_dress_up.txt"), "expect sprite GirlSpot/Girl/Dress/crown", 0.6,
                [](const Dump& d) {
                  EXPECT_EQ(d.object("GirlSpot/Girl/dressG")["sprite"], "dress_dress4");
                  EXPECT_TRUE(d.object("GirlSpot/Girl/Dress/crown")["activeInHierarchy"].get<bool>());
                  EXPECT_EQ(d.object("GirlSpot/Girl/Makeup/lipstick")["sprite"], "makeup_lipstick3");
                }),
    scriptEnd("reward", playthrough("09_dress_up.txt"),
              [](const Dump& d) {
                EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
              }),
};
const Shape kShapes[] = {{"phone20x9", kPhone.w, kPhone.h}, {"tablet4x3", kTablet.w, kTablet.h}};

class DressUpSceneScreenshot : public LevelScreens {};
TEST_P(DressUpSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level3DressUp, DressUpSceneScreenshot, kMoments, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
