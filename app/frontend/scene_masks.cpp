// Sprite masks. A run of masked renderers is drawn into a transparent layer (which then holds
// premultiplied colour), the union of the masks' shapes into a second one, and the layer is cut by
// the shapes' alpha before it goes onto the frame. On renderers with custom blend modes the cut is
// one more draw; the software renderer has none, so there the two layers are read back and
// combined in memory, only over the run's bounding box.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frontend/render_common.h"
#include "app/frontend/scene_renderer.h"
#include "platform/render.h"

namespace featherlight {

using platform::Affine;
using platform::MaskInteraction;

namespace {
// Boxes all four mapped corners, so turned and mirrored quads work too, and adds a pixel on each
// side for soft edges. Corners from x 10.2 to 20.7 give x0 = 9 and a width of 22 - 9 = 13.
PixelRect quadBounds(const Affine& m, float hw, float hh) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const auto p = m.apply({sx * hw, sy * hh, 0});
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
  return {x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0, static_cast<int>(std::ceil(maxY)) + 1 - y0};
}

// An empty rectangle adds nothing; otherwise an item clipped away entirely would still stretch the
// box to its position. {10, 10, 5, 5} with {20, 8, 4, 4} gives {10, 8, 14, 7}.
PixelRect unite(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
}  // namespace

bool SceneRenderer::ensureLayers(int w, int h) {
  if (layer_ && layerW_ == w && layerH_ == h) return true;
  for (SDL_Texture** t : {&layer_, &maskTex_, &upload_})
    if (*t) {
      SDL_DestroyTexture(*t);
      *t = nullptr;
    }
  // The size is recorded again only at the end, so a failure halfway leaves 0 here and the next
  // call starts over instead of using incomplete layers.
  layerW_ = layerH_ = 0;
  if (!SDL_RenderTargetSupported(r_)) return false;
  layer_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  maskTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!layer_ || !maskTex_) return false;
  // A negative value means not yet tried. The answer depends on the renderer rather than the size,
  // so it is kept when the layers are rebuilt.
  if (gpuMasks_ < 0)
    gpuMasks_ = SDL_SetTextureBlendMode(layer_, premultiplied_) == 0 &&
                SDL_SetTextureBlendMode(maskTex_, keepInside_) == 0 &&
                SDL_SetTextureBlendMode(maskTex_, keepOutside_) == 0;
  if (!gpuMasks_) {
    upload_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!upload_) return false;
    // The in-memory path divides the colours back to straight alpha, so this texture takes
    // ordinary blending, unlike layer_.
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
  }
  layerW_ = w;
  layerH_ = h;
  return true;
}

// Covers the half-open range [first, last). The cast below is unchecked: each item in the run must
// be a sprite renderer.
PixelRect SceneRenderer::bounds(size_t first, size_t last) const {
  PixelRect box;
  for (size_t i = first; i < last; ++i) {
    const DrawItem& it = list_.items[i];
    const auto* sr = static_cast<const platform::SpriteRenderer*>(it.component);
    PixelRect b = quadBounds(it.toScreen, sr->sprite.size.x / 2, sr->sprite.size.y / 2);
    if (it.clipped) b = intersect(b, it.clip);
    box = unite(box, b);
  }
  return box;
}

// Leaves `target` as the current render target, which the drawing that follows relies on.
void SceneRenderer::clearArea(SDL_Texture* target, PixelRect area) {
  SDL_SetRenderTarget(r_, target);
  SDL_RenderSetClipRect(r_, nullptr);
  // setClip skips calls it believes redundant, so its record must follow the clip dropped directly
  // here.
  clipOn_ = false;
  // With blending on, a fill of alpha 0 would change nothing; without it, the zeros overwrite what
  // the last run left.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  const SDL_Rect rc{area.x, area.y, area.w, area.h};
  SDL_RenderFillRect(r_, &rc);
}

void SceneRenderer::renderMaskShapes(const std::vector<int>& masks, PixelRect area) {
  clearArea(maskTex_, area);
  for (int k : masks) {
    const MaskShape& mk = list_.masks[static_cast<size_t>(k)];
    const auto& s = mk.mask->sprite;
    const Affine& m = mk.toScreen;
    // The step follows the more stretched axis: 150 screen pixels per unit along it asks for a
    // scale of 1.5.
    SDL_Texture* tex = sprites_.get(
        s.name,
        SpriteCache::stepFor(std::max(columnLength(m.m00, m.m10), columnLength(m.m01, m.m11)) / kArtPixelsPerUnit));
    if (!tex) continue;
    // Drawn over transparent with plain alpha blending, shapes add up to their union.
    SDL_BlendMode keep;
    // The texture comes from the shared sprite cache, so its blend mode is put back after the
    // draw.
    SDL_GetTextureBlendMode(tex, &keep);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    quad(tex, m, -s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2, 0, 0, 1, 1, {255, 255, 255, 255});
    SDL_SetTextureBlendMode(tex, keep);
  }
}

