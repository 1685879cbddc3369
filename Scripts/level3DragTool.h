#pragma once
// Makes a care scene's tool follow the finger. On the tool it handles press, drag and release
// by the rows of the tool's name or tag (each stage adds the rows of its tools: see
// Scripts/ToolRows.h): it points the hand indicator at the target, arms the target's trigger,
// moves the tool under the finger and glides it back when let go. On a tool's trigger child it
// handles contacts, calling the care controller's working operation for the pair of names (or
// tags) that meet. The controller sets isStop when a step completes.
#include "Scripts/ToolRows.h"
#include "Scripts/prelude.h"

class level3;

class level3DragTool : public Behaviour {
 public:
  static constexpr const char* kClassName = "level3DragTool";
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
  /// Every care tool's rows, in the order of the stages.
  static ToolTable<level3DragTool, level3>& rows();

  /// World units the glide covers per frame.
  static constexpr float kGlideStep = 0.3f;

  // ---- What the rows do (used by the stages' rows) ------------------------------------------
  bool is(const char* name) const;
  /// Hand placements.
  void handOverHead(level3& c, float h);
  void handHigh(level3& c, GameObject& target);
  void handAtNail(level3& c);
  void handBeside(level3& c, GameObject& target);
  void handParked(level3& c, float d);
  void hideHand(level3& c);
  /// The tool's first child's box trigger on, its pulse off.
  void armTrigger();
  void pulse(bool on);
  /// The tool's first child's box trigger off.
  void disarm();
  void scaleTo(float s);
  void turnTo(float degrees);
  void stopChildEffect(int i);
  static void enableBox(GameObject& o, bool on);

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
  Vec3 startPos{};
};
