#include "app/frontend/particles.h"

#include <algorithm>
#include <cmath>

namespace featherlight {

using platform::Color;
using platform::ParticleStyle;
using platform::Vec2;

namespace {
constexpr float kTau = 6.2831853f;

// A stable random number in [0, 1) for (seed, particle, channel): no state to step or store.
float rnd(uint64_t seed, uint64_t index, uint64_t channel) {
  uint64_t z = seed ^ (index * 0x9E3779B97F4A7C15ull) ^ (channel * 0xC2B2AE3D27D4EB4Full);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// One particle of a continuous style at age t of its life L.
bool continuous(const platform::ParticleEffect& fx, const Emission& em, uint64_t k, double te, float t, float L,
                Vec2 origin, Particle& p) {
  const auto r = [&](int ch) { return rnd(em.seed, k, static_cast<uint64_t>(ch)); };
  const float u = t / L;
  const float size = fx.size, speed = fx.speed;
  switch (fx.style) {
    case ParticleStyle::sparkle: {
      // Stars appear scattered around the emitter, swell, twinkle and fade out where they are.
      const float radius = std::max(size * 2.5f, speed * 0.5f) * std::sqrt(r(1));
      const float a = kTau * r(2);
      const float s = std::sin(3.14159265f * u);
      p.pos = {origin.x + radius * std::cos(a), origin.y + radius * std::sin(a) + 0.15f * speed * t};
      p.size = size * (0.5f + r(3)) * s * (0.8f + 0.2f * std::sin(t * 18 + kTau * r(4)));
      p.angle = 45 * r(5) + 60 * t;
      p.color.a *= s;
      return true;
    }
    case ParticleStyle::bubbles: {
      const float wobble = std::sin(t * (3 + 2 * r(2)) + kTau * r(3)) * size * 0.6f;
      p.pos = {origin.x + size * 4 * (r(1) - 0.5f) + wobble, origin.y + speed * (0.3f + 0.35f * r(4)) * t};
      p.size = size * (0.5f + 0.7f * r(5)) * (0.4f + 0.6f * std::min(1.0f, u / 0.25f));
      p.angle = 0;
      p.color.a *= 0.9f * (u > 0.85f ? (1 - u) / 0.15f : 1.0f);
      return true;
    }
    case ParticleStyle::steam: {
      const float drift = std::sin(t * 2 + kTau * r(2)) * size * 0.4f + (r(3) - 0.5f) * t * speed * 0.3f;
      p.pos = {origin.x + (r(1) - 0.5f) * size * 2 + drift, origin.y + speed * (0.25f + 0.2f * r(4)) * t};
      p.size = size * (0.8f + 0.4f * r(5)) * (1 + 2.5f * u);
      p.angle = 360 * r(6) + 20 * t;
      p.color.a *= 0.55f * (u < 0.2f ? u / 0.2f : (1 - u) / 0.8f);
      return true;
    }
    case ParticleStyle::trail: {
      // Left behind where the emitter was when it was emitted, sinking a little as it fades.
      const Vec2 at = em.emitterAt(te, origin);
      p.pos = {at.x + (r(1) - 0.5f) * size * 0.5f, at.y + (r(2) - 0.5f) * size * 0.5f - 0.15f * speed * t};
      p.size = size * (0.6f + 0.4f * r(3)) * (1 - 0.7f * u);
      p.angle = 360 * r(4);
      p.color.a *= 1 - u;
      return true;
    }
    case ParticleStyle::burst:
    case ParticleStyle::pop:
      break;
  }
  return false;
}
// A pop at age t of its life L: it springs up from nothing past its size and back within its
// first 0.35 s (less for a short life), stays, and fades out over the last 40 % of its life,
// turning `speed` degrees a second.
Particle popAt(const platform::ParticleEffect& fx, float t, float L, Vec2 origin, Color color) {
  const float grow = std::min(0.35f, 0.3f * L);
  const float x = std::min(1.0f, t / grow) - 1;
  constexpr float back = 1.70158f;  // about 10 % past its size at the top of the spring
  const float spring = 1 + (back + 1) * x * x * x + back * x * x;
  const float u = t / L, fade = std::clamp((1 - u) / 0.4f, 0.0f, 1.0f);
  Particle p;
  p.pos = origin;
  p.size = fx.size * spring;
  p.angle = fx.speed * t;
  p.color = color;
  p.color.a *= fade * fade * (3 - 2 * fade);
  return p;
}
}  // namespace

Vec2 Emission::emitterAt(double t, Vec2 now) const {
  if (path.empty()) return now;
  if (t <= path.front().first) return path.front().second;
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i].first < t) continue;
    const auto& [t0, p0] = path[i - 1];
    const auto& [t1, p1] = path[i];
    const float f = t1 > t0 ? static_cast<float>((t - t0) / (t1 - t0)) : 1.0f;
    return {p0.x + (p1.x - p0.x) * f, p0.y + (p1.y - p0.y) * f};
  }
  return path.back().second;
}

