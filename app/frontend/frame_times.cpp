#include "app/frontend/frame_times.h"

#include <cerrno>
#include <cstring>

namespace featherlight {

FrameTimes::~FrameTimes() {
  if (out_) std::fclose(out_);
}

bool FrameTimes::open(const std::filesystem::path& file, std::string* error) {
  if (file.empty()) return true;
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    if (error) *error = "cannot write frame times to " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::fprintf(out_, "# frame scene engine_ms draw_ms present_ms\n");
  return true;
}

void FrameTimes::record(const std::string& scene, double engineMs, double drawMs, double presentMs) {
  if (!out_) return;
  std::fprintf(out_, "%lld %s %.3f %.3f %.3f\n", ++frame_, scene.empty() ? "-" : scene.c_str(), engineMs, drawMs,
               presentMs);
  // Out at once: a watcher sees the frame as it is drawn, and a process killed loses no line.
  std::fflush(out_);
}

}  // namespace featherlight
