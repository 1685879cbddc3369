// Any bytes as a sound file: a length or a refusal, and nothing allocated beyond the file.
#include <sstream>
#include <string>

#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string problem;
  if (auto len = platform::readWavLength(in, size, &problem); len && !(*len >= 0)) __builtin_trap();
  return 0;
}
