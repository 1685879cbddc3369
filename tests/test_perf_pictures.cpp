// Pictures made off the drawing thread and kept on disk: what the cache gives back is what
// rasterising gives, a damaged or stale entry is never shown (and is written again), opaque
// pictures are known as such, and a coming scene's pictures are ready before its first frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/frontend/picture_store.h"
#include "app/frontend/scene_renderer.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/sprite_cache.h"
#include "app/frontend/text_cache.h"
#include "app/frontend/texture_memory.h"
#include "app/runner/game.h"
#include "platform/scene_loader.h"
#include "game_fixture.h"

namespace {

using featherlight::PictureStore;
using featherlight::SpriteCache;

std::filesystem::path freshDir(const std::string& what) {
  static int n = 0;
  auto d = std::filesystem::temp_directory_path() /
           ("fl-pictures-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + "-" + what);
  std::filesystem::remove_all(d);
  return d;
}

std::string fileBytes(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes with one bit of byte `at` turned over.
std::string flip(const std::string& b, size_t at) {
  std::vector<char> v(b.begin(), b.end());
  v.at(at) = static_cast<char>(v.at(at) ^ 0x10);
  return std::string(v.begin(), v.end());
}

void writeBytes(const std::filesystem::path& f, const std::string& bytes) {
  std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
}

// A small picture with some transparency, and the SVG text it stands for.
struct Picture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
  std::string svg = "<svg width=\"7\" height=\"5\"><rect width=\"7\" height=\"5\" fill=\"#f0a\"/></svg>";
  Picture() {
    auto* p = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < 35; ++i) p[i] = 0x01020304u * static_cast<Uint32>(i + 1);
  }
  ~Picture() { SDL_FreeSurface(surface); }
};

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

TEST(PictureStore, GivesBackWhatWasStoredForTheSameBytesAndWidthOnly) {
  Picture pic;
  PictureStore store(freshDir("roundtrip"));
  EXPECT_EQ(store.load(pic.svg, 7), nullptr);  // nothing yet
  store.save(pic.svg, 7, pic.surface, false);
  bool opaque = true;
  SDL_Surface* back = store.load(pic.svg, 7, &opaque);
  EXPECT_TRUE(samePixels(back, pic.surface));
  EXPECT_FALSE(opaque);
  SDL_FreeSurface(back);
  EXPECT_EQ(store.load(pic.svg, 8), nullptr);        // another size
  EXPECT_EQ(store.load(pic.svg + " ", 7), nullptr);  // other art
  EXPECT_EQ(PictureStore().load(pic.svg, 7), nullptr);  // a store without a folder keeps nothing
  std::filesystem::remove_all(store.dir());
}

TEST(PictureStore, ADamagedOrStaleEntryIsIgnoredAndWrittenAgain) {
  Picture pic;
  PictureStore store(freshDir("damage"));
  store.save(pic.svg, 7, pic.surface, false);
  const auto file = store.entryFile(pic.svg, 7);
  const std::string good = fileBytes(file);
  ASSERT_GT(good.size(), 35u * 4);
  // The entry other art would have at this place, to make a stale one.
  const std::string otherSvg = pic.svg + "<!-- changed -->";
  store.save(otherSvg, 7, pic.surface, false);
  const std::string other = fileBytes(store.entryFile(otherSvg, 7));
  struct Case {
    const char* name;
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"a pixel changed", [](std::string b) { return flip(b, b.size() - 3); }},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 9); }},
      {"cut inside the header", [](std::string b) { return b.substr(0, 12); }},
      {"empty", [](std::string) { return std::string(); }},
      {"bytes added", [](std::string b) { return b + "xx"; }},
      {"not an entry", [](std::string b) { return std::string(b.size(), 'z'); }},
      {"the width field changed", [](std::string b) { return flip(b, 24); }},
      {"made for other art", [&](std::string) { return other; }},
  };
  for (auto& c : cases) {
    writeBytes(file, c.damage(good));
    EXPECT_EQ(store.load(pic.svg, 7), nullptr) << c.name;
    store.save(pic.svg, 7, pic.surface, false);  // what the sprite cache does after rasterising
    SDL_Surface* back = store.load(pic.svg, 7);
    EXPECT_TRUE(samePixels(back, pic.surface)) << c.name;
    SDL_FreeSurface(back);
  }
  std::filesystem::remove_all(store.dir());
}

