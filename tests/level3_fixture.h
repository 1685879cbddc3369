/*
 * load gives the engine's scene service a name test and a builder, then loads a scene at once; the
 * builder runs build, which makes the object tree and fills the controller's fields, and then the
 * caller's edit. The roots list passed in owns the top objects and a parent owns its children, so
 * the helpers hand out plain references. build also sets ctl_ and burst_, which ctl, bursts and
 * load itself read, so load has to run first. After that a test reaches objects by path with at
 * and looks at a tool's state with armed.
 */
#pragma once
// A small care scene built in code under any scene name: the controller, the bath's tools on
// their holders, four patch sets, the head areas, the looks and the sponge wash's masked patches.
#include <memory>
#include <string>
#include <vector>

#include "Scripts/ScaleHelper2.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "game_fixture.h"
#include "platform/engine.h"

// References taken from one load belong to that scene's objects. Another load builds a new tree
// and points ctl_ and burst_ at it, so fetch them again afterwards.
class CareScene : public GameTest {
 protected:
  using GameObject = platform::GameObject;
  // Sets the number of patches in a foam set (p0 to p3) and under the sponge foam (m0 to m3). The
  // patch positions in foamSet are centred on x 0 only for four.
  static constexpr int kPatches = 4;

  /// Loads the fixture as scene `name`; `edit` may change the controller before it starts.
  level3& load(const std::string& name, const std::function<void(level3&)>& edit = {}) {
    // A prefix test: "level3" and "level10" exist, "GoogleUmpScene" does not. "level9" alone is
    // held back, which gives a test a level name that cannot be loaded.
    engine().scenes().exists = [](const std::string& n) { return n.rfind("level", 0) == 0 && n != "level9"; };
    // edit is captured by value because the builder is stored and may run after the caller's
    // argument is gone.
    engine().scenes().setBuilder([this, edit](platform::Engine& e, const std::string&,
                                              std::vector<std::unique_ptr<GameObject>>& roots, std::string&) {
      // build must come first: it sets ctl_, which the next line dereferences.
      build(e, roots);
      if (edit) edit(*ctl_);
      return true;
    });
    // EXPECT and not ASSERT, since ASSERT's bare return does not compile in a function that
    // returns a reference.
    EXPECT_TRUE(engine().scenes().loadImmediately(name));
    return *ctl_;
  }
  level3& ctl() { return *ctl_; }
  GameObject& at(const std::string& path) {
    GameObject* o = engine().find(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  level3DragTool& tool(GameObject& o) { return o.require<level3DragTool>(); }
  // Both conditions count: the tool's own area must be on and its drag script not stopped.
  // makeTool leaves the area off, so a freshly built tool is not armed whatever isStop says.
  bool armed(GameObject& t) { return t.require<platform::BoxArea>().enabled() && !tool(t).isStop; }
  // Child 0 of a foam set is its "Patches" group, and i runs from 0 to kPatches - 1. SpongeFoam
  // has its look at child 0, so this does not reach its masked patches.
  GameObject& patch(GameObject& foam, int i) { return foam.child(0).child(i); }
  // Counts the plays of the one effect that build puts in the controller's explosion list.
  int bursts() { return static_cast<int>(burst_->playCount()); }
  // Joins place and message as "where: message" before searching, so the text may match either
  // part or run across both.
  bool faulted(const std::string& text) {
    for (auto& f : engine().diagnostics().faults())
      if ((f.where + ": " + f.message).find(text) != std::string::npos) return true;
    return false;
  }
  /// Lets a tool's arrival run out (the longest bath arrival takes under 3 s).
  void arrive() { run(3.2); }

 private:
  GameObject& kid(GameObject& parent, const std::string& name) {
    auto c = std::make_unique<GameObject>(parent.engine(), name);
    // The reference is taken before the move, because c is null afterwards. The object itself
    // stays where it is; only its ownership passes to the parent.
    GameObject& ref = *c;
    parent.adoptChild(std::move(c));
    return ref;
  }
  GameObject& root(platform::Engine& e, std::vector<std::unique_ptr<GameObject>>& roots, const std::string& name) {
    roots.push_back(std::make_unique<GameObject>(e, name));
    // Stays valid while roots grows: the vector moves its unique_ptrs, not the objects they point
    // to.
    return *roots.back();
  }
  platform::SoundSource& sound(GameObject& parent, const std::string& name, bool loop) {
    auto& s = kid(parent, name).addComponent<platform::SoundSource>();
    s.loop = loop;
    return s;
  }
  // Effects start as looping; build switches that off again for the burst.
  platform::ParticleEffect& effect(GameObject& parent, const std::string& name) {
    auto& p = kid(parent, name).addComponent<platform::ParticleEffect>();
    p.loop = true;
    return p;
  }
  // A tool on its holder at local (10, 0): trigger off, pulse off, as a scene has it.
  GameObject& makeTool(GameObject& props, const std::string& place, const std::string& name) {
    // Gives paths such as Props/Shower/ShowerHolder/shower2.
    GameObject& holder = kid(kid(props, place), place + "Holder");
    holder.setLocalPosition({10, 0, 0});
    GameObject& t = kid(holder, name);
    t.addComponent<platform::SpriteRenderer>();
    t.addComponent<platform::BoxArea>().setEnabled(false);
    t.addComponent<platform::PhysicsBody>();
    auto& pulse = t.addComponent<ScaleHelper2>();
    pulse.FinalScale = {1.1f, 1.1f, 1};
    pulse.loopType = platform::LoopType::pingPong;
    pulse.setEnabled(false);
    t.addComponent<level3DragTool>();
    return t;
  }
  // The child gets an area that starts off and a level3DragTool of its own, so its isStop is
  // separate from that of the tool it hangs on.
  GameObject& trigger(GameObject& t, const std::string& name) {
    GameObject& c = kid(t, name);
    c.addComponent<platform::BoxArea>().setEnabled(false);
    c.addComponent<level3DragTool>();
    return c;
  }
  // Activating the set is not enough to show a patch: each patch's renderer starts off too. A
  // masked set (foam2 and foam4) also gives each patch an inactive "look" child.
  GameObject& foamSet(GameObject& girl, const std::string& name, bool masked) {
    GameObject& f = kid(girl, name);
    f.setActive(false);
    GameObject& group = kid(f, "Patches");
    for (int i = 0; i < kPatches; ++i) {
      GameObject& p = kid(group, "p" + std::to_string(i));
      p.tag = "mask";
      // Puts the patches at x -1.5, -0.5, 0.5 and 1.5. They stand one unit apart with areas 0.5 in
      // size, so neighbours do not overlap.
      p.setLocalPosition({-1.5f + i, 0, 0});
      p.addComponent<platform::SpriteRenderer>().setEnabled(false);
      p.addComponent<platform::BoxArea>().size = {0.5f, 0.5f};
      p.addComponent<ScaleHelper2>().setEnabled(false);
      if (masked) kid(p, "look").setActive(false);
    }
    return f;
  }
  // Builds most objects before the controller, so that its fields can take the addresses of things
  // that already exist; the foam sets, the nails and a few bare roots are made while the fields
  // are filled.
  void build(platform::Engine& e, std::vector<std::unique_ptr<GameObject>>& roots) {
    GameObject& cam = root(e, roots, "Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<platform::Camera>();
    GameObject& sounds = root(e, roots, "Sounds");
    auto& registry = sounds.addComponent<SoundsManagerr>();
    // The only entry, so index 0 is the one valid expression sound.
    registry.ExpressionSound.push_back(&sound(sounds, "Giggle", false));
    GameObject& fx = root(e, roots, "Effects");
    GameObject& girl = root(e, roots, "Girl");
    auto& animator = girl.addComponent<platform::Animator>();
    animator.states = {{"unicornExp1", ""}, {"unicornExpD1", ""}, {"unicornBreatheS", ""}};
    GameObject& eyes = kid(girl, "closedEyes");
    eyes.setActive(false);
    GameObject& face = kid(girl, "FaceArea");
    kid(face, "headCollider").addComponent<platform::BoxArea>().setEnabled(false);
    GameObject& hair = kid(girl, "HairArea");
    hair.setLocalPosition({0, 1, 0});
    kid(hair, "headCollider").addComponent<platform::BoxArea>().setEnabled(false);
    kid(girl, "WaterDrops").addComponent<platform::SpriteRenderer>();
    kid(girl, "WaterDrops2").addComponent<platform::SpriteRenderer>();
    kid(girl, "Dust").addComponent<platform::SpriteRenderer>();
    kid(girl, "HairDryer").setActive(false);
    kid(girl, "HairSpa");
    // The sponge wash's foam: child 0 the look, child 1 the masked patches; dirt and drops.
    GameObject& spongeFoam = kid(girl, "SpongeFoam");
    spongeFoam.setActive(false);  // shown by the sponge wash's tests
    kid(spongeFoam, "look").setActive(false);
    GameObject& masked = kid(spongeFoam, "Masked");
    for (int i = 0; i < kPatches; ++i) {
      // Tagged like the foam sets' patches, but with a sprite mask and a round area in place of
      // the renderer, box and pulse, and active from the start within their inactive parent.
      GameObject& p = kid(masked, "m" + std::to_string(i));
      p.tag = "mask";
      p.addComponent<platform::SpriteMask>();
      p.addComponent<platform::CircleArea>();
    }
    GameObject& dirt = kid(girl, "Dirt");
    GameObject& drops = kid(girl, "ShampooDrops");
    for (int i = 0; i < 3; ++i) {
      kid(dirt, "d" + std::to_string(i)).addComponent<platform::SpriteRenderer>();
      kid(drops, "s" + std::to_string(i)).addComponent<platform::SpriteRenderer>();
    }
    GameObject& tablePos = root(e, roots, "tablePos");
    tablePos.setLocalPosition({4, -2, 0});
    GameObject& props = root(e, roots, "Props");
    props.setLocalPosition({16, -2, 0});
    // Both bottles hold a tool called "shampoo", so only the place tells their paths apart:
    // Props/Shampoo2/Shampoo2Holder/shampoo is the second.
    auto bottle = [&](const std::string& place) {
      GameObject& s = makeTool(props, place, "shampoo");
      kid(s, "Drip").addComponent<platform::ParticleEffect>();
      trigger(s, "shampooCollider");
      auto& anim = kid(s, "Puff").addComponent<platform::Animation>();
      anim.clips.push_back({"squeeze", 1, true, {}});
      return &s;
    };
    GameObject* shampoo = bottle("Shampoo");
    GameObject* shampoo2 = bottle("Shampoo2");
    GameObject& shower = makeTool(props, "Shower", "shower2");
    // Doubly off, unlike the other triggers: the object is inactive and its area disabled, so both
    // have to be switched on.
    trigger(shower, "showerCollider2").setActive(false);
    kid(shower, "Spray").addComponent<platform::ParticleEffect>();
    GameObject& towel = makeTool(props, "Towel", "towel");
    kid(towel, "InUse").addComponent<platform::SpriteRenderer>().setEnabled(false);
    // The brush stands in a cup: its holder is its parent's parent.
    GameObject& brushHolder = kid(kid(props, "BrushPlace"), "BrushPlaceHolder");
    brushHolder.setLocalPosition({10, 0, 0});
    GameObject& cup = kid(brushHolder, "Cup");
    {
      // Put together by hand because makeTool would hang it straight on the holder. It has the
      // same parts, but its pulse keeps the default scale and loop type.
      GameObject& b = kid(cup, "brushM");
      b.addComponent<platform::SpriteRenderer>();
      b.addComponent<platform::BoxArea>().setEnabled(false);
      b.addComponent<platform::PhysicsBody>();
      b.addComponent<ScaleHelper2>().setEnabled(false);
      b.addComponent<level3DragTool>();
      trigger(b, "brushMCollider");
      kid(b, "Sparkle").addComponent<platform::ParticleEffect>();
    }
    GameObject& dryer = makeTool(props, "Dryer", "dryer");
    kid(dryer, "Air").addComponent<platform::ParticleEffect>();
    GameObject& sponge = makeTool(props, "Sponge", "sponge");
    trigger(sponge, "spongeCollider");
    GameObject& hand = root(e, roots, "HandIndicator");
    hand.setActive(false);
    kid(hand, "Hand").addComponent<platform::Animation>().clips.push_back({"hadnIndication", 1, true, {}});
    hand.addComponent<platform::Animation>().clips.push_back({"handIndiEyeBrow", 1, true, {}});
    GameObject& slider = root(e, roots, "Slider");
    GameObject& next = root(e, roots, "NextBtn");
    // Scale zero keeps the button out of sight; the helper that holds the full size as its
    // FinalScale starts disabled.
    next.setLocalScale({0, 0, 0});
    auto& pop = next.addComponent<ScaleHelper2>();
    pop.FinalScale = {1, 1, 1};
    pop.setEnabled(false);
    GameObject& manager = root(e, roots, "GameManager");
    level3& c = manager.addComponent<level3>();
    ctl_ = &c;
    burst_ = &effect(fx, "Burst");
    burst_->loop = false;
    c.explosion.push_back(burst_);
    c.FingerEffect = &effect(fx, "Finger").gameObject();
    c.bubbles = &effect(fx, "Bubbles");
    c.levelUpParticle = &effect(fx, "LevelUp");
    c.characterAnimator = &animator;
    c.girl = &girl;
    c.NextBtn = &next;
    c.clickSound = &sound(sounds, "Click", false);
    c.completion = &sound(sounds, "Completion", false);
    c.rubSound = &sound(sounds, "Rub", true);
    c.dropSound = &sound(sounds, "Drop", true);
    c.showerSound = &sound(sounds, "Shower", true);
    c.dryerSound = &sound(sounds, "Dryer", true);
    c.levelUpSound = &sound(sounds, "LevelUp", false);
    c.statusSlider = &slider.addComponent<platform::Slider>();
    c.handIndi = &hand;
    c.rays = &root(e, roots, "Rays");
    c.eyeBlink2 = &eyes;
    // Two objects are named "headCollider", so each search starts from its own area; a search from
    // the girl could not tell them apart.
    c.headCollider = face.findChild("headCollider");
    c.headCollider2 = hair.findChild("headCollider");
    c.group1 = &props;
    c.tablePos = &tablePos;
    c.shampoo = shampoo;
    c.shampoo2 = shampoo2;
    c.shower2 = &shower;
    c.towel = &towel;
    c.brushM = cup.findChild("brushM");
    c.dryer = &dryer;
    c.sponge = &sponge;
    c.foam = &foamSet(girl, "Foam1", false);
    c.foam2 = &foamSet(girl, "Foam2", true);
    c.foam3 = &foamSet(girl, "Foam3", false);
    c.foam4 = &foamSet(girl, "Foam4", true);
    c.waterDrops = girl.findChild("WaterDrops");
    c.waterDrops2 = girl.findChild("WaterDrops2");
    c.dust = girl.findChild("Dust");
    c.hairDryer = girl.findChild("HairDryer");
    c.hairSpa = girl.findChild("HairSpa");
    c.shampooDrops = &drops;
    // The hand, the second group and the circles are bare named objects, enough to make these
    // fields non-null.
    c.hand = &root(e, roots, "GirlHand");
    c.group2 = &root(e, roots, "Group2");
    c.circlesN = &root(e, roots, "CirclesN");
    c.circlesN2 = &root(e, roots, "CirclesN2");
    c.circlesN3 = &root(e, roots, "CirclesN3");
    for (int i = 0; i < 2; ++i) {
      GameObject& nail = root(e, roots, "Nail" + std::to_string(i));
      kid(nail, "cut");
      kid(nail, "paint");
      c.nails.push_back(&nail);
    }
  }

  // Not owned: both pointers are null until build runs and refer to components of the scene it
  // built.
  level3* ctl_ = nullptr;
  platform::ParticleEffect* burst_ = nullptr;
};
