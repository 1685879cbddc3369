#include "Scripts/level3DragTool.h"

#include "Scripts/ScaleHelper2.h"
#include "Scripts/RotateHelper.h"
#include "Scripts/level3/level3.h"
#include "platform/engine.h"

using platform::Animation;
using platform::BoxArea;

void level3DragTool::describe(ClassBuilder<level3DragTool>& c) {
  FL_FIELDS(c, isStop, isDone, order, dragged, tempSprite);
}

level3& level3DragTool::ctl() const { return *level3::Instance(); }
bool level3DragTool::is(const char* name) const { return gameObject().name == name; }
bool level3DragTool::tagged(const char* tag) const { return gameObject().tag == tag; }

void level3DragTool::start() { startPos = gameObject().position(); }

// ---- The glide home -----------------------------------------------------------------------------

void level3DragTool::update() {
  if (!isDone) return;
  GameObject& o = gameObject();
  const Vec3 here = o.position();
  const Vec3 left = startPos - here;
  const float distance = left.length();
  o.setPosition(distance <= kGlideStep ? startPos : here + left * (kGlideStep / distance));
  const Vec3 off = startPos - o.position();
  if (off.x * off.x + off.y * off.y + off.z * off.z < 1e-10f) isDone = false;
}

// ---- Hand placements and tool helpers -----------------------------------------------------------

void level3DragTool::handOverHead(level3& c, float h) {
  c.handIndi->setActive(true);
  c.handIndi->setPosition(c.headCollider->position() + Vec3{0, h, 0});
  c.handIndi->setEuler({0, 0, -16});
}

void level3DragTool::handHigh(level3& c, GameObject& target) {
  c.handIndi->setActive(true);
  c.handIndi->setEuler({0, 0, -50});
  c.handIndi->setPosition(target.position() + Vec3{0.1f, 0.9f, 0});
}

void level3DragTool::handAtNail(level3& c) {
  c.handIndi->setActive(true);
  c.handIndi->setEuler({0, 0, -50});
  c.handIndi->setPosition(c.nails.at(c.nailCounter)->position() + Vec3{0, 1.1f, 0});
}

void level3DragTool::handBeside(level3& c, GameObject& target) {
  c.handIndi->setPosition(target.position() + Vec3{0, 0.6f, 0});
  c.handIndi->setEuler({0, 0, -16});
}

void level3DragTool::handParked(level3& c, float d) {
  c.handIndi->setActive(false);
  c.handIndi->setEuler({0, 0, 0});
  c.handIndi->setPosition(c.upperStyle->position() + Vec3{0, d, 0});
}

void level3DragTool::enableBox(GameObject& o, bool on) { o.require<BoxArea>().setEnabled(on); }

void level3DragTool::armTrigger() {
  enableBox(gameObject().child(0), true);
  pulse(false);
}

void level3DragTool::disarm() { enableBox(gameObject().child(0), false); }

void level3DragTool::pulse(bool on) {
  if (auto* p = gameObject().getComponent<ScaleHelper2>()) p->setEnabled(on);
}

void level3DragTool::scaleTo(float s) { gameObject().setLocalScale({s, s, s}); }

void level3DragTool::turnTo(float degrees) { gameObject().setLocalEuler({0, 0, degrees}); }

// ---- Press --------------------------------------------------------------------------------------

void level3DragTool::onPress() {
  isDone = false;
  pulse(false);
  level3& c = ctl();
  c.clickSound->play();
  pressRows(c);
  startPos = gameObject().position();
}

