// The ad controller on the local ad service: what it logs, what it shows and when, and that the
// service's callbacks reach game code only on the main thread. The ThreadSanitizer run of .ci/run
// runs this file.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "Scripts/GoogleAdMobController.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/levelSelection.h"
#include "game_fixture.h"
#include "platform/ads_local.h"
#include "platform/scene_loader.h"

namespace ads = platform::ads;
using ads::AdFormat;

namespace {

// Records the thread each of its calls runs on; bound to the controller's event lists.
class ThreadProbe : public platform::Behaviour {
 public:
  // Appends without a lock, which holds only while the calls come from one thread. A call from the
  // service's thread would therefore also be a data race that ThreadSanitizer can report.
  void Record() { threads.push_back(std::this_thread::get_id()); }
  // The string is what a binding names as its op, both in record below and in a scene file.
  static void describe(platform::ClassBuilder<ThreadProbe>& c) { c.op("Record", &ThreadProbe::Record); }
  std::vector<std::thread::id> threads;
};

// Gives the engine a local ad service before a controller exists, and reads results back in two
// ways: from the device's log lines and from the service's own view. The derived fixtures differ
// only in the settings they pass.
class AdsTest : public GameTest {
 protected:
  explicit AdsTest(ads::LocalAdSettings s = {}) {
    // Registered by name so that a scene file can create the probe and bindings can find its
    // class.
    platform::registerBehaviour<ThreadProbe>("ThreadProbe");
    auto local = std::make_unique<ads::LocalAdService>(s);
    // Taken before the move, since the engine owns the service from setAds on; the pointer is good
    // for as long as the engine keeps that service.
    service = local.get();
    engine().setAds(std::move(local));
  }
  GoogleAdMobController& controller(const std::string& name = "Ads") {
    return add<GoogleAdMobController>(make(name), "GoogleAdMobController");
  }
  /// The level selection arriving (its start asks for a due interstitial).
  void arriveAtLevelSelection() {
    // The counter gives each arrival an object name of its own. The frame after it lets the
    // component's start run, which is where the interstitial is asked for.
    add<levelSelection>(make("LevelSelection" + std::to_string(arrivals++)), "levelSelection");
    frames(1);
  }
  // Counts lines that contain the text, over the whole log so far. A test that repeats an action
  // therefore expects a running total, such as 2 after a reload.
  int logs(const std::string& text) {
    const auto lines = engine().device().logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }));
  }
  bool logged(const std::string& text) { return logs(text) > 0; }
  // Builds in code the same binding that a scene file gives as target, class and op.
  static platform::Binding record(ThreadProbe& probe) {
    platform::Binding b;
    b.target = &probe.gameObject();
    b.className = "ThreadProbe";
    b.op = "Record";
    return b;
  }
  ads::LocalAdService* service = nullptr;
  int arrivals = 0;
};

}  // namespace

