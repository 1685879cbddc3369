// Particle effects on screen: the play state each effect is in (kept from frame to frame) and
// its particles drawn as one batch of quads.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/frontend/render_common.h"
#include "app/frontend/scene_renderer.h"
#include "platform/effects.h"

namespace featherlight {

using platform::Affine;
using platform::Vec2;

// Follows the emission of particle effects from frame to frame and turns it into quads when an
// effect's turn in the draw list comes. observe() records starts, stops and trail points in
// effects_, keyed by component; drawParticles() looks its entry up there, lets simulateParticles()
// fill particles_ for the engine's present time and queues a quad for each particle. An effect
// without an entry draws nothing, so observe() has to run first, and draw() calls it when it has
// not yet run for the frame. dotTexture() makes the built-in pictures on first use and keeps them.
void SceneRenderer::observe(const platform::Engine& engine) {
  observedFrame_ = engine.frameCount();
  const long long round = ++observeRound_;
  const double now = engine.time();
  engine.forEachObject([&](platform::GameObject& o) {
    for (auto& c : o.components()) {
      auto* fx = dynamic_cast<const platform::ParticleEffect*>(c.get());
      if (!fx) continue;
      const bool active = !fx->removed() && fx->enabled() && o.activeInHierarchy() && !o.destroyRequested();
      auto [it, fresh] = effects_.try_emplace(componentKey(*fx));
      EffectState& s = it->second;
      Emission& em = s.emission;
      const auto restart = [&](double at) {
        em.start = at;
        em.stop = std::numeric_limits<double>::infinity();
        // The round is mixed in as well as the play count, so restarts of one effect get different
        // seeds, while a single play keeps its seed from frame to frame.
        em.seed = (componentKey(*fx) * 0x2545F4914F6CDD1Dull) ^ (static_cast<uint64_t>(fx->playCount()) << 20) ^
                  static_cast<uint64_t>(round);
        em.running = true;
        em.path.clear();
      };
      const bool enginePlaying = fx->isPlaying();
      // An effect first seen while already playing starts at its own start time, not now, so it
      // shows at its true age.
      if (fresh) {
        s.playCount = fx->playCount();
        if (enginePlaying) restart(fx->startedAt());
      } else if (fx->playCount() != s.playCount) {
        // Every play, including the engine's play-on-awake when the object turns on.
        s.playCount = fx->playCount();
        restart(fx->startedAt());
      }
      // Compares with the last round's enginePlaying, so this must come before that field is
      // updated below. A restart on an inactive object is ended here in the same pass.
      if (em.running && (!active || (s.enginePlaying && !enginePlaying))) {
        em.stop = std::min(em.stop, now);  // no more emission; what is out finishes its life
        em.running = false;
      }
      s.wasActive = active;
      s.enginePlaying = enginePlaying;
      s.seen = round;
      // Points are at least 1/120 s apart, so at 480 frames a second about every fourth frame adds
      // one. The oldest goes only once its successor is also past the lifetime plus 0.1 s, which
      // leaves a point from before the oldest moment still needed.
      if (active && fx->style == platform::ParticleStyle::trail) {
        const auto p = o.position();
        if (em.path.empty() || now - em.path.back().first >= 1.0 / 120) em.path.push_back({now, {p.x, p.y}});
        while (em.path.size() > 2 && em.path[1].first < now - fx->lifetime - 0.1) em.path.pop_front();
      }
    }
  });
  // Entries this round did not touch belong to effects that no longer exist.
  std::erase_if(effects_, [&](auto& kv) { return kv.second.seen != round; });
}

SDL_Texture* SceneRenderer::dotTexture(bool star) {
  // A reference to the member, so the texture made below is kept; after a failure it stays null
  // and the next call tries again.
  SDL_Texture*& t = star ? star_ : dot_;
  if (t) return t;
  constexpr int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives 0.5 / 32 - 1 = -0.984, column 63 gives
      // 0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / (n / 2) - 1, dy = (static_cast<float>(y) + 0.5f) / (n / 2) - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a;
      if (star) {
        // Four thin rays and a small glow: a twinkle rather than a dot.
        const float ray = std::max(0.0f, 1 - std::fabs(dx) * 9) * std::max(0.0f, 1 - std::fabs(dy)) +
                          std::max(0.0f, 1 - std::fabs(dy) * 9) * std::max(0.0f, 1 - std::fabs(dx));
        a = std::min(1.0f, ray + std::max(0.0f, 1 - d * 2.2f));
      } else {
        a = std::clamp(1 - d, 0.0f, 1.0f);
        a = a * a * (3 - 2 * a);  // soft edge
      }
      // The pitch is in bytes, hence the division by 4. Colour is white throughout and only alpha
      // carries the shape, so the vertex colour sets the tint.
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          (static_cast<Uint32>(std::lround(a * 255)) << 24) | 0xFFFFFFu;
    }
  t = SDL_CreateTextureFromSurface(r_, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

void SceneRenderer::drawParticles(const DrawItem& it) {
  const auto* fx = static_cast<const platform::ParticleEffect*>(it.component);
  auto found = effects_.find(componentKey(*fx));
  if (found == effects_.end()) return;
  const auto pos = it.object->position();
  particles_.clear();
  simulateParticles(*fx, found->second.emission, it.object->engine().time(), {pos.x, pos.y}, particles_);
  if (particles_.empty()) return;
  SDL_Texture* tex = nullptr;
  if (!fx->sprite.empty()) {
    const Vec2 art = fx->sprite.size;
    const float artPx = std::max(art.x, art.y) * kArtPixelsPerUnit;
    tex = sprites_.get(fx->sprite.name, stepFor(fx->size * list_.pixelsPerUnit, artPx));
  }
  // Also the fallback when the effect names a sprite but the cache returns no texture for it.
  if (!tex) tex = dotTexture(fx->style == platform::ParticleStyle::sparkle);
  verts_.clear();
  indices_.clear();
  const Affine& w = list_.worldToScreen;
  for (const Particle& p : particles_) {
    const auto c = w.apply({p.pos.x, p.pos.y, 0});
    // Half the side in pixels. cs and sn already include it: at angle 0 they are h and 0, and the
    // first corner lies h left of and h above the centre.
    const float h = p.size * list_.pixelsPerUnit / 2;
    // Screen y runs down, so a counter-clockwise world angle turns the other way here.
    const float a = -p.angle * platform::kDegToRad, cs = std::cos(a) * h, sn = std::sin(a) * h;
    const SDL_Color col = tint(p.color, it.alpha);
    const SDL_Vertex q[4] = {{{c.x - cs + sn, c.y - sn - cs}, col, {0, 0}},
                             {{c.x + cs + sn, c.y + sn - cs}, col, {1, 0}},
                             {{c.x + cs - sn, c.y + sn + cs}, col, {1, 1}},
                             {{c.x - cs - sn, c.y - sn + cs}, col, {0, 1}}};
    addPolygon(q, 4);
  }
  flushPolygons(tex);
  stats_.particles += static_cast<int>(particles_.size());
  ++stats_.items;
}

}  // namespace featherlight