void level3DragTool::pressRows(level3& c) {
  GameObject& self = gameObject();
  if (is("soap")) {
    c.eyeBlink2->setActive(true);
    handOverHead(c, 0.6f);
    enableBox(self.child(0), true);
    scaleTo(1.1f);
    pulse(false);
  }
  if (is("shower2")) {
    handOverHead(c, 0.6f);
    self.child(0).setActive(true);
    self.setLocalScale({1.1f, 1.1f, 1});
    pulse(false);
  }
  if (is("towel")) {
    handOverHead(c, 0.6f);
    self.require<SpriteRenderer>().setEnabled(false);
    self.child(0).require<SpriteRenderer>().setEnabled(true);
    enableBox(*c.headCollider, true);
  }
  if (is("brushM")) {
    c.eyeBlink2->setActive(true);
    handOverHead(c, 0.6f);
    armTrigger();
    scaleTo(1.1f);
    turnTo(64);
  }
  if (is("dryer")) {
    handOverHead(c, 0.6f);
    pulse(false);
    enableBox(*c.headCollider, true);
    c.eyeBlink2->setActive(true);
    scaleTo(1.1f);
  }
  if (is("oil")) {
    handOverHead(c, 0.6f);
    enableBox(*c.oilLayer, true);
    scaleTo(1.1f);
  }
  if (is("oilLayer")) {
    c.handIndi->setActive(false);
    enableBox(*c.headCollider, true);
  }
  if (is("steamer")) c.stageOp("steamerWorkingFun");
  if (is("twizer")) {
    c.handIndi->setActive(true);
    c.handIndi->require<Animation>().play("handIndiEyeBrow");
    armTrigger();
    scaleTo(0.7f);
  }
  if (is("strip")) {
    c.handIndi->setActive(true);
    handBeside(c, *c.blackHeads);
    enableBox(*c.blackHeads, true);
    scaleTo(1.2f);
    pulse(false);
  }
  if (is("brush")) {
    c.handIndi->setEuler({0, 0, -16});
    armTrigger();
    self.setLocalScale(self.localScale() + Vec3{0.1f, 0.1f, 0.1f});
  }
  if (is("shampoo")) {
    handOverHead(c, 0.6f);
    enableBox(self.child(1), true);
    scaleTo(1.1f);
    pulse(false);
    turnTo(60);
  }
  if (tagged("circle0")) c.stageOp("circleClickCutter", &self);
  if (tagged("circle1")) c.stageOp("circleClickFiler", &self);
  if (tagged("circle2")) c.stageOp("circleClickDeco", &self);
  if (is("nailCutter")) {
    handAtNail(c);
    armTrigger();
  }
  if (is("nailFiler")) {
    handAtNail(c);
    armTrigger();
    enableBox(*c.nails.at(c.nailCounter), true);
    turnTo(20);
  }
  if (is("brushNail")) {
    handBeside(c, *c.currentNail);
    armTrigger();
    scaleTo(0.8f);
  }
  if (is("scissor")) {
    handOverHead(c, 2);
    enableBox(*c.hairCut, true);
    pulse(false);
    c.hairSpa->child(0).setActive(true);
    scaleTo(1.1f);
  }
  if (tagged("band")) {
    handOverHead(c, 2);
    enableBox(*c.hairSt, true);
    pulse(false);
    c.hairSt->child(0).require<SpriteRenderer>().sprite = self.child(0).require<SpriteRenderer>().sprite;
    scaleTo(1.1f);
  }
  if (is("comb")) {
    handOverHead(c, 0.6f);
    enableBox(*c.headCollider, true);
    pulse(false);
    scaleTo(1.1f);
  }
  if (is("comb2")) {
    handBeside(c, *c.headCollider);
    armTrigger();
    scaleTo(0.9f);
  }
  if (is("spray")) {
    handOverHead(c, 1);
    enableBox(*c.headCollider, true);
    self.child(0).setActive(true);
    pulse(false);
    scaleTo(1.1f);
  }
  if (is("sponge")) {
    handOverHead(c, 0.6f);
    armTrigger();
  }
  if (tagged("dummy1")) c.stageOp("ArrowPress", &self);
  if (tagged("dummy")) c.stageOp("HairStylestyleSelect", &self);
  if (is("brush1") || is("brush2") || is("curler")) {
    handParked(c, 1);
    armTrigger();
    if (is("brush2")) c.brush2->child(2).setActive(true);
    if (is("curler")) {
      c.stageOp("curlerTouch", &self);
      self.child(2).require<ParticleEffect>().play();
    }
  }
  if (is("shiner") || is("removerH")) {
    GameObject& spark = c.sparkParticle->gameObject();
    spark.setPosition(self.position());
    spark.setParent(self.parent());
    c.sparkParticle->play();
    handParked(c, 3.5f);
    enableBox(*c.shine, true);
    pulse(false);
  }
  if (is("decBtn1")) c.stageOp("decGridCome", &self);
  if (is("glass")) {
    handHigh(c, *c.dummyMouth);
    enableBox(*c.dummyMouth, true);
    pulse(false);
  }
  if (is("teddy") || is("cover")) {
    GameObject& place = is("teddy") ? *c.teddyP : *c.coverP;
    handHigh(c, place);
    enableBox(place, true);
    pulse(false);
    self.require<SpriteRenderer>().sortingOrder = 40;
  }
  if (is("toy")) c.stageOp("toyPlay");
  if (is("lamp")) c.stageOp("ligtOff");
}

// ---- Drag ---------------------------------------------------------------------------------------

void level3DragTool::onDrag() {
  isDone = false;
  if (isStop) return;
  GameObject& o = gameObject();
  const Vec3 finger = engine().screenToWorld(input().position());
  // The oil layer and the steamer are held, not dragged. No grab offset: the tool's origin
  // sits under the finger.
  if (!is("oilLayer") && !is("steamer")) o.setPosition({finger.x, finger.y, o.position().z});
  if (auto* a = o.getComponent<Animator>()) a->setEnabled(false);
  pulse(false);
}

