#pragma once
// Sprite pictures as textures. SVG art is rasterised at about the size it is drawn, in size steps
// of 1.25 so a zoom tween does not rasterise every frame, and cached per (name, step). A sprite
// whose file is missing or unreadable draws nothing and is reported once.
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

#include "platform/assets.h"

namespace featherlight {

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, platform::Assets& assets);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// The size step that covers drawing at `scale` × the art's own pixel size (1.25^step ≥ scale).
  static int stepFor(float scale);
  static float stepScale(int step);

  /// Notes that (name, step) is drawn this frame. Call for everything before realize().
  void want(const std::string& name, int step);
  /// Rasterises what was wanted and is missing, in parallel. With `background` on, a sprite that
  /// already has another step is redone on a worker thread while the old step stands in.
  void realize();
  /// The texture for (name, step), else the nearest step there is; nullptr for a missing sprite.
  SDL_Texture* get(const std::string& name, int step);
  /// Drops long-unused textures when over the memory budget.
  void endFrame();

  bool background = false;                        ///< redo new steps off the main thread (windowed play)
  size_t budgetBytes = 256u << 20;                ///< texture memory kept before unused steps are dropped
  int rasterised() const { return rasterised_; }  ///< rasterisations so far (for tests, benches)

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    long long lastUsed = 0;
  };
  struct Entry {
    bool loaded = false, failed = false, svg = true;
    std::shared_ptr<const std::string> data;  ///< file contents, parsed again per step
    int naturalWidth = 0;                     ///< art pixels
    std::map<int, Texture> steps;
  };
  struct Job {
    std::string name;
    int step = 0;
    std::shared_ptr<const std::string> data;
    bool svg = true;
    int width = 0;
    SDL_Surface* result = nullptr;
    std::string error;
  };

  Entry& entry(const std::string& name);
  void install(Job& job);
  void worker();
  static void rasterise(Job& job);

  SDL_Renderer* renderer_;
  platform::Assets& assets_;
  std::map<std::string, Entry> entries_;
  std::set<std::pair<std::string, int>> wanted_;
  std::set<std::pair<std::string, int>> inFlight_;
  size_t bytes_ = 0;
  long long frame_ = 0;
  int rasterised_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_, done_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace featherlight