// Follows the controller from its start through initialisation to the loads, with a check after
// each stage so that a step taken too early shows as well as one left out.
TEST_F(AdsTest, StartConfiguresTheServiceThenShowsABannerAndHoldsAnInterstitial) {
  auto& c = controller();
  frames(1);
  const ads::RequestConfiguration config = service->requestConfiguration();
  EXPECT_EQ(config.testDeviceIds, std::vector<std::string>{"SIMULATOR"});  // no test device in the settings file
  EXPECT_EQ(config.childDirected, ads::ChildDirected::unspecified);
  EXPECT_TRUE(service->pauseOnBackground());
  EXPECT_FALSE(logged("Initialization complete."));  // nothing comes back within the call

  // The first 0.6 s finish initialisation and send the requests, the next 0.6 s bring the loads
  // in. That is why other tests open with run(1.2) when they want an interstitial ready.
  run(0.6);
  EXPECT_TRUE(logged("Initialization complete."));
  EXPECT_TRUE(logged("Requesting Banner ad."));
  EXPECT_TRUE(logged("Requesting Interstitial ad."));
  run(0.6);
  EXPECT_TRUE(logged("Banner ad loaded."));
  // The text stops right after the amount, so what follows it in the line is not checked.
  EXPECT_TRUE(logged("Banner ad received a paid event. (currency: USD, value: 120"));
  EXPECT_TRUE(logged("Interstitial ad loaded."));
  ASSERT_TRUE(c.interstitialAd);
  EXPECT_TRUE(c.interstitialAd->canShow());
  const auto view = service->view();
  EXPECT_TRUE(view.banner);
  EXPECT_EQ(view.bannerPosition, ads::BannerPosition::bottom);
  ASSERT_TRUE(service->lastRequest());
  EXPECT_EQ(service->lastRequest()->keywords, std::vector<std::string>{"casual game"});
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

// The arrival both shows the ad and clears the flag, so the second arrival finds 0 and does
// nothing.
TEST_F(AdsTest, ADueInterstitialIsShownOnceAndTheNextArrivalAsksForNone) {
  controller();
  run(1.2);
  ASSERT_TRUE(logged("Interstitial ad loaded."));
  engine().prefs().setInt(prefkeys::isAdShow, 1);
  arriveAtLevelSelection();
  EXPECT_EQ(engine().prefs().getInt(prefkeys::isAdShow), 0);
  EXPECT_EQ(logs("Interstitial ad is shown"), 1);
  EXPECT_EQ(service->view().fullScreen, AdFormat::interstitial);
  run(0.1);
  EXPECT_TRUE(logged("Interstitial ad opening."));
  EXPECT_TRUE(logged("Interstitial ad recorded an impression."));
  EXPECT_TRUE(logged("Interstitial ad received a paid event. (currency: USD, value: 2500"));
  run(3.5);  // it closes itself after 3 s; the reload comes 3 s after the show
  EXPECT_TRUE(logged("Interstitial ad closed."));
  EXPECT_FALSE(service->view().fullScreen);
  // One request came after initialisation, the other is the reload that follows the show.
  EXPECT_EQ(logs("Requesting Interstitial ad."), 2);
  arriveAtLevelSelection();
  run(1);
  EXPECT_EQ(logs("Interstitial ad is shown"), 1);
  // Tells "did not ask" from "asked and failed": an attempt with no ad ready would have logged
  // this line.
  EXPECT_EQ(logs("Interstitial ad is not ready yet."), 0);
  EXPECT_TRUE(engine().diagnostics().faults().empty());
}

TEST_F(AdsTest, ADueInterstitialWithNoneLoadedIsNotReadyAndOneLoadsThreeSecondsLater) {
  controller();
  frames(1);
  engine().prefs().setInt(prefkeys::isAdShow, 1);
  arriveAtLevelSelection();  // before initialisation has even finished
  EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
  // The flag is used up by the attempt, even though nothing was shown.
  EXPECT_EQ(engine().prefs().getInt(prefkeys::isAdShow), 0);
  EXPECT_FALSE(service->view().fullScreen);
  // The two waits bracket the 3 s delay, counted from the attempt: at about 1.5 s there is still
  // one request, at about 3.1 s there are two.
  run(1.5);
  EXPECT_EQ(logs("Requesting Interstitial ad."), 1);  // the one after initialisation
  run(1.6);
  EXPECT_EQ(logs("Requesting Interstitial ad."), 2);  // 3 s after the attempt
}

// Clearing the flag depends on a controller being there to take the request; without one the level
// selection leaves it at 1.
TEST_F(AdsTest, WithoutAnAdControllerTheDueFlagStays) {
  engine().prefs().setInt(prefkeys::isAdShow, 1);
  arriveAtLevelSelection();
  EXPECT_EQ(engine().prefs().getInt(prefkeys::isAdShow), 1);
}

TEST_F(AdsTest, AppOpenAdShowsOnlyOnceLoadedAndNotAfterFourHours) {
  auto& c = controller();
  run(1.2);
  // With nothing loaded, showing neither displays an ad nor requests one, unlike the interstitial,
  // whose failed attempt leads to a new load.
  c.ShowAppOpenAd();
  run(0.1);
  EXPECT_FALSE(service->view().fullScreen);
  EXPECT_EQ(logs("Requesting App Open ad."), 0);

  // The clock is read on both sides of the load. The expiry is the load time plus four hours, so
  // it must lie between the two readings plus four hours, with no tolerance needed.
  const auto before = GoogleAdMobController::Clock::now();
  c.RequestAndLoadAppOpenAd();
  run(0.6);
  const auto after = GoogleAdMobController::Clock::now();
  ASSERT_TRUE(logged("App Open ad loaded. Please background the app and return."));
  EXPECT_TRUE(c.IsAppOpenAdAvailable());
  EXPECT_GE(c.appOpenExpireTime, before + std::chrono::hours(4));
  EXPECT_LE(c.appOpenExpireTime, after + std::chrono::hours(4));

  c.ShowAppOpenAd();
  EXPECT_EQ(service->view().fullScreen, AdFormat::appOpen);
  // Showing requests the following ad while the first is still up, which makes two requests in
  // all.
  EXPECT_EQ(logs("Requesting App Open ad."), 2);  // the next one, at once
  run(0.1);
  EXPECT_TRUE(logged("App open ad opened."));
  run(3);
  EXPECT_TRUE(logged("App open ad closed."));
  // This is the second ad: it loaded while the first was on screen.
  ASSERT_TRUE(c.IsAppOpenAdAvailable());

  // The next one loaded, then four hours and a second passed.
  c.appOpenExpireTime = GoogleAdMobController::Clock::now() - std::chrono::seconds(1);
  EXPECT_FALSE(c.IsAppOpenAdAvailable());
  c.ShowAppOpenAd();
  EXPECT_FALSE(service->view().fullScreen);
  // An expired ad is not shown and not replaced either, so the count stays at 2.
  EXPECT_EQ(logs("Requesting App Open ad."), 2);
}

TEST_F(AdsTest, AppStateChangesAreOnlyLogged) {
  auto& c = controller();
  run(1.2);
  // By now the start-up messages are in the log, so the two state changes should add exactly two
  // lines; a request or a show would add more and fail the count.
  const auto linesBefore = engine().device().logLines().size();
  service->notifyAppState(ads::AppState::Background);
  service->notifyAppState(ads::AppState::Foreground);
  run(1);
  const auto lines = engine().device().logLines();
  // ASSERT, because the next two lines index into the log by this length.
  ASSERT_EQ(lines.size(), linesBefore + 2);
  EXPECT_EQ(lines[linesBefore], "App State is Background");
  EXPECT_EQ(lines[linesBefore + 1], "App State is Foreground");
  EXPECT_FALSE(service->view().fullScreen);
  EXPECT_FALSE(c.appOpenAd);
}

TEST_F(AdsTest, ASecondControllerRemovesItselfAndTheFirstKeepsWorking) {
  auto& first = controller("Ads");
  // The first controller needs its frame before the second is made, so that it is already the
  // instance when the second one starts.
  frames(1);
  controller("Ads2");
  frames(1);
  // The whole object goes, not just the component.
  EXPECT_EQ(engine().findByName("Ads2"), nullptr);
  EXPECT_EQ(GoogleAdMobController::Instance().get(), &first);
  EXPECT_EQ(platform::findInstance("GoogleAdMobController"), &first);
  run(1.2);
  // A second initialisation would have logged this line twice.
  EXPECT_EQ(logs("Initialization complete."), 1);
  EXPECT_TRUE(first.interstitialAd);
}

TEST_F(AdsTest, RewardedFormatsLogTheirRewardAndAreNotReadyBeforeALoad) {
  auto& c = controller();
  run(1.2);
  c.ShowRewardedAd();
  c.ShowRewardedInterstitialAd();
  EXPECT_TRUE(logged("Rewarded ad is not ready yet."));
  EXPECT_TRUE(logged("Rewarded Interstitial ad is not ready yet."));

  c.RequestAndLoadRewardedAd();
  c.RequestAndLoadRewardedInterstitialAd();
  run(0.6);
  EXPECT_TRUE(logged("Rewarded ad loaded."));
  EXPECT_TRUE(logged("Rewarded interstitial ad loaded."));
  // The wait of 3.2 s outlasts the ad's 3 s on screen. The controller keeps the used ad
  // afterwards, so the next show reaches the service and fails there, instead of stopping at "not
  // ready yet".
  c.ShowRewardedAd();
  run(3.2);
  EXPECT_TRUE(logged("Rewarded ad opening."));
  EXPECT_TRUE(logged("Rewarded ad granted a reward: 10"));
  EXPECT_TRUE(logged("Rewarded ad closed."));
  c.ShowRewardedAd();  // the same ad again: the service refuses
  run(0.1);
  EXPECT_TRUE(logged("Rewarded ad failed to show with error: The ad has already been shown."));
  c.ShowRewardedInterstitialAd();
  run(3.2);
  // The search is literal, so the spelling here and in the next two lines has to follow the
  // controller's log text.
  EXPECT_TRUE(logged("Rewarded intersitial ad opening."));
  EXPECT_TRUE(logged("Rewarded interstitial granded a reward: 10"));
  EXPECT_TRUE(logged("Rewarded intersitial ad closed."));
}

TEST_F(AdsTest, BannerAndInspectorOperations) {
  auto& c = controller();
  frames(1);
  c.ShowBannerAd();  // none yet: the failure is only logged
  EXPECT_TRUE(logged("there is no banner to show"));
  // Asked for this early, the inspector fails to open; the same call further down, after the 1.2 s
  // run, succeeds.
  c.OpenAdInspector();
  run(0.1);
  EXPECT_TRUE(logged("Opening Ad inspector."));
  EXPECT_TRUE(logged("Ad inspector failed to open with error: "));
  run(1.2);
  // Removing only takes the banner off the screen, so the next show brings it back. Destroying
  // also drops bannerView.
  c.RemoveBannerAd();
  EXPECT_FALSE(service->view().banner);
  c.ShowBannerAd();
  EXPECT_TRUE(service->view().banner);
  c.DestroyBannerAd();
  EXPECT_FALSE(service->view().banner);
  EXPECT_FALSE(c.bannerView);
  c.OpenAdInspector();
  run(0.1);
  EXPECT_TRUE(logged("Ad inspector opened successfully."));
  c.setAdOpenBoolOn();
  // Checks only that the key is written, not its value.
  EXPECT_TRUE(engine().prefs().hasKey(prefkeys::appOpenAd));
}

TEST_F(AdsTest, LoadUmpSceneLoadsTheConsentScene) {
  // Replaces the plain test set-up with scenes read from files, so that the consent scene's name
  // can be found.
  platform::useSceneFiles(engine());
  auto& c = controller();
  frames(1);
  c.LoadUmpScene();
  frames(1);
  EXPECT_EQ(engine().scenes().activeScene(), "GoogleUmpScene");
}

class FailingAdsTest : public AdsTest {
 protected:
  // The rate runs from 0 to 1, so 1 makes every load fail.
  FailingAdsTest() : AdsTest(ads::LocalAdSettings{.failureRate = 1}) {}
};

TEST_F(FailingAdsTest, LoadFailuresAreLoggedAndTheBannerListenersHearOfThem) {
  auto& c = controller();
  auto& probe = add<ThreadProbe>(make("Probe"), "ThreadProbe");
  c.OnAdFailedToLoadEvent.listeners.push_back(record(probe));
  run(1.2);
  EXPECT_TRUE(logged("Banner ad failed to load with error: No fill."));
  EXPECT_TRUE(logged("Interstitial ad failed to load with error: No fill."));
  EXPECT_FALSE(c.interstitialAd);
  // Two loads failed, the banner's and the interstitial's, yet the listener ran once: only the
  // banner's failure goes to this list.
  EXPECT_EQ(probe.threads.size(), 1u);
  engine().prefs().setInt(prefkeys::isAdShow, 1);
  arriveAtLevelSelection();
  // A failed load leaves the controller as if none had been made: the due interstitial is reported
  // as not ready.
  EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
}

// Free-running: the service's thread answers whenever it gets to it, as a network's would.
class ThreadedAdsTest : public AdsTest {
 protected:
  // With settle off the worker answers in real time, so the latency and the time on screen are
  // kept short to hold the test's length down.
  ThreadedAdsTest() : AdsTest(ads::LocalAdSettings{.latency = 0.05, .autoCloseSeconds = 0.2, .settle = false}) {}
};

TEST_F(ThreadedAdsTest, EventsReachSceneListenersOnlyOnTheMainThread) {
  auto& c = controller();
  auto& probe = add<ThreadProbe>(make("Probe"), "ThreadProbe");
  for (auto* list : {&c.OnAdLoadedEvent, &c.OnAdOpeningEvent, &c.OnAdClosedEvent})
    list->listeners.push_back(record(probe));
  // Real time passes for the worker too: small frames until the interstitial is in.
  for (int i = 0; i < 5000 && !c.interstitialAd; ++i) {
    // Each round advances game time by 1 ms and sleeps at least 200 microseconds. The limit of
    // 5000 rounds thus allows 5 s of game time and at least 1 s of real time before the test gives
    // up.
    frames(1, 0.001f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(c.interstitialAd);
  c.ShowInterstitialAd();
  for (int i = 0; i < 5000 && !logged("Interstitial ad closed."); ++i) {
    frames(1, 0.001f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(logged("Interstitial ad closed."));
  // The banner's load may come in last on a busy machine: wait for the three, then a little more
  // in case a fourth were on its way.
  for (int i = 0; i < 5000 && probe.threads.size() < 3; ++i) {
    frames(1, 0.001f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  frames(2, 0.001f);
  // Three and not four: the interstitial's own load does not reach OnAdLoadedEvent.
  ASSERT_EQ(probe.threads.size(), 3u);  // banner loaded, interstitial opening, closed
  for (auto id : probe.threads) EXPECT_EQ(id, std::this_thread::get_id());
  // Without this the check above could pass for the wrong reason, with a service that did all its
  // work on the main thread.
  EXPECT_NE(service->serviceThread(), std::this_thread::get_id());
}

// Four threads post 50 actions each, so one frame must run 200. Joining the posters first means
// that nothing is still being queued when the frame begins.
TEST(MainThreadQueue, ActionsFromAnyThreadRunInTheNextFrameOnTheMainThread) {
  platform::Engine engine;
  std::vector<std::thread::id> ran;
  std::vector<std::thread> posters;
  for (int i = 0; i < 4; ++i)
    posters.emplace_back([&] {
      // ran needs no lock, because the actions are only queued here and the frame runs them one
      // after another on the main thread.
      for (int k = 0; k < 50; ++k) engine.postToMainThread([&] { ran.push_back(std::this_thread::get_id()); });
    });
  for (auto& t : posters) t.join();
  // Posting alone must run nothing.
  EXPECT_TRUE(ran.empty());
  engine.frame(0.016f);
  ASSERT_EQ(ran.size(), 200u);
  for (auto id : ran) EXPECT_EQ(id, std::this_thread::get_id());

  // What an action posts waits for the frame after; a fault in one ends only that one.
  int later = 0;
  // The inner post comes before the fault, so it is already queued when the fault ends this
  // action. The first frame then runs the second action (later is 1) and the next frame runs the
  // inner one (later is 2).
  engine.postToMainThread([&] {
    engine.postToMainThread([&] { ++later; });
    platform::fault("broken action");
  });
  engine.postToMainThread([&] { ++later; });
  engine.frame(0.016f);
  EXPECT_EQ(later, 1);
  engine.frame(0.016f);
  EXPECT_EQ(later, 2);
  // The fault is recorded once and does not stop the action queued behind it.
  ASSERT_EQ(engine.diagnostics().faults().size(), 1u);
  EXPECT_EQ(engine.diagnostics().faults()[0].message, "broken action");
}

TEST(MainThreadQueue, AnEngineEndingWithLoadsInFlightLeavesNoCallbackBehind) {
  // The service's thread may be inside a callback as the engine goes: the engine stops the
  // service after its objects and before its log and queue (the sanitizer runs watch this).
  registerGameClasses();
  // Round n runs n frames, from 0 to 19, so the engine ends at a different stage of initialisation
  // and loading each time. There is no EXPECT here: the test fails by a crash or a sanitizer's
  // report.
  for (int round = 0; round < 20; ++round) {
    const auto dir = std::filesystem::temp_directory_path() / ("fl-ads-end-" + std::to_string(::getpid()));
    platform::EngineSetup setup;
    setup.prefsFile = dir / "prefs.json";
    setup.assetRoots = {FEATHERLIGHT_SOURCE_ASSETS};
    // Declared inside the loop so that it is destroyed at the end of each round, which is the
    // moment under test.
    platform::Engine engine(setup);
    engine.setAds(std::make_unique<ads::LocalAdService>(ads::LocalAdSettings{.latency = 0, .settle = false}));
    auto& o = engine.createObject("Ads");
    // Created through the registry, which is why the game classes are registered before the loop.
    o.attach(platform::registry().find("GoogleAdMobController")->create());
    for (int i = 0; i < round; ++i) engine.frame(0.001f);
    std::filesystem::remove_all(dir);
  }
}

TEST(AdSettings, BadValuesAreNamedWithTheFileAndKeyAndTheDefaultsStay) {
  const auto dir = std::filesystem::temp_directory_path() / ("fl-ads-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    const char* error;  ///< part of the one error expected, or "" for none
  };
  // The first case is valid and shows that good values are taken over. The others hold one mistake
  // each: a wrong value, an unknown key, the wrong kind of document or broken JSON.
  const Case cases[] = {
      {R"({"units": {"banner": "ca-app-pub-1/2"}, "childDirected": "yes"})", ""},
      {R"({"units": {"banner": "my-banner"}})", "units.banner: \"my-banner\" is not a unit identifier"},
      {R"({"units": {"video": "ca-app-pub-1/2"}})", "units.video: no such ad format"},
      {R"({"childDirected": "maybe"})", "childDirected: \"maybe\" is none of"},
      {R"({"keyword": 3})", "keyword: expected a string"},
      {R"({"local": {"failureRate": 2}})", "local.failureRate: expected a number from 0 to 1"},
      {R"({"colour": "pink"})", "colour: unknown setting"},
      {R"([1, 2])", "expected an object of settings"},
      {R"({"units": )", "not JSON"},
  };
  for (const Case& c : cases) {
    const auto file = dir / "ads.json";
    // The stream is a temporary, so the file is closed and complete before it is read. The first
    // line puts a comment into every case, which the reader has to accept.
    std::ofstream(file) << "// settings\n" << c.text;
    std::vector<std::string> errors;
    const ads::AdSettings s = ads::readAdSettings(file, errors);
    if (!*c.error) {
      EXPECT_TRUE(errors.empty()) << c.text;
      EXPECT_EQ(s.bannerUnit, "ca-app-pub-1/2");
      EXPECT_EQ(s.childDirected, ads::ChildDirected::yes);
      continue;
    }
    // Exactly one error: a mistake must not set off others.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_NE(errors[0].find(file.string() + ": "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_EQ(s.bannerUnit, ads::AdSettings{}.bannerUnit) << c.text;
    EXPECT_EQ(s.childDirected, ads::ChildDirected::unspecified) << c.text;
    // A rate of 2 is refused and not cut down to 1, so the default of 0 remains.
    EXPECT_EQ(s.local.failureRate, 0) << c.text;
  }
  std::vector<std::string> errors;
  // A file that is not there is reported like a bad one, with a single error.
  ads::readAdSettings(dir / "none.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(AdSettings, TheShippedFileReadsCleanly) {
  std::vector<std::string> errors;
  const ads::AdSettings s = ads::readAdSettings(std::filesystem::path(FEATHERLIGHT_SOURCE_ASSETS) / "settings/ads.json", errors);
  // errors[0] is evaluated only when the check fails, and then the list has an entry.
  EXPECT_TRUE(errors.empty()) << errors[0];
  for (AdFormat f : {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded, AdFormat::rewardedInterstitial, AdFormat::appOpen})
    EXPECT_TRUE(ads::isUnitId(s.unit(f))) << ads::formatName(f);
  // StartConfiguresTheServiceThenShowsABannerAndHoldsAnInterstitial expects this same value to
  // reach the service.
  EXPECT_EQ(s.childDirected, ads::ChildDirected::unspecified);
}

TEST_F(AdsTest, SceneFilesFillTheEventListsAndNameABadListener) {
  // Writes the same scene each time with only the listener's op changed, so the second build
  // differs from the first by that one word.
  const auto write = [&](const std::string& op) {
    const auto file = dir() / "ads_scene.json";
    std::ofstream(file) << R"({"objects": [
      {"name": "Probe", "components": {"ThreadProbe": {}}},
      {"name": "Ads", "components": {"GoogleAdMobController": {
        "OnAdClosedEvent": [{"target": "Probe", "class": "ThreadProbe", "op": ")" << op << R"("}]}}}]})";
    return file;
  };
  std::vector<std::unique_ptr<platform::GameObject>> roots;
  std::vector<std::string> errors;
  ASSERT_TRUE(platform::buildSceneFile(engine(), write("Record"), roots, errors)) << errors[0];
  // The roots keep the file's order: Probe is 0 and Ads is 1.
  auto* c = roots[1]->getComponent<GoogleAdMobController>();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->OnAdClosedEvent.listeners.size(), 1u);
  EXPECT_EQ(c->OnAdClosedEvent.listeners[0].op, "Record");

  // Drops the first build's objects, so that the second starts from an empty list.
  roots.clear();
  EXPECT_FALSE(platform::buildSceneFile(engine(), write("Recrod"), roots, errors));
  ASSERT_FALSE(errors.empty());
  // The message leads to the exact place: the event list, the listener's index in it, the key, and
  // the class that lacks the operation.
  EXPECT_NE(errors[0].find("OnAdClosedEvent[0].op: no operation \"Recrod\" on class ThreadProbe"), std::string::npos)
      << errors[0];
}
