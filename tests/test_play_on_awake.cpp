// What plays by itself: sounds, effects and clips marked to start whenever their object turns on.
#include "game_fixture.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/effects.h"

using PlayOnAwake = GameTest;

TEST_F(PlayOnAwake, SoundsAndEffectsPlayWhileTheirObjectIsActive) {
  auto& music = make("Music");
  // Turned off before the components are added, so clip, loop and playOnAwake are all set by the
  // time the object first turns on.
  music.setActive(false);
  auto& src = music.addComponent<platform::SoundSource>();
  src.clip = {"music", 29};
  src.loop = true;
  src.playOnAwake = true;
  auto& fx = music.addComponent<platform::ParticleEffect>();
  fx.loop = true;
  fx.playOnAwake = true;
  EXPECT_FALSE(src.isPlaying());
  music.setActive(true);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(fx.isPlaying());
  music.setActive(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FALSE(fx.isPlaying());
  music.setActive(true);
  // Two activations give a count of 2: turning back on starts a new play, and turning off adds
  // none.
  EXPECT_EQ(src.playCount(), 2u);
  EXPECT_EQ(fx.playCount(), 2u);
}

TEST_F(PlayOnAwake, AParentTurningOnStartsItsChildrensSoundsButNotOthers) {
  auto& panel = make("Panel");
  auto& child = make("Music", &panel);
  auto& src = child.addComponent<platform::SoundSource>();
  src.playOnAwake = true;
  src.loop = true;
  // Keeps the default playOnAwake, as the control: it sees the same panel switch as its sibling
  // and must stay silent.
  auto& quiet = make("Click", &panel).addComponent<platform::SoundSource>();
  // The panel was on while the flags were being set, so it goes off and on again; the child's own
  // active flag is never touched.
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(PlayOnAwake, AnimatorsEnterTheirDefaultStateAndAnimationsPlayTheirClip) {
  auto& hand = make("Hand");
  hand.setActive(false);
  auto& anim = hand.addComponent<platform::Animation>();
  platform::AnimClip point;
  point.name = "point";
  point.length = 1;
  point.loop = true;
  point.tracks.push_back({"", platform::AnimTrack::Property::position, {{0, {0, 0, 0}, {}}, {1, {2, 0, 0}, {}}}});
  anim.clips.push_back(point);
  anim.playAutomatically = "point";
  auto& animator = hand.addComponent<platform::Animator>();
  animator.clips.push_back(point);
  animator.states = {{"idle", ""}, {"pointing", "point"}};
  animator.defaultState = "idle";
  EXPECT_FALSE(anim.isPlaying());
  hand.setActive(true);
  EXPECT_TRUE(anim.isPlaying("point"));
  EXPECT_EQ(animator.state(), "idle");
  run(0.5, 0.01f);
  // The keys take x from 0 at time 0 to 2 at time 1, so 0.5 gives 1. The tolerance of 0.03 is one
  // and a half steps of 0.01, each moving 0.02.
  EXPECT_NEAR(hand.localPosition().x, 1, 0.03f);  // the clip moves it in game time
}
