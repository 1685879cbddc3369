#pragma once
// Asset handles. Sprites and sound clips are named by file stem; the engine only needs their
// sizes and lengths, so it reads those from the files' headers and leaves pixels and samples
// to the front end.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

/// A sprite: a picture named by its file stem, with its natural size in world units
/// (100 px of art per unit). An empty name is "no sprite".
struct Sprite {
  std::string name;
  Vec2 size;  ///< width and height in world units
  bool empty() const { return name.empty(); }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

/// A sound clip named by its file stem, with its length in seconds.
struct SoundClip {
  std::string name;
  float length = 0;
  bool empty() const { return name.empty(); }
  friend bool operator==(const SoundClip& a, const SoundClip& b) { return a.name == b.name; }
};

/// Finds assets under a root folder: scenes/NAME.json, sprites/NAME.svg (or .png),
/// sounds/NAME.wav, playthroughs/NAME.txt. Extra roots (the build's generated sounds) are
/// searched after the first.
class Assets {
 public:
  explicit Assets(std::vector<std::filesystem::path> roots = {});
  void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  /// The sprite of that name, or nothing when no such file exists or it is refused: an SVG over
  /// kMaxSvgBytes or without a size parseSvgSize takes (its drawing work is checked by the front
  /// end, which reads it whole), a PNG over kMaxPngBytes or of more than kMaxSvgSide a side.
  std::optional<Sprite> sprite(const std::string& name);
  /// The clip of that name, or nothing when no such WAV exists or it is refused (platform/wav.h).
  std::optional<SoundClip> sound(const std::string& name);
  /// Why sprite(name) or sound(name) gave nothing although a file is there: "FILE: what is
  /// wrong with it"; empty when there is no file at all (or nothing was refused).
  std::string spriteProblem(const std::string& name) const;
  std::string soundProblem(const std::string& name) const;
  /// Path of whatever stands at `relative` in the first root that has something there ("scenes/
  /// MainScene.json"): a regular file, or anything else (a folder, a named pipe, a link to
  /// nothing), which its reader then refuses by name rather than as missing. Empty for nothing.
  std::filesystem::path find(const std::string& relative) const;
  std::filesystem::path spriteFile(const std::string& name) const;
  std::filesystem::path soundFile(const std::string& name) const;

 private:
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::optional<Sprite>> sprites_;
  std::map<std::string, std::optional<SoundClip>> sounds_;
  std::map<std::string, std::string> spriteProblems_, soundProblems_;
};

/// Reads the width and height attributes (px) of an SVG file's root element (parseSvgSize).
std::optional<Vec2> svgSize(const std::filesystem::path& file, std::string* problem = nullptr);
/// Reads a whole SVG sprite (at most kMaxSvgBytes) and checks its size and its work bound
/// (platform/svg.h): its size, with the text in `bytes` when given; nothing, with problem set
/// ("has 3000000 bytes; ...", "the <svg> element's height ...", "a stroke-dasharray ..."), when
/// it is refused.
std::optional<Vec2> readSvg(const std::filesystem::path& file, std::string* problem = nullptr, std::string* bytes = nullptr);
/// Reads a WAV header and returns the clip length in seconds; nothing (with problem set when
/// given) for a file that is not a regular file, is larger than kMaxWavBytes or is refused by
/// readWavLength.
std::optional<float> wavLength(const std::filesystem::path& file, std::string* problem = nullptr);

}  // namespace platform
