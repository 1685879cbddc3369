// The show stage and the contest (contest.h).
#include "Scripts/level3/contest.h"

#include <string>

#include "Scripts/PrefKeys.h"
#include "Scripts/Pressed.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/level3/level3.h"
#include "platform/engine.h"

// Runs the makeup and dress-up modes and then the scoring of the contest, working on members of
// the shared level3 controller reached through self(). The mode handlers swap which column and
// grid set gridBtns and decGrids refer to, so the shared grid code serves either mode without
// knowing which is open. Submitting starts a timed chain in which delayed calls and coroutines
// start one another. The order carries data: opponetGirlCome sets dummyGirl before the second
// flicker reads her position, and stopCounter1 fixes totalmarks1 before stopCounter2 draws the
// rival's mark from it.
void ContestStage::describe(ClassBuilder<level3>& c) {
  c.stage("contest");
  FL_FIELDS(c, gridBtns1, gridBtns2, DecoGrid, DecoGrid2, girlPos, table, makeUpBtn, dressUpBtn, RetouchBtn,
            submitLookBtn, waitPop, dummyCharacters, scoreBoard1, scoreBoard2, counterSound, congratzSound, loseSound,
            magicShine, wintetx, loseText);
  c.optional();
  FL_FIELDS(c, dummyGirl, totalmarks1, totalmarks2);
  FL_OPS(c, selectMode, previewBtnpress, retouch, submitLook, opponetGirlCome, giveMarks, giveMarks2);
  FL_SEQUENCES(c, gievMarksToGirl, stopCounter1, gievMarksToGirl2, stopCounter2, evaluateResult);
}

namespace {
// decGridCome is overloaded; the declared pointer type selects the Sequence version without
// parameters, which startSequence needs.
Sequence (level3::*const kColumnCome)() = &level3::decGridCome;
}  // namespace

void ContestStage::girlTo(int pose) {
  level3& c = self();
  GameObject& to = *girlPos.at(pose);
  c.tweens().moveTo(*c.girl, to.position(), {.time = 0.6f, .ease = EaseType::easeInCubic});
  c.tweens().scaleTo(*c.girl, to.localScale(), {.time = 0.6f, .ease = EaseType::easeInCubic});
}

void ContestStage::show(GameObject& board, int number) { board.child(0).require<Text>().text = std::to_string(number); }

// ---- The modes and the preview ------------------------------------------------------------------

void ContestStage::selectMode() {
  level3& c = self();
  GameObject& button = pressedElement(c.engine());
  c.tweens().punchScale(button, {1, 1, 1}, 0.7f);
  // The outgoing column and grids are moved while gridBtns and decGrids still refer to them. After
  // the swap below, these calls would push out the incoming set instead.
  c.tweens().moveTo(*c.gridBtns, c.gridPos1->position() + Vec3{10, 0, 0}, {.time = 0.1f});
  c.gridsOut(10, 0.1f);
  const bool makeup = button.name == "makeUpBtn";
  GameObject& modes = *button.parent();
  // Pressing makeUpBtn shows the table, hides child 0 and shows child 1, so the only mode button
  // left is the one that leads back.
  table->setActive(makeup);
  modes.child(0).setActive(!makeup);
  modes.child(1).setActive(makeup);
  c.isMakeup = makeup;
  girlTo(makeup ? 0 : 1);
  c.gridBtns = makeup ? gridBtns1 : gridBtns2;
  c.decGrids = makeup ? DecoGrid : DecoGrid2;
  // Must follow the swap: the sequence brings in whatever column gridBtns refers to when it runs.
  c.startSequence(kColumnCome);
}

void ContestStage::previewBtnpress() {
  level3& c = self();
  c.tweens().punchScale(pressedElement(c.engine()), {1, 1, 1}, 0.7f);
  table->setActive(false);
  c.resetSlider();
  c.eyeBlink2->setActive(false);
  c.closeMakeup();
  c.burstAt(nullptr);
  girlTo(1);
  c.previewBtn->setActive(false);
  makeUpBtn->setActive(false);
  dressUpBtn->setActive(false);
  RetouchBtn->setActive(true);
  submitLookBtn->setActive(true);
}

void ContestStage::retouch() {
  level3& c = self();
  c.tweens().punchScale(pressedElement(c.engine()), {1, 1, 1}, 0.7f);
  RetouchBtn->setActive(false);
  submitLookBtn->setActive(false);
  // The mode is set by hand because the pressed button is no mode button: retouch leads to
  // dress-up whichever mode the preview came from, so only makeUpBtn returns.
  c.isMakeup = false;
  girlTo(1);
  c.gridBtns = gridBtns2;
  c.decGrids = DecoGrid2;
  makeUpBtn->setActive(true);
  c.startSequence(kColumnCome);
}

void ContestStage::submitLook() {
  level3& c = self();
  c.tweens().punchScale(pressedElement(c.engine()), {1, 1, 1}, 0.7f);
  c.tweens().moveTo(*c.girl, {-7.07f, 0.37f, 0}, {.time = 0.8f, .ease = EaseType::easeInCubic, .local = true});
  c.tweens().scaleTo(*c.girl, {0.171f, 0.171f, 1}, {.time = 0.8f, .ease = EaseType::easeInCubic});
  c.burstAt(nullptr);
  submitLookBtn->setActive(false);
  RetouchBtn->setActive(false);
  waitPop->setActive(true);
  // gievMarksToGirl places the shine from the girl's position, so her 0.8 s move has to be over by
  // then; this delay covers it.
  c.invoke(&level3::opponetGirlCome, 7);
}

