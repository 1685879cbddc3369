// Baking: the filled pan becomes the tray, goes into the oven, and the held oven bakes it while
// the baked cake fades in on the tray.
#include "Scripts/level2/level2.h"

namespace {
constexpr Vec3 kOvenHome{-1.4f, -1.32f, 0};
constexpr Vec3 kTrayWaits{4.15f, -1.86f, 0};
}  // namespace

Sequence level2::OvenCome() {
  co_await wait(0.5f);
  tray = bowlS;
  tray->name = "tray";
  slide(*tray, kTrayWaits, 0.5f, EaseType::linear);
  tweens().scaleTo(*tray, {0.7f, 0.7f, 0}, {.time = 0.5f});
  slide(*Oven, kOvenHome, 0.8f, EaseType::linear);
  co_await armAfter(tray, 0.8f, {-0.6f, 1.0f, 0}, false, true);
}

void level2::trayMoveInOvenFun() { startSequence(&level2::trayMoveInOven); }

Sequence level2::trayMoveInOven() {
  Oven->require<platform::BoxArea>().setEnabled(false);
  retire(*tray);
  dragSound->play();
  slide(*tray, trayPos, 0.5f, EaseType::linear);
  tweens().scaleTo(*tray, trayScale, {.time = 0.7f});
  co_await wait(0.7f);
  doorOpen->setActive(false);
  doorClose->setActive(true);
  doorSound->play();
  completion->play();
  burst();
  co_await wait(0.5f);
  startSequence(&level2::btnOvenIndi);
}

Sequence level2::btnOvenIndi() { co_await armAfter(Oven, 0.5f, {1, 0.5f, 0}, false, true); }

void level2::OvenWorkingFun() {
  hideHand();
  isOvenWorking = true;
  OvenSound->play();
  OvenParticle->play();
  tweens().shakePosition(*Oven, {0, 0.02f, 0}, {.time = 0.3f, .loop = LoopType::loop});
}

void level2::OvenWorkingStopFun() {
  isOvenWorking = false;
  OvenParticle->stop();
  OvenSound->stop();
  handIndi->setActive(true);
  tweens().stop(*Oven);
  Oven->setLocalPosition(kOvenHome);
}

Sequence level2::OvenDone() {
  isOvenWorking = false;
  tweens().stop(*Oven);
  Oven->setLocalPosition(kOvenHome);
  resetSlider();
  retire(*Oven);
  const Vec3 at = Oven->position();
  burst(&at);
  hideHand();
  OvenSound->stop();
  OvenParticle->stop();
  co_await wait(1.5f);
  startSequence(&level2::trayComeOut);
}

Sequence level2::trayComeOut() {
  doorSound->play();
  hideHand();
  doorClose->setActive(false);
  doorOpen->setActive(true);
  dragSound->play();
  slide(*tray, kTrayWaits, 0.5f, EaseType::linear);
  tweens().scaleTo(*tray, {0.7f, 0.7f, 0}, {.time = 0.5f});
  co_await wait(0.7f);
  doorClose->setActive(true);
  doorOpen->setActive(false);
  doorSound->play();
  completion->play();
  co_await wait(0.8f);
  slide(*Oven, {-12.4f, -0.46f, 0}, 0.3f, EaseType::linear);
  slide(*tray, {14.06f, -1.86f, 0}, 0.3f, EaseType::linear);
  doorClose->setActive(true);
  doorOpen->setActive(false);
  co_await wait(0.4f);
  slide(*tray, {14.98f, 0.14f, 0}, 0.3f, EaseType::linear);
  co_await wait(0.5f);
  startSequence(&level2::characterExp);
  startSequence(&level2::finalCakeCome);
}
