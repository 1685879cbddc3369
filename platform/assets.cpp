#include "platform/assets.h"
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
  for (const auto& r : roots_) {
    auto p = r / relative;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

std::filesystem::path Assets::spriteFile(const std::string& name) const {
  auto p = find("sprites/" + name + ".svg");
  return p.empty() ? find("sprites/" + name + ".png") : p;
}

std::filesystem::path Assets::soundFile(const std::string& name) const { return find("sounds/" + name + ".wav"); }

std::optional<Sprite> Assets::sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  std::optional<Sprite> result;
  auto file = spriteFile(name);
  if (!file.empty()) {
    if (file.extension() == ".svg") {
      if (auto size = svgSize(file)) result = Sprite{name, {size->x / 100.0f, size->y / 100.0f}};
    } else {
      // PNG: width and height are big-endian at bytes 16..23.
      std::ifstream in(file, std::ios::binary);
      unsigned char h[24] = {};
      if (in.read(reinterpret_cast<char*>(h), 24)) {
        const auto be = [&](int o) { return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3]; };
        result = Sprite{name, {be(16) / 100.0f, be(20) / 100.0f}};
      }
    }
  }
  sprites_[name] = result;
  return result;
}

std::optional<SoundClip> Assets::sound(const std::string& name) {
  auto it = sounds_.find(name);
  if (it != sounds_.end()) return it->second;
  std::optional<SoundClip> result;
  auto file = soundFile(name);
  if (!file.empty())
    if (auto len = wavLength(file)) result = SoundClip{name, *len};
  sounds_[name] = result;
  return result;
}

std::optional<Vec2> svgSize(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const auto start = head.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const auto end = head.find('>', start);
  const std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The value of an attribute such as width="240" or width='240px' (units after the number ignored).
  const auto attr = [&](const std::string& key) -> std::optional<float> {
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
      const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
      size_t i = at + key.size();
      while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
      ++i;
      while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
      const char* begin = tag.c_str() + i + 1;
      char* end = nullptr;
      const float v = std::strtof(begin, &end);
      if (end == begin) return std::nullopt;
      return v;
    }
    return std::nullopt;
  };
  auto w = attr("width"), h = attr("height");
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return Vec2{*w, *h};
}

std::optional<float> wavLength(const std::filesystem::path& file) {
  // Only a regular file is opened: a named pipe would block the open.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return readWavLength(in, size);
}

}  // namespace platform