// ---- Release ------------------------------------------------------------------------------------

void level3DragTool::onRelease() {
  if (isStop || is("decP")) return;
  releaseRows(ctl());
  isDone = true;
}

void level3DragTool::releaseRows(level3& c) {
  GameObject& self = gameObject();
  const auto hideHand = [&] { c.handIndi->setActive(false); };
  const auto stopChildEffect = [&](int i) { self.child(i).require<ParticleEffect>().stop(); };
  if (is("soap")) {
    hideHand();
    pulse(true);
    disarm();
    c.rubSound->stop();
    scaleTo(1);
  }
  if (is("shower2")) {
    hideHand();
    self.child(0).setActive(false);
    pulse(true);
    c.showerSound->stop();
    c.bubbles->stop();
    scaleTo(1);
  }
  if (is("towel")) {
    hideHand();
    self.require<SpriteRenderer>().setEnabled(true);
    self.child(0).require<SpriteRenderer>().setEnabled(false);
    pulse(true);
    enableBox(*c.headCollider, false);
    c.eyeBlink2->setActive(false);
    c.rubSound->stop();
  }
  if (is("brushM")) {
    hideHand();
    pulse(true);
    disarm();
    stopChildEffect(1);
    scaleTo(1);
    c.rubSound->stop();
    turnTo(114);
  }
  if (is("dryer")) {
    hideHand();
    stopChildEffect(0);
    enableBox(*c.headCollider, false);
    c.dryerSound->stop();
    pulse(true);
    scaleTo(1);
    c.eyeBlink2->setActive(true);
    const std::string& scene = scenes().activeScene();
    if (scene == "level1" || scene == "level3") {
      c.hairDryer->setActive(false);
      c.hairSpa->setActive(true);
    } else if (scene == "level0") {
      c.hairDryer->setActive(false);
    }
  }
  if (is("oil")) {
    hideHand();
    enableBox(*c.headCollider, false);
    pulse(true);
    self.child(1).require<Animation>().stop();
    stopChildEffect(0);
    c.dropSound->stop();
    scaleTo(1);
  }
  if (is("oilLayer")) {
    c.handIndi->setActive(true);
    enableBox(*c.headCollider, false);
    c.rubSound->stop();
  }
  if (is("steamer")) c.stageOp("steamerWorkingStopFun");
  if (is("twizer")) {
    hideHand();
    pulse(true);
    disarm();
    stopChildEffect(1);
    scaleTo(0.6f);
  }
  if (is("strip")) {
    hideHand();
    enableBox(*c.blackHeads, false);
    scaleTo(1);
    pulse(true);
  }
  if (is("brush")) {
    hideHand();
    disarm();
    pulse(false);
    self.setLocalScale(self.localScale() - Vec3{0.1f, 0.1f, 0.1f});
    c.makeupParticle->stop();
  }
  if (is("brushNail")) {
    hideHand();
    disarm();
    pulse(false);
    scaleTo(0.7f);
    c.makeupParticle->stop();
  }
  if (is("nailCutter")) {
    hideHand();
    disarm();
    pulse(true);
  }
  if (is("nailFiler")) {
    hideHand();
    disarm();
    pulse(true);
    stopChildEffect(1);
    turnTo(0);
  }
  if (is("shampoo")) {
    hideHand();
    pulse(true);
    enableBox(self.child(1), false);
    stopChildEffect(0);
    c.dropSound->stop();
    c.bubbles->stop();
    scaleTo(0.35f);
    self.child(2).require<Animation>().stop();
    turnTo(0);
  }
  if (is("scissor")) {
    hideHand();
    pulse(true);
    enableBox(*c.hairCut, false);
    stopChildEffect(0);
    c.scissorSound->stop();
    self.child(1).require<RotateHelper>().setEnabled(false);
    self.child(1).setLocalEuler({0, 0, 0});
    scaleTo(1);
  }
  if (tagged("band")) {
    hideHand();
    enableBox(*c.hairSt, false);
    scaleTo(1);
    pulse(true);
    stopChildEffect(1);
    c.curlerSound->stop();
  }
  if (is("comb")) {
    hideHand();
    pulse(true);
    enableBox(*c.headCollider, false);
    c.combSound->stop();
    c.hairParticle->stop();
    scaleTo(1);
  }
  if (is("comb2")) {
    hideHand();
    disarm();
    pulse(false);
    scaleTo(0.8f);
    c.makeupParticle->stop();
  }
  if (is("spray")) {
    hideHand();
    enableBox(*c.headCollider, false);
    self.child(0).setActive(false);
    pulse(false);
    scaleTo(1);
    c.spraySound->stop();
    c.shineParticle->stop();
  }
  if (is("sponge")) {
    hideHand();
    pulse(true);
    disarm();
    c.rubSound->stop();
  }
  if (is("brush1") || is("brush2") || is("curler")) {
    hideHand();
    disarm();
    pulse(!is("curler"));
    if (is("brush2")) c.brush2->child(2).setActive(false);
    c.combSound->stop();
    c.rubSound->stop();
    c.spraySound->stop();
    c.curlerSound->stop();
    c.brush1->child(1).require<ParticleEffect>().stop();
    c.brush2->child(1).require<ParticleEffect>().stop();
  }
  if (is("shiner") || is("removerH")) {
    hideHand();
    enableBox(*c.shine, false);
    pulse(false);
  }
  if (is("glass")) {
    hideHand();
    enableBox(*c.dummyMouth, false);
    pulse(true);
  }
  if (is("teddy") || is("cover")) {
    hideHand();
    enableBox(is("teddy") ? *c.teddyP : *c.coverP, false);
    pulse(true);
    startSequence("handIndiPos", handIndiPos(&self));
  }
}

