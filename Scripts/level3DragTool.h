#pragma once
// Makes a care scene's tool follow the finger. On the tool it handles press, drag and release
// by the tool's name or tag: it points the hand indicator at the target, arms the target's
// trigger, moves the tool under the finger and glides it back when let go. On a tool's trigger
// child it handles contacts, calling the care controller's working operation for the pair of
// names (or tags) that meet. The controller sets isStop when a step completes.
#include "Scripts/prelude.h"

class level3;

class level3DragTool : public Behaviour {
 public:
  bool isStop = false;  ///< the tool no longer moves and its release does nothing
  bool isDone = false;  ///< gliding back to where it was last pressed
  // Kept for the scene data; nothing uses them.
  int order = 0;
  bool dragged = false;
  Sprite tempSprite;

  /// Brings the hint back beside a tool let go before it reached its place.
  Sequence handIndiPos(Ref<GameObject> currentTool);

  Vec3 startPosition() const { return startPos; }

  static void describe(ClassBuilder<level3DragTool>& c);

  /// World units the glide covers per frame.
  static constexpr float kGlideStep = 0.3f;

 protected:
  void start() override;
  void update() override;
  void onPress() override;
  void onDrag() override;
  void onRelease() override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerStay(GameObject& other) override;

 private:
  level3& ctl() const;
  bool is(const char* name) const;
  bool tagged(const char* tag) const;
  void pressRows(level3& c);
  void releaseRows(level3& c);
  // Hand placements.
  void handOverHead(level3& c, float h);
  void handHigh(level3& c, GameObject& target);
  void handAtNail(level3& c);
  void handBeside(level3& c, GameObject& target);
  void handParked(level3& c, float d);
  // Tool helpers.
  void armTrigger();
  void pulse(bool on);
  void disarm();
  void scaleTo(float s);
  void turnTo(float degrees);
  static void enableBox(GameObject& o, bool on);

  Vec3 startPos{};
};
