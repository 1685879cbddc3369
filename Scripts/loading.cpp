/*
 * Runs two sequences side by side: one starts the background load and waits for it, the other
 * fills the bar and then releases the scene, with asyncLoad shared between them.
 */
#include "Scripts/loading.h"
#include "Scripts/PrefKeys.h"

#include "platform/engine.h"

void loading::describe(platform::ClassBuilder<loading>& c) {
  c.field("sceneName", &loading::sceneName)
      .field("progressBar", &loading::progressBar)
      .field("progressText", &loading::progressText)
      .sequence("LoadYourAsyncScene", &loading::LoadYourAsyncScene)
      .sequence("LoadScene", &loading::LoadScene);
}

void loading::start() {
  sceneName = prefs().getString(prefkeys::sceneName);
  startSequence(&loading::LoadYourAsyncScene);
  startSequence(&loading::LoadScene);
}

platform::Sequence loading::LoadYourAsyncScene() {
  asyncLoad = scenes().loadAsync(sceneName);
  while (!asyncLoad.isDone()) co_await platform::nextFrame();
}

platform::Sequence loading::LoadScene() {
  for (;;) {
    if (!(myProgress < 1)) co_return;
    // From 0 it takes 77 steps of 0.013 to reach the end (76 give 0.988), and the small overshoot
    // is then cut back to 1.
    myProgress += 0.013f;
    progressBar->fillAmount = myProgress;
    if (myProgress >= 1) {
      myProgress = 1;
      asyncLoad.allowActivation();
    }
    co_await platform::wait(0.05f);
  }
}
