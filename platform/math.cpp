#include "platform/math.h"

namespace platform {

Quat Quat::fromEuler(Vec3 d) {
  const float cx = std::cos(d.x * kDegToRad / 2), sx = std::sin(d.x * kDegToRad / 2);
  const float cy = std::cos(d.y * kDegToRad / 2), sy = std::sin(d.y * kDegToRad / 2);
  const float cz = std::cos(d.z * kDegToRad / 2), sz = std::sin(d.z * kDegToRad / 2);
  // Rotation order z, x, y (q = qy * qx * qz), the usual order for a y-up game world.
  Quat q;
  q.w = cy * cx * cz + sy * sx * sz;
  q.x = cy * sx * cz + sy * cx * sz;
  q.y = sy * cx * cz - cy * sx * sz;
  q.z = cy * cx * sz - sy * sx * cz;
  return q;
}

Vec3 Quat::toEuler() const {
  const float sinx = 2 * (w * x - y * z);
  Vec3 e;
  if (std::fabs(sinx) >= 0.9999f) {  // gimbal lock: fold z into y
    e.x = std::copysign(90.0f, sinx);
    e.y = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) / kDegToRad;
    e.z = 0;
  } else {
    e.x = std::asin(sinx) / kDegToRad;
    e.y = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) / kDegToRad;
    e.z = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) / kDegToRad;
  }
  return {wrapDegrees(e.x), wrapDegrees(e.y), wrapDegrees(e.z)};
}

}  // namespace platform