TEST(PictureStore, TheUsersCacheFolderFollowsTheEnvironment) {
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto own = keep("FEATHERLIGHT_CACHE_DIR"), xdg = keep("XDG_CACHE_HOME"), home = keep("HOME");
  ::unsetenv("FEATHERLIGHT_CACHE_DIR");
  ::setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
  EXPECT_EQ(PictureStore::defaultDir(), "/tmp/xdg-cache/featherlight/pictures");
  ::setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(PictureStore::defaultDir(), "/home/someone/.cache/featherlight/pictures");
  ::setenv("FEATHERLIGHT_CACHE_DIR", "off", 1);
  EXPECT_TRUE(PictureStore::defaultDir().empty());
  ::setenv("FEATHERLIGHT_CACHE_DIR", "/tmp/elsewhere", 1);
  EXPECT_EQ(PictureStore::defaultDir(), "/tmp/elsewhere");
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
  };
  restore("FEATHERLIGHT_CACHE_DIR", own);
  restore("XDG_CACHE_HOME", xdg);
  restore("HOME", home);
}

// A sprite cache on SDL's software renderer (no display needed), drawing into a surface.
class Sprites : public ::testing::Test {
 protected:
  Sprites()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_)),
        assets_({FEATHERLIGHT_SOURCE_ASSETS}) {}
  ~Sprites() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    std::filesystem::remove_all(dir_);
  }
  // The picture's pixels as drawn into the target.
  std::vector<Uint32> drawn(SpriteCache& cache, const std::string& name) {
    SDL_Texture* t = cache.get(name, 0);
    EXPECT_NE(t, nullptr) << name;
    return drawnTexture(t);
  }
  // A texture's pixels as drawn into the target (nothing when null).
  std::vector<Uint32> drawnTexture(SDL_Texture* t) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    if (t) SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const Uint32*>(target_->pixels);
    return std::vector<Uint32>(p, p + 64 * 64);
  }
  // The picture as a cache of its own makes and draws it at once, without a worker.
  std::vector<Uint32> drawnAtOnce(const std::string& name) {
    SpriteCache direct(renderer_, assets_, PictureStore(dir_));
    direct.want(name, 0);
    direct.realize();
    return drawn(direct, name);
  }
  SDL_Surface* target_;
  SDL_Renderer* renderer_;
  platform::Assets assets_;
  std::filesystem::path dir_ = freshDir("sprites");
};

TEST_F(Sprites, ASecondStartReadsTheDiskAndDrawsTheSame) {
  std::vector<Uint32> first;
  {
    SpriteCache cache(renderer_, assets_, PictureStore(dir_));
    cache.want("deco_heart", 0);
    cache.realize();
    EXPECT_EQ(cache.fromDisk(), 0);
    first = drawn(cache, "deco_heart");
  }
  SpriteCache again(renderer_, assets_, PictureStore(dir_));
  again.want("deco_heart", 0);
  again.realize();
  EXPECT_EQ(again.fromDisk(), 1);
  EXPECT_EQ(drawn(again, "deco_heart"), first);
}

