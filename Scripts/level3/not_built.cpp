// The care stages not built yet (not_built.h): their operations fault "not built yet: NAME"
// when reached, and their tools' rows are kept here, in the order they run, until their stage
// takes them into its own file.
#include "Scripts/level3/not_built.h"

#include "Scripts/ToolRows.h"
#include "Scripts/level3/level3.h"
#include "Scripts/level3DragTool.h"
#include "platform/engine.h"

namespace {
// Raises platform::fault with the operation's name in the message. Because it never returns, an
// operation declared to give a Sequence can consist of this call alone, with no return statement.
[[noreturn]] void notBuilt(const char* name) { platform::fault(std::string("not built yet: ") + name); }

using Tool = level3DragTool;
using platform::Animation;

// A row is found by the tool's name or by its tag. What a press switches on for the time the tool
// is held, its release switches off again, so a change to one handler usually needs its
// counterpart in the other.
const std::vector<ToolRow<Tool, level3>> kRows = {
    {.names = {"comb2"},
     .press =
         [](Tool& t, level3& c) {
           t.handBeside(c, *c.headCollider);
           t.armTrigger();
           t.scaleTo(0.9f);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.disarm();
           t.pulse(false);
           t.scaleTo(0.8f);
           c.makeupParticle->stop();
         },
     .targets = {"makeupParticle"}},
    // Hair styling.
    {.tag = "dummy1", .press = [](Tool& t, level3& c) { c.ArrowPress(&t.gameObject()); }},
    {.tag = "dummy", .press = [](Tool& t, level3& c) { c.HairStylestyleSelect(&t.gameObject()); }},
    {.names = {"brush1", "brush2", "curler"},
     .press =
         [](Tool& t, level3& c) {
           t.handParked(c, 1);
           t.armTrigger();
           // Child 2 of brush2 shows only while that brush is held; the release below hides it.
           if (t.is("brush2")) c.brush2->child(2).setActive(true);
           if (t.is("curler")) {
             // curlerTouch faults as it stands, so a curler press stops here and the effect on
             // child 2 is not reached.
             c.curlerTouch(&t.gameObject());
             t.gameObject().child(2).require<ParticleEffect>().play();
           }
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           t.disarm();
           // The two brushes go back to pulsing when let go; the curler does not.
           t.pulse(!t.is("curler"));
           if (t.is("brush2")) c.brush2->child(2).setActive(false);
           // One release serves three tools, so it stops the sounds and both brushes' effects
           // without asking which tool was rubbing.
           c.combSound->stop();
           c.rubSound->stop();
           c.spraySound->stop();
           c.curlerSound->stop();
           c.brush1->child(1).require<ParticleEffect>().stop();
           c.brush2->child(1).require<ParticleEffect>().stop();
         },
     .targets = {"upperStyle", "brush1", "brush2", "combSound", "spraySound", "curlerSound"}},
    {.names = {"shiner", "removerH"},
     .press =
         [](Tool& t, level3& c) {
           // The shiner and the removerH share one spark effect, moved to whichever is pressed. It
           // hangs from the tool's parent, beside the tool, so scaling the tool does not scale the
           // sparks.
           GameObject& spark = c.sparkParticle->gameObject();
           spark.setPosition(t.gameObject().position());
           spark.setParent(t.gameObject().parent());
           c.sparkParticle->play();
           t.handParked(c, 3.5f);
           // The box on shine is open only while a tool is held, which limits the staying contacts
           // below to that time.
           Tool::enableBox(*c.shine, true);
           t.pulse(false);
         },
     .release =
         [](Tool& t, level3& c) {
           t.hideHand(c);
           Tool::enableBox(*c.shine, false);
           t.pulse(false);
         },
     .targets = {"sparkParticle", "upperStyle", "shine"}},
    // Decoration.
    {.names = {"decBtn1"}, .press = [](Tool& t, level3& c) { c.decGridCome(&t.gameObject()); }},
};

using Contact = ContactRow<Tool, level3>;
// The first three rows name a collider as self, not the tool. For the curler, t is therefore the
// collider, and its parent is handed on as the curler.
const std::vector<Contact> kContacts = {
    {.self = "brushCollider1", .otherTag = "mask",
     .touch = [](Tool&, level3& c, GameObject& o) { c.brushRubbing1(&o); }},
    {.self = "brushCollider2", .otherTag = "mask",
     .touch = [](Tool&, level3& c, GameObject& o) { c.brushRubbing2(&o); }},
    {.self = "curlerCollider", .otherTag = "mask",
     .touch = [](Tool& t, level3& c, GameObject& o) { c.curlerRubbing(t.gameObject().parent(), &o); }},
    // While staying.
    {.self = "shiner", .when = Touch::stay, .otherName = "shine", .touch = [](Tool&, level3& c, GameObject&) { c.shinerRub(); }},
    {.self = "removerH", .when = Touch::stay, .otherName = "shine",
     .touch = [](Tool&, level3& c, GameObject&) { c.removerHRub(); }},
};
}  // namespace

// Registers this stage's fields and operations, and adds its rows to the level3DragTool list that
// the salon's describe also fills.
void NotBuiltStages::describe(ClassBuilder<level3>& c) {
  c.stage("notBuilt");
  FL_FIELDS(c, sparkParticle, upperStyle, brush1, brush2, shine);
  FL_OPS(c, shinerRub, removerHRub);
  FL_SEQUENCES(c, styleGridCome);
  level3DragTool::rows().add(kRows);
  level3DragTool::rows().add(kContacts);
}

// The hair stage's decoration button; its declaration sits with the grids' decGridCome sequence.
void GridsStage::decGridCome(Obj) { notBuilt("decGridCome(obj)"); }
// With no co_await in its body this is a plain function, not a coroutine: the fault comes at the
// call itself, before there is a Sequence to wait for.
Sequence NotBuiltStages::styleGridCome() { notBuilt("styleGridCome"); }
void NotBuiltStages::ArrowPress(Obj) { notBuilt("ArrowPress"); }
void NotBuiltStages::HairStylestyleSelect(Obj) { notBuilt("HairStylestyleSelect"); }
void NotBuiltStages::curlerTouch(Obj) { notBuilt("curlerTouch"); }
// Pressing brush1 works; the fault comes at the first contact of its collider with a mask patch.
void NotBuiltStages::brushRubbing1(Obj) { notBuilt("brushRubbing1"); }
void NotBuiltStages::brushRubbing2(Obj) { notBuilt("brushRubbing2"); }
void NotBuiltStages::curlerRubbing(Obj, Obj) { notBuilt("curlerRubbing"); }
void NotBuiltStages::shinerRub() { notBuilt("shinerRub"); }
void NotBuiltStages::removerHRub() { notBuilt("removerHRub"); }
