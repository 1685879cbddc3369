#pragma once
// The game's ad settings, read from assets/settings/ads.json: one unit identifier per format, the
// test device, the request keyword, the child-directed treatment, and how the local service
// behaves. Every value has a default (the network's published sample units, no test device
// beyond "SIMULATOR", treatment unspecified), so a missing file or key changes nothing; a bad
// value is reported with the file and the key and the default stays.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"

namespace platform::ads {

/// How the local service acts (platform/ads_local.h).
struct LocalAdSettings {
  double latency = 0.5;        ///< seconds from a request to its result
  double failureRate = 0;      ///< 0..1: the share of loads that fail with "No fill."
  double autoCloseSeconds = 3; ///< a full-screen ad closes itself after this, unless interactive
  bool interactive = false;    ///< true: the player closes full-screen ads (the window)
  /// true: the engine's frame waits for what falls due on the service's thread (deterministic
  /// headless runs and tests); false: results arrive whenever the thread gets to them.
  bool settle = true;
  uint64_t seed = 1;           ///< draws of the failure rate
};

struct AdSettings {
  std::string bannerUnit = "ca-app-pub-3940256099942544/6300978111";
  std::string interstitialUnit = "ca-app-pub-3940256099942544/1033173712";
  std::string rewardedUnit = "ca-app-pub-3940256099942544/5224354917";
  std::string rewardedInterstitialUnit = "ca-app-pub-3940256099942544/5354046379";
  std::string appOpenUnit = "ca-app-pub-3940256099942544/3419835294";
  std::string testDevice;  ///< besides "SIMULATOR"; empty: none
  std::string keyword = "casual game";
  ChildDirected childDirected = ChildDirected::unspecified;
  LocalAdSettings local;

  const std::string& unit(AdFormat f) const;
  std::string& unit(AdFormat f) { return const_cast<std::string&>(std::as_const(*this).unit(f)); }
};

/// True for an identifier of the form "ca-app-pub-<digits>/<digits>".
bool isUnitId(const std::string& id);

/// Limits on the settings file: the shipped one is 1.5 KB and nests two deep.
constexpr std::uint64_t kMaxAdSettingsBytes = 1u << 20;
constexpr size_t kMaxAdSettingsDepth = 16;

/// The settings in file (defaults for what it leaves out). Problems go to errors as
/// "FILE: KEY: what is wrong"; a missing file is one error and gives the defaults, and so does a
/// file that is not a regular file, is larger than kMaxAdSettingsBytes, is not JSON, nests
/// deeper than kMaxAdSettingsDepth or writes a key twice (which of the two was meant cannot be
/// told: "childDirected" "yes" and then "no").
AdSettings readAdSettings(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace platform::ads
