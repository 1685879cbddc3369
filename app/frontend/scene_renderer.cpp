/*
 * Draws an engine's state with SDL, one frame per draw(): it collects the draw list, has the
 * needed sprite textures made, clears the target and then draws the items in order, masked ones in
 * runs through a layer. The draw methods derive a cache size step or label key from an item's size
 * on screen. wantPictures() and labelKey() work out the same values ahead of drawing, so both
 * sides must change together. prepare() queues what a coming scene needs, and later draw() calls
 * work the queues off within a time budget until prepared() is true.
 */
#include "app/frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/frame_times.h"
#include "app/frontend/render_common.h"
#include "platform/effects.h"
#include "platform/ui.h"

namespace featherlight {

using platform::Affine;
using platform::Color;
using platform::Vec2;

namespace {
// Text pixel sizes in steps of about 6 % above 24 px, so a pulsing label reuses a few textures.
int textPixels(float px) {
  // Small text keeps its exact rounded size, and never falls below one pixel.
  if (px <= 24) return std::max(1, static_cast<int>(std::lround(px)));
  // For example 30 px and 31 px are 3.8 and 4.4 steps above 24, both round to 4 and give 30 px; 32
  // px rounds to 5 steps and gives 32.
  const float steps = std::round(std::log(px / 24) / std::log(1.06f));
  return static_cast<int>(std::lround(24 * std::pow(1.06f, steps)));
}

// The sprite an image or sprite renderer shows now (a held button may swap it).
const platform::Sprite& shownSprite(const DrawItem& it, bool* darken) {
  *darken = false;
  if (it.kind == DrawItem::Kind::sprite) return static_cast<const platform::SpriteRenderer*>(it.component)->sprite;
  const auto* img = static_cast<const platform::Image*>(it.component);
  // A held button without a pressed sprite keeps its own picture and reports darken, which
  // drawImage() turns into a darker colour.
  if (auto* b = it.object->getComponent<platform::Button>(); b && b->pressedNow && b->enabled()) {
    if (!b->pressedSprite.empty()) return b->pressedSprite;
    *darken = true;
  }
  return img->sprite;
}
}  // namespace

// Members are initialised in the order the class declares them, so assets_ must stay declared
// before sprites_, which is built from it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> assetRoots)
    : r_(renderer),
      assets_(std::move(assetRoots)),
      sprites_(renderer, assets_, PictureStore(PictureStore::defaultDir())),
      text_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // The source already carries its alpha, hence its factor of one: half-transparent white stored
  // as 0.5 over black gives 0.5, where ordinary blending would multiply again and give 0.25.
  premultiplied_ =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Drawing the mask's shape over the layer scales the layer by the shape's alpha (or by one
  // minus it), colour and alpha alike, so the layer stays premultiplied.
  keepInside_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // With a mask alpha of 0.25 this keeps three quarters of the layer, and keepInside_ one quarter.
  keepOutside_ =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The SDL renderer must still exist here, since destroying it frees its textures too. Textures
// that were never made are null and skipped.
SceneRenderer::~SceneRenderer() {
  for (SDL_Texture* t : {layer_, maskTex_, upload_, dot_, star_})
    if (t) SDL_DestroyTexture(t);
}

SDL_Color SceneRenderer::tint(Color c, float alpha) const {
  // Clamped before the conversion, because 1.2 would become 306 and wrap to 50 in a byte.
  const auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

// The ratio of drawn to natural pixels picks the step; an unknown natural size counts as drawn at
// scale 1, which avoids a division by zero.
int SceneRenderer::stepFor(float screenPixels, float artPixels) {
  return SpriteCache::stepFor(artPixels > 0 ? screenPixels / artPixels : 1);
}

void SceneRenderer::drawSprite(const DrawItem& it) {
  const auto* sr = static_cast<const platform::SpriteRenderer*>(it.component);
  if (sr->sprite.empty()) return;
  Vec2 size = sr->sprite.size;
  // A sprite that carries no size of its own takes the one the assets know for its name.
  if (size.x <= 0 || size.y <= 0)
    if (auto s = assets_.sprite(sr->sprite.name)) size = s->size;
  const Affine& m = it.toScreen;
  // A column's length is the number of screen pixels one local unit covers along that axis. The
  // larger axis decides, so a picture stretched one way stays sharp in that direction.
  const int step =
      SpriteCache::stepFor(std::max(columnLength(m.m00, m.m10), columnLength(m.m01, m.m11)) / kArtPixelsPerUnit);
  SDL_Texture* tex = sprites_.get(sr->sprite.name, step);
  if (!tex) return;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  // Flipping swaps texture coordinates and leaves the rectangle where it is.
  if (sr->flipX) std::swap(u0, u1);
  if (sr->flipY) std::swap(v0, v1);
  quad(tex, m, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2, u0, v0, u1, v1, tint(sr->color, it.alpha));
  ++stats_.items;
}

void SceneRenderer::drawImage(const DrawItem& it) {
  const auto* img = static_cast<const platform::Image*>(it.component);
  // Stands in for an image without a rectangle; wantPictures() uses the same default size.
  const platform::RectTransform fallback;
  const auto* rt = it.object->getComponent<platform::RectTransform>();
  if (!rt) rt = &fallback;
  // The local origin is the pivot: a width of 4 with pivot 0.5 runs from -2 to 2, with pivot 0
  // from 0 to 4.
  float x0 = -rt->pivot.x * rt->size.x, y0 = -rt->pivot.y * rt->size.y;
  float x1 = x0 + rt->size.x, y1 = y0 + rt->size.y;
  bool darken = false;
  const platform::Sprite& sprite = shownSprite(it, &darken);
  Color c = img->color;
  if (darken) c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
  const SDL_Color col = tint(c, it.alpha);
  // A fully transparent image ends here, before its texture is looked up, and is not counted.
  if (col.a == 0) return;
  const Affine& m = it.toScreen;

  SDL_Texture* tex = nullptr;
  // An image without a sprite goes on with a null texture and is drawn in its plain colour.
  if (!sprite.empty()) {
    Vec2 art = sprite.size;
    if (art.x <= 0 || art.y <= 0)
      if (auto s = assets_.sprite(sprite.name)) art = s->size;
    if (img->preserveAspect && art.x > 0 && art.y > 0) {
      // Fit the picture inside the rectangle, centred, without stretching it.
      const float k = std::min((x1 - x0) / art.x, (y1 - y0) / art.y);
      // Art of 2 × 1 in a 4 × 4 rectangle gets k = min(2, 4) = 2 and becomes 4 × 2, with a gap of
      // 1 above and below.
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = art.x * k / 2, hh = art.y * k / 2;
      x0 = cx - hw, x1 = cx + hw, y0 = cy - hh, y1 = cy + hh;
    }
    // Measured after the fit above, so the step follows the size really drawn and not the whole
    // rectangle.
    const float fx = columnLength(m.m00, m.m10) * std::fabs(x1 - x0) / (art.x * kArtPixelsPerUnit);
    const float fy = columnLength(m.m01, m.m11) * std::fabs(y1 - y0) / (art.y * kArtPixelsPerUnit);
    tex = sprites_.get(sprite.name, SpriteCache::stepFor(std::max(fx, fy)));
    if (!tex) return;  // a missing picture draws nothing rather than a white box
  }

  // Without a fill method fillAmount is ignored; otherwise values above 1 count as full, and zero
  // or less draws nothing.
  float amount = img->fillMethod == platform::FillMethod::none ? 1.0f : std::min(1.0f, img->fillAmount);
  if (!(amount > 0)) return;
  if (amount >= 1 || img->fillMethod == platform::FillMethod::none) {
    quad(tex, m, x0, y0, x1, y1, 0, 0, 1, 1, col);
  } else if (img->fillMethod == platform::FillMethod::horizontal) {
    // The texture is cut along with the rectangle, not squeezed into it: an amount of 0.25 shows
    // the picture's left quarter.
    quad(tex, m, x0, y0, x0 + (x1 - x0) * amount, y1, 0, 0, amount, 1, col);  // fills from the left
  } else if (img->fillMethod == platform::FillMethod::vertical) {
    // Texture v runs down while local y runs up, so the lowest quarter of the picture is v from
    // 0.75 to 1.
    quad(tex, m, x0, y0, x1, y0 + (y1 - y0) * amount, 0, 1 - amount, 1, 1, col);  // fills from the bottom
  } else {
    // Radial: a pie from twelve o'clock, clockwise, cut exactly along the rectangle's edges.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    const float end = amount * 6.2831853f;
    // Finds where a ray from the centre leaves the rectangle, with the angle measured clockwise
    // from straight up. The nearer edge wins, and a ray parallel to an edge gets a huge distance
    // instead of a division by zero. With half sides of 1, 45 degrees gives t = 1.414 and the
    // point (1, 1) from the centre.
    const auto rim = [&](float a) {
      const float dx = std::sin(a), dy = std::cos(a);
      const float t = std::min(std::fabs(dx) > 1e-6f ? std::fabs(hw / dx) : 1e30f,
                               std::fabs(dy) > 1e-6f ? std::fabs(hh / dy) : 1e30f);
      return Vec2{cx + dx * t, cy + dy * t};
    };
    std::vector<Vec2> pts{{cx, cy}, {cx, y1}};
    // Angle from twelve o'clock to the top right corner, 45 degrees for a square; the other three
    // follow by symmetry.
    const float corner = std::atan2(std::fabs(hw), std::fabs(hh));
    // Corners the pie has passed must be points of their own, or its outline would cut across
    // them. Half a fill of a square ends at 180 degrees, so it takes the corners at 45 and 135 and
    // then the middle of the bottom edge.
    for (float a : {corner, 3.14159265f - corner, 3.14159265f + corner, 6.2831853f - corner})
      if (a < end) pts.push_back(rim(a));
    pts.push_back(rim(end));
    std::vector<SDL_Vertex> v;
    for (auto p : pts) {
      const auto s = m.apply({p.x, p.y, 0});
      // SDL refuses the whole shape for a coordinate a rounding error outside [0, 1].
      v.push_back({{s.x, s.y},
                   col,
                   {std::clamp((p.x - x0) / (x1 - x0), 0.0f, 1.0f), std::clamp((y1 - p.y) / (y1 - y0), 0.0f, 1.0f)}});
    }
    // These buffers are shared with drawParticles(), so whatever an earlier batch left must go
    // first.
    verts_.clear();
    indices_.clear();
    addPolygon(v.data(), static_cast<int>(v.size()));
    flushPolygons(tex);
  }
  ++stats_.items;
}

// Used both for drawing and by prepare(), so that a label made ahead is asked for with the same
// values later.
bool SceneRenderer::labelKey(const DrawItem& it, LabelKey& key) {
  const auto* tx = static_cast<const platform::Text*>(it.component);
  if (tx->text.empty() || tx->fontSize <= 0) return false;
  const Affine& m = it.toScreen;
  // The vertical scale sets the pixel size.
  const float px = tx->fontSize * columnLength(m.m01, m.m11);
  if (px < 2) return false;
  key.text = tx->text;
  key.pixels = textPixels(px);
  key.bold = tx->bold;
  // Undoes the rounding in textPixels(): a font size of 1 at 31 px gets a 30 px label at 1/30 unit
  // per pixel, so the text keeps its size on screen.
  key.unitsPerPixel = tx->fontSize / static_cast<float>(key.pixels);  // local units per label pixel
  const auto* rt = it.object->getComponent<platform::RectTransform>();
  key.align = tx->align == platform::TextAlign::left    ? TextCache::Align::left
              : tx->align == platform::TextAlign::right ? TextCache::Align::right
                                                        : TextCache::Align::center;
  // The rectangle's width in label pixels: 5 units at 1/32 unit per pixel wrap at 160. The minimum
  // of 1 keeps a very narrow rectangle apart from 0, the value for an item without one.
  key.wrap = rt ? std::max(1, static_cast<int>(rt->size.x / key.unitsPerPixel)) : 0;
  // About 7 % of the text size, so 2 px at 30 px; a visible outline is at least 1 px wide.
  key.outline = tx->outline.a > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(key.pixels) * 0.07f))) : 0;
  return true;
}

