#include "platform/device.h"

#include <cstdio>

namespace platform {

void Device::log(const std::string& line) {
  logLines.push_back(line);
  if (echoLog) std::printf("%s\n", line.c_str());
}

}  // namespace platform