// ---- The contest --------------------------------------------------------------------------------

void ContestStage::opponetGirlCome() {
  level3& c = self();
  waitPop->setActive(false);
  dummyGirl = dummyCharacters.at(c.random().range(0, dummyCharacters.size()));
  c.tweens().moveTo(*dummyGirl, {-3.48f, 0.37f, 0}, {.time = 1.4f, .local = true});
  c.tweens().scaleTo(*dummyGirl, {0.171f, 0.171f, 0}, {.time = 1.4f});
  // The rival still moves for 0.1 s when this fires. Her position is first read by
  // gievMarksToGirl2, more than 6 s later.
  c.invoke(&level3::giveMarks, 1.3f);
}

void ContestStage::giveMarks() {
  level3& c = self();
  scoreBoard1->setActive(true);
  scoreBoard2->setActive(true);
  c.burstAt(nullptr);
  c.startSequence(&level3::gievMarksToGirl);
  c.startSequence(&level3::stopCounter1);
}

// The board and the position are taken by value because a coroutine outlives the call: a reference
// to the caller's temporary would dangle after the first wait. `again` must name the sequence that
// called this, since stopFlicker stops by that name.
Sequence ContestStage::flicker(Obj board, Vec3 shineAt, Sequence (level3::*again)()) {
  level3& c = self();
  magicShine->gameObject().setPosition(shineAt);
  magicShine->play();
  co_await wait(0.1f);
  counterSound->play();
  show(*board, c.random().range(10, 100));
  c.startSequence(again);
}

Sequence ContestStage::gievMarksToGirl() {
  return flicker(scoreBoard1, self().girl->position() + Vec3{-1.3f, -0.5f, 0}, &level3::gievMarksToGirl);
}

Sequence ContestStage::gievMarksToGirl2() {
  return flicker(scoreBoard2, dummyGirl->position() + Vec3{1.5f, -0.5f, 0}, &level3::gievMarksToGirl2);
}

void ContestStage::stopFlicker(Sequence (level3::*flicker)()) {
  self().stopSequence(flicker);
  counterSound->stop();
  magicShine->stop();
}

Sequence ContestStage::stopCounter1() {
  level3& c = self();
  co_await wait(5);
  stopFlicker(&level3::gievMarksToGirl);
  // The upper end is exclusive, so her mark is 70 to 99. The floor of 70 keeps the rival's losing
  // draw, which starts at 50, from ever being empty.
  totalmarks1 = c.random().range(70, 100);
  // Written after stopFlicker; a flicker still running would put a random number over the mark.
  show(*scoreBoard1, totalmarks1);
  SoundsManagerr::Instance()->CompletionSound->play();
  c.burstAt(nullptr);
  c.invoke(&level3::giveMarks2, 1.5f);
}

void ContestStage::giveMarks2() {
  level3& c = self();
  c.burstAt(nullptr);
  c.startSequence(&level3::gievMarksToGirl2);
  c.startSequence(&level3::stopCounter2);
}

Sequence ContestStage::stopCounter2() {
  level3& c = self();
  co_await wait(5);
  stopFlicker(&level3::gievMarksToGirl2);
  if (c.prefs().getInt(prefkeys::isYourGirlWOn) != 0) {
    c.prefs().setInt(prefkeys::isYourGirlWOn, 0);
    // From a 99 there is no higher mark below 100: the rival gets the 100 itself.
    totalmarks2 = totalmarks1 >= 99 ? 100 : c.random().range(totalmarks1 + 1, 100);
  } else {
    c.prefs().setInt(prefkeys::isYourGirlWOn, 1);
    // The exclusive upper end keeps the rival strictly below: against 80 she gets 50 to 79.
    totalmarks2 = c.random().range(50, totalmarks1);
  }
  show(*scoreBoard2, totalmarks2);
  SoundsManagerr::Instance()->CompletionSound->play();
  c.burstAt(nullptr);
  c.startSequence(&level3::evaluateResult);
}

Sequence ContestStage::evaluateResult() {
  level3& c = self();
  co_await wait(1);
  scoreBoard1->setActive(false);
  scoreBoard2->setActive(false);
  SoundsManagerr::Instance()->CompletionSound->play();
  // The banner follows from the two marks alone; the stored flag has already been flipped for the
  // next contest.
  if (totalmarks1 < totalmarks2) {
    c.prefs().setFloat(prefkeys::WinValue, -0.3f);
    c.burstAt(nullptr);
    loseText->setActive(true);
    loseSound->play();
  } else {
    c.prefs().setFloat(prefkeys::WinValue, 0.3f);
    congratzSound->play();
    wintetx->setActive(true);
    c.levelUpSound->play();
  }
  c.levelUpParticle->play();
  c.NextBtn->require<ScaleHelper2>().setEnabled(true);
}
