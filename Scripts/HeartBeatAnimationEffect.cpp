/*
 * Runs a repeating scale pulse from one flag and one sequence. Taking the rest scale sets the
 * flag; the next update clears it and starts a beat, which sets it again at its end. Clearing it
 * at once keeps update from starting another beat every frame.
 */
#include "Scripts/HeartBeatAnimationEffect.h"

#include <algorithm>

void HeartBeatAnimationEffect::describe(platform::ClassBuilder<HeartBeatAnimationEffect>& c) {
  c.field("intensity", &HeartBeatAnimationEffect::intensity)
      .field("animSpeed", &HeartBeatAnimationEffect::animSpeed)
      .field("delay", &HeartBeatAnimationEffect::delay);
}

void HeartBeatAnimationEffect::takeRestScale() {
  animationFlag = true;
  const platform::Vec3 s = gameObject().localScale();
  startScaleX = s.x;
  startScaleY = s.y;
  endScaleX = startScaleX * intensity;
  endScaleY = startScaleY * intensity;
}

void HeartBeatAnimationEffect::update() {
  if (!animationFlag) return;
  animationFlag = false;
  startSequence("beat", beat());
}

platform::Sequence HeartBeatAnimationEffect::beat() {
  co_await platform::wait(delay);
  const auto smooth = [](float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return 3 * c * c - 2 * c * c * c;
  };
  const auto setXY = [this](float x, float y) {
    const platform::Vec3 s = gameObject().localScale();
    gameObject().setLocalScale({x, y, s.z});
  };
  // The clamp in smooth makes the last pass use exactly 1: at 60 frames a second and animSpeed 1,
  // t grows by about 0.092 a frame and ends near 1.008 after 11 passes.
  for (float t = 0; t <= 1;) {
    t += deltaTime() * 5.5f * animSpeed;
    const float s = smooth(t);
    setXY(startScaleX + (endScaleX - startScaleX) * s, startScaleY + (endScaleY - startScaleY) * s);
    co_await platform::nextFrame();
  }
  if (gameObject().localScale().x >= endScaleX) {
    for (float r = 0; r <= 1;) {
      r += deltaTime() * 2 * animSpeed;
      const float s = smooth(r);
      setXY(endScaleX + (startScaleX - endScaleX) * s, endScaleY + (startScaleY - endScaleY) * s);
      co_await platform::nextFrame();
    }
  }
  // Without x back at rest the flag stays clear, and no beat follows until the rest scale is taken
  // again.
  if (gameObject().localScale().x <= startScaleX) {
    co_await platform::wait(0.1f);
    animationFlag = true;
  }
}
