/*
 * Keeps the application log behind one mutex, so appending, echoing and copying do not overlap
 * between threads.
 */
#include "platform/device.h"

#include <cstdio>

namespace platform {

void Device::log(const std::string& line) {
  std::lock_guard lock(logMutex_);
  logLines_.push_back(line);
  if (echoLog) std::printf("%s\n", line.c_str());
}

std::vector<std::string> Device::logLines() const {
  std::lock_guard lock(logMutex_);
  return logLines_;
}

}  // namespace platform
