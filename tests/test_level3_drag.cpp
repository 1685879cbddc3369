// The care drag tool on the small care scene: the glide home, presses of gliding and stopped
// tools, held tools that do not move, and the dryer's release by scene.
#include <cmath>

#include "level3_fixture.h"

using platform::Vec3;

class Level3Drag : public CareScene {
 protected:
  // A real press on the object, a drag to `to` and, if asked, the release there.
  void press(GameObject& o) {
    engine().input().pointerDown(screenOf(o.position()));
    frames(1);
  }
  void dragTo(Vec3 to) {
    engine().input().pointerMove(screenOf(to));
    frames(1);
  }
  void release(Vec3 at) {
    engine().input().pointerUp(screenOf(at));
    frames(1);
  }
};

TEST_F(Level3Drag, AReleasedToolGlidesHomeByAFixedStepAFrameAndAPressStopsIt) {
  level3& c = load("level0");
  arrive();
  GameObject& shampoo = *c.shampoo;
  const Vec3 home = shampoo.position();
  press(shampoo);
  EXPECT_TRUE(c.handIndi->activeSelf());
  EXPECT_NEAR(c.handIndi->position().y, c.headCollider->position().y + 0.6f, 1e-4f);
  EXPECT_NEAR(std::fmod(c.handIndi->euler().z + 360, 360.0f), 344, 1e-3f);  // -16 degrees
  EXPECT_NEAR(shampoo.localScale().x, 1.1f, 1e-5f);
  EXPECT_NEAR(shampoo.localEuler().z, 60, 1e-4f);
  const Vec3 away = home + Vec3{-1.0f, 0, 0};
  dragTo(away);
  EXPECT_NEAR(shampoo.position().x, away.x, 1e-3f);  // no grab offset
  release(away);
  EXPECT_TRUE(tool(shampoo).isDone);
  EXPECT_FALSE(c.handIndi->activeSelf());
  // 1.0 away: 0.3 per frame, landing exactly on the fourth.
  const float left[] = {0.7f, 0.4f, 0.1f};
  for (float l : left) {
    EXPECT_NEAR(home.x - shampoo.position().x, l, 1e-3f);
    frames(1);
  }
  EXPECT_EQ(shampoo.position().x, home.x);
  EXPECT_FALSE(tool(shampoo).isDone);
  // Pressed mid-glide it stops there, and that is its new home.
  dragTo(away);
  press(shampoo);
  dragTo(away);
  release(away);
  frames(1);
  press(shampoo);
  const Vec3 caught = shampoo.position();
  release(caught);
  run(0.5);
  EXPECT_NEAR(shampoo.position().x, caught.x, 1e-4f);
  EXPECT_LT(caught.x, home.x - 0.05f);
}

TEST_F(Level3Drag, AStoppedToolStillClicksButNeitherMovesNorGlides) {
  level3& c = load("level0");
  arrive();
  GameObject& shampoo = *c.shampoo;
  tool(shampoo).isStop = true;
  const Vec3 home = shampoo.position();
  press(shampoo);
  EXPECT_EQ(c.clickSound->playCount(), 1u);
  EXPECT_NEAR(shampoo.localScale().x, 1.1f, 1e-5f);  // its press row still runs
  dragTo(home + Vec3{-2, 1, 0});
  EXPECT_EQ(shampoo.position().x, home.x);
  release(home + Vec3{-2, 1, 0});
  EXPECT_FALSE(tool(shampoo).isDone);
  EXPECT_TRUE(c.handIndi->activeSelf());  // the release row did not run either
}

TEST_F(Level3Drag, HeldToolsStayPutAndDecPNeverGoesHome) {
  load("level0");
  struct Case {
    const char* name;
    bool moves;
    float restX;  ///< where it rests after the release
  } cases[] = {{"oilLayer", false, -5}, {"steamer", false, -5}, {"decP", true, -4}, {"spoon", true, -5}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject& o = make(k.name);
    o.setPosition({-5, 3, 0});
    o.addComponent<platform::BoxArea>();
    o.addComponent<level3DragTool>();
    frames(1);
    engine().diagnostics().clear();
    press(o);
    dragTo({-4, 2, 0});
    EXPECT_EQ(o.position().x == -4.0f, k.moves);
    release({-4, 2, 0});
    run(0.2);
    EXPECT_NEAR(o.position().x, k.restX, 1e-4f);
    // The steamer's press and release reach the controller (its fields are not in this
    // fixture, so reaching them is recorded as a fault).
    EXPECT_EQ(!engine().diagnostics().faults().empty(), std::string(k.name) == "steamer");
    o.destroy();
    frames(1);
  }
}

TEST_F(Level3Drag, TheDryersReleaseSwapsTheHairLooksByScene) {
  struct Case {
    const char* scene;
    bool dryerShown, spaShown;
  } cases[] = {{"level1", false, true}, {"level3", false, true}, {"level0", false, false}, {"level6", true, false}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.scene);
    level3& c = load(k.scene);
    c.hairDryer->setActive(true);
    c.hairSpa->setActive(false);
    GameObject& dryer = *c.dryer;
    dryer.require<platform::BoxArea>().setEnabled(true);
    frames(1);
    press(dryer);
    EXPECT_TRUE(c.headCollider->require<platform::BoxArea>().enabled());
    release(dryer.position());
    EXPECT_EQ(c.hairDryer->activeSelf(), k.dryerShown);
    EXPECT_EQ(c.hairSpa->activeSelf(), k.spaShown);
    EXPECT_FALSE(c.headCollider->require<platform::BoxArea>().enabled());
    EXPECT_TRUE(c.eyeBlink2->activeSelf());
  }
}
