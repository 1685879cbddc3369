// Bedtime (bedtime.h): the juice, the teddy, the blanket, the toy and the lamp, and their tools'
// rows.
#include "Scripts/level3/bedtime.h"

#include "Scripts/PrefKeys.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;

namespace {
using Tool = level3DragTool;

const std::vector<ToolRow<Tool, level3>> kRows = {
    {.names = {"glass"},
     .press =
         [](Tool& t, level3& c) {
           t.handHigh(c, *c.dummyMouth);
           // The mouth's box is on just for the drag, so the glass can only be drunk from while it
           // is held.
           Tool::enableBox(*c.dummyMouth, true);
           t.pulse(false);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(*c.dummyMouth, false);
           t.pulse(true);
         },
     .targets = {"dummyMouth"}},
    {.names = {"teddy", "cover"},
     .press =
         [](Tool& t, level3& c) {
           // One row serves both tools: the name picks the place, teddyP for "teddy" and coverP
           // otherwise. A third name in this row would therefore be sent to coverP.
           GameObject& place = t.is("teddy") ? *c.teddyP : *c.coverP;
           t.handHigh(c, place);
           Tool::enableBox(place, true);
           t.pulse(false);
           t.gameObject().require<SpriteRenderer>().sortingOrder = 40;
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(t.is("teddy") ? *c.teddyP : *c.coverP, false);
           t.pulse(true);
           t.startSequence("handIndiPos", t.handIndiPos(&t.gameObject()));
         },
     .targets = {"teddyP", "coverP"}},
    {.names = {"toy"}, .press = [](Tool&, level3& c) { c.toyPlay(); }, .targets = {"toy", "toySound"}},
    {.names = {"lamp"}, .press = [](Tool&, level3& c) { c.ligtOff(); }, .targets = {"lamp", "flash"}},
};

// Touching the target is enough to complete these steps; the player does not have to let go first.
const std::vector<ContactRow<Tool, level3>> kContacts = {
    {.self = "glass", .otherName = "dummyMouth", .touch = [](Tool&, level3& c, GameObject&) { c.juiceDrinkFn(); }},
    {.self = "teddy", .otherName = "teddyP", .touch = [](Tool&, level3& c, GameObject&) { c.teddyPlace(); }},
    {.self = "cover", .otherName = "coverP", .touch = [](Tool&, level3& c, GameObject&) { c.coverPlace(); }},
};
}  // namespace

