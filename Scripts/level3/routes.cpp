// The care route: which step follows which, per scene and stage flags. The first matching row
// wins (Scripts/Route.h): a scene's own rows first, the rows for any other scene (nullptr) last.
// Rows for scenes not built yet are here too; what they start faults "not built yet" until their
// stage lands.
//
// The spa ("level1"): a first wash (the soap, started by the scene) -> shower -> towel -> face
//   mask -> shower -> dryer -> oil -> massage -> steamer -> the salon table.
// The bath ("level0"):
//   shampoo -> shower -> towel -> face mask -> shower -> towel -> hair spa (second shampoo)
//   -> shower -> towel -> hair mask -> shower -> dryer -> level complete.
#include "Scripts/SceneNames.h"
#include "Scripts/level3/level3.h"

namespace {
namespace s = sceneNames;
using namespace bathSteps;
using Row = RouteRow<level3>;
constexpr unsigned both = maskTurn | hairSpaTurn;

const Row kRoute[] = {
    // ---- How each scene starts ------------------------------------------------------------------
    {.scene = s::level2P1, .after = careSteps::start, .then = [](level3& c) { c.gridToolCome(); }},
    {.scene = s::level2P2, .after = careSteps::start, .next = &level3::styleGridCome},
    {.scene = s::level3, .after = careSteps::start, .next = &level3::decGridCome},
    {.scene = s::level4, .after = careSteps::start, .next = &level3::decGridCome},
    {.scene = s::level7, .after = careSteps::start, .next = &level3::glassBlink},
    // The spa's first wash is the soap; groupCome1 still starts (it does nothing here).
    {.scene = s::level1, .after = careSteps::start, .next = &level3::groupCome1,
     .then = [](level3& c) { c.startSequence(&level3::soapBlink); }},
    // "level6" waits for a mode button (selectMode).
    {.scene = s::level6, .after = careSteps::start},
    {.scene = nullptr, .after = careSteps::start, .next = &level3::groupCome1},

    // ---- The bath's steps, in every scene that washes -------------------------------------------
    {.scene = nullptr, .after = shampoo, .next = &level3::showerCome2},
    {.scene = nullptr, .after = soap, .next = &level3::showerCome2},
    {.scene = nullptr, .after = mask, .next = &level3::showerCome2},  // the mask stays on until the shower washes it off
    // Only after both the hair spa and the hair mask does the bath's shower lead to the dryer.
    {.scene = s::level0, .after = shower, .need = both, .next = &level3::dryerBlink},
    {.scene = s::level0, .after = shower, .next = &level3::towelBlink},
    {.scene = s::level5, .after = shower, .next = &level3::towelBlink},
    {.scene = nullptr, .after = shower, .need = maskTurn, .next = &level3::dryerBlink, .then = [](level3& c) { c.isMaskTurn = false; }},
    {.scene = nullptr, .after = shower, .next = &level3::towelBlink},
    // The spa's mask is the face mask (foam2) whatever the set the first wash used.
    {.scene = s::level1, .after = towel, .next = &level3::brushMBlink, .then = [](level3& c) { c.foam = c.foam2; }},
    // After the towel, the bath goes on to the hair mask, the hair spa or the face mask.
    {.scene = s::level0, .after = towel, .need = hairSpaTurn, .next = &level3::brushMBlink, .then = [](level3& c) { c.foam = c.foam4; }},
    {.scene = s::level0, .after = towel, .need = maskTurn, .next = &level3::hairSpaWorking,
     .then = [](level3& c) { c.isMaskTurn = false; }},
    {.scene = s::level0, .after = towel, .next = &level3::brushMBlink, .then = [](level3& c) { c.foam = c.foam2; }},
    {.scene = s::level5, .after = towel, .need = maskTurn, .next = &level3::nailCuttingWorking,
     .then = [](level3& c) { c.towel->setActive(false); }},
    {.scene = s::level5, .after = towel, .next = &level3::brushMBlink, .then = [](level3& c) { c.foam = c.foam2; }},
    {.scene = nullptr, .after = towel, .next = &level3::brushMBlink},
    // The bath ends with the dryer; the spa goes on to the oil, the makeover to the scissor.
    {.scene = s::level0, .after = dryer, .next = &level3::levelUpCall,
     .then =
         [](level3& c) {
           c.hairDryer->setActive(false);
           c.tweens().moveTo(c.holderOf(*c.dryer), {10, 0, 0},
                             {.time = 0.8f, .ease = EaseType::easeInCubic, .local = true});
         }},
    {.scene = s::level1, .after = dryer, .next = &level3::oilBlink},
    {.scene = s::level3, .after = dryer, .next = &level3::scissorBlink},

    // ---- The spa: oil, massage, steamer -----------------------------------------------------------
    {.scene = nullptr, .after = spaSteps::oil, .next = &level3::handIndiOil},
    {.scene = s::level1, .after = spaSteps::massage, .next = &level3::steamerIndi},
    {.scene = s::level3, .after = spaSteps::massage, .next = &level3::hairStyleWorkingCome},
    {.scene = s::level1, .after = spaSteps::steamer, .next = &level3::hairStyleWorkingCome},

    // ---- The salon: the tick ends it ------------------------------------------------------------
    // "level1" has no styling: the salon is its end. Elsewhere the style grid comes.
    // The tick goes with it: the next button comes up in its corner.
    {.scene = s::level1, .after = salonSteps::tick, .next = &level3::levelUpCall,
     .then = [](level3& c) { c.tickBtn1->setActive(false); }},
    {.scene = nullptr, .after = salonSteps::tick, .next = &level3::styleGridCome},

    // ---- The sponge wash ------------------------------------------------------------------------
    {.scene = nullptr, .after = spongeSteps::sponge, .next = &level3::showerBlink2},
    {.scene = nullptr, .after = spongeSteps::oldShampoo, .next = &level3::showerBlink2},
    {.scene = s::level1, .after = spongeSteps::rinse, .need = maskTurn, .next = &level3::dryerBlink},
    {.scene = s::level3, .after = spongeSteps::rinse, .need = maskTurn, .next = &level3::dryerBlink},
    {.scene = nullptr, .after = spongeSteps::rinse, .need = hairSpaTurn, .next = &level3::dryerBlink},
    {.scene = nullptr, .after = spongeSteps::rinse, .next = &level3::towelBlink},
};
}  // namespace

std::span<const RouteRow<level3>> careRoute() { return kRoute; }
