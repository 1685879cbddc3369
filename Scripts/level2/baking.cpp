// Baking: the filled pan becomes the tray, goes into the oven, and the held oven bakes it while
// the baked cake fades in on the tray.
#include "Scripts/level2/level2.h"
#include "Scripts/level2Collider.h"
#include "Scripts/level2DragTool.h"

namespace {
// Both where the oven arrives and where it is put back after shaking, so a change here moves the
// two together.
constexpr Vec3 kOvenHome{-1.4f, -1.32f, 0};
constexpr Vec3 kTrayWaits{4.15f, -1.86f, 0};

using Tool = level2DragTool;

const Tool::Rows kRows = {
    // The pan does nothing of its own until OvenCome names it "tray".
    {.names = {"pan"}},
    // A tray tagged "Respawn" is an ingredient, poured as one.
    {.names = {"tray"}, .notTag = "Respawn",
     .press =
         [](Tool& t, level2& k) {
           // The hand aims one unit above the oven, and the door stands open while the tray is
           // held; release closes it again.
           t.pointHand(k, {0, 0, -16}, k.Oven->position() + Vec3{0, 1, 0});
           Tool::trigger(*k.Oven, true);
           k.doorClose->setActive(false);
           k.doorOpen->setActive(true);
           k.doorSound->play();
         },
     .release =
         [](Tool& t, level2& k) {
           t.hideHand(k);
           Tool::trigger(*k.Oven, false);
           k.doorSound->play();
           k.doorClose->setActive(true);
           k.doorOpen->setActive(false);
           t.handLater();
         },
     .targets = {"Oven", "doorClose", "doorOpen", "doorSound"}},
    {.names = {"oven"},
     .press = [](Tool&, level2& k) { k.OvenWorkingFun(); },
     .release = [](Tool&, level2& k) { k.OvenWorkingStopFun(); },
     .targets = {"OvenSound", "OvenParticle"}},
};

// The pan row has no touch, so contact() passes over it, yet it makes a collider object of that
// name known to check().
const level2Collider::Contacts kContacts = {
    {.self = "pan"},
    {.self = "tray", .otherName = "oven", .touch = [](level2Collider&, level2& k, GameObject&) { k.trayMoveInOvenFun(); }},
};
}  // namespace

void level2::describeBaking(ClassBuilder<level2>& c) {
  c.stage("oven");
  FL_FIELDS(c, Oven, doorOpen, doorClose, doorSound, OvenSound, OvenParticle, trayPos, trayScale);
  // add() appends and does not look for duplicates, so calling this twice would run each handler
  // twice per press.
  level2DragTool::rows().add(kRows);
  level2Collider::rows().add(kContacts);
}

Sequence level2::OvenCome() {
  co_await wait(0.5f);
  // The rows compare the object's current name at each press, so renaming is what moves this
  // object from the idle pan row to the tray row.
  tray = bowlS;
  tray->name = "tray";
  slide(*tray, kTrayWaits, {.time = 0.5f, .ease = EaseType::linear});
  tweens().scaleTo(*tray, {0.7f, 0.7f, 0}, {.time = 0.5f});
  slide(*Oven, kOvenHome, {.time = 0.8f, .ease = EaseType::linear});
  co_await armAfter(tray, 0.8f, {.hand = {-0.6f, 1.0f, 0}, .uprightHand = true});
}

void level2::trayMoveInOvenFun() { startSequence(&level2::trayMoveInOven); }

Sequence level2::trayMoveInOven() {
  // Switched off first so that the contact which started this sequence cannot start it again while
  // the tray is moving in.
  Oven->require<platform::BoxArea>().setEnabled(false);
  retire(*tray);
  dragSound->play();
  slide(*tray, trayPos, {.time = 0.5f, .ease = EaseType::linear});
  tweens().scaleTo(*tray, trayScale, {.time = 0.7f});
  // As long as the longer tween, the 0.7 second scaling, so the door shuts on a tray at rest.
  co_await wait(0.7f);
  doorOpen->setActive(false);
  doorClose->setActive(true);
  doorSound->play();
  completion->play();
  burst();
  co_await wait(0.5f);
  startSequence(&level2::btnOvenIndi);
}

Sequence level2::btnOvenIndi() { co_await armAfter(Oven, 0.5f, {.hand = {1, 0.5f, 0}, .uprightHand = true}); }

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
  // The shake loops until stopped, and stopping it midway can leave the oven off its place, so the
  // position is set back after the stop, not before.
  tweens().stop(*Oven);
  Oven->setLocalPosition(kOvenHome);
}

Sequence level2::OvenDone() {
  isOvenWorking = false;
  tweens().stop(*Oven);
  Oven->setLocalPosition(kOvenHome);
  resetSlider();
  retire(*Oven);
  // Read after the reset, so the burst is centred on the oven at rest.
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
  slide(*tray, kTrayWaits, {.time = 0.5f, .ease = EaseType::linear});
  tweens().scaleTo(*tray, {0.7f, 0.7f, 0}, {.time = 0.5f});
  // Outlasts the 0.5 second slide by 0.2, so the door closes behind the tray. The waits in this
  // sequence add up to 0.7 + 0.8 + 0.4 + 0.5 = 2.4 seconds before the step is reported.
  co_await wait(0.7f);
  doorClose->setActive(true);
  doorOpen->setActive(false);
  doorSound->play();
  completion->play();
  co_await wait(0.8f);
  slide(*Oven, {-12.4f, -0.46f, 0}, {.time = 0.3f, .ease = EaseType::linear});
  slide(*tray, {14.06f, -1.86f, 0}, {.time = 0.3f, .ease = EaseType::linear});
  doorClose->setActive(true);
  doorOpen->setActive(false);
  co_await wait(0.4f);
  slide(*tray, {14.98f, 0.14f, 0}, {.time = 0.3f, .ease = EaseType::linear});
  co_await wait(0.5f);
  startSequence(&level2::characterExp);
  next(kitchenSteps::baked);
}
