#pragma once
// --frame-times FILE: one line per drawn frame, so anyone can see where a frame goes long:
//   FRAME SCENE ENGINE_MS DRAW_MS PRESENT_MS
// the drawn frame's number (from 1), the active scene, and the milliseconds spent running the
// engine for it, drawing it (rasterising or uploading pictures included) and presenting it (the
// window's swap; 0 offscreen). The first line is a header starting with '#'.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace featherlight {

class FrameTimes {
 public:
  FrameTimes() = default;
  ~FrameTimes();
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;

  /// Starts writing to `file` (an empty path records nothing). False with a reason naming it.
  bool open(const std::filesystem::path& file, std::string* error);
  bool on() const { return out_ != nullptr; }
  /// Writes one frame's line.
  void record(const std::string& scene, double engineMs, double drawMs, double presentMs);

  /// A performance-counter reading, and the milliseconds since one.
  static Uint64 now() { return SDL_GetPerformanceCounter(); }
  static double msSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

 private:
  std::FILE* out_ = nullptr;
  long long frame_ = 0;
};

}  // namespace featherlight