Sequence level3DragTool::handIndiPos(Ref<GameObject> currentTool) {
  co_await wait(0.3f);
  level3& c = ctl();
  c.handIndi->setActive(true);
  c.handIndi->child(0).require<Animation>().play("hadnIndication");
  c.handIndi->setPosition(currentTool->position() + Vec3{-0.6f, 0.3f, 0});
}

// ---- Contacts -----------------------------------------------------------------------------------

void level3DragTool::onTriggerEnter(GameObject& other) {
  level3& c = ctl();
  const bool patch = other.tag == "mask";
  const bool nail = other.tag == "Respawn";
  const auto touch = [&](bool matches, auto&& work) {
    if (!matches) return;
    c.handIndi->setActive(false);
    work();
  };
  touch(is("soapCollider") && patch, [&] { c.soapRub(&other); });
  touch(is("showerCollider2") && patch, [&] { c.showerRub2(&other); });
  touch(is("brushMCollider") && patch, [&] { c.maskApply(&other); });
  touch(is("twizerCollider") && patch, [&] { c.stageOp("twizzerApply", &other); });
  touch(is("strip") && other.name == "blackHeads", [&] { c.stageOp("stripApplyFun"); });
  touch(is("brushCollider") && patch, [&] { c.stageOp("brushRub", &other); });
  touch(is("cutterCollider") && nail, [&] { c.stageOp("cutNailFun", &other); });
  touch(is("filerCollider") && nail, [&] { c.stageOp("filerRub", &other); });
  touch(is("nailCollider") && patch, [&] { c.stageOp("brushRubNail", &other); });
  touch(is("shampooCollider") && patch, [&] { c.shampooApply(&other); });
  touch(is("spongeCollider") && patch, [&] { c.spongeRub(&other); });
  touch(is("brushCollider1") && patch, [&] { c.stageOp("brushRubbing1", &other); });
  touch(is("brushCollider2") && patch, [&] { c.stageOp("brushRubbing2", &other); });
  touch(is("curlerCollider") && patch, [&] { c.stageOp("curlerRubbing", gameObject().parent(), &other); });
  touch(is("glass") && other.name == "dummyMouth", [&] { c.stageOp("juiceDrinkFn"); });
  touch(is("teddy") && other.name == "teddyP", [&] { c.stageOp("teddyPlace"); });
  touch(is("cover") && other.name == "coverP", [&] { c.stageOp("coverPlace"); });
}

void level3DragTool::onTriggerStay(GameObject& other) {
  level3& c = ctl();
  const auto touch = [&](bool matches, auto&& work) {
    if (!matches) return;
    c.handIndi->setActive(false);
    work();
  };
  const bool head = other.name == "headCollider";
  touch(is("towel") && head, [&] { c.towelRub(); });
  touch(is("dryer") && head, [&] { c.dryerRub(); });
  touch(is("oil") && other.name == "oilLayer", [&] { c.stageOp("oilRub"); });
  touch(is("oilLayer") && head, [&] { c.stageOp("oilRubWithHand"); });
  touch(is("shiner") && other.name == "shine", [&] { c.stageOp("shinerRub"); });
  touch(is("removerH") && other.name == "shine", [&] { c.stageOp("removerHRub"); });
  touch(is("filerCollider") && other.tag == "Respawn", [&] { c.stageOp("filerRub", &other); });
  touch(is("scissor") && other.name == "hairCut", [&] { c.stageOp("scissorRub"); });
  touch(is("comb") && head, [&] { c.stageOp("combRubbing"); });
  touch(is("spray") && head, [&] { c.stageOp("sprayRub"); });
  touch(tagged("band") && other.name == "hairSt", [&] { c.stageOp("curlerStRubbing", &gameObject()); });
}
