#pragma once
// The local ad service: the advertising service for development and tests, on this machine,
// with no network. It behaves as a network's service does where the game can tell:
//   - initialisation, loads, the inspector and the application-state notification answer on the
//     service's own worker thread, `latency` seconds after the request (the engine's unscaled
//     clock, given by frame()), and never before the next frame;
//   - a share `failureRate` of loads fails with "No fill.", drawn from a seeded generator; a
//     unit identifier not of the network's form fails every time;
//   - a loaded banner shows itself at its place until hidden and reports an impression and a
//     paid event; a full-screen ad reports opened, impression and paid when shown, and closed
//     (after the reward, for rewarded formats) when the player closes it (interactive, the
//     window) or `autoCloseSeconds` later (headless runs, the autoplay);
//   - a full-screen ad shows once; showing it again, or while another one is on screen, reports
//     failedToShow.
// With `settle` the engine's frame waits until everything due by its clock has run on the
// worker, so a headless run gives the same frames every time. The front end draws what view()
// returns and passes the player's taps on it back (app/frontend/ad_overlay.h).
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/ads.h"
#include "platform/ads_settings.h"

namespace platform::ads {

class LocalAdService : public AdService {
 public:
  explicit LocalAdService(LocalAdSettings settings = {});
  ~LocalAdService() override;
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  void setRequestConfiguration(const RequestConfiguration& config) override;
  void setPauseOnBackground(bool pause) override;
  void initialize(std::function<void(const InitStatus&)> done) override;
  void subscribeAppState(std::function<void(AppState)> listener) override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, BannerPosition position) override;
  void load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done,
            Orientation orientation) override;
  void openAdInspector(std::function<void(std::optional<AdError>)> closed) override;
  void frame(double realTime) override;
  void shutdown() override;

  /// What is on screen now, for the front end to draw.
  struct View {
    bool banner = false;  ///< a loaded banner that is not hidden
    BannerPosition bannerPosition = BannerPosition::bottom;
    AdSize bannerSize;    ///< adaptive sizes resolved: full width, 50 high (density-independent)
    std::optional<AdFormat> fullScreen;  ///< the full-screen ad on screen, if any
    std::string fullScreenUnit;
    double fullScreenFor = 0;  ///< seconds it has been on screen
    bool interactive = false;  ///< the player closes it (else it closes itself)
  };
  View view() const;

  // The player and the platform (main thread): taps on what view() shows, and the app's
  // lifecycle, which the service reports to its subscriber.
  void closeFullScreen();
  void clickFullScreen();
  void clickBanner();
  void notifyAppState(AppState state);
  void setInteractive(bool interactive);

  // What the game asked for, for tests.
  RequestConfiguration requestConfiguration() const;
  bool pauseOnBackground() const;
  std::optional<AdRequest> lastRequest() const;
  int loadsRequested(AdFormat format) const;
  /// The worker thread's id: every callback and event runs there.
  std::thread::id serviceThread() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace platform::ads
