// Any bytes as a scenario script: parsed or refused line by line, every message short.
#include <string>
#include <vector>

#include "app/runner/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  featherlight::Script script;
  std::vector<featherlight::ParseError> errors;
  featherlight::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", script, errors);
  for (auto& e : errors)
    if (e.describe("fuzz.txt").size() > 1000) __builtin_trap();  // a message must show an excerpt only
  return 0;
}