void SceneRenderer::drawText(const DrawItem& it) {
  LabelKey k;
  if (!labelKey(it, k)) return;
  const auto* tx = static_cast<const platform::Text*>(it.component);
  const Affine& m = it.toScreen;
  const auto* rt = it.object->getComponent<platform::RectTransform>();
  const auto align = k.align;
  const float unitsPerPixel = k.unitsPerPixel;
  const TextCache::Label body = text_.get(k.text, k.pixels, k.bold, k.wrap, align);
  if (!body.texture) return;
  const float w = static_cast<float>(body.w) * unitsPerPixel, h = static_cast<float>(body.h) * unitsPerPixel;
  // Placed in its rectangle by the alignment, centred vertically; without one, at the origin.
  float left = 0, bottom = -h / 2;
  if (rt) {
    const float rx0 = -rt->pivot.x * rt->size.x, ry0 = -rt->pivot.y * rt->size.y;
    // Text taller than its rectangle sticks out equally above and below.
    bottom = ry0 + rt->size.y / 2 - h / 2;
    left = align == TextCache::Align::left    ? rx0
           : align == TextCache::Align::right ? rx0 + rt->size.x - w
                                              : rx0 + rt->size.x / 2 - w / 2;
  } else {
    left = align == TextCache::Align::left ? 0 : align == TextCache::Align::right ? -w : -w / 2;
  }
  // Drawn before the body, which then covers the middle of it.
  if (k.outline > 0) {
    const int o = k.outline;
    const TextCache::Label ring = text_.get(k.text, k.pixels, k.bold, k.wrap, align, o);
    if (ring.texture) {
      const float ow = static_cast<float>(ring.w) * unitsPerPixel, oh = static_cast<float>(ring.h) * unitsPerPixel;
      const float d = static_cast<float>(o) * unitsPerPixel;
      Color oc = tx->outline;
      // The outline fades with the text: an outline alpha of 1 on text of alpha 0.5 is drawn at
      // 0.5, before the item's own alpha.
      oc.a *= tx->color.a;
      // Anchored at its top left corner, d outside the body's, and sized from its own texture, so
      // the two line up there even if the ring is not exactly 2 d larger.
      quad(ring.texture, m, left - d, bottom + h + d - oh, left - d + ow, bottom + h + d, 0, 0, 1, 1,
           tint(oc, it.alpha));
    }
  }
  quad(body.texture, m, left, bottom, left + w, bottom + h, 0, 0, 1, 1, tint(tx->color, it.alpha));
  ++stats_.items;
}

