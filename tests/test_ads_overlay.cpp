// The window's ad overlay: the banner strip drawn at the bottom, taps on ads kept from the game,
// and the close button of a full-screen ad.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "app/frontend/ad_overlay.h"
#include "app/frontend/screenshot.h"
#include "platform/ads_local.h"
#include "platform/engine.h"

namespace ads = platform::ads;
using featherlight::AdOverlay;

namespace {

// Zero-fills the event and sets only type, left button and position, so the same helper serves
// presses and releases; each other field reads as 0.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace

// Follows one ad service through a banner tap, then a full-screen ad. The click and close counters
// run on through both parts, so each later expectation is a running total and the steps can't be
// reordered.
TEST(AdOverlay, BannerDrawnAtTheBottomAndTapsOnAdsNeverReachTheGame) {
  ::setenv("LP_NUM_THREADS", "0", 0);
  platform::Engine engine;
  engine.setAds(std::make_unique<ads::LocalAdService>(ads::LocalAdSettings{.latency = 0, .interactive = true}));
  // Finds the service through the engine, as the overlay's user would, so it must come after
  // setAds.
  ads::LocalAdService& service = *AdOverlay::local(engine);
  std::atomic<int> clicks = 0, closed = 0;
  ads::AdEvents counting;
  counting.click = [&] { ++clicks; };
  counting.closed = [&] { ++closed; };
  auto banner = service.createBanner("ca-app-pub-1/2", ads::AdSize::adaptiveFullWidth(ads::Orientation::landscape),
                                     ads::BannerPosition::bottom);
  banner->setEvents(counting, {}, {});
  banner->load({});
  std::shared_ptr<ads::FullScreenAd> ad;
  service.load(ads::AdFormat::interstitial, "ca-app-pub-1/3", {}, [&](auto a, auto) { ad = a; }, {});
  // Loads are answered while frames run; both ads must be there after three frames, or the asserts
  // below end the test.
  for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
  ASSERT_TRUE(service.view().banner);
  ASSERT_TRUE(ad);

  const int w = 640, h = 360;
  std::string error;
  auto view = featherlight::OffscreenView::open(engine, w, h, featherlight::RendererChoice::automatic, &error);
  ASSERT_TRUE(view) << error;
  SDL_Renderer* r = view->target().renderer();
  AdOverlay overlay;
  // The game is drawn first and the overlay over it, then the pixels are read back. Surface and
  // read use the same pixel format, so the colours need no conversion.
  const auto shot = [&] {
    view->renderer().draw(engine, w, h);
    overlay.draw(view->renderer(), r, service.view(), w, h);
    featherlight::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    return s;
  };
  const SDL_Rect b = AdOverlay::bannerRect(service.view(), w, h);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.w, w);
  EXPECT_EQ(b.y + b.h, h);
  auto s = shot();
  // Samples 5 pixels from the left edge, once at half the banner's height and once 4 pixels above
  // its top, so a strip that is misplaced or too tall fails.
  EXPECT_TRUE(featherlight::closeTo(featherlight::pixelAt(s.get(), 5, h - b.h / 2), {255, 247, 214, 255}));
  EXPECT_FALSE(featherlight::closeTo(featherlight::pixelAt(s.get(), 5, h - b.h - 4), {255, 247, 214, 255}));

  // Passed for both sizes, so event positions equal drawn pixels.
  const platform::Vec2 size{w, h};
  EXPECT_FALSE(overlay.handle(mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2), service, size, size));  // the game's
  EXPECT_FALSE(overlay.handle(mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2), service, size, size));
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, h - 5), service, size, size));  // the banner's
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONUP, 10, h - 5), service, size, size));
  // The counters are read after a frame has run, not straight after handle.
  engine.frame(1.0f / 60);
  EXPECT_EQ(clicks.load(), 1);
  EXPECT_EQ(closed.load(), 1);  // nothing opens from a banner here: its page "closes" at once

  ad->setEvents(counting);
  ad->show();
  engine.frame(1.0f / 60);
  ASSERT_TRUE(service.view().fullScreen);
  s = shot();
  const SDL_Rect close = AdOverlay::closeRect(w, h);
  EXPECT_FALSE(featherlight::closeTo(featherlight::pixelAt(s.get(), close.x + 2, close.y + 2), {255, 240, 248, 255}));
  // While it is up, every press is the overlay's; a tap on the card is a click, the cross closes.
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONDOWN, 3, 3), service, size, size));
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONUP, 3, 3), service, size, size));
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2), service, size, size));
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2), service, size, size));
  engine.frame(1.0f / 60);
  // Only the tap on the card adds a click (1 to 2); the tap at 3,3 was swallowed but counted
  // nothing.
  EXPECT_EQ(clicks.load(), 2);
  EXPECT_EQ(closed.load(), 1);
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONDOWN, close.x + close.w / 2, close.y + close.h / 2), service, size, size));
  // The frame runs between press and release: the cross acts on the press, so the ad is already
  // gone when the button comes up.
  engine.frame(1.0f / 60);
  EXPECT_EQ(closed.load(), 2);
  EXPECT_FALSE(service.view().fullScreen);
  // The release of the press that closed it is still the overlay's.
  EXPECT_TRUE(overlay.handle(mouse(SDL_MOUSEBUTTONUP, close.x + 1, close.y + 1), service, size, size));
}
