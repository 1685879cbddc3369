/*
 * Turns a JSON settings file into an AdSettings that starts from its defaults and is overwritten
 * key by key. Trouble with the file as a whole (unreadable, nested too deep, not JSON, a repeated
 * key, no object at the top) adds one error and returns before any key is applied. After that a
 * bad value adds its own error through Reader and leaves its field alone, while the other keys
 * still count.
 */
#include "platform/ads_settings.h"

#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/fault.h"
#include "platform/file_read.h"
#include "platform/json_read.h"

namespace platform::ads {

using nlohmann::json;

// These strings are also the keys readUnits accepts under "units", so renaming one changes the
// file format. The "?" is reached only by a value outside the enum.
const char* formatName(AdFormat f) {
  switch (f) {
    case AdFormat::banner: return "banner";
    case AdFormat::interstitial: return "interstitial";
    case AdFormat::rewarded: return "rewarded";
    case AdFormat::rewardedInterstitial: return "rewardedInterstitial";
    case AdFormat::appOpen: return "appOpen";
  }
  return "?";
}

const char* appStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

// The non-const overload in the header casts away the const of this result, so each branch must
// return a reference to a member, never to a temporary or a shared constant. A value outside the
// enum gets the banner unit.
const std::string& AdSettings::unit(AdFormat f) const {
  switch (f) {
    case AdFormat::banner: return bannerUnit;
    case AdFormat::interstitial: return interstitialUnit;
    case AdFormat::rewarded: return rewardedUnit;
    case AdFormat::rewardedInterstitial: return rewardedInterstitialUnit;
    case AdFormat::appOpen: return appOpenUnit;
  }
  return bannerUnit;
}

bool isUnitId(const std::string& id) {
  // Compiled once, on the first call. regex_match must cover the whole string, so
  // "ca-app-pub-12/34" passes while the same text with a trailing space does not.
  static const std::regex form(R"(ca-app-pub-[0-9]{1,20}/[0-9]{1,20})");
  return std::regex_match(id, form);
}

namespace {

struct Reader {
  std::string file;
  std::vector<std::string>& errors;
  void error(const std::string& key, const std::string& what) { errors.push_back(file + ": " + key + ": " + what); }

  void text(const json& j, const std::string& key, std::string& out) {
    if (j.is_string()) out = j.get<std::string>();
    else error(key, "expected a string, found " + excerptJson(j));
  }
  void number(const json& j, const std::string& key, double& out, double lo, double hi) {
    // The type is tested first because get<double>() throws on a string or an object. Both bounds
    // are allowed: a failureRate of 1 is taken, 1.5 is reported and the old value stays.
    if (!j.is_number() || j.get<double>() < lo || j.get<double>() > hi) {
      std::ostringstream range;
      range << "expected a number from " << lo << " to " << hi << ", found " << excerptJson(j);
      error(key, range.str());
      return;
    }
    out = j.get<double>();
  }
};

void readUnits(const json& j, Reader& r, AdSettings& s) {
  if (!j.is_object()) return r.error("units", "expected an object of unit identifiers by format");
  for (auto& [key, value] : j.items()) {
    std::string* slot = nullptr;
    for (AdFormat f : {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded, AdFormat::rewardedInterstitial,
                       AdFormat::appOpen})
      if (key == formatName(f)) slot = &s.unit(f);
    if (!slot) {
      r.error("units." + excerpt(key), "no such ad format (banner, interstitial, rewarded, rewardedInterstitial, appOpen)");
      continue;
    }
    // Works on a copy so that a malformed identifier never reaches the settings. For the value 42,
    // text() reports the type and id keeps the default, which passes isUnitId, so there is one
    // error and not two.
    std::string id = *slot;
    r.text(value, "units." + key, id);
    if (!isUnitId(id)) r.error("units." + key, "\"" + excerpt(id) + "\" is not a unit identifier (ca-app-pub-DIGITS/DIGITS)");
    else *slot = id;
  }
}

// interactive, settle and seed cannot be set from the file: they are reported as unknown settings.
void readLocal(const json& j, Reader& r, LocalAdSettings& l) {
  if (!j.is_object()) return r.error("local", "expected an object");
  for (auto& [key, value] : j.items()) {
    const std::string at = "local." + excerpt(key);
    if (key == "latency") r.number(value, at, l.latency, 0, 60);
    else if (key == "failureRate") r.number(value, at, l.failureRate, 0, 1);
    else if (key == "autoCloseSeconds") r.number(value, at, l.autoCloseSeconds, 0, 600);
    else r.error(at, "unknown setting (latency, failureRate, autoCloseSeconds)");
  }
}

}  // namespace

AdSettings readAdSettings(const std::filesystem::path& file, std::vector<std::string>& errors) {
  AdSettings s;
  Reader r{file.string(), errors};
  const FileRead read = readFileLimited(file, kMaxAdSettingsBytes, "the ad settings file");
  if (!read.ok()) {
    errors.push_back(file.string() + ": " + (read.status == FileRead::Status::missing ? "cannot be read (it does not exist)" : read.problem) +
                     "; the default ad settings apply");
    return s;
  }
  json j;
  jsonread::Limits limits;
  limits.maxDepth = kMaxAdSettingsDepth;
  limits.comments = true;
  const jsonread::Outcome got = jsonread::parse(read.bytes, j, limits);
  if (got.kind == jsonread::Outcome::Kind::tooDeep) {
    errors.push_back(file.string() + ": values nested more than " + std::to_string(kMaxAdSettingsDepth) + " deep (at " + got.where +
                     "); the default ad settings apply");
    return s;
  }
  if (!got.ok()) {
    errors.push_back(file.string() + ": not JSON (" + got.message + "); the default ad settings apply");
    return s;
  }
  // As in scene files: of a key written twice, which one was meant cannot be told.
  if (!got.duplicates.empty()) {
    const std::string more = got.duplicateCount > 1 ? " (and " + std::to_string(got.duplicateCount - 1) + " more)" : "";
    errors.push_back(file.string() + ": " + got.duplicates.front().path() + ": the key is written twice" + more +
                     "; the default ad settings apply");
    return s;
  }
  if (!j.is_object()) {
    errors.push_back(file.string() + ": expected an object of settings; the default ad settings apply");
    return s;
  }
  // json keeps object keys sorted, so errors come in alphabetical order of the keys, not in the
  // order of the file.
  for (auto& [key, value] : j.items()) {
    if (key == "units") {
      readUnits(value, r, s);
    } else if (key == "testDevice") {
      r.text(value, key, s.testDevice);
    } else if (key == "keyword") {
      r.text(value, key, s.keyword);
    } else if (key == "childDirected") {
      // Stays empty when the value is no string and then matches none of the names; the
      // is_string() test in the last branch keeps it from being reported a second time.
      std::string v;
      r.text(value, key, v);
      if (v == "unspecified") s.childDirected = ChildDirected::unspecified;
      else if (v == "yes") s.childDirected = ChildDirected::yes;
      else if (v == "no") s.childDirected = ChildDirected::no;
      else if (value.is_string()) r.error(key, "\"" + excerpt(v) + "\" is none of \"unspecified\", \"yes\", \"no\"");
    } else if (key == "local") {
      readLocal(value, r, s.local);
    } else {
      r.error(excerpt(key), "unknown setting (units, testDevice, keyword, childDirected, local)");
    }
  }
  return s;
}

}  // namespace platform::ads
