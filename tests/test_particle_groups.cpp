// Particle effects built of several: playing or stopping an effect does the same to every effect
// below its object (a level's whole celebration starts from the one its controller holds), and
// the pop style, one picture that springs up, stays and fades.
#include <cmath>
#include <vector>

#include "game_fixture.h"
#include "platform/effects.h"

#ifdef FEATHERLIGHT_HAS_FRONTEND
#include "app/frontend/particles.h"
#endif

using platform::GameObject;
using platform::ParticleEffect;

using ParticleGroups = GameTest;

TEST_F(ParticleGroups, PlayingAnEffectPlaysEveryEffectBelowItAndNothingElse) {
  GameObject& root = make("Celebration");
  auto& burst = root.addComponent<ParticleEffect>();
  GameObject& badge = make("Badge", &root);
  auto& pop = badge.addComponent<ParticleEffect>();
  auto& glow = badge.addComponent<ParticleEffect>();  // two on one object: each plays once
  GameObject& deep = make("Twinkles", &make("Group", &root));
  auto& twinkles = deep.addComponent<ParticleEffect>();
  auto& beside = make("Beside").addComponent<ParticleEffect>();

  run(0.5);
  burst.play();
  for (ParticleEffect* fx : {&burst, &pop, &glow, &twinkles}) {
    EXPECT_TRUE(fx->isPlaying()) << fx->gameObject().path();
    EXPECT_EQ(fx->playCount(), 1u) << fx->gameObject().path();
    EXPECT_DOUBLE_EQ(fx->startedAt(), engine().time()) << fx->gameObject().path();
  }
  EXPECT_FALSE(beside.isPlaying());

  // A child played on its own leaves its parent and siblings alone.
  run(0.2);
  pop.play();
  EXPECT_EQ(pop.playCount(), 2u);
  EXPECT_EQ(burst.playCount(), 1u);
  EXPECT_EQ(twinkles.playCount(), 1u);

  // Played again later, the whole group restarts; stopped, the whole group stops.
  burst.play();
  EXPECT_EQ(twinkles.playCount(), 2u);
  EXPECT_DOUBLE_EQ(twinkles.startedAt(), engine().time());
  burst.stop();
  for (ParticleEffect* fx : {&burst, &pop, &glow, &twinkles}) EXPECT_FALSE(fx->isPlaying());
}

// A group that turns on plays each of its effects once, whether the effects below play on
// their own (playOnAwake) or only through the root's.
TEST_F(ParticleGroups, AGroupTurningOnStartsEachOfItsEffectsOnce) {
  GameObject& root = make("Celebration");
  root.setActive(false);
  auto& burst = root.addComponent<ParticleEffect>();
  burst.playOnAwake = true;
  auto& eager = make("Eager", &root).addComponent<ParticleEffect>();
  eager.playOnAwake = true;
  auto& led = make("Led", &root).addComponent<ParticleEffect>();
  root.setActive(true);
  EXPECT_EQ(burst.playCount(), 1u);
  EXPECT_EQ(eager.playCount(), 1u);
  EXPECT_EQ(led.playCount(), 1u);
  EXPECT_TRUE(led.isPlaying());
}

#ifdef FEATHERLIGHT_HAS_FRONTEND
// A pop stays at its emitter: it springs up from nothing past its size and settles within
// 0.35 s, stays as large, turning `speed` degrees a second, and fades over its last 40 %.
TEST(ParticlePop, SpringsUpStaysAndFadesWhereItWasEmitted) {
  ParticleEffect fx;
  fx.style = platform::ParticleStyle::pop;
  fx.count = 1;
  fx.size = 4;
  fx.speed = 30;
  fx.lifetime = 3;
  fx.duration = 0.5f;
  featherlight::Emission em;
  em.start = 10;
  em.seed = 3;
  const auto at = [&](double t) {
    std::vector<featherlight::Particle> out;
    featherlight::simulateParticles(fx, em, 10 + t, {1, 2}, out);
    return out;
  };
  const struct {
    double t;
    float minSize, maxSize, minAlpha, maxAlpha;
  } moments[] = {
      {0.02, 0.0f, 1.5f, 0.99f, 1.0f},  // just sprung: small
      {0.2, 4.1f, 4.6f, 0.99f, 1.0f},   // past its size at the top of the spring
      {0.5, 4.0f, 4.0f, 0.99f, 1.0f},   // settled
      {1.7, 4.0f, 4.0f, 0.99f, 1.0f},   // still there, whole, until 60 % of its life
      {2.4, 4.0f, 4.0f, 0.3f, 0.7f},    // halfway through its fade
      {2.95, 4.0f, 4.0f, 0.0f, 0.02f},  // all but gone
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.t);
    const auto out = at(m.t);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pos, (platform::Vec2{1, 2}));
    EXPECT_GE(out[0].size, m.minSize - 1e-4f);
    EXPECT_LE(out[0].size, m.maxSize + 1e-4f);
    EXPECT_GE(out[0].color.a, m.minAlpha);
    EXPECT_LE(out[0].color.a, m.maxAlpha);
    EXPECT_NEAR(out[0].angle, 30 * m.t, 1e-3);
  }
  EXPECT_TRUE(at(3.01).empty());
  EXPECT_TRUE(at(-0.01).empty());

  // A short-lived pop springs within its first 30 %; a looping one pops again every duration.
  fx.lifetime = 0.5f;
  EXPECT_NEAR(at(0.15)[0].size, 4, 1e-4);
  fx.lifetime = 3;
  fx.loop = true;
  EXPECT_EQ(at(1.2).size(), 3u);
}
#endif
