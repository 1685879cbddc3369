#pragma once
// Seedable uniform random numbers with the game's ranges.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  /// Integer in [a, b): includes a, excludes b; b <= a gives a.
  int range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(gen_);
  }
  /// Float in [a, b], uniform; a == b gives a.
  float range(float a, float b) {
    if (a == b) return a;
    if (b < a) std::swap(a, b);
    float v = std::uniform_real_distribution<float>(a, b)(gen_);
    return v > b ? b : v;
  }
  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace platform
