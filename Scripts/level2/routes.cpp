// The kitchen route: which step follows which, per scene and the step's count. The first
// matching row wins (Scripts/Route.h): a scene's own rows first, the rows for any other scene
// (nullptr) last. Rows for the kitchens not built yet ("level1", "level3") are here too.
//
// The whole cake ("level4Cake"):
//   bowl -> ingredients 0..6 -> blender -> ingredient 7 (the bowl into the pan) -> oven
//   -> cream on layer 1 -> top layer -> cream on layer 2 -> decoration -> feeding -> level complete.
// The mixer kitchen ("level2"): bowl -> ingredients 0..7; the honey's clip brings the mixer, and
// after it the pan comes and no ingredient is left.
#include "Scripts/SceneNames.h"
#include "Scripts/level2/level2.h"

namespace {
namespace s = sceneNames;
using namespace kitchenSteps;
using Row = RouteRow<level2>;

const Row kRoute[] = {
    {.after = start, .next = &level2::bowlCome},

    // ---- Ingredients and mixing ------------------------------------------------------------------
    {.scene = s::level4Cake, .after = pour, .count = 7, .next = &level2::blenderCome},
    {.scene = s::level4Cake, .after = pour, .count = 8, .next = &level2::OvenCome},
    {.after = pour, .next = &level2::ingredientCome},
    {.after = blended, .next = &level2::ingredientCome},
    // The mixer kitchens slide the pan in and ask for the next ingredient; the girl smiles then.
    {.scene = s::level1, .after = mixed, .next = &level2::panAfterMixer},
    {.scene = s::level2, .after = mixed, .next = &level2::panAfterMixer},
    {.scene = s::level3, .after = mixed, .next = &level2::panAfterMixer},
    {.after = mixed, .then = [](level2& k) { k.startSequence(&level2::characterExp); }},

    // ---- Baking, cream, decoration ---------------------------------------------------------------
    {.after = baked, .next = &level2::finalCakeCome},
    {.after = creamed, .count = 1, .next = &level2::cakeLayerCome},
    {.after = creamed, .next = &level2::decBtnsCome},
    {.after = layered, .next = &level2::coneCome1},
    {.after = decorated, .next = &level2::cakeMakingDone},

    // ---- Feeding: two foods, then the level is complete ------------------------------------------
    {.after = eaten, .count = 1, .next = &level2::nextFood},
    {.after = eaten,
     .then =
         [](level2& k) {
           k.burst();
           k.completion->play();
           k.startSequence(&level2::levelUpCall);
           k.startSequence(&level2::characterExp);
         }},
};
}  // namespace

std::span<const RouteRow<level2>> kitchenRoute() { return kRoute; }
