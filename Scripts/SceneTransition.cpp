#include "Scripts/SceneTransition.h"

#include "platform/engine.h"
#include "platform/tween.h"

void SceneTransition::describe(platform::ClassBuilder<SceneTransition>& c) {
  c.field("cover", &SceneTransition::cover)
      .field("coverTime", &SceneTransition::coverTime)
      .field("startDelay", &SceneTransition::startDelay)
      .field("uncoverTime", &SceneTransition::uncoverTime)
      .field("removeAfter", &SceneTransition::removeAfter)
      .op("LoadLevel", &SceneTransition::LoadLevel);
}

void SceneTransition::LoadLevel(std::string sceneName) {
  if (running) return;  // a second tap while covering changes nothing
  running = true;
  startSequence("run", run(std::move(sceneName)));
}

platform::Sequence SceneTransition::run(std::string sceneName) {
  gameObject().dontDestroyOnLoad();
  cover->setActive(true);
  platform::TweenSetup fade;
  fade.time = 0;
  tweens().fadeTo(*cover, 0, fade);
  fade.time = coverTime;
  tweens().fadeTo(*cover, 1, fade);
  co_await platform::wait(startDelay);
  scenes().load(sceneName);
  // The switch happens at the end of this frame; a name that does not load leaves us where we
  // were, and the cover lifts all the same.
  co_await platform::nextFrame();
  fade.time = uncoverTime;
  tweens().fadeTo(*cover, 0, fade);
  co_await platform::wait(std::max(removeAfter, uncoverTime));
  gameObject().destroy();
}
