#pragma once
// The sponge wash: round patches whose sprite masks show the foam. The sponge scrubs foam on
// patch by patch, the shower rinses it off one patch short of all, and the chain joins the bath
// at the towel or the dryer. No scene of this build starts it; a scene that uses it lists the
// stage "sponge" and starts spongeBlink. foam's child 0 is the foam look, its child 1 the masked
// patches (tag "mask", circle trigger, sprite mask).
#include "Scripts/level3/stage.h"

namespace spongeSteps {
inline constexpr Step sponge{"sponge"}, rinse{"rinse"}, oldShampoo{"oldShampoo"};
}  // namespace spongeSteps

class SpongeStage : public CareStage<SpongeStage> {
 public:
  using Obj = Ref<GameObject>;
  Obj sponge;
  Obj shampooDrops;  ///< its children are drop sprites

  Sequence spongeBlink();
  void spongeRub(Obj collision);
  Sequence showerBlink2();
  void showerApply2(Obj collision);
  void shampooApplyOld(Obj collision);

  static void describe(ClassBuilder<level3>& c);

 private:
  void bubblesAt(GameObject& patch);
  void alphaOfChildren(GameObject& parent, float alpha);
};
