#pragma once
// Sound sources. The engine keeps the play state; the front end plays the clip while it holds.
#include "platform/assets.h"
#include "platform/object.h"

namespace platform {

/// Plays one clip. It reports playing for the clip's length after play() (looping ones until
/// stop()), measured in unscaled time, since sound does not slow down with the game. A source
/// stops when its object goes inactive; with playOnAwake it plays each time the object becomes
/// active.
class SoundSource : public Component {
 public:
  const char* typeName() const override { return "SoundSource"; }
  SoundClip clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;  ///< plays whenever its object becomes active (the music object)

  void play();
  void stop();
  bool isPlaying() const;
  /// Counts plays; the front end starts the clip again whenever this changes.
  unsigned playCount() const { return playCount_; }

 protected:
  void becameActive() override { if (playOnAwake) play(); }
  void becameInactive() override { stop(); }

 private:
  double startedAt_ = 0;
  bool playing_ = false;
  unsigned playCount_ = 0;
};

}  // namespace platform
