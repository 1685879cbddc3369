// The girl's look and her eyes.
#include "Scripts/EyeClose.h"
#include "Scripts/EyeMovement.h"
#include "Scripts/girlManager.h"
#include "game_fixture.h"
#include "platform/render.h"

using platform::Sprite;
using platform::Vec3;

// Builds a small girl out of named parts and checks which sprites a stored choice puts on them,
// then tests the pupil and the eyelid on objects of their own. The dressing tests store the choice
// first, call build(), run one frame and read the parts back through sprite(). Names carry the
// evidence: "scene_" marks a part that was left alone, while "hair_2" means entry 2 of the hair
// list.
class Girl : public GameTest {
 protected:
  // A girl whose parts each have a renderer; every list has `girls` entries named LIST_i.
  girlManager& build(int girls) {
    auto& root = make("Girl");
    const char* parts[] = {"body", "face", "eyeBlink", "eyeBlink2", "hairG", "lips", "lensG", "wing1", "wing2",
                           "dressG", "rightArm1", "rightArm2", "leftArm1", "leftArm2", "rightLeg1", "rightLeg2",
                           "leftLeg1"};
    // The parts must exist before the girlManager is added, because its setup finds them by name
    // under the root.
    for (const char* p : parts) {
      auto& o = make(p, &root);
      o.addComponent<platform::SpriteRenderer>().sprite = {std::string("scene_") + p, {1, 1}};
    }
    // Fifteen lists serve seventeen parts, since the two eyes share the blink list and the two
    // wings share the wing list. With girls = 3 the body list holds body_0, body_1 and body_2.
    return add<girlManager>(root, "girlManager", [&](girlManager& g) {
      const auto part = [&](const char* n) { return platform::Ref<platform::GameObject>(root.findChild(n)); };
      g.body = part("body"); g.face = part("face"); g.eyeBlink = part("eyeBlink"); g.eyeBlink2 = part("eyeBlink2");
      g.hairG = part("hairG"); g.lips = part("lips"); g.lensG = part("lensG"); g.wing1 = part("wing1");
      g.wing2 = part("wing2"); g.dressG = part("dressG"); g.rightArm1 = part("rightArm1");
      g.rightArm2 = part("rightArm2"); g.leftArm1 = part("leftArm1"); g.leftArm2 = part("leftArm2");
      g.rightLeg1 = part("rightLeg1"); g.rightLeg2 = part("rightLeg2"); g.leftLeg1 = part("leftLeg1");
      for (auto [list, name] : {std::pair{&g.bodySprites, "body"}, {&g.faceSprites, "face"},
                                {&g.eyeBlinkSprites, "blink"}, {&g.hairSprites, "hair"}, {&g.lipsSprites, "lips"},
                                {&g.lensSprite, "lens"}, {&g.winsgsSprites, "wing"}, {&g.dressSprites, "dress"},
                                {&g.rightArmSprites1, "ra1"}, {&g.rightArmSprites2, "ra2"}, {&g.leftArmSprites1, "la1"},
                                {&g.leftArmSprites2, "la2"}, {&g.rightLegSprites1, "rl1"},
                                {&g.rightLegSprites2, "rl2"}, {&g.leftLegSprites1, "ll1"}})
        for (int i = 0; i < girls; ++i) list->push_back(Sprite{std::string(name) + "_" + std::to_string(i), {1, 1}});
    });
  }
  std::string sprite(const char* part) {
    return engine().find(std::string("Girl/") + part)->getComponent<platform::SpriteRenderer>()->sprite.name;
  }
};

TEST_F(Girl, WithNoStoredChoiceEveryPartShowsTheFirstGirl) {
  build(3);
  frames(1);
  EXPECT_EQ(sprite("body"), "body_0");
  EXPECT_EQ(sprite("leftLeg1"), "ll1_0");
}

TEST_F(Girl, SharedListsDressBothEyesAndBothWings) {
  engine().prefs().setInt("girlSelected", 2);
  build(3);
  frames(1);
  for (const char* p : {"eyeBlink", "eyeBlink2"}) EXPECT_EQ(sprite(p), "blink_2") << p;
  for (const char* p : {"wing1", "wing2"}) EXPECT_EQ(sprite(p), "wing_2") << p;
  EXPECT_EQ(sprite("hairG"), "hair_2");
  EXPECT_EQ(sprite("leftLeg1"), "ll1_2");
}

