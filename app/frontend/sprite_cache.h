#pragma once
// Sprite pictures as textures. SVG art is rasterised at about the size it is drawn, in size steps
// of 1.25 so a zoom tween does not rasterise every frame, and cached per (name, step), in memory
// and on disk (PictureStore). A sprite whose file is missing or unreadable draws nothing and is
// reported once. Only pixel work (rasterising, reading the disk cache) runs on worker threads;
// textures are made on the thread that owns the renderer, in realize().
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unordered_set>

#include "app/frontend/picture_store.h"
#include "platform/assets.h"

namespace featherlight {

class SpriteCache {
 public:
  /// Pictures are kept on disk in `store` (off when it has no folder).
  SpriteCache(SDL_Renderer* renderer, platform::Assets& assets, PictureStore store = PictureStore());
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// The size step that covers drawing at `scale` × the art's own pixel size (1.25^step ≥ scale).
  static int stepFor(float scale);
  static float stepScale(int step);

  /// Notes that (name, step) is drawn this frame. Call for everything before realize().
  void want(const std::string& name, int step);
  /// Rasterises what was wanted and is missing, in parallel. With `background` on, a sprite that
  /// already has another step is redone on a worker thread while the old step stands in, and
  /// uploads take uploadMsPerFrame less `spentMs`, what the frame has already given a coming
  /// scene (one band at least).
  void realize(double spentMs = 0);
  /// The texture for (name, step), else the nearest step there is; nullptr for a missing sprite.
  SDL_Texture* get(const std::string& name, int step);
  /// Drops long-unused textures when over the memory budget.
  void endFrame();
  /// Starts making (name, step) on the worker threads without waiting (a coming scene's
  /// pictures); realize() turns what is done into textures.
  void prefetch(const std::string& name, int step);
  /// True while prefetched pictures are still being made or wait for realize().
  bool prefetching();
  /// Waits until every prefetched picture is made (realize() then installs them).
  void finishPrefetch();
  /// Tells the cache a new scene is shown from this frame on: large opaque textures not drawn
  /// since (a scene left behind's background) may be refilled with the next such picture.
  void sceneShown();
  /// Makes one unused texture the size of the largest opaque picture drawn this frame, for the
  /// next scene's background (call once, after the first frame).
  void keepSpareForBackgrounds();
  /// True when the texture came from a picture with no transparent pixel.
  bool opaque(SDL_Texture* t) const { return opaque_.count(t) > 0; }
  /// Pictures read back from the disk cache so far.
  int fromDisk() const { return fromDisk_; }
  /// Pictures a realize() had to wait for (made there and then, or still on a worker with no
  /// other step to stand in): each is a frame that came late.
  int waitedFor() const { return waitedFor_; }

  bool background = false;                        ///< redo new steps off the main thread (windowed play)
  /// With background: a frame's share for a coming scene, uploads and what SceneRenderer adds
  /// (its files read, its label textures), each one step at least.
  double uploadMsPerFrame = 0.6;
  size_t budgetBytes = 256u << 20;                ///< texture memory kept before unused steps are dropped
  int rasterised() const { return rasterised_; }  ///< rasterisations so far (for tests, benches)
  int reused() const { return reused_; }          ///< textures refilled with another picture

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    long long lastUsed = 0;
  };
  struct Entry {
    bool loaded = false, failed = false, svg = true;
    std::shared_ptr<const std::string> data;  ///< file contents, parsed again per step
    platform::Vec2 naturalSize;               ///< art pixels
    std::string file;
    std::map<int, Texture> steps;
  };
  struct Job {
    std::string name;
    int step = 0;
    std::shared_ptr<const std::string> data;
    bool svg = true;
    int width = 0, height = 0;  ///< the raster asked for (SVG), both within kMaxRasterSide
    platform::Vec2 natural;     ///< the picture's own size (SVG)
    std::string file;
    SDL_Surface* result = nullptr;
    bool opaque = false, fromDisk = false;
    std::string error;
  };
  /// Takes the job of that picture out of the workers' queue when none has begun it.
  bool takeQueued(const std::string& name, int step, Job& out);
  /// Waits for that picture's job alone (begun on a worker, done, or going up) and installs it.
  void awaitOne(const std::string& name, int step);

  // A finished picture going up to its texture a band of rows at a time, so that one large
  // picture does not make one long frame.
  struct Upload {
    Job job;
    SDL_Texture* texture = nullptr;
    int row = 0;
  };

  Entry& entry(const std::string& name);
  /// Turns a finished job into its texture (made from the whole surface unless `made` is given).
  void install(Job& job, SDL_Texture* made = nullptr);
  /// Installs finished jobs: all of them, or as many as a frame's share of upload time takes.
  void installDone(bool all, double ms = 0);
  /// Fills the next `rows` rows of the upload's texture from its picture.
  static void uploadRows(Upload& u, int rows);
  /// A spare texture of that size and format, else a large opaque one of a scene left behind,
  /// taken from its picture to be filled with another; nullptr when there is none.
  SDL_Texture* takeIdle(int w, int h, Uint32 format);
  void worker();
  bool makeJob(const std::string& name, int step, Job& job);
  void queue(Job job);
  void rasterise(Job& job) const;

  SDL_Renderer* renderer_;
  platform::Assets& assets_;
  std::map<std::string, Entry> entries_;
  std::set<std::pair<std::string, int>> wanted_;
  std::set<std::pair<std::string, int>> inFlight_;
  size_t bytes_ = 0;
  long long frame_ = 0;
  int rasterised_ = 0, fromDisk_ = 0, waitedFor_ = 0, reused_ = 0;
  PictureStore store_;
  std::unordered_set<SDL_Texture*> opaque_;
  std::deque<Upload> uploading_;  ///< main thread only
  std::vector<SDL_Texture*> spare_;
  long long sceneShownFrame_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_, done_;
  int busy_ = 0;  ///< jobs taken by workers and not yet in done_
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace featherlight