void simulateParticles(const platform::ParticleEffect& fx, const Emission& em, double now, Vec2 origin,
                       std::vector<Particle>& out) {
  const float lifeMax = std::max(0.01f, fx.lifetime);
  const double age0 = now - em.start;
  if (age0 < 0) return;
  const double endEmit = fx.loop ? em.stop : std::min(em.stop, em.start + std::max(0.0f, fx.duration));
  const size_t first = out.size();
  const auto life = [&](uint64_t k) { return lifeMax * (0.75f + 0.25f * rnd(em.seed, k, 8)); };

  if (fx.style == ParticleStyle::burst || fx.style == ParticleStyle::pop) {
    // A loop bursts again every `duration`; a single one bursts once at its start.
    const double period = std::max(0.1, static_cast<double>(fx.duration));
    const long long lastBurst = fx.loop ? static_cast<long long>(std::floor(age0 / period)) : 0;
    const long long firstBurst = std::max(0LL, static_cast<long long>(std::floor((age0 - lifeMax) / period)));
    const int count = std::clamp(fx.count, 0, kMaxParticlesPerEffect);
    for (long long n = firstBurst; n <= lastBurst; ++n) {
      const double tb = em.start + static_cast<double>(n) * period;
      if (n > 0 && tb >= endEmit) break;
      if (tb > em.stop) break;
      for (int i = 0; i < count; ++i) {
        const uint64_t k = static_cast<uint64_t>(n) * 100003u + static_cast<uint64_t>(i);
        const bool pop = fx.style == ParticleStyle::pop;
        const float L = pop ? lifeMax : life(k);  // a pop keeps its whole lifetime
        const float t = static_cast<float>(now - tb);
        if (t < 0 || t >= L) continue;
        const auto r = [&](int ch) { return rnd(em.seed, k, static_cast<uint64_t>(ch)); };
        if (pop) {
          out.push_back(popAt(fx, t, L, origin, mix(fx.color, fx.color2, r(7))));
          continue;
        }
        const float a = kTau * r(0), v = fx.speed * (0.35f + 0.65f * r(1));
        // Flung out fast, slowed by drag, then pulled down: a small firework.
        constexpr float drag = 1.2f;
        const float travel = v * (1 - std::exp(-drag * t)) / drag;
        const float fall = 0.5f * fx.speed * 0.8f * t * t;
        const float u = t / L;
        Particle p;
        p.color = mix(fx.color, fx.color2, r(7));
        p.pos = {origin.x + travel * std::cos(a), origin.y + travel * std::sin(a) - fall};
        p.size = fx.size * (0.6f + 0.8f * r(2)) * (1 - 0.4f * u);
        p.angle = 360 * r(3) + (r(4) - 0.5f) * 360 * t;
        p.color.a *= 1 - u * u;
        out.push_back(p);
      }
    }
  } else {
    const double rate = std::max(1, fx.count);
    const double emitUntil = std::min(now, endEmit);
    if (emitUntil < em.start) return;
    const long long kFirst = std::max(0LL, static_cast<long long>(std::floor((now - lifeMax - em.start) * rate)) - 1);
    const long long kLast = static_cast<long long>(std::ceil((emitUntil - em.start) * rate));
    for (long long k = std::max(kFirst, kLast - kMaxParticlesPerEffect); k <= kLast; ++k) {
      const uint64_t key = static_cast<uint64_t>(k);
      const double te = em.start + (static_cast<double>(k) + rnd(em.seed, key, 0)) / rate;
      if (te > now || te >= endEmit) continue;
      const float L = life(key);
      const float t = static_cast<float>(now - te);
      if (t >= L) continue;
      Particle p;
      p.color = mix(fx.color, fx.color2, rnd(em.seed, key, 7));
      if (continuous(fx, em, key, te, t, L, origin, p)) out.push_back(p);
    }
  }
  // Nothing invisible reaches the renderer.
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [](const Particle& p) { return p.size <= 0 || p.color.a <= 0.003f; }),
            out.end());
}

}  // namespace featherlight
