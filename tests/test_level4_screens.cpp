// The decoration level drawn by the real executable at three moments (a crown held over her
// with the girl zoomed in on her head, the girl decorated, the reward) on a phone and a tablet
// shape: a whole picture, the moment's look, and every button inside the safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

const Moment kMoments[] = {
    scriptUntil("crown-held", playthrough("10_decorate.txt"), "expect near 1 -2.4 2.5", 0,
                [](const Dump& d) {
                  // The crown's picture is under the finger and she is zoomed in.
                  EXPECT_EQ(d.object("1")["sprite"], "dress_crown3");
                  EXPECT_NEAR(d.object("GirlStage/CurrentGirl")["local"]["scale"][0].get<float>(), 0.68, 0.01);
                  EXPECT_TRUE(d.object("Canvas/Grids/1")["activeInHierarchy"].get<bool>());
                }),
    scriptUntil("decorated", playthrough("10_decorate.txt"), "expect sprite GirlStage/CurrentGirl/Girl/Dress/shoeR", 0.6,
                [](const Dump& d) {
                  EXPECT_EQ(d.object("GirlStage/CurrentGirl/Girl/Dress/crown")["sprite"], "dress_crown3");
                  EXPECT_EQ(d.object("GirlStage/CurrentGirl/Girl/Dress/shoeR")["sprite"], "dress_shoeR2");
                  EXPECT_NEAR(d.object("GirlStage/CurrentGirl")["local"]["scale"][0].get<float>(), 0.46, 0.01);
                }),
    scriptEnd("reward", playthrough("10_decorate.txt"),
              [](const Dump& d) {
                EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
              }),
};
const Shape kShapes[] = {{"phone20x9", kPhone.w, kPhone.h}, {"tablet4x3", kTablet.w, kTablet.h}};

class DecorationSceneScreenshot : public LevelScreens {};
TEST_P(DecorationSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level4Decoration, DecorationSceneScreenshot, kMoments, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
