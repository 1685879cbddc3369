// The navigation scenes drawn offscreen by the real executable at every screen shape: each
// screenshot must show a picture (not a blank or single-colour frame), with no band of the
// camera's clear colour along any edge, and its dump must place every button whole inside the
// screen's safe area.
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

// Kept small: the shape is what matters, and the suite draws each one for every scene.
const Shape kShapes[] = {{"16x9", 1280, 720}, {"20x9", 1600, 720}, {"16x10", 1152, 720}, {"4x3", 960, 720}};

// A second in; the loading screen has no button.
const Moment kScenes[] = {sceneAfter("MainScene", "MainScene", 1), sceneAfter("girlSelection", "girlSelection", 1),
                          sceneAfter("levelSelection", "levelSelection", 1),
                          sceneAfter("loading", "loading", 1, {}, 0)};

class SceneScreenshot : public LevelScreens {};
TEST_P(SceneScreenshot, ShowsAWholePictureWithEveryButtonInside) { shoot(); }
SCREENS_SUITE(Navigation, SceneScreenshot, kScenes, kShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
