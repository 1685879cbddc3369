/*
 * Loads, shows and frees ads of five formats through the engine's ad service and logs what happens
 * to them. start() reads the settings, configures the service and initializes it; completion then
 * requests the first banner and interstitial. Service callbacks can arrive on another thread, so
 * they carry a Link instead of a pointer to the controller: they log through its engine and post
 * whatever touches the controller to the main thread. Full-screen formats share loadFullScreen(),
 * which is told by a member pointer which field receives the ad.
 */
#include "Scripts/GoogleAdMobController.h"

#include <sstream>

#include "Scripts/PrefKeys.h"
#include "Scripts/SceneNames.h"
#include "platform/engine.h"

namespace ads = platform::ads;
using ads::AdFormat;

namespace {

// The log lines of one format's events; empty where the format logs nothing.
struct FormatMessages {
  // A prefix: the error's own message is appended directly, hence the trailing colon and space.
  const char* loadError;
  // Logged when a load ends with neither an error nor an ad.
  const char* noAd;
  const char* loaded;
  const char* opening;
  const char* closed;
  const char* impression;
  const char* click;
  const char* showError;
  // Printed without the check for empty text that the other event lines get, so each format needs
  // one.
  const char* paid;
};

// The tables are function statics, so callbacks can keep a pointer to one for as long as the
// program runs.
const FormatMessages& messages(AdFormat f) {
  static const FormatMessages banner{"Banner ad failed to load with error: ", "", "Banner ad loaded.",
                                     "Banner ad opening.", "Banner ad closed.", "", "", "",
                                     "Banner ad received a paid event."};
  static const FormatMessages interstitial{
      "Interstitial ad failed to load with error: ", "Interstitial ad failed to load.", "Interstitial ad loaded.",
      "Interstitial ad opening.", "Interstitial ad closed.", "Interstitial ad recorded an impression.",
      "Interstitial ad recorded a click.", "Interstitial ad failed to show with error: ",
      "Interstitial ad received a paid event."};
  static const FormatMessages rewarded{
      "Rewarded ad failed to load with error: ", "Rewarded ad failed to load.", "Rewarded ad loaded.",
      "Rewarded ad opening.", "Rewarded ad closed.", "Rewarded ad recorded an impression.",
      "Rewarded ad recorded a click.", "Rewarded ad failed to show with error: ", "Rewarded ad received a paid event."};
  static const FormatMessages rewardedInterstitial{
      "Rewarded intersitial ad failed to load with error: ", "Rewarded intersitial ad failed to load.",
      "Rewarded interstitial ad loaded.", "Rewarded intersitial ad opening.", "Rewarded intersitial ad closed.",
      "Rewarded intersitial ad recorded an impression.", "Rewarded intersitial ad recorded a click.",
      "Rewarded intersitial ad failed to show with error: ", "Rewarded intersitial ad received a paid event."};
  static const FormatMessages appOpen{
      "App open ad failed to load with error: ", "App open ad failed to load.",
      "App Open ad loaded. Please background the app and return.", "App open ad opened.", "App open ad closed.",
      "App open ad recorded an impression.", "App open ad recorded a click.", "App open ad failed to show with error: ",
      "App open ad received a paid event."};
  switch (f) {
    case AdFormat::banner: return banner;
    case AdFormat::interstitial: return interstitial;
    case AdFormat::rewarded: return rewarded;
    case AdFormat::rewardedInterstitial: return rewardedInterstitial;
    case AdFormat::appOpen: return appOpen;
  }
  // Reached only by a value outside the enumerators, which is then treated as a banner.
  return banner;
}

const char* requestMessage(AdFormat f) {
  switch (f) {
    case AdFormat::interstitial: return "Requesting Interstitial ad.";
    case AdFormat::rewarded: return "Requesting Rewarded ad.";
    case AdFormat::rewardedInterstitial: return "Requesting Rewarded Interstitial ad.";
    case AdFormat::appOpen: return "Requesting App Open ad.";
    default: return "Requesting Banner ad.";
  }
}

std::string paidLine(const char* message, const ads::AdValue& v) {
  // The closing parenthesis was never there; the log keeps the line as it always read.
  return std::string(message) + " (currency: " + v.currencyCode + ", value: " + std::to_string(v.value);
}

// Default stream formatting drops trailing zeros: 10.0 becomes "10", where std::to_string would
// give "10.000000". It also keeps six significant digits, so 1234567 reads "1.23457e+06".
std::string amountText(double amount) {
  std::ostringstream s;
  s << amount;
  return s.str();
}

}  // namespace