TEST_F(Sprites, ADamagedEntryIsRasterisedAgainAndRewritten) {
  PictureStore store(dir_);
  std::vector<Uint32> first;
  {
    SpriteCache cache(renderer_, assets_, store);
    cache.want("deco_heart", 0);
    cache.realize();
    first = drawn(cache, "deco_heart");
  }
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  const auto entry = std::filesystem::directory_iterator(dir_)->path();
  std::string bytes = fileBytes(entry);
  bytes[bytes.size() / 2] ^= 0x11;
  writeBytes(entry, bytes);
  {
    SpriteCache cache(renderer_, assets_, store);
    cache.want("deco_heart", 0);
    cache.realize();
    EXPECT_EQ(cache.fromDisk(), 0);  // the damage is not shown
    EXPECT_EQ(drawn(cache, "deco_heart"), first);
  }
  SpriteCache healed(renderer_, assets_, store);
  healed.want("deco_heart", 0);
  healed.realize();
  EXPECT_EQ(healed.fromDisk(), 1);
  EXPECT_EQ(drawn(healed, "deco_heart"), first);
}

TEST_F(Sprites, BackgroundsAreKnownOpaqueAndCutOutArtIsNot) {
  SpriteCache cache(renderer_, assets_, PictureStore(dir_));
  for (const char* name : {"bg_menu", "deco_heart"}) cache.want(name, -6);
  cache.realize();
  EXPECT_TRUE(cache.opaque(cache.get("bg_menu", -6)));
  EXPECT_FALSE(cache.opaque(cache.get("deco_heart", -6)));
}

TEST_F(Sprites, PrefetchedPicturesAreMadeOffTheDrawingThreadAndNotWaitedFor) {
  SpriteCache cache(renderer_, assets_, PictureStore(dir_));
  const std::vector<std::string> names = {"bg_menu", "deco_cloud", "deco_heart", "deco_star", "btn_play"};
  for (auto& n : names) cache.prefetch(n, -4);
  cache.prefetch("no_such_picture", 0);  // reported once, and nothing waits for it
  cache.finishPrefetch();
  EXPECT_TRUE(cache.prefetching());  // made, not yet textures
  for (auto& n : names) cache.want(n, -4);
  cache.realize();
  EXPECT_FALSE(cache.prefetching());
  EXPECT_EQ(cache.waitedFor(), 0);
  for (auto& n : names) EXPECT_NE(cache.get(n, -4), nullptr) << n;
}

// A picture the frame needs, with nothing to stand in for it, that waits in the workers' queue
// behind a coming scene's is made at once, and the frame does not wait for the queue.
TEST_F(Sprites, APictureNeededNowIsNotMadeToWaitForTheQueueAhead) {
  const std::vector<Uint32> whole = drawnAtOnce("bg_loading");
  SpriteCache cache(renderer_, assets_, PictureStore(freshDir("queue")));
  cache.background = true;
  for (const char* n : {"bg_menu", "bg_girlselect", "bg_levelselect", "bg_loading"}) cache.prefetch(n, 0);
  cache.want("bg_loading", 0);
  cache.realize();
  EXPECT_EQ(cache.waitedFor(), 1);
  EXPECT_TRUE(cache.prefetching()) << "the frame waited for every queued picture";
  EXPECT_EQ(drawn(cache, "bg_loading"), whole);
  cache.finishPrefetch();
}

// A large picture goes up in bands over several frames, each band where it belongs.
TEST_F(Sprites, APrefetchedLargePictureArrivesInBandsAndDrawsAsAWholeOne) {
  const std::vector<Uint32> whole = drawnAtOnce("bg_menu");
  SpriteCache cache(renderer_, assets_, PictureStore(dir_));
  cache.background = true;
  cache.uploadMsPerFrame = 0;  // one band a frame, however fast this machine
  cache.prefetch("bg_menu", 0);
  cache.finishPrefetch();
  int frames = 0;
  while (cache.prefetching() && frames < 400) {
    cache.realize();
    ++frames;
    if (cache.prefetching()) {
      EXPECT_EQ(cache.get("bg_menu", 0), nullptr);  // not shown half made
    }
  }
  EXPECT_GT(frames, 1);
  EXPECT_EQ(drawn(cache, "bg_menu"), whole);
}