void SceneRenderer::drawItem(const DrawItem& it) {
  // Set for each item before drawing, since the clip left by the previous item may not be this
  // one's.
  setClip(&it);
  switch (it.kind) {
    case DrawItem::Kind::sprite:
      drawSprite(it);
      break;
    case DrawItem::Kind::image:
      drawImage(it);
      break;
    case DrawItem::Kind::text:
      drawText(it);
      break;
    case DrawItem::Kind::particles:
      drawParticles(it);
      break;
  }
}

// Call after draw(), which clears the whole target and would wipe the caption out.
void SceneRenderer::drawCaption(const std::string& line, int x, int y, int px) {
  const TextCache::Label l = text_.get(line, px, true, 0, TextCache::Align::left);
  if (!l.texture) return;
  // 24 px text gets 8 px on either side; small text still gets 4.
  const int pad = std::max(4, px / 3);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, 70, 40, 90, 170);
  const SDL_Rect plate{x, y, l.w + 2 * pad, l.h + pad};
  SDL_RenderFillRect(r_, &plate);
  // The texture comes from the shared label cache and may still carry the colour and alpha of an
  // earlier use.
  SDL_SetTextureColorMod(l.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(l.texture, 255);
  const SDL_Rect at{x + pad, y + pad / 2, l.w, l.h};
  SDL_RenderCopy(r_, l.texture, nullptr, &at);
}

