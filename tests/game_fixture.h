#pragma once
// A headless engine with the game's classes registered, for behaviour tests built in code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "Scripts/GameClasses.h"
#include "platform/engine.h"
#include "platform/registry.h"

class GameTest : public ::testing::Test {
 protected:
  GameTest() : dir_(makeDir()), engine_(setup()) {}
  ~GameTest() override { std::filesystem::remove_all(dir_); }

  platform::Engine& engine() { return engine_; }
  platform::GameObject& make(const std::string& name, platform::GameObject* parent = nullptr) {
    return engine_.createObject(name, parent);
  }
  /// Adds registered class `cls` to o, letting init fill its fields before it wakes.
  template <class T>
  T& add(platform::GameObject& o, const std::string& cls, const std::function<void(T&)>& init = {}) {
    const platform::ClassInfo* info = platform::registry().find(cls);
    EXPECT_NE(info, nullptr) << cls;
    auto c = info->create();
    T& t = dynamic_cast<T&>(*c);
    if (init) init(t);
    o.attach(std::move(c));
    return t;
  }
  /// Runs frames of dt until `seconds` of game time have passed.
  void run(double seconds, float dt = 1.0f / 60) {
    const long long n = std::llround(seconds / dt);
    for (long long i = 0; i < n; ++i) engine_.frame(dt);
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine_.frame(dt);
  }
  /// Screen point of a world position, for injected pointer input.
  platform::Vec2 screenOf(platform::Vec3 w) { return engine_.worldToScreen(w); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static std::filesystem::path makeDir() {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto d = std::filesystem::temp_directory_path() /
             ("fl-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              (info ? std::string(info->name()) : std::string("x")));
    std::filesystem::create_directories(d);
    return d;
  }
  platform::EngineSetup setup() {
    registerGameClasses();
    platform::EngineSetup s;
    s.prefsFile = dir_ / "prefs.json";
    s.assetRoots = {FEATHERLIGHT_SOURCE_ASSETS, FEATHERLIGHT_BUILD_ASSETS};
    return s;
  }
  std::filesystem::path dir_;
  platform::Engine engine_;
};
