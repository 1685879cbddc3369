#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Builds the area as a Box2D shape in world space, so rotation, scale and parents' transforms
// are all baked into the vertices and the transforms passed to Box2D stay identity.
struct WorldShape {
  b2PolygonShape poly;
  b2CircleShape circle;
  bool isCircle = false;
  const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &poly; }
};

bool build(const TriggerArea& area, WorldShape& out) {
  const Affine m = area.gameObject().localToWorld();
  if (auto* box = dynamic_cast<const BoxArea*>(&area)) {
    const float hx = box->size.x / 2, hy = box->size.y / 2;
    const Vec3 local[4] = {{box->offset.x - hx, box->offset.y - hy, 0}, {box->offset.x + hx, box->offset.y - hy, 0},
                           {box->offset.x + hx, box->offset.y + hy, 0}, {box->offset.x - hx, box->offset.y + hy, 0}};
    b2Vec2 v[4];
    for (int i = 0; i < 4; ++i) {
      const Vec3 w = m.apply(local[i]);
      v[i].Set(w.x, w.y);
    }
    // The corners go in as they are, not through b2PolygonShape::Set: Set welds corners closer
    // than half a centimetre (a tiny box would assert, or become a 2 x 2 box at the origin), and
    // its skin radius would let boxes a hair apart touch.
    const float cross = (v[1].x - v[0].x) * (v[3].y - v[0].y) - (v[1].y - v[0].y) * (v[3].x - v[0].x);
    // A box flattened by a scale of 0 covers no area and cannot touch anything.
    if (std::fabs(cross) < 1e-12f) return false;
    if (cross < 0) std::swap(v[1], v[3]);  // mirrored scale: keep counter-clockwise order
    b2Vec2 centroid(0, 0);
    for (int i = 0; i < 4; ++i) {
      b2Vec2 edge = v[(i + 1) % 4] - v[i];
      if (edge.Length() < 1e-7f) return false;
      edge.Normalize();
      out.poly.m_vertices[i] = v[i];
      out.poly.m_normals[i].Set(edge.y, -edge.x);
      centroid += 0.25f * v[i];
    }
    out.poly.m_count = 4;
    out.poly.m_centroid = centroid;
    out.poly.m_radius = 0;
    out.isCircle = false;
    return true;
  }
  auto* c = dynamic_cast<const CircleArea*>(&area);
  if (!c) return false;
  const Vec3 centre = m.apply({c->offset.x, c->offset.y, 0});
  const float sx = std::hypot(m.m00, m.m10), sy = std::hypot(m.m01, m.m11);
  const float r = c->radius * std::max(sx, sy);
  if (r <= 0) return false;
  out.circle.m_p.Set(centre.x, centre.y);
  out.circle.m_radius = r;
  out.isCircle = true;
  return true;
}

}  // namespace

bool areaContains(const TriggerArea& area, Vec3 p) {
  WorldShape s;
  if (!build(area, s)) return false;
  b2Transform id;
  id.SetIdentity();
  return s.shape()->TestPoint(id, b2Vec2(p.x, p.y));
}

bool areasOverlap(const TriggerArea& a, const TriggerArea& b) {
  WorldShape sa, sb;
  if (!build(a, sa) || !build(b, sb)) return false;
  b2Transform id;
  id.SetIdentity();
  // Most pairs are far apart; their bounding boxes settle it without the distance solver.
  b2AABB ba, bb;
  sa.shape()->ComputeAABB(&ba, id, 0);
  sb.shape()->ComputeAABB(&bb, id, 0);
  if (!b2TestOverlap(ba, bb)) return false;
  return b2TestOverlap(sa.shape(), 0, sb.shape(), 0, id, id);
}

}  // namespace platform
