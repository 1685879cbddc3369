#pragma once
// Keyframed animation clips and the two components that play them: Animation (clips by name)
// and Animator (named states mapped to clips, with an enabled flag). Clips advance in game time.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"

namespace platform {

/// One animated property of the object or of a named descendant ("" is the object itself).
struct AnimTrack {
  enum class Property { position, rotation, scale, alpha, sprite };
  std::string target;  ///< child path from the animated object, "" for itself
  Property property = Property::position;
  struct Key {
    float time = 0;
    Vec3 value;     ///< position, scale, Euler rotation, or (alpha, 0, 0)
    Sprite sprite;  ///< for sprite tracks
  };
  std::vector<Key> keys;  ///< sorted by time
};

/// A clip: tracks, a length in seconds and whether it loops.
struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  /// Writes the clip's values at time t (seconds) onto root and its descendants.
  void apply(GameObject& root, float t) const;
};

/// Plays clips by name. The clip named by `playAutomatically` starts each time the object becomes
/// active.
class Animation : public Component {
 public:
  const char* typeName() const override { return "Animation"; }
  std::vector<AnimClip> clips;
  std::string playAutomatically;

  /// Starts the named clip from its beginning; faults when there is no such clip.
  void play(const std::string& clip);
  void stop();
  bool isPlaying() const;
  bool isPlaying(const std::string& clip) const;
  const AnimClip* clip(const std::string& name) const;
  const std::string& current() const { return current_; }
  /// Engine use: moves the playing clip on by dt seconds of game time.
  void advance(float dt);

 protected:
  void becameActive() override {
    if (!playAutomatically.empty() && clip(playAutomatically)) play(playAutomatically);
  }

 private:
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
};

/// Named states, each playing one clip (or none). enabled() pauses it. The state named
/// `defaultState` is entered each time the object becomes active.
class Animator : public Component {
 public:
  const char* typeName() const override { return "Animator"; }
  std::map<std::string, std::string> states;  ///< state name → clip name ("" = still)
  std::vector<AnimClip> clips;
  std::string defaultState;

  /// Enters the state from its start; faults when there is no such state.
  void play(const std::string& state);
  const std::string& state() const { return state_; }
  float stateTime() const { return time_; }
  void advance(float dt);

 protected:
  void becameActive() override {
    if (!defaultState.empty() && states.count(defaultState)) play(defaultState);
  }

 private:
  std::string state_;
  float time_ = 0;
};

}  // namespace platform
