#pragma once
// Small value types shared by the whole engine: vectors, colours and a quaternion.
#include <cmath>

namespace platform {

/// A 2D vector in world units or pixels, depending on the caller.
struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

/// A 3D vector: positions in world units, scales as factors, Euler angles in degrees.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Linear interpolation between two vectors; t is not clamped.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// An RGBA colour, each channel in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color a, Color b) = default;
};

/// A unit quaternion (x, y, z, w), built from Euler angles applied z, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat fromEuler(Vec3 degrees);
  Vec3 toEuler() const;  ///< angles in degrees, each in [0, 360)
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

/// Wraps an angle in degrees into [0, 360).
inline float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a;
}

}  // namespace platform
