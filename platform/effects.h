#pragma once
// Particle effects: the engine keeps the play state and the look's settings; the front end
// draws the particles from them.
#include <string>

#include "platform/assets.h"
#include "platform/object.h"

namespace platform {

/// The look of an effect, chosen by name in scene files. A pop is one picture that springs up at
/// the emitter, stays and fades: a badge or a glow rather than a spray.
enum class ParticleStyle { burst, sparkle, bubbles, steam, trail, pop };

/// A particle effect. play() restarts it; it reports playing for `duration` seconds of game
/// time (looping ones until stop()). play() and stop() also play and stop every effect on the
/// object's descendants, so a whole celebration built of several effects starts from the one a
/// controller holds. It stops when its object goes inactive; with playOnAwake it plays each
/// time the object becomes active.
class ParticleEffect : public Component {
 public:
  const char* typeName() const override { return "ParticleEffect"; }
  ParticleStyle style = ParticleStyle::burst;
  Sprite sprite;            ///< particle picture (empty: a soft dot)
  Color color{1, 1, 1, 1};
  Color color2{1, 0.8f, 0.9f, 1};  ///< particles pick colours between color and color2
  int count = 24;           ///< particles per burst, or per second for continuous styles
  float duration = 1;       ///< seconds the effect emits
  float lifetime = 0.8f;    ///< seconds each particle lives
  float speed = 2;          ///< world units per second
  float size = 0.25f;       ///< world units
  bool loop = false;
  bool playOnAwake = false;
  int sortingOrder = 50;

  void play();  ///< restarts this one and every effect below its object
  void stop();  ///< stops this one and every effect below its object
  bool isPlaying() const;
  double startedAt() const { return startedAt_; }
  unsigned playCount() const { return playCount_; }

 protected:
  void becameActive() override;
  void becameInactive() override { playing_ = false; }

 private:
  void start();
  double startedAt_ = 0;
  bool playing_ = false;
  unsigned playCount_ = 0;
};

bool particleStyleFromName(const std::string& name, ParticleStyle& out);

}  // namespace platform
