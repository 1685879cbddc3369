#pragma once
// Text labels as textures with SDL2_ttf. Labels are rendered white once per (text, pixel size,
// style, wrap, alignment) and tinted when drawn, so a colour fade costs nothing. Without any
// font file on the machine labels are simply not drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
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
  /// Drops labels not drawn for a while (changing counters would pile up otherwise).
  void endFrame();
  /// Labels rendered so far (for tests and benchmarks).
  int made() const { return made_; }

 private:
  TTF_Font* font(int pixelSize, bool bold, int outline);
  using Key = std::tuple<std::string, int, bool, int, int, int>;
  struct Entry {
    Label label;
    long long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  bool ttf_ = false;
  std::filesystem::path files_[2];  ///< regular, bold ("" when none)
  bool fakeBold_ = false;           ///< no bold file: embolden the regular one
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::map<Key, Entry> labels_;
  long long frame_ = 0;
  int made_ = 0;
};

}  // namespace featherlight