void GoogleAdMobController::describe(ClassBuilder<GoogleAdMobController>& c) {
  FL_FIELDS(c, OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
            OnUserEarnedRewardEvent, OnAdClosedEvent);
  FL_OPS(c, RequestBannerAd, ShowBannerAd, RemoveBannerAd, DestroyBannerAd, RequestAndLoadInterstitialAd,
         ShowInterstitialAd, DestroyInterstitialAd, RequestAndLoadRewardedAd, ShowRewardedAd,
         RequestAndLoadRewardedInterstitialAd, ShowRewardedInterstitialAd, RequestAndLoadAppOpenAd, DestroyAppOpenAd,
         ShowAppOpenAd, OpenAdInspector, LoadUmpScene, setAdOpenBoolOn);
}

void GoogleAdMobController::Link::onMainThread(std::function<void(GoogleAdMobController&)> fn) const {
  // The closure copies self and owns fn, so it does not depend on this Link staying alive. Whether
  // the controller still exists is tested when the posted work runs; if it is gone, the work is
  // dropped.
  engine->postToMainThread([self = self, fn = std::move(fn)] {
    if (GoogleAdMobController* c = self.get()) fn(*c);
  });
}

void GoogleAdMobController::Link::invoke(platform::SceneEvent GoogleAdMobController::*list, const char* name) const {
  // Copied to a local so that the closure captures the engine pointer and not this Link, which may
  // be gone by the time it runs.
  platform::Engine* e = engine;
  onMainThread([e, list, name](GoogleAdMobController& c) { (c.*list).invoke(*e, name); });
}

void GoogleAdMobController::awake() {
  if (isDuplicate()) {
    gameObject().destroy();
    return;
  }
  gameObject().setParent(nullptr);
  gameObject().dontDestroyOnLoad();
}

void GoogleAdMobController::start() {
  // A copy that awake() has marked for destruction must not initialize the ad service a second
  // time.
  if (isDuplicate()) return;
  std::vector<std::string> errors;
  const auto file = engine().assets().find("settings/ads.json");
  // A missing file is not fatal: settings_ keeps its defaults and the problem is recorded with any
  // errors from reading.
  if (file.empty()) errors.push_back("settings/ads.json: not found in the asset folders; the default ad settings apply");
  else settings_ = ads::readAdSettings(file, errors);
  for (auto& e : errors) engine().diagnostics().record("GoogleAdMobController settings", e);

  ads::AdService& service = engine().ads();
  service.setPauseOnBackground(true);
  ads::RequestConfiguration config;
  config.testDeviceIds.push_back("SIMULATOR");
  if (!settings_.testDevice.empty()) config.testDeviceIds.push_back(settings_.testDevice);
  config.childDirected = settings_.childDirected;
  // Set before initialize(), because its completion starts the first requests and they should
  // already run under this configuration.
  service.setRequestConfiguration(config);
  const Link l = link();
  service.initialize([l](const ads::InitStatus& status) { HandleInitCompleteAction(l, status); });
  service.subscribeAppState([l](ads::AppState state) { OnAppStateChanged(l, state); });
}

void GoogleAdMobController::HandleInitCompleteAction(const Link& link, const ads::InitStatus&) {
  link.engine->device().log("Initialization complete.");
  // The requests replace the controller's ad fields, so they are posted to the main thread. Only
  // these two formats load at startup; the others wait for their own request call.
  link.onMainThread([](GoogleAdMobController& c) {
    c.RequestBannerAd();
    c.RequestAndLoadInterstitialAd();
  });
}

void GoogleAdMobController::OnAppStateChanged(const Link& link, ads::AppState state) {
  // Only logs the state; no ad is shown from here.
  link.engine->device().log(std::string("App State is ") + ads::appStateName(state));
}

// Static and dependent only on the link's engine, so a callback can still log after the controller
// has been destroyed.
void GoogleAdMobController::PrintStatus(const Link& link, const std::string& message) {
  link.engine->device().log(message);
  link.engine->postToMainThread([] {});
}

ads::AdRequest GoogleAdMobController::CreateAdRequest() const {
  ads::AdRequest r;
  r.keywords.push_back(settings_.keyword);
  return r;
}

