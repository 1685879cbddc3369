#pragma once
// The advertising service as the game sees it: request settings, initialisation, the
// application-state notification, and banner, interstitial, rewarded, rewarded-interstitial and
// app-open ads. The shipped service is the local one (platform/ads_local.h); a network's binding
// on a device implements this same interface (docs/ads.md).
//
// Threads: every callback given to the service, and every event of an ad, arrives on one of the
// service's own threads, never inside the call that asked for it and never on the main thread.
// Game code does nothing there beyond writing a log line; everything else goes to the main
// thread through Engine::postToMainThread. The service's operations are called from the main
// thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ads {

enum class AdFormat { banner, interstitial, rewarded, rewardedInterstitial, appOpen };
const char* formatName(AdFormat f);  ///< "banner", "interstitial", ... (settings keys, messages)

/// The application-state notification: the app went to the background or came back.
enum class AppState { Foreground, Background };
const char* appStateName(AppState s);  ///< "Foreground" or "Background"

/// How ad requests are tagged for child-directed treatment. Unspecified leaves it to the
/// network's own account settings.
enum class ChildDirected { unspecified, yes, no };

enum class Orientation { portrait, landscape };

/// Applied before initialisation; devices listed get test ads ("SIMULATOR": any simulator).
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
  ChildDirected childDirected = ChildDirected::unspecified;
};

/// One ad request.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  int code = 0;
  std::string message;
};

/// A paid event: what one impression earned.
struct AdValue {
  std::string currencyCode;  ///< ISO 4217, "USD"
  int64_t value = 0;         ///< in millionths of the currency unit
};

struct Reward {
  std::string type;
  double amount = 0;
};

/// What initialisation reports: the network's adapters and whether each is ready.
struct InitStatus {
  struct Adapter {
    std::string name;
    bool ready = false;
  };
  std::vector<Adapter> adapters;
};

/// A banner's size: fixed, or adaptive across the full width of the screen in an orientation
/// (the service picks the height).
struct AdSize {
  int width = 320, height = 50;  ///< density-independent pixels; adaptive: the service's choice
  bool fullWidthAdaptive = false;
  Orientation orientation = Orientation::landscape;
  static AdSize adaptiveFullWidth(Orientation o) { return {0, 0, true, o}; }
};

enum class BannerPosition { top, bottom };

/// The events every ad reports after it loaded. Set them on the main thread; they fire on a
/// service thread (so each one only logs and posts to the main thread).
struct AdEvents {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
  std::function<void()> click;
  std::function<void()> opened;   ///< full-screen content opened (a banner: its click-through opened)
  std::function<void()> closed;   ///< full-screen content closed
  std::function<void(const AdError&)> failedToShow;
};

/// A loaded full-screen ad: interstitial, rewarded, rewarded interstitial or app open.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  /// Replaces the events; safe while the ad is showing.
  virtual void setEvents(AdEvents events) = 0;
  /// True while the ad is loaded, not yet shown and not destroyed.
  virtual bool canShow() const = 0;
  /// Shows it; onReward (rewarded formats) fires on a service thread when the reward is earned.
  /// An ad that cannot be shown reports failedToShow.
  virtual void show(std::function<void(const Reward&)> onReward = {}) = 0;
  /// Frees it; no event fires after this returns, except those of an ad on screen, which
  /// stays until the player closes it (a network's full-screen ad is its own window).
  virtual void destroy() = 0;
};

/// A banner view. Creating one shows nothing; it shows itself once loaded, until hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  /// loaded and loadFailed fire on a service thread after load().
  virtual void setEvents(AdEvents events, std::function<void()> loaded,
                         std::function<void(const AdError&)> loadFailed) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  /// Removes it; no event fires after this returns.
  virtual void destroy() = 0;
};

/// The result of a full-screen load: an error, or an ad, or (rarely, from some networks)
/// neither.
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void setRequestConfiguration(const RequestConfiguration& config) = 0;
  /// iOS only: pause the app while a full-screen ad is displayed.
  virtual void setPauseOnBackground(bool pause) = 0;
  virtual void initialize(std::function<void(const InitStatus&)> done) = 0;
  /// Subscribes to the application-state notification; a second call replaces the first.
  virtual void subscribeAppState(std::function<void(AppState)> listener) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                   BannerPosition position) = 0;
  /// Loads a full-screen ad of a format other than banner. App-open ads use orientation.
  virtual void load(AdFormat format, const std::string& unitId, const AdRequest& request,
                    LoadCallback done, Orientation orientation = Orientation::landscape) = 0;
  /// Opens the network's ad inspector; closed reports an error, or none when it opened.
  virtual void openAdInspector(std::function<void(std::optional<AdError>)> closed) = 0;

  /// Engine use: called at the start of every frame with the engine's unscaled time.
  virtual void frame(double /*realTime*/) {}
  /// Engine use: stops every thread and callback; nothing fires after it returns.
  virtual void shutdown() {}
};

}  // namespace platform::ads
