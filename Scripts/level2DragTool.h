#pragma once
// Every kitchen object the player presses, drags or holds: it follows the finger, jumps back to
// where the press began when the finger lifts, and its press and release run the rows of its
// name or tag (each stage file adds the rows of its tools: see Scripts/ToolRows.h), which arm
// targets, move the hand and call the kitchen controller. A tool is usable while its box trigger
// is on (the engine only presses objects with one) and isStop is clear. Two rules are the
// drag's own: "stoveBtn" stays where it is and the blender keeps inside the bowl's reach; and the
// jump back is the glide's: tag "circle3" stays where it was let go, tag "dummy" returns to
// local (0, 0, 0).
#include "Scripts/ToolRows.h"
#include "Scripts/prelude.h"

class level2;

class level2DragTool : public Behaviour {
 public:
  static constexpr const char* kClassName = "level2DragTool";
  bool isStop = false;  ///< dragging and releasing do nothing
  bool isDone = false;  ///< released: jump back on the next frame
  Vec3 startPos;        ///< world position it jumps back to
  int itemOrder = 0;    ///< drawing order before a press raised it

  /// Shows the hand again beside the tool 0.3 s after a missed drop.
  Sequence handIndiPos(Ref<GameObject> currentTool);

  static void describe(ClassBuilder<level2DragTool>& c);
  /// Every kitchen tool's press and release rows, in the order of the stages.
  static ToolTable<level2DragTool, level2>& rows();
  /// A stage's rows, as it adds them.
  using Rows = std::vector<ToolRow<level2DragTool, level2>>;

  // ---- What the rows do (used by the stages' rows) ------------------------------------------
  /// The hand shown at a world point, turned to euler first.
  void pointHand(level2& k, Vec3 euler, Vec3 at);
  void hideHand(level2& k);
  /// handIndiPos for this tool: the hand comes back beside it after a missed drop.
  void handLater();
  /// This tool's ScaleHelper2 pulse on or off.
  void pulse(bool on);
  /// The drawing order raised to `order` for the drag; itemOrder keeps the old one.
  void raise(int order);
  /// The drawing order from before the press.
  void lower();
  static void pulse(GameObject& o, bool on);
  /// o's box trigger on or off.
  static void trigger(GameObject& o, bool on);
  static void grow(GameObject& o, float by);

 protected:
  void start() override;
  void update() override;
  void onPress() override;
  void onDrag() override;
  void onRelease() override;
};
