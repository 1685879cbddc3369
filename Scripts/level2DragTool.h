#pragma once
// Every kitchen object the player presses, drags or holds: it follows the finger, jumps back to
// where the press began when the finger lifts, and by its name or tag arms targets, moves the
// hand and calls the kitchen controller on press and release. A tool is usable while its box
// trigger is on (the engine only presses objects with one) and isStop is clear.
#include "Scripts/prelude.h"

class level2DragTool : public Behaviour {
 public:
  bool isStop = false;  ///< dragging and releasing do nothing
  bool isDone = false;  ///< released: jump back on the next frame
  Vec3 startPos;        ///< world position it jumps back to
  int itemOrder = 0;    ///< drawing order before a press raised it

  /// Shows the hand again beside the tool 0.3 s after a missed drop.
  Sequence handIndiPos(Ref<GameObject> currentTool);

  static void describe(ClassBuilder<level2DragTool>& c);

 protected:
  void start() override;
  void update() override;
  void onPress() override;
  void onDrag() override;
  void onRelease() override;
};