// Builds the handlers shared by banners and full-screen ads. Opening and closing also invoke the
// matching scene event list on the main thread; the other handlers only log. Each closure holds
// its own copy of the link and of the table pointer.
ads::AdEvents GoogleAdMobController::eventsFor(const Link& link, AdFormat f) {
  const FormatMessages* m = &messages(f);
  // Formats without a message for an event log nothing for it.
  const auto line = [link](const char* text, const std::string& more = {}) {
    if (*text) PrintStatus(link, text + more);
  };
  ads::AdEvents ev;
  ev.paid = [link, m](const ads::AdValue& v) { PrintStatus(link, paidLine(m->paid, v)); };
  ev.impression = [line, m] { line(m->impression); };
  ev.click = [line, m] { line(m->click); };
  ev.opened = [line, link, m] {
    line(m->opening);
    link.invoke(&GoogleAdMobController::OnAdOpeningEvent, "GoogleAdMobController.OnAdOpeningEvent");
  };
  ev.closed = [line, link, m] {
    line(m->closed);
    link.invoke(&GoogleAdMobController::OnAdClosedEvent, "GoogleAdMobController.OnAdClosedEvent");
  };
  ev.failedToShow = [line, m](const ads::AdError& err) { line(m->showError, err.message); };
  return ev;
}

// ---- banner ----------------------------------------------------------------------------------

void GoogleAdMobController::RequestBannerAd() {
  PrintStatus(requestMessage(AdFormat::banner));
  // Frees the old banner first, so at most one is held at a time.
  DestroyBannerAd();
  const auto orientation =
      engine().screenSize.x >= engine().screenSize.y ? ads::Orientation::landscape : ads::Orientation::portrait;
  bannerView = engine().ads().createBanner(settings_.bannerUnit, ads::AdSize::adaptiveFullWidth(orientation),
                                           ads::BannerPosition::bottom);
  const Link l = link();
  const FormatMessages* m = &messages(AdFormat::banner);
  // Handlers are attached before load() so that no result can arrive without one.
  bannerView->setEvents(
      eventsFor(l, AdFormat::banner),
      [l, m] {
        PrintStatus(l, m->loaded);
        l.invoke(&GoogleAdMobController::OnAdLoadedEvent, "GoogleAdMobController.OnAdLoadedEvent");
      },
      [l, m](const ads::AdError& err) {
        PrintStatus(l, m->loadError + err.message);
        l.invoke(&GoogleAdMobController::OnAdFailedToLoadEvent, "GoogleAdMobController.OnAdFailedToLoadEvent");
      });
  bannerView->load(CreateAdRequest());
}

void GoogleAdMobController::ShowBannerAd() {
  // A missing banner and an exception from show() end the same way, as a log line, so the caller
  // never has to handle a failure.
  try {
    if (!bannerView) platform::fault("there is no banner to show");
    bannerView->show();
  } catch (const std::exception& e) {
    engine().device().log(e.what());
  }
}

void GoogleAdMobController::RemoveBannerAd() {
  // Keeps the view, so ShowBannerAd() can bring it back without a new load; DestroyBannerAd()
  // discards it.
  if (bannerView) bannerView->hide();
}

void GoogleAdMobController::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->destroy();
  // Clearing the pointer makes the null checks elsewhere treat the banner as absent.
  bannerView.reset();
}

// ---- full-screen formats ---------------------------------------------------------------------

