// The salon: the move to the salon table, the door, the tool grid, spray, comb, scissor, the two
// straighteners, the tick, the tweezer and the wax strip, and the rows of their tools. What the
// tick leads to is the care route's (routes.cpp).
#include "Scripts/level3/salon.h"

#include "Scripts/Pressed.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/ScaleHelper2.h"
#include "Scripts/SceneNames.h"
#include "Scripts/SoundsManagerr.h"
#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"

using platform::BoxArea;
namespace names = sceneNames;

namespace {
using Tool = level3DragTool;

// Brings tool holders in and out, in local space. The sequences that bring a tool in wait 0.8 s,
// so the 0.5 s move has ended 0.3 s before the tool is armed; a longer time here needs longer
// waits there.
TweenSetup bounce() { return {.time = 0.5f, .ease = EaseType::easeInOutBounce, .local = true}; }
// The caller picks the space: local for fixed places given relative to the parent, world where the
// target was read with position(), as in stripApply.
TweenSetup cubic(float time, bool local) { return {.time = time, .ease = EaseType::easeInCubic, .local = local}; }

// Local places of a tool's holder. Both have the same x, so a finished tool leaves straight up,
// from y 0.71 to y 10. The straighteners come in at places of their own.
const Vec3 kToolPlace{-5.6f, 0.71f, 0};
const Vec3 kFlownAway{-5.6f, 10, 0};

// A patch or a tool tip may carry either shape of trigger.
void enableTrigger(GameObject& o, bool on) {
  // Each shape is looked up without require, so an object that lacks one of them, or both, passes
  // through with no fault.
  if (auto* box = o.getComponent<BoxArea>()) box->setEnabled(on);
  if (auto* circle = o.getComponent<platform::CircleArea>()) circle->setEnabled(on);
}

// Makes a tool usable once it has arrived: touch area on, pulsing on, isStop cleared. toolDone and
// the other finishing code turn the touch area off and set isStop, so a tool that comes back, as
// the straighteners do, must pass through here again.
void armSalonTool(level3& c, GameObject& tool) {
  tool.require<BoxArea>().setEnabled(true);
  tool.require<ScaleHelper2>().setEnabled(true);
  c.toolOf(tool).isStop = false;
}

// For most tools the press opens the target's box and the release closes it, so contacts count
// only while the tool is held. The finishing code closes the same boxes itself, since the rubbing
// can be completed before the player lets go.
const std::vector<ToolRow<Tool, level3>> kRows = {
    {.names = {"twizer"},
     .press =
         [](Tool& t, level3& c) {
           c.handIndi->setActive(true);
           c.handIndi->require<platform::Animation>().play("handIndiEyeBrow");
           // No target box is opened here: twizzerBlink has already switched on the trigger of
           // each eyebrow patch.
           t.armTrigger();
           t.scaleTo(0.7f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           t.disarm();
           t.stopChildEffect(1);
           t.scaleTo(0.6f);
         }},
    {.names = {"strip"},
     .press =
         [](Tool& t, level3& c) {
           c.handIndi->setActive(true);
           t.handBeside(c, *c.blackHeads);
           // The strip needs a single contact with this box, which starts stripApply.
           Tool::enableBox(*c.blackHeads, true);
           t.scaleTo(1.2f);
           t.pulse(false);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(*c.blackHeads, false);
           t.scaleTo(1);
           t.pulse(true);
         },
     .targets = {"blackHeads"}},
    {.names = {"scissor"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 2);
           Tool::enableBox(*c.hairCut, true);
           t.pulse(false);
           c.hairSpa->child(0).setActive(true);
           t.scaleTo(1.1f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           Tool::enableBox(*c.hairCut, false);
           t.stopChildEffect(0);
           // scissorRub takes a silent scissorSound as the sign of a new run. Stopping the sound
           // here is what makes the next contact start the blades and the hair bits again.
           c.scissorSound->stop();
           t.gameObject().child(1).require<RotateHelper>().setEnabled(false);
           // The blades may have been halted at any angle, so they are turned back to zero.
           t.gameObject().child(1).setLocalEuler({0, 0, 0});
           t.scaleTo(1);
         },
     .targets = {"hairCut", "hairSpa", "scissorSound"}},
    {.tag = "band",
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 2);
           Tool::enableBox(*c.hairSt, true);
           t.pulse(false);
           // hairSt's child 0 takes the picture carried by the straightener in hand, so the style
           // that fades in during curlerStRubbing is that tool's own. It must be set before the
           // rubbing starts.
           c.hairSt->child(0).require<SpriteRenderer>().sprite =
               t.gameObject().child(0).require<SpriteRenderer>().sprite;
           t.scaleTo(1.1f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(*c.hairSt, false);
           t.scaleTo(1);
           t.pulse(true);
           t.stopChildEffect(1);
           c.curlerSound->stop();
         },
     .targets = {"hairSt", "curlerSound"}},
    {.names = {"comb"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 0.6f);
           Tool::enableBox(*c.headCollider, true);
           t.pulse(false);
           t.scaleTo(1.1f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.pulse(true);
           Tool::enableBox(*c.headCollider, false);
           c.combSound->stop();
           c.hairParticle->stop();
           t.scaleTo(1);
         },
     .targets = {"combSound", "hairParticle"}},
    {.names = {"spray"},
     .press =
         [](Tool& t, level3& c) {
           t.handOverHead(c, 1);
           Tool::enableBox(*c.headCollider, true);
           // Child 0, the mist, is on only while the can is held; toolDone shows it once more as
           // the can flies off.
           t.gameObject().child(0).setActive(true);
           t.pulse(false);
           t.scaleTo(1.1f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(*c.headCollider, false);
           t.gameObject().child(0).setActive(false);
           t.pulse(false);
           t.scaleTo(1);
           c.spraySound->stop();
           c.shineParticle->stop();
         },
     .targets = {"spraySound", "shineParticle"}},
};

using Contact = ContactRow<Tool, level3>;
// The tweezer and the strip act on a contact as such, while the staying rows call their operation
// repeatedly, which is how holding a tool on the hair fills the slider. The straighteners are
// matched by tag, so one row serves both and passes on the one that touched.
const std::vector<Contact> kContacts = {
    {.self = "twizerCollider", .otherTag = "mask",
     .touch = [](Tool&, level3& c, GameObject& o) { c.twizzerApply(&o); }},
    {.self = "strip", .otherName = "blackHeads", .touch = [](Tool&, level3& c, GameObject&) { c.stripApplyFun(); }},
    // While staying.
    {.self = "scissor", .when = Touch::stay, .otherName = "hairCut",
     .touch = [](Tool&, level3& c, GameObject&) { c.scissorRub(); }},
    {.self = "comb", .when = Touch::stay, .otherName = "headCollider",
     .touch = [](Tool&, level3& c, GameObject&) { c.combRubbing(); }},
    {.self = "spray", .when = Touch::stay, .otherName = "headCollider",
     .touch = [](Tool&, level3& c, GameObject&) { c.sprayRub(); }},
    {.self = "band", .selfTag = true, .when = Touch::stay, .otherName = "hairSt",
     .touch = [](Tool& t, level3& c, GameObject&) { c.curlerStRubbing(&t.gameObject()); }},
};
}  // namespace

// Registers the salon's fields, operations and sequences under three stage names, then adds its
// tool and contact rows to the shared list. currentCurler comes after optional() and gets its
// value at run time, from curlerStBlink or curlerStRubbing.
void SalonStage::describe(ClassBuilder<level3>& c) {
  c.stage("salonTable");
  FL_FIELDS(c, bgSpa, table1, table2, tableF, girlsitems, lowerStyle);
  c.stage("salon");
  FL_FIELDS(c, gridTools, btnsT, spray, comb, scissor, curlerSt, hairComb, hairCut, hairSt, hairParticle,
            shineParticle, spraySound, combSound, scissorSound, curlerSound);
  c.optional();
  FL_FIELDS(c, currentCurler);
  c.stage("tweezer");
  FL_FIELDS(c, twizzer, maskTwizzer, eyeBrowT, strip, blackHeads);
  FL_OPS(c, openDoorFun, gridToolCome, toolSelect, sprayRub, combRubbing, scissorRub, curlerStDone, stripApplyFun);
  FL_SEQUENCES(c, hairStyleWorkingCome, sprayBlink, combBlink, scissorBlink, curlerStBlink, twizzerBlink, stripBlink,
               stripApply);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

// ---- The move to the salon table, the door ------------------------------------------------------

Sequence SalonStage::hairStyleWorkingCome() {
  level3& c = self();
  c.tweens().moveTo(*c.group1, {-18.55f, 0, 0}, cubic(1.2f, true));  // the spa props leave
  // Matches the 1.2 s of the move above, so the spa background and table2 are switched only after
  // the props have left.
  co_await wait(1.2f);
  bgSpa->setActive(false);
  table2->setActive(false);
  table1->setActive(true);
  if (c.inScene(names::level1)) {
    // Each scene has its own place and size for the girl; in a scene other than these two she
    // stays as she is, though the wait below still runs.
    c.tweens().moveTo(*c.girl, {-6.36f, -8.35f, 0}, cubic(0.4f, true));
    c.tweens().scaleTo(*c.girl, {0.85f, 0.85f, 0}, cubic(0.4f, true));
  } else if (c.inScene(names::level3)) {
    c.tweens().moveTo(*c.girl, {-6.4f, -9.18f, 0}, cubic(0.4f, true));
    c.tweens().scaleTo(*c.girl, {0.84f, 0.84f, 0}, cubic(0.4f, true));
  }
  co_await wait(0.4f);
  c.hairSpa->setActive(false);
  lowerStyle->setActive(true);
  // Item 0 is hidden and the rest are shown.
  for (int i = 0; i < girlsitems.size(); ++i) girlsitems.at(i)->setActive(i != 0);
  c.tweens().moveTo(c.table->child(0), {0, 0, 0}, cubic(0.8f, true));
  co_await wait(0.8f);
  tableF->child(0).setActive(true);
  tableF->child(1).setActive(true);
  // The chain waits for the door.
}

// Opens the door that was pressed by playing the first clip of its parent, then brings the tool
// grid 1.2 s later. This is the step that carries on after hairStyleWorkingCome has ended. A door
// without a parent faults, as there would be nothing to animate.
void SalonStage::openDoorFun() {
  level3& c = self();
  GameObject& door = pressedElement(c.engine());
  if (auto* image = door.getComponent<Image>()) image->hitTarget = false;  // one press opens it
  if (!door.parent()) platform::fault("the door \"" + door.name + "\" has no parent to animate");
  c.playFirstClip(*door.parent());
  c.invoke(&level3::gridToolCome, 1.2f);
}

// ---- The tool grid ------------------------------------------------------------------------------

void SalonStage::gridToolCome() {
  level3& c = self();
  gridTools->setActive(true);
  // An index outside the button list leaves the grid visible with no further button woken.
  if (c.toolSelected < 0 || c.toolSelected >= btnsT.size()) return;
  GameObject& button = *btnsT.at(c.toolSelected);
  button.require<ScaleHelper2>().setEnabled(true);
  button.require<Image>().hitTarget = true;
}

// Puts the pressed button to rest, moves circle1 onto it and starts the sequence that brings its
// tool, chosen by the number that is the button's name.
void SalonStage::toolSelect() {
  level3& c = self();
  GameObject& button = pressedElement(c.engine());
  button.require<ScaleHelper2>().setEnabled(false);
  button.require<Image>().hitTarget = false;
  // The pulse may have been stopped at any size, so the scale is set back to 1.
  button.setLocalScale({1, 1, 1});
  c.circle1->setActive(true);
  c.circleOn(*c.circle1, button, 0.06f);
  switch (platform::parseInt(button.name)) {
    case 0: c.startSequence(&level3::sprayBlink); break;
    case 1: c.startSequence(&level3::combBlink); break;
    case 2: c.startSequence(&level3::scissorBlink); break;
    // Both straightener buttons start the same sequence; which tool comes is decided there from
    // toolSelected and isFirstTurn, not from the button's name.
    case 3:
    case 4: c.startSequence(&level3::curlerStBlink); break;
    default: break;
  }
}

// ---- Spray, comb, scissor -----------------------------------------------------------------------

Sequence SalonStage::dropIn(Obj tool) {
  level3& c = self();
  c.tweens().moveTo(c.holderOf(*tool), kToolPlace, bounce());
  co_await wait(0.8f);
  armSalonTool(c, *tool);
}

Sequence SalonStage::sprayBlink() { co_await dropIn(spray); }
Sequence SalonStage::combBlink() { co_await dropIn(comb); }
Sequence SalonStage::scissorBlink() { co_await dropIn(scissor); }

// The common end of spray, comb and scissor: closes the touch areas, sends the tool away, changes
// the hair where the tool calls for it, clears the slider and moves toolSelected on. effect may be
// null; the scissor passes none because its particles are its own child 0, stopped below.
void SalonStage::toolDone(GameObject& tool, GameObject& target, SoundSource& sound, ParticleEffect* effect) {
  level3& c = self();
  target.require<BoxArea>().setEnabled(false);
  tool.require<BoxArea>().setEnabled(false);
  c.toolOf(tool).isStop = true;
  if (&tool == scissor.get()) {
    tool.child(1).require<RotateHelper>().setEnabled(false);
    tool.child(1).setLocalEuler({0, 0, 0});
    tool.child(0).require<ParticleEffect>().stop();
  }
  // Undoes the press's enlargement and the drag offset, so the tool sits in its holder when the
  // holder flies away.
  tool.setLocalScale({1, 1, 1});
  tool.setLocalPosition({0, 0, 0});
  if (&tool == spray.get()) tool.child(0).setActive(true);  // the mist, as it flies away
  c.tweens().moveTo(c.holderOf(tool), kFlownAway, bounce());
  if (&tool == comb.get()) {
    c.hairSpa->require<SpriteRenderer>().setEnabled(false);
    c.setAlpha(c.hairSpa->child(1), 255);
    for (int i = 0; i < hairComb.size(); ++i) c.setAlpha(*hairComb.at(i), 0);
  } else if (&tool == scissor.get()) {
    // The cut hair takes the place of hairSpa. It stays until the first straightener is done, when
    // curlerStRubbing hides it.
    c.hairSpa->setActive(false);
    hairCut->setActive(true);
    hairCut->require<SpriteRenderer>().setEnabled(true);
  }
  c.resetSlider();
  c.burst();
  c.completion->play();
  sound.stop();
  if (effect) effect->stop();
  c.circle1->setActive(false);
  // Must happen before gridToolCome runs a second later, since that reads the index: after the
  // spray it goes from 0 to 1 and the comb's button wakes.
  ++c.toolSelected;
  if (&tool == scissor.get()) {
    // The scissor's button makes room for the second straightener's, which shows from now on but
    // is not woken until toolSelected reaches 4.
    btnsT.at(2)->setActive(false);
    btnsT.at(4)->setActive(true);
  }
  c.startSequence(&level3::characterExp);
  c.invoke(&level3::gridToolCome, 1);
}

void SalonStage::sprayRub() {
  level3& c = self();
  c.startIfQuiet(*spraySound);
  if (!shineParticle->isPlaying()) shineParticle->play();
  // easingFill advances the slider and returns true once it is full, so toolDone runs on the
  // contact that completes it.
  if (c.easingFill()) toolDone(*spray, *c.headCollider, *spraySound, shineParticle.get());
}

void SalonStage::combRubbing() {
  level3& c = self();
  c.startIfQuiet(*combSound);
  if (!hairParticle->isPlaying()) hairParticle->play();
  const bool done = c.easingFill();
  // Read after easingFill, so it is this contact's value, and before toolDone, which resets the
  // slider. The two looks cross-fade: at 0.25, hairSpa's child 1 has alpha 0.25 and the hairComb
  // pieces 0.75.
  const float v = c.statusSlider->value();
  c.setAlpha(c.hairSpa->child(1), v);
  for (int i = 0; i < hairComb.size(); ++i) c.setAlpha(*hairComb.at(i), 1 - v);
  if (done) toolDone(*comb, *c.headCollider, *combSound, hairParticle.get());
}

void SalonStage::scissorRub() {
  level3& c = self();
  if (!scissorSound->isPlaying()) {
    // The first contact of a run: the blades start snipping and the hair bits fly.
    scissorSound->play();
    scissor->child(1).require<RotateHelper>().setEnabled(true);
    scissor->child(0).require<ParticleEffect>().play();
  }
  if (c.easingFill()) toolDone(*scissor, *hairCut, *scissorSound, nullptr);
}

// ---- Straighteners, the tick ---------------------------------------------------------------------

Sequence SalonStage::curlerStBlink() {
  level3& c = self();
  if (c.toolSelected == 3 && !c.isFirstTurn) {
    currentCurler = curlerSt.at(0);
    c.tweens().moveTo(c.holderOf(*currentCurler), {-4.4f, 0.42f, 0}, bounce());
  } else if (c.toolSelected == 4 && c.isFirstTurn) {
    currentCurler = curlerSt.at(1);
    c.tweens().moveTo(c.holderOf(*currentCurler), {-6.927f, 0.3f, 0}, bounce());
  }
  co_await wait(0.8f);
  armSalonTool(c, *currentCurler);
}

// Runs on each staying contact of either straightener: steam and sound on, slider up, and the new
// style's alpha following the slider. When the slider is full the style becomes permanent, and
// what follows depends on whether this was the first straightener.
void SalonStage::curlerStRubbing(Obj currTool) {
  level3& c = self();
  GameObject& tool = *currTool;
  c.startIfQuiet(*curlerSound);
  auto& steam = tool.child(1).require<ParticleEffect>();
  if (!steam.isPlaying()) steam.play();
  const bool done = c.easingFill();
  c.setAlpha(hairSt->child(0), c.statusSlider->value());
  if (!done) return;
  hairSt->require<BoxArea>().setEnabled(false);
  tool.require<BoxArea>().setEnabled(false);
  c.toolOf(tool).isStop = true;
  tool.setLocalScale({1, 1, 1});
  tool.setLocalPosition({0, 0, 0});
  hairCut->setActive(false);
  auto& look = hairSt->require<SpriteRenderer>();
  look.setEnabled(true);
  // The finished style moves from the fading child to hairSt itself, and the child goes back to
  // alpha 0. The next straightener can then fade its own picture in over the one already there.
  look.sprite = hairSt->child(0).require<SpriteRenderer>().sprite;
  c.setAlpha(hairSt->child(0), 0);
  steam.stop();
  c.resetSlider();
  c.burst();
  c.completion->play();
  curlerSound->stop();
  c.startSequence(&level3::characterExp);
  // After the first straightener the flag and the index change together, because curlerStBlink
  // needs both to pick the second. The grid then wakes button 4.
  if (!c.isFirstTurn && c.toolSelected == 3) {
    c.isFirstTurn = true;
    c.toolSelected = 4;
    c.circle1->setActive(false);
    c.invoke(&level3::gridToolCome, 1);
    return;
  }
  // The second straightener, and every restyle after it: the tick ends the salon.
  c.tickBtn1->setActive(true);
  ++c.toolSelected;
  gridTools->setActive(false);
  // From here the two tools take turns: finishing with the one named "curlerSt1" arms index 1,
  // finishing with the other arms index 0. toolSelected is already past 4, so curlerStBlink keeps
  // this choice instead of making its own.
  currentCurler = curlerSt.at(tool.name == "curlerSt1" ? 1 : 0);
  c.startSequence(&level3::curlerStBlink);
}

// Hides both the tools and the fading child; the chosen style remains because it is held by
// hairSt's own renderer.
void SalonStage::curlerStDone() {
  level3& c = self();
  for (int i = 0; i < curlerSt.size(); ++i) curlerSt.at(i)->setActive(false);
  hairSt->child(0).setActive(false);
  c.next(salonSteps::tick);
}

// ---- Tweezer and wax strip ----------------------------------------------------------------------

Sequence SalonStage::twizzerBlink() {
  level3& c = self();
  co_await wait(1);
  maskTwizzer->setActive(true);
  for (int i = 0; i < maskTwizzer->childCount(); ++i) {
    GameObject& patch = maskTwizzer->child(i);
    patch.setActive(true);
    // An untouched patch has its mask off and its circle on; twizzerApply reverses both.
    patch.require<SpriteMask>().setEnabled(false);
    patch.require<platform::CircleArea>().setEnabled(true);
  }
  armSalonTool(c, *twizzer);
  c.rays->setParent(&c.holderOf(*twizzer));
  c.rays->setLocalPosition({0, 0, 0});
  // Starts the patch count afresh for the eyebrows.
  c.MaskCounter = 0;
}

void SalonStage::twizzerApply(Obj collision) {
  level3& c = self();
  GameObject& patch = *collision;
  twizzer->child(1).require<ParticleEffect>().play();
  patch.require<SpriteMask>().setEnabled(true);
  // With its circle off, a patch cannot be counted a second time when the tweezer passes over it
  // again.
  patch.require<platform::CircleArea>().setEnabled(false);
  // Until patchFill reports the group complete, a contact does no more than the steps above.
  if (!c.patchFill(*maskTwizzer)) return;
  enableTrigger(twizzer->child(0), false);
  twizzer->require<BoxArea>().setEnabled(false);
  c.toolOf(*twizzer).isStop = true;
  // Finishes the whole group, including patches the tweezer may not have reached, and closes their
  // triggers.
  for (int i = 0; i < maskTwizzer->childCount(); ++i) {
    GameObject& p = maskTwizzer->child(i);
    p.setActive(true);
    p.require<SpriteMask>().setEnabled(true);
    enableTrigger(p, false);
  }
  for (int i = 0; i < eyeBrowT->childCount(); ++i) eyeBrowT->child(i).setActive(false);
  twizzer->setLocalScale({0.4f, 0.4f, 0.4f});
  c.tweens().moveTo(*twizzer, {0, 0, 0}, cubic(0.4f, true));
  twizzer->child(1).require<ParticleEffect>().stop();
  c.resetSlider();
  c.burst();
  SoundsManagerr::Instance()->speakingSound();
  c.parkRays();
  c.completion->play();
  c.rubSound->stop();
  c.startSequence(&level3::stripBlink);
}

Sequence SalonStage::stripBlink() {
  level3& c = self();
  co_await wait(1);
  c.tweens().moveTo(*c.group1, {-8.04f, 0, 0}, cubic(0.8f, true));
  // Together the two waits last 1.5 s, so the 0.8 s slide is over before the strip is armed.
  co_await wait(0.5f);
  co_await wait(1);
  armSalonTool(c, *strip);
  c.rays->setParent(&c.holderOf(*strip));
  c.rays->setLocalPosition({0, 0, 0});
}

void SalonStage::stripApplyFun() { self().startSequence(&level3::stripApply); }

// Plays the wax strip through: the dragged strip glides onto the skin, is replaced by blackHeads'
// child 0, rests for a while, then lifts and leaves to the right with the blackheads gone. The
// strip's touch area and isStop are dealt with before the first wait, so further contacts do not
// disturb the run.
Sequence SalonStage::stripApply() {
  level3& c = self();
  strip->require<BoxArea>().setEnabled(false);
  strip->require<ScaleHelper2>().setEnabled(false);
  c.toolOf(*strip).isStop = true;
  c.rays->setActive(false);
  co_await wait(0.1f);
  GameObject& onSkin = blackHeads->child(0);
  // The target is a world position, so this move is not local, unlike most others in the salon.
  c.tweens().moveTo(*strip, onSkin.position(), cubic(0.6f, false));
  co_await wait(0.6f);
  // Swapped only after the 0.6 s glide, when both strips are at the same spot.
  strip->setActive(false);
  onSkin.setActive(true);
  co_await wait(0.6f);
  c.completion->play();
  co_await wait(3);
  blackHeads->require<SpriteRenderer>().setEnabled(false);  // the blackheads are gone
  c.tweens().moveTo(onSkin, onSkin.position() + Vec3{0, 0.5f, 0}, cubic(0.6f, false));
  co_await wait(0.6f);
  // The start point is read anew, after the lift has had its full 0.6 s; read earlier, the strip
  // would leave from a lower height.
  c.tweens().moveTo(onSkin, onSkin.position() + Vec3{10, 0, 0}, cubic(0.6f, false));
  co_await wait(0.5f);
  c.burst();
  SoundsManagerr::Instance()->speakingSound();
  c.completion->play();
  co_await wait(1.8f);
  c.tweens().moveTo(*c.group1, {-15, 0, 0}, cubic(1.2f, true));
  co_await wait(1.5f);
}
