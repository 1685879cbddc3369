#pragma once
// Particles of a ParticleEffect, computed from its play state rather than stepped: a particle's
// place at a moment follows from its emission time and a random seed, so a screenshot after N
// seconds shows the same particles as a window that ran the whole time. Only a trail keeps a
// little history: where the emitter was.
#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "platform/effects.h"
#include "platform/math.h"

namespace featherlight {

/// One drawn particle, in world units.
struct Particle {
  platform::Vec2 pos;
  float size = 0;   ///< width and height
  float angle = 0;  ///< degrees, counter-clockwise
  platform::Color color;
};

/// What the front end remembers of one effect between frames.
struct Emission {
  double start = std::numeric_limits<double>::infinity();  ///< game time of the (re)start; never: infinity
  double stop = std::numeric_limits<double>::infinity();   ///< game time emission was stopped
  uint64_t seed = 0;                                       ///< new for every restart
  bool running = false;
  std::deque<std::pair<double, platform::Vec2>> path;  ///< (time, emitter position), oldest first
  /// Where the emitter was at time t (its latest place when nothing older is known).
  platform::Vec2 emitterAt(double t, platform::Vec2 now) const;
};

/// The particles alive at game time `now` for an effect emitting from `origin`.
void simulateParticles(const platform::ParticleEffect& fx, const Emission& em, double now, platform::Vec2 origin,
                       std::vector<Particle>& out);

/// Most particles one effect draws at once, whatever its rate says.
inline constexpr int kMaxParticlesPerEffect = 1500;

}  // namespace featherlight