// Labels rendered ahead on the label thread, with its own fonts, are the labels made at once;
// one asked for while still on its way is made there and then, and the thread's copy dropped.
TEST_F(Sprites, LabelsMadeOnTheLabelThreadAreTheLabelsMadeAtOnce) {
  using featherlight::TextCache;
  const auto pixels = [&](TextCache::Label l) {
    EXPECT_NE(l.texture, nullptr);
    return std::make_tuple(l.w, l.h, drawnTexture(l.texture));
  };
  // The label thread's work turned into textures, a frame at a time.
  const auto finish = [](TextCache& cache) {
    for (int i = 0; i < 5000 && cache.prefetching(); ++i) {
      cache.installReady(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  TextCache direct(renderer_);
  if (!direct.haveFont()) GTEST_SKIP() << "no font on this machine";
  struct Case {
    const char* text;
    int px, wrap, outline;
  };
  const Case cases[] = {{"Play", 40, 0, 0}, {"Play", 40, 0, 3}, {"Choose a girl to play with", 24, 120, 0}};
  TextCache ahead(renderer_);
  for (const Case& c : cases) ahead.prefetch(c.text, c.px, true, c.wrap, TextCache::Align::center, c.outline);
  ahead.prefetch("Play", 40, true, 0, TextCache::Align::center);  // already on its way: nothing more
  EXPECT_TRUE(ahead.prefetching());
  EXPECT_EQ(ahead.made(), 3);
  finish(ahead);
  ASSERT_FALSE(ahead.prefetching());
  for (const Case& c : cases)
    EXPECT_EQ(pixels(ahead.get(c.text, c.px, true, c.wrap, TextCache::Align::center, c.outline)),
              pixels(direct.get(c.text, c.px, true, c.wrap, TextCache::Align::center, c.outline)))
        << c.text << " outline " << c.outline;
  EXPECT_EQ(ahead.made(), 3);  // nothing made again

  TextCache hurried(renderer_);
  hurried.prefetch("Hello", 30, false, 0, TextCache::Align::left);
  EXPECT_EQ(pixels(hurried.get("Hello", 30, false, 0, TextCache::Align::left)),
            pixels(direct.get("Hello", 30, false, 0, TextCache::Align::left)));
  finish(hurried);
  EXPECT_FALSE(hurried.prefetching());
  EXPECT_EQ(hurried.made(), 1);
}

// A block as large as a texture, asked for after the memory is warmed, is already in memory:
// no page of it waits for the system when first written.
TEST(TextureMemory, ABlockAskedForAfterWarmingIsAlreadyInMemory) {
  if (!featherlight::warmTextureMemory(16u << 20)) GTEST_SKIP() << "an allocator that takes no advice";
  constexpr size_t kBlock = 4u << 20;
  char* block = static_cast<char*>(std::malloc(kBlock));
  ASSERT_NE(block, nullptr);
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) / page * page;
  const size_t length = (reinterpret_cast<uintptr_t>(block) + kBlock - first) / page * page;
  std::vector<unsigned char> in(length / page);
  ASSERT_EQ(::mincore(reinterpret_cast<void*>(first), length, in.data()), 0);
  EXPECT_EQ(std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) == 0; }), 0)
      << "pages of the block not yet in memory";
  std::free(block);
}

// A background prefetched for the next scene refills the texture of one left behind, and draws
// as if it had a texture of its own.
TEST_F(Sprites, ABackgroundTakesTheTextureOfASceneLeftBehind) {
  const std::vector<Uint32> fresh = drawnAtOnce("bg_girlselect");
  SpriteCache cache(renderer_, assets_, PictureStore(dir_));
  cache.background = true;
  cache.want("bg_menu", 0);
  cache.realize();
  drawn(cache, "bg_menu");
  cache.endFrame();
  cache.sceneShown();  // bg_menu's scene is left behind
  cache.prefetch("bg_girlselect", 0);
  cache.finishPrefetch();
  for (int i = 0; i < 200 && cache.prefetching(); ++i) cache.realize();
  EXPECT_EQ(cache.reused(), 1);
  EXPECT_EQ(cache.get("bg_menu", 0), nullptr);  // made again when a scene wants it
  EXPECT_EQ(drawn(cache, "bg_girlselect"), fresh);
}

