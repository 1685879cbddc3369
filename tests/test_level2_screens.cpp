// The whole-cake kitchen drawn by the real executable at five moments of its playthrough, on a
// phone and a tablet shape: each picture is a full one, and every button on screen is inside the
// safe area at that moment (the category bar, the grids and the done button included).
#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "level_screens.h"

using namespace screens;

namespace {

// Each moment: the playthrough up to the first line holding the text, then a wait. Home, replay
// and next are on screen at the least.
Moment cake(const char* name, const char* cutAfter, double wait) {
  return scriptUntil(name, playthrough("06_cake.txt"), cutAfter, wait, {}, 3);
}
const Moment kMoments[] = {
    cake("FirstIngredient", "drag Kitchen/marker0", 1.5),     cake("Blending", "drag 0 0.4 20", 1.5),
    cake("Baking", "press Kitchen/oven", 4),                  cake("Decorating", "click Canvas/Grids/2/5", 0.5),
    cake("Feeding", "drag Girl/dummyMouth 20", 1.5),
};

class CakeMoments : public LevelScreens {};
TEST_P(CakeMoments, AreWholePicturesWithTheirButtonsInside) { shoot(); }
SCREENS_SUITE(Kitchen, CakeMoments, kMoments, kLevelShapes);

}  // namespace
#endif  // FEATHERLIGHT_HAS_FRONTEND
