// Any bytes as assets/settings/ads.json: settings or the defaults, every message naming the file
// and short, whatever the file nests or repeats (arrays 100,000 deep once overflowed the stack
// when a message printed them).
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/ads_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = fuzzing::freshFolder("ads");
  const auto file = dir / "ads.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<std::string> errors;
  const platform::ads::AdSettings s = platform::ads::readAdSettings(file, errors);
  for (const auto& e : errors)
    if (e.rfind(file.string() + ": ", 0) != 0 || e.size() > 2000) __builtin_trap();
  // Whatever was read is a setting the service can take.
  if (!(s.local.latency >= 0 && s.local.latency <= 60) || !(s.local.failureRate >= 0 && s.local.failureRate <= 1)) __builtin_trap();
  for (auto f : {platform::ads::AdFormat::banner, platform::ads::AdFormat::interstitial, platform::ads::AdFormat::rewarded,
                 platform::ads::AdFormat::rewardedInterstitial, platform::ads::AdFormat::appOpen})
    if (!platform::ads::isUnitId(s.unit(f))) __builtin_trap();
  return 0;
}