TEST_F(Girl, AMissingEntryStopsAtItsPartAndLeavesTheRest) {
  engine().prefs().setInt("girlSelected", 1);
  auto& g = build(2);
  // Two girls give entries 0 and 1, so the pop leaves only hair_0 while the choice is 1. This
  // works after build() because the lists are not read until the first frame.
  g.hairSprites.vec().pop_back();  // no entry 1 for the hair
  frames(1);
  EXPECT_EQ(sprite("body"), "body_1");
  EXPECT_EQ(sprite("eyeBlink2"), "blink_1");
  // Parts are dressed in order, so the ones before the hair have changed, and the hair and those
  // checked after it keep their scene sprites.
  EXPECT_EQ(sprite("hairG"), "scene_hairG");
  EXPECT_EQ(sprite("lips"), "scene_lips");
  EXPECT_EQ(sprite("leftLeg1"), "scene_leftLeg1");
  EXPECT_FALSE(engine().diagnostics().faults().empty());
}

TEST_F(Girl, APupilStaysInItsBoxAndComesHomeAfterTheFingerLifts) {
  auto& head = make("Head");
  head.setPosition({1, 2, 0});
  auto& pupil = make("Pupil", &head);
  pupil.setLocalPosition({0.5f, 0.25f, 0});
  add<EyeMovement>(pupil, "EyeMovement");
  const Vec3 rest{0.5f, 0.25f, 0};
  // The pupil's world position is (1.5, 2.25), so a finger at the same height pulls it purely
  // sideways.
  engine().input().pointerDown(screenOf({8, 2.25f, 0}));  // far to the right
  float maxDx = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    const Vec3 l = pupil.localPosition();
    maxDx = std::max(maxDx, std::fabs(l.x - rest.x));
    EXPECT_LE(std::fabs(l.y - rest.y), EyeMovement::kReach + 1e-6f);
  }
  // The largest offset over all 120 frames shows that the pupil reaches the edge and never
  // overshoots it, even briefly.
  EXPECT_NEAR(maxDx, 0.07f, 1e-5);
  EXPECT_NEAR(pupil.localPosition().x, rest.x + 0.07f, 1e-5);  // resting on the right edge
  engine().input().pointerUp(screenOf({8, 2.25f, 0}));
  run(0.55);
  EXPECT_NEAR(pupil.localPosition().x, rest.x, 1e-4);
  EXPECT_NEAR(pupil.localPosition().y, rest.y, 1e-4);
}

TEST_F(Girl, EyesStayClosedForAFifthToTwoFifthsOfASecond) {
  auto& lid = make("Lid");
  lid.setActive(false);
  auto& eye = make("Eye");
  add<EyeClose>(eye, "EyeClose", [&](EyeClose& e) { e.closeEye = &lid; });
  const float dt = 0.005f;
  double changedAt = 0;
  bool closed = false;
  std::vector<double> open, shut;
  while (engine().time() < 30) {
    engine().frame(dt);
    // The interval that just ended belongs to the old state, so it is filed before closed is
    // flipped. One still running at the end is dropped.
    if (lid.activeSelf() != closed) {
      (closed ? shut : open).push_back(engine().time() - changedAt);
      closed = lid.activeSelf();
      changedAt = engine().time();
    }
  }
  // Even the slowest cycle, about 2.3 s open plus 0.4 s shut, fits roughly eleven times into 30 s,
  // so the loops below can't pass on empty lists.
  ASSERT_GT(shut.size(), 8u);
  // Changes are only seen at frame ends, hence the slack of one 5 ms frame below and two above.
  for (double s : shut) {
    EXPECT_GE(s, 0.2 - dt);
    EXPECT_LE(s, 0.4 + 2 * dt);
  }
  for (double o : open) {
    EXPECT_GE(o, 1.3 - dt);
    EXPECT_LE(o, 2.3 + 2 * dt);
  }
}