void SceneRenderer::drawTouch(Vec2 p, bool held) {
  SDL_Texture* dot = dotTexture(false);
  if (!dot) return;
  const float r = held ? 34.0f : 22.0f;
  Affine m;
  m.tx = p.x;
  m.ty = p.y;
  // Turns y so that it runs up locally, as in the rectangles the other draw methods pass to
  // quad().
  m.m11 = -1;
  quad(dot, m, -r, -r, r, r, 0, 0, 1, 1, held ? SDL_Color{255, 255, 255, 200} : SDL_Color{255, 255, 255, 110});
  // The coloured centre is the same dot texture at a third of the radius.
  quad(dot, m, -r / 3, -r / 3, r / 3, r / 3, 0, 0, 1, 1, SDL_Color{230, 80, 160, 230});
}

// Calls use() with a name and size step for the pictures in a list, masks included; the same pair
// may come more than once. The steps must match those the draw methods work out, or a frame would
// ask for sizes nobody made ahead.
template <class Use>
void SceneRenderer::wantPictures(const DrawList& list, Use&& use) {
  for (const DrawItem& it : list.items) {
    const Affine& m = it.toScreen;
    if (it.kind == DrawItem::Kind::sprite || it.kind == DrawItem::Kind::image) {
      // Not needed here: darkening changes only the tint, not the texture.
      bool darken;
      const platform::Sprite& s = shownSprite(it, &darken);
      if (s.empty()) continue;
      float fx = columnLength(m.m00, m.m10) / kArtPixelsPerUnit, fy = columnLength(m.m01, m.m11) / kArtPixelsPerUnit;
      if (it.kind == DrawItem::Kind::image) {
        const auto* rt = it.object->getComponent<platform::RectTransform>();
        Vec2 art = s.size;
        if (art.x <= 0 || art.y <= 0)
          if (auto a = assets_.sprite(s.name)) art = a->size;
        const Vec2 rect = rt ? rt->size : platform::RectTransform{}.size;
        const auto* img = static_cast<const platform::Image*>(it.component);
        float k = 1;
        if (img->preserveAspect && art.x > 0 && art.y > 0) k = std::min(rect.x / art.x, rect.y / art.y);
        // From the scale of natural-size art to that of the rectangle: art 2 wide in a rectangle 6
        // wide triples fx. With the aspect kept, both axes grow by the same k, as in drawImage().
        fx *= img->preserveAspect ? k : (art.x > 0 ? rect.x / art.x : 1);
        fy *= img->preserveAspect ? k : (art.y > 0 ? rect.y / art.y : 1);
      }
      use(s.name, SpriteCache::stepFor(std::max(fx, fy)));
    } else if (it.kind == DrawItem::Kind::particles) {
      const auto* fx = static_cast<const platform::ParticleEffect*>(it.component);
      // Effects without a sprite draw with the built-in dot or star, which do not come from the
      // sprite cache.
      if (fx->sprite.empty()) continue;
      const float artPx = std::max(fx->sprite.size.x, fx->sprite.size.y) * kArtPixelsPerUnit;
      use(fx->sprite.name, stepFor(fx->size * list.pixelsPerUnit, artPx));
    }
  }
  // Masks are not among the items, yet their sprites' shapes are needed as textures too.
  for (const MaskShape& mk : list.masks) {
    const Affine& m = mk.toScreen;
    use(
        mk.mask->sprite.name,
        SpriteCache::stepFor(std::max(columnLength(m.m00, m.m10), columnLength(m.m01, m.m11)) / kArtPixelsPerUnit));
  }
}