void BedtimeStage::describe(ClassBuilder<level3>& c) {
  c.stage("bedtime");
  FL_FIELDS(c, glass, dummyMouth, drinkSound, teddy, teddyP, cover, coverP, toy, toySound, lamp, flash, sleepParticle,
            sleepSound);
  FL_OPS(c, juiceDrinkFn, teddyPlace, coverPlace, toyPlay, ligtOff);
  FL_SEQUENCES(c, glassBlink, teddyBlink, coverBlink, toyBlink, lampBlink, juiceDrink);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

// ---- Arming and the hand ------------------------------------------------------------------------

void BedtimeStage::arm(GameObject& o) {
  // Undone by juiceDrink and place, which turn the box off and set isStop when the step is over.
  // The object must have both a BoxArea and a ScaleHelper2.
  o.require<BoxArea>().setEnabled(true);
  o.require<ScaleHelper2>().setEnabled(true);
  self().toolOf(o).isStop = false;
}

// The offset is added in world units: with the glass at (-5, 1) and an offset of 0.6 in y, the
// hand stands at (-5, 1.6). The toy uses a negative y, so its hand points from below.
void BedtimeStage::handAt(GameObject& o, Vec3 offset) {
  level3& c = self();
  c.handIndi->setActive(true);
  c.handIndi->setPosition(o.position() + offset);
  c.handIndi->setEuler({0, 0, -16});
}

// First link of a fixed chain: juiceDrink starts teddyBlink, teddyPlace starts coverBlink,
// coverPlace starts toyBlink and toyPlay starts lampBlink. Each step names its successor itself,
// so reordering them means editing these calls.
Sequence BedtimeStage::glassBlink() {
  co_await wait(0.3f);
  arm(*glass);
  handAt(*glass, {0, 0.6f, 0});
}

Sequence BedtimeStage::teddyBlink() {
  co_await wait(0.3f);
  arm(*teddy);
  handAt(*teddy, {0, 0.6f, 0});
}

Sequence BedtimeStage::coverBlink() {
  co_await wait(1);
  arm(*cover);
  handAt(*cover, {0, 0.7f, 0});
}

// The toy and the lamp are pressed, not dragged: only their touch areas come on.
Sequence BedtimeStage::toyBlink() {
  co_await wait(1);
  toy->require<BoxArea>().setEnabled(true);
  handAt(*toy, {0, -0.6f, 0});
}

Sequence BedtimeStage::lampBlink() {
  co_await wait(1);
  lamp->require<BoxArea>().setEnabled(true);
  handAt(*lamp, {-0.3f, 1, 0});
}

// ---- The juice ----------------------------------------------------------------------------------

void BedtimeStage::juiceDrinkFn() { self().startSequence(&level3::juiceDrink); }

// The waits add up to 4 s (0.3 + 2.5 + 1 + 0.2) before teddyBlink starts, and the teddy can be
// used 0.3 s later.
Sequence BedtimeStage::juiceDrink() {
  level3& c = self();
  // Both boxes go off before the first wait, so that the touch cannot start a second drink while
  // this one runs.
  dummyMouth->require<BoxArea>().setEnabled(false);
  glass->require<BoxArea>().setEnabled(false);
  c.toolOf(*glass).isStop = true;
  c.tweens().moveTo(*glass, {-5.536f, 1.05f, 0}, {.time = 0.3f, .local = true});
  co_await wait(0.3f);
  c.characterAnimator->play("eatAni");
  drinkSound->play();
  // The juice is gone (2.3 s) before the glass is put away (2.5 s).
  c.tweens().fadeTo(glass->child(0), 0, {.time = 2.3f});
  co_await wait(2.5f);
  // This slide is not waited for by itself; its 0.3 s fit into the 1 s pause before the
  // celebration.
  c.tweens().moveTo(*glass, {-9.18f, 2.45f, 0}, {.time = 0.3f, .local = true});
  c.characterAnimator->play("unicornBreatheS");
  drinkSound->stop();
  co_await wait(1);
  c.burst();
  c.completion->play();
  co_await wait(0.2f);
  c.startSequence(&level3::teddyBlink);
}

// ---- The teddy and the blanket ------------------------------------------------------------------

void BedtimeStage::place(GameObject& object, GameObject& where) {
  level3& c = self();
  where.require<BoxArea>().setEnabled(false);
  object.require<BoxArea>().setEnabled(false);
  c.toolOf(object).isStop = true;
  object.require<SpriteRenderer>().setEnabled(false);
  where.require<SpriteRenderer>().setEnabled(true);
  c.burst();
  c.completion->play();
}

void BedtimeStage::teddyPlace() {
  place(*teddy, *teddyP);
  self().startSequence(&level3::coverBlink);
}

void BedtimeStage::coverPlace() {
  place(*cover, *coverP);
  self().startSequence(&level3::toyBlink);
}

// ---- The toy and the lamp -----------------------------------------------------------------------

void BedtimeStage::toyPlay() {
  level3& c = self();
  // Off at once, so that a second press cannot start lampBlink twice.
  toy->require<BoxArea>().setEnabled(false);
  c.handIndi->setActive(false);
  toy->require<RotateHelper>().setEnabled(true);
  toySound->play();
  c.startSequence(&level3::lampBlink);
  // The music stays off from here on, in later scenes too, until a sound switch turns it on.
  c.prefs().setInt(prefkeys::bgsound, 1);
}

// The last link of the chain: no further sequence is started, and the pulsing NextBtn is what
// invites the player to go on.
void BedtimeStage::ligtOff() {
  level3& c = self();
  lamp->require<BoxArea>().setEnabled(false);
  lamp->child(0).setActive(false);
  flash->setActive(true);
  c.handIndi->setActive(false);
  sleepParticle->play();
  sleepSound->play();
  c.NextBtn->require<ScaleHelper2>().setEnabled(true);
}