void SceneRenderer::drawMaskedRun(size_t first, size_t last, const std::vector<int>& masks) {
  // Taken from the first item for the whole run, so the caller must not mix inside and outside
  // items, nor pass an empty range.
  const MaskInteraction how = list_.items[first].mask;
  if (masks.empty()) {
    // Nothing to be inside of: inside shows nothing, outside shows everything.
    if (how == MaskInteraction::visibleOutside)
      for (size_t i = first; i < last; ++i) drawItem(list_.items[i]);
    return;
  }
  const int w = list_.width, h = list_.height;
  if (!ensureLayers(w, h)) {
    static bool told = false;
    if (!told) std::fprintf(stderr, "featherlight: this renderer has no render targets; sprite masks are ignored\n");
    told = true;
    for (size_t i = first; i < last; ++i) drawItem(list_.items[i]);
    return;
  }
  // Outside this box both layers keep old pixels, so every later clear, copy and read must stay
  // within it.
  PixelRect area = intersect(bounds(first, last), {0, 0, w, h});
  if (area.empty()) return;
  ++stats_.maskLayers;

  renderMaskShapes(masks, area);

  // Comes after the mask shapes because it also makes layer_ the target that the items are drawn
  // into.
  clearArea(layer_, area);
  const SDL_Rect rc{area.x, area.y, area.w, area.h};
  for (size_t i = first; i < last; ++i) drawItem(list_.items[i]);
  // The last item may have left a scroll view's clip on, which would limit the cut to that
  // rectangle.
  setClip(nullptr);

  if (gpuMasks_ == 1) {
    // The target is still layer_, so this copy changes the layer's own pixels by the mask's alpha;
    // the frame is untouched until output_ is set.
    SDL_SetTextureBlendMode(maskTex_, how == MaskInteraction::visibleInside ? keepInside_ : keepOutside_);
    SDL_RenderCopy(r_, maskTex_, &rc, &rc);
    SDL_SetRenderTarget(r_, output_);
    SDL_RenderSetClipRect(r_, nullptr);
    // The layer's colours are already multiplied by alpha. Plain blending would multiply them a
    // second time and darken soft edges.
    SDL_SetTextureBlendMode(layer_, premultiplied_);
    SDL_RenderCopy(r_, layer_, &rc, &rc);
    return;
  }

  // In memory: out = layer × (mask alpha or its complement), turned back to straight alpha.
  const size_t n = static_cast<size_t>(area.w) * static_cast<size_t>(area.h);
  std::vector<Uint32> layer(n), shape(n);
  const int pitch = area.w * 4;
  // Reads the current target, so it has to happen before the switch to maskTex_.
  SDL_RenderReadPixels(r_, &rc, SDL_PIXELFORMAT_ARGB8888, layer.data(), pitch);
  SDL_SetRenderTarget(r_, maskTex_);
  SDL_RenderReadPixels(r_, &rc, SDL_PIXELFORMAT_ARGB8888, shape.data(), pitch);
  const bool inside = how == MaskInteraction::visibleInside;
  for (size_t i = 0; i < n; ++i) {
    const Uint32 p = layer[i];
    const Uint32 a = p >> 24;
    // Nothing was drawn here, and `straight` divides by a.
    if (!a) {
      layer[i] = 0;
      continue;
    }
    Uint32 m = shape[i] >> 24;
    if (!inside) m = 255 - m;
    const Uint32 out = (a * m + 127) / 255;
    const auto straight = [&](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
    // The mask scales alpha alone, so colour is divided by the old alpha a, not by `out`. With a =
    // 128, m = 128 and a stored colour of 64, out is 64 and the colour returns to 128.
    layer[i] =
        out ? (out << 24) | (straight((p >> 16) & 255) << 16) | (straight((p >> 8) & 255) << 8) | straight(p & 255) : 0;
  }
  SDL_UpdateTexture(upload_, &rc, layer.data(), pitch);
  SDL_SetRenderTarget(r_, output_);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderCopy(r_, upload_, &rc, &rc);
}

}  // namespace featherlight