// Only fills the queues, replacing what an earlier call left in them; the work is done by the
// draw() calls that follow.
void SceneRenderer::prepare(const platform::Engine& engine, const std::vector<std::unique_ptr<platform::GameObject>>& roots,
                            int w, int h) {
  DrawList coming;
  collectComingDrawList(engine, roots, w, h, coming);
  comingPictures_.clear();
  wantPictures(coming, [&](const std::string& name, int step) { comingPictures_.emplace_back(name, step); });
  std::reverse(comingPictures_.begin(), comingPictures_.end());  // taken from the back: the background first
  comingLabels_.clear();
  for (const DrawItem& it : coming.items) {
    LabelKey k;
    if (it.kind != DrawItem::Kind::text || it.hidden || !labelKey(it, k)) continue;
    // The body and its outline are two labels.
    if (k.outline > 0) {
      // Pushed with its outline width first, then again with 0 for the body, matching the two
      // lookups in drawText().
      comingLabels_.push_back(k);
      k.outline = 0;
    }
    comingLabels_.push_back(std::move(k));
  }
}

// Empty queues are not enough, because they empty as soon as the work is handed over; the caches
// must have finished it too. With nothing to prepare this is true at once.
bool SceneRenderer::prepared() {
  return comingPictures_.empty() && !sprites_.prefetching() && comingLabels_.empty() && !text_.prefetching();
}

void SceneRenderer::queueComingPictures(double ms) {
  // Each first sight of a picture reads its file: a level's sixty of them are spread over
  // frames, a share of the frame's time in each.
  const Uint64 start = FrameTimes::now();
  // The time is checked before each picture, so a slow one can overrun the budget by its own
  // length.
  while (!comingPictures_.empty() && FrameTimes::msSince(start) < ms) {
    sprites_.prefetch(comingPictures_.back().first, comingPictures_.back().second);
    comingPictures_.pop_back();
  }
}