// The window's way: a scene change held until the coming scene's pictures are made, while the
// old scene goes on drawing; the first frame of the new scene then waits for none.
class FrontendSceneChange : public GameTest {
 protected:
  FrontendSceneChange() {
    ::setenv("LP_NUM_THREADS", "0", 0);
    ::setenv("FEATHERLIGHT_CACHE_DIR", cache_.c_str(), 1);
  }
  ~FrontendSceneChange() override {
    ::unsetenv("FEATHERLIGHT_CACHE_DIR");
    std::filesystem::remove_all(cache_);
  }
  // From MainScene on screen to `scene`, held as in the window, the old scene drawn meanwhile;
  // true once `scene` is the active one (nothing of it drawn yet).
  bool changeTo(const std::string& scene) {
    platform::useSceneFiles(engine());
    if (!featherlight::loadFirstScene(engine(), "MainScene")) return false;
    std::string error;
    view_ = featherlight::OffscreenView::open(engine(), 640, 360, featherlight::RendererChoice::automatic, &error);
    if (!view_) {
      ADD_FAILURE() << error;
      return false;
    }
    view_->draw();
    view_->renderer().sprites().background = true;
    view_->renderer().prepareScenesOf(engine(), [] { return platform::Vec2{640, 360}; });
    engine().scenes().load(scene);
    // A millisecond's rest a frame, as a window's frames wait for the screen: the workers make
    // the pictures at low priority, and a loop that never rests would starve them on two cores.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);  // qemu is slow
    while (engine().scenes().activeScene() != scene && std::chrono::steady_clock::now() < deadline) {
      engine().frame(1.0f / 60);
      view_->observe();
      if (engine().scenes().activeScene() != scene) view_->draw();  // the old scene, still moving
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return engine().scenes().activeScene() == scene;
  }
  std::filesystem::path cache_ = freshDir("coming");
  std::unique_ptr<featherlight::OffscreenView> view_;
};

TEST_F(FrontendSceneChange, ItsFirstFrameWaitsForNoPictureAndMakesNoLabel) {
  ASSERT_TRUE(changeTo("girlSelection"));
  auto& pictures = view_->renderer().sprites();
  const int before = pictures.waitedFor(), labels = view_->renderer().text().made();
  view_->draw();
  EXPECT_EQ(pictures.waitedFor(), before);
  if (view_->renderer().text().haveFont()) {
    EXPECT_EQ(view_->renderer().text().made(), labels) << "the title's labels were made while the change was held";
  }
}

// What a level shows only later (its tools, its rewards) is made while its change is held too,
// so that no frame of the level waits for a picture when such a thing appears.
TEST_F(FrontendSceneChange, PicturesALevelShowsLaterAreMadeBeforeItShows) {
  ASSERT_TRUE(changeTo("level0"));
  view_->draw();
  // Every hidden sprite of the scene, shown at once.
  int shown = 0;
  std::vector<platform::GameObject*> stack;
  for (auto& r : engine().sceneRoots()) stack.push_back(r.get());
  while (!stack.empty()) {
    platform::GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf() && o->getComponent<platform::SpriteRenderer>()) {
      o->setActive(true);
      ++shown;
    }
    for (auto& c : o->children()) stack.push_back(c.get());
  }
  ASSERT_GT(shown, 0) << "the bath has things it shows later";
  auto& pictures = view_->renderer().sprites();
  const int before = pictures.waitedFor();
  view_->draw();
  EXPECT_EQ(pictures.waitedFor(), before);
}

}  // namespace
