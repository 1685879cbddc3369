#pragma once
// The game's one link to the advertising service (platform/ads.h). It lives for the whole run
// (placed in MainScene; a copy in a later scene removes itself), shows a banner at the bottom
// from initialisation on, keeps one interstitial loaded for the level selection, and offers
// rewarded, rewarded-interstitial and app-open ads, the ad inspector and the consent scene to
// scene buttons. Every event of the service is logged with a fixed message.
//
// Threads: the service's callbacks arrive on its own threads. There the controller only writes
// the log; storing an ad, requesting the next one and invoking the scene's event lists happen on
// the main thread (Engine::postToMainThread), so nothing here is touched by two threads.
//
// Unit identifiers, the test device, the keyword and the child-directed setting come from
// assets/settings/ads.json (platform/ads_settings.h).
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/prelude.h"
#include "platform/ads.h"
#include "platform/ads_settings.h"
#include "platform/scene_event.h"

class GoogleAdMobController : public Singleton<GoogleAdMobController, Claim::first> {
 public:
  using Clock = std::chrono::system_clock;

  // Scene event lists, invoked on the main thread.
  platform::SceneEvent OnAdLoadedEvent;        ///< the banner loaded
  platform::SceneEvent OnAdFailedToLoadEvent;  ///< the banner failed to load
  platform::SceneEvent OnAdOpeningEvent;       ///< any ad opened full-screen content
  platform::SceneEvent OnAdFailedToShowEvent;  ///< never invoked
  platform::SceneEvent OnUserEarnedRewardEvent;  ///< never invoked
  platform::SceneEvent OnAdClosedEvent;        ///< any ad closed its full-screen content

  /// How long a loaded app-open ad may be shown.
  const Clock::duration APPOPEN_TIMEOUT = std::chrono::hours(4);
  /// Load time of the current app-open ad plus APPOPEN_TIMEOUT.
  Clock::time_point appOpenExpireTime{};
  // The current ad of each format, empty until one has loaded. Main thread only.
  std::shared_ptr<platform::ads::FullScreenAd> appOpenAd, interstitialAd, rewardedAd, rewardedInterstitialAd;
  std::shared_ptr<platform::ads::BannerView> bannerView;
  float deltaTime = 0;  ///< not used (it hides Behaviour::deltaTime(), which nothing here needs)

  void RequestBannerAd();
  void ShowBannerAd();
  void RemoveBannerAd();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  /// An app-open ad is held, the service says it can be shown, and it has not expired.
  bool IsAppOpenAdAvailable() const;
  void RequestAndLoadAppOpenAd();
  void DestroyAppOpenAd();
  void ShowAppOpenAd();
  void OpenAdInspector();
  void LoadUmpScene();
  void setAdOpenBoolOn();

  /// What a service-thread callback may hold: the engine (its log and main-thread queue outlive
  /// the service's threads) and a handle to the controller, looked at on the main thread only.
  /// Never the controller itself, which may be gone by the time a callback arrives.
  struct Link {
    platform::Engine* engine;
    Ref<GoogleAdMobController> self;
    /// Runs fn(controller) on the main thread during the next frame, if the controller is there.
    void onMainThread(std::function<void(GoogleAdMobController&)> fn) const;
    /// Invokes one of the scene's event lists on the main thread.
    void invoke(platform::SceneEvent GoogleAdMobController::*list, const char* name) const;
  };
  /// Initialisation's completion (a service thread).
  static void HandleInitCompleteAction(const Link& link, const platform::ads::InitStatus& initstatus);
  /// The service's application-state notification (a service thread): logged, nothing more.
  static void OnAppStateChanged(const Link& link, platform::ads::AppState state);

  const platform::ads::AdSettings& settings() const { return settings_; }

  static void describe(ClassBuilder<GoogleAdMobController>& c);

 protected:
  void awake() override;
  void start() override;

 private:
  /// One log line at information level, written on whatever thread calls; then an empty action
  /// queued on the main thread.
  static void PrintStatus(const Link& link, const std::string& message);
  void PrintStatus(const std::string& message) { PrintStatus(link(), message); }
  Link link() { return {&engine(), Ref<GoogleAdMobController>(this)}; }
  platform::ads::AdRequest CreateAdRequest() const;
  /// The events of an ad of format f, as service-thread callbacks.
  static platform::ads::AdEvents eventsFor(const Link& link, platform::ads::AdFormat f);
  using Slot = std::shared_ptr<platform::ads::FullScreenAd> GoogleAdMobController::*;
  void loadFullScreen(platform::ads::AdFormat f, Slot slot);
  platform::ads::AdSettings settings_;
};
