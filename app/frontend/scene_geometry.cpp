// Shapes handed to SDL: textured quads through any affine map, convex polygons (cut to the
// target and split small on the software renderer, whose triangle filler fails on big ones),
// and the scroll views' clip rectangles.
#include <algorithm>
#include <cmath>

#include "app/frontend/scene_renderer.h"

namespace featherlight {

using platform::Affine;

void SceneRenderer::setClip(const DrawItem* it) {
  const bool want = it && it->clipped;
  if (!want && !clipOn_) return;
  if (want && clipOn_ && it->clip.x == clip_.x && it->clip.y == clip_.y && it->clip.w == clip_.w &&
      it->clip.h == clip_.h)
    return;
  if (want) {
    const SDL_Rect rc{it->clip.x, it->clip.y, std::max(0, it->clip.w), std::max(0, it->clip.h)};
    SDL_RenderSetClipRect(r_, &rc);
    clip_ = it->clip;
  } else {
    SDL_RenderSetClipRect(r_, nullptr);
  }
  clipOn_ = want;
}

void SceneRenderer::quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
                         float u1, float v1, SDL_Color c) {
  // A picture without a transparent pixel, drawn at full alpha, needs no blending.
  if (tex && sprites_.opaque(tex)) SDL_SetTextureBlendMode(tex, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (software_ && m.m01 == 0 && m.m10 == 0 && quadFast(tex, m, x0, y0, x1, y1, u0, v0, u1, v1, c)) return;
  const auto at = [&](float x, float y, float u, float v) {
    const auto p = m.apply({x, y, 0});
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
  };
  // Local y points up and texture v down: the top edge (y1) takes v0.
  const SDL_Vertex v[4] = {at(x0, y1, u0, v0), at(x1, y1, u1, v0), at(x1, y0, u1, v1), at(x0, y0, u0, v1)};
  verts_.clear();
  indices_.clear();
  addPolygon(v, 4);
  flushPolygons(tex);
}

namespace {
// One edge of Sutherland–Hodgman against an axis-aligned line: keeps the side where
// inside(vertex) holds, cutting edges that cross it with position, colour and texture blended.
template <class Inside, class Cut>
void clipEdge(std::vector<SDL_Vertex>& poly, Inside inside, Cut cutAt) {
  std::vector<SDL_Vertex> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex& a = poly[i];
    const SDL_Vertex& b = poly[(i + 1) % poly.size()];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      const float t = cutAt(a, b);
      const auto mixc = [&](Uint8 p, Uint8 q) { return static_cast<Uint8>(std::lround(p + (q - p) * t)); };
      out.push_back(
          {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
           {mixc(a.color.r, b.color.r), mixc(a.color.g, b.color.g), mixc(a.color.b, b.color.b),
            mixc(a.color.a, b.color.a)},
           {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}});
    }
  }
  poly.swap(out);
}
}  // namespace

void SceneRenderer::addPolygon(const SDL_Vertex* v, int n) {
  const float w = static_cast<float>(list_.width), h = static_cast<float>(list_.height);
  bool inside = true;
  for (int i = 0; i < n && inside; ++i)
    inside = v[i].position.x >= 0 && v[i].position.x <= w && v[i].position.y >= 0 && v[i].position.y <= h;
  const auto fan = [&](const SDL_Vertex* p, int count) {
    const int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), p, p + count);
    for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  };
  // SDL's software triangle filler (2.26) misdraws, and can crash on, big triangles: there every
  // shape is cut to the target first, and flushPolygons splits what is still big. The GPU clips
  // by itself.
  if (!software_ || inside) {
    fan(v, n);
    return;
  }
  clipPoly_.assign(v, v + n);
  const auto cutX = [](float edge) {
    return [edge](const SDL_Vertex& a, const SDL_Vertex& b) {
      return (edge - a.position.x) / (b.position.x - a.position.x);
    };
  };
  const auto cutY = [](float edge) {
    return [edge](const SDL_Vertex& a, const SDL_Vertex& b) {
      return (edge - a.position.y) / (b.position.y - a.position.y);
    };
  };
  clipEdge(
      clipPoly_, [](const SDL_Vertex& p) { return p.position.x >= 0; }, cutX(0));
  clipEdge(
      clipPoly_, [w](const SDL_Vertex& p) { return p.position.x <= w; }, cutX(w));
  clipEdge(
      clipPoly_, [](const SDL_Vertex& p) { return p.position.y >= 0; }, cutY(0));
  clipEdge(
      clipPoly_, [h](const SDL_Vertex& p) { return p.position.y <= h; }, cutY(h));
  if (clipPoly_.size() >= 3) fan(clipPoly_.data(), static_cast<int>(clipPoly_.size()));
}

namespace {
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  const auto half = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
  return {
      {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
      {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b), half(a.color.a, b.color.a)},
      {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Splits a triangle in four until its area is below `limit` square pixels.
void subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double limit,
               std::vector<SDL_Vertex>& out, int depth = 0) {
  const double area = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
                      2;
  if (area <= limit || depth >= 8) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
  subdivide(a, ab, ca, limit, out, depth + 1);
  subdivide(ab, b, bc, limit, out, depth + 1);
  subdivide(ca, bc, c, limit, out, depth + 1);
  subdivide(ab, bc, ca, limit, out, depth + 1);
}
}  // namespace

void SceneRenderer::flushPolygons(SDL_Texture* tex) {
  if (software_ && tex && !indices_.empty()) {
    // The same filler overflows its fixed-point arithmetic once a triangle's pixel area times
    // the texture's size passes about 2^28 (a turned background does), and reads outside the
    // texture. Smaller triangles keep it well inside.
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const double limit = static_cast<double>(1 << 26) / std::max(1, std::max(tw, th));
    clipPoly_.clear();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
      subdivide(verts_[static_cast<size_t>(indices_[i])], verts_[static_cast<size_t>(indices_[i + 1])],
                verts_[static_cast<size_t>(indices_[i + 2])], limit, clipPoly_);
    SDL_RenderGeometry(r_, tex, clipPoly_.data(), static_cast<int>(clipPoly_.size()), nullptr, 0);
  } else if (!indices_.empty()) {
    SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  verts_.clear();
  indices_.clear();
}

// The software renderer fills triangles pixel by pixel; an unturned picture goes much faster
// through its scaling blitter.
bool SceneRenderer::quadFast(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, float u0,
                             float v0, float u1, float v1, SDL_Color c) {
  const auto a = m.apply({x0, y1, 0}), b = m.apply({x1, y0, 0});
  // A mirrored one takes the triangle path: SDL's flipping blit is the rotating one, no faster.
  if ((a.x > b.x) != (u0 > u1) || (a.y > b.y) != (v0 > v1)) return false;
  const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  if (dst.w < 0.5f || dst.h < 0.5f) return true;
  if (!tex) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r_, &dst);
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const float su0 = std::min(u0, u1) * static_cast<float>(tw), su1 = std::max(u0, u1) * static_cast<float>(tw);
  const float sv0 = std::min(v0, v1) * static_cast<float>(th), sv1 = std::max(v0, v1) * static_cast<float>(th);
  const SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                     std::max(1, static_cast<int>(std::lround(su1 - su0))),
                     std::max(1, static_cast<int>(std::lround(sv1 - sv0)))};
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyF(r_, tex, &src, &dst);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

}  // namespace featherlight
