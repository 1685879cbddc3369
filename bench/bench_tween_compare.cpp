// Our side of bench/tween_compare.sh: 10,000 position tweens (ease in-out quad, back and forth
// for ever, 60 frames a second) advanced over 400 frames, timed per frame, with a checksum of
// where everything ends up that tweens.mjs computes the same way for tween.js. Arguments change
// the count (to see whether a size is bound by memory or by work) and the number of frames.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
  constexpr float kFrame = 1.0f / 60;
  platform::EngineSetup setup;
  setup.prefsFile = std::filesystem::temp_directory_path() / ("fl-tween-compare-" + std::to_string(::getpid()) + ".json");
  auto engine = std::make_unique<platform::Engine>(setup);
  std::vector<platform::GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    auto& o = engine->createObject("t");
    objects.push_back(&o);
    platform::TweenSetup s;
    s.time = 0.6f + static_cast<float>(i % 9) * 0.15f;
    s.ease = platform::EaseType::easeInOutQuad;
    s.loop = platform::LoopType::pingPong;
    engine->tweens().moveTo(o, {static_cast<float>(i % 100), static_cast<float>(i / 100), 0}, s);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) engine->tweens().advance(kFrame, kFrame);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  double sum = 0;
  for (auto* o : objects) sum += static_cast<double>(o->position().x) + static_cast<double>(o->position().y);
  std::printf("ours %.4f ms/frame checksum %.1f\n", ms / frames, sum);
  return 0;
}
