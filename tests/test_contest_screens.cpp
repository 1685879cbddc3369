// The show stage and contest ("level6") drawn by the real executable at four moments (makeup
// mode with a look being painted, dress-up mode with the colour set, the preview, the contest's
// result) on a phone and a tablet shape: a whole picture, the moment's look, and every button
// inside the safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

const std::string kPlay = playthrough("13_contest.txt");

bool shown(const Dump& d, const char* path) { return d.object(path)["activeInHierarchy"].get<bool>(); }

const Moment kMoments[] = {
    scriptUntil("makeup", kPlay, "drag -4.03 -1.77", 0.1,
                [](const Dump& d) {
                  // The table is out, the blush brush paints, the slider counts the patches.
                  EXPECT_TRUE(shown(d, "Table"));
                  EXPECT_TRUE(shown(d, "Stage/Girl/Makeup/blush/preview"));
                  EXPECT_TRUE(shown(d, "Canvas/StatusSlider"));
                  EXPECT_TRUE(shown(d, "Canvas/MakeupGrids/0"));
                }),
    scriptUntil("dress-up", kPlay, "# The preview", 0.6,
                [](const Dump& d) {
                  EXPECT_FALSE(shown(d, "Table"));
                  EXPECT_EQ(d.object("Stage/Girl/dressG")["sprite"], "dress_dress_c3");
                  EXPECT_TRUE(shown(d, "Canvas/DressGrids/0"));
                  EXPECT_TRUE(shown(d, "Canvas/previewBtn"));
                }),
    scriptUntil("preview", kPlay, "# Retouch", 0.1,
                [](const Dump& d) {
                  EXPECT_TRUE(shown(d, "Canvas/RetouchBtn"));
                  EXPECT_TRUE(shown(d, "Canvas/submitLookBtn"));
                  EXPECT_FALSE(shown(d, "Canvas/ModeBtns/makeUpBtn"));
                }),
    scriptUntil("result", kPlay, "# The second contest", 0.1,
                [](const Dump& d) {
                  EXPECT_TRUE(shown(d, "Canvas/winText"));
                  EXPECT_FALSE(shown(d, "Canvas/scoreBoard2"));
                  EXPECT_NEAR(d.object("Canvas/NextBtn")["local"]["scale"][0].get<float>(), 1, 0.15);
                }),
};

class ContestSceneScreenshot : public LevelScreens {};
TEST_P(ContestSceneScreenshot, ShowsTheMomentWholeWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Level6Contest, ContestSceneScreenshot, kMoments, kLevelShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
