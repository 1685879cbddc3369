#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The outline is kept in world space, so rotation, scale and parents' transforms are all baked
// into the vertices and the transforms passed to Box2D stay identity.
struct WorldShape {
  b2PolygonShape poly;
  b2CircleShape circle;
  bool isCircle = false;
  const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &poly; }
};

void toBox2D(const AreaShape& a, WorldShape& out) {
  out.isCircle = a.circle;
  if (a.circle) {
    out.circle.m_p.Set(a.centre.x, a.centre.y);
    out.circle.m_radius = a.radius;
    return;
  }
  // The corners go in as they are, not through b2PolygonShape::Set: Set welds corners closer
  // than half a centimetre (a tiny box would assert, or become a 2 x 2 box at the origin), and
  // its skin radius would let boxes a hair apart touch.
  b2Vec2 centroid(0, 0);
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 v(a.corners[i].x, a.corners[i].y);
    b2Vec2 edge(a.corners[(i + 1) % 4].x - v.x, a.corners[(i + 1) % 4].y - v.y);
    edge.Normalize();
    out.poly.m_vertices[i] = v;
    out.poly.m_normals[i].Set(edge.y, -edge.x);
    centroid += 0.25f * v;
  }
  out.poly.m_count = 4;
  out.poly.m_centroid = centroid;
  out.poly.m_radius = 0;
}

}  // namespace

bool prepareArea(const TriggerArea& area, AreaShape& out) {
  const Affine m = area.gameObject().localToWorld();
  if (auto* box = dynamic_cast<const BoxArea*>(&area)) {
    const float hx = box->size.x / 2, hy = box->size.y / 2;
    const Vec3 local[4] = {{box->offset.x - hx, box->offset.y - hy, 0}, {box->offset.x + hx, box->offset.y - hy, 0},
                           {box->offset.x + hx, box->offset.y + hy, 0}, {box->offset.x - hx, box->offset.y + hy, 0}};
    Vec2 v[4];
    for (int i = 0; i < 4; ++i) {
      const Vec3 w = m.apply(local[i]);
      v[i] = {w.x, w.y};
    }
    const float cross = (v[1].x - v[0].x) * (v[3].y - v[0].y) - (v[1].y - v[0].y) * (v[3].x - v[0].x);
    // A box flattened by a scale of 0 covers no area and cannot touch anything.
    if (std::fabs(cross) < 1e-12f) return false;
    if (cross < 0) std::swap(v[1], v[3]);  // mirrored scale: keep counter-clockwise order
    for (int i = 0; i < 4; ++i) {
      const Vec2 e = v[(i + 1) % 4] - v[i];
      if (std::hypot(e.x, e.y) < 1e-7f) return false;
    }
    out.circle = false;
    out.lo = out.hi = v[0];
    for (int i = 0; i < 4; ++i) {
      out.corners[i] = v[i];
      out.lo = {std::min(out.lo.x, v[i].x), std::min(out.lo.y, v[i].y)};
      out.hi = {std::max(out.hi.x, v[i].x), std::max(out.hi.y, v[i].y)};
    }
    return true;
  }
  auto* c = dynamic_cast<const CircleArea*>(&area);
  if (!c) return false;
  const Vec3 centre = m.apply({c->offset.x, c->offset.y, 0});
  const float sx = std::hypot(m.m00, m.m10), sy = std::hypot(m.m01, m.m11);
  const float r = c->radius * std::max(sx, sy);
  if (r <= 0) return false;
  out.circle = true;
  out.centre = {centre.x, centre.y};
  out.radius = r;
  out.lo = {centre.x - r, centre.y - r};
  out.hi = {centre.x + r, centre.y + r};
  return true;
}

bool shapesOverlap(const AreaShape& a, const AreaShape& b) {
  // Most pairs are far apart; their bounding boxes settle it without the distance solver.
  if (a.hi.x < b.lo.x || b.hi.x < a.lo.x || a.hi.y < b.lo.y || b.hi.y < a.lo.y) return false;
  WorldShape sa, sb;
  toBox2D(a, sa);
  toBox2D(b, sb);
  b2Transform id;
  id.SetIdentity();
  return b2TestOverlap(sa.shape(), 0, sb.shape(), 0, id, id);
}

bool areaContains(const TriggerArea& area, Vec3 p) {
  AreaShape a;
  if (!prepareArea(area, a)) return false;
  WorldShape s;
  toBox2D(a, s);
  b2Transform id;
  id.SetIdentity();
  return s.shape()->TestPoint(id, b2Vec2(p.x, p.y));
}

bool areasOverlap(const TriggerArea& a, const TriggerArea& b) {
  AreaShape sa, sb;
  return prepareArea(a, sa) && prepareArea(b, sb) && shapesOverlap(sa, sb);
}

}  // namespace platform
