#pragma once
// A free-drag item. On a decoration grid's item (tag "tool", named by its number under a content
// named by its category) a press lifts the shared drag image (`dragged`) with the item's picture,
// freezes the grid's scrolling and, in "level4", zooms the girl in by the open grid; the image
// follows the finger; a release hides it, lets the grid scroll and zooms the girl out. On any
// other object it follows the finger and glides back to where it was pressed.
//
// The engine hands presses on UI elements to the buttons only, so an item that is a UI element
// notices its own press in update: the press of the frame whose pressed element is this object
// (Engine::pressedElement), the drag while that press is held, the release when it ends. A world
// object with a trigger area gets the engine's press, drag and release as usual.
//
// Choice of this game: `dropArea` (optional) is an area on the girl. Letting a lifted item go
// with the finger inside it clicks the item, so its own button bindings put it on her: a child
// may tap an item or drag it onto her. A release over the item itself is the engine's own click.
// The drag image takes the item's picture: the image of its child "icon" where it has one (a
// grid tile carries its picture there, above the tile that the highlight repaints), else its own.
#include "Scripts/prelude.h"

class level3;

class Drag3 : public Behaviour {
 public:
  static constexpr const char* kClassName = "Drag3";
  bool isStop = false;  ///< neither follows the finger nor glides back
  bool isDone = false;  ///< gliding back to startPos (set on release)
  Ref<GameObject> dragged;   ///< the drag image shared by a grid's items
  Ref<GameObject> dropArea;  ///< optional: letting go inside its box area applies the item
  Vec3 startPos{};           ///< local position the object glides back to
  // Kept for the scene data; nothing uses them.
  int order = 0, itemOrder = 0;
  float x = 0, y = 0;
  Ref<GameObject> temp, TempParent;
  Sprite tempSprite;

  /// Local units per second of the glide back.
  static constexpr float kGlideSpeed = 700;

  /// Moves the drag image onto obj in 0.3 s, then after 0.4 s hides it and shows obj's image.
  /// Nothing in the game starts it; a scene cannot either, since a named start carries no
  /// object (start it as startSequence("dummyReposition", dummyReposition(obj))).
  Sequence dummyReposition(Ref<GameObject> obj);

  /// The girl's poses: zoomed in on her head (grids 1, 3, 4) and her whole figure (the rest,
  /// and the zoomed-out pose).
  static constexpr Vec3 kNearPos{-5.43f, -6.82f, 0}, kFarPos{-5.43f, -2.41f, 0};
  static constexpr float kNearScale = 0.68f, kFarScale = 0.46f;

  static void describe(ClassBuilder<Drag3>& c);

 protected:
  void start() override;
  void update() override;
  void onPress() override { press(); }
  void onDrag() override { drag(); }
  void onRelease() override { release(); }

 private:
  void press();
  void drag();
  void release();
  static const Image* pictureOf(GameObject& o);
  void showDragged(bool on);
  void scrolling(bool on);
  void zoom(bool in);
  level3& ctl() const;
  bool uiHeld_ = false;  ///< this UI element's own press is held
};
