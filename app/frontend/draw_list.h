#pragma once
// What one frame shows, read from the engine's state: every sprite, UI image, text label and
// particle effect on an active object, with its local-to-screen map, in drawing order. No SDL
// here, so the order rules can be checked without a window.
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace featherlight {

/// A pixel rectangle drawing is clipped to (the viewport of a scroll view).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};
PixelRect intersect(PixelRect a, PixelRect b);

struct DrawItem {
  enum class Kind { sprite, image, text, particles };
  Kind kind = Kind::sprite;
  const platform::GameObject* object = nullptr;
  const platform::Component* component = nullptr;
  platform::Affine toScreen;  ///< the object's local units → screen pixels (y down)
  float alpha = 1;            ///< product of the canvas groups above it
  int order = 0;              ///< sorting order
  float z = 0;                ///< world depth: larger is farther, drawn first
  int seq = 0;                ///< tree order, the last tie-break
  platform::MaskInteraction mask = platform::MaskInteraction::none;
  bool clipped = false;  ///< inside a scroll view: draw only within clip
  PixelRect clip;
  bool hidden = false;   ///< under an inactive object or a disabled component (coming lists only)
};

struct MaskShape {
  const platform::SpriteMask* mask = nullptr;
  platform::Affine toScreen;
};

struct DrawList {
  platform::Color background{0.98f, 0.9f, 0.95f, 1};
  float pixelsPerUnit = 72;  ///< screen pixels per world unit
  platform::Affine worldToScreen;
  int width = 0, height = 0;
  std::vector<DrawItem> items;   ///< in drawing order
  std::vector<MaskShape> masks;  ///< enabled masks on active objects, in tree order
  /// Indices into masks of those whose sorting range holds `order`.
  std::vector<int> masksFor(int order) const;
};

/// Reads the frame to draw at w × h pixels from the engine (main camera, or the default view).
void collectDrawList(const platform::Engine& engine, int w, int h, DrawList& out);
/// As collectDrawList, for a scene built but not yet shown (its roots with the engine's
/// persistent objects), with what is hidden at its start too (marked hidden): a level shows most
/// of its pictures later, and each should be made before it is needed. Its UI is not laid out
/// yet, so sizes may differ a little from its first frame.
void collectComingDrawList(const platform::Engine& engine, const std::vector<std::unique_ptr<platform::GameObject>>& roots,
                           int w, int h, DrawList& out);

}  // namespace featherlight