void GoogleAdMobController::loadFullScreen(AdFormat f, Slot slot) {
  const Link l = link();
  const FormatMessages* m = &messages(f);
  // App open ads are requested in portrait and all other full-screen formats in landscape,
  // whatever the current screen shape.
  const auto orientation = f == AdFormat::appOpen ? ads::Orientation::portrait : ads::Orientation::landscape;
  engine().ads().load(
      f, settings_.unit(f), CreateAdRequest(),
      [l, f, slot, m](std::shared_ptr<ads::FullScreenAd> ad, std::optional<ads::AdError> error) {
        // A service thread: the line here, the ad into its field on the main thread.
        if (error) return PrintStatus(l, m->loadError + error->message);
        // A load that fails or returns nothing leaves the field as it was and is not retried here.
        if (!ad) return PrintStatus(l, m->noAd);
        PrintStatus(l, m->loaded);
        // Taken when the result arrives, so a delay before the main thread runs the posted work
        // does not lengthen the app open ad's lifetime.
        const Clock::time_point loadedAt = Clock::now();
        l.engine->postToMainThread([l, f, slot, ad, loadedAt] {
          GoogleAdMobController* c = l.self.get();
          // With the controller gone no field can take the ad, so it is freed here.
          if (!c) return ad->destroy();
          // Two loads in flight: the later result replaces the earlier ad, which is freed.
          if (c->*slot && c->*slot != ad) (c->*slot)->destroy();
          c->*slot = ad;
          if (f == AdFormat::appOpen) c->appOpenExpireTime = loadedAt + c->APPOPEN_TIMEOUT;
          ad->setEvents(eventsFor(l, f));
        });
      },
      orientation);
}

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
  PrintStatus(requestMessage(AdFormat::interstitial));
  // The field stays empty until the new load finishes, and ShowInterstitialAd() reports "not
  // ready" in the meantime.
  DestroyInterstitialAd();
  loadFullScreen(AdFormat::interstitial, &GoogleAdMobController::interstitialAd);
}

void GoogleAdMobController::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->canShow()) {
    interstitialAd->show();
    PrintStatus("Interstitial ad is shown");
  } else {
    PrintStatus("Interstitial ad is not ready yet.");
  }
  // Runs after both branches, so a call that found no ad ready also queues a new request.
  invoke(&GoogleAdMobController::RequestAndLoadInterstitialAd, 3);
}

void GoogleAdMobController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->destroy();
  interstitialAd.reset();
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
  PrintStatus(requestMessage(AdFormat::rewarded));
  // Unlike the interstitial, an ad already held stays available during the load; loadFullScreen()
  // frees it when its replacement arrives.
  loadFullScreen(AdFormat::rewarded, &GoogleAdMobController::rewardedAd);
}

void GoogleAdMobController::ShowRewardedAd() {
  if (!rewardedAd) return PrintStatus("Rewarded ad is not ready yet.");
  const Link l = link();
  // The closure needs only the link, so a reward that arrives after the controller is gone can
  // still be logged.
  rewardedAd->show([l](const ads::Reward& r) { PrintStatus(l, "Rewarded ad granted a reward: " + amountText(r.amount)); });
}

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
  PrintStatus(requestMessage(AdFormat::rewardedInterstitial));
  loadFullScreen(AdFormat::rewardedInterstitial, &GoogleAdMobController::rewardedInterstitialAd);
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) return PrintStatus("Rewarded Interstitial ad is not ready yet.");
  const Link l = link();
  rewardedInterstitialAd->show(
      [l](const ads::Reward& r) { PrintStatus(l, "Rewarded interstitial granded a reward: " + amountText(r.amount)); });
}

// ---- app open --------------------------------------------------------------------------------

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
  // The null test comes first because the other two rely on it or on the expiry time stored along
  // with the ad. At exactly the expiry time the ad already counts as unavailable.
  return appOpenAd && appOpenAd->canShow() && Clock::now() < appOpenExpireTime;
}

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
  PrintStatus(requestMessage(AdFormat::appOpen));
  DestroyAppOpenAd();
  loadFullScreen(AdFormat::appOpen, &GoogleAdMobController::appOpenAd);
}

void GoogleAdMobController::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->destroy();
  appOpenAd.reset();
}

void GoogleAdMobController::ShowAppOpenAd() {
  // With no usable ad, nothing is shown and nothing is requested, so the first load has to come
  // from RequestAndLoadAppOpenAd().
  if (!IsAppOpenAdAvailable()) return;
  appOpenAd->show();
  RequestAndLoadAppOpenAd();
}

// ---- the rest --------------------------------------------------------------------------------

void GoogleAdMobController::OpenAdInspector() {
  PrintStatus("Opening Ad inspector.");
  const Link l = link();
  engine().ads().openAdInspector([l](std::optional<ads::AdError> error) {
    // An empty optional means that the inspector opened.
    PrintStatus(l, error ? "Ad inspector failed to open with error: " + error->message
                         : std::string("Ad inspector opened successfully."));
  });
}

void GoogleAdMobController::LoadUmpScene() { scenes().load(sceneNames::GoogleUmpScene); }

// Stores 0, although the name speaks of switching something on; code that reads this key must go
// by the value.
void GoogleAdMobController::setAdOpenBoolOn() { prefs().setInt(prefkeys::appOpenAd, 0); }
