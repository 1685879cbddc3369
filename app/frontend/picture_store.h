#pragma once
// Rasterised pictures kept on disk, so a later start (and a later scene change) reads back what
// an earlier one rasterised instead of rasterising it again. An entry is keyed by the SVG's bytes
// and the width asked for; one that is damaged, cut short or made for other bytes (stale) is
// ignored, and rewritten by the caller's save. Its length is checked against its header before
// a pixel is allocated (exactly the header and its pixels, at most kMaxRasterSide a side), and
// only a regular file is opened. Files are written whole under a temporary name and
// then renamed, so two processes sharing the folder never see half an entry. Safe to use from
// several threads at once.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace featherlight {

class PictureStore {
 public:
  /// Entries live in `dir` (made on first save). An empty path turns the store off.
  PictureStore() = default;
  explicit PictureStore(std::filesystem::path dir);
  /// The user's cache folder for pictures: $XDG_CACHE_HOME/featherlight/pictures, else
  /// ~/.cache/featherlight/pictures; FEATHERLIGHT_CACHE_DIR replaces the whole path ("" or
  /// "off" turns the cache off). Empty when none can be found.
  static std::filesystem::path defaultDir();

  bool enabled() const { return !dir_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }
  /// The picture rasterised from `svg` at `width`, as a new RGBA32 surface (caller frees), or
  /// nullptr when there is no sound entry. `opaque` tells whether every pixel has full alpha.
  SDL_Surface* load(const std::string& svg, int width, bool* opaque = nullptr) const;
  /// Stores the picture; failures (a full disk, a read-only folder) only cost the next start.
  void save(const std::string& svg, int width, SDL_Surface* picture, bool opaque) const;
  /// Where the entry for (svg, width) lives (tests damage it on purpose).
  std::filesystem::path entryFile(const std::string& svg, int width) const;

 private:
  std::filesystem::path dir_;
};

/// True when every pixel of the surface has full alpha (a background, a photo).
bool fullyOpaque(SDL_Surface* s);

}  // namespace featherlight
