#pragma once
// Text labels as textures with SDL2_ttf. Labels are rendered white once per (text, pixel size,
// style, wrap, alignment) and tinted when drawn, so a colour fade costs nothing. Without any
// font file on the machine labels are simply not drawn. A coming scene's labels can be rendered
// ahead on a thread of the cache's own (a large outlined title is two milliseconds of
// FreeType), with fonts of its own: FreeType faces are not shared between threads, and they are
// opened and closed on the main thread, since the library they come from is not thread-safe.
#include <SDL.h>
#include <SDL_ttf.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace featherlight {

/// Font files tried in order (a rounded children's face first, then a plain sans).
std::vector<std::filesystem::path> defaultFontFiles(bool bold);

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// False when no font could be opened (then get() gives nothing).
  bool haveFont() const;

  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;  ///< texture pixels
  };
  enum class Align { left, center, right };
  /// The white label for `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line
  /// breaks). `outline` > 0 gives the text's outline of that many pixels instead of its body.
  Label get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align, int outline = 0);
  /// Starts rendering that label on the label thread; nothing when it is made or on its way.
  void prefetch(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align, int outline = 0);
  /// Makes textures of the labels the thread has finished, for up to budgetMs (one at least).
  void installReady(double budgetMs);
  /// True while a prefetched label is not yet a texture.
  bool prefetching() const { return !inFlight_.empty(); }
  /// Drops labels not drawn for a while (changing counters would pile up otherwise).
  void endFrame();
  /// Labels rendered so far (for tests and benchmarks).
  int made() const { return made_; }

 private:
  using FontKey = std::tuple<int, bool, int>;
  using Fonts = std::map<FontKey, TTF_Font*>;
  TTF_Font* font(Fonts& fonts, int pixelSize, bool bold, int outline);
  using Key = std::tuple<std::string, int, bool, int, int, int>;
  static bool normalise(const std::string& text, int& px, int& wrapWidth);
  /// The white surface of a label (either thread: it touches only f).
  static SDL_Surface* render(TTF_Font* f, const Key& key);
  struct Entry {
    Label label;
    long long lastUsed = 0;
  };
  Entry& install(const Key& key, SDL_Surface* s);  ///< takes s
  struct Job {
    Key key;
    TTF_Font* font = nullptr;  ///< one of threadFonts_
    SDL_Surface* result = nullptr;
  };
  void work();
  SDL_Renderer* renderer_;
  bool ttf_ = false;
  std::filesystem::path files_[2];  ///< regular, bold ("" when none)
  bool fakeBold_ = false;           ///< no bold file: embolden the regular one
  Fonts fonts_;
  std::map<Key, Entry> labels_;
  // The label thread: it touches only the jobs and threadFonts_' faces; the maps are the main
  // thread's.
  Fonts threadFonts_;
  std::set<Key> inFlight_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> todo_, done_;
  bool quit_ = false;
  long long frame_ = 0;
  int made_ = 0;
};

}  // namespace featherlight
