#pragma once
// Draws an engine's state with an SDL renderer: the camera's background, then sprites, UI
// images, text labels and particles in drawing order. Renderers inside or outside sprite masks
// are drawn into a layer that the mask shapes then cut (with custom blend modes where the
// renderer has them, in memory on the software renderer).
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frontend/draw_list.h"
#include "app/frontend/particles.h"
#include "app/frontend/sprite_cache.h"
#include "app/frontend/text_cache.h"
#include "platform/engine.h"

namespace featherlight {

class SceneRenderer {
 public:
  /// Draws with `renderer`, finding pictures in the asset folders (an engine's assets().roots()).
  /// It may outlive an engine and draw the next one, keeping its caches.
  SceneRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> assetRoots);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Keeps particle effects' play state (restarts, stops, a trail's path) in step with the
  /// engine. Call after every engine frame, whether it is drawn or not.
  void observe(const platform::Engine& engine);
  /// Draws the engine's state over the whole current render target of w × h pixels.
  void draw(const platform::Engine& engine, int w, int h);
  /// Draws a line of text in screen pixels on a soft plate, over everything (autoplay's caption).
  void drawCaption(const std::string& text, int x, int y, int pixelSize);
  /// Draws a translucent ring where the pointer is pressed (autoplay shows its touches).
  void drawTouch(platform::Vec2 screen, bool held);

  /// Starts making the pictures of a scene built but not yet shown, on worker threads (handed
  /// to them over the next frames' draws); the current scene goes on drawing meanwhile.
  void prepare(const platform::Engine& engine, const std::vector<std::unique_ptr<platform::GameObject>>& roots, int w,
               int h);
  /// True when every picture prepare() asked for is made and turned into a texture, and every
  /// text label it found is made (a few each frame once the pictures are in, so that the new
  /// scene's first frame has none to make).
  bool prepared();
  /// Lets the engine hold a scene change until its pictures are ready (the window's play):
  /// prepare() when a scene is built, prepared() before it is shown. Size: the drawing target's.
  /// Without `hold` the pictures are started as early but the switch is not held (autoplay in
  /// the window, which keeps the headless run's timing).
  void prepareScenesOf(platform::Engine& engine, std::function<platform::Vec2()> size, bool hold = true);

  SpriteCache& sprites() { return sprites_; }
  TextCache& text() { return text_; }
  /// True when masks are composed on the GPU with custom blend modes.
  bool gpuMasks() const { return gpuMasks_ == 1; }

  struct Stats {
    int items = 0;  ///< things drawn
    int particles = 0;
    int maskLayers = 0;  ///< masked runs composed through a layer
  };
  const Stats& stats() const { return stats_; }

 private:
  template <class Use>
  void wantPictures(const DrawList& list, Use&& use);
  void drawItem(const DrawItem& it);
  void drawSprite(const DrawItem& it);
  void drawImage(const DrawItem& it);
  void drawText(const DrawItem& it);
  /// How a text item is laid out as labels: the body's cache key and the outline's width.
  struct LabelKey {
    std::string text;
    int pixels = 0, wrap = 0, outline = 0;  ///< outline 0: none
    bool bold = false;
    TextCache::Align align = TextCache::Align::center;
    float unitsPerPixel = 1;
  };
  /// False when the item draws no text (empty, or under two pixels tall).
  static bool labelKey(const DrawItem& it, LabelKey& key);
  /// Hands some of a coming scene's pictures to the workers each frame, for up to ms.
  void queueComingPictures(double ms);
  /// Hands a coming scene's labels to the label thread once its pictures are in, and makes
  /// textures of those it has finished, for up to ms (one at least).
  void makeComingLabels(double ms);
  void drawParticles(const DrawItem& it);
  void drawMaskedRun(size_t first, size_t last, const std::vector<int>& masks);
  bool ensureLayers(int w, int h);
  /// Makes `area` of a render target transparent and leaves the target bound, unclipped.
  void clearArea(SDL_Texture* target, PixelRect area);
  void renderMaskShapes(const std::vector<int>& masks, PixelRect area);
  PixelRect bounds(size_t first, size_t last) const;
  void setClip(const DrawItem* it);
  void quad(SDL_Texture* tex, const platform::Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
            float u1, float v1, SDL_Color c);
  bool quadFast(SDL_Texture* tex, const platform::Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
                float u1, float v1, SDL_Color c);
  /// Queues a convex polygon (cut to the target on the software renderer) for flushPolygons().
  void addPolygon(const SDL_Vertex* v, int n);
  void flushPolygons(SDL_Texture* tex);
  SDL_Texture* dotTexture(bool star);
  /// Size step for a sprite of `artPixels` (natural) drawn over `screenPixels`.
  static int stepFor(float screenPixels, float artPixels);
  SDL_Color tint(platform::Color c, float alpha) const;

  SDL_Renderer* r_;
  platform::Assets assets_;
  SpriteCache sprites_;
  TextCache text_;
  DrawList list_;
  SDL_Texture* output_ = nullptr;   ///< the target the frame is drawn into (nullptr: window)
  SDL_Texture* layer_ = nullptr;    ///< masked renderers are drawn here first
  SDL_Texture* maskTex_ = nullptr;  ///< union of the masks' shapes
  SDL_Texture* upload_ = nullptr;   ///< software masks: the composed layer goes back through this
  int layerW_ = 0, layerH_ = 0;
  bool software_ = false;  ///< SDL's software renderer: blit what it can
  int gpuMasks_ = -1;      ///< -1 not yet known, 0 in memory, 1 custom blend modes
  SDL_BlendMode premultiplied_{}, keepInside_{}, keepOutside_{};
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* star_ = nullptr;
  bool clipOn_ = false;
  PixelRect clip_;
  struct EffectState {
    Emission emission;
    unsigned playCount = 0;
    bool wasActive = false, enginePlaying = false;
    long long seen = 0;
  };
  std::map<uint64_t, EffectState> effects_;  ///< by the effect's slot and generation
  long long observedFrame_ = -1, observeRound_ = 0;
  std::vector<Particle> particles_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> clipPoly_;
  std::vector<std::pair<std::string, int>> comingPictures_;  ///< the coming scene's, not yet queued
  std::vector<LabelKey> comingLabels_;  ///< the coming scene's labels, not yet handed over
  std::string shownScene_;              ///< the scene the last frame drew
  bool spareKept_ = false;
  Stats stats_;
};

}  // namespace featherlight
