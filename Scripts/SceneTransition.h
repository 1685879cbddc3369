#pragma once
// The scene-transition effect scenes may bind to their buttons: LoadLevel(name) fades a cover
// over the screen, loads the scene after a short delay, survives that one load, fades the cover
// away in the new scene and removes itself. The game's own code never starts it.
#include "platform/registry.h"

class SceneTransition : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> cover;  ///< full-screen picture, faded in and out
  float coverTime = 0.3f;    ///< seconds to cover the screen
  float startDelay = 0.35f;  ///< seconds from the press to the load
  float uncoverTime = 0.45f; ///< seconds to uncover in the next scene
  float removeAfter = 0.6f;  ///< seconds after the load before it removes itself

  void LoadLevel(std::string sceneName);
  bool busy() const { return running; }

  static void describe(platform::ClassBuilder<SceneTransition>& c);

 private:
  platform::Sequence run(std::string sceneName);
  bool running = false;
};
