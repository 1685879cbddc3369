/*
 * Looks up sprites and sounds by name in the asset folders and reads just enough of each file to
 * learn a sprite's size or a sound's length. sprite() and sound() cache their answers, failures
 * included, and keep the reason a file was refused for spriteProblem() and soundProblem(). The
 * functions at the end read SVG and WAV files and give their reasons through a pointer that may be
 * null.
 */
#include "platform/assets.h"
#include "platform/file_read.h"
#include "platform/svg.h"
#include "platform/wav.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace platform {

Assets::Assets(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::filesystem::path Assets::find(const std::string& relative) const {
  // Names come from scene files: keep them inside the asset folders.
  if (relative.find("..") != std::string::npos || (!relative.empty() && relative[0] == '/')) return {};
  // The first folder that holds the name wins, so an earlier root overrides a later one. An empty
  // path means not found.
  for (const auto& r : roots_) {
    auto p = r / relative;
    std::error_code ec;
    // symlink_status: a link to nothing is something there, refused by its reader as such.
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return p;
  }
  return {};
}

// The SVG is sought in all roots before the PNG in any, so an SVG in the last root beats a PNG in
// the first.
std::filesystem::path Assets::spriteFile(const std::string& name) const {
  auto p = find("sprites/" + name + ".svg");
  return p.empty() ? find("sprites/" + name + ".png") : p;
}

std::filesystem::path Assets::soundFile(const std::string& name) const { return find("sounds/" + name + ".wav"); }

namespace {
std::string shown(const std::filesystem::path& file) { return file.generic_string(); }
}  // namespace

std::optional<Sprite> Assets::sprite(const std::string& name) {
  auto it = sprites_.find(name);
  // May be an empty optional: a name that failed once is not tried again by this object, even if
  // its file appears later.
  if (it != sprites_.end()) return it->second;
  std::optional<Sprite> result;
  std::string problem;
  auto file = spriteFile(name);
  if (!file.empty()) {
    if (file.extension() == ".svg") {
      // The size from the file's head: a scene names dozens of sprites and is built in a frame.
      // What drawing it would cost is the front end's to check, off that frame (svgWorkProblem).
      if (auto size = svgSize(file, &problem)) result = Sprite{name, {size->x / 100.0f, size->y / 100.0f}};
    } else {
      // PNG: width and height are big-endian at bytes 16..23.
      const FileRead check = checkFile(file, kMaxPngBytes, "a PNG sprite");
      std::ifstream in;
      if (check.ok()) in.open(file, std::ios::binary);
      unsigned char h[24] = {};
      // A file that passes the check but cannot be opened, or has fewer than 24 bytes, fails the
      // read and is reported as not a PNG.
      if (!check.ok()) {
        problem = check.problem;
      } else if (!in.read(reinterpret_cast<char*>(h), 24) || std::memcmp(h + 1, "PNG", 3) != 0) {
        problem = "not a PNG file";
      } else {
        // Each byte is widened before the shift, since a byte of 0x80 or more moved up 24 bits
        // would overflow an int. Bytes 0, 0, 1, 0 give 256 px, which is 2.56 units at 100 px a
        // unit.
        const auto be = [&](int o) { return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3]; };
        if (be(16) < 1 || be(20) < 1 || be(16) > kMaxSvgSide || be(20) > kMaxSvgSide)
          problem = "a PNG of " + std::to_string(be(16)) + " x " + std::to_string(be(20)) + " px; a sprite is 1 to " +
                    std::to_string(static_cast<int>(kMaxSvgSide)) + " px a side";
        else
          result = Sprite{name, {static_cast<float>(be(16)) / 100.0f, static_cast<float>(be(20)) / 100.0f}};
      }
    }
    // A missing file leaves no entry here, so spriteProblem() answers with an empty string for it,
    // as it does for a good sprite.
    if (!result) spriteProblems_[name] = shown(file) + ": " + problem;
  }
  sprites_[name] = result;
  return result;
}

std::optional<SoundClip> Assets::sound(const std::string& name) {
  auto it = sounds_.find(name);
  if (it != sounds_.end()) return it->second;
  std::optional<SoundClip> result;
  auto file = soundFile(name);
  if (!file.empty()) {
    std::string problem;
    if (auto len = wavLength(file, &problem)) result = SoundClip{name, *len};
    else soundProblems_[name] = shown(file) + ": " + problem;
  }
  sounds_[name] = result;
  return result;
}

std::string Assets::spriteProblem(const std::string& name) const {
  auto it = spriteProblems_.find(name);
  return it == spriteProblems_.end() ? "" : it->second;
}

std::string Assets::soundProblem(const std::string& name) const {
  auto it = soundProblems_.find(name);
  return it == soundProblems_.end() ? "" : it->second;
}

std::optional<Vec2> svgSize(const std::filesystem::path& file, std::string* problem) {
  const FileRead check = checkFile(file, kMaxSvgBytes, "an SVG sprite");
  if (!check.ok()) {
    if (problem) *problem = check.problem;
    return std::nullopt;
  }
  // The head is enough: the root element comes first, after at most a declaration and comments.
  std::ifstream in(file, std::ios::binary);
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cuts the buffer to what was read: a file of 300 bytes would otherwise reach the parser with
  // NUL bytes behind it.
  head.resize(static_cast<size_t>(in.gcount()));
  return parseSvgSize(head, problem);
}

// Reads the file, finds its size, then checks the drawing work, each step only if the one before
// succeeded, so the reason given is that of the first failure. problem is written only on failure
// and bytes only on success; either may be null.
std::optional<Vec2> readSvg(const std::filesystem::path& file, std::string* problem, std::string* bytes) {
  FileRead read = readFileLimited(file, kMaxSvgBytes, "an SVG sprite");
  std::string why;
  std::optional<Vec2> size;
  if (!read.ok()) why = read.problem;
  else if ((size = parseSvgSize(read.bytes, &why)))
    if (why = svgWorkProblem(read.bytes, *size); !why.empty()) size.reset();
  if (!size) {
    if (problem) *problem = why;
    return std::nullopt;
  }
  if (bytes) *bytes = std::move(read.bytes);
  return size;
}

std::optional<float> wavLength(const std::filesystem::path& file, std::string* problem) {
  const FileRead check = checkFile(file, kMaxWavBytes, "a sound file");
  if (!check.ok()) {
    if (problem) *problem = check.problem;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  // The file can vanish between the check and this open.
  if (!in) {
    if (problem) *problem = "cannot be read";
    return std::nullopt;
  }
  return readWavLength(in, check.size, problem);
}

}  // namespace platform