void SceneRenderer::makeComingLabels(double ms) {
  // Once the pictures are in, so that the labels are fresh in the cache when the scene shows.
  if (!comingPictures_.empty() || sprites_.prefetching()) return;
  // Rendered on the label thread; a frame only makes textures of finished ones.
  for (const LabelKey& k : comingLabels_) text_.prefetch(k.text, k.pixels, k.bold, k.wrap, k.align, k.outline);
  // Handed over once; later frames only pass through to installReady() below.
  comingLabels_.clear();
  text_.installReady(ms);
}

void SceneRenderer::prepareScenesOf(platform::Engine& engine, std::function<platform::Vec2()> size, bool hold) {
  // The callback keeps this renderer and the engine by address, so both must outlive its use. The
  // size is asked for when a scene is built, so a window resized meanwhile is measured afresh.
  engine.scenes().onBuilt = [this, &engine, size](const std::string&,
                                                  const std::vector<std::unique_ptr<platform::GameObject>>& roots) {
    const platform::Vec2 s = size();
    prepare(engine, roots, static_cast<int>(s.x), static_cast<int>(s.y));
  };
  // Without hold any ready callback already set is left alone.
  if (hold) engine.scenes().ready = [this] { return prepared(); };
}

void SceneRenderer::draw(const platform::Engine& engine, int w, int h) {
  // Covers callers that did not observe this frame themselves; the round of 0 covers a renderer
  // that has never observed.
  if (observedFrame_ != engine.frameCount() || observeRound_ == 0) observe(engine);
  stats_ = {};
  // Remembered because masked runs are drawn into other targets before returning to this one.
  output_ = SDL_GetRenderTarget(r_);
  // The flag and SDL's own clip are reset together, so that setClip() starts from a state that
  // matches.
  clipOn_ = false;
  SDL_RenderSetClipRect(r_, nullptr);
  collectDrawList(engine, w, h, list_);
  if (engine.scenes().activeScene() != shownScene_) {
    sprites_.sceneShown();
    shownScene_ = engine.scenes().activeScene();
  }

  // Everything this frame needs is rasterised up front, together and in parallel.
  wantPictures(list_, [&](const std::string& name, int step) { sprites_.want(name, step); });
  // A coming scene gets one share of each frame, whatever it needs done: files read, uploads,
  // label textures, each at least one step.
  const Uint64 start = FrameTimes::now();
  queueComingPictures(sprites_.uploadMsPerFrame);
  // Told how much of the shared budget is already spent. Of 4 ms with 3 used by now, the labels
  // below would get 1; the remainder can also be zero or less.
  sprites_.realize(FrameTimes::msSince(start));
  makeComingLabels(sprites_.uploadMsPerFrame - FrameTimes::msSince(start));

  // The background is cleared opaque whatever alpha its colour has, so nothing of the previous
  // frame shows through.
  const SDL_Color bg = tint(list_.background, 1);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r_);

  const auto& items = list_.items;
  // Advances by one for an unmasked item and by a whole run otherwise: for A unmasked, B and C
  // inside the same masks and D unmasked, it draws A, one layer with B and C, then D. Only
  // neighbours are joined, which keeps the drawing order.
  for (size_t i = 0; i < items.size();) {
    if (items[i].mask == platform::MaskInteraction::none) {
      drawItem(items[i++]);
      continue;
    }
    // A run of renderers with the same interaction and the same masks shares one layer.
    const std::vector<int> masks = list_.masksFor(items[i].order);
    size_t j = i + 1;
    while (j < items.size() && items[j].mask == items[i].mask && list_.masksFor(items[j].order) == masks) ++j;
    drawMaskedRun(i, j, masks);
    i = j;
  }
  // Leaves no clip behind for a caption or touch drawn on top afterwards.
  setClip(nullptr);
  if (!spareKept_ && sprites_.background) {  // only where scene changes are prepared ahead
    spareKept_ = true;
    sprites_.keepSpareForBackgrounds();
  }
  sprites_.endFrame();
  text_.endFrame();
}

}  // namespace featherlight
