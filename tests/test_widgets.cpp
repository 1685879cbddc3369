// Sliders and scroll views follow the finger as players expect.
#include "game_fixture.h"
#include "platform/ui.h"

using platform::Vec3;

// Drives sliders and scroll views with simulated touches and checks the values and positions that
// result. Tests build widgets through element(), then press, move and release at world points that
// screenOf turns into screen points. Each touch helper runs one frame after queuing its event, so
// the expectations that follow read the state after that frame.
class Widgets : public GameTest {
 protected:
  platform::GameObject& element(const std::string& name, platform::Vec2 size, platform::GameObject* parent = nullptr) {
    auto& o = make(name, parent);
    o.addComponent<platform::RectTransform>().size = size;
    o.addComponent<platform::Image>();
    return o;
  }
  void pressAt(Vec3 w) { engine().input().pointerDown(screenOf(w)); frames(1); }
  void moveTo(Vec3 w) { engine().input().pointerMove(screenOf(w)); frames(1); }
  void releaseAt(Vec3 w) { engine().input().pointerUp(screenOf(w)); frames(1); }
};

TEST_F(Widgets, AnInteractableSliderFollowsTheFingerAlongItsTrack) {
  auto& o = element("Volume", {4, 0.5f});
  auto& s = o.addComponent<platform::Slider>();
  s.maxValue = 10;
  // The track is 4 wide and centred on x = 0, so it spans -2 to 2. A press at -2 gives 0, and x =
  // 1 gives (1 + 2) / 4 * 10 = 7.5.
  pressAt({-2, 0, 0});
  EXPECT_NEAR(s.value(), 0, 0.05f);
  moveTo({1, 0, 0});
  EXPECT_NEAR(s.value(), 7.5f, 0.05f);
  moveTo({9, 3, 0});  // past the end: stays at the end
  EXPECT_NEAR(s.value(), 10, 1e-4);
  releaseAt({9, 3, 0});
  moveTo({-2, 0, 0});
  EXPECT_NEAR(s.value(), 10, 1e-4);  // released: no longer follows
}

TEST_F(Widgets, TheKnobRidesAlongTheTrackWithTheValue) {
  auto& o = element("Volume", {4, 0.5f});
  auto& knob = make("Knob", &o);
  // The nonzero y shows that setValue moves the knob along x only.
  knob.setLocalPosition({0, 0.1f, 0});
  auto& s = o.addComponent<platform::Slider>();
  s.handle = &knob;
  for (auto [value, x] : {std::pair{0.0f, -2.0f}, {0.25f, -1.0f}, {1.0f, 2.0f}}) {
    s.setValue(value);
    EXPECT_NEAR(knob.localPosition().x, x, 1e-5) << value;
    EXPECT_NEAR(knob.localPosition().y, 0.1f, 1e-6);
  }
}

TEST_F(Widgets, AProgressSliderIgnoresTheFinger) {
  auto& o = element("Progress", {4, 0.5f});
  auto& s = o.addComponent<platform::Slider>();
  s.interactable = false;
  s.setValue(0.3f);
  // On an interactable slider this press would give (1.5 + 2) / 4 = 0.875, well away from 0.3.
  pressAt({1.5f, 0, 0});
  EXPECT_NEAR(s.value(), 0.3f, 1e-6);
}

TEST_F(Widgets, AScrollViewDragsItsContentWithinItsExtentOnItsAxesOnly) {
  auto& view = element("Grid", {3, 4});
  auto& content = make("Content", &view);
  auto& item = element("Item", {1, 1}, &content);
  (void)item;
  auto& sv = view.addComponent<platform::ScrollView>();
  sv.content = &content;
  sv.vertical = true;
  sv.horizontal = false;
  sv.extent = {0, 5};
  pressAt({0, 0, 0});
  moveTo({0.5f, 1, 0});  // beyond the tap threshold: a scroll
  moveTo({1, 2, 0});
  // The content moves by the full 2 units since the press, including the part spent crossing the
  // threshold.
  EXPECT_NEAR(content.localPosition().y, 2, 0.02f);
  EXPECT_EQ(content.localPosition().x, 0);  // no horizontal scrolling
  moveTo({1, 9, 0});
  EXPECT_NEAR(content.localPosition().y, 5, 1e-4);  // stops at its end
  EXPECT_NEAR(sv.normalizedPosition().y, 0, 1e-4);
  releaseAt({1, 9, 0});
  sv.vertical = false;  // switched off: the content stays
  pressAt({0, 0, 0});
  // With vertical still on, this drag would bring the content to 5 - 3 = 2.
  moveTo({0, -3, 0});
  EXPECT_NEAR(content.localPosition().y, 5, 1e-4);
}
