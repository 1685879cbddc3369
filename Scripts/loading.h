#pragma once
// The loading screen ("loading"): loads the scene stored under "sceneName" in the background and
// lets it in only once the progress image has filled at its fixed pace (76 waits of 0.05 s),
// however fast the load itself is.
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/ui.h"

class loading : public platform::Behaviour {
 public:
  std::string sceneName;
  platform::Ref<platform::Image> progressBar;
  platform::Ref<platform::Text> progressText;  ///< kept for the scene; never written

  float progress() const { return myProgress; }
  platform::Sequence LoadYourAsyncScene();
  platform::Sequence LoadScene();

  static void describe(platform::ClassBuilder<loading>& c);

 protected:
  void start() override;

 private:
  platform::AsyncLoad asyncLoad;
  float myProgress = 0;
};
