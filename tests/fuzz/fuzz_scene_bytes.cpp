// Any bytes as a scene file: the loader refuses or builds, never crashes, hangs or runs out of
// memory. What it builds is brought to life for a few frames.
#include <string>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::loadAndRun(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
